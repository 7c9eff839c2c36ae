#include "athletes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "raymarch.h"
#include "vec3.h"

namespace lumenary::artwork::athletes {
namespace {

using photo::Image;
using namespace raymarch;
constexpr double pi = std::numbers::pi;

enum class Mat { Jacket, Pants, Glove, Helmet, Lens, Strap, Gaiter, Boot, SkiTop, SkiBase, Metal, Snow };

struct Hit {
  double d = 1e9;
  Mat m = Mat::Jacket;
  void take(double dist, Mat mat) {
    if (dist < d) {
      d = dist;
      m = mat;
    }
  }
};

// Three unit axes at a point, and points in their terms.
struct Frame {
  Vec3 o, x, y, z;
  [[nodiscard]] Vec3 local(Vec3 p) const {
    const Vec3 d = p - o;
    return {dot(d, x), dot(d, y), dot(d, z)};
  }
};

// A frame whose z runs along `forward` and whose y is as near `up` as it can be.
Frame frameAlong(Vec3 o, Vec3 forward, Vec3 up) {
  Frame f;
  f.o = o;
  f.z = normalize(forward);
  f.x = normalize(cross(up, f.z));
  f.y = cross(f.z, f.x);
  return f;
}

// --- the person -------------------------------------------------------------------

// Segment lengths of an adult 1.78 m tall (a head of 0.237 m, 7.5 heads).
constexpr double kSpine = 0.5, kNeck = 0.09, kUpperArm = 0.30, kForearm = 0.26, kHand = 0.18;
constexpr double kThigh = 0.44, kShin = 0.43, kShoulderHalf = 0.19, kHipHalf = 0.09;

// Where each body part points, as directions in the world; the builder sets
// the lengths. Index 0 is the person's left, 1 the right.
struct Pose {
  Vec3 pelvis;
  Vec3 spine{0, 1, 0};
  Vec3 facing{0, 0, -1};
  Vec3 headUp{0, 1, 0};
  Vec3 upperArm[2], forearm[2], hand[2];
  Vec3 thigh[2], shin[2], foot[2];
};

struct Skeleton {
  Frame chest, head;
  Vec3 pelvis, neck;
  Vec3 shoulder[2], elbow[2], wrist[2], fist[2];
  Vec3 hip[2], knee[2], ankle[2];
  Frame boot[2];
};

Skeleton build(const Pose& p) {
  Skeleton s;
  s.pelvis = p.pelvis;
  const Vec3 spine = normalize(p.spine);
  s.neck = p.pelvis + spine * kSpine;
  s.chest = frameAlong(s.neck, p.facing, spine);  // z forward, y near the spine
  // frameAlong keeps z exact; make y the spine and z the chest's forward.
  s.chest.y = spine;
  s.chest.x = normalize(cross(spine, p.facing));
  s.chest.z = cross(s.chest.x, s.chest.y);
  const Vec3 headUp = normalize(p.headUp);
  const Vec3 headCentre = s.neck + headUp * (kNeck + 0.1);
  s.head = frameAlong(headCentre, s.chest.z - headUp * dot(s.chest.z, headUp), headUp);
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? 1 : -1;
    s.shoulder[i] = s.neck - spine * 0.045 + s.chest.x * (side * kShoulderHalf);
    s.elbow[i] = s.shoulder[i] + normalize(p.upperArm[i]) * kUpperArm;
    s.wrist[i] = s.elbow[i] + normalize(p.forearm[i]) * kForearm;
    s.fist[i] = s.wrist[i] + normalize(p.hand[i]) * (kHand * 0.5);
    s.hip[i] = p.pelvis - spine * 0.04 + s.chest.x * (side * kHipHalf);
    s.knee[i] = s.hip[i] + normalize(p.thigh[i]) * kThigh;
    s.ankle[i] = s.knee[i] + normalize(p.shin[i]) * kShin;
    s.boot[i] = frameAlong(s.ankle[i], p.foot[i], p.shin[i] * -1);
  }
  return s;
}

// Folds in cloth: a field of ridges, its lines bent by noise.
double folds(Vec3 p) {
  const double a = std::sin(p.y * 38 + p.x * 11 + 7 * noise(p.x * 5 + p.z * 3, p.y * 5, 61));
  const double b = std::sin(p.x * 31 - p.z * 27 + 6 * noise(p.z * 4, p.y * 6 + p.x * 2, 62));
  return 0.6 * (1 - std::abs(a)) + 0.4 * (1 - std::abs(b));
}

Hit person(const Skeleton& s, Vec3 p) {
  Hit h;
  const double bound = length(p - (s.pelvis + s.chest.y * 0.1)) - 1.25;
  if (bound > 0.1) {
    h.d = bound;
    return h;
  }
  // The jacket: chest, belly and arms.
  const Vec3 c = s.chest.local(p);
  double jacket = roundBox(c - Vec3{0, -0.17, -0.01}, {0.175, 0.16, 0.115}, 0.1);
  const Vec3 belly = s.chest.local(p - s.chest.y * (-0.33));
  jacket = smin(jacket, roundBox(belly, {0.155, 0.14, 0.105}, 0.09), 0.08);
  for (int i = 0; i < 2; ++i) {
    jacket = smin(jacket, roundCone(p, s.shoulder[i], s.elbow[i], 0.07, 0.058), 0.06);
    jacket = smin(jacket, roundCone(p, s.elbow[i], s.wrist[i] + (s.elbow[i] - s.wrist[i]) * 0.1, 0.058, 0.05), 0.03);
  }
  // The collar, up to the chin.
  jacket = smin(jacket, roundCone(p, s.neck - s.chest.y * 0.04, s.neck + s.chest.y * 0.06, 0.09, 0.075), 0.04);
  h.take(jacket, Mat::Jacket);
  // The trousers: seat, thighs, shins over the boots.
  double pants = roundBox(s.chest.local(p - (s.pelvis - s.chest.y * 0.04)) + Vec3{0, 0, 0.01}, {0.15, 0.09, 0.1}, 0.09);
  for (int i = 0; i < 2; ++i) {
    pants = smin(pants, roundCone(p, s.hip[i], s.knee[i], 0.095, 0.072), 0.07);
    pants = smin(pants, roundCone(p, s.knee[i], s.ankle[i] - (s.knee[i] - s.ankle[i]) * 0.0, 0.072, 0.07), 0.04);
  }
  h.take(pants, Mat::Pants);
  // Neck gaiter over the chin and mouth, the helmet, the goggles and their strap.
  const Vec3 q = s.head.local(p);
  h.take(length(q - Vec3{0, -0.07, 0.02}) - 0.08, Mat::Gaiter);
  const double shell = std::max(length(q - Vec3{0, 0.015, -0.01}) - 0.138, -(q.y + 0.045));
  const double strap = std::max(std::abs(length(q - Vec3{0, 0.015, -0.01}) - 0.139) - 0.006, std::abs(q.y + 0.005) - 0.022);
  const double lens = std::max({length(q - Vec3{0, 0.0, -0.01}) - 0.152, std::abs(q.y + 0.005) - 0.042, 0.03 - q.z,
                                std::abs(q.x) - 0.115});
  const double rim = std::max({length(q - Vec3{0, 0.0, -0.01}) - 0.148, std::abs(q.y + 0.005) - 0.05, 0.02 - q.z,
                               std::abs(q.x) - 0.125});
  h.take(shell, Mat::Helmet);
  h.take(std::min(strap, rim), Mat::Strap);
  h.take(lens - 0.002, Mat::Lens);
  // Gloves round the poles' grips, and the boots.
  for (int i = 0; i < 2; ++i) {
    const Vec3 along = normalize(s.fist[i] - s.wrist[i]);
    double glove = roundCone(p, s.wrist[i] - along * 0.05, s.fist[i], 0.05, 0.052);
    glove = smin(glove, length(p - (s.fist[i] + along * 0.03)) - 0.05, 0.03);
    h.take(glove, Mat::Glove);
    const Vec3 b = s.boot[i].local(p);
    double boot = roundBox(b - Vec3{0, -0.02, 0.035}, {0.05, 0.085, 0.15}, 0.04);
    boot = smin(boot, roundCone(p, s.ankle[i], s.ankle[i] + (s.knee[i] - s.ankle[i]) * 0.42, 0.075, 0.072), 0.04);
    h.take(boot, Mat::Boot);
  }
  return h;
}

// --- skis and poles ------------------------------------------------------------------

struct Ski {
  Frame f;  // origin at the boot's sole, z towards the tip, y out of the top
};

// A ski 1.76 m long and 9 cm wide, its tip and tail turned up; `base` says
// whether the nearest surface is the base.
double skiShape(Vec3 q, bool& base) {
  const double z = q.z;
  const double lift = 0.55 * std::pow(std::max(0.0, z - 0.72), 2) * 4 + 0.3 * std::pow(std::max(0.0, -z - 0.82), 2) * 4;
  const double width = 0.045 + 0.008 * std::min(1.0, std::abs(z) / 0.8);
  const double y = q.y + 0.1 - lift;
  base = y < 0;
  return roundBox({q.x, y, z}, {width, 0.009, 0.98}, 0.008) * 0.7;
}

// --- shading ---------------------------------------------------------------------------

struct Light {
  Vec3 sun;
  Vec3 sunColour{1.15, 1.08, 0.98};
  Vec3 sky{0.16, 0.24, 0.42};
  Vec3 bounce{0.42, 0.43, 0.46};  // from the snow below
};

Vec3 skyColour(Vec3 d, const Light& light) {
  const double e = std::asin(std::clamp(d.y, -1.0, 1.0));
  const Vec3 horizon{0.2, 0.36, 0.7}, zenith{0.008, 0.04, 0.2};
  Vec3 c = mix(horizon, zenith, std::pow(clamp01(e / 1.2), 0.55));
  const double glow = std::max(0.0, dot(d, light.sun));
  c = c + light.sunColour * (std::pow(glow, 16.0) * 0.25 + std::pow(glow, 3000.0) * 40);
  if (d.y < 0) c = Vec3{0.75, 0.78, 0.85};
  return c;
}

struct Scene {
  std::function<Hit(Vec3)> at;
  std::function<double(Vec3)> caster;  // what throws shadows: the athlete and the kit
  std::function<Vec3(Vec3)> background;
  Light light;
  Skeleton body;
  Vec3 jacket, pants, helmet, lensTint, boot, gloves;
  std::array<Ski, 2> skis;
  std::function<Vec3(Vec3, Vec3)> snow;  // the snow's albedo and normal bump
};

double shadow(const Scene& s, Vec3 p, Vec3 toward) {
  double res = 1, t = 0.01;
  for (int i = 0; i < 48 && t < 3; ++i) {
    const double hd = s.caster(p + toward * t);
    res = std::min(res, 12 * hd / t);
    if (res < 0.002) return 0;
    t += std::clamp(hd, 0.01, 0.2);
  }
  return clamp01(res);
}

double occlusion(const Scene& s, Vec3 p, Vec3 n) {
  double occ = 0, w = 1;
  for (int i = 1; i <= 5; ++i) {
    const double hgt = 0.02 * i * i;
    occ += w * (hgt - s.at(p + n * hgt).d) / hgt;
    w *= 0.6;
  }
  return clamp01(1 - 0.5 * occ);
}

Vec3 normalAt(const Scene& s, Vec3 p) {
  const double e = 0.0006;
  const Vec3 k1{1, -1, -1}, k2{-1, -1, 1}, k3{-1, 1, -1}, k4{1, 1, 1};
  return normalize(k1 * s.at(p + k1 * e).d + k2 * s.at(p + k2 * e).d + k3 * s.at(p + k3 * e).d +
                   k4 * s.at(p + k4 * e).d);
}

// Tilts a cloth normal by the slope of its folds.
Vec3 creased(Vec3 n, Vec3 p, double depth) {
  const double e = 0.002, f0 = folds(p);
  const Vec3 g{(folds(p + Vec3{e, 0, 0}) - f0) / e, (folds(p + Vec3{0, e, 0}) - f0) / e,
               (folds(p + Vec3{0, 0, e}) - f0) / e};
  const Vec3 t = g - n * dot(g, n);
  return normalize(n - t * depth);
}

Vec3 shade(const Scene& s, Vec3 p, Vec3 v) {
  const Hit hit = s.at(p);
  Vec3 n = normalAt(s, p);
  const Light& L = s.light;
  Vec3 albedo{0.5, 0.5, 0.5};
  double f0 = 0.04, exponent = 40, mirror = 0.3, sheen = 0;
  switch (hit.m) {
    case Mat::Jacket:
    case Mat::Pants:
    case Mat::Gaiter:
      albedo = hit.m == Mat::Jacket ? s.jacket : hit.m == Mat::Pants ? s.pants : Vec3{0.25, 0.27, 0.3};
      n = creased(n, p, 0.012);
      f0 = 0.03;
      exponent = 12;
      mirror = 0.12;
      sheen = 0.5;
      break;
    case Mat::Glove:
      albedo = s.gloves;
      n = creased(n, p * 1.6, 0.01);
      exponent = 20;
      mirror = 0.2;
      sheen = 0.4;
      break;
    case Mat::Helmet:
      albedo = s.helmet;
      f0 = 0.05;
      exponent = 400;
      mirror = 1;
      break;
    case Mat::Strap:
      albedo = {0.02, 0.02, 0.022};
      exponent = 10;
      mirror = 0.1;
      break;
    case Mat::Lens:
      albedo = {0.005, 0.005, 0.006};
      f0 = 0.6;
      exponent = 3000;
      mirror = 1;
      break;
    case Mat::Boot:
      albedo = s.boot;
      f0 = 0.05;
      exponent = 200;
      mirror = 0.8;
      break;
    case Mat::SkiTop:
    case Mat::SkiBase: {
      int nearest = length(p - s.skis[0].f.o) < length(p - s.skis[1].f.o) ? 0 : 1;
      const Vec3 q = s.skis[nearest].f.local(p);
      if (hit.m == Mat::SkiBase) {
        // A black base with a white stripe and the maker's band near the tip.
        albedo = std::abs(q.x) < 0.012 ? Vec3{0.6, 0.6, 0.6} : Vec3{0.02, 0.02, 0.025};
        if (q.z > 0.35 && q.z < 0.6) albedo = nearest == 0 ? Vec3{0.7, 0.35, 0.02} : Vec3{0.65, 0.05, 0.04};
        f0 = 0.04;
        exponent = 60;
        mirror = 0.5;
      } else {
        albedo = q.z > 0 ? Vec3{0.8, 0.8, 0.78} : Vec3{0.05, 0.1, 0.5};
        f0 = 0.05;
        exponent = 300;
        mirror = 1;
      }
      // The steel edges.
      if (std::abs(std::abs(q.x) - 0.05) < 0.004) albedo = Vec3{0.3, 0.3, 0.32};
      break;
    }
    case Mat::Metal:
      albedo = {0.3, 0.3, 0.32};
      f0 = 0.6;
      exponent = 200;
      mirror = 1;
      break;
    case Mat::Snow: {
      albedo = s.snow(p, n);
      // Crystals that catch the sun.
      if (lattice(static_cast<int>(std::floor(p.x * 400)), static_cast<int>(std::floor(p.z * 400)), 85) > 0.997)
        albedo = albedo * 6.0;
      // Crystals catch the sun.
      f0 = 0.02;
      exponent = 8;
      mirror = 0.0;
      break;
    }
  }
  const double sh = shadow(s, p + n * 0.006, L.sun);
  const double ao = hit.m == Mat::Snow ? 1.0 : occlusion(s, p, n);
  const double ndl = std::max(0.0, dot(n, L.sun));
  Vec3 diffuse = mul(albedo, L.sunColour * (ndl * sh) + L.sky * ((0.6 + 0.4 * n.y) * ao) +
                                 L.bounce * ((0.5 - 0.5 * n.y) * ao));
  const double cosv = std::max(0.0, -dot(n, v));
  // Cloth lit from behind glows at its outline.
  if (sheen > 0) {
    const double rimLight = std::pow(1 - cosv, 3) * std::max(0.0, dot(v, L.sun) * 0.5 + 0.5) * sh;
    diffuse = diffuse + mul(mix(albedo, Vec3{1, 1, 1}, 0.3), L.sunColour) * (sheen * rimLight * 1.2);
  }
  const Vec3 r = reflect(v, n);
  const double fresnel = f0 + (1 - f0) * std::pow(1 - cosv, 5);
  Vec3 env = s.background(r);
  if (hit.m == Mat::Lens) env = mul(env, s.lensTint);
  Vec3 c = diffuse * (1 - fresnel) + env * (fresnel * mirror * (r.y < 0 ? ao : 1.0));
  const Vec3 halfway = normalize(L.sun - v);
  c = c + L.sunColour * (fresnel * mirror * blinn(n, halfway, exponent) * ndl * sh);
  return c;
}

// Ray marches every pixel of the view; `depth` gets each pixel's distance
// along its ray (1e9 where only the background is seen).
Image render(const View& view, const Scene& s, int grid, double far, std::vector<float>& depth) {
  Image out(view.fullWidth(), view.fullHeight());
  depth.assign(static_cast<std::size_t>(out.width) * out.height, 1e9f);
  const double pixel = 1.0 / view.fpx;
  forRows(out.height, [&](int py) {
    for (int px = 0; px < out.width; ++px) {
      Vec3 sum;
      double nearest = 1e9;
      for (int k = 0; k < grid * grid; ++k) {
        const Vec3 dir = view.ray(px + (k % grid + 0.5) / grid, py + (k / grid + 0.5) / grid);
        double t = 0.05;
        bool hit = false;
        for (int i = 0; i < 260 && t < far; ++i) {
          const double d = s.at(view.eye + dir * t).d;
          if (d < 0.3 * t * pixel / grid) {
            hit = true;
            break;
          }
          t += d * 0.85;
        }
        if (hit) {
          sum = sum + shade(s, view.eye + dir * t, dir);
          nearest = std::min(nearest, t);
        } else {
          sum = sum + s.background(dir);
        }
      }
      const double k = 1.0 / (grid * grid);
      float* o = out.at(px, py);
      o[0] = static_cast<float>(sum.x * k);
      o[1] = static_cast<float>(sum.y * k);
      o[2] = static_cast<float>(sum.z * k);
      o[3] = 1;
      depth[static_cast<std::size_t>(py) * out.width + px] = static_cast<float>(nearest);
    }
  });
  return out;
}

// Flakes or grains in the air, each a soft disc of `colour` drawn where
// nothing nearer stands in front of it.
struct Grain {
  Vec3 at;
  double radius;
  Vec3 colour;
  double alpha;
};

void sprinkle(Image& picture, const View& view, const std::vector<float>& depth, const std::vector<Grain>& grains) {
  for (const Grain& g : grains) {
    const Vec3 d = g.at - view.eye;
    const double z = dot(d, view.forward);
    if (z < 0.1) continue;
    const double cx = view.margin + view.width / 2.0 + view.fpx * dot(d, view.right) / z;
    const double cy = view.row(g.at);
    const double r = g.radius * view.fpx / z;
    // Discs smaller than a pixel spread their light over one.
    const double drawn = std::max(r, 0.7), a = g.alpha * std::min(1.0, (r * r) / (drawn * drawn));
    const double dist = length(d);
    for (int y = static_cast<int>(cy - drawn - 1); y <= static_cast<int>(cy + drawn + 1); ++y)
      for (int x = static_cast<int>(cx - drawn - 1); x <= static_cast<int>(cx + drawn + 1); ++x) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
        if (depth[static_cast<std::size_t>(y) * picture.width + x] < dist) continue;
        const double e = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        const double cover = a * clamp01(drawn + 0.5 - e);
        if (cover <= 0) continue;
        float* o = picture.at(x, y);
        o[0] = static_cast<float>(o[0] * (1 - cover) + g.colour.x * cover);
        o[1] = static_cast<float>(o[1] * (1 - cover) + g.colour.y * cover);
        o[2] = static_cast<float>(o[2] * (1 - cover) + g.colour.z * cover);
      }
  }
}

