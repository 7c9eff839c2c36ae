#include "portrait.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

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

enum class Part { Skin, Lips, Eye, Hair, Clothes };

struct Model {
  const Sitter& sitter;
  Rotation head;
  Rotation body;
  V pivot{0, -0.085, -0.01};

  V toHead(V p) const { return head.inverse(p - pivot) + pivot; }
  V toBody(V p) const { return body.inverse(p); }

  double face(V p) const {
    double d = ellipsoid(p, {0, 0.025, -0.012}, {0.074, 0.098, 0.094});
    d = smin(d, ellipsoid(p, {0, -0.028, 0.016}, {0.067, 0.08, 0.072}), 0.02);
    d = smin(d, ellipsoid(p, {0, -0.082, 0.03}, {0.047, 0.032, 0.038}), 0.025);
    for (double s : {-1.0, 1.0}) {
      d = smin(d, ellipsoid(p, {s * 0.042, -0.018, 0.05}, {0.026, 0.024, 0.027}), 0.015);
      d = smin(d, ellipsoid(p, {s * 0.073, -0.002, -0.008}, {0.0095, 0.027, 0.017}), 0.008);
    }
    d = smin(d, ellipsoid(p, {0, 0.035, 0.066}, {0.058, 0.014, 0.022}), 0.015);
    // Eye sockets.
    for (double s : {-1.0, 1.0})
      d = smax(d, -ellipsoid(p, {s * 0.031, 0.011, 0.084}, {0.02, 0.013, 0.016}), 0.01);
    // The nose: bridge, tip and wings.
    d = smin(d, capsule(p, {0, 0.02, 0.08}, {0, -0.026, 0.104}, 0.0095), 0.012);
    d = smin(d, sphere(p, {0, -0.029, 0.1}, 0.0115), 0.008);
    for (double s : {-1.0, 1.0}) d = smin(d, sphere(p, {s * 0.0135, -0.034, 0.091}, 0.0085), 0.006);
    // Eyelids over the top and bottom of each eyeball.
    for (double s : {-1.0, 1.0}) {
      d = smin(d, ellipsoid(p, {s * 0.031, 0.0200, 0.0695}, {0.0165, 0.0078, 0.0105}), 0.003);
      d = smin(d, ellipsoid(p, {s * 0.031, 0.0018, 0.0685}, {0.0155, 0.0045, 0.0078}), 0.003);
    }
    d = smin(d, lips(p), 0.005);
    // The parting of the lips.
    d = smax(d, -ellipsoid(p, {0, -0.0655, 0.09}, {0.02, 0.0016, 0.012}), 0.002);
    return d;
  }
  double lips(V p) const {
    return std::min(ellipsoid(p, {0, -0.06, 0.078}, {0.022, 0.006, 0.0085}),
                    ellipsoid(p, {0, -0.0712, 0.076}, {0.0195, 0.007, 0.0085}));
  }
  double eyes(V p) const {
    return std::min(sphere(p, {-0.031, 0.011, 0.066}, 0.0125), sphere(p, {0.031, 0.011, 0.066}, 0.0125));
  }
  double hair(V p) const {
    const double shell = ellipsoid(p, {0, 0.031, -0.015}, {0.081, 0.104, 0.101}) +
                         0.0025 * std::sin(p.x * 90 + 1.3) * std::sin(p.z * 70) * std::sin(p.y * 55);
    // The hairline is uneven: locks fall a little lower here and there.
    const double ragged = 0.0016 * std::sqrt(std::abs(std::sin(p.x * 140 + 1.7 * std::sin(p.x * 43)))) +
                          0.001 * std::sin(p.x * 67);
    const double front = smax(shell, 0.058 - p.y - 0.25 * std::max(0.0, std::abs(p.x) - 0.03) + ragged, 0.01);
    const double back = smax(smax(shell, p.z + 0.015, 0.01), -0.05 - p.y, 0.01);
    const double sides = smax(smax(shell, 0.062 - std::abs(p.x), 0.008), 0.012 - p.y, 0.01);
    double d = std::min({front, back, sides});
    if (sitter.longHair) {
      const double fall = smax(ellipsoid(p, {0, -0.07, -0.035}, {0.098, 0.17, 0.075}), p.z - 0.0, 0.02);
      d = smin(d, smax(fall, -0.3 - p.y, 0.02), 0.02);
    }
    return d;
  }
  double torso(V p) const {
    double d = ellipsoid(p, {0, -0.285, -0.035}, {0.205, 0.115, 0.11});
    // The trunk below the chest, wider than deep (measured with x shrunk, a
    // distance that never overshoots).
    d = smin(d, capsule({p.x * 0.58, p.y, p.z}, {0, -0.36, -0.035}, {0, -0.95, -0.035}, 0.1), 0.06);
    // The slope from the neck to each shoulder, and the upper arms hanging
    // from the shoulders, a crease between them and the chest.
    for (double s : {-1.0, 1.0}) {
      d = smin(d, capsule(p, {s * 0.03, -0.16, -0.03}, {s * 0.16, -0.215, -0.035}, 0.045), 0.04);
      d = smin(d, capsule(p, {s * 0.175, -0.25, -0.04}, {s * 0.205, -0.95, -0.03}, 0.058), 0.012);
    }
    return d;
  }
  double neck(V p) const { return capsule(p, {0, -0.06, -0.018}, {0, -0.25, -0.026}, 0.058); }

