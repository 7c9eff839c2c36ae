// Rendered photos for the focal length lesson. One country scene is built in
// metres (a meadow with a path to a cottage, trees, wooded hills and far
// mountains, and a wooden mannequin bust on a stand) and seen through a
// pinhole camera of a given focal length and sensor, each layer blurred by the
// blur circle its distance gives. So the tab photos show the true angle of
// view of 18, 35, 75 and 150 mm from one place, and the perspective photos the
// true compression when the photographer steps back and zooms in to keep the
// bust the same size.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "draw.h"
#include "layers.h"
#include "look.h"
#include "photo.h"
#include "players.h"
#include "registry.h"
#include "vec3.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

using photo::Image;
constexpr double pi = std::numbers::pi;

// --- the camera -------------------------------------------------------------

struct Eye {
  double x = 0, y = 1.6, z = 0;  // the lens, metres (y up, z forward)
  double pitch = 0;              // radians; positive looks down
  photo::Camera lens;            // focal length, sensor width, focus, f-number
  int width = 976, height = 650;
  [[nodiscard]] double fpx() const { return lens.focalMm / lens.sensorWidthMm * width; }
};

struct Pt {
  double u = 0, v = 0, depth = 0;
};

Pt project(const Eye& e, double x, double y, double z) {
  const double dx = x - e.x;
  const double dy = y - e.y;
  const double dz = z - e.z;
  const double cy = dy * std::cos(e.pitch) + dz * std::sin(e.pitch);
  const double cz = -dy * std::sin(e.pitch) + dz * std::cos(e.pitch);
  const double d = std::max(cz, 0.05);
  return {e.width / 2.0 + e.fpx() * dx / d, e.height / 2.0 - e.fpx() * cy / d, d};
}

// Depth of the ground seen in pixel row v (far beyond the horizon above it).
double groundDepthAtRow(const Eye& e, double v) {
  const double cy = -(v - e.height / 2.0) / e.fpx();
  const double dy = cy * std::cos(e.pitch) - std::sin(e.pitch);
  const double dz = cy * std::sin(e.pitch) + std::cos(e.pitch);
  if (dy >= -1e-6) return 1e5;
  return std::min(1e5, -e.y / dy * dz);
}

double sigmaAt(const Eye& e, double depth) {
  const double px = photo::blurCircleMm(e.lens, depth) * e.width / e.lens.sensorWidthMm;
  return std::min(80.0, photo::sigmaForDisc(px));
}

// A world polygon on the context.
struct V3 {
  double x, y, z;
};

void polygon(cairo_t* cr, const Eye& e, std::initializer_list<V3> pts) {
  bool first = true;
  for (const auto& p : pts) {
    const Pt q = project(e, p.x, p.y, p.z);
    if (first)
      cairo_move_to(cr, q.u, q.v);
    else
      cairo_line_to(cr, q.u, q.v);
    first = false;
  }
  cairo_close_path(cr);
}

void fillColor(cairo_t* cr, Color c) {
  setColor(cr, c);
  cairo_fill(cr);
}

// An ellipse in a plane facing the camera at depth z.
void blob(cairo_t* cr, const Eye& e, double x, double y, double z, double rx, double ry) {
  const Pt c = project(e, x, y, z);
  const double s = e.fpx() / c.depth;
  SavedState saved{cr};
  cairo_translate(cr, c.u, c.v);
  cairo_scale(cr, std::max(0.05, rx * s), std::max(0.05, ry * s));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
}

// --- the scene --------------------------------------------------------------

struct Thing {
  double z;  // depth of the thing in the world (for sorting and blur)
  std::function<void(cairo_t*, const Eye&)> draw;
};

struct World {
  bool mannequin = false;
  double mannequinX = -0.6, mannequinZ = 14;
  bool daisies = false;  // a cluster of flowers in the near foreground
};

double pathX(double z) { return 1.6 * std::sin(pi * std::clamp(z, 0.0, 40.0) / 40.0) - 0.3; }

void drawSkyAndMountains(cairo_t* cr, const Eye& e) {
  const Pt horizon = project(e, e.x, e.y, e.z + 1e5);
  cairo_rectangle(cr, 0, 0, e.width, e.height);
  fillWith(cr, linearGradient(0, horizon.v - e.fpx() * 0.6, 0, horizon.v,
                              {{0, hex(0x8fb6e0)}, {0.7, hex(0xc4d9ee)}, {1, hex(0xe9eef0)}}));
  // Far mountains, hazy blue, with snow on the peaks.
  const double z = 4000;
  cairo_move_to(cr, project(e, -9000, 0, z).u, project(e, 0, -50, z).v);
  for (double x = -9000; x <= 9000; x += 40) {
    const double h = 260 + 230 * std::sin(x / 900.0 + 1.3) + 140 * std::sin(x / 310.0) +
                     60 * std::sin(x / 97.0 + 0.4) + 420 * std::exp(-std::pow((x - 300) / 900.0, 2));
    const Pt p = project(e, x, h, z);
    cairo_line_to(cr, p.u, p.v);
  }
  cairo_line_to(cr, project(e, 9000, 0, z).u, project(e, 0, -50, z).v);
  cairo_close_path(cr);
  const Pt top = project(e, 0, 900, z);
  fillWith(cr, linearGradient(
                   0, top.v, 0, horizon.v,
                   {{0, hex(0xf2f4f6)}, {0.28, hex(0xc9d3de)}, {0.45, hex(0x8a9db5)}, {1, hex(0xa9b8c8)}}));
}

void drawHills(cairo_t* cr, const Eye& e) {
  const double z = 700;
  Random rnd{404};
  cairo_move_to(cr, project(e, -4000, -5, z).u, project(e, 0, -5, z).v);
  for (double x = -4000; x <= 4000; x += 6) {
    const double h = 35 + 22 * std::sin(x / 260.0) + 12 * std::sin(x / 71.0 + 2) + rnd.uniform(0, 5);
    const Pt p = project(e, x, h, z);
    cairo_line_to(cr, p.u, p.v);
  }
  cairo_line_to(cr, project(e, 4000, -5, z).u, project(e, 0, -5, z).v);
  cairo_close_path(cr);
  fillColor(cr, hex(0x5b7a68));
}

