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

// --- real photos --------------------------------------------------------------

struct Source {
  std::string file;     // under the photo folder
  double cx, cy, zoom;  // crop centre (shares of the photo) and share of the largest crop
  double exposure = 1.0;
  double vignette = 0.15;
  double saturation = 1.0;
  bool mirrored = false;  // the subject moved to the other side, clear of the slide's text
};

Image framed(const Source& s, double w, double h) {
  const Image source = photo::load(s.file);
  double cropW = source.width;
  double cropH = cropW * h / w;
  if (cropH > source.height) {
    cropH = source.height;
    cropW = cropH * w / h;
  }
  cropW *= s.zoom;
  cropH *= s.zoom;
  const double x = std::clamp(s.cx * source.width - cropW / 2, 0.0, source.width - cropW);
  const double y = std::clamp(s.cy * source.height - cropH / 2, 0.0, source.height - cropH);
  Image out = photo::crop(source, x, y, cropW, cropH, static_cast<int>(w * kPixelScale),
                          static_cast<int>(h * kPixelScale));
  if (s.mirrored)
    for (int row = 0; row < out.height; ++row)
      for (int col = 0; col < out.width / 2; ++col)
        std::swap_ranges(out.at(col, row), out.at(col, row) + 4, out.at(out.width - 1 - col, row));
  return out;
}

DrawFunction photoOf(Source s) {
  return [=](cairo_t* cr, double w, double h) {
    photo::Development dev;
    dev.exposure = s.exposure;
    dev.vignette = s.vignette;
    dev.saturation = s.saturation;
    photo::present(cr, framed(s, w, h), w, h, dev);
  };
}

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

// Patchwork fields, a river and a road seen from an airliner's window seat
// in front of the wing, the window's rounded edge framing the view.
void drawAerial(cairo_t* cr, double w, double h) {
  Image ground = layer([&](cairo_t* c) {
    rect(c, 0, 0, W, H, hex(0x6a8a4a));
    Random rnd(41);
    const Color crops[] = {hex(0x8aa050), hex(0xc8b060), hex(0x5a7a3a), hex(0xa89048),
                           hex(0x7a9a58), hex(0xd8c890), hex(0x4a6a36)};
    // Fields as a skewed grid, seen at an angle: rows shrink towards the horizon.
    double y = H;
    int row = 0;
    while (y > 120) {
      const double rowH = 18 + (y - 120) * 0.16;
      for (double x = -200 - row * 23; x < W + 200; x += rowH * rnd.uniform(1.8, 3.2)) {
        const double fw = rowH * rnd.uniform(1.8, 3.2);
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + fw, y);
        cairo_line_to(c, x + fw + rowH * 0.35, y - rowH);
        cairo_line_to(c, x + rowH * 0.35, y - rowH);
        cairo_close_path(c);
        setColor(c, crops[rnd.next() % 7]);
        cairo_fill_preserve(c);
        setColor(c, hex(0x3a4a2a, 0.5));
        cairo_set_line_width(c, 0.8);
        cairo_stroke(c);
      }
      y -= rowH;
      ++row;
    }
    // A river winding towards the horizon and a straight road.
    std::vector<std::pair<double, double>> river;
    for (double t = 0; t <= 1.0; t += 0.01) {
      const double yy = H + 20 - t * (H - 110);
      river.push_back({W * 0.62 + std::sin(t * 9) * 120 * (1 - t) - t * 200, yy});
    }
    trail(c, river, 26, hex(0x5a7c9a));
    trail(c, river, 12, hex(0x7aa0c0));
    line(c, W * 0.05, H, W * 0.55, 130, 5, hex(0xb8b0a0));
    // A village by the river.
    for (int i = 0; i < 26; ++i)
      rect(c, W * 0.44 + rnd.uniform(-60, 60), H * 0.5 + rnd.uniform(-30, 30), 7, 5, hex(0xc8a890));
    // Haze and the horizon.
    fillSky(c, {{0, hex(0x9ab4d0)}, {0.75, hex(0xbcd0e0)}, {1, hex(0xbcd0e0, 0.0)}}, 180);
    cairo_rectangle(c, 0, 120, W, 200);
    fillWith(c, linearGradient(0, 120, 0, 320, {{0, hex(0xc0d2e2, 0.8)}, {1, hex(0xc0d2e2, 0)}}));
    cairo_fill(c);
  });
  Image frame = layer([&](cairo_t* c) {
    // The cabin wall around the window.
    cairo_rectangle(c, 0, 0, W, H);
    roundedRect(c, 150, 40, 840, 640, 240);
    cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    fillWith(c, linearGradient(0, 0, W, 0, {{0, hex(0xcfcac2)}, {0.5, hex(0xe6e2da)}, {1, hex(0xbdb8b0)}}));
    roundedRect(c, 150, 40, 840, 640, 240);
    setColor(c, hex(0x9a958c));
    cairo_set_line_width(c, 10);
    cairo_stroke(c);
  });
  photo::over(ground, defocused(frame, 6));
  develop(cr, ground, w, h, 100, 42, 0.1);
}

