#include "live_photo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "development.h"
#include "optics.h"

namespace lumenary::photomodel::live {

namespace {

// A layer of the photo being made: a picture placed at (x, y) of the photo.
struct Placed {
  Image image;
  int x = 0, y = 0;
  const SourceLayer* source = nullptr;
  std::vector<PointLight> lights;  // in photo pixels
};

// The part of the level's picture that the photo shows at a focal length:
// the lens axis stays put, the frame shrinks as the focal length grows.
struct CropWindow {
  double x0, y0, scale;  // source pixels per photo pixel
};

const SourceLevel& levelFor(const SceneSource& scene, double focalMm) {
  const SourceLevel* chosen = &scene.levels.front();
  for (const SourceLevel& level : scene.levels) {
    if (level.focalMm <= focalMm + 1e-9) chosen = &level;
  }
  return *chosen;
}

CropWindow cropFor(const SceneSource& scene, const SourceLevel& level, double focalMm, int width) {
  const double cw = scene.width * level.focalMm / focalMm;
  const double ch = scene.height * level.focalMm / focalMm;
  return {(scene.width - cw) / 2.0, (scene.height - ch) * scene.horizonY, cw / width};
}

inline void premultipliedLinear(std::uint32_t p, float* out) {
  const auto& lin = linearTable();
  const float a = static_cast<float>(p >> 24) / 255.0f;
  out[0] = lin[(p >> 16) & 0xff] * a;
  out[1] = lin[(p >> 8) & 0xff] * a;
  out[2] = lin[p & 0xff] * a;
  out[3] = a;
}

}  // namespace

// A layer in premultiplied linear light at 16 bits a channel (half the
// memory of floats, finer than the eye needs), with a transparent border
// (one pixel before, two after) so that samples need no bounds checks.
struct PhotoRenderer::LinearLayer {
  int width = 0;
  std::vector<std::uint16_t> px;
  const std::uint16_t* at(int x, int y) const {
    return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4];
  }
};

namespace {

using LinearLayer = PhotoRenderer::LinearLayer;

// 16-bit linear values of the 8-bit codes, as an opaque pixel stores them:
// the same rounding as the general path with a coverage of exactly 1.
const std::array<std::uint16_t, 256>& opaqueLinear16() {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    const auto& lin = linearTable();
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(lin[v] * 65535.0f + 0.5f);
    return t;
  }();
  return table;
}

LinearLayer linearOf(const SourceLayer& layer) {
  LinearLayer out;
  out.width = layer.width + 3;
  out.px.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(layer.height + 3) * 4, 0);
  const auto& opaque = opaqueLinear16();
  for (int y = 0; y < layer.height; ++y) {
    const std::uint32_t* row = layer.argb.data() + static_cast<std::size_t>(y) * layer.width;
    std::uint16_t* d = out.px.data() + (static_cast<std::size_t>(y + 1) * out.width + 1) * 4;
    for (int x = 0; x < layer.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t alpha = p >> 24;
      if (alpha == 0) continue;
      std::uint16_t* q = d + x * 4;
      if (alpha == 255) {  // most pixels of every layer: table lookups only
        q[0] = opaque[(p >> 16) & 0xff];
        q[1] = opaque[(p >> 8) & 0xff];
        q[2] = opaque[p & 0xff];
        q[3] = 65535;
        continue;
      }
      float c[4];
      premultipliedLinear(p, c);
      for (int ch = 0; ch < 4; ++ch) q[ch] = static_cast<std::uint16_t>(c[ch] * 65535.0f + 0.5f);
    }
  }
  return out;
}

