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
#include "look.h"
#include "photo.h"
#include "registry.h"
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
Eye viewFromTheGate(double focalMm, int width, int height) {
  Eye e;
  e.width = width;
  e.height = height;
  e.lens.focalMm = focalMm;
  e.lens.fNumber = 1.8;
  e.lens.focusM = 40;
  e.x = 2.3;
  e.y = 1.6;
  e.z = 0;
  e.pitch = -std::atan((3.0 - 1.6) / 40.0);
  return e;
}

void drawFocalTab(cairo_t* cr, double w, double h, double focalMm) {
  const Eye e =
      viewFromTheGate(focalMm, static_cast<int>(w * kPixelScale), static_cast<int>(h * kPixelScale));
  present(cr, render(e, World{}), w, h);
}

// The perspective photos: the bust keeps its size (0.55 m over 60 % of the
// frame's height), so the camera stands f / 24 mm x 0.92 m from it, on one
// line, the bust a little left of the centre; f/5.6, focused on the bust.
void drawPerspective(cairo_t* cr, double w, double h, double focalMm) {
  World world;
  world.mannequin = true;
  Eye e;
  e.width = static_cast<int>(w * kPixelScale);
  e.height = static_cast<int>(h * kPixelScale);
  e.lens.focalMm = focalMm;
  e.lens.fNumber = 5.6;
  const double distance = 0.55 / (0.6 * 24.0) * focalMm;
  e.lens.focusM = distance;
  e.x = world.mannequinX + 0.17 * 36.0 * 0.55 / (0.6 * 24.0);
  e.y = 1.36;
  e.z = world.mannequinZ - distance;
  present(cr, render(e, world), w, h);
}

// A wide-angle view, 16 mm from low down behind a clump of daisies: near
// things large, the cottage small and far away.
void drawWideLandscape(cairo_t* cr, double w, double h) {
  World world;
  world.daisies = true;
  Eye e;
  e.width = static_cast<int>(w * kPixelScale);
  e.height = static_cast<int>(h * kPixelScale);
  e.lens.focalMm = 16;
  e.lens.fNumber = 11;
  e.lens.focusM = 2.5;
  e.x = 2.2;
  e.y = 0.4;
  e.z = -4;
  e.pitch = 0.08;
  present(cr, render(e, world), w, h);
}

// --- a game seen from the stands through a long lens ---------------------------

void figure(cairo_t* cr, const Eye& e, double x, double z, double lean, Color shirt, Color cap, bool glove,
            double stride) {
  const double s = e.fpx() / project(e, x, 1, z).depth;
  const Pt foot = project(e, x, 0, z);
  SavedState saved{cr};
  cairo_translate(cr, foot.u, foot.v);
  cairo_scale(cr, s, s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Shadow on the ground.
  {
    SavedState sh{cr};
    cairo_scale(cr, 1, 0.25);
    circle(cr, 0.35, 0, 0.55);
    setColor(cr, hex(0x000000, 0.28));
    cairo_fill(cr);
  }
  const double hipX = lean * 0.3;
  const double hipY = -0.95;
  // Legs.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, hipX, hipY);
    cairo_line_to(cr, side * stride * 0.4, -0.45);
    cairo_line_to(cr, side * stride * 0.55, -0.04);
    setColor(cr, hex(0xe8e6e1));
    cairo_set_line_width(cr, 0.17);
    cairo_stroke(cr);
    circle(cr, side * stride * 0.55 + 0.06, -0.04, 0.08);
    fillColor(cr, hex(0x15171b));
  }
  // Torso, arms, head.
  const double shX = hipX + lean * 0.6;
  const double shY = -1.5;
  cairo_move_to(cr, hipX, hipY);
  cairo_line_to(cr, shX, shY);
  setColor(cr, shirt);
  cairo_set_line_width(cr, 0.36);
  cairo_stroke(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, shX, shY + 0.05);
    cairo_line_to(cr, shX + side * 0.35 + lean * 0.2, shY + 0.35);
    cairo_line_to(cr, shX + side * 0.5 + lean * 0.4, shY + (side > 0 ? 0.1 : 0.5));
    setColor(cr, shirt);
    cairo_set_line_width(cr, 0.11);
    cairo_stroke(cr);
  }
  if (glove) {
    circle(cr, shX + 0.5 + lean * 0.4, shY + 0.1, 0.12);
    fillColor(cr, hex(0x8a5a2b));
  }
  circle(cr, shX + lean * 0.15, shY - 0.22, 0.13);
  fillColor(cr, hex(0xc08a64));
  cairo_arc(cr, shX + lean * 0.15, shY - 0.25, 0.135, pi, 2 * pi);
  cairo_line_to(cr, shX + lean * 0.15 + 0.24, shY - 0.25);
  fillColor(cr, cap);
}