// A skyline in the blue hour from a high viewpoint: the sky as bright as the
// lit windows, both with detail.
void drawCityBlueHour(cairo_t* cr, double w, double h) {
  Image image = nightCity(H * 0.8, 51);
  Image water = layer([&](cairo_t* c) {
    cairo_rectangle(c, 0, H * 0.8, W, H * 0.2);
    fillWith(c, linearGradient(0, H * 0.8, 0, H, {{0, hex(0x1a2a55)}, {1, hex(0x0a1020)}}));
    cairo_fill(c);
  });
  photo::over(image, water);
  bloom(image, 3, 0.6);
  develop(cr, image, w, h, 100, 52, 0.2, 1.1);
}

// Light trails from a bridge over a busy road: 20 s at f/11, ISO 100. The
// cars are gone; their head and tail lights have drawn lines.
void drawLightTrails(cairo_t* cr, double w, double h) {
  const double horizon = H * 0.5;
  Image image = nightCity(horizon, 61);
  Image road = layer([&](cairo_t* c) {
    cairo_move_to(c, W * 0.44, horizon);
    cairo_line_to(c, W * 0.56, horizon);
    cairo_line_to(c, W * 1.3, H);
    cairo_line_to(c, -W * 0.3, H);
    cairo_close_path(c);
    setColor(c, hex(0x15161a));
    cairo_fill(c);
    for (int lane = -2; lane <= 2; ++lane) {
      if (lane == 0) continue;
      line(c, W * 0.5 + lane * 6, horizon, W * 0.5 + lane * 190, H, 2, hex(0x8a8a80, 0.5));
    }
    // Street lamps down both sides.
    for (int i = 0; i < 7; ++i) {
      const double t = std::pow(0.72, i);
      for (int side : {-1, 1}) {
        const double x = W * 0.5 + side * (30 + 640 * t), base = horizon + (H - horizon) * t;
        line(c, x, base, x, base - 230 * t, 5 * t + 1, hex(0x2a2a30));
        circle(c, x - side * 12 * t, base - 230 * t, 7 * t + 1.5);
        setColor(c, hex(0xffd9a0));
        cairo_fill(c);
      }
    }
  });
  photo::over(image, road);
  Image lights = layer([&](cairo_t* c) {
    // Lanes towards the camera carry white head lights, lanes away red tail lights.
    for (int lane = -2; lane <= 1; ++lane) {
      const bool coming = lane < 0;
      for (int pair = 0; pair < 2; ++pair) {
        std::vector<std::pair<double, double>> path;
        for (double t = 0.02; t <= 1.2; t += 0.02) {
          const double laneX = lane * 95 + 48 + (pair ? 14 : -14);
          path.push_back({W * 0.5 + laneX * t * 2.2, horizon + (H - horizon) * t});
        }
        trail(c, path, 2.6, coming ? hex(0xfff4e0) : hex(0xff3a2a));
      }
    }
  });
  Image glow = lights;
  photo::blur(glow, 4 * kPixelScale);
  add(image, glow, 1.6);
  add(image, lights, 1.2);
  bloom(image, 4, 0.8);
  develop(cr, image, w, h, 100, 62, 0.25, 1.1);
}

// After rain: the lit street doubled in its puddles, seen from just above
// the wet ground.
void drawWetStreet(cairo_t* cr, double w, double h) {
  const double ground = H * 0.55;
  Image city = nightCity(ground, 71);
  Image shops = layer([&](cairo_t* c) {
    Random rnd(72);
    for (double x = -10; x < W; x += rnd.uniform(90, 150)) {
      const Color sign = kClothes[rnd.next() % 10];
      rect(c, x + 8, ground - 60, 70, 44, hex(0xffe0a8, 0.85));
      rect(c, x + 4, ground - 76, 80, 14, sign);
    }
  });
  photo::over(city, shops);
  // The reflection: the upper part mirrored into the wet street, darker and
  // broken by ripples.
  Image image = city;
  for (int y = static_cast<int>(ground * kPixelScale); y < image.height; ++y) {
    const int src = static_cast<int>(2 * ground * kPixelScale) - y;
    if (src < 0) continue;
    const double wave = std::sin(y * 0.21) * 3 * kPixelScale;
    for (int x = 0; x < image.width; ++x) {
      const int sx = std::clamp(static_cast<int>(x + wave), 0, image.width - 1);
      const float* p = city.at(sx, src);
      float* q = image.at(x, y);
      const float k = 0.55f;
      for (int ch = 0; ch < 3; ++ch) q[ch] = 0.02f + k * p[ch];
      q[3] = 1;
    }
  }
  Image kerb = layer([&](cairo_t* c) { rect(c, 0, ground - 2, W, 5, hex(0x202228)); });
  photo::over(image, kerb);
  bloom(image, 4, 0.7);
  develop(cr, image, w, h, 400, 73, 0.25, 1.1);
}

