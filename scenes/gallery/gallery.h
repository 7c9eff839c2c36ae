// A review screen that shows every control of the engine and a button that
// opens an alert, with the last thing each reported. It stays until the app's
// own screens show the controls.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {
void registerGalleryScene(engine::SceneManager& scenes);
}
