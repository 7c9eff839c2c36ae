#include "heads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "raymarch.h"

namespace lumenary::artwork::heads {
namespace {

using raymarch::capsule;
using raymarch::clamp01;
using raymarch::ellipsoid;
using raymarch::mix;
using raymarch::mul;
using raymarch::roundCone;
using raymarch::smax;
using raymarch::smin;
using raymarch::smoothstep;

double hash3(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xffffffu) / 16777215.0;
}

double sphere(Vec3 p, Vec3 c, double r) { return length(p - c) - r; }
double ellipsoidAt(Vec3 p, Vec3 c, Vec3 r) { return ellipsoid(p - c, r); }
double near(Vec3 p, Vec3 c, double r) { return std::exp(-dot(p - c, p - c) / (r * r)); }

// A piecewise-linear curve through (x, y) knots, flat beyond the ends.
template <std::size_t N>
double curve(double x, const std::array<std::pair<double, double>, N>& k) {
  if (x <= k[0].first) return k[0].second;
  for (std::size_t i = 1; i < N; ++i)
    if (x <= k[i].first)
      return k[i - 1].second + (k[i].second - k[i - 1].second) * (x - k[i - 1].first) / (k[i].first - k[i - 1].first);
  return k[N - 1].second;
}

// How far the features below the eyes lie lower in an adult's longer face.
double drop(const Head& head) { return 0.013 * head.adult; }

// Where the hair grows on the head, by the angle round it from the front.
double hairline(const Head& head, Vec3 h) {
  const double a = std::abs(std::atan2(h.x, h.z));
  const double ragged = 0.005 * (noise3({a * 45, 0.5, static_cast<double>(head.hair)}) - 0.5);
  switch (head.hair) {
    case Hair::Bunches:
      return ragged + curve<6>(a, {{{0, 0.02}, {0.45, 0.024}, {0.9, 0.03}, {1.35, 0.012}, {1.7, 0.0}, {2.6, -0.07}}});
    case Hair::Bun:
    case Hair::Bob:
      return ragged * 0.4 +
             curve<6>(a, {{{0, 0.045}, {0.5, 0.044}, {0.9, 0.03}, {1.35, 0.012}, {1.7, 0.0}, {2.6, -0.07}}});
    case Hair::Short:
      break;
  }
  return ragged + 0.012 * head.adult * smoothstep(1.2, 0.2, a) +
         curve<7>(a, {{{0, 0.036}, {0.5, 0.038}, {0.9, 0.03}, {1.25, 0.016}, {1.5, 0.004}, {2.1, -0.035}, {2.8, -0.062}}});
}

double cranium(Vec3 h) { return ellipsoidAt(h, {0, 0.014, -0.01}, {0.071, 0.085, 0.088}); }

const Vec3 kEye{0.027, -0.004, 0.057};
double eyeball(Vec3 h, double s) { return sphere(h, {s * kEye.x, kEye.y, kEye.z}, 0.0118); }
double eyes(Vec3 h) { return std::min(eyeball(h, -1), eyeball(h, 1)); }

// The mouth's opening: a wide crescent whose corners turn up.
double mouthHole(const Head& head, Vec3 h) {
  const double L = head.laugh;
  const Vec3 q{h.x, h.y + 0.0515 + drop(head) - 22 * h.x * h.x + 0.004 * L, h.z - 0.074};
  return ellipsoid(q, {0.0175, 0.0008 + 0.0069 * L, 0.02});
}

// The face and skull; `part` learns whether the point lies in the mouth.
double face(const Head& head, Vec3 h, Part* part) {
  const double L = head.laugh, lo = drop(head), A = head.adult;
  double d = cranium(h);
  // The face's mass below the brow, round in a child and longer in an
  // adult, and the cheeks that a smile pushes up under the eyes.
  d = smin(d, ellipsoidAt(h, {0, -0.03 - 0.6 * lo, 0.02}, {0.057 - 0.004 * A, 0.055 + 0.6 * lo, 0.057}), 0.03);
  for (double s : {-1.0, 1.0}) {
    d = smin(d, ellipsoidAt(h, {s * 0.034, -0.031 + 0.006 * L - 0.3 * lo, 0.051},
                            Vec3{0.024, 0.02, 0.022} * (1 - 0.2 * A)),
             0.018);
    // The ears.
    d = smin(d, ellipsoidAt(h, {s * 0.071, -0.012 - 0.4 * lo, -0.008}, {0.008, 0.02 + 0.004 * A, 0.013}), 0.005);
    // An adult's jaw, from below the ear to the chin.
    if (A > 0) d = smin(d, capsule(h, {s * 0.05, -0.045, -0.02}, {s * 0.016, -0.08 - lo, 0.045}, 0.008 * A), 0.02);
  }
  // The chin, lower as the jaw opens.
  d = smin(d, ellipsoidAt(h, {0, -0.077 - 0.005 * L - lo, 0.046 + 0.004 * A}, {0.019, 0.013, 0.015}), 0.016);
  // A soft brow, and the sockets under it.
  d = smin(d, ellipsoidAt(h, {0, 0.013, 0.061 + 0.003 * A}, {0.05, 0.011 + 0.002 * A, 0.019}), 0.02);
  for (double s : {-1.0, 1.0})
    d = smax(d, -ellipsoidAt(h, {s * kEye.x, kEye.y, 0.074}, {0.0165, 0.0115, 0.011}), 0.008);
  // The nose, small and upturned in a child: bridge, tip and wings, the
  // nostrils under them.
  const double nk = 1 + 0.35 * A;
  d = smin(d, capsule(h, {0, 0.0, 0.07}, {0, -0.021 - lo, 0.083 + 0.009 * A}, 0.0052 * nk), 0.01);
  d = smin(d, sphere(h, {0, -0.024 - lo, 0.082 + 0.009 * A}, 0.0082 * nk), 0.007);
  for (double s : {-1.0, 1.0}) d = smin(d, sphere(h, {s * 0.0092 * nk, -0.027 - lo, 0.076 + 0.004 * A}, 0.0065 * nk), 0.008);
  for (double s : {-1.0, 1.0})
    d = smax(d, -ellipsoidAt(h, {s * 0.0052 * nk, -0.0305 - lo, 0.0815 + 0.005 * A}, {0.0028, 0.0016, 0.003}), 0.0015);
  // The mouth's mound.
  d = smin(d, ellipsoidAt(h, {0, -0.05 - lo, 0.06}, {0.026, 0.02, 0.016}), 0.014);
  // Eyelids over the top and the bottom of each eyeball, leaving the eye
  // open in an almond that the cheeks narrow from below.
  for (double s : {-1.0, 1.0}) {
    const Vec3 e = h - Vec3{s * kEye.x, kEye.y, kEye.z};
    const double u = std::clamp(e.x / 0.0125, -1.0, 1.0);
    const double w = 1 - u * u;
    const double top = (0.0072 - 0.0006 * L - 0.0012 * A) * std::pow(w, 0.6) + 0.0006 + 0.0012 * s * u;
    const double bottom = -0.0058 * std::pow(w, 0.7) + 0.003 * L * w;
    const double upper = smax(sphere(e, {}, 0.0132), top - e.y, 0.0008);
    const double lower = smax(sphere(e, {}, 0.0127), e.y - bottom, 0.0008);
    d = smin(d, std::min(upper, lower), 0.003);
  }
  // The mouth: the opening carved in, the dark inside, the upper teeth and
  // the tongue.
  const double hole = mouthHole(head, h);
  const double carved = smax(d, -hole, 0.0025);
  const bool inside = -hole > d - 0.0005;
  const double teeth = ellipsoidAt(h, {0, -0.0455 - lo + 0.0022 * L, 0.066}, {0.0135, 0.0038, 0.008});
  const double tongue = ellipsoidAt(h, {0, -0.0595 - lo - 0.002 * L, 0.063}, {0.012, 0.0048, 0.012});
  double out = carved;
  if (part) *part = inside ? Part::Mouth : Part::Skin;
  if (teeth < out) {
    out = teeth;
    if (part) *part = Part::Teeth;
  }
  if (tongue < out) {
    out = tongue;
    if (part) *part = Part::Tongue;
  }
  return out;
}

// The hair over a head whose skin lies `skin` away.
double hairShape(const Head& head, Vec3 h, double skin) {
  const double above = h.y - hairline(head, h);
  const double grow = smoothstep(-0.003, 0.003, above);
  double d = 1e9;
  if (grow > 0) {
    // The hair thickens gradually from its line, with no ledge; thicker on
    // top, a fringe over a child's forehead; strands lie side by side in locks.
    const double top = smoothstep(-0.05, 0.09, h.y);
    const double from = smoothstep(0.0, 0.03, above);
    const double front = smoothstep(0.03, 0.07, h.z) * smoothstep(-0.01, 0.05, h.y);
    const double phi = std::atan2(h.x, h.z + 0.03);
    // A man's short cut lies closer than a child's.
    double thick = (0.0015 + 0.009 * top + 0.003 * front) * (1 - 0.5 * head.adult);
    if (head.hair == Hair::Bunches) thick = 0.002 + 0.007 * top + 0.005 * front;
    if (head.hair == Hair::Bun) thick = 0.002 + 0.005 * top;
    if (head.hair == Hair::Bob) thick = 0.003 + 0.009 * top;
    thick *= 0.25 + 0.75 * from;
    const double crop = head.hair == Hair::Short ? head.adult : 0.0;  // a man's crop lies smooth
    thick += (0.0003 * std::sin(phi * 150 + 6 * noise3(h * 50)) * from + 0.0016 * (noise3(h * 55) - 0.5)) * (1 - 0.8 * crop);
    d = std::min(skin, cranium(h)) - thick * grow + 0.0008 * (1 - grow);
  }
  switch (head.hair) {
    case Hair::Bunches:
      for (double s : {-1.0, 1.0}) {
        // Each bunch springs from a band above the ear and swings out.
        const Vec3 root{s * 0.07, 0.03, -0.045};
        const Vec3 tip{s * 0.125, -0.075, -0.07};
        const double wave = 0.003 * std::sin(h.y * 160 + s) + 0.002 * (noise3(h * 120) - 0.5);
        d = smin(d, roundCone(h, root, tip, 0.024, 0.012) + wave, 0.012);
      }
      break;
    case Hair::Bun:
      // Gathered up at the back of the crown.
      d = smin(d, sphere(h, {0, 0.06, -0.085}, 0.036) + 0.002 * (noise3(h * 140) - 0.5), 0.02);
      break;
    case Hair::Bob: {
      // A fall to the jaw round the sides and the back, open in front of the face.
      const double s = clamp01((0.02 - h.y) / 0.11);
      double fall = ellipsoidAt(h, {0, 0.0, -0.015}, {0.084 + 0.012 * s, 0.105, 0.098}) +
                    0.002 * (noise3(h * 90) - 0.5);
      fall = smax(fall, std::min({0.058 - std::abs(h.x), h.z + 0.005, 0.035 - h.y}), 0.004);
      fall = smax(fall, -0.09 - h.y, 0.006);
      d = smin(d, fall, 0.01);
      break;
    }
    case Hair::Short:
      break;
  }
  return d;
}

}  // namespace