// A sunset through a 400 mm lens on a full-frame body: the sun's half
// degree spans 400 mm x tan(0.53 deg) = 3.7 mm of the 36 mm sensor, a tenth
// of the picture's width, eight times what a 50 mm lens makes of it. A
// distant sailing boat stands in front of it; high clouds glow and the
// water doubles the colours.
void drawTelephotoSun(cairo_t* cr, double w, double h) {
  const double horizon = H * 0.7;
  const double sunDiameter = W * 400 * std::tan(0.53 * pi / 180) / 36;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x3a2a5a)}, {0.55, hex(0xd0604a)}, {1, hex(0xf8b050)}}, horizon);
    cairo_rectangle(c, 0, horizon, W, H - horizon);
    fillWith(c, linearGradient(0, horizon, 0, H, {{0, hex(0xc0583a)}, {1, hex(0x3a2030)}}));
    cairo_fill(c);
    // Streaks of high cloud, lit from below.
    Random rnd(391);
    for (int i = 0; i < 14; ++i) {
      const double y = rnd.uniform(H * 0.08, H * 0.45), x = rnd.uniform(-100, W);
      ellipse(c, x, y, rnd.uniform(120, 300), rnd.uniform(6, 14));
      setColor(c, hex(0xff9a7a, 0.55));
      cairo_fill(c);
    }
  });
  Image sun = layer([&](cairo_t* c) {
    circle(c, W * 0.7, horizon - sunDiameter * 0.42, sunDiameter / 2);
    setColor(c, hex(0xfff0c0));
    cairo_fill(c);
    // Its path of light on the water.
    for (double y = horizon + 4; y < H; y += 6) {
      const double spread = 20 + (y - horizon) * 0.5;
      rect(c, W * 0.7 - spread / 2 + std::sin(y) * 10, y, spread, 2.5,
           hex(0xffd890, 0.5 * (1 - (y - horizon) / (H - horizon))));
    }
  });
  Image glow = sun;
  photo::blur(glow, 30 * kPixelScale);
  add(image, glow, 1.5);
  add(image, sun, 1.2);
  Image boat = layer([&](cairo_t* c) {
    const double bx = W * 0.72, by = horizon + 4;
    cairo_move_to(c, bx - 40, by - 8);
    cairo_line_to(c, bx + 40, by - 8);
    cairo_line_to(c, bx + 28, by + 2);
    cairo_line_to(c, bx - 30, by + 2);
    cairo_close_path(c);
    setColor(c, hex(0x140c10));
    cairo_fill(c);
    cairo_move_to(c, bx - 2, by - 10);
    cairo_line_to(c, bx - 2, by - 120);
    cairo_line_to(c, bx + 36, by - 12);
    cairo_close_path(c);
    cairo_fill(c);
    cairo_move_to(c, bx - 6, by - 110);
    cairo_line_to(c, bx - 6, by - 14);
    cairo_line_to(c, bx - 40, by - 14);
    cairo_close_path(c);
    cairo_fill(c);
  });
  photo::over(image, boat);
  develop(cr, image, w, h, 100, 392, 0.2);
}

// A white marble mausoleum with four minarets at sunrise, doubled in the
// long pool before it.
void drawMausoleum(cairo_t* cr, double w, double h) {
  const double base = H * 0.75;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x8ab0d8)}, {0.7, hex(0xf0d0b0)}, {1, hex(0xf8e0c0)}}, base);
    rect(c, 0, base, W, H - base, hex(0x4a6a3a));
    const double cx = W * 0.64;
    const Color marble = hex(0xf4eee4), shade = hex(0xd8d0c4);
    auto building = [&](double sign) {
      const auto Y = [&](double y) { return base - sign * (base - y); };
      // Plinth, hall, great dome on its drum, small domes, minarets.
      auto box = [&](double x0, double y0, double x1, double y1, Color col) {
        cairo_rectangle(c, x0, std::min(Y(y0), Y(y1)), x1 - x0, std::abs(Y(y1) - Y(y0)));
        setColor(c, col);
        cairo_fill(c);
      };
      box(cx - 230, base - 20, cx + 230, base, shade);
      box(cx - 130, base - 150, cx + 130, base - 20, marble);
      box(cx - 40, base - 140, cx + 40, base - 40, hex(0xc8bca8));  // the great arch's recess
      box(cx - 60, base - 185, cx + 60, base - 150, marble);        // drum
      cairo_save(c);
      cairo_translate(c, cx, Y(base - 185));
      cairo_scale(c, 1, -sign);
      cairo_move_to(c, -68, 0);
      cairo_curve_to(c, -80, 60, -40, 105, 0, 130);
      cairo_curve_to(c, 40, 105, 80, 60, 68, 0);
      cairo_close_path(c);
      setColor(c, marble);
      cairo_fill(c);
      cairo_move_to(c, 0, 128);
      cairo_line_to(c, 0, 150);
      setColor(c, hex(0xc8a050));
      cairo_set_line_width(c, 3);
      cairo_stroke(c);
      for (double dx : {-95.0, 95.0}) {
        cairo_move_to(c, dx - 24, 35);
        cairo_curve_to(c, dx - 26, 60, dx, 70, dx, 75);
        cairo_curve_to(c, dx, 70, dx + 26, 60, dx + 24, 35);
        cairo_close_path(c);
        setColor(c, marble);
        cairo_fill(c);
      }
      cairo_restore(c);
      for (double dx : {-95.0, 95.0}) box(cx + dx - 24, base - 185, cx + dx + 24, base - 150, marble);
      for (double dx : {-210.0, 210.0}) {
        box(cx + dx - 9, base - 230, cx + dx + 9, base - 20, marble);
        for (double ring : {90.0, 150.0, 210.0})
          box(cx + dx - 12, base - ring - 4, cx + dx + 12, base - ring, shade);
        cairo_save(c);
        cairo_translate(c, cx + dx, Y(base - 230));
        cairo_scale(c, 1, -sign);
        cairo_arc(c, 0, 0, 12, pi, 2 * pi);
        setColor(c, marble);
        cairo_fill(c);
        cairo_restore(c);
      }
    };
    building(1);
    // The pool with its mirror image, and gardens beside it.
    rect(c, cx - 70, base, 140, H - base, hex(0x7a96b4));
    cairo_save(c);
    cairo_rectangle(c, cx - 70, base, 140, H - base);
    cairo_clip(c);
    building(-1);
    rect(c, cx - 70, base, 140, H - base, hex(0x5a7a9a, 0.45));
    cairo_restore(c);
    for (int i = 0; i < 6; ++i)
      for (int side : {-1, 1})
        fir(c, cx + side * (110 + i * 4), base + 40 + i * 30, 60 + i * 10, hex(0x2a4a2a));
  });
  develop(cr, image, w, h, 100, 81, 0.15);
}

