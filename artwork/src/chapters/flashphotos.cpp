// The flash lesson's backgrounds, camera displays and rendered photos: light
// in each render is worked out as it falls (flash light by the inverse-square
// law from the flash at the camera, ambient light even), then developed to
// sRGB, so the near person is as much brighter as the law says.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "portrait.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

void drawLight4(cairo_t* cr, double w, double h) { backdrop(cr, w, h, 404, 0.8, 0.22); }
void drawFlashBlank(cairo_t* cr, double w, double h) { backdrop(cr, w, h, 417, 0.3, 0.3); }

// The camera's backlit display in its bezel on the body: the body's painted
// metal around, a dark bevelled bezel lit along its top edge, the screen
// with a shadow under the bezel and a faint glare on its glass.
void lcd(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x2e3036)}, {1, hex(0x121316)}}));
  roundedRect(cr, 6, 6, w - 12, h - 12, 15);
  fillWith(cr, linearGradient(0, 6, 0, h - 6, {{0, hex(0x050607)}, {1, hex(0x1c1e22)}}));
  roundedRect(cr, 6.5, 6.5, w - 13, h - 13, 14.5);
  fillWith(cr, linearGradient(0, 6, 0, h - 6, {{0, hex(0x5a5f68, 0.9)}, {0.5, hex(0x2a2d33, 0.4)}, {1, hex(0x000000, 0.6)}}));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SavedState saved{cr};
  roundedRect(cr, 13, 13, w - 26, h - 26, 9);
  cairo_clip_preserve(cr);
  fillWith(cr, linearGradient(0, 13, 0, h - 13, {{0, hex(0x14221f)}, {1, hex(0x1d2d2a)}}));
  cairo_rectangle(cr, 13, 13, w - 26, 16);
  fillWith(cr, linearGradient(0, 13, 0, 29, {{0, hex(0x000000, 0.45)}, {1, hex(0x000000, 0)}}));
  cairo_move_to(cr, w * 0.35, 13);
  cairo_line_to(cr, w * 0.62, 13);
  cairo_line_to(cr, w * 0.22, h - 13);
  cairo_line_to(cr, 13 - w * 0.05, h - 13);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(w * 0.2, 0, w * 0.55, 0,
                              {{0, hex(0xffffff, 0)}, {0.5, hex(0xffffff, 0.05)}, {1, hex(0xffffff, 0)}}));
}

// A readout in segments with its unlit segments faintly behind.
void segments(cairo_t* cr, std::string_view value, std::string_view unlit, double x, double baseline,
              double size, Color ink) {
  text(cr, unlit, x, baseline, {Font::Segments, size, ink.alpha(0.07)});
  text(cr, value, x, baseline, {Font::Segments, size, ink});
}

// The camera's display in P with the flash on.
void drawPModeFlash(cairo_t* cr, double w, double h) {
  lcd(cr, w, h);
  const Color seg = hex(0xd8f0e6);
  fillRoundedRect(cr, 28, 28, 56, 56, 8, seg);
  textCentered(cr, "P", 56, 56, {Font::SansBold, 40, hex(0x1b2a2a), Align::Center});
  boltIcon(cr, 178, 56, 50, palette::amberLight);
  segments(cr, "1/60", "8/88", 28, 150, 40, seg);
  segments(cr, "F4.0", "88.8", 28, 205, 40, seg);
}

