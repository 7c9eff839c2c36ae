#include "photo.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "draw.h"
#include "registry.h"

#ifndef LUMENARY_PHOTO_FOLDER
#define LUMENARY_PHOTO_FOLDER "/var/cache/lumenary-photos"
#endif

namespace lumenary::artwork::photo {

// --- the camera model ------------------------------------------------------

double blurCircleMm(const Camera& camera, double distanceM) {
  const double f = camera.focalMm;
  const double s = camera.focusM * 1000.0;
  const double d = distanceM * 1000.0;
  const double aperture = f / camera.fNumber;
  return aperture * std::abs(d - s) / d * f / (s - f);
}

double diffractionSpotMm(double fNumber) {
  constexpr double greenMm = 0.00055;
  return 2.44 * greenMm * fNumber;
}

double angleOfViewDegrees(const Camera& camera) {
  return 2.0 * std::atan(camera.sensorWidthMm / (2.0 * camera.focalMm)) * 180.0 / std::numbers::pi;
}

double exposureValue(double fNumber, double seconds) { return std::log2(fNumber * fNumber / seconds); }

double exactFNumber(double marked) {
  const double halfStops = std::round(2.0 * std::log2(marked));
  return std::pow(2.0, halfStops / 2.0);
}

double exactSeconds(double marked) { return std::pow(2.0, std::round(std::log2(marked))); }

// --- images ----------------------------------------------------------------

float toLinear(float srgb) {
  return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float linear) {
  linear = std::clamp(linear, 0.0f, 1.0f);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

namespace {

const std::array<float, 256>& linearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[static_cast<std::size_t>(i)] = toLinear(static_cast<float>(i) / 255.0f);
    }
    return t;
  }();
  return table;
}

struct PixbufDeleter {
  void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};

}  // namespace

const std::filesystem::path& photoFolder() {
  static const std::filesystem::path folder{LUMENARY_PHOTO_FOLDER};
  return folder;
}

Image load(const std::string& relativePath) {
  const std::filesystem::path path = photoFolder() / relativePath;
  if (!std::filesystem::exists(path)) {
    throw std::runtime_error("missing photo " + path.string() +
                             ": run scripts/setup.sh to unpack the photo packages");
  }
  GError* error = nullptr;
  const std::unique_ptr<GdkPixbuf, PixbufDeleter> pixbuf{gdk_pixbuf_new_from_file(path.c_str(), &error)};
  if (!pixbuf) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
      g_error_free(error);
    }
    throw std::runtime_error("cannot read photo " + path.string() + ": " + message);
  }
  GdkPixbuf* p = pixbuf.get();
  const int w = gdk_pixbuf_get_width(p);
  const int h = gdk_pixbuf_get_height(p);
  const int channels = gdk_pixbuf_get_n_channels(p);
  const int stride = gdk_pixbuf_get_rowstride(p);
  const bool alpha = gdk_pixbuf_get_has_alpha(p) != 0;
  const guchar* data = gdk_pixbuf_read_pixels(p);
  const auto& lin = linearTable();
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    const guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const guchar* s = row + static_cast<std::ptrdiff_t>(x) * channels;
      const float a = alpha ? static_cast<float>(s[3]) / 255.0f : 1.0f;
      float* d = image.at(x, y);
      d[0] = lin[s[0]] * a;
      d[1] = lin[s[1]] * a;
      d[2] = lin[s[2]] * a;
      d[3] = a;
    }
  }
  return image;
}

Image crop(const Image& src, double x0, double y0, double w, double h, int outW, int outH) {
  Image out(outW, outH);
  const double sx = w / outW;
  const double sy = h / outH;
  const auto sample = [&](double fx, double fy, float* acc, double weight) {
    // Bilinear sample at a source position.
    fx = std::clamp(fx - 0.5, 0.0, src.width - 1.0);
    fy = std::clamp(fy - 0.5, 0.0, src.height - 1.0);
    const int ix = std::min(static_cast<int>(fx), src.width - 2);
    const int iy = std::min(static_cast<int>(fy), src.height - 2);
    const double tx = fx - ix;
    const double ty = fy - iy;
    for (int c = 0; c < 4; ++c) {
      const double top = src.at(ix, iy)[c] * (1 - tx) + src.at(ix + 1, iy)[c] * tx;
      const double bottom = src.at(ix, iy + 1)[c] * (1 - tx) + src.at(ix + 1, iy + 1)[c] * tx;
      acc[c] += static_cast<float>((top * (1 - ty) + bottom * ty) * weight);
    }
  };
  // Enough samples per output pixel to average the source area it covers.
  const int nx = std::max(1, static_cast<int>(std::ceil(sx)));
  const int ny = std::max(1, static_cast<int>(std::ceil(sy)));
  const double weight = 1.0 / (nx * ny);
  for (int y = 0; y < outH; ++y) {
    for (int x = 0; x < outW; ++x) {
      float* d = out.at(x, y);
      for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
          sample(x0 + (x + (i + 0.5) / nx) * sx, y0 + (y + (j + 0.5) / ny) * sy, d, weight);
        }
      }
    }
  }
  return out;
}

