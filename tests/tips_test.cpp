// The subject tips: the tips menu and its six category menus (entries,
// places, where each leads, the back-key rules, the labels in every
// language) and the 33 tip pages played from the lesson data (slides,
// pictures, hide button, banner, credit lines, the way back to the menu).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "scene_moves.h"
#include "tips/tips_menus.h"
#include "translations.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

using engine::Effect;

// The app with its scenes; a scene a menu leads to that is not there yet
// stands in as a blank one, so every move is observable.
struct TipsApp : StartedApp {
  explicit TipsApp(HeadlessOptions opts = {})
      : StartedApp(std::move(opts), [](engine::SceneManager& scenes) {
          for (const scenes::TipsMenuLayout& menu : scenes::tipsMenus())
            for (const scenes::TipsMenuEntry& e : menu.entries)
              if (!scenes.hasScene(e.target))
                scenes.registerScene(e.target, [] { return std::make_unique<BlankScene>(); });
        }) {}
};

void enter(StartedApp& app, const std::string& scene) {
  app.engine().scenes().gotoScene(scene);
  app.engine().advance(1000);  // the buttons' entrance animations end
}

void tap(engine::Engine& e, float x, float y) {
  e.touch(engine::TouchPhase::Began, x, y);
  e.advance(50);
  e.touch(engine::TouchPhase::Ended, x, y);
}

void pressBack(engine::Engine& e) {
  e.key({"back", engine::KeyEvent::Phase::Down});
  e.key({"back", engine::KeyEvent::Phase::Up});
}

template <class T>
void collect(engine::DisplayObject& node, std::vector<T*>& out) {
  if (auto* hit = dynamic_cast<T*>(&node)) out.push_back(hit);
  if (auto* group = dynamic_cast<engine::Group*>(&node))
    for (const auto& child : group->children()) collect(*child, out);
}

template <class T>
std::vector<T*> all(engine::Engine& e) {
  std::vector<T*> out;
  collect(*e.scenes().currentView(), out);
  return out;
}

// ---- Menus -------------------------------------------------------------------

struct MenuCase {
  std::string name;
  std::vector<std::pair<int, std::string>> entries;  // label string -> scene
  float w, h, firstTop, step;                        // firstTop without Oy
  bool ownBackKey;                                   // the key leads to the start screen
};

const std::vector<MenuCase>& menuCases() {
  static const std::vector<MenuCase> cases{
      {"tips",
       {{1, "general"}, {2, "travel"}, {3, "wildlife"}, {4, "people"}, {5, "sports"}, {6, "creative"}},
       480,
       75,
       60,
       83,
       true},
      {"general", {{1, "man1"}, {2, "low1"}, {3, "expcomp1"}, {4, "flash"}}, 630, 75, 60, 83, true},
      {"travel",
       {{1, "aerial1"},
        {2, "landscape1"},
        {3, "cityscape1"},
        {4, "landmark1"},
        {5, "culture1"},
        {6, "sea1"},
        {7, "sun1"},
        {8, "snow1"}},
       550,
       70,
       30,
       74,
       true},
      {"wildlife",
       {{1, "animals1"}, {2, "birds1"}, {3, "pets1"}, {4, "aquariums1"}, {5, "insects1"}},
       550,
       70,
       30,
       85,
       true},
      {"people",
       {{1, "portraits1"}, {2, "wedding"}, {3, "groupshots1"}, {4, "self1"}, {5, "children1"}},
       550,
       70,
       30,
       85,
       false},
      // String 3 is left out and the buttons close up.
      {"sports", {{1, "stadium1"}, {2, "race1"}, {4, "extreme1"}, {5, "indoor1"}}, 550, 70, 30, 85, false},
      {"creative",
       {{1, "perspective"},
        {2, "star"},
        {3, "lightning"},
        {4, "light"},
        {5, "fireworks"},
        {6, "zoomblur"},
        {7, "miniature"}},
       550,
       70,
       30,
       85,
       false},
  };
  return cases;
}

