// The shutter speed chapter's viewfinder tab demonstration.
#pragma once

#include "viewfinder_demo.h"

namespace lumenary::scenes::lessons {
ViewfinderDemoDef shutter2Demo();
}
