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

enum class Mat {
  Jacket, Pants, Glove, Helmet, Lens, Strap, Gaiter, Boot, SkiTop, SkiBase, Metal, Snow,
  KneePad, Frame, Stanchion, Rubber, Black, Dirt, Skin, Hair
};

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

// The middle joint of a limb from `a` reaching for `c` with bones l1 and
// l2, bent towards `hint` (a knee forwards, an elbow outwards).
Vec3 bend(Vec3 a, Vec3 c, double l1, double l2, Vec3 hint) {
  const Vec3 ac = c - a;
  const double d = std::clamp(length(ac), 0.05, l1 + l2 - 1e-4);
  const Vec3 u = normalize(ac);
  const double x = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
  const double y = std::sqrt(std::max(0.0, l1 * l1 - x * x));
  const Vec3 side = normalize(hint - u * dot(hint, u));
  return a + u * x + side * y;
}

// A skeleton whose hands and feet are where `grip` and `ankle` say, the
// elbows and knees bent towards their hints.
Skeleton reaching(const Pose& p, const Vec3 grip[2], const Vec3 ankle[2], const Vec3 elbowHint[2],
                  const Vec3 kneeHint[2]) {
  Skeleton s = build(p);
  for (int i = 0; i < 2; ++i) {
    const Vec3 wrist = grip[i] - normalize(p.hand[i]) * (kHand * 0.5);
    s.elbow[i] = bend(s.shoulder[i], wrist, kUpperArm, kForearm, elbowHint[i]);
    s.wrist[i] = s.elbow[i] + normalize(wrist - s.elbow[i]) * kForearm;
    s.fist[i] = s.wrist[i] + normalize(p.hand[i]) * (kHand * 0.5);
    s.knee[i] = bend(s.hip[i], ankle[i], kThigh, kShin, kneeHint[i]);
    s.ankle[i] = s.knee[i] + normalize(ankle[i] - s.knee[i]) * kShin;
    s.boot[i] = frameAlong(s.ankle[i], p.foot[i], s.knee[i] - s.ankle[i]);
  }
  return s;
}

// Folds in cloth: a field of ridges, its lines bent by noise.
double folds(Vec3 p) {
  const double a = std::sin(p.y * 38 + p.x * 11 + 7 * noise(p.x * 5 + p.z * 3, p.y * 5, 61));
  const double b = std::sin(p.x * 31 - p.z * 27 + 6 * noise(p.z * 4, p.y * 6 + p.x * 2, 62));
  return 0.6 * (1 - std::abs(a)) + 0.4 * (1 - std::abs(b));
}

// What the person wears: a ski suit with helmet, goggles and gaiter and ski
// boots, or a rider's jersey, baggy shorts, knee pads, full-face helmet and
// flat shoes.
enum class Kit { Skier, Rider, Casual };

Hit casual(const Skeleton& s, Vec3 p);