// Flash exposure compensation on the display: a scale from -3 to +3 at -1.
void drawFec(cairo_t* cr, double w, double h) {
  lcd(cr, w, h);
  const Color seg = hex(0xd8f0e6);
  boltIcon(cr, 60, 70, 56, palette::amberLight);
  text(cr, "±", 80, 96, {Font::SansBold, 30, seg});
  segments(cr, "-1.0", "88.8", 150, 96, 46, seg);
  const double x0 = 60;
  const double x1 = w - 60;
  const double y = 170;
  cairo_set_line_width(cr, metrics::line);
  setColor(cr, seg);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
  for (int i = 0; i <= 18; ++i) {
    const double x = x0 + (x1 - x0) * i / 18;
    const double len = i % 3 == 0 ? 14 : 7;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - len);
  }
  cairo_stroke(cr);
  const std::array<const char*, 7> marks{"-3", "-2", "-1", "0", "+1", "+2", "+3"};
  for (std::size_t i = 0; i < 7; ++i) {
    text(cr, marks[i], x0 + (x1 - x0) * static_cast<double>(i) / 6, y + 30,
         {Font::SansBold, 17, seg, Align::Center});
  }
  const double mx = x0 + (x1 - x0) * 2 / 6;
  pointerUp(cr, mx, y + 4, 8, 10, palette::amber);
}

// A portrait in bright sun at a wide aperture, over a real photo: a man at
// his tripod on a playing field, taken sharp throughout. The man and the
// tripod (found by their darkness against the sky and the grass, and by the
// tripod's legs) stay as they are; everything else is blurred as an 85 mm
// lens at f/2 focused on him at 2.5 m blurs it: the grass row by row by its
// distance, the buildings and the sky as far away.
constexpr const char* kCameraman = "usr/lib/python3/dist-packages/skimage/data/camera.png";

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void drawFlashDepth(cairo_t* cr, double w, double h) {
  photo::Image src = photo::load(kCameraman);
  const int sw = src.width, sh = src.height;
  const double k = sw / 512.0;  // the shapes below are placed on the 512-pixel photo
  const double horizon = 235 * k;
  // The tripod: its column, legs and handle, as (x0, y0, x1, y1, half width);
  // its metal is told from the grass by being brighter or darker.
  const double tripod[][5] = {{292, 190, 293, 482, 4},  {283, 330, 233, 512, 4}, {305, 330, 401, 512, 4},
                              {288, 340, 250, 500, 3.5}, {282, 318, 337, 302, 4}, {250, 470, 390, 470, 3}};
  std::vector<float> mask(static_cast<std::size_t>(sw) * sh);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const float v = photo::toSrgb(src.at(x, y)[1]) * 255;
      const double ux = x / k, uy = y / k;
      bool subject;
      if (ux >= 255 && ux <= 326 && uy >= 138 && uy <= 188) {
        subject = true;  // the video camera
      } else if (y < horizon) {  // against the sky and the far buildings
        // Between the hands only the black gloves are his: the buildings
        // behind them are grey.
        const bool hands = (ux > 240 && uy > 188) || ux > 326;
        subject = ux > 30 && ux < 334 && uy > 55 && v < (hands ? 80 : 170);
      } else {  // against the grass
        subject = v < 118;
      }
      for (const auto& t : tripod)
        if (segmentDistance(ux, uy, t[0], t[1], t[2], t[3]) < t[4] && (v > 172 || v < 128)) subject = true;
      mask[static_cast<std::size_t>(y) * sw + x] = subject ? 1.0f : 0.0f;
    }
  // A soft edge, as the lens draws it.
  photo::Image soft(sw, sh);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      float* p = soft.at(x, y);
      p[0] = p[1] = p[2] = p[3] = mask[static_cast<std::size_t>(y) * sw + x];
    }
  photo::blur(soft, 0.8 * k);
  // The background alone (the man cut out), blurred by its distance, then
  // divided by its own coverage so that the man's darkness does not bleed in.
  photo::Image back(sw, sh);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const float keep = 1 - mask[static_cast<std::size_t>(y) * sw + x];
      const float* s = src.at(x, y);
      float* p = back.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] = s[c] * keep;
      p[3] = keep;
    }
  const photo::Camera lens{85, 36, 2.5, 2};
  const double pxPerMm = sw / 36.0;
  const double farSigma = photo::sigmaForDisc(photo::blurCircleMm(lens, 1000) * pxPerMm);
  photo::Image blurred = photo::blurByRow(
      back,
      [&](int y) {
        if (y <= horizon + 2) return farSigma;
        // The ground 1.5 m below the lens: a row's distance from its angle
        // below the horizon (the photo is 512 pixels across 24 degrees).
        const double angle = (y - horizon) / sw * 24 * 3.14159265 / 180;
        const double d = 1.5 / std::tan(angle);
        return photo::sigmaForDisc(photo::blurCircleMm(lens, d) * pxPerMm);
      },
      24);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      float* b = blurred.at(x, y);
      const float* s = src.at(x, y);
      const float a = soft.at(x, y)[3];
      const float cover = std::max(b[3], 1e-4f);
      for (int c = 0; c < 3; ++c) b[c] = s[c] * a + b[c] / cover * (1 - a);
      b[3] = 1;
    }
  // The part that fills the picture: the man's head to the tripod's feet.
  const double cropW = sw;
  const double cropH = cropW * h / w;
  photo::Image image = photo::crop(blurred, 0, 40 * k, cropW, cropH, static_cast<int>(w * kPixelScale),
                                   static_cast<int>(h * kPixelScale));
  photo::Development dev;
  dev.vignette = 0.15;
  photo::present(cr, image, w, h, dev);
}

