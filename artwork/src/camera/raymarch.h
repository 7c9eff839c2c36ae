// The tools of the ray-marched scenes: colour and vector helpers, rotations,
// deterministic value noise, a pinhole view with the
// lens model's blur, and the signed distances of the solids the scenes are
// built from (rounded boxes, capsules, rounded cones, smooth unions).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "parallel.h"
#include "photo.h"
#include "vec3.h"

namespace lumenary::artwork::raymarch {

using photo::Image;

// --- small vector helpers (colours are Vec3 too: x, y, z for r, g, b) -------

inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 mix(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double smoothstep(double a, double b, double v) {
  const double t = clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}
inline Vec3 reflect(Vec3 d, Vec3 n) { return d - n * (2 * dot(d, n)); }

// Rotations about the x, y and z axes.
inline Vec3 rotX(Vec3 p, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}
inline Vec3 rotY(Vec3 p, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}
inline Vec3 rotZ(Vec3 p, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// --- deterministic noise ------------------------------------------------------

inline double lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0xffffff) / double(0xffffff);
}

// Value noise in [0, 1], smooth between the integer lattice points.
inline double noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double u = x - fx, v = y - fy;
  const double su = u * u * (3 - 2 * u), sv = v * v * (3 - 2 * v);
  return mix(mix(lattice(ix, iy, seed), lattice(ix + 1, iy, seed), su),
             mix(lattice(ix, iy + 1, seed), lattice(ix + 1, iy + 1, seed), su), sv);
}

inline double fbm(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(x, y, seed + i * 101);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;
}

// --- the camera -----------------------------------------------------------------

// A pinhole looking from `eye` at `target` (no roll), with a margin of
// pixels around the picture for blurs to draw from.
struct View {
  Vec3 eye, right, up, forward;
  double fpx = 1;  // focal length in pixels
  int width = 0, height = 0, margin = 0;
  photo::Camera lens;
  [[nodiscard]] int fullWidth() const { return width + 2 * margin; }
  [[nodiscard]] int fullHeight() const { return height + 2 * margin; }
  // The direction through pixel (px, py) of the picture with its margin.
  [[nodiscard]] Vec3 ray(double px, double py) const {
    const double u = (px - margin - width / 2.0) / fpx, v = (height / 2.0 - (py - margin)) / fpx;
    return normalize(forward + right * u + up * v);
  }
  // Depth along the lens axis, and the pixel row of a point.
  [[nodiscard]] double depth(Vec3 p) const { return dot(p - eye, forward); }
  [[nodiscard]] double row(Vec3 p) const {
    const Vec3 d = p - eye;
    return margin + height / 2.0 - fpx * dot(d, up) / dot(d, forward);
  }
  // The pixel column of a point.
  [[nodiscard]] double column(Vec3 p) const {
    const Vec3 d = p - eye;
    return margin + width / 2.0 + fpx * dot(d, right) / dot(d, forward);
  }
  // The blur circle's diameter in pixels for something at `depthM`.
  [[nodiscard]] double disc(double depthM) const {
    return photo::blurCircleMm(lens, depthM) * width / lens.sensorWidthMm;
  }
  // The blur's standard deviation in pixels for something at `depthM`.
  [[nodiscard]] double sigma(double depthM) const {
    return photo::sigmaForDisc(photo::blurCircleMm(lens, depthM) * width / lens.sensorWidthMm);
  }
  // The distance of the ground seen in row py (far where it nears the horizon).
  [[nodiscard]] double groundDepth(double py) const {
    const Vec3 d = ray(margin + width / 2.0, py);
    if (d.y > -1e-5) return 1e4;
    return std::min(1e4, dot(d * (-eye.y / d.y), forward));
  }
};

