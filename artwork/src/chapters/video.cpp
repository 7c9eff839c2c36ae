// The video lesson's pictures: its background, a large-sensor camera, the
// manual mode badge, video resolutions to scale with frame rates, the
// 180-degree shutter rule, microphones, a clapperboard and a photo before and
// after colour grading. (The auto ISO screen is the camera modes' autoiso.jpg.)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "exposure.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr double kPi = 3.14159265358979323846;

void strokeRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r, Color c, double width) {
  roundedRect(cr, x, y, w, h, r);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A strip of film frames along a line, faint, for the chapter's background.
void filmStrip(cairo_t* cr, double y, double w, double h, double alpha) {
  cairo_rectangle(cr, 0, y, w, h);
  setColor(cr, palette::night.alpha(0.55 * alpha / 0.35));
  cairo_fill(cr);
  const double hole = h * 0.16;
  for (double x = 6; x < w; x += hole * 2.2) {
    fillRoundedRect(cr, x, y + hole * 0.5, hole * 1.3, hole, 2, palette::slate.alpha(alpha));
    fillRoundedRect(cr, x, y + h - hole * 1.5, hole * 1.3, hole, 2, palette::slate.alpha(alpha));
  }
  const double frameH = h - hole * 4;
  const double frameW = frameH * 16 / 9;
  for (double x = 10; x < w; x += frameW + 10) {
    strokeRoundedRect(cr, x, y + hole * 2, frameW, frameH, 3, palette::amber.alpha(alpha * 0.6), 1.5);
  }
}

void drawBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 57, 0.72, 0.35);
  // Film runs along the top and bottom edges, outside the text's way.
  filmStrip(cr, 4, w, 70, 0.35);
  filmStrip(cr, h - 74, w, 70, 0.35);
}