// A clock tower and its parliament, floodlit at the blue hour beside the river.
void drawClockTower(cairo_t* cr, double w, double h) {
  const double ground = H * 0.85;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x0e1a40)}, {0.7, hex(0x2a4a8a)}, {1, hex(0x4a6aa0)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0x10182c));
    const Color stone = hex(0xd8b070), dark = hex(0xa07a40);
    // Drawn at 0.62 of its size about the tower's foot, so that the whole
    // tower stands below the title banner.
    cairo_save(c);
    cairo_translate(c, 770, ground);
    cairo_scale(c, 0.62, 0.62);
    cairo_translate(c, -770, -ground);
    const double tx = 770;
    // The long hall with its pinnacles.
    rect(c, tx - 560, ground - 110, 520, 110, stone);
    for (double x = tx - 560; x < tx - 40; x += 26) {
      rect(c, x, ground - 128, 6, 18, stone);
      rect(c, x + 10, ground - 95, 8, 30, hex(0xffe6a8));
    }
    rect(c, tx - 420, ground - 190, 60, 80, stone);
    // The tower: shaft, clock stage, belfry, spire.
    rect(c, tx - 34, ground - 330, 68, 330, stone);
    for (double y = ground - 320; y < ground - 10; y += 24) rect(c, tx - 26, y, 52, 3, dark);
    rect(c, tx - 42, ground - 410, 84, 84, stone);
    circle(c, tx, ground - 368, 32);
    setColor(c, hex(0xfff2cc));
    cairo_fill(c);
    circle(c, tx, ground - 368, 32);
    setColor(c, dark);
    cairo_set_line_width(c, 3);
    cairo_stroke(c);
    line(c, tx, ground - 368, tx + 14, ground - 380, 2.5, hex(0x302010));
    line(c, tx, ground - 368, tx, ground - 392, 2, hex(0x302010));
    rect(c, tx - 36, ground - 460, 72, 50, stone);
    for (double x = tx - 28; x < tx + 28; x += 14) rect(c, x, ground - 452, 7, 32, dark);
    cairo_move_to(c, tx - 40, ground - 460);
    cairo_line_to(c, tx, ground - 560);
    cairo_line_to(c, tx + 40, ground - 460);
    cairo_close_path(c);
    setColor(c, hex(0x8a7a60));
    cairo_fill(c);
    line(c, tx, ground - 560, tx, ground - 590, 3, stone);
    cairo_restore(c);
    // The river's lit reflection.
    for (double y = ground + 8; y < H; y += 7)
      for (double x = tx - 350; x < tx + 30; x += 30)
        rect(c, x + std::sin(y) * 8, y, 18, 2, hex(0xd8b070, 0.35 * (1 - (y - ground) / (H - ground))));
  });
  bloom(image, 5, 0.5);
  develop(cr, image, w, h, 100, 82, 0.2);
}

// A street in the old town before a temple gate: people in colourful
// clothes, lanterns overhead.
void drawTempleStreet(cairo_t* cr, double w, double h) {
  const double ground = H * 0.8;
  Image back = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x9ac0e0)}, {1, hex(0xe8e0d0)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0xb8a48a));
    // The gate: two red pillars, two curved roofs.
    const double gx = W * 0.68;
    rect(c, gx - 150, ground - 330, 34, 330, hex(0xb8342a));
    rect(c, gx + 116, ground - 330, 34, 330, hex(0xb8342a));
    rect(c, gx - 190, ground - 300, 380, 26, hex(0xb8342a));
    cairo_move_to(c, gx - 240, ground - 330);
    cairo_curve_to(c, gx - 120, ground - 350, gx + 120, ground - 350, gx + 240, ground - 330);
    cairo_line_to(c, gx + 200, ground - 370);
    cairo_curve_to(c, gx + 100, ground - 384, gx - 100, ground - 384, gx - 200, ground - 370);
    cairo_close_path(c);
    setColor(c, hex(0x2a2a2e));
    cairo_fill(c);
    // Houses along the street.
    Random rnd(91);
    for (double x = -20; x < W; x += 120) {
      if (x > gx - 260 && x < gx + 240) continue;
      rect(c, x, ground - 220, 116, 220, hex(0xd8c8a8));
      rect(c, x + 20, ground - 160, 30, 40, hex(0x5a4a3a));
      rect(c, x + 66, ground - 160, 30, 40, hex(0x5a4a3a));
      rect(c, x - 6, ground - 232, 128, 14, hex(0x4a3a30));
    }
    (void)rnd;
  });
  Image front = layer([&](cairo_t* c) {
    // Lanterns on a line across the street.
    for (double x = 0; x < W; x += 70) {
      const double sag = 180 + 30 * std::sin(x / W * pi);
      ellipse(c, x + 35, sag, 14, 18);
      setColor(c, hex(0xe04a30));
      cairo_fill(c);
    }
    Random rnd(92);
    for (int i = 0; i < 9; ++i) {
      const double x = 90 + i * 115 + rnd.uniform(-20, 20);
      const double hgt = rnd.uniform(150, 190) * (1 + 0.15 * (i % 3));
      Look look = someone(rnd);
      figure(c, x, ground + 20 + (i % 3) * 25, hgt, look,
             {.leftArm = rnd.uniform(5, 30), .rightArm = rnd.uniform(5, 40), .face = true});
    }
  });
  photo::over(back, defocused(front, 0.6));
  develop(cr, back, w, h, 200, 93, 0.15);
}

