// The histogram lesson's pictures: one real photo developed at three
// exposures (two stops under, correct, two stops over) with a camera-like
// hard clip, a rendered snow field and a rendered moon, and the luminance
// histograms counted from the very pixels those photos show.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "draw.h"
#include "histogram.h"
#include "layers.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

constexpr const char* kLakePhoto = "usr/share/wallpapers/BytheWater/contents/images/2560x1600.jpg";
// A grey, misty pier: tones close together.
constexpr const char* kMistPhoto = "usr/share/wallpapers/ColdRipple/contents/images/2560x1600.jpg";

// A developed photo: 8-bit sRGB pixels as a camera writes them, clipped hard at
// black and white, ready to paint and to count.
struct Developed {
  SurfacePtr surface;
  Histogram histogram{};
};

double luminance(const float* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; }

// Develops linear light times exposure: sRGB, clipped at 0 and 1, no shoulder,
// and counts the luminance of every output pixel into 256 bins.
Developed develop(const photo::Image& image, double exposure, double noise = 0) {
  Random rnd(12345);
  Developed out{makeSurface(image.width, image.height), {}};
  unsigned char* data = cairo_image_surface_get_data(out.surface.get());
  const int stride = cairo_image_surface_get_stride(out.surface.get());
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const float* p = image.at(x, y);
      // Sensor noise, the same in the three channels: renders are otherwise
      // too smooth to give a photo's histogram.
      const double n = noise * (rnd.uniform(-1, 1) + rnd.uniform(-1, 1));
      std::array<long, 3> bytes{};
      for (std::size_t k = 0; k < 3; ++k) {
        const float v = std::clamp(static_cast<float>(p[k] * exposure * (1 + n) + n * 0.004), 0.0f, 1.0f);
        bytes[k] = std::clamp(std::lround(photo::toSrgb(v) * 255.0), 0L, 255L);
      }
      row[x] = 0xff000000u | static_cast<std::uint32_t>(bytes[0] << 16 | bytes[1] << 8 | bytes[2]);
    }
  }
  cairo_surface_mark_dirty(out.surface.get());
  // Count the pixels as written, row by row past the stride's padding.
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    pixels.insert(pixels.end(), row, row + image.width);
  }
  out.histogram = luminanceHistogram(pixels);
  return out;
}

void paint(cairo_t* cr, const Developed& d, double w, double h) {
  SavedState saved{cr};
  cairo_scale(cr, w / cairo_image_surface_get_width(d.surface.get()),
              h / cairo_image_surface_get_height(d.surface.get()));
  cairo_set_source_surface(cr, d.surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

// The exposure that puts the mean linear luminance of the image at mid-grey.
double correctExposure(const photo::Image& image) {
  double sum = 0;
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) {
      sum += luminance(image.at(x, y));
    }
  }
  const double mean = sum / ((image.height + 3) / 4 * ((image.width + 3) / 4));
  return 0.18 / std::max(mean, 1e-4);
}

// The lake photo cut to the shape of the picture, at pixelScale.
photo::Image lake(double w, double h) {
  static const photo::Image source = photo::load(kLakePhoto);
  return photo::framed(source, w, h);
}

// Every histogram is counted from the full-screen picture the slide shows.
constexpr double kBgW = 1140;
constexpr double kBgH = 722;

// Developed once a run: the same few exposures serve several pictures, and
// every language of each.
const Developed& lakeAt(double stops, double w = kBgW, double h = kBgH) {
  const double correct = madeOnce<double>("lake", [] { return correctExposure(lake(kBgW, kBgH)); });
  return madeOnce<Developed>(std::to_string(stops) + "@" + std::to_string(w) + "x" + std::to_string(h),
                             [&] { return develop(lake(w, h), correct * std::exp2(stops)); });
}

