// A rendered sunlit garden table: flower pots on weathered planks in front of
// a hedge, trees and sky, built in metres in front of a camera so that every
// layer has an exact distance. Rendering it through a Camera gives the depth
// of field, angle of view and exposure that camera would give.
#pragma once

#include <vector>

#include "photo.h"

namespace lumenary::artwork::garden {

enum class Plant { Geranium, Lavender, Daisies };

struct Pot {
  double x = 0;     // metres right of the lens axis
  double z = 1;     // metres in front of the lens
  double size = 1;  // 1 is a pot 14 cm across
  Plant plant = Plant::Geranium;
};

struct Shot {
  photo::Camera camera;
  int width = 976;  // pixels of the whole picture
  int height = 650;
  double sensorHeightMm = 24;  // the part of the sensor the picture covers
  double eyeHeightM = 0.22;    // lens above the table top
  double horizonY = 0.5;       // where the horizon falls, as a fraction of the height
  double lookX = 0;            // shifts the view sideways (metres at 1 m)
  std::vector<Pot> pots;
  double shutterSeconds = 1.0 / 4096;  // exposure time, exact
  double iso = 100;
};

// The linear-light render of the shot before development.
photo::Image render(const Shot& shot);

// The development that gives every shot of the garden the exposure its
// shutter speed, f-number and ISO make (the same for equal exposure values).
photo::Development development(const Shot& shot);

// The pots of the garden as the aperture lesson shows it.
std::vector<Pot> lessonPots();

}  // namespace lumenary::artwork::garden
