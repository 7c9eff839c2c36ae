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

// The garden as the live camera takes it: every layer drawn sharp, with its
// distance, for the app to blur, smear and expose while the learner changes
// the settings. Far layers first: sky and trees, hedge, table top (its
// distance grows row by row to the far edge), the ball rolling across the
// table, then the pots far to near.
enum class LayerKind { Plain, Ground, Moving };
struct Glint {
  double x = 0, y = 0;  // pixels
  double sizePx = 0;
  photo::Rgb energy;  // summed over its pixels
};
struct SharpLayer {
  double depthM = 1;  // for the ground, its far edge
  LayerKind kind = LayerKind::Plain;
  photo::Image image;
  std::vector<Glint> glints;
};
struct Ball {
  double x = 0.34;  // metres right of the lens axis
  double z = 2.2;
  double radius = 0.1;
};
inline constexpr double kTableFarM = 4.2;
std::vector<SharpLayer> sharpLayers(const Shot& shot, const Ball& ball);

// The pots of the garden as the aperture lesson shows it.
std::vector<Pot> lessonPots();

}  // namespace lumenary::artwork::garden