// A snow field under a pale sky, a few dark firs and a cabin: mostly white.
photo::Image snow(double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  return photo::drawLayer(pw, ph, [&](cairo_t* cr) {
    cairo_scale(cr, kPixelScale, kPixelScale);
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, linearGradient(0, 0, 0, h * 0.45, {{0, hex(0xb9cfe6)}, {1, hex(0xe6eef6)}}));
    Random rnd(31);
    for (int i = 0; i < 9; ++i) {
      const double x = 80 + i * 120 + rnd.uniform(-30, 30);
      const double base = h * 0.46 + rnd.uniform(0, 20);
      const double th = rnd.uniform(90, 170);
      cairo_move_to(cr, x, base - th);
      cairo_line_to(cr, x + th * 0.28, base);
      cairo_line_to(cr, x - th * 0.28, base);
      cairo_close_path(cr);
      setColor(cr, hex(0x2b3a33).mix(hex(0xdfe6ee), rnd.uniform(0.2, 0.5)));
      cairo_fill(cr);
    }
    cairo_move_to(cr, 0, h * 0.45);
    for (double x = 0; x <= w; x += 20) {
      cairo_line_to(cr, x, h * 0.45 + 14 * std::sin(x / 140.0) + 8 * std::sin(x / 47.0));
    }
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillWith(cr, linearGradient(0, h * 0.45, 0, h,
                                {{0, hex(0xf3f6fa)}, {0.6, hex(0xfcfdff)}, {1, hex(0xe8eef5)}}));
    // A cabin with a snowy roof.
    setColor(cr, hex(0x5a3b28));
    cairo_rectangle(cr, 760, h * 0.47, 130, 70);
    cairo_fill(cr);
    cairo_move_to(cr, 745, h * 0.47 + 4);
    cairo_line_to(cr, 825, h * 0.47 - 48);
    cairo_line_to(cr, 905, h * 0.47 + 4);
    cairo_close_path(cr);
    setColor(cr, hex(0xf7f9fc));
    cairo_fill(cr);
    setColor(cr, hex(0xe8b04a));
    cairo_rectangle(cr, 800, h * 0.47 + 22, 22, 20);
    cairo_fill(cr);
    // Soft blue shadows in the drifts.
    for (int i = 0; i < 14; ++i) {
      const double cx = rnd.uniform(0, w);
      const double cy = rnd.uniform(h * 0.55, h);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, rnd.uniform(80, 220), rnd.uniform(8, 20));
      circle(cr, 0, 0, 1);
      cairo_restore(cr);
      setColor(cr, hex(0xc9d6e6, 0.35));
      cairo_fill(cr);
    }
  });
}

// The full moon high in a black night sky, with a few faint stars: a
// photograph of the Moon (its maria, rays and craters) laid into the sky.
photo::Image moon(double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image sky = photo::drawLayer(pw, ph, [&](cairo_t* cr) {
    cairo_scale(cr, kPixelScale, kPixelScale);
    cairo_rectangle(cr, 0, 0, w, h);
    fillWith(cr, linearGradient(0, 0, 0, h, {{0, hex(0x05070d)}, {1, hex(0x10131b)}}));
    Random rnd(77);
    for (int i = 0; i < 60; ++i) {
      circle(cr, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.4, 1.1));
      setColor(cr, palette::white.alpha(rnd.uniform(0.15, 0.5)));
      cairo_fill(cr);
    }
  });
  // The photo's disc fills its square but for a thin margin; a faint warm
  // tint, as moonlight has through the air.
  const photo::Image source = photo::load("usr/share/kstars/textures/moon15.png");
  const double cx = 870 * kPixelScale;
  const double cy = 200 * kPixelScale;
  const int size = static_cast<int>(2 * 92 * kPixelScale);
  const photo::Image disc = photo::crop(source, 0, 0, source.width, source.height, size, size);
  const int x0 = static_cast<int>(cx) - size / 2;
  const int y0 = static_cast<int>(cy) - size / 2;
  const float tint[3] = {1.0f, 0.97f, 0.90f};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (x0 + x < 0 || y0 + y < 0 || x0 + x >= pw || y0 + y >= ph) {
        continue;
      }
      const float* m = disc.at(x, y);
      float* d = sky.at(x0 + x, y0 + y);
      for (int c = 0; c < 3; ++c) {
        d[c] = m[c] * 1.15f * tint[c] + d[c] * (1 - m[3]);
      }
    }
  }
  return sky;
}

const Developed& snowDeveloped() {
  return madeOnce<Developed>("snow", [] { return develop(snow(kBgW, kBgH), 0.9, 0.08); });
}
const Developed& moonDeveloped() {
  return madeOnce<Developed>("moon", [] { return develop(moon(kBgW, kBgH), 1.0, 0.5); });
}

// The misty pier at the exposure that puts it at mid-grey, as the meter would.
const Developed& mistDeveloped() {
  return madeOnce<Developed>("mist", [] {
    static const photo::Image source = photo::load(kMistPhoto);
    const photo::Image image = photo::framed(source, kBgW, kBgH);
    return develop(image, correctExposure(image));
  });
}

// --- drawing a histogram ------------------------------------------------------

// Clipped: a noticeable share of the pixels sits in the last three bins.
bool clipped(const Histogram& hist, std::size_t end) {
  const std::size_t from = end == 0 ? 0 : 253;
  return hist[from] + hist[from + 1] + hist[from + 2] > 0.003;
}