Image drawLayer(int w, int h, const std::function<void(cairo_t*)>& draw) {
  SurfacePtr surface = makeSurface(w, h);
  {
    ContextPtr cr = makeContext(surface.get());
    draw(cr.get());
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto& lin = linearTable();
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a8 = p >> 24;
      if (a8 == 0) {
        continue;
      }
      const float a = static_cast<float>(a8) / 255.0f;
      const auto channel = [&](unsigned shift) {
        const unsigned v = std::min(255u, ((p >> shift) & 0xffu) * 255u / a8);
        return lin[v] * a;
      };
      float* d = image.at(x, y);
      d[0] = channel(16);
      d[1] = channel(8);
      d[2] = channel(0);
      d[3] = a;
    }
  }
  return image;
}

namespace {

// One box pass of the given radius along a line of n pixels spaced by step
// floats, with the edge pixels repeated.
void boxLine(float* line, int n, std::size_t step, int radius, std::vector<float>& scratch) {
  if (radius <= 0 || n <= 1) {
    return;
  }
  scratch.resize(static_cast<std::size_t>(n) * 4);
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < 4; ++c) {
      scratch[static_cast<std::size_t>(i) * 4 + c] = line[i * step + c];
    }
  }
  const auto get = [&](int i, int c) {
    return scratch[static_cast<std::size_t>(std::clamp(i, 0, n - 1)) * 4 + c];
  };
  const float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int c = 0; c < 4; ++c) {
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
      sum += get(i, c);
    }
    for (int i = 0; i < n; ++i) {
      line[i * step + c] = static_cast<float>(sum) * norm;
      sum += get(i + radius + 1, c) - get(i - radius, c);
    }
  }
}

}  // namespace

void blur(Image& image, double sigma) {
  if (sigma < 0.3 || image.width == 0) {
    return;
  }
  // Three boxes of width w give a Gaussian of variance 3 (w^2 - 1) / 12.
  const int radius =
      std::max(1, static_cast<int>(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < image.height; ++y) {
      boxLine(image.at(0, y), image.width, 4, radius, scratch);
    }
    for (int x = 0; x < image.width; ++x) {
      boxLine(image.at(x, 0), image.height, static_cast<std::size_t>(image.width) * 4, radius, scratch);
    }
  }
}

Image blurByRow(const Image& image, const std::function<double(int)>& sigmaForRow, int bands) {
  // Bands of equal steps in blur, from the sharpest to the most blurred row;
  // each band's rows are cut from a copy of the whole layer blurred by the
  // band's mean, so edges and neighbouring bands meet without seams.
  std::vector<double> sigma(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    sigma[static_cast<std::size_t>(y)] = sigmaForRow(y);
  }
  const auto [lo, hi] = std::minmax_element(sigma.begin(), sigma.end());
  const double low = *lo;
  const double span = *hi - *lo;
  std::vector<int> bandOfRow(sigma.size());
  std::vector<double> sum(static_cast<std::size_t>(bands), 0.0);
  std::vector<int> count(static_cast<std::size_t>(bands), 0);
  for (std::size_t y = 0; y < sigma.size(); ++y) {
    const double t = span > 0 ? (sigma[y] - low) / span : 0;
    const int band = std::min(bands - 1, static_cast<int>(t * bands));
    bandOfRow[y] = band;
    sum[static_cast<std::size_t>(band)] += sigma[y];
    ++count[static_cast<std::size_t>(band)];
  }
  Image out(image.width, image.height);
  for (int band = 0; band < bands; ++band) {
    if (count[static_cast<std::size_t>(band)] == 0) {
      continue;
    }
    Image blurred = image;
    blur(blurred, sum[static_cast<std::size_t>(band)] / count[static_cast<std::size_t>(band)]);
    for (int y = 0; y < image.height; ++y) {
      if (bandOfRow[static_cast<std::size_t>(y)] == band) {
        std::copy_n(blurred.at(0, y), static_cast<std::size_t>(image.width) * 4, out.at(0, y));
      }
    }
  }
  return out;
}

