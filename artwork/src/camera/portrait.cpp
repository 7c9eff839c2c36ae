#include "portrait.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <utility>

#include "parallel.h"
#include "raymarch.h"
#include "vec3.h"

namespace lumenary::artwork::portrait {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDistance = 1.6;     // metres from the lens to the head
constexpr double kHeadMetres = 0.24;  // chin to crown

using V = Vec3;

double smin(double a, double b, double k) {
  const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return b + (a - b) * h - k * h * (1 - h);
}
double smax(double a, double b, double k) { return -smin(-a, -b, k); }

double ellipsoid(V p, V c, V r) {
  const V q{(p.x - c.x) / r.x, (p.y - c.y) / r.y, (p.z - c.z) / r.z};
  const double k0 = length(q);
  const V q2{q.x / r.x, q.y / r.y, q.z / r.z};
  const double k1 = length(q2);
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r.x, r.y, r.z});
}
double sphere(V p, V c, double r) { return length(p - c) - r; }
double capsule(V p, V a, V b, double r) {
  const V pa = p - a;
  const V ba = b - a;
  const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}

// Rotation of the head about the top of the neck.
struct Rotation {
  double m[3][3];
  V apply(V v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  V inverse(V v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
  }
};

Rotation rotation(double yawDeg, double pitchDeg, double rollDeg) {
  const double a = yawDeg * kPi / 180, b = -pitchDeg * kPi / 180, c = -rollDeg * kPi / 180;
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  // yaw about y, then pitch about x, then roll about z
  const double Y[3][3] = {{ca, 0, sa}, {0, 1, 0}, {-sa, 0, ca}};
  const double X[3][3] = {{1, 0, 0}, {0, cb, -sb}, {0, sb, cb}};
  const double Z[3][3] = {{cc, -sc, 0}, {sc, cc, 0}, {0, 0, 1}};
  double t[3][3]{}, r[3][3]{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) t[i][j] += X[i][k] * Z[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += Y[i][k] * t[k][j];
  Rotation out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j];
  return out;
}

enum class Part { Skin, Lips, Eye, Hair, Clothes, Teeth, Trousers, Shoes };

double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Value noise in [0, 1] on a lattice of unit cells, smooth between them.
double hash(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xffffffu) / 16777215.0;
}
double noise(V p) {
  const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const auto fade = [](double t) { return t * t * (3 - 2 * t); };
  const double u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
  const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  return lerp(
      lerp(lerp(hash(x, y, z), hash(x + 1, y, z), u), lerp(hash(x, y + 1, z), hash(x + 1, y + 1, z), u), v),
      lerp(lerp(hash(x, y, z + 1), hash(x + 1, y, z + 1), u),
           lerp(hash(x, y + 1, z + 1), hash(x + 1, y + 1, z + 1), u), v),
      w);
}
// Two octaves, for skin's mottle and the clumping of hair.
double mottle(V p) { return 0.65 * noise(p) + 0.35 * noise(p * 2.7 + V{17, 5, 11}); }

// A piecewise-linear curve through (x, y) knots, flat beyond the ends.
double curve(double x, std::initializer_list<std::pair<double, double>> knots) {
  const auto* k = knots.begin();
  if (x <= k->first) return k->second;
  for (const auto* n = k + 1; n != knots.end(); ++n, ++k)
    if (x <= n->first) return k->second + (n->second - k->second) * (x - k->first) / (n->first - k->first);
  return k->second;
}

V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

V unit(V v) {
  const double l = length(v);
  return l > 0 ? v * (1 / l) : V{0, 0, 1};
}

// A hand in body space: `along` runs from the wrist to the fingers, `palm`
// out of the palm, `thumb` across the hand towards the thumb.
struct Hand {
  V wrist, along, palm, thumb;
  // The fingers from the index to the little one: knuckle, middle joint, tip.
  V knuckle[4], joint[4], tip[4];
  V thumbBase, thumbJoint, thumbTip;
};

// A hand from its wrist and frame; `outward` is the side the thumb lies on,
// `curl` how far the fingers bend towards the palm (1 a relaxed open hand).
Hand handAt(V wrist, V along, V palm, V outward, double curl) {
  Hand g;
  g.wrist = wrist;
  g.along = unit(along);
  g.palm = unit(palm - g.along * dot(palm, g.along));
  V across = unit(cross(g.along, g.palm));
  if (dot(across, outward) < 0) across = across * -1.0;
  g.thumb = across;
  // Knuckles fanned across the palm's end, each finger curled a little more
  // than the one before towards the palm.
  const double offset[4] = {0.027, 0.009, -0.009, -0.026};
  const double first[4] = {0.045, 0.049, 0.046, 0.036};
  const double second[4] = {0.043, 0.046, 0.043, 0.034};
  const double bend[4] = {0.25, 0.35, 0.45, 0.55};
  for (int i = 0; i < 4; ++i) {
    g.knuckle[i] = g.wrist + g.along * (0.088 - 0.006 * std::abs(i - 1.2)) + g.thumb * offset[i] + g.palm * 0.002;
    const V spread = g.thumb * (0.06 * (1.5 - i));
    const double c1 = bend[i] * curl, c2 = 2 * bend[i] * curl;
    const V d1 = unit(g.along * std::cos(c1) + g.palm * std::sin(c1) + spread);
    g.joint[i] = g.knuckle[i] + d1 * first[i];
    const V d2 = unit(g.along * std::cos(c2) + g.palm * std::sin(c2) + spread);
    g.tip[i] = g.joint[i] + d2 * second[i];
  }
  g.thumbBase = g.wrist + g.along * 0.02 + g.thumb * 0.026 + g.palm * 0.006;
  g.thumbJoint = g.thumbBase + unit(g.thumb * 0.75 + g.along * 0.6 + g.palm * 0.3) * 0.045;
  g.thumbTip = g.thumbJoint + unit(g.thumb * 0.35 + g.along * 0.9 + g.palm * (0.25 * curl)) * 0.036;
  return g;
}

// The raised arm's joints in body space.
struct Gesture {
  double side = 0;
  V shoulder, elbow, wrist;
};

Gesture gestureOf(const Sitter& sitter) {
  Gesture g;
  if (sitter.gestureSide == 0) return g;
  const double s = sitter.gestureSide > 0 ? 1 : -1, w = sitter.shoulders;
  g.side = s;
  g.shoulder = {s * 0.19 * w, -0.27, -0.045};
  g.elbow = {s * 0.215 * w, -0.575, 0.03};
  g.wrist = {s * 0.15 * w, -0.40, 0.235};
  return g;
}

// The wrists of arms hanging at the sides of a standing figure.
V hangingWrist(const Sitter& sitter, double s) { return {s * 0.2 * sitter.shoulders, -0.86, -0.02}; }

