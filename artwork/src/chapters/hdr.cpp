// The HDR lesson's pictures: a sunset bracketed at -2, 0 and +2 stops by a
// camera that clips, the frames merged back into scene light and tone-mapped
// gently and strongly, the camera's bracketing menu, and the background.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "hdrscene.h"
#include "look.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {

namespace hdrscene {

namespace {
// Shared by expose and merge: a frame can only be turned back into scene light with the same gain
// it was taken with. At 0 stops the sensor clips at light 1 / 0.42, about 2.4; at -2 stops it
// clips at about 9.5.
constexpr double kMetered = 0.42;  // sensor units per unit of scene light at 0 stops
// Also the standard deviation of the noise in sensor units, since a sum of three uniforms over -1
// to 1 has variance 1.
constexpr double kReadNoise = 0.0025;

float luminance(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
}  // namespace

// Scales each pixel by one factor taken from its luminance, so the ratios between the channels,
// and with them the hue, survive the expansion. The result is not limited to 1: highlights must go
// far beyond it for the bracket to have something to clip.
photo::Image sceneLight(int pixelWidth, int pixelHeight) {
  const photo::Image source = photo::load("usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg");
  // The largest centred cut with the target's shape. For a 2560x1600 source and a 1140x722 target,
  // the full width would need 1621 rows, so the height stays at 1600 and the width shrinks to
  // about 2526.
  const double cropH =
      std::min<double>(source.height, source.width * pixelHeight / static_cast<double>(pixelWidth));
  const double cropW = cropH * pixelWidth / pixelHeight;
  photo::Image image = photo::crop(source, (source.width - cropW) / 2, (source.height - cropH) / 2, cropW,
                                   cropH, pixelWidth, pixelHeight);
  // The photo is already a tone-mapped picture: undo a film-like shoulder
  // (bright values were squeezed) and deepen the shadows it lifted.
  for (std::size_t i = 0; i < image.px.size(); i += 4) {
    // The floor keeps the division by y below finite for black pixels.
    const float y = std::max(1e-5f, luminance(image.px[i], image.px[i + 1], image.px[i + 2]));
    // The cap limits the highlights: at 0.985 the curve reaches about 36, and its denominator
    // stays well above zero.
    const float yc = std::min(y, 0.985f);
    // Mid-grey hardly moves while both ends spread: 0.18 gives about 0.185, 0.01 drops to about
    // 0.002 and 0.5 rises to about 1.36.
    const float expanded = 2.0f * std::pow(yc, 1.5f) / (1.0f - 0.96f * yc);
    const float k = expanded / y;
    for (int c = 0; c < 3; ++c) image.px[i + c] *= k;
    image.px[i + 3] = 1.0f;
  }
  return image;
}

// Each stop doubles the gain, but the noise is added after the gain and does not grow with it.
// Measured as scene light, the noise is therefore 16 times smaller at +2 than at -2 stops, which
// is why the long exposure is worth having for the shadows.
Frame expose(const photo::Image& light, double stops, std::uint32_t seed) {
  Frame frame{light.width, light.height, {}};
  frame.rgb.resize(static_cast<std::size_t>(light.width) * light.height * 3);
  Random random(seed);
  const double gain = kMetered * std::exp2(stops);
  for (std::size_t p = 0, n = static_cast<std::size_t>(light.width) * light.height; p < n; ++p) {
    for (int c = 0; c < 3; ++c) {
      // Read noise: a sum of uniforms, close enough to a Gaussian.
      const double noise =
          (random.uniform(-1, 1) + random.uniform(-1, 1) + random.uniform(-1, 1)) * kReadNoise;
      // Clipping comes after the noise, as on a sensor, and also keeps the value within what fits
      // a byte after the sRGB step.
      const double v = std::clamp(light.px[p * 4 + c] * gain + noise, 0.0, 1.0);
      frame.rgb[p * 3 + c] =
          static_cast<std::uint8_t>(std::lround(photo::toSrgb(static_cast<float>(v)) * 255));
    }
  }
  return frame;
}

void paint(cairo_t* cr, const Frame& frame, double w, double h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so they are stepped by this stride and not by width * 4.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < frame.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
      // RGB24 holds each pixel in a 32-bit word in native byte order, with red in bits 16 to 23,
      // so whole words are written instead of single bytes.
      row[x] = 0xff000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  // Cairo has to be told that the pixels were changed behind its back before the surface is used
  // as a source.
  cairo_surface_mark_dirty(surface);
  SavedState saved{cr};
  cairo_scale(cr, w / frame.width, h / frame.height);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  // Drops only this function's reference; the context holds its own for as long as the surface is
  // its source.
  cairo_surface_destroy(surface);
}

// Divides each frame by its own gain, which brings them all to the same scene light, then takes a
// weighted mean per pixel. It needs at least one frame, equal sizes, and stops in the same order
// as the frames.
photo::Image merge(const std::vector<Frame>& frames, const std::vector<double>& stops) {
  photo::Image out(frames[0].width, frames[0].height);
  const std::size_t n = static_cast<std::size_t>(out.width) * out.height;
  for (std::size_t p = 0; p < n; ++p) {
    double sum[3] = {0, 0, 0};
    double weights = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const std::uint8_t* v = &frames[f].rgb[p * 3];
      // Trust a frame where all its channels are well inside the range.
      const int hi = std::max({v[0], v[1], v[2]});
      const int lo = std::min({v[0], v[1], v[2]});
      // The weight is 1 where the brightest and darkest channels centre on mid-range and falls
      // steeply near the ends: a grey of 230 still gets about 0.73, a grey of 255 gets 0.
      double weight = 1.0 - std::pow(std::abs((hi + lo) / 255.0 - 1.0), 6);
      // The curve alone misses saturated colours: channels of 255 and 0 average to mid-range and
      // would get full weight although one has clipped.
      if (hi >= 250) weight *= 0.002;
      if (hi <= 8) weight *= 0.02;
      // Keeps the sum of weights above zero for a pixel that is white, or black, in every frame.
      weight = std::max(weight, 1e-6);
      // Light of 0.5 is recorded as 0.21 at 0 stops and 0.0525 at -2; dividing by 0.42 and 0.105
      // brings both back to 0.5.
      const double gain = kMetered * std::exp2(stops[f]);
      for (int c = 0; c < 3; ++c) sum[c] += weight * photo::toLinear(v[c] / 255.0f) / gain;
      weights += weight;
    }
    for (int c = 0; c < 3; ++c) out.px[p * 4 + c] = static_cast<float>(sum[c] / weights);
    out.px[p * 4 + 3] = 1.0f;
  }
  return out;
}

// Works in stops (log2 of luminance): large-scale differences are squeezed, local ones boosted,
// and colour is put back at the end from each channel's ratio to luminance. At strength 0 all
// three factors are 1, so only the global curve acts.
Frame toneMap(const photo::Image& light, double strength) {
  const std::size_t n = static_cast<std::size_t>(light.width) * light.height;
  // Log luminance, and its large-scale average: the base the local operator
  // compresses while it keeps (or boosts) the detail around it.
  photo::Image logs(light.width, light.height);
  double logSum = 0;
  for (std::size_t p = 0; p < n; ++p) {
    // The floor keeps the logarithm finite; it comes to about -20 stops, so the offset of 30 added
    // below leaves every stored value positive. The offset is taken off again after the blur.
    const float y = std::max(1e-6f, luminance(light.px[p * 4], light.px[p * 4 + 1], light.px[p * 4 + 2]));
    const float l = std::log2(y);
    logSum += l;
    for (int c = 0; c < 4; ++c) logs.px[p * 4 + c] = l + 30.0f;
  }
  const double logMean = logSum / static_cast<double>(n);
  photo::Image base = logs;
  // The blur is tied to the width, so the same scene gets a similar look at any size: 16.8 for a
  // picture 480 wide.
  photo::blur(base, light.width * 0.035);
  Frame frame{light.width, light.height, {}};
  frame.rgb.resize(n * 3);
  const double compress = 1.0 - 0.6 * strength;
  const double detail = 1.0 + 1.6 * strength;
  const double saturation = 1.0 + 0.55 * strength;
  for (std::size_t p = 0; p < n; ++p) {
    const double l = logs.px[p * 4] - 30.0;
    const double b = base.px[p * 4] - 30.0;
    // Key the image to mid-grey, then a Reinhard curve on the result.
    const double mapped = logMean + (b - logMean) * compress + (l - b) * detail;
    const double y = 0.2 * std::exp2(mapped - logMean);
    // The 9 is the square of the white point: y = 3 maps exactly to 1, and a pixel at the log
    // mean, y = 0.2, to about 0.17.
    const double display = y * (1 + y / 9.0) / (1 + y);
    const double yIn = std::exp2(l);
    for (int c = 0; c < 3; ++c) {
      const double ratio = light.px[p * 4 + c] / yIn;
      // Grey has a ratio of 1 and is left alone by the power; ratios above 1 grow and those below
      // shrink. The result can pass 1 for strong colours, hence the clamp that follows.
      const double colour = std::pow(std::max(ratio, 0.0), saturation) * display;
      frame.rgb[p * 3 + c] = static_cast<std::uint8_t>(
          std::lround(photo::toSrgb(static_cast<float>(std::clamp(colour, 0.0, 1.0))) * 255));
    }
  }
  return frame;
}

}  // namespace hdrscene