  // The distance to the sitter and the part nearest.
  double distance(V p, Part* part) const {
    const V h = toHead(p);
    const V b = toBody(p);
    // Far from the head, its bounding sphere stands in for its parts.
    const double bound = length(h - V{0, 0.0, 0.0}) - 0.17;
    double skin, eye = 1e9, lip = 1e9, hr = 1e9;
    if (bound > 0.03) {
      skin = bound;
      hr = bound;
    } else {
      skin = face(h);
      eye = eyes(h);
      hr = hair(h);
      if (part) lip = lips(h);
    }
    skin = smin(skin, neck(b), 0.02);
    const double cloth = torso(b);
    double d = std::min({skin, eye, hr, cloth});
    if (part) {
      if (d == hr)
        *part = Part::Hair;
      else if (d == eye)
        *part = Part::Eye;
      else if (d == cloth || cloth < skin - 0.004)
        *part = Part::Clothes;
      else if (lip < 0.0015)
        *part = Part::Lips;
      else
        *part = Part::Skin;
      if (cloth < skin + 0.004 && d == skin && b.y < -0.2) *part = Part::Clothes;
    }
    return std::min(d, smin(skin, cloth, 0.03));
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

// A soft bump of weight 1 at `c`, falling off over `r`.
double near(V p, V c, double r) {
  const V d = p - c;
  return std::exp(-dot(d, d) / (r * r));
}

}  // namespace

Placement placement(const Framing& f) {
  return {f.headX * f.width, f.headY * f.height, f.headHeight * f.height / kHeadMetres};
}

photo::Image render(const Sitter& sitter, const Framing& framing, const std::vector<Lamp>& lamps,
                    photo::Rgb ambient) {
  const Model model{sitter, rotation(sitter.yawDeg, sitter.pitchDeg, sitter.rollDeg),
                    rotation(sitter.bodyYawDeg, 0, 0)};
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
  for (int py = 0; py < framing.height; ++py) {
    for (int px = 0; px < framing.width; ++px) {
      const V lens{(px + 0.5 - place.x) / focal, -(py + 0.5 - place.y) / focal, -1};
      const V dir = normalize({lens.x, lens.y * ce + lens.z * se, -lens.y * se + lens.z * ce});
      // The sitter lies within a box; rays that miss it stay clear.
      const double tx0 = (-0.34 - eye.x) / dir.x, tx1 = (0.34 - eye.x) / dir.x;
      const double ty0 = (-1.05 - eye.y) / dir.y, ty1 = (0.2 - eye.y) / dir.y;
      const double tz0 = (-0.25 - eye.z) / dir.z, tz1 = (0.25 - eye.z) / dir.z;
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
      photo::Rgb albedo = sitter.skin;
      double shine = 0.05, power = 30;
      const V view = dir * -1.0;
      // Hair: the direction its strands run (from the crown down over the
      // head) for the highlights that lie across them, and their shade.
      V strand{0, -1, 0};
      double strandShade = 1;
      switch (part) {
        case Part::Skin: {
          // Mottle, and the warmer blood under the cheeks, the nose's tip and the ears.
          const double m = 0.6 * mottle(h * 160) + 0.4 * noise(h * 1100);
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
          // Oilier across the forehead and down the nose.
          const double oil = 1 + 1.5 * near(h, {0, 0.05, 0.085}, 0.03) + 2 * near(h, {0, -0.01, 0.1}, 0.025);
          shine = 0.045 * oil * (0.7 + 0.6 * m);
          power = 26;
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
          shine = 0.9;
          power = 400;
          break;
        }
        case Part::Hair: {
          const V crown{0, 0.1, -0.035};
          const V nh = model.head.inverse(n);
          V along = h - crown;
          if (sitter.longHair && h.y < -0.02) along = {along.x * 0.3, -1, along.z * 0.3};
          along = along - nh * dot(along, nh);
          if (length(along) < 1e-6) along = {0, 0, 1};
          const double phi = std::atan2(h.x, h.z - crown.z);
          const double run = length(h - crown);
          // Strands side by side, gathered into locks that catch the light unevenly.
          const double fine = 0.6 * noise({phi * 380, run * 14, 1}) + 0.4 * noise({phi * 1100, run * 35, 2});
          const double lock = noise({phi * 22, run * 12, 3});
          strandShade = 0.45 + 0.6 * fine + 0.45 * lock;
          strand =
              normalize(model.head.apply(normalize(along)) + n * ((lock - 0.5) * 0.5 + (fine - 0.5) * 0.15));
          albedo = {static_cast<float>(sitter.hair.r * strandShade),
                    static_cast<float>(sitter.hair.g * strandShade),
                    static_cast<float>(sitter.hair.b * strandShade)};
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
        // Skin lets a little light round the terminator, warmer; hair lets it through.
        const double wrap = skin ? 0.12 : part == Part::Hair ? 0.25 : 0.0;
        const double diffuse = std::max(0.0, (ndl + wrap) / (1 + wrap));
        if (diffuse <= 0) continue;
        const double s = model.shadow(lifted, l, lamps[i].size);
        const V half = normalize(l + view);
        double specular = 0;
        photo::Rgb tint{1, 1, 1};
        if (part == Part::Hair) {
          // Highlights across the strands: a white one, and a second one
          // further down tinted by the hair's own colour.
          const double th = dot(strand, half);
          const V shifted = normalize(strand + n * 0.3);
          const double th2 = dot(shifted, half);
          const double primary = 0.09 * std::pow(std::sqrt(std::max(0.0, 1 - th * th)), 90);
          const double secondary = 0.35 * std::pow(std::sqrt(std::max(0.0, 1 - th2 * th2)), 24);
          specular = (primary + secondary * 0.4) * strandShade * std::clamp(ndl * 3 + 0.3, 0.0, 1.0);
          tint = {static_cast<float>((primary + secondary * 0.4 * sitter.hair.r * 6) /
                                     std::max(1e-9, primary + secondary * 0.4)),
                  static_cast<float>((primary + secondary * 0.4 * sitter.hair.g * 6) /
                                     std::max(1e-9, primary + secondary * 0.4)),
                  static_cast<float>((primary + secondary * 0.4 * sitter.hair.b * 6) /
                                     std::max(1e-9, primary + secondary * 0.4))};
        } else if (ndl > 0) {
          const double nh = std::max(0.0, dot(n, half));
          specular = shine * (std::pow(nh, power) + 0.3 * std::pow(nh, power * 0.25)) *
                     (skin ? 0.6 + 8 * fresnel : 1);
        }
        const photo::Rgb c = lamps[i].colour;
        // Light scattered under the skin shows red where a shadow's edge falls.
        const double scatter = skin ? 0.5 * s * (1 - s) * 4 * diffuse : 0;
        r += c.r * (s * (albedo.r * diffuse + specular * tint.r) + scatter * albedo.r * 0.5);
        g += c.g *
             (s * (albedo.g * diffuse * (skin ? 0.97 : 1) + specular * tint.g) + scatter * albedo.g * 0.12);
        b += c.b *
             (s * (albedo.b * diffuse * (skin ? 0.94 : 1) + specular * tint.b) + scatter * albedo.b * 0.06);
      }
      const double occ = model.occlusion(p, n);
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
  }
  return image;
}

}  // namespace lumenary::artwork::portrait
