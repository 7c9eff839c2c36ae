// The people, sports and creative tip pages' photographs: real portraits
// from the sample-data packages, cropped and graded; techniques computed over
// real photos with the camera model (a night sky turning over an exposure at
// its focal length, a branching discharge, a zoom turned during the
// exposure, long exposures of moving lights); and, where no photo of the
// subject ships, scenes rendered with the camera model.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "athletes.h"
#include "children.h"
#include "draw.h"
#include "football.h"
#include "look.h"
#include "photo.h"
#include "racecar.h"
#include "registry.h"
#include "wedding.h"

namespace lumenary::artwork {
namespace {

using photo::develop;
using photo::Image;
using photo::Rgb;
constexpr double pi = std::numbers::pi;
constexpr double W = 1140, H = 722;

// --- rendering ------------------------------------------------------------------

void add(Image& a, const Image& b, float gain = 1) {
  for (std::size_t i = 0; i < a.px.size(); ++i) a.px[i] += gain * b.px[i];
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

// --- the pictures ---------------------------------------------------------------------

// The couple walking out of the church door after the ceremony, guests
// on both sides throwing petals.
void drawWeddingCouple(cairo_t* cr, double w, double h) {
  Image image = wedding::leaving(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale));
  // The sunlit doorway glows into the dark nave.
  bloom(image, 10, 0.35);
  develop(cr, image, w, h, 200, 192, 0.25, 0.9);
}

// Inside the church during the vows: dim light from the windows, candles,
// the couple at the altar seen from the back of the nave, at ISO 3200.
void drawChurch(cairo_t* cr, double w, double h) {
  Image image = wedding::vows(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale));
  // The windows and the candles glow in the lens.
  bloom(image, 5, 0.4);
  develop(cr, image, w, h, 3200, 201, 0.3, 0.85);
}

// The rings on their cushion, close up: a detail of the day, at 100 mm
// f/2.8 with the church's lights far behind.
void drawRings(cairo_t* cr, double w, double h) {
  develop(cr, wedding::rings(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale)), w, h, 400,
          212, 0.25);
}

// Children running after a ball on a lawn, seen from their own eye level.
void drawChildren(cairo_t* cr, double w, double h) {
  develop(cr, children::running(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale)), w, h, 400,
          452, 0.2);
}

// Players at 400 mm from the stands: the action fills the frame, frozen at
// 1/1000 s, the floodlit ground behind them melted by the long lens.
void drawPlayers(cairo_t* cr, double w, double h) {
  develop(cr, football::contest(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale)), w, h,
          3200, 241, 0.2);
}

// A skier at the top of a jump against a deep blue sky, seen from low down.
void drawSkiJump(cairo_t* cr, double w, double h) {
  develop(cr, athletes::skiJump(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale)), w, h, 100,
          272, 0.15);
}

// A mountain biker in the air over a dirt jump in a pine forest.
constexpr const char* kForestPath = "usr/share/wallpapers/Path/contents/images/2560x1600.jpg";
void drawBikeJump(cairo_t* cr, double w, double h) {
  develop(cr, athletes::bikeJump(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale), kForestPath),
          w, h, 200, 273, 0.15);
}

// A futsal goal in a sports hall, seen from low beside its post: a player
// runs at it with the ball, under the hall's lamps.
void drawHall(cairo_t* cr, double w, double h) {
  develop(cr, football::hall(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale)), w, h, 6400,
          312, 0.25);
}

// --- real photos, widened and relit -----------------------------------------------------

constexpr const char* kHopper = "usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg";
constexpr const char* kAstronaut = "usr/lib/python3/dist-packages/skimage/data/astronaut.png";
constexpr const char* kCameraman = "usr/lib/python3/dist-packages/skimage/data/camera.png";
constexpr const char* kHills = "usr/share/lxqt/wallpapers/this-is-not-windows.jpg";
constexpr const char* kBridge = "usr/share/palapeli/collection/cincinnati-bridge.jpg";
constexpr const char* kCastle = "usr/share/palapeli/collection/castle-maintenon.jpg";
constexpr const char* kStorm = "usr/share/backgrounds/mate/nature/Storm.jpg";
constexpr const char* kMariachi =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_world_music/resource/music/mexico.webp";
constexpr const char* kOrchestra =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_world_music/resource/music/"
    "orchestra.webp";
constexpr const char* kFolkBand =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_world_music/resource/music/ireland.webp";
constexpr const char* kStagePlay =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_world_music/resource/music/italy.webp";
constexpr const char* kTower =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_monuments/resource/france/"
    "eiffelTower.webp";
constexpr const char* kHand =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/leftright/resource/main_gauche_paume_0.webp";
constexpr const char* kFort =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_monuments/resource/usa/"
    "castillodeSanMarcos.webp";
// A ballpark's stands full of spectators, the diamond in front of them.
constexpr const char* kBallpark = "usr/share/scratch/Media/Backgrounds/Sports/baseball-field.jpg";
// A surfer riding a breaking wave against the evening sky.
constexpr const char* kSurfer = "usr/share/pixmaps/faces/surfer.jpg";
// A player lining up a shot at a pool table in a dim club room; stored on
// its side, as the album it comes from turns it upright on display.
constexpr const char* kPoolShot = "usr/share/kphotoalbum/demo/pool_2.jpg";
// A toddler on his grandfather's lap in a shallow river, seen from the
// child's own height; and a boy on the bank, busy with a dip net.
constexpr const char* kRiverLap = "usr/share/doc/libjs-jquery-colorbox/examples/content/ohoopee1.jpg";
constexpr const char* kCreekBoy = "usr/share/doc/libjs-jquery-colorbox/examples/content/ohoopee2.jpg";
std::string plasma(const char* name) {
  return std::string("usr/share/wallpapers/") + name + "/contents/images/1920x1080.jpg";
}

int pixelsW() { return static_cast<int>(W * kPixelScale); }
int pixelsH() { return static_cast<int>(H * kPixelScale); }

void setAlpha(Image& image) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.at(x, y)[3] = 1;
}

// The part of a photo (shares of its width and height) that fills the slide.
Image cropped(const Image& src, double cx, double cy, double zoom) {
  return photo::framed(src, W, H, cx, cy, zoom);
}

