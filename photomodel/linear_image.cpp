/*
 * Converts between sRGB and linear light and works on four-channel float pictures: resampling,
 * blurring, layering and adding light. The fourth channel is coverage, and over expects colours
 * already multiplied by it. crop and blurByRow return a new picture, while blur, over, addLight
 * and scale change theirs in place. blurByRow relies on blur, which runs boxLine along rows and
 * then columns.
 */
#include "linear_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumenary::photomodel {

float toLinear(float srgb) {
  return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float linear) {
  // Light outside 0 to 1 is clipped here, so highlights must be compressed before this call to
  // keep their detail.
  linear = std::clamp(linear, 0.0f, 1.0f);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Linear light for each 8-bit sRGB value, computed once on the first call and shared afterwards.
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

// Resamples the w by h source rectangle at (x0, y0) to outW by outH. Each output pixel averages a
// grid of bilinear samples: shrinking 300 columns to 100 gives sx = 3 and three samples across, at
// 0.5, 1.5 and 2.5 for the first pixel.
Image crop(const Image& src, double x0, double y0, double w, double h, int outW, int outH) {
  Image out(outW, outH);
  const double sx = w / outW;
  const double sy = h / outH;
  const auto sample = [&](double fx, double fy, float* acc, double weight) {
    // Bilinear sample at a source position.
    fx = std::clamp(fx - 0.5, 0.0, src.width - 1.0);
    fy = std::clamp(fy - 0.5, 0.0, src.height - 1.0);
    // Stopping one short of the last column keeps ix + 1 inside the picture; at the right edge tx
    // becomes 1 and selects that column. The source therefore needs at least two columns and two
    // rows.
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

namespace {

// One box pass of the given radius along a line of n pixels spaced by step
// floats, with the edge pixels repeated.
void boxLine(float* line, int n, std::size_t step, int radius, std::vector<float>& scratch) {
  if (radius <= 0 || n <= 1) {
    return;
  }
  // The line is overwritten while the window still needs its old values, so the sums read from
  // this copy. Callers pass the same scratch again to reuse its memory.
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
      // Slides the window one pixel on: the next one enters at the right and the oldest leaves at
      // the left, so the cost per pixel does not depend on the radius.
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
  // With w = 2 * radius + 1 the variance above becomes radius * (radius + 1), which was solved for
  // sigma squared: sigma 2 gives 1.56, rounded to 2.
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
  // Dereferencing these needs at least one row.
  const auto [lo, hi] = std::minmax_element(sigma.begin(), sigma.end());
  const double low = *lo;
  const double span = *hi - *lo;
  std::vector<int> bandOfRow(sigma.size());
  std::vector<double> sum(static_cast<std::size_t>(bands), 0.0);
  std::vector<int> count(static_cast<std::size_t>(bands), 0);
  for (std::size_t y = 0; y < sigma.size(); ++y) {
    const double t = span > 0 ? (sigma[y] - low) / span : 0;
    // The most blurred row has t = 1 and would land one past the end, hence the min. With blurs
    // from 0 to 8 in 4 bands, 5 falls in band 2 and 8 in band 3.
    const int band = std::min(bands - 1, static_cast<int>(t * bands));
    bandOfRow[y] = band;
    sum[static_cast<std::size_t>(band)] += sigma[y];
    ++count[static_cast<std::size_t>(band)];
  }
  Image out(image.width, image.height);
  for (int band = 0; band < bands; ++band) {
    // An empty band would divide by zero below, and skipping it also saves a full blur.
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

// Lays src on dst, pixel by pixel, so both need the same size. Coverage follows the same formula
// as colour: 0.5 over 0.5 gives 0.75.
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
  // The minimum radius keeps a tiny light from slipping between pixel centres.
  const double r = std::max(0.75, diameterPx / 2.0);
  // Area of the shape, to keep the energy whatever the size.
  double area = std::numbers::pi * r * r;
  double apothem = r;
  if (blades >= 3) {
    // The polygon is made of one triangle per blade with its corners at distance r; the apothem is
    // the distance from centre to side. Six blades at r = 10 give an area of about 260 and an
    // apothem of 8.66.
    area = 0.5 * blades * r * r * std::sin(2 * std::numbers::pi / blades);
    apothem = r * std::cos(std::numbers::pi / blades);
  }
  // The box leaves room for the soft edge and is clipped to the picture, so a light partly outside
  // adds only its visible part.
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
        // The largest distance to any side decides: it is negative only when the point lies inside
        // all of them.
        dist = -1e9;
        for (int k = 0; k < blades; ++k) {
          const double a = rotation + (k + 0.5) * 2 * std::numbers::pi / blades;
          dist = std::max(dist, dx * std::cos(a) + dy * std::sin(a) - apothem);
        }
      } else {
        dist = std::hypot(dx, dy) - r;
      }
      // Softens the edge over one pixel: full cover half a pixel inside, 0.5 on the edge, none
      // half a pixel outside.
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
      // Coverage rises with the mean light added and stops at 1, while the colours may go beyond
      // 1.
      const double lum = (energy.r + energy.g + energy.b) / 3.0 * k;
      p[3] = static_cast<float>(std::min(1.0, p[3] + std::min(1.0, lum)));
    }
  }
}

// Coverage is left alone, so a layer can be tinted or dimmed without becoming more transparent.
void scale(Image& image, Rgb gain) {
  for (std::size_t i = 0; i < image.px.size(); i += 4) {
    image.px[i] *= gain.r;
    image.px[i + 1] *= gain.g;
    image.px[i + 2] *= gain.b;
  }
}

}  // namespace lumenary::photomodel