struct HistogramLook {
  bool labels = true;        // Black / White under the axis
  bool markClipping = true;  // red bars at clipped ends
};

// A histogram in the box: bars from a gentle 3-bin smoothing, scaled to the
// tall part of the graph, with the spike of a clipped end drawn full height.
void drawHistogram(cairo_t* cr, const Histogram& hist, double x, double y, double w, double h,
                   const HistogramLook& look = {}) {
  double top = 1e-6;
  for (std::size_t i = 2; i < 254; ++i) {
    top = std::max(top, (hist[i - 1] + 2 * hist[i] + hist[i + 1]) / 4 * 1.08);
  }
  fillRoundedRect(cr, x, y, w, h, 6, palette::night.alpha(0.85));
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, metrics::hairline);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, x + w * i / 4, y + 4);
    cairo_line_to(cr, x + w * i / 4, y + h - 4);
  }
  cairo_stroke(cr);
  const double bw = w / 256.0;
  cairo_move_to(cr, x, y + h);
  for (std::size_t i = 0; i < 256; ++i) {
    const double prev = hist[i == 0 ? 0 : i - 1];
    const double next = hist[i == 255 ? 255 : i + 1];
    const double v = (i == 0 || i == 255) ? hist[i] : (prev + 2 * hist[i] + next) / 4;
    const double bh = std::min(v / top, 1.0) * (h - 6);
    cairo_line_to(cr, x + i * bw, y + h - bh);
    cairo_line_to(cr, x + (i + 1) * bw, y + h - bh);
  }
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  fillWith(cr, linearGradient(0, y, 0, y + h, {{0, palette::paper}, {1, palette::mist}}));
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (look.markClipping) {
    for (const std::size_t end : {std::size_t{0}, std::size_t{255}}) {
      if (clipped(hist, end)) {
        const double ex = end == 0 ? x : x + w - 5;
        fillRoundedRect(cr, ex, y, 5, h, 2, palette::bad);
      }
    }
  }
  if (look.labels) {
    const TextStyle small{Font::SansSemibold, 13, palette::mist, Align::Left, 0, w / 2 - 8};
    text(cr, say("Black"), x, y + h + 17, small);
    text(cr, say("White"), x + w, y + h + 17,
         {Font::SansSemibold, 13, palette::mist, Align::Right, 0, w / 2 - 8});
  }
}

// A panel that pairs a heading with the histogram of a photo.
void histogramPanel(cairo_t* cr, double w, double h, const std::string& heading, const Histogram& hist,
                    bool warn = true) {
  fillRoundedRect(cr, 0, 0, w, h, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  cairo_set_line_width(cr, metrics::hairline);
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, metrics::radiusLarge);
  setColor(cr, palette::amber.alpha(0.6));
  cairo_stroke(cr);
  const std::string warning = clipped(hist, 0) ? say("Clipped blacks") : say("Clipped whites");
  const bool warned = warn && (clipped(hist, 0) || clipped(hist, 255));
  const TextStyle warnStyle{Font::SansBold, 14, palette::bad, Align::Right, 0, (w - 40) * 0.4};
  const double warnW = warned ? textWidth(cr, warning, warnStyle) + 16 : 0;
  text(cr, say(heading), 20, 36, {Font::Rounded, 21, palette::amber, Align::Left, 0, w - 40 - warnW});
  const double gx = 20;
  const double gy = 54;
  const double gw = w - 40;
  const double gh = h - gy - 34;
  drawHistogram(cr, hist, gx, gy, gw, gh, {true, warn});
  if (warned) {
    text(cr, warning, w - 20, 36, warnStyle);
  }
}

// --- the pictures ---------------------------------------------------------------

void drawTitleBackground(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 53, 0.75, 0.25);
  const Developed& d = lakeAt(0, 240, 152);
  SavedState saved{cr};
  cairo_push_group(cr);
  drawHistogram(cr, d.histogram, 610, 250, 420, 200, {false, false});
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
}

void drawShades(cairo_t* cr, double w, double h) { backdrop(cr, w, h, 61, 0.25, 0.2); }

