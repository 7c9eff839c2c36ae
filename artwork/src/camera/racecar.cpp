#include "racecar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "draw.h"
#include "raymarch.h"
#include "vec3.h"

namespace lumenary::artwork::racecar {
namespace {

using photo::Image;
using namespace raymarch;
constexpr double pi = std::numbers::pi;

// --- the car as a distance field -------------------------------------------------

enum class Mat { Paint, Accent, Carbon, Floor, Tyre, Rim, Helmet, Cockpit, Inlet, Lamp };

struct Car {
  Vec3 at;                   // the ground under the middle of the wheelbase
  Vec3 forward{1, 0, 0};     // horizontal heading
  double roll = 0;           // body roll on the springs, + lowers the car's left side
  double pitch = 0;          // + lifts the nose
  double steer = 0;          // front wheels turned, + to the car's left
  double spinFrom = 0;       // the wheels' turn through the exposure, radians
  double spinTo = 0;
  Vec3 paint{0.5, 0.02, 0.015};
  Vec3 accent{0.78, 0.78, 0.76};
  Vec3 helmet{0.85, 0.62, 0.02};
  [[nodiscard]] Vec3 left() const { return {-forward.z, 0, forward.x}; }
  // World points and directions in the car's frame and back.
  [[nodiscard]] Vec3 local(Vec3 p) const {
    const Vec3 d = p - at;
    return {dot(d, forward), d.y, dot(d, left())};
  }
  [[nodiscard]] Vec3 localDir(Vec3 d) const { return {dot(d, forward), d.y, dot(d, left())}; }
};

struct Hit {
  double d = 1e9;
  Mat m = Mat::Paint;
  void take(double dist, Mat mat) {
    if (dist < d) {
      d = dist;
      m = mat;
    }
  }
};

// A flat plate (wing element) centred at c, tilted by `angle` about the
// lateral axis.
double plate(Vec3 p, Vec3 c, Vec3 half, double angle, double r) { return roundBox(rotZ(p - c, -angle), half, r); }

constexpr double kWheelRadius = 0.36;
constexpr double kFrontAxle = 1.8, kRearAxle = -1.8;
constexpr double kFrontTrack = 0.8, kRearTrack = 0.76;
constexpr double kFrontHalfWidth = 0.15, kRearHalfWidth = 0.2;

// The body in its own frame, rolled and pitched on the springs.
Hit body(Vec3 p) {
  Hit h;
  const Vec3 q{p.x, p.y, std::abs(p.z)};
  // Tub, nose and the raised sides round the cockpit.
  double shell = roundBox(p - Vec3{0.3, 0.40, 0}, {0.85, 0.16, 0.27}, 0.12);
  shell = smin(shell, roundBox(p - Vec3{0.22, 0.52, 0}, {0.42, 0.15, 0.27}, 0.12), 0.1);
  const Vec3 pn{p.x, (p.y - 0.33) * 1.35 + 0.33, p.z * 0.95};
  shell = smin(shell, roundCone(pn, {1.1, 0.44, 0}, {2.62, 0.25, 0}, 0.2, 0.06) / 1.35, 0.18);
  // Sidepods, flattened, narrowing into the waist at the back.
  {
    // A box whose sides draw in towards the back: full at the intakes, a
    // narrow waist at the gearbox.
    const double t = smoothstep(0.55, -1.2, q.x);
    const double zc = mix(0.5, 0.27, t), hz = mix(0.2, 0.06, t);
    const double top = mix(0.56, 0.4, t), bottom = mix(0.17, 0.12, t);
    const double pod = roundBox(Vec3{q.x + 0.3, q.y - (top + bottom) / 2, q.z - zc}, {0.9, (top - bottom) / 2, hz},
                                mix(0.09, 0.05, t));
    shell = smin(shell, pod * 0.85, 0.16);
  }
  // Engine cover, airbox above the driver's head, gearbox.
  shell = smin(shell, roundCone(p, {-0.35, 0.66, 0}, {-1.85, 0.42, 0}, 0.21, 0.09), 0.2);
  shell = smin(shell, roundCone(p, {-0.18, 0.93, 0}, {-0.6, 0.74, 0}, 0.11, 0.19), 0.14);
  shell = smin(shell, roundCone(p, {-1.6, 0.36, 0}, {-2.3, 0.32, 0}, 0.12, 0.06), 0.1);
  // The fin along the engine cover.
  shell = smin(shell, roundBox(rotZ(p - Vec3{-1.05, 0.72, 0}, 0.16), {0.7, 0.1, 0.006}, 0.005), 0.02);
  // The sidepods' intakes and the airbox's mouth, cut in dark.
  const double intake = roundBox(q - Vec3{0.72, 0.39, 0.5}, {0.1, 0.09, 0.13}, 0.05);
  const double mouth = length((p - Vec3{-0.1, 0.95, 0}) * 1.0) - 0.075;
  // The cockpit opening.
  const double hole = roundBox(p - Vec3{0.47, 0.8, 0}, {0.36, 0.18, 0.19}, 0.08);
  double cut = smax(shell, -hole, 0.03);
  if (-hole >= shell - 0.002 && cut < 0.05) {
    h.take(cut, Mat::Cockpit);
  } else {
    double d = smax(cut, -intake, 0.02);
    d = smax(d, -mouth, 0.01);
    if (-intake >= cut - 0.002 || -mouth >= cut - 0.002)
      h.take(d, Mat::Inlet);
    else
      h.take(d, p.y < 0.2 ? Mat::Carbon : Mat::Paint);
  }
  // The floor.
  h.take(roundBox(p - Vec3{-0.35, 0.065, 0}, {1.35, 0.018, 0.7}, 0.01), Mat::Floor);
  // The driver's helmet and the halo round it.
  h.take(length(p - Vec3{0.2, 0.74, 0}) - 0.125, Mat::Helmet);
  double halo = capsule(p, {0.98, 0.58, 0}, {0.82, 0.86, 0}, 0.03);
  halo = std::min(halo, capsule(q, {0.82, 0.86, 0}, {0.6, 0.88, 0.19}, 0.03));
  halo = std::min(halo, capsule(q, {0.6, 0.88, 0.19}, {0.28, 0.87, 0.26}, 0.03));
  halo = std::min(halo, capsule(q, {0.28, 0.87, 0.26}, {0.04, 0.82, 0.27}, 0.03));
  halo = std::min(halo, capsule(q, {0.04, 0.82, 0.27}, {-0.02, 0.64, 0.29}, 0.035));
  h.take(halo, Mat::Carbon);
  // Mirrors on their stalks.
  h.take(std::min(roundBox(q - Vec3{0.66, 0.8, 0.45}, {0.05, 0.035, 0.09}, 0.025),
                  capsule(q, {0.66, 0.8, 0.4}, {0.6, 0.62, 0.3}, 0.012)),
         Mat::Paint);
  // Front wing: the main plane, two flaps, endplates, pylons under the nose.
  double fw = plate(q, {2.5, 0.1, 0}, {0.2, 0.016, 0.95}, 0.08, 0.012);
  fw = std::min(fw, plate(q, {2.36, 0.16, 0.56}, {0.11, 0.012, 0.38}, 0.45, 0.01));
  fw = std::min(fw, plate(q, {2.25, 0.23, 0.6}, {0.08, 0.01, 0.34}, 0.8, 0.008));
  fw = std::min(fw, capsule(q, {2.3, 0.26, 0.05}, {2.36, 0.11, 0.1}, 0.018));
  h.take(fw, Mat::Carbon);
  h.take(roundBox(q - Vec3{2.42, 0.15, 0.96}, {0.26, 0.07, 0.008}, 0.006), Mat::Paint);
  // Rear wing: main plane and flap between endplates, the beam wing, the pillar.
  double rw = plate(q, {-2.12, 0.84, 0}, {0.15, 0.02, 0.48}, -0.2, 0.015);
  rw = std::min(rw, plate(q, {-2.02, 0.935, 0}, {0.09, 0.012, 0.48}, -0.6, 0.01));
  rw = std::min(rw, plate(q, {-2.05, 0.42, 0}, {0.1, 0.014, 0.38}, -0.25, 0.01));
  rw = std::min(rw, capsule(p, {-1.9, 0.4, 0}, {-2.1, 0.84, 0}, 0.025));
  h.take(rw, Mat::Carbon);
  h.take(roundBox(q - Vec3{-2.08, 0.72, 0.49}, {0.22, 0.25, 0.012}, 0.008), Mat::Paint);
  h.take(roundBox(p - Vec3{-2.32, 0.3, 0}, {0.02, 0.035, 0.05}, 0.01), Mat::Lamp);
  return h;
}

// The wishbones, push rods and track rods from the body to the uprights.
double suspension(Vec3 p) {
  const Vec3 q{p.x, p.y, std::abs(p.z)};
  const double r = 0.013;
  double d = capsule(q, {1.52, 0.5, 0.22}, {1.78, 0.5, 0.64}, r);
  d = std::min(d, capsule(q, {2.05, 0.47, 0.2}, {1.78, 0.5, 0.64}, r));
  d = std::min(d, capsule(q, {1.42, 0.22, 0.22}, {1.82, 0.2, 0.66}, r));
  d = std::min(d, capsule(q, {2.1, 0.24, 0.16}, {1.82, 0.2, 0.66}, r));
  d = std::min(d, capsule(q, {1.96, 0.36, 0.22}, {1.95, 0.34, 0.66}, r));
  d = std::min(d, capsule(q, {1.8, 0.22, 0.62}, {1.55, 0.5, 0.24}, r));
  d = std::min(d, capsule(q, {-1.55, 0.5, 0.28}, {-1.8, 0.52, 0.54}, r));
  d = std::min(d, capsule(q, {-2.02, 0.5, 0.2}, {-1.8, 0.52, 0.54}, r));
  d = std::min(d, capsule(q, {-1.5, 0.2, 0.28}, {-1.8, 0.18, 0.56}, r));
  d = std::min(d, capsule(q, {-2.05, 0.22, 0.2}, {-1.8, 0.18, 0.56}, r));
  return d;
}

struct WheelAt {
  Vec3 hub;
  double steer;
  double halfWidth;
};

WheelAt wheel(const Car& car, int i) {
  const bool front = i < 2;
  const double side = (i % 2 == 0) ? 1 : -1;
  return {{front ? kFrontAxle : kRearAxle, kWheelRadius - 0.004, side * (front ? kFrontTrack : kRearTrack)},
          front ? car.steer : 0.0, front ? kFrontHalfWidth : kRearHalfWidth};
}

// The point in the wheel's own frame: x forward, y up, z along the axle
// (+ outwards, away from the car).
Vec3 inWheel(const WheelAt& w, Vec3 p) {
  Vec3 q = rotY(p - w.hub, -w.steer);
  if (w.hub.z < 0) q.z = -q.z;
  return q;
}

// A tyre and its rim in the wheel's frame.
Hit wheelShape(Vec3 q, double halfWidth) {
  Hit h;
  const double rho = std::hypot(q.x, q.y);
  // The tyre: an annulus with rounded shoulders, its sidewall bulging a little.
  const double inner = 0.232;
  const double bulge = 0.008 * std::sin(clamp01((rho - inner) / (kWheelRadius - inner)) * pi);
  const double cr = (kWheelRadius + inner) / 2, hr = (kWheelRadius - inner) / 2;
  const double dx = std::abs(rho - cr) - hr + 0.055, dz = std::abs(q.z) - halfWidth - bulge + 0.055;
  const double tyre = std::hypot(std::max(dx, 0.0), std::max(dz, 0.0)) + std::min(std::max(dx, dz), 0.0) - 0.055;
  h.take(tyre, Mat::Tyre);
  // The rim, its face set back from the sidewall, the hub nut standing out.
  const double face = halfWidth - 0.05;
  double rim = std::max(rho - inner - 0.004, std::abs(q.z - 0.0) - face);
  rim = std::min(rim, std::max(rho - 0.055, std::abs(q.z) - (halfWidth - 0.015)));
  h.take(rim, Mat::Rim);
  return h;
}

Hit carAt(const Car& car, Vec3 p) {
  Hit h;
  // Far from the car's box, the distance to the box is enough.
  const double box = roundBox(p - Vec3{0.2, 0.52, 0}, {2.62, 0.56, 1.16}, 0.02);
  if (box > 0.2) {
    h.d = box;
    return h;
  }
  const Vec3 pivot{0, 0.3, 0};
  const Vec3 b = rotX(rotZ(p - pivot, -car.pitch), -car.roll) + pivot;
  h = body(b);
  h.take(suspension(b), Mat::Carbon);
  for (int i = 0; i < 4; ++i) {
    const WheelAt w = wheel(car, i);
    // Away from a wheel its box is a safe under-estimate of the distance.
    const double near = roundBox(p - w.hub, {0.38, 0.38, 0.28}, 0.0);
    if (near > 0.05) {
      h.take(near, Mat::Tyre);
      continue;
    }
    const Hit wh = wheelShape(inWheel(w, p), w.halfWidth);
    h.take(wh.d, wh.m);
  }
  return h;
}

double carDistance(const Car& car, Vec3 p) { return carAt(car, p).d; }

Vec3 carNormal(const Car& car, Vec3 p) {
  const double e = 0.0007;
  const Vec3 k1{1, -1, -1}, k2{-1, -1, 1}, k3{-1, 1, -1}, k4{1, 1, 1};
  return normalize(k1 * carDistance(car, p + k1 * e) + k2 * carDistance(car, p + k2 * e) +
                   k3 * carDistance(car, p + k3 * e) + k4 * carDistance(car, p + k4 * e));
}

// --- light ------------------------------------------------------------------------

struct Light {
  Vec3 sun;  // towards the sun, in the car's frame (the frame only turns about y)
  Vec3 sunColour{1.05, 0.99, 0.9};
  Vec3 skyColour{0.2, 0.25, 0.34};
  Vec3 bounce{0.07, 0.068, 0.06};
};

// What the car's surfaces reflect: sky, the sun, the trackside band of
// stands and trees along the horizon, the ground. `rough` widens the edges.
Vec3 environment(Vec3 d, double rough, const Light& light) {
  const double w = 0.004 + rough;
  const Vec3 horizonSky{0.7, 0.78, 0.9}, zenith{0.16, 0.3, 0.7};
  Vec3 sky = mix(horizonSky, zenith, std::pow(clamp01((d.y - 0.05) / 0.7), 0.6));
  // A few soft clouds.
  const double az = std::atan2(d.x, d.z);
  const double cloud = smoothstep(0.55, 0.8, fbm(az * 3 + 7, d.y * 9, 17, 4)) * smoothstep(0.04, 0.2, d.y);
  sky = mix(sky, Vec3{0.95, 0.95, 0.97}, cloud * 0.7);
  const double glow = std::max(0.0, dot(d, light.sun));
  sky = sky + light.sunColour * (std::pow(glow, 400.0) * 30 * (1 - rough * 4) + std::pow(glow, 8.0) * 0.15);
  const Vec3 band = mix(Vec3{0.05, 0.055, 0.045}, Vec3{0.12, 0.11, 0.1}, noise(az * 70, 0.5, 5));
  const Vec3 ground = mix(Vec3{0.045, 0.045, 0.05}, Vec3{0.085, 0.09, 0.07}, smoothstep(-0.25, 0, d.y));
  Vec3 c = mix(band, sky, smoothstep(0.045 - w, 0.045 + w, d.y));
  c = mix(ground, c, smoothstep(-w, w, d.y));
  return c;
}

// A soft shadow: how much of the sun a point sees past the car.
double softShadow(const Car& car, Vec3 p, Vec3 toward, double k = 10) {
  double res = 1, t = 0.005;
  for (int i = 0; i < 56 && t < 4; ++i) {
    const double hd = carDistance(car, p + toward * t);
    res = std::min(res, k * hd / t);
    if (res < 0.002) return 0;
    t += std::clamp(hd, 0.008, 0.25);
  }
  return clamp01(res);
}

double occlusion(const Car& car, Vec3 p, Vec3 n) {
  double occ = 0, w = 1;
  for (int i = 1; i <= 5; ++i) {
    const double hgt = 0.018 * i * i;
    occ += w * (hgt - carDistance(car, p + n * hgt)) / hgt;
    w *= 0.6;
  }
  return clamp01(1 - 0.45 * occ);
}

// A strip of lettering round the tyre's sidewall: 1 where a letter's stroke is.
// (A decal on the bodywork is the same: one word across the strip.)
struct Lettering {
  int w = 1024, h = 40;
  std::vector<unsigned char> px;
  // `slant` leans the letters forward, as racing lettering often is.
  Lettering(const char* words, int repeats, int width, int height, double slant) : w(width), h(height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* c = cairo_create(s);
    useFont(c, Font::SansExtraBold, h * 0.85);
    cairo_text_extents_t e;
    cairo_text_extents(c, words, &e);
    for (int i = 0; i < repeats; ++i) {
      cairo_save(c);
      cairo_translate(c, (i + 0.5) * w / repeats, h / 2.0);
      cairo_matrix_t shear;
      cairo_matrix_init(&shear, 1, 0, -slant, 1, 0, 0);
      cairo_transform(c, &shear);
      cairo_move_to(c, -e.width / 2 - e.x_bearing, -e.y_bearing - e.height / 2);
      cairo_show_text(c, words);
      cairo_restore(c);
    }
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    px.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * w + x] = data[y * stride + x];
    cairo_destroy(c);
    cairo_surface_destroy(s);
  }
  [[nodiscard]] double at(double u, double v, bool wrap = true) const {
    if (v < 0 || v >= 1 || (!wrap && (u < 0 || u >= 1))) return 0;
    int x = static_cast<int>(u * w) % w;
    if (x < 0) x += w;
    return px[static_cast<int>(v * h) * w + x] / 255.0;
  }
};

const Lettering& lettering() {
  static const Lettering strip("LUMENARY  RACING", 2, 1024, 40, 0.0);
  return strip;
}

const Lettering& sponsor() {
  static const Lettering strip("LUMENARY", 1, 512, 80, 0.25);
  return strip;
}

const Lettering& number() {
  static const Lettering strip("27", 1, 160, 120, 0.25);
  return strip;
}

// The surface of a wheel at angle `a` round the hub (measured in the tyre's
// own rotating frame): its albedo, and whether it is the open gap between
// spokes (seen through to the dark brake).
Vec3 wheelAlbedo(Mat m, double rho, double a, double zOut, double halfWidth, double& gloss) {
  if (m == Mat::Tyre) {
    gloss = 0.0;
    if (std::abs(zOut) > halfWidth - 0.06 && rho < 0.34) {
      // The sidewall: a coloured ring and the maker's lettering.
      if (rho > 0.258 && rho < 0.27) return {0.6, 0.45, 0.02};
      const double letter = lettering().at(a / (2 * pi), (0.322 - rho) / 0.03);
      if (letter <= 0) return {0.03, 0.03, 0.032};
      return mix(Vec3{0.03, 0.03, 0.032}, Vec3{0.55, 0.55, 0.54}, letter);
    }
    return {0.035, 0.034, 0.033};
  }
  // Ten spokes on the rim; the gaps between show the dark inside.
  gloss = 1.0;
  if (rho > 0.2 || rho < 0.07) return {0.06, 0.06, 0.065};
  const double spoke = std::cos(10 * a);
  if (spoke < 0.45) {
    gloss = 0.0;
    return {0.008, 0.008, 0.009};
  }
  return {0.05, 0.05, 0.055};
}

// The colour of the car's paint at a point of its body frame: the base
// colour, a white flash along the sidepods and cover, a white nose tip.
Mat livery(Vec3 b, Mat m) {
  if (m != Mat::Paint) return m;
  if (b.x > 2.3) return Mat::Accent;
  const double line = 0.5 - 0.1 * b.x;
  if (b.x < 0.7 && b.x > -1.7 && b.y > line - 0.035 && b.y < line + 0.035) return Mat::Accent;
  return m;
}

// Shades a point of the car seen along `v` (unit, from the eye), in the car's frame.
Vec3 shadeCar(const Car& car, Vec3 p, Vec3 v, const Light& light) {
  const Hit hit = carAt(car, p);
  const Vec3 n = carNormal(car, p);
  const Vec3 pivot{0, 0.3, 0};
  const Vec3 b = rotX(rotZ(p - pivot, -car.pitch), -car.roll) + pivot;
  Mat m = livery(b, hit.m);
  Vec3 albedo{0.5, 0.5, 0.5};
  double f0 = 0.04, exponent = 1500, rough = 0.0, mirror = 1.0;
  switch (m) {
    case Mat::Paint:
      albedo = car.paint;
      // The sponsor's name along the sidepods and the number on the nose.
      // Both read from the car's tail to its nose on the right side and
      // from the nose back on the left.
      if ((b.z > 0 ? n.z : -n.z) > 0.5) {  // only on the outward faces
        const double u = b.z > 0 ? (0.55 - b.x) / 1.25 : (b.x + 0.7) / 1.25;
        const double word = std::abs(b.z) > 0.3 ? sponsor().at(u, (0.43 - b.y) / 0.17, false) : 0.0;
        const double un = b.z > 0 ? (-0.28 - b.x) / 0.5 : (b.x + 0.78) / 0.5;
        const double digits = number().at(un, (0.86 - b.y) / 0.26, false);
        // The sponsor again across the rear wing's endplates.
        const double ue = b.z > 0 ? (-1.85 - b.x) / 0.46 : (b.x + 2.31) / 0.46;
        const double plate = b.x < -1.84 && std::abs(b.z) > 0.46 ? sponsor().at(ue, (0.93 - b.y) / 0.13, false) : 0.0;
        albedo = mix(albedo, car.accent, std::max({word, digits, plate}));
      }
      break;
    case Mat::Accent:
      albedo = car.accent;
      break;
    case Mat::Carbon:
      albedo = {0.022, 0.022, 0.024};
      f0 = 0.045;
      exponent = 300;
      rough = 0.06;
      break;
    case Mat::Helmet: {
      const Vec3 hd = normalize(b - Vec3{0.2, 0.74, 0});
      albedo = car.helmet;
      if (hd.x > 0.35 && hd.y > -0.25 && hd.y < 0.3) {  // the visor
        albedo = {0.004, 0.004, 0.006};
        f0 = 0.12;
        exponent = 3000;
      } else if (hd.y > 0.55 || std::abs(hd.z) < 0.12) {
        albedo = car.paint;
      }
      break;
    }
    case Mat::Floor:
      albedo = {0.015, 0.015, 0.016};
      f0 = 0.02;
      rough = 0.3;
      exponent = 20;
      mirror = 0.3;
      break;
    case Mat::Cockpit:
      albedo = {0.012, 0.012, 0.014};
      f0 = 0.02;
      rough = 0.2;
      exponent = 10;
      break;
    case Mat::Inlet:
      albedo = {0.004, 0.004, 0.004};
      f0 = 0.02;
      rough = 0.3;
      exponent = 10;
      break;
    case Mat::Lamp:
      albedo = {0.5, 0.02, 0.01};
      break;
    case Mat::Tyre:
    case Mat::Rim: {
      // Average the wheel's face over its turn through the exposure.
      int nearest = 0;
      double best = 1e9;
      for (int i = 0; i < 4; ++i) {
        const double d = length(p - wheel(car, i).hub);
        if (d < best) {
          best = d;
          nearest = i;
        }
      }
      const WheelAt w = wheel(car, nearest);
      const Vec3 q = inWheel(w, p);
      const double rho = std::hypot(q.x, q.y), a0 = std::atan2(q.y, q.x);
      Vec3 sum;
      double gloss = 0, glossSum = 0;
      const int samples = car.spinTo - car.spinFrom > 0.01 ? 24 : 1;
      for (int s = 0; s < samples; ++s) {
        const double a = a0 + car.spinFrom + (car.spinTo - car.spinFrom) * (s + 0.5) / samples;
        sum = sum + wheelAlbedo(m, rho, a, q.z, w.halfWidth, gloss);
        glossSum += gloss;
      }
      albedo = sum * (1.0 / samples);
      if (m == Mat::Tyre) {
        f0 = 0.02;
        exponent = 10;
        rough = 0.4;
        mirror = 0.25;
        // The tread scuffed by the track.
        albedo = albedo * (0.92 + 0.16 * noise(a0 * 240, q.z * 90, 9));
      } else {
        mirror = glossSum / samples;
        f0 = 0.3;
        exponent = 120;
        rough = 0.05;
      }
      break;
    }
  }
  const double shadow = softShadow(car, p + n * 0.004, light.sun);
  const double ao = occlusion(car, p, n);
  const double ndl = std::max(0.0, dot(n, light.sun));
  const Vec3 diffuse = mul(albedo, light.sunColour * (ndl * shadow) + light.skyColour * ((0.6 + 0.4 * n.y) * ao) +
                                       light.bounce * ((0.5 - 0.5 * n.y) * ao));
  const Vec3 r = reflect(v, n);
  const double cosv = std::max(0.0, -dot(n, v));
  const double fresnel = f0 + (1 - f0) * std::pow(1 - cosv, 5);
  // Reflections low on the car see the car itself and the ground under it.
  const double reflAo = r.y < 0 ? ao * ao : mix(ao, 1.0, 0.5);
  Vec3 c = diffuse * (1 - fresnel) + environment(r, rough, light) * (fresnel * mirror * reflAo);
  const Vec3 halfway = normalize(light.sun - v);
  c = c + light.sunColour * (fresnel * mirror * blinn(n, halfway, exponent) * ndl * shadow);
  if (m == Mat::Paint || m == Mat::Accent)  // metallic flake under the clear coat
    c = c + mul(albedo, light.sunColour) * (0.25 * blinn(n, halfway, 60) * ndl * shadow);
  return c;
}

// Renders the car over transparent pixels: several rays a pixel, each marched
// through the car's box.
Image renderCar(const View& view, const Car& car, const Light& light, int grid) {
  Image out(view.fullWidth(), view.fullHeight());
  // The car's box on the picture, to march only the rays that may meet it.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (int i = 0; i < 8; ++i) {
    const Vec3 l{i & 1 ? 2.9 : -2.5, i & 2 ? 1.1 : -0.02, i & 4 ? 1.2 : -1.2};
    const Vec3 w = car.at + car.forward * l.x + Vec3{0, l.y, 0} + car.left() * l.z;
    const Vec3 d = w - view.eye;
    const double z = dot(d, view.forward);
    x0 = std::min(x0, view.margin + view.width / 2.0 + view.fpx * dot(d, view.right) / z);
    x1 = std::max(x1, view.margin + view.width / 2.0 + view.fpx * dot(d, view.right) / z);
    y0 = std::min(y0, view.row(w));
    y1 = std::max(y1, view.row(w));
  }
  const int px0 = std::max(0, static_cast<int>(x0) - 2), px1 = std::min(out.width, static_cast<int>(x1) + 2);
  const int py0 = std::max(0, static_cast<int>(y0) - 2), py1 = std::min(out.height, static_cast<int>(y1) + 2);
  const Vec3 eye = car.local(view.eye);
  const double pixel = 1.0 / view.fpx;
  const auto ray = [&](double sx, double sy) {
    const Vec3 dir = car.localDir(view.ray(sx, sy));
    // Enter the box round the car.
    double tn = 0, tf = 1e9;
    const double lo[3] = {-2.5, -0.02, -1.2}, hi[3] = {2.9, 1.1, 1.2};
    const double o[3] = {eye.x, eye.y, eye.z}, dd[3] = {dir.x, dir.y, dir.z};
    bool miss = false;
    for (int k = 0; k < 3 && !miss; ++k) {
      if (std::abs(dd[k]) < 1e-12) {
        miss = o[k] < lo[k] || o[k] > hi[k];
        continue;
      }
      double ta = (lo[k] - o[k]) / dd[k], tb = (hi[k] - o[k]) / dd[k];
      if (ta > tb) std::swap(ta, tb);
      tn = std::max(tn, ta);
      tf = std::min(tf, tb);
      miss = tn > tf;
    }
    if (miss) return RaySample{};
    double t = tn;
    for (int i = 0; i < 220 && t < tf; ++i) {
      const double d = carDistance(car, eye + dir * t);
      if (d < 0.25 * t * pixel / grid) return RaySample{shadeCar(car, eye + dir * t, dir, light), t, true};
      t += d * 0.9;
    }
    return RaySample{};
  };
  supersample(px0, py0, px1, py1, grid, ray, [&](int px, int py, const PixelSamples& got) {
    if (got.hits == 0) return;
    const double k = 1.0 / (grid * grid);
    float* o = out.at(px, py);
    o[0] = static_cast<float>(got.sum.x * k);
    o[1] = static_cast<float>(got.sum.y * k);
    o[2] = static_cast<float>(got.sum.z * k);
    o[3] = static_cast<float>(got.hits * k);
  });
  return out;
}