// The stage photo that stands for a flash-lit group: bright figures before a
// dark room.
constexpr const char* kStagePlay =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_world_music/resource/music/italy.webp";
// The crop of it the sync pictures show: the group from the knees up.
constexpr double kStageX = 0.47, kStageY = 0.5, kStageZoom = 0.62;

// The flash lit only the top `lit` share of the frame (the part the slit had
// uncovered when it fired); below it only the dim ambient light registered,
// five stops less. The slit's edge is soft: the curtain moves while the flash
// dies away.
void darkenBelowSlit(photo::Image& image, double lit) {
  const int ph = image.height;
  const double edge = lit * ph;
  const double soft = 0.06 * ph;
  for (int y = 0; y < ph; ++y) {
    const double t = std::clamp((y - edge) / soft, 0.0, 1.0);
    const float light = static_cast<float>(1.0 - t * (1.0 - 1.0 / 32));
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] *= light;
      p[3] = 1;
    }
  }
}

// Shutter speeds from slow to fast, each frame the same flash photo: lit whole
// up to the sync speed, then a growing dark band.
void drawSyncSpeed(cairo_t* cr, double w, double h) {
  setColor(cr, palette::charcoal);
  cairo_paint(cr);
  const std::array<const char*, 7> speeds{"1/30", "1/60", "1/125", "1/250", "1/500", "1/1000", "1/2000"};
  const std::array<double, 7> dark{0, 0, 0, 0, 0.3, 0.55, 0.75};
  const double fw = 100;
  const double fh = 66;
  const double gap = (w - 7 * fw) / 8;
  const photo::Image stage = photo::load(kStagePlay);
  for (std::size_t i = 0; i < 7; ++i) {
    const double x = gap + static_cast<double>(i) * (fw + gap);
    const double y = 14;
    photo::Image frame = photo::framed(stage, fw, fh, kStageX, kStageY, kStageZoom);
    // The slit's edge shows only where part of the frame was missed.
    if (dark[i] > 0) darkenBelowSlit(frame, 1 - dark[i]);
    {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      photo::present(cr, frame, fw, fh, photo::Development{});
      cairo_restore(cr);
    }
    cairo_rectangle(cr, x + 0.5, y + 0.5, fw - 1, fh - 1);
    setColor(cr, i == 3 ? palette::amber : palette::slate);
    cairo_set_line_width(cr, i == 3 ? 3 : 1);
    cairo_stroke(cr);
    text(cr, speeds[i], x + fw / 2, y + fh + 26,
         {Font::SansBold, 17, i == 3 ? palette::amber : palette::paper, Align::Center});
  }
  const double sx = gap + 3 * (fw + gap) + fw / 2;
  // Each label may use two frames' width: the labelled frames are two apart.
  const double room = 2 * (fw + gap) - 12;
  text(cr, say("Sync speed"), sx, h - 12, {Font::SansBold, 15, palette::amber, Align::Center, 0, room});
  text(cr, say("Whole frame lit"), gap + (fw + gap) * 1 + fw / 2, h - 12,
       {Font::SansSemibold, 14, palette::good, Align::Center, 0, room});
  text(cr, say("Dark band"), gap + (fw + gap) * 5 + fw / 2, h - 12,
       {Font::SansSemibold, 14, palette::bad, Align::Center, 0, room});
}