// A market: striped awnings, stalls piled with fruit and vegetables, a
// trader behind each.
void drawMarket(cairo_t* cr, double w, double h) {
  const double ground = H * 0.86;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x6a90c0)}, {1, hex(0xd8e0e8)}}, ground);
    rect(c, 0, ground, W, H - ground, hex(0x8a7a6a));
    Random rnd(101);
    const Color fruit[] = {hex(0xe84a2a), hex(0xf0a020), hex(0x7ab040),
                           hex(0x9a3a8a), hex(0xf0d040), hex(0xd02a4a)};
    for (int s = 0; s < 4; ++s) {
      const double x = 30 + s * 285, top = ground - 330;
      // Awning stripes.
      const Color a = kClothes[s % 10], b = hex(0xf4efe6);
      for (int k = 0; k < 8; ++k) {
        cairo_move_to(c, x + k * 32, top);
        cairo_line_to(c, x + (k + 1) * 32, top);
        cairo_line_to(c, x + (k + 1) * 32 + 6, top + 50);
        cairo_line_to(c, x + k * 32 + 6, top + 50);
        cairo_close_path(c);
        setColor(c, k % 2 ? a : b);
        cairo_fill(c);
      }
      line(c, x + 4, top, x + 4, ground, 5, hex(0x5a4a3a));
      line(c, x + 254, top, x + 254, ground, 5, hex(0x5a4a3a));
      // The trader behind the table.
      figure(c, x + 130, ground - 40, 230, someone(rnd),
             {.leftArm = 25, .rightArm = 35, .leftForearm = 40, .rightForearm = 50});
      // Table and its piles.
      rect(c, x, ground - 130, 260, 130, hex(0x7a5a3a));
      for (int pile = 0; pile < 4; ++pile) {
        const Color col = fruit[rnd.next() % 6];
        for (int k = 0; k < 22; ++k) {
          const double px = x + 22 + pile * 62 + rnd.uniform(-22, 22);
          const double py =
              ground - 136 - rnd.uniform(0, 36) * (1 - std::abs(px - (x + 22 + pile * 62)) / 40);
          circle(c, px, py, rnd.uniform(8, 11));
          setColor(c, col);
          cairo_fill(c);
        }
      }
    }
  });
  develop(cr, image, w, h, 400, 102, 0.15);
}

// A bright beach at noon: white sand, glittering sea, a sunshade.
void drawBeach(cairo_t* cr, double w, double h) {
  const double horizon = H * 0.46;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x5a9ad8)}, {1, hex(0xcfe6f4)}}, horizon);
    cairo_rectangle(c, 0, horizon, W, H * 0.22);
    fillWith(c, linearGradient(0, horizon, 0, H * 0.68, {{0, hex(0x1a6a9a)}, {1, hex(0x3ab0c0)}}));
    cairo_fill(c);
    Random rnd(111);
    for (int i = 0; i < 300; ++i)
      rect(c, rnd.uniform(0, W), rnd.uniform(horizon + 4, H * 0.68), rnd.uniform(4, 16), 1.2,
           hex(0xffffff, 0.7));
    // Foam line and sand.
    cairo_move_to(c, 0, H * 0.68);
    for (double x = 0; x <= W; x += 10) cairo_line_to(c, x, H * 0.68 + 6 * std::sin(x / 40));
    cairo_line_to(c, W, H);
    cairo_line_to(c, 0, H);
    cairo_close_path(c);
    setColor(c, hex(0xf0e4c8));
    cairo_fill(c);
    line(c, 0, H * 0.685, W, H * 0.685, 5, hex(0xffffff, 0.9));
    // A sunshade and a towel.
    line(c, W * 0.75, H * 0.92, W * 0.74, H * 0.62, 4, hex(0x5a4a3a));
    cairo_move_to(c, W * 0.62, H * 0.66);
    cairo_curve_to(c, W * 0.66, H * 0.54, W * 0.82, H * 0.54, W * 0.86, H * 0.64);
    cairo_close_path(c);
    setColor(c, hex(0xe04a3a));
    cairo_fill(c);
    rect(c, W * 0.66, H * 0.86, 120, 40, hex(0x3a8ad0));
  });
  develop(cr, image, w, h, 100, 112, 0.1, 1.05);
}