// How much light the ground keeps at a world point next to the car: the
// car's soft shadow and the darkness under its floor.
double groundLight(const Car& car, const Light& light, Vec3 world, double& sky) {
  sky = 1;
  const Vec3 p = car.local(world);
  if (p.x < -4.5 || p.x > 5 || std::abs(p.z) > 3.5) return 1;
  double occ = 0;
  for (const double hgt : {0.03, 0.1, 0.25, 0.5}) occ += std::max(0.0, hgt - carDistance(car, p + Vec3{0, hgt, 0})) / hgt;
  sky = clamp01(1 - 0.32 * occ);
  return softShadow(car, p + Vec3{0, 0.002, 0}, light.sun, 6);
}

// --- the trackside ------------------------------------------------------------------

Vec3 asphalt(double x, double z, double footprint) {
  // Aggregate grains finer than a pixel average out; coarser patches stay.
  const double fine = footprint < 0.01 ? (noise(x * 140, z * 140, 3) - 0.5) * 0.35 : 0;
  const double patches = (fbm(x * 0.6, z * 0.6, 4, 4) - 0.5) * 0.35;
  const double k = 1 + fine + patches + (noise(x * 18, z * 18, 8) - 0.5) * 0.18;
  return Vec3{0.085, 0.085, 0.088} * k;
}

