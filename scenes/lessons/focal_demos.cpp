// The focal length chapter's demonstrations. Only the photos and captions
// change; the readouts stay as set on creation.
#include "focal_demos.h"

namespace lumenary::scenes::lessons {

ViewfinderDemoDef focal2Demo() {
  ViewfinderDemoDef d;
  d.name = "focal2";
  d.back = "focal1";
  d.backSlide = 4;
  d.next = "focal3";
  d.home = "menu";
  d.tabs = {
      {"images/btn18up.png", "images/btn18dn.png", "images/fl18.jpg", 610, 30, 300, 250, 22, {}, {}, {}},
      {"images/btn35up.png", "images/btn35dn.png", "images/fl35.jpg", 610, 40, 300, 250, 25, {}, {}, {}},
      {"images/btn75up.png", "images/btn75dn.png", "images/fl75.jpg", 610, 50, 300, 250, 25, {}, {}, {}},
      {"images/btn150up.png", "images/btn150dn.png", "images/fl150.jpg", 610, 60, 300, 250, 25, {}, {}, {}},
  };
  d.tabWidth = 85;
  d.tabHeight = 37;
  d.frameWidth = 20;
  d.frameHeight = 54;
  return d;
}

ViewfinderDemoDef focal4Demo() {
  ViewfinderDemoDef d;
  d.name = "focal4";
  d.back = "focal3";
  d.backSlide = 12;
  d.next = "focal5";
  d.home = "menu";
  // Tab 1 carries the 35 mm pictures; its photo keeps its file name.
  d.tabs = {
      {"images/btn35up.png", "images/btn35dn.png", "images/p18.jpg", 610, 30, 300, 415, 22, {}, {}, {}},
      {"images/btn75up.png", "images/btn75dn.png", "images/p75.jpg", 610, 40, 300, 400, 22, {}, {}, {}},
      {"images/btn150up.png", "images/btn150dn.png", "images/p150.jpg", 610, 50, 300, 350, 23, {}, {}, {}},
      {"images/btn300up.png", "images/btn300dn.png", "images/p300.jpg", 610, 60, 300, 320, 25, {}, {}, {}},
  };
  d.tabWidth = 85;
  d.tabHeight = 36;
  d.frameWidth = 20;
  d.frameHeight = 50;
  // The viewfinder's line shows the f-number after a blank.
  d.initialAperture = " 5.6";
  return d;
}

}  // namespace lumenary::scenes::lessons
