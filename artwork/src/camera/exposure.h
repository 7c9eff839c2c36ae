// The camera model's exposure scales, under the generator's names.
#pragma once

#include "exposure_scales.h"

namespace lumenary::artwork {

namespace exposure = photomodel::exposure;

}  // namespace lumenary::artwork