Vec3 grass(double x, double z) {
  const double k = 0.65 + 0.6 * fbm(x * 1.5, z * 1.5, 11, 4) + 0.3 * noise(x * 12, z * 12, 12) +
                   0.15 * noise(x * 40, z * 40, 13);
  return Vec3{0.05, 0.1, 0.025} * k;
}

// The ground of the shot as a picture layer, lit by the sun with the car's
// shadow on it, and the depth of each row.
struct Ground {
  std::function<Vec3(double x, double z, double footprint)> albedo;
};

Image renderGround(const View& view, const Car& car, const Light& worldSunLight, const Light& carLight,
                   const Ground& ground, bool withShadow, Image* shadowOut, double hiddenBeyond) {
  Image out(view.fullWidth(), view.fullHeight());
  if (shadowOut) *shadowOut = Image(view.fullWidth(), view.fullHeight());
  forRows(out.height, [&](int py) {
    for (int px = 0; px < out.width; ++px) {
      const Vec3 d = view.ray(px + 0.5, py + 0.5);
      if (d.y > -1e-5) continue;
      const double t = -view.eye.y / d.y;
      const Vec3 g = view.eye + d * t;
      if (g.z > hiddenBeyond) continue;
      const double footprint = t / view.fpx;
      const Vec3 a = ground.albedo(g.x, g.z, footprint);
      double sky = 1;
      const double sun = groundLight(car, carLight, g, sky);
      const double ndl = worldSunLight.sun.y;
      Vec3 c;
      if (withShadow) {
        c = mul(a, worldSunLight.sunColour * (ndl * sun) + worldSunLight.skyColour * sky);
      } else {
        c = mul(a, worldSunLight.sunColour * ndl + worldSunLight.skyColour);
        if (shadowOut) {
          // What the shadow takes away, as a factor the picture is multiplied by.
          const double full = ndl * 1.0 + 0.3, kept = ndl * sun + 0.3 * sky;
          float* s = shadowOut->at(px, py);
          s[0] = s[1] = s[2] = static_cast<float>(kept / full);
          s[3] = 1;
        }
      }
      float* o = out.at(px, py);
      o[0] = static_cast<float>(c.x);
      o[1] = static_cast<float>(c.y);
      o[2] = static_cast<float>(c.z);
      o[3] = 1;
    }
  });
  return out;
}