// A portrait narrower than the slide, set at full height against one side.
// The rest of the frame continues its backdrop: the colours along the
// photo's edge drawn out and softened more and more away from the seam, as a
// plain studio backdrop falls out of focus, so the slide's text stands on it.
// (sx, sy, sh) is the part used, in shares of the photo's height. With a
// `fold` share, a scene rather than a backdrop goes on: that much of the
// photo along its edge is repeated, mirrored back and forth.
Image widened(const Image& src, double sx, double sy, double sh, bool right, int ow, int oh,
              double fold = 0) {
  const double cropH = sh * src.height;
  const double cropW = std::min<double>(src.width - sx * src.height, cropH * ow / oh);
  const int pw = std::min(ow, static_cast<int>(std::lround(cropW * oh / cropH)));
  const Image part = photo::crop(src, sx * src.height, sy * src.height, cropW, cropH, pw, oh);
  const int x0 = right ? ow - pw : 0;
  // The backdrop's colour in each row: the mean of a strip along the edge.
  const int strip = std::max(4, pw / 40);
  std::vector<Rgb> edge(static_cast<std::size_t>(oh));
  for (int y = 0; y < oh; ++y) {
    Rgb sum;
    for (int k = 0; k < strip; ++k) {
      const float* p = part.at(right ? k : pw - 1 - k, y);
      sum.r += p[0] / static_cast<float>(strip);
      sum.g += p[1] / static_cast<float>(strip);
      sum.b += p[2] / static_cast<float>(strip);
    }
    edge[static_cast<std::size_t>(y)] = sum;
  }
  Image out(ow, oh);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      float* p = out.at(x, y);
      if (x >= x0 && x < x0 + pw) {
        std::copy_n(part.at(x - x0, y), 4, p);
      } else if (fold > 0) {
        const int band = std::max(1, static_cast<int>(fold * pw));
        int u = right ? x0 - 1 - x : x - (x0 + pw);
        u %= 2 * band;
        if (u >= band) u = 2 * band - 1 - u;
        std::copy_n(part.at(right ? u : pw - 1 - u, y), 4, p);
      } else {
        const Rgb& e = edge[static_cast<std::size_t>(y)];
        p[0] = e.r;
        p[1] = e.g;
        p[2] = e.b;
        p[3] = 1;
      }
    }
  // Softer with distance from the seam, from a little inside the photo
  // outwards, as a backdrop far behind the sitter falls out of focus.
  if (fold > 0) return out;
  Image soft = out, softer = out;
  photo::blur(soft, 0.008 * ow);
  photo::blur(softer, 0.06 * ow);
  const double ramp = 0.25 * ow;
  for (int x = 0; x < ow; ++x) {
    const double t = (right ? x0 - x : x - (x0 + pw - 1)) / ramp;
    if (t <= -0.3) continue;
    const auto a = static_cast<float>(std::clamp((t + 0.3) / 0.4, 0.0, 1.0));
    const auto b = static_cast<float>(std::clamp(t / 0.8, 0.0, 1.0));
    for (int y = 0; y < oh; ++y) {
      float* p = out.at(x, y);
      const float* q = soft.at(x, y);
      const float* r = softer.at(x, y);
      for (int c = 0; c < 4; ++c) {
        const float near = p[c] * (1 - a) + q[c] * a;
        p[c] = near * (1 - b) + r[c] * b;
      }
    }
  }
  return out;
}

Image widened(const std::string& file, double sx, double sy, double sh, bool right) {
  return widened(photo::load(file), sx, sy, sh, right, pixelsW(), pixelsH());
}

Image transposed(const Image& image) {
  Image out(image.height, image.width);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) std::copy_n(image.at(x, y), 4, out.at(y, x));
  return out;
}

// A band on a dark stage, a photo wider than the slide: set across the
// slide's lower part, the stage's darkness continued above it.
void drawStageBand(cairo_t* cr, double w, double h) {
  const Image band = transposed(photo::load(kFolkBand));
  Image image = transposed(widened(band, 0.0, 0.0, 1.0, true, pixelsH(), pixelsW()));
  setAlpha(image);
  photo::Development dev;
  dev.vignette = 0.2;
  photo::present(cr, image, w, h, dev);
}

// Forced perspective: a hand near the lens seems to pinch the tip of a tower
// a few hundred metres off. At f/16 with a wide lens focused between them
// both stand sharp; the camera's one eye cannot tell their distances apart.
// The tower's photo is set low on the right, the sky continued above it; the
// hand, photographed against a plain backdrop, is laid over it from the right edge.
void drawPinchedTower(cairo_t* cr, double w, double h) {
  const int ow = pixelsW(), oh = pixelsH();
  const double towerHeight = 0.72;
  const Image side =
      widened(photo::load(kTower), 0, 0, 1, true, ow, static_cast<int>(oh * towerHeight), 0.18);
  Image image = transposed(widened(transposed(side), 0, 0, 1, true, oh, ow));
  setAlpha(image);
  // Where the tower's tip lands: it stands at (0.497, 0.04) of its photo.
  const Image tower = photo::load(kTower);
  const double towerW = static_cast<double>(tower.width) / tower.height * oh * towerHeight;
  const double tipX = ow - towerW + 0.497 * towerW, tipY = oh * (1 - towerHeight) + 0.04 * oh * towerHeight;
  // The hand, mirrored to come from the right, its thumb and index finger
  // either side of the tip (their midpoint at 0.44, 0.17 of the mirrored
  // photo), its wrist at the frame's edge.
  const Image hand = photo::load(kHand);
  const double handW = (ow - tipX) / (1 - 0.44);
  const double handH = handW * hand.height / hand.width;
  Image handPart =
      photo::crop(hand, 0, 0, hand.width, hand.height, static_cast<int>(handW), static_cast<int>(handH));
  const int hx = static_cast<int>(tipX - 0.44 * handW), hy = static_cast<int>(tipY - 0.17 * handH);
  Image layerImage(ow, oh);
  for (int y = 0; y < handPart.height; ++y)
    for (int x = 0; x < handPart.width; ++x) {
      const int tx = hx + (handPart.width - 1 - x), ty = hy + y;
      if (tx < 0 || ty < 0 || tx >= ow || ty >= oh) continue;
      std::copy_n(handPart.at(x, y), 4, layerImage.at(tx, ty));
    }
  photo::over(image, layerImage);
  photo::Development dev;
  dev.vignette = 0.15;
  photo::present(cr, image, w, h, dev);
}

DrawFunction portrait(const char* file, double sx, double sy, double sh, bool right, double exposure) {
  return [=](cairo_t* cr, double w, double h) {
    photo::Development dev;
    dev.exposure = exposure;
    dev.vignette = 0.2;
    photo::present(cr, widened(file, sx, sy, sh, right), w, h, dev);
  };
}

