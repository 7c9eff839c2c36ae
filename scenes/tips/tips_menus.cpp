/*
 * Describes the tips menus as data and draws them all with one scene class. A table lists each
 * menu's entries, measures and way back; registration makes one scene per row, and the scene looks
 * up its own row by name when it is created. The name therefore does three jobs: it is the scene's
 * name, the key of the row and the string-table key of the labels. A new menu needs a new row and
 * its texts, but no new class.
 */
#include "tips_menus.h"

#include "navigation/screen_parts.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes {

using namespace engine;
using app::settings;

namespace {

constexpr float kEntryFontSize = 60, kEntryAlpha = 180;
constexpr double kSlideMs = 400;

class TipsMenu : public Scene {
 public:
  explicit TipsMenu(std::string name) : name_(std::move(name)) {}

  // Moving the row out of the list is fine because tipsMenus builds a fresh one on each call, and
  // the loop keeps that list alive until it ends. If no row bears the name, layout_ stays as it
  // was. The rest of the method reads layout_, so the lookup has to come first.
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = settings();
    // Laid out afresh on each visit, for the screen metrics of the moment.
    for (TipsMenuLayout& l : tipsMenus())
      if (l.name == name_) layout_ = std::move(l);
    navigation::addBackground(view, "images/bkg3.jpg");

    const SceneChange forward{Effect::SlideLeft, kSlideMs};
    for (size_t i = 0; i < layout_.entries.size(); ++i) {
      const TipsMenuEntry& entry = layout_.entries[i];
      // The position follows the entry's place in the list, not its label number: the third button
      // of `sports` shows string 4 but stands two steps below the first.
      view.insert(kit::createButton(engine, {.x = 40 + s.Ox,
                                             .y = layout_.firstTop + layout_.step * static_cast<float>(i),
                                             .w = layout_.entryWidth,
                                             .h = layout_.entryHeight,
                                             .text = s.text(layout_.name, entry.label),
                                             .font = s.cpl,
                                             .size = s.scaled(kEntryFontSize),
                                             .alpha = kEntryAlpha,
                                             .moveTo = entry.target,
                                             .options = forward}));
    }

    kit::ButtonImgParams back{.x = 860 - s.Ox,
                              .y = 565 - s.Oy,
                              .w = 150,
                              .h = 140,
                              .text = "back",
                              .imageDef = "images/back.png",
                              .imageHov = "images/backhov.png",
                              .moveTo = layout_.backTo};
    // The tips menu returns to the start screen with the button's own
    // cross-fade; a category menu slides back to the tips menu.
    if (layout_.backTo != "startscreen") back.options = SceneChange{Effect::SlideRight, kSlideMs};
    view.insert(kit::createButtonImg(engine, back));
  }

  bool key(Engine& engine, const KeyEvent& key) override {
    // A menu without backKeyToStart reports the key as not handled and leaves it to the app-wide
    // rule.
    if (!layout_.backKeyToStart || settings().platform != "Android" || key.key != "back") return false;
    // Both phases count as handled, so the app-wide rule never adds a change.
    if (key.phase == KeyEvent::Phase::Up)
      engine.scenes().gotoScene("startscreen", {Effect::SlideRight, kSlideMs});
    return true;
  }

 private:
  std::string name_;
  TipsMenuLayout layout_;
};

// Entries numbered 1, 2, ... in order, each label string the entry's number.
std::vector<TipsMenuEntry> inOrder(std::initializer_list<const char*> targets) {
  // For `general` this gives {1, "man1"}, {2, "low1"} and so on, so reordering the targets also
  // means reordering the strings. A menu that skips a string has to write its entries out by hand,
  // as `sports` does.
  std::vector<TipsMenuEntry> entries;
  int label = 1;
  for (const char* target : targets) entries.push_back({label++, target});
  return entries;
}

}  // namespace

// Reads the vertical offset at the time of the call, so a list kept for later could hold outdated
// positions. Fields a row leaves out take the defaults declared in TipsMenuLayout; changing a
// default there changes those menus.
std::vector<TipsMenuLayout> tipsMenus() {
  const float oy = settings().Oy;
  return {
      {.name = "tips",
       .entries = inOrder({"general", "travel", "wildlife", "people", "sports", "creative"}),
       .entryWidth = 480,
       .entryHeight = 75,
       .firstTop = 60 + oy,
       .step = 83,
       .backTo = "startscreen",
       .backKeyToStart = true},
      {.name = "general",
       .entries = inOrder({"man1", "low1", "expcomp1", "flash"}),
       .entryWidth = 630,
       .entryHeight = 75,
       .firstTop = 60 + oy,
       .step = 83,
       .backKeyToStart = true},
      {.name = "travel",
       .entries =
           inOrder({"aerial1", "landscape1", "cityscape1", "landmark1", "culture1", "sea1", "sun1", "snow1"}),
       .firstTop = 30 + oy,
       .step = 74,
       .backKeyToStart = true},
      {.name = "wildlife",
       .entries = inOrder({"animals1", "birds1", "pets1", "aquariums1", "insects1"}),
       .firstTop = 30 + oy,
       .backKeyToStart = true},
      {.name = "people",
       .entries = inOrder({"portraits1", "wedding", "groupshots1", "self1", "children1"}),
       .firstTop = 30 + oy},
      // String 3 of `sports` is a heading the menu does not show; the four
      // buttons stand without a gap.
      {.name = "sports",
       .entries = {{1, "stadium1"}, {2, "race1"}, {4, "extreme1"}, {5, "indoor1"}},
       .firstTop = 30 + oy},
      {.name = "creative",
       .entries =
           inOrder({"perspective", "star", "lightning", "light", "fireworks", "zoomblur", "miniature"}),
       .firstTop = 30 + oy},
  };
}

void registerTipsMenus(SceneManager& scenes) {
  // Only the names are used here; the positions worked out for this list are dropped. The lambda
  // needs its own copy of the name, because the list is gone when this function returns and the
  // scene is made later.
  for (const TipsMenuLayout& menu : tipsMenus())
    scenes.registerScene(menu.name, [name = menu.name] { return std::make_unique<TipsMenu>(name); });
}

}  // namespace lumenary::scenes