// The advertising boards along the barrier, 6 m each, painted once.
struct Boards {
  static constexpr int kBoard = 480, kHeight = 80, kCount = 6;
  std::vector<Vec3> px;
  Boards() : px(static_cast<std::size_t>(kBoard) * kCount * kHeight) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kBoard * kCount, kHeight);
    cairo_t* c = cairo_create(s);
    struct Board {
      double r, g, b, ir, ig, ib;
      const char* words;
    };
    const Board list[kCount] = {{0.05, 0.12, 0.45, 1, 1, 1, "LUMENARY"},   {0.95, 0.78, 0.1, 0.1, 0.1, 0.3, "f/2.8"},
                                {0.85, 0.1, 0.08, 1, 1, 1, "SHUTTER"},     {0.95, 0.95, 0.93, 0.1, 0.2, 0.5, "ISO 100"},
                                {0.08, 0.35, 0.15, 1, 0.9, 0.2, "APERTURE"}, {0.12, 0.12, 0.14, 0.95, 0.5, 0.1, "1/1000 s"}};
    useFont(c, Font::SansExtraBold, 44);
    for (int i = 0; i < kCount; ++i) {
      const Board& b = list[i];
      cairo_rectangle(c, i * kBoard, 0, kBoard, kHeight);
      cairo_set_source_rgb(c, b.r, b.g, b.b);
      cairo_fill(c);
      cairo_text_extents_t e;
      cairo_text_extents(c, b.words, &e);
      cairo_move_to(c, i * kBoard + (kBoard - e.width) / 2 - e.x_bearing, kHeight / 2.0 - e.y_bearing - e.height / 2);
      cairo_set_source_rgb(c, b.ir, b.ig, b.ib);
      cairo_show_text(c, b.words);
    }
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = kBoard * kCount;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* q = data + y * stride + x * 4;
        px[static_cast<std::size_t>(y) * w + x] = {photo::toLinear(q[2] / 255.0f), photo::toLinear(q[1] / 255.0f),
                                                   photo::toLinear(q[0] / 255.0f)};
      }
    cairo_destroy(c);
    cairo_surface_destroy(s);
  }
  // The boards' face at metres (x along the barrier, y up from 0 to 1).
  [[nodiscard]] Vec3 at(double x, double y) const {
    const int w = kBoard * kCount;
    int u = static_cast<int>(std::floor(x / 6.0 * kBoard)) % w;
    if (u < 0) u += w;
    const int v = std::clamp(static_cast<int>((1 - y) * kHeight), 0, kHeight - 1);
    return px[static_cast<std::size_t>(v) * w + u];
  }
};