Hit person(const Skeleton& s, Vec3 p, Kit kit) {
  Hit h;
  const double bound = length(p - (s.pelvis + s.chest.y * 0.1)) - 1.25;
  if (bound > 0.1) {
    h.d = bound;
    return h;
  }
  if (kit == Kit::Casual) return casual(s, p);
  const bool rider = kit == Kit::Rider;
  // The jacket or jersey: chest, belly and arms.
  const Vec3 c = s.chest.local(p);
  const double bulk = rider ? 0.85 : 1.0;
  double jacket = roundBox(c - Vec3{0, -0.17, -0.01}, Vec3{0.175, 0.16, 0.115 * bulk}, 0.1);
  const Vec3 belly = s.chest.local(p - s.chest.y * (-0.33));
  jacket = smin(jacket, roundBox(belly, Vec3{0.155 * bulk, 0.14, 0.105 * bulk}, 0.09 * bulk), 0.08);
  for (int i = 0; i < 2; ++i) {
    jacket = smin(jacket, roundCone(p, s.shoulder[i], s.elbow[i], 0.07 * bulk, 0.058 * bulk), 0.06);
    jacket = smin(jacket, roundCone(p, s.elbow[i], s.wrist[i] + (s.elbow[i] - s.wrist[i]) * 0.1, 0.058 * bulk, 0.05 * bulk),
                  0.03);
  }
  // The collar, up to the chin.
  jacket = smin(jacket, roundCone(p, s.neck - s.chest.y * 0.04, s.neck + s.chest.y * 0.06, 0.09 * bulk, 0.07), 0.04);
  h.take(jacket, Mat::Jacket);
  // The trousers or shorts: seat and thighs, and below the knee the
  // trousers over the boots or the pads and socks.
  const Vec3 seat = s.chest.local(p) - s.chest.local(s.pelvis - s.chest.y * 0.04);
  double pants = roundBox(seat + Vec3{0, 0, 0.01}, {0.15, 0.09, 0.1}, 0.09);
  for (int i = 0; i < 2; ++i) {
    const Vec3 shin = s.ankle[i] - s.knee[i];
    if (rider) {
      pants = smin(pants, roundCone(p, s.hip[i], s.knee[i] + shin * 0.12, 0.1, 0.08), 0.07);
      h.take(roundCone(p, s.knee[i] - shin * 0.05, s.knee[i] + shin * 0.45, 0.068, 0.058), Mat::KneePad);
      h.take(roundCone(p, s.knee[i], s.ankle[i], 0.05, 0.04), Mat::Black);
    } else {
      pants = smin(pants, roundCone(p, s.hip[i], s.knee[i], 0.095, 0.072), 0.07);
      pants = smin(pants, roundCone(p, s.knee[i], s.ankle[i], 0.072, 0.07), 0.04);
    }
  }
  h.take(pants, Mat::Pants);
  // The head: helmet, goggles and their strap; under a ski helmet a gaiter
  // over chin and mouth, on a rider's full-face helmet a chin bar and peak.
  const Vec3 q = s.head.local(p);
  const Vec3 centre{0, 0.015, -0.01};
  double shell = std::max(length(q - centre) - 0.138, -(q.y + 0.045));
  if (rider) {
    shell = length(q - centre) - 0.145;
    shell = smin(shell, roundBox(q - Vec3{0, -0.1, 0.07}, {0.085, 0.04, 0.06}, 0.035), 0.05);
    // The eye port, cut out above the chin bar.
    shell = smax(shell, -roundBox(q - Vec3{0, 0.0, 0.14}, {0.1, 0.045, 0.08}, 0.02), 0.01);
    shell = std::min(shell, roundBox(rotX(q - Vec3{0, 0.1, 0.13}, -0.3), {0.11, 0.004, 0.06}, 0.004));
    h.take(length(q - Vec3{0, -0.02, 0.0}) - 0.125, Mat::Strap);
  } else {
    h.take(length(q - Vec3{0, -0.07, 0.02}) - 0.08, Mat::Gaiter);
  }
  const double strap = std::max(std::abs(length(q - centre) - (rider ? 0.146 : 0.139)) - 0.006,
                                std::abs(q.y + 0.005) - 0.022);
  const double lens = std::max({length(q - Vec3{0, 0.0, -0.01}) - (rider ? 0.158 : 0.152),
                                std::abs(q.y + 0.005) - 0.042, 0.03 - q.z, std::abs(q.x) - 0.115});
  const double rim = std::max({length(q - Vec3{0, 0.0, -0.01}) - (rider ? 0.154 : 0.148),
                               std::abs(q.y + 0.005) - 0.05, 0.02 - q.z, std::abs(q.x) - 0.125});
  h.take(shell, Mat::Helmet);
  h.take(std::min(strap, rim), Mat::Strap);
  h.take(lens - 0.002, Mat::Lens);
  // Gloves, and the boots or shoes.
  for (int i = 0; i < 2; ++i) {
    const Vec3 along = normalize(s.fist[i] - s.wrist[i]);
    double glove = roundCone(p, s.wrist[i] - along * 0.05, s.fist[i], rider ? 0.045 : 0.05, rider ? 0.046 : 0.052);
    glove = smin(glove, length(p - (s.fist[i] + along * 0.03)) - (rider ? 0.045 : 0.05), 0.03);
    h.take(glove, Mat::Glove);
    const Vec3 b = s.boot[i].local(p);
    double boot = 0;
    if (rider) {
      boot = roundBox(b - Vec3{0, -0.045, 0.05}, {0.048, 0.04, 0.135}, 0.035);
      boot = smin(boot, length(p - s.ankle[i]) - 0.05, 0.04);
    } else {
      boot = roundBox(b - Vec3{0, -0.02, 0.035}, {0.05, 0.085, 0.15}, 0.04);
      boot = smin(boot, roundCone(p, s.ankle[i], s.ankle[i] + (s.knee[i] - s.ankle[i]) * 0.42, 0.075, 0.072), 0.04);
    }
    h.take(boot, Mat::Boot);
  }
  return h;
}