// A camera body with a large sensor and an interchangeable lens, in three
// quarter view from the front, lit from the upper right.
void drawLargeSensorCamera(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 8, 0.8, 0.2);
  const double bx = 50, by = 110, bw = 300, bh = 170;
  softShadow(cr, bx, by + 10, bw, bh, 18, 18, 10, 0.6);
  // Grip and body.
  roundedRect(cr, bx, by, bw, bh, 18);
  fillWith(cr,
           linearGradient(0, by, 0, by + bh, {{0, hex(0x3a3f48)}, {0.5, hex(0x23262c)}, {1, hex(0x121418)}}));
  roundedRect(cr, bx + 6, by + 14, 62, bh - 20, 14);
  fillWith(cr, linearGradient(bx, 0, bx + 70, 0, {{0, hex(0x17191d)}, {1, hex(0x2a2e35)}}));
  // Viewfinder hump and hot shoe.
  cairo_move_to(cr, bx + 110, by + 2);
  cairo_line_to(cr, bx + 130, by - 42);
  cairo_line_to(cr, bx + 210, by - 42);
  cairo_line_to(cr, bx + 230, by + 2);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(0, by - 42, 0, by, {{0, hex(0x3d424b)}, {1, hex(0x262a30)}}));
  fillRoundedRect(cr, bx + 140, by - 50, 60, 9, 2, hex(0x555b66));
  // Dials on the top plate.
  fillRoundedRect(cr, bx + 246, by - 14, 40, 16, 4, hex(0x4a505a));
  fillRoundedRect(cr, bx + 20, by - 10, 46, 12, 4, hex(0x4a505a));
  // Record button.
  circle(cr, bx + 275, by + 26, 8);
  setColor(cr, palette::bad);
  cairo_fill(cr);
  // The lens: mount, barrel rings and front glass.
  const double cx = bx + 175, cy = by + bh / 2 + 6;
  circle(cr, cx, cy, 92);
  fillWith(cr, radialGradient(cx - 20, cy - 30, 10, 95, {{0, hex(0x4b515c)}, {1, hex(0x16181c)}}));
  circle(cr, cx, cy, 92);
  setColor(cr, hex(0x8b929e, 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 48; ++i) {  // knurled focus ring
    const double a = i * 2 * kPi / 48;
    strokeLine(cr, cx + std::cos(a) * 74, cy + std::sin(a) * 74, cx + std::cos(a) * 86, cy + std::sin(a) * 86,
               hex(0x0c0d10), 2.2);
  }
  circle(cr, cx, cy, 70);
  fillWith(cr, radialGradient(cx, cy, 0, 70, {{0, hex(0x0a0c10)}, {0.8, hex(0x141820)}, {1, hex(0x2b303a)}}));
  circle(cr, cx, cy, 52);
  fillWith(cr, radialGradient(
                   cx + 12, cy - 14, 2, 54,
                   {{0, hex(0x3b5a7a)}, {0.35, hex(0x1a2a44)}, {0.7, hex(0x2a1a3a)}, {1, hex(0x07080a)}}));
  // Coating reflections.
  circle(cr, cx + 18, cy - 20, 13);
  setColor(cr, palette::white.alpha(0.35));
  cairo_fill(cr);
  circle(cr, cx - 16, cy + 18, 6);
  setColor(cr, palette::amberLight.alpha(0.35));
  cairo_fill(cr);
  circle(cr, cx, cy, 60);
  setColor(cr, palette::amber.alpha(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The sensor's size beside the lens: a full-frame outline to scale of the
  // 36 by 24 mm sensor behind it, compared with a phone's.
  const double sx = 30, sy = 306;
  const double mm = 2.0;
  strokeRoundedRect(cr, sx, sy, 36 * mm, 24 * mm, 2, palette::amber, 2);
  fillRoundedRect(cr, sx + 90, sy + 24 * mm - 4.8 * mm, 6.4 * mm, 4.8 * mm, 1, palette::teal);
  text(cr, fill(say("{} × {}\u00a0mm"), {"36", "24"}), sx + 36 * mm + 8, sy + 18, {Font::SansSemibold, 13, palette::paper});
  text(cr, say("phone"), sx + 90 + 6.4 * mm + 6, sy + 24 * mm,
       {Font::SansSemibold, 13, palette::mist, Align::Left, 0, w - sx - 90 - 6.4 * mm - 16});
}

// The manual mode on the mode dial: the letters in a row, M picked out.
void drawManualMode(cairo_t* cr, double w, double h) {
  fillRoundedRect(cr, 1, 1, w - 2, h - 2, metrics::radius, palette::charcoal.alpha(0.92));
  strokeRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, metrics::radius, palette::slate, 1);
  const char* letters[] = {"P", "A", "S", "M"};
  const double step = (w - 20) / 4;
  for (int i = 0; i < 4; ++i) {
    const double cx = 10 + step * (i + 0.5);
    const bool chosen = i == 3;
    if (chosen) {
      circle(cr, cx, h / 2, h / 2 - 6);
      setColor(cr, palette::amber);
      cairo_fill(cr);
    }
    textCentered(cr, letters[i], cx, h / 2,
                 {Font::SansBold, 22, chosen ? palette::night : palette::mist, Align::Center});
  }
}

struct Resolution {
  const char* name;
  int width;
  int height;
  Color color;
};

// Video resolutions to scale, nested from one corner, and below them the
// frames of one second at the common frame rates.
void drawResolutions(cairo_t* cr, double w, double h) {
  panelFrame(cr, w, h);
  const Resolution sizes[] = {{"4K UHD", 3840, 2160, palette::amber},
                              {"Full HD", 1920, 1080, palette::teal},
                              {"HD", 1280, 720, palette::sky}};
  const double x0 = 30, y0 = 50;
  const double scale = (w - 60) / 3840.0;
  textCentered(cr, say("Resolution"), w / 2, 30,
               {Font::Rounded, 20, palette::paper, Align::Center, 0, w - 20});
  for (const Resolution& r : sizes) {
    const double rw = r.width * scale, rh = r.height * scale;
    cairo_rectangle(cr, x0, y0, rw, rh);
    setColor(cr, r.color.alpha(0.14));
    cairo_fill_preserve(cr);
    setColor(cr, r.color);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const std::string size = std::to_string(r.width) + " × " + std::to_string(r.height);
    text(cr, r.name, x0 + rw - 8 - textWidth(cr, r.name, {Font::SansBold, 15}), y0 + rh - 24,
         {Font::SansBold, 15, r.color});
    text(cr, size, x0 + rw - 8 - textWidth(cr, size, {Font::Sans, 13}), y0 + rh - 8,
         {Font::Sans, 13, palette::paper});
  }
  const double pixelsUhd = 3840.0 * 2160, pixelsFhd = 1920.0 * 1080;
  const std::string times = fill(say("4K: {} × the pixels of Full HD"),
                                 {std::to_string(static_cast<int>(std::lround(pixelsUhd / pixelsFhd)))});
  textCentered(cr, times, w / 2, y0 + 2160 * scale + 20,
               {Font::SansSemibold, 14, palette::mist, Align::Center, 0, w - 20});

  // Frame rates: the frames of one second on a time line.
  const double top = y0 + 2160 * scale + 52;
  textCentered(cr, say("Frames in one second"), w / 2, top,
               {Font::Rounded, 20, palette::paper, Align::Center, 0, w - 20});
  const int rates[] = {24, 30, 60, 120};
  const double lineX = 110, lineW = w - lineX - 30;
  const double rowH = (h - top - 40) / 4;
  for (int i = 0; i < 4; ++i) {
    const double cy = top + 30 + rowH * (i + 0.5);
    text(cr, std::to_string(rates[i]) + " fps", 30, cy + 6, {Font::SansBold, 16, palette::paper});
    const double frameW = lineW / rates[i];
    for (int f = 0; f < rates[i]; ++f) {
      const double fx = lineX + f * frameW;
      cairo_rectangle(cr, fx + 0.6, cy - 14, std::max(frameW - 1.2, 0.6), 28);
      setColor(cr, (i == 0 ? palette::amber : palette::teal).alpha(f % 2 == 0 ? 0.85 : 0.55));
      cairo_fill(cr);
    }
  }
  strokeLine(cr, lineX, h - 30, lineX + lineW, h - 30, palette::mist, 1);
  const std::string start = shutterSpeed("0 s"), end = shutterSpeed("1 s");
  text(cr, start, lineX, h - 14, {Font::Sans, 12, palette::mist});
  text(cr, end, lineX + lineW - textWidth(cr, end, {Font::Sans, 12}), h - 14, {Font::Sans, 12, palette::mist});
}

// The shutter speeds a camera offers for video, as marked.
constexpr exposure::Speed kVideoSpeeds[] = {{"1/25", 1 / 25.0},   {"1/30", 1 / 30.0},   {"1/50", 1 / 50.0},
                                            {"1/60", 1 / 60.0},   {"1/100", 1 / 100.0}, {"1/125", 1 / 125.0},
                                            {"1/250", 1 / 250.0}, {"1/500", 1 / 500.0}};

// The marked speed nearest to t seconds.
std::string_view nearestSpeed(double seconds) {
  std::string_view best;
  double bestDistance = 1e9;
  for (const auto& s : kVideoSpeeds) {
    const double d = std::abs(std::log2(s.seconds / seconds));
    if (d < bestDistance) {
      bestDistance = d;
      best = s.label;
    }
  }
  return best;
}

// The 180-degree rule: a rotary shutter open for half a turn, and for three
// frame rates the frame interval with the exposed half in amber, and the blur
// of one moving dot in a frame, the longer the longer the exposure.
void drawShutterRule(cairo_t* cr, double w, double h) {
  fillRoundedRect(cr, 1, 1, w - 2, h - 2, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  strokeRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, metrics::radiusLarge, palette::amber.alpha(0.6), 1);
  // Rotary shutter: half a disc open.
  const double cx = 60, cy = h / 2, r = 40;
  circle(cr, cx, cy, r);
  setColor(cr, palette::slate);
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, r, -kPi / 2, kPi / 2);
  cairo_close_path(cr);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  textCentered(cr, "180°", cx + 20, cy, {Font::SansBold, 13, palette::night, Align::Center});
  const int rates[] = {25, 30, 60};
  const double colX = 122, colW = (w - colX - 12) / 3;
  for (int i = 0; i < 3; ++i) {
    const double x = colX + colW * i;
    const double interval = 1.0 / rates[i];
    const double exposureTime = interval * 180.0 / 360.0;  // 1 / (2 × frame rate)
    text(cr, std::to_string(rates[i]) + " fps", x, 30, {Font::SansBold, 16, palette::paper});
    const std::string speed = std::string(nearestSpeed(exposureTime)) + " s";
    text(cr, speed, x + colW - 14 - textWidth(cr, speed, {Font::SansBold, 16}), 30,
         {Font::SansBold, 16, palette::amber});
    // Two frame intervals; each exposed for its open share.
    const double barW = colW - 14;
    for (int f = 0; f < 2; ++f) {
      const double fx = x + f * barW / 2;
      cairo_rectangle(cr, fx, 46, barW / 2 - 3, 18);
      setColor(cr, palette::slate);
      cairo_fill(cr);
      cairo_rectangle(cr, fx, 46, (barW / 2 - 3) * exposureTime / interval, 18);
      setColor(cr, palette::amber);
      cairo_fill(cr);
    }
    // A dot moving at the same speed at every frame rate: its blur in one
    // frame is the distance it travels while the shutter is open.
    const double travel = (barW - 20) * exposureTime * 50;
    cairo_rectangle(cr, x + 10, 84, travel, 12);
    fillWith(cr, linearGradient(x + 10, 0, x + 10 + travel, 0,
                                {{0, palette::paper.alpha(0.1)}, {1, palette::paper.alpha(0.85)}}));
    circle(cr, x + 10 + travel, 90, 6);
    setColor(cr, palette::paper);
    cairo_fill(cr);
  }
}

