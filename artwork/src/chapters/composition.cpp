// The composition lesson's photographs: real photos from the photo packages,
// cropped so that each shows its rule, small copies with the rule drawn over
// them (thirds grid, horizon line, diagonals), a rendered portrait and a
// diagram of viewpoints.
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "draw.h"
#include "layers.h"
#include "look.h"
#include "parallel.h"
#include "photo.h"
#include "portrait.h"
#include "raymarch.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr const char* kWallpapers = "usr/share/wallpapers/";

std::string wallpaper(const std::string& name) {
  return std::string(kWallpapers) + name + "/contents/images/2560x1600.jpg";
}

struct Framing {
  const char* name;  // the wallpaper folder
  double cx, cy, zoom;
  double exposure;
  double vignette;
};

void show(cairo_t* cr, const Framing& f, double w, double h) {
  photo::Development dev;
  dev.exposure = f.exposure;
  dev.vignette = f.vignette;
  photo::present(cr, photo::framed(wallpaper(f.name), w, h, f.cx, f.cy, f.zoom), w, h, dev);
}

DrawFunction photoOf(Framing f) {
  return [=](cairo_t* cr, double w, double h) { show(cr, f, w, h); };
}

// A thin dark edge so that a small copy stands off the photo behind it.
void printEdge(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  setColor(cr, palette::paper);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// Lines with a faint dark casing so they read on light and dark areas.
void guide(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, hex(0x000000, 0.35));
  cairo_set_line_width(cr, width + 1.5);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void thirdsGrid(cairo_t* cr, double w, double h) {
  for (int i = 1; i < 3; ++i) {
    guide(cr, w * i / 3, 0, w * i / 3, h, hex(0xf4efe6, 0.85), 1.2);
    guide(cr, 0, h * i / 3, w, h * i / 3, hex(0xf4efe6, 0.85), 1.2);
  }
}

void crossing(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 9);
  setColor(cr, hex(0x000000, 0.35));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// The kite photo: the kite sits where the right third line meets the upper one.
constexpr Framing kKite{"Kite", 0.56, 0.52, 0.8, 1.0, 0.1};
// The lakeside at sunset, the far shore on the upper third line under the
// boats of a striking foreground.
constexpr Framing kHorizon{"EveningGlow", 0.5, 0.543, 0.8, 1.0, 0.12};

void drawThirdsSmall(cairo_t* cr, double w, double h) {
  show(cr, kKite, w, h);
  thirdsGrid(cr, w, h);
  crossing(cr, w * 2 / 3, h / 3);
  printEdge(cr, w, h);
}

void drawHorizonSmall(cairo_t* cr, double w, double h) {
  show(cr, kHorizon, w, h);
  thirdsGrid(cr, w, h);
  guide(cr, 6, h / 3, w - 6, h / 3, palette::amber, 2.5);
  printEdge(cr, w, h);
}

// Planks on a jetty running from corner to corner.
constexpr Framing kPlanks{"BytheWater", 0.5, 0.55, 1.0, 1.0, 0.12};

void drawDiagonalSmall(cairo_t* cr, double w, double h) {
  show(cr, kPlanks, w, h);
  // The plank edges run from the lower left up toward the right.
  guide(cr, w * 0.02, h * 0.83, w * 0.98, h * 0.46, palette::amber, 2.5);
  guide(cr, w * 0.06, h * 0.99, w * 0.98, h * 0.62, palette::amber, 2.5);
  printEdge(cr, w, h);
}

// A tilted frame: a flat horizon under storm clouds, the photo turned by 12
// degrees and enlarged until it fills the picture again, so the horizon runs
// uphill across the frame.
void drawDutch(cairo_t* cr, double w, double h) {
  const double angle = -12 * std::numbers::pi / 180;
  const double grow = std::cos(angle) + (w / h) * std::abs(std::sin(angle)) + 0.02;
  SavedState saved{cr};
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, angle);
  cairo_scale(cr, grow, grow);
  cairo_translate(cr, -w / 2, -h / 2);
  photo::Development dev;
  dev.exposure = 1.05;
  dev.vignette = 0.1;
  photo::present(cr, photo::framed("usr/share/backgrounds/mate/nature/Storm.jpg", w, h), w, h, dev);
}

