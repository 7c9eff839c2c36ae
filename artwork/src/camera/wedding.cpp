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
  const auto ray = [&](double x, double y) {
    const Sample got = sample(view.ray(x, y));
    return RaySample{got.colour, got.depth, got.hit};
  };
  supersample(0, 0, r.colour.width, r.colour.height, grid, ray, [&](int px, int py, const PixelSamples& s) {
    if (s.hits == 0) return;
    const double k = 1.0 / (grid * grid);
    float* o = r.colour.at(px, py);
    o[0] = static_cast<float>(s.sum.x * k);
    o[1] = static_cast<float>(s.sum.y * k);
    o[2] = static_cast<float>(s.sum.z * k);
    o[3] = static_cast<float>(s.hits * k);
    r.depth[static_cast<std::size_t>(py) * r.colour.width + px] = static_cast<float>(std::min(s.nearest, 1e6));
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
  for (int i = 0; i < 120 && t < far; ++i) {
    const double hd = field(p + toward * t);
    res = std::min(res, k * hd / t);
    if (res < 0.002) return 0;
    t += std::clamp(hd, minStep, far / 40);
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
// Worked out once: the scene asks for every petal's place at every step.
Vec3 petalAt(const Petal& s) {
  static const std::array<Vec3, 7> places = [] {
    std::array<Vec3, 7> at;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const Petal& p = petals()[i];
      at[i] = p.at.y == 0 ? Vec3{p.at.x, topAt(p.at.x, p.at.z) + 0.0012, p.at.z} : p.at;
    }
    return at;
  }();
  return places[static_cast<std::size_t>(&s - petals().data())];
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
      // Each facet returns a different part of the room: some flash, some
      // stay dark.
      const double flash = lattice(static_cast<int>(std::floor(facet * 2 + 50)), static_cast<int>(std::floor(ln.y * 6)), 13);
      c = c + bent * ((0.25 + 1.6 * flash * flash) * (1 - f));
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
// The vows in the church
// =====================================================================================

namespace church_scene {

// The nave runs along +z from the back pews (z = 0) to the east wall at
// z = 24; x is across it, y up, in metres.
enum class Mat { None, Stone, Floor, Wood, Cloth, Wax, Flame, Dress, Veil, Suit, Skin, Hair, Guest, Bouquet };

struct Hit {
  double d = 1e9;
  Mat m = Mat::None;
  int id = 0;  // which guest, for their colours
  void take(double dist, Mat mat, int who = 0) {
    if (dist < d) {
      d = dist;
      m = mat;
      id = who;
    }
  }
};

constexpr double kEast = 24, kChancel = 18.6, kArcade = 3.6, kAisleWall = 7.2;
constexpr double kBrideX = -0.38, kGroomX = 0.4, kCoupleZ = 18.1;

// The arcade on each side: a wall pierced by round arches on piers, every
// 4 m from the back to the chancel.
double arcade(Vec3 p) {
  const double slab = std::abs(std::abs(p.x) - kArcade) - 0.42;
  const double qz = std::fmod(p.z + 400, 4.0) - 2;  // 0 at a pier
  const double uo = 2 - std::abs(qz);                 // 0 in the middle of an opening
  const double hole = p.y < 5.2 ? uo - 1.5 : std::hypot(uo, p.y - 5.2) - 1.5;
  double d = std::max(slab, -hole);
  d = std::max(d, p.y - 13);
  d = std::max(d, p.z - kChancel + 0.4);
  // Round shafts on the piers.
  const double shaft = std::hypot(std::abs(p.x) - kArcade, qz) - 0.5;
  d = smin(d, std::max(shaft, std::max(p.y - 5.3, p.z - kChancel + 0.4)), 0.15);
  return d;
}

double building(Vec3 p) {
  double d = kAisleWall - std::abs(p.x);                         // the aisles' outer walls
  d = std::min(d, kEast - p.z);                                  // the east wall behind the altar
  d = std::min(d, std::max(7.8 - p.y, 4.05 - std::abs(p.x)));    // the aisles' ceilings
  d = std::min(d, std::max(3.6 - std::hypot(p.x, p.y - 12.6), 12.6 - p.y));  // the nave's vault
  d = std::min(d, arcade(p));
  // Two steps up to the chancel.
  d = std::min(d, roundBox(p - Vec3{0, 0.09, kChancel + 3}, {3.2, 0.09, 3}, 0.01));
  d = std::min(d, roundBox(p - Vec3{0, 0.27, kChancel + 3.45}, {3.2, 0.09, 2.55}, 0.01));
  return d;
}

// The nave's tall east windows: three lancets and a rose above them; true
// where the east wall is glass.
bool eastGlass(double x, double y) {
  for (const double cx : {-1.7, 0.0, 1.7}) {
    const double half = 0.5, top = cx == 0.0 ? 9.6 : 8.6;
    const double u = std::abs(x - cx);
    if (y > 3.4 && y < top && u < half) return true;
    if (y >= top && std::hypot(u + half * 0.6, y - top) < half * 1.6 && u < half) return true;
  }
  return std::hypot(x, y - 11.3) < 1.1;
}

// The aisles' windows, every 4 m along the outer walls.
bool sideGlass(double y, double z) {
  const double qz = std::fmod(z + 400, 4.0) - 2;
  const double u = std::abs(std::abs(qz) - 2);  // 0 in the middle of a bay
  if (z > kChancel) return false;
  if (y > 2.6 && y < 5.6 && u < 0.55) return true;
  return y >= 5.6 && std::hypot(u, y - 5.6) < 0.55;
}

// The clerestory windows over the arches.
bool clerestory(double y, double z) {
  const double qz = std::fmod(z + 400, 4.0) - 2;
  const double u = std::abs(std::abs(qz) - 2);
  return z < kChancel && y > 8.9 && y < 11.3 && u < 0.4;
}

// A pew: its seat, back and the end by the aisle; `side` is +1 or -1.
double pew(Vec3 p, double z0, double side) {
  const Vec3 q{p.x * side, p.y, p.z - z0};
  double d = roundBox(q - Vec3{2.35, 0.44, 0.22}, {1.25, 0.03, 0.22}, 0.01);
  d = std::min(d, roundBox(q - Vec3{2.35, 0.72, 0.47}, {1.25, 0.26, 0.025}, 0.01));
  d = std::min(d, roundBox(q - Vec3{1.12, 0.5, 0.25}, {0.035, 0.5, 0.3}, 0.02));
  return d;
}

// The rows: pews from 1 m before the camera's row to 15 m.
constexpr double kFirstPew = 2.2, kPewPitch = 1.05;
constexpr int kPews = 12;

// A seated guest, seen from behind: head, hair, shoulders.
double guest(Vec3 p, Vec3 at, double size, Mat& mat) {
  const Vec3 q = p - at;
  const double head = ellipsoid(q - Vec3{0, 0.68 * size, 0}, Vec3{0.08, 0.105, 0.092} * size);
  const double body = roundCone(q, {0, 0.1, 0.04}, {0, 0.5 * size, 0.02}, 0.2 * size, 0.17 * size);
  const double shoulders = roundBox(q - Vec3{0, 0.47 * size, 0.02}, Vec3{0.19, 0.06, 0.09} * size, 0.06 * size);
  const double torso = smin(body, shoulders, 0.05);
  const double neck = capsule(q, {0, 0.5 * size, 0.02}, {0, 0.62 * size, 0.01}, 0.045 * size);
  const double t = smin(torso, neck, 0.03);
  mat = head < t ? Mat::Hair : Mat::Guest;
  return std::min(head, t);
}

void guests(Vec3 p, Hit& h) {
  const double rowf = (p.z - kFirstPew - 0.5) / kPewPitch;
  const int row = static_cast<int>(std::lround(rowf));
  for (int r = std::max(0, row - 1); r <= std::min(kPews - 1, row); ++r) {
    const double z = kFirstPew + r * kPewPitch;
    const double side = p.x < 0 ? -1 : 1;
    h.take(pew(p, z, side), Mat::Wood);
    // Guests sit on the seat: four places a side, some empty.
    for (int s = 0; s < 4; ++s) {
      const int id = r * 8 + (side > 0 ? 4 : 0) + s;
      if (lattice(id, 1, 77) < 0.22) continue;
      const double size = 0.9 + 0.2 * lattice(id, 2, 77);
      const Vec3 at{side * (1.5 + s * 0.6 + 0.12 * (lattice(id, 3, 77) - 0.5)), 0.5, z + 0.22};
      if (std::abs(p.x - at.x) > 0.5) continue;
      Mat m = Mat::Guest;
      const double d = guest(p, at, size, m);
      h.take(d, m, id);
    }
  }
}

// The couple at the chancel step, from behind.
void couple(Vec3 p, Hit& h) {
  if (length(p - Vec3{0, 1, kCoupleZ - 0.6}) > 2.6) {
    h.take(length(p - Vec3{0, 1, kCoupleZ - 0.6}) - 2.5, Mat::Stone);
    return;
  }
  // Each of them is skipped where a box round them is no nearer than what
  // is already found: the distance comes out the same.
  if (boxBound(p, {kBrideX, 0.85, kCoupleZ - 0.75}, {0.65, 1.0, 1.5}) < h.d) {
    // The bride: a full skirt from the waist, its train spread behind her on
    // the floor, the bodice, bare shoulders and arms, her hair up under the veil.
    const Vec3 b{kBrideX, 0, kCoupleZ};
    double skirt = roundCone(p, b + Vec3{0, 0.06, 0.02}, b + Vec3{0, 1.0, 0}, 0.5, 0.13);
    const double train = ellipsoid(p - (b + Vec3{0.02, 0.0, -0.95}), {0.5, 0.07, 1.15});
    skirt = smin(skirt, train, 0.25);
    skirt = std::max(skirt, -p.y + 0.005);
    const double folds = 0.012 * std::sin(std::atan2(p.x - b.x, p.z - b.z) * 14 + p.y * 2) * clamp01(1.1 - p.y);
    skirt += folds;
    const double bodice = roundCone(p, b + Vec3{0, 1.0, 0}, b + Vec3{0, 1.34, 0.005}, 0.12, 0.15);
    h.take(smin(skirt, bodice, 0.05), Mat::Dress);
    double skin = capsule(p, b + Vec3{0, 1.36, 0}, b + Vec3{0, 1.5, 0.01}, 0.045);
    skin = smin(skin, capsule(p, b + Vec3{-0.16, 1.37, 0}, b + Vec3{0.16, 1.37, 0}, 0.05), 0.05);
    skin = std::min(skin, capsule(p, b + Vec3{-0.2, 1.34, 0}, b + Vec3{-0.2, 1.08, 0.06}, 0.035));
    skin = std::min(skin, capsule(p, b + Vec3{-0.2, 1.08, 0.06}, b + Vec3{-0.08, 0.98, 0.2}, 0.03));
    skin = std::min(skin, capsule(p, b + Vec3{0.2, 1.34, 0}, b + Vec3{0.22, 1.1, 0.08}, 0.035));
    skin = std::min(skin, capsule(p, b + Vec3{0.22, 1.1, 0.08}, b + Vec3{0.33, 1.05, 0.16}, 0.03));
    h.take(skin, Mat::Skin);
    const double head = ellipsoid(p - (b + Vec3{0, 1.6, 0.01}), {0.085, 0.11, 0.095});
    const double bun = length(p - (b + Vec3{0, 1.64, -0.08})) - 0.055;
    h.take(smin(head, bun, 0.03), Mat::Hair);
    // The veil: from the comb in her hair down her back, widening, to her train.
    const double veil = std::max(roundCone(p, b + Vec3{0, 1.63, -0.1}, b + Vec3{0, 0.62, -0.3}, 0.07, 0.25),
                                 -roundCone(p, b + Vec3{0, 1.63, -0.085}, b + Vec3{0, 0.62, -0.285}, 0.06, 0.235));
    // Soft folds in the tulle as it falls.
    const double fold = 0.006 * std::sin(std::atan2(p.x - b.x, p.z - b.z + 0.2) * 9 + p.y * 3) * clamp01(1.6 - p.y);
    h.take(veil + fold, Mat::Veil);
    // A bouquet held in front of her shows past her side.
    h.take(length(p - (b + Vec3{0.3, 1.06, 0.26})) - 0.12, Mat::Bouquet);
  }
  if (boxBound(p, {kGroomX, 0.9, kCoupleZ + 0.1}, {0.4, 1.0, 0.35}) < h.d) {
    // The groom: trousers, jacket with its tails, shoulders, a white collar
    // and short dark hair.
    const Vec3 g{kGroomX, 0, kCoupleZ + 0.05};
    double suit = capsule(p, g + Vec3{-0.1, 0.05, 0}, g + Vec3{-0.1, 0.85, 0}, 0.075);
    suit = std::min(suit, capsule(p, g + Vec3{0.1, 0.05, 0}, g + Vec3{0.1, 0.85, 0}, 0.075));
    const double jacket = roundCone(p, g + Vec3{0, 0.72, 0}, g + Vec3{0, 1.36, 0}, 0.17, 0.2);
    const double shoulders = roundBox(p - (g + Vec3{0, 1.42, 0}), {0.2, 0.05, 0.1}, 0.05);
    suit = smin(suit, smin(jacket, shoulders, 0.08), 0.06);
    suit = std::min(suit, capsule(p, g + Vec3{-0.22, 1.4, 0}, g + Vec3{-0.25, 0.95, 0.1}, 0.055));
    suit = std::min(suit, capsule(p, g + Vec3{0.22, 1.4, 0}, g + Vec3{0.25, 0.95, 0.05}, 0.055));
    h.take(suit, Mat::Suit);
    h.take(capsule(p, g + Vec3{0, 1.46, 0}, g + Vec3{0, 1.58, 0.01}, 0.055), Mat::Skin);
    const double gHead = ellipsoid(p - (g + Vec3{0, 1.7, 0.01}), {0.088, 0.115, 0.1});
    h.take(gHead, Mat::Hair);
    h.take(capsule(p, g + Vec3{-0.06, 1.52, -0.04}, g + Vec3{0.06, 1.52, -0.04}, 0.012), Mat::Cloth);
  }
}

// The altar with its white cloth, candles in their sticks, and two tall
// candle stands by the step.
void altar(Vec3 p, Hit& h) {
  if (p.z < kChancel - 0.5) {
    h.take(kChancel - 0.5 - p.z + 0.01, Mat::Stone);
    return;
  }
  h.take(roundBox(p - Vec3{0, 0.36 + 0.5, 21.6}, {1.5, 0.5, 0.55}, 0.02), Mat::Cloth);
  // Each candle and each group of them is skipped where a box or capsule
  // round it is no nearer than what is already found: it could not be the
  // nearest, so the distance comes out the same, for a fraction of the work
  // (every shadow ray towards the candles' flames ends among them).
  if (boxBound(p, {0, 1.67, 21.6}, {1.29, 0.35, 0.04}) < h.d) {
    // Nearest first, so that the nearest found soon rules out the rest.
    const int nearest = std::clamp(static_cast<int>(std::lround((p.x + 1.25) / 0.5)), 0, 5);
    for (int k = 0; k < 12; ++k) {
      const int i = nearest + (k % 2 == 0 ? k / 2 : -(k + 1) / 2);
      if (i < 0 || i > 5) continue;
      const double x = -1.25 + i * 0.5;
      if (capsule(p, {x, 1.36, 21.6}, {x, 1.98, 21.6}, 0.035) >= h.d) continue;
      h.take(capsule(p, {x, 1.36, 21.6}, {x, 1.62, 21.6}, 0.03), Mat::Stone);
      h.take(capsule(p, {x, 1.62, 21.6}, {x, 1.92, 21.6}, 0.028), Mat::Wax);
      h.take(ellipsoid(p - Vec3{x, 1.98, 21.6}, {0.012, 0.03, 0.012}), Mat::Flame);
    }
  }
  for (const double x : {-2.3, 2.3}) {
    if (capsule(p, {x, 0.36, 19.5}, {x, 1.97, 19.5}, 0.055) >= h.d) continue;
    h.take(capsule(p, {x, 0.36, 19.5}, {x, 1.5, 19.5}, 0.05), Mat::Stone);
    h.take(capsule(p, {x, 1.5, 19.5}, {x, 1.9, 19.5}, 0.04), Mat::Wax);
    h.take(ellipsoid(p - Vec3{x, 1.97, 19.5}, {0.015, 0.035, 0.015}), Mat::Flame);
  }
  // A cross on the east wall between the windows.
  if (boxBound(p, {0, 3.0, kEast - 0.05}, {0.28, 0.5, 0.04}) < h.d)
    h.take(std::min(roundBox(p - Vec3{0, 3.0, kEast - 0.05}, {0.05, 0.5, 0.04}, 0.01),
                    roundBox(p - Vec3{0, 3.2, kEast - 0.05}, {0.28, 0.05, 0.04}, 0.01)),
           Mat::Wax);
}

Hit scene(Vec3 p) {
  Hit h;
  h.take(p.y, Mat::Floor);
  h.take(building(p), Mat::Stone);
  if (p.z > kFirstPew - 0.6 && p.z < kFirstPew + kPews * kPewPitch + 0.2 && std::abs(p.x) < 4 && p.y < 2)
    guests(p, h);
  couple(p, h);
  altar(p, h);
  return h;
}

double field(Vec3 p) { return scene(p).d; }

// What casts the lamps' shadows: the couple and the altar (the lamps hang
// high inside the nave over the chancel, so neither its walls nor the
// guests far below come between).
double occluders(Vec3 p) {
  Hit h;
  h.take(p.y + 0.3, Mat::Floor);
  couple(p, h);
  altar(p, h);
  return h.d;
}

// Lights: the lamps over the chancel, the candles, and the daylight through
// the windows on the right, low in the sky.
struct Lamp {
  Vec3 at;
  Vec3 colour;
};
const std::vector<Lamp>& lamps() {
  static const std::vector<Lamp> list = [] {
    std::vector<Lamp> l;
    l.push_back({{0.3, 7.5, 15.5}, Vec3{1.0, 0.8, 0.55} * 38});  // the lamp over the step
    l.push_back({{-1.5, 6.5, 20.0}, Vec3{1.0, 0.78, 0.5} * 7});
    for (int i = 0; i < 6; ++i) l.push_back({{-1.25 + i * 0.5, 2.0, 21.5}, Vec3{1.0, 0.6, 0.25} * 0.25});
    for (const double x : {-2.3, 2.3}) l.push_back({{x, 2.0, 19.45}, Vec3{1.0, 0.6, 0.25} * 0.35});
    return l;
  }();
  return list;
}

const Vec3 kSun = normalize({0.75, 0.5, 0.25});
const Vec3 kSunColour{1.6, 1.35, 1.0};

// Whether sunlight reaches p: it comes in through the right aisle's windows
// and the clerestory (the walls are thick, so only through the glass).
double sunAt(Vec3 p) {
  if (p.x > kAisleWall - 0.01) return 0;
  const double t = (kAisleWall - p.x) / kSun.x;
  const Vec3 w = p + kSun * t;
  if (sideGlass(w.y, w.z)) return 1;
  // Through the clerestory of the right wall of the nave.
  const double t2 = (kArcade + 0.42 - p.x) / kSun.x;
  if (t2 > 0 && p.x < kArcade) {
    const Vec3 c = p + kSun * t2;
    if (clerestory(c.y, c.z)) return 1;
  }
  return 0;
}

Vec3 glassColour(Vec3 p) {
  // Leaded glass: pale panes, some tinted, the lead between them dark.
  const double gx = p.z * 3.2 + (p.x > 0 ? 3 : 0) + 0.15 * std::sin(p.y * 7), gy = p.y * 2.4 + 0.2 * std::sin(p.z * 9);
  const double lead = std::max(std::abs(std::cos(gx * pi)), std::abs(std::cos(gy * pi)));
  const double tint = lattice(static_cast<int>(std::floor(gx)), static_cast<int>(std::floor(gy)), 31);
  Vec3 c = mix(Vec3{2.0, 1.9, 1.65}, Vec3{2.2, 1.4, 0.55}, smoothstep(0.6, 0.9, tint));
  c = mix(c, Vec3{0.5, 0.75, 2.1}, smoothstep(0.9, 0.98, tint));
  return c * (lead > 0.985 ? 0.2 : 0.85 + 0.3 * noise(gx * 3, gy * 3, 8));
}

Vec3 shade(Vec3 p, Vec3 v, const Hit& hit) {
  if (hit.m == Mat::Flame) return {14, 8.5, 3.5};
  const Vec3 n = fieldNormal(field, p, 0.001);
  // Glass: where the stone's face lies in a window.
  if (hit.m == Mat::Stone) {
    if (std::abs(p.z - kEast) < 0.02 && eastGlass(p.x, p.y)) {
      Vec3 c = glassColour({p.z, p.y, p.x}) * 0.9;
      return c;
    }
    if (std::abs(std::abs(p.x) - kAisleWall) < 0.02 && sideGlass(p.y, p.z))
      return glassColour(p) * (p.x > 0 ? 1.2 : 0.45);
    if (std::abs(std::abs(p.x) - kArcade) < 0.5 && n.x * p.x < -0.7 && clerestory(p.y, p.z))
      return glassColour(p) * (p.x > 0 ? 0.8 : 0.5);
  }
  Vec3 albedo{0.4, 0.35, 0.28};
  double specular = 0.0, exponent = 20;
  switch (hit.m) {
    case Mat::Stone: {
      // Ashlar blocks with their joints.
      const double u = std::abs(n.x) > 0.5 ? p.z : p.x, w = p.y;
      const double course = std::floor(w / 0.42);
      const double joint = std::min(std::abs(std::fmod(w + 100, 0.42) - 0.21) - 0.2,
                                    std::abs(std::fmod(u + 100 + course * 0.35, 0.8) - 0.4) - 0.39);
      albedo = Vec3{0.42, 0.36, 0.28} * (0.85 + 0.3 * lattice(static_cast<int>(std::floor(u / 0.8 + course * 0.44)),
                                                                 static_cast<int>(course), 12));
      if (joint > -0.006) albedo = albedo * 0.7;
      break;
    }
    case Mat::Floor: {
      const bool dark = (static_cast<int>(std::floor(p.x / 0.6) + std::floor(p.z / 0.6)) & 1) != 0;
      albedo = dark ? Vec3{0.16, 0.13, 0.1} : Vec3{0.3, 0.27, 0.22};
      specular = 0.25;
      exponent = 60;
      if (std::abs(p.x) < 0.6) albedo = Vec3{0.16, 0.025, 0.022};  // the aisle's red runner
      break;
    }
    case Mat::Wood:
      albedo = Vec3{0.1, 0.05, 0.025} * (0.8 + 0.3 * noise(p.x * 8, p.y * 60, 5));
      specular = 0.3;
      exponent = 40;
      break;
    case Mat::Cloth:
      albedo = {0.8, 0.78, 0.72};
      break;
    case Mat::Wax:
      albedo = {0.85, 0.8, 0.65};
      break;
    case Mat::Dress:
    case Mat::Veil:
      albedo = {0.88, 0.86, 0.8};
      specular = 0.15;
      exponent = 12;
      break;
    case Mat::Suit:
      albedo = {0.018, 0.018, 0.022};
      specular = 0.12;
      exponent = 18;
      break;
    case Mat::Skin:
      albedo = {0.55, 0.36, 0.26};
      break;
    case Mat::Hair: {
      const int id = hit.id;
      const std::array<Vec3, 6> hair{{{0.05, 0.03, 0.018}, {0.02, 0.015, 0.012}, {0.25, 0.16, 0.08},
                                      {0.12, 0.07, 0.035}, {0.4, 0.38, 0.36}, {0.3, 0.18, 0.07}}};
      albedo = hair[static_cast<std::size_t>(id * 7 % 6)];
      if (p.z > kCoupleZ - 1) albedo = p.x < 0 ? Vec3{0.2, 0.12, 0.05} : Vec3{0.03, 0.02, 0.015};
      specular = 0.2;
      exponent = 30;
      break;
    }
    case Mat::Guest: {
      const std::array<Vec3, 8> clothes{{{0.025, 0.025, 0.035}, {0.16, 0.05, 0.06}, {0.04, 0.06, 0.14},
                                         {0.3, 0.26, 0.2}, {0.02, 0.02, 0.02}, {0.08, 0.12, 0.09},
                                         {0.32, 0.18, 0.22}, {0.12, 0.12, 0.13}}};
      albedo = clothes[static_cast<std::size_t>(lattice(hit.id, 9, 77) * 7.99)];
      break;
    }
    case Mat::Bouquet:
      albedo = mix(Vec3{0.6, 0.5, 0.45}, Vec3{0.5, 0.05, 0.08}, noise(p.x * 60, p.y * 60, 3) > 0.5 ? 1.0 : 0.0);
      break;
    default:
      break;
  }
  const double ao = 0.4 + 0.6 * occlusion(field, p, n, 0.02);
  Vec3 light = Vec3{0.05, 0.04, 0.03} * (ao * (0.6 + 0.4 * n.y));  // what the walls bounce round
  for (const Lamp& l : lamps()) {
    const Vec3 d = l.at - p;
    const double r2 = dot(d, d), r = std::sqrt(r2);
    const Vec3 dir = d * (1 / r);
    const double ndl = dot(n, dir);
    if (ndl <= 0 && hit.m != Mat::Veil) continue;
    const double sh = softShadow(occluders, p + n * 0.01, dir, 30, r - 0.05, 0.01);
    const double wrap = hit.m == Mat::Veil || hit.m == Mat::Dress ? (std::abs(ndl) * 0.6 + 0.4) : ndl;
    light = light + l.colour * (wrap * sh / r2);
    if (specular > 0) light = light + l.colour * (specular * blinn(n, normalize(dir - v), exponent) * sh / r2);
  }
  const double sun = sunAt(p);
  if (sun > 0) {
    const double ndl = std::max(0.0, dot(n, kSun));
    light = light + kSunColour * (ndl * sun * softShadow(field, p + n * 0.01, kSun, 20, 6, 0.02));
  }
  Vec3 c = mul(albedo, light);
  return c;
}

// The sunbeams through the right windows in the church's dusty air, and a
// faint haze lit by the lamps, along a ray to depth t.
Vec3 haze(Vec3 eye, Vec3 d, double t) {
  Vec3 sum;
  const int steps = 40;
  const double dt = std::min(t, 30.0) / steps;
  for (int i = 0; i < steps; ++i) {
    const Vec3 p = eye + d * ((i + lattice(i, static_cast<int>(d.x * 1e5), 3)) * dt);
    if (sunAt(p) > 0) sum = sum + kSunColour * (0.006 * dt);
    const Vec3 l = lamps()[0].at - p;
    sum = sum + lamps()[0].colour * (0.00012 * dt / std::max(1.0, dot(l, l) * 0.2));
  }
  return sum;
}

}  // namespace church_scene

// =====================================================================================
// Leaving the church
// =====================================================================================

namespace door_scene {

// The church's west wall stands at z = 4 to 5 with its door; the camera is
// inside, the churchyard outside in the sun. The couple walk out through
// the door, the guests wait on either side of the path.
enum class Mat { None, Stone, Floor, Door, Path, Grass, Guest, Skin, Hair, Petal, Couple, Wall, Tree, Trunk };

struct Hit {
  double d = 1e9;
  Mat m = Mat::None;
  int id = 0;
  church_scene::Hit couple;  // what of the couple, when it is them
  void take(double dist, Mat mat, int who = 0) {
    if (dist < d) {
      d = dist;
      m = mat;
      id = who;
    }
  }
};

constexpr double kWall = 4.0, kWallEnd = 5.0, kDoorHalf = 1.15, kDoorSpring = 2.7;
constexpr double kCoupleShift = church_scene::kCoupleZ - 6.0;  // the couple stand at z = 6

// The doorway: square jambs up to the springing, a round arch above.
double doorway(Vec3 p) {
  const double u = std::abs(p.x) - kDoorHalf;
  return p.y < kDoorSpring ? u : std::hypot(p.x, p.y - kDoorSpring) - kDoorHalf;
}

double wall(Vec3 p) {
  const double slab = std::abs(p.z - (kWall + kWallEnd) / 2) - (kWallEnd - kWall) / 2;
  return std::max(slab, -doorway(p));
}

// A guest standing by the path, facing it, one arm up to throw petals: a
// man in a suit or a woman in a dress, by `dress`.
double standing(Vec3 p, Vec3 at, double facing, double size, bool throwing, bool dress, Mat& mat) {
  const Vec3 q = rotY(p - at, -facing) * (1 / size);
  double lower = dress ? roundCone(q, {0, 0.35, 0}, {0, 1.0, 0}, 0.2, 0.13)
                       : std::min(capsule(q, {-0.09, 0.06, 0}, {-0.085, 0.9, 0}, 0.07),
                                  capsule(q, {0.09, 0.06, 0}, {0.085, 0.9, 0}, 0.07));
  if (dress)
    lower = std::min(lower, std::min(capsule(q, {-0.07, 0.04, 0}, {-0.07, 0.4, 0}, 0.045),
                                     capsule(q, {0.07, 0.04, 0}, {0.07, 0.4, 0}, 0.045)));
  const double chest = roundCone(q, {0, 0.95, 0}, {0, 1.33, 0.01}, 0.14, 0.15);
  const double shoulders = roundBox(q - Vec3{0, 1.36, 0}, {0.17, 0.04, 0.07}, 0.04);
  double arms = capsule(q, {-0.2, 1.36, 0}, {-0.24, 1.08, 0.06}, 0.045);
  arms = std::min(arms, capsule(q, {-0.24, 1.08, 0.06}, {-0.17, 0.88, 0.14}, 0.04));
  if (throwing) {
    arms = std::min(arms, capsule(q, {0.2, 1.36, 0}, {0.3, 1.56, 0.12}, 0.045));
    arms = std::min(arms, capsule(q, {0.3, 1.56, 0.12}, {0.3, 1.82, 0.2}, 0.04));
  } else {
    arms = std::min(arms, capsule(q, {0.2, 1.36, 0}, {0.24, 1.08, 0.06}, 0.045));
    arms = std::min(arms, capsule(q, {0.24, 1.08, 0.06}, {0.12, 0.95, 0.16}, 0.04));
  }
  const double clothes = smin(smin(lower, chest, 0.06), smin(shoulders, arms, 0.04), 0.04);
  const double neck = capsule(q, {0, 1.38, 0}, {0, 1.5, 0.01}, 0.045);
  const double head = ellipsoid(q - Vec3{0, 1.6, 0.015}, {0.075, 0.1, 0.088});
  const double hands = length(q - (throwing ? Vec3{0.3, 1.86, 0.21} : Vec3{0.1, 0.93, 0.18})) - 0.045;
  const double hair = dress ? smin(ellipsoid(q - Vec3{0, 1.62, -0.02}, {0.085, 0.105, 0.095}),
                                   ellipsoid(q - Vec3{0, 1.45, -0.05}, {0.09, 0.12, 0.05}), 0.04)
                            : ellipsoid(q - Vec3{0, 1.64, -0.012}, {0.079, 0.09, 0.09});
  double d = clothes;
  mat = Mat::Guest;
  const double skin = std::min(std::min(neck, head), hands);
  if (skin < d) {
    d = skin;
    mat = Mat::Skin;
  }
  if (hair < d && q.z < 0.05) {
    d = hair;
    mat = Mat::Hair;
  }
  return d * size;
}

struct Guest {
  Vec3 at;
  double facing, size;
  bool throwing, dress;
};
const std::vector<Guest>& guestList() {
  static const std::vector<Guest> list = [] {
    std::vector<Guest> g;
    for (int i = 0; i < 16; ++i) {
      const double side = i % 2 == 0 ? -1 : 1;
      const int k = i / 2;
      const double z = 7.2 + k * 0.95 + 0.3 * lattice(i, 1, 55);
      const double x = side * (1.45 + 0.35 * lattice(i, 2, 55) + (k % 2) * 0.25);
      // Facing the path, turned a little towards the door.
      const double facing = side < 0 ? pi / 2 - 0.5 : -pi / 2 + 0.5;
      g.push_back({{x, 0, z}, facing + 0.3 * (lattice(i, 3, 55) - 0.5), 0.93 + 0.12 * lattice(i, 4, 55),
                   lattice(i, 5, 55) > 0.35, lattice(i, 6, 55) > 0.5});
    }
    // Two children at the front.
    g.push_back({{-1.3, 0, 6.9}, pi / 2 - 0.6, 0.66, true, true});
    g.push_back({{1.35, 0, 7.5}, -pi / 2 + 0.6, 0.6, true, false});
    return g;
  }();
  return list;
}

// Petals in the air over the path: one in some of the cells of a 0.22 m grid.
double petals(Vec3 p, int& id) {
  if (std::abs(p.x) > 1.8 || p.y < 1.4 || p.y > 2.9 || p.z < 6.2 || p.z > 9.5) return 0.3;
  const double c = 0.22;
  const int ix = static_cast<int>(std::floor(p.x / c)), iy = static_cast<int>(std::floor(p.y / c)),
            iz = static_cast<int>(std::floor(p.z / c));
  id = ix * 73856093 ^ iy * 19349663 ^ iz * 83492791;
  if (lattice(id, 1, 91) > 0.16) return c * 0.5;
  const Vec3 centre{(ix + 0.5) * c + (lattice(id, 2, 91) - 0.5) * c * 0.5, (iy + 0.5) * c + (lattice(id, 3, 91) - 0.5) * c * 0.5,
                    (iz + 0.5) * c + (lattice(id, 4, 91) - 0.5) * c * 0.5};
  Vec3 q = rotX(rotY(p - centre, lattice(id, 5, 91) * 6.3), lattice(id, 6, 91) * 3);
  return std::min(ellipsoid(q, {0.018, 0.003, 0.014}) * 0.6, c * 0.35);
}

Hit scene(Vec3 p) {
  Hit h;
  // Inside: the floor, the nave's dark side walls and vault beyond.
  h.take(p.z < kWallEnd ? p.y : 1e9, Mat::Floor);
  h.take(std::min(wall(p), std::max(p.z - kWall, 6.5 - std::abs(p.x))), Mat::Stone);
  h.take(std::max(p.z - kWall, 7.5 - p.y), Mat::Stone);
  // The door's two leaves, open inwards against the wall.
  for (const double side : {-1.0, 1.0})
    h.take(roundBox(p - Vec3{side * (kDoorHalf + 0.55), 1.55, kWall - 0.6}, {0.05, 1.55, 0.55}, 0.01), Mat::Door);
  // Outside: the path and the lawn.
  if (p.z > kWallEnd - 0.1) h.take(p.y + (std::abs(p.x) < 1.0 ? 0.0 : -0.02), std::abs(p.x) < 1.0 ? Mat::Path : Mat::Grass);
  // The guests near p, nearest first by an upright capsule holding each: a
  // guest whose capsule is no nearer than the nearest surface found so far
  // could not be the nearest, so is skipped.
  const std::vector<Guest>& guests = guestList();
  std::array<std::pair<double, int>, 24> near{};
  int nearCount = 0;
  for (std::size_t i = 0; i < guests.size(); ++i) {
    const Guest& g = guests[i];
    const double bound = length(p - (g.at + Vec3{0, 1.0, 0})) - 1.3 * g.size;
    if (bound > 0.1) {
      h.take(bound, Mat::Guest, static_cast<int>(i));
      continue;
    }
    near[static_cast<std::size_t>(nearCount++)] = {
        capsule(p, g.at + Vec3{0, 0.3 * g.size, 0}, g.at + Vec3{0, 1.6 * g.size, 0}, 0.55 * g.size),
        static_cast<int>(i)};
  }
  std::sort(near.begin(), near.begin() + nearCount);
  for (int k = 0; k < nearCount && near[static_cast<std::size_t>(k)].first < h.d; ++k) {
    const int i = near[static_cast<std::size_t>(k)].second;
    const Guest& g = guests[static_cast<std::size_t>(i)];
    Mat m = Mat::Guest;
    const double d = standing(p, g.at, g.facing, g.size, g.throwing, g.dress, m);
    h.take(d, m, i);
  }
  // The churchyard's low wall and the trees beyond it.
  if (p.z > 16) {
    h.take(roundBox(p - Vec3{0, 0.45, 19}, {30, 0.45, 0.3}, 0.05), Mat::Wall);
    const double cell = 5.5;
    const double cx = (std::floor(p.x / cell) + 0.5) * cell;
    const int k = static_cast<int>(std::floor(p.x / cell));
    const Vec3 crown{cx + 1.2 * (lattice(k, 1, 61) - 0.5), 5.2 + 1.5 * lattice(k, 2, 61), 23 + 3 * lattice(k, 3, 61)};
    const double leaves = length(p - crown) - (2.6 + 0.8 * lattice(k, 4, 61)) +
                          0.35 * fbm(p.x * 1.5, p.y * 1.5 + p.z, 62, 3);
    h.take(std::min(leaves * 0.7, cell * 0.5), Mat::Tree);
    h.take(capsule(p, {crown.x, 0, crown.z}, crown, 0.25), Mat::Trunk);
  }
  church_scene::Hit c;
  church_scene::couple(p + Vec3{0, 0, kCoupleShift}, c);
  if (c.d < h.d) {
    h.d = c.d;
    h.m = Mat::Couple;
    h.couple = c;
  }
  int id = 0;
  const double pd = petals(p, id);
  h.take(pd, Mat::Petal, id);
  return h;
}

double field(Vec3 p) { return scene(p).d; }

const Vec3 kSun = normalize({-0.45, 0.55, 0.7});
const Vec3 kSunColour{3.0, 2.8, 2.45};
const Vec3 kSky{0.55, 0.65, 0.85};

Vec3 sky(Vec3 d) {
  const Vec3 c = mix(Vec3{1.3, 1.35, 1.4}, Vec3{0.35, 0.55, 1.0}, clamp01(d.y * 2));
  return c;
}

// The churchyard beyond the guests: trees and their shade, far out of focus.
Vec3 trees(Vec3 d) {
  const double t = fbm(d.x * 6 + 3, d.y * 6, 23, 4);
  const double top = 0.12 + 0.1 * fbm(d.x * 3, 1, 24, 3);
  const Vec3 leaves = mix(Vec3{0.04, 0.07, 0.02}, Vec3{0.35, 0.45, 0.12}, t) * 1.6;
  return d.y < top ? leaves : sky(d);
}

Vec3 shade(Vec3 p, Vec3 v, const Hit& hit) {
  const Vec3 n = fieldNormal(field, p, 0.001);
  Vec3 albedo{0.3, 0.28, 0.25};
  double specular = 0, exponent = 20;
  bool couple = false;
  switch (hit.m) {
    case Mat::Stone:
      albedo = Vec3{0.36, 0.31, 0.25} * (0.85 + 0.3 * noise(p.x * 3, p.y * 3 + p.z * 3, 4));
      break;
    case Mat::Floor:
      albedo = {0.25, 0.22, 0.18};
      specular = 0.3;
      exponent = 50;
      break;
    case Mat::Door:
      albedo = Vec3{0.12, 0.06, 0.03} * (0.85 + 0.3 * noise(p.y * 40, p.z * 3, 5));
      break;
    case Mat::Path:
      albedo = Vec3{0.5, 0.46, 0.4} * (0.85 + 0.3 * noise(p.x * 30, p.z * 30, 6));
      break;
    case Mat::Grass:
      albedo = Vec3{0.07, 0.13, 0.035} * (0.8 + 0.4 * noise(p.x * 20, p.z * 20, 7));
      break;
    case Mat::Wall:
      albedo = Vec3{0.4, 0.36, 0.3} * (0.8 + 0.4 * noise(p.x * 4, p.y * 8, 63));
      break;
    case Mat::Tree:
      albedo = Vec3{0.05, 0.09, 0.025} * (0.6 + 0.8 * fbm(p.x * 4, p.y * 4 + p.z * 2, 64, 3));
      break;
    case Mat::Trunk:
      albedo = {0.08, 0.06, 0.04};
      break;
    case Mat::Guest: {
      const std::array<Vec3, 9> clothes{{{0.03, 0.035, 0.07}, {0.4, 0.22, 0.3}, {0.42, 0.4, 0.35},
                                         {0.025, 0.025, 0.025}, {0.12, 0.2, 0.35}, {0.45, 0.36, 0.15},
                                         {0.15, 0.16, 0.18}, {0.3, 0.07, 0.09}, {0.1, 0.22, 0.16}}};
      albedo = clothes[static_cast<std::size_t>(hit.id * 5 % 9)];
      break;
    }
    case Mat::Skin: {
      const std::array<Vec3, 4> skin{{{0.6, 0.42, 0.32}, {0.45, 0.3, 0.2}, {0.25, 0.15, 0.1}, {0.55, 0.38, 0.3}}};
      albedo = skin[static_cast<std::size_t>(hit.id * 3 % 4)];
      break;
    }
    case Mat::Hair: {
      const std::array<Vec3, 5> hair{{{0.04, 0.025, 0.015}, {0.3, 0.2, 0.1}, {0.5, 0.48, 0.45}, {0.1, 0.06, 0.03},
                                      {0.45, 0.32, 0.15}}};
      albedo = hair[static_cast<std::size_t>(hit.id * 7 % 5)];
      break;
    }
    case Mat::Petal: {
      const std::array<Vec3, 3> colours{{{0.7, 0.12, 0.2}, {0.85, 0.8, 0.75}, {0.8, 0.4, 0.5}}};
      albedo = colours[static_cast<std::size_t>(lattice(hit.id, 7, 91) * 2.99)];
      break;
    }
    case Mat::Couple:
      couple = true;
      switch (hit.couple.m) {
        case church_scene::Mat::Dress:
        case church_scene::Mat::Veil:
          albedo = {0.86, 0.84, 0.8};
          break;
        case church_scene::Mat::Suit:
          albedo = {0.02, 0.02, 0.025};
          specular = 0.1;
          break;
        case church_scene::Mat::Skin:
          albedo = {0.55, 0.36, 0.26};
          break;
        case church_scene::Mat::Hair:
          albedo = p.x < 0 ? Vec3{0.2, 0.12, 0.05} : Vec3{0.03, 0.02, 0.015};
          break;
        case church_scene::Mat::Bouquet:
          albedo = {0.7, 0.3, 0.35};
          break;
        default:
          albedo = {0.8, 0.8, 0.8};
          break;
      }
      break;
    default:
      break;
  }
  const double ndl = dot(n, kSun);
  // Sunlight reaches what the wall does not shade.
  double sun = 0;
  if (ndl > 0 || hit.m == Mat::Petal) sun = softShadow(field, p + n * 0.01, kSun, 24, 12, 0.01);
  // The sky's light: all of it outside, through the door inside.
  const double ao = occlusion(field, p, n, 0.04);
  double skyShare = p.z > kWallEnd ? 1.0 : 0.0;
  if (p.z <= kWallEnd) {
    // Inside: the door's opening seen from the point, roughly.
    const Vec3 toDoor = Vec3{0, 1.6, kWall} - p;
    const double r = length(toDoor);
    skyShare = clamp01(6.0 / (r * r + 1)) * std::max(0.0, dot(n, toDoor * (1 / r)) * 0.7 + 0.3);
  }
  const double wrap = hit.m == Mat::Petal ? std::abs(ndl) : std::max(0.0, ndl);
  Vec3 light = kSunColour * (wrap * sun) + kSky * (skyShare * ao * (0.6 + 0.4 * n.y)) +
               Vec3{0.12, 0.11, 0.08} * (p.z > kWallEnd ? ao * (0.5 - 0.5 * n.y) : 0.0);
  if (couple && hit.couple.m == church_scene::Mat::Veil) light = light * 1.1;
  Vec3 c = mul(albedo, light);
  if (specular > 0) c = c + kSunColour * (specular * blinn(n, normalize(kSun - v), exponent) * sun * std::max(0.0, ndl));
  return c;
}

}  // namespace door_scene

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
  return trimMargin(view, defocus(view, render, ringsBackground(view)));
}

Image vows(int width, int height) {
  using namespace church_scene;
  // 50 mm at f/2, ISO 3200 and 1/100 s, from the back of the nave
  // beside the aisle, focused on the couple 17 m away, the last pews just
  // before the lens.
  const Vec3 eye{-1.5, 1.55, 0.9};
  const Vec3 couple{0.0, 1.2, kCoupleZ};
  const photo::Camera lens{50, 36, length(couple - eye), 2.0};
  const View probe = look(eye, couple, lens, width, height, 0);
  // Aim so that the couple stand right of the middle and low, under the
  // slide's text on the left.
  const double dist = length(couple - eye);
  const Vec3 target = couple + probe.right * (-0.2 * dist * 36 / 50) + probe.up * (0.11 * dist * 36 / 50);
  const View view = look(eye, target, lens, width, height, 40);
  const double pixel = 1.0 / view.fpx;
  const Render render = trace(view, 2, [&](Vec3 d) {
    Sample s;
    double t = march(field, eye, d, 40, pixel * 0.5, 400);
    if (t < 0) t = 40;
    Vec3 p = eye + d * t;
    Hit hit = scene(p);
    Vec3 c = shade(p, d, hit);
    if (hit.m == Mat::Veil) {
      // The tulle lets most of what lies behind it through.
      const double t2 = march(field, p + d * 0.03, d, 10, pixel * 0.5, 200);
      if (t2 >= 0) {
        const Vec3 q = p + d * (0.03 + t2);
        Hit behind = scene(q);
        if (behind.m == Mat::Veil) behind.m = Mat::Dress;
        c = c * 0.3 + shade(q, d, behind) * 0.7;
      }
    }
    s.hit = true;
    s.depth = view.depth(p);
    s.colour = c + haze(eye, d, t);
    return s;
  });
  Image background(view.fullWidth(), view.fullHeight());
  return trimMargin(view, defocus(view, render, background));
}

Image leaving(int width, int height) {
  using namespace door_scene;
  // 40 mm at f/2.8 from inside the nave, exposed for the sun outside,
  // focused on the couple in the doorway.
  const Vec3 eye{-0.45, 1.5, 0.2};
  const Vec3 couple{0.0, 1.3, 6.0};
  const photo::Camera lens{40, 36, length(couple - eye), 2.8};
  const View probe = look(eye, couple, lens, width, height, 0);
  const double dist = length(couple - eye);
  const Vec3 target = couple + probe.right * (-0.2 * dist * 36 / 40) + probe.up * (0.1 * dist * 36 / 40);
  const View view = look(eye, target, lens, width, height, 40);
  const double pixel = 1.0 / view.fpx;
  const Render render = trace(view, 2, [&](Vec3 d) {
    Sample s;
    const double t = march(field, eye, d, 60, pixel * 0.5, 300);
    if (t < 0) return s;
    const Vec3 p = eye + d * t;
    Hit hit = scene(p);
    Vec3 c = shade(p, d, hit);
    if (hit.m == Mat::Couple && hit.couple.m == church_scene::Mat::Veil) {
      const double t2 = march(field, p + d * 0.03, d, 20, pixel * 0.5, 200);
      const Vec3 q = p + d * (0.03 + std::max(0.0, t2));
      Hit behind = scene(q);
      if (behind.m == Mat::Couple && behind.couple.m == church_scene::Mat::Veil) behind.couple.m = church_scene::Mat::Dress;
      c = c * 0.22 * (0.8 + 0.4 * noise(p.x * 300, p.y * 300, 17)) + (t2 >= 0 ? shade(q, d, behind) : trees(d)) * 0.78;
    }
    s.hit = true;
    s.depth = view.depth(p);
    s.colour = c;
    return s;
  });
  // The churchyard's trees and the sky, beyond the last guests.
  Image background(view.fullWidth(), view.fullHeight());
  forRows(background.height, [&](int py) {
    for (int px = 0; px < background.width; ++px) {
      const Vec3 c = door_scene::trees(view.ray(px + 0.5, py + 0.5));
      float* o = background.at(px, py);
      o[0] = static_cast<float>(c.x);
      o[1] = static_cast<float>(c.y);
      o[2] = static_cast<float>(c.z);
      o[3] = 1;
    }
  });
  photo::blur(background, view.sigma(40));
  return trimMargin(view, defocus(view, render, background));
}

}  // namespace lumenary::artwork::wedding