const Boards& boards() {
  static const Boards painted;
  return painted;
}

// The barrier along the trackside at world depth z: advertising boards on a
// wall, a catch fence of posts, rails and mesh above.
Image renderBarrier(const View& view, double z, double fenceTop, const Light& light, std::uint32_t seed) {
  Image out(view.fullWidth(), view.fullHeight());
  forRows(out.height, [&](int py) {
    for (int px = 0; px < out.width; ++px) {
      const Vec3 d = view.ray(px + 0.5, py + 0.5);
      const double t = (z - view.eye.z) / d.z;
      const Vec3 p = view.eye + d * t;
      if (p.y < 0 || p.y > fenceTop) continue;
      Vec3 c;
      double alpha = 1;
      const double lit = light.sunColour.x * 0.55 + light.skyColour.x;
      if (p.y < 1.0) {
        c = p.y < 0.1 ? Vec3{0.3, 0.3, 0.28} : boards().at(p.x + seed * 2.3, (p.y - 0.1) / 0.9);
        c = c * lit;
      } else {
        // Posts every 3.5 m, rails at the foot and the top, and the mesh.
        const double post = std::abs(std::fmod(p.x + 350, 3.5) - 1.75);
        if (post > 1.75 - 0.06) {
          c = Vec3{0.12, 0.12, 0.12} * lit;
        } else if (std::abs(p.y - 1.06) < 0.04 || std::abs(p.y - fenceTop + 0.05) < 0.04) {
          c = Vec3{0.2, 0.2, 0.2} * lit;
        } else {
          const double wire =
              std::max(std::abs(std::fmod((p.x + p.y) * 20 + 1000, 1.0) - 0.5), std::abs(std::fmod((p.x - p.y) * 20 + 1000, 1.0) - 0.5));
          c = Vec3{0.18, 0.18, 0.17} * lit;
          alpha = wire > 0.43 ? 0.6 : 0.1;
        }
      }
      float* o = out.at(px, py);
      o[0] = static_cast<float>(c.x * alpha);
      o[1] = static_cast<float>(c.y * alpha);
      o[2] = static_cast<float>(c.z * alpha);
      o[3] = static_cast<float>(alpha);
    }
  });
  return out;
}