// An unposed moment: two friends at a café table at dusk, turned to each
// other mid-story: he smiles as he tells it, one hand up in a gesture; she
// laughs with her head thrown back a little and her eyes narrowed, neither
// aware of the camera. At f/1.8 the room and the street lights through the
// window behind melt into discs; the text's side stays dark and calm.
void drawCandid(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    // The room's dark wooden wall on the left, warmer where the lamps reach.
    cairo_rectangle(c, 0, 0, pw, ph);
    fillWith(c, linearGradient(0, 0, pw, 0, {{0, hex(0x1b120d)}, {0.45, hex(0x2e1f16)}, {1, hex(0x3a281c)}}));
    Random random(23);
    for (int i = 0; i < 14; ++i) {
      const double x = random.uniform(0, pw * 0.5);
      cairo_rectangle(c, x, 0, random.uniform(20, 60), ph);
      setColor(c, i % 2 == 0 ? hex(0x120c08, 0.5) : hex(0x4a3424, 0.35));
      cairo_fill(c);
    }
    // Shelves of cups and bottles on the wall, dim.
    for (int row = 0; row < 3; ++row) {
      const double y = ph * (0.22 + row * 0.2);
      cairo_rectangle(c, 0, y, pw * 0.46, 14);
      setColor(c, hex(0x5a3d28, 0.8));
      cairo_fill(c);
      for (int k = 0; k < 9; ++k) {
        const double x = random.uniform(20, pw * 0.44);
        const double bh = random.uniform(40, 120);
        roundedRect(c, x, y - bh, random.uniform(30, 55), bh, 8);
        setColor(c, hex(0x6b5040).mix(hex(0x2a4a44), random.uniform(0, 1)).alpha(0.55));
        cairo_fill(c);
      }
    }
    // The big window behind them: the street at dusk, deep blue over the
    // houses opposite, shop fronts lit warm below.
    const double wx = pw * 0.5, wy = ph * 0.04, ww = pw * 0.56, wh = ph * 0.78;
    cairo_rectangle(c, wx, wy, ww, wh);
    fillWith(c, linearGradient(0, wy, 0, wy + wh,
                               {{0, hex(0x1a2a4c)}, {0.45, hex(0x34507e)}, {0.7, hex(0x5a5e78)}, {1, hex(0x3a3038)}}));
    for (int k = 0; k < 6; ++k) {
      const double x = wx + k * ww / 6 + random.uniform(-20, 20);
      const double top = wy + wh * random.uniform(0.25, 0.45);
      cairo_rectangle(c, x, top, ww / 6 - 12, wy + wh - top);
      setColor(c, hex(0x1c1a24).mix(hex(0x2e2a36), random.uniform(0, 1)));
      cairo_fill(c);
      for (int win = 0; win < 5; ++win) {
        cairo_rectangle(c, x + random.uniform(10, ww / 6 - 60), top + random.uniform(20, wh * 0.35), 36, 44);
        setColor(c, random.uniform(0, 1) < 0.5 ? hex(0xf0b060, 0.8) : hex(0x8aa0c0, 0.3));
        cairo_fill(c);
      }
    }
    cairo_rectangle(c, wx, wy + wh * 0.78, ww, wh * 0.22);
    setColor(c, hex(0xc07a3a, 0.5));
    cairo_fill(c);
    // The window's frame and the bar across it.
    cairo_rectangle(c, wx, wy, ww, wh);
    setColor(c, hex(0x1a120c));
    cairo_set_line_width(c, 40);
    cairo_stroke(c);
    cairo_rectangle(c, wx + ww * 0.48, wy, 24, wh);
    cairo_fill(c);
    // The table's edge along the bottom, catching the lamp.
    cairo_rectangle(c, 0, ph * 0.86, pw, ph * 0.14);
    fillWith(c, linearGradient(0, ph * 0.86, 0, ph, {{0, hex(0x6a4630)}, {0.08, hex(0x3a2418)}, {1, hex(0x1a100a)}}));
  });
  // Several metres behind the focus at f/1.8: the room dissolves.
  photo::blur(image, 34);
  Random lights(31);
  // Street lights, car lamps and lit signs through the window.
  for (int i = 0; i < 26; ++i) {
    const double x = lights.uniform(pw * 0.5, pw);
    const double y = lights.uniform(ph * 0.3, ph * 0.8);
    const bool warm = lights.uniform(0, 1) < 0.7;
    const float e = static_cast<float>(lights.uniform(2, 7) * 1e3);
    photo::addLight(image, x, y, lights.uniform(70, 120),
                    warm ? photo::Rgb{e, e * 0.72f, e * 0.42f} : photo::Rgb{e * 0.55f, e * 0.7f, e});
  }
  // A string of small bulbs across the window (below the credit line), and
  // the pendant lamps over the tables, the nearest largest.
  for (int i = 0; i < 9; ++i) {
    const float e = static_cast<float>(lights.uniform(4, 7) * 1e3);
    photo::addLight(image, pw * (0.52 + i * 0.058), ph * (0.175 + 0.02 * std::sin(i * 1.3)), 96,
                    {e, e * 0.78f, e * 0.46f});
  }
  for (const auto& [x, y, d] : {std::tuple{0.18, 0.08, 210.0}, {0.36, 0.14, 150.0}, {0.46, 0.05, 120.0}}) {
    photo::addLight(image, pw * x, ph * y, d, {3e4f, 2.1e4f, 1.1e4f});
  }
  // A warm lamp over the table in front and to the left, the blue of the
  // window behind them rimming hair and shoulders.
  const std::vector<portrait::Lamp> lamps{{{-0.55, 0.6, 0.6}, {1.55f, 1.2f, 0.9f}, 0.14},
                                          {{0.35, 0.25, -0.9}, {0.5f, 0.62f, 0.95f}, 0.25}};
  const photo::Rgb room{0.11f, 0.085f, 0.07f};
  portrait::Sitter talker;
  talker.yawDeg = 40;
  talker.bodyYawDeg = 26;
  talker.pitchDeg = -2;
  talker.rollDeg = 4;
  talker.smile = 0.75;
  talker.gestureSide = 1;
  talker.lookAtCamera = false;
  talker.skin = {0.5f, 0.31f, 0.21f};
  talker.hair = {0.05f, 0.032f, 0.02f};
  talker.clothes = {0.07f, 0.1f, 0.16f};
  talker.openCollar = true;
  talker.folds = 1;
  talker.stubble = 0.35;
  portrait::Sitter laugher;
  laugher.yawDeg = -30;
  laugher.bodyYawDeg = -22;
  laugher.pitchDeg = 8;
  laugher.rollDeg = -9;
  laugher.smile = 1.0;
  laugher.lookAtCamera = false;
  laugher.longHair = true;
  laugher.hairPart = -0.02;
  laugher.faceWidth = 0.92;
  laugher.jaw = 0.75;
  laugher.nose = 0.75;
  laugher.neck = 0.85;
  laugher.shoulders = 0.88;
  laugher.skin = {0.6f, 0.4f, 0.3f};
  laugher.hair = {0.14f, 0.065f, 0.03f};
  laugher.clothes = {0.5f, 0.42f, 0.3f};
  laugher.folds = 1;
  // She sits a little further off; he is nearer, his hand in front of her.
  photo::over(image, portrait::render(laugher, {pw, ph, 0.85, 0.33, 0.285}, lamps, room));
  photo::over(image, portrait::render(talker, {pw, ph, 0.63, 0.35, 0.305}, lamps, room));
  photo::Development dev;
  dev.vignette = 0.3;
  dev.grain = 0.012;
  photo::present(cr, image, w, h, dev);
}

