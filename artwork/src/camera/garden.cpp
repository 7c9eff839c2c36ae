#include "garden.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "draw.h"
#include "look.h"

namespace lumenary::artwork::garden {

namespace {

using photo::Image;
using photo::Rgb;

constexpr double pi = std::numbers::pi;

// Distances of the background layers, metres.
constexpr double kTableFar = 4.2;
constexpr double kHedge = 7.0;
constexpr double kHedgeTop = 1.15;  // above the table top
constexpr double kTrees = 22.0;
constexpr double kSky = 1e6;

// The camera's projection in pixels: metres at distance z to pixels.
struct View {
  double fpx;  // focal length in pixels
  double cx, cy;
  double eye;  // lens above the table top, metres
  [[nodiscard]] double px(double x, double z) const { return cx + fpx * x / z; }
  // y is metres above the table top.
  [[nodiscard]] double py(double y, double z) const { return cy - fpx * (y - eye) / z; }
  [[nodiscard]] double ppm(double z) const { return fpx / z; }
};

View viewOf(const Shot& shot) {
  const double fpx = shot.camera.focalMm / shot.camera.sensorWidthMm * shot.width;
  return {fpx, shot.width / 2.0 - fpx * shot.lookX, shot.height * shot.horizonY, shot.eyeHeightM};
}

// Standard deviation in pixels of the blur of a point at distance z: the
// defocus blur circle and the diffraction spot together.
double sigmaAt(const Shot& shot, double z) {
  const double pxPerMm = shot.width / shot.camera.sensorWidthMm;
  const double defocus = photo::blurCircleMm(shot.camera, z) * pxPerMm;
  const double diffraction = photo::diffractionSpotMm(shot.camera.fNumber) * pxPerMm;
  return std::hypot(photo::sigmaForDisc(defocus), 0.172 * diffraction);
}

double blurDiameterAt(const Shot& shot, double z) {
  return photo::blurCircleMm(shot.camera, z) * shot.width / shot.camera.sensorWidthMm;
}

struct Light {
  double x, y, z;  // metres; y above the table top
  Rgb energy;      // relative to a pixel of the sunlit table
  double sizeM;    // the glint's own size: the leaf or gap it comes from
};

// Draws a layer, blurs it for its distance, adds its lights as the lens
// spreads them, and lays it over the picture. The lights are those the draw
// function collects while it draws: each is a small bright patch (a sunlit
// leaf, sky through a gap) of its own size, which the lens turns into a disc
// of the blur circle at its distance; the patch's own size softens the disc's
// edge, so a highlight is never sharper than the leaves around it.
void layer(Image& picture, const Shot& shot, const View& v, double z,
           const std::function<void(cairo_t*, std::vector<Light>&)>& draw) {
  std::vector<Light> lights;
  Image image = photo::drawLayer(shot.width, shot.height, [&](cairo_t* cr) { draw(cr, lights); });
  photo::blur(image, sigmaAt(shot, z));
  if (!lights.empty()) {
    const double scaleToFull = shot.width / 976.0;
    const auto k = static_cast<float>(scaleToFull * scaleToFull);
    Image glints(shot.width, shot.height);
    double own = 0;
    for (const Light& l : lights) {
      own = std::max(own, l.sizeM * v.ppm(l.z));
      photo::addLight(glints, v.px(l.x, l.z), v.py(l.y, l.z), blurDiameterAt(shot, l.z),
                      {l.energy.r * k, l.energy.g * k, l.energy.b * k});
    }
    photo::blur(glints, photo::sigmaForDisc(own));
    for (std::size_t i = 0; i < image.px.size(); i += 4) {
      for (int c = 0; c < 3; ++c) {
        image.px[i + c] += glints.px[i + c];
      }
      image.px[i + 3] = std::min(1.0f, image.px[i + 3] + glints.px[i + 3]);
    }
  }
  photo::over(picture, image);
}

// --- the layers, far to near ------------------------------------------------

void drawSky(cairo_t* cr, const Shot& shot, const View& v) {
  cairo_rectangle(cr, 0, 0, shot.width, shot.height);
  fillWith(cr, linearGradient(0, v.cy - v.fpx * 0.5, 0, v.cy,
                              {{0, hex(0x6f9fd8)}, {0.7, hex(0xa9c8ea)}, {1, hex(0xdbe6ef)}}));
}

// A crowd of leaves around a centre, lit from the upper left.
void leafCluster(cairo_t* cr, Random& rnd, double cx, double cy, double radius, double leaf, Color base,
                 int count) {
  for (int i = 0; i < count; ++i) {
    const double a = rnd.uniform(0, 2 * pi);
    const double r = radius * std::sqrt(rnd.uniform(0, 1));
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a) * 0.8;
    // Leaves towards the upper left catch the sun.
    const double lit = std::clamp(
        0.5 - (x - cx) / radius * 0.3 - (y - cy) / radius * 0.4 + rnd.uniform(-0.25, 0.25), 0.0, 1.0);
    const Color c = base.darker(0.45 * (1 - lit)).mix(hex(0xd8e27a), 0.35 * lit * lit);
    ellipse(cr, x, y, leaf * rnd.uniform(0.7, 1.2), leaf * rnd.uniform(0.35, 0.55), rnd.uniform(0, pi));
    setColor(cr, c);
    cairo_fill(cr);
  }
}

void drawTrees(cairo_t* cr, const Shot& shot, const View& v, std::vector<Light>& lights) {
  Random rnd{71};
  const double z = kTrees;
  const double s = v.ppm(z);
  // A far meadow below the trees, then trunks and crowns.
  cairo_rectangle(cr, 0, v.py(-0.73 + 0.6, z), shot.width, shot.height);
  fillWith(cr, linearGradient(0, v.py(0.3, z), 0, v.py(-0.73, z), {{0, hex(0x7fa24a)}, {1, hex(0x5b7f36)}}));
  for (int t = 0; t < 9; ++t) {
    const double x = -9 + t * 2.3 + rnd.uniform(-0.6, 0.6);
    const double top = rnd.uniform(4.2, 5.6);
    cairo_move_to(cr, v.px(x - 0.12, z), v.py(-0.73, z));
    cairo_line_to(cr, v.px(x - 0.07, z), v.py(top - 1.2, z));
    cairo_line_to(cr, v.px(x + 0.07, z), v.py(top - 1.2, z));
    cairo_line_to(cr, v.px(x + 0.12, z), v.py(-0.73, z));
    setColor(cr, hex(0x5a4a3a));
    cairo_fill(cr);
    for (int c = 0; c < 6; ++c) {
      const double cxw = x + rnd.uniform(-1.6, 1.6);
      const double cyw = top + rnd.uniform(-1.4, 0.6);
      const Color base = rnd.uniform(0, 1) < 0.5 ? hex(0x3f6b2a) : hex(0x4e7a2c);
      leafCluster(cr, rnd, v.px(cxw, z), v.py(cyw, z), 1.7 * s, 0.16 * s, base, 260);
      // Sun glinting on leaves, and sky through the gaps.
      for (int g = 0; g < 3; ++g) {
        const double a = rnd.uniform(0, 2 * pi);
        const double r = rnd.uniform(0.3, 1.5);
        lights.push_back({cxw + r * std::cos(a), cyw + r * std::sin(a), z, Rgb{16.0f, 15.5f, 12.0f}, 0.16});
      }
    }
  }
}

void drawHedge(cairo_t* cr, const Shot& shot, const View& v, std::vector<Light>& lights) {
  Random rnd{29};
  const double z = kHedge;
  const double s = v.ppm(z);
  const double halfWidth = (shot.width / v.fpx) * z;
  // A dark body, then leaves over it.
  cairo_move_to(cr, 0, shot.height);
  for (double x = -halfWidth - 1; x <= halfWidth + 1; x += 0.2) {
    const double top = kHedgeTop + 0.08 * std::sin(x * 2.3) + 0.05 * std::sin(x * 5.1 + 1);
    cairo_line_to(cr, v.px(x, z), v.py(top, z));
  }
  cairo_line_to(cr, shot.width, shot.height);
  cairo_close_path(cr);
  setColor(cr, hex(0x27421d));
  cairo_fill(cr);
  for (double x = -halfWidth - 0.5; x <= halfWidth + 0.5; x += 0.22) {
    for (double y = kHedgeTop - 0.05; y > -0.75; y -= 0.22) {
      leafCluster(cr, rnd, v.px(x + rnd.uniform(-0.05, 0.05), z), v.py(y, z), 0.2 * s, 0.04 * s,
                  hex(0x3d6a27), 22);
      if (rnd.uniform(0, 1) < 0.10 && y > kHedgeTop - 0.5) {
        lights.push_back({x, y, z, Rgb{12.0f, 11.6f, 9.0f}, 0.04});
      }
    }
  }
}

// The weathered planks of the table, running away from the camera.
void drawTable(cairo_t* cr, const Shot& shot, const View& v) {
  Random rnd{13};
  const double nearZ = 0.3;
  const double edgeRow = v.py(0, kTableFar);
  // The table's far edge, in shade.
  cairo_rectangle(cr, 0, edgeRow, shot.width, v.ppm(kTableFar) * 0.045);
  setColor(cr, hex(0x3b332b));
  cairo_fill(cr);
  // The dark of the gaps between the planks.
  cairo_move_to(cr, v.px(-1.3, nearZ), v.py(0, nearZ));
  cairo_line_to(cr, v.px(-1.3, kTableFar), v.py(0, kTableFar));
  cairo_line_to(cr, v.px(1.3, kTableFar), v.py(0, kTableFar));
  cairo_line_to(cr, v.px(1.3, nearZ), v.py(0, nearZ));
  cairo_close_path(cr);
  setColor(cr, hex(0x4a3a2c));
  cairo_fill(cr);
  const double plank = 0.115;
  const double gap = 0.005;
  for (double x = -1.2; x < 1.2; x += plank) {
    const double x0 = x + gap / 2;
    const double x1 = x + plank - gap / 2;
    cairo_move_to(cr, v.px(x0, nearZ), v.py(0, nearZ));
    cairo_line_to(cr, v.px(x0, kTableFar), v.py(0, kTableFar));
    cairo_line_to(cr, v.px(x1, kTableFar), v.py(0, kTableFar));
    cairo_line_to(cr, v.px(x1, nearZ), v.py(0, nearZ));
    cairo_close_path(cr);
    const double tone = rnd.uniform(-0.06, 0.06);
    const Color wood = hex(0xb49a7c).lighter(std::max(0.0, tone)).darker(std::max(0.0, -tone));
    fillWith(cr,
             linearGradient(0, v.py(0, nearZ), 0, edgeRow, {{0, wood}, {1, wood.mix(hex(0xcdbfa9), 0.3)}}));
    // Grain: fine lines along the plank.
    for (int g = 0; g < 9; ++g) {
      const double gx = rnd.uniform(x0 + 0.004, x1 - 0.004);
      cairo_move_to(cr, v.px(gx, nearZ), v.py(0, nearZ));
      for (double zz = nearZ; zz <= kTableFar; zz *= 1.08) {
        cairo_line_to(cr, v.px(gx + 0.002 * std::sin(zz * 9 + g), zz), v.py(0, zz));
      }
      setColor(cr, hex(0x6e5a45, rnd.uniform(0.25, 0.5)));
      cairo_set_line_width(cr, std::max(0.6, v.ppm(1.0) * 0.0012));
      cairo_stroke(cr);
    }
    // A knot now and then.
    if (rnd.uniform(0, 1) < 0.6) {
      const double kz = rnd.uniform(0.8, 3.0);
      const double kx = rnd.uniform(x0 + 0.02, x1 - 0.02);
      ellipse(cr, v.px(kx, kz), v.py(0, kz), 0.012 * v.ppm(kz), 0.012 * v.ppm(kz) * 0.22 / kz * 1.0 + 0.6, 0);
      setColor(cr, hex(0x5e4a38, 0.7));
      cairo_fill(cr);
    }
  }
}

// Soft shade of the trees' leaves dappling the table top.
void dappleTable(cairo_t* cr, const View& v) {
  Random rnd{41};
  for (int i = 0; i < 40; ++i) {
    const double z = 0.4 * std::pow(kTableFar / 0.4, rnd.uniform(0, 1));
    const double x = rnd.uniform(-1.2, 1.2);
    const double r = rnd.uniform(0.08, 0.22);
    SavedState saved{cr};
    cairo_translate(cr, v.px(x, z), v.py(0, z));
    cairo_scale(cr, 1, v.eye / z);
    circle(cr, 0, 0, r * v.ppm(z));
    fillWith(cr, radialGradient(0, 0, 0, r * v.ppm(z), {{0, hex(0x2b2118, 0.28)}, {1, hex(0x2b2118, 0.0)}}));
  }
}

// A terracotta pot with its plant, drawn in metres at the pot's distance.
void drawPot(cairo_t* cr, const View& v, const Pot& pot) {
  const double s = v.ppm(pot.z);
  Random rnd{static_cast<std::uint32_t>(pot.z * 1000 + pot.x * 100 + 5)};
  SavedState saved{cr};
  cairo_translate(cr, v.px(pot.x, pot.z), v.py(0, pot.z));
  cairo_scale(cr, s * pot.size, s * pot.size);
  // Metres from here, y up is negative; the pot is 14 cm across at the rim.
  const double rim = 0.07;
  const double base = 0.05;
  const double h = 0.12;
  // Shadow on the table, cast to the right and back.
  ellipse(cr, 0.05, 0.0, 0.11, 0.018, 0);
  setColor(cr, hex(0x3a2a1c, 0.45));
  cairo_fill(cr);
  // Body.
  cairo_move_to(cr, -base, 0);
  cairo_line_to(cr, -rim * 0.93, -h + 0.022);
  cairo_line_to(cr, rim * 0.93, -h + 0.022);
  cairo_line_to(cr, base, 0);
  cairo_curve_to(cr, base * 0.5, 0.006, -base * 0.5, 0.006, -base, 0);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(
                   -rim, 0, rim, 0,
                   {{0, hex(0xe58b5a)}, {0.35, hex(0xd2703f)}, {0.8, hex(0x9c4a26)}, {1, hex(0x7d3a1e)}}));
  // Rim band.
  roundedRect(cr, -rim, -h, 2 * rim, 0.026, 0.004);
  fillWith(cr, linearGradient(
                   -rim, 0, rim, 0,
                   {{0, hex(0xf09a68)}, {0.35, hex(0xdc7b48)}, {0.8, hex(0xa8522b)}, {1, hex(0x86401f)}}));
  cairo_rectangle(cr, -rim, -h + 0.024, 2 * rim, 0.004);
  setColor(cr, hex(0x6a2f16, 0.5));
  cairo_fill(cr);
  // Soil.
  ellipse(cr, 0, -h, rim * 0.92, 0.006, 0);
  setColor(cr, hex(0x3b2a1d));
  cairo_fill(cr);

