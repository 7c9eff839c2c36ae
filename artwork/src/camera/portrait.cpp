#include "portrait.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumenary::artwork::portrait {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDistance = 1.6;     // metres from the lens to the head
constexpr double kHeadMetres = 0.24;  // chin to crown

struct V {
  double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(V a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(V a) { return std::sqrt(dot(a, a)); }
V normalize(V a) { return a * (1.0 / std::max(1e-12, length(a))); }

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
      d = smin(d, ellipsoid(p, {s * 0.074, -0.002, -0.008}, {0.012, 0.029, 0.019}), 0.008);
    }
    d = smin(d, ellipsoid(p, {0, 0.035, 0.066}, {0.058, 0.014, 0.022}), 0.015);
    // Eye sockets.
    for (double s : {-1.0, 1.0})
      d = smax(d, -ellipsoid(p, {s * 0.031, 0.011, 0.084}, {0.02, 0.013, 0.016}), 0.01);
    // The nose: bridge, tip and wings.
    d = smin(d, capsule(p, {0, 0.02, 0.08}, {0, -0.026, 0.104}, 0.0095), 0.012);
    d = smin(d, sphere(p, {0, -0.029, 0.101}, 0.0125), 0.008);
    for (double s : {-1.0, 1.0}) d = smin(d, sphere(p, {s * 0.0135, -0.034, 0.091}, 0.0085), 0.006);
    // Eyelids over the top and bottom of each eyeball.
    for (double s : {-1.0, 1.0}) {
      d = smin(d, ellipsoid(p, {s * 0.031, 0.0205, 0.07}, {0.0165, 0.0078, 0.0125}), 0.003);
      d = smin(d, ellipsoid(p, {s * 0.031, 0.0015, 0.07}, {0.0155, 0.0048, 0.011}), 0.003);
    }
    d = smin(d, lips(p), 0.005);
    // The parting of the lips.
    d = smax(d, -ellipsoid(p, {0, -0.0655, 0.09}, {0.02, 0.0016, 0.012}), 0.002);
    return d;
  }
  double lips(V p) const {
    return std::min(ellipsoid(p, {0, -0.06, 0.08}, {0.021, 0.0066, 0.0095}),
                    ellipsoid(p, {0, -0.0712, 0.078}, {0.019, 0.0076, 0.0095}));
  }
  double eyes(V p) const {
    return std::min(sphere(p, {-0.031, 0.011, 0.066}, 0.0125), sphere(p, {0.031, 0.011, 0.066}, 0.0125));
  }
  double hair(V p) const {
    const double shell = ellipsoid(p, {0, 0.031, -0.015}, {0.081, 0.104, 0.101}) +
                         0.0025 * std::sin(p.x * 90 + 1.3) * std::sin(p.z * 70) * std::sin(p.y * 55);
    const double front = smax(shell, 0.058 - p.y - 0.25 * std::max(0.0, std::abs(p.x) - 0.03), 0.01);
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
    d = smin(d, ellipsoid(p, {0, -0.47, -0.035}, {0.175, 0.2, 0.1}), 0.05);
    // The slope from the neck to each shoulder.
    for (double s : {-1.0, 1.0})
      d = smin(d, capsule(p, {s * 0.03, -0.16, -0.03}, {s * 0.16, -0.215, -0.035}, 0.045), 0.04);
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
      if (d == cloth || cloth < skin - 0.004)
        *part = Part::Clothes;
      else if (d == hr)
        *part = Part::Hair;
      else if (d == eye)
        *part = Part::Eye;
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
  const V eye{0, 0, kDistance};
  std::vector<V> toward;
  for (const Lamp& l : lamps) toward.push_back(normalize({l.toward.x, l.toward.y, l.toward.z}));
  photo::Image image(framing.width, framing.height);
  const double pixelAngle = 1.0 / focal;
  // The gaze: both eyes look into the lens.
  for (int py = 0; py < framing.height; ++py) {
    for (int px = 0; px < framing.width; ++px) {
      const V dir = normalize({(px + 0.5 - place.x) / focal, -(py + 0.5 - place.y) / focal, -1});
      // The sitter lies within a box; rays that miss it stay clear.
      const double tx0 = (-0.34 - eye.x) / dir.x, tx1 = (0.34 - eye.x) / dir.x;
      const double ty0 = (-0.75 - eye.y) / dir.y, ty1 = (0.2 - eye.y) / dir.y;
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
      switch (part) {
        case Part::Skin: {
          // Eyebrows: an arch of hair above each socket.
          const double ax = std::abs(h.x);
          if (h.z > 0.05 && ax > 0.011 && ax < 0.056) {
            const double u = (ax - 0.033) / 0.023;
            const double mid = 0.0315 + 0.006 * (1 - u * u);
            const double v = std::abs(h.y - mid) / 0.0042;
            if (v < 1)
              albedo = mix(albedo, sitter.hair, 0.85 * (1 - v * v) * std::min(1.0, (1 - std::abs(u)) * 3));
          }
          break;
        }
        case Part::Lips:
          albedo = mix(sitter.skin, {0.42f, 0.14f, 0.12f}, 0.55);
          shine = 0.1;
          power = 40;
          break;
        case Part::Eye: {
          const V centre{h.x < 0 ? -0.031 : 0.031, 0.011, 0.066};
          const V q = normalize(h - centre);
          const V gaze = sitter.lookAtCamera
                             ? model.head.inverse(
                                   normalize(eye - (model.head.apply(centre - model.pivot) + model.pivot)))
                             : normalize(V{0, -0.05, 1});
          const double c = dot(q, gaze);
          albedo = c > 0.975   ? photo::Rgb{0.01f, 0.01f, 0.01f}
                   : c > 0.885 ? sitter.iris
                               : photo::Rgb{0.62f, 0.58f, 0.54f};
          shine = 0.9;
          power = 400;
          break;
        }
        case Part::Hair:
          albedo = sitter.hair;
          shine = 0.12;
          power = 16;
          break;
        case Part::Clothes:
          albedo = sitter.clothes;
          shine = 0.02;
          power = 8;
          break;
      }
      const V view = dir * -1.0;
      const V lifted = p + n * 0.0015;
      double r = 0, g = 0, b = 0;
      for (std::size_t i = 0; i < lamps.size(); ++i) {
        const V l = toward[i];
        const double ndl = dot(n, l);
        // Skin lets a little light round the terminator, warmer.
        const double wrap = part == Part::Skin || part == Part::Lips ? 0.12 : 0.0;
        const double diffuse = std::max(0.0, (ndl + wrap) / (1 + wrap));
        if (diffuse <= 0) continue;
        const double s = model.shadow(lifted, l, lamps[i].size);
        const V half = normalize(l + view);
        const double specular = ndl > 0 ? shine * std::pow(std::max(0.0, dot(n, half)), power) : 0;
        const photo::Rgb c = lamps[i].colour;
        r += c.r * s * (albedo.r * diffuse + specular);
        g += c.g * s * (albedo.g * diffuse * (wrap > 0 ? 0.97 : 1) + specular);
        b += c.b * s * (albedo.b * diffuse * (wrap > 0 ? 0.94 : 1) + specular);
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
