/*
 * Builds a strip of equal slots once and afterwards only switches what is shown. The constructor
 * stacks background, selection frame and slots in that order, so the frame lies under the tab
 * pictures. Presses and callers both go through setSelected, which toggles each tab's picture
 * pair, recolours its label and has layoutFrame move the frame; only a press also calls onPress.
 */
#include "tab_bar.h"

#include <algorithm>

#include "stage.h"

namespace lumenary::engine {

TabBar::TabBar(TabBarOptions options) : options_(std::move(options)) {
  name = "tabbar";
  setPosition(options_.left, options_.top);
  if (!options_.backgroundFile.empty())
    add<ImageObject>(options_.backgroundFile, options_.width, options_.height);

  frame_ = add<Group>();
  frame_->name = "tabbar-frame";
  const float fw = options_.frameWidth, fh = options_.frameHeight;
  // layoutFrame finds these pictures by position, so they must be added left, middle, right, with
  // those lacking a file left out. The middle starts at width 0 because its width depends on the
  // slot.
  if (!options_.frameLeftFile.empty()) frame_->add<ImageObject>(options_.frameLeftFile, fw, fh);
  if (!options_.frameMiddleFile.empty()) frame_->add<ImageObject>(options_.frameMiddleFile, 0, fh);
  if (!options_.frameRightFile.empty()) frame_->add<ImageObject>(options_.frameRightFile, fw, fh);

  // Tabs share the strip evenly; each picture sits in the middle of its slot.
  const int count = static_cast<int>(options_.tabs.size());
  const float slotW = count > 0 ? options_.width / static_cast<float>(count) : 0;
  for (int i = 0; i < count; ++i) {
    const TabSpec& tabDef = options_.tabs[static_cast<size_t>(i)];
    Tab tab{};
    tab.slot = add<Group>();
    tab.slot->name = "tab";
    tab.slot->setPosition(slotW * static_cast<float>(i), 0);
    // A transparent cover makes the whole slot touchable.
    auto* cover = tab.slot->add<RectObject>(slotW, options_.height);
    cover->fill = Color{0, 0, 0, 0};
    float px = (slotW - tabDef.width) / 2;
    // With a label the picture moves up by half the font size. Height 50, picture 30 and font size
    // 11 give 10 - 5.5 = 4.5, and the label's centre lands at 4.5 + 30 + 7.7 = 42.2.
    float py = (options_.height - tabDef.height) / 2 - (tabDef.label.empty() ? 0 : options_.fontSize / 2);
    tab.normal = tab.slot->add<ImageObject>(tabDef.defaultFile, tabDef.width, tabDef.height);
    tab.normal->setPosition(px, py);
    tab.over = tab.slot->add<ImageObject>(tabDef.overFile.empty() ? tabDef.defaultFile : tabDef.overFile,
                                          tabDef.width, tabDef.height);
    tab.over->setPosition(px, py);
    tab.label = nullptr;
    if (!tabDef.label.empty()) {
      tab.label = tab.slot->add<TextObject>(tabDef.label, options_.font, options_.fontSize);
      tab.label->anchor = Anchor::Center;
      tab.label->setPosition(slotW / 2, py + tabDef.height + options_.fontSize * 0.7f);
    }
    const int number = i + 1;
    tab.slot->onTouch([this, number](DisplayObject&, const TouchEvent& ev) {
      if (ev.phase == TouchPhase::Began) {
        // Selecting first lets the callback read the new selected().
        setSelected(number);
        if (options_.onPress) options_.onPress(number);
      }
      return true;
    });
    tabs_.push_back(tab);
  }
  // Must follow the loop: setSelected checks the number against tabs_.
  setSelected(options_.selected);
}

void TabBar::setSelected(int tab) {
  selected_ = tab >= 1 && tab <= tabCount() ? tab : 0;
  for (int i = 0; i < tabCount(); ++i) {
    const Tab& t = tabs_[static_cast<size_t>(i)];
    bool on = i + 1 == selected_;
    t.normal->visible = !on;
    t.over->visible = on;
    if (t.label) t.label->color = on ? options_.labelSelectedColor : options_.labelColor;
  }
  layoutFrame();
  if (Stage* st = stage()) st->invalidate();
}

void TabBar::layoutFrame() {
  frame_->visible = selected_ > 0;
  // A selected_ above 0 implies at least one tab, so the division below is never by zero.
  if (selected_ == 0) return;
  const int count = tabCount();
  const float slotW = options_.width / static_cast<float>(count);
  const float fw = options_.frameWidth, fh = options_.frameHeight;
  // For a 320 wide strip of four tabs and caps of 20, tab 3 puts the frame at 160, its middle at
  // 20 with width 40 and its right cap at 60.
  const float x0 = slotW * static_cast<float>(selected_ - 1);
  frame_->setPosition(x0, (options_.height - fh) / 2);
  // Caps at the slot's ends, the middle stretched between them.
  size_t i = 0;
  if (!options_.frameLeftFile.empty()) frame_->child(i++)->setPosition(0, 0);
  if (!options_.frameMiddleFile.empty()) {
    DisplayObject* mid = frame_->child(i++);
    mid->setPosition(fw, 0);
    mid->width = std::max(0.f, slotW - 2 * fw);
  }
  if (!options_.frameRightFile.empty()) frame_->child(i++)->setPosition(slotW - fw, 0);
}

Rect TabBar::tabBounds(int tab) const {
  if (tab < 1 || tab > tabCount()) return {};
  return tabs_[static_cast<size_t>(tab - 1)].slot->contentBounds();
}

}  // namespace lumenary::engine