  if (pot.plant == Plant::Geranium) {
    // Round, scalloped leaves with a darker zone, then stems and flower heads.
    for (int i = 0; i < 16; ++i) {
      const double a = rnd.uniform(-pi * 0.95, -pi * 0.05);
      const double r = rnd.uniform(0.02, 0.085);
      const double lx = r * std::cos(a) * 1.3;
      const double ly = -h - 0.015 + r * std::sin(a) * 0.75;
      const double R = rnd.uniform(0.024, 0.034);
      cairo_new_path(cr);
      for (int k = 0; k <= 48; ++k) {
        const double t = k * 2 * pi / 48;
        const double rr = R * (1 + 0.07 * std::sin(7 * t));
        cairo_line_to(cr, lx + rr * std::cos(t), ly + rr * std::sin(t) * 0.7);
      }
      cairo_close_path(cr);
      const double lit = std::clamp(0.6 - lx * 5 + rnd.uniform(-0.2, 0.2), 0.1, 1.0);
      const Color leaf = hex(0x3f7a2e).mix(hex(0x8fbf4a), lit * 0.6);
      fillWith(cr, radialGradient(lx - R * 0.3, ly - R * 0.3, 0, R * 1.2,
                                  {{0, leaf.lighter(0.15)}, {1, leaf.darker(0.25)}}));
      ellipse(cr, lx, ly, R * 0.55, R * 0.38, 0);
      setColor(cr, hex(0x4d3a1e, 0.22));
      cairo_set_line_width(cr, R * 0.12);
      cairo_stroke(cr);
      for (int k = 0; k < 7; ++k) {
        const double t = k * 2 * pi / 7 + 0.3;
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, lx + R * 0.85 * std::cos(t), ly + R * 0.6 * std::sin(t));
      }
      setColor(cr, hex(0x2f5a22, 0.18));
      cairo_set_line_width(cr, 0.0009);
      cairo_stroke(cr);
    }
    const double heads[][2] = {{-0.035, -0.30}, {0.04, -0.27}, {0.0, -0.235}, {-0.075, -0.22}};
    for (const auto& head : heads) {
      cairo_move_to(cr, head[0] * 0.3, -h - 0.02);
      cairo_curve_to(cr, head[0] * 0.5, -h - 0.06, head[0], head[1] + 0.06, head[0], head[1]);
      setColor(cr, hex(0x4f7a2e));
      cairo_set_line_width(cr, 0.004);
      cairo_stroke(cr);
    }
    for (const auto& head : heads) {
      for (int f = 0; f < 16; ++f) {
        const double a = rnd.uniform(0, 2 * pi);
        const double r = 0.028 * std::sqrt(rnd.uniform(0, 1));
        const double fx = head[0] + r * std::cos(a);
        const double fy = head[1] + r * std::sin(a) * 0.8;
        const double lit = std::clamp(0.5 - (fx - head[0]) * 15 - (fy - head[1]) * 15, 0.0, 1.0);
        const Color petal = hex(0xc81f2a).mix(hex(0xff5a4e), lit * 0.7);
        for (int p = 0; p < 5; ++p) {
          const double pa = p * 2 * pi / 5 + a;
          circle(cr, fx + 0.0075 * std::cos(pa), fy + 0.0075 * std::sin(pa), 0.0068);
        }
        fillWith(cr, radialGradient(fx, fy, 0, 0.014,
                                    {{0, petal.darker(0.35)}, {0.5, petal}, {1, petal.lighter(0.08)}}));
        circle(cr, fx, fy, 0.0018);
        setColor(cr, hex(0xf7d35a));
        cairo_fill(cr);
      }
    }
  } else if (pot.plant == Plant::Lavender) {
    for (int i = 0; i < 26; ++i) {
      const double bx = rnd.uniform(-0.05, 0.05);
      const double tx = bx * 2.2 + rnd.uniform(-0.03, 0.03);
      const double ty = -h - rnd.uniform(0.16, 0.25);
      cairo_move_to(cr, bx, -h);
      cairo_curve_to(cr, bx, -h - 0.08, tx, ty + 0.08, tx, ty);
      setColor(cr, hex(0x6f8f58));
      cairo_set_line_width(cr, 0.0025);
      cairo_stroke(cr);
      for (int k = 0; k < 9; ++k) {
        const double t = k / 8.0;
        ellipse(cr, tx + rnd.uniform(-0.002, 0.002), ty + t * 0.05, 0.0055, 0.0045, 0);
        setColor(cr, hex(0x7a5fb8).mix(hex(0xb49be6), rnd.uniform(0, 0.6)));
        cairo_fill(cr);
      }
    }
    for (int i = 0; i < 18; ++i) {
      const double bx = rnd.uniform(-0.06, 0.06);
      ellipse(cr, bx, -h - rnd.uniform(0.0, 0.04), 0.03, 0.004,
              rnd.uniform(-0.9, 0.9) + (bx < 0 ? 0.5 : -0.5));
      setColor(cr, hex(0x8ea67a).mix(hex(0x5d7a4b), rnd.uniform(0, 1)));
      cairo_fill(cr);
    }
  } else {
    for (int i = 0; i < 14; ++i) {
      const double bx = rnd.uniform(-0.04, 0.04);
      const double tx = bx * 2 + rnd.uniform(-0.02, 0.02);
      const double ty = -h - rnd.uniform(0.07, 0.14);
      cairo_move_to(cr, bx, -h);
      cairo_line_to(cr, tx, ty);
      setColor(cr, hex(0x5d8a3a));
      cairo_set_line_width(cr, 0.0022);
      cairo_stroke(cr);
      for (int p = 0; p < 14; ++p) {
        const double pa = p * 2 * pi / 14 + i;
        ellipse(cr, tx + 0.011 * std::cos(pa), ty + 0.011 * std::sin(pa) * 0.8, 0.0085, 0.0028, pa);
      }
      setColor(cr, hex(0xfbf8ef));
      cairo_fill(cr);
      circle(cr, tx, ty, 0.0055);
      fillWith(cr,
               radialGradient(tx - 0.002, ty - 0.002, 0, 0.006, {{0, hex(0xffd54a)}, {1, hex(0xd99a1c)}}));
    }
  }
}

