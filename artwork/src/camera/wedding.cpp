#include "wedding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "raymarch.h"
#include "vec3.h"

namespace lumenary::artwork::wedding {
namespace {

using photo::Image;
using namespace raymarch;
constexpr double pi = std::numbers::pi;

// --- the frame of a solid ----------------------------------------------------------

// An orthonormal frame whose y axis is `axis`: points go into it with in()
// and directions come back out with out().
struct Frame {
  Vec3 origin, x, y, z;
  [[nodiscard]] Vec3 in(Vec3 p) const {
    const Vec3 d = p - origin;
    return {dot(d, x), dot(d, y), dot(d, z)};
  }
  [[nodiscard]] Vec3 out(Vec3 d) const { return x * d.x + y * d.y + z * d.z; }
};

Frame frame(Vec3 origin, Vec3 axis, Vec3 hint) {
  Frame f;
  f.origin = origin;
  f.y = normalize(axis);
  f.x = normalize(cross(f.y, hint));
  f.z = cross(f.x, f.y);
  return f;
}

// --- rendering with depth ------------------------------------------------------------

// What a ray met: its colour, its coverage and its depth along the lens axis.
struct Sample {
  Vec3 colour;
  double depth = 0;
  bool hit = false;
};

// A picture with the depth of each pixel; pixels that met nothing are
// transparent and are filled by the background laid under them.
struct Render {
  Image colour;
  std::vector<float> depth;
};

// Traces grid x grid rays a pixel through `sample(direction)`; a pixel's
// depth is that of its nearest ray.
template <class F>
Render trace(const View& view, int grid, const F& sample) {
  Render r{Image(view.fullWidth(), view.fullHeight()),
           std::vector<float>(static_cast<std::size_t>(view.fullWidth()) * view.fullHeight(), 1e6f)};
  forRows(r.colour.height, [&](int py) {
    for (int px = 0; px < r.colour.width; ++px) {
      Vec3 sum;
      int hits = 0;
      double nearest = 1e6;
      for (int s = 0; s < grid * grid; ++s) {
        const Sample got = sample(view.ray(px + (s % grid + 0.5) / grid, py + (s / grid + 0.5) / grid));
        if (!got.hit) continue;
        sum = sum + got.colour;
        ++hits;
        nearest = std::min(nearest, got.depth);
      }
      if (hits == 0) continue;
      const double k = 1.0 / (grid * grid);
      float* o = r.colour.at(px, py);
      o[0] = static_cast<float>(sum.x * k);
      o[1] = static_cast<float>(sum.y * k);
      o[2] = static_cast<float>(sum.z * k);
      o[3] = static_cast<float>(hits * k);
      r.depth[static_cast<std::size_t>(py) * r.colour.width + px] = static_cast<float>(nearest);
    }
  });
  return r;
}

// The lens's depth of field: the rendered scene laid over the background,
// then each pixel blurred by the blur circle of its own depth. The picture is
// blurred step by step into ever softer copies and each pixel takes its own
// amount between the two nearest, so that a surface running away from the
// lens (the cushion, the pews) softens smoothly with no seams. The
// background comes already blurred, with its discs of light.
Image defocus(const View& view, const Render& render, const Image& background) {
  Image sharp = background;
  photo::over(sharp, render.colour);
  std::vector<float> sigma(render.depth.size(), 0.0f);
  double most = 0;
  for (std::size_t i = 0; i < sigma.size(); ++i)
    if (render.colour.px[i * 4 + 3] > 0.02f) {
      sigma[i] = static_cast<float>(view.sigma(render.depth[i]));
      most = std::max(most, static_cast<double>(sigma[i]));
    }
  Image out = sharp;
  Image previous = sharp;
  double previousSigma = 0;
  for (double level = 0.7; previousSigma < most; level *= 1.35) {
    Image next = sharp;
    photo::blur(next, level);
    for (std::size_t i = 0; i < sigma.size(); ++i) {
      const double s = sigma[i];
      if (s <= previousSigma || s > level) continue;
      const auto t = static_cast<float>((s - previousSigma) / (level - previousSigma));
      for (int ch = 0; ch < 4; ++ch) out.px[i * 4 + ch] = previous.px[i * 4 + ch] * (1 - t) + next.px[i * 4 + ch] * t;
    }
    previous = std::move(next);
    previousSigma = level;
  }
  return out;
}

// Marches a ray through a field; returns the distance travelled or -1.
template <class F>
double march(const F& field, Vec3 from, Vec3 dir, double far, double pixel, int steps = 260) {
  double t = 0;
  for (int i = 0; i < steps && t < far; ++i) {
    const double d = field(from + dir * t);
    if (d < std::max(2e-6, 0.3 * t * pixel)) return t;
    t += d * 0.9;
  }
  return -1;
}

template <class F>
double softShadow(const F& field, Vec3 p, Vec3 toward, double k, double far, double minStep) {
  double res = 1, t = minStep;
  for (int i = 0; i < 64 && t < far; ++i) {
    const double hd = field(p + toward * t);
    res = std::min(res, k * hd / t);
    if (res < 0.002) return 0;
    t += std::clamp(hd, minStep, far / 12);
  }
  return clamp01(res);
}

template <class F>
double occlusion(const F& field, Vec3 p, Vec3 n, double scale) {
  double occ = 0, w = 1;
  for (int i = 1; i <= 5; ++i) {
    const double hgt = scale * i * i;
    occ += w * (hgt - field(p + n * hgt)) / hgt;
    w *= 0.6;
  }
  return clamp01(1 - 0.5 * occ);
}

Vec3 fresnelSchlick(Vec3 f0, double cosv) {
  const double k = std::pow(1 - clamp01(cosv), 5);
  return f0 + (Vec3{1, 1, 1} - f0) * k;
}

// A layer of bokeh: out-of-focus lights at world points, each a disc the size
// of its blur circle.
struct Glow {
  Vec3 at;
  Vec3 energy;
};
void addGlows(Image& image, const View& view, const std::vector<Glow>& glows) {
  for (const Glow& g : glows) {
    const double depth = view.depth(g.at);
    if (depth <= 0) continue;
    const double d = std::max(2.0, view.disc(depth));
    photo::addLight(image, view.column(g.at), view.row(g.at), d,
                    {static_cast<float>(g.energy.x), static_cast<float>(g.energy.y), static_cast<float>(g.energy.z)});
  }
}

// =====================================================================================
// The rings on their cushion
// =====================================================================================

namespace rings_scene {

enum class Mat { None, Gold, WhiteGold, Diamond, Cushion, Cloth, Petal };

struct Hit {
  double d = 1e9;
  Mat m = Mat::None;
  void take(double dist, Mat mat) {
    if (dist < d) {
      d = dist;
      m = mat;
    }
  }
};

constexpr double kTable = -0.055;  // the tablecloth's height under the cushion

// The cushion's frame: turned a little on the table.
const double kTurn = 0.32;
Vec3 cushionLocal(Vec3 p) { return rotY(p, -kTurn); }

// The cushion's puffed top: a dome dented at its centre where the rings lie,
// with the satin's shallow folds.
double cushionTop(double x, double z) {
  const double r2 = (x * x + z * z) / (0.085 * 0.085);
  const double dome = 0.013 * std::max(0.0, 1 - r2 * 0.55) - 0.007;
  const double dent = 0.006 * std::exp(-(x * x + z * z) / (0.024 * 0.024));
  // Soft ripples of the satin drawn towards the tufted centre.
  const double a = std::atan2(z, x), rr = std::sqrt(x * x + z * z);
  const double folds = 0.0016 * std::sin(a * 7 + 5 * std::sin(rr * 60)) * smoothstep(0.01, 0.05, rr) +
                       0.0008 * std::sin(x * 140 + 3 * std::sin(z * 60)) * smoothstep(0.15, 1.0, r2);
  return dome - dent + folds;
}

// The cushion's top under a point of the world.
double topAt(double x, double z) {
  const Vec3 q = cushionLocal({x, 0, z});
  return cushionTop(q.x, q.z);
}

double cushion(Vec3 p) {
  const Vec3 q = cushionLocal(p);
  const double sides = roundBox(Vec3{q.x, q.y + 0.02, q.z}, {0.088, 0.04, 0.088}, 0.03);
  return smax(sides, (q.y - cushionTop(q.x, q.z)) * 0.7, 0.012);
}

// A band round the y axis: radius to the middle of its wall, the wall's half
// thickness and its half width; its profile is domed outside.
double band(Vec3 q, double radius, double wall, double halfWidth) {
  const double rho = std::hypot(q.x, q.z) - radius;
  const double dome = rho - wall * 0.35 * (q.y / halfWidth) * (q.y / halfWidth);
  const double r = std::min(wall, halfWidth) * 0.85;
  const double dx = std::abs(rho) - wall + r, dy = std::abs(q.y) - halfWidth + r;
  const double box = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - r;
  return std::max(box, dome - wall);
}

// The rings: his wide band lying on the cushion, hers standing in front of
// it, turned a little towards the camera, with the stone on top.
constexpr double kHisRadius = 0.0102, kHisWall = 0.0011, kHisHalf = 0.0028;
constexpr double kHerRadius = 0.0089, kHerWall = 0.0008, kHerHalf = 0.0011;
// His ring lies behind on the right, tipped up on the near side where it
// rests on the dent's rim; hers stands in front of it, a little turned.
const Frame& hisRing() {
  static const Frame f = frame({0.009, topAt(0.009, 0.008) + kHisHalf + 0.0006, 0.008}, {0.12, 1, -0.28}, {0, 0, 1});
  return f;
}
const Frame& herRing() {
  static const Frame f = frame({-0.005, topAt(-0.005, -0.004) + kHerRadius + kHerWall * 0.6, -0.004},
                               {0.5, -0.02, -1}, {0, 1, 0});
  return f;
}
constexpr double kStone = 0.0025;  // the diamond's girdle radius

// The stone's frame: on top of her ring, pointing out of it.
const Frame& stoneFrame() {
  static const Frame f = [] {
    const Frame& r = herRing();
    // The top of her ring, square to its axis.
    const Vec3 up = normalize(r.out({0, 0, 1}));
    const Vec3 top = r.origin + up * (kHerRadius + kHerWall + 0.0021);
    return frame(top, up, r.y);
  }();
  return f;
}

double diamond(Vec3 q) {
  const double g = kStone;
  double d = std::hypot(q.x, q.z) - g;
  d = std::max(d, q.y - g * 0.33);  // the table
  for (int i = 0; i < 8; ++i) {
    const double a = i * pi / 4, b = a + pi / 8;
    const double cs = std::sin(34.5 * pi / 180), cc = std::cos(34.5 * pi / 180);
    d = std::max(d, q.x * std::cos(a) * cs + q.y * cc + q.z * std::sin(a) * cs - g * cs * 0.985);
    const double us = std::sin(48 * pi / 180), uc = std::cos(48 * pi / 180);
    d = std::max(d, q.x * std::cos(b) * us + q.y * uc + q.z * std::sin(b) * us - g * us * 1.0);
    const double ps = std::sin(40.8 * pi / 180), pc = std::cos(40.8 * pi / 180);
    d = std::max(d, q.x * std::cos(a) * ps - q.y * pc + q.z * std::sin(a) * ps - g * ps);
    d = std::max(d, q.x * std::cos(b) * std::sin(43 * pi / 180) - q.y * std::cos(43 * pi / 180) +
                        q.z * std::sin(b) * std::sin(43 * pi / 180) - g * std::sin(43 * pi / 180) * 0.99);
  }
  return d;
}

// Four claws from the ring's shoulder over the stone's girdle, and the
// basket under it.
double setting(Vec3 q) {
  double d = 1e9;
  for (int i = 0; i < 4; ++i) {
    const double a = pi / 4 + i * pi / 2;
    const Vec3 top{std::cos(a) * kStone * 0.93, kStone * 0.22, std::sin(a) * kStone * 0.93};
    const Vec3 foot{std::cos(a) * kStone * 0.45, -0.0022, std::sin(a) * kStone * 0.45};
    d = std::min(d, capsule(q, foot, top, 0.00028));
  }
  d = std::min(d, roundCone(q, {0, -0.0024, 0}, {0, -0.0012, 0}, 0.0007, 0.0015) - 0.0001);
  return d;
}

// Rose petals: a curled shell, each with its place and turn.
struct Petal {
  Vec3 at;
  double yaw, tilt, size, curl;
};
const std::array<Petal, 7>& petals() {
  static const std::array<Petal, 7> list{{
      {{-0.03, 0, 0.008}, 0.6, 0.1, 1.0, 16},
      {{0.037, 0, -0.012}, 2.2, -0.1, 0.9, 18},
      {{0.042, 0, 0.022}, 4.0, 0.12, 1.0, 13},
      {{-0.05, 0, 0.02}, 1.2, 0.16, 1.0, 17},
      {{-0.036, 0, -0.03}, 3.1, 0.2, 1.05, 15},  // on the cushion's near slope
      {{0.012, 0, -0.05}, 5.0, 0.05, 1.1, 16},
      {{-0.016, 0, 0.03}, 0.3, 0.0, 0.8, 17},
  }};
  return list;
}

// A petal's place: those given at height 0 lie on the cushion's top.
Vec3 petalAt(const Petal& s) {
  return s.at.y == 0 ? Vec3{s.at.x, topAt(s.at.x, s.at.z) + 0.0012, s.at.z} : s.at;
}

double petal(Vec3 p, const Petal& s) {
  Vec3 q = rotY(p - petalAt(s), -s.yaw);
  q = rotX(q, -s.tilt);
  const double rr = q.x * q.x + q.z * q.z;
  q.y -= s.curl * rr;  // the edges curl up
  return ellipsoid(q, Vec3{0.012, 0.0006, 0.009} * s.size) * 0.55;
}

Hit scene(Vec3 p) {
  Hit h;
  h.take(cushion(p), Mat::Cushion);
  h.take(std::max(p.y - kTable, p.z - 0.28), Mat::Cloth);
  const double nearRings = length(p - Vec3{0.002, 0.0, 0.002}) - 0.03;
  if (nearRings > 0.004) {
    h.take(nearRings, Mat::Gold);
  } else {
    h.take(band(hisRing().in(p), kHisRadius, kHisWall, kHisHalf), Mat::Gold);
    h.take(band(herRing().in(p), kHerRadius, kHerWall, kHerHalf), Mat::Gold);
    const Vec3 q = stoneFrame().in(p);
    if (length(q) < 0.006) {
      h.take(setting(q), Mat::WhiteGold);
      h.take(diamond(q), Mat::Diamond);
    } else {
      h.take(length(q) - 0.005, Mat::Diamond);
    }
  }
  for (const Petal& s : petals()) {
    const double bound = length(p - petalAt(s)) - 0.022 * s.size;
    h.take(bound > 0.004 ? bound : petal(p, s), Mat::Petal);
  }
  return h;
}

double field(Vec3 p) { return scene(p).d; }

const Vec3 kKey = normalize({-0.55, 0.62, 0.56});  // the window, behind on the left
const Vec3 kKeyColour{2.3, 2.05, 1.7};
const Vec3 kFill{0.24, 0.2, 0.15};

// What the metals and the stone reflect: the warm church behind, the bright
// window on the left, a paler wall on the right, candles and lamps as small
// bright spots, the white cloth below.
Vec3 environment(Vec3 d) {
  Vec3 c = mix(Vec3{0.05, 0.035, 0.022}, Vec3{0.11, 0.085, 0.06}, smoothstep(-0.1, 0.6, d.y));
  // The window: a tall bright panel with its glazing bars.
  const double win = smoothstep(0.55, 0.8, dot(d, kKey));
  const double az = std::atan2(d.x, d.z), el = std::asin(std::clamp(d.y, -1.0, 1.0));
  const double bars = (std::abs(std::sin(az * 38)) > 0.94 || std::abs(std::sin(el * 30)) > 0.96) ? 0.35 : 1.0;
  c = c + Vec3{4.2, 3.9, 3.4} * (win * bars);
  // A white wall lit on the right, behind the camera.
  c = c + Vec3{0.55, 0.5, 0.42} * smoothstep(0.3, 0.85, dot(d, normalize({0.7, 0.35, -0.6})));
  // Candles and lamps: small hot spots round the horizon.
  for (int i = 0; i < 14; ++i) {
    const double a = i * 0.45 + 0.3 * lattice(i, 3, 5), e = 0.04 + 0.25 * lattice(i, 4, 5);
    const Vec3 s = normalize({std::sin(a), e, std::cos(a)});
    c = c + Vec3{6, 3.6, 1.4} * std::pow(std::max(0.0, dot(d, s)), 9000.0);
  }
  // The cloth and the cushion below reflect back warm white.
  c = mix(Vec3{0.42, 0.38, 0.32}, c, smoothstep(-0.25, 0.05, d.y));
  return c;
}

// The lace band lying over the cushion behind the rings, in the cushion's
// frame: 1 on a thread, 0 in a hole, and the band's coverage.
double lace(double x, double z, double& inBand) {
  const double v = z + 0.004 - 0.3 * x;  // across the band
  const double u = x;
  const double half = 0.013;
  // Scalloped edges.
  const double scallop = 0.0022 * std::abs(std::sin(u * pi / 0.006));
  inBand = (std::abs(v) < half - scallop) ? 1.0 : 0.0;
  if (inBand == 0) return 0;
  // A net of fine mesh, with rosettes of solid thread and rings round them.
  const double cell = 0.0095;
  const double cu = std::fmod(u + 100 * cell, cell) - cell / 2, cv = std::fmod(v + 100 * cell, cell) - cell / 2;
  const double r = std::hypot(cu, cv);
  const double petalsShape = 0.0022 + 0.0008 * std::cos(6 * std::atan2(cv, cu));
  if (r < petalsShape) return r < 0.0006 ? 0.2 : 1.0;
  if (std::abs(r - 0.0034) < 0.00035) return 1.0;
  const double mesh = std::max(std::abs(std::sin((u + v) * 2600)), std::abs(std::sin((u - v) * 2600)));
  const double edge = std::abs(std::abs(v) - (half - scallop)) < 0.0006 ? 1.0 : 0.0;
  return std::max(edge, mesh > 0.93 ? 0.75 : 0.0);
}

Vec3 shade(Vec3 p, Vec3 v, int depth);

// A ray from p along d: what it meets, shaded, or the room behind.
Vec3 follow(Vec3 p, Vec3 d, int depth) {
  const double t = march(field, p, d, 0.4, 0.0005, 160);
  if (t < 0) return environment(d);
  return shade(p + d * t, d, depth + 1);
}

Vec3 shade(Vec3 p, Vec3 v, int depth) {
  const Hit hit = scene(p);
  const Vec3 n = fieldNormal(field, p, 0.00003);
  const double cosv = std::max(0.0, -dot(n, v));
  const Vec3 r = reflect(v, n);
  const double ndl = dot(n, kKey);
  const double shadow = ndl > 0 ? softShadow(field, p + n * 0.00008, kKey, 14, 0.15, 0.0002) : 0.0;
  const double ao = occlusion(field, p, n, 0.0012);
  switch (hit.m) {
    case Mat::Gold:
    case Mat::WhiteGold: {
      const Vec3 f0 = hit.m == Mat::Gold ? Vec3{1.0, 0.74, 0.33} : Vec3{0.8, 0.78, 0.74};
      const Vec3 f = fresnelSchlick(f0, cosv);
      const Vec3 seen = depth < 2 ? follow(p + n * 0.00006, r, depth) : environment(r) * (0.6 * ao + 0.4);
      // A polished band: the mirror image, and the window's highlight.
      Vec3 c = mul(f, seen);
      const Vec3 halfway = normalize(kKey - v);
      c = c + mul(f, kKeyColour) * (0.02 * blinn(n, halfway, 900) * std::max(0.0, ndl) * shadow);
      return c;
    }
    case Mat::Diamond: {
      // The crown reflects the room; light entering the top comes back out of
      // the pavilion's facets bent, split into its colours.
      const double f = 0.17 + 0.83 * std::pow(1 - cosv, 5);
      Vec3 c = environment(r) * f;
      const Frame& s = stoneFrame();
      const Vec3 ln = normalize(Vec3{dot(n, s.x), dot(n, s.y), dot(n, s.z)});
      const double facet = std::atan2(ln.z, ln.x) * 8 / pi + std::floor(ln.y * 3) * 5.3;
      const Vec3 back = normalize(s.out(Vec3{-ln.x * 1.6 + std::sin(facet) * 0.5, std::abs(ln.y) + 0.15,
                                             -ln.z * 1.6 + std::cos(facet * 1.7) * 0.5}));
      const Vec3 bent{environment(normalize(back + s.x * 0.03)).x, environment(back).y,
                      environment(normalize(back - s.x * 0.03)).z};
      c = c + bent * (0.95 * (1 - f));
      return c;
    }
    case Mat::Cushion:
    case Mat::Cloth: {
      Vec3 albedo = hit.m == Mat::Cushion ? Vec3{0.74, 0.68, 0.58} : Vec3{0.62, 0.57, 0.5};
      double threadRelief = 0;
      if (hit.m == Mat::Cushion) {
        const Vec3 q = cushionLocal(p);
        double inBand = 0;
        const double thread = lace(q.x, q.z, inBand);
        if (inBand > 0) {
          albedo = mix(albedo * 0.4, Vec3{0.9, 0.88, 0.84}, thread);
          threadRelief = thread;
        }
      } else {
        // The linen's weave.
        albedo = albedo * (0.92 + 0.08 * noise(p.x * 900, p.z * 900, 3));
      }
      const double lit = std::max(0.0, ndl) * shadow;
      Vec3 c = mul(albedo, kKeyColour * (lit * (0.85 + 0.15 * threadRelief)) + kFill * (ao * (0.7 + 0.3 * n.y)));
      if (hit.m == Mat::Cushion) {
        // Satin: a broad sheen that runs along the folds, and the room at
        // grazing angles.
        const Vec3 halfway = normalize(kKey - v);
        const double sheen = std::pow(std::max(0.0, dot(n, halfway)), 14) * (1 - threadRelief * 0.7);
        c = c + mul(kKeyColour, Vec3{0.95, 0.9, 0.82}) * (0.55 * sheen * lit);
        c = c + environment(r) * (0.05 + 0.3 * std::pow(1 - cosv, 4)) * ao;
      }
      return c;
    }
    case Mat::Petal: {
      Vec3 albedo{0.42, 0.012, 0.03};
      for (const Petal& s : petals()) {
        const Vec3 q = rotY(p - petalAt(s), -s.yaw);
        const double e = std::hypot(q.x / (0.012 * s.size), q.z / (0.009 * s.size));
        if (e < 1.3) {
          // Darker at the heart, veined along its length.
          albedo = mix(Vec3{0.2, 0.004, 0.015}, Vec3{0.5, 0.02, 0.04}, smoothstep(0.0, 0.9, e));
          albedo = albedo * (0.9 + 0.1 * std::sin(std::atan2(q.z, q.x) * 40));
          break;
        }
      }
      // Light through the petal, and the velvet's sheen at the edges.
      const double through = std::max(0.0, -ndl) * 0.45 + std::max(0.0, ndl) * shadow;
      Vec3 c = mul(albedo, kKeyColour * through + kFill * ao);
      c = c + Vec3{0.5, 0.18, 0.2} * (0.25 * std::pow(1 - cosv, 3) * ao);
      const Vec3 halfway = normalize(kKey - v);
      c = c + kKeyColour * (0.04 * blinn(n, halfway, 40) * std::max(0.0, ndl) * shadow);
      return c;
    }
    case Mat::None:
      break;
  }
  return {};
}

}  // namespace rings_scene

// The room behind the rings, seen far out of focus: its warm dark walls, and
// a string of small lights on the table behind, the church's candles and
// lamps further off.
Image ringsBackground(const View& view) {
  Image out(view.fullWidth(), view.fullHeight());
  forRows(out.height, [&](int py) {
    for (int px = 0; px < out.width; ++px) {
      const Vec3 d = view.ray(px + 0.5, py + 0.5);
      const double glow = fbm(d.x * 3 + 4, d.y * 3, 41, 3);
      Vec3 c = mix(Vec3{0.015, 0.01, 0.007}, Vec3{0.09, 0.06, 0.035}, glow);
      c = c + Vec3{0.12, 0.09, 0.06} * smoothstep(0.0, 0.25, -d.x - 0.05) * smoothstep(-0.1, 0.2, d.y);
      float* o = out.at(px, py);
      o[0] = static_cast<float>(c.x);
      o[1] = static_cast<float>(c.y);
      o[2] = static_cast<float>(c.z);
      o[3] = 1;
    }
  });
  photo::blur(out, 30.0 * view.width / 2280);
  // Lights placed by where they stand in the picture (shares of its width
  // and height) and their distance; `brightness` is that of the disc.
  std::vector<Glow> glows;
  const auto light = [&](double u, double v, double depth, double brightness, Vec3 colour) {
    const Vec3 d = view.ray(view.margin + u * view.width, view.margin + v * view.height);
    const double disc = view.disc(depth);
    glows.push_back({view.eye + d * (depth / dot(d, view.forward)), colour * (brightness * pi / 4 * disc * disc)});
  };
  // Fairy lights along a loose string on the table behind the cushion.
  for (int i = 0; i < 11; ++i) {
    const double s = i / 10.0;
    light(-0.02 + 1.04 * s + 0.05 * lattice(i, 4, 9), 0.3 - 0.14 * std::sin(s * 4.1 + 0.4) + 0.06 * lattice(i, 2, 9),
          0.3 + 0.12 * lattice(i, 1, 9), 0.04 + 0.1 * lattice(i, 3, 9), {1.0, 0.6, 0.26});
  }
  // The church's candles further off: larger, fainter discs.
  for (int i = 0; i < 5; ++i)
    light(0.1 + 0.2 * i + 0.1 * lattice(i, 5, 9), 0.06 + lattice(i, 6, 9) * 0.2, 0.6 + 0.3 * lattice(i, 7, 9),
          0.015 + 0.02 * lattice(i, 8, 9), {1.0, 0.7, 0.38});
  addGlows(out, view, glows);
  return out;
}

// =====================================================================================

}  // namespace

Image rings(int width, int height) {
  // 100 mm macro at f/2.8, focused on her ring's stone from 0.26 m.
  const Vec3 subject{0.0, 0.006, 0.0};
  const Vec3 eye = subject + normalize(Vec3{0.1, 0.3, -1}) * 0.26;
  const double focus = length(rings_scene::stoneFrame().origin - eye);
  const photo::Camera lens{100, 36, focus, 2.8};
  // Aim to the left of and above the rings so that they stand in the lower right.
  const View probe = look(eye, subject, lens, width, height, 0);
  const Vec3 target = subject + probe.right * (-0.016) + probe.up * (0.007);
  const View view = look(eye, target, lens, width, height, 64);
  const double pixel = 1.0 / view.fpx;
  const Render render = trace(view, 2, [&](Vec3 d) {
    Sample s;
    const double t = march(rings_scene::field, eye, d, 1.2, pixel * 0.5);
    if (t < 0) return s;
    const Vec3 p = eye + d * t;
    s.hit = true;
    s.depth = view.depth(p);
    s.colour = rings_scene::shade(p, d, 0);
    return s;
  });
  return cropMargin(view, defocus(view, render, ringsBackground(view)));
}

}  // namespace lumenary::artwork::wedding
