#include "dial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <string_view>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "raymarch.h"
#include "registry.h"

namespace lumenary::artwork {

namespace {

using namespace raymarch;

constexpr double pi = std::numbers::pi;

// The dial and the top plate around it, in millimetres: the plate's top at
// y = 0, the dial's axis on the y axis, the viewer in front (+z) and above.
constexpr double kRadius = 15;          // the dial
constexpr double kHeight = 7.2;         // its top above the plate
constexpr double kEdge = 0.9;           // the rounding of its top edge
constexpr int kRidges = 84;             // knurling around the rim
constexpr double kRidgeDepth = 0.38;    // how deep the grooves between ridges are
constexpr double kBandLow = 1.0;        // the knurled band's bottom and top
constexpr double kBandHigh = kHeight - 2.0;
constexpr double kHub = 4.8;            // the centre button
constexpr double kHubRise = 0.7;
constexpr double kCollar = kRadius + 4.8;  // the raised ring the dial sits in
constexpr double kCollarRise = 0.9;
constexpr double kFront = kRadius + 8.5;   // the plate's front edge

enum Part { Plate, Collar, Knurl, Face, Hub, Housing };

struct Hit {
  double d;
  Part part;
};

double cylinderCap(double rho, double y, double radius, double top, double bottom, double round) {
  const double qx = rho - (radius - round);
  const double qy = y - (top - round);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - round;
  return std::max(outside, bottom - y);
}

// The knurled band's share at height y (1 in the band, 0 above and below).
double band(double y) { return smoothstep(kBandLow, kBandLow + 0.35, y) * (1 - smoothstep(kBandHigh - 0.35, kBandHigh, y)); }

// How far the rim lies inside the full radius at angle theta and height y:
// rounded ridges with narrow grooves between them in the band, a plain ring
// above it.
double rimInset(double theta, double y) {
  const double g = 0.5 - 0.5 * std::cos(kRidges * theta);
  const double b = band(y);
  return b * kRidgeDepth * g * g + (1 - b) * (y > kBandHigh - 0.2 ? 0.22 : 0.0);
}

Hit scene(Vec3 p) {
  const double rho = std::hypot(p.x, p.z);
  // The dial: its rim corrected for the ridges' slope, so that the march
  // does not step through them. Away from the rim the plain cylinder is
  // close enough.
  const bool nearRim = std::abs(rho - kRadius) < 1.0;
  const double theta = nearRim ? std::atan2(p.x, p.z) : 0;
  double dial = cylinderCap(rho, p.y, kRadius - (nearRim ? rimInset(theta, p.y) : 0.0), kHeight, -1.5, kEdge);
  if (nearRim && band(p.y) > 0) {
    const double g = 0.5 - 0.5 * std::cos(kRidges * theta);
    const double slope = band(p.y) * kRidgeDepth * 2 * g * 0.5 * kRidges * std::abs(std::sin(kRidges * theta)) / rho;
    dial /= std::sqrt(1 + slope * slope);
  }
  const double hub = cylinderCap(rho, p.y, kHub, kHeight + kHubRise, kHeight - 1, 0.45);
  // The plate with its rounded front edge, the collar on it and the well the
  // dial turns in.
  double plate = roundBox(p - Vec3{0, -20, kFront - 150}, {400, 20, 150}, 3.5);
  const double collar = cylinderCap(rho, p.y, kCollar, kCollarRise, -5, 0.6);
  const double well = std::max(rho - (kRadius + 0.55), -1.2 - p.y);
  // The viewfinder housing rising behind, to the right.
  const double housing = roundBox(p - Vec3{-(kRadius + 23), 6, -16}, {15, 12, 30}, 6);
  Hit best{std::max(std::min(plate, collar), -well), collar < plate ? Collar : Plate};
  if (housing < best.d) best = {housing, Housing};
  if (dial < best.d) best = {dial, p.y > kHeight - 0.25 && rho < kRadius - kEdge ? Face : Knurl};
  if (hub < best.d) best = {hub, Hub};
  return best;
}

double field(Vec3 p) { return scene(p).d; }

// The studio the dial is lit in: a large soft box above and to the left, an
// amber strip behind on the right, a dim fill from the front, a dark room.
struct Light {
  Vec3 dir;
  double cosRadius;  // the light's angular size, as the cosine of its radius
  Vec3 colour;
};

const std::array<Light, 3>& lights() {
  static const std::array<Light, 3> all{{
      {normalize({-0.55, 0.9, -0.25}), std::cos(0.42), {3.2, 3.1, 2.95}},
      {normalize({0.9, 0.32, -0.45}), std::cos(0.2), {2.6, 1.55, 0.55}},
      {normalize({0.15, 0.45, 1.0}), std::cos(0.6), {0.35, 0.4, 0.48}},
  }};
  return all;
}

Vec3 environment(Vec3 d) {
  Vec3 c = Vec3{0.012, 0.012, 0.014} + Vec3{0.03, 0.03, 0.034} * std::max(0.0, d.y);
  for (const Light& l : lights()) {
    const double k = dot(d, l.dir);
    c = c + l.colour * smoothstep(l.cosRadius - 0.04, l.cosRadius + 0.02, k);
  }
  return c;
}

double softShadow(Vec3 p, Vec3 dir) {
  double res = 1;
  double t = 0.05;
  for (int i = 0; i < 48 && t < 80; ++i) {
    const Vec3 q = p + dir * t;
    if (q.y > 19) break;  // above everything that casts a shadow
    const double h = field(q);
    res = std::min(res, 6 * h / t);
    if (res < 0.01) return 0;
    t += std::clamp(h, 0.05, 4.0);
  }
  return clamp01(res);
}

double occlusion(Vec3 p, Vec3 n) {
  double occ = 0;
  double weight = 1;
  for (int i = 1; i <= 5; ++i) {
    const double h = 0.35 * i;
    occ += weight * std::max(0.0, h - field(p + n * h));
    weight *= 0.6;
  }
  return clamp01(1 - 1.1 * occ);
}

// The dial's printing: its settings in white paint around the face, the
// chosen one in front.
// The layer covers the face from -kRadius to kRadius in x and z.
struct Printing {
  Image layer;
  double pxPerMm;
  // The paint's cover (0 to 1) at the face's point (x, z).
  [[nodiscard]] double cover(double x, double z) const {
    const double u = (x + kRadius) * pxPerMm - 0.5;
    const double v = (z + kRadius) * pxPerMm - 0.5;
    const int x0 = std::clamp(static_cast<int>(std::floor(u)), 0, layer.width - 2);
    const int y0 = std::clamp(static_cast<int>(std::floor(v)), 0, layer.height - 2);
    const double fx = std::clamp(u - x0, 0.0, 1.0);
    const double fy = std::clamp(v - y0, 0.0, 1.0);
    const auto a = [&](int dx, int dy) { return static_cast<double>(layer.at(x0 + dx, y0 + dy)[3]); };
    return mix(mix(a(0, 0), a(1, 0), fx), mix(a(0, 1), a(1, 1), fx), fy);
  }
};

// The movie setting's pictogram about (0, 0): a camera body with its lens
// to the right, about 3.4 mm across.
void moviePictogram(cairo_t* c) {
  roundedRect(c, -1.7, -0.95, 2.3, 1.9, 0.35);
  cairo_fill(c);
  cairo_move_to(c, 0.75, -0.15);
  cairo_line_to(c, 1.75, -0.85);
  cairo_line_to(c, 1.75, 0.85);
  cairo_line_to(c, 0.75, 0.15);
  cairo_close_path(c);
  cairo_fill(c);
}

Printing printing(std::string_view chosen) {
  // The exposure modes, then the custom settings, movies and scenes on the
  // rest of the turn.
  const std::string_view modes[] = {"AUTO", "P", "S", "A", "M", "C1", "C2", "", "SCN"};
  constexpr int kSettings = static_cast<int>(std::size(modes));
  int at = 0;
  for (int i = 0; i < 5; ++i)
    if (modes[i] == chosen) at = i;
  Printing p;
  p.pxPerMm = 64;
  const int size = static_cast<int>(2 * kRadius * p.pxPerMm);
  const double ring = kRadius - 4.6;  // where the markings sit, from the axis
  p.layer = photo::drawLayer(size, size, [&](cairo_t* c) {
    cairo_scale(c, p.pxPerMm, p.pxPerMm);
    cairo_translate(c, kRadius, kRadius);
    setColor(c, palette::white);
    const auto styleOf = [](std::string_view word) {
      const double em = word.size() == 1 ? 5.1 : word.size() == 2 ? 3.3 : 2.8;
      return TextStyle{Font::SansBold, em, palette::white, Align::Center};
    };
    constexpr double kSpread = 1.08;  // letters of a word along the curve stand a little apart
    const auto widthOf = [&](std::string_view word) {
      return word.empty() ? 3.4 : textWidth(c, word, styleOf(word)) * (word.size() > 1 ? kSpread : 1.0);
    };
    // The settings follow one another round the dial, each taking its width
    // and an even gap, the chosen one in front.
    std::array<double, kSettings> phi{};
    double total = 0;
    for (const std::string_view word : modes) total += widthOf(word);
    const double gap = (2 * pi * ring - total) / kSettings;
    for (int i = 1; i < kSettings; ++i)
      phi[i] = phi[i - 1] - (widthOf(modes[i - 1]) / 2 + gap + widthOf(modes[i]) / 2) / ring;
    const double front = phi[at];
    // Each setting at its angle on the dial, its top towards the axis.
    const auto place = [&](double angle) {
      cairo_translate(c, ring * std::sin(angle), ring * std::cos(angle));
      cairo_rotate(c, -angle);
    };
    for (int i = 0; i < kSettings; ++i) {
      const double angle = phi[i] - front;
      const std::string_view word = modes[i];
      SavedState saved{c};
      if (word.empty()) {
        place(angle);
        moviePictogram(c);
        continue;
      }
      const TextStyle style = styleOf(word);
      if (word.size() == 1) {
        place(angle);
        textCentered(c, word, 0, 0, style);
        continue;
      }
      // A longer word follows the dial's curve, letter by letter.
      double along = -widthOf(word) / 2;
      for (std::size_t k = 0; k < word.size(); ++k) {
        const std::string letter(word.substr(k, 1));
        const double lw = textWidth(c, letter, style) * kSpread;
        SavedState each{c};
        place(angle + (along + lw / 2) / ring);
        textCentered(c, letter, 0, 0, style);
        along += lw;
      }
    }
  });
  return p;
}

double hash(int x, int y, std::uint32_t seed) { return lattice(x, y, seed); }

}  // namespace

void drawModeDial(cairo_t* cr, double w, double h, std::string_view chosen) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  const Printing print = printing(chosen);