// The layer resampled into the photo: bilinear taps, one a pixel while the
// level is at most about twice as fine as the photo (the four neighbours
// then span the pixel), two a side when it is finer still (the preview).
Placed resample(const SourceLayer& layer, const LinearLayer& linear, const CropWindow& crop, int width,
                int height) {
  Placed out;
  out.source = &layer;
  const int x0 = std::clamp(static_cast<int>(std::floor((layer.x - crop.x0) / crop.scale)) - 1, 0, width);
  const int x1 =
      std::clamp(static_cast<int>(std::ceil((layer.x + layer.width - crop.x0) / crop.scale)) + 1, 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor((layer.y - crop.y0) / crop.scale)) - 1, 0, height);
  const int y1 =
      std::clamp(static_cast<int>(std::ceil((layer.y + layer.height - crop.y0) / crop.scale)) + 1, 0, height);
  out.x = x0;
  out.y = y0;
  // A layer outside the frame is empty both ways, so nothing indexes it.
  if (x1 > x0 && y1 > y0) out.image = Image(x1 - x0, y1 - y0);
  const int n = crop.scale < 2.05 ? 1 : 2;
  const float weight = 1.0f / static_cast<float>(n * n);
  // Where each column and row samples, in the bordered layer.
  struct Tap {
    int at;
    float t;
  };
  const auto taps = [&](int count, int first, double origin, int size) {
    std::vector<Tap> t(static_cast<std::size_t>(count) * n);
    for (int k = 0; k < count; ++k) {
      for (int i = 0; i < n; ++i) {
        const double pos = origin + (first + k + (i + 0.5) / n) * crop.scale - 0.5;
        int at = static_cast<int>(std::floor(pos));
        float frac = static_cast<float>(pos - at);
        if (at < -1) at = -1, frac = 0;
        if (at > size) at = size, frac = 0;
        t[static_cast<std::size_t>(k) * n + i] = {at + 1, frac};
      }
    }
    return t;
  };
  const std::vector<Tap> cols = taps(out.image.width, x0, crop.x0 - layer.x, layer.width);
  const std::vector<Tap> rows = taps(out.image.height, y0, crop.y0 - layer.y, layer.height);
  for (int y = 0; y < out.image.height; ++y) {
    float* d = out.image.at(0, y);
    for (int j = 0; j < n; ++j) {
      const Tap r = rows[static_cast<std::size_t>(y) * n + j];
      const std::uint16_t* top = linear.at(0, r.at);
      const std::uint16_t* bottom = linear.at(0, r.at + 1);
      const float wt = (1 - r.t) * weight / 65535.0f, wb = r.t * weight / 65535.0f;
      for (int x = 0; x < out.image.width; ++x) {
        float* o = d + x * 4;
        for (int i = 0; i < n; ++i) {
          const Tap c = cols[static_cast<std::size_t>(x) * n + i];
          const std::uint16_t* a = top + c.at * 4;
          const std::uint16_t* b = bottom + c.at * 4;
          const float l = 1 - c.t;
          for (int ch = 0; ch < 4; ++ch) {
            o[ch] += (a[ch] * l + a[ch + 4] * c.t) * wt + (b[ch] * l + b[ch + 4] * c.t) * wb;
          }
        }
      }
    }
  }
  const double area = crop.scale * crop.scale;
  for (const PointLight& l : layer.lights) {
    const double px = (l.x - crop.x0) / crop.scale;
    const double py = (l.y - crop.y0) / crop.scale;
    if (px < -50 || py < -50 || px > width + 50 || py > height + 50) continue;
    const auto k = static_cast<float>(1.0 / area);
    out.lights.push_back({px, py, l.sizePx / crop.scale, {l.energy.r * k, l.energy.g * k, l.energy.b * k}});
  }
  return out;
}

// A copy of the layer grown by the given margins, within the photo.
Placed grown(const Placed& in, int left, int top, int right, int bottom, int width, int height) {
  Placed out;
  out.source = in.source;
  out.lights = in.lights;
  out.x = std::max(0, in.x - left);
  out.y = std::max(0, in.y - top);
  const int x1 = std::min(width, in.x + in.image.width + right);
  const int y1 = std::min(height, in.y + in.image.height + bottom);
  if (x1 > out.x && y1 > out.y) out.image = Image(x1 - out.x, y1 - out.y);
  if (in.image.width == 0 || out.image.width == 0) return out;
  for (int y = 0; y < in.image.height; ++y) {
    std::memcpy(out.image.at(in.x - out.x, in.y - out.y + y), in.image.at(0, y),
                sizeof(float) * 4 * static_cast<std::size_t>(in.image.width));
  }
  return out;
}