void drawBall(cairo_t* cr, const View& v, const Ball& ball) {
  // A red and white beach ball resting on the table, lit from the upper left.
  const double r = ball.radius * v.ppm(ball.z);
  const double cx = v.px(ball.x, ball.z);
  const double cy = v.py(ball.radius, ball.z);
  ellipse(cr, cx + r * 0.35, v.py(0, ball.z), r * 1.1, r * 0.16, 0);
  setColor(cr, hex(0x3a2a1c, 0.4));
  cairo_fill(cr);
  {
    SavedState saved{cr};
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    setColor(cr, hex(0xd8262c));
    cairo_fill(cr);
    for (int k = -1; k <= 1; k += 2) {
      ellipse(cr, cx + k * r * 0.55, cy, r * 0.22, r * 1.05, k * 0.25);
      setColor(cr, hex(0xf7f3ea));
      cairo_fill(cr);
    }
    ellipse(cr, cx, cy - r * 0.02, r * 0.14, r * 1.02, 0);
    setColor(cr, hex(0x1f5fbf));
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    fillWith(
        cr, radialGradient(cx - r * 0.4, cy - r * 0.45, 0, r * 1.25,
                           {{0, hex(0xffffff, 0.45)}, {0.35, hex(0xffffff, 0.0)}, {1, hex(0x000000, 0.45)}}));
  }
}

}  // namespace

