// The tip pages' photographs: real photos from the photo packages, cropped
// and graded, and, where no photo of the subject ships, scenes rendered with
// the camera model. Where the technique is the subject the render follows
// it: a zoom turned during the exposure, long exposures of moving lights, a
// tilt-shift band over a high viewpoint, frozen or panned motion.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

using photo::Image;
constexpr double pi = std::numbers::pi;
constexpr double W = 1140, H = 722;

// --- rendering ------------------------------------------------------------------

Image layer(const std::function<void(cairo_t*)>& draw) {
  return photo::drawLayer(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale),
                          [&](cairo_t* c) {
                            cairo_scale(c, kPixelScale, kPixelScale);
                            draw(c);
                          });
}

void add(Image& a, const Image& b, float gain = 1) {
  for (std::size_t i = 0; i < a.px.size(); ++i) a.px[i] += gain * b.px[i];
}

void develop(cairo_t* cr, const Image& image, double w, double h, double iso, std::uint32_t seed,
             double vignette = 0.2, double exposure = 1.0) {
  photo::Development dev;
  dev.exposure = exposure;
  dev.grain = photo::grainForIso(iso);
  dev.seed = seed;
  dev.vignette = vignette;
  photo::present(cr, image, w, h, dev);
}

void rect(cairo_t* c, double x, double y, double w, double h, Color color) {
  cairo_rectangle(c, x, y, w, h);
  setColor(c, color);
  cairo_fill(c);
}

void fillSky(cairo_t* c, std::initializer_list<Stop> stops, double bottom = H) {
  cairo_rectangle(c, 0, 0, W, bottom);
  fillWith(c, linearGradient(0, 0, 0, bottom, stops));
}

void ellipse(cairo_t* c, double cx, double cy, double rx, double ry) {
  cairo_save(c);
  cairo_translate(c, cx, cy);
  cairo_scale(c, rx, ry);
  cairo_arc(c, 0, 0, 1, 0, 2 * pi);
  cairo_restore(c);
}

void line(cairo_t* c, double x0, double y0, double x1, double y1, double width, Color color) {
  cairo_move_to(c, x0, y0);
  cairo_line_to(c, x1, y1);
  setColor(c, color);
  cairo_set_line_width(c, width);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(c);
}

// Rolling land: a silhouette from the left to the right edge around `top`.
void hills(cairo_t* c, double top, double amplitude, Color color, std::uint32_t seed, double bottom = H) {
  Random rnd(seed);
  const double p1 = rnd.uniform(0, 6), p2 = rnd.uniform(0, 6);
  cairo_move_to(c, 0, bottom);
  for (double x = 0; x <= W; x += 6)
    cairo_line_to(c, x, top + amplitude * (0.6 * std::sin(x / 190 + p1) + 0.4 * std::sin(x / 77 + p2)));
  cairo_line_to(c, W, bottom);
  cairo_close_path(c);
  setColor(c, color);
  cairo_fill(c);
}

void fir(cairo_t* c, double x, double ground, double height, Color color) {
  setColor(c, color);
  for (int i = 0; i < 4; ++i) {
    const double y0 = ground - height * (0.15 + 0.22 * i);
    const double half = height * (0.32 - 0.06 * i);
    cairo_move_to(c, x - half, y0);
    cairo_line_to(c, x, y0 - height * 0.4);
    cairo_line_to(c, x + half, y0);
    cairo_close_path(c);
    cairo_fill(c);
  }
  rect(c, x - height * 0.03, ground - height * 0.16, height * 0.06, height * 0.16, color);
}

// --- people ---------------------------------------------------------------------

struct Look {
  Color skin = hex(0xe0b08a);
  Color hair = hex(0x3a2a20);
  Color top = hex(0x3f6fb0);
  Color legs = hex(0x2b2f3a);
  bool dress = false;
  bool longHair = false;
};

// Arm angles in degrees from hanging straight down, away from the body
// (the figure's left arm on the picture's left).
struct Pose {
  double leftArm = 12, rightArm = 12;
  double leftForearm = 0, rightForearm = 0;  // bend at the elbow, further out
  double stride = 0;                         // legs apart, degrees
  bool face = true;                          // eyes and smile (false: seen from behind or too small)
};

void limb(cairo_t* c, double x, double y, double angleDeg, double bendDeg, double length, double width,
          Color color) {
  const double a = angleDeg * pi / 180, b = (angleDeg + bendDeg) * pi / 180;
  const double ex = x + std::sin(a) * length * 0.5, ey = y + std::cos(a) * length * 0.5;
  const double hx = ex + std::sin(b) * length * 0.5, hy = ey + std::cos(b) * length * 0.5;
  cairo_move_to(c, x, y);
  cairo_line_to(c, ex, ey);
  cairo_line_to(c, hx, hy);
  setColor(c, color);
  cairo_set_line_width(c, width);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(c);
}

// A standing person facing the camera, feet at (x, ground), `height` tall.
void figure(cairo_t* c, double x, double ground, double height, const Look& look, const Pose& pose = {}) {
  const double u = height / 100;
  const double shoulderY = ground - 80 * u, hipY = ground - 47 * u;
  const double headY = ground - 89 * u;
  // Legs or skirt.
  if (look.dress) {
    cairo_move_to(c, x - 9 * u, hipY - 4 * u);
    cairo_line_to(c, x + 9 * u, hipY - 4 * u);
    cairo_line_to(c, x + 22 * u, ground);
    cairo_line_to(c, x - 22 * u, ground);
    cairo_close_path(c);
    setColor(c, look.top);
    cairo_fill(c);
  } else {
    const double s = pose.stride * pi / 180;
    limb(c, x - 4 * u, hipY, -pose.stride / 2 - 3, 0, 47 * u / std::cos(s / 2), 9 * u, look.legs);
    limb(c, x + 4 * u, hipY, pose.stride / 2 + 3, 0, 47 * u / std::cos(s / 2), 9 * u, look.legs);
  }
  // Arms behind the torso's edges.
  limb(c, x - 11 * u, shoulderY + 3 * u, -pose.leftArm, -pose.leftForearm, 34 * u, 6.5 * u, look.top);
  limb(c, x + 11 * u, shoulderY + 3 * u, pose.rightArm, pose.rightForearm, 34 * u, 6.5 * u, look.top);
  {  // hands
    const auto hand = [&](double sx, double a, double b) {
      const double ar = a * pi / 180, br = (a + b) * pi / 180;
      const double hx = sx + std::sin(ar) * 17 * u + std::sin(br) * 17 * u;
      const double hy = shoulderY + 3 * u + std::cos(ar) * 17 * u + std::cos(br) * 17 * u;
      circle(c, hx, hy, 3.6 * u);
      setColor(c, look.skin);
      cairo_fill(c);
    };
    hand(x - 11 * u, -pose.leftArm, -pose.leftForearm);
    hand(x + 11 * u, pose.rightArm, pose.rightForearm);
  }
  // Torso.
  roundedRect(c, x - 12 * u, shoulderY, 24 * u, hipY - shoulderY + (look.dress ? 0 : 3 * u), 7 * u);
  setColor(c, look.top);
  cairo_fill(c);
  // Neck and head.
  rect(c, x - 2.8 * u, headY + 4 * u, 5.6 * u, 7 * u, look.skin);
  if (look.longHair) {  // falling to the shoulders on both sides of the face
    setColor(c, look.hair);
    for (double side : {-1.0, 1.0}) {
      roundedRect(c, x + side * 7.5 * u - 3 * u, headY - 5 * u, 6 * u, 19 * u, 3 * u);
      cairo_fill(c);
    }
  }
  ellipse(c, x, headY, 7 * u, 8.5 * u);
  setColor(c, look.skin);
  cairo_fill(c);
  // Hair cap.
  cairo_save(c);
  ellipse(c, x, headY, 7.4 * u, 8.9 * u);
  cairo_clip(c);
  ellipse(c, x, headY - 6.5 * u, 9 * u, 6 * u);
  setColor(c, look.hair);
  cairo_fill(c);
  cairo_restore(c);
  if (pose.face && height > 60) {
    setColor(c, hex(0x2a1c16));
    circle(c, x - 2.6 * u, headY + 0.5 * u, 0.8 * u);
    cairo_fill(c);
    circle(c, x + 2.6 * u, headY + 0.5 * u, 0.8 * u);
    cairo_fill(c);
    cairo_arc(c, x, headY + 2.6 * u, 2.4 * u, 0.15 * pi, 0.85 * pi);
    cairo_set_line_width(c, 0.7 * u);
    setColor(c, hex(0x8a3a30));
    cairo_stroke(c);
  }
}

