#include "football.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "parallel.h"
#include "players.h"

namespace lumenary::artwork::football {
namespace {

using namespace players;
using photo::Image;
using photo::Rgb;

constexpr double pi = std::numbers::pi;

// --- noise ------------------------------------------------------------------

double hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
  std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed * 0x165667B19E3779F9ull;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

double noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
  const double c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// --- the camera ---------------------------------------------------------------

struct View {
  P3 eye, forward, right, up;
  double fpx = 0;  // pixels per unit of the image plane at distance 1
  int width = 0, height = 0;
  double focalMm = 400, fNumber = 2.8, focusM = 45;
  P3 ray(double px, double py) const {
    const double cx = (px - width / 2.0) / fpx, cy = -(py - height / 2.0) / fpx;
    return normalize(forward + right * cx + up * cy);
  }
  // The diameter in pixels of the disc a point at `depth` metres spreads into.
  double blurDisc(double depth) const {
    const double f = focalMm / 1000;
    const double mm = focalMm * f / (fNumber * (focusM - f)) * std::abs(depth - focusM) / depth;
    return mm / 36.0 * width;
  }
  P3 project(P3 p) const {  // pixel x, y and depth
    const P3 d = p - eye;
    const double z = dot(d, forward);
    return {width / 2.0 + dot(d, right) / z * fpx, height / 2.0 - dot(d, up) / z * fpx, z};
  }
};

View look(P3 eye, P3 target, int width, int height) {
  View v;
  v.eye = eye;
  v.forward = normalize(target - eye);
  v.right = normalize(cross(P3{0, 1, 0}, v.forward));
  v.up = cross(v.forward, v.right);
  v.width = width;
  v.height = height;
  v.fpx = v.focalMm / 36.0 * width;
  v.focusM = length(target - eye);
  return v;
}

// --- the kit --------------------------------------------------------------------

struct Kit {
  Rgb shirt, shorts, socks, boots, number;
  int digits[2];  // the shirt's number, -1 for none
};

// 1 inside a digit's stroke at (u, v) (the digit's box is 0..1 across, 0..1.6
// up), drawn with the straight, rounded strokes of shirt numbers.
double digitMask(int digit, double u, double v) {
  // Segments: top, upper right, lower right, bottom, lower left, upper left, middle.
  static constexpr std::array<int, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const double ends[7][4] = {{0, 1.6, 1, 1.6}, {1, 1.6, 1, 0.8}, {1, 0.8, 1, 0}, {0, 0, 1, 0},
                             {0, 0, 0, 0.8},   {0, 0.8, 0, 1.6}, {0, 0.8, 1, 0.8}};
  const double half = 0.19;
  double d = 1e9;
  for (int s = 0; s < 7; ++s) {
    if (!(kSegments[digit] >> s & 1)) continue;
    const double ax = ends[s][0], ay = ends[s][1], bx = ends[s][2], by = ends[s][3];
    const double px = u - ax, py = v - ay, qx = bx - ax, qy = by - ay;
    const double h = std::clamp((px * qx + py * qy) / (qx * qx + qy * qy), 0.0, 1.0);
    d = std::min(d, std::hypot(px - qx * h, py - qy * h) - half);
  }
  return std::clamp(0.5 - d / 0.05, 0.0, 1.0);
}

// How much of the shirt's number covers a point of the back of a player's shirt.
double numberOn(const Player& player, const Kit& kit, P3 p) {
  if (kit.digits[0] < 0) return 0;
  const P3 q = unturned(player, p) - player.at;
  const double t = std::clamp((q.y - player.pelvis.y) / (player.neck.y - player.pelvis.y), 0.0, 1.0);
  const double spineX = player.pelvis.x + (player.neck.x - player.pelvis.x) * t;
  if ((q.x - spineX) * player.facing > -0.04) return 0;  // the front and the sides
  const double across = -q.z * player.facing;              // to the right as seen from behind
  const double centreY = player.pelvis.y + (player.neck.y - player.pelvis.y) * 0.6;
  const double size = 0.15;  // a digit's height over 1.6
  const double v = (q.y - centreY) / size + 0.8;
  const int count = kit.digits[1] < 0 ? 1 : 2;
  const double width = count * 1.0 + (count - 1) * 0.5;
  const double u = across / size + width / 2;
  double m = digitMask(kit.digits[0], u, v);
  if (count == 2) m = std::max(m, digitMask(kit.digits[1], u - 1.5, v));
  return m;
}

// --- the scene -------------------------------------------------------------------

struct Lamp {
  P3 toward;
  Rgb colour;
};

struct Scene {
  std::vector<Player> team;
  std::vector<Kit> kits;
  P3 ball;
  double ballRadius = 0.11;
  std::vector<Lamp> lamps;
  Rgb ambient;
};

// The distance to the nearest solid; `stuff` and `who` (-1 for the ball) say what it is.
double distance(const Scene& s, P3 p, Stuff* stuff = nullptr, int* who = nullptr) {
  double d = length(p - s.ball) - s.ballRadius;
  if (stuff) *stuff = Stuff::Ball;
  if (who) *who = -1;
  for (std::size_t i = 0; i < s.team.size(); ++i) {
    const Player& player = s.team[i];
    if (length(p - player.centre) - player.radius > d) continue;
    Stuff part = Stuff::Skin;
    const double pd = playerDistance(player, p, stuff ? &part : nullptr);
    if (pd < d) {
      d = pd;
      if (stuff) *stuff = part;
      if (who) *who = static_cast<int>(i);
    }
  }
  return d;
}

double softShadow(const Scene& s, P3 p, P3 toward) {
  // A ray that passes nowhere near the ball or a player's sphere finds every
  // distance along it more than an eighth of the way it has come: it is
  // unshadowed, and needs no marching.
  constexpr double kReach = 2.6;
  const auto clear = [&](P3 c, double radius) {
    const double along = std::clamp(dot(c - p, toward), 0.0, kReach);
    return length(p + toward * along - c) > radius + kReach / 8 + 0.01;
  };
  bool open = clear(s.ball, s.ballRadius);
  for (const Player& player : s.team) open = open && clear(player.centre, player.radius);
  if (open) return 1;
  double res = 1, t = 0.01;
  for (int i = 0; i < 80 && t < kReach; ++i) {
    const double h = distance(s, p + toward * t);
    res = std::min(res, 8 * h / t);
    if (res < 0.003) return 0;
    t += std::clamp(h * 0.8, 0.006, 0.1);
  }
  return std::clamp(res, 0.0, 1.0);
}

// A match ball: white panels with dark patches round the twelve points of an
// icosahedron, as the printed pattern of many balls.
double ballPattern(P3 n) {
  const double g = (1 + std::sqrt(5.0)) / 2;
  const P3 vertices[6] = {{0, 1, g}, {0, -1, g}, {1, g, 0}, {-1, g, 0}, {g, 0, 1}, {-g, 0, 1}};
  double best = 0;
  for (const P3& v : vertices) best = std::max(best, std::abs(dot(n, normalize(v))));
  return std::clamp((best - 0.9) / 0.02, 0.0, 1.0);
}

Rgb kitColour(const Scene& s, Stuff stuff, int who, P3 p) {
  if (who < 0) {
    const float k = static_cast<float>(1 - 0.85 * ballPattern(normalize(p - s.ball)));
    return {0.78f * k, 0.77f * k, 0.74f * k + 0.04f * (1 - k)};
  }
  const Player& player = s.team[who];
  const Kit& kit = s.kits[who];
  switch (stuff) {
    case Stuff::Skin:
      return player.skin;
    case Stuff::Hair:
      return {0.025f, 0.018f, 0.012f};
    case Stuff::Eye:
      return {0.03f, 0.022f, 0.018f};
    case Stuff::Jersey: {
      const float m = static_cast<float>(numberOn(player, kit, p));
      return {kit.shirt.r + (kit.number.r - kit.shirt.r) * m, kit.shirt.g + (kit.number.g - kit.shirt.g) * m,
              kit.shirt.b + (kit.number.b - kit.shirt.b) * m};
    }
    case Stuff::Pants:
    case Stuff::Belt:
      return kit.shorts;
    case Stuff::Socks:
      return kit.socks;
    case Stuff::Shoe:
      return kit.boots;
    default:
      return kit.shirt;
  }
}

P3 normalAt(const Scene& s, P3 p) {
  const double q = 0.0005;
  return normalize({distance(s, p + P3{q, 0, 0}) - distance(s, p - P3{q, 0, 0}),
                    distance(s, p + P3{0, q, 0}) - distance(s, p - P3{0, q, 0}),
                    distance(s, p + P3{0, 0, q}) - distance(s, p - P3{0, 0, q})});
}

// The light a player's surface sends back along `dir`.
Rgb shadeSolid(const Scene& s, P3 p, P3 dir) {
  Stuff stuff = Stuff::Skin;
  int who = -1;
  distance(s, p, &stuff, &who);
  const P3 n = normalAt(s, p);
  Rgb albedo = kitColour(s, stuff, who, p);
  const bool cloth = stuff == Stuff::Jersey || stuff == Stuff::Pants || stuff == Stuff::Socks;
  if (cloth) {
    // Creases and the knit of the cloth.
    const double fold = 0.9 + 0.1 * std::sin(p.y * 41 + 2.5 * std::sin(p.x * 27 + p.z * 19)) +
                        0.05 * (noise(p.x * 400 + p.z * 400, p.y * 400, 7) - 0.5);
    albedo = {static_cast<float>(albedo.r * fold), static_cast<float>(albedo.g * fold),
              static_cast<float>(albedo.b * fold)};
  }
  if (stuff == Stuff::Skin) {
    const float warm = static_cast<float>(0.95 + 0.1 * noise(p.x * 60, p.y * 60 + p.z * 60, 3));
    albedo = {albedo.r * warm, albedo.g * (0.5f + 0.5f * warm), albedo.b};
  }
  double occ = 0;
  for (int k = 1; k <= 4; ++k) occ += (0.025 * k - distance(s, p + n * (0.025 * k))) / std::pow(2, k);
  const double open = std::clamp(1 - 10 * occ, 0.25, 1.0);
  const double shine = stuff == Stuff::Shoe   ? 0.5
                       : stuff == Stuff::Skin ? 0.14
                       : stuff == Stuff::Hair ? 0.1
                       : who < 0              ? 0.3
                                              : 0.05;  // shirts of a synthetic knit have a soft sheen
  const double power = stuff == Stuff::Shoe ? 90 : stuff == Stuff::Skin ? 30 : 18;
  double r = s.ambient.r * albedo.r * open * (0.6 + 0.4 * n.y), g = s.ambient.g * albedo.g * open * (0.6 + 0.4 * n.y),
         b = s.ambient.b * albedo.b * open * (0.6 + 0.4 * n.y);
  for (const Lamp& lamp : s.lamps) {
    const double ndl = dot(n, lamp.toward);
    // Cloth and skin pass a little light round the edge of their shadow side.
    const double wrap = cloth ? std::max(0.0, (ndl + 0.2) / 1.2) : std::max(0.0, ndl);
    if (wrap <= 0) continue;
    const double shadow = softShadow(s, p + n * 0.004, lamp.toward);
    const P3 half = normalize(lamp.toward - dir);
    const double specular = shine * std::pow(std::max(0.0, dot(n, half)), power) * shadow;
    // Light grazing the silhouette from behind picks out the edge.
    const double rim = std::pow(1 - std::max(0.0, -dot(n, dir)), 4) * 0.35 * shadow * (ndl > 0 ? 1 : 0);
    const double diffuse = wrap * shadow;
    r += lamp.colour.r * (albedo.r * diffuse + specular + rim * albedo.r);
    g += lamp.colour.g * (albedo.g * diffuse + specular + rim * albedo.g);
    b += lamp.colour.b * (albedo.b * diffuse + specular + rim * albedo.b);
  }
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

// The light a point of the ground sends back: every lamp's, less where a
// player or the ball stands in its way.
Rgb lightGround(const Scene& s, P3 g, Rgb albedo) {
  double r = s.ambient.r * albedo.r, gg = s.ambient.g * albedo.g, b = s.ambient.b * albedo.b;
  bool near = false;
  for (const Player& player : s.team) near = near || std::hypot(g.x - player.at.x, g.z - player.at.z) < 3.2;
  for (const Lamp& lamp : s.lamps) {
    const double shadow = near ? softShadow(s, g + P3{0, 0.003, 0}, lamp.toward) : 1;
    const double lit = lamp.toward.y * (0.55 + 0.45 * shadow) * shadow;
    r += lamp.colour.r * albedo.r * lit;
    gg += lamp.colour.g * albedo.g * lit;
    b += lamp.colour.b * albedo.b * lit;
  }
  return {static_cast<float>(r), static_cast<float>(gg), static_cast<float>(b)};
}

// The turf: mown in stripes across the pitch, its blades standing up, so the
// grazing view sees them as fine upright streaks.
Rgb grass(const Scene& s, P3 g) {
  const bool light = static_cast<int>(std::floor(g.x / 5.5 + 100)) % 2 == 0;
  const double blades = 0.75 + 0.5 * noise(g.x * 260, g.z * 14, 11);
  const double tufts = 0.85 + 0.3 * noise(g.x * 9, g.z * 2.5, 12);
  const double k = (light ? 1.2 : 0.86) * blades * tufts;
  return lightGround(s, g, {static_cast<float>(0.05 * k), static_cast<float>(0.15 * k), static_cast<float>(0.035 * k)});
}

// --- the ground beyond the pitch: boards and stands ----------------------------------

constexpr double kBoardsZ = 52, kStandZ = 56;

// Rows of seats, 0.55 m a seat and 0.42 m a row, at (x, y) of the stand's
// face: each holds a spectator (most of them), a shirt and a head above it.
Rgb spectators(double x, double y) {
  // Each seat holds a spectator (most of them): a shirt, a head above it.
  const double row = y / 0.42, seat = x / 0.55 + 1000;
  const int ir = static_cast<int>(std::floor(row)), is = static_cast<int>(std::floor(seat));
  // People sit a little off their seat's middle, some lean, some stand.
  const double u = seat - is - 0.5 + 0.3 * (hash(is, ir, 4) - 0.5);
  const double w = (row - ir) * (0.8 + 0.4 * hash(is, ir, 9)) - (hash(is, ir, 10) < 0.15 ? 0.35 : 0);
  Rgb c{0.015f, 0.015f, 0.02f};
  if (hash(is, ir, 5) < 0.88) {
    const Rgb shirts[7] = {{0.45f, 0.03f, 0.03f}, {0.6f, 0.6f, 0.6f},   {0.04f, 0.06f, 0.3f}, {0.05f, 0.05f, 0.06f},
                           {0.5f, 0.05f, 0.04f},  {0.3f, 0.26f, 0.18f}, {0.45f, 0.03f, 0.03f}};
    const Rgb skins[3] = {{0.45f, 0.28f, 0.2f}, {0.25f, 0.14f, 0.09f}, {0.5f, 0.34f, 0.25f}};
    if (std::abs(u) < 0.3 + 0.12 * hash(is, ir, 11) && w < 0.6) c = shirts[static_cast<int>(hash(is, ir, 6) * 7) % 7];
    if (std::hypot(u, (w - 0.78) * 1.4) < 0.2) c = skins[static_cast<int>(hash(is, ir, 7) * 3) % 3];
  }
  return c;
}

// What a ray that leaves the pitch meets: the lit boards along the far
// touchline, the crowd on the rising stand above them, the roof with its
// floodlights. Returns the light and sets `depth`.
Rgb farSide(P3 eye, P3 dir, double& depth) {
  const double tb = (kBoardsZ - eye.z) / dir.z;
  const P3 b = eye + dir * tb;
  if (b.y < 0.9 && b.y > 0) {
    depth = tb;
    // Advertising boards: dark panels with bright lettering, a few lit in colour.
    const double panel = b.x / 5 + 100;
    const int ip = static_cast<int>(std::floor(panel));
    const Rgb grounds[4] = {{0.02f, 0.05f, 0.25f}, {0.5f, 0.04f, 0.02f}, {0.03f, 0.03f, 0.04f}, {0.02f, 0.2f, 0.1f}};
    const Rgb c = grounds[ip % 4];
    const double x = (panel - ip) * 5;
    const bool letter = x > 0.8 && x < 4.2 && b.y > 0.3 && b.y < 0.62 &&
                        hash(static_cast<int>(x / 0.24), ip, 8) < 0.75 && std::fmod(x, 0.24) < 0.19;
    const float k = letter ? 1.0f : 0.0f;
    return {c.r + (0.95f - c.r) * k, c.g + (0.92f - c.g) * k, c.b + (0.85f - c.b) * k};
  }
  // The stand: rows rising at 35 degrees from behind the boards.
  const double slope = 0.7;
  // y = 1.2 + (z - kStandZ) * slope along the ray.
  const double t = (1.2 - slope * kStandZ - eye.y + slope * eye.z) / (dir.y - slope * dir.z);
  const P3 q = eye + dir * t;
  depth = t;
  if (q.y > 18) return {0.01f, 0.012f, 0.02f};
  const Rgb c = spectators(q.x, q.y);
  // The floodlights over the stand light its lower rows more.
  const double fall = 0.5 * std::exp(-q.y / 9);
  return {static_cast<float>(c.r * fall), static_cast<float>(c.g * fall), static_cast<float>(c.b * fall)};
}

// --- rendering ----------------------------------------------------------------------

struct Layers {
  Image far, ground, solids;
};

// What the ground and what lies beyond it look like in a scene.
struct Setting {
  double groundEndZ;  // the ground ends here; beyond() takes the rays that pass it
  std::function<Rgb(const Scene&, P3)> ground;
  std::function<Rgb(P3 eye, P3 dir, double& depth)> beyond;
};

Layers render(const View& v, const Scene& s, const Setting& setting) {
  Layers out{Image(v.width, v.height), Image(v.width, v.height), Image(v.width, v.height)};
  const double pixel = 1.0 / v.fpx;
  forRows(v.height, [&](int py) {
    for (int px = 0; px < v.width; ++px) {
      const P3 dir = v.ray(px + 0.5, py + 0.5);
      // The pitch, or what lies beyond it.
      const double tg = dir.y < 0 ? -v.eye.y / dir.y : 1e9;
      const P3 g = v.eye + dir * tg;
      if (g.z < setting.groundEndZ) {
        const Rgb c = setting.ground(s, g);
        float* o = out.ground.at(px, py);
        o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = 1;
      } else {
        double depth = 0;
        const Rgb c = setting.beyond(v.eye, dir, depth);
        float* o = out.far.at(px, py);
        o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = 1;
      }
      // The players and the ball, where the ray passes their spheres.
      double tmin = 1e9, tmax = 0;
      const auto sphere = [&](P3 c, double radius) {
        const P3 oc = v.eye - c;
        const double bq = dot(oc, dir), disc = bq * bq - (dot(oc, oc) - radius * radius);
        if (disc < 0) return;
        tmin = std::min(tmin, -bq - std::sqrt(disc));
        tmax = std::max(tmax, -bq + std::sqrt(disc));
      };
      for (const Player& player : s.team) sphere(player.centre, player.radius);
      sphere(s.ball, s.ballRadius + 0.01);
      if (tmax <= tmin) continue;
      double t = tmin, closest = 1e9;
      bool hit = false;
      for (int i = 0; i < 220 && t < tmax; ++i) {
        const double d = distance(s, v.eye + dir * t);
        closest = std::min(closest, d / (t * pixel));
        if (d < 0.25 * t * pixel) {
          hit = true;
          break;
        }
        t += d * 0.85;
      }
      const double alpha = hit ? 1.0 : std::clamp(1 - closest, 0.0, 1.0);
      if (alpha <= 0) continue;
      const Rgb c = shadeSolid(s, v.eye + dir * t, dir);
      float* o = out.solids.at(px, py);
      o[0] = static_cast<float>(c.r * alpha), o[1] = static_cast<float>(c.g * alpha);
      o[2] = static_cast<float>(c.b * alpha), o[3] = static_cast<float>(alpha);
    }
  });
  return out;
}

// Lights in the far stand (the floodlights' glare off its roof, lamps along
// its front) spread by the lens into discs of its blur's size.
void bokehDiscs(Image& image, const View& v) {
  const double diameter = std::max(3.0, v.blurDisc(length(P3{0, 4, kStandZ + 4} - v.eye)));
  const double area = pi * diameter * diameter / 4;
  for (int i = 0; i < 60; ++i) {
    // Phones and flashes in the crowd, and the lamps along the stand's front.
    const P3 at = i < 40 ? P3{-8 + 16 * hash(i, 0, 21), 1.3 + 0.5 * hash(i, 1, 21), kStandZ + 0.3}
                         : P3{-9 + (i - 40) * 0.9, 1.1, kStandZ - 0.5};
    const P3 q = v.project(at);
    const float k = static_cast<float>((i < 40 ? 0.3 + 1.2 * hash(i, 2, 21) : 0.6) * area);
    photo::addLight(image, q.x, q.y, diameter, {k, 0.95f * k, 0.85f * k});
  }
}


// --- the sports hall ----------------------------------------------------------------

constexpr double kHallEndZ = 36, kCeilingY = 8, kLampY = 5.2;

// The court: blue lacquer inside the touchlines with its white lines (the
// goal line, the goal area's arc 6 m round the goal, the halfway line),
// wood beyond them; the lacquer mirrors the hall dimly.
Rgb courtFloor(const Scene& s, P3 g) {
  const bool court = std::abs(g.x) < 8;
  const double grain = 0.9 + 0.2 * noise(g.x * 3, g.z * 40, 14);
  Rgb albedo = court ? Rgb{0.025f, 0.07f, 0.2f} : Rgb{0.3f, 0.13f, 0.05f};
  const double arc = std::hypot(std::max(std::abs(g.x) - 1.5, 0.0), g.z) - 6;
  const double line = std::min({std::abs(std::abs(g.x) - 8), std::abs(g.z), std::abs(g.z - 20), std::abs(arc)});
  if (line < 0.04) albedo = {0.7f, 0.7f, 0.68f};
  albedo = {static_cast<float>(albedo.r * grain), static_cast<float>(albedo.g * grain),
            static_cast<float>(albedo.b * grain)};
  return lightGround(s, g, albedo);
}

// The hall beyond the court: the far wall's padding and its rows of seats,
// the wall above with the scoreboard, the roof's girders.
Rgb hallBeyond(P3 eye, P3 dir, double& depth) {
  const double tc = dir.y > 0 ? (kCeilingY - eye.y) / dir.y : 1e9;
  const double tw = dir.z > 0 ? (kHallEndZ - eye.z) / dir.z : 1e9;
  if (tc < tw) {
    const P3 c = eye + dir * tc;
    depth = tc;
    const bool girder = std::fmod(c.z + 100, 5) < 0.4;
    return girder ? Rgb{0.05f, 0.05f, 0.055f} : Rgb{0.018f, 0.02f, 0.025f};
  }
  const P3 w = eye + dir * tw;
  depth = tw;
  if (w.y < 1) return {0.03f, 0.05f, 0.16f};
  if (w.y < 4.4) {
    // Bleachers, a few spectators among the empty seats.
    if (hash(static_cast<int>(std::floor(w.x / 0.55 + 1000)), static_cast<int>(std::floor((w.y - 1) / 0.42)), 15) < 0.6)
      return {0.02f, 0.025f, 0.05f};
    const Rgb c = spectators(w.x, w.y - 1);
    return {c.r * 0.25f + 0.01f, c.g * 0.25f + 0.01f, c.b * 0.25f + 0.02f};
  }
  // The wall above, lit from the lamps in front of it, a band of windows
  // dark with the evening.
  if (w.y > 5.6 && w.y < 7 && std::fmod(w.x + 100, 3) > 0.3) return {0.01f, 0.014f, 0.03f};
  return {0.03f, 0.03f, 0.033f};
}

// Joints of a pose, relative to the player's place on the ground, facing +x.
Pose pose(std::initializer_list<P3> joints) {
  const P3* j = joints.begin();
  Pose p;
  p.bareHead = true;
  p.head = j[0], p.neck = j[1], p.chest = j[2], p.pelvis = j[3];
  for (int s = 0; s < 2; ++s) {
    p.shoulder[s] = j[4 + s * 3], p.elbow[s] = j[5 + s * 3], p.hand[s] = j[6 + s * 3];
    p.hip[s] = j[10 + s * 4], p.knee[s] = j[11 + s * 4], p.ankle[s] = j[12 + s * 4], p.toe[s] = j[13 + s * 4];
  }
  return p;
}

Pose mirrored(Pose p) {
  p.facing = -p.facing;
  for (P3* j : {&p.head, &p.neck, &p.chest, &p.pelvis, &p.shoulder[0], &p.shoulder[1], &p.elbow[0], &p.elbow[1],
                &p.hand[0], &p.hand[1], &p.hip[0], &p.hip[1], &p.knee[0], &p.knee[1], &p.ankle[0], &p.ankle[1],
                &p.toe[0], &p.toe[1]})
    j->x = -j->x;
  return p;
}

// A player running with the ball, full stride, both feet off the ground.
Pose runningPose() {
  return pose({{0.16, 1.63, 0},    {0.11, 1.49, 0},    {0.07, 1.3, 0},     {0, 0.97, 0},
                            {0.09, 1.42, -0.19}, {-0.12, 1.2, -0.25}, {0.05, 0.98, -0.3}, {0.09, 1.42, 0.19},
                            {0.32, 1.25, 0.27}, {0.48, 1.07, 0.3},  {0.02, 0.95, -0.1}, {0.4, 0.7, -0.12},
                            {0.33, 0.3, -0.12}, {0.5, 0.23, -0.12}, {-0.02, 0.95, 0.1}, {-0.18, 0.53, 0.1},
                            {-0.45, 0.2, 0.1},  {-0.36, 0.08, 0.1}});
}

}  // namespace

Image contest(int width, int height) {
  // The players stand round the origin; the camera is in the stand's front
  // rows, 52 m away and 3.2 m up, at 300 mm: the players, their feet and
  // the ball stay above the slide's buttons, right of its text and below
  // its title banner.
  View v = look({-0.75, 3.2, -52}, {-1.17, 1.09, 0}, width, height);
  v.focalMm = 300;
  v.fpx = v.focalMm / 36.0 * width;
  Scene s;
  s.ambient = {0.05f, 0.06f, 0.08f};
  s.lamps = {{normalize({0.55, 0.75, 0.6}), {1.35f, 1.35f, 1.3f}},
             {normalize({-0.6, 0.7, -0.55}), {1.1f, 1.12f, 1.15f}},
             {normalize({0.65, 0.6, -0.6}), {0.75f, 0.76f, 0.8f}},
             {normalize({-0.6, 0.65, 0.65}), {0.65f, 0.66f, 0.7f}}};
  const Pose runner = runningPose();
  // The defender, a stride away, lunges in with his left leg stretched for
  // the ball, arms out for balance.
  Pose lunge = pose({{0.2, 1.52, 0},     {0.15, 1.39, 0},     {0.1, 1.2, 0},      {0, 0.88, 0},
                     {0.13, 1.33, -0.19}, {0.0, 1.26, -0.44},  {-0.12, 1.1, -0.6}, {0.13, 1.33, 0.19},
                     {0.3, 1.2, 0.38},   {0.42, 1.02, 0.5},   {0.02, 0.86, -0.1}, {0.37, 0.55, -0.14},
                     {0.62, 0.18, -0.16}, {0.78, 0.13, -0.2},  {-0.02, 0.86, 0.1}, {0.1, 0.47, 0.14},
                     {-0.08, 0.1, 0.16},  {0.07, 0.03, 0.18}});
  const P3 runnerAt{1.02, 0, 0}, defenderAt{-0.3, 0, 0.8};
  // The attacker drives forward with the ball at his right foot, turned
  // partly away so his back and his number face the stand.
  const Pose left = mirrored(runner);
  s.team = {buildPlayer(left, runnerAt, {{}, {}, {0.42f, 0.25f, 0.16f}, 1.05, false, true, 50}),
            buildPlayer(lunge, defenderAt, {{}, {}, {0.2f, 0.11f, 0.065f}, 1.05, false, true, -15})};
  s.kits = {{{0.45f, 0.02f, 0.025f}, {0.92f, 0.92f, 0.9f}, {0.45f, 0.02f, 0.025f}, {0.02f, 0.02f, 0.025f},
             {0.92f, 0.9f, 0.85f}, {1, 0}},
            {{0.82f, 0.84f, 0.86f}, {0.03f, 0.05f, 0.16f}, {0.82f, 0.84f, 0.86f}, {0.7f, 0.32f, 0.02f},
             {0.03f, 0.05f, 0.16f}, {4, -1}}};
  // The ball just off the attacker's boot, a hand's width above the grass.
  s.ball = runnerAt + P3{-0.62, 0.16, 0.28};
  Layers layers = render(v, s, {kBoardsZ, grass, farSide});
  Image picture = layers.far;
  photo::blur(picture, photo::sigmaForDisc(v.blurDisc(v.focusM + kStandZ + 2)));
  bokehDiscs(picture, v);
  // The pitch blurs row by row with its distance.
  const Image ground = photo::blurByRow(
      layers.ground,
      [&](int row) {
        const P3 dir = v.ray(v.width / 2.0, row + 0.5);
        const double depth = dir.y < 0 ? std::min(-v.eye.y / dir.y, 80.0) : 80.0;
        return photo::sigmaForDisc(v.blurDisc(depth));
      },
      24);
  photo::over(picture, ground);
  photo::over(picture, layers.solids);
  return picture;
}

Image hall(int width, int height) {
  // Low beside the left post, 1.5 m behind the goal line, at 75 mm f/1.8,
  // focused on the player 12 m away; he and the ball stand above the
  // slide's buttons and below its title banner.
  View v = look({-1.9, 0.45, -1.5}, {-1.25, 0.85, 10.5}, width, height);
  v.focalMm = 75;
  v.fNumber = 1.8;
  v.fpx = v.focalMm / 36.0 * width;
  Scene s;
  s.ambient = {0.1f, 0.1f, 0.11f};
  s.lamps = {{normalize({0.1, 1, 0.2}), {1.2f, 1.15f, 1.05f}},
             {normalize({-0.4, 0.85, -0.4}), {0.6f, 0.58f, 0.52f}},
             {normalize({0.45, 0.8, 0.5}), {0.5f, 0.48f, 0.44f}}};
  // He runs at the goal, towards the camera and a little across, the ball
  // at his foot.
  const Pose runner = runningPose();
  const P3 at{-0.3, 0, 10.5};
  s.team = {buildPlayer(runner, at, {{}, {}, {0.36f, 0.21f, 0.13f}, 1.05, false, true, 55})};
  s.kits = {{{0.9f, 0.6f, 0.03f}, {0.03f, 0.03f, 0.04f}, {0.9f, 0.6f, 0.03f}, {0.85f, 0.85f, 0.85f},
             {0.03f, 0.03f, 0.04f}, {7, -1}}};
  const double a = 55 * pi / 180;
  const P3 toe{runner.toe[0].x + 0.22, 0.11, runner.toe[0].z};
  s.ball = at + P3{toe.x * std::cos(a) + toe.z * std::sin(a), 0.11, -toe.x * std::sin(a) + toe.z * std::cos(a)};
  Layers layers = render(v, s, {kHallEndZ, courtFloor, hallBeyond});
  Image picture = layers.far;
  photo::blur(picture, photo::sigmaForDisc(v.blurDisc(kHallEndZ + 1.5)));
  // The lamps hung under the roof, 0.3 m across, each spread by the lens
  // into a disc as wide as the lamp's image and its blur together.
  for (double z = 18; z < kHallEndZ; z += 4)
    for (double x = -10; x <= 10; x += 4) {
      const P3 q = v.project({x, kLampY, z});
      const double d = v.blurDisc(q.z) + 0.3 / q.z * v.fpx;
      const float e = static_cast<float>(0.9 * pi * d * d / 4);
      photo::addLight(picture, q.x, q.y, d, {e, 0.96f * e, 0.86f * e});
    }
  const Image floor = photo::blurByRow(
      layers.ground,
      [&](int row) {
        const P3 dir = v.ray(v.width / 2.0, row + 0.5);
        const double depth = dir.y < 0 ? std::min(-v.eye.y / dir.y, kHallEndZ) : kHallEndZ;
        return photo::sigmaForDisc(v.blurDisc(depth));
      },
      24);
  photo::over(picture, floor);
  photo::over(picture, layers.solids);
  // The near post, 1.6 m from the lens: red and white bands, far out of focus.
  Image post(v.width, v.height);
  for (int py = 0; py < v.height; ++py)
    for (int px = 0; px < v.width; ++px) {
      const P3 dir = v.ray(px + 0.5, py + 0.5);
      const double t = (0 - v.eye.z) / dir.z;
      const P3 p = v.eye + dir * t;
      if (std::abs(p.x + 1.5) > 0.04 || p.y < 0 || p.y > 2) continue;
      const bool red = static_cast<int>(std::floor(p.y / 0.2)) % 2 == 1;
      const float lit = static_cast<float>(0.75 + 0.5 * (p.x + 1.54) / 0.08);
      float* o = post.at(px, py);
      o[0] = (red ? 0.6f : 0.85f) * lit, o[1] = (red ? 0.03f : 0.85f) * lit, o[2] = (red ? 0.03f : 0.82f) * lit;
      o[3] = 1;
    }
  photo::blur(post, photo::sigmaForDisc(v.blurDisc(1.6)));
  photo::over(picture, post);
  return picture;
}

}  // namespace lumenary::artwork::football
