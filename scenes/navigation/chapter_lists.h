// The chapter menu `menu` and the chapter lists `basics1` and `basics2`:
// columns of text buttons, each leading to a scene. The lists also show
// beside each entry whether its chapter has been finished.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

// One list scene as data. Entry k's label is string `firstLabel` + k - 1 of
// the list's key; in a chapter list the entry's scene is also the name of
// its chapter's flag.
struct ChapterListLayout {
  std::string name;  // the scene and its string-table key
  std::vector<std::string> entries;
  int firstLabel = 1;
  float entryWidth = 480;
  float firstTop = 0;  // top of entry 1 in content units, Oy included
  bool statusIcons = false;
  bool homeButton = false;  // home to the start screen; otherwise back to the menu
  bool messageBox = false;
};

// The three navigation lists, laid out for the current screen metrics.
std::vector<ChapterListLayout> navigationLists();

void registerChapterLists(engine::SceneManager& scenes);

}  // namespace lumenary::scenes
