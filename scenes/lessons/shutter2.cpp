// The shutter speed chapter's demonstration: four photos of one street corner
// with a passing cyclist, at 1/1000 s, 1/60 s, 1/4 s and 4 s. ISO speed and
// aperture change with the time so that every exposure is the same and only
// the blur of the motion changes.
#include "shutter2.h"

namespace lumenary::scenes::lessons {

ViewfinderDemoDef shutter2Demo() {
  ViewfinderDemoDef d;
  d.name = "shutter2";
  d.back = "shutter1";
  d.backSlide = 7;
  d.next = "shutter3";
  d.home = "menu";
  d.tabs = {
      {"images/btn1000up.png", "images/btn1000dn.png", "images/t1.jpg", 610, 30, 300, 250, 22, "1/1000",
       "2.8", "3200"},
      {"images/btn60up.png", "images/btn60dn.png", "images/t2.jpg", 610, 40, 300, 250, 25, "1/60", "2.8",
       "200"},
      {"images/btn1by4up.png", "images/btn1by4dn.png", "images/t3.jpg", 610, 50, 300, 250, 25, "1/4", "8",
       "100"},
      {"images/btn4up.png", "images/btn4dn.png", "images/t4.jpg", 610, 60, 300, 250, 25, "4", "32", "100"},
  };
  return d;
}

}  // namespace lumenary::scenes::lessons