// A frame within the frame: two spaniels looking out of a window, the whole
// upright photo, so the window's frame and the wooden wall round it show.
void drawFramed(cairo_t* cr, double w, double h) {
  photo::Development dev;
  dev.exposure = 1.0;
  dev.vignette = 0.1;
  photo::present(cr, photo::framed("usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg", w, h), w, h,
                 dev);
}

// One person seen from two viewpoints, side by side, each filling half the
// picture. From low down, a camera half a metre off the ground looks up: the
// person towers over it, the office block behind leans in towards the sky.
// From above, a camera two metres up looks down: the person shrinks to a
// small figure on the paving, with their shadow beside them. Same sun, same
// person; the ground, the walls and the shadow are traced in the camera's own
// perspective.
photo::Image viewpointPhoto(int pw, int ph, bool fromBelow) {
  portrait::Sitter sitter;
  sitter.fullLength = true;
  sitter.yawDeg = fromBelow ? -14 : 12;
  sitter.pitchDeg = fromBelow ? -12 : 24;
  sitter.bodyYawDeg = fromBelow ? -10 : 8;
  sitter.smile = 0.2;
  sitter.clothes = {0.14f, 0.2f, 0.12f};
  sitter.hair = {0.09f, 0.055f, 0.03f};
  sitter.trousers = {0.06f, 0.07f, 0.1f};
  sitter.folds = 0.6;
  const portrait::Lamp sun{{-0.45, 0.8, 0.45}, {2.2f, 2.1f, 1.9f}, 0.01};
  const photo::Rgb sky{0.3f, 0.34f, 0.4f};
  const portrait::Framing framing =
      fromBelow ? portrait::Framing{pw, ph, 0.52, 0.16, 0.1, -38} : portrait::Framing{pw, ph, 0.52, 0.3, 0.062, 60};
  const double ground = portrait::kGroundY;
  const auto shadow = portrait::shadowOf(sitter, sun);
  photo::Image image(pw, ph);
  forRows(ph, [&](int y) {
    for (int x = 0; x < pw; ++x) {
      const portrait::Ray ray = portrait::rayThrough(framing, x + 0.5, y + 0.5);
      const Vec3 from{ray.from.x, ray.from.y, ray.from.z}, d{ray.dir.x, ray.dir.y, ray.dir.z};
      Vec3 colour;
      const double toWall = d.z < 0 ? (-9 - from.z) / d.z : 1e9;
      const Vec3 wall = from + d * toWall;
      const double toGround = d.y < 0 ? (ground - from.y) / d.y : 1e9;
      if (toGround < toWall) {
        // Paving slabs of 60 cm, each a little different, in the sun.
        const Vec3 g = from + d * toGround;
        const double sx = std::floor(g.x / 0.6), sz = std::floor(g.z / 0.6);
        const double fx = g.x / 0.6 - sx, fz = g.z / 0.6 - sz;
        const double slab = raymarch::lattice(static_cast<int>(sx), static_cast<int>(sz), 5);
        const double grit = raymarch::noise(g.x * 60, g.z * 60, 9);
        const double joint = std::min({fx, 1 - fx, fz, 1 - fz}) < 0.012 ? 0.45 : 1.0;
        const double albedo = (0.2 + 0.07 * slab + 0.04 * grit) * joint;
        double lit = 1;
        if (std::hypot(g.x, g.z) < 2.4) lit = shadow({g.x, g.y + 0.002, g.z});
        const double sunK = lit * 0.8;
        colour = Vec3{albedo * (2.2 * sunK + 0.3), albedo * (2.1 * sunK + 0.34), albedo * 0.95 * (1.9 * sunK + 0.42)};
      } else if (toWall < 1e8 && wall.x > -1.6 && wall.x < 14 && wall.y < 22) {
        // The office block behind: pale stone between rows of windows that
        // mirror the sky.
        const double fx = std::fmod(wall.x + 160, 1.6) / 1.6, fy = std::fmod(wall.y + 30, 3.0) / 3.0;
        const bool glass = fx > 0.18 && fx < 0.82 && fy > 0.28 && fy < 0.82;
        const double stone = 0.42 + 0.04 * raymarch::noise(wall.x * 3, wall.y * 3, 4);
        colour = glass ? Vec3{0.16 + 0.1 * fy, 0.26 + 0.12 * fy, 0.42 + 0.12 * fy}
                       : Vec3{stone * 1.5, stone * 1.44, stone * 1.3};
        // The block's edge in the sun, the face turned from it a shade darker.
        if (wall.x < -1.3) colour = colour * 0.8;
      } else {
        // The sky: deep blue overhead, paler towards the horizon, a few soft clouds.
        const double up = std::clamp(d.y, 0.0, 1.0);
        const double cloud = raymarch::smoothstep(0.55, 0.8, raymarch::fbm(d.x / (d.y + 0.3) * 2, d.z / (d.y + 0.3) * 2, 8, 4));
        colour = raymarch::mix(raymarch::mix(Vec3{0.55, 0.72, 0.95}, Vec3{0.12, 0.3, 0.75}, std::sqrt(up)),
                               Vec3{1.4, 1.42, 1.45}, 0.8 * cloud);
      }
      float* out = image.at(x, y);
      out[0] = static_cast<float>(colour.x);
      out[1] = static_cast<float>(colour.y);
      out[2] = static_cast<float>(colour.z);
      out[3] = 1;
    }
  });
  // The background a little soft behind the sharp figure.
  photo::blur(image, fromBelow ? 2.5 : 1.2);
  photo::over(image, portrait::render(sitter, framing, {sun}, sky));
  return image;
}

