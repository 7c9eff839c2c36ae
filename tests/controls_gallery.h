// A test screen, `gallery`, that shows every control of the engine and a
// button that opens an alert, with the last thing each reported. It is not
// part of the app: the tests and the monkey register it beside the app's
// scenes to exercise the controls and an alert owned by a scene.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::testing {
void registerControlsGallery(engine::SceneManager& scenes);
}