const Color kSkins[] = {hex(0xf0c8a8), hex(0xd8a07a), hex(0xb47a54),
                        hex(0x8a5a3a), hex(0xe8b896), hex(0x6e4530)};
const Color kHair[] = {hex(0x2a1e16), hex(0x5a3a22), hex(0xb08850),
                       hex(0x181410), hex(0x8a4a2a), hex(0x9a9aa0)};
const Color kClothes[] = {hex(0x3f6fb0), hex(0xc0443a), hex(0x3f9a6a), hex(0xe0a030), hex(0x6a4a9a),
                          hex(0xe8e4dc), hex(0x2a3a5a), hex(0xd06a8a), hex(0x4aa0b0), hex(0x7a6a50)};

Look someone(Random& rnd) {
  Look l;
  l.skin = kSkins[rnd.next() % 6];
  l.hair = kHair[rnd.next() % 6];
  l.top = kClothes[rnd.next() % 10];
  l.legs = rnd.uniform(0, 1) < 0.5 ? hex(0x2b2f3a) : hex(0x3a4a6a);
  l.longHair = rnd.uniform(0, 1) < 0.45;
  l.dress = l.longHair && rnd.uniform(0, 1) < 0.3;
  return l;
}

// A softened copy of a layer, as a lens renders what lies far from focus.
Image defocused(Image image, double sigmaUnits) {
  photo::blur(image, sigmaUnits * kPixelScale);
  return image;
}

// --- city ---------------------------------------------------------------------------

struct Tower {
  double x, w, h;
};

// A skyline on the ground line, windows lit at night (or glinting by day).
std::vector<Tower> skyline(std::uint32_t seed, double left = -20, double right = W + 20) {
  Random rnd(seed);
  std::vector<Tower> towers;
  for (double x = left; x < right;) {
    const double w = rnd.uniform(40, 110);
    const double h = rnd.uniform(60, 260) * (rnd.uniform(0, 1) < 0.15 ? 1.6 : 1.0);
    towers.push_back({x, w, h});
    x += w + rnd.uniform(-10, 8);
  }
  return towers;
}

void drawTowers(cairo_t* c, const std::vector<Tower>& towers, double ground, Color body, Color window,
                double lit, std::uint32_t seed) {
  Random rnd(seed);
  for (const Tower& t : towers) {
    rect(c, t.x, ground - t.h, t.w, t.h + 2, body);
    for (double wy = ground - t.h + 8; wy < ground - 6; wy += 11)
      for (double wx = t.x + 5; wx < t.x + t.w - 6; wx += 9)
        if (rnd.uniform(0, 1) < lit) rect(c, wx, wy, 4.5, 6, window.alpha(rnd.uniform(0.6, 1)));
  }
}

Image nightCity(double ground, std::uint32_t seed, double skyGlow = 1.0) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x0c1430)}, {0.6, hex(0x1c2f66)}, {1, hex(0x3a4f86).alpha(1)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0x0a0c14));
    drawTowers(c, skyline(seed + 1, -20, W + 20), ground - 40, hex(0x141a2c), hex(0xe8c080), 0.18, seed + 2);
    drawTowers(c, skyline(seed), ground, hex(0x0d1120), hex(0xf2c878), 0.32, seed + 3);
  });
  (void)skyGlow;
  return image;
}

// Street lights and lit windows bloom a little in the lens.
void bloom(Image& image, double sigmaUnits, float gain) {
  Image glow = image;
  for (float& v : glow.px) v = std::max(0.0f, v - 0.45f);
  photo::blur(glow, sigmaUnits * kPixelScale);
  add(image, glow, gain);
}

// A zoom turned during the exposure: each point records its light along the
// ray from the centre, from the scale at the start of the zoom to the scale
// at its end; `holdShare` of the exposure passes before the ring turns, so
// the subject also stands sharp.
Image zoomBlur(const Image& sharp, double startScale, double endScale, double holdShare, double cx,
               double cy) {
  Image out(sharp.width, sharp.height);
  const int steps = 48;
  const double ox = cx * sharp.width, oy = cy * sharp.height;
  for (int s = 0; s < steps; ++s) {
    const double t = (s + 0.5) / steps;
    const double k =
        t < holdShare ? startScale : startScale + (endScale - startScale) * (t - holdShare) / (1 - holdShare);
    for (int y = 0; y < sharp.height; ++y) {
      const double sy = oy + (y - oy) / k;
      const int iy = static_cast<int>(sy);
      if (iy < 0 || iy >= sharp.height) continue;
      for (int x = 0; x < sharp.width; ++x) {
        const double sx = ox + (x - ox) / k;
        const int ix = static_cast<int>(sx);
        if (ix < 0 || ix >= sharp.width) continue;
        const float* p = sharp.at(ix, iy);
        float* q = out.at(x, y);
        for (int ch = 0; ch < 4; ++ch) q[ch] += p[ch] / steps;
      }
    }
  }
  return out;
}

// Moving lights in a long exposure: a light moving along a path leaves a
// line whose brightness is its light divided by its speed.
void trail(cairo_t* c, const std::vector<std::pair<double, double>>& points, double width, Color color) {
  if (points.empty()) return;
  cairo_move_to(c, points[0].first, points[0].second);
  for (const auto& [x, y] : points) cairo_line_to(c, x, y);
  setColor(c, color);
  cairo_set_line_width(c, width);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(c);
}

// --- the pictures ---------------------------------------------------------------------

// A head-and-shoulders portrait outdoors: 85 mm at f/2 from 2 m, focused on
// the nearer eye; the park behind dissolves.
void drawPortrait(cairo_t* cr, double w, double h, bool plainBackground) {
  Image back = layer([&](cairo_t* c) {
    if (plainBackground) {
      fillSky(c, {{0, hex(0x5a6a5a)}, {1, hex(0x3a463c)}});
      return;
    }
    fillSky(c, {{0, hex(0x9ac0d8)}, {0.5, hex(0x7aa060)}, {1, hex(0x4a6a3a)}});
    Random rnd(181);
    for (int i = 0; i < 40; ++i) {
      circle(c, rnd.uniform(0, W), rnd.uniform(0, H * 0.7), rnd.uniform(20, 60));
      setColor(c, hex(0x5a8a40, 0.5));
      cairo_fill(c);
    }
  });
  back = defocused(back, 18);
  Image person = layer([&](cairo_t* c) {
    Look look{.skin = hex(0xe0b090), .hair = hex(0x4a2e1e), .top = hex(0x2a4a7a), .longHair = true};
    // Clear of the slide's text: on the right, or on the left where the text
    // stands on the right.
    figure(c, plainBackground ? W * 0.3 : W * 0.7, 250 + 0.89 * 1250, 1250, look,
           {.leftArm = 8, .rightArm = 8});
  });
  photo::over(back, person);
  develop(cr, back, w, h, 100, plainBackground ? 183 : 182, 0.2);
}

// Couples and guests: the bride in white, the groom in a dark suit.
const Look kBride{
    .skin = hex(0xf0c8a8), .hair = hex(0x5a3a22), .top = hex(0xfbfaf6), .dress = true, .longHair = true};
const Look kGroom{.skin = hex(0xd8a07a), .hair = hex(0x2a1e16), .top = hex(0x22242c), .legs = hex(0x22242c)};