// The grandstand: the photo laid over the rows above `bottomRow`.
Image standsLayer(const View& view, const std::string& stands, double bottomRow, double topShare,
                  double bottomShare) {
  const Image photo = photo::load(stands);
  Image out(view.fullWidth(), view.fullHeight());
  const int rows = std::clamp(static_cast<int>(bottomRow) + 2, 1, out.height);
  // The photo's stands, from `topShare` of its height to the wall at its field.
  const double top = topShare * photo.height, bottom = bottomShare * photo.height;
  const Image part = photo::crop(photo, 0, top, photo.width, bottom - top, out.width, rows);
  for (int y = 0; y < rows; ++y) std::copy_n(part.at(0, y), out.width * 4, out.at(0, y));
  return out;
}

// A horizontal box blur of `n` pixels: the picture's motion under a camera
// swung at an even rate through the exposure.
void smear(Image& image, int n) {
  if (n < 2) return;
  std::vector<double> sums(static_cast<std::size_t>(image.width + 1) * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x)
      for (int ch = 0; ch < 4; ++ch) sums[(x + 1) * 4 + ch] = sums[x * 4 + ch] + image.at(x, y)[ch];
    for (int x = 0; x < image.width; ++x) {
      const int a = std::clamp(x - n / 2, 0, image.width), b = std::clamp(x - n / 2 + n, 0, image.width);
      for (int ch = 0; ch < 4; ++ch)
        image.at(x, y)[ch] = static_cast<float>((sums[b * 4 + ch] - sums[a * 4 + ch]) / std::max(1, b - a));
    }
  }
}

