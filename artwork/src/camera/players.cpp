#include "players.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumenary::artwork::players {
namespace {

P3 turned(P3 v, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

P3 unturned(const Player& player, P3 p) { return player.at + turned(p - player.at, -player.turn); }

Player buildPlayer(const Pose& pose, P3 at, const Look& look) {
  Player player;
  player.jersey = look.jersey;
  player.pants = look.pants;
  player.skin = look.skin;
  player.dirty = look.dirty;
  player.pelvisY = at.y + pose.pelvis.y;
  player.centre = at + P3{0, 0.9, 0};
  player.at = at;
  player.facing = pose.facing;
  player.turn = look.turnDeg * std::numbers::pi / 180;
  player.pelvis = pose.pelvis;
  player.neck = pose.neck;
  const double k = look.build;
  const double f = pose.facing;
  auto add = [&](P3 a, P3 b, double ra, double rb, Stuff s) {
    player.limbs.push_back({at + a, at + b, ra, rb, s});
  };
  // An ellipsoid along `up` (its middle radius), facing `fwd`, `side` across.
  auto blob = [&](P3 c, P3 up, P3 fwd, double rf, double ru, double rs, Stuff s) {
    up = normalize(up);
    const P3 side = normalize(cross(fwd, up));
    fwd = normalize(cross(up, side));
    player.blobs.push_back({at + c, {fwd, up, side}, {rf, ru, rs}, s});
  };
  const P3 spine = normalize(pose.neck - pose.pelvis);
  const P3 ahead{f, 0, 0};
  // The trunk: a broad chest over a narrower waist, the hips in the pants.
  blob(pose.pelvis + (pose.neck - pose.pelvis) * 0.7, spine, ahead, 0.125, 0.2, 0.19 * k, Stuff::Jersey);
  blob(pose.pelvis + (pose.neck - pose.pelvis) * 0.35, spine, ahead, 0.11, 0.19, 0.155 * k, Stuff::Jersey);
  blob(pose.pelvis + spine * 0.03, spine, ahead, 0.125, 0.12, 0.165 * k, Stuff::Pants);
  // The belt round the top of the pants.
  blob(pose.pelvis + spine * 0.115, spine, ahead, 0.118, 0.022, 0.158 * k, Stuff::Belt);
  // Shoulders and the neck.
  for (int s = 0; s < 2; ++s) add(pose.shoulder[s], pose.shoulder[s], 0.066 * k, 0.066 * k, Stuff::Jersey);
  add(pose.neck - spine * 0.05, pose.head - P3{0, 0.06, 0}, 0.056 * k, 0.05, Stuff::Skin);
  // The head, longer than wide, the jaw and chin, nose, ears and eyes.
  const P3 hd = pose.head;
  blob(hd, {0, 1, 0}, ahead, 0.098, 0.108, 0.078, Stuff::Skin);
  blob(hd + P3{0.045 * f, -0.07, 0}, {0.25 * f, 1, 0}, ahead, 0.05, 0.045, 0.058, Stuff::Skin);
  add(hd + P3{0.085 * f, 0.0, 0}, hd + P3{0.107 * f, -0.036, 0}, 0.009, 0.013, Stuff::Skin);
  for (const double z : {-0.03, 0.03})
    add(hd + P3{0.08 * f, -0.002, z}, hd + P3{0.08 * f, -0.002, z}, 0.008, 0.008, Stuff::Eye);
  for (const double z : {-0.078, 0.078})
    blob(hd + P3{-0.005 * f, -0.01, z}, {0, 1, 0}, ahead, 0.02, 0.03, 0.012, Stuff::Skin);
  blob(hd + P3{-0.028 * f, 0.0, 0}, {0, 1, 0}, ahead, 0.085, 0.1, 0.08, Stuff::Hair);
  if (pose.bareHead) {
    // Short hair over the crown and the back of the head, the forehead bare.
    blob(hd + P3{-0.016 * f, 0.02, 0}, {0, 1, 0}, ahead, 0.1, 0.098, 0.085, Stuff::Hair);
  } else if (pose.helmet) {
    // A batting helmet: a glossy shell over the head, the flap over the ear
    // towards the pitcher, a short peak in front.
    blob(hd + P3{-0.012 * f, 0.035, 0}, {0, 1, 0}, ahead, 0.118, 0.105, 0.1, Stuff::Helmet);
    blob(hd + P3{-0.01 * f, -0.025, -0.07}, {0, 1, 0}, ahead, 0.06, 0.06, 0.03, Stuff::Helmet);
    blob(hd + P3{0.095 * f, 0.045, 0}, {0, 1, 0}, ahead, 0.05, 0.012, 0.085, Stuff::Helmet);
  } else {
    // A cap: the crown over the top of the head and the curved brim.
    blob(hd + P3{-0.008 * f, 0.04, 0}, {0, 1, 0}, ahead, 0.104, 0.085, 0.088, Stuff::Cap);
    blob(hd + P3{0.105 * f, 0.045, 0}, {-0.25 * f, 1, 0}, ahead, 0.07, 0.008, 0.08, Stuff::Cap);
  }
  for (int s = 0; s < 2; ++s) {
    // The sleeve over the upper arm, the arm's muscles below it, the forearm
    // thick at the elbow and slim at the wrist.
    const P3 arm = pose.elbow[s] - pose.shoulder[s];
    const P3 sleeve = pose.shoulder[s] + arm * 0.5;
    add(pose.shoulder[s], sleeve, 0.064 * k, 0.058 * k, Stuff::Jersey);
    add(sleeve, pose.elbow[s], 0.048 * k, 0.04 * k, Stuff::Skin);
    blob(pose.shoulder[s] + arm * 0.6, arm, ahead, 0.048 * k, length(arm) * 0.3, 0.045 * k, Stuff::Skin);
    const P3 fore = pose.hand[s] - pose.elbow[s];
    add(pose.elbow[s], pose.hand[s] - fore * 0.1, 0.042 * k, 0.026 * k, Stuff::Skin);
    blob(pose.elbow[s] + fore * 0.28, fore, ahead, 0.044 * k, length(fore) * 0.28, 0.04 * k, Stuff::Skin);
    if (s == 0 && pose.gloveNear) {
      // The mitt open towards the ball, fingers up: a broad, deep pocket.
      const P3 out = normalize(fore);
      blob(pose.hand[s] + out * 0.05 + P3{0, 0.07, 0}, {0, 1, 0}, out, 0.05, 0.14, 0.1, Stuff::Glove);
      blob(pose.hand[s] + out * 0.02 + P3{0, 0.0, 0}, {0, 1, 0}, out, 0.045, 0.06, 0.07, Stuff::Glove);
    } else {
      // A fist: knuckles and the thumb over them.
      const P3 out = normalize(fore);
      add(pose.hand[s] - out * 0.02, pose.hand[s] + out * 0.05, 0.034, 0.03, Stuff::Skin);
    }
    // The legs in the loose pants to below the knee, the socks, the cleats.
    const P3 thigh = pose.knee[s] - pose.hip[s];
    const P3 shin = pose.ankle[s] - pose.knee[s];
    const P3 midShin = pose.knee[s] + shin * 0.4;
    if (look.shorts) {
      // Loose shorts to mid-thigh, the thigh's muscles and the bare knee
      // below them, the socks pulled up over the shin pads.
      const P3 hem = pose.hip[s] + thigh * 0.4;
      add(pose.hip[s], hem, 0.09 * k, 0.086 * k, Stuff::Pants);
      add(hem, pose.knee[s], 0.078 * k, 0.05 * k, Stuff::Skin);
      blob(pose.hip[s] + thigh * 0.55, thigh, ahead, 0.074 * k, length(thigh) * 0.3, 0.068 * k, Stuff::Skin);
      const P3 top = pose.knee[s] + shin * 0.14;
      add(pose.knee[s], top, 0.05 * k, 0.052 * k, Stuff::Skin);
      add(top, midShin, 0.056 * k, 0.056 * k, Stuff::Socks);
    } else {
      add(pose.hip[s], pose.knee[s], 0.1 * k, 0.068 * k, Stuff::Pants);
      blob(pose.hip[s] + thigh * 0.4, thigh, ahead, 0.085 * k, length(thigh) * 0.38, 0.08 * k, Stuff::Pants);
      add(pose.knee[s], midShin, 0.068 * k, 0.062 * k, Stuff::Pants);
    }
    // The calf bulges behind the shin.
    const P3 back = normalize(cross(normalize(shin), P3{0, 0, 1})) * -f;
    blob(pose.knee[s] + shin * 0.45 + back * 0.012, shin, ahead, 0.05 * k, length(shin) * 0.24, 0.048 * k,
         Stuff::Socks);
    add(midShin, pose.ankle[s], 0.052 * k, 0.036, Stuff::Socks);
    const P3 foot = pose.toe[s] - pose.ankle[s];
    const P3 heel = pose.ankle[s] - foot * 0.3 - P3{0, 0.02, 0};
    add(heel, pose.toe[s], 0.042, 0.034, Stuff::Shoe);
    blob(pose.ankle[s] + foot * 0.3 - P3{0, 0.04, 0}, foot, {0, 1, 0}, 0.012, length(foot) * 0.75, 0.045,
         Stuff::Shoe);
  }
  if (player.turn != 0) {
    for (Limb& limb : player.limbs) {
      limb.a = at + turned(limb.a - at, player.turn);
      limb.b = at + turned(limb.b - at, player.turn);
    }
    for (Blob& b : player.blobs) {
      b.c = at + turned(b.c - at, player.turn);
      for (P3& axis : b.axis) axis = turned(axis, player.turn);
    }
  }
  for (Limb& limb : player.limbs) {
    limb.mid = (limb.a + limb.b) * 0.5;
    limb.reach = length(limb.b - limb.a) * 0.5 + std::max(limb.ra, limb.rb);
  }
  for (Blob& b : player.blobs) {
    b.outer = std::max({b.r[0], b.r[1], b.r[2]});
    b.flat = std::min({b.r[0], b.r[1], b.r[2]}) / b.outer;
  }
  return player;
}

double playerDistance(const Player& player, P3 p, Stuff* stuff) {
  double best = 1e9, blended = 1e9;
  constexpr double k = 0.02;  // the parts melt into each other a little
  const auto take = [&](double d, Stuff s) {
    if (d < best) {
      best = d;
      if (stuff) *stuff = s;
    }
    const double h = std::clamp(0.5 + 0.5 * (d - blended) / k, 0.0, 1.0);
    blended = d + (blended - d) * h - k * h * (1 - h);
  };
  // A part at least k beyond the blend so far leaves it as it is (and
  // cannot be the nearest): where its bound says so it is skipped.
  for (const Limb& limb : player.limbs)
    if (limb.bound(p) < blended + k) take(limb.distance(p), limb.stuff);
  for (const Blob& blob : player.blobs)
    if (blob.bound(p) < blended + k) take(blob.distance(p), blob.stuff);
  return std::min(blended, best);
}

}  // namespace lumenary::artwork::players