double noise3(Vec3 p) {
  const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const auto fade = [](double t) { return t * t * (3 - 2 * t); };
  const double u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
  return mix(mix(mix(hash3(x, y, z), hash3(x + 1, y, z), u), mix(hash3(x, y + 1, z), hash3(x + 1, y + 1, z), u), v),
             mix(mix(hash3(x, y, z + 1), hash3(x + 1, y, z + 1), u),
                 mix(hash3(x, y + 1, z + 1), hash3(x + 1, y + 1, z + 1), u), v),
             w);
}

double distance(const Head& head, Vec3 h, Part* part) {
  Part fp = Part::Skin;
  const double f = face(head, h, part ? &fp : nullptr);
  double d = f;
  Part m = fp;
  const double e = eyes(h);
  if (e < d) {
    d = e;
    m = Part::Eye;
  }
  const double hr = hairShape(head, h, f);
  if (hr < d) {
    d = hr;
    m = Part::Hair;
  }
  if (part) {
    if (m == Part::Skin) {
      const double hole = mouthHole(head, h);
      if (hole > 0 && hole < 0.0035 && h.z > 0.06) m = Part::Lips;
    }
    *part = m;
  }
  return d;
}

Surface surface(const Head& head, Vec3 h, Part part, Vec3 gaze) {
  Surface s;
  const double lo = drop(head);
  switch (part) {
    case Part::Skin:
    case Part::Lips: {
      s.skin = true;
      const double mottle = 0.6 * noise3(h * 140) + 0.4 * noise3(h * 600);
      Vec3 albedo = head.skin * (0.93 + 0.14 * mottle);
      // The warm cheeks, nose and ears.
      const double flush = near(h, {-0.036, -0.028 - 0.3 * lo, 0.06}, 0.02) + near(h, {0.036, -0.028 - 0.3 * lo, 0.06}, 0.02) +
                           0.6 * near(h, {0, -0.025 - lo, 0.09}, 0.01) +
                           0.7 * std::exp(-std::pow((std::abs(h.x) - 0.072) / 0.01, 2)) *
                               smoothstep(0.02, 0.0, std::abs(h.y + 0.012));
      albedo = mul(albedo, Vec3{1 + 0.08 * flush, 1 - 0.14 * flush, 1 - 0.14 * flush});
      // Eyebrows, and the lash lines along the lids.
      const double ax = std::abs(h.x);
      if (h.z > 0.05 && ax > 0.011 && ax < 0.047) {
        const double u = (ax - 0.029) / 0.018;
        const double mid = 0.0145 + 0.004 * (1 - u * u);
        const double w = std::abs(h.y - mid) / (0.0028 + 0.0008 * head.adult);
        if (w < 1)
          albedo = mix(albedo, head.hairColour * 0.8,
                       (0.75 + 0.15 * head.adult) * (1 - w * w) * std::min(1.0, (1 - std::abs(u)) * 3) *
                           (0.6 + 0.4 * noise3(h * 1500)));
      }
      const double toEye = eyes(h);
      if (h.z > 0.055 && toEye < 0.0034) {
        const double w = 1 - toEye / 0.0034;
        albedo = h.y > kEye.y + 0.002 ? mix(albedo, Vec3{0.03, 0.02, 0.015}, 0.9 * w) : mix(albedo, albedo * 0.7, 0.5 * w);
      }
      // The hairline: single hairs thinning into the skin.
      const double grow = smoothstep(-0.006, 0.004, h.y - hairline(head, h));
      albedo = mix(albedo, head.hairColour, grow * (0.3 + 0.5 * noise3(h * 2000)));
      s.albedo = albedo;
      if (part == Part::Lips) {
        s.albedo = mix(head.skin, Vec3{0.45, 0.16, 0.15}, 0.45);
        s.shine = 0.12;
        s.power = 40;
      } else {
        // Oilier across the forehead and down the nose.
        s.shine = 0.035 * (1 + 1.5 * near(h, {0, 0.04, 0.08}, 0.03) + 2 * near(h, {0, -0.02 - lo, 0.09}, 0.015));
        s.power = 22;
      }
      break;
    }
    case Part::Mouth:
      s.albedo = {0.16, 0.04, 0.04};
      s.shine = 0.05;
      break;
    case Part::Teeth:
      s.albedo = {0.72, 0.68, 0.6};
      s.shine = 0.3;
      s.power = 60;
      break;
    case Part::Tongue:
      s.albedo = {0.55, 0.2, 0.2};
      s.shine = 0.15;
      s.power = 30;
      s.skin = true;
      break;
    case Part::Eye: {
      const double side = h.x < 0 ? -1 : 1;
      const Vec3 centre{side * kEye.x, kEye.y, kEye.z};
      const Vec3 e = normalize(h - centre);
      const double k = dot(e, normalize(gaze));
      if (k > 0.97) {
        s.albedo = {0.01, 0.01, 0.01};
      } else if (k > 0.85) {
        // Fibres running out from the pupil, a light ring round it, a dark rim.
        const double r = (0.97 - k) / 0.12;
        const double angle = std::atan2(e.y, e.x);
        const double fibres = 0.65 + 0.6 * noise3({angle * 12, r * 4, 0.5});
        s.albedo = head.iris * (fibres * (r < 0.35 ? 1.35 : 1.0) * (r > 0.8 ? 1 - (r - 0.8) * 3 : 1.0));
      } else {
        s.albedo = mix(Vec3{0.34, 0.31, 0.29}, Vec3{0.32, 0.23, 0.21}, clamp01((0.85 - k) / 0.5) * 0.6);
      }
      s.shine = 1.2;
      s.power = 400;
      break;
    }
    case Part::Hair: {
      // Strands run from the crown over the head and down the bunches or
      // the fall; they are told apart by their angle round the crown.
      const Vec3 crown = head.hair == Hair::Bun ? Vec3{0, 0.06, -0.085} : Vec3{0, 0.1, -0.03};
      double phi = std::atan2(h.x - crown.x, h.z - crown.z);
      double run = length(h - crown);
      Vec3 along = h - crown;
      if (head.hair == Hair::Bun) along = crown - h;
      if ((head.hair == Hair::Bunches && std::abs(h.x) > 0.075) || (head.hair == Hair::Bob && h.y < 0.0)) {
        along = Vec3{h.x * 3, -1, -0.2};
        phi = std::atan2(h.x, h.z + 0.03) * 3;
        run = h.y;
      }
      const double fine = 0.6 * noise3({phi * 160, run * 12, 1}) + 0.4 * noise3({phi * 420, run * 30, 2});
      const double lock = noise3({phi * 14, run * 9, 3});
      // A man's short crop shows no locks, only a fine grain.
      const double crop = head.hair == Hair::Short ? head.adult : 0.0;
      s.albedo = head.hairColour * (0.6 + 0.35 * fine * (1 - 0.6 * crop) + 0.35 * lock * (1 - crop) + 0.17 * crop +
                                    0.15 * crop * (noise3(h * 900) - 0.5));
      s.strand = normalize(along);
      s.shine = 0;
      break;
    }
  }
  return s;
}

}  // namespace lumenary::artwork::heads