// --- the astronaut at a short telephoto's distance -----------------------------------

// Her outline (hair, face, neck ring, suit and the helmet beside her) on the
// 512-pixel photo, clockwise from the bottom of her left side.
constexpr std::pair<double, double> kAstronautOutline[] = {
    {18, 512},    {20, 450},    {23, 384},    {27, 361},    {30, 335},    {35, 321},    {40, 301},
    {45, 281},    {53, 265},    {62, 251},    {73, 238},    {87, 225},    {100, 213},   {110, 210},
    {113, 207},   {113, 189},   {122, 185},   {128, 175},   {140, 161},   {157, 153},   {180, 149},
    {186, 147},   {184, 140},   {182, 131},   {177, 127.5}, {165.5, 120}, {158, 110},   {154, 95},
    {153, 75},    {155.5, 62},  {165.5, 50},  {178, 40},    {190.5, 30},  {203, 21},    {223, 16},
    {240.5, 15},  {260.5, 20},  {278, 30},    {290.5, 45},  {298, 60},    {300.5, 75},  {300.5, 95},
    {295.5, 112}, {289, 119},   {281.7, 125}, {273.3, 130}, {268.3, 135}, {265, 145},   {260, 155},
    {256.7, 165}, {256, 173.5}, {261.7, 178.7}, {271.7, 187}, {281.7, 195.3}, {290, 205.3}, {298, 220},
    {303, 232},   {312, 237},   {323, 241},   {336, 255},   {346, 271},   {353, 288},   {356, 308},
    {359, 328},   {363, 345},   {364, 350},   {373, 348},   {389, 344.5}, {409, 344},   {429, 346},
    {449, 355},   {466, 368},   {479, 384},   {490, 400},   {505, 450},   {512, 490},   {512, 512}};

// Signed distance in pixels from (x, y) to the outline: positive inside.
double insideOutline(double x, double y) {
  constexpr std::size_t n = std::size(kAstronautOutline);
  double nearest = 1e18;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto [ax, ay] = kAstronautOutline[j];
    const auto [bx, by] = kAstronautOutline[i];
    if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay)) inside = !inside;
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return inside ? nearest : -nearest;
}

// The studio portrait as an 85 to 135 mm lens wide open at f/2.8 takes it
// from 2 m: she stays sharp, and what stands behind her (the rocket model on
// its stand about 1 m back, the flag and the backdrop further) is spread by
// the lens's disc of confusion for its distance. The photo's frame spans
// about 0.75 m at her distance. Her outline is feathered, more at the hair;
// the blur gathers only from the background, so her colours do not bleed
// into it as a halo.
Image astronautAtTwoMetres() {
  const Image src = photo::load(kAstronaut);
  const int sw = src.width, sh = src.height;
  const double k = sw / 512.0;
  photo::Camera lens;
  lens.focalMm = 105;
  lens.fNumber = 2.8;
  lens.focusM = 2.0;
  const double sensorMmAcross = 0.75 * lens.focalMm / (lens.focusM * 1000 - lens.focalMm) * 1000;
  const double pxPerMm = sw / sensorMmAcross;
  const auto discRadius = [&](double metres) { return 0.5 * photo::blurCircleMm(lens, metres) * pxPerMm; };
  const double rocket = discRadius(3.0), flag = discRadius(3.5), backdrop = discRadius(4.2);
  std::vector<float> matte(static_cast<std::size_t>(sw) * sh);
  std::vector<float> radius(matte.size());
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const double u = x / k, v = y / k;
      const double feather = (v < 130 ? 2.4 : 1.2) * k;
      const double s = insideOutline(u, v) * k;
      const std::size_t i = static_cast<std::size_t>(y) * sw + x;
      matte[i] = static_cast<float>(std::clamp(0.5 + s / (2 * feather), 0.0, 1.0));
      // The rocket and its stand on the right, the flag on the left, the
      // backdrop between and above.
      const double toRocket = std::clamp((u - 340) / 30, 0.0, 1.0) * std::clamp((370 - v) / 30, 0.0, 1.0);
      const double toFlag = std::clamp((130 - u) / 30, 0.0, 1.0);
      radius[i] = static_cast<float>(backdrop + (rocket - backdrop) * toRocket + (flag - backdrop) * toFlag);
    }
  Image out = src;
  const int reach = static_cast<int>(std::ceil(std::max({rocket, flag, backdrop}))) + 1;
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * sw + x;
      if (matte[i] >= 1) continue;
      const double r = radius[i];
      double sum[4] = {0, 0, 0, 0};
      double weight = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        const int qy = std::clamp(y + dy, 0, sh - 1);
        for (int dx = -reach; dx <= reach; ++dx) {
          // The disc with a soft edge one pixel wide.
          const double edge = std::clamp(r + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
          if (edge <= 0) continue;
          const int qx = std::clamp(x + dx, 0, sw - 1);
          const double wq = edge * (1 - matte[static_cast<std::size_t>(qy) * sw + qx]);
          const float* q = src.at(qx, qy);
          for (int c = 0; c < 4; ++c) sum[c] += wq * q[c];
          weight += wq;
        }
      }
      if (weight <= 1e-6) continue;
      const float* p = src.at(x, y);
      float* o = out.at(x, y);
      for (int c = 0; c < 4; ++c)
        o[c] = static_cast<float>(matte[i] * p[c] + (1 - matte[i]) * sum[c] / weight);
    }
  return out;
}

void drawAstronautPortrait(cairo_t* cr, double w, double h) {
  photo::Development dev;
  dev.vignette = 0.2;
  photo::present(cr, widened(astronautAtTwoMetres(), 0.08, 0.0, 0.8, false, pixelsW(), pixelsH()), w, h, dev);
}

// The same with the photo set lower, at `height` of the slide's height in
// its bottom corner, so the face clears the title banner above it; the
// backdrop is continued above the photo as well as beside it.
void presentLow(cairo_t* cr, double w, double h, const Image& photo, bool right, double height,
                double exposure = 1.0) {
  const int ow = pixelsW(), oh = pixelsH();
  const Image side = widened(photo, 0, 0, 1, right, ow, static_cast<int>(oh * height));
  Image image = transposed(widened(transposed(side), 0, 0, 1, true, oh, ow));
  setAlpha(image);
  photo::Development dev;
  dev.exposure = exposure;
  dev.vignette = 0.2;
  photo::present(cr, image, w, h, dev);
}

DrawFunction lowPortrait(const char* file, bool right, double height) {
  return [=](cairo_t* cr, double w, double h) { presentLow(cr, w, h, photo::load(file), right, height); };
}

