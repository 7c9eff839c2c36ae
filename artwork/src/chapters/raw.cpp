// The RAW lesson's pictures: the light background, one sunset shot as the
// camera's JPEG and as its RAW data developed, with the levels each holds in
// the shadows, and the RAW workflow.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "hdrscene.h"
#include "layers.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

using hdrscene::Frame;

void drawWhite(cairo_t* cr, double w, double h) {
  auto fill = linearGradient(0, 0, 0, h, {{0, hex(0xfbf8f2)}, {1, hex(0xe4ded3)}});
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, fill);
  auto glow =
      radialGradient(w * 0.7, h * 0.25, 0, w * 0.6, {{0, hex(0xffe2b0, 0.35)}, {1, hex(0xffe2b0, 0.0)}});
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, glow);
}

// The camera's JPEG: a contrasty rendering of the sensor data, clipped to 8
// bits. The RAW file: the 14-bit sensor data, developed a stop darker with the
// shadows lifted, which brings back the sky the JPEG lost.
struct Pair {
  Frame jpeg;
  Frame raw;
};

Pair develop(int pw, int ph) {
  const photo::Image light = hdrscene::sceneLight(pw, ph);
  Pair pair{{pw, ph, {}}, {pw, ph, {}}};
  pair.jpeg.rgb.resize(static_cast<std::size_t>(pw) * ph * 3);
  pair.raw.rgb.resize(pair.jpeg.rgb.size());
  for (std::size_t p = 0, n = static_cast<std::size_t>(pw) * ph; p < n; ++p) {
    for (int c = 0; c < 3; ++c) {
      // Sensor at the metered exposure, a 14-bit value that clips at full scale.
      const double sensor = std::round(std::clamp(light.px[p * 4 + c] * 0.16, 0.0, 1.0) * 16383) / 16383;
      // JPEG: +2 1/3 stops of brightening and a steep S-curve, as a camera
      // does for the foreground; everything past the curve's top is white,
      // below its toe black, so the sky round the sun and the deep shadows
      // are gone.
      const double j = std::clamp((sensor * 5.0 - 0.006) * 1.05, 0.0, 1.0);
      const double js = photo::toSrgb(static_cast<float>(j));
      const double jc = std::clamp((js - 0.5) * 1.32 + 0.5, 0.0, 1.0);
      pair.jpeg.rgb[p * 3 + c] = static_cast<std::uint8_t>(std::lround(jc * 255));
      // RAW: the whole range pressed softly into the display, the shadows
      // lifted out of the toe.
      const double r = sensor * 2.6;
      const double rd = (r * (1 + r / 4.0) / (1 + r) * 1.25) * 0.92 + 0.012;
      pair.raw.rgb[p * 3 + c] = static_cast<std::uint8_t>(
          std::lround(photo::toSrgb(static_cast<float>(std::clamp(rd, 0.0, 1.0))) * 255));
    }
  }
  return pair;
}

