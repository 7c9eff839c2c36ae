// Heads as solids for the ray-marched scenes: the skull, a face with its
// eyes, lids, nose, ears and a smiling or laughing mouth (teeth and tongue
// inside), and hair cut short, in bunches, up in a bun or to the jaw; with
// the colours of their surfaces (skin with its flush, brows and lash lines,
// irises looking where they are told, hair's strands). Children's
// proportions, or an adult's longer face, in the head's own frame: the
// cranium's centre at the origin, y up, the face towards +z, in metres of a
// child's head (about 0.2 m from chin to crown; scale it for an adult).
#pragma once

#include "vec3.h"

namespace lumenary::artwork::heads {

enum class Part { Skin, Lips, Mouth, Teeth, Tongue, Eye, Hair };
enum class Hair { Short, Bunches, Bun, Bob };

struct Head {
  double laugh = 1;  // the mouth's opening: 0 a closed smile, 1 a laugh
  double adult = 0;  // 0 a child's round face, 1 an adult's longer one
  Hair hair = Hair::Short;
  Vec3 skin{0.6, 0.4, 0.3}, hairColour{0.1, 0.06, 0.03}, iris{0.08, 0.05, 0.03};
};

// Value noise in space, in [0, 1].
double noise3(Vec3 p);

// A sphere round the head and its hair, for skipping it from afar.
constexpr double kBound = 0.16;

// The distance to the head's surface (skin, eyes or hair); `part` learns which.
double distance(const Head& head, Vec3 h, Part* part = nullptr);

// What a point of the head's surface is made of: its colour, its sheen (the
// strength and tightness of a highlight) and, for hair, the way the strands
// run (in the head's frame). `gaze` is where the eyes look, in the head's frame.
struct Surface {
  Vec3 albedo;
  double shine = 0.03, power = 20;
  Vec3 strand;
  bool skin = false;  // light scatters under it
};
Surface surface(const Head& head, Vec3 h, Part part, Vec3 gaze);

}  // namespace lumenary::artwork::heads