Image mirrored(const Image& image) {
  Image out(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) std::copy_n(image.at(image.width - 1 - x, y), 4, out.at(x, y));
  return out;
}

// Turned a quarter to the left.
Image turnedLeft(const Image& image) {
  Image out(image.height, image.width);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) std::copy_n(image.at(image.width - 1 - y, x), 4, out.at(x, y));
  return out;
}

// Indoor sport in the light a room really has: the player and the table
// set low on the right, below the title, the dim room continued to the left.
void drawPoolShot(cairo_t* cr, double w, double h) {
  presentLow(cr, w, h, turnedLeft(photo::load(kPoolShot)), true, 0.74, 1.15);
}

// The surfer on the right, facing into the open water where the text
// stands; the sea and the glowing sky continue to the left.
void drawSurfer(cairo_t* cr, double w, double h) {
  photo::Development dev;
  dev.vignette = 0.2;
  photo::present(cr, widened(mirrored(photo::load(kSurfer)), 0, 0, 1, true, pixelsW(), pixelsH()), w, h, dev);
}

DrawFunction filled(const char* file, double cx, double cy, double zoom, double exposure) {
  return [=](cairo_t* cr, double w, double h) {
    Image image = cropped(photo::load(file), cx, cy, zoom);
    setAlpha(image);
    photo::Development dev;
    dev.exposure = exposure;
    dev.vignette = 0.2;
    photo::present(cr, image, w, h, dev);
  };
}

// The boy at the creek, mirrored so that he stands right of the slide's
// text and below the title, leaning into the water towards the right edge.
void drawCreekBoy(cairo_t* cr, double w, double h) {
  Image image = cropped(mirrored(photo::load(kCreekBoy)), 0.5, 0.5, 1.0);
  setAlpha(image);
  photo::Development dev;
  dev.exposure = 1.05;
  dev.vignette = 0.2;
  photo::present(cr, image, w, h, dev);
}

// Mariachis laughing as they play: nobody poses, the camera is forgotten.
void candid(cairo_t* cr, double w, double h) {
  Image image = cropped(photo::load(kMariachi), 0.5, 0.5, 1.0);
  setAlpha(image);
  photo::Development dev;
  dev.vignette = 0.2;
  photo::present(cr, image, w, h, dev);
}

// A miniature: a fort seen from the air, sharp only in a thin band across
// its courtyard; above and below the blur grows as a tilted lens's plane of
// focus leaves the ground; colours and contrast raised, as on a painted model.
void drawMiniatureFort(cairo_t* cr, double w, double h) {
  Image sharp = cropped(photo::load(kFort), 0.5, 0.5, 1.0);
  setAlpha(sharp);
  for (int y = 0; y < sharp.height; ++y)
    for (int x = 0; x < sharp.width; ++x) {
      float* p = sharp.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] = 0.2f * std::pow(p[c] / 0.2f, 1.1f);
    }
  const Image image = photo::blurByRow(
      sharp,
      [&](int y) {
        const double d = std::abs(y / static_cast<double>(sharp.height) - 0.55);
        return std::max(0.0, d - 0.07) * 36 * kPixelScale;
      },
      16);
  photo::Development dev;
  dev.saturation = 1.35;
  dev.exposure = 1.05;
  dev.vignette = 0.1;
  photo::present(cr, image, w, h, dev);
}

float luminance(const float* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }

// Light gathered at a point that moves during the exposure: energy spread
// bilinearly over the four pixels around (x, y).
void deposit(Image& image, double x, double y, Rgb energy) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy);
  const float wts[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const int xs[4] = {ix, ix + 1, ix, ix + 1}, ys[4] = {iy, iy, iy + 1, iy + 1};
  for (int k = 0; k < 4; ++k) {
    if (xs[k] < 0 || ys[k] < 0 || xs[k] >= image.width || ys[k] >= image.height) continue;
    float* p = image.at(xs[k], ys[k]);
    p[0] += energy.r * wts[k];
    p[1] += energy.g * wts[k];
    p[2] += energy.b * wts[k];
  }
}

// A light moving along a path (pixel positions at equal steps of time) with
// a total energy: each stretch gets its share of the time, so the trace is
// bright where the light moved slowly and faint where it moved fast.
void traceLight(Image& image, const std::vector<std::pair<double, double>>& path, Rgb total) {
  if (path.size() < 2) return;
  const double share = 1.0 / (path.size() - 1);
  for (std::size_t i = 1; i < path.size(); ++i) {
    const auto [x0, y0] = path[i - 1];
    const auto [x1, y1] = path[i];
    const int n = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) * 2));
    const float k = static_cast<float>(share / n);
    for (int s = 0; s < n; ++s) {
      const double t = (s + 0.5) / n;
      deposit(image, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, {total.r * k, total.g * k, total.b * k});
    }
  }
}

// Each lit pixel spreads into a glow, as bright lights do in a lens.
void glow(Image& image, double sigma, float gain) {
  Image halo = image;
  photo::blur(halo, sigma);
  add(image, halo, gain);
}

// --- the night sky ------------------------------------------------------------------------

struct Star {
  double ra, dec;  // radians
  Rgb light;       // energy a second, in linear units
};

// Stars over the whole sphere, many faint and few bright, with the Milky Way's
// crowd along a great circle tilted to the equator.
std::vector<Star> starCatalogue(std::uint32_t seed, int count, double milkyWayShare) {
  Random rnd(seed);
  std::vector<Star> out;
  const double tilt = 62.9 * pi / 180, node = 282.9 * pi / 180;  // the galactic plane
  for (int i = 0; i < count; ++i) {
    double ra, dec;
    if (rnd.uniform(0, 1) < milkyWayShare) {
      // a point near the galactic equator, turned into equatorial angles
      const double l = rnd.uniform(0, 2 * pi);
      const double b = (rnd.uniform(-1, 1) + rnd.uniform(-1, 1) + rnd.uniform(-1, 1)) * 0.09;
      const double x = std::cos(b) * std::cos(l), y = std::cos(b) * std::sin(l), z = std::sin(b);
      const double y2 = y * std::cos(tilt) - z * std::sin(tilt), z2 = y * std::sin(tilt) + z * std::cos(tilt);
      ra = std::atan2(y2, x) + node;
      dec = std::asin(std::clamp(z2, -1.0, 1.0));
    } else {
      ra = rnd.uniform(0, 2 * pi);
      dec = std::asin(rnd.uniform(-1, 1));
    }
    // Magnitudes from 0 to 8, with three times as many stars for each step fainter.
    const double mag = 8 - std::log(1 + rnd.uniform(0, 1) * (std::pow(3.0, 8) - 1)) / std::log(3.0);
    const double flux = std::pow(10.0, -0.4 * mag);
    const double warmth = rnd.uniform(0, 1);
    const Rgb tint = warmth < 0.25  ? Rgb{0.75f, 0.85f, 1.0f}
                     : warmth < 0.8 ? Rgb{1.0f, 0.97f, 0.92f}
                                    : Rgb{1.0f, 0.78f, 0.55f};
    out.push_back({ra,
                   dec,
                   {static_cast<float>(flux * tint.r), static_cast<float>(flux * tint.g),
                    static_cast<float>(flux * tint.b)}});
  }
  return out;
}