void drawGround(cairo_t* cr, const Eye& e, const World& w) {
  const double near = e.z + 0.3;
  const double far = e.z + 690;
  polygon(cr, e, {{-3000, 0, far}, {3000, 0, far}, {60, 0, near}, {-60, 0, near}});
  const Pt h = project(e, 0, 0, far);
  fillWith(cr, linearGradient(
                   0, h.v, 0, e.height,
                   {{0, hex(0x9db06a)}, {0.15, hex(0x7d9c48)}, {0.5, hex(0x5f8a37)}, {1, hex(0x4a7a2c)}}));
  // The path to the cottage's door, a dirt track in the grass.
  {
    cairo_new_path(cr);
    bool first = true;
    for (double z = std::max(near, -20.0); z <= 40; z += 0.5) {
      const double half = 0.9 - 0.3 * z / 40;
      const Pt p = project(e, pathX(z) - half, 0, z);
      if (first)
        cairo_move_to(cr, p.u, p.v);
      else
        cairo_line_to(cr, p.u, p.v);
      first = false;
    }
    for (double z = 40; z >= std::max(near, -20.0); z -= 0.5) {
      const double half = 0.9 - 0.3 * z / 40;
      const Pt p = project(e, pathX(z) + half, 0, z);
      cairo_line_to(cr, p.u, p.v);
    }
    cairo_close_path(cr);
    fillColor(cr, hex(0xb59b72));
  }
  // Grass tufts and wild flowers, the same in every shot.
  Random rnd{77};
  const double s = e.fpx();
  const auto tuft = [&](double x, double z, double height, Color c) {
    if (z <= near) return;
    const Pt base = project(e, x, 0, z);
    const double len = height * s / base.depth;
    if (len < 0.4 || base.u < -20 || base.u > e.width + 20 || base.v > e.height + len) return;
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, base.u + k * len * 0.12, base.v);
      cairo_line_to(cr, base.u + k * len * 0.35, base.v - len * (1 - 0.2 * std::abs(k)));
    }
    setColor(cr, c);
    cairo_set_line_width(cr, std::max(0.5, len * 0.08));
    cairo_stroke(cr);
  };
  const auto flower = [&](double x, double z, Color c) {
    if (z <= near) return;
    const Pt p = project(e, x, 0.12, z);
    const double r = 0.025 * s / p.depth;
    if (r < 0.25 || p.u < -10 || p.u > e.width + 10) return;
    circle(cr, p.u, p.v, r);
    fillColor(cr, c);
  };
  const Color greens[] = {hex(0x3f6d25), hex(0x6b9a3a), hex(0x88ad4c), hex(0x567f2e)};
  const Color petals[] = {hex(0xffffff), hex(0xf6d443), hex(0xb98ad8), hex(0xffffff)};
  for (int i = 0; i < 9000; ++i) {
    const double z = rnd.uniform(-3, 25);
    const double x = rnd.uniform(-14, 14);
    tuft(x, z, rnd.uniform(0.08, 0.22), greens[i % 4]);
    if (i % 7 == 0) flower(x + 0.1, z, petals[i % 4]);
  }
  for (int i = 0; i < 6000; ++i) {
    const double z = rnd.uniform(25, 140);
    const double x = rnd.uniform(-90, 90);
    tuft(x, z, rnd.uniform(0.15, 0.3), greens[i % 4]);
    if (i % 9 == 0) flower(x, z, petals[i % 4]);
  }
  (void)w;
}

void drawTree(cairo_t* cr, const Eye& e, double x, double z, double height, std::uint32_t seed) {
  Random rnd{seed};
  polygon(cr, e,
          {{x - 0.22, 0, z}, {x - 0.12, height * 0.55, z}, {x + 0.12, height * 0.55, z}, {x + 0.22, 0, z}});
  fillColor(cr, hex(0x4a3b2c));
  const double r = height * 0.3;
  for (int k = 0; k < 28; ++k) {
    const double a = rnd.uniform(0, 2 * pi);
    const double d = r * std::sqrt(rnd.uniform(0, 1));
    const double cx = x + d * std::cos(a);
    const double cy = height * 0.64 + d * std::sin(a) * 0.85;
    const double lit = std::clamp(0.5 - (cx - x) / r * 0.3 + (cy - height * 0.64) / r * 0.4, 0.0, 1.0);
    blob(cr, e, cx, cy, z, r * rnd.uniform(0.35, 0.5), r * rnd.uniform(0.3, 0.45));
    fillColor(cr, hex(0x2f5a22).mix(hex(0x8fb34a), lit * 0.7));
  }
}

void drawCottage(cairo_t* cr, const Eye& e) {
  const double z = 40;
  const double l = -1.2, r = 5.8;  // the facade's edges
  const double mid = (l + r) / 2;
  // Roof seen beyond the gable, then the gable wall.
  polygon(cr, e, {{l - 0.35, 3.1, z}, {mid, 6.1, z}, {r + 0.35, 3.1, z}});
  fillColor(cr, hex(0x5a2e24));
  polygon(cr, e, {{l, 0, z}, {l, 3.1, z}, {mid, 5.7, z}, {r, 3.1, z}, {r, 0, z}});
  fillColor(cr, hex(0xe9e1d2));
  polygon(cr, e, {{r - 1.2, 4.2, z}, {r - 1.2, 5.9, z}, {r - 0.6, 5.9, z}, {r - 0.6, 3.7, z}});
  fillColor(cr, hex(0x8c4a3a));
  // Door at the end of the path, two windows and a round attic window.
  const double door = pathX(40);
  polygon(cr, e, {{door - 0.5, 0, z}, {door - 0.5, 2.1, z}, {door + 0.5, 2.1, z}, {door + 0.5, 0, z}});
  fillColor(cr, hex(0x2e5b6e));
  for (double wx : {l + 1.1, r - 1.9}) {
    polygon(cr, e, {{wx - 0.1, 0.9, z}, {wx - 0.1, 2.2, z}, {wx + 1.0, 2.2, z}, {wx + 1.0, 0.9, z}});
    fillColor(cr, hex(0x2e5b6e));
    polygon(cr, e, {{wx, 1.0, z}, {wx, 2.1, z}, {wx + 0.9, 2.1, z}, {wx + 0.9, 1.0, z}});
    fillColor(cr, hex(0x1c2a33));
    polygon(cr, e, {{wx + 0.42, 1.0, z}, {wx + 0.42, 2.1, z}, {wx + 0.48, 2.1, z}, {wx + 0.48, 1.0, z}});
    fillColor(cr, hex(0xf4f1ea));
    polygon(cr, e, {{wx, 1.52, z}, {wx, 1.58, z}, {wx + 0.9, 1.58, z}, {wx + 0.9, 1.52, z}});
    fillColor(cr, hex(0xf4f1ea));
    // A window box of red flowers.
    polygon(cr, e, {{wx - 0.1, 0.75, z}, {wx - 0.1, 0.92, z}, {wx + 1.0, 0.92, z}, {wx + 1.0, 0.75, z}});
    fillColor(cr, hex(0x6b4a30));
    for (int k = 0; k < 7; ++k) {
      blob(cr, e, wx - 0.02 + k * 0.15, 0.98, z, 0.08, 0.07);
      fillColor(cr, k % 2 ? hex(0xd8352a) : hex(0x3f7a2c));
    }
  }
  blob(cr, e, mid, 4.1, z, 0.35, 0.35);
  fillColor(cr, hex(0x1c2a33));
}