// The couple on the steps after the ceremony, guests around them.
void drawWeddingCouple(cairo_t* cr, double w, double h) {
  const double ground = H * 0.92;
  Image back = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x9ac4e8)}, {1, hex(0xe8f0f4)}}, ground);
    rect(c, W * 0.45, 80, 520, ground - 80, hex(0xd8ccb8));
    cairo_arc(c, W * 0.45 + 260, 300, 110, pi, 2 * pi);
    cairo_line_to(c, W * 0.45 + 370, ground);
    cairo_line_to(c, W * 0.45 + 150, ground);
    cairo_close_path(c);
    setColor(c, hex(0x5a4030));
    cairo_fill(c);
    rect(c, 0, ground, W, H - ground, hex(0xb8b0a0));
  });
  back = defocused(back, 4);
  Image people = layer([&](cairo_t* c) {
    Random rnd(191);
    for (int i = 0; i < 6; ++i)
      figure(c, 470 + i * 110 + (i > 2 ? 200 : 0) - 100, ground - 40, 300, someone(rnd),
             {.leftArm = 30, .rightArm = 30, .leftForearm = 70, .rightForearm = 70});
    figure(c, W * 0.66, ground, 430, kBride, {.leftArm = 20, .rightArm = 10, .leftForearm = 40});
    figure(c, W * 0.78, ground, 460, kGroom, {.leftArm = 10, .rightArm = 12});
  });
  photo::over(back, people);
  develop(cr, back, w, h, 200, 192, 0.2);
}

// Inside the church during the vows: dim light from the windows, candles,
// the couple at the altar seen from the back of the nave.
void drawChurch(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    rect(c, 0, 0, W, H, hex(0x2a2018));
    // Nave arches and tall windows.
    for (int i = 0; i < 4; ++i) {
      const double x = 420 + i * 170;
      roundedRect(c, x, 80, 60, 300, 30);
      setColor(c, hex(0xe8d8a8, 0.85));
      cairo_fill(c);
    }
    rect(c, 0, H * 0.72, W, H * 0.28, hex(0x3a2c22));
    // Pews in rows.
    for (int r = 0; r < 5; ++r) {
      const double y = H * 0.74 + r * 38;
      rect(c, 60 - r * 30, y, 380 + r * 20, 20, hex(0x5a3a22));
      rect(c, 720 + r * 10, y, 420 + r * 20, 20, hex(0x5a3a22));
    }
    // Altar and candles.
    rect(c, 600, H * 0.56, 240, 90, hex(0xe8dcc8));
    for (int k = 0; k < 6; ++k) {
      rect(c, 612 + k * 42, H * 0.5, 8, 28, hex(0xf4efe6));
      circle(c, 616 + k * 42, H * 0.49, 5);
      setColor(c, hex(0xffd070));
      cairo_fill(c);
    }
    figure(c, 680, H * 0.76, 190, kBride, {.leftArm = 10, .rightArm = 30, .rightForearm = 40, .face = false});
    figure(c, 760, H * 0.76, 200, kGroom, {.leftArm = 30, .rightArm = 10, .leftForearm = 40, .face = false});
  });
  bloom(image, 6, 0.6);
  develop(cr, image, w, h, 3200, 201, 0.3);
}

// The rings on their cushion, close up: a detail of the day, at 100 mm
// f/2.8 with the reception's lights far behind.
void goldRing(cairo_t* c, double cx, double cy, double r, double tilt) {
  cairo_save(c);
  cairo_translate(c, cx, cy);
  cairo_rotate(c, tilt);
  cairo_scale(c, 1, 0.42);
  // The band seen at an angle: its far side darker, its near side lit.
  cairo_arc(c, 0, 0, r, pi, 2 * pi);
  setColor(c, hex(0xa07020));
  cairo_set_line_width(c, r * 0.34);
  cairo_stroke(c);
  cairo_arc(c, 0, 0, r, 0, pi);
  cairo_set_line_width(c, r * 0.38);
  cairo_set_source(
      c, linearGradient(-r, 0, r, 0,
                        {{0, hex(0xc89030)}, {0.4, hex(0xffe08a)}, {0.6, hex(0xf0c050)}, {1, hex(0xb07a20)}})
             .get());
  cairo_stroke(c);
  cairo_arc(c, 0, 0, r * 1.1, 0.35 * pi, 0.6 * pi);
  setColor(c, hex(0xfff4d0, 0.9));
  cairo_set_line_width(c, r * 0.06);
  cairo_stroke(c);
  cairo_restore(c);
}

void drawRings(cairo_t* cr, double w, double h) {
  Image back = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0xe8dcd0)}, {1, hex(0xc8b8a8)}});
    Random rnd(211);
    for (int i = 0; i < 25; ++i) {
      circle(c, rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(20, 50));
      setColor(c, hex(0xfff4e0, 0.4));
      cairo_fill(c);
    }
  });
  back = defocused(back, 12);
  Image detail = layer([&](cairo_t* c) {
    // A white satin cushion with its ribbon, seen from a little above.
    const double cx = 820, cy = 500;
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, 1, 0.55);
    roundedRect(c, -260, -260, 520, 520, 120);
    cairo_restore(c);
    fillWith(c, radialGradient(cx - 60, cy - 60, 20, 360,
                               {{0, hex(0xffffff)}, {0.7, hex(0xf0ebe4)}, {1, hex(0xcfc6bc)}}));
    line(c, cx - 250, cy + 30, cx + 250, cy - 30, 14, hex(0xe8d0d8));
    // Petals.
    Random rnd(212);
    for (int i = 0; i < 7; ++i) {
      ellipse(c, cx + rnd.uniform(-240, 240), cy + rnd.uniform(60, 130), 16, 9);
      setColor(c, hex(0xd84a5a, 0.9));
      cairo_fill(c);
    }
    goldRing(c, cx - 40, cy - 10, 62, -0.15);
    goldRing(c, cx + 50, cy + 4, 54, 0.25);
  });
  photo::over(back, detail);
  develop(cr, back, w, h, 200, 212, 0.25);
}

// A group in rows: tall people at the back, no gaps, every face visible.
void drawGroup(cairo_t* cr, double w, double h, int rows, std::uint32_t seed, bool fromAbove, bool laughing) {
  const double ground = H * 0.98;
  Image back = layer([&](cairo_t* c) {
    if (fromAbove) {
      rect(c, 0, 0, W, H, hex(0x7a9a5a));
      return;
    }
    fillSky(c, {{0, hex(0x8ab8e0)}, {0.55, hex(0xd0e4d0)}, {1, hex(0x6a8a4a)}});
    hills(c, H * 0.5, 20, hex(0x5a7a3a), 9);
  });
  back = defocused(back, 6);
  Image people = layer([&](cairo_t* c) {
    Random rnd(seed);
    for (int r = rows - 1; r >= 0; --r) {
      const int n = 7 - (r == rows - 1 ? 0 : 0);
      const double size = fromAbove ? 170 : 330 - r * 12;
      const double y = fromAbove ? ground - 120 - r * 110 : ground - r * 70;
      for (int i = 0; i < n; ++i) {
        const double x = 430 + i * 92 - r * 12 + (r % 2) * 46;
        Pose pose{.leftArm = laughing ? 40.0 : 8.0,
                  .rightArm = laughing ? 40.0 : 8.0,
                  .leftForearm = laughing ? 80.0 : 0.0,
                  .rightForearm = laughing ? 80.0 : 0.0};
        figure(c, x, y, size + rnd.uniform(-15, 25), someone(rnd), pose);
      }
    }
  });
  photo::over(back, people);
  develop(cr, back, w, h, 200, seed + 1, 0.15);
}