// Waves over rocks at 1 s on a tripod: the moving water turns to mist, the
// rocks stay sharp.
void drawMistySea(cairo_t* cr, double w, double h) {
  const double horizon = H * 0.42;
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x6a7a9a)}, {1, hex(0xe8c8a8)}}, horizon);
    cairo_rectangle(c, 0, horizon, W, H - horizon);
    fillWith(c, linearGradient(0, horizon, 0, H, {{0, hex(0x8a9ab0)}, {1, hex(0xc8d4dc)}}));
    cairo_fill(c);
  });
  // The water's movement over one second: many wave fronts laid on top of
  // one another average into a soft sheet.
  Image foam = layer([&](cairo_t* c) {
    Random rnd(121);
    for (int i = 0; i < 160; ++i) {
      const double y = rnd.uniform(horizon + 20, H);
      cairo_move_to(c, 0, y);
      for (double x = 0; x <= W; x += 20) cairo_line_to(c, x, y + 10 * std::sin(x / 60 + i));
      setColor(c, hex(0xffffff, 0.05));
      cairo_set_line_width(c, rnd.uniform(8, 30));
      cairo_stroke(c);
    }
  });
  photo::blur(foam, 14 * kPixelScale);
  add(image, foam);
  Image rocks = layer([&](cairo_t* c) {
    Random rnd(122);
    for (int i = 0; i < 7; ++i) {
      const double cx = W * (0.35 + 0.1 * i) + rnd.uniform(-30, 30), cy = H * 0.62 + rnd.uniform(-20, 90);
      const double r = rnd.uniform(40, 110);
      // A jagged boulder, lit from the low sky on its upper left.
      cairo_move_to(c, cx - r, cy + r * 0.3);
      for (int k = 1; k < 9; ++k) {
        const double a = pi + k * pi / 9;
        const double rr = r * rnd.uniform(0.75, 1.05);
        cairo_line_to(c, cx + std::cos(a) * rr, cy + r * 0.3 + std::sin(a) * rr * 0.8);
      }
      cairo_line_to(c, cx + r, cy + r * 0.3);
      cairo_close_path(c);
      fillWith(c, linearGradient(cx - r, cy - r, cx + r * 0.5, cy + r * 0.3,
                                 {{0, hex(0x6a625a)}, {0.45, hex(0x3a3632)}, {1, hex(0x1e1c1a)}}));
    }
  });
  photo::over(image, rocks);
  develop(cr, image, w, h, 100, 123, 0.2);
}

// A sunny snow field with firs whose shadows fall blue.
void drawSnowField(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x4a8ad0)}, {1, hex(0xb8d8f0)}}, H * 0.5);
    hills(c, H * 0.42, 30, hex(0xdfe8f2), 3);
    hills(c, H * 0.55, 18, hex(0xf6f8fb), 4);
    for (int i = 0; i < 9; ++i) {
      const double x = 520 + i * 70, g = H * 0.6 + (i % 3) * 14;
      // The shadow on the snow, lit only by the blue sky.
      cairo_move_to(c, x - 10, g);
      cairo_line_to(c, x + 120 + i * 4, g + 60);
      cairo_line_to(c, x + 100 + i * 4, g + 70);
      cairo_line_to(c, x - 20, g + 4);
      cairo_close_path(c);
      setColor(c, hex(0x9ab4dc, 0.8));
      cairo_fill(c);
      fir(c, x, g, 150 + (i % 4) * 30, hex(0x1f3a2a));
      // Snow on the branches.
      for (int k = 0; k < 3; ++k)
        line(c, x - 30 + k * 8, g - 50 - k * 32, x + 10, g - 56 - k * 32, 5, hex(0xffffff));
    }
  });
  develop(cr, image, w, h, 100, 131, 0.1);
}

// Falling snow at 1/30 s before dark firs: each flake draws a short streak.
void drawFallingSnow(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0x8a98a8)}, {1, hex(0xc8d0d8)}}, H * 0.6);
    rect(c, 0, H * 0.6, W, H * 0.4, hex(0xe8ecf0));
    for (int i = 0; i < 14; ++i)
      fir(c, 40 + i * 82, H * 0.72 + (i % 2) * 20, 330 + (i % 3) * 60, hex(0x1a2a22));
  });
  Image flakes = layer([&](cairo_t* c) {
    Random rnd(141);
    // Falling at about 1 m/s, 3 m away, a 35 mm lens and 1/30 s: streaks of
    // some 12 units, a little slanted by the wind.
    for (int i = 0; i < 1400; ++i) {
      const double x = rnd.uniform(0, W), y = rnd.uniform(0, H);
      const double near = rnd.uniform(0.4, 1.6);
      line(c, x, y, x + 3 * near, y + 12 * near, 1.6 * near, hex(0xffffff, 0.55));
    }
  });
  add(image, flakes);
  develop(cr, image, w, h, 400, 142, 0.2);
}