// A wooden artist's mannequin bust on a stand, the portrait subject: its parts
// lie at their own depths, so the nose and chest grow when the camera is close.
void drawMannequin(cairo_t* cr, const Eye& e, double x, double z) {
  const Color wood = hex(0xd9b48a);
  const Color shade = hex(0x9c7550);
  // The stand.
  polygon(cr, e, {{x - 0.025, 0, z}, {x - 0.025, 1.1, z}, {x + 0.025, 1.1, z}, {x + 0.025, 0, z}});
  fillColor(cr, hex(0x3a3330));
  blob(cr, e, x, 0.01, z, 0.22, 0.03);
  fillColor(cr, hex(0x2a2422));
  // Shoulders and chest: a rounded torso, its front nearer than its sides.
  {
    const double zs = z + 0.04;
    const double zc = z - 0.09;
    cairo_new_path(cr);
    const Pt a = project(e, x - 0.21, 1.08, zs);
    const Pt b = project(e, x - 0.22, 1.3, zs);
    const Pt c = project(e, x - 0.1, 1.4, zs);
    const Pt n = project(e, x, 1.41, zc);
    const Pt d = project(e, x + 0.1, 1.4, zs);
    const Pt f = project(e, x + 0.22, 1.3, zs);
    const Pt g = project(e, x + 0.21, 1.08, zs);
    cairo_move_to(cr, a.u, a.v);
    cairo_curve_to(cr, b.u, b.v, b.u, b.v - (b.v - c.v) * 0.6, c.u, c.v);
    cairo_line_to(cr, n.u, n.v);
    cairo_line_to(cr, d.u, d.v);
    cairo_curve_to(cr, f.u, f.v - (f.v - d.v) * 0.6, f.u, f.v, g.u, g.v);
    cairo_close_path(cr);
    const Pt chest = project(e, x - 0.05, 1.28, zc);
    const double s = e.fpx() / chest.depth;
    fillWith(cr, radialGradient(chest.u, chest.v, 0.02 * s, 0.3 * s, {{0, wood.lighter(0.15)}, {1, shade}}));
    // The chest, nearest the lens.
    blob(cr, e, x, 1.22, zc, 0.12, 0.1);
    fillWith(cr, radialGradient(chest.u, chest.v, 0, 0.16 * s, {{0, wood.lighter(0.2)}, {1, wood.alpha(0)}}));
  }
  // Neck and head.
  polygon(cr, e, {{x - 0.04, 1.38, z}, {x - 0.035, 1.5, z}, {x + 0.035, 1.5, z}, {x + 0.04, 1.38, z}});
  fillColor(cr, shade);
  {
    blob(cr, e, x, 1.56, z, 0.08, 0.105);
    const Pt c = project(e, x - 0.03, 1.6, z - 0.06);
    const double s = e.fpx() / c.depth;
    fillWith(cr,
             radialGradient(c.u, c.v, 0.01 * s, 0.13 * s, {{0, wood.lighter(0.3)}, {0.6, wood}, {1, shade}}));
    // The nose, a little nearer still.
    blob(cr, e, x - 0.008, 1.55, z - 0.1, 0.014, 0.022);
    fillColor(cr, wood.lighter(0.1));
    for (double side : {-1.0, 1.0}) {
      blob(cr, e, x + side * 0.03, 1.585, z - 0.075, 0.014, 0.007);
      fillColor(cr, shade.alpha(0.6));
    }
  }
}

void drawDaisies(cairo_t* cr, const Eye& e, double x0, double z0, std::uint32_t seed) {
  Random rnd{seed};
  for (int k = 0; k < 10; ++k) {
    const double x = x0 + rnd.uniform(-0.35, 0.35);
    const double z = z0 + rnd.uniform(-0.2, 0.3);
    const double h = rnd.uniform(0.18, 0.4);
    const Pt base = project(e, x, 0, z);
    const Pt head = project(e, x + rnd.uniform(-0.03, 0.03), h, z);
    cairo_move_to(cr, base.u, base.v);
    cairo_line_to(cr, head.u, head.v);
    setColor(cr, hex(0x4d7a2a));
    cairo_set_line_width(cr, 0.006 * e.fpx() / head.depth);
    cairo_stroke(cr);
    const double r = 0.045 * e.fpx() / head.depth;
    for (int p = 0; p < 14; ++p) {
      const double a = p * 2 * pi / 14;
      SavedState saved{cr};
      cairo_translate(cr, head.u + std::cos(a) * r * 0.55, head.v + std::sin(a) * r * 0.35);
      cairo_rotate(cr, a);
      cairo_scale(cr, r * 0.5, r * 0.14);
      cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
      fillColor(cr, hex(0xfbfbf6));
    }
    circle(cr, head.u, head.v, r * 0.25);
    fillColor(cr, hex(0xf2b632));
  }
}

Image render(const Eye& e, const World& w) {
  Image picture(e.width, e.height);
  const auto add = [&](double depth, const std::function<void(cairo_t*)>& draw) {
    Image layer = photo::drawLayer(e.width, e.height, draw);
    photo::blur(layer, sigmaAt(e, depth));
    photo::over(picture, layer);
  };
  add(1e5, [&](cairo_t* cr) { drawSkyAndMountains(cr, e); });
  add(700 - e.z, [&](cairo_t* cr) { drawHills(cr, e); });
  {
    Image ground = photo::drawLayer(e.width, e.height, [&](cairo_t* cr) { drawGround(cr, e, w); });
    ground = photo::blurByRow(
        ground, [&](int row) { return sigmaAt(e, groundDepthAtRow(e, row + 0.5)); }, 12);
    photo::over(picture, ground);
  }
  std::vector<Thing> things;
  const struct {
    double x, z, h;
  } trees[] = {{-14, 28, 11}, {-7, 62, 12}, {12, 34, 9},   {19, 58, 13}, {-24, 46, 10}, {32, 90, 14},
               {-40, 95, 13}, {9, 72, 10},  {-3, 110, 12}, {50, 60, 12}, {-60, 70, 14}, {4, 47, 8}};
  std::uint32_t seed = 900;
  for (const auto& t : trees) {
    ++seed;
    things.push_back(
        {t.z, [t, seed](cairo_t* cr, const Eye& eye) { drawTree(cr, eye, t.x, t.z, t.h, seed); }});
  }
  things.push_back({40, [](cairo_t* cr, const Eye& eye) { drawCottage(cr, eye); }});
  if (w.mannequin)
    things.push_back({w.mannequinZ, [w](cairo_t* cr, const Eye& eye) {
                        drawMannequin(cr, eye, w.mannequinX, w.mannequinZ);
                      }});
  if (w.daisies) {
    for (int k = 0; k < 3; ++k) {
      const double z = e.z + 0.6 + k * 0.6;
      const double x = e.x + 0.25 + k * 0.35;
      things.push_back({z, [x, z, k](cairo_t* cr, const Eye& eye) {
                          drawDaisies(cr, eye, x, z, 31 + static_cast<std::uint32_t>(k));
                        }});
    }
  }
  std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.z > b.z; });
  // Things of about the same blur share a layer.
  std::size_t i = 0;
  while (i < things.size()) {
    const double sigma = sigmaAt(e, things[i].z - e.z);
    std::size_t j = i;
    while (j < things.size() && std::abs(sigmaAt(e, things[j].z - e.z) - sigma) < 0.6) ++j;
    add(things[i].z - e.z, [&](cairo_t* cr) {
      for (std::size_t k = i; k < j; ++k) things[k].draw(cr, e);
    });
    i = j;
  }
  return picture;
}