std::vector<SharpLayer> sharpLayers(const Shot& shot, const Ball& ball) {
  const View v = viewOf(shot);
  const double scaleToFull = shot.width / 976.0;
  std::vector<SharpLayer> layers;
  const auto add = [&](double z, LayerKind kind,
                       const std::function<void(cairo_t*, std::vector<Light>&)>& draw) {
    std::vector<Light> lights;
    SharpLayer layer;
    layer.depthM = z;
    layer.kind = kind;
    layer.image = photo::drawLayer(shot.width, shot.height, [&](cairo_t* cr) { draw(cr, lights); });
    const auto k = static_cast<float>(scaleToFull * scaleToFull);
    for (const Light& l : lights) {
      layer.glints.push_back({v.px(l.x, l.z),
                              v.py(l.y, l.z),
                              l.sizeM * v.ppm(l.z),
                              {l.energy.r * k, l.energy.g * k, l.energy.b * k}});
    }
    layers.push_back(std::move(layer));
  };
  add(kTrees, LayerKind::Plain, [&](cairo_t* cr, std::vector<Light>& l) {
    drawSky(cr, shot, v);
    drawTrees(cr, shot, v, l);
  });
  add(kHedge, LayerKind::Plain, [&](cairo_t* cr, std::vector<Light>& l) { drawHedge(cr, shot, v, l); });
  add(kTableFar, LayerKind::Ground, [&](cairo_t* cr, std::vector<Light>&) {
    drawTable(cr, shot, v);
    dappleTable(cr, v);
  });
  std::vector<Pot> pots = shot.pots;
  std::sort(pots.begin(), pots.end(), [](const Pot& a, const Pot& b) { return a.z > b.z; });
  bool ballDrawn = false;
  for (const Pot& pot : pots) {
    if (!ballDrawn && pot.z < ball.z) {
      add(ball.z, LayerKind::Moving, [&](cairo_t* cr, std::vector<Light>&) { drawBall(cr, v, ball); });
      ballDrawn = true;
    }
    add(pot.z, LayerKind::Plain, [&](cairo_t* cr, std::vector<Light>&) { drawPot(cr, v, pot); });
  }
  if (!ballDrawn)
    add(ball.z, LayerKind::Moving, [&](cairo_t* cr, std::vector<Light>&) { drawBall(cr, v, ball); });
  return layers;
}

