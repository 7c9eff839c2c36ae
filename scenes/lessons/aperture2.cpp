// The aperture chapter's demonstration: four photos of one garden table, at
// f/2, f/5.6, f/11 and f/22, each with the shutter speed that kept the
// exposure equal.
#include "aperture2.h"

namespace lumenary::scenes::lessons {

ViewfinderDemoDef aperture2Demo() {
  ViewfinderDemoDef d;
  d.name = "aperture2";
  d.back = "aperture1";
  d.backSlide = 11;
  d.next = "aperture3";
  d.home = "menu";
  // The aperture readouts start with a blank, as the viewfinder's line shows them.
  d.tabs = {
      {"images/btnf1_4up.png", "images/btnf1_4dn.png", "images/f18.jpg", 610, 30, 300, 250, 22, "1/4000",
       " 2.0", std::nullopt},
      {"images/btnf5_6up.png", "images/btnf5_6dn.png", "images/f56.jpg", 610, 40, 300, 300, 25, "1/500",
       " 5.6", std::nullopt},
      {"images/btnf11up.png", "images/btnf11dn.png", "images/f11.jpg", 610, 50, 300, 250, 25, "1/125", " 11",
       std::nullopt},
      {"images/btnf22up.png", "images/btnf22dn.png", "images/f22.jpg", 610, 60, 300, 250, 25, "1/30", " 22",
       std::nullopt},
  };
  return d;
}

}  // namespace lumenary::scenes::lessons