void present(cairo_t* cr, const Image& image, double w, double h, double exposure = 1.0) {
  photo::Development dev;
  dev.exposure = exposure;
  dev.grain = photo::grainForIso(100);
  dev.vignette = 0.18;
  photo::present(cr, image, w, h, dev);
}

// The tab photos: one place, the lens aimed at the cottage 40 m away.
// A lens of `focalMm` at `fNumber`, focused at `focusM`, standing at
// (x, y, z) and pitched down by `pitch`, making a photo of width by height
// pixels.
Eye lensAt(int width, int height, double focalMm, double fNumber, double focusM, double x, double y, double z,
           double pitch = 0) {
  Eye e;
  e.width = width;
  e.height = height;
  e.lens.focalMm = focalMm;
  e.lens.fNumber = fNumber;
  e.lens.focusM = focusM;
  e.x = x;
  e.y = y;
  e.z = z;
  e.pitch = pitch;
  return e;
}

// The photo of `world` through the lens, presented in w by h.
void photograph(cairo_t* cr, const Eye& e, const World& world, double w, double h) {
  present(cr, render(e, world), w, h);
}

int pixels(double contentUnits) { return static_cast<int>(contentUnits * kPixelScale); }

Eye viewFromTheGate(double focalMm, int width, int height) {
  return lensAt(width, height, focalMm, 1.8, 40, 2.3, 1.6, 0, -std::atan((3.0 - 1.6) / 40.0));
}

void drawFocalTab(cairo_t* cr, double w, double h, double focalMm) {
  photograph(cr, viewFromTheGate(focalMm, pixels(w), pixels(h)), World{}, w, h);
}

// The perspective photos: the bust keeps its size (0.55 m over 60 % of the
// frame's height), so the camera stands f / 24 mm x 0.92 m from it, on one
// line, the bust a little left of the centre; f/5.6, focused on the bust.
void drawPerspective(cairo_t* cr, double w, double h, double focalMm) {
  World world;
  world.mannequin = true;
  const double distance = 0.55 / (0.6 * 24.0) * focalMm;
  photograph(cr,
             lensAt(pixels(w), pixels(h), focalMm, 5.6, distance,
                    world.mannequinX + 0.17 * 36.0 * 0.55 / (0.6 * 24.0), 1.36, world.mannequinZ - distance),
             world, w, h);
}

// A wide-angle view, 16 mm from low down behind a clump of daisies: near
// things large, the cottage small and far away.
void drawWideLandscape(cairo_t* cr, double w, double h) {
  World world;
  world.daisies = true;
  photograph(cr, lensAt(pixels(w), pixels(h), 16, 11, 2.5, 2.2, 0.4, -4, 0.08), world, w, h);
}

// --- a game seen from the stands through a long lens ---------------------------

// Ballplayers as solids (players.h), ray marched and lit by the sun, with
// soft shadows on the body and on the ground.
using namespace players;

photo::Rgb stuffColour(Stuff s, const Player& player) {
  switch (s) {
    case Stuff::Skin:
      return player.skin;
    case Stuff::Hair:
      return {0.03f, 0.02f, 0.014f};
    case Stuff::Eye:
      return {0.035f, 0.025f, 0.02f};
    case Stuff::Jersey:
    case Stuff::Cap:
    case Stuff::Helmet:
    case Stuff::Socks:
      return player.jersey;
    case Stuff::Pants:
      return player.pants;
    case Stuff::Belt:
      return {0.03f, 0.03f, 0.035f};
    case Stuff::Shoe:
      return {0.02f, 0.02f, 0.025f};
    case Stuff::Glove:
      return {0.32f, 0.15f, 0.05f};
    case Stuff::Ball:
      return {0.8f, 0.78f, 0.74f};
  }
  return {0.5f, 0.5f, 0.5f};
}