// A self-portrait on the tripod: the camera on its legs in front, the
// photographer where the focus was set, by a window.
void drawSelfPortrait(cairo_t* cr, double w, double h) {
  const double ground = H * 0.94;
  Image back = layer([&](cairo_t* c) {
    rect(c, 0, 0, W, H, hex(0xd8ccbc));
    roundedRect(c, 250, 60, 380, 420, 8);
    setColor(c, hex(0xf0f4f8));
    cairo_fill(c);
    line(c, 440, 60, 440, 480, 10, hex(0xb8aa98));
    line(c, 250, 270, 630, 270, 10, hex(0xb8aa98));
    rect(c, 0, ground - 30, W, H - ground + 30, hex(0x9a8068));
  });
  back = defocused(back, 2.5);
  Image person = layer([&](cairo_t* c) {
    figure(c, 420, ground, 560,
           {.skin = hex(0xd8a07a), .hair = hex(0x2a1e16), .top = hex(0xc0443a), .longHair = true},
           {.leftArm = 40, .rightArm = 15, .leftForearm = 90});
  });
  photo::over(back, person);
  Image tripod = layer([&](cairo_t* c) {
    const double tx = 170, top = 360;
    for (double dx : {-120.0, 0.0, 120.0}) line(c, tx, top + 40, tx + dx, H + 20, 12, hex(0x1a1a1e));
    roundedRect(c, tx - 90, top - 60, 180, 110, 14);
    setColor(c, hex(0x22242a));
    cairo_fill(c);
    circle(c, tx + 40, top, 40);
    setColor(c, hex(0x101014));
    cairo_fill(c);
    circle(c, tx + 40, top, 24);
    setColor(c, hex(0x2a3a5a));
    cairo_fill(c);
    circle(c, tx - 60, top - 44, 7);
    setColor(c, hex(0xff4030));
    cairo_fill(c);  // the self-timer's lamp
  });
  photo::over(back, defocused(tripod, 5));
  develop(cr, back, w, h, 400, 221, 0.2);
}

// Children at play in a park, seen from their own eye level.
void drawChildren(cairo_t* cr, double w, double h, std::uint32_t seed, bool running) {
  const double ground = H * 0.95;
  Image back = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x8ac0e8)}, {1, hex(0xd8ecf4)}}, H * 0.55);
    rect(c, 0, H * 0.55, W, H * 0.45, hex(0x6aa04a));
    for (int i = 0; i < 8; ++i) {
      circle(c, 80 + i * 150, H * 0.45, 80);
      setColor(c, hex(0x4a7a3a));
      cairo_fill(c);
    }
  });
  back = defocused(back, 8);
  Image kids = layer([&](cairo_t* c) {
    Random rnd(seed);
    const int n = running ? 2 : 3;
    for (int i = 0; i < n; ++i) {
      Look look = someone(rnd);
      look.skin = kSkins[(seed + i) % 6];
      const double x = 560 + i * 200;
      Pose pose =
          running ? Pose{.leftArm = -40, .rightArm = 60, .leftForearm = -50, .rightForearm = 60, .stride = 50}
                  : Pose{.leftArm = 120, .rightArm = 130, .leftForearm = 10, .rightForearm = 10};
      figure(c, x, ground - (running && i == 0 ? 30 : 0), 380, look, pose);
    }
    // A ball.
    circle(c, 470, ground - 30, 30);
    setColor(c, hex(0xe84a3a));
    cairo_fill(c);
  });
  photo::over(back, kids);
  develop(cr, back, w, h, 200, seed + 1, 0.15);
}

// A stadium: stands full of spectators under the floodlights, the pitch.
Image stadium(bool evening) {
  return layer([&](cairo_t* c) {
    fillSky(c,
            evening ? std::initializer_list<Stop>{{0, hex(0x10204a)}, {1, hex(0x3a5a9a)}}
                    : std::initializer_list<Stop>{{0, hex(0x6aa0d8)}, {1, hex(0xc8e0f0)}},
            H * 0.4);
    // The stands curve round the pitch; spectators as dots of colour.
    cairo_move_to(c, 0, H * 0.25);
    cairo_curve_to(c, W * 0.3, H * 0.35, W * 0.7, H * 0.35, W, H * 0.25);
    cairo_line_to(c, W, H * 0.62);
    cairo_curve_to(c, W * 0.7, H * 0.55, W * 0.3, H * 0.55, 0, H * 0.62);
    cairo_close_path(c);
    setColor(c, hex(0x3a3a44));
    cairo_fill(c);
    Random rnd(231);
    for (int i = 0; i < 5000; ++i) {
      const double x = rnd.uniform(0, W);
      const double t = (x - W / 2) / (W / 2);
      const double top = H * 0.25 + (H * 0.35 - H * 0.25) * (1 - t * t) * 0.75;
      const double bottom = H * 0.62 - (H * 0.62 - H * 0.55) * (1 - t * t);
      const double y = rnd.uniform(top, bottom);
      rect(c, x, y, 2.2, 2.2, kClothes[rnd.next() % 10].alpha(0.9));
    }
    // Pitch with its stripes and lines.
    cairo_move_to(c, 0, H * 0.62);
    cairo_curve_to(c, W * 0.3, H * 0.55, W * 0.7, H * 0.55, W, H * 0.62);
    cairo_line_to(c, W, H);
    cairo_line_to(c, 0, H);
    cairo_close_path(c);
    setColor(c, hex(0x3a8a3a));
    cairo_fill(c);
    for (int s = 0; s < 8; ++s) {
      cairo_move_to(c, W * 0.5 + (s - 4) * 60, H * 0.57);
      cairo_line_to(c, W * 0.5 + (s - 3.5) * 60, H * 0.57);
      cairo_line_to(c, W * 0.5 + (s - 3.5) * 260, H);
      cairo_line_to(c, W * 0.5 + (s - 4) * 260, H);
      cairo_close_path(c);
      setColor(c, hex(0x48a048, s % 2 ? 0.8 : 0));
      cairo_fill(c);
    }
    line(c, W * 0.5, H * 0.57, W * 0.5, H, 3, hex(0xffffff, 0.8));
    cairo_save(c);
    cairo_translate(c, W * 0.5, H * 0.75);
    cairo_scale(c, 1, 0.35);
    cairo_arc(c, 0, 0, 180, 0, 2 * pi);
    cairo_restore(c);
    setColor(c, hex(0xffffff, 0.8));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    // Floodlight masts.
    for (double x : {W * 0.08, W * 0.92}) {
      line(c, x, H * 0.35, x, 40, 6, hex(0x6a6a72));
      rect(c, x - 40, 20, 80, 40, evening ? hex(0xfff8e0) : hex(0xc8c8cc));
    }
  });
}

void drawStadiumWide(cairo_t* cr, double w, double h) {
  Image image = stadium(true);
  bloom(image, 8, 1.0);
  develop(cr, image, w, h, 3200, 232, 0.2);
}

// Players at 400 mm from the stands: the action fills the frame, frozen at
// 1/1000 s.
void drawPlayers(cairo_t* cr, double w, double h) {
  Image back = defocused(stadium(false), 14);
  Image players = layer([&](cairo_t* c) {
    const Look red{.skin = hex(0xd8a07a), .hair = hex(0x2a1e16), .top = hex(0xc8302a), .legs = hex(0xf4efe6)};
    const Look blue{
        .skin = hex(0x8a5a3a), .hair = hex(0x181410), .top = hex(0x2a4aa0), .legs = hex(0x1a2a5a)};
    figure(c, 620, H * 1.02, 600, red,
           {.leftArm = -50, .rightArm = 70, .leftForearm = -30, .rightForearm = 30, .stride = 60});
    figure(c, 900, H * 1.05, 580, blue,
           {.leftArm = 60, .rightArm = -40, .leftForearm = 30, .rightForearm = -20, .stride = 40});
    circle(c, 760, H * 0.92, 34);
    setColor(c, hex(0xf8f8f8));
    cairo_fill(c);
    circle(c, 760, H * 0.92, 34);
    setColor(c, hex(0x202020));
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
  });
  photo::over(back, players);
  develop(cr, back, w, h, 1600, 241, 0.15);
}

// A racing car and its track: at a corner, leaning into the bend, the
// background blurred by panning.
void raceCar(cairo_t* c, double x, double y, double k, Color paint) {
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, k, k);
  // Body: a low wedge with a cockpit, wings front and back.
  cairo_move_to(c, -260, -30);
  cairo_line_to(c, 200, -40);
  cairo_line_to(c, 270, -18);
  cairo_line_to(c, 270, 0);
  cairo_line_to(c, -270, 0);
  cairo_close_path(c);
  setColor(c, paint);
  cairo_fill(c);
  rect(c, -280, -110, 40, 80, paint);
  rect(c, -300, -120, 90, 18, hex(0x1a1a1a));
  rect(c, 220, -12, 70, 12, hex(0x1a1a1a));
  ellipse(c, -40, -52, 60, 24);
  setColor(c, hex(0x1a1a1a));
  cairo_fill(c);
  circle(c, -30, -70, 22);
  setColor(c, hex(0xf0d040));
  cairo_fill(c);  // the driver's helmet
  rect(c, -120, -28, 160, 8, hex(0xffffff));
  for (double wx : {-170.0, 170.0}) {
    circle(c, wx, 0, 54);
    setColor(c, hex(0x101010));
    cairo_fill(c);
    circle(c, wx, 0, 24);
    setColor(c, hex(0x8a8a90));
    cairo_fill(c);
  }
  cairo_restore(c);
}