// A rating of five dots.
void rating(cairo_t* cr, double x, double y, int score) {
  for (int i = 0; i < 5; ++i) {
    circle(cr, x + i * 18, y, 6);
    setColor(cr, i < score ? palette::good : palette::slate);
    cairo_fill(cr);
  }
}

// Three ways to record sound, from worst to best for a voice.
void drawMicrophones(cairo_t* cr, double w, double h) {
  panelFrame(cr, w, h);
  const double rowH = (h - 40) / 3;
  const char* names[] = {"Built-in", "On the hot shoe", "Clip-on"};
  for (int i = 0; i < 3; ++i) {
    const double top = 20 + rowH * i;
    if (i > 0) {
      strokeLine(cr, 30, top, w - 30, top, palette::slate, 1);
    }
    text(cr, say(names[i]), 30, top + 36, {Font::SansBold, 22, palette::paper, Align::Left, 0, w - 170});
    rating(cr, w - 120, top + 28, i == 0 ? 1 : (i == 1 ? 3 : 5));
    const double cy = top + rowH / 2 + 24;
    if (i == 0) {  // camera top with the microphone holes
      roundedRect(cr, 70, cy - 40, 240, 90, 14);
      fillWith(cr, linearGradient(0, cy - 40, 0, cy + 50, {{0, hex(0x3a3f48)}, {1, hex(0x16181c)}}));
      for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 4; ++j) {
          circle(cr, 120 + k * 140 + (j % 2) * 9, cy - 22 + (j / 2) * 9, 2.5);
          setColor(cr, palette::night);
          cairo_fill(cr);
        }
      }
      circle(cr, 190, cy + 20, 36);
      fillWith(cr, radialGradient(190, cy + 20, 0, 36, {{0, hex(0x0a0c10)}, {1, hex(0x2b303a)}}));
    } else if (i == 1) {  // a short directional microphone on the camera
      roundedRect(cr, 110, cy + 2, 200, 60, 12);
      fillWith(cr, linearGradient(0, cy, 0, cy + 60, {{0, hex(0x3a3f48)}, {1, hex(0x16181c)}}));
      fillRoundedRect(cr, 180, cy - 8, 50, 10, 2, hex(0x555b66));
      roundedRect(cr, 90, cy - 44, 200, 30, 15);
      fillWith(cr, linearGradient(0, cy - 44, 0, cy - 14, {{0, hex(0x4b515c)}, {1, hex(0x1b1e23)}}));
      for (int k = 0; k < 14; ++k) {
        strokeLine(cr, 104 + k * 12, cy - 40, 104 + k * 12, cy - 18, hex(0x0c0d10), 1.2);
      }
      fillRoundedRect(cr, 196, cy - 16, 12, 10, 2, hex(0x2a2e35));
      // Sound waves arriving from the front.
      for (int k = 1; k <= 3; ++k) {
        cairo_arc(cr, 90, cy - 29, k * 12, kPi * 0.75, kPi * 1.25);
        setColor(cr, palette::teal.alpha(1.0 - k * 0.25));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
    } else {  // a clip-on microphone on a collar, close to the mouth
      cairo_move_to(cr, 80, cy + 60);
      cairo_curve_to(cr, 130, cy - 20, 250, cy - 20, 300, cy + 60);
      setColor(cr, hex(0x5a6a80));
      cairo_set_line_width(cr, 16);
      cairo_stroke(cr);
      roundedRect(cr, 176, cy - 10, 22, 36, 8);
      setColor(cr, hex(0x101114));
      cairo_fill(cr);
      fillRoundedRect(cr, 178, cy + 20, 18, 12, 3, palette::slate);
      cairo_move_to(cr, 187, cy + 32);
      cairo_curve_to(cr, 190, cy + 60, 230, cy + 50, 260, cy + 70);
      setColor(cr, hex(0x101114));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      for (int k = 1; k <= 2; ++k) {
        cairo_arc(cr, 187, cy - 10, k * 12, -kPi * 0.75, -kPi * 0.25);
        setColor(cr, palette::teal.alpha(1.0 - k * 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
    }
  }
}

// A clapperboard with its sticks open.
void drawClapperboard(cairo_t* cr, double w, double h) {
  const double x = 12, y = 64, bw = w - 24, bh = h - 76;
  softShadow(cr, x, y, bw, bh, 8, 8, 4, 0.5);
  fillRoundedRect(cr, x, y, bw, bh, 6, hex(0x1a1c20));
  strokeLine(cr, x + 10, y + 50, x + bw - 10, y + 50, palette::paper.alpha(0.7), 1.5);
  strokeLine(cr, x + bw / 2, y + 50, x + bw / 2, y + bh - 10, palette::paper.alpha(0.7), 1.5);
  text(cr, say("SCENE"), x + 10, y + 24, {Font::SansBold, 11, palette::mist, Align::Left, 0, bw - 20});
  text(cr, "12", x + 10, y + 44, {Font::SansBold, 18, palette::paper});
  text(cr, say("TAKE"), x + bw / 2 + 8, y + 70,
       {Font::SansBold, 11, palette::mist, Align::Left, 0, bw / 2 - 16});
  text(cr, "3", x + bw / 2 + 8, y + 96, {Font::SansBold, 20, palette::paper});
  text(cr, say("ROLL"), x + 10, y + 70, {Font::SansBold, 11, palette::mist, Align::Left, 0, bw / 2 - 16});
  text(cr, "A", x + 10, y + 96, {Font::SansBold, 20, palette::paper});
  // The striped sticks: the lower one fixed, the upper one raised.
  auto stick = [&](double angle) {
    SavedState saved{cr};
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, 0, -22, bw, 22);
    setColor(cr, palette::paper);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
      cairo_move_to(cr, i * bw / 6, -22);
      cairo_line_to(cr, i * bw / 6 + bw / 12, -22);
      cairo_line_to(cr, i * bw / 6 + bw / 12 + 12, 0);
      cairo_line_to(cr, i * bw / 6 + 12, 0);
      cairo_close_path(cr);
      setColor(cr, hex(0x1a1c20));
      cairo_fill(cr);
    }
  };
  stick(0);
  SavedState saved{cr};
  cairo_translate(cr, 0, -24);
  stick(-0.32);
  circle(cr, x + 4, y - 2, 4);
  setColor(cr, palette::amber);
  cairo_fill(cr);
}