namespace {

using hdrscene::Frame;

// The strip and the menu draw three frames with fixed labels, so a change here must be carried
// over to their labels and loops.
const std::vector<double> kStops = {-2, 0, 2};

// The bracket and its merge at one size, computed once per size.
struct Bracket {
  // In the order of kStops, which merge relies on to pair each frame with its gain.
  std::vector<Frame> frames;
  photo::Image merged;
};

Bracket bracket(int pixelWidth, int pixelHeight) {
  const photo::Image light = hdrscene::sceneLight(pixelWidth, pixelHeight);
  Bracket b;
  for (std::size_t i = 0; i < kStops.size(); ++i) {
    // A different seed per frame makes the noise independent, while fixed seeds give the same
    // pictures on every run.
    b.frames.push_back(hdrscene::expose(light, kStops[i], 11 + static_cast<std::uint32_t>(i)));
  }
  b.merged = hdrscene::merge(b.frames, kStops);
  return b;
}

const Bracket& smallBracket() {
  // Built on the first call and kept until the program ends, so the strip, the menu and the two
  // results share one bracket and may hold references to it.
  static const Bracket b = bracket(480, 300);
  return b;
}

void darkCard(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  auto fill = linearGradient(0, 0, 0, h, {{0, hex(0x262a31)}, {1, hex(0x1a1c21)}});
  fillWith(cr, fill);
}

void framed(cairo_t* cr, const Frame& frame, double x, double y, double w, double h) {
  SavedState saved{cr};
  cairo_translate(cr, x, y);
  hdrscene::paint(cr, frame, w, h);
  // The half-unit inset puts the 1-unit stroke wholly inside the picture's edge.
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// -2, 0 and +2 stops, then the merged picture.
void drawBracketStrip(cairo_t* cr, double w, double h) {
  darkCard(cr, w, h);
  const Bracket& b = smallBracket();
  const double fw = 150, fh = 94, top = 26;
  const char* labels[] = {"-2 EV", "0 EV", "+2 EV"};
  // Steps of 174 leave 24 between the 150-wide frames, and the plus signs sit in the middle of
  // those gaps.
  const double xs[] = {8, 182, 356};
  const TextStyle label{Font::SansSemibold, 15, palette::paper, Align::Center};
  for (int i = 0; i < 3; ++i) {
    framed(cr, b.frames[static_cast<std::size_t>(i)], xs[i], top, fw, fh);
    textCentered(cr, labels[i], xs[i] + fw / 2, top + fh + 22, label);
  }
  for (int i = 0; i < 2; ++i)
    textCentered(cr, "+", xs[i] + fw + 12, top + fh / 2, {Font::SansBold, 22, palette::mist, Align::Center});
  // Arrow to the result.
  const double ax = xs[2] + fw + 10, ay = top + fh / 2;
  cairo_move_to(cr, ax, ay);
  cairo_line_to(cr, ax + 26, ay);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, ax + 36, ay);
  cairo_line_to(cr, ax + 24, ay - 8);
  cairo_line_to(cr, ax + 24, ay + 8);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The result takes the width that is left: at w = 695 it starts at 560 and is 127 wide, with the
  // height following the frames' shape and centred on their middle.
  const double mx = ax + 44, mw = w - mx - 8, mh = mw * fh / fw;
  const double my = top + fh / 2 - mh / 2;
  framed(cr, hdrscene::toneMap(b.merged, 0.0), mx, my, mw, mh);
  cairo_rectangle(cr, mx - 1, my - 1, mw + 2, mh + 2);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  textCentered(cr, "HDR", mx + mw / 2, my + mh + 18, {Font::SansBold, 15, palette::amber, Align::Center});
}

// The camera's bracketing menu: the exposure scale with the three marks.
void drawBracketMenu(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, hex(0x0c0d10));
  cairo_fill(cr);
  fillRoundedRect(cr, 12, 12, w - 24, h - 24, metrics::radiusLarge, palette::charcoal);
  text(cr, say("Exposure bracketing (AEB)"), 36, 52,
       {Font::SansSemibold, 20, palette::paper, Align::Left, 0, w - 72});
  cairo_move_to(cr, 36, 66);
  cairo_line_to(cr, w - 36, 66);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Scale from -3 to +3 in thirds.
  const double x0 = 60, x1 = w - 60, y = 130;
  // Maps -3 to x0 and +3 to x1; at w = 479, -2 stops falls at about 120 and 0 at 239.5.
  const auto xAt = [&](double stop) { return x0 + (stop + 3) / 6 * (x1 - x0); };
  // Counting thirds as integers keeps the test for whole stops exact, also for negative values.
  for (int i = -9; i <= 9; ++i) {
    const bool whole = i % 3 == 0;
    cairo_move_to(cr, xAt(i / 3.0), y);
    cairo_line_to(cr, xAt(i / 3.0), y - (whole ? 16 : 8));
    setColor(cr, whole ? palette::paper : palette::mist);
    cairo_set_line_width(cr, whole ? 2 : 1);
    cairo_stroke(cr);
  }
  const char* numbers[] = {"-3", "-2", "-1", "0", "+1", "+2", "+3"};
  for (int i = 0; i < 7; ++i) {
    textCentered(cr, numbers[i], xAt(i - 3), y + 22, {Font::SansSemibold, 15, palette::paper, Align::Center});
  }
  for (double s : kStops) {
    cairo_move_to(cr, xAt(s), y - 20);
    cairo_line_to(cr, xAt(s) - 8, y - 34);
    cairo_line_to(cr, xAt(s) + 8, y - 34);
    cairo_close_path(cr);
    setColor(cr, palette::amber);
    cairo_fill(cr);
  }
  // The step readout and the three shots the setting gives.
  text(cr, say("Step"), 36, 192, {Font::SansSemibold, 16, palette::mist, Align::Left, 0, w / 2 - 46});
  text(cr, say("2 stops"), w - 36, 192, {Font::SansBold, 16, palette::amber, Align::Right, 0, w / 2 - 46});
  const Bracket& b = smallBracket();
  // The space left is split into four equal gaps, 11.75 each at w = 479.
  const double tw = 128, th = 80, gap = (w - 48 - 3 * tw) / 4, ty = 214;
  const char* labels[] = {"-2", "0", "+2"};
  for (int i = 0; i < 3; ++i) {
    const double tx = 24 + gap + i * (tw + gap);
    framed(cr, b.frames[static_cast<std::size_t>(i)], tx, ty, tw, th);
    textCentered(cr, labels[i], tx + tw / 2, ty + th + 18,
                 {Font::SansSemibold, 14, palette::paper, Align::Center});
  }
}

