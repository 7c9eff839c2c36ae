// The start screen. For now a stand-in that shows the presentation kit at
// work: a short slide show with real lesson texts, the viewfinder, the
// status icons and text buttons. The hub with its tools follows.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {
void registerNavigationScenes(engine::SceneManager& scenes);
}