void drawGame(cairo_t* cr, double w, double h) {
  Eye e;
  e.width = static_cast<int>(w * kPixelScale);
  e.height = static_cast<int>(h * kPixelScale);
  e.lens.focalMm = 300;
  e.lens.fNumber = 4;
  e.lens.focusM = 62;
  e.x = 0;
  e.y = 14;
  e.z = -60;
  e.pitch = std::atan(14.0 / 60.0);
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
    // The infield dirt around the base, with the base line.
    polygon(c, e, {{-30, 0, -6}, {30, 0, -6}, {30, 0, 3}, {-30, 0, 3}});
    fillColor(c, hex(0xb7825a));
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
  Image players = photo::drawLayer(e.width, e.height, [&](cairo_t* c) {
    figure(c, e, -1.6, 0.4, 0.5, hex(0x1d3a6e), hex(0x1d3a6e), false, 1.0);    // the runner
    figure(c, e, 0.9, -0.2, -0.15, hex(0xb8322b), hex(0xb8322b), true, 0.55);  // the fielder
    circle(c, project(e, 0.55, 1.5, -0.1).u, project(e, 0.55, 1.5, -0.1).v, 0.04 * e.fpx() / 62);
    fillColor(c, hex(0xffffff));
  });
  photo::blur(players, sigmaAt(e, 62));
  photo::over(picture, players);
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
  const Image view = render(e, World{});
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
    const char* size;
  };
  const Sensor sensors[] = {{36, 24, palette::paper, "Full frame", "36 \u00d7 24 mm"},
                            {23.6, 15.6, palette::amber, "APS-C", "23.6 \u00d7 15.6 mm"},
                            {17.3, 13, palette::teal, "Four Thirds", "17.3 \u00d7 13 mm"}};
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
    text(cr, s.size, 424, ly + 20, {Font::Sans, 13, palette::mist, Align::Left});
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
  const Image full = render(viewFromTheGate(50, ipw, iph), World{});
  const Image cropped = render(viewFromTheGate(75, ipw, iph), World{});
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
  const char* titles[] = {"Full frame, 50 mm", "APS-C (\u00d71.5), 50 mm", "Full frame, 75 mm"};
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

const GroupRegistration registration{Group{
    "focalphotos",
    {
        {"images/fl18.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawFocalTab(c, w, h, 18); },
         "fills the viewfinder window"},
        {"images/fl35.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawFocalTab(c, w, h, 35); },
         "fills the viewfinder window"},
        {"images/fl75.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawFocalTab(c, w, h, 75); },
         "fills the viewfinder window"},
        {"images/fl150.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawFocalTab(c, w, h, 150); },
         "fills the viewfinder window"},
        {"images/p18.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawPerspective(c, w, h, 35); },
         "fills the viewfinder window; the 35 mm tab's photo"},
        {"images/p75.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawPerspective(c, w, h, 75); },
         "fills the viewfinder window"},
        {"images/p150.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawPerspective(c, w, h, 150); },
         "fills the viewfinder window"},
        {"images/p300.jpg", 488, 325, [](cairo_t* c, double w, double h) { drawPerspective(c, w, h, 300); },
         "fills the viewfinder window"},
        {"images/wide.jpg", 1140, 722, drawWideLandscape},
        {"images/baseball.jpg", 1140, 722, drawGame},
        {"images/sunflower.jpg", 1140, 722, drawSunflower},
        {"images/sensorcrop.png", 529, 378, drawSensorCrop},
        {"images/crop.png", 901, 246, drawCrop},
        {"images/sharpness.jpg", 443, 311, drawSharpness},
    }}};

}  // namespace
}  // namespace lumenary::artwork