// A camera on a tripod at a latitude, pointed at an azimuth (0 north, 90
// east) and altitude, with a lens of the given focal length on a 36 mm wide
// sensor. The sky turns about the pole by 15 degrees an hour.
struct SkyCamera {
  double latitude, azimuth, altitude, focalMm;
  int width, height;
  double startHours = 0;  // sidereal time when the shutter opens

  // The pixel a star falls on after `hours`; false when it is behind the camera.
  bool project(const Star& s, double hours, double& px, double& py) const {
    const double hourAngle = (startHours + hours) * 15 * pi / 180 - s.ra;
    const double lat = latitude * pi / 180, az = azimuth * pi / 180, alt = altitude * pi / 180;
    const double e = -std::cos(s.dec) * std::sin(hourAngle);
    const double n = std::sin(s.dec) * std::cos(lat) - std::cos(s.dec) * std::cos(hourAngle) * std::sin(lat);
    const double u = std::sin(s.dec) * std::sin(lat) + std::cos(s.dec) * std::cos(hourAngle) * std::cos(lat);
    const double fx = std::sin(az) * std::cos(alt), fy = std::cos(az) * std::cos(alt), fz = std::sin(alt);
    const double rx = std::cos(az), ry = -std::sin(az);
    const double ux = -std::sin(az) * std::sin(alt), uy = -std::cos(az) * std::sin(alt), uz = std::cos(alt);
    const double depth = e * fx + n * fy + u * fz;
    if (depth < 0.05) return false;
    const double pxPerMm = width / 36.0;
    px = width / 2.0 + (e * rx + n * ry) / depth * focalMm * pxPerMm;
    py = height / 2.0 - (e * ux + n * uy + u * uz) / depth * focalMm * pxPerMm;
    return px > -50 && py > -50 && px < width + 50 && py < height + 50;
  }
};

// The light the stars leave on the sensor during an exposure of `seconds`:
// points for a short one, arcs about the pole for a long one.
Image starLight(const SkyCamera& camera, const std::vector<Star>& stars, double seconds, double gain) {
  Image sky(camera.width, camera.height);
  const double hours = seconds / 3600;
  for (const Star& s : stars) {
    double x0, y0, x1, y1;
    if (!camera.project(s, 0, x0, y0) || !camera.project(s, hours, x1, y1)) continue;
    const int steps = std::clamp(static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 3), 1, 400);
    std::vector<std::pair<double, double>> path;
    for (int i = 0; i <= steps; ++i) {
      double x, y;
      if (camera.project(s, hours * i / steps, x, y)) path.emplace_back(x, y);
    }
    const auto g = static_cast<float>(gain * seconds);
    const Rgb total{s.light.r * g, s.light.g * g, s.light.b * g};
    if (path.size() < 2 || std::hypot(x1 - x0, y1 - y0) < 0.5)
      deposit(sky, x0, y0, total);
    else
      traceLight(sky, path, total);
  }
  // Seeing and the lens spread each point over a pixel or two.
  photo::blur(sky, 0.7 * kPixelScale / 2);
  return sky;
}

// The Milky Way's diffuse glow: the faint crowd, blurred, in a band.
Image milkyWayGlow(const SkyCamera& camera, double gain) {
  const auto crowd = starCatalogue(907, 60000, 1.0);
  Image glowLayer = starLight(camera, crowd, 1, gain);
  photo::blur(glowLayer, 9.0 * kPixelScale);
  return glowLayer;
}

// Turns a daylight photo into the same place at night: the land dark and
// bluish (lit by the sky alone), the sky's pixels (mask 1) replaced.
Image nightLand(const Image& day, const std::vector<float>& skyMask, float level) {
  Image out = day;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float* p = out.at(x, y);
      const float land = 1 - skyMask[static_cast<std::size_t>(y) * out.width + x];
      const float l = luminance(p);
      // Colour fades in dim light: mostly the luminance, a little blue.
      p[0] = (0.5f * p[0] + 0.5f * l) * 0.8f * level * land;
      p[1] = (0.5f * p[1] + 0.5f * l) * 0.9f * level * land;
      p[2] = (0.5f * p[2] + 0.5f * l) * 1.3f * level * land;
      p[3] = 1;
    }
  return out;
}

// The sky's pixels of a daylight photo: blue or bright pixels reached from
// the top edge without crossing the land. With `coolClouds`, a bright pixel
// counts only when it is no warmer than white cloud, so that pale sunlit
// stone touching the sky stays land.
std::vector<float> blueSkyMask(const Image& day, bool coolClouds = false) {
  const int w = day.width, hgt = day.height;
  const auto skyLike = [&](int x, int y) {
    const float* p = day.at(x, y);
    const float sum = p[0] + p[1] + p[2] + 1e-6f, l = luminance(p);
    return (p[2] / sum > 0.4f && l > 0.05f) || (l > 0.3f && (!coolClouds || p[2] > 0.92f * p[0]));
  };
  std::vector<char> seen(static_cast<std::size_t>(w) * hgt, 0);
  std::vector<int> stack;
  for (int x = 0; x < w; ++x)
    if (skyLike(x, 0)) {
      seen[static_cast<std::size_t>(x)] = 1;
      stack.push_back(x);
    }
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % w, y = i / w;
    const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; ++k) {
      if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= hgt) continue;
      const std::size_t j = static_cast<std::size_t>(ny[k]) * w + nx[k];
      if (seen[j] || !skyLike(nx[k], ny[k])) continue;
      seen[j] = 1;
      stack.push_back(static_cast<int>(j));
    }
  }
  Image mask(w, hgt);
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) mask.at(x, y)[0] = seen[static_cast<std::size_t>(y) * w + x] ? 1.0f : 0.0f;
  photo::blur(mask, 0.6 * kPixelScale);
  std::vector<float> out(static_cast<std::size_t>(w) * hgt);
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y) * w + x] = mask.at(x, y)[0];
  return out;
}

