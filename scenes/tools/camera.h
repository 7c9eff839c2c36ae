// The live camera (`camera`): a viewfinder whose photo the camera model
// computes from the learner's shutter speed, aperture, ISO, focal length,
// focus and mode, under a chosen light, with the readouts a camera shows
// beside it (the settings line with its exposure level mark, a histogram,
// the meter's verdict, the depth of field and a camera-shake warning) and a
// line that says what the last change did. Its settings are kept in
// "camera.dat". Scene parameters: "from" (the scene that home and the back
// key return to, "startscreen" by default) and "fromParams" (its parameters).
#pragma once

#include "engine.h"

namespace lumenary::scenes {

void registerCameraScene(engine::SceneManager& scenes);

}  // namespace lumenary::scenes