// Gentle and strong tone mapping of the same merge, one above the other.
void drawTwoResults(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  setColor(cr, hex(0x1a1c21));
  cairo_fill(cr);
  const Bracket& b = smallBracket();
  const double ph = (h - 16) / 2;
  const double strengths[] = {0.0, 1.0};
  const char* labels[] = {"NATURAL", "DRAMATIC"};
  for (int i = 0; i < 2; ++i) {
    const double y = i * (ph + 16);
    // The middle of the scene, cut to the panel's shape.
    SavedState saved{cr};
    // The clip has to be undone before the next pass: Cairo only ever narrows a clip, so the
    // second panel would otherwise have nothing left to draw in.
    cairo_rectangle(cr, 0, y, w, ph);
    cairo_clip(cr);
    // The full picture at the panel's height: 200 high makes it 320 wide, so a 288-wide panel cuts
    // 16 from each side.
    const double fullW = ph * b.merged.width / b.merged.height;
    framed(cr, hdrscene::toneMap(b.merged, strengths[i]), (w - fullW) / 2, y, fullW, ph);
    fillRoundedRect(cr, 8, y + 8, i == 0 ? 88 : 98, 24, 6, hex(0x15171b, 0.8));
    text(cr, say(labels[i]), 16, y + 25, {Font::LatoBlack, 14, palette::amber, Align::Left, 0.5, w - 32});
  }
}