void drawViewpointPair(cairo_t* cr, double w, double h) {
  const double half = w / 2;
  for (int k = 0; k < 2; ++k) {
    const bool fromBelow = k == 0;
    // The photographs have no words: made once for every language's version.
    const photo::Image& photoImage =
        madeOnce<photo::Image>(fromBelow ? "viewpoint from below" : "viewpoint from above", [&] {
          return viewpointPhoto(static_cast<int>(half * kPixelScale), static_cast<int>(h * kPixelScale), fromBelow);
        });
    SavedState saved{cr};
    cairo_translate(cr, k * half, 0);
    photo::Development dev;
    dev.vignette = 0.12;
    dev.grain = 0.01;
    dev.seed = static_cast<std::uint32_t>(20 + k);
    photo::present(cr, photoImage, half, h, dev);
  }
  // The seam between the two photographs.
  cairo_rectangle(cr, half - 2, 0, 4, h);
  setColor(cr, palette::night);
  cairo_fill(cr);
  // Below the photographs' subjects the picture darkens for the slide's
  // text and diagram.
  cairo_rectangle(cr, 0, h * 0.4, w, h * 0.6);
  fillWith(cr, linearGradient(0, h * 0.4, 0, h, {{0, palette::night.alpha(0)}, {0.22, palette::night.alpha(0.88)},
                                                  {1, palette::night.alpha(0.95)}}));
  for (int k = 0; k < 2; ++k) {
    // The viewpoint's name, as the diagram beside the text names it.
    const std::string name = say(k == 0 ? "LOW" : "HIGH");
    const double x = k * half + (k == 0 ? 110 : 30);
    fillRoundedRect(cr, x, 300, 150, 28, 6, palette::night.alpha(0.75));
    text(cr, name, x + 12, 320, {Font::SansBold, 15, palette::amber, Align::Left, 0, 130});
  }
}