// A flash photo at 1/1000 s with a sync speed of 1/250 s: the flash lit only
// the part of the sensor the slit uncovered, the top 55 %.
void drawSyncExceeded(cairo_t* cr, double w, double h) {
  photo::Image image = photo::framed(kStagePlay, w, h, kStageX, kStageY, kStageZoom);
  darkenBelowSlit(image, 0.55);
  photo::Development dev;
  dev.vignette = 0.15;
  photo::present(cr, image, w, h, dev);
}

// The two curtains sliding down over the sensor, with the slit between.
void drawSliding(cairo_t* cr, double w, double h) {
  (void)h;
  setColor(cr, palette::charcoal);
  cairo_paint(cr);
  const double x = 40;
  const double y = 30;
  const double sw = w - 80;
  const double sh = 200;
  cairo_rectangle(cr, x, y, sw, sh);
  setColor(cr, palette::amberLight);
  cairo_fill(cr);
  cairo_rectangle(cr, x, y, sw, 70);
  setColor(cr, palette::graphite.lighter(0.12));
  cairo_fill(cr);
  cairo_rectangle(cr, x, y + 120, sw, sh - 120);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, x, y + 70 - i * 17);
    cairo_line_to(cr, x + sw, y + 70 - i * 17);
    cairo_move_to(cr, x, y + 120 + i * 20);
    cairo_line_to(cr, x + sw, y + 120 + i * 20);
  }
  setColor(cr, palette::night.alpha(0.5));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, x, y, sw, sh);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  textCentered(cr, say("Slit"), w / 2, y + 95,
               {Font::SansBold, 18, palette::night, Align::Center, 0, sw - 10});
  text(cr, say("2nd curtain"), w / 2, y + 40,
       {Font::SansSemibold, 14, palette::paper, Align::Center, 0, sw - 10});
  text(cr, say("1st curtain"), w / 2, y + 170,
       {Font::SansSemibold, 14, palette::paper, Align::Center, 0, sw - 10});
  cairo_move_to(cr, w / 2, y + sh + 20);
  cairo_line_to(cr, w / 2, y + sh + 50);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, w / 2, y + sh + 62);
  cairo_line_to(cr, w / 2 - 8, y + sh + 48);
  cairo_line_to(cr, w / 2 + 8, y + sh + 48);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// An orchestra lit by a flash at the camera, over a photo of it taken in even
// stage light: each row gets the light the inverse-square law gives at its
// distance, the front desks at 3 m, the woodwinds about 6 m and the brass on
// the risers 9 m away (a quarter and a ninth of the front's light), the empty
// seats behind darker still; the hall's own light is a fiftieth of the flash
// at the front. A row's distance follows from its height in the photo, as on
// a floor seen from above: d = 3 m * (380 + 25) / (y + 25), with y the photo
// row of the heads at that depth (the front desks' heads at 380, the brass's
// at 110, on the 613-row photo).
constexpr const char* kOrchestra =
    "usr/share/gcompris-qt/resources/gcompris/src/activities/explore_world_music/resource/music/orchestra.webp";

void drawFlashDistance(cairo_t* cr, double w, double h) {
  photo::Image src = photo::load(kOrchestra);
  const double k = src.height / 613.0;
  for (int y = 0; y < src.height; ++y) {
    const double d = 3.0 * (380 + 25) / (y / k + 25);
    const float light = static_cast<float>(std::min(2.0, (3.0 / d) * (3.0 / d)) + 1.0 / 50);
    for (int x = 0; x < src.width; ++x) {
      float* p = src.at(x, y);
      for (int c = 0; c < 3; ++c) p[c] *= light;
    }
  }
  // The players from the front desks to the brass, the conductor in the middle.
  photo::Image image = photo::framed(src, w, h, 0.5, 0.5, 1);
  photo::Development dev;
  dev.vignette = 0.1;
  photo::present(cr, image, w, h, dev);
}

