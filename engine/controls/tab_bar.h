// A strip of picture tabs. Each tab shows its normal picture, or its selected
// picture while it is the selected one; a frame of three pictures (left cap,
// stretched middle, right cap) marks the selected tab's slot. Pressing a tab
// selects it and reports its number (from 1).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display.h"

namespace lumenary::engine {

struct TabSpec {
  std::string defaultFile, overFile;
  float width = 0, height = 0;
  std::string label;  // optional, under the picture
};

struct TabBarOptions {
  float left = 0, top = 0;
  float width = 0, height = 0;
  std::string backgroundFile;
  std::string frameLeftFile, frameMiddleFile, frameRightFile;
  float frameWidth = 20, frameHeight = 50;  // of each cap
  std::vector<TabSpec> tabs;
  int selected = 1;  // 0 selects none
  std::string font = "sans";
  float fontSize = 11;
  Color labelColor = Color::rgb(200, 200, 200);
  Color labelSelectedColor = Color::rgb(255, 255, 255);
  // Every press reports the tab, also the one already selected.
  std::function<void(int tab)> onPress;
};

class TabBar : public Group {
 public:
  explicit TabBar(TabBarOptions options);

  int selected() const { return selected_; }
  // Selects a tab without reporting it; 0 selects none.
  void setSelected(int tab);
  int tabCount() const { return static_cast<int>(tabs_.size()); }
  // The content rectangle of a tab's slot, for tests and callers.
  Rect tabBounds(int tab) const;

 private:
  struct Tab {
    Group* slot;
    ImageObject* normal;
    ImageObject* over;
    TextObject* label;
  };
  void layoutFrame();

  TabBarOptions options_;
  std::vector<Tab> tabs_;
  Group* frame_;
  int selected_ = 0;
};

}  // namespace lumenary::engine