int boxRadius(double sigma) {
  // Three boxes of width w give a Gaussian of variance (w^2 - 1) / 4.
  return std::max(1, static_cast<int>(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
}

// One box pass along every row, edge pixels repeated.
void boxRows(Image& image, int r, std::vector<float>& line) {
  const int w = image.width;
  if (w <= 1) return;
  line.resize(static_cast<std::size_t>(w) * 4);
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  for (int y = 0; y < image.height; ++y) {
    float* row = image.at(0, y);
    std::memcpy(line.data(), row, sizeof(float) * 4 * static_cast<std::size_t>(w));
    float sum[4] = {0, 0, 0, 0};
    for (int i = -r; i <= r; ++i) {
      const float* p = &line[static_cast<std::size_t>(std::clamp(i, 0, w - 1)) * 4];
      for (int c = 0; c < 4; ++c) sum[c] += p[c];
    }
    for (int i = 0; i < w; ++i) {
      const float* add = &line[static_cast<std::size_t>(std::min(i + r + 1, w - 1)) * 4];
      const float* sub = &line[static_cast<std::size_t>(std::max(i - r, 0)) * 4];
      for (int c = 0; c < 4; ++c) {
        row[i * 4 + c] = sum[c] * norm;
        sum[c] += add[c] - sub[c];
      }
    }
  }
}

// One box pass down every column, a whole row at a time (cache friendly).
void boxColumns(Image& image, int r, std::vector<float>& copy, std::vector<float>& sum) {
  const int h = image.height;
  const std::size_t rowFloats = static_cast<std::size_t>(image.width) * 4;
  if (h <= 1 || rowFloats == 0) return;
  copy = image.px;
  sum.assign(rowFloats, 0.0f);
  const auto row = [&](int y) {
    return copy.data() + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * rowFloats;
  };
  for (int j = -r; j <= r; ++j) {
    const float* p = row(j);
    for (std::size_t i = 0; i < rowFloats; ++i) sum[i] += p[i];
  }
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    float* out = image.at(0, y);
    const float* add = row(y + r + 1);
    const float* sub = row(y - r);
    for (std::size_t i = 0; i < rowFloats; ++i) {
      out[i] = sum[i] * norm;
      sum[i] += add[i] - sub[i];
    }
  }
}

void gaussianAtFullSize(Image& image, double sigma) {
  if (sigma < 0.3 || image.width == 0 || image.height == 0) return;
  const int r = boxRadius(sigma);
  std::vector<float> a, b;
  for (int pass = 0; pass < 3; ++pass) boxRows(image, r, a);
  for (int pass = 0; pass < 3; ++pass) boxColumns(image, r, a, b);
}

// A wide blur is made at a half or a quarter of the size and enlarged again:
// what it removes are details finer than the shrinking loses, at a quarter
// or a sixteenth of the cost. The shrinking and enlarging spread the light a
// little themselves (about f^2 / 4 of variance), which the blur leaves out.
void gaussian(Image& image, double sigma) {
  const int f = sigma >= 10 ? 4 : sigma >= 4 ? 2 : 1;
  if (f == 1 || image.width < 4 * f || image.height < 4 * f) {
    gaussianAtFullSize(image, sigma);
    return;
  }
  const int sw = (image.width + f - 1) / f, sh = (image.height + f - 1) / f;
  Image small(sw, sh);
  for (int y = 0; y < image.height; ++y) {
    const float* in = image.at(0, y);
    float* out = small.at(0, y / f);
    for (int x = 0; x < image.width; ++x) {
      for (int c = 0; c < 4; ++c) out[(x / f) * 4 + c] += in[x * 4 + c];
    }
  }
  // Edge cells may hold fewer pixels than f x f.
  for (int y = 0; y < sh; ++y) {
    const int rows = std::min(f, image.height - y * f);
    for (int x = 0; x < sw; ++x) {
      const int cols = std::min(f, image.width - x * f);
      const float k = 1.0f / static_cast<float>(rows * cols);
      for (int c = 0; c < 4; ++c) small.at(x, y)[c] *= k;
    }
  }
  gaussianAtFullSize(small, std::sqrt(std::max(0.0, sigma * sigma - f * f / 4.0)) / f);
  for (int y = 0; y < image.height; ++y) {
    const double sy = std::clamp((y + 0.5) / f - 0.5, 0.0, sh - 1.0);
    const int y0 = std::min(static_cast<int>(sy), sh - 1), y1 = std::min(y0 + 1, sh - 1);
    const auto ty = static_cast<float>(sy - y0);
    const float* a = small.at(0, y0);
    const float* b = small.at(0, y1);
    float* out = image.at(0, y);
    for (int x = 0; x < image.width; ++x) {
      const double sx = std::clamp((x + 0.5) / f - 0.5, 0.0, sw - 1.0);
      const int x0 = std::min(static_cast<int>(sx), sw - 1), x1 = std::min(x0 + 1, sw - 1);
      const auto tx = static_cast<float>(sx - x0);
      for (int c = 0; c < 4; ++c) {
        const float top = a[x0 * 4 + c] * (1 - tx) + a[x1 * 4 + c] * tx;
        const float bottom = b[x0 * 4 + c] * (1 - tx) + b[x1 * 4 + c] * tx;
        out[x * 4 + c] = top * (1 - ty) + bottom * ty;
      }
    }
  }
}

// A blur whose amount changes from row to row: three box passes each way,
// every box as wide as its own row asks. The vertical boxes are read from
// running sums down each column, so the cost does not grow with the blur.
void gaussianByRow(Image& image, const std::vector<double>& sigma) {
  const int w = image.width, h = image.height;
  if (w == 0 || h == 0) return;
  std::vector<int> radius(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const double s = sigma[static_cast<std::size_t>(y)];
    radius[static_cast<std::size_t>(y)] = s < 0.3 ? 0 : boxRadius(s);
  }
  std::vector<float> line(static_cast<std::size_t>(w) * 4);
  Image row(w, 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      const int r = radius[static_cast<std::size_t>(y)];
      if (r == 0) continue;
      std::memcpy(row.px.data(), image.at(0, y), sizeof(float) * row.px.size());
      boxRows(row, r, line);
      std::memcpy(image.at(0, y), row.px.data(), sizeof(float) * row.px.size());
    }
  }
  const std::size_t rowFloats = static_cast<std::size_t>(w) * 4;
  std::vector<float> prefix((static_cast<std::size_t>(h) + 1) * rowFloats);
  for (int pass = 0; pass < 3; ++pass) {
    std::fill_n(prefix.begin(), rowFloats, 0.0f);
    for (int y = 0; y < h; ++y) {
      const float* in = image.at(0, y);
      const float* above = &prefix[static_cast<std::size_t>(y) * rowFloats];
      float* here = &prefix[static_cast<std::size_t>(y + 1) * rowFloats];
      for (std::size_t i = 0; i < rowFloats; ++i) here[i] = above[i] + in[i];
    }
    for (int y = 0; y < h; ++y) {
      const int r = radius[static_cast<std::size_t>(y)];
      if (r == 0) continue;
      const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
      const float norm = 1.0f / static_cast<float>(y1 - y0 + 1);
      const float* top = &prefix[static_cast<std::size_t>(y0) * rowFloats];
      const float* bottom = &prefix[static_cast<std::size_t>(y1 + 1) * rowFloats];
      float* out = image.at(0, y);
      for (std::size_t i = 0; i < rowFloats; ++i) out[i] = (bottom[i] - top[i]) * norm;
    }
  }
}