// Renders the players as seen by `e`, and the darkening their shadows make
// on the ground (in the alpha of `shade`).
void renderPlayers(const Eye& e, const std::vector<Player>& players, P3 ball, photo::Image& out,
                   photo::Image& shade) {
  const P3 sun = normalize({-0.35, 0.8, -0.5});
  const P3 eye{e.x, e.y, e.z};
  const double cp = std::cos(e.pitch), sp = std::sin(e.pitch);
  const auto scene = [&](P3 p, Stuff* stuff, const Player** who) {
    double d = length(p - ball) - 0.037;
    if (stuff) *stuff = Stuff::Ball;
    for (const Player& player : players) {
      if (length(p - player.centre) - player.radius > d) continue;
      Stuff s = Stuff::Skin;
      const double pd = playerDistance(player, p, stuff ? &s : nullptr);
      if (pd < d) {
        d = pd;
        if (stuff) *stuff = s;
        if (who) *who = &player;
      }
    }
    return d;
  };
  const auto softShadow = [&](P3 p) {
    double res = 1, t = 0.01;
    for (int i = 0; i < 96 && t < 3; ++i) {
      const double h = scene(p + sun * t, nullptr, nullptr);
      res = std::min(res, 10 * h / t);
      if (res < 0.002) break;
      t += std::clamp(h * 0.8, 0.005, 0.08);
    }
    return std::clamp(res, 0.0, 1.0);
  };
  const double pixel = 1.0 / e.fpx();
  for (int py = 0; py < e.height; ++py) {
    for (int px = 0; px < e.width; ++px) {
      const double cx = (px + 0.5 - e.width / 2.0) / e.fpx();
      const double cy = -(py + 0.5 - e.height / 2.0) / e.fpx();
      const P3 dir = normalize({cx, cy * cp - sp, cy * sp + cp});
      // The ground under the players: their shadows.
      if (dir.y < 0) {
        const double tg = -eye.y / dir.y;
        const P3 g = eye + dir * tg;
        bool nearAny = false;
        for (const Player& player : players)
          nearAny = nearAny || std::hypot(g.x - player.centre.x, g.z - player.centre.z) < 2.6;
        if (nearAny) shade.at(px, py)[3] = static_cast<float>(0.62 * (1 - softShadow(g + P3{0, 0.002, 0})));
      }
      // Rays that pass every player's sphere miss them.
      double tmin = 1e9, tmax = 0;
      for (const Player& player : players) {
        const P3 oc = eye - player.centre;
        const double bq = dot(oc, dir);
        const double c = dot(oc, oc) - player.radius * player.radius;
        const double disc = bq * bq - c;
        if (disc < 0) continue;
        tmin = std::min(tmin, -bq - std::sqrt(disc));
        tmax = std::max(tmax, -bq + std::sqrt(disc));
      }
      if (tmax <= tmin) continue;
      double t = tmin, closest = 1e9;
      bool hit = false;
      for (int i = 0; i < 200 && t < tmax; ++i) {
        const double d = scene(eye + dir * t, nullptr, nullptr);
        closest = std::min(closest, d / (t * pixel));
        if (d < 0.3 * t * pixel) {
          hit = true;
          break;
        }
        t += d * 0.85;
      }
      const double alpha = hit ? 1.0 : std::clamp(1 - closest, 0.0, 1.0);
      if (alpha <= 0) continue;
      const P3 p = eye + dir * t;
      Stuff stuff = Stuff::Skin;
      const Player* who = &players.front();
      scene(p, &stuff, &who);
      const double q = 0.0005;
      const P3 n =
          normalize({scene(p + P3{q, 0, 0}, nullptr, nullptr) - scene(p - P3{q, 0, 0}, nullptr, nullptr),
                 scene(p + P3{0, q, 0}, nullptr, nullptr) - scene(p - P3{0, q, 0}, nullptr, nullptr),
                 scene(p + P3{0, 0, q}, nullptr, nullptr) - scene(p - P3{0, 0, q}, nullptr, nullptr)});
      photo::Rgb albedo = stuffColour(stuff, *who);
      // Cloth creases; the runner's pants carry the dirt of an earlier slide.
      if (stuff == Stuff::Jersey || stuff == Stuff::Pants) {
        const double fold = 0.92 + 0.12 * std::sin(p.y * 38 + 2 * std::sin(p.x * 23 + p.z * 17));
        albedo = {static_cast<float>(albedo.r * fold), static_cast<float>(albedo.g * fold),
                  static_cast<float>(albedo.b * fold)};
        if (stuff == Stuff::Pants && who->dirty) {
          const double smear = std::clamp(
              0.5 + 0.5 * std::sin(p.x * 31 + 3 * std::sin(p.y * 17)) * std::sin(p.y * 23 + p.z * 11), 0.0, 1.0);
          const double low = std::clamp((who->pelvisY - p.y) / 0.3, 0.0, 1.0);
          const float t = static_cast<float>(0.55 * smear * low);
          albedo = {albedo.r + (0.42f - albedo.r) * t, albedo.g + (0.3f - albedo.g) * t,
                    albedo.b + (0.2f - albedo.b) * t};
        }
      }
      // Skin a little uneven in tone.
      if (stuff == Stuff::Skin) {
        const float warm = static_cast<float>(0.96 + 0.08 * std::sin(p.y * 90 + p.x * 40));
        albedo = {albedo.r * warm, albedo.g, albedo.b};
      }
      const double ndl = dot(n, sun);
      const double lit = ndl > 0 ? ndl * softShadow(p + n * 0.004) : 0;
      double occ = 0;
      for (int k = 1; k <= 4; ++k)
        occ += (0.02 * k - scene(p + n * (0.02 * k), nullptr, nullptr)) / std::pow(2, k);
      const double ambient = (0.55 + 0.45 * n.y) * std::clamp(1 - 12 * occ, 0.3, 1.0);
      const P3 half = normalize(sun - dir);
      const double shine = stuff == Stuff::Helmet                       ? 0.9
                           : stuff == Stuff::Shoe || stuff == Stuff::Cap ? 0.25
                           : stuff == Stuff::Skin                        ? 0.1
                           : stuff == Stuff::Belt                        ? 0.3
                                                                         : 0.02;
      const double power = stuff == Stuff::Helmet ? 120 : stuff == Stuff::Skin ? 25 : 40;
      const double specular =
          lit > 0 ? shine * std::pow(std::max(0.0, dot(n, half)), power) * (lit / std::max(ndl, 1e-6)) : 0;
      const photo::Rgb sunColour{2.1f, 2.0f, 1.82f}, sky{0.34f, 0.4f, 0.5f};
      float* o = out.at(px, py);
      o[0] =
          static_cast<float>((albedo.r * (sunColour.r * lit + sky.r * ambient) + sunColour.r * specular) * alpha);
      o[1] =
          static_cast<float>((albedo.g * (sunColour.g * lit + sky.g * ambient) + sunColour.g * specular) * alpha);
      o[2] =
          static_cast<float>((albedo.b * (sunColour.b * lit + sky.b * ambient) + sunColour.b * specular) * alpha);
      o[3] = static_cast<float>(alpha);
    }
  }
}