// The range of tones as a tall strip: a step wedge from white to black beside
// the same tones in the photo.
void drawHighlights(cairo_t* cr, double w, double h) {
  setColor(cr, palette::night);
  cairo_paint(cr);
  const Developed& d = lakeAt(0);
  {
    SavedState saved{cr};
    cairo_rectangle(cr, 150, 0, w - 150, h);
    cairo_clip(cr);
    cairo_translate(cr, 150 - 500, 0);
    paint(cr, d, kBgW, kBgH);
  }
  const int steps = 11;
  const double top = 61;
  const double stepH = (h - 122) / steps;
  for (int i = 0; i < steps; ++i) {
    const double v = 1.0 - static_cast<double>(i) / (steps - 1);
    cairo_rectangle(cr, 20, top + i * stepH, 110, stepH);
    setColor(cr, Color{v, v, v, 1});
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, metrics::hairline);
  setColor(cr, palette::slate);
  cairo_rectangle(cr, 20.5, top, 110, stepH * steps);
  cairo_stroke(cr);
  auto label = [&](const char* word, double y) {
    fillRoundedRect(cr, 160, y - 18, 150, 30, 8, palette::night.alpha(0.8));
    text(cr, say(word), 172, y + 3, {Font::SansBold, 17, palette::paper, Align::Left, 0, 126});
    cairo_move_to(cr, 160, y - 3);
    cairo_line_to(cr, 134, y - 3);
    setColor(cr, palette::amber);
    cairo_set_line_width(cr, metrics::line);
    cairo_stroke(cr);
  };
  label("Highlights", top + stepH * 0.5);
  label("Mid-tones", top + stepH * 5.5);
  label("Shadows", top + stepH * 10.5);
}

// The parts of a histogram, on the correctly exposed lake photo.
void drawParts(cairo_t* cr, double w, double h) {
  const Developed& d = lakeAt(0);
  fillRoundedRect(cr, 0, 0, w, h, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  const double gx = 56;
  const double gy = 34;
  const double gw = w - 76;
  const double gh = h - 96;
  drawHistogram(cr, d.histogram, gx, gy, gw, gh, {false, true});
  const TextStyle lab{Font::SansSemibold, 14, palette::paper, Align::Center, 0, gw / 3 - 8};
  text(cr, say("Shadows"), gx + gw / 6, gy - 10, lab);
  text(cr, say("Mid-tones"), gx + gw / 2, gy - 10, lab);
  text(cr, say("Highlights"), gx + gw * 5 / 6, gy - 10, lab);
  // Tone axis: a black-to-white wedge with an arrow.
  cairo_rectangle(cr, gx, gy + gh + 8, gw, 12);
  fillWith(cr, linearGradient(gx, 0, gx + gw, 0, {{0, palette::black}, {1, palette::white}}));
  text(cr, say("Black"), gx, gy + gh + 42,
       {Font::SansSemibold, 14, palette::mist, Align::Left, 0, gw / 3 - 8});
  text(cr, say("Tone"), gx + gw / 2, gy + gh + 42,
       {Font::SansSemibold, 14, palette::amber, Align::Center, 0, gw / 3 - 8});
  text(cr, say("White"), gx + gw, gy + gh + 42,
       {Font::SansSemibold, 14, palette::mist, Align::Right, 0, gw / 3 - 8});
  // Pixel-count axis.
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, metrics::line);
  cairo_move_to(cr, 36, gy + gh);
  cairo_line_to(cr, 36, gy + 12);
  cairo_stroke(cr);
  cairo_move_to(cr, 36, gy + 2);
  cairo_line_to(cr, 31, gy + 14);
  cairo_line_to(cr, 41, gy + 14);
  cairo_close_path(cr);
  cairo_fill(cr);
  SavedState saved{cr};
  cairo_translate(cr, 24, gy + gh / 2);
  cairo_rotate(cr, -M_PI / 2);
  text(cr, say("Pixels"), 0, 0, {Font::SansSemibold, 14, palette::amber, Align::Center, 0, gh});
}

