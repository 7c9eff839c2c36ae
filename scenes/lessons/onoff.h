// The stepper sheet of the exposure triangle: "images/onoff.png", drawn at
// twice the density on a 128 by 256 sheet, with five 102 by 50 frames stacked
// from the bottom. Frame 1 is a stepper's resting look, frame 4 its look while
// minus is held and frame 5 while plus is held; frames 2 and 3 are not used.
#pragma once

#include "display.h"

namespace lumenary::scenes::lessons::onoff {

engine::ImageSheet getSheet();

}  // namespace lumenary::scenes::lessons::onoff