// The sitters' heads, in picture units: clear of the slide's text on the left.
constexpr std::array<double, 2> kFillX{735, 975};

// Two friends on a beach, each photographed by the same camera: she without
// the flash (left, a crossed-out flash mark), he with fill flash from the
// camera (right). Midday sun high and to one side throws hard shadows under
// the brow, the nose and the chin, which the fill lifts while the sun still
// models the face; with the sun behind them (`backlit`) only the sky lights
// the faces, dark against the bright beach, until the flash lights them and
// the sun just rims the hair and the shoulders.
std::array<portrait::Sitter, 2> beachFriends() {
  portrait::Sitter her;
  her.yawDeg = -10;
  her.bodyYawDeg = -18;
  her.rollDeg = 3;
  her.skin = {0.53f, 0.36f, 0.27f};
  her.hair = {0.07f, 0.04f, 0.022f};
  her.clothes = {0.52f, 0.12f, 0.08f};
  her.iris = {0.07f, 0.09f, 0.06f};
  her.longHair = true;
  her.hairPart = 0.022;
  her.faceWidth = 0.95;
  her.jaw = 0.84;
  her.nose = 0.9;
  her.neck = 0.86;
  her.shoulders = 0.86;
  portrait::Sitter him;
  him.yawDeg = 9;
  him.bodyYawDeg = 16;
  him.pitchDeg = 2;
  him.skin = {0.45f, 0.29f, 0.2f};
  him.hair = {0.16f, 0.1f, 0.05f};
  him.clothes = {0.17f, 0.25f, 0.38f};
  him.iris = {0.12f, 0.07f, 0.03f};
  him.hairPart = -0.028;
  him.faceWidth = 0.97;
  him.jaw = 1.02;
  him.nose = 1.06;
  him.stubble = 0.25;
  him.openCollar = true;
  return {her, him};
}