int marginFor(double sigma) { return sigma < 0.3 ? 0 : static_cast<int>(std::ceil(3.0 * sigma)) + 1; }

// The light of point sources, spread into discs by the lens.
void addLights(Placed& layer, const Settings& s, double depthM, int width) {
  const double pxPerMm = width / kSensorWidthMm;
  const double disc = blurCircleMm(lensOf(s), depthM) * pxPerMm;
  for (const PointLight& l : layer.lights) {
    // Never smaller than a few pixels: a sharp glint a pixel wide reads as a
    // fault of the screen rather than as light on a leaf.
    addLight(layer.image, l.x - layer.x, l.y - layer.y, std::max(5.0, std::hypot(l.sizePx, disc)), l.energy);
  }
}

// A sideways smear of n pixels: every point becomes a streak, transparent
// beyond the layer.
void smear(Image& image, int n) {
  if (n <= 1 || image.width == 0) return;
  const int w = image.width;
  const int before = n / 2;
  std::vector<float> line(static_cast<std::size_t>(w) * 4);
  const float norm = 1.0f / static_cast<float>(n);
  for (int y = 0; y < image.height; ++y) {
    float* row = image.at(0, y);
    std::memcpy(line.data(), row, sizeof(float) * line.size());
    float sum[4] = {0, 0, 0, 0};
    const auto at = [&](int i, int c) {
      return i < 0 || i >= w ? 0.0f : line[static_cast<std::size_t>(i) * 4 + c];
    };
    for (int i = -before; i < n - before; ++i) {
      for (int c = 0; c < 4; ++c) sum[c] += at(i, c);
    }
    for (int i = 0; i < w; ++i) {
      for (int c = 0; c < 4; ++c) {
        row[i * 4 + c] = sum[c] * norm;
        sum[c] += at(i + n - before, c) - at(i - before, c);
      }
    }
  }
}