// The night sky's own faint light: airglow, brighter towards the horizon.
void airglow(Image& image, const std::vector<float>& skyMask, double horizonShare, Rgb top, Rgb low) {
  for (int y = 0; y < image.height; ++y) {
    const float t = static_cast<float>(std::clamp(y / (horizonShare * image.height), 0.0, 1.0));
    const float k = t * t;
    for (int x = 0; x < image.width; ++x) {
      const float m = skyMask[static_cast<std::size_t>(y) * image.width + x];
      float* p = image.at(x, y);
      p[0] += m * (top.r + (low.r - top.r) * k);
      p[1] += m * (top.g + (low.g - top.g) * k);
      p[2] += m * (top.b + (low.b - top.b) * k);
    }
  }
}

void addMasked(Image& image, const Image& light, const std::vector<float>& mask) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float m = mask[static_cast<std::size_t>(y) * image.width + x];
      float* p = image.at(x, y);
      const float* q = light.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] += m * q[c];
    }
}

// The night sky over the hills with their bare trees, 20 s at 24 mm, f/2 and
// ISO 3200: 500 / 24 keeps the stars points; looking south on a summer
// night at the Milky Way's band. With `torch`, the trees were lit for a moment by a torch.
void drawStarsOverHills(cairo_t* cr, double w, double h, bool torch) {
  const Image day = cropped(photo::load(kHills), torch ? 0.78 : 0.55, 0.62, torch ? 0.7 : 1.0);
  const auto sky = blueSkyMask(day);
  Image image = nightLand(day, sky, 0.06f);
  if (torch) {
    // A warm torch from the left of the camera, brightest on the nearest trees.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const float land = 1 - sky[static_cast<std::size_t>(y) * image.width + x];
        const double dx = (x - 0.62 * image.width) / (0.35 * image.width);
        const double dy = (y - 0.62 * image.height) / (0.3 * image.height);
        const float beam = static_cast<float>(0.5 * std::exp(-(dx * dx + dy * dy)));
        const float* d = day.at(x, y);
        float* p = image.at(x, y);
        p[0] += land * beam * d[0] * 1.1f;
        p[1] += land * beam * d[1] * 0.85f;
        p[2] += land * beam * d[2] * 0.55f;
      }
  }
  airglow(image, sky, 0.62, {0.01f, 0.014f, 0.03f}, {0.04f, 0.04f, 0.05f});
  const SkyCamera camera{47, torch ? 195.0 : 178.0, 24, torch ? 35.0 : 24.0, image.width, image.height, 17.6};
  addMasked(image, milkyWayGlow(camera, 7.0), sky);
  addMasked(image, starLight(camera, starCatalogue(torch ? 611 : 601, 9000, 0.35), 20, 0.6), sky);
  develop(cr, image, w, h, 3200, torch ? 612 : 602, 0.3, 1.0);
}

// Star trails over a lake: one exposure of an hour at 16 mm looking north,
// the pole star a third of the way up; each star draws 15 degrees of its
// circle about it, doubled in the still water.
void drawStarTrailsOverLake(cairo_t* cr, double w, double h) {
  const Image dusk = cropped(photo::load(plasma("summer_1am")), 0.5, 0.5, 1.0);
  const double horizon = 0.655;
  const int horizonRow = static_cast<int>(horizon * dusk.height);
  std::vector<float> sky(static_cast<std::size_t>(dusk.width) * dusk.height, 0.0f);
  for (int y = 0; y < horizonRow; ++y)
    for (int x = 0; x < dusk.width; ++x) {
      // The far shore's trees stand darker than the sky above the horizon.
      const float l = luminance(dusk.at(x, y));
      sky[static_cast<std::size_t>(y) * dusk.width + x] =
          y < horizonRow - 0.08 * dusk.height ? 1.0f : std::clamp((l - 0.05f) / 0.1f, 0.0f, 1.0f);
    }
  Image image(dusk.width, dusk.height);
  // The last of the dusk in the sky, the water and the reeds as the scene gives them, very dim.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float* d = dusk.at(x, y);
      float* p = image.at(x, y);
      const float k = y < horizonRow ? 0.02f : 0.018f;
      p[0] = d[0] * k * 0.7f;
      p[1] = d[1] * k * 0.8f;
      p[2] = d[2] * k * 1.2f;
      p[3] = 1;
    }
  const SkyCamera camera{52, 0, 52 - 26, 16, image.width, image.height};
  Image trails = starLight(camera, starCatalogue(701, 7000, 0.2), 3600, 0.012);
  glow(trails, 2.0 * kPixelScale, 0.4f);
  addMasked(image, trails, sky);
  // The still water doubles the sky, a little darker and softened by ripples.
  for (int y = horizonRow; y < image.height; ++y) {
    const int src = 2 * horizonRow - y;
    if (src < 0) continue;
    for (int x = 0; x < image.width; ++x) {
      const float* d = dusk.at(x, y);
      const float water = std::clamp(luminance(d) / 0.18f, 0.0f, 1.0f);  // the reeds reflect nothing
      const float* q = trails.at(x, src);
      float* p = image.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] += 0.45f * water * q[c];
    }
  }
  develop(cr, image, w, h, 200, 702, 0.25, 1.0);
}

// --- lightning ----------------------------------------------------------------------------

void bolt(Random& rnd, std::vector<std::vector<std::pair<double, double>>>& strokes, double x, double y,
          double groundY, double spread, int depth, double energy, std::vector<double>& energies) {
  std::vector<std::pair<double, double>> path{{x, y}};
  double dir = rnd.uniform(-0.35, 0.35);
  while (y < groundY) {
    const double step = rnd.uniform(6, 16) * kPixelScale;
    dir = std::clamp(dir + rnd.uniform(-0.55, 0.55), -0.9, 0.9);
    x += std::sin(dir) * step * spread;
    y += std::cos(dir) * step;
    path.emplace_back(x, y);
    if (depth < 3 && rnd.uniform(0, 1) < 0.06) {
      // A branch that dies away before the ground.
      bolt(rnd, strokes, x, y, y + rnd.uniform(60, 200) * kPixelScale, spread * 1.2, depth + 1, energy * 0.25,
           energies);
    }
  }
  strokes.push_back(path);
  energies.push_back(energy);
}