Image trackside(double horizon) {
  return layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x7aaad8)}, {1, hex(0xd8e8f0)}}, horizon);
    Random rnd(251);
    // Grandstand, advertising boards, barrier, asphalt, kerb.
    rect(c, 0, horizon - 120, W, 120, hex(0x5a5a64));
    for (int i = 0; i < 2500; ++i)
      rect(c, rnd.uniform(0, W), rnd.uniform(horizon - 115, horizon - 5), 2.4, 2.4,
           kClothes[rnd.next() % 10]);
    for (double x = 0; x < W; x += 140)
      rect(c, x, horizon, 130, 40, kClothes[static_cast<int>(x / 140) % 10]);
    rect(c, 0, horizon + 40, W, H - horizon - 40, hex(0x4a4a50));
    for (double x = 0; x < W; x += 60)
      rect(c, x, H * 0.93, 30, 20, x / 60 == std::floor(x / 120) * 2 ? hex(0xe83a2a) : hex(0xf4f4f4));
  });
}

void drawRaceCorner(cairo_t* cr, double w, double h) {
  const double horizon = H * 0.42;
  Image back = defocused(trackside(horizon), 3);
  Image car = layer([&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, W * 0.68, H * 0.8);
    cairo_rotate(c, -0.08);  // leaning into the bend, coming towards the camera
    raceCar(c, 0, 0, 1.0, hex(0xd02a2a));
    cairo_restore(c);
  });
  photo::over(back, car);
  develop(cr, back, w, h, 200, 252, 0.15);
}

// Panning at 1/60 s: the camera follows the car, so the car stays sharp and
// the trackside streaks by the distance it moved past the lens.
void drawPanning(cairo_t* cr, double w, double h) {
  const double horizon = H * 0.42;
  Image back = trackside(horizon);
  // At 200 km/h, 25 m away with a 200 mm lens: 0.93 m pass in 1/60 s, some
  // 270 units on the picture.
  auto smear = [](Image& image, int n) {
    Image copy = image;
    for (int y = 0; y < image.height; ++y) {
      std::vector<double> sums(static_cast<std::size_t>(image.width + 1) * 4, 0.0);
      for (int x = 0; x < image.width; ++x)
        for (int ch = 0; ch < 4; ++ch) sums[(x + 1) * 4 + ch] = sums[x * 4 + ch] + copy.at(x, y)[ch];
      for (int x = 0; x < image.width; ++x) {
        const int a = std::clamp(x - n / 2, 0, image.width), b = std::clamp(x - n / 2 + n, 0, image.width);
        for (int ch = 0; ch < 4; ++ch)
          image.at(x, y)[ch] = static_cast<float>((sums[b * 4 + ch] - sums[a * 4 + ch]) / std::max(1, b - a));
      }
    }
  };
  smear(back, static_cast<int>(270 * kPixelScale));
  Image car = layer([&](cairo_t* c) { raceCar(c, W * 0.64, H * 0.82, 1.05, hex(0x2a5ad0)); });
  photo::over(back, car);
  develop(cr, back, w, h, 100, 262, 0.15);
}

// A skier at the top of a jump against a deep blue sky, seen from low down.
void drawSkiJump(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x1a4a9a)}, {1, hex(0x8ab8e8)}});
    hills(c, H * 0.86, 30, hex(0xf4f8fc), 11);
    cairo_save(c);
    cairo_translate(c, W * 0.28, H * 0.4);
    cairo_rotate(c, -0.35);
    const Look skier{
        .skin = hex(0xe8b896), .hair = hex(0x2a1e16), .top = hex(0xe85a20), .legs = hex(0x2a3a6a)};
    figure(
        c, 0, 100, 220, skier,
        {.leftArm = 70, .rightArm = 80, .leftForearm = 20, .rightForearm = 20, .stride = 20, .face = false});
    rect(c, -90, 98, 180, 8, hex(0xf0d040));
    rect(c, -70, 108, 180, 8, hex(0xf0d040));
    circle(c, 0, 100 - 220 * 0.89, 220 * 0.09);  // helmet
    setColor(c, hex(0xf4f4f4));
    cairo_fill(c);
    cairo_restore(c);
    // Snow thrown from the lip.
    Random rnd(271);
    for (int i = 0; i < 200; ++i) {
      const double a = rnd.uniform(-2.6, -0.5), d = rnd.uniform(0, 90);
      circle(c, W * 0.12 + std::cos(a) * d, H * 0.84 + std::sin(a) * d, rnd.uniform(1, 4));
      setColor(c, hex(0xffffff, 0.8));
      cairo_fill(c);
    }
  });
  develop(cr, image, w, h, 100, 272, 0.15);
}

// A mountain biker in the air over a dirt jump, frozen at 1/2000 s.
void drawBikeJump(cairo_t* cr, double w, double h) {
  const double ground = H * 0.84;
  Image back = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x5a90d0)}, {1, hex(0xd0e4f0)}}, ground);
    hills(c, H * 0.62, 30, hex(0x6a8a5a), 12);
    for (int i = 0; i < 16; ++i) fir(c, i * 75, H * 0.66, 120, hex(0x2a4a2a));
    rect(c, 0, ground, W, H - ground, hex(0x8a6a4a));
    cairo_move_to(c, 100, ground);
    cairo_curve_to(c, 300, ground - 40, 420, ground - 120, 480, ground - 140);
    cairo_line_to(c, 500, ground);
    cairo_close_path(c);
    setColor(c, hex(0x9a7a54));
    cairo_fill(c);
  });
  back = defocused(back, 3);
  Image rider = layer([&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, W * 0.66, H * 0.36);
    cairo_rotate(c, -0.25);
    for (double wx : {-90.0, 90.0}) {
      circle(c, wx, 60, 55);
      setColor(c, hex(0x141414));
      cairo_set_line_width(c, 10);
      cairo_stroke(c);
    }
    trail(c, {{-90, 60}, {-10, 0}, {60, 0}, {90, 60}}, 10, hex(0x2ab0c0));
    trail(c, {{-10, 0}, {-30, -20}}, 8, hex(0x141414));
    trail(c, {{60, 0}, {70, -40}, {50, -46}}, 8, hex(0x141414));
    const Look look{
        .skin = hex(0xd8a07a), .hair = hex(0x2a1e16), .top = hex(0xf0c030), .legs = hex(0x2a2a34)};
    figure(c, 10, 10, 170, look,
           {.leftArm = 120,
            .rightArm = 110,
            .leftForearm = -20,
            .rightForearm = -10,
            .stride = 40,
            .face = false});
    circle(c, 10, 10 - 170 * 0.89, 170 * 0.1);
    setColor(c, hex(0xe04a30));
    cairo_fill(c);
    cairo_restore(c);
  });
  photo::over(back, rider);
  develop(cr, back, w, h, 200, 282, 0.15);
}