void overAt(Image& dst, const Placed& src) {
  if (src.image.width == 0) return;
  for (int y = 0; y < src.image.height; ++y) {
    const float* s = src.image.at(0, y);
    float* d = dst.at(src.x, src.y + y);
    for (int i = 0; i < src.image.width * 4; i += 4) {
      const float k = 1.0f - s[i + 3];
      for (int c = 0; c < 4; ++c) d[i + c] = s[i + c] + d[i + c] * k;
    }
  }
}

// The distance of the ground seen in a photo row.
double groundDepth(const SceneSource& scene, const Settings& s, double row, int width, int height,
                   double farM) {
  const double fpx = s.focalMm / kSensorWidthMm * width;
  const double below = row + 0.5 - height * scene.horizonY;
  return below > fpx * scene.eyeHeightM / farM ? fpx * scene.eyeHeightM / below : farM;
}

// The tone curve: linear to the knee, then a smooth roll to white at the
// sensor's saturation, beyond which every value is clipped.
constexpr int kToneSteps = 4096;
const std::array<std::uint8_t, kToneSteps + 1>& toneTable() {
  static const auto table = [] {
    std::array<std::uint8_t, kToneSteps + 1> t{};
    constexpr double knee = 0.6;
    for (int i = 0; i <= kToneSteps; ++i) {
      const double v = kSensorSaturation * i / kToneSteps;
      double y = v;
      if (v > knee) {
        const double u = (v - knee) / (kSensorSaturation - knee);
        y = knee + (1 - knee) * (1 - (1 - u) * (1 - u));
      }
      t[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(std::clamp(std::lround(toSrgb(static_cast<float>(y)) * 255.0), 0L, 255L));
    }
    return t;
  }();
  return table;
}

Rgb tintOf(Light light) {
  switch (light) {
    case Light::Shade:
      return {0.94f, 0.98f, 1.08f};
    case Light::Indoors:
      return {1.08f, 1.0f, 0.86f};
    case Light::Dusk:
      return {1.06f, 0.94f, 0.98f};
    case Light::Night:
      return {0.86f, 0.95f, 1.14f};
    case Light::Sun:
      break;
  }
  return {1, 1, 1};
}

}  // namespace

