/*
 * Builds the menu and the chapter lists from one scene class and a table of layouts. A registered
 * factory carries just the list's name; on entry `create` looks the layout up again, so positions
 * follow the current screen metrics. It then adds, from back to front, the background, entry
 * buttons, corner button, status icons and description box. Adding a list therefore means adding a
 * row to `navigationLists`, provided its labels are in the string table.
 */
#include "chapter_lists.h"

#include "screen_parts.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes {

using namespace engine;
using app::settings;

namespace {

// A step of 83 with a height of 75 leaves a gap of 8 between buttons.
constexpr float kEntryHeight = 75, kEntryStep = 83;
constexpr float kEntryFontSize = 60, kEntryAlpha = 180;
constexpr float kStatusIconSize = 25, kStatusIconDx = 16, kStatusIconDy = 38;
constexpr double kSlideMs = 400;

class ChapterList : public Scene {
 public:
  explicit ChapterList(std::string name) : name_(std::move(name)) {}

  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = settings();
    ChapterListLayout layout;
    // The table is a temporary that lives until the loop ends, so the matching row can be moved
    // out. A name without a row leaves the default layout: no entries, just a back button.
    for (ChapterListLayout& l : navigationLists())
      if (l.name == name_) layout = std::move(l);

    navigation::addBackground(view, "images/bkg3.jpg");

    // The menu's description box: its buttons carry no message, so it stays
    // hidden unless one ever does.
    std::unique_ptr<kit::TextBox> descriptionBox;
    // Created before the buttons because they take its raw pointer, which stays null in lists
    // without a message box.
    if (layout.messageBox)
      descriptionBox = kit::createTextBox({.text = s.text(layout.name, 1),
                                           .x = 600,
                                           .y = 50,
                                           .w = 300,
                                           .h = 300,
                                           .font = s.TrbFont,
                                           .fontSize = s.scaled(30)});

    const float left = 40 + s.Ox;
    const SceneChange forward{Effect::SlideLeft, kSlideMs};
    for (size_t i = 0; i < layout.entries.size(); ++i) {
      // With `firstLabel` 2 the menu's entry at index 0 shows string 2 and the one at index 6
      // string 8. An entry put in the middle shifts the strings of those after it. With status
      // icons, an entry 480 wide limits its label to 390; 0 is passed where there are no icons.
      view.insert(
          kit::createButton(engine, {.x = left,
                                     .y = entryTop(layout, i),
                                     .w = layout.entryWidth,
                                     .h = kEntryHeight,
                                     .text = s.text(layout.name, layout.firstLabel + static_cast<int>(i)),
                                     .font = s.cpl,
                                     .size = s.scaled(kEntryFontSize),
                                     .alpha = kEntryAlpha,
                                     .moveTo = layout.entries[i],
                                     .options = forward,
                                     .uiBox = descriptionBox.get(),
                                     // A long label stays clear of the status icon.
                                     .labelMaxWidth = layout.statusIcons ? layout.entryWidth - 90 : 0}));
    }

    kit::ButtonImgParams corner{
        .x = 860 - s.Ox, .y = 565 - s.Oy, .w = 150, .h = 140, .uiBox = descriptionBox.get()};
    // The home button leaves `options` at its default, whereas back slides right, the reverse of
    // the slide left that opened the list.
    if (layout.homeButton) {
      corner.text = "home";
      corner.imageDef = "images/home.png";
      corner.imageHov = "images/homehov.png";
      corner.moveTo = "startscreen";
    } else {
      corner.text = "back";
      corner.imageDef = "images/back.png";
      corner.imageHov = "images/backhov.png";
      corner.moveTo = "menu";
      corner.options = SceneChange{Effect::SlideRight, kSlideMs};
    }
    view.insert(kit::createButtonImg(engine, corner));

    // Drawn above the buttons; the icons show the record as it is now.
    if (layout.statusIcons)
      for (size_t i = 0; i < layout.entries.size(); ++i) {
        // The entry's scene name also selects its icon, so renaming an entry changes which
        // chapter's status is looked up.
        auto* icon =
            view.add<ImageObject>(kit::getStatusImg(layout.entries[i]), kStatusIconSize, kStatusIconSize);
        icon->anchor = Anchor::Center;
        // The icon is placed by its centre: 38 down a button 75 high is about the middle.
        icon->setPosition(left + kStatusIconDx, entryTop(layout, i) + kStatusIconDy);
      }

    // Ownership passes to the view here, last, so the box lies above everything else. The object
    // itself doesn't move, and the buttons' pointers to it still hold.
    if (descriptionBox) view.insert(std::move(descriptionBox));
  }

 private:
  // Shared by buttons and icons so that they stay aligned. In the menu, index 2 gives 36 + 83 * 2
  // = 202.
  static float entryTop(const ChapterListLayout& layout, size_t index) {
    return layout.firstTop + kEntryStep * static_cast<float>(index);
  }
  std::string name_;
};

}  // namespace

// Reads `Oy` at the time of the call, so a result kept across a change of screen metrics would
// have outdated tops.
std::vector<ChapterListLayout> navigationLists() {
  const float oy = settings().Oy;
  return {
      {.name = "menu",
       .entries = {"basics1", "basics2", "exptrg1", "cammode", "flash1", "evtable1", "video1"},
       .firstLabel = 2,  // string 1 is the description box's text
       .entryWidth = 480,
       .firstTop = 36,
       .homeButton = true,
       .messageBox = true},
      {.name = "basics1",
       .entries = {"focal1", "shutter1", "aperture1", "iso1", "comp1"},
       .entryWidth = 480,
       .firstTop = 60 + oy,
       .statusIcons = true},
      {.name = "basics2",
       .entries = {"composition1", "dof1", "hist1", "meter1", "hdr1", "raw1"},
       .entryWidth = 540,
       .firstTop = 40 + oy,
       .statusIcons = true},
      {.name = "cammode",
       .entries = {"tvmode1", "avmode1", "pmode1", "mmode1", "other1"},
       .entryWidth = 540,
       .firstTop = 40 + oy,
       .statusIcons = true},
  };
}

// The name is copied into the factory because the table is gone once this loop ends. The
// `firstTop` values computed here go unused; `create` fetches fresh ones.
void registerChapterLists(SceneManager& scenes) {
  for (const ChapterListLayout& list : navigationLists())
    scenes.registerScene(list.name, [name = list.name] { return std::make_unique<ChapterList>(name); });
}

}  // namespace lumenary::scenes