// Two arrows fanning out to the two results.
void drawTwoArrows(cairo_t* cr, double w, double h) {
  const double sx = 4, sy = h / 2;
  for (double ty : {30.0, h - 30.0}) {
    const double ex = w - 6;
    cairo_move_to(cr, sx, sy);
    // The last control point shares the end point's height, so the curve arrives level, and it
    // stops 2 units inside the arrowhead to leave no gap.
    cairo_curve_to(cr, w * 0.5, sy, w * 0.3, ty, ex - 12, ty);
    setColor(cr, palette::amber);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, ex, ty);
    cairo_line_to(cr, ex - 14, ty - 8);
    cairo_line_to(cr, ex - 14, ty + 8);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// The sunset merged and gently tone-mapped, full screen.
void drawDawn(cairo_t* cr, double w, double h) {
  // Computes its own bracket at the output's pixel size on each call, as the shared small one
  // would have to be enlarged.
  const Bracket b = bracket(static_cast<int>(w * kPixelScale), static_cast<int>(h * kPixelScale));
  hdrscene::paint(cr, hdrscene::toneMap(b.merged, 0.0), w, h);
}

void drawBackground(cairo_t* cr, double w, double h) { backdrop(cr, w, h, 56, 0.25, 0.2); }

std::vector<Picture> pictures() {
  return {
      {"images/dawn2.jpg", 1140, 722, drawDawn},       {"images/hdrbkg.jpg", 1140, 722, drawBackground},
      {"images/hdr.jpg", 695, 180, drawBracketStrip},  {"images/aeb.jpg", 479, 341, drawBracketMenu},
      {"images/twores.jpg", 288, 416, drawTwoResults}, {"images/twoarr.png", 48, 232, drawTwoArrows},
  };
}

const GroupRegistration registration{Group{"hdr", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
