#include "children.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "raymarch.h"

namespace lumenary::artwork::children {
namespace {

using namespace raymarch;
using photo::Image;

constexpr double pi = std::numbers::pi;

// --- noise in space -------------------------------------------------------------

double hash3(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xffffffu) / 16777215.0;
}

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

double sphere(Vec3 p, Vec3 c, double r) { return length(p - c) - r; }
double ellipsoidAt(Vec3 p, Vec3 c, Vec3 r) { return ellipsoid(p - c, r); }

// A piecewise-linear curve through (x, y) knots, flat beyond the ends.
template <std::size_t N>
double curve(double x, const std::array<std::pair<double, double>, N>& k) {
  if (x <= k[0].first) return k[0].second;
  for (std::size_t i = 1; i < N; ++i)
    if (x <= k[i].first)
      return k[i - 1].second + (k[i].second - k[i - 1].second) * (x - k[i - 1].first) / (k[i].first - k[i - 1].first);
  return k[N - 1].second;
}

// --- the children ------------------------------------------------------------------

enum class Mat { None, Skin, Lips, Mouth, Teeth, Tongue, Eye, Hair, Shirt, Shorts, Sock, Shoe, Sole, Ball, Grass };

// A child's joints in metres in the child's own frame: y up, z the way the
// child runs, x to the child's left; [0] the left side, [1] the right.
struct Pose {
  Vec3 pelvis, chest, head;
  Vec3 shoulder[2], elbow[2], hand[2];
  Vec3 hip[2], knee[2], ankle[2], toe[2];
  double headYaw = 0, headPitch = 0, headRoll = 0;  // radians: to the child's left, down, to the left shoulder
};

struct Child {
  Pose pose;
  Vec3 at;           // the point on the grass under the pelvis
  double yaw = 0;    // the turn of the child about the vertical: 0 runs along +z, pi towards the camera
  double size = 1;   // a scale on the whole child
  double laugh = 1;  // the mouth's opening, 0 to 1
  Vec3 skin, hair, shirt, shorts, sock, shoe, iris;
  bool dress = false;     // a dress over the legs, else a T-shirt and shorts
  bool stripes = false;   // a striped shirt
  bool pigtails = false;  // long hair in two bunches with a fringe, else a short cut
  Vec3 gaze{0, 0, 1};     // where the eyes look, in the head's frame
  bool atCamera = false;  // the eyes look into the lens, not along `gaze`
};

// The head's frame: the cranium's centre at the origin, the face towards +z.
Vec3 toHead(const Child& c, Vec3 local) {
  const Vec3 v = local - c.pose.head;
  return rotZ(rotX(rotY(v, -c.pose.headYaw), -c.pose.headPitch), -c.pose.headRoll);
}
Vec3 fromHead(const Child& c, Vec3 h) {
  return rotY(rotX(rotZ(h, c.pose.headRoll), c.pose.headPitch), c.pose.headYaw) + c.pose.head;
}
Vec3 toLocal(const Child& c, Vec3 world) { return rotY(world - c.at, -c.yaw) * (1 / c.size); }
Vec3 worldDirection(const Child& c, Vec3 d) { return rotY(d, c.yaw); }

// Where the hair grows on the head, by the angle round it from the front.
double hairline(const Child& c, Vec3 h) {
  const double a = std::abs(std::atan2(h.x, h.z));
  const double ragged = 0.005 * (noise3({a * 45, 0.5, c.pigtails ? 2.0 : 1.0}) - 0.5);
  if (c.pigtails)
    return ragged + curve<6>(a, {{{0, 0.02}, {0.45, 0.024}, {0.9, 0.03}, {1.35, 0.012}, {1.7, 0.0}, {2.6, -0.07}}});
  return ragged + curve<7>(a, {{{0, 0.036}, {0.5, 0.038}, {0.9, 0.03}, {1.25, 0.016}, {1.5, 0.004}, {2.1, -0.035}, {2.8, -0.062}}});
}

double cranium(Vec3 h) { return ellipsoidAt(h, {0, 0.014, -0.01}, {0.071, 0.085, 0.088}); }

double eyeball(Vec3 h, double s) { return sphere(h, {s * 0.027, -0.004, 0.057}, 0.0118); }
double eyes(Vec3 h) { return std::min(eyeball(h, -1), eyeball(h, 1)); }

// The laughing mouth's opening: a wide crescent whose corners turn up.
double mouthHole(const Child& c, Vec3 h) {
  const Vec3 q{h.x, h.y + 0.0515 - 22 * h.x * h.x + 0.004 * c.laugh, h.z - 0.074};
  return ellipsoid(q, {0.0175, 0.0012 + 0.0065 * c.laugh, 0.02});
}

// The face and skull; `mat` learns whether the point lies in the mouth.
double face(const Child& c, Vec3 h, Mat* mat) {
  const double L = c.laugh;
  double d = cranium(h);
  // The face's mass below the brow, round in a child, and the full cheeks
  // that a laugh pushes up under the eyes.
  d = smin(d, ellipsoidAt(h, {0, -0.03, 0.02}, {0.057, 0.055, 0.057}), 0.03);
  for (double s : {-1.0, 1.0}) {
    d = smin(d, ellipsoidAt(h, {s * 0.034, -0.031 + 0.006 * L, 0.051}, {0.024, 0.02, 0.022}), 0.018);
    // The ears.
    d = smin(d, ellipsoidAt(h, {s * 0.071, -0.012, -0.008}, {0.008, 0.02, 0.013}), 0.005);
  }
  // The chin, lower as the jaw opens.
  d = smin(d, ellipsoidAt(h, {0, -0.077 - 0.005 * L, 0.046}, {0.019, 0.013, 0.015}), 0.016);
  // A soft brow, and the sockets under it.
  d = smin(d, ellipsoidAt(h, {0, 0.013, 0.061}, {0.05, 0.011, 0.019}), 0.02);
  for (double s : {-1.0, 1.0}) d = smax(d, -ellipsoidAt(h, {s * 0.027, -0.004, 0.074}, {0.0165, 0.0115, 0.011}), 0.008);
  // A small, upturned nose: bridge, tip and wings, the nostrils under them.
  d = smin(d, capsule(h, {0, 0.0, 0.07}, {0, -0.021, 0.083}, 0.0052), 0.01);
  d = smin(d, sphere(h, {0, -0.024, 0.082}, 0.0082), 0.007);
  for (double s : {-1.0, 1.0}) d = smin(d, sphere(h, {s * 0.0092, -0.027, 0.076}, 0.0065), 0.008);
  for (double s : {-1.0, 1.0}) d = smax(d, -ellipsoidAt(h, {s * 0.0052, -0.0305, 0.0815}, {0.0028, 0.0016, 0.003}), 0.0015);
  // The mouth's mound and the fold from the nose's wings round the smile.
  d = smin(d, ellipsoidAt(h, {0, -0.05, 0.06}, {0.026, 0.02, 0.016}), 0.014);
  // Eyelids over the top and the bottom of each eyeball, leaving the eye
  // open in an almond that the cheeks narrow from below.
  for (double s : {-1.0, 1.0}) {
    const Vec3 e = h - Vec3{s * 0.027, -0.004, 0.057};
    const double u = std::clamp(e.x / 0.0125, -1.0, 1.0);
    const double w = 1 - u * u;
    const double top = (0.0072 - 0.0006 * L) * std::pow(w, 0.6) + 0.0006 + 0.0012 * s * u;
    const double bottom = -0.0058 * std::pow(w, 0.7) + 0.003 * L * w;
    const double upper = smax(sphere(e, {}, 0.0132), top - e.y, 0.0008);
    const double lower = smax(sphere(e, {}, 0.0127), e.y - bottom, 0.0008);
    d = smin(d, std::min(upper, lower), 0.003);
  }
  // The mouth: the opening carved in, the dark inside, the upper teeth and
  // the tongue.
  const double hole = mouthHole(c, h);
  const double carved = smax(d, -hole, 0.0025);
  const bool inside = -hole > d - 0.0005;
  const double teeth = ellipsoidAt(h, {0, -0.0455 + 0.0022 * L, 0.066}, {0.0135, 0.0038, 0.008});
  const double tongue = ellipsoidAt(h, {0, -0.0595 - 0.002 * L, 0.063}, {0.012, 0.0048, 0.012});
  double out = carved;
  if (mat) *mat = inside ? Mat::Mouth : Mat::Skin;
  if (teeth < out) {
    out = teeth;
    if (mat) *mat = Mat::Teeth;
  }
  if (tongue < out) {
    out = tongue;
    if (mat) *mat = Mat::Tongue;
  }
  return out;
}

// The hair over a head whose skin lies `skin` away: a short tousled cut, or
// long hair with a fringe gathered into two bunches above the ears.
double hairShape(const Child& c, Vec3 h, double skin) {
  const double above = h.y - hairline(c, h);
  const double grow = smoothstep(-0.003, 0.003, above);
  double d = 1e9;
  if (grow > 0) {
    // The hair thickens gradually from its line, with no ledge; thicker on
    // top, a fringe over the forehead; strands lie side by side in locks.
    const double top = smoothstep(-0.05, 0.09, h.y);
    const double from = smoothstep(0.0, 0.03, above);
    const double front = smoothstep(0.03, 0.07, h.z) * smoothstep(-0.01, 0.05, h.y);
    const double phi = std::atan2(h.x, h.z + 0.03);
    double thick = c.pigtails ? 0.002 + 0.007 * top + 0.005 * front : 0.0015 + 0.009 * top + 0.003 * front;
    thick *= 0.25 + 0.75 * from;
    thick += 0.0003 * std::sin(phi * 150 + 6 * noise3(h * 50)) * from +
             0.0016 * (noise3(h * 55) - 0.5);
    d = std::min(skin, cranium(h)) - thick * grow + 0.0008 * (1 - grow);
  }
  if (c.pigtails) {
    for (double s : {-1.0, 1.0}) {
      // Each bunch springs from a band above the ear and swings out.
      const Vec3 root{s * 0.07, 0.03, -0.045};
      const Vec3 tip{s * 0.125, -0.075, -0.07};
      const double wave = 0.003 * std::sin(h.y * 160 + s) + 0.002 * (noise3(h * 120) - 0.5);
      d = smin(d, roundCone(h, root, tip, 0.024, 0.012) + wave, 0.012);
    }
  }
  return d;
}

// The body: trunk, limbs, clothes and shoes, in the child's frame.
struct BodyHit {
  double d;
  Mat m;
};

double limb(Vec3 p, Vec3 a, Vec3 b, double ra, double rb) { return roundCone(p, a, b, ra, rb); }

BodyHit body(const Child& c, Vec3 q) {
  const Pose& P = c.pose;
  const Vec3 spine = normalize(P.chest - P.pelvis);
  // The trunk, wider than deep: measured with x shrunk (a distance that never
  // overshoots), from the hips to the chest.
  const Vec3 squash{q.x * 0.72, q.y, q.z};
  const auto sq = [](Vec3 v) { return Vec3{v.x * 0.72, v.y, v.z}; };
  double trunk = capsule(squash, sq(P.pelvis + spine * 0.02), sq(P.chest - spine * 0.045), 0.083);
  for (int s = 0; s < 2; ++s) trunk = smin(trunk, capsule(q, P.chest - spine * 0.05, P.shoulder[s] - spine * 0.012, 0.036), 0.05);
  // The hem: where the shirt ends over the shorts, or the dress's waist.
  const double along = dot(q - P.pelvis, spine);
  const double hem = 0.075 + 0.006 * std::sin(std::atan2(q.x, q.z) * 3);
  // Cloth folds: soft drapes and creases under the arms.
  const double folds = 0.0022 * (noise3(q * 22) - 0.5) + 0.0009 * std::sin(70 * (q.y + 0.5 * std::abs(q.x)));
  BodyHit best{1e9, Mat::None};
  const auto take = [&](double d, Mat m) {
    if (d < best.d) best = {d, m};
  };
  if (c.dress) {
    // A sundress: the bodice, and a skirt from the waist flaring out with its
    // folds, swinging behind her as she runs.
    take(trunk + folds, Mat::Shirt);
    const Vec3 waist = P.pelvis + spine * 0.1;
    const Vec3 hemC = P.pelvis + Vec3{0, -0.2, -0.05};
    const Vec3 r = q - waist;
    const double a = std::atan2(r.x, r.z);
    const double down = clamp01(dot(q - waist, normalize(hemC - waist)) / length(hemC - waist));
    const double flute = 0.011 * down * std::sin(a * 7 + 1.3) + 0.004 * down * std::sin(a * 13);
    double skirt = roundCone(squash, sq(waist), sq(hemC), 0.075, 0.15) - flute;
    skirt = smax(skirt, dot(q - hemC, normalize(waist - hemC)) * -1 - 0.005 * std::sin(a * 5), 0.01);
    take(skirt, Mat::Shirt);
  } else {
    take((along > hem ? trunk - 0.003 : trunk) + folds, along > hem ? Mat::Shirt : Mat::Shorts);
  }
  // The neck.
  take(capsule(q, P.chest - spine * 0.04, P.head - Vec3{0, 0.065, 0.01}, 0.029), Mat::Skin);
  for (int s = 0; s < 2; ++s) {
    // Arms: the sleeve over the shoulder, the bare arm, the hand.
    const Vec3 arm = P.elbow[s] - P.shoulder[s];
    const double sleeve = limb(q, P.shoulder[s] - arm * 0.1, P.shoulder[s] + arm * 0.5, 0.037, 0.039) + folds;
    take(smin(sleeve, trunk + folds, 0.025), Mat::Shirt);
    const Vec3 fore = P.hand[s] - P.elbow[s];
    const Vec3 wrist = P.hand[s] - normalize(fore) * 0.03;
    double skin = smin(limb(q, P.shoulder[s] + arm * 0.3, P.elbow[s], 0.03, 0.025), limb(q, P.elbow[s], wrist, 0.025, 0.019), 0.012);
    // A loose fist: the palm and the fingers curled over it, the thumb.
    const Vec3 f = normalize(fore);
    skin = smin(skin, limb(q, wrist, P.hand[s] + f * 0.022, 0.023, 0.021), 0.01);
    take(skin, Mat::Skin);
    // Legs: shorts to mid-thigh (none under a dress), the bare knee and shin,
    // socks, and trainers.
    const Vec3 thigh = P.knee[s] - P.hip[s];
    const Vec3 shin = P.ankle[s] - P.knee[s];
    if (!c.dress) take(limb(q, P.hip[s] - thigh * 0.1, P.hip[s] + thigh * 0.5, 0.061, 0.058) + folds, Mat::Shorts);
    double leg = smin(limb(q, P.hip[s], P.knee[s], 0.052, 0.036), limb(q, P.knee[s], P.ankle[s], 0.035, 0.024), 0.015);
    // The calf bulges behind the shin.
    leg = smin(leg, ellipsoidAt(q, P.knee[s] + shin * 0.35 - Vec3{0, 0, 0.008}, {0.034, 0.07, 0.034}), 0.02);
    const double sockTop = dot(q - P.knee[s], shin) / dot(shin, shin);
    take(leg, sockTop > 0.78 ? Mat::Sock : Mat::Skin);
    // The shoe in the foot's frame.
    const Vec3 fwd = normalize(P.toe[s] - P.ankle[s]);
    const Vec3 up = normalize(cross(fwd, {1, 0, 0}));
    const Vec3 side = cross(up, fwd);
    const Vec3 v = q - (P.ankle[s] + fwd * 0.04 - up * 0.032);
    const Vec3 l{dot(v, side), dot(v, up), dot(v, fwd)};
    const double shoe = roundBox(l - Vec3{0, 0, 0.0}, {0.036 - 0.006 * clamp01(l.z / 0.08), 0.029, 0.082}, 0.026);
    take(shoe, l.y < -0.015 ? Mat::Sole : Mat::Shoe);
  }
  return best;
}

// The whole child: body and head, with the part nearest.
double childDistance(const Child& c, Vec3 world, Mat* mat) {
  const Vec3 q = toLocal(c, world);
  BodyHit b = body(c, q);
  const Vec3 h = toHead(c, q);
  const double bound = length(h) - 0.13;
  double d = b.d;
  Mat m = b.m;
  if (bound > 0.02) {
    if (bound < d) {
      d = bound;
      m = Mat::Skin;
    }
  } else {
    Mat fm = Mat::Skin;
    const double f = face(c, h, mat ? &fm : nullptr);
    // The neck melts into the head.
    const double skin = b.m == Mat::Skin ? smin(f, b.d, 0.02) : f;
    if (skin < d) {
      d = skin;
      m = fm;
    }
    const double e = eyes(h);
    if (e < d) {
      d = e;
      m = Mat::Eye;
    }
    const double hr = hairShape(c, h, f);
    if (hr < d) {
      d = hr;
      m = Mat::Hair;
    }
    if (mat && m == Mat::Skin && mouthHole(c, h) > 0 && mouthHole(c, h) < 0.0035 && h.z > 0.06) m = Mat::Lips;
  }
  if (mat) *mat = m;
  return d * c.size;
}

// --- the three children ---------------------------------------------------------------

// A running stride in the child's frame: the `lead` leg swung forward with
// its knee up, the other pushing off behind, the arms swinging opposite.
Pose stride(int lead, double lean, double knee, double armSwing) {
  Pose p;
  const double fs = lead == 0 ? 1 : -1;  // the forward leg's side, +x for the left
  p.pelvis = {0, 0.57, 0};
  p.chest = {0, 0.85, 0.05 * lean};
  p.head = {0, 0.99, 0.075 * lean + 0.015};
  for (int s = 0; s < 2; ++s) {
    const double x = s == 0 ? 1 : -1;
    const bool forward = s == lead;
    p.hip[s] = {x * 0.058, 0.565, 0};
    p.shoulder[s] = {x * 0.112, 0.85, 0.05 * lean};
    if (forward) {
      p.knee[s] = {x * 0.07, 0.42 + 0.05 * knee, 0.2};
      p.ankle[s] = {x * 0.068, 0.2 + 0.06 * knee, 0.11};
      p.toe[s] = {x * 0.066, 0.17 + 0.05 * knee, 0.22};
      // The opposite arm is back.
      p.elbow[s] = {x * 0.15, 0.7, -0.1 * armSwing + 0.03 * lean};
      p.hand[s] = {x * 0.16, 0.6, -0.06 * armSwing + 0.06};
    } else {
      p.knee[s] = {x * 0.066, 0.33, -0.07};
      p.ankle[s] = {x * 0.066, 0.12, -0.21};
      p.toe[s] = {x * 0.066, 0.028, -0.12};
      p.elbow[s] = {x * 0.16, 0.71, 0.08 * armSwing + 0.05 * lean};
      p.hand[s] = {x * 0.11, 0.72, 0.2 * armSwing + 0.05 * lean};
    }
  }
  (void)fs;
  return p;
}

const std::vector<Child>& kids() {
  static const std::vector<Child> all = [] {
    std::vector<Child> k;
    // The nearest: a boy in a striped T-shirt, laughing, right of the middle,
    // his head turned towards the ball bouncing ahead of him.
    Child a;
    a.pose = stride(0, 1.0, 1.0, 1.0);
    a.pose.headPitch = 0.12;
    a.pose.headYaw = -0.45;
    a.pose.headRoll = 0.06;
    a.at = {0.42, 0, 7.8};
    a.yaw = pi + 0.45;
    a.size = 1.0;
    a.skin = {0.62, 0.42, 0.32};
    a.hair = {0.36, 0.24, 0.12};
    a.shirt = {0.72, 0.72, 0.7};
    a.shorts = {0.42, 0.36, 0.24};
    a.sock = {0.75, 0.75, 0.74};
    a.shoe = {0.1, 0.22, 0.5};
    a.iris = {0.1, 0.11, 0.1};
    a.stripes = true;
    a.atCamera = true;
    k.push_back(a);
    // A girl in a yellow sundress on the left, a little behind, laughing
    // towards him.
    Child b;
    b.pose = stride(1, 0.8, 0.6, 1.2);
    b.pose.headYaw = 0.35;
    b.pose.headRoll = -0.08;
    b.pose.headPitch = -0.05;
    b.at = {-0.6, 0, 8.2};
    b.yaw = pi - 0.5;
    b.size = 1.04;
    b.skin = {0.36, 0.22, 0.14};
    b.hair = {0.03, 0.022, 0.018};
    b.shirt = {0.85, 0.62, 0.12};
    b.sock = {0.8, 0.8, 0.8};
    b.shoe = {0.7, 0.2, 0.3};
    b.iris = {0.04, 0.025, 0.015};
    b.dress = true;
    b.pigtails = true;
    b.gaze = normalize(Vec3{0.35, 0.0, 1});
    k.push_back(b);
    // A smaller boy behind on the right, in green.
    Child c;
    c.pose = stride(1, 1.2, 0.8, 0.9);
    c.pose.headPitch = 0.0;
    c.pose.headYaw = -0.1;
    c.at = {1.15, 0, 9.1};
    c.yaw = pi + 0.25;
    c.size = 0.92;
    c.laugh = 0.8;
    c.skin = {0.55, 0.36, 0.25};
    c.hair = {0.09, 0.06, 0.035};
    c.shirt = {0.12, 0.38, 0.2};
    c.shorts = {0.1, 0.15, 0.3};
    c.sock = {0.7, 0.7, 0.7};
    c.shoe = {0.5, 0.5, 0.5};
    c.iris = {0.07, 0.045, 0.025};
    c.atCamera = true;
    k.push_back(c);
    return k;
  }();
  return all;
}

// Each child's bounding sphere.
Vec3 boundCentre(const Child& c) { return c.at + Vec3{0, 0.6 * c.size, 0}; }
double boundRadius(const Child& c) { return 0.72 * c.size; }

// The ball: a bright play ball bouncing ahead of the boy.
const Vec3 kBall{0.8, 0.14, 7.15};
constexpr double kBallR = 0.105;

struct Hit {
  double d = 1e9;
  Mat m = Mat::None;
  int who = -1;  // the child, or -1
};

Hit scene(Vec3 p, bool wantMat) {
  Hit h;
  const double ball = sphere(p, kBall, kBallR);
  h.d = ball;
  h.m = Mat::Ball;
  for (std::size_t i = 0; i < kids().size(); ++i) {
    const Child& c = kids()[i];
    const double bound = length(p - boundCentre(c)) - boundRadius(c);
    if (bound > 0.05) {
      if (bound < h.d) h = {bound, Mat::None, static_cast<int>(i)};
      continue;
    }
    Mat m = Mat::None;
    const double d = childDistance(c, p, wantMat ? &m : nullptr);
    if (d < h.d) h = {d, m, static_cast<int>(i)};
  }
  return h;
}
double field(Vec3 p) { return scene(p, false).d; }

// The range of a ray inside the sphere (c, r), or false.
bool throughSphere(Vec3 o, Vec3 d, Vec3 c, double r, double& t0, double& t1) {
  const Vec3 oc = o - c;
  const double b = dot(oc, d), k = dot(oc, oc) - r * r;
  const double disc = b * b - k;
  if (disc < 0) return false;
  const double s = std::sqrt(disc);
  t0 = -b - s;
  t1 = -b + s;
  return t1 > 0;
}

// The nearest surface of the children or the ball along a ray, or -1.
double marchSolids(Vec3 o, Vec3 d, double pixel) {
  double best = -1;
  const auto consider = [&](double t0, double t1) {
    double t = std::max(0.0, t0);
    for (int i = 0; i < 220 && t < t1; ++i) {
      const double dist = field(o + d * t);
      if (dist < pixel * t * 0.4) {
        if (best < 0 || t < best) best = t;
        return;
      }
      t += dist * 0.85;
    }
  };
  double t0, t1;
  for (const Child& c : kids())
    if (throughSphere(o, d, boundCentre(c), boundRadius(c), t0, t1) && (best < 0 || t0 < best)) consider(t0, t1);
  if (throughSphere(o, d, kBall, kBallR + 0.01, t0, t1) && (best < 0 || t0 < best)) consider(t0, t1);
  return best;
}

// --- light -----------------------------------------------------------------------------

// The late sun low behind the children on the left; the open sky; the lit lawn.
const Vec3 kSun = normalize(Vec3{-0.8, 0.45, 0.42});
const Vec3 kSunColour{2.5, 2.15, 1.65};
const Vec3 kSkyColour{0.46, 0.5, 0.58};
const Vec3 kBounce{0.14, 0.17, 0.07};

// How much sun reaches p past the children and the ball: a soft shadow.
double sunlight(Vec3 p) {
  double lit = 1;
  for (std::size_t i = 0; i <= kids().size(); ++i) {
    const Vec3 c = i < kids().size() ? boundCentre(kids()[i]) : kBall;
    const double r = i < kids().size() ? boundRadius(kids()[i]) : kBallR;
    double t0, t1;
    if (!throughSphere(p, kSun, c, r, t0, t1)) continue;
    double t = std::max(0.004, t0);
    for (int k = 0; k < 64 && t < t1; ++k) {
      const double d = field(p + kSun * t);
      if (d < 0.0005) return 0;
      lit = std::min(lit, 10 * d / t);
      t += std::clamp(d, 0.004, 0.08);
    }
  }
  return clamp01(lit);
}

double occlusion(Vec3 p, Vec3 n) {
  double o = 0, w = 1;
  for (int i = 1; i <= 5; ++i) {
    const double h = 0.012 * i * i;
    o += w * std::max(0.0, h - field(p + n * h));
    w *= 0.6;
  }
  return clamp01(1 - 4 * o);
}

// The sky and the trees seen in a direction (for the eyes' reflections).
Vec3 skyAt(Vec3 d) { return mix(Vec3{1.1, 1.05, 0.95}, Vec3{0.45, 0.62, 0.95}, clamp01(d.y * 2.5)); }

Vec3 stripeShirt(const Child& c, Vec3 q, Vec3 base) {
  if (!c.stripes) return base;
  const double band = std::sin((q.y - 0.6) * 2 * pi / 0.034);
  return band > 0.1 ? base : Vec3{0.05, 0.12, 0.42};
}

// The colour of a child's surface at p, seen along d.
Vec3 shadeChild(const Child& c, Vec3 p, Vec3 d, Mat m, Vec3 lensAt) {
  const auto f = [&](Vec3 x) { return childDistance(c, x, nullptr); };
  const Vec3 n = fieldNormal(f, p, 0.0006);
  const Vec3 q = toLocal(c, p);
  const Vec3 h = toHead(c, q);
  const Vec3 v = d * -1.0;
  Vec3 albedo{0.5, 0.5, 0.5};
  double shine = 0.02, power = 10, wrap = 0.05;
  bool skinLike = false;
  Vec3 strand{0, 0, 0};
  switch (m) {
    case Mat::Skin:
    case Mat::Lips: {
      skinLike = true;
      wrap = 0.3;
      const double mottle = 0.6 * noise3(q * 140) + 0.4 * noise3(q * 600);
      albedo = c.skin * (0.93 + 0.14 * mottle);
      if (length(h) < 0.14) {
        // The warm cheeks, nose and ears of a child who has been running.
        const double flush = std::exp(-std::pow(length(h - Vec3{-0.036, -0.028, 0.06}) / 0.02, 2)) +
                             std::exp(-std::pow(length(h - Vec3{0.036, -0.028, 0.06}) / 0.02, 2)) +
                             0.6 * std::exp(-std::pow(length(h - Vec3{0, -0.025, 0.09}) / 0.01, 2)) +
                             0.7 * std::exp(-std::pow((std::abs(h.x) - 0.072) / 0.01, 2)) * smoothstep(0.02, 0.0, std::abs(h.y + 0.012));
        albedo = mul(albedo, Vec3{1 + 0.08 * flush, 1 - 0.14 * flush, 1 - 0.14 * flush});
        // Thin, light eyebrows, the lash lines along the lids.
        const double ax = std::abs(h.x);
        if (h.z > 0.05 && ax > 0.011 && ax < 0.047) {
          const double u = (ax - 0.029) / 0.018;
          const double mid = 0.0145 + 0.004 * (1 - u * u);
          const double w = std::abs(h.y - mid) / 0.0028;
          if (w < 1)
            albedo = mix(albedo, c.hair * 0.8, 0.75 * (1 - w * w) * std::min(1.0, (1 - std::abs(u)) * 3) *
                                                   (0.6 + 0.4 * noise3(h * 1500)));
        }
        const double toEye = eyes(h);
        if (h.z > 0.055 && toEye < 0.0034) {
          const double w = 1 - toEye / 0.0034;
          albedo = h.y > -0.002 ? mix(albedo, Vec3{0.03, 0.02, 0.015}, 0.9 * w) : mix(albedo, albedo * 0.7, 0.5 * w);
        }
        // The hairline: single hairs thinning into the skin.
        const double grow = smoothstep(-0.006, 0.004, h.y - hairline(c, h));
        albedo = mix(albedo, c.hair, grow * (0.3 + 0.5 * noise3(h * 2000)));
        if (m == Mat::Lips) {
          albedo = mix(c.skin, Vec3{0.45, 0.16, 0.15}, 0.45);
          shine = 0.12;
          power = 40;
        } else {
          shine = 0.035 * (1 + 1.5 * std::exp(-std::pow(length(h - Vec3{0, 0.04, 0.08}) / 0.03, 2)) +
                           2 * std::exp(-std::pow(length(h - Vec3{0, -0.02, 0.09}) / 0.015, 2)));
          power = 22;
        }
      } else {
        shine = 0.025;
        power = 16;
      }
      break;
    }
    case Mat::Mouth:
      albedo = {0.16, 0.04, 0.04};
      shine = 0.05;
      power = 20;
      break;
    case Mat::Teeth:
      albedo = {0.72, 0.68, 0.6};
      shine = 0.3;
      power = 60;
      break;
    case Mat::Tongue:
      albedo = {0.55, 0.2, 0.2};
      shine = 0.15;
      power = 30;
      skinLike = true;
      break;
    case Mat::Eye: {
      const double s = h.x < 0 ? -1 : 1;
      const Vec3 e = normalize(h - Vec3{s * 0.027, -0.004, 0.057});
      const Vec3 gaze = c.atCamera ? normalize(toHead(c, toLocal(c, lensAt)) - Vec3{s * 0.027, -0.004, 0.057}) : c.gaze;
      const double k = dot(e, gaze);
      if (k > 0.97) {
        albedo = {0.01, 0.01, 0.01};
      } else if (k > 0.85) {
        const double r = (0.97 - k) / 0.12;
        const double angle = std::atan2(e.y, e.x);
        const double fibres = 0.65 + 0.6 * noise3({angle * 12, r * 4, 0.5});
        albedo = c.iris * (fibres * (r < 0.35 ? 1.35 : 1.0) * (r > 0.8 ? 1 - (r - 0.8) * 3 : 1.0));
      } else {
        albedo = mix(Vec3{0.34, 0.31, 0.29}, Vec3{0.32, 0.23, 0.21}, clamp01((0.85 - k) / 0.5) * 0.6);
      }
      shine = 1.2;
      power = 400;
      break;
    }
    case Mat::Hair: {
      // Strands run from the crown over the head and down the bunches; told
      // apart by their angle round the crown.
      const Vec3 crown{0, 0.1, -0.03};
      double phi = std::atan2(h.x - crown.x, h.z - crown.z);
      double run = length(h - crown);
      Vec3 along = h - crown;
      if (c.pigtails && std::abs(h.x) > 0.075) {
        along = Vec3{h.x > 0 ? 0.5 : -0.5, -1, -0.2};
        phi = std::atan2(h.z + 0.06, h.y + 0.1) * 3;
        run = h.y;
      }
      const double fine = 0.6 * noise3({phi * 160, run * 12, 1}) + 0.4 * noise3({phi * 420, run * 30, 2});
      const double lock = noise3({phi * 14, run * 9, 3});
      const double shade = 0.6 + 0.35 * fine + 0.35 * lock;
      albedo = c.hair * shade;
      strand = worldDirection(c, normalize(fromHead(c, h + normalize(along) * 0.001) - fromHead(c, h)));
      strand = normalize(strand - n * dot(strand, n));
      shine = 0.0;
      wrap = 0.25;
      break;
    }
    case Mat::Shirt:
      albedo = stripeShirt(c, q, c.shirt) * (0.94 + 0.12 * noise3(q * 500));
      shine = 0.01;
      wrap = 0.15;
      break;
    case Mat::Shorts:
      albedo = c.shorts * (0.9 + 0.2 * noise3(q * 300));
      wrap = 0.1;
      break;
    case Mat::Sock:
      albedo = c.sock * (0.92 + 0.12 * noise3(q * 700));
      wrap = 0.15;
      break;
    case Mat::Shoe:
      albedo = c.shoe;
      shine = 0.08;
      power = 30;
      break;
    case Mat::Sole:
      albedo = {0.72, 0.72, 0.7};
      break;
    default:
      break;
  }
  const double ndl = dot(n, kSun);
  const double diffuse = std::max(0.0, (ndl + wrap) / (1 + wrap));
  double sun = diffuse > 0 ? sunlight(p + n * 0.002) : 0;
  const double occ = occlusion(p, n);
  // The sky from above and round the sun's side, the lawn's bounce from below.
  const Vec3 sky = kSkyColour * ((0.62 + 0.38 * n.y) * occ) +
                   Vec3{0.32, 0.27, 0.2} * (0.25 * std::max(0.0, dot(n, normalize(Vec3{kSun.x, 0.1, kSun.z}))) * occ) +
                   kBounce * ((0.5 - 0.5 * n.y) * occ);
  Vec3 colour = mul(albedo, kSunColour * (diffuse * sun) + sky);
  if (skinLike) {
    // Light scattered under the skin reddens the shadow's edge, and shines
    // through where the skin is thin against the sun (the ears).
    const double edge = sun * diffuse * (1 - diffuse) * 4 * 0.22;
    colour = colour + mul(albedo, Vec3{0.5, 0.1, 0.04}) * edge;
    const double ear = smoothstep(0.062, 0.075, std::abs(h.x)) * smoothstep(0.035, 0.0, std::abs(h.y + 0.012));
    colour = colour + mul(albedo, Vec3{1.2, 0.3, 0.15}) * (ear * std::pow(std::max(0.0, dot(d, kSun)), 2) * sun);
  }
  if (m == Mat::Hair) {
    // Highlights across the strands, and the backlit glow at the edges.
    const Vec3 half = normalize(kSun + v);
    const double th = dot(strand, half);
    const double primary = 0.12 * std::pow(std::sqrt(std::max(0.0, 1 - th * th)), 80);
    const double secondary = 0.18 * std::pow(std::sqrt(std::max(0.0, 1 - th * th)), 16);
    colour = colour + (kSunColour * primary + mul(kSunColour, c.hair) * (secondary * 3)) * (sun * clamp01(ndl * 3 + 0.3));
    const double rim = std::pow(std::max(0.0, dot(d, kSun)), 2) * std::pow(1 - std::abs(dot(n, v)), 2);
    colour = colour + mul(kSunColour, c.hair * 2.5 + Vec3{0.12, 0.1, 0.06}) * (1.4 * rim * sun);
  } else {
    if (ndl > 0) {
      const Vec3 half = normalize(kSun + v);
      colour = colour + kSunColour * (shine * blinn(n, half, power) * 0.15 * sun * ndl);
    }
    // The edges of the form catch the sun behind them (not the wet eyes,
    // which only mirror).
    const double rim = m == Mat::Eye ? 0.0 : std::pow(std::max(0.0, dot(d, kSun)), 1.5) * std::pow(1 - std::max(0.0, dot(n, v)), 3) *
                       std::max(0.0, ndl + 0.25);
    colour = colour + mul(kSunColour, albedo * 0.8 + Vec3{0.05, 0.05, 0.05}) * (rim * sun);
    // The sky mirrored: catchlights in the eyes, a sheen on the skin.
    const double fres = 0.04 + 0.96 * std::pow(1 - std::max(0.0, dot(n, v)), 5);
    const Vec3 r = reflect(d, n);
    if (m == Mat::Eye)
      colour = colour + skyAt(r) * (0.6 * smoothstep(0.4, 0.5, r.y) * occ + 0.02);
    else if (shine > 0.02)
      colour = colour + skyAt(r) * (fres * shine * 2 * occ);
  }
  return colour;
}

Vec3 shadeBall(Vec3 p, Vec3 d) {
  const Vec3 n = normalize(p - kBall);
  // Panels of red, yellow and blue round it, white at the poles.
  const Vec3 s = rotX(rotZ(n, 0.6), 0.9);
  const double a = std::atan2(s.z, s.x);
  const int panel = static_cast<int>(std::floor((a + pi) / (2 * pi) * 6)) % 6;
  const std::array<Vec3, 3> colours{{{0.7, 0.06, 0.05}, {0.8, 0.6, 0.04}, {0.04, 0.18, 0.6}}};
  Vec3 albedo = std::abs(s.y) > 0.9 ? Vec3{0.75, 0.75, 0.72} : colours[static_cast<std::size_t>(panel % 3)];
  const double ndl = dot(n, kSun);
  const double sun = ndl > 0 ? sunlight(p + n * 0.003) : 0;
  Vec3 c = mul(albedo, kSunColour * (std::max(0.0, ndl) * sun) + kSkyColour * (0.6 + 0.4 * n.y) +
                           kBounce * (0.6 - 0.6 * n.y));
  const Vec3 half = normalize(kSun - d);
  c = c + kSunColour * (0.02 * blinn(n, half, 60) * sun * std::max(0.0, ndl));
  const Vec3 r = reflect(d, n);
  c = c + skyAt(r) * (0.04 + 0.3 * std::pow(1 - std::max(0.0, -dot(d, n)), 5));
  return c;
}

// --- the lawn and the trees ----------------------------------------------------------------

constexpr double kTrees = 34;  // metres to the line of trees

// The warm haze of the afternoon air over a distance.
Vec3 haze(Vec3 c, double metres) { return mix(c, Vec3{0.6, 0.56, 0.45}, 1 - std::exp(-metres / 900)); }

Vec3 shadeGrass(Vec3 p, Vec3 d, double pixelMetres) {
  // Blades are finer than a pixel far off: their texture fades there.
  const double fine = clamp01(1.6 - pixelMetres / 0.004);
  const double clumps = fbm(p.x * 1.3, p.z * 1.3, 71, 3);
  const double blades = 0.5 + fine * (noise(p.x * 260, p.z * 70, 72) - 0.5) + 0.6 * fine * (noise(p.x * 900, p.z * 240, 73) - 0.5);
  const double dry = smoothstep(0.55, 0.75, fbm(p.x * 0.4 + 9, p.z * 0.5, 74, 3));
  Vec3 albedo = mix(Vec3{0.06, 0.1, 0.032}, Vec3{0.13, 0.13, 0.05}, dry) * (0.75 + 0.5 * clumps) * (0.7 + 0.6 * blades);
  // The far lawn lies in the trees' shade, its edge ragged.
  const double shadeEdge = kTrees - 9 + 4 * fbm(p.x * 0.3, 2, 76, 3);
  const double sun = sunlight(p + Vec3{0, 0.002, 0}) * (1 - 0.85 * smoothstep(shadeEdge, shadeEdge + 1.5, p.z));
  // Contact shade under the children and the ball.
  double near = 1;
  for (const Child& c : kids()) {
    const double r = length(Vec3{p.x - c.at.x, 0, p.z - c.at.z});
    if (r < 0.6) near = std::min(near, 0.55 + 0.45 * smoothstep(0.0, 0.06, field(p + Vec3{0, 0.03, 0})));
  }
  if (length(p - kBall) < 0.5) near = std::min(near, 0.6 + 0.4 * smoothstep(0.0, 0.12, length(p - kBall) - kBallR));
  // The blades glow against the low sun, and shine at a grazing view.
  const double through = 0.5 * std::pow(std::max(0.0, dot(d, kSun)), 2);
  Vec3 c = mul(albedo, kSunColour * ((kSun.y + through) * sun) + kSkyColour * (0.9 * near));
  c = c + mul(kSunColour, Vec3{0.05, 0.06, 0.03}) * (sun * (0.3 + 0.7 * blades) * std::pow(std::max(0.0, dot(d, kSun)), 3));
  return haze(c, p.z);
}

// The trees beyond the lawn as seen in direction d: crowns lit from behind,
// glowing at their edges and where the sun comes through the leaves, their
// trunks and deep shade below; the pale sky above.
Vec3 treesAt(Vec3 eye, Vec3 d) {
  const double t = (kTrees - eye.z) / std::max(1e-4, d.z);
  const double x = eye.x + d.x * t, y = eye.y + d.y * t;
  const double top = 6.2 + 2.4 * fbm(x * 0.12, 3, 81, 3) + 1.2 * std::sin(x * 0.55 + 1.3);
  const Vec3 sky = mix(Vec3{1.25, 1.18, 1.0}, Vec3{0.55, 0.7, 1.05}, clamp01((y - 4) / 14)) +
                   Vec3{0.9, 0.7, 0.4} * std::pow(std::max(0.0, dot(d, kSun)), 8);
  const double leaves = fbm(x * 0.9, y * 0.9, 82, 4);
  const double edge = top - y;
  if (edge < 0) return sky;
  // Holes in the canopy near its top let the sky through.
  const double hole = smoothstep(0.66, 0.72, fbm(x * 1.4 + 5, y * 1.4, 83, 3)) * smoothstep(1.5, 0.3, edge);
  Vec3 c = mix(Vec3{0.03, 0.055, 0.02}, Vec3{0.14, 0.2, 0.05}, leaves);
  // Backlit leaves glow where the crowns thin out, brightest towards the sun.
  c = c + Vec3{0.35, 0.42, 0.1} * (smoothstep(0.55, 0.8, leaves) * smoothstep(3.5, 0.0, edge) * (0.5 + 0.5 * smoothstep(10, -15, x)));
  // Darker low down under the crowns, the trunks in their shade.
  const double low = smoothstep(2.8, 0.0, y);
  c = mix(c, Vec3{0.02, 0.03, 0.012}, 0.6 * low);
  // Trunks here and there, slim and leaning a little.
  const double cell = 3.7;
  const double k = std::floor((x + 200) / cell);
  const double tx = (k + 0.5 + 0.6 * (lattice(static_cast<int>(k), 1, 85) - 0.5)) * cell - 200 + 0.08 * y;
  const double tw = 0.1 + 0.12 * lattice(static_cast<int>(k), 2, 85);
  if (y < 1.2 + 1.6 * lattice(static_cast<int>(k), 3, 85) && std::abs(x - tx) < tw) c = Vec3{0.03, 0.026, 0.02};
  // Shrubs along the foot of the trees.
  const double shrub = 0.9 + 0.8 * fbm(x * 0.7, 7, 86, 3);
  if (y < shrub) c = mix(Vec3{0.025, 0.04, 0.015}, Vec3{0.08, 0.11, 0.035}, fbm(x * 2, y * 2, 87, 3));
  return haze(mix(c, sky, hole), kTrees);
}

// --- rendering with depth -------------------------------------------------------------------

struct Sample {
  Vec3 colour;
  double depth = 0;
  bool hit = false;
  int id = -1;  // what the ray met: the child and its part, the ball, the lawn
};

// The lens's depth of field: each pixel blurred by the blur circle of its own
// depth, between the two nearest of a series of ever softer copies.
Image defocus(const View& view, const Image& sharp, const std::vector<float>& depth) {
  std::vector<float> sigma(depth.size(), 0.0f);
  double most = 0;
  for (std::size_t i = 0; i < sigma.size(); ++i) {
    sigma[i] = static_cast<float>(view.sigma(depth[i]));
    most = std::max(most, static_cast<double>(sigma[i]));
  }
  Image out = sharp;
  Image previous = sharp;
  double previousSigma = 0;
  for (double level = 0.7; previousSigma < most; level *= 1.4) {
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

}  // namespace

Image running(int width, int height) {
  // Kneeling, the lens at the children's chest height, 105 mm at f/2.8,
  // focused on the nearest child.
  const Vec3 eye{0.25, 0.7, 0.0};
  const Vec3 subject{0.42, 0.62, 7.8};
  const photo::Camera lens{105, 36, length(subject - eye), 2.8};
  const View probe = look(eye, subject, lens, width, height, 0);
  const double dist = length(subject - eye);
  // Aim so that the children stand right of the middle and low, under the
  // slide's text at the top left.
  const Vec3 target = subject + probe.right * (-0.06 * dist * 36 / 105) + probe.up * (0.0875 * dist * 36 / 105);
  const View view = look(eye, target, lens, width, height, 48);
  const double pixel = 1.0 / view.fpx;
  const int W = view.fullWidth(), H = view.fullHeight();

  // One ray through each pixel's centre; then four more through the pixels
  // at an edge between what the rays met.
  const auto sample = [&](double px, double py) {
    Sample s;
    const Vec3 d = view.ray(px, py);
    const double tg = d.y < -1e-5 ? -eye.y / d.y : 1e9;
    const double ts = marchSolids(eye, d, pixel);
    if (ts > 0 && ts < tg) {
      const Vec3 p = eye + d * ts;
      const Hit h = scene(p, true);
      s.hit = true;
      s.depth = view.depth(p);
      if (h.m == Mat::Ball) {
        s.colour = shadeBall(p, d);
        s.id = 1000;
      } else {
        const Child& c = kids()[static_cast<std::size_t>(std::max(0, h.who))];
        s.colour = shadeChild(c, p, d, h.m, eye);
        s.id = h.who * 32 + static_cast<int>(h.m);
      }
      return s;
    }
    if (tg < 1e8) {
      const Vec3 p = eye + d * tg;
      if (p.z < kTrees) {
        s.hit = true;
        s.depth = view.depth(p);
        s.colour = shadeGrass(p, d, tg * pixel);
        s.id = 2000;
      }
    }
    return s;
  };
  std::vector<Sample> first(static_cast<std::size_t>(W) * H);
  forRows(H, [&](int py) {
    for (int px = 0; px < W; ++px) first[static_cast<std::size_t>(py) * W + px] = sample(px + 0.5, py + 0.5);
  });
  Image sharp(W, H);
  std::vector<float> depth(first.size(), static_cast<float>(kTrees));
  // The trees and the sky behind, blurred by their own distance.
  Image back(W, H);
  forRows(H, [&](int py) {
    for (int px = 0; px < W; ++px) {
      const Vec3 c = treesAt(eye, view.ray(px + 0.5, py + 0.5));
      float* o = back.at(px, py);
      o[0] = static_cast<float>(c.x);
      o[1] = static_cast<float>(c.y);
      o[2] = static_cast<float>(c.z);
      o[3] = 1;
    }
  });
  photo::blur(back, view.sigma(kTrees));
  forRows(H, [&](int py) {
    for (int px = 0; px < W; ++px) {
      const std::size_t i = static_cast<std::size_t>(py) * W + px;
      const Sample& s = first[i];
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          const int x = std::clamp(px + dx, 0, W - 1), y = std::clamp(py + dy, 0, H - 1);
          const Sample& o = first[static_cast<std::size_t>(y) * W + x];
          edge = o.id != s.id && (o.id < 2000 || s.id < 2000);
        }
      Vec3 sum;
      double covered = 0, nearest = s.hit ? s.depth : kTrees;
      if (edge) {
        for (int k = 0; k < 4; ++k) {
          const Sample e = sample(px + 0.25 + 0.5 * (k % 2), py + 0.25 + 0.5 * (k / 2));
          if (!e.hit) continue;
          sum = sum + e.colour;
          covered += 0.25;
          nearest = std::min(nearest, e.depth);
        }
        sum = sum * 0.25;
      } else if (s.hit) {
        sum = s.colour;
        covered = 1;
      }
      const float* b = back.at(px, py);
      float* o = sharp.at(px, py);
      o[0] = static_cast<float>(sum.x + b[0] * (1 - covered));
      o[1] = static_cast<float>(sum.y + b[1] * (1 - covered));
      o[2] = static_cast<float>(sum.z + b[2] * (1 - covered));
      o[3] = 1;
      // What met nothing is the trees, blurred already.
      depth[i] = static_cast<float>(covered > 0 ? nearest : lens.focusM);
    }
  });
  return trimMargin(view, defocus(view, sharp, depth));
}

}  // namespace lumenary::artwork::children
