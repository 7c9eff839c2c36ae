#include "registry.h"

#include "demo/demo.h"
#include "navigation/startscreen.h"
#include "scene.h"

namespace lumenary::scenes {

void registerScenes(engine::SceneManager& scenes) {
  registerDemoScenes(scenes);
  registerNavigationScenes(scenes);
}

// The start-up enters the scene the history record names; this is where a
// fresh record points.
std::string firstScene() { return "startscreen"; }

}  // namespace lumenary::scenes