// Someone in a T-shirt and shorts, barefoot, bare-headed: the face's
// nose, brows, ears and eyes, and short hair lifted off the head by the
// jump. The shirt's hem and sleeves flap up as the body falls back.
Hit casual(const Skeleton& s, Vec3 p) {
  Hit h;
  const Vec3 c = s.chest.local(p);
  double shirt = roundBox(c - Vec3{0, -0.17, -0.01}, Vec3{0.165, 0.16, 0.1}, 0.09);
  // The belly, the hem blown up and out a little at the front.
  const Vec3 belly = s.chest.local(p - s.chest.y * (-0.33));
  const double flare = 0.02 * smoothstep(-0.05, -0.16, belly.y);
  shirt = smin(shirt, roundBox(belly, Vec3{0.145 + flare, 0.15, 0.095 + flare}, 0.085), 0.08);
  double skin = 1e9;
  for (int i = 0; i < 2; ++i) {
    const Vec3 arm = s.elbow[i] - s.shoulder[i];
    // Short sleeves over the top of the arm, the sleeve's mouth loose.
    shirt = smin(shirt, roundCone(p, s.shoulder[i], s.shoulder[i] + arm * 0.5, 0.068, 0.062), 0.05);
    skin = std::min(skin, roundCone(p, s.shoulder[i] + arm * 0.3, s.elbow[i], 0.05, 0.04));
    skin = smin(skin, roundCone(p, s.elbow[i], s.wrist[i], 0.041, 0.029), 0.02);
    // An open hand, fingers together.
    const Vec3 along = normalize(s.fist[i] - s.wrist[i]);
    const Vec3 across = normalize(cross(along, s.chest.z));
    skin = smin(skin, roundBox(Frame{s.wrist[i] + along * 0.07, across, along, cross(across, along)}.local(p),
                               {0.04, 0.08, 0.012}, 0.011),
                0.02);
  }
  h.take(shirt, Mat::Jacket);
  // Shorts to above the knee, bare legs and feet.
  const Vec3 seat = s.chest.local(p) - s.chest.local(s.pelvis - s.chest.y * 0.04);
  double shorts = roundBox(seat + Vec3{0, 0, 0.01}, {0.15, 0.09, 0.1}, 0.09);
  for (int i = 0; i < 2; ++i) {
    const Vec3 thigh = s.knee[i] - s.hip[i];
    shorts = smin(shorts, roundCone(p, s.hip[i], s.hip[i] + thigh * 0.55, 0.1, 0.085), 0.06);
    skin = smin(skin, roundCone(p, s.hip[i] + thigh * 0.4, s.knee[i], 0.075, 0.055), 0.03);
    skin = smin(skin, roundCone(p, s.knee[i], s.ankle[i], 0.055, 0.036), 0.03);
    // The calf behind the shin.
    const Vec3 shin = s.ankle[i] - s.knee[i];
    skin = smin(skin, length(p - (s.knee[i] + shin * 0.3 - s.boot[i].z * 0.02)) - 0.058, 0.05);
    const Vec3 b = s.boot[i].local(p);
    skin = smin(skin, roundBox(b - Vec3{0, -0.04, 0.06}, {0.042, 0.028, 0.115}, 0.026), 0.03);
  }
  h.take(shorts, Mat::Pants);
  // Neck and head: skull and jaw, nose, brows, ears.
  skin = smin(skin, roundCone(p, s.neck - s.chest.y * 0.03, s.head.o - s.head.y * 0.06, 0.052, 0.048), 0.03);
  const Vec3 q = s.head.local(p);
  double head = length(Vec3{q.x / 0.075, (q.y - 0.02) / 0.1, (q.z + 0.01) / 0.097}) * 0.075 - 0.075;
  head = smin(head, length(Vec3{q.x / 0.058, (q.y + 0.05) / 0.062, (q.z - 0.025) / 0.07}) * 0.058 - 0.058, 0.03);
  head = smin(head, roundCone(q, {0, 0.015, 0.095}, {0, -0.025, 0.113}, 0.008, 0.012), 0.01);
  head = smin(head, roundCone(q, {-0.05, 0.035, 0.082}, {0.05, 0.035, 0.082}, 0.009, 0.009), 0.012);
  for (double sd : {-1.0, 1.0}) head = smin(head, length(Vec3{(q.x - sd * 0.074) / 0.012, q.y / 0.03, (q.z + 0.01) / 0.02}) * 0.012 - 0.012, 0.006);
  skin = std::min(skin, head);
  h.take(skin, Mat::Skin);
  for (double sd : {-1.0, 1.0}) h.take(length(q - Vec3{sd * 0.031, 0.012, 0.084}) - 0.0095, Mat::Black);
  // The hair: a close cap over the crown and the back, its locks standing
  // up and back from the head where the fall lifts them.
  if (q.y > -0.03 || q.z < -0.03) {
    const double lift = 0.012 + 0.018 * smoothstep(0.02, 0.11, q.y) * (0.6 + 0.8 * noise(q.x * 60, q.z * 60, 71));
    double hair = length(Vec3{q.x / 0.079, (q.y - 0.03) / 0.104, (q.z + 0.02) / 0.099}) * 0.079 - 0.079 - lift;
    // The hairline: above the forehead in front, down to the nape behind.
    const double line = mix(0.055, -0.09, smoothstep(0.03, -0.06, q.z));
    hair = smax(hair, line - q.y, 0.01);
    h.take(hair * 0.8, Mat::Hair);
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

// --- the bike --------------------------------------------------------------------------

// A full-suspension bike in its own frame (x forward, y up, z to its left,
// the origin midway between the axles): 27.5-inch wheels 1.22 m apart.
constexpr double kTyreMajor = 0.332, kTyreMinor = 0.036;
const Vec3 kRearAxle{-0.61, 0, 0}, kFrontAxle{0.61, 0, 0};
const Vec3 kBottomBracket{-0.16, -0.02, 0}, kHeadTop{0.37, 0.63, 0}, kHeadBottom{0.43, 0.49, 0};
const Vec3 kSeatTop{-0.33, 0.5, 0}, kSaddle{-0.37, 0.66, 0}, kCrown{0.46, 0.43, 0};
const Vec3 kStem{0.34, 0.7, 0}, kPivot{-0.18, 0.3, 0};

// A wheel in its plane: knobbly tyre, rim, 32 spokes, hub and, on the left,
// the brake disc.
Hit wheel(Vec3 q) {
  Hit h;
  const double rho = std::hypot(q.x, q.y), a = std::atan2(q.y, q.x);
  if (rho > 0.42 || std::abs(q.z) > 0.12) {
    h.d = std::max(rho - 0.4, std::abs(q.z) - 0.1);
    return h;
  }
  // Knobs in two staggered rows and a centre row.
  const double knobA = std::cos(a * 40), knobB = std::cos(a * 40 + pi);
  double knob = 0;
  if (std::abs(q.z) > 0.012) knob = smoothstep(0.2, 0.6, std::abs(q.z) > 0.022 ? knobA : knobB);
  else knob = smoothstep(0.3, 0.7, knobA);
  const double tyre = std::hypot(rho - kTyreMajor, q.z * 0.95) - kTyreMinor - 0.004 * knob;
  h.take(tyre * 0.8, Mat::Rubber);
  h.take(std::max(std::abs(rho - 0.29) - 0.014, std::abs(q.z) - 0.014), Mat::Black);
  // The spoke nearest this angle, from the hub's flange on its side to the rim.
  const double step = 2 * pi / 32;
  const int k = static_cast<int>(std::lround(a / step));
  const double sa = k * step;
  const Vec3 inner{std::cos(sa + 0.25) * 0.025, std::sin(sa + 0.25) * 0.025, (k % 2 == 0 ? 0.03 : -0.03)};
  const Vec3 outer{std::cos(sa) * 0.28, std::sin(sa) * 0.28, 0};
  h.take(capsule(q, inner, outer, 0.0018), Mat::Metal);
  h.take(roundCone(q, {0, 0, -0.06}, {0, 0, 0.06}, 0.02, 0.02), Mat::Metal);
  // The disc: a thin steel ring with cut-outs, on the left.
  double rotor = std::max(std::abs(q.z - 0.055) - 0.001, std::abs(rho - 0.08) - 0.022);
  h.take(rotor, Mat::Metal);
  return h;
}

Hit bike(Vec3 p, double crank) {
  Hit h;
  const double bound = roundBox(p - Vec3{0, 0.3, 0}, {1.05, 0.72, 0.42}, 0.0);
  if (bound > 0.1) {
    h.d = bound;
    return h;
  }
  const Vec3 q{p.x, p.y, std::abs(p.z)};
  // The front triangle: down tube, top tube, head tube, seat tube.
  double frame = roundCone(p, kBottomBracket, kHeadBottom, 0.036, 0.03);
  frame = smin(frame, roundCone(p, kSeatTop - Vec3{-0.03, 0.08, 0}, kHeadTop, 0.024, 0.026), 0.03);
  frame = smin(frame, roundCone(p, kHeadTop + Vec3{-0.01, 0.03, 0}, kHeadBottom - Vec3{-0.01, 0.03, 0}, 0.03, 0.033), 0.02);
  frame = smin(frame, roundCone(p, kBottomBracket, kSeatTop, 0.03, 0.022), 0.03);
  frame = smin(frame, length(p - kBottomBracket) - 0.035, 0.02);
  // The rear triangle on its pivot: chainstays and seatstays to the axle.
  double rear = capsule(q, kRearAxle + Vec3{0, 0, 0.07}, kPivot + Vec3{0.05, -0.22, 0.045}, 0.017);
  rear = std::min(rear, capsule(q, kRearAxle + Vec3{0, 0, 0.07}, kPivot + Vec3{-0.02, 0.12, 0.04}, 0.015));
  rear = std::min(rear, capsule(q, kPivot + Vec3{-0.02, 0.12, 0.04}, kPivot + Vec3{0.1, 0.14, 0.03}, 0.016));
  frame = std::min(frame, rear);
  h.take(frame, Mat::Frame);
  // The shock between the down tube and the rocker, its spring dark.
  h.take(capsule(p, {0.06, 0.2, 0}, kPivot + Vec3{0.08, 0.15, 0}, 0.02), Mat::Black);
  h.take(capsule(p, {0.0, 0.22, 0}, {-0.06, 0.3, 0}, 0.024), Mat::Stanchion);
  // The fork: stanchions into the crown, the lowers down to the axle.
  const Vec3 axis = normalize(kHeadBottom - kHeadTop);
  double stanchion = 1e9, lower = 1e9;
  for (const double z : {-0.062, 0.062}) {
    const Vec3 top = kCrown + Vec3{0, 0, z};
    const Vec3 knee = top + axis * 0.17;
    stanchion = std::min(stanchion, capsule(p, top, knee, 0.018));
    lower = std::min(lower, roundCone(p, knee - axis * 0.02, kFrontAxle + Vec3{0.0, 0.0, z}, 0.024, 0.02));
  }
  h.take(stanchion, Mat::Stanchion);
  h.take(std::min(lower, roundBox(p - kCrown - Vec3{0, 0.015, 0}, {0.03, 0.02, 0.085}, 0.015)), Mat::Black);
  // Stem, riser bar, grips; seat post and saddle.
  h.take(capsule(p, kHeadTop + Vec3{0, 0.02, 0}, kStem, 0.02), Mat::Black);
  const Vec3 barL{0.33, 0.74, 0.39};
  double bar = capsule(q, kStem, {0.34, 0.72, 0.09}, 0.017);
  bar = std::min(bar, capsule(q, {0.34, 0.72, 0.09}, barL, 0.0155));
  h.take(bar, Mat::Black);
  h.take(capsule(q, barL - Vec3{0, 0, 0.12}, barL, 0.02), Mat::Rubber);
  h.take(capsule(p, kSeatTop, kSaddle, 0.016), Mat::Black);
  h.take(roundBox(p - kSaddle - Vec3{0, 0.02, 0}, {0.13, 0.018, 0.06}, 0.018), Mat::Black);
  // Cranks, pedals and chainring.
  for (int side = 0; side < 2; ++side) {
    const double ang = crank + side * pi;
    const Vec3 pedal = kBottomBracket + Vec3{std::cos(ang) * 0.17, std::sin(ang) * 0.17, side == 0 ? 0.11 : -0.11};
    h.take(capsule(p, kBottomBracket + Vec3{0, 0, side == 0 ? 0.08 : -0.08}, pedal, 0.014), Mat::Black);
    h.take(roundBox(p - pedal - Vec3{0, 0, side == 0 ? 0.05 : -0.05}, {0.05, 0.01, 0.05}, 0.006), Mat::Metal);
  }
  h.take(std::max(std::abs(p.z + 0.06) - 0.003, length(Vec3{p.x, p.y, 0} - kBottomBracket) - 0.06), Mat::Metal);
  // The wheels, the disc side to the left, and the brake callipers.
  const Hit back = wheel(p - kRearAxle);
  h.take(back.d, back.m);
  const Hit front = wheel(p - kFrontAxle);
  h.take(front.d, front.m);
  h.take(roundBox(p - kRearAxle - Vec3{-0.02, 0.095, 0.055}, {0.03, 0.02, 0.016}, 0.008), Mat::Black);
  h.take(roundBox(p - kFrontAxle - Vec3{-0.06, 0.08, 0.055}, {0.03, 0.02, 0.016}, 0.008), Mat::Black);
  return h;
}

// Where the pedals are for a crank angle, in the bike's frame.
Vec3 pedalAt(double crank, int side) {
  const double ang = crank + side * pi;
  return kBottomBracket + Vec3{std::cos(ang) * 0.17, std::sin(ang) * 0.17 + 0.02, side == 0 ? 0.15 : -0.15};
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
  Vec3 jacket, pants, helmet, lensTint, boot, gloves, frame;
  std::array<Ski, 2> skis;
  std::function<Vec3(Vec3)> ground;  // the albedo of the snow or the dirt
  bool suit = false;  // a ski suit: panels, seams and a zip on the jacket, seams at the knees
};

// A thin line of stitching at distance `d` (metres) from a seam's middle.
double seamLine(double d) { return smoothstep(0.004, 0.0015, std::abs(d)); }

// The ski suit's make: a dark yoke over the shoulders and dark side panels,
// the seams between the panels, a zip down the front; the trousers seamed
// above and below the knees. Returns the albedo at p.
Vec3 suitColour(const Scene& s, Vec3 p, Mat m, Vec3 base) {
  const Skeleton& b = s.body;
  Vec3 albedo = base;
  double seam = 0;
  if (m == Mat::Jacket) {
    const Vec3 c = b.chest.local(p);
    const bool onArm = std::min(length(p - b.elbow[0]), length(p - b.elbow[1])) < 0.2 ||
                       std::abs(c.x) > 0.24;
    const Vec3 dark{0.035, 0.035, 0.04};
    // The yoke, from the collar to a line across the chest and the shoulders.
    const double yoke = c.y + 0.1 + 0.04 * std::abs(c.x);
    if (yoke > 0 && !onArm) albedo = dark;
    seam = std::max(seam, onArm ? 0.0 : seamLine(yoke));
    // The side panels under the arms.
    const double side = std::abs(c.x) - 0.13 + 0.1 * std::max(0.0, -c.z);
    if (side > 0 && !onArm && c.y < -0.12) albedo = dark;
    seam = std::max(seam, onArm ? 0.0 : seamLine(side));
    // The zip with its flap down the middle of the front.
    if (c.z > 0.04 && !onArm) {
      if (std::abs(c.x) < 0.005) albedo = Vec3{0.02, 0.02, 0.022};
      seam = std::max(seam, seamLine(std::abs(c.x) - 0.013));
    }
    // The cuffs' seams near the wrists.
    for (int i = 0; i < 2; ++i) seam = std::max(seam, seamLine(length(p - b.wrist[i]) - 0.085));
  } else {
    for (int i = 0; i < 2; ++i) {
      seam = std::max(seam, seamLine(length(p - b.knee[i]) - 0.11));
      seam = std::max(seam, seamLine(length(p - b.ankle[i]) - 0.2) * 0.8);
    }
  }
  return albedo * (1 - 0.55 * seam);
}

double shadow(const Scene& s, Vec3 p, Vec3 toward) {
  double res = 1, t = 0.01;
  for (int i = 0; i < 64 && t < 8; ++i) {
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
      if (s.suit && hit.m != Mat::Gaiter) {
        albedo = suitColour(s, p, hit.m, albedo);
        // The padded suit bunches into deeper folds at the elbows and knees.
        double joint = 0;
        for (int i = 0; i < 2; ++i)
          joint = std::max({joint, std::exp(-dot(p - s.body.elbow[i], p - s.body.elbow[i]) / 0.012),
                            std::exp(-dot(p - s.body.knee[i], p - s.body.knee[i]) / 0.015)});
        n = creased(n, p * (1 + 0.6 * joint), 0.012 + 0.02 * joint);
      } else {
        n = creased(n, p, 0.012);
      }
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
    case Mat::KneePad:
      albedo = {0.03, 0.03, 0.032};
      f0 = 0.05;
      exponent = 60;
      mirror = 0.5;
      break;
    case Mat::Frame:
      albedo = s.frame;
      f0 = 0.05;
      exponent = 900;
      mirror = 1;
      break;
    case Mat::Stanchion:
      albedo = {0.05, 0.035, 0.01};
      f0 = 0.7;
      exponent = 400;
      mirror = 1;
      break;
    case Mat::Rubber:
      albedo = {0.035, 0.033, 0.03};
      f0 = 0.02;
      exponent = 8;
      mirror = 0.2;
      break;
    case Mat::Black:
      albedo = {0.015, 0.015, 0.016};
      f0 = 0.04;
      exponent = 80;
      mirror = 0.6;
      break;
    case Mat::Skin: {
      // Sunlit skin, a little mottled.
      albedo = Vec3{0.55, 0.34, 0.23} * (0.92 + 0.16 * noise(p.x * 90 + p.z * 40, p.y * 90, 72));
      f0 = 0.03;
      exponent = 30;
      mirror = 0.12;
      sheen = 0.25;
      break;
    }
    case Mat::Hair:
      // Dark strands: streaks along the locks.
      albedo = Vec3{0.05, 0.032, 0.02} * (0.6 + 0.8 * noise(p.x * 400, p.y * 80 + p.z * 400, 73));
      f0 = 0.05;
      exponent = 60;
      mirror = 0.25;
      sheen = 0.6;
      break;
    case Mat::Dirt:
      albedo = s.ground(p);
      f0 = 0.02;
      exponent = 4;
      mirror = 0;
      break;
    case Mat::Metal:
      albedo = {0.3, 0.3, 0.32};
      f0 = 0.6;
      exponent = 200;
      mirror = 1;
      break;
    case Mat::Snow: {
      albedo = s.ground(p);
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
  const double ao = hit.m == Mat::Snow || hit.m == Mat::Dirt ? 1.0 : occlusion(s, p, n);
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
Image render(const View& view, const Scene& s, int grid, double far, std::vector<float>& depth, bool fillMisses = true) {
  Image out(view.fullWidth(), view.fullHeight());
  depth.assign(static_cast<std::size_t>(out.width) * out.height, 1e9f);
  const double pixel = 1.0 / view.fpx;
  const auto ray = [&](double x, double y) {
    const Vec3 dir = view.ray(x, y);
    double t = 0.05;
    for (int i = 0; i < 260 && t < far; ++i) {
      const double d = s.at(view.eye + dir * t).d;
      if (d < 0.3 * t * pixel / grid) return RaySample{shade(s, view.eye + dir * t, dir), t, true};
      t += d * 0.85;
    }
    return RaySample{fillMisses ? s.background(dir) : Vec3{}, 0, false};
  };
  supersample(0, 0, out.width, out.height, grid, ray, [&](int px, int py, const PixelSamples& got) {
    const double k = 1.0 / (grid * grid);
    float* o = out.at(px, py);
    o[0] = static_cast<float>(got.sum.x * k);
    o[1] = static_cast<float>(got.sum.y * k);
    o[2] = static_cast<float>(got.sum.z * k);
    o[3] = fillMisses ? 1.0f : static_cast<float>(got.hits * k);
    depth[static_cast<std::size_t>(py) * out.width + px] = static_cast<float>(got.hits > 0 ? got.nearest : 1e9);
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
        // Faint grains (haze) fade out towards their edge.
        const double cover = g.alpha < 0.05 ? a * std::exp(-2.5 * (e * e) / (drawn * drawn)) : a * clamp01(drawn + 0.5 - e);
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

}  // namespace

Image skiJump(int width, int height) {
  const photo::Camera lens{28, 36, 4, 8};
  const View view = look({0, 0, 0}, {0.9, 1.75, 4}, lens, width, height, 0);
  Scene s;
  s.light.sun = normalize({0.2, 1.3, 1.05});
  s.jacket = {0.62, 0.09, 0.02};
  s.pants = {0.04, 0.05, 0.09};
  s.helmet = {0.75, 0.75, 0.74};
  s.lensTint = {1.0, 0.55, 0.12};
  s.boot = {0.03, 0.03, 0.035};
  s.gloves = {0.02, 0.02, 0.022};
  s.suit = true;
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
  s.ground = [](Vec3 p) {
    const double k = 0.93 + 0.07 * fbm(p.x * 3, p.z * 3, 83, 4);
    return Vec3{0.86, 0.89, 0.93} * k;
  };
  const auto athlete = [&](Vec3 p) {
    Hit h = person(s.body, p, Kit::Skier);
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
  return trimMargin(view, picture);
}

Image bikeJump(int width, int height, const std::string& forest) {
  const photo::Camera lens{85, 36, 17, 2};
  const View view = look({0, 1.9, -6}, {-0.15, 2.44, 11}, lens, width, height, 40);
  Scene s;
  s.light.sun = normalize({-0.5, 0.85, -0.7});
  s.light.sunColour = {1.1, 1.0, 0.86};
  s.light.sky = {0.12, 0.16, 0.22};
  s.light.bounce = {0.12, 0.09, 0.06};  // from the dirt
  s.jacket = {0.03, 0.28, 0.36};
  s.pants = {0.05, 0.05, 0.045};
  s.helmet = {0.02, 0.02, 0.022};
  s.lensTint = {0.4, 0.7, 1.0};
  s.boot = {0.05, 0.05, 0.05};
  s.gloves = {0.07, 0.07, 0.08};
  s.frame = {0.45, 0.08, 0.02};
  // What the bike's paint reflects: the forest's greens and the sky through it.
  s.background = [](Vec3 d) {
    const Vec3 canopy{0.05, 0.07, 0.04}, sky{0.5, 0.6, 0.75}, dirt{0.12, 0.09, 0.06};
    if (d.y < 0) return dirt;
    return mix(canopy, sky, smoothstep(0.2, 0.9, d.y));
  };

  // The bike in the air, its tail whipped out and laid over to the left.
  const double yaw = 36 * pi / 180, roll = -50 * pi / 180, pitch = -4 * pi / 180;
  Vec3 f{1, 0, 0}, u{0, 1, 0};
  u = rotX(u, roll);
  f = rotZ(f, pitch);
  u = rotZ(u, pitch);
  f = rotY(f, yaw);
  u = rotY(u, yaw);
  Frame bikeFrame;
  bikeFrame.o = {1.35, 1.62, 11};
  bikeFrame.x = f;
  bikeFrame.y = u;
  bikeFrame.z = cross(u, f);
  const double crank = 0.1;
  // The rider in the bike's frame: standing on the pedals, hands on the
  // grips, the body upright in the world while the bike lies over.
  const Vec3 worldUp = bikeFrame.local(bikeFrame.o + Vec3{0, 1, 0});
  Pose pose;
  pose.pelvis = {-0.22, 0.86, 0.0};
  pose.spine = normalize(Vec3{0.5, 0.85, 0} * 0.6 + worldUp * 0.5);
  pose.facing = normalize(Vec3{1, -0.15, 0} + worldUp * -0.1);
  pose.headUp = normalize(Vec3{0.25, 1, 0} * 0.5 + worldUp * 0.5);
  Vec3 grips[2], ankles[2], elbows[2], knees[2];
  for (int i = 0; i < 2; ++i) {
    const double sd = i == 0 ? 1 : -1;
    grips[i] = {0.33, 0.745, sd * 0.31};
    pose.hand[i] = {0.2, -0.35, sd * 0.25};
    ankles[i] = pedalAt(crank, i) + Vec3{-0.06, 0.085, 0};
    pose.foot[i] = {1, -0.15, sd * 0.05};
    elbows[i] = {-0.2, 0.4, sd * 1};
    knees[i] = {1, 0.3, sd * 0.35};
  }
  s.body = reaching(pose, grips, ankles, elbows, knees);
  const auto athlete = [&](Vec3 p) {
    const Vec3 q = bikeFrame.local(p);
    Hit h = person(s.body, q, Kit::Rider);
    const Hit b = bike(q, crank);
    h.take(b.d, b.m);
    return h;
  };
  // The jump's lip behind the rider on the left; flat packed dirt round it.
  const auto terrain = [](double x, double z) {
    const double across = smoothstep(4.0, 1.2, std::abs(z - 11.3));
    const double up = smoothstep(-4.8, -0.9, x) * smoothstep(0.25, -0.85, x);
    // The landing beyond the gap, its knuckle nearest the lip, sloping away.
    const double landing = smoothstep(1.3, 2.4, x) * smoothstep(7.5, 2.8, x) * smoothstep(4.0, 1.2, std::abs(z - 11.6));
    return 1.05 * up * across + 1.0 * landing + 0.05 * fbm(x * 2, z * 2, 91, 3) + 0.006 * noise(x * 30, z * 30, 92);
  };
  s.ground = [](Vec3 p) {
    const double k = 0.6 + 0.6 * fbm(p.x * 1.5, p.z * 1.5, 93, 4) + 0.3 * (noise(p.x * 25, p.z * 25, 94) - 0.5) +
                     0.2 * (fbm(p.x * 6, p.y * 8, 98, 3) - 0.5);
    // Tyre lines pressed into the run-in and out of the landing.
    const double rut = std::exp(-std::pow((p.z - 11.2 - 0.15 * std::sin(p.x * 0.7)) / 0.06, 2));
    Vec3 c = Vec3{0.17, 0.11, 0.065} * k * (1 - 0.3 * rut);
    // Beyond the track the forest floor: moss and needles.
    const double moss = smoothstep(17, 26, p.z + 3 * fbm(p.x * 0.3, p.z * 0.3, 96, 2));
    c = mix(c, Vec3{0.04, 0.08, 0.025} * (0.7 + 0.6 * fbm(p.x * 2, p.z * 2, 97, 3)), moss);
    if (lattice(static_cast<int>(std::floor(p.x * 60)), static_cast<int>(std::floor(p.z * 60)), 95) > 0.985)
      c = c * 1.4;  // pebbles
    return c;
  };
  s.caster = [&](Vec3 p) { return athlete(p).d; };
  // The forest: the photo far behind, blurred by the lens.
  const double forestAt = 80;
  Image picture(view.fullWidth(), view.fullHeight());
  {
    const Image photo = photo::load(forest);
    const Image part = photo::crop(photo, 0, 0, photo.width, photo.height, picture.width, picture.height);
    picture = part;
    photo::scale(picture, {0.9f, 0.92f, 0.85f});
    photo::blur(picture, view.sigma(forestAt));
  }
  // The dirt, lit by the sun with the rider's shadow on it, each row blurred
  // as its distance is.
  Scene dirt = s;
  dirt.at = [&](Vec3 p) {
    Hit h;
    if (p.z > forestAt) h.take(1e9, Mat::Dirt);
    h.take((p.y - terrain(p.x, p.z)) * 0.6, Mat::Dirt);
    return h;
  };
  std::vector<float> depth;
  Image ground = render(view, dirt, 1, forestAt, depth, false);
  ground = photo::blurByRow(ground, [&](int row) { return view.sigma(std::min(forestAt, view.groundDepth(row + 0.5))); }, 14);
  photo::over(picture, ground);
  // The rider and the bike, sharp.
  Scene riderScene = s;
  riderScene.at = athlete;
  Image riderLayer = render(view, riderScene, 2, 30, depth, false);
  photo::over(picture, riderLayer);
  // Dust off the lip and thrown from the rear tyre, in the sun.
  std::vector<Grain> grains;
  Dice dice{911};
  const Vec3 tyre = bikeFrame.o + bikeFrame.x * -0.61 + bikeFrame.y * -0.36;
  for (int k = 0; k < 5000; ++k) {
    const double back = std::pow(dice(0, 1), 1.3);
    const Vec3 from = mix(tyre, Vec3{-0.5, 1.4, 11.3}, back);
    const Vec3 at = from + Vec3{dice(-1, 1), dice(-1, 1) * 0.6, dice(-1, 1)} * (0.05 + 0.45 * back);
    const double size = std::pow(dice(0, 1), 5) * 0.008 + 0.0008;
    const Vec3 colour = Vec3{0.55, 0.42, 0.3} * (0.6 + 0.8 * dice(0, 1));
    grains.push_back({at, size, colour, std::clamp(0.8 - back * 0.5, 0.2, 0.8)});
  }
  // A haze of fine dust over the lip.
  for (int k = 0; k < 260; ++k) {
    const Vec3 at = Vec3{-0.8, 1.5, 11.3} + Vec3{dice(-1.2, 1.6), dice(-0.4, 0.7), dice(-1, 1)};
    grains.push_back({at, dice(0.12, 0.3), Vec3{0.42, 0.31, 0.2}, 0.018});
  }
  sprinkle(picture, view, depth, grains);
  return trimMargin(view, picture);
}

Image beachJump(int width, int height) {
  const photo::Camera lens{28, 36, 5, 5.6};
  const View view = look({0, 0.7, 0}, {0.2, 1.55, 5}, lens, width, height, 30);
  Scene s;
  s.light.sun = normalize({-0.4, 1.5, -0.55});
  s.light.sunColour = {1.2, 1.12, 1.0};
  s.light.sky = {0.16, 0.22, 0.34};
  s.light.bounce = {0.3, 0.26, 0.2};  // from the sand
  s.jacket = {0.75, 0.16, 0.09};
  s.pants = {0.05, 0.16, 0.32};
  // The sky over the sea: deep blue overhead, paler at the horizon, and the
  // sea below it, glittering under the sun.
  s.background = [&s](Vec3 d) {
    if (d.y >= 0) {
      const double e = std::pow(clamp01(d.y / 0.7), 0.6);
      Vec3 c = mix(Vec3{0.5, 0.66, 0.88}, Vec3{0.06, 0.18, 0.5}, e);
      const double cloud = smoothstep(0.58, 0.78, fbm(d.x / (d.y + 0.15) * 1.5, 1 / (d.y + 0.15), 75, 4));
      return mix(c, Vec3{1.2, 1.2, 1.22}, 0.7 * cloud);
    }
    const double glitter = lattice(static_cast<int>(d.x * 2400), static_cast<int>(d.y * 9000), 76) > 0.9985 ? 2.0 : 0;
    const double far = smoothstep(-0.06, 0.0, d.y);
    return mix(Vec3{0.05, 0.2, 0.3}, Vec3{0.3, 0.45, 0.6}, far) + Vec3{1, 1, 0.95} * glitter * s.light.sunColour.x;
  };
  // The jumper at the top of the leap, a metre off the sand: arms flung up,
  // knees bent and feet kicked back, turned a little towards the lens.
  Pose pose;
  pose.pelvis = {0.3, 1.6, 5};
  pose.facing = normalize({-1, 0, -0.55});
  pose.spine = normalize({0.02, 1, 0.08});
  const Vec3 left = normalize(cross(pose.spine, pose.facing));
  const Vec3 fwd = normalize(pose.facing - pose.spine * dot(pose.facing, pose.spine));
  const Vec3 up = pose.spine;
  pose.headUp = normalize(up - fwd * 0.25 + left * 0.08);
  for (int i = 0; i < 2; ++i) {
    const double sd = i == 0 ? 1 : -1;
    pose.upperArm[i] = up * 0.85 + left * (sd * 0.55) + fwd * 0.1;
    pose.forearm[i] = up * 1 + left * (sd * 0.3) + fwd * 0.15;
    pose.hand[i] = up * 1 + left * (sd * 0.15);
    pose.thigh[i] = up * -0.75 + fwd * (0.45 + 0.25 * i) + left * (sd * 0.1);
    pose.shin[i] = up * -0.45 + fwd * -1 + left * (sd * 0.05);
    pose.foot[i] = up * -0.8 + fwd * -0.55;
  }
  s.body = build(pose);
  // The shadow's soft edge is read off the distances the march meets, so it
  // needs the figure's own shape close by, not its bounding sphere.
  s.caster = [&s](Vec3 p) {
    const double bound = length(p - (s.body.pelvis + s.body.chest.y * 0.1)) - 1.25;
    return bound > 0.4 ? bound : casual(s.body, p).d;
  };
  // Dry sand in soft wind ripples, darker and smoother where the sea wet it.
  constexpr double kShore = 34;
  s.ground = [](Vec3 p) {
    const double ripple = fbm(p.x * 3, p.z * 9, 77, 3);
    const double grain = noise(p.x * 300, p.z * 300, 78);
    Vec3 c = Vec3{0.62, 0.52, 0.38} * (0.85 + 0.1 * ripple + 0.1 * grain);
    // Footprints scattered about.
    if (lattice(static_cast<int>(std::floor(p.x * 3)), static_cast<int>(std::floor(p.z * 3)), 79) > 0.92) c = c * 0.86;
    return mix(c, Vec3{0.36, 0.3, 0.22}, smoothstep(kShore - 6, kShore - 2, p.z));
  };
  const auto sand = [](double x, double z) {
    return 0.01 * fbm(x * 3, z * 9, 77, 3) + 0.08 * fbm(x * 0.3, z * 0.3, 80, 3);
  };
  Scene beach = s;
  beach.at = [&](Vec3 p) {
    Hit h;
    if (p.z > kShore) h.take(1e9, Mat::Dirt);
    else h.take((p.y - sand(p.x, p.z)) * 0.8, Mat::Dirt);
    return h;
  };
  std::vector<float> depth;
  Image picture = render(view, beach, 1, 60, depth, true);
  // The sand blurs with its distance; the sea and sky beyond a little more.
  picture = photo::blurByRow(picture, [&](int row) { return view.sigma(std::min(200.0, view.groundDepth(row + 0.5))); }, 14);
  Scene jumper = s;
  jumper.at = [&s](Vec3 p) { return person(s.body, p, Kit::Casual); };
  Image figure = render(view, jumper, 2, 20, depth, false);
  photo::over(picture, figure);
  // Sand thrown up at the take-off, still hanging in the air below the
  // jumper: grains caught sharp by the 1/2000 s shutter.
  std::vector<Grain> grains;
  Dice dice{531};
  const Vec3 takeOff{0.15, 0.02, 5.1};
  for (int k = 0; k < 1800; ++k) {
    const double t = dice(0, 1);
    const Vec3 velocity{dice(-1.6, 1.4), dice(0.6, 3.4), dice(-1.2, 1.0)};
    const double time = 0.08 + 0.4 * t;
    const Vec3 at = takeOff + velocity * time + Vec3{0, -4.9 * time * time, 0};
    if (at.y < 0.02) continue;
    const double size = std::pow(dice(0, 1), 4) * 0.008 + 0.0015;
    const Vec3 colour = Vec3{0.75, 0.63, 0.46} * (0.6 + 0.9 * dice(0, 1));
    grains.push_back({at, size, colour, 0.85});
  }
  sprinkle(picture, view, depth, grains);
  return trimMargin(view, picture);
}

}  // namespace lumenary::artwork::athletes
