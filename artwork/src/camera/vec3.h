// Points and directions in the ray-marched scenes (the portrait, the
// ballplayers), in metres.
#pragma once

#include <algorithm>
#include <cmath>

namespace lumenary::artwork {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// The direction of `a`; a zero vector stays zero.
inline Vec3 normalize(Vec3 a) { return a * (1.0 / std::max(1e-12, length(a))); }

}  // namespace lumenary::artwork