// Three viewpoints on one tree: from low down, at eye level and from above,
// each camera with its line of sight.
void drawViewpoints(cairo_t* cr, double w, double h) {
  panelFrame(cr, w, h);
  const double groundY = h - 32;
  cairo_move_to(cr, 16, groundY);
  cairo_line_to(cr, w - 16, groundY);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  // The subject: a tall figure.
  const double fx = w * 0.68;
  fillRoundedRect(cr, fx - 10, groundY - 96, 20, 70, 8, palette::amber);
  circle(cr, fx, groundY - 110, 13);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  cairo_rectangle(cr, fx - 9, groundY - 30, 7, 30);
  cairo_rectangle(cr, fx + 2, groundY - 30, 7, 30);
  cairo_fill(cr);
  struct View {
    double x, y;
    const char* label;
  };
  const View views[] = {{48, groundY - 12, "LOW"}, {48, groundY - 96, "EYE LEVEL"}, {70, 34, "HIGH"}};
  for (const View& v : views) {
    const double tx = fx, ty = groundY - 70;
    const double a = std::atan2(ty - v.y, tx - v.x);
    // Line of sight.
    cairo_move_to(cr, v.x, v.y);
    cairo_line_to(cr, tx - 18 * std::cos(a), ty - 18 * std::sin(a));
    setColor(cr, hex(0x6fa8dc, 0.8));
    cairo_set_line_width(cr, 1.5);
    std::vector<double> dash{5, 4};
    cairo_set_dash(cr, dash.data(), 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A small camera body pointing along it.
    SavedState saved{cr};
    cairo_translate(cr, v.x, v.y);
    cairo_rotate(cr, a);
    fillRoundedRect(cr, -14, -9, 24, 18, 3, palette::paper);
    cairo_rectangle(cr, 10, -6, 8, 12);
    setColor(cr, palette::paper);
    cairo_fill(cr);
  }
  text(cr, say("LOW"), 30, groundY + 20, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 150});
  // Below its camera, clear of the sight lines above and beside it.
  text(cr, say("EYE LEVEL"), 8, groundY - 73, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 100});
  text(cr, say("HIGH"), 92, 30, {Font::SansSemibold, 12, palette::mist, Align::Left, 0, 150});
}

