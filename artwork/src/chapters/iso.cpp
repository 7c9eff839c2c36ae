// The ISO lesson's pictures: the scale of ISO stops with a sample of the noise
// at each stop, and the garden photographed at three ISO speeds with the same
// exposure.
//
// Noise comes from a small sensor model rather than from painted grain. The
// light a pixel collects is counted in electrons; at a higher ISO the camera
// is given less light (a faster shutter keeps the exposure equal) and the
// signal is amplified by the gain to the same brightness. Photon shot noise
// (the square root of the count) and the sensor's read noise are amplified
// with it, so the noise grows as the square root of the ISO speed.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"
#include "garden.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

// Electrons that a full-white sensor pixel (one content unit) collects at
// ISO 100, and the read noise of the sensor in electrons.
constexpr double kElectronsAtWhite = 5000;
constexpr double kReadNoiseElectrons = 3.0;

// Standard normal numbers from a fixed seed (Box-Muller on Random).
class Gaussian {
 public:
  explicit Gaussian(std::uint32_t seed) : random_(seed) {}
  double next() {
    if (hasSpare_) {
      hasSpare_ = false;
      return spare_;
    }
    const double u = std::max(1e-9, random_.uniform(0, 1));
    const double v = random_.uniform(0, 1);
    const double r = std::sqrt(-2 * std::log(u));
    spare_ = r * std::sin(2 * std::numbers::pi * v);
    hasSpare_ = true;
    return r * std::cos(2 * std::numbers::pi * v);
  }

 private:
  Random random_;
  double spare_ = 0;
  bool hasSpare_ = false;
};

// Exposes a linear image through the sensor at the given ISO speed: the
// image's values are the brightness the exposure gives (1 is white), the
// sensor collects kElectronsAtWhite * 100 / iso electrons for white, and the
// gain scales the noisy count back. Noise is drawn per sensor pixel of
// `pixel` image pixels, independently in each colour channel.
void exposeThroughSensor(photo::Image& image, double iso, int pixel, std::uint32_t seed) {
  const double electronsAtWhite = kElectronsAtWhite * 100.0 / iso;
  Gaussian gauss(seed);
  for (int by = 0; by < image.height; by += pixel) {
    for (int bx = 0; bx < image.width; bx += pixel) {
      double noise[3];
      for (int k = 0; k < 3; ++k) {
        // Mean signal of the sensor pixel in this channel.
        double sum = 0;
        int count = 0;
        for (int y = by; y < std::min(by + pixel, image.height); ++y) {
          for (int x = bx; x < std::min(bx + pixel, image.width); ++x) {
            sum += image.at(x, y)[k];
            ++count;
          }
        }
        const double electrons = std::max(0.0, sum / count) * electronsAtWhite;
        const double sigma = std::sqrt(electrons + kReadNoiseElectrons * kReadNoiseElectrons);
        noise[k] = gauss.next() * sigma / electronsAtWhite;
      }
      for (int y = by; y < std::min(by + pixel, image.height); ++y) {
        for (int x = bx; x < std::min(bx + pixel, image.width); ++x) {
          float* p = image.at(x, y);
          for (int k = 0; k < 3; ++k) {
            p[k] = static_cast<float>(p[k] + noise[k] * p[3]);
          }
        }
      }
    }
  }
}

// --- the scale of ISO stops -------------------------------------------------

constexpr int kStops[] = {100, 200, 400, 800, 1600, 3200, 6400};

// A grey wedge from light to shadow, exposed at the ISO speed.
void noiseSwatch(cairo_t* cr, double x, double y, double w, double h, int iso) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  photo::Image image(pw, ph);
  for (int py = 0; py < ph; ++py) {
    for (int px = 0; px < pw; ++px) {
      const double t = static_cast<double>(px) / (pw - 1);
      const double v = 0.45 * std::pow(0.08, t);  // light grey to deep shadow
      float* p = image.at(px, py);
      p[0] = static_cast<float>(v * 1.0);
      p[1] = static_cast<float>(v * 0.92);
      p[2] = static_cast<float>(v * 0.82);
      p[3] = 1;
    }
  }
  exposeThroughSensor(image, iso, kPixelScale, 100 + static_cast<std::uint32_t>(iso));
  photo::Development dev;
  SavedState saved{cr};
  roundedRect(cr, x, y, w, h, metrics::radiusSmall);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  photo::present(cr, image, w, h, dev);
}