std::vector<Hand> handsOf(const Sitter& sitter, const Gesture& g) {
  std::vector<Hand> hands;
  if (g.side != 0) {
    // Bent back a little at the wrist, the palm turned up and inwards, as
    // when a point is being made.
    const V fore = unit(g.wrist - g.elbow);
    hands.push_back(handAt(g.wrist, fore + V{-0.25 * g.side, 0.35, 0.1}, V{-0.5 * g.side, 0.85, -0.25},
                           V{g.side, 0, 0}, 1.0));
  }
  if (sitter.fullLength)
    for (double s : {-1.0, 1.0})
      if (s != g.side)
        // Hanging relaxed, the palm to the thigh, the thumb forwards.
        hands.push_back(handAt(hangingWrist(sitter, s), V{-0.04 * s, -1, 0.08}, V{-s, 0, 0.15}, V{0, 0, 1}, 1.5));
  return hands;
}

struct Model {
  const Sitter& sitter;
  Rotation head;
  Rotation body;
  V pivot{0, -0.085, -0.01};
  Gesture gesture{};
  std::vector<Hand> hands{};

  // The mouth's own space: the smile draws the corners up and out.
  V toMouth(V p) const {
    const double sm = sitter.smile;
    return {p.x / (1 + 0.16 * sm), p.y - sm * 19 * p.x * p.x, p.z};
  }
  // The opening between the lips (negative inside it).
  double opening(V p) const {
    const V m = toMouth(p);
    const double sm = sitter.smile;
    return ellipsoid(m, {0, -0.0655 - 0.0048 * sm, 0.08 - 0.012 * sm},
                     {0.019 + 0.002 * sm, 0.0013 + 0.0068 * sm, 0.012 + 0.01 * sm});
  }
  // The front teeth behind the lips, shown when they part.
  double teeth(V p) const {
    if (sitter.smile <= 0.05) return 1e9;
    const double upper = ellipsoid(p, {0, -0.0664, 0.046}, {0.0215, 0.0054, 0.026});
    const double lower = ellipsoid(p, {0, -0.0742, 0.0445}, {0.0185, 0.0026, 0.0245});
    return smax(std::min(upper, lower), 0.058 - p.z, 0.002);
  }
  // One hand and the bare wrist below the sleeve.
  double handDistance(const Hand& g, V b) const {
    // Cheap far away: a sphere round the whole hand.
    const double bound = length(b - (g.wrist + g.along * 0.08)) - 0.13;
    if (bound > 0.02) return bound;
    const V c = b - (g.wrist + g.along * 0.05);
    const V q{dot(c, g.thumb), dot(c, g.along), dot(c, g.palm)};
    // The palm, thicker at the heel, and the mound at the thumb's root.
    double d = roundBoxAt(q, {0.036, 0.043, 0.0105 + 0.003 * std::clamp(-q.y / 0.04, 0.0, 1.0)}, 0.01);
    d = smin(d, ellipsoid(q, {0.018, -0.02, 0.006}, {0.016, 0.026, 0.012}), 0.01);
    d = smin(d, capsule(b, g.wrist - g.along * 0.05, g.wrist + g.along * 0.005, 0.027), 0.018);
    const double radius[4] = {0.0092, 0.0096, 0.009, 0.0078};
    for (int i = 0; i < 4; ++i) {
      d = smin(d, capsule(b, g.knuckle[i] - g.along * 0.012, g.joint[i], radius[i]), 0.006);
      d = smin(d, roundCone(b, g.joint[i], g.tip[i], radius[i] * 0.93, radius[i] * 0.8), 0.003);
    }
    d = smin(d, roundCone(b, g.thumbBase, g.thumbJoint, 0.0125, 0.0105), 0.01);
    d = smin(d, roundCone(b, g.thumbJoint, g.thumbTip, 0.0102, 0.009), 0.003);
    return d;
  }
  // The nearest hand, and its distance.
  double hand(V b, const Hand** which = nullptr) const {
    double best = 1e9;
    for (const Hand& g : hands) {
      const double d = handDistance(g, b);
      if (d < best) {
        best = d;
        if (which) *which = &g;
      }
    }
    return best;
  }
  // The legs in their trousers to the ankles, and the shoes (in `shoe`).
  double legs(V p, double* shoe) const {
    *shoe = 1e9;
    if (!sitter.fullLength || p.y > -0.6) return 1e9;
    const double g = kGroundY;
    double d = ellipsoid(p, {0, -0.8, -0.035}, {0.16, 0.1, 0.1});
    for (double side : {-1.0, 1.0}) {
      const V hip{side * 0.085, -0.78, -0.035}, knee{side * 0.095, -1.18, -0.02}, ankle{side * 0.09, g + 0.1, -0.05};
      d = smin(d, roundCone(p, hip, knee, 0.085, 0.06), 0.03);
      // The trouser leg hangs loose below the knee, creased where it breaks over the shoe.
      const double hem = 0.0025 * std::sin(p.y * 90 + 3 * noise(p * 20)) * smoothstep(g + 0.3, g + 0.1, p.y);
      d = smin(d, roundCone(p, knee, ankle, 0.06, 0.052) + hem, 0.02);
      const double sh = roundCone(p, V{side * 0.09, g + 0.045, -0.085}, V{side * 0.1, g + 0.035, 0.115}, 0.046, 0.038);
      *shoe = std::min(*shoe, smax(sh, g - p.y, 0.004));
    }
    d = smax(d, g + 0.06 - p.y, 0.01);
    return d;
  }
  static double roundBoxAt(V q, V half, double r) {
    const V e{std::abs(q.x) - half.x + r, std::abs(q.y) - half.y + r, std::abs(q.z) - half.z + r};
    const V o{std::max(e.x, 0.0), std::max(e.y, 0.0), std::max(e.z, 0.0)};
    return length(o) + std::min(std::max(e.x, std::max(e.y, e.z)), 0.0) - r;
  }
  static double roundCone(V p, V a, V b, double ra, double rb) {
    const V pa = p - a, ba = b - a;
    const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - (ra + (rb - ra) * h);
  }

  // Head space, with a narrower face widened back to the common model.
  V toHead(V p) const {
    V h = head.inverse(p - pivot) + pivot;
    h.x /= sitter.faceWidth;
    return h;
  }
  V toBody(V p) const { return body.inverse(p); }

  double skull(V p) const { return ellipsoid(p, {0, 0.03, -0.02}, {0.075, 0.094, 0.097}); }