void drawGame(cairo_t* cr, double w, double h) {
  const Eye e = lensAt(pixels(w), pixels(h), 350, 4, 62, -0.75, 14, -60, std::atan(14.0 / 60.0));
  Image picture(e.width, e.height);
  Image field = photo::drawLayer(e.width, e.height, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, e.width, e.height);
    fillColor(c, hex(0x3d7a2e));
    // Mowing stripes across the outfield and the grass.
    for (int k = -20; k < 40; ++k) {
      const double z0 = k * 2.0;
      polygon(c, e, {{-60, 0, z0}, {60, 0, z0}, {60, 0, z0 + 1}, {-60, 0, z0 + 1}});
      fillColor(c, hex(0x4a8a36));
    }
    // Blades of grass in slightly different greens, so the turf is not flat.
    Random blades(45);
    for (int k = 0; k < 9000; ++k) {
      const double gx = blades.uniform(-10, 10), gz = blades.uniform(2.5, 16);
      const Pt q = project(e, gx, 0, gz);
      cairo_move_to(c, q.u, q.v);
      cairo_line_to(c, q.u + blades.uniform(-1.5, 1.5), q.v - blades.uniform(2, 6));
      setColor(c, blades.uniform(0, 1) < 0.5 ? hex(0x2f6324, 0.35) : hex(0x63a04a, 0.3));
      cairo_set_line_width(c, 1.2);
      cairo_stroke(c);
    }
    // The infield dirt around the base, with the base line.
    polygon(c, e, {{-30, 0, -6}, {30, 0, -6}, {30, 0, 3}, {-30, 0, 3}});
    fillColor(c, hex(0xb7825a));
    // Raked dirt: fine grit and the marks of spikes.
    Random grit(44);
    for (int k = 0; k < 2600; ++k) {
      const double gx = grit.uniform(-12, 12), gz = grit.uniform(-6, 3);
      const Pt q = project(e, gx, 0, gz);
      circle(c, q.u, q.v, grit.uniform(0.6, 2.2));
      fillColor(c, grit.uniform(0, 1) < 0.5 ? hex(0x8f5f3c, 0.35) : hex(0xd6a57c, 0.3));
    }
    polygon(c, e, {{-30, 0, -0.05}, {30, 0, -0.05}, {30, 0, 0.05}, {-30, 0, 0.05}});
    fillColor(c, hex(0xf2f0ea));
    polygon(c, e, {{-0.2, 0, -0.2}, {0.2, 0, -0.2}, {0.2, 0, 0.2}, {-0.2, 0, 0.2}});
    fillColor(c, hex(0xffffff));
    // The outfield wall far behind.
    polygon(c, e, {{-80, 0, 30}, {80, 0, 30}, {80, 3, 30}, {-80, 3, 30}});
    fillColor(c, hex(0x1f4f3a));
  });
  field = photo::blurByRow(
      field, [&](int row) { return sigmaAt(e, groundDepthAtRow(e, row + 0.5)); }, 10);
  photo::over(picture, field);
  // A close play at first base: the runner sprints for the bag (+x), full
  // stride, arms driving; the first baseman, his back foot on the bag,
  // stretches towards him, the ball arriving in the glove.
  Pose run;
  run.facing = 1;
  run.helmet = true;
  run.pelvis = {0, 0.98, 0};
  run.chest = {0.12, 1.3, 0};
  run.neck = {0.2, 1.49, 0};
  run.head = {0.27, 1.62, 0};
  run.shoulder[0] = {0.16, 1.42, -0.18};
  run.shoulder[1] = {0.16, 1.42, 0.18};
  run.elbow[0] = {-0.07, 1.25, -0.22};
  run.hand[0] = {0.0, 1.03, -0.2};
  run.elbow[1] = {0.36, 1.27, 0.22};
  run.hand[1] = {0.47, 1.49, 0.16};
  run.hip[0] = {0.02, 0.97, -0.1};
  run.knee[0] = {0.38, 0.76, -0.11};
  run.ankle[0] = {0.27, 0.35, -0.1};
  run.toe[0] = {0.43, 0.31, -0.1};
  run.hip[1] = {-0.02, 0.97, 0.1};
  run.knee[1] = {-0.16, 0.54, 0.1};
  run.ankle[1] = {-0.42, 0.14, 0.1};
  run.toe[1] = {-0.29, 0.03, 0.1};
  Pose catcher;
  catcher.facing = -1;
  catcher.gloveNear = true;
  catcher.pelvis = {0, 0.86, 0};
  catcher.chest = {-0.15, 1.22, 0};
  catcher.neck = {-0.22, 1.4, 0};
  catcher.head = {-0.29, 1.52, 0};
  catcher.shoulder[0] = {-0.15, 1.34, -0.18};
  catcher.shoulder[1] = {-0.1, 1.31, 0.18};
  catcher.elbow[0] = {-0.43, 1.4, -0.23};
  catcher.hand[0] = {-0.68, 1.46, -0.22};
  catcher.elbow[1] = {0.06, 1.1, 0.24};
  catcher.hand[1] = {-0.03, 0.9, 0.24};
  catcher.hip[0] = {-0.02, 0.86, -0.1};
  catcher.knee[0] = {-0.34, 0.5, -0.16};
  catcher.ankle[0] = {-0.44, 0.1, -0.2};
  catcher.toe[0] = {-0.6, 0.04, -0.2};
  catcher.hip[1] = {0.02, 0.86, 0.1};
  catcher.knee[1] = {0.2, 0.47, 0.12};
  catcher.ankle[1] = {0.33, 0.1, 0.14};
  catcher.toe[1] = {0.2, 0.03, 0.14};
  const P3 runnerAt{-2.05, 0, -0.15}, catcherAt{-0.3, 0, -0.12};
  const std::vector<Player> team{
      buildPlayer(run, runnerAt, {{0.04f, 0.07f, 0.2f}, {0.42f, 0.42f, 0.43f}, {0.2f, 0.11f, 0.065f}, 1.0, true}),
      buildPlayer(catcher, catcherAt, {{0.4f, 0.045f, 0.04f}, {0.76f, 0.75f, 0.72f}, {0.45f, 0.27f, 0.17f}, 1.06})};
  Image players(e.width, e.height);
  Image shadows(e.width, e.height);
  // The ball a moment before it reaches the pocket.
  const P3 ball = catcherAt + catcher.hand[0] + P3{-0.36, 0.08, 0.02};
  renderPlayers(e, team, ball, players, shadows);
  photo::over(picture, shadows);
  photo::blur(players, sigmaAt(e, 62));
  photo::over(picture, players);
  // Dust thrown up behind the runner's back foot as it pushes off.
  Image dust = photo::drawLayer(e.width, e.height, [&](cairo_t* c) {
    Random puff(9);
    for (int i = 0; i < 14; ++i) {
      const P3 at = runnerAt + run.toe[1] +
                    P3{-0.22 - puff.uniform(0, 0.45), puff.uniform(0, 0.16), puff.uniform(0.05, 0.25)};
      const Pt q = project(e, at.x, at.y, at.z);
      const double r = puff.uniform(0.06, 0.16) * e.fpx() / q.depth;
      cairo_arc(c, q.u, q.v, r, 0, 2 * pi);
      fillWith(c, radialGradient(q.u, q.v, 0, r, {{0, hex(0xc9a27a, 0.16)}, {1, hex(0xc9a27a, 0)}}));
    }
  });
  photo::blur(dust, 2 * kPixelScale);
  photo::over(picture, dust);
  present(cr, picture, w, h);
}

// --- the sensor and the crop ----------------------------------------------------

const TextStyle kLabel{Font::SansSemibold, 14, palette::paper, Align::Left};

