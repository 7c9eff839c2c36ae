/*
 * Describes one image as five equal frames, each starting 50 units above the one before.
 */
#include "onoff.h"

namespace lumenary::scenes::lessons::onoff {

engine::ImageSheet getSheet() {
  return {"images/onoff.png",
          {{0, 200, 102, 50}, {0, 150, 102, 50}, {0, 100, 102, 50}, {0, 50, 102, 50}, {0, 0, 102, 50}},
          128,
          256};
}

}  // namespace lumenary::scenes::lessons::onoff