  double face(V p) const {
    const double jw = sitter.jaw;
    double d = skull(p);
    // The face's mass below the brow, narrowing from the cheekbones to the chin.
    d = smin(d, ellipsoid(p, {0, -0.022, 0.02}, {0.062 * (0.55 + 0.45 * jw), 0.064, 0.062}), 0.024);
    // The jaw's line, from below the ears to the chin, and the chin's pad.
    for (double s : {-1.0, 1.0}) {
      d = smin(d, capsule(p, {s * 0.049 * jw, -0.062, -0.024}, {s * 0.016 * jw, -0.095, 0.046}, 0.009), 0.024);
      // The jaw's rising branch, from the angle up to under the cheekbone.
      d = smin(d, capsule(p, {s * 0.056, -0.012, -0.006}, {s * 0.049 * jw, -0.062, -0.024}, 0.009), 0.024);
    }
    const double sm = sitter.smile;
    d = smin(d, ellipsoid(p, {0, -0.088 - 0.002 * sm, 0.055}, {0.018 + 0.006 * jw, 0.016, 0.016}), 0.016);
    for (double s : {-1.0, 1.0}) {
      // Cheekbones, and the soft flesh of the cheeks below them, pushed up
      // and forwards by a smile.
      d = smin(d, ellipsoid(p, {s * 0.042, -0.004 + 0.005 * sm, 0.054 + 0.004 * sm}, {0.019, 0.013 + 0.002 * sm, 0.019}),
               0.016);
      if (sm > 0)
        d = smin(d, ellipsoid(p, {s * 0.036, -0.022 + 0.006 * sm, 0.058 + 0.006 * sm}, {0.02, 0.015, 0.013}),
                 0.02);
      // The ears.
      d = smin(d, ellipsoid(p, {s * 0.075, -0.004, -0.014}, {0.008, 0.027, 0.016}), 0.006);
    }
    // The brow and the hollows of the temples.
    d = smin(d, ellipsoid(p, {0, 0.036, 0.068}, {0.054, 0.012, 0.02}), 0.016);
    for (double s : {-1.0, 1.0})
      d = smax(d, -ellipsoid(p, {s * 0.073, 0.035, 0.028}, {0.012, 0.02, 0.02}), 0.012);
    // Eye sockets.
    for (double s : {-1.0, 1.0})
      d = smax(d, -ellipsoid(p, {s * 0.031, 0.012, 0.084}, {0.0195, 0.0135, 0.016}), 0.01);
    // The nose: bridge, tip and wings, the nostrils under them.
    const double nk = sitter.nose;
    d = smin(d, capsule(p, {0, 0.02, 0.08}, {0, -0.024 * nk, 0.079 + 0.022 * nk}, 0.0082 * nk), 0.011);
    d = smin(d, sphere(p, {0, -0.028 * nk, 0.077 + 0.021 * nk}, 0.0105 * nk), 0.008);
    for (double s : {-1.0, 1.0}) d = smin(d, sphere(p, {s * 0.0125 * nk, -0.033, 0.089}, 0.0085 * nk), 0.011);
    for (double s : {-1.0, 1.0})
      d = smax(d, -ellipsoid(p, {s * 0.0068 * nk, -0.0385, 0.0915 + 0.004 * nk}, {0.0045, 0.0022, 0.0042}),
               0.002);
    // Eyelids over the top and bottom of each eyeball.
    for (double s : {-1.0, 1.0}) {
      d = smin(d, ellipsoid(p, {s * 0.031, 0.0195 - 0.003 * sm, 0.0698}, {0.0168, 0.008, 0.0108}), 0.003);
      d = smin(d, ellipsoid(p, {s * 0.031, 0.0018 + 0.0022 * sm, 0.0685 + 0.0006 * sm},
                            {0.0155, 0.0045 + 0.0022 * sm, 0.0078 + 0.0006 * sm}),
               0.003);
    }
    // The mouth's mound, from under the nose over the lips to the chin's fold.
    d = smin(d, ellipsoid(toMouth(p), {0, -0.058, 0.058}, {0.027, 0.024, 0.017}), 0.016);
    d = smin(d, lips(p), 0.005);
    // The parting of the lips.
    d = smax(d, -opening(p), 0.002);
    return d;
  }
  double lips(V p) const {
    const V m = toMouth(p);
    const double sm = sitter.smile;
    // Parted by a laugh: the upper lip lifts, the lower drops and stretches thinner.
    return std::min(ellipsoid(m, {0, -0.0605 + 0.0016 * sm, 0.0695}, {0.02, 0.0052 - 0.0012 * sm, 0.008}),
                    ellipsoid(m, {0, -0.071 - 0.0064 * sm, 0.0675 - 0.001 * sm},
                              {0.0175 + 0.002 * sm, 0.0064 - 0.0015 * sm, 0.008}));
  }
  double eyes(V p) const {
    return std::min(sphere(p, {-0.031, 0.011, 0.066}, 0.0125), sphere(p, {0.031, 0.011, 0.066}, 0.0125));
  }