void over(Image& dst, const Image& src) {
  for (std::size_t i = 0; i < dst.px.size(); i += 4) {
    const float k = 1.0f - src.px[i + 3];
    for (int c = 0; c < 4; ++c) {
      dst.px[i + c] = src.px[i + c] + dst.px[i + c] * k;
    }
  }
}

void addLight(Image& image, double cx, double cy, double diameterPx, Rgb energy, int blades,
              double rotation) {
  const double r = std::max(0.75, diameterPx / 2.0);
  // Area of the shape, to keep the energy whatever the size.
  double area = std::numbers::pi * r * r;
  double apothem = r;
  if (blades >= 3) {
    area = 0.5 * blades * r * r * std::sin(2 * std::numbers::pi / blades);
    apothem = r * std::cos(std::numbers::pi / blades);
  }
  const int x0 = std::max(0, static_cast<int>(cx - r - 2));
  const int x1 = std::min(image.width - 1, static_cast<int>(cx + r + 2));
  const int y0 = std::max(0, static_cast<int>(cy - r - 2));
  const int y1 = std::min(image.height - 1, static_cast<int>(cy + r + 2));
  const double big = r > 3 ? 1.0 : 0.0;  // small discs have no visible rim
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      double dist;  // signed distance to the edge, negative inside
      if (blades >= 3) {
        dist = -1e9;
        for (int k = 0; k < blades; ++k) {
          const double a = rotation + (k + 0.5) * 2 * std::numbers::pi / blades;
          dist = std::max(dist, dx * std::cos(a) + dy * std::sin(a) - apothem);
        }
      } else {
        dist = std::hypot(dx, dy) - r;
      }
      const double cover = std::clamp(0.5 - dist, 0.0, 1.0);
      if (cover <= 0) {
        continue;
      }
      const double rim = 1.0 + big * 0.35 * std::exp(-std::abs(dist) / std::max(1.0, r * 0.08));
      const double k = cover * rim / area;
      float* p = image.at(x, y);
      p[0] += static_cast<float>(energy.r * k);
      p[1] += static_cast<float>(energy.g * k);
      p[2] += static_cast<float>(energy.b * k);
      const double lum = (energy.r + energy.g + energy.b) / 3.0 * k;
      p[3] = static_cast<float>(std::min(1.0, p[3] + std::min(1.0, lum)));
    }
  }
}

void scale(Image& image, Rgb gain) {
  for (std::size_t i = 0; i < image.px.size(); i += 4) {
    image.px[i] *= gain.r;
    image.px[i + 1] *= gain.g;
    image.px[i + 2] *= gain.b;
  }
}

// --- output ----------------------------------------------------------------

double grainForIso(double iso) { return 0.006 * std::sqrt(iso / 100.0); }

namespace {

// A soft shoulder: linear in the mid-tones, highlights rolled off towards 1.
double shoulder(double x) {
  constexpr double knee = 0.75;
  if (x <= knee) {
    return x;
  }
  const double over = x - knee;
  return knee + (1 - knee) * over / (over + (1 - knee));
}

// Deterministic noise in [-1, 1] from a pixel position and a seed.
double hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / static_cast<double>(0xffffff) * 2.0 - 1.0;
}

}  // namespace

void present(cairo_t* cr, const Image& image, double w, double h, const Development& dev) {
  SurfacePtr surface = makeSurface(image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const double cxr = image.width / 2.0;
  const double cyr = image.height / 2.0;
  const double corner = std::hypot(cxr, cyr);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const float* p = image.at(x, y);
      const double rr = std::hypot(x - cxr, y - cyr) / corner;
      const double vig = 1.0 - dev.vignette * rr * rr * rr;
      double c[3] = {p[0] * dev.exposure * vig, p[1] * dev.exposure * vig, p[2] * dev.exposure * vig};
      const double lum = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      const double grain =
          dev.grain *
          (hashNoise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), dev.seed) +
           hashNoise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), dev.seed + 7)) *
          0.7;
      std::uint32_t out = 0xff000000u;
      for (int k = 0; k < 3; ++k) {
        const double v = lum + (c[k] - lum) * dev.saturation;
        const double s = toSrgb(static_cast<float>(shoulder(std::max(0.0, v)))) + grain;
        const auto byte = static_cast<std::uint32_t>(std::clamp(std::lround(s * 255.0), 0L, 255L));
        out |= byte << (16 - 8 * k);
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  SavedState saved{cr};
  cairo_scale(cr, w / image.width, h / image.height);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

}  // namespace lumenary::artwork::photo