  const double elevation = 49 * pi / 180;
  const double distance = 150;
  const Vec3 target{0, 2.5, 1.5};
  const Vec3 eye = target + Vec3{0, std::sin(elevation), std::cos(elevation)} * distance;
  photo::Camera lens;
  lens.focalMm = 100;
  lens.focusM = distance / 1000;
  lens.fNumber = 11;
  const View view = look(eye, target, lens, pw, ph, 0);

  const auto shade = [&](Vec3 ro, Vec3 rd, int px, int py, int sample) -> Vec3 {
    double t = 0;
    Hit hit{1e9, Plate};
    bool found = false;
    for (int i = 0; i < 260 && t < 600; ++i) {
      hit = scene(ro + rd * t);
      if (hit.d < 0.002 * (1 + t * 0.01)) {
        found = true;
        break;
      }
      t += hit.d * 0.9;
    }
    if (!found) return Vec3{0.004, 0.004, 0.005};
    const Vec3 p = ro + rd * t;
    Vec3 n = fieldNormal(field, p, 0.004);
    const double rho = std::hypot(p.x, p.z);
    const Vec3 radial = rho > 1e-6 ? Vec3{p.x / rho, 0, p.z / rho} : Vec3{1, 0, 0};
    const auto rnd = [&](std::uint32_t k) { return 2 * hash(px * 7 + sample, py * 5 + sample * 3, k) - 1; };
    // Each surface's finish: its colour, its reflectance straight on, and
    // how rough its gloss is.
    Vec3 albedo{0.03, 0.03, 0.032};
    double f0 = 0.04;
    double rough = 0.3;
    bool spun = false;
    switch (hit.part) {
      case Plate:
      case Collar:
      case Housing: {
        // Fine-grained black paint.
        const double grain = fbm(p.x * 3.1, p.z * 3.1 + p.y * 3.1, 11, 3);
        albedo = Vec3{0.028, 0.028, 0.03} * (0.8 + 0.4 * grain);
        rough = hit.part == Collar ? 0.16 : 0.28;
        f0 = 0.045;
        break;
      }
      case Knurl:
        // Black anodised metal: the ridges catch the lights.
        albedo = {0.02, 0.02, 0.022};
        f0 = 0.3;
        rough = 0.12;
        break;
      case Face:
        albedo = {0.022, 0.022, 0.025};
        f0 = 0.12;
        rough = 0.04;
        spun = true;
        break;
      case Hub:
        albedo = {0.015, 0.015, 0.017};
        f0 = 0.06;
        rough = 0.03;
        break;
    }
    double paint = 0;
    if (hit.part == Face) paint = print.cover(-p.x, p.z);  // the view's right is -x
    // The index mark: a white line on the collar in front of the dial.
    if (hit.part == Collar && p.z > 0) {
      const double inner = kRadius + 0.9;
      const double outer = kCollar - 0.8;
      if (std::abs(p.x) < 0.65 && rho > inner && rho < outer) paint = 1;
    }
    if (paint > 0) {
      albedo = mix(albedo, Vec3{0.78, 0.77, 0.74}, paint);
      f0 = mix(f0, 0.04, paint);
      rough = mix(rough, 0.35, paint);
      spun = spun && paint < 0.5;
    }
    // A rough or spun finish tilts the normal a little, differently for each
    // sample; the spun face only across its circular grooves.
    if (spun)
      n = normalize(n + radial * (0.2 * rnd(3)));
    else
      n = normalize(n + Vec3{rnd(4), rnd(5), rnd(6)} * rough);
    const Vec3 pos = p + n * 0.01;
    const double ao = occlusion(pos, n);
    Vec3 diffuse = Vec3{0.05, 0.05, 0.055} * ao;
    // Light falls off away from the dial, so the plate fades into the dark.
    const double pool = std::exp(-(p.x * p.x + p.z * p.z) / (2 * 34.0 * 34.0));
    for (std::size_t i = 0; i < lights().size(); ++i) {
      const Light& l = lights()[i];
      const double nl = dot(n, l.dir);
      if (nl <= 0) continue;
      const double shadow = i < 2 ? softShadow(pos, l.dir) : 1.0;
      diffuse = diffuse + l.colour * (nl * shadow * 0.32);
    }
    const Vec3 r = reflect(rd, n);
    const double cosv = std::max(0.0, -dot(rd, n));
    const double fresnel = f0 + (1 - f0) * std::pow(1 - cosv, 5);
    double occludedSpecular = 1;
    if (r.y > 0.05) occludedSpecular = 0.25 + 0.75 * softShadow(pos, r);
    const Vec3 specular = environment(r) * (fresnel * occludedSpecular * ao);
    return (mul(albedo, diffuse) + specular) * (0.25 + 0.75 * pool);
  };

  Image image(pw, ph);
  constexpr int kSamples = 3;
  forRows(ph, [&](int py) {
    for (int px = 0; px < pw; ++px) {
      Vec3 sum{};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const int s = sy * kSamples + sx;
          const double jx = (sx + hash(px, py, 100 + s)) / kSamples;
          const double jy = (sy + hash(px, py, 200 + s)) / kSamples;
          sum = sum + shade(view.eye, view.ray(px + jx, py + jy), px, py, s);
        }
      sum = sum * (1.0 / (kSamples * kSamples));
      float* d = image.at(px, py);
      d[0] = static_cast<float>(sum.x);
      d[1] = static_cast<float>(sum.y);
      d[2] = static_cast<float>(sum.z);
      d[3] = 1;
    }
  });
  photo::Development dev;
  dev.grain = photo::grainForIso(200);
  dev.vignette = 0.3;
  dev.exposure = 1.12;
  photo::present(cr, image, w, h, dev);
}

}  // namespace lumenary::artwork
