#include "registry.h"

#include "demo/demo.h"
#include "scene.h"

namespace lumenary::scenes {

void registerScenes(engine::SceneManager& scenes) { registerDemoScenes(scenes); }

std::string firstScene() { return "demo"; }

}  // namespace lumenary::scenes