// The image circle a full-frame lens projects, with the view inside it, and
// the sensors that record part of it: full frame, APS-C and Four Thirds sizes.
void drawSensorCrop(cairo_t* cr, double w, double h) {
  const double k = 7.6;  // content units per millimetre
  const double cx = 200, cy = h / 2;
  const double radius = std::hypot(36, 24) / 2 * k + 4;
  const int pw = static_cast<int>(2 * radius * kPixelScale);
  Eye e = viewFromTheGate(50, pw, pw);
  e.lens.sensorWidthMm = 2 * radius / k;  // the circle's diameter in millimetres
  // Rendered once for every language of the picture.
  const Image& view = madeOnce<Image>("image circle", [&] { return render(e, World{}); });
  {
    SavedState saved{cr};
    circle(cr, cx, cy, radius);
    cairo_clip(cr);
    {
      SavedState moved{cr};
      cairo_translate(cr, cx - radius, cy - radius);
      present(cr, view, 2 * radius, 2 * radius);
    }
    // Outside the full frame the light falls on nothing.
    cairo_rectangle(cr, cx - radius, cy - radius, 2 * radius, 2 * radius);
    cairo_rectangle(cr, cx - 18 * k, cy - 12 * k, 36 * k, 24 * k);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, hex(0x15171b, 0.55));
    cairo_fill(cr);
  }
  circle(cr, cx, cy, radius);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  struct Sensor {
    double w, h;
    Color c;
    const char* name;
  };
  const Sensor sensors[] = {{36, 24, palette::paper, "Full frame"},
                            {23.6, 15.6, palette::amber, "APS-C"},
                            {17.3, 13, palette::teal, "Four Thirds"}};
  // A side in millimetres as the language writes it: whole, or to a tenth.
  const auto side = [](double mm) { return decimal(mm, mm == std::floor(mm) ? 0 : 1); };
  double ly = 70;
  for (const Sensor& s : sensors) {
    cairo_rectangle(cr, cx - s.w / 2 * k, cy - s.h / 2 * k, s.w * k, s.h * k);
    setColor(cr, s.c);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    fillRoundedRect(cr, 400, ly - 13, 16, 16, 3, s.c);
    // APS-C is its own name in every language.
    const std::string name = std::string_view(s.name) == "APS-C" ? std::string(s.name) : say(s.name);
    text(cr, name, 424, ly, {Font::SansSemibold, 16, s.c, Align::Left, 0, w - 434});
    text(cr, fill(say("{} \u00d7 {}\u00a0mm"), {side(s.w), side(s.h)}), 424, ly + 20, {Font::Sans, 13, palette::mist, Align::Left});
    ly += 62;
  }
  text(cr, say("Image circle"), 400, ly + 10,
       {Font::SansSemibold, 16, palette::mist, Align::Left, 0, w - 410});
  text(cr, say("of the lens"), 400, ly + 30, {Font::Sans, 13, palette::mist, Align::Left, 0, w - 410});
}

// The same 50 mm lens on full frame and on APS-C: the smaller sensor records
// the middle, which frames like a 75 mm lens on full frame.
void drawCrop(cairo_t* cr, double w, double h) {
  const double pw = 271, ph = 190, top = 10;
  const double xs[] = {0, 315, 630};
  const int ipw = static_cast<int>(pw * kPixelScale);
  const int iph = static_cast<int>(ph * kPixelScale);
  // Rendered once for every language of the picture.
  const Image& full =
      madeOnce<Image>("crop 50", [&] { return render(viewFromTheGate(50, ipw, iph), World{}); });
  const Image& cropped =
      madeOnce<Image>("crop 75", [&] { return render(viewFromTheGate(75, ipw, iph), World{}); });
  (void)w;
  for (int i = 0; i < 3; ++i) {
    SavedState saved{cr};
    const double x = xs[i];
    roundedRect(cr, x, top, pw, ph, metrics::radiusSmall);
    cairo_clip(cr);
    cairo_translate(cr, x, top);
    present(cr, i == 0 ? full : cropped, pw, ph);
  }
  // The APS-C part of the full frame.
  const double cw = pw / 1.5, ch = ph / 1.5;
  cairo_rectangle(cr, xs[0] + (pw - cw) / 2, top + (ph - ch) / 2, cw, ch);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2.5);
  const double dash[] = {8, 5};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  const char* titles[] = {"Full frame, 50\u00a0mm", "APS-C (\u00d71.5), 50\u00a0mm", "Full frame, 75\u00a0mm"};
  const Color colors[] = {palette::paper, palette::amber, palette::paper};
  for (int i = 0; i < 3; ++i)
    text(cr, say(titles[i]), xs[i] + pw / 2, h - 12,
         {Font::SansSemibold, 17, colors[i], Align::Center, 0, pw - 6});
  textCentered(cr, "=", (xs[1] + pw + xs[2]) / 2, top + ph / 2,
               {Font::SansBold, 34, palette::amber, Align::Center});
  // An arrow from the full frame to the part the small sensor keeps.
  const double ax0 = pw + 8, ax1 = xs[1] - 8, ay = top + ph / 2;
  cairo_move_to(cr, ax0, ay);
  cairo_line_to(cr, ax1 - 8, ay);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, ax1, ay);
  cairo_line_to(cr, ax1 - 10, ay - 6);
  cairo_line_to(cr, ax1 - 10, ay + 6);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A test chart photographed with an ordinary lens wide open: sharp in the
// middle, softer towards the corners.
void drawSharpness(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  const Image chart = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, h);
    fillColor(c, hex(0xe9e6df));
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 5; ++col) {
        const double cx = w * (col + 0.5) / 5;
        const double cy = h * (row + 0.5) / 3;
        const double r = 36;
        for (int k = 0; k < 36; k += 2) {
          cairo_move_to(c, cx, cy);
          cairo_arc(c, cx, cy, r, k * pi / 18, (k + 1) * pi / 18);
          cairo_close_path(c);
        }
        fillColor(c, hex(0x1b1b1d));
      }
    }
  });
  Image soft = chart;
  photo::blur(soft, 5.5);
  Image picture(pw, ph);
  const double cx = pw / 2.0, cy = ph / 2.0, corner = std::hypot(cx, cy);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) {
      const double t = std::pow(std::hypot(x - cx, y - cy) / corner, 2.2);
      const float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
      for (int c = 0; c < 4; ++c) picture.at(x, y)[c] = chart.at(x, y)[c] * (1 - k) + soft.at(x, y)[c] * k;
    }
  }
  photo::Development dev;
  dev.grain = photo::grainForIso(200);
  dev.vignette = 0.45;  // a lens wide open darkens its corners too
  photo::present(cr, picture, w, h, dev);
}

