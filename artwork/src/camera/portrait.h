// A sitter's head and shoulders as a solid in metres, rendered by ray marching
// its distance field and lit by the lamps of a scene: each lamp casts real
// shadows (the nose's on the cheek, the brow's over the eyes), hard for the
// sun or a bare flash and soft for a large source, and a fill lamp lifts them.
// The result is linear light with the sitter's coverage in alpha, for laying
// over a background drawn or photographed separately.
#pragma once

#include <functional>
#include <vector>

#include "photo.h"

namespace lumenary::artwork::portrait {

struct Vec {
  double x = 0, y = 0, z = 0;
};

// A distant light: `toward` points from the sitter to the lamp (x to the
// viewer's right, y up, z towards the camera); `size` is the lamp's angular
// radius in radians (about 0.005 for the sun, 0.2 or more for a softbox),
// which sets how soft its shadows' edges are.
struct Lamp {
  Vec toward;
  photo::Rgb colour;
  double size = 0.01;
};

struct Sitter {
  double yawDeg = 0;    // the head turned towards the viewer's right (+) or left (-)
  double pitchDeg = 0;  // the head raised (+) or lowered (-)
  double rollDeg = 0;   // the head tilted towards its right shoulder (+)
  double bodyYawDeg = 0;
  photo::Rgb skin{0.56f, 0.36f, 0.26f};
  photo::Rgb hair{0.06f, 0.035f, 0.02f};
  photo::Rgb clothes{0.08f, 0.12f, 0.22f};
  photo::Rgb iris{0.10f, 0.06f, 0.03f};
  bool longHair = false;      // shoulder length, parted; else a short cut
  double hairPart = 0.02;     // the parting's place across the head, metres (+ to the sitter's left)
  double faceWidth = 1.0;     // the whole head's width, for a narrower or broader face
  double jaw = 1.0;           // the lower face's width: under 1 narrower and finer
  double nose = 1.0;          // the nose's size
  double neck = 1.0;          // the neck's thickness
  double shoulders = 1.0;     // the shoulders' width
  double stubble = 0.0;       // a shaved beard's shadow on the jaw and the upper lip, 0 to 1
  bool openCollar = false;    // a shirt open at the neck, else a round-necked top
  bool lookAtCamera = true;   // else the eyes look where the face points
  // A smile, 0 to 1: the mouth's corners drawn up, at 1 a laugh with the lips
  // parted over the teeth, the cheeks pushed up and the eyes narrowed.
  double smile = 0.0;
  // A hand raised in front of the chest, open, mid-gesture: on the body's
  // side towards the viewer's right (+1) or left (-1); 0 keeps both arms down.
  int gestureSide = 0;
  double folds = 0.0;  // how loosely the top hangs: 0 smooth, 1 a soft knit in deep folds
  // The whole figure standing, 1.75 m tall: hands at the ends of the arms,
  // trousers and shoes down to the ground at kGroundY.
  bool fullLength = false;
  photo::Rgb trousers{0.05f, 0.05f, 0.06f};
  photo::Rgb shoes{0.03f, 0.025f, 0.02f};
};

// The ground under a full-length sitter, in the head's frame (metres, y up,
// the head's centre at the origin).
constexpr double kGroundY = -1.625;

struct Framing {
  int width = 0;  // pixels
  int height = 0;
  double headX = 0.5;  // the head's centre, as fractions of the picture
  double headY = 0.4;
  double headHeight = 0.4;  // the head's height from chin to crown over the picture's height
  // The camera raised above the head's level (+, looking down on the sitter)
  // or lowered below it (-, looking up), in degrees round the head.
  double elevationDeg = 0;
};

// Renders the sitter; `ambient` is the light from all around (sky, walls)
// that reaches even the shadows, less where the form hides it.
photo::Image render(const Sitter& sitter, const Framing& framing, const std::vector<Lamp>& lamps,
                    photo::Rgb ambient);

// The head's centre in pixels, and how many pixels one metre at the head's
// distance spans, for placing things around the sitter.
struct Placement {
  double x, y, pixelsPerMetre;
};
Placement placement(const Framing& framing);

// The camera's ray through pixel (px, py) of the framing, in the head's frame,
// and the pixel a point of that frame falls on: for drawing the ground and
// the scene round the sitter in the same perspective.
struct Ray {
  Vec from, dir;
};
Ray rayThrough(const Framing& framing, double px, double py);
Vec project(const Framing& framing, Vec point);  // x, y in pixels; z the depth in metres
// How much of the lamp's light reaches a point beside the sitter (1 all, 0 in
// the sitter's shadow), for the shadow cast on the ground. Keeps a reference
// to the sitter.
std::function<double(Vec)> shadowOf(const Sitter& sitter, const Lamp& lamp);

}  // namespace lumenary::artwork::portrait