// The air between the lens and a distant layer: its light dimmed and the
// sky's haze added, more the further away it lies.
void haze(Image& layer, double distanceM) {
  const float k = static_cast<float>(1 - std::exp(-distanceM / 6000));
  const float hazeColour[3] = {0.5f, 0.56f, 0.64f};
  for (std::size_t i = 0; i < layer.px.size(); i += 4)
    for (int ch = 0; ch < 3; ++ch)
      layer.px[i + ch] = layer.px[i + ch] * (1 - k) + hazeColour[ch] * k * layer.px[i + 3];
}

Light inCarFrame(const Light& world, const Car& car) {
  Light l = world;
  l.sun = normalize(car.localDir(world.sun));
  return l;
}

}  // namespace

Image corner(int width, int height, const std::string& stands) {
  // 400 mm at f/2.8 from 82 m, from a bank 2 m above the track, focused on the car.
  const photo::Camera lens{400, 36, 82, 2.8};
  const double beta = 28 * pi / 180;  // the car's heading from straight at the camera
  Car car;
  car.at = {0, 0, 82};
  car.forward = {-std::sin(beta), 0, -std::cos(beta)};
  car.roll = 2.4 * pi / 180;
  car.pitch = -0.3 * pi / 180;
  car.steer = -7 * pi / 180;  // a right-hand bend
  // About 30 m/s: 83 turns a second of the wheels, 1/1000 s.
  car.spinFrom = 0;
  car.spinTo = 0.083;
  const View view = look({0, 2.0, 0}, {0.25, 1.03, 82}, lens, width, height, 48);
  Light light;
  light.sun = normalize({0.6, 0.62, -0.5});
  const Light carLight = inCarFrame(light, car);

  // The bend turns about a centre on the car's right; the car clips the apex.
  const Vec3 right{car.forward.z, 0, -car.forward.x};
  const double inner = 45;
  const Vec3 centre = car.at + right * (inner + 0.85);
  Ground ground;
  ground.albedo = [&](double x, double z, double footprint) -> Vec3 {
    const double dx = x - centre.x, dz = z - centre.z;
    const double r = std::hypot(dx, dz), s = std::atan2(dz, dx) * r;
    if (r < inner - 2.3) return grass(x, z);
    if (r < inner - 1.3) return Vec3{0.07, 0.13, 0.05} * (0.9 + 0.2 * noise(x * 8, z * 8, 21));  // painted verge
    if (r < inner) {
      // The kerb: red and white blocks, worn at the edge the cars ride over.
      const bool red = static_cast<int>(std::floor(s / 1.1 + 1000)) % 2 == 0;
      const Vec3 k = red ? Vec3{0.5, 0.03, 0.025} : Vec3{0.72, 0.72, 0.7};
      return k * (0.88 + 0.2 * noise(x * 20, z * 20, 22)) * (r > inner - 0.25 ? 0.8 : 1.0);
    }
    if (r < inner + 0.12) return Vec3{0.7, 0.7, 0.68};
    const double width = 13;
    if (r < inner + width) {
      // The racing line's rubber darkens the track near the apex.
      // and the black marks of tyres locking and sliding follow the bend.
      const double rubber = std::exp(-std::pow((r - inner - 1.3) / 1.6, 2));
      const double marks = smoothstep(0.62, 0.8, noise(s * 0.08, r * 5, 33)) *
                           smoothstep(0.3, 0.7, noise(s * 0.03, r * 0.7, 34)) * std::exp(-std::pow((r - inner - 2) / 3, 2));
      return asphalt(x, z, footprint) * (1 - 0.3 * rubber - 0.45 * marks);
    }
    if (r < inner + width + 0.12) return Vec3{0.7, 0.7, 0.68};
    if (r < inner + width + 1.3) {
      const bool red = static_cast<int>(std::floor(s / 1.1 + 1000)) % 2 == 0;
      return red ? Vec3{0.5, 0.03, 0.025} : Vec3{0.72, 0.72, 0.7};
    }
    // Beyond the far side of the bend, grass; on the near side a strip of
    // paler asphalt, then the gravel trap.
    if (z > car.at.z + 10) return grass(x, z);
    if (r < inner + width + 4) return asphalt(x * 0.7, z * 0.7, footprint) * 1.35;
    const double stones = 0.8 + 0.25 * noise(x * 25, z * 25, 31) + 0.2 * fbm(x * 0.8, z * 0.8, 32, 3);
    return Vec3{0.24, 0.19, 0.13} * stones;
  };
  const double barrierZ = 200, standsZ = 420;
  Image picture = standsLayer(view, stands, view.row({0, 0, barrierZ}), 0.08, 0.52);
  photo::scale(picture, {0.85f, 0.85f, 0.85f});
  haze(picture, standsZ);
  photo::blur(picture, view.sigma(standsZ));
  Image floor = renderGround(view, car, light, carLight, ground, true, nullptr, barrierZ + 0.5);
  floor = photo::blurByRow(
      floor, [&](int row) { return view.sigma(std::min(barrierZ, view.groundDepth(row + 0.5))); }, 14);
  // The ground beyond the barrier is hidden by it.
  photo::over(picture, floor);
  Image barrier = renderBarrier(view, barrierZ, 4.2, light, 3);
  haze(barrier, barrierZ);
  photo::blur(barrier, view.sigma(barrierZ));
  photo::over(picture, barrier);
  photo::over(picture, renderCar(view, car, carLight, 2));
  return trimMargin(view, picture);
}

