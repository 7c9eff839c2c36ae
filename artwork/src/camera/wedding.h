// Photographs of a wedding day, rendered. Each scene is built in metres as
// distance fields of smooth solids, ray marched with true reflections on the
// metals, and blurred by the lens's depth of field: every pixel by the blur
// circle of its own depth, over a background whose lights are discs of the
// size the lens gives them.
#pragma once

#include "photo.h"

namespace lumenary::artwork::wedding {

// The two rings on a satin cushion with a band of lace and rose petals, at
// 100 mm f/2.8 from 0.26 m; the lights behind melt into discs.
photo::Image rings(int width, int height);

// The vows in a dim church, from the back of the nave beside the aisle at
// 50 mm f/2 and ISO 3200: the couple small at the chancel step, the white
// dress the brightest thing, candles on the altar, the windows glowing, the
// guests' heads in the pews soft in the foreground.
photo::Image vows(int width, int height);

// The couple walking out of the church door into the sun, seen from behind
// inside the nave at 40 mm f/2.8, the guests on both sides of the path
// throwing petals.
photo::Image leaving(int width, int height);

}  // namespace lumenary::artwork::wedding