// A surfer small on a big wave: the place shows how extreme it is.
void drawBigWave(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x6a9ad0)}, {1, hex(0xd8e8f0)}}, H * 0.35);
    rect(c, 0, H * 0.35, W, H * 0.65, hex(0x1a5a7a));
    // The wave's face curling over from the right.
    cairo_move_to(c, 0, H * 0.75);
    cairo_curve_to(c, W * 0.3, H * 0.7, W * 0.55, H * 0.2, W * 0.85, H * 0.12);
    cairo_curve_to(c, W * 1.0, H * 0.1, W * 1.05, H * 0.3, W * 0.95, H * 0.45);
    cairo_curve_to(c, W * 0.9, H * 0.3, W * 0.8, H * 0.3, W * 0.7, H * 0.5);
    cairo_line_to(c, W, H);
    cairo_line_to(c, 0, H);
    cairo_close_path(c);
    fillWith(
        c, linearGradient(0, H * 0.1, 0, H, {{0, hex(0x3ab0b8)}, {0.5, hex(0x1a7a9a)}, {1, hex(0x0e4a6a)}}));
    Random rnd(291);
    for (int i = 0; i < 400; ++i) {
      circle(c, W * (0.78 + rnd.uniform(-0.1, 0.2)), H * (0.12 + rnd.uniform(-0.06, 0.2)),
             rnd.uniform(2, 12));
      setColor(c, hex(0xffffff, 0.8));
      cairo_fill(c);
    }
    for (int i = 0; i < 30; ++i)
      line(c, rnd.uniform(0, W * 0.7), H * (0.7 + rnd.uniform(0, 0.25)), rnd.uniform(0, W),
           H * (0.7 + rnd.uniform(0, 0.25)), 2, hex(0xffffff, 0.35));
    // The surfer on the face.
    cairo_save(c);
    cairo_translate(c, W * 0.56, H * 0.55);
    cairo_rotate(c, -0.3);
    rect(c, -40, 0, 80, 8, hex(0xf4efe6));
    figure(c, 0, 0, 70, {.skin = hex(0xb47a54), .top = hex(0x1a1a1a), .legs = hex(0x1a1a1a)},
           {.leftArm = 80, .rightArm = 70, .stride = 30, .face = false});
    cairo_restore(c);
  });
  develop(cr, image, w, h, 100, 292, 0.1);
}

// A sports hall: basketball under the hall lights, players jumping for the
// basket (the goal), seen from low beside the court.
void drawHall(cairo_t* cr, double w, double h, bool futsal) {
  Image image = layer([&](cairo_t* c) {
    rect(c, 0, 0, W, H, hex(0x3a3a44));
    for (int i = 0; i < 8; ++i) rect(c, 60 + i * 140, 40, 80, 18, hex(0xfff4d8));
    rect(c, 0, H * 0.4, W, H * 0.2, hex(0x5a5a68));
    Random rnd(301);
    for (int i = 0; i < 1500; ++i)
      rect(c, rnd.uniform(0, W), rnd.uniform(H * 0.42, H * 0.58), 2, 2, kClothes[rnd.next() % 10]);
    cairo_move_to(c, 0, H * 0.6);
    cairo_line_to(c, W, H * 0.6);
    cairo_line_to(c, W, H);
    cairo_line_to(c, 0, H);
    cairo_close_path(c);
    setColor(c, futsal ? hex(0x3a7ab0) : hex(0xd8a868));
    cairo_fill(c);
    line(c, 0, H * 0.8, W, H * 0.72, 4, hex(0xffffff, 0.8));
    if (futsal) {
      // A goal and its net at the right.
      rect(c, W * 0.74, H * 0.36, 8, H * 0.3, hex(0xf4f4f4));
      rect(c, W * 0.98, H * 0.36, 8, H * 0.3, hex(0xf4f4f4));
      rect(c, W * 0.74, H * 0.36, W * 0.25, 8, hex(0xf4f4f4));
      for (double x = W * 0.75; x < W * 0.98; x += 14)
        line(c, x, H * 0.37, x, H * 0.66, 1, hex(0xffffff, 0.4));
      figure(c, W * 0.86, H * 0.68, 220, {.skin = hex(0xe0b090), .top = hex(0x30b050), .legs = hex(0x202020)},
             {.leftArm = 80, .rightArm = 80, .stride = 40});
      figure(c, W * 0.52, H * 0.86, 300, {.skin = hex(0xb47a54), .top = hex(0xe83a2a), .legs = hex(0x202020)},
             {.leftArm = -30, .rightArm = 50, .stride = 60});
      circle(c, W * 0.64, H * 0.8, 22);
      setColor(c, hex(0xf8f8f8));
      cairo_fill(c);
    } else {
      // The basket on its board.
      rect(c, W * 0.8, H * 0.12, 150, 100, hex(0xf4f4f4));
      rect(c, W * 0.8 + 50, H * 0.12 + 40, 50, 36, hex(0xe83a2a, 0.0));
      cairo_rectangle(c, W * 0.8 + 50, H * 0.12 + 40, 50, 36);
      setColor(c, hex(0xe83a2a));
      cairo_set_line_width(c, 4);
      cairo_stroke(c);
      ellipse(c, W * 0.8 + 75, H * 0.12 + 110, 40, 8);
      setColor(c, hex(0xe86a20));
      cairo_set_line_width(c, 5);
      cairo_stroke(c);
      figure(c, W * 0.76, H * 0.82, 360,
             {.skin = hex(0x8a5a3a), .hair = hex(0x181410), .top = hex(0x2a4aa0), .legs = hex(0x2a4aa0)},
             {.leftArm = 170, .rightArm = 150, .leftForearm = 0, .rightForearm = 10, .stride = 20});
      figure(c, W * 0.6, H * 0.96, 380,
             {.skin = hex(0xe0b090), .hair = hex(0x5a3a22), .top = hex(0xf0f0f0), .legs = hex(0xf0f0f0)},
             {.leftArm = 150, .rightArm = 40, .stride = 30});
      circle(c, W * 0.82, H * 0.2 + 60, 26);
      setColor(c, hex(0xe87a20));
      cairo_fill(c);
    }
  });
  bloom(image, 6, 0.6);
  develop(cr, image, w, h, 6400, futsal ? 312 : 311, 0.25);
}

// Forced perspective: a friend near the lens holds out a hand, and a far
// tower seems to stand on her palm. Both are sharp at f/16 with a wide lens
// focused between them.
void drawForcedPerspective(cairo_t* cr, double w, double h) {
  const double ground = H * 0.82;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x5a94d8)}, {1, hex(0xd8e8f4)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0x8aa860));
    // The far tower: a lattice tower, small with distance.
    const double tx = W * 0.62, tb = ground;
    cairo_move_to(c, tx - 40, tb);
    cairo_curve_to(c, tx - 16, tb - 80, tx - 6, tb - 150, tx - 3, tb - 220);
    cairo_line_to(c, tx + 3, tb - 220);
    cairo_curve_to(c, tx + 6, tb - 150, tx + 16, tb - 80, tx + 40, tb);
    cairo_close_path(c);
    setColor(c, hex(0x6a5a4a));
    cairo_fill(c);
    rect(c, tx - 22, tb - 70, 44, 5, hex(0x6a5a4a));
    rect(c, tx - 11, tb - 140, 22, 4, hex(0x6a5a4a));
    line(c, tx, tb - 220, tx, tb - 250, 2, hex(0x6a5a4a));
    // The near friend, large, her open hand under the tower's foot.
    figure(c, W * 0.3, H * 1.6, 1300,
           {.skin = hex(0xe0b090), .hair = hex(0x5a3a22), .top = hex(0xe0a030), .longHair = true},
           {.leftArm = 10, .rightArm = 10});
    // Her other arm held out towards the lens, the palm open under the tower.
    line(c, W * 0.58, H + 40, tx + 10, tb + 40, 90, hex(0xe0a030));
    line(c, tx + 30, tb + 120, tx + 5, tb + 30, 70, hex(0xe0b090));
    ellipse(c, tx, tb + 14, 70, 22);
    setColor(c, hex(0xe0b090));
    cairo_fill(c);
    for (int f = 0; f < 4; ++f) {
      roundedRect(c, tx + 50 + f * 2, tb - 10 + f * 12, 60, 14, 7);
      cairo_fill(c);
    }
  });
  develop(cr, image, w, h, 100, 321, 0.1);
}