  // Where the hair grows: 1 above the hairline, 0 below, with a soft edge;
  // the line's height goes round the head by the angle from the front.
  double scalp(V p) const {
    const double a = std::abs(std::atan2(p.x, p.z + 0.01));
    const double line = sitter.longHair
                            ? curve(a, {{0, 0.086}, {0.5, 0.08}, {0.85, 0.06}, {1.15, 0.03}, {1.32, 0.005},
                                        {1.5, 0.02}, {1.8, 0.03}, {2.1, -0.04}, {2.6, -0.07}})
                            : curve(a, {{0, 0.084}, {0.35, 0.082}, {0.6, 0.074}, {0.75, 0.064}, {0.95, 0.05}, {1.12, 0.025},
                                        {1.28, -0.004}, {1.42, 0.012}, {1.75, 0.028}, {2.05, -0.02},
                                        {2.5, -0.058}});
    const double ragged = 0.003 * (noise({a * 40, p.y * 200, 1}) - 0.5);
    return smoothstep(-0.004, 0.005, p.y - line + sweep(p) + ragged);
  }
  // Long hair is swept from its parting over the far side of the forehead:
  // there the hair's edge comes down across the temple.
  double sweep(V p) const {
    if (!sitter.longHair) return 0;
    const double a = std::atan2(p.x, p.z + 0.01) * (sitter.hairPart > 0 ? -1 : 1);
    return 0.032 * std::clamp((a + 0.3) / 1.1, 0.0, 1.0) * (1 - smoothstep(0.95, 1.35, a));
  }
  // How far above the hairline a point lies, 0 to 1 over a few centimetres:
  // the hair thickens gradually from the line, with no ledge.
  double depthAbove(V p) const {
    const double a = std::abs(std::atan2(p.x, p.z + 0.01));
    const double line = sitter.longHair ? curve(a, {{0, 0.086}, {0.5, 0.08}, {0.85, 0.06}, {1.32, 0.005}, {2.1, -0.04}})
                                        : curve(a, {{0, 0.084}, {0.6, 0.074}, {0.95, 0.05}, {1.28, -0.004}, {2.5, -0.058}});
    return smoothstep(0.0, 0.05, p.y - line + sweep(p));
  }
  // The hair over a head whose skin lies `skinDistance` away.
  double hair(V p, double skinDistance) const {
    const double grow = scalp(p);
    double d = 1e9;
    if (grow > 0) {
      // Thicker on top than at the sides and the nape; the short cut has a
      // little lift at the front, the long hair dips along its parting.
      const double top = smoothstep(-0.02, 0.1, p.y);
      double thick;
      if (sitter.longHair) {
        const double part = std::exp(-std::pow((p.x - sitter.hairPart) / 0.008, 2)) * smoothstep(0.06, 0.11, p.y);
        thick = 0.007 + 0.012 * top - 0.006 * part;
      } else {
        thick = 0.003 + 0.016 * top + 0.006 * std::exp(-std::pow((p.z - 0.05) / 0.04, 2)) * top;
      }
      // Locks: the surface rises and falls a little across the strands.
      const double a = std::atan2(p.x - sitter.hairPart, p.z + 0.02);
      thick += sitter.longHair
                   ? 0.0022 * (noise({a * 14, p.y * 30, 4}) - 0.5) + 0.0009 * std::sin(a * 90 + 4 * noise(p * 60))
                   : 0.0014 * (noise(p * 110) - 0.5) + 0.0004 * (noise(p * 400) - 0.5);
      d = std::min(skinDistance, skull(p)) - thick * grow * (0.1 + 0.9 * depthAbove(p)) + 0.0006 * (1 - grow);
    }
    if (sitter.longHair) {
      // The fall: a shell round the head widening towards the shoulders, open
      // in front where the face shows, its ends uneven.
      const double s = std::clamp((0.04 - p.y) / 0.32, 0.0, 1.0);
      const double rx = 0.088 + 0.05 * s - 0.02 * s * s, rz = 0.1 + 0.01 * s;
      const double cz = -0.022 - 0.02 * s;
      const double q = std::hypot(p.x / rx, (p.z - cz) / rz);
      const double a = std::atan2(p.x, p.z - cz);
      double fall = (q - 1) * std::min(rx, rz);
      // Soft waves down its length and locks side by side.
      fall += 0.006 * (noise({a * 9, p.y * 6, 7}) - 0.5) + 0.0005 * std::sin(a * 70 + 3 * noise(p * 40)) +
              0.003 * std::sin(p.y * 45 + a * 2.5) * s;
      // Open in front of the face and neck: the hair runs back past the cheeks.
      const double opening = 0.058 + 0.05 * s * s - std::abs(p.x);
      fall = smax(fall, std::min(opening, p.z + 0.01), 0.004);
      const double ends = -0.27 + 0.02 * noise({a * 6, 1, 9}) - p.y;
      fall = smax(fall, ends, 0.01);
      fall = smax(fall, p.y - 0.06, 0.02);
      d = smin(d, fall, 0.012);
    }
    return d;
  }
  double torso(V p) const {
    const double w = sitter.shoulders;
    double d = ellipsoid(p, {0, -0.29, -0.035}, {0.19 * w, 0.11, 0.105});
    // The trunk below the chest, wider than deep (measured with x shrunk, a
    // distance that never overshoots).
    // (A standing figure's top ends at the hips, over the trousers.)
    const double hem = sitter.fullLength ? -0.76 : -0.95;
    d = smin(d, capsule({p.x * 0.6 / w, p.y, p.z}, {0, -0.36, -0.035}, {0, hem, -0.035}, 0.095), 0.06);
    // The slope from the neck to each shoulder, the shoulders' round, and the
    // upper arms hanging close to the trunk.
    for (double s : {-1.0, 1.0}) {
      d = smin(d, capsule(p, {s * 0.03, -0.17, -0.035}, {s * 0.15 * w, -0.215, -0.04}, 0.04), 0.04);
      d = smin(d, sphere(p, {s * 0.178 * w, -0.255, -0.04}, 0.056), 0.03);
      if (s == gesture.side) {
        // The raised arm: the upper arm forwards a little, the forearm up
        // towards the chest, the sleeve bunched into rings of creases.
        const Gesture& g = gesture;
        d = smin(d, capsule(p, g.shoulder, g.elbow, 0.05), 0.015);
        const V ba = g.wrist - g.elbow, pa = p - g.elbow;
        const double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 0.93);
        const double bunched = 0.0032 * std::sin(h * 34 + 2.5 * noise(p * 30)) * (0.4 + 0.6 * h);
        d = smin(d, length(pa - ba * h) - (0.046 - 0.01 * h + bunched), 0.015);
        continue;
      }
      d = smin(d, capsule(p, {s * 0.19 * w, -0.27, -0.045}, {s * 0.205 * w, -0.6, -0.05}, 0.05), 0.015);
      const V wrist = sitter.fullLength ? hangingWrist(sitter, s) : V{s * 0.2 * w, -0.95, 0.0};
      d = smin(d, capsule(p, {s * 0.205 * w, -0.6, -0.05}, wrist, 0.042), 0.015);
    }
    // Folds: soft drapes from the shoulders and creases running from the
    // armpits, shallow on the chest.
    const double ax = std::abs(p.x);
    const double creases = std::sin(60 * (p.y + 0.7 * ax) + 3 * noise({p.x * 12, p.y * 12, p.z * 12}));
    const double armpit = std::exp(-std::pow((ax - 0.15 * w) / 0.05, 2)) * smoothstep(-0.2, -0.4, p.y);
    d += 0.0025 * (noise({p.x * 9, p.y * 5, p.z * 9}) - 0.5) + 0.0012 * creases * armpit;
    if (sitter.folds > 0) {
      // Loose cloth: long soft folds running from under the arms down and in
      // towards the waist, deeper in some places than others.
      const double across = (ax - 0.5 * p.y) / 1.12;
      const double wander = 2.2 * noise({p.x * 5, p.y * 5, p.z * 5 + 3});
      const double wave = 0.5 + 0.5 * std::sin(across * 2 * kPi / 0.085 + wander);
      const double depth = 0.25 + 0.75 * noise({p.x * 7 + 11, p.y * 4, p.z * 7});
      d += sitter.folds * 0.016 * wave * wave * depth * smoothstep(-0.24, -0.36, p.y);
    }
    return d;
  }
  double neck(V p) const {
    const double k = sitter.neck;
    double d = capsule({p.x * 1.12, p.y, p.z}, {0, -0.05, -0.026}, {0, -0.25, -0.03}, 0.05 * k);
    // The muscles from behind the ears to the notch of the breastbone.
    for (double s : {-1.0, 1.0})
      d = smin(d, capsule(p, {s * 0.045, -0.055, -0.03}, {s * 0.012, -0.2, 0.03}, 0.013 * k), 0.02);
    return d;
  }

  // The distance to the sitter and the part nearest.
  double distance(V p, Part* part) const {
    const V h = toHead(p);
    const V b = toBody(p);
    // Far from the head, its bounding sphere stands in for its parts.
    const double bound = length(h - V{0, 0.0, 0.0}) - 0.17;
    double skin, eye = 1e9, lip = 1e9, hr = 1e9;
    if (bound > 0.03 && !(sitter.longHair && h.y < 0.0 && h.y > -0.33 && std::abs(h.x) < 0.2 && h.z < 0.1)) {
      skin = bound;
      hr = bound;
    } else if (bound > 0.03) {
      skin = bound;
      hr = hair(h, bound);
    } else {
      skin = face(h);
      eye = eyes(h);
      hr = hair(h, skin);
      if (part) lip = lips(h);
    }
    skin = smin(skin, neck(b), 0.02);
    const double palm = hands.empty() ? 1e9 : hand(b);
    skin = std::min(skin, palm);
    double shoe;
    const double trousers = legs(b, &shoe);
    double cloth = torso(b);
    if (sitter.openCollar) {
      // The shirt open in a V below the throat, the chest's skin inside it.
      const double v = 0.85 * std::max(std::abs(b.x) - 0.6 * (b.y + 0.28), -b.z);
      skin = smin(skin, torso(b) + 0.005, 0.025);
      cloth = smax(cloth, -v, 0.003);
    }
    const double bite = bound > 0.03 ? 1e9 : teeth(h);
    double d = std::min({skin, eye, hr, cloth, bite, trousers, shoe});
    if (part) {
      if (d == bite)
        *part = Part::Teeth;
      else if (d == trousers)
        *part = Part::Trousers;
      else if (d == shoe)
        *part = Part::Shoes;
      else if (d == hr)
        *part = Part::Hair;
      else if (d == eye)
        *part = Part::Eye;
      else if (d == cloth || cloth < skin - 0.004)
        *part = Part::Clothes;
      else if (lip < 0.0015)
        *part = Part::Lips;
      else
        *part = Part::Skin;
      if (cloth < skin + 0.004 && d == skin && d != palm && b.y < -0.2 && !sitter.openCollar) *part = Part::Clothes;
    }
    return std::min({d, smin(skin, cloth, 0.03), smin(cloth, trousers, 0.02)});
  }
  double distance(V p) const { return distance(p, nullptr); }

  V normal(V p) const {
    const double e = 0.0004;
    return normalize({distance({p.x + e, p.y, p.z}) - distance({p.x - e, p.y, p.z}),
                      distance({p.x, p.y + e, p.z}) - distance({p.x, p.y - e, p.z}),
                      distance({p.x, p.y, p.z + e}) - distance({p.x, p.y, p.z - e})});
  }

  double shadow(V p, V l, double size) const {
    double res = 1;
    double t = 0.004;
    const double k = std::max(0.004, size);
    for (int i = 0; i < 56 && t < 0.7; ++i) {
      const double h = distance(p + l * t);
      res = std::min(res, h / (t * k));
      if (res < 0.001) break;
      t += std::clamp(h, 0.002, 0.04);
    }
    res = std::clamp(res, 0.0, 1.0);
    return res * res * (3 - 2 * res);
  }

  // A soft shadow over the whole figure's height, for points on the ground.
  double shadowFar(V p, V l, double size) const {
    double res = 1;
    double t = 0.01;
    const double k = std::max(0.004, size);
    for (int i = 0; i < 90 && t < 2.6; ++i) {
      const double h = distance(p + l * t);
      res = std::min(res, h / (t * k));
      if (res < 0.001) break;
      t += std::clamp(h, 0.005, 0.08);
    }
    res = std::clamp(res, 0.0, 1.0);
    return res * res * (3 - 2 * res);
  }

  double occlusion(V p, V n) const {
    double occ = 0;
    double w = 1;
    for (int i = 1; i <= 5; ++i) {
      const double h = 0.012 * i;
      occ += w * (h - distance(p + n * h));
      w *= 0.6;
    }
    return std::clamp(1 - 9 * occ, 0.25, 1.0);
  }
};