inline View look(Vec3 eye, Vec3 target, photo::Camera lens, int width, int height, int margin) {
  View v;
  v.eye = eye;
  v.forward = normalize(target - eye);
  v.right = normalize(cross({0, 1, 0}, v.forward));
  v.up = cross(v.forward, v.right);
  v.lens = lens;
  v.fpx = lens.focalMm / lens.sensorWidthMm * width;
  v.width = width;
  v.height = height;
  v.margin = margin;
  return v;
}

// --- many rays a pixel -------------------------------------------------------------

// What one ray saw: its colour (what lies beyond where it met nothing, or
// black), whether it met the scene and its depth there.
struct RaySample {
  Vec3 colour;
  double depth = 0;
  bool hit = false;
};

// What the grid x grid rays of one pixel saw together.
struct PixelSamples {
  Vec3 sum;              // their colours added
  int hits = 0;          // how many met the scene
  double nearest = 1e9;  // the nearest depth of those that did
};

// Traces grid x grid rays a pixel, evenly spread over it, for the pixels x0
// to x1 - 1 and y0 to y1 - 1, through sample(x, y) (a point of the picture in
// pixels), and hands each pixel's to put(px, py, samples).
//
// Every pixel's first ray is traced; the rest only where the first rays of
// the pixel and its eight neighbours differ by more than `tolerance` of their
// brightness (an edge, a highlight, fine texture) or in what they met or its
// depth. Elsewhere the picture is smooth across the pixel, and its other rays
// take the values between the first rays of the pixel and of its neighbours
// to the right and below: the same average, for a fraction of the rays.
template <class Sample, class Put>
void supersample(int x0, int y0, int x1, int y1, int grid, const Sample& sample, const Put& put,
                 double tolerance = 0.03) {
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  struct First {
    Vec3 colour;
    double depth;
    bool hit;
  };
  std::vector<First> first(static_cast<std::size_t>(w) * h);
  const auto at = [&](int i, int j) -> const First& {
    return first[static_cast<std::size_t>(std::max(j, 0)) * w + std::max(i, 0)];
  };
  const double offset = 0.5 / grid;
  forRows(h, [&](int j) {
    for (int i = 0; i < w; ++i) {
      const RaySample s = sample(x0 + i + offset, y0 + j + offset);
      first[static_cast<std::size_t>(j) * w + i] = {s.colour, s.depth, s.hit};
    }
  });
  const auto alike = [&](const First& a, const First& b) {
    if (a.hit != b.hit) return false;
    if (a.hit && std::abs(a.depth - b.depth) > 0.02 * std::min(a.depth, b.depth)) return false;
    const double bright = std::max({a.colour.x, a.colour.y, a.colour.z, b.colour.x, b.colour.y, b.colour.z});
    const double apart = std::max({std::abs(a.colour.x - b.colour.x), std::abs(a.colour.y - b.colour.y),
                                   std::abs(a.colour.z - b.colour.z)});
    return apart <= tolerance * bright;
  };
  forRows(h, [&](int j) {
    for (int i = 0; i < w; ++i) {
      const First& a = at(i, j);
      // The last column and row have no neighbours to take values from.
      bool smooth = grid > 1 && i + 1 < w && j + 1 < h;
      for (int k = 0; k < 9 && smooth; ++k) smooth = alike(a, at(i + k % 3 - 1, j + k / 3 - 1));
      PixelSamples px;
      if (smooth) {
        const First &b = at(i + 1, j), &c = at(i, j + 1), &d = at(i + 1, j + 1);
        for (int s = 0; s < grid * grid; ++s) {
          const double u = static_cast<double>(s % grid) / grid, v = static_cast<double>(s / grid) / grid;
          const double wa = (1 - u) * (1 - v), wb = u * (1 - v), wc = (1 - u) * v, wd = u * v;
          px.sum = px.sum + a.colour * wa + b.colour * wb + c.colour * wc + d.colour * wd;
          if (a.hit) {
            ++px.hits;
            px.nearest = std::min(px.nearest, a.depth * wa + b.depth * wb + c.depth * wc + d.depth * wd);
          }
        }
      } else {
        px.sum = a.colour;
        if (a.hit) {
          px.hits = 1;
          px.nearest = a.depth;
        }
        for (int s = 1; s < grid * grid; ++s) {
          const RaySample r = sample(x0 + i + (s % grid + 0.5) / grid, y0 + j + (s / grid + 0.5) / grid);
          px.sum = px.sum + r.colour;
          if (r.hit) {
            ++px.hits;
            px.nearest = std::min(px.nearest, r.depth);
          }
        }
      }
      put(x0 + i, y0 + j, px);
    }
  });
}