// A deer at the edge of a forest clearing in the first light, a long lens
// from far away: the background melts.
void drawDeer(cairo_t* cr, double w, double h, bool wide) {
  const double ground = wide ? H * 0.74 : H * 0.8;
  Image back = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0xc8b898)}, {1, hex(0xe8d8b0)}}, ground);
    rect(c, 0, ground - 70, W, 70, hex(0x2e3c22));  // the forest floor between the trunks
    for (int i = 0; i < 30; ++i)
      fir(c, i * 40 + 10, ground - (i % 2) * 10, 260 + (i % 5) * 40, hex(0x3a4a2a));
    rect(c, 0, ground, W, H - ground, hex(0x8a8a4a));
  });
  if (!wide) back = defocused(back, 10);
  Image deer = layer([&](cairo_t* c) {
    const double k = wide ? 0.35 : 1.3;
    const double x = wide ? W * 0.72 : W * 0.62;
    const double gy = ground + (wide ? 0 : 30);
    cairo_save(c);
    cairo_translate(c, x, gy);
    cairo_scale(c, k, k);
    const Color coat = hex(0x9a5a2a);
    // Legs.
    for (double lx : {-60.0, -44.0, 40.0, 56.0})
      line(c, lx, -100, lx + (lx < 0 ? -4 : 4), 0, 9, hex(0x7a4420));
    // Body, neck and head turned to the camera.
    ellipse(c, 0, -130, 80, 38);
    setColor(c, coat);
    cairo_fill(c);
    cairo_move_to(c, 50, -150);
    cairo_line_to(c, 80, -240);
    cairo_line_to(c, 104, -236);
    cairo_line_to(c, 86, -140);
    cairo_close_path(c);
    cairo_fill(c);
    ellipse(c, 96, -250, 22, 16);
    cairo_fill(c);
    ellipse(c, 112, -243, 12, 8);
    setColor(c, hex(0x6a3a1a));
    cairo_fill(c);
    circle(c, 96, -254, 3.2);
    setColor(c, hex(0x101010));
    cairo_fill(c);
    // Ears and antlers.
    ellipse(c, 78, -266, 12, 6);
    setColor(c, coat);
    cairo_fill(c);
    for (int side : {-1, 1}) {
      trail(c, {{92, -266}, {84 + side * 10, -300}, {74 + side * 24, -330}}, 4, hex(0xd8c8a8));
      trail(c, {{86 + side * 8, -296}, {100 + side * 22, -312}}, 3, hex(0xd8c8a8));
    }
    ellipse(c, -76, -140, 10, 14);
    setColor(c, hex(0xf0e8d8));
    cairo_fill(c);
    cairo_restore(c);
  });
  photo::over(back, deer);
  develop(cr, back, w, h, 800, wide ? 152 : 151, 0.2);
}

// A bird against a bright sky: exposed for the sky it turns dark, as the
// tip warns; here with +1.5 of compensation, so its feathers show.
void drawBirdInSky(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    fillSky(c, {{0, hex(0xa8c4e0)}, {1, hex(0xe4eef6)}});
    cairo_save(c);
    cairo_translate(c, W * 0.72, H * 0.55);
    const Color body = hex(0x6a5a4a);
    // Wings raised in flight.
    for (int side : {-1, 1}) {
      cairo_move_to(c, 0, 0);
      cairo_curve_to(c, side * 80, -60, side * 180, -120, side * 260, -90);
      cairo_curve_to(c, side * 190, -60, side * 110, -10, side * 30, 20);
      cairo_close_path(c);
      setColor(c, side < 0 ? hex(0x4a3c30) : hex(0x5a4a3a));
      cairo_fill(c);
    }
    ellipse(c, 0, 10, 70, 24);
    setColor(c, body);
    cairo_fill(c);
    ellipse(c, 70, 0, 22, 18);
    setColor(c, hex(0xf4f0e8));
    cairo_fill(c);
    cairo_move_to(c, 88, -4);
    cairo_line_to(c, 112, 6);
    cairo_line_to(c, 88, 8);
    setColor(c, hex(0xe8b030));
    cairo_fill(c);
    circle(c, 76, -4, 3);
    setColor(c, hex(0x101010));
    cairo_fill(c);
    cairo_move_to(c, -66, 4);
    cairo_line_to(c, -120, -6);
    cairo_line_to(c, -120, 26);
    cairo_close_path(c);
    setColor(c, hex(0x3a3028));
    cairo_fill(c);
    cairo_restore(c);
  });
  develop(cr, image, w, h, 400, 161, 0.1);
}

