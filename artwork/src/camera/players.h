// Players of ball games as solids in metres: limbs as tapering capsules
// between the joints of a pose, ellipsoids for the trunk, the head and the
// muscles, melted into each other, with caps, helmets, gloves, shorts and
// boots. The scenes that show them ray march playerDistance() and light it.
#pragma once

#include <vector>

#include "photo.h"
#include "vec3.h"

namespace lumenary::artwork::players {

using P3 = Vec3;

enum class Stuff { Skin, Hair, Eye, Jersey, Pants, Belt, Socks, Shoe, Cap, Helmet, Glove, Ball };

struct Limb {
  P3 a, b;
  double ra, rb;
  Stuff stuff;
  double distance(P3 p) const {
    const P3 pa = p - a, ba = b - a;
    const double h = std::clamp(dot(pa, ba) / std::max(1e-12, dot(ba, ba)), 0.0, 1.0);
    return length(pa - ba * h) - (ra + (rb - ra) * h);
  }
  // A sphere holding the limb (set by buildPlayer): bound(p) is never more
  // than distance(p).
  P3 mid = {};
  double reach = 1e9;
  double bound(P3 p) const { return length(p - mid) - reach; }
};

// An ellipsoid with its own axes (unit vectors), for the trunk, the head and
// the muscles that round out the limbs.
struct Blob {
  P3 c;
  P3 axis[3];
  double r[3];
  Stuff stuff;
  double distance(P3 p) const {
    const P3 d = p - c;
    const P3 q{dot(d, axis[0]) / r[0], dot(d, axis[1]) / r[1], dot(d, axis[2]) / r[2]};
    const double k0 = length(q);
    const P3 q2{q.x / r[0], q.y / r[1], q.z / r[2]};
    const double k1 = length(q2);
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({r[0], r[1], r[2]});
  }
  // Never more than distance(p), from the sphere of its longest radius
  // `outer` and its shortest over its longest, `flat` (set by buildPlayer).
  double outer = 1e9, flat = 0;
  double bound(P3 p) const {
    const double d = length(p - c) - outer;
    return d > 0 ? d * flat : -1e9;
  }
};

struct Player {
  std::vector<Limb> limbs;
  std::vector<Blob> blobs;
  P3 centre;  // of a sphere holding the whole player
  double radius = 1.3;
  photo::Rgb jersey, pants, skin;
  double pelvisY = 0.95;
  bool dirty = false;  // dust on the pants from an earlier slide
  // Where the player stands, which way the pose faced before the player was
  // turned by `turn` radians about the vertical (as round +y), for finding
  // the back of the shirt.
  P3 at;
  double facing = 1, turn = 0;
  P3 pelvis, neck;  // the pose's, in the player's unturned frame
};

// Joints relative to the player's place on the ground; `facing` is +1 when
// the player faces +x (the cap's brim points that way), -1 for -x.
struct Pose {
  P3 head, neck, chest, pelvis;
  P3 shoulder[2], elbow[2], hand[2];  // [0] the near side (towards the camera), [1] the far side
  P3 hip[2], knee[2], ankle[2], toe[2];
  double facing = 1;
  bool gloveNear = false;  // the near hand wears the glove
  bool helmet = false;     // a batting helmet, else a cap
  bool bareHead = false;   // neither: short hair only
};

inline P3 cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct Look {
  photo::Rgb jersey, pants, skin;
  double build = 1;  // the breadth of shoulders and limbs
  bool dirty = false;
  bool shorts = false;  // shorts to mid-thigh and socks to the knee, else long pants
  double turnDeg = 0;   // the whole player turned about the vertical (+ from +x towards -z)
};

Player buildPlayer(const Pose& pose, P3 at, const Look& look);
// The distance from p to the player's surface; `stuff` gets the part nearest.
double playerDistance(const Player& player, P3 p, Stuff* stuff = nullptr);
// A point of the world in the player's unturned frame.
P3 unturned(const Player& player, P3 p);

}  // namespace lumenary::artwork::players
