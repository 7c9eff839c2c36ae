// The start screen, the hub of the app: the way into the chapter menu, the
// tools, the quiz, the tips, the language and about screens, and the prompt
// that leads to the app's page on the social network.
#pragma once

#include <string>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

void registerStartScreen(engine::SceneManager& scenes);

// The link that opens the social page in the network's own app.
std::string socialPageAppLink(const std::string& pageId);

}  // namespace lumenary::scenes
