// A small scene that shows what the engine draws, until the app's own scenes
// arrive: shapes, pictures, wrapped text in several scripts, a tween and a
// scene change.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {
void registerDemoScenes(engine::SceneManager& scenes);
}