// --- signed distances ----------------------------------------------------------

inline double roundBox(Vec3 p, Vec3 b, double r) {
  const Vec3 q{std::abs(p.x) - b.x + r, std::abs(p.y) - b.y + r, std::abs(p.z) - b.z + r};
  const Vec3 o{std::max(q.x, 0.0), std::max(q.y, 0.0), std::max(q.z, 0.0)};
  return length(o) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0) - r;
}

// The distance to the box of half sizes b about c (negative inside): no more
// than the distance to anything inside it, so a solid within the box can be
// skipped wherever this is no nearer than the nearest surface found so far.
inline double boxBound(Vec3 p, Vec3 c, Vec3 b) { return roundBox(p - c, b, 0); }

inline double capsule(Vec3 p, Vec3 a, Vec3 b, double r) {
  const Vec3 pa = p - a, ba = b - a;
  const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}

// A cone with rounded ends, radius r1 at a and r2 at b.
inline double roundCone(Vec3 p, Vec3 a, Vec3 b, double r1, double r2) {
  const Vec3 ba = b - a;
  const double l2 = dot(ba, ba), rr = r1 - r2, a2 = l2 - rr * rr, il2 = 1.0 / l2;
  const Vec3 pa = p - a;
  const double y = dot(pa, ba), z = y - l2;
  const Vec3 xv = pa * l2 - ba * y;
  const double x2 = dot(xv, xv), y2 = y * y * l2, z2 = z * z * l2;
  const double k = (rr > 0 ? 1 : -1) * rr * rr * x2;
  if ((z > 0 ? 1 : -1) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - r2;
  if ((y > 0 ? 1 : -1) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - r1;
  return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - r1;
}

// An ellipsoid of radii r about the origin (a close bound, not exact).
inline double ellipsoid(Vec3 p, Vec3 r) {
  const Vec3 q{p.x / r.x, p.y / r.y, p.z / r.z};
  const double k0 = length(q);
  const double k1 = length(Vec3{q.x / r.x, q.y / r.y, q.z / r.z});
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r.x, r.y, r.z});
}

inline double smin(double a, double b, double k) {
  const double h = std::max(k - std::abs(a - b), 0.0) / k;
  return std::min(a, b) - h * h * k * 0.25;
}
inline double smax(double a, double b, double k) { return -smin(-a, -b, k); }

// A normalised Blinn-Phong highlight.
inline double blinn(Vec3 n, Vec3 halfway, double exponent) {
  return (exponent + 8) / (8 * std::numbers::pi) * std::pow(std::max(0.0, dot(n, halfway)), exponent);
}

// The normal of a distance field by the tetrahedron of four samples.
template <class F>
Vec3 fieldNormal(const F& field, Vec3 p, double e) {
  const Vec3 k1{1, -1, -1}, k2{-1, -1, 1}, k3{-1, 1, -1}, k4{1, 1, 1};
  return normalize(k1 * field(p + k1 * e) + k2 * field(p + k2 * e) + k3 * field(p + k3 * e) + k4 * field(p + k4 * e));
}

// The picture without the view's margin.
inline Image trimMargin(const View& view, const Image& full) {
  Image out(view.width, view.height);
  for (int y = 0; y < view.height; ++y)
    std::copy_n(full.at(view.margin, y + view.margin), view.width * 4, out.at(0, y));
  return out;
}

}  // namespace lumenary::artwork::raymarch