TEST(TipsMenus, EveryEntryShowsItsLabelInItsPlaceAndOpensItsScene) {
  // On the content area's proportions and on a taller and a wider screen:
  // the column keeps its distance from the screen's top-left corner.
  for (const std::string size : {"960x640", "960x760", "1200x640"}) {
    const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
    TipsApp app({.width = w, .height = h});
    const app::Settings& s = app::settings();
    for (const MenuCase& menu : menuCases()) {
      for (size_t k = 0; k < menu.entries.size(); ++k) {
        SCOPED_TRACE(size + " " + menu.name + " entry " + std::to_string(k + 1));
        enter(app, menu.name);
        const std::vector<kit::TextButton*> buttons = all<kit::TextButton>(app.engine());
        ASSERT_EQ(buttons.size(), menu.entries.size());
        const kit::TextButton& button = *buttons[k];
        EXPECT_EQ(button.label->text(), s.text(menu.name, menu.entries[k].first));
        const engine::Rect r = button.background->contentBounds();
        const float top = menu.firstTop + s.Oy + menu.step * static_cast<float>(k);
        EXPECT_EQ((std::vector<float>{r.x, r.y, r.w, r.h}),
                  (std::vector<float>{40 + s.Ox, top, menu.w, menu.h}));
        tap(app.engine(), 40 + s.Ox + menu.w / 2, top + menu.h / 2);
        EXPECT_EQ(watchSceneChange(app.engine()),
                  (SceneMove{menu.entries[k].second, Effect::SlideLeft, 400}));
      }
    }
  }
}

TEST(TipsMenus, TheBackButtonAndTheAndroidBackKey) {
  TipsApp app({.height = 760, .platform = "Android"});
  const app::Settings& s = app::settings();
  for (const MenuCase& menu : menuCases()) {
    SCOPED_TRACE(menu.name);
    enter(app, menu.name);
    tap(app.engine(), 860 - s.Ox, 565 - s.Oy);
    const SceneMove button = menu.name == "tips" ? SceneMove{"startscreen", Effect::CrossFade, 300}
                                                 : SceneMove{"tips", Effect::SlideRight, 400};
    EXPECT_EQ(watchSceneChange(app.engine()), button);
    // Without a rule of its own the app-wide rule leads to the chapter menu.
    enter(app, menu.name);
    pressBack(app.engine());
    EXPECT_EQ(watchSceneChange(app.engine()),
              (SceneMove{menu.ownBackKey ? "startscreen" : "menu", Effect::SlideRight, 400}));
  }
}

TEST(TipsMenus, OffAndroidTheBackKeyStaysPut) {
  TipsApp app({.platform = "iPhone OS"});
  for (const std::string menu : {"tips", "travel"}) {
    enter(app, menu);
    pressBack(app.engine());
    EXPECT_EQ(watchSceneChange(app.engine()), SceneMove{menu});
  }
}

// A language change shows every label anew in the new language, at the same
// places, and every language's labels fit their buttons.
TEST(TipsMenus, EveryLanguagesLabelsFitAndFollowALanguageChange) {
  TipsApp app;
  app::Settings& s = app::settings();
  enter(app, "sports");
  std::vector<engine::Rect> englishPlaces;
  for (kit::TextButton* b : all<kit::TextButton>(app.engine())) englishPlaces.push_back(b->contentBounds());
  for (const std::string& lang : app::languageCodes()) {
    SCOPED_TRACE(lang);
    s.language = lang;
    app.engine().fonts().setLanguage(lang);
    for (const MenuCase& menu : menuCases()) {
      enter(app, menu.name);
      const std::vector<kit::TextButton*> buttons = all<kit::TextButton>(app.engine());
      ASSERT_EQ(buttons.size(), menu.entries.size());
      for (size_t k = 0; k < buttons.size(); ++k) {
        EXPECT_EQ(buttons[k]->label->text(), s.translations.get(lang, menu.name, menu.entries[k].first));
        const engine::Rect label = buttons[k]->label->contentBounds();
        EXPECT_LE(label.w, menu.w - 20) << menu.name << ": " << buttons[k]->label->text();
      }
      if (menu.name != "sports") continue;
      for (size_t k = 0; k < buttons.size(); ++k) {
        const engine::Rect r = buttons[k]->contentBounds();
        EXPECT_EQ(r.y, englishPlaces[k].y);
      }
    }
  }
  s.language = "en";
  app.engine().fonts().setLanguage("en");
}

}  // namespace
}  // namespace lumenary::testing