// A strike from the storm's base to the fields, from a car at the roadside:
// the clouds light up from inside around the channel, the branches fade.
void drawLightningStorm(cairo_t* cr, double w, double h) {
  const Image day = cropped(photo::load(kStorm), 0.5, 0.5, 1.0);
  Image image = day;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      p[0] *= 0.22f;
      p[1] *= 0.24f;
      p[2] *= 0.3f;
      p[3] = 1;
    }
  Random rnd(811);
  std::vector<std::vector<std::pair<double, double>>> strokes;
  std::vector<double> energies;
  const double top = 0.4 * image.height, ground = 0.6 * image.height;
  bolt(rnd, strokes, 0.78 * image.width, top, ground, 0.8, 0, 1.0, energies);
  Image channel(image.width, image.height);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const double length = strokes[i].size() * 11.0 * kPixelScale;
    const auto e = static_cast<float>(energies[i] * length * 9.0);
    traceLight(channel, strokes[i], {e * 0.85f, e * 0.88f, e * 1.0f});
  }
  Image core = channel;
  photo::blur(core, 1.1 * kPixelScale);
  // The cloud base around the channel, lit from inside: a wide glow
  // multiplied by the cloud's own texture.
  Image wide = channel;
  photo::blur(wide, 70.0 * kPixelScale);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      const float* d = day.at(x, y);
      const float* g = wide.at(x, y);
      const float cloud = y < ground ? 1.0f : 0.25f;
      for (int c = 0; c < 3; ++c) p[c] += cloud * g[c] * 22.0f * (0.3f + d[c]);
    }
  add(image, core);
  glow(core, 5.0 * kPixelScale, 0.6f);
  add(image, core, 0.5f);
  develop(cr, image, w, h, 200, 812, 0.25, 1.0);
}

// --- long exposures of moving lights -----------------------------------------------------

// Fireworks over the river town at night: the shutter open from the launch
// to the end of the bursts, about 6 s; each spark's trace is its flight,
// falling under gravity and dimming as it cools; the river doubles them.
void drawFireworksOverRiver(cairo_t* cr, double w, double h) {
  const Image night = cropped(photo::load(kBridge), 0.5, 0.62, 1.0);
  Image image = night;
  setAlpha(image);
  Image sparks(image.width, image.height);
  Random rnd(911);
  const double waterRow = 0.8 * image.height;
  struct Burst {
    double x, y, radius;
    Rgb colour;
  };
  const Burst bursts[] = {{0.7, 0.4, 0.1, {1.0f, 0.35f, 0.2f}},
                          {0.88, 0.45, 0.08, {0.35f, 0.75f, 1.0f}},
                          {0.55, 0.52, 0.055, {1.0f, 0.8f, 0.35f}}};
  for (const Burst& b : bursts) {
    const double cx = b.x * image.width, cy = b.y * image.height, r = b.radius * image.width;
    // The shell's climb, a faint rising trace.
    traceLight(sparks, {{cx + 8, waterRow}, {cx, cy}}, {0.6f, 0.45f, 0.25f});
    for (int s = 0; s < 90; ++s) {
      // A direction on the sphere, seen from the side.
      const double phi = rnd.uniform(0, 2 * pi), cosT = rnd.uniform(-1, 1);
      const double vx = std::sqrt(1 - cosT * cosT) * std::cos(phi),
                   vy = std::sqrt(1 - cosT * cosT) * std::sin(phi);
      std::vector<std::pair<double, double>> path;
      const double life = rnd.uniform(0.8, 1.0);
      for (int i = 0; i <= 60; ++i) {
        const double t = life * i / 60;
        // Drag slows the sparks; gravity pulls them down.
        const double reach = r * (1 - std::exp(-3 * t)) / (1 - std::exp(-3.0));
        path.emplace_back(cx + vx * reach, cy - vy * reach + 0.35 * r * t * t);
      }
      // Cooling: the later half of the path gathers less light.
      const auto k = static_cast<float>(0.5 * r);
      std::vector<std::pair<double, double>> early(path.begin(), path.begin() + 31),
          late(path.begin() + 30, path.end());
      traceLight(sparks, early, {b.colour.r * k, b.colour.g * k, b.colour.b * k});
      traceLight(sparks, late, {b.colour.r * k * 0.3f, b.colour.g * k * 0.3f, b.colour.b * k * 0.3f});
    }
  }
  photo::blur(sparks, 0.6 * kPixelScale);
  Image halo = sparks;
  photo::blur(halo, 30.0 * kPixelScale);
  add(image, sparks);
  add(image, halo, 1.5f);
  // The river: the bursts mirrored below the far bank, stretched by ripples.
  Image reflection(image.width, image.height);
  for (int y = static_cast<int>(waterRow); y < image.height; ++y) {
    const int src = static_cast<int>(2 * waterRow - y);
    if (src < 0) continue;
    for (int x = 0; x < image.width; ++x) std::copy_n(sparks.at(x, src), 4, reflection.at(x, y));
  }
  Image ripples = photo::blurByRow(
      reflection, [](int) { return 4.0 * kPixelScale; }, 1);
  add(image, ripples, 0.35f);
  develop(cr, image, w, h, 100, 912, 0.2, 1.0);
}

// Zoom blur over the lit bridge at night, 1/2 s on a tripod: the zoom ring
// turned from 35 to 42 mm during the exposure; with `holdShare` of it spent
// before the ring turned, the bridge also stands sharp.
void drawZoomBridge(cairo_t* cr, double w, double h, double holdShare) {
  Image sharp = cropped(photo::load(kBridge), 0.42, 0.45, 0.8);
  setAlpha(sharp);
  Image image = zoomBlur(sharp, 1.0, 42.0 / 35.0, holdShare, 0.5, 0.45);
  develop(cr, image, w, h, 100, 922, 0.2, 1.1);
}