// A photo as filmed with a flat profile on the left, graded on the right.
void drawGrade(cairo_t* cr, double w, double h) {
  photo::Image image = photo::framed("usr/share/wallpapers/Path/contents/images/1920x1080.jpg", w, h);
  // Left half: flat, as a low-contrast profile records it. Right half:
  // contrast and a warm-and-cool look.
  const int split = image.width / 2;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      const float lum = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
      if (x < split) {
        for (int c = 0; c < 3; ++c) {
          const float s = photo::toSrgb(p[c]);
          const float flat = 0.18f + (0.66f * s + 0.34f * photo::toSrgb(lum)) * 0.62f;
          p[c] = photo::toLinear(flat);
        }
      } else {
        const float s = photo::toSrgb(lum);
        const float lifted = std::min(1.0f, s * 1.25f);
        const float curve = lifted + 0.4f * (lifted * lifted * (3 - 2 * lifted) - lifted);  // more contrast
        const float k = s > 0 ? photo::toLinear(curve) / lum : 1.0f;
        const float shadow = 1.0f - curve;
        p[0] = p[0] * k * (1.0f + 0.45f * curve) * (1.0f - 0.15f * shadow);
        p[1] = p[1] * k * (1.0f + 0.08f * curve) * (0.92f);
        p[2] = p[2] * k * (1.0f - 0.3f * curve) * (1.0f + 0.45f * shadow);
      }
    }
  }
  photo::Development dev;
  dev.vignette = 0.15;
  photo::present(cr, image, w, h, dev);
  strokeLine(cr, w / 2, 0, w / 2, h, palette::paper.alpha(0.8), 2);
}

const GroupRegistration registration{Group{"video",
                                           {
                                               {"images/video.jpg", 1140, 722, drawBackground},
                                               {"images/lensmate.jpg", 405, 359, drawLargeSensorCamera},
                                               {"images/mmode.png", 150, 49, drawManualMode},
                                               {"images/resolutions.png", 518, 606, drawResolutions},
                                               {"images/shutterrule.png", 545, 116, drawShutterRule},
                                               {"images/mics.png", 387, 658, drawMicrophones},
                                               {"images/clap.png", 180, 183, drawClapperboard},
                                               {"images/grade.jpg", 1140, 722, drawGrade},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
