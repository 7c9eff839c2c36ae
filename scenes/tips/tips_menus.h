// The tips menu `tips` and its six category menus: columns of text buttons,
// each leading to a category menu or a tip page, with a back button. The
// menus differ only in their entries, their spacing and the device back key.
#pragma once

#include <string>
#include <vector>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

struct TipsMenuEntry {
  int label = 1;       // string number of the menu's key
  std::string target;  // the scene the entry opens
};

// One menu as data; its scene name is also its string-table key.
struct TipsMenuLayout {
  std::string name;
  std::vector<TipsMenuEntry> entries;  // top to bottom
  float entryWidth = 550, entryHeight = 70;
  float firstTop = 0;  // top of the first entry in content units, Oy included
  float step = 85;     // from one entry's top to the next
  std::string backTo = "tips";
  // On Android the device back key leads to the start screen instead of the
  // app-wide rule.
  bool backKeyToStart = false;
};

// The seven menus, laid out for the current screen metrics.
std::vector<TipsMenuLayout> tipsMenus();

void registerTipsMenus(engine::SceneManager& scenes);

}  // namespace lumenary::scenes
