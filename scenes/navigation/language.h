// The language screen: one flag per language of the string tables. A choice
// is confirmed in its own language, stored in the history record and used by
// every scene built afterwards.
#pragma once

#include <string>
#include <vector>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

struct LanguageFlag {
  std::string code;
  std::string picture, pressedPicture;
  float left = 0, top = 0;
  // The confirmation, fixed and in the flag's own language.
  std::string alertTitle, alertMessage;
};

const std::vector<LanguageFlag>& languageFlags();

void registerLanguageScreen(engine::SceneManager& scenes);

}  // namespace lumenary::scenes