// The night sky from a dark place: 20 s at 24 mm, f/2 and ISO 3200, short
// enough (500 / 24) that the stars stay points; the Milky Way's band.
void drawNightSky(cairo_t* cr, double w, double h, bool foreground) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x03050c)}, {0.8, hex(0x0c1530)}, {1, hex(0x1a2444)}});
  });
  Image stars = layer([&](cairo_t* c) {
    Random rnd(331);
    for (int i = 0; i < 4000; ++i) {
      double x, y;
      if (i < 2200) {
        const double t = rnd.uniform(0, 1);
        x = W * (0.15 + 0.7 * t) + rnd.uniform(-1, 1) * rnd.uniform(0, 110);
        y = H * (0.95 - 0.9 * t) + rnd.uniform(-1, 1) * rnd.uniform(0, 110);
      } else {
        x = rnd.uniform(0, W);
        y = rnd.uniform(0, H);
      }
      const double flux = std::pow(rnd.uniform(0, 1), 5);
      circle(c, x, y, 0.5 + 1.6 * flux);
      const double t = rnd.uniform(0, 1);
      setColor(c, (t < 0.2    ? hex(0xffd0a8)
                   : t < 0.75 ? hex(0xf4f4ff)
                              : hex(0xbcd0ff))
                      .alpha(0.35 + 0.65 * std::sqrt(flux)));
      cairo_fill(c);
    }
  });
  // The band of the galaxy: the glow of stars too faint to tell apart.
  Image band = layer([&](cairo_t* c) {
    Random rnd(334);
    for (int i = 0; i < 400; ++i) {
      const double t = rnd.uniform(0, 1);
      circle(c, W * (0.15 + 0.7 * t) + rnd.uniform(-50, 50), H * (0.95 - 0.9 * t) + rnd.uniform(-50, 50),
             rnd.uniform(20, 50));
      setColor(c, (rnd.uniform(0, 1) < 0.3 ? hex(0xc8a890) : hex(0x8a94c0)).alpha(0.05));
      cairo_fill(c);
    }
  });
  photo::blur(band, 26 * kPixelScale);
  add(image, band, 1.4);
  add(image, stars);
  Image land = layer([&](cairo_t* c) {
    hills(c, H * 0.84, 22, hex(0x05060a), 13);
    if (foreground) {
      // A lone tree lit for a moment by a torch during the exposure.
      const double tx = W * 0.7, g = H * 0.86;
      line(c, tx, g, tx, g - 150, 16, hex(0x5a4030));
      trail(c, {{tx, g - 110}, {tx - 60, g - 170}}, 8, hex(0x5a4030));
      trail(c, {{tx, g - 130}, {tx + 70, g - 190}}, 8, hex(0x5a4030));
      for (int i = 0; i < 9; ++i) {
        circle(c, tx + std::cos(i) * 80, g - 210 + std::sin(i * 1.7) * 50, 55);
        setColor(c, hex(0x3a6a3a));
        cairo_fill(c);
      }
      cairo_move_to(c, 0, H);
      cairo_line_to(c, 0, g);
      cairo_line_to(c, W, g + 10);
      cairo_line_to(c, W, H);
      cairo_close_path(c);
      setColor(c, hex(0x2a2a24));
      cairo_fill(c);
    }
  });
  photo::over(image, land);
  develop(cr, image, w, h, 3200, foreground ? 333 : 332, 0.3);
}

// Light painting: 30 s at f/8, ISO 100 in the dark; a torch swung through
// the air draws a glowing trail; the person who held it moved on and left no
// trace.
void drawLightPainting(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x04060c)}, {0.7, hex(0x0a1022)}, {1, hex(0x101620)}});
    hills(c, H * 0.8, 10, hex(0x0c0e12), 14);
  });
  Image lights = layer([&](cairo_t* c) {
    // A spiral drawn in the air, then a heart beside it, in two colours.
    std::vector<std::pair<double, double>> spiral, heart;
    for (double t = 0; t < 6 * pi; t += 0.02) {
      const double r = 20 + t * 9;
      spiral.push_back({W * 0.8 + r * 0.8 * std::cos(t), H * 0.62 + r * 0.7 * std::sin(t)});
    }
    for (double t = 0; t <= 2 * pi; t += 0.02)
      heart.push_back(
          {W * 0.46 + 8 * 16 * std::pow(std::sin(t), 3),
           H * 0.66 - 8 * (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t))});
    trail(c, spiral, 4, hex(0xffb040));
    trail(c, heart, 4, hex(0x40c0ff));
  });
  Image glow = lights;
  photo::blur(glow, 6 * kPixelScale);
  add(image, glow, 2.0);
  add(image, lights, 1.5);
  develop(cr, image, w, h, 100, 341, 0.3);
}

// Painting a subject with light: during 30 s a torch swept over an old car
// parked in a field lights it evenly, the sky stays dark.
void drawPaintedCar(cairo_t* cr, double w, double h) {
  const double ground = H * 0.8;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x050814)}, {1, hex(0x182038)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0x141810));
  });
  Image car = layer([&](cairo_t* c) {
    const double x = W * 0.62;
    cairo_move_to(c, x - 300, ground - 20);
    cairo_line_to(c, x - 300, ground - 110);
    cairo_curve_to(c, x - 200, ground - 120, x - 160, ground - 220, x - 60, ground - 220);
    cairo_line_to(c, x + 120, ground - 220);
    cairo_curve_to(c, x + 190, ground - 220, x + 220, ground - 130, x + 300, ground - 120);
    cairo_line_to(c, x + 310, ground - 20);
    cairo_close_path(c);
    setColor(c, hex(0x4aa0c0));
    cairo_fill(c);
    rect(c, x - 140, ground - 205, 110, 70, hex(0x2a3440));
    rect(c, x - 10, ground - 205, 110, 70, hex(0x2a3440));
    for (double wx : {-180.0, 190.0}) {
      circle(c, x + wx, ground - 20, 48);
      setColor(c, hex(0x101010));
      cairo_fill(c);
      circle(c, x + wx, ground - 20, 20);
      setColor(c, hex(0xc8c8c8));
      cairo_fill(c);
    }
    // Grass lit around it.
    ellipse(c, x, ground + 20, 420, 40);
    setColor(c, hex(0x4a6a2a, 0.8));
    cairo_fill(c);
  });
  // The torch's sweeps give soft, even light with a warm cast.
  photo::scale(car, {1.0f, 0.92f, 0.8f});
  photo::over(image, car);
  develop(cr, image, w, h, 100, 351, 0.35);
}

// Fireworks over a river town: bulb at f/8, ISO 100, the shutter open from
// the launch to the end of two bursts, about 6 s; each spark's trail is the
// path it flew, bending under gravity and fading as it cools.
void drawFireworks(cairo_t* cr, double w, double h) {
  const double ground = H * 0.8;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x04060e)}, {1, hex(0x121a34)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0x060810));
  });
  Image town =
      layer([&](cairo_t* c) { drawTowers(c, skyline(361), ground, hex(0x0a0c14), hex(0xf0c070), 0.2, 362); });
  Image sparks = layer([&](cairo_t* c) {
    Random rnd(363);
    struct Burst {
      double x, y, r;
      Color color;
    };
    const Burst bursts[] = {{W * 0.62, H * 0.3, 190, hex(0xff5a3a)},
                            {W * 0.82, H * 0.22, 140, hex(0x6ad0ff)},
                            {W * 0.45, H * 0.4, 110, hex(0xffd050)}};
    for (const Burst& b : bursts) {
      // The rising shell's trail from the ground.
      line(c, b.x + 10, ground, b.x, b.y, 1.5, b.color.alpha(0.5));
      for (int i = 0; i < 90; ++i) {
        const double a = rnd.uniform(0, 2 * pi), speed = b.r * rnd.uniform(0.85, 1.0);
        std::vector<std::pair<double, double>> path;
        for (double t = 0; t <= 1.0; t += 0.04)
          path.push_back({b.x + std::cos(a) * speed * t, b.y + std::sin(a) * speed * t + 60 * t * t});
        for (std::size_t k = 1; k < path.size(); ++k) {
          const double fade = 1.0 - static_cast<double>(k) / path.size();
          line(c, path[k - 1].first, path[k - 1].second, path[k].first, path[k].second, 1.8,
               b.color.alpha(0.3 + 0.7 * fade));
        }
      }
    }
  });
  Image glow = sparks;
  photo::blur(glow, 5 * kPixelScale);
  add(image, glow, 1.5);
  add(image, sparks, 1.4);
  // The river doubles the bursts.
  Image mirror = image;
  const int g = static_cast<int>(ground * kPixelScale);
  for (int y = g; y < image.height; ++y) {
    const int src = 2 * g - y;
    if (src < 0) continue;
    for (int x = 0; x < image.width; ++x) {
      const int sx = std::clamp(static_cast<int>(x + 4 * std::sin(y * 0.3)), 0, image.width - 1);
      for (int ch = 0; ch < 3; ++ch) mirror.at(x, y)[ch] = 0.02f + 0.45f * image.at(sx, src)[ch];
    }
  }
  photo::over(mirror, town);
  develop(cr, mirror, w, h, 100, 364, 0.25);
}