photo::Rgb mix(photo::Rgb a, photo::Rgb b, double t) {
  const auto f = static_cast<float>(t);
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

V mix3(V a, V b, double t) { return a + (b - a) * t; }

// A soft bump of weight 1 at `c`, falling off over `r`.
double near(V p, V c, double r) {
  const V d = p - c;
  return std::exp(-dot(d, d) / (r * r));
}

}  // namespace

Placement placement(const Framing& f) {
  return {f.headX * f.width, f.headY * f.height, f.headHeight * f.height / kHeadMetres};
}

namespace {
// The camera round the head: its place, and its tilt's cosine and sine.
struct Eye {
  V at;
  double ce, se;
};
Eye eyeOf(const Framing& framing) {
  const double elevation = framing.elevationDeg * kPi / 180;
  const double ce = std::cos(elevation), se = std::sin(elevation);
  return {{0, kDistance * se, kDistance * ce}, ce, se};
}
}  // namespace

Ray rayThrough(const Framing& framing, double px, double py) {
  const Placement place = placement(framing);
  const double focal = place.pixelsPerMetre * kDistance;
  const Eye e = eyeOf(framing);
  const V lens{(px - place.x) / focal, -(py - place.y) / focal, -1};
  const V dir = normalize({lens.x, lens.y * e.ce + lens.z * e.se, -lens.y * e.se + lens.z * e.ce});
  return {{e.at.x, e.at.y, e.at.z}, {dir.x, dir.y, dir.z}};
}

std::function<double(Vec)> shadowOf(const Sitter& sitter, const Lamp& lamp) {
  auto model = std::make_shared<Model>(Model{sitter, rotation(sitter.yawDeg, sitter.pitchDeg, sitter.rollDeg),
                                             rotation(sitter.bodyYawDeg, 0, 0), {0, -0.085, -0.01}, gestureOf(sitter)});
  model->hands = handsOf(sitter, model->gesture);
  const V toward = normalize({lamp.toward.x, lamp.toward.y, lamp.toward.z});
  const double size = lamp.size;
  return [model, toward, size](Vec p) {
    // Beyond the sitter's reach the marching would only waste steps.
    const V at{p.x, p.y, p.z};
    const double res = model->shadowFar(at, toward, size);
    return res;
  };
}

Vec project(const Framing& framing, Vec point) {
  const Placement place = placement(framing);
  const double focal = place.pixelsPerMetre * kDistance;
  const Eye e = eyeOf(framing);
  const V d = V{point.x, point.y, point.z} - e.at;
  const V lens{d.x, d.y * e.ce - d.z * e.se, d.y * e.se + d.z * e.ce};
  return {place.x + focal * lens.x / -lens.z, place.y - focal * lens.y / -lens.z, -lens.z};
}