std::vector<Pot> lessonPots() {
  return {{-0.13, 1.0, 1.0, Plant::Geranium},
          {0.30, 1.9, 1.0, Plant::Lavender},
          {0.62, 2.6, 1.0, Plant::Daisies},
          {0.28, 3.7, 1.0, Plant::Geranium}};
}

Image render(const Shot& shot) {
  const View v = viewOf(shot);
  Image picture(shot.width, shot.height);
  layer(picture, shot, v, kSky, [&](cairo_t* cr, std::vector<Light>&) { drawSky(cr, shot, v); });
  layer(picture, shot, v, kTrees, [&](cairo_t* cr, std::vector<Light>& l) { drawTrees(cr, shot, v, l); });
  layer(picture, shot, v, kHedge, [&](cairo_t* cr, std::vector<Light>& l) { drawHedge(cr, shot, v, l); });
  // The table top: its distance grows row by row towards the far edge.
  {
    const Image table = photo::drawLayer(shot.width, shot.height, [&](cairo_t* cr) {
      drawTable(cr, shot, v);
      dappleTable(cr, v);
    });
    const double farRow = v.py(0, kTableFar);
    const Image blurred = photo::blurByRow(
        table,
        [&](int row) {
          const double below = row + 0.5 - v.cy;
          const double z = below > v.fpx * v.eye / kTableFar ? v.fpx * v.eye / below : kTableFar;
          return sigmaAt(shot, row < farRow ? kTableFar : z);
        },
        24);
    photo::over(picture, blurred);
  }
  // Pots far to near.
  std::vector<Pot> pots = shot.pots;
  std::sort(pots.begin(), pots.end(), [](const Pot& a, const Pot& b) { return a.z > b.z; });
  for (const Pot& pot : pots) {
    layer(picture, shot, v, pot.z, [&](cairo_t* cr, std::vector<Light>&) { drawPot(cr, v, pot); });
  }
  return picture;
}

photo::Development development(const Shot& shot) {
  // Light reaching the sensor is proportional to t / N^2 and the ISO speed
  // scales the signal; the reference is f/2 at 1/4096 s at ISO 100, which
  // exposes the sunlit garden as intended.
  const double n = shot.camera.fNumber;
  const double exposure = (shot.shutterSeconds / (n * n)) / ((1.0 / 4096) / 4.0) * (shot.iso / 100.0);
  photo::Development dev;
  dev.exposure = exposure * 1.05;
  dev.grain = photo::grainForIso(shot.iso);
  dev.seed = 11;
  dev.vignette = 0.18;
  dev.saturation = 1.05;
  return dev;
}

}  // namespace lumenary::artwork::garden