std::vector<Picture> pictures() {
  std::vector<Picture> list;
  // Daybreak over a still lake: calm, with room for the text.
  list.push_back({"images/dawn.jpg", 1140, 722, photoOf({"summer_1am", 0.5, 0.5, 1.0, 0.8, 0.2})});
  list.push_back({"images/rulethirdsmain0.jpg", 1140, 722, photoOf(kKite)});
  list.push_back({"images/rulethirds2.jpg", 289, 219, drawThirdsSmall});
  list.push_back({"images/rulethirdsmain.jpg", 1140, 722, photoOf(kHorizon)});
  list.push_back({"images/rulethirds1.jpg", 289, 219, drawHorizonSmall});
  // Islands doubled in still water at dusk, the horizon across the middle.
  list.push_back({"images/reflections.jpg", 1140, 722, photoOf({"DarkestHour", 0.5, 0.5, 1.0, 1.15, 0.1})});
  // Two friends laughing at a café table, unaware of the camera.
  list.push_back({"images/candid.jpg", 1140, 722, drawCandid});
  // A jetty vanishing into fog: a small subject in a wide, empty frame.
  list.push_back({"images/negative.jpg", 1140, 722, photoOf({"ColdRipple", 0.5, 0.5, 1.0, 1.0, 0.1})});
  // Curved facades seen from below.
  list.push_back({"images/perspective.jpg", 1140, 722, photoOf({"Grey", 0.5, 0.5, 1.0, 0.9, 0.15})});
  list.push_back({"images/viewpoint.jpg", 1140, 722, drawViewpointPair});
  list.push_back({"images/variangle.png", 260, 193, drawViewpoints});
  list.push_back({"images/dutch.jpg", 1140, 722, drawDutch});
  list.push_back({"images/framed.jpg", 300, 450, drawFramed});
  list.push_back({"images/digonalmain.jpg", 1140, 722, photoOf(kPlanks)});
  list.push_back({"images/diagonal.jpg", 255, 192, drawDiagonalSmall});
  // Boats in front, the lake in the middle, hills and sky behind.
  list.push_back({"images/landscape.jpg", 1140, 722, photoOf({"EveningGlow", 0.5, 0.5, 1.0, 1.0, 0.1})});
  // A forest path running to a point far away.
  list.push_back({"images/vanish.jpg", 1140, 722, photoOf({"Path", 0.5, 0.5, 1.0, 1.1, 0.15})});
  return list;
}

const GroupRegistration registration{Group{"composition", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