// The middle of the same chart at three apertures of an f/1.8 lens: soft wide
// open, sharpest two or three stops down, soft again and lower in contrast at
// f/22, where diffraction spreads every point.
void drawApertureSharpness(cairo_t* cr, double w, double h) {
  fillRoundedRect(cr, 0, 0, w, h, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  struct Stop {
    const char* label;
    double blur;      // in units of the picture
    double contrast;  // 1: full
  };
  const std::array<Stop, 3> stops{{{"f/1.8", 1.5, 0.92}, {"f/5.6", 0.0, 1.0}, {"f/22", 1.1, 0.8}}};
  const double gap = 10, side = 12;
  const double tw = (w - 2 * side - 2 * gap) / 3, th = h - 58;
  const int pw = static_cast<int>(tw * kPixelScale), ph = static_cast<int>(th * kPixelScale);
  const Image chart = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, tw, th);
    fillColor(c, hex(0xe9e6df));
    const double cx = tw / 2, cy = th / 2, r = std::min(tw, th) * 0.44;
    for (int k = 0; k < 48; k += 2) {
      cairo_move_to(c, cx, cy);
      cairo_arc(c, cx, cy, r, k * pi / 24, (k + 1) * pi / 24);
      cairo_close_path(c);
    }
    fillColor(c, hex(0x1b1b1d));
  });
  for (std::size_t i = 0; i < stops.size(); ++i) {
    Image tile = chart;
    if (stops[i].blur > 0) photo::blur(tile, stops[i].blur * kPixelScale);
    const float k = static_cast<float>(stops[i].contrast);
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        for (int c = 0; c < 3; ++c) tile.at(x, y)[c] = tile.at(x, y)[c] * k + 0.45f * (1 - k);
      }
    }
    const double x = side + static_cast<double>(i) * (tw + gap);
    {
      SavedState saved{cr};
      cairo_translate(cr, x, side);
      roundedRect(cr, 0, 0, tw, th, metrics::radiusSmall);
      cairo_clip(cr);
      photo::Development dev;
      dev.grain = photo::grainForIso(200);
      photo::present(cr, tile, tw, th, dev);
    }
    textCentered(cr, stops[i].label, x + tw / 2, side + th + 22,
                 {Font::SansBold, 20, i == 1 ? palette::amber : palette::paper, Align::Center, 0, tw});
  }
}

// --- a sunflower from close up ----------------------------------------------------

void drawSunflower(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  const double cx = w * 0.68, cy = h * 0.52, r = 250;
  Image picture = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, h);
    fillWith(c, linearGradient(0, 0, 0, h, {{0, hex(0x4f7fb8)}, {0.55, hex(0x7fa6c9)}, {1, hex(0x3c6b2a)}}));
    Random rnd{12};
    for (int k = 0; k < 18; ++k) {
      circle(c, rnd.uniform(0, w), rnd.uniform(h * 0.45, h), rnd.uniform(40, 110));
      fillColor(c, hex(0x5d8f35, 0.7));
    }
  });
  photo::blur(picture, 40);
  // The outer petals lie out of the thin plane of focus.
  Image petals = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    for (int ring = 0; ring < 2; ++ring) {
      for (int k = 0; k < 34; ++k) {
        const double a = (k + ring * 0.5) * 2 * pi / 34;
        SavedState saved{c};
        cairo_translate(c, cx + std::cos(a) * r * 0.92, cy + std::sin(a) * r * 0.92);
        cairo_rotate(c, a);
        cairo_scale(c, r * 0.52, r * 0.12);
        cairo_arc(c, 0, 0, 1, 0, 2 * pi);
        fillWith(c, radialGradient(-0.6, 0, 0, 1.2,
                                   {{0, ring ? hex(0xf0b21e) : hex(0xf7c52c)}, {1, hex(0xd98c10)}}));
      }
    }
  });
  photo::blur(petals, 6);
  photo::over(picture, petals);
  // The seed head: florets on the golden-angle spiral, in focus at the front.
  Image head = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    circle(c, cx, cy, r * 0.78);
    fillColor(c, hex(0x3a2410));
    const double golden = pi * (3 - std::sqrt(5.0));
    for (int k = 0; k < 1400; ++k) {
      const double d = r * 0.76 * std::sqrt(k / 1400.0);
      const double a = k * golden;
      const double x = cx + d * std::cos(a);
      const double y = cy + d * std::sin(a);
      const double size = 2.2 + 4.2 * d / r;
      circle(c, x, y, size);
      const double t = d / (r * 0.76);
      fillWith(c, radialGradient(x - size * 0.3, y - size * 0.3, 0, size,
                                 {{0, hex(0x8a5a22).mix(hex(0x6b8a2a), (1 - t) * 0.6)}, {1, hex(0x2a1808)}}));
    }
  });
  {
    Image rim = head;
    photo::blur(rim, 3);
    Image picked(pw, ph);
    const double hx = cx * kPixelScale, hy = cy * kPixelScale;
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        const double d = std::hypot(x - hx, y - hy) / (r * 0.78 * kPixelScale);
        const float k = static_cast<float>(std::clamp((d - 0.45) / 0.5, 0.0, 1.0));
        for (int c = 0; c < 4; ++c) picked.at(x, y)[c] = head.at(x, y)[c] * (1 - k) + rim.at(x, y)[c] * k;
      }
    }
    photo::over(picture, picked);
  }
  photo::Development dev;
  dev.grain = photo::grainForIso(100);
  dev.vignette = 0.25;
  dev.saturation = 1.1;
  photo::present(cr, picture, w, h, dev);
}

// A photo that fills the viewfinder window of the focal length lessons,
// drawn by `draw` at `focalMm`.
Picture viewfinderPhoto(std::string file, void (*draw)(cairo_t*, double, double, double), double focalMm,
                        std::string more = {}) {
  return {std::move(file), 488, 325, [=](cairo_t* c, double w, double h) { draw(c, w, h, focalMm); },
          "fills the viewfinder window" + more};
}

const GroupRegistration registration{
    Group{"focalphotos",
          {
              viewfinderPhoto("images/fl18.jpg", drawFocalTab, 18),
              viewfinderPhoto("images/fl35.jpg", drawFocalTab, 35),
              viewfinderPhoto("images/fl75.jpg", drawFocalTab, 75),
              viewfinderPhoto("images/fl150.jpg", drawFocalTab, 150),
              viewfinderPhoto("images/p18.jpg", drawPerspective, 35, "; the 35 mm tab's photo"),
              viewfinderPhoto("images/p75.jpg", drawPerspective, 75),
              viewfinderPhoto("images/p150.jpg", drawPerspective, 150),
              viewfinderPhoto("images/p300.jpg", drawPerspective, 300),
              {"images/wide.jpg", 1140, 722, drawWideLandscape},
              {"images/baseball.jpg", 1140, 722, drawGame},
              {"images/sunflower.jpg", 1140, 722, drawSunflower},
              {"images/sensorcrop.png", 529, 378, drawSensorCrop},
              {"images/crop.png", 901, 246, drawCrop},
              {"images/sharpness.jpg", 443, 311, drawSharpness},
              {"images/sharpstops.jpg", 443, 311, drawApertureSharpness},
          }}};

}  // namespace
}  // namespace lumenary::artwork