// A public aquarium's big tank through the glass: fish, coral and plants in
// blue-green light.
void drawAquarium(cairo_t* cr, double w, double h) {
  Image image = layer([&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, W, H);
    fillWith(c, linearGradient(0, 0, 0, H, {{0, hex(0x2a8aa8)}, {0.6, hex(0x14506a)}, {1, hex(0x0a2a3a)}}));
    cairo_fill(c);
    // Light rays from the surface.
    for (int i = 0; i < 7; ++i) {
      cairo_move_to(c, 100 + i * 160, 0);
      cairo_line_to(c, 160 + i * 160, 0);
      cairo_line_to(c, 60 + i * 170, H);
      cairo_line_to(c, 20 + i * 170, H);
      cairo_close_path(c);
      setColor(c, hex(0xbfeaff, 0.06));
      cairo_fill(c);
    }
    // Sand, rocks, coral and weed.
    hills(c, H * 0.86, 14, hex(0xc8b48a), 5);
    Random rnd(171);
    for (int i = 0; i < 14; ++i) {
      const double x = rnd.uniform(0, W), base = H * 0.88;
      const Color coral = i % 3 == 0 ? hex(0xe0604a) : i % 3 == 1 ? hex(0xe8a040) : hex(0xb05090);
      for (int b = 0; b < 5; ++b)
        trail(c,
              {{x, base},
               {x + rnd.uniform(-30, 30), base - rnd.uniform(40, 90)},
               {x + rnd.uniform(-50, 50), base - rnd.uniform(90, 160)}},
              9, coral);
    }
    for (int i = 0; i < 18; ++i) {
      const double x = rnd.uniform(0, W);
      std::vector<std::pair<double, double>> weed;
      for (double t = 0; t <= 1; t += 0.1)
        weed.push_back({x + 14 * std::sin(t * 6 + i), H * 0.9 - t * rnd.uniform(180, 260)});
      trail(c, weed, 6, hex(0x3a8a4a));
    }
    // Fish: a shoal and a few large ones.
    auto fish = [&](double x, double y, double len, Color body, Color fin, int dir) {
      cairo_save(c);
      cairo_translate(c, x, y);
      cairo_scale(c, dir, 1);
      ellipse(c, 0, 0, len / 2, len / 5);
      setColor(c, body);
      cairo_fill(c);
      cairo_move_to(c, -len / 2 + 4, 0);
      cairo_line_to(c, -len * 0.78, -len * 0.2);
      cairo_line_to(c, -len * 0.78, len * 0.2);
      cairo_close_path(c);
      setColor(c, fin);
      cairo_fill(c);
      circle(c, len * 0.32, -len * 0.04, len * 0.035);
      setColor(c, hex(0x101010));
      cairo_fill(c);
      cairo_restore(c);
    };
    for (int i = 0; i < 40; ++i)
      fish(600 + rnd.uniform(-150, 250), 200 + rnd.uniform(-60, 90), 34, hex(0xd8e4ec), hex(0xa8bcc8), 1);
    fish(760, 420, 170, hex(0xf0a030), hex(0xe07020), -1);
    fish(380, 500, 120, hex(0x3a6ad0), hex(0xf0d040), 1);
    fish(930, 330, 110, hex(0xf4f0e8), hex(0xe04a30), -1);
  });
  develop(cr, image, w, h, 1600, 172, 0.3);
}

// --- the table --------------------------------------------------------------------------

constexpr const char* kLomiri = "usr/share/backgrounds/";
std::string lomiri(const char* file) { return std::string(kLomiri) + file; }
std::string mate(const char* file) { return std::string(kLomiri) + "mate/nature/" + file; }

DrawFunction real(const std::string& file, double cx, double cy, double zoom, double exposure = 1.0,
                  bool mirrored = false) {
  Source s{file, cx, cy, zoom};
  s.exposure = exposure;
  s.mirrored = mirrored;
  return photoOf(s);
}

template <class F, class... A>
DrawFunction bind(F f, A... args) {
  return [=](cairo_t* cr, double w, double h) { f(cr, w, h, args...); };
}

std::vector<Picture> pictures() {
  return {
      {"images/aeriel.jpg", 1140, 722, drawAerial},
      {"images/land.jpg", 1140, 722, real(lomiri("aitzgorri_by_Aitzol_Berasategi.jpg"), 0.5, 0.5, 1.0)},
      {"images/land2.jpg", 1140, 722, real(lomiri("picosdeeuropa_by_Aitzol_Berasategi.jpg"), 0.5, 0.45, 1.0)},
      {"images/land3.jpg", 1140, 722,
       real(lomiri("seeding_by_Clements_Engelhardt.jpg"), 0.4, 0.5, 1.0, 1.0, true)},
      {"images/city1.jpg", 1140, 722, drawCityBlueHour},
      {"images/city2.jpg", 1140, 722, drawLightTrails},
      {"images/city3.jpg", 1140, 722, drawWetStreet},
      {"images/taj.jpg", 1140, 722, drawMausoleum},
      {"images/london.jpg", 1140, 722, drawClockTower},
      {"images/cult1.jpg", 1140, 722, drawTempleStreet},
      {"images/cult2.jpg", 1140, 722, drawMarket},
      {"images/cult3.jpg", 1140, 722, real(lomiri("Picture_0B_by_freespace.jpg"), 0.5, 0.5, 1.0)},
      {"images/sea3.jpg", 1140, 722, real(mate("Dune.jpg"), 0.5, 0.5, 1.0)},
      {"images/sea1.jpg", 1140, 722, drawBeach},
      {"images/sea2.jpg", 1140, 722, drawMistySea},
      {"images/sun1.jpg", 1140, 722, real(lomiri("sunset_by_Aitzol_Berasategi.jpg"), 0.5, 0.5, 1.0)},
      {"images/sun2.jpg", 1140, 722, drawTelephotoSun},
      {"images/snow1.jpg", 1140, 722, drawSnowField},
      {"images/snow2.jpg", 1140, 722, drawFallingSnow},
      {"images/wild1.jpg", 1140, 722, bind(drawDeer, false)},
      {"images/wild2.jpg", 1140, 722, bind(drawDeer, true)},
      {"images/bird2.jpg", 1140, 722, real(lomiri("Kleiber_by_Lukas_Baubkus.jpg"), 0.35, 0.5, 0.8)},
      {"images/bird1.jpg", 1140, 722, drawBirdInSky},
      {"images/pet1.jpg", 1140, 722, real(lomiri("friends_by_Aitzol_Berasategi.jpg"), 0.45, 0.36, 1.0)},
      {"images/aqrm1.jpg", 1140, 722, drawAquarium},
      {"images/insect2.jpg", 1140, 722, real(mate("LadyBird.jpg"), 0.5, 0.5, 1.0)},
      {"images/insect1.jpg", 1140, 722, real(lomiri("Dragonfly_by_Bolly.jpg"), 0.6, 0.33, 0.55)},
  };
}

const GroupRegistration registration{Group{"tipphotos", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