// The city at night, and the same view with the zoom ring turned from 18 to
// 55 mm during a 1/2 s exposure: the lights streak out from the centre.
Image zoomScene() {
  Image image = nightCity(H * 0.75, 371);
  Image lights = layer([&](cairo_t* c) {
    Random rnd(372);
    for (int i = 0; i < 60; ++i) {
      circle(c, rnd.uniform(0, W), rnd.uniform(H * 0.6, H), rnd.uniform(3, 7));
      setColor(c, kClothes[rnd.next() % 10].alpha(1));
      cairo_fill(c);
    }
    // A lit fountain in the square, the subject at the centre.
    ellipse(c, W / 2, H * 0.62, 60, 18);
    setColor(c, hex(0x6ad0ff));
    cairo_fill(c);
    for (int k = -3; k <= 3; ++k)
      trail(c, {{W / 2, H * 0.6}, {W / 2 + k * 12, H * 0.42}, {W / 2 + k * 28, H * 0.58}}, 3, hex(0xd8f4ff));
  });
  add(image, lights, 1.5);
  return image;
}

void drawZoomBlur(cairo_t* cr, double w, double h, double holdShare) {
  const Image sharp = zoomScene();
  Image blurred = zoomBlur(sharp, 1.0, 55.0 / 18.0 * 0.6, holdShare, 0.5, 0.55);
  bloom(blurred, 3, 0.7);
  develop(cr, blurred, w, h, 100, 373, 0.2, 1.2);
}

// A miniature: a town square seen from a tower, sharp only in a thin band;
// above and below the blur grows as a tilted lens's plane of focus leaves
// the ground; colours and contrast raised.
void drawMiniature(cairo_t* cr, double w, double h) {
  Image sharp = layer([&](cairo_t* c) {
    rect(c, 0, 0, W, H, hex(0x8a8a80));
    Random rnd(381);
    // Rows of houses along streets, seen from a tower at an angle: each row
    // nearer the top is farther away and smaller.
    double y = H + 40;
    for (int row = 0; y > -40; ++row) {
      const double k = std::pow(0.86, row);
      const double street = 80 * k, houseH = 120 * k, roofH = 56 * k;
      // The street with its cars and people.
      rect(c, 0, y - street, W, street, hex(0x5e5e62));
      line(c, 0, y - street / 2, W, y - street / 2, 1.2 * k, hex(0xf4f4f4, 0.7));
      for (int i = 0; i < 9; ++i) {
        roundedRect(c, rnd.uniform(0, W), y - street + (i % 2 ? street * 0.55 : street * 0.12), 50 * k,
                    24 * k, 6 * k);
        setColor(c, kClothes[rnd.next() % 10]);
        cairo_fill(c);
      }
      for (int i = 0; i < 8; ++i)
        figure(c, rnd.uniform(0, W), y - street - 1, 34 * k, someone(rnd), {.face = false});
      y -= street;
      // The houses: a front wall with windows, a red roof going back.
      for (double x = rnd.uniform(-60, 0); x < W; x += 0) {
        const double hw = rnd.uniform(120, 200) * k;
        if (rnd.uniform(0, 1) < 0.15) {  // a tree between houses
          circle(c, x + hw / 2, y - houseH * 0.6, hw * 0.4);
          setColor(c, hex(0x3a7a3a));
          cairo_fill(c);
          x += hw;
          continue;
        }
        rect(c, x, y - houseH, hw - 3 * k, houseH, kClothes[rnd.next() % 10].alpha(1));
        for (double wx = x + 14 * k; wx < x + hw - 24 * k; wx += 30 * k)
          for (double wy = y - houseH + 16 * k; wy < y - 24 * k; wy += 36 * k)
            rect(c, wx, wy, 14 * k, 18 * k, hex(0x2a3040));
        cairo_move_to(c, x - 2 * k, y - houseH);
        cairo_line_to(c, x + hw - 1 * k, y - houseH);
        cairo_line_to(c, x + hw - 8 * k, y - houseH - roofH);
        cairo_line_to(c, x + 6 * k, y - houseH - roofH);
        cairo_close_path(c);
        setColor(c, rnd.uniform(0, 1) < 0.7 ? hex(0xb8442e) : hex(0x6a5a5a));
        cairo_fill(c);
        x += hw;
      }
      y -= houseH + roofH;
    }
  });
  // Blur by distance from the band of focus, as the tilted plane leaves the
  // scene.
  Image image = photo::blurByRow(
      sharp,
      [&](int y) {
        const double d = std::abs(y / static_cast<double>(sharp.height) - 0.58);
        return std::max(0.0, d - 0.09) * 30 * kPixelScale;
      },
      16);
  photo::Development dev;
  dev.saturation = 1.35;
  dev.exposure = 1.05;
  dev.vignette = 0.1;
  photo::present(cr, image, w, h, dev);
}

// --- the table --------------------------------------------------------------------------

template <class F, class... A>
DrawFunction bind(F f, A... args) {
  return [=](cairo_t* cr, double w, double h) { f(cr, w, h, args...); };
}

std::vector<Picture> pictures() {
  return {
      {"images/port1.jpg", 1140, 722, bind(drawPortrait, false)},
      {"images/port2.jpg", 1140, 722, bind(drawPortrait, true)},
      {"images/wed3.jpg", 1140, 722, drawWeddingCouple},
      {"images/wed.jpg", 1140, 722, drawRings},
      {"images/wed1.jpg", 1140, 722, drawChurch},
      {"images/grp1.jpg", 1140, 722, bind(drawGroup, 3, 401u, false, false)},
      {"images/grp2.jpg", 1140, 722, bind(drawGroup, 2, 411u, false, false)},
      {"images/grp3.jpg", 1140, 722, bind(drawGroup, 2, 421u, false, true)},
      {"images/self.jpg", 1140, 722, drawSelfPortrait},
      {"images/child3.jpg", 1140, 722, bind(drawChildren, 431u, false)},
      {"images/child1.jpg", 1140, 722, bind(drawChildren, 441u, false)},
      {"images/child2.jpg", 1140, 722, bind(drawChildren, 451u, true)},
      {"images/stad1.jpg", 1140, 722, drawPlayers},
      {"images/stad.jpg", 1140, 722, drawStadiumWide},
      {"images/race.jpg", 1140, 722, drawRaceCorner},
      {"images/race2.jpg", 1140, 722, drawPanning},
      {"images/extrm.jpg", 1140, 722, drawSkiJump},
      {"images/extrm3.jpg", 1140, 722, drawBikeJump},
      {"images/extrm1.jpg", 1140, 722, drawBigWave},
      {"images/ind.jpg", 1140, 722, bind(drawHall, false)},
      {"images/foot.jpg", 1140, 722, bind(drawHall, true)},
      {"images/pers.jpg", 1140, 722, drawForcedPerspective},
      {"images/star.jpg", 1140, 722, bind(drawNightSky, false)},
      {"images/star2.jpg", 1140, 722, bind(drawNightSky, true)},
      {"images/lpaint.jpg", 1140, 722, drawLightPainting},
      {"images/lght.jpg", 1140, 722, drawPaintedCar},
      {"images/fire.jpg", 1140, 722, drawFireworks},
      {"images/zoom1.jpg", 1140, 722, bind(drawZoomBlur, 0.0)},
      {"images/zoom2.jpg", 1140, 722, bind(drawZoomBlur, 0.4)},
      {"images/minf.jpg", 1140, 722, drawMiniature},
  };
}

const GroupRegistration registration{Group{"tipphotos", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
