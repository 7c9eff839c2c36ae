// Football under floodlights through a long lens: two players (players.h) in
// full kit contest the ball on a striped pitch, ray marched and lit by the
// floodlight banks round the ground, each casting its own soft shadow on the
// grass. The far boards and stands lie 50 m and more behind them, blurred as
// the lens's depth of field blurs them, their lights spread into discs.
#pragma once

#include "photo.h"

namespace lumenary::artwork::football {

// From the stands at 400 mm f/2.8 and 1/1000 s, focused on the players 52 m
// away; linear light, ready to develop.
photo::Image contest(int width, int height);

// Indoors at 85 mm f/1.8: from low beside a goal's post, a player running at
// the goal with the ball at his foot, the hall's lamps and its far end soft.
photo::Image hall(int width, int height);

}  // namespace lumenary::artwork::football
