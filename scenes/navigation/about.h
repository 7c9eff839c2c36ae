// The about screen: the app's credits and a way to rate the app.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {
void registerAboutScreen(engine::SceneManager& scenes);
}