// Two scenes, two shapes: the misty pier's tones bunch into a narrow hump,
// the lake at sunset spreads from black to white. Both are correct exposures.
void drawShapes(cairo_t* cr, double w, double h) {
  fillRoundedRect(cr, 0, 0, w, h, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  const std::array<const Developed*, 2> scenes{&mistDeveloped(), &lakeAt(0)};
  const std::array<const char*, 2> names{"Misty morning", "Strong contrast"};
  const double colW = (w - 40) / 2;
  for (std::size_t i = 0; i < 2; ++i) {
    const double x = 20 + colW * static_cast<double>(i);
    const double pw = 190;
    const double ph = pw * kBgH / kBgW;
    {
      SavedState saved{cr};
      cairo_translate(cr, x + (colW - pw) / 2, 16);
      roundedRect(cr, 0, 0, pw, ph, 6);
      cairo_clip(cr);
      paint(cr, *scenes[i], pw, ph);
    }
    textCentered(cr, say(names[i]), x + colW / 2, 16 + ph + 20,
                 {Font::SansBold, 16, palette::amber, Align::Center, 0, colW - 16});
    drawHistogram(cr, scenes[i]->histogram, x + 10, 16 + ph + 36, colW - 20, h - ph - 60, {false, false});
  }
}

void drawOverPhoto(cairo_t* cr, double w, double h) { paint(cr, lakeAt(2), w, h); }
void drawUnderPhoto(cairo_t* cr, double w, double h) { paint(cr, lakeAt(-2), w, h); }
void drawOverHist(cairo_t* cr, double w, double h) {
  histogramPanel(cr, w, h, "Overexposed (+2 stops)", lakeAt(2).histogram);
}
void drawUnderHist(cairo_t* cr, double w, double h) {
  histogramPanel(cr, w, h, "Underexposed (-2 stops)", lakeAt(-2).histogram);
}

// The same photo two stops under, correct and two stops over, each above the
// histogram counted from it.
void drawClipping(cairo_t* cr, double w, double h) {
  fillRoundedRect(cr, 0, 0, w, h, metrics::radiusLarge, palette::charcoal.alpha(0.92));
  const std::array<double, 3> stops{-2, 0, 2};
  const std::array<const char*, 3> names{"-2 stops", "Correct", "+2 stops"};
  const double colW = (w - 40) / 3;
  for (std::size_t i = 0; i < 3; ++i) {
    const double x = 20 + colW * static_cast<double>(i);
    const Developed& d = lakeAt(stops[i]);
    {
      SavedState saved{cr};
      const double pw = colW - 20;
      const double ph = pw * kBgH / kBgW;
      cairo_translate(cr, x + 10, 14);
      roundedRect(cr, 0, 0, pw, ph, 6);
      cairo_clip(cr);
      paint(cr, d, pw, ph);
    }
    textCentered(cr, say(names[i]), x + colW / 2, 14 + (colW - 20) * kBgH / kBgW + 20,
                 {Font::SansBold, 16, i == 1 ? palette::good : palette::amber, Align::Center, 0, colW - 10});
    drawHistogram(cr, d.histogram, x + 10, 170, colW - 20, 72, {false, true});
    // Each warning under its end of the histogram; a lone warning too long
    // for that place moves to the middle, where it has the column's width.
    const bool blacks = clipped(d.histogram, 0);
    const bool whites = clipped(d.histogram, 255);
    const TextStyle warn{Font::SansBold, 13, palette::bad,
                         Align::Center,  0,  blacks && whites ? colW / 2 - 8 : 0};
    const auto warning = [&](const std::string& words, double at) {
      TextStyle s = warn;
      if (!(blacks && whites) && textWidth(cr, words, warn) > 100) {
        at = x + colW / 2;
        s.room = colW - 16;
      }
      text(cr, words, at, 262, s);
    };
    if (blacks) {
      warning(say("Clipped blacks"), x + 10 + 50);
    }
    if (whites) {
      warning(say("Clipped whites"), x + colW - 10 - 50);
    }
  }
}

void drawSnowPhoto(cairo_t* cr, double w, double h) { paint(cr, snowDeveloped(), w, h); }
void drawMoonPhoto(cairo_t* cr, double w, double h) { paint(cr, moonDeveloped(), w, h); }
void drawSnowHist(cairo_t* cr, double w, double h) {
  histogramPanel(cr, w, h, "Mostly whites", snowDeveloped().histogram, false);
}
void drawMoonHist(cairo_t* cr, double w, double h) {
  histogramPanel(cr, w, h, "A dark scene", moonDeveloped().histogram, false);
}

const GroupRegistration registration{Group{"hist",
                                           {
                                               {"images/histogram.jpg", 1140, 722, drawTitleBackground},
                                               {"images/shades.jpg", 1140, 722, drawShades},
                                               {"images/highlights.jpg", 416, 722, drawHighlights},
                                               {"images/hist.png", 500, 193, drawParts},
                                               {"images/histshapes.png", 700, 280, drawShapes},
                                               {"images/overexample.jpg", 1140, 722, drawOverPhoto},
                                               {"images/overexp.png", 430, 304, drawOverHist},
                                               {"images/underexp.jpg", 1140, 722, drawUnderPhoto},
                                               {"images/underexp.png", 493, 283, drawUnderHist},
                                               {"images/clipping.png", 700, 283, drawClipping},
                                               {"images/largewhites.jpg", 1140, 722, drawSnowPhoto},
                                               {"images/largewhites.png", 276, 222, drawSnowHist},
                                               {"images/moon.jpg", 1140, 722, drawMoonPhoto},
                                               {"images/dark.png", 277, 223, drawMoonHist},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
