// Athletes in the air, built in metres and ray marched: a person is a
// skeleton of joints at the lengths of a body 7.5 heads tall, clothed in
// smooth solids (suit with creases, helmet, goggles, gloves, boots) and
// shaded under the sun, the sky and the light the ground throws back, with
// the kit of the sport (skis and poles, a full-suspension bike) and what it
// throws up (snow, dust) frozen by a short shutter.
#pragma once

#include <string>

#include "photo.h"

namespace lumenary::artwork::athletes {

// A freestyle skier at the top of a jump seen from low down, 28 mm at
// 1/1000 s: skis crossed with their bases showing, snow trailing from the
// tails, the lip of the kicker along the bottom, the sun behind rimming the
// skier against a deep blue sky.
photo::Image skiJump(int width, int height);

// A mountain biker over a dirt jump, 85 mm at f/2 and 1/1000 s: the bike
// whipped sideways, dust in the air, the lip below with the rider's shadow
// on the dirt, and the forest `forest` (a photo) far behind, out of focus.
photo::Image bikeJump(int width, int height, const std::string& forest);

// A jump on the beach in the sun at 70 mm, f/4 and 1/2000 s: a person in a
// T-shirt and shorts at the top of the leap, arms up, feet kicked back, the
// hair lifted; sand thrown up at the take-off hangs frozen in the air, and
// the jumper's shadow on the sand below shows the height.
photo::Image beachJump(int width, int height);

}  // namespace lumenary::artwork::athletes
