// The camera model's luminance histogram, under the generator's names.
#pragma once

#include "luminance.h"

namespace lumenary::artwork {

using photomodel::Histogram;
using photomodel::luminanceBin;
using photomodel::luminanceHistogram;

}  // namespace lumenary::artwork