void drawIsoStops(cairo_t* cr, double w, double h) {
  panelFrame(cr, w, h);
  const int n = static_cast<int>(std::size(kStops));
  const double margin = 34;
  const double step = (w - 2 * margin) / n;
  const double tagW = step - 22;
  const double tagY = 62;
  const double tagH = 52;
  const double swatchY = tagY + tagH + 16;
  const double swatchH = 56;
  text(cr, "ISO", margin, 34, {Font::LatoBlack, 20, palette::amber, Align::Left, 1.5});
  for (int i = 0; i < n; ++i) {
    const double cx = margin + step * (i + 0.5);
    // Each step to the next doubles the sensitivity.
    if (i + 1 < n) {
      const double nx = cx + step;
      cairo_new_path(cr);
      cairo_move_to(cr, cx + 10, tagY - 6);
      cairo_curve_to(cr, cx + 30, tagY - 34, nx - 30, tagY - 34, nx - 10, tagY - 6);
      setColor(cr, palette::amber);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_move_to(cr, nx - 10, tagY - 4);
      cairo_line_to(cr, nx - 19, tagY - 12);
      cairo_line_to(cr, nx - 8, tagY - 15);
      cairo_close_path(cr);
      cairo_fill(cr);
      textCentered(cr,
                   "\xC3\x97"
                   "2",
                   (cx + nx) / 2, tagY - 38, {Font::SansSemibold, 14, palette::amberLight});
    }
    const double shade = static_cast<double>(i) / (n - 1);
    fillRoundedRect(cr, cx - tagW / 2, tagY, tagW, tagH, metrics::radius, palette::charcoal);
    roundedRect(cr, cx - tagW / 2 + 0.5, tagY + 0.5, tagW - 1, tagH - 1, metrics::radius);
    setColor(cr, Color{palette::slate.r + (palette::amber.r - palette::slate.r) * shade,
                       palette::slate.g + (palette::amber.g - palette::slate.g) * shade,
                       palette::slate.b + (palette::amber.b - palette::slate.b) * shade, 1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const std::string label = std::to_string(kStops[i]);
    textCentered(cr, label, cx, tagY + tagH / 2, {Font::SansBold, 24, palette::paper, Align::Center});
    noiseSwatch(cr, cx - tagW / 2, swatchY, tagW, swatchH, kStops[i]);
  }
  // The direction of the scale.
  const double ay = swatchY + swatchH + 30;
  cairo_move_to(cr, margin + 10, ay);
  cairo_line_to(cr, w - margin - 16, ay);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, w - margin - 4, ay);
  cairo_line_to(cr, w - margin - 18, ay - 7);
  cairo_line_to(cr, w - margin - 18, ay + 7);
  cairo_close_path(cr);
  cairo_fill(cr);
  const TextStyle note{Font::SansSemibold, 15, palette::paper, Align::Center, 0, w - 80};
  const std::string less = say("Less light needed, more noise");
  const double labelW = textWidth(cr, less, note) + 24;
  cairo_rectangle(cr, w / 2 - labelW / 2, ay - 12, labelW, 24);
  setColor(cr, palette::charcoal);
  cairo_fill(cr);
  textCentered(cr, less, w / 2, ay, note);
}

// --- the garden at three ISO speeds -------------------------------------------

struct IsoShot {
  int iso;
  const char* shutter;  // as marked
  double exactSeconds;  // 1/32 s at ISO 100 in the evening light, halved per stop
};
constexpr IsoShot kIsoShots[] = {
    {100, "1/30 s", 1.0 / 32},
    {1600, "1/500 s", 1.0 / 512},
    {6400, "1/2000 s", 1.0 / 2048},
};
// Evening light: 1/128 of the sunlit garden, so that f/2 at ISO 100 needs 1/32 s.
constexpr double kEveningLight = 1.0 / 128;

void drawIsoPhoto(cairo_t* cr, double w, double h) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  garden::Shot shot;
  shot.camera = {50, 36, 1.2, 2.0};
  shot.width = pw;
  shot.height = ph;
  shot.sensorHeightMm = 36.0 * h / w;
  shot.pots = garden::lessonPots();
  shot.horizonY = 0.40;
  const photo::Image scene = garden::render(shot);
  // The three strips of the picture, split at a third and two thirds of the
  // content area (which starts 90 units in from the picture's left edge).
  const double ox = (w - 960) / 2;
  const double splits[] = {0, ox + 320, ox + 640, w};
  photo::Image out(pw, ph);
  for (int s = 0; s < 3; ++s) {
    const IsoShot& is = kIsoShots[s];
    // Exposure: light times time over N squared, amplified by the ISO gain,
    // relative to the garden's reference (f/2, 1/4096 s, ISO 100 in sunlight).
    garden::Shot settings = shot;
    settings.shutterSeconds = is.exactSeconds;
    settings.iso = is.iso;
    photo::Development ref = garden::development(settings);
    const double brightness = ref.exposure * kEveningLight;
    photo::Image strip = scene;
    photo::scale(strip, {static_cast<float>(brightness), static_cast<float>(brightness),
                         static_cast<float>(brightness)});
    exposeThroughSensor(strip, is.iso, kPixelScale, 7 + static_cast<std::uint32_t>(s));
    const int x0 = static_cast<int>(splits[s] * kPixelScale);
    const int x1 = static_cast<int>(splits[s + 1] * kPixelScale);
    for (int y = 0; y < ph; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float* p = strip.at(x, y);
        float* q = out.at(x, y);
        for (int k = 0; k < 4; ++k) {
          q[k] = p[k];
        }
      }
    }
  }
  photo::Development dev;
  dev.vignette = 0.18;
  dev.saturation = 1.05;
  photo::present(cr, out, w, h, dev);
  // A shade at the bottom, where the lesson's text sits.
  const double oy = (h - 640) / 2;
  cairo_rectangle(cr, 0, oy + 330, w, h - oy - 330);
  fillWith(cr, linearGradient(0, oy + 330, 0, oy + 420, {{0, hex(0x101114, 0.0)}, {1, hex(0x101114, 0.82)}}));
  // Dividers and the settings of each strip.
  for (int s = 0; s < 3; ++s) {
    if (s > 0) {
      cairo_rectangle(cr, splits[s] - 1.5, 0, 3, h);
      setColor(cr, hex(0x101114, 0.9));
      cairo_fill(cr);
    }
    const double cx = (std::max(splits[s], ox) + std::min(splits[s + 1], ox + 960)) / 2;
    const std::string iso = "ISO " + std::to_string(kIsoShots[s].iso);
    const std::string detail = std::string("f/2  ") + kIsoShots[s].shutter;
    const TextStyle big{Font::SansBold, 22, s == 0 ? palette::paper : palette::amberLight, Align::Center};
    const TextStyle small{Font::SansSemibold, 14, palette::mist, Align::Center};
    const double tw = std::max(textWidth(cr, iso, big), textWidth(cr, detail, small)) + 32;
    const double ty = oy + 16;
    softShadow(cr, cx - tw / 2, ty, tw, 58, metrics::radius, 6, 3, 0.4);
    fillRoundedRect(cr, cx - tw / 2, ty, tw, 58, metrics::radius, hex(0x15171b, 0.82));
    textCentered(cr, iso, cx, ty + 20, big);
    textCentered(cr, detail, cx, ty + 43, small);
  }
}

const GroupRegistration registration{Group{"iso",
                                           {
                                               {"images/isostops.png", 896, 268, drawIsoStops},
                                               {"images/iso.jpg", 1140, 722, drawIsoPhoto},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
