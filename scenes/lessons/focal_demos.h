// The focal length chapter's two viewfinder tab demonstrations.
#pragma once

#include "viewfinder_demo.h"

namespace lumenary::scenes::lessons {
// One place, four focal lengths: the angle of view narrows.
ViewfinderDemoDef focal2Demo();
// One subject at one size, four focal lengths: the photographer steps back
// and the background closes in.
ViewfinderDemoDef focal4Demo();
}  // namespace lumenary::scenes::lessons