// A strip of the darkest 1/64 of the range, stretched across the width: the
// JPEG has only a few levels for it, the RAW file hundreds.
void levels(cairo_t* cr, double x, double y, double w, double h, int levelsInRange) {
  const int steps = static_cast<int>(w * 2);
  for (int i = 0; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double q = std::floor(t * levelsInRange) / std::max(1, levelsInRange - 1);
    const double v = std::clamp(q, 0.0, 1.0);
    cairo_rectangle(cr, x + t * w, y, w / steps + 0.3, h);
    cairo_set_source_rgb(cr, v * 0.92, v * 0.88, v * 0.8);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawJpegVsRaw(cairo_t* cr, double w, double h) {
  const double cardW = (w - 20) / 2;
  const double photoW = cardW - 24, photoH = photoW * 0.56;
  // Developed once for every language of the picture.
  const Pair& pair = madeOnce<Pair>("jpeg and raw", [&] {
    return develop(static_cast<int>(photoW * kPixelScale), static_cast<int>(photoH * kPixelScale));
  });
  struct Side {
    const char* title;
    const char* bits;
    Color colour;
    const Frame* frame;
    int levels;  // in the darkest 1/64 of the range
  };
  const Side sides[] = {{"JPEG", "8 bits: 256 levels", palette::amber, &pair.jpeg, 4},
                        {"RAW", "14 bits: 16,384 levels", palette::teal, &pair.raw, 256}};
  for (int i = 0; i < 2; ++i) {
    const Side& s = sides[i];
    SavedState saved{cr};
    cairo_translate(cr, i * (cardW + 20), 0);
    softShadow(cr, 2, 4, cardW - 4, h - 6, metrics::radiusLarge, 6, 3, 0.3);
    fillRoundedRect(cr, 0, 0, cardW, h - 4, metrics::radiusLarge, palette::charcoal);
    // Header band.
    {
      SavedState clip{cr};
      roundedRect(cr, 0, 0, cardW, h - 4, metrics::radiusLarge);
      cairo_clip(cr);
      cairo_rectangle(cr, 0, 0, cardW, 40);
      setColor(cr, s.colour);
      cairo_fill(cr);
    }
    textCentered(cr, s.title, cardW / 2, 20, {Font::LatoBlack, 22, palette::night, Align::Center, 1});
    cairo_translate(cr, 12, 52);
    hdrscene::paint(cr, *s.frame, photoW, photoH);
    const double ly = photoH + 16;
    text(cr, say(s.bits), 0, ly + 12,
         {Font::SansSemibold, 16, palette::paper, Align::Left, 0, photoW / 2 - 6});
    text(cr, say("darkest tones, stretched"), photoW, ly + 12,
         {Font::Sans, 13, palette::mist, Align::Right, 0, photoW / 2 - 6});
    levels(cr, 0, ly + 22, photoW, 34, s.levels);
  }
}

// Line icons for the steps.
void computerIcon(cairo_t* cr, double cx, double cy) {
  roundedRect(cr, cx - 34, cy - 26, 68, 44, 4);
  cairo_move_to(cr, cx - 44, cy + 26);
  cairo_line_to(cr, cx + 44, cy + 26);
  cairo_move_to(cr, cx - 34, cy + 18);
  cairo_line_to(cr, cx - 44, cy + 26);
  cairo_move_to(cr, cx + 34, cy + 18);
  cairo_line_to(cr, cx + 44, cy + 26);
}

void slidersIcon(cairo_t* cr, double cx, double cy) {
  const double knobs[] = {-14, 10, -4};
  for (int i = 0; i < 3; ++i) {
    const double y = cy - 20 + i * 20;
    cairo_move_to(cr, cx - 34, y);
    cairo_line_to(cr, cx + 34, y);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + knobs[i], y, 6, 0, 2 * 3.14159265);
  }
}

void fileIcon(cairo_t* cr, double cx, double cy) {
  cairo_move_to(cr, cx - 24, cy - 32);
  cairo_line_to(cr, cx + 10, cy - 32);
  cairo_line_to(cr, cx + 24, cy - 18);
  cairo_line_to(cr, cx + 24, cy + 32);
  cairo_line_to(cr, cx - 24, cy + 32);
  cairo_close_path(cr);
  cairo_move_to(cr, cx + 10, cy - 32);
  cairo_line_to(cr, cx + 10, cy - 18);
  cairo_line_to(cr, cx + 24, cy - 18);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Color c) {
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1 - 10 * std::cos(a), y1 - 10 * std::sin(a));
  setColor(cr, c);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 14 * std::cos(a) + 8 * std::sin(a), y1 - 14 * std::sin(a) - 8 * std::cos(a));
  cairo_line_to(cr, x1 - 14 * std::cos(a) - 8 * std::sin(a), y1 - 14 * std::sin(a) + 8 * std::cos(a));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Copy, develop, export: three steps, with the RAW file kept unchanged and
