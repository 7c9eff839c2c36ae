// Every scene of the app, registered by name.
#pragma once

#include <string>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {
void registerScenes(engine::SceneManager& scenes);
// The scene the app enters first.
std::string firstScene();
}  // namespace lumenary::scenes