// A seeded stream of uniform numbers.
struct Dice {
  std::uint32_t state;
  double operator()(double a, double b) {
    state = state * 1664525u + 1013904223u;
    return a + (b - a) * ((state >> 8) / double(1 << 24));
  }
};

Image cropMargin(const View& view, const Image& full) {
  Image out(view.width, view.height);
  for (int y = 0; y < view.height; ++y)
    std::copy_n(full.at(view.margin, y + view.margin), view.width * 4, out.at(0, y));
  return out;
}

}  // namespace

Image skiJump(int width, int height) {
  const photo::Camera lens{28, 36, 4, 8};
  const View view = look({0, 0, 0}, {0.9, 1.75, 4}, lens, width, height, 0);
  Scene s;
  s.light.sun = normalize({0.2, 1.3, 1.05});
  s.jacket = {0.62, 0.09, 0.02};
  s.pants = {0.02, 0.025, 0.04};
  s.helmet = {0.75, 0.75, 0.74};
  s.lensTint = {1.0, 0.55, 0.12};
  s.boot = {0.03, 0.03, 0.035};
  s.gloves = {0.02, 0.02, 0.022};
  s.background = [&](Vec3 d) { return skyColour(d, s.light); };

  // The skier, travelling to the right and a little towards the lens, knees
  // drawn up over parallel skis, arms out for balance.
  const Vec3 travel = normalize({1, 0.22, -0.25});
  Pose pose;
  pose.pelvis = {-0.62, 2.88, 4.9};
  pose.facing = normalize(travel + Vec3{0, -0.1, -0.55});
  pose.spine = normalize(Vec3{0, 1, 0} + travel * 0.25);
  pose.headUp = normalize(Vec3{0, 1, 0} + travel * 0.1);
  const Vec3 left = normalize(cross(pose.spine, pose.facing));
  const Vec3 fwd = normalize(pose.facing - pose.spine * dot(pose.facing, pose.spine));
  const Vec3 up = pose.spine;
  for (int i = 0; i < 2; ++i) {
    const double sd = i == 0 ? 1 : -1;
    pose.upperArm[i] = left * (sd * 0.75) + up * -0.45 + fwd * 0.45;
    pose.forearm[i] = left * (sd * 0.45) + up * 0.05 + fwd * 0.9;
    pose.hand[i] = pose.forearm[i] + fwd * 0.2;
    pose.thigh[i] = fwd * 0.85 + up * -0.35 + left * (sd * 0.12);
    pose.shin[i] = fwd * -0.25 + up * -1 + left * (sd * 0.02);
    pose.foot[i] = normalize(travel + Vec3{0, 0.38, -0.55} + left * (sd * 0.04));
  }
  pose.thigh[1] = pose.thigh[1] + up * 0.15;
  pose.upperArm[1] = pose.upperArm[1] + up * 0.3;
  s.body = build(pose);
  for (int i = 0; i < 2; ++i) {
    const Skeleton& b = s.body;
    const Vec3 sole = b.ankle[i] - b.boot[i].y * 0.1;
    s.skis[static_cast<std::size_t>(i)].f = frameAlong(sole, b.boot[i].z, b.boot[i].y);
  }
  // Poles held out, baskets down and behind.
  std::array<std::array<Vec3, 2>, 2> poles;
  for (int i = 0; i < 2; ++i) {
    const Vec3 grip = s.body.fist[i];
    const Vec3 dir = normalize(up * -1.0 + fwd * -0.35 + left * ((i == 0 ? 1 : -1) * 0.3));
    poles[static_cast<std::size_t>(i)] = {grip + dir * -0.08, grip + dir * 1.12};
  }
  // The kicker's lip along the bottom: a snowy ridge, higher to the right.
  const auto ridge = [](double x, double z) {
    const double crest = 0.3 + 0.085 * x + 0.03 * std::sin(x * 1.3) + 0.05 * fbm(x * 1.2, 0.3, 81, 4) +
                         0.006 * fbm(x * 9, z * 9, 82, 3);
    const double dz = z - 3.0;
    return crest - 0.35 * dz * dz - (dz < 0 ? 0.0 : 0.2 * dz);
  };
  s.snow = [](Vec3 p, Vec3) {
    const double k = 0.93 + 0.07 * fbm(p.x * 3, p.z * 3, 83, 4);
    return Vec3{0.86, 0.89, 0.93} * k;
  };
  const auto athlete = [&](Vec3 p) {
    Hit h = person(s.body, p);
    for (int i = 0; i < 2; ++i) {
      const Vec3 q = s.skis[static_cast<std::size_t>(i)].f.local(p);
      if (std::abs(q.z) < 1.3 && std::abs(q.x) < 0.3 && std::abs(q.y) < 0.6) {
        bool base = false;
        const double d = skiShape(q, base);
        h.take(d, base ? Mat::SkiBase : Mat::SkiTop);
      } else {
        h.take(std::max({std::abs(q.z) - 1.2, std::abs(q.x) - 0.2, std::abs(q.y) - 0.5}), Mat::SkiTop);
      }
      const auto& pole = poles[static_cast<std::size_t>(i)];
      double pd = capsule(p, pole[0], pole[1], 0.009);
      const Vec3 pd2 = normalize(pole[1] - pole[0]);
      const Vec3 basket = pole[1] - pd2 * 0.09;
      pd = std::min(pd, std::max(std::abs(dot(p - basket, pd2)) - 0.006, length((p - basket) - pd2 * dot(p - basket, pd2)) - 0.05));
      h.take(pd, Mat::Metal);
    }
    return h;
  };
  s.caster = [&](Vec3 p) { return athlete(p).d; };
  s.at = [&](Vec3 p) {
    Hit h = athlete(p);
    h.take((p.y - ridge(p.x, p.z) - 0.005 * fbm(p.x * 30, p.z * 30, 84, 2)) * 0.5, Mat::Snow);
    return h;
  };
  std::vector<float> depth;
  Image picture = render(view, s, 2, 40, depth);

  // Snow thrown off the tails at the lip, trailing back along the flight.
  std::vector<Grain> grains;
  Dice dice{401};
  for (int i = 0; i < 2; ++i) {
    const Frame& f = s.skis[static_cast<std::size_t>(i)].f;
    const Vec3 tail = f.o - f.z * 0.9 - f.y * 0.1;
    for (int k = 0; k < 4000; ++k) {
      const double back = std::pow(dice(0, 1), 1.6) * 1.6;
      const Vec3 spread{dice(-1, 1), dice(-1, 1), dice(-1, 1)};
      const Vec3 at = tail - travel * back + Vec3{0, -0.25, 0} * (back * back) + spread * (0.03 + 0.22 * back);
      const double size = std::pow(dice(0, 1), 4) * 0.012 + 0.001;
      // Grains face the sun or the sky: white or the blue of the shade.
      const Vec3 colour = mix(Vec3{0.42, 0.52, 0.72}, Vec3{1.15, 1.12, 1.08}, std::pow(dice(0, 1), 0.7));
      grains.push_back({at, size, colour, std::clamp(0.9 - back * 0.4, 0.12, 0.9)});
    }
  }
  sprinkle(picture, view, depth, grains);
  return cropMargin(view, picture);
}

}  // namespace lumenary::artwork::athletes