// the adjustments stored beside it. The lower corners stay empty for the
// navigation buttons.
void drawWorkflow(cairo_t* cr, double w, double h) {
  struct Step {
    const char* number;
    const char* title;
    const char* what;
    void (*icon)(cairo_t*, double, double);
  };
  const Step steps[] = {
      {"1", "COPY", "RAW files from the card to the computer", computerIcon},
      {"2", "DEVELOP", "exposure, white balance, contrast, colour, noise", slidersIcon},
      {"3", "EXPORT", "finished pictures as JPEG to share", fileIcon},
  };
  const double cardW = 250, cardH = 250, gap = (w - 3 * cardW) / 2;
  for (int i = 0; i < 3; ++i) {
    const Step& s = steps[i];
    const double x = i * (cardW + gap);
    softShadow(cr, x + 2, 4, cardW - 4, cardH - 4, metrics::radiusLarge, 6, 3, 0.3);
    fillRoundedRect(cr, x, 0, cardW, cardH, metrics::radiusLarge, palette::charcoal);
    circle(cr, x + 30, 30, 16);
    setColor(cr, palette::amber);
    cairo_fill(cr);
    textCentered(cr, s.number, x + 30, 30, {Font::SansBold, 18, palette::night, Align::Center});
    text(cr, say(s.title), x + 56, 38, {Font::LatoBlack, 22, palette::paper, Align::Left, 1, cardW - 68});
    s.icon(cr, x + cardW / 2, 120);
    setColor(cr, i == 1 ? palette::amber : palette::paper);
    cairo_set_line_width(cr, metrics::glyph);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    textBox(cr, say(s.what), x + 12, 176, cardW - 24, 50, {Font::Sans, 16, palette::mist, Align::Center},
            VAlign::Top, 1.375);
    if (i < 2) arrow(cr, x + cardW + 8, cardH / 2, x + cardW + gap - 8, cardH / 2, palette::amber);
  }
  // Under the develop step: the original and the instructions beside it.
  const double mid = w / 2, y = cardH + 40;
  const double boxW = 420, boxH = std::min(170.0, h - y - 8), bx = mid - boxW / 2;
  fillRoundedRect(cr, bx, y, boxW, boxH, metrics::radiusLarge, hex(0x1f2228, 0.95));
  roundedRect(cr, bx + 0.5, y + 0.5, boxW - 1, boxH - 1, metrics::radiusLarge);
  setColor(cr, palette::teal);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  arrow(cr, mid, cardH + 4, mid, y - 4, palette::teal);
  fileIcon(cr, bx + 70, y + 76);
  setColor(cr, palette::paper);
  cairo_set_line_width(cr, metrics::glyph);
  cairo_stroke(cr);
  textCentered(cr, "RAW", bx + 70, y + 86, {Font::LatoBlack, 15, palette::paper, Align::Center});
  text(cr, say("original, never changed"), bx + 28, y + 140,
       {Font::Sans, 14, palette::mist, Align::Left, 0, 190});
  // The instructions: a short list.
  const double lx = bx + 230;
  const double listW = bx + boxW - lx - 12;
  text(cr, "+ " + say("adjustments"), lx, y + 44,
       {Font::SansSemibold, 17, palette::teal, Align::Left, 0, listW});
  const std::pair<const char*, const char*> items[] = {
      {"Exposure", "+0.7"}, {"White balance", "5200 K"}, {"Highlights", "-40"}};
  for (int i = 0; i < 3; ++i) {
    text(cr, say(items[i].first) + "  " + items[i].second, lx, y + 78 + i * 26,
         {Font::Sans, 15, palette::paper, Align::Left, 0, listW});
  }
  cairo_move_to(cr, lx - 22, y + 30);
  cairo_line_to(cr, lx - 22, y + boxH - 24);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

std::vector<Picture> pictures() {
  return {
      {"images/whitebkg.jpg", 1140, 722, drawWhite},
      {"images/jpgvsraw.png", 938, 429, drawJpegVsRaw},
      {"images/workflow.png", 911, 521, drawWorkflow},
  };
}

const GroupRegistration registration{Group{"raw", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