void fillLight(cairo_t* cr, double w, double h, bool backlit) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  const double horizon = h * 0.62;
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, horizon);
    if (backlit) {
      // Looking towards the sun: a pale, hazy sky brightest high on the left.
      fillWith(c, linearGradient(0, 0, 0, horizon, {{0, hex(0x8fb4d8)}, {1, hex(0xe4ecf0)}}));
      cairo_rectangle(c, 0, 0, w, horizon);
      fillWith(c, radialGradient(120, -60, 10, 700, {{0, hex(0xfffcf0, 0.95)}, {1, hex(0xfffcf0, 0)}}));
    } else {
      fillWith(c, linearGradient(0, 0, 0, horizon, {{0, hex(0x4f86c6)}, {1, hex(0xb9d3ea)}}));
    }
    cairo_rectangle(c, 0, horizon, w, h * 0.08);
    fillWith(c, backlit ? linearGradient(0, horizon, 0, horizon + h * 0.08, {{0, hex(0x5f8aa0)}, {1, hex(0x8fb0bf)}})
                        : linearGradient(0, horizon, 0, horizon + h * 0.08, {{0, hex(0x3f7fa6)}, {1, hex(0x6aa3bf)}}));
    if (backlit) {
      // The sun's glitter on the water below it.
      Random glitter(7);
      for (int i = 0; i < 260; ++i) {
        const double gy = horizon + glitter.uniform(0, h * 0.08);
        const double spread = 90 + (gy - horizon) * 4;
        const double gx = 120 + glitter.uniform(-1, 1) * spread;
        cairo_rectangle(c, gx, gy, glitter.uniform(2, 9), 1.2);
        setColor(c, hex(0xfffbe8, glitter.uniform(0.4, 0.95)));
        cairo_fill(c);
      }
    }
    cairo_rectangle(c, 0, horizon + h * 0.08, w, h);
    const double sand = horizon + h * 0.08;
    fillWith(c, backlit ? linearGradient(0, sand, 0, h, {{0, hex(0xe9dcc0)}, {1, hex(0xcdb690)}})
                        : linearGradient(0, sand, 0, h, {{0, hex(0xe6d3ad)}, {1, hex(0xf3e4c6)}}));
  });
  photo::blur(image, 6);
  const std::vector<portrait::Lamp> sun{backlit ? portrait::Lamp{{-0.35, 0.55, -0.76}, {2.6f, 2.5f, 2.3f}, 0.006}
                                                : portrait::Lamp{{0.45, 0.85, 0.28}, {2.6f, 2.5f, 2.3f}, 0.006}};
  const std::array<portrait::Sitter, 2> friends = beachFriends();
  // He stands a little nearer and is a little taller.
  const std::array<double, 2> headY{310, 292};
  const std::array<double, 2> headSize{0.2, 0.215};
  for (int i = 0; i < 2; ++i) {
    const bool fill = i == 1;
    const portrait::Framing framing{pw, ph, kFillX[i] / w, headY[i] / h, headSize[i]};
    std::vector<portrait::Lamp> lamps = sun;
    // About a stop under the sun for a fill; against the light the flash is
    // the face's main light.
    const float flash = backlit ? 0.7f : 0.55f;
    if (fill) lamps.push_back({{0.0, 0.05, 1.0}, {flash, flash, flash}, 0.02});
    const photo::Rgb sky = backlit ? photo::Rgb{0.2f, 0.22f, 0.25f} : photo::Rgb{0.16f, 0.19f, 0.24f};
    photo::over(image, portrait::render(friends[i], framing, lamps, sky));
  }
  photo::Development dev;
  dev.vignette = 0.1;
  photo::present(cr, image, w, h, dev);
  // The flash marks above each sitter.
  for (int i = 0; i < 2; ++i) {
    const double x = kFillX[i];
    const double y = 130;
    fillRoundedRect(cr, x - 24, y - 24, 48, 48, 10, palette::night.alpha(0.75));
    boltIcon(cr, x, y, 30, palette::amberLight);
    if (i == 0) {
      cairo_move_to(cr, x - 16, y + 16);
      cairo_line_to(cr, x + 16, y - 16);
      setColor(cr, palette::bad);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  }
}

void drawFillLight(cairo_t* cr, double w, double h) { fillLight(cr, w, h, false); }
void drawBacklightFill(cairo_t* cr, double w, double h) { fillLight(cr, w, h, true); }

// A classic portrait lighting: the main light high and 45 degrees to the
// viewer's left, the face turned a little away from it; the nose's shadow
// joins the shadow of the far cheek and leaves a triangle of light under the
// eye on the shadow side. Only a little light from the room fills the rest.
void drawRembrandt(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image image = photo::drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    cairo_rectangle(c, 0, 0, w, h);
    fillWith(c, radialGradient(600, 380, 40, 640, {{0, hex(0x2c2621)}, {1, hex(0x090807)}}));
  });
  portrait::Sitter sitter;
  sitter.yawDeg = -14;
  sitter.bodyYawDeg = 22;
  sitter.pitchDeg = -3;
  sitter.skin = {0.5f, 0.335f, 0.25f};
  sitter.hair = {0.05f, 0.032f, 0.02f};
  sitter.hairPart = -0.025;
  sitter.stubble = 0.45;
  sitter.openCollar = true;
  sitter.clothes = {0.035f, 0.03f, 0.028f};
  const portrait::Framing framing{pw, ph, 655.0 / w, 400.0 / h, 0.27};
  const photo::Image sitterImage = portrait::render(
      sitter, framing, {{{-0.54, 0.64, 0.54}, {1.3f, 1.2f, 1.1f}, 0.06}}, {0.035f, 0.032f, 0.03f});
  photo::over(image, sitterImage);
  photo::Development dev;
  dev.vignette = 0.25;
  photo::present(cr, image, w, h, dev);
}

