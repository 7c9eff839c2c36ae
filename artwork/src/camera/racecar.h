// An open-wheel racing car on a sunny circuit, built in metres and seen
// through a long lens: the car's body is a distance field of smooth solids
// (nose, tub, sidepods, engine cover, wings, halo, driver's helmet, wheels on
// their wishbones), ray marched and shaded as clear-coated paint, carbon,
// rubber and metal under the sun and the sky it reflects. The track, the
// run-off, the barrier with its catch fence and the grandstand (a photo) lie
// at their own distances, each blurred as the lens's depth of field blurs it.
#pragma once

#include <string>

#include "photo.h"

namespace lumenary::artwork::racecar {

// At a bend from the outside: the car comes towards the camera, its front
// wheels turned in and its body rolling on its springs, the apex kerb behind
// it, at 400 mm f/2.8 and 1/1000 s. `stands` is the photo of the grandstand.
photo::Image corner(int width, int height, const std::string& stands);

// The same kind of car on the straight from the side, the camera swung with
// it over `shutterSeconds`: the car sharp, its wheels turning through the
// exposure, the trackside streaked by the distance the car covered.
photo::Image panning(int width, int height, const std::string& stands, double shutterSeconds);

}  // namespace lumenary::artwork::racecar
