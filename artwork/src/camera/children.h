// Children at play on a lawn, ray marched: three of them running towards the
// camera after a ball, laughing, seen from their own eye level in the soft
// light of a late afternoon, the trees behind them melted by the lens.
#pragma once

#include "photo.h"

namespace lumenary::artwork::children {

// From a kneeling photographer's height at 105 mm f/2.8 and 1/500 s,
// focused on the nearest child 7.8 m away; linear light, ready to develop.
photo::Image running(int width, int height);

}  // namespace lumenary::artwork::children