namespace {
std::uint32_t grainBits(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
}  // namespace

double sensorNoise(double v, double iso) {
  // A full well of 20000 electrons at the saturation point at ISO 100 and
  // 2.5 electrons of read noise.
  constexpr double fullWell = 20000, readNoise = 2.5;
  const double gain = iso / 100.0;
  const double electrons = std::max(0.0, v) / kSensorSaturation * fullWell / gain;
  return std::sqrt(electrons + readNoise * readNoise) * gain * kSensorSaturation / fullWell;
}

double PhotoRenderer::blurSigmaPx(const Settings& s, double distanceM, int widthPx) {
  const double pxPerMm = widthPx / kSensorWidthMm;
  const double defocus = blurCircleMm(lensOf(s), distanceM) * pxPerMm;
  const double diffraction = diffractionSpotMm(fNumber(s.aperture)) * pxPerMm;
  return std::hypot(sigmaForDisc(defocus), 0.172 * diffraction);
}

double PhotoRenderer::motionSmearPx(const Settings& s, double speedMps, double distanceM, int widthPx) {
  const double fpx = s.focalMm / kSensorWidthMm * widthPx;
  return speedMps * shutterSeconds(s.shutter) * fpx / distanceM;
}

struct PhotoRenderer::Pipeline {
  int width, height;
  // Keys of the cached stages.
  std::optional<double> resampledFocal;
  std::optional<std::array<double, 3>> blurredKey;   // focal, focus, aperture
  std::optional<std::array<double, 4>> composedKey;  // and shutter
  std::optional<Settings> developed;
  std::vector<Placed> resampled, blurred;
  Image composed;
  Frame frame;
};

PhotoRenderer::PhotoRenderer(std::shared_ptr<const SceneSource> scene, int width, int height)
    : scene_(std::move(scene)), width_(width), height_(height) {
  full_ = std::make_unique<Pipeline>(Pipeline{.width = width, .height = height});
  preview_ = std::make_unique<Pipeline>(
      Pipeline{.width = std::max(1, width / 2), .height = std::max(1, height / 2)});
}

PhotoRenderer::~PhotoRenderer() = default;

const Frame& PhotoRenderer::render(const Settings& settings, bool preview) {
  Pipeline& p = preview ? *preview_ : *full_;
  const Settings s = clamp(settings);
  const SceneSource& scene = *scene_;
  const int w = p.width, h = p.height;

  if (p.resampledFocal != s.focalMm) {
    const SourceLevel& level = levelFor(scene, s.focalMm);
    const CropWindow crop = cropFor(scene, level, s.focalMm, w);
    if (linearLevel_ != &level) {
      // The level in linear light, made once while its focal lengths are in use.
      linear_.clear();
      for (const SourceLayer& layer : level.layers) linear_.push_back(linearOf(layer));
      linearLevel_ = &level;
    }
    p.resampled.clear();
    for (std::size_t i = 0; i < level.layers.size(); ++i) {
      p.resampled.push_back(resample(level.layers[i], linear_[i], crop, w, h));
    }
    p.resampledFocal = s.focalMm;
    p.blurredKey.reset();
  }

  const std::array<double, 3> blurKey{s.focalMm, s.focusM, static_cast<double>(s.aperture)};
  if (p.blurredKey != blurKey) {
    p.blurred.clear();
    std::vector<float> a, b;
    for (const Placed& layer : p.resampled) {
      const SourceLayer& src = *layer.source;
      if (src.kind != LayerKind::Ground) {
        const double sigma = blurSigmaPx(s, src.depthM, w);
        const int m = marginFor(sigma);
        Placed out = grown(layer, m, m, m, m, w, h);
        gaussian(out.image, sigma);
        addLights(out, s, src.depthM, w);
        p.blurred.push_back(std::move(out));
        continue;
      }
      // The ground: every row blurred by its own distance's amount.
      Placed out = grown(layer, 0, 0, 0, 0, w, h);
      std::vector<double> sigma(static_cast<std::size_t>(out.image.height));
      for (int y = 0; y < out.image.height; ++y) {
        sigma[static_cast<std::size_t>(y)] =
            blurSigmaPx(s, groundDepth(scene, s, out.y + y, w, h, src.depthM), w);
      }
      gaussianByRow(out.image, sigma);
      p.blurred.push_back(std::move(out));
    }
    p.blurredKey = blurKey;
    p.composedKey.reset();
  }

  const std::array<double, 4> composeKey{blurKey[0], blurKey[1], blurKey[2], static_cast<double>(s.shutter)};
  if (p.composedKey != composeKey) {
    p.composed = Image(w, h);
    for (const Placed& layer : p.blurred) {
      if (layer.source->kind != LayerKind::Moving) {
        overAt(p.composed, layer);
        continue;
      }
      const double length = motionSmearPx(s, scene.movingSpeedMps, layer.source->depthM, w);
      const int n = std::max(1, static_cast<int>(std::lround(length)));
      Placed moved = grown(layer, n / 2 + 1, 0, n - n / 2 + 1, 0, w, h);
      smear(moved.image, n);
      overAt(p.composed, moved);
    }
    p.composedKey = composeKey;
    p.developed.reset();
  }

  if (p.developed != s) {
    const double gain = std::pow(2.0, exposureOffset(s));
    const double n = fNumber(s.aperture);
    const double vignette = 0.06 + 0.3 * (2.0 / n) * (2.0 / n);  // wide open the corners darken
    const Rgb tint = tintOf(s.light);
    const double iso = isoSpeed(s.iso);
    const auto& tone = toneTable();
    const float toIndex = kToneSteps / static_cast<float>(kSensorSaturation);
    p.frame.width = w;
    p.frame.height = h;
    p.frame.argb.resize(static_cast<std::size_t>(w) * h);
    const double cx = w / 2.0, cy = h / 2.0, cornerSquared = cx * cx + cy * cy;
    const auto seed = static_cast<std::uint32_t>(preview ? 31 : 17);
    const auto noiseK = static_cast<float>(sensorNoise(1, iso) * sensorNoise(1, iso) -
                                           sensorNoise(0, iso) * sensorNoise(0, iso));
    const auto noiseFloor = static_cast<float>(sensorNoise(0, iso) * sensorNoise(0, iso));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float* px = p.composed.at(x, y);
        const double rr = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / cornerSquared;
        const auto k = static_cast<float>(gain * (1.0 - vignette * rr));
        float c[3] = {px[0] * k * tint.r, px[1] * k * tint.g, px[2] * k * tint.b};
        const float lum = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
        // sensorNoise(lum, iso), with its constants taken out of the loop.
        const float sigma = std::sqrt(std::max(0.0f, lum) * noiseK + noiseFloor);
        std::uint32_t out = 0xff000000u;
        const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
        for (int ch = 0; ch < 3; ++ch) {
          // Two uniform draws (the halves of one hash) make a bell-shaped
          // grain of unit deviation.
          const std::uint32_t bits = grainBits(ux, uy, seed + static_cast<std::uint32_t>(ch));
          const float grain =
              (static_cast<float>(bits & 0xffffu) + static_cast<float>(bits >> 16) - 65535.0f) *
              (1.2247f / 32767.5f);
          const float v = std::max(0.0f, c[ch] + sigma * grain);
          // Compared as a float first: a value beyond int (an extreme gain)
          // would not convert.
          const float step = v * toIndex + 0.5f;
          const int idx = step < static_cast<float>(kToneSteps) ? static_cast<int>(step) : kToneSteps;
          out |= static_cast<std::uint32_t>(tone[static_cast<std::size_t>(idx)]) << (16 - 8 * ch);
        }
        p.frame.argb[static_cast<std::size_t>(y) * w + x] = out;
      }
    }
    p.frame.histogram = luminanceHistogram(p.frame.argb);
    p.developed = s;
  }
  return p.frame;
}

std::optional<double> PhotoRenderer::depthAt(const Settings& settings, double u, double v) const {
  const Settings s = clamp(settings);
  const SceneSource& scene = *scene_;
  if (scene.levels.empty()) return std::nullopt;
  const SourceLevel& level = levelFor(scene, s.focalMm);
  const CropWindow crop = cropFor(scene, level, s.focalMm, width_);
  const double sx = crop.x0 + u * width_ * crop.scale;
  const double sy = crop.y0 + v * height_ * crop.scale;
  for (auto it = level.layers.rbegin(); it != level.layers.rend(); ++it) {
    const SourceLayer& l = *it;
    if (l.kind == LayerKind::Moving) continue;  // it does not hold still to be focused on
    const int ix = static_cast<int>(sx) - l.x, iy = static_cast<int>(sy) - l.y;
    if (ix < 0 || iy < 0 || ix >= l.width || iy >= l.height) continue;
    if ((l.argb[static_cast<std::size_t>(iy) * l.width + ix] >> 24) < 128) continue;
    if (l.kind == LayerKind::Ground) return groundDepth(scene, s, v * height_, width_, height_, l.depthM);
    return l.depthM;
  }
  return std::nullopt;
}

}  // namespace lumenary::photomodel::live