Image panning(int width, int height, const std::string& stands, double shutterSeconds) {
  // 300 mm at f/4 from 70 m, the camera 1.4 m above the track.
  const double distance = 70;
  const photo::Camera lens{300, 36, distance, 4};
  const double speed = 50;  // m/s, 180 km/h
  Car car;
  car.at = {0, 0, distance};
  car.forward = normalize({1, 0, -0.1});
  car.paint = {0.02, 0.07, 0.32};
  car.accent = {0.75, 0.55, 0.02};
  car.helmet = {0.8, 0.8, 0.78};
  car.spinTo = speed / kWheelRadius * shutterSeconds;
  const View probe = look({0, 1.4, 0}, {0.2, 1.4, distance}, lens, width, height, 0);
  // The car covers speed * t in the exposure; the swung camera streaks the
  // standing world by that much at the car's distance.
  const int streak = static_cast<int>(std::lround(speed * shutterSeconds * probe.fpx / distance));
  const View view = look({0, 1.4, 0}, {0.2, 1.4, distance}, lens, width, height, streak / 2 + 48);
  Light light;
  light.sun = normalize({0.25, 0.65, -0.7});
  const Light carLight = inCarFrame(light, car);
  Ground ground;
  ground.albedo = [&](double x, double zWorld, double footprint) -> Vec3 {
    const double z = zWorld - distance + 62;  // the track from 6.4 m before the car to 7 m beyond it
    if (z < 50) return grass(x, z);
    if (z < 54) return asphalt(x * 0.7, z * 0.7, footprint) * 1.3;
    if (z < 55.5) {
      const bool red = static_cast<int>(std::floor(x / 1.1 + 1000)) % 2 == 0;
      return red ? Vec3{0.5, 0.03, 0.025} : Vec3{0.72, 0.72, 0.7};
    }
    if (z < 55.62) return Vec3{0.7, 0.7, 0.68};
    if (z < 69) {
      const double rubber = std::exp(-std::pow((z - 62) / 1.5, 2));
      return asphalt(x, z, footprint) * (1 - 0.2 * rubber);
    }
    if (z < 69.12) return Vec3{0.7, 0.7, 0.68};
    if (z < 70.3) {
      const bool red = static_cast<int>(std::floor(x / 1.1 + 1000)) % 2 == 0;
      return red ? Vec3{0.5, 0.03, 0.025} : Vec3{0.72, 0.72, 0.7};
    }
    return grass(x, z);
  };
  const double barrierZ = distance + 18, standsZ = distance + 140;
  Image picture = standsLayer(view, stands, view.row({0, 0, barrierZ}), 0.0, 0.52);
  photo::scale(picture, {0.85f, 0.85f, 0.85f});
  haze(picture, standsZ);
  photo::blur(picture, view.sigma(standsZ));
  Image shadow;
  Image floor = renderGround(view, car, light, carLight, ground, false, &shadow, barrierZ + 0.5);
  floor = photo::blurByRow(
      floor, [&](int row) { return view.sigma(std::min(barrierZ, view.groundDepth(row + 0.5))); }, 14);
  photo::over(picture, floor);
  Image barrier = renderBarrier(view, barrierZ, 4.0, light, 5);
  haze(barrier, barrierZ);
  photo::blur(barrier, view.sigma(barrierZ));
  photo::over(picture, barrier);
  smear(picture, streak);
  // The car's shadow travels with it, sharp on the streaked ground.
  for (std::size_t i = 0; i < picture.px.size(); i += 4) {
    const float k = shadow.px[i + 3] > 0 ? shadow.px[i] : 1.0f;
    for (int ch = 0; ch < 3; ++ch) picture.px[i + ch] *= k;
  }
  photo::over(picture, renderCar(view, car, carLight, 2));
  return trimMargin(view, picture);
}

}  // namespace lumenary::artwork::racecar