// Light painting in a forest at night: 30 s at f/8, ISO 100; a torch swung
// in loops above the path leaves its trace, and lights the trunks near it a
// little; the person who held it kept moving and left none.
void drawTorchLoops(cairo_t* cr, double w, double h) {
  const Image day = cropped(photo::load(plasma("Path")), 0.5, 0.5, 1.0);
  Image image = day;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      p[0] *= 0.02f;
      p[1] *= 0.025f;
      p[2] *= 0.04f;
      p[3] = 1;
    }
  // The torch's path: loops along a spring, as an arm makes walking sideways.
  std::vector<std::pair<double, double>> path;
  const double cx = 0.68 * image.width, cy = 0.6 * image.height;
  for (int i = 0; i <= 2400; ++i) {
    const double t = i / 2400.0;
    const double a = t * 2 * pi * 7;
    const double rx = 0.09 * image.width, ry = 0.18 * image.height;
    path.emplace_back(cx + (t - 0.5) * 0.4 * image.width + rx * std::cos(a),
                      cy + ry * std::sin(a) * (0.8 + 0.2 * t));
  }
  Image light(image.width, image.height);
  traceLight(light, path, {26000, 15000, 7000});
  photo::blur(light, 0.9 * kPixelScale);
  // The trunks near the loops catch some of the torch's light.
  Image spill = light;
  photo::blur(spill, 60.0 * kPixelScale);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      const float* d = day.at(x, y);
      const float* s = spill.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] += 6.0f * s[c] * d[c];
    }
  add(image, light);
  glow(light, 4.0 * kPixelScale, 0.5f);
  add(image, light, 0.4f);
  develop(cr, image, w, h, 100, 932, 0.25, 1.0);
}

// Painting a building with light: during 30 s a torch swept in even passes
// over the château's front lights it warmly; the sky stays dark blue.
void drawPaintedCastle(cairo_t* cr, double w, double h) {
  const Image day = cropped(photo::load(kCastle), 0.5, 0.55, 1.0);
  const auto sky = blueSkyMask(day, true);
  Image image = nightLand(day, sky, 0.01f);
  airglow(image, sky, 0.6, {0.002f, 0.003f, 0.009f}, {0.006f, 0.008f, 0.018f});
  // The passes: wide horizontal sweeps at four heights over the front,
  // brighter near the middle where each pass lingered.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float land = 1 - sky[static_cast<std::size_t>(y) * image.width + x];
      double beam = 0;
      for (int pass = 0; pass < 4; ++pass) {
        const double py = (0.42 + 0.13 * pass) * image.height;
        const double dy = (y - py) / (0.09 * image.height);
        const double dx = (x - 0.5 * image.width) / (0.38 * image.width);
        beam += std::exp(-dy * dy) * std::exp(-dx * dx * dx * dx);
      }
      const float* d = day.at(x, y);
      float* p = image.at(x, y);
      const auto k = static_cast<float>(0.45 * beam * land);
      p[0] += k * d[0] * 1.15f;
      p[1] += k * d[1] * 0.9f;
      p[2] += k * d[2] * 0.6f;
    }
  addMasked(image,
            starLight({48, 200, 30, 24, image.width, image.height}, starCatalogue(941, 3000, 0.2), 30, 0.01),
            sky);
  develop(cr, image, w, h, 100, 942, 0.3, 1.0);
}

// A racing car at a corner, coming towards the camera and rolling into the
// bend, the grandstand behind out of focus; and the same kind of car panned
// at 1/60 s, sharp against the streaked trackside.
void drawRaceCorner(cairo_t* cr, double w, double h) {
  develop(cr, racecar::corner(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale), kBallpark), w,
          h, 200, 252, 0.15);
}

void drawPanning(cairo_t* cr, double w, double h) {
  develop(cr,
          racecar::panning(static_cast<int>(W * kPixelScale), static_cast<int>(H * kPixelScale), kBallpark,
                           1.0 / 60),
          w, h, 100, 262, 0.15);
}

// --- the table --------------------------------------------------------------------------

template <class F, class... A>
DrawFunction bind(F f, A... args) {
  return [=](cairo_t* cr, double w, double h) { f(cr, w, h, args...); };
}

std::vector<Picture> pictures() {
  return {
      {"images/port1.jpg", 1140, 722, lowPortrait(kHopper, true, 0.92)},
      {"images/port2.jpg", 1140, 722, portrait(kHopper, 0.0, 0.0, 1.0, false, 1.0)},
      {"images/wed3.jpg", 1140, 722, drawWeddingCouple},
      {"images/wed.jpg", 1140, 722, drawRings},
      {"images/wed1.jpg", 1140, 722, drawChurch},
      {"images/grp1.jpg", 1140, 722, filled(kOrchestra, 0.5, 0.5, 1.0, 1.05)},
      // Framed from the top of the photo so that the players' heads stand below
      // the slide's text.
      {"images/grp2.jpg", 1140, 722, filled(kStagePlay, 0.5, 0.0, 0.8, 1.1)},
      {"images/grp3.jpg", 1140, 722, drawStageBand},
      {"images/self.jpg", 1140, 722, portrait(kCameraman, 0.0, 0.0, 1.0, false, 1.0)},
      {"images/child3.jpg", 1140, 722, filled(kRiverLap, 0.5, 0.5, 1.0, 1.0)},
      {"images/child1.jpg", 1140, 722, drawChildren},
      {"images/child2.jpg", 1140, 722, drawCreekBoy},
      {"images/stad1.jpg", 1140, 722, drawPlayers},
      {"images/stad.jpg", 1140, 722, filled(kBallpark, 0.5, 0.5, 1.0, 1.0)},
      {"images/race.jpg", 1140, 722, drawRaceCorner},
      {"images/race2.jpg", 1140, 722, drawPanning},
      {"images/extrm.jpg", 1140, 722, drawSkiJump},
      {"images/extrm3.jpg", 1140, 722, drawBikeJump},
      {"images/extrm1.jpg", 1140, 722, drawSurfer},
      {"images/ind.jpg", 1140, 722, drawPoolShot},
      {"images/foot.jpg", 1140, 722, drawHall},
      {"images/pers.jpg", 1140, 722, drawPinchedTower},
      {"images/star.jpg", 1140, 722, bind(drawStarsOverHills, false)},
      {"images/star2.jpg", 1140, 722, bind(drawStarsOverHills, true)},
      {"images/lpaint.jpg", 1140, 722, drawTorchLoops},
      {"images/lght.jpg", 1140, 722, drawPaintedCastle},
      {"images/fire.jpg", 1140, 722, drawFireworksOverRiver},
      {"images/zoom1.jpg", 1140, 722, bind(drawZoomBridge, 0.0)},
      {"images/zoom2.jpg", 1140, 722, bind(drawZoomBridge, 0.4)},
      {"images/minf.jpg", 1140, 722, drawMiniatureFort},
      {"images/smile.jpg", 1140, 722, lowPortrait(kAstronaut, true, 0.78)},
      {"images/rule15feet.jpg", 1140, 722, drawAstronautPortrait},
      {"images/inpromptu.jpg", 1140, 722, candid},
      {"images/startrail.jpg", 1140, 722, drawStarTrailsOverLake},
      {"images/lightning.jpg", 1140, 722, drawLightningStorm},
  };
}
const GroupRegistration registration{Group{"tippeople", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
