// Every scene of the app, registered by name.
#pragma once

#include <string>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {
// `resourceDir` is the app's read-only resource folder, where the scene data lives.
void registerScenes(engine::SceneManager& scenes, const std::string& resourceDir);
// The scene the app enters first.
std::string firstScene();
}  // namespace lumenary::scenes