// A toy car with a bright tail light, moving right during a long exposure:
// the flash freezes it at one end of its path, the tail light draws a trail.
void motion(cairo_t* cr, double w, double h, bool rear, const char* label) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x0b0d12)}, {0.7, hex(0x1a1c22)}, {1, hex(0x2a2620)}}));
  const double y = 150;
  const double startX = 80;
  const double endX = 300;
  const double frozen = rear ? endX : startX;
  // The trail of the tail light over the whole exposure; the flash-frozen car
  // sits at its end (rear-curtain) or its start (front-curtain).
  cairo_rectangle(cr, startX - 40, y - 3, endX - startX, 6);
  fillWith(cr, linearGradient(startX - 40, 0, endX - 40, 0,
                              {{0, hex(0xff3020, rear ? 0.1 : 0.9)}, {1, hex(0xff3020, rear ? 0.9 : 0.1)}}));
  cairo_rectangle(cr, startX + 30, y - 2, endX - startX, 4);
  fillWith(cr, linearGradient(startX + 30, 0, endX + 30, 0,
                              {{0, hex(0xfff0a0, rear ? 0.1 : 0.8)}, {1, hex(0xfff0a0, rear ? 0.8 : 0.1)}}));
  fillRoundedRect(cr, frozen - 40, y - 22, 80, 26, 8, hex(0x3f6fb0));
  fillRoundedRect(cr, frozen - 22, y - 38, 44, 20, 8, hex(0x3f6fb0).lighter(0.2));
  for (const double wx : {-22.0, 22.0}) {
    circle(cr, frozen + wx, y + 6, 9);
    setColor(cr, hex(0x111111));
    cairo_fill(cr);
  }
  circle(cr, frozen - 40, y - 12, 4);
  setColor(cr, hex(0xff4030));
  cairo_fill(cr);
  circle(cr, frozen + 40, y - 12, 4);
  setColor(cr, hex(0xfff0a0));
  cairo_fill(cr);
  text(cr, say(label), w / 2, 36, {Font::SansBold, 20, palette::amber, Align::Center, 0, w - 20});
  cairo_move_to(cr, w / 2 - 60, h - 30);
  cairo_line_to(cr, w / 2 + 50, h - 30);
  setColor(cr, palette::paper);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, w / 2 + 62, h - 30);
  cairo_line_to(cr, w / 2 + 48, h - 37);
  cairo_line_to(cr, w / 2 + 48, h - 23);
  cairo_close_path(cr);
  cairo_fill(cr);
  text(cr, say("motion"), w / 2 - 70, h - 25,
       {Font::SansSemibold, 14, palette::mist, Align::Right, 0, w / 2 - 80});
}

void drawFront(cairo_t* cr, double w, double h) { motion(cr, w, h, false, "Front-curtain sync"); }
void drawRear(cairo_t* cr, double w, double h) { motion(cr, w, h, true, "Rear-curtain sync"); }

const GroupRegistration registration{Group{"flashphotos",
                                           {
                                               {"images/light4.jpg", 1140, 722, drawLight4},
                                               {"images/flashblank.jpg", 1140, 722, drawFlashBlank},
                                               {"images/pmodeflash.jpg", 235, 235, drawPModeFlash},
                                               {"images/fec.jpg", 477, 250, drawFec},
                                               {"images/flashdepth.jpg", 554, 452, drawFlashDepth},
                                               {"images/syncspeed.jpg", 847, 148, drawSyncSpeed},
                                               {"images/syncexcd.jpg", 390, 302, drawSyncExceeded},
                                               {"images/sliding.jpg", 200, 301, drawSliding},
                                               {"images/flashdist.jpg", 410, 301, drawFlashDistance},
                                               {"images/filllight.jpg", 1140, 722, drawFillLight},
                                               {"images/backfill.jpg", 1140, 722, drawBacklightFill},
                                               {"images/rembrant.jpg", 1140, 722, drawRembrandt},
                                               {"images/front.jpg", 376, 251, drawFront},
                                               {"images/rear.jpg", 376, 251, drawRear},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