photo::Image render(const Sitter& sitter, const Framing& framing, const std::vector<Lamp>& lamps,
                    photo::Rgb ambient) {
  Model model{sitter, rotation(sitter.yawDeg, sitter.pitchDeg, sitter.rollDeg),
                    rotation(sitter.bodyYawDeg, 0, 0), {0, -0.085, -0.01}, gestureOf(sitter)};
  model.hands = handsOf(sitter, model.gesture);
  const Placement place = placement(framing);
  const double focal = place.pixelsPerMetre * kDistance;  // pixels
  const double elevation = framing.elevationDeg * kPi / 180;
  const double ce = std::cos(elevation), se = std::sin(elevation);
  const V eye{0, kDistance * se, kDistance * ce};
  std::vector<V> toward;
  for (const Lamp& l : lamps) toward.push_back(normalize({l.toward.x, l.toward.y, l.toward.z}));
  photo::Image image(framing.width, framing.height);
  const double pixelAngle = 1.0 / focal;
  // The gaze: both eyes look into the lens.
  // Rows are independent: each is traced on its own thread.
  forRows(framing.height, [&](int py) {
    for (int px = 0; px < framing.width; ++px) {
      const V lens{(px + 0.5 - place.x) / focal, -(py + 0.5 - place.y) / focal, -1};
      const V dir = normalize({lens.x, lens.y * ce + lens.z * se, -lens.y * se + lens.z * ce});
      // The sitter lies within a box; rays that miss it stay clear.
      const double tx0 = (-0.34 - eye.x) / dir.x, tx1 = (0.34 - eye.x) / dir.x;
      const double bottom = sitter.fullLength ? kGroundY - 0.01 : -1.05;
      const double ty0 = (bottom - eye.y) / dir.y, ty1 = (0.2 - eye.y) / dir.y;
      const double front = sitter.gestureSide != 0 ? 0.45 : 0.25;  // a raised hand comes forwards
      const double tz0 = (-0.25 - eye.z) / dir.z, tz1 = (front - eye.z) / dir.z;
      const double tmin = std::max({std::min(tx0, tx1), std::min(ty0, ty1), std::min(tz0, tz1)});
      const double tmax = std::min({std::max(tx0, tx1), std::max(ty0, ty1), std::max(tz0, tz1)});
      if (tmax < tmin || tmax < 0) continue;
      double t = std::max(0.0, tmin);
      double closest = 1e9;
      double closestT = t;
      bool hit = false;
      for (int i = 0; i < 160 && t < tmax; ++i) {
        const double d = model.distance(eye + dir * t);
        const double ratio = d / (t * pixelAngle);
        if (ratio < closest) {
          closest = ratio;
          closestT = t;
        }
        if (d < 0.25 * t * pixelAngle) {
          hit = true;
          break;
        }
        t += d * 0.9;
      }
      const double alpha = hit ? 1.0 : std::clamp(0.5 - closest + 0.5, 0.0, 1.0) * (closest < 1 ? 1 : 0);
      if (alpha <= 0) continue;
      const V p = eye + dir * (hit ? t : closestT);
      Part part = Part::Skin;
      model.distance(p, &part);
      const V n = model.normal(p);
      const V h = model.toHead(p);
      // How much of the skin's finest grain one pixel resolves: grain finer
      // than a pixel would only sparkle, so it fades out.
      const double footprint = (hit ? t : closestT) * pixelAngle;
      const double grain = std::clamp(1.5 - footprint / 0.0004, 0.0, 1.0);
      photo::Rgb albedo = sitter.skin;
      double shine = 0.05, power = 30;
      const V view = dir * -1.0;
      // Hair: the direction its strands run (from the crown down over the
      // head) for the highlights that lie across them, and their shade.
      V strand{0, -1, 0};
      double strandShade = 1;
      switch (part) {
        case Part::Skin: {
          const V bp = model.toBody(p);
          const Hand* nearest = nullptr;
          if (!model.hands.empty() && model.hand(bp, &nearest) < 0.003) {
            // The hand: mottled, redder over the knuckles and the finger
            // tips, creased across the joints, the nails paler and glossy.
            const Hand& g = *nearest;
            const double m = 0.6 * mottle(bp * 160) + 0.4 * (0.5 + grain * (noise(bp * 1100) - 0.5));
            double red = 0, nail = 0, crease = 0;
            for (int i = 0; i < 4; ++i) {
              red += near(bp, g.knuckle[i], 0.011) + 0.7 * near(bp, g.joint[i], 0.008) + near(bp, g.tip[i], 0.009);
              const V dir = unit(g.tip[i] - g.joint[i]);
              const V backDir = unit(g.palm * -1.0 - dir * dot(g.palm * -1.0, dir));
              const V toTip = bp - g.tip[i];
              const double along = dot(toTip, dir);
              const double back = dot(unit(toTip - dir * along), backDir);
              nail = std::max(nail, smoothstep(-0.015, -0.012, along) * smoothstep(0.55, 0.75, back));
              const V dirFirst = unit(g.joint[i] - g.knuckle[i]);
              const double atJoint = dot(bp - g.joint[i], dirFirst);
              const V off = bp - g.joint[i] - dirFirst * atJoint;
              crease = std::max(crease, std::exp(-atJoint * atJoint / 2.2e-6) *
                                            smoothstep(0.0, 0.5, dot(unit(off), backDir)) *
                                            (0.6 + 0.4 * std::sin(atJoint * 9000 + 3 * noise(bp * 800))));
            }
            red = std::min(1.0, red);
            albedo = {static_cast<float>(albedo.r * (0.92 + 0.16 * m) * (1 + 0.05 * red)),
                      static_cast<float>(albedo.g * (0.9 + 0.18 * m) * (1 - 0.16 * red)),
                      static_cast<float>(albedo.b * (0.9 + 0.18 * m) * (1 - 0.16 * red))};
            albedo = mix(albedo, {albedo.r * 0.62f, albedo.g * 0.55f, albedo.b * 0.55f}, 0.6 * crease);
            albedo = mix(albedo, {std::min(1.0f, sitter.skin.r * 1.05f + 0.12f), sitter.skin.g * 0.9f + 0.1f,
                                  sitter.skin.b * 0.9f + 0.1f},
                         0.8 * nail);
            shine = 0.035 + 0.25 * nail;
            power = 22 + 60 * nail;
            break;
          }
          if (sitter.smile > 0.05 && model.opening(h) < 0.0012 && model.lips(h) > 0.0004) {
            // Inside the open mouth: dark, the tongue's red low down.
            const double tongue = smoothstep(-0.068, -0.073, h.y);
            albedo = mix(photo::Rgb{0.08f, 0.02f, 0.02f}, photo::Rgb{0.3f, 0.08f, 0.07f}, tongue);
            shine = 0.08;
            power = 40;
            break;
          }
          // Mottle, and the warmer blood under the cheeks, the nose's tip and the ears.
          const double m = 0.6 * mottle(h * 160) + 0.4 * (0.5 + grain * (noise(h * 1100) - 0.5));
          const double flush =
              0.3 * (near(h, {-0.045, -0.022, 0.07}, 0.026) + near(h, {0.045, -0.022, 0.07}, 0.026)) +
              0.3 * near(h, {0, -0.03, 0.108}, 0.016) +
              0.35 * (near(h, {-0.076, -0.002, -0.008}, 0.022) + near(h, {0.076, -0.002, -0.008}, 0.022));
          albedo = {static_cast<float>(albedo.r * (0.92 + 0.16 * m) * (1 + 0.06 * flush)),
                    static_cast<float>(albedo.g * (0.9 + 0.18 * m) * (1 - 0.18 * flush)),
                    static_cast<float>(albedo.b * (0.9 + 0.18 * m) * (1 - 0.18 * flush))};
          // Eyebrows: an arch of fine hairs above each socket.
          const double ax = std::abs(h.x);
          if (h.z > 0.05 && ax > 0.011 && ax < 0.056) {
            const double u = (ax - 0.033) / 0.023;
            const double mid = 0.0315 + 0.006 * (1 - u * u);
            const double v = std::abs(h.y - mid) / 0.0042;
            const double hairs = 0.55 + 0.45 * std::sin(ax * 2600 + h.y * 1400 + 4 * noise(h * 900));
            if (v < 1)
              albedo = mix(
                  albedo, sitter.hair,
                  0.95 * std::min(1.0, 0.45 + hairs) * (1 - v * v) * std::min(1.0, (1 - std::abs(u)) * 3));
          }
          // The lash line along the upper lid, and the lower lid's moist rim.
          const double toEye = model.eyes(h);
          if (h.z > 0.055 && toEye < 0.003) {
            const double w = 1 - toEye / 0.003;
            if (h.y > 0.0125)
              albedo = mix(albedo, {0.02f, 0.015f, 0.012f}, 0.95 * w);
            else
              albedo = mix(albedo, {0.55f, 0.3f, 0.28f}, 0.4 * w);
          }
          // A little darker and cooler round the eyes, where the skin is thin.
          const double socket = near(h, {-0.031, 0.004, 0.075}, 0.014) + near(h, {0.031, 0.004, 0.075}, 0.014);
          albedo = mix(albedo, {albedo.r * 0.72f, albedo.g * 0.66f, albedo.b * 0.7f}, 0.5 * socket);
          // A shaved beard's shadow: over the jaw, the chin and the upper lip.
          if (sitter.stubble > 0) {
            const double lower = smoothstep(-0.028, -0.05, h.y) * smoothstep(-0.02, 0.025, h.z + 0.5 * std::abs(h.x));
            const double lip = near(h, {0, -0.05, 0.082}, 0.012);
            const double beard = std::clamp(lower + lip, 0.0, 1.0) * (1 - smoothstep(0.004, 0.0, model.lips(h))) *
                                 (0.6 + 0.4 * noise(h * 2400));
            albedo = mix(albedo, {albedo.r * 0.55f, albedo.g * 0.52f, albedo.b * 0.56f}, sitter.stubble * beard);
          }
          // The hairline: single hairs thinning out into the skin.
          const double grow = model.scalp(h);
          if (grow > 0) {
            const double hairs = smoothstep(0.45, 0.75, noise({h.x * 3000, h.y * 700, h.z * 3000}));
            albedo = mix(albedo, sitter.hair, grow * (0.35 + 0.6 * hairs));
          }
          // Oilier across the forehead and down the nose; pores break up the sheen.
          const double oil = 1 + 1.5 * near(h, {0, 0.05, 0.085}, 0.03) + 2 * near(h, {0, -0.01, 0.1}, 0.025);
          const double pores = 1 + grain * 0.9 * (noise(h * 3200) - 0.5);
          shine = 0.04 * oil * (0.7 + 0.6 * m) * pores;
          power = 22;
          break;
        }
        case Part::Trousers:
        case Part::Shoes: {
          const V b = model.toBody(p);
          const bool shoe = part == Part::Shoes;
          const photo::Rgb base = shoe ? sitter.shoes : sitter.trousers;
          const double weave = shoe ? 1.0 : 0.9 + 0.2 * noise({b.x * 300, b.y * 60, b.z * 300});
          albedo = {static_cast<float>(base.r * weave), static_cast<float>(base.g * weave),
                    static_cast<float>(base.b * weave)};
          shine = shoe ? 0.12 : 0.02;
          power = shoe ? 40 : 8;
          break;
        }
        case Part::Teeth: {
          // Front teeth, told apart by the shadowed gaps between them, the
          // gum pink above the upper row, greyer towards the back.
          const double ax = std::abs(h.x);
          double gap = 0;
          for (double edge : {0.0, 0.0085, 0.0152, 0.0205})
            gap = std::max(gap, std::exp(-std::pow((ax - edge) / 0.0007, 2)));
          const double gum = smoothstep(-0.0628, -0.0612, h.y);
          albedo = mix(photo::Rgb{0.74f, 0.7f, 0.62f}, photo::Rgb{0.45f, 0.4f, 0.34f}, 0.6 * gap);
          albedo = mix(albedo, photo::Rgb{0.55f, 0.22f, 0.2f}, gum);
          albedo = mix(albedo, photo::Rgb{0.35f, 0.32f, 0.28f}, smoothstep(0.012, 0.022, ax));
          shine = 0.3;
          power = 70;
          break;
        }
        case Part::Lips:
          albedo = mix(sitter.skin, {0.4f, 0.12f, 0.11f}, 0.62);
          albedo = mix(albedo, {0.2f, 0.06f, 0.05f}, 0.12 * noise({h.x * 900, h.y * 200, h.z * 200}));
          shine = 0.18;
          power = 50;
          break;
        case Part::Eye: {
          const V centre{h.x < 0 ? -0.031 : 0.031, 0.011, 0.066};
          const V q = normalize(h - centre);
          const V gaze = sitter.lookAtCamera
                             ? model.head.inverse(
                                   normalize(eye - (model.head.apply(centre - model.pivot) + model.pivot)))
                             : normalize(V{0, -0.05, 1});
          const double c = dot(q, gaze);
          if (c > 0.975) {
            albedo = {0.008f, 0.008f, 0.008f};
          } else if (c > 0.885) {
            // Fibres running out from the pupil, a light ring round it and a dark rim.
            const V side = normalize(V{gaze.z, 0, -gaze.x});
            const V up{gaze.y * side.z - gaze.z * side.y, gaze.z * side.x - gaze.x * side.z,
                       gaze.x * side.y - gaze.y * side.x};
            const double angle = std::atan2(dot(q, up), dot(q, side));
            const double r = (0.975 - c) / 0.09;  // 0 at the pupil, 1 at the rim
            const double fibres =
                0.6 + 0.7 * noise({angle * 14, r * 3, 0.5}) * (0.7 + 0.3 * std::sin(angle * 70));
            const double ring = r < 0.35 ? 1.35 : 1.0;
            const double rim = r > 0.8 ? 1 - (r - 0.8) * 3.5 : 1.0;
            const double k = fibres * ring * rim;
            albedo = {static_cast<float>(sitter.iris.r * k * 1.1), static_cast<float>(sitter.iris.g * k),
                      static_cast<float>(sitter.iris.b * k * 0.9)};
          } else {
            // The white, greyer and a little pink towards the corners.
            const double corner = std::clamp((0.885 - c) / 0.5, 0.0, 1.0);
            albedo = mix({0.66f, 0.62f, 0.58f}, {0.55f, 0.4f, 0.38f}, 0.6 * corner);
          }
          shine = 1.4;
          power = 300;
          break;
        }
        case Part::Hair: {
          // The strands run from the parting (or the crown) over the head and
          // down the fall; they are told apart by their angle round that point.
          const V crown = sitter.longHair ? V{sitter.hairPart, 0.125, 0.0} : V{sitter.hairPart, 0.11, -0.045};
          const V nh = model.head.inverse(n);
          V along = h - crown;
          double phi = std::atan2(h.x - crown.x, h.z - crown.z);
          double run = length(h - crown);
          if (!sitter.longHair) {
            // Combed back from the forehead and down at the sides.
            along = {along.x * 0.8, along.y * 0.6, along.z + 0.04};
          }
          if (sitter.longHair && h.y < 0.03) {
            const double fallen = smoothstep(0.03, -0.03, h.y);
            along = mix3(along, V{h.x * 0.4, -1, (h.z + 0.02) * 0.3}, fallen);
            phi = phi * (1 - fallen) + std::atan2(h.x, h.z + 0.03) * fallen;
            run = run * (1 - fallen) + (0.1 - h.y) * fallen;
          }
          along = along - nh * dot(along, nh);
          if (length(along) < 1e-6) along = {0, 0, 1};
          // Strands side by side, gathered into locks that catch the light unevenly.
          const double density = sitter.longHair ? 1.0 : 1.6;
          const double fine = 0.6 * noise({phi * 380 * density, run * 14, 1}) +
                              0.4 * noise({phi * 1100 * density, run * 35, 2});
          const double lock = noise({phi * 22 * density, run * 12, 3});
          strandShade = 0.4 + 0.65 * fine + 0.45 * lock;
          strand =
              normalize(model.head.apply(normalize(along)) + n * ((lock - 0.5) * 0.5 + (fine - 0.5) * 0.15));
          albedo = {static_cast<float>(sitter.hair.r * strandShade),
                    static_cast<float>(sitter.hair.g * strandShade),
                    static_cast<float>(sitter.hair.b * strandShade)};
          // Where it thins at the hairline, the skin shows through.
          const double grow = model.scalp(h);
          if (!sitter.longHair) {
            albedo = mix(sitter.skin, albedo, 0.4 + 0.6 * grow);
          } else if (h.z > 0.02 && h.y > 0.045 && std::abs(h.x) < 0.055) {
            // Above the forehead the hair lies thin at first, the skin
            // showing between the fine hairs; the fall at the temples is thick.
            const double fine = noise({h.x * 2500, h.y * 600, h.z * 2500});
            const double thin = 1 - std::min(1.0, 0.25 + 0.75 * std::pow(model.depthAbove(h), 0.5) + 0.3 * fine);
            albedo = mix(albedo, sitter.skin, thin * smoothstep(0.055, 0.035, std::abs(h.x)));
          }
          break;
        }
        case Part::Clothes: {
          // Cloth's weave and its soft folds.
          const V b = model.toBody(p);
          const double fold = 0.86 + 0.28 * noise({b.x * 18, b.y * 9, b.z * 18});
          const double weave = 0.94 + 0.12 * noise(b * 900);
          albedo = {static_cast<float>(sitter.clothes.r * fold * weave),
                    static_cast<float>(sitter.clothes.g * fold * weave),
                    static_cast<float>(sitter.clothes.b * fold * weave)};
          shine = 0.02;
          power = 8;
          break;
        }
      }
      const bool skin = part == Part::Skin || part == Part::Lips;
      const double fresnel = 0.04 + 0.96 * std::pow(1 - std::max(0.0, dot(n, view)), 5);
      const V lifted = p + n * 0.0015;
      double r = 0, g = 0, b = 0;
      for (std::size_t i = 0; i < lamps.size(); ++i) {
        const V l = toward[i];
        const double ndl = dot(n, l);
        // Light goes under skin and comes out round the terminator, the red
        // furthest; hair lets it through.
        const double wrap = skin ? 0.2 : part == Part::Hair ? 0.25 : part == Part::Clothes ? 0.05 : 0.0;
        const double diffuse = std::max(0.0, (ndl + wrap) / (1 + wrap));
        if (diffuse <= 0) continue;
        const double dg = skin ? std::max(0.0, (ndl + 0.12) / 1.12) : diffuse;
        const double db = skin ? std::max(0.0, (ndl + 0.09) / 1.09) : diffuse;
        // Teeth behind parted lips still catch the light coming in at the opening.
        const double s = part == Part::Teeth ? std::max(0.55, model.shadow(lifted, l, lamps[i].size))
                                             : model.shadow(lifted, l, lamps[i].size);
        const V half = normalize(l + view);
        double specular = 0;
        photo::Rgb tint{1, 1, 1};
        double through = 1;
        if (part == Part::Hair) {
          // Highlights across the strands: a white one, and a second one
          // further down tinted by the hair's own colour.
          const double th = dot(strand, half);
          const V shifted = normalize(strand + n * 0.3);
          const double th2 = dot(shifted, half);
          const double primary = 0.09 * std::pow(std::sqrt(std::max(0.0, 1 - th * th)), 90);
          const double secondary = 0.35 * std::pow(std::sqrt(std::max(0.0, 1 - th2 * th2)), 24);
          specular = (primary + secondary * 0.4) * strandShade * std::clamp(ndl * 3 + 0.3, 0.0, 1.0) *
                     (sitter.longHair ? 1.0 : 0.45);
          tint = {static_cast<float>((primary + secondary * 0.4 * sitter.hair.r * 6) /
                                     std::max(1e-9, primary + secondary * 0.4)),
                  static_cast<float>((primary + secondary * 0.4 * sitter.hair.g * 6) /
                                     std::max(1e-9, primary + secondary * 0.4)),
                  static_cast<float>((primary + secondary * 0.4 * sitter.hair.b * 6) /
                                     std::max(1e-9, primary + secondary * 0.4))};
          // Against the light the strands at the edge glow.
          through = 1 + 3 * std::pow(std::max(0.0, -dot(l, view)), 2) * (1 - std::abs(dot(n, view)));
        } else if (ndl > 0) {
          const double nh = std::max(0.0, dot(n, half));
          specular = shine * (std::pow(nh, power) + 0.3 * std::pow(nh, power * 0.25)) *
                     (skin ? 0.6 + 8 * fresnel : 1);
        }
        const photo::Rgb c = lamps[i].colour;
        // Light scattered under the skin shows red where a shadow's edge falls.
        const double scatter = skin ? 0.25 * s * (1 - s) * 4 * diffuse : 0;
        // Against the light, the edges of the form catch it: a rim round the
        // hair, the shoulders and the cheek.
        const double rim = 0.9 * std::pow(std::max(0.0, -dot(l, view)), 1.5) *
                           std::pow(1 - std::max(0.0, dot(n, view)), 3) * std::max(0.0, ndl + 0.2);
        specular += rim;
        r += c.r * (s * (albedo.r * diffuse * through + specular * tint.r) + scatter * albedo.r * 0.5);
        g += c.g * (s * (albedo.g * dg * through + specular * tint.g) + scatter * albedo.g * 0.12);
        b += c.b * (s * (albedo.b * db * through + specular * tint.b) + scatter * albedo.b * 0.06);
      }
      if (part == Part::Eye || skin) {
        // The sky or the room mirrored: a soft catchlight high in the eyes and
        // a faint sheen on the skin's edges.
        const V mirrored = dir - n * (2 * dot(dir, n));
        const double k = part == Part::Eye ? 1.2 * smoothstep(0.25, 0.6, mirrored.y) : 0.25 * fresnel;
        const double o = model.occlusion(p, n);
        r += ambient.r * k * o;
        g += ambient.g * k * o;
        b += ambient.b * k * o;
      }
      const double occ = part == Part::Teeth ? 0.7 : model.occlusion(p, n);
      const double sky = 0.65 + 0.35 * n.y;
      r += ambient.r * albedo.r * occ * sky;
      g += ambient.g * albedo.g * occ * sky;
      b += ambient.b * albedo.b * occ * sky;
      float* out = image.at(px, py);
      out[0] = static_cast<float>(r * alpha);
      out[1] = static_cast<float>(g * alpha);
      out[2] = static_cast<float>(b * alpha);
      out[3] = static_cast<float>(alpha);
    }
  });
  return image;
}

}  // namespace lumenary::artwork::portrait
