// The subject tips: the tips menu and its six category menus (entries,
// places, where each leads, the back-key rules, the labels in every
// language) and the 33 tip pages played from the lesson data (slides,
// pictures, hide button, banner, credit lines, the way back to the menu).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "lessons/lesson_data.h"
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
  // The check for an existing scene leaves the real ones in place, and it also keeps a target from
  // being registered twice if two entries name it.
  explicit TipsApp(HeadlessOptions opts = {})
      : StartedApp(std::move(opts), [](engine::SceneManager& scenes) {
          for (const scenes::TipsMenuLayout& menu : scenes::tipsMenus())
            for (const scenes::TipsMenuEntry& e : menu.entries)
              if (!scenes.hasScene(e.target))
                scenes.registerScene(e.target, [] { return std::make_unique<BlankScene>(); });
        }) {}
};

// Most checks end with a move to another scene, so the tests call this again before the next one
// to start from a newly entered scene.
void enter(StartedApp& app, const std::string& scene) {
  app.engine().scenes().gotoScene(scene);
  app.engine().advance(1000);  // the buttons' entrance animations end
}

// No time passes after the release. The caller either watches the scene change that follows or
// advances the engine itself until a slide change or fade is over.
void tap(engine::Engine& e, float x, float y) {
  e.touch(engine::TouchPhase::Began, x, y);
  e.advance(50);
  e.touch(engine::TouchPhase::Ended, x, y);
}

void pressBack(engine::Engine& e) {
  e.key({"back", engine::KeyEvent::Phase::Down});
  e.key({"back", engine::KeyEvent::Phase::Up});
}

// Walks depth first, a node before its children and the children in their order, so the tests may
// rely on positions such as the first picture or the second line of text. A group that matches is
// still searched inside. Hits are appended, and the vector is not cleared first.
template <class T>
void collect(engine::DisplayObject& node, std::vector<T*>& out) {
  if (auto* hit = dynamic_cast<T*>(&node)) out.push_back(hit);
  if (auto* group = dynamic_cast<engine::Group*>(&node))
    for (const auto& child : group->children()) collect(*child, out);
}

// The pointers do not own anything and belong to the view that is current now, so gather them anew
// after entering a scene.
template <class T>
std::vector<T*> all(engine::Engine& e) {
  std::vector<T*> out;
  collect(*e.scenes().currentView(), out);
  return out;
}

// ---- Menus -------------------------------------------------------------------

struct MenuCase {
  // The scene's name, which is also the key of its label strings.
  std::string name;
  // In the order of the buttons on screen. The place comes from the position in this list and not
  // from the string number, which may skip.
  std::vector<std::pair<int, std::string>> entries;  // label string -> scene
  // The step runs from one button's top to the next one's: with a height of 75 and a step of 83, a
  // gap of 8 is left between them.
  float w, h, firstTop, step;                        // firstTop without Oy
  // False means that the app-wide rule applies and the key leads to the chapter menu.
  bool ownBackKey;                                   // the key leads to the start screen
};

// For entry k, counted from 0, the top is firstTop + k * step. In the sports menu string 4 is the
// third entry, so "extreme1" is expected at 30 + 2 * 85 = 200, before Oy is added.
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
    // std::stoi stops at the "x", so "960x760" gives 960 from the whole string and 760 from the
    // part after it.
    const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
    TipsApp app({.width = w, .height = h});
    const app::Settings& s = app::settings();
    for (const MenuCase& menu : menuCases()) {
      for (size_t k = 0; k < menu.entries.size(); ++k) {
        SCOPED_TRACE(size + " " + menu.name + " entry " + std::to_string(k + 1));
        // Entered again for each entry, because the tap at the end of the round leaves the menu.
        enter(app, menu.name);
        const std::vector<kit::TextButton*> buttons = all<kit::TextButton>(app.engine());
        // Has to stop the test on a mismatch, since the next line indexes the buttons by entry.
        ASSERT_EQ(buttons.size(), menu.entries.size());
        const kit::TextButton& button = *buttons[k];
        EXPECT_EQ(button.label->text(), s.text(menu.name, menu.entries[k].first));
        const engine::Rect r = button.background->contentBounds();
        // The fourth travel entry, for example, has k = 3 and its top at 30 + 3 * 74 = 252, plus
        // Oy.
        const float top = menu.firstTop + s.Oy + menu.step * static_cast<float>(k);
        // Compared as whole vectors, so a failure prints all four numbers at once. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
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
    // The entries add Ox and Oy, while this button subtracts them: it keeps its distance from the
    // opposite corner, at the bottom right.
    tap(app.engine(), 860 - s.Ox, 565 - s.Oy);
    // The top menu goes back to the start screen and the category menus go back to the top menu,
    // each with its own effect and time.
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
  // Both menus have a back-key rule of their own, so this shows that the rule itself holds on
  // Android alone.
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
  // Not const, as the test switches the language through it.
  app::Settings& s = app::settings();
  enter(app, "sports");
  // The sports menu is the one that leaves out a string, so its buttons would show it if a
  // language change opened the gap again.
  std::vector<engine::Rect> englishPlaces;
  for (kit::TextButton* b : all<kit::TextButton>(app.engine())) englishPlaces.push_back(b->contentBounds());
  for (const std::string& lang : app::languageCodes()) {
    SCOPED_TRACE(lang);
    // The settings and the fonts are told separately, and both before any menu is entered, so that
    // the labels are made with the new language in both.
    s.language = lang;
    app.engine().fonts().setLanguage(lang);
    for (const MenuCase& menu : menuCases()) {
      enter(app, menu.name);
      const std::vector<kit::TextButton*> buttons = all<kit::TextButton>(app.engine());
      ASSERT_EQ(buttons.size(), menu.entries.size());
      for (size_t k = 0; k < buttons.size(); ++k) {
        // Looked up by the language code directly, without going through the current language in
        // the settings, so a switch that did not take effect would show up here.
        EXPECT_EQ(buttons[k]->label->text(), s.translations.get(lang, menu.name, menu.entries[k].first));
        const engine::Rect label = buttons[k]->label->contentBounds();
        // At least 20 units of the button's width must stay free: a label may be 460 wide on the
        // 480 buttons of the top menu and 530 on the 550 ones.
        EXPECT_LE(label.w, menu.w - 20) << menu.name << ": " << buttons[k]->label->text();
      }
      if (menu.name != "sports") continue;
      for (size_t k = 0; k < buttons.size(); ++k) {
        const engine::Rect r = buttons[k]->contentBounds();
        // Only the vertical place is compared, since that is what the closing up of the buttons
        // decides.
        EXPECT_EQ(r.y, englishPlaces[k].y);
      }
    }
  }
  s.language = "en";
  app.engine().fonts().setLanguage("en");
}

// ---- Tip pages -----------------------------------------------------------------

// Slide numbers written as "1-4,7"; "all" for every slide, "" for none.
std::set<int> slideSet(const std::string& ranges, int n) {
  // The count n matters for "all" only; ranges are not cut to it. An empty string yields no parts
  // at all, so std::stoi is never given one.
  std::set<int> out;
  if (ranges == "all") {
    for (int k = 1; k <= n; ++k) out.insert(k);
    return out;
  }
  std::istringstream parts(ranges);
  for (std::string part; std::getline(parts, part, ',');) {
    const size_t dash = part.find('-');
    // For "1,3-6" the first part has no dash and gives 1 to 1. In the second, std::stoi stops at
    // the dash and gives 3, and the rest gives 6, so the set is 1, 3, 4, 5, 6.
    const int a = std::stoi(part), b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
    for (int k = a; k <= b; ++k) out.insert(k);
  }
  return out;
}

struct PageCase {
  // The name is the scene and also the key of its slide texts; the menu is the scene that the page
  // leads back to.
  std::string name, menu;
  int n;
  // Within a page the ranges cover each slide exactly once, so every slide has one picture behind
  // it.
  std::vector<std::pair<std::string, std::string>> pictures;  // file -> its slides
  std::string hide;                                           // slides with the hide button
  std::string banner;                                         // "" for none
  // A subset of the slides, written in the same way. On these a second text object is expected
  // under the slide's own text.
  std::string credits;                                        // slides with a credit line
};

// Grouped by menu in the order of the menu table above: 4 + 8 + 5 + 5 + 4 + 7 = 33 pages. A new
// page needs a row here, an entry in its menu's case and a change to the counts the tests assert.
const std::vector<PageCase>& pageCases() {
  static const std::vector<PageCase> cases{
      {"man1", "general", 7, {{"blurabstract.jpg", "1-7"}}, "", "", ""},
      {"low1", "general", 9, {{"blurabstract.jpg", "1-9"}}, "", "", ""},
      {"expcomp1", "general", 3, {{"blurabstract.jpg", "1-3"}}, "", "", ""},
      {"flash", "general", 4, {{"blurabstract.jpg", "1-4"}}, "", "", ""},
      {"aerial1", "travel", 7, {{"aeriel.jpg", "1-7"}}, "all", "trv1.png", ""},
      {"landscape1",
       "travel",
       8,
       {{"land.jpg", "1-4,7"}, {"land2.jpg", "5"}, {"land3.jpg", "6"}, {"dawn.jpg", "8"}},
       "all",
       "land1.png",
       ""},
      {"cityscape1",
       "travel",
       6,
       {{"city1.jpg", "1-4"}, {"city2.jpg", "5"}, {"city3.jpg", "6"}},
       "all",
       "ct1.png",
       "6"},
      {"landmark1", "travel", 4, {{"taj.jpg", "1-2"}, {"london.jpg", "3-4"}}, "all", "mark1.png", "1-4"},
      {"culture1",
       "travel",
       4,
       {{"cult1.jpg", "1"}, {"cult2.jpg", "2"}, {"cult3.jpg", "3-4"}},
       "all",
       "cult.png",
       ""},
      {"sea1",
       "travel",
       5,
       {{"sea3.jpg", "1"}, {"sea1.jpg", "2"}, {"sea2.jpg", "3-5"}},
       "all",
       "se1.png",
       "1,3-5"},
      {"sun1",
       "travel",
       10,
       {{"dawn2.jpg", "1"}, {"dawn.jpg", "2-4"}, {"sun1.jpg", "5"}, {"sun2.jpg", "6-10"}},
       "all",
       "sun.png",
       "5"},
      {"snow1", "travel", 5, {{"snow1.jpg", "1-2"}, {"snow2.jpg", "3-5"}}, "all", "snow.png", "1-5"},
      {"animals1", "wildlife", 7, {{"wild1.jpg", "1-6"}, {"wild2.jpg", "7"}}, "all", "wild.png", "1-7"},
      {"birds1", "wildlife", 5, {{"bird2.jpg", "1-2"}, {"bird1.jpg", "3-5"}}, "all", "bird.png", "2-5"},
      {"pets1", "wildlife", 4, {{"pet1.jpg", "1-4"}}, "all", "pets.png", "1-4"},
      {"aquariums1", "wildlife", 4, {{"aqrm1.jpg", "1-4"}}, "all", "aqrm.png", "1-4"},
      {"insects1",
       "wildlife",
       6,
       {{"insect2.jpg", "1-3"}, {"insect1.jpg", "4-6"}},
       "all",
       "insect.png",
       "4-6"},
      {"portraits1",
       "people",
       7,
       {{"smile.jpg", "1"},
        {"port1.jpg", "2-3"},
        {"port2.jpg", "4"},
        {"rule15feet.jpg", "5"},
        {"rembrant.jpg", "6"},
        {"inpromptu.jpg", "7"}},
       "1-6",
       "pot1.png",
       "1-7"},
      {"wedding",
       "people",
       5,
       {{"wed3.jpg", "1"}, {"wed.jpg", "2"}, {"wed1.jpg", "3-5"}},
       "all",
       "mmode.png",
       "1-5"},
      {"groupshots1",
       "people",
       5,
       {{"grp1.jpg", "1-2"}, {"grp2.jpg", "3"}, {"grp3.jpg", "4"}, {"perspective.jpg", "5"}},
       "all",
       "grp.png",
       ""},
      {"self1", "people", 3, {{"self.jpg", "1-3"}}, "all", "self.png", "1-3"},
      {"children1",
       "people",
       5,
       {{"child3.jpg", "1"}, {"child1.jpg", "2"}, {"child2.jpg", "3"}, {"inpromptu.jpg", "4-5"}},
       "all",
       "child.png",
       "1-5"},
      {"stadium1", "sports", 5, {{"stad1.jpg", "1-2"}, {"stad.jpg", "3-5"}}, "all", "sprts.png", "1-5"},
      {"race1", "sports", 6, {{"race.jpg", "1,3-6"}, {"race2.jpg", "2"}}, "all", "sprts.png", ""},
      {"extreme1",
       "sports",
       7,
       {{"extrm.jpg", "1"}, {"extrm3.jpg", "2-5"}, {"extrm1.jpg", "6-7"}},
       "all",
       "ext.png",
       "1-7"},
      {"indoor1", "sports", 3, {{"ind.jpg", "1-2"}, {"foot.jpg", "3"}}, "all", "ind.png", "1-3"},
      {"perspective", "creative", 4, {{"pers.jpg", "1-4"}}, "all", "pers.png", ""},
      {"star",
       "creative",
       10,
       {{"star.jpg", "1-5"}, {"startrail.jpg", "6-9"}, {"star2.jpg", "10"}},
       "all",
       "star.png",
       "10"},
      {"lightning", "creative", 3, {{"lightning.jpg", "1-3"}}, "all", "lightning.png", ""},
      {"light", "creative", 5, {{"lpaint.jpg", "1-2"}, {"lght.jpg", "3-5"}}, "all", "lightning.png", "1-2"},
      {"fireworks", "creative", 4, {{"fire.jpg", "1-4"}}, "all", "lightning.png", ""},
      {"zoomblur", "creative", 3, {{"zoom1.jpg", "1"}, {"zoom2.jpg", "2-3"}}, "all", "", ""},
      {"miniature", "creative", 3, {{"minf.jpg", "1-3"}}, "all", "", ""},
  };
  return cases;
}

// Relies on the layout of a tip page's view: child 0 is the presentation and child 1 holds the
// slides. Slides count from 1 and children from 0, so slide 6 is child 5. The casts are unchecked,
// so call this only while a tip page is the current scene.
engine::Group& slideGroup(engine::Engine& e, int slide) {
  auto& slides = static_cast<engine::Group&>(*e.scenes().currentView()->child(1));
  return static_cast<engine::Group&>(*slides.child(static_cast<size_t>(slide) - 1));
}

// The same layout rule applies as for the slides: the current scene must be a tip page. The
// reference belongs to that view, so fetch it again after entering another page.
kit::Presentation& showOf(engine::Engine& e) {
  return static_cast<kit::Presentation&>(*e.scenes().currentView()->child(0));
}

// Walks every page from its menu's entry to its last slide and back out,
// checking each slide's picture, text, hide button, banner and credit line.
TEST(TipPages, EveryPageShowsItsSlidesAndLeadsBackToItsMenu) {
  TipsApp app;
  const app::Settings& s = app::settings();
  ASSERT_EQ(pageCases().size(), 33u);
  for (const PageCase& page : pageCases()) {
    SCOPED_TRACE(page.name);
    enter(app, page.name);
    kit::Presentation& show = showOf(app.engine());
    ASSERT_EQ(show.slideCount(), page.n);
    // Both lists are expanded once per page, and then each slide only asks whether its number is
    // in them.
    const std::set<int> hides = slideSet(page.hide, page.n), credits = slideSet(page.credits, page.n);
    for (int k = 1; k <= page.n; ++k) {
      SCOPED_TRACE("slide " + std::to_string(k));
      // Also proves that the tap at the end of the previous round moved on by exactly one slide.
      // The checks below would otherwise look at the wrong one, so the page stops here.
      ASSERT_EQ(show.slide, k);
      // Stays empty if no range holds the slide, which then fails the comparison. On slide 3 of
      // "race1" the range "1,3-6" matches and gives "images/race.jpg".
      std::string picture;
      for (const auto& [file, slides] : page.pictures)
        if (slideSet(slides, page.n).count(k)) picture = "images/" + file;
      // One background object serves the whole page and changes its file from slide to slide, so
      // it is read from the presentation and not from the slide's group.
      EXPECT_EQ(show.background->file(), picture);
      EXPECT_EQ(show.hideButton->visible, hides.count(k) == 1);
      engine::Group& slide = slideGroup(app.engine(), k);
      std::vector<engine::ImageObject*> pictures;
      // Searches this slide's group alone. The banner comes first in it, and a slide's own
      // pictures follow.
      collect(slide, pictures);
      if (page.banner.empty()) {
        EXPECT_TRUE(pictures.empty() || page.name == "portraits1");
      } else {
        ASSERT_FALSE(pictures.empty());
        EXPECT_EQ(pictures[0]->file(), "images/" + page.banner);
        const engine::Rect r = pictures[0]->contentBounds();
        // The wedding page has its banner further to the right than the other pages.
        EXPECT_EQ(r.x, page.name == "wedding" ? 790 : 620);
        EXPECT_EQ(r.y, 30);
      }
      std::vector<engine::TextObject*> lines;
      collect(slide, lines);
      ASSERT_FALSE(lines.empty());
      // The number of the slide is also the number of its string in the page's table.
      EXPECT_EQ(lines[0]->text(), s.text(page.name, k));
      // One object for the slide's text, and one more where a credit line is listed.
      EXPECT_EQ(lines.size(), credits.count(k) ? 2u : 1u);
      // Not on the last slide, where the same button leaves the page; that move is checked after
      // the loop.
      if (k < page.n) {
        tap(app.engine(), 860, 565);
        app.engine().advance(400);
      }
    }
    // Next on the last slide leads back to the menu. The two entries after it check back on the
    // first slide and the menu button on the left: three ways to the same menu, told apart by
    // effect and time.
    tap(app.engine(), 860, 565);
    EXPECT_EQ(watchSceneChange(app.engine()), (SceneMove{page.menu, Effect::SlideLeft, 400}));
    enter(app, page.name);
    tap(app.engine(), 760, 565);
    EXPECT_EQ(watchSceneChange(app.engine()), (SceneMove{page.menu, Effect::SlideRight, 400}));
    enter(app, page.name);
    tap(app.engine(), 100, 565);
    EXPECT_EQ(watchSceneChange(app.engine()), (SceneMove{page.menu, Effect::CrossFade, 300}));
  }
}

// Going back shows a slide's own picture again, whichever slide set it last.
TEST(TipPages, BackOnARunOfSlidesRestoresTheSharedPicture) {
  // In "race1" slide 2 has a picture of its own, between slide 1 and slides 3 to 6, which share
  // another. Going from 2 back to 1 must therefore set the shared file again, as the background
  // still shows that of slide 2.
  TipsApp app;
  enter(app, "race1");
  kit::Presentation& show = showOf(app.engine());
  show.pressNext();
  app.engine().advance(400);
  EXPECT_EQ(show.background->file(), "images/race2.jpg");
  show.pressBack();
  app.engine().advance(400);
  EXPECT_EQ(show.background->file(), "images/race.jpg");
}

TEST(TipPages, HideAllOnPortraitsLeavesThePhotoAndOnlyShowBringsTheSlideBack) {
  TipsApp app;
  const app::Settings& s = app::settings();
  enter(app, "portraits1");
  kit::Presentation& show = showOf(app.engine());
  tap(app.engine(), 10 + 75, 10 + 20);  // the hide button in the screen's corner
  app.engine().advance(300);
  // The button's label tells the state: string 2 while the slide is hidden and string 1 while it
  // is shown.
  EXPECT_EQ(show.hideButton->label->text(), s.text("common", 2));
  EXPECT_EQ(slideGroup(app.engine(), 1).alpha, 0);
  EXPECT_EQ(show.nextButton->alpha, 0);
  // The button has faded out but this is still its place, so the tap shows that an invisible
  // button does not react.
  tap(app.engine(), 860, 565);  // next does nothing while hidden
  app.engine().advance(300);
  EXPECT_EQ(show.slide, 1);
  // The hide button itself stays usable while all else is hidden, as it is the way back.
  tap(app.engine(), 10 + 75, 10 + 20);
  app.engine().advance(300);
  EXPECT_EQ(show.hideButton->label->text(), s.text("common", 1));
  EXPECT_EQ(slideGroup(app.engine(), 1).alpha, 1);
  // Slide 6 carries the light plan beside the Rembrandt photo; slide 7 has
  // no hide button.
  for (int k = 2; k <= 6; ++k) {
    // Five taps, from slide 1 to slide 6, each given time to finish before the next.
    tap(app.engine(), 860, 565);
    app.engine().advance(400);
  }
  std::vector<engine::ImageObject*> pictures;
  collect(slideGroup(app.engine(), 6), pictures);
  // The banner is the first of the two and the light plan the second.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1]->file(), "images/light.jpg");
  EXPECT_EQ(pictures[1]->contentBounds().x, 617);
  // The bounds include the picture's scale: 302 * 0.8 = 241.6. The tolerance allows for float
  // rounding.
  EXPECT_NEAR(pictures[1]->contentBounds().w, 302 * 0.8, 0.01);
  EXPECT_TRUE(show.hideButton->visible);
  tap(app.engine(), 860, 565);
  app.engine().advance(400);
  EXPECT_EQ(show.slide, 7);
  EXPECT_FALSE(show.hideButton->visible);
}

TEST(TipPages, ThePageReportsItsVisitAndTheAndroidBackKeyLeadsToTheStartScreen) {
  TipsApp app({.height = 760, .platform = "Android"});
  // Events may already have been logged while the app started, so the visits are counted from
  // here.
  const size_t before = app.engine().analytics().events().size();
  enter(app, "star");
  ASSERT_EQ(app.engine().analytics().events().size(), before + 1);
  // Entering the page while it is already the current scene counts as a new visit.
  enter(app, "star");
  EXPECT_EQ(app.engine().analytics().events().size(), before + 2);
  pressBack(app.engine());
  // Tip pages have a back-key rule of their own, which goes to the start screen and not to the
  // menu that the page came from.
  EXPECT_EQ(watchSceneChange(app.engine()), (SceneMove{"startscreen", Effect::SlideRight, 400}));
}

// Every picture a tip page shows is one the generator ships, and every photo
// behind a slide has its credit; a credit line on a slide is that photo's.
TEST(TipPages, EveryPictureShipsAndEveryPhotoHasItsCredit) {
  const std::filesystem::path source = LUMENARY_SOURCE_DIR;
  std::ifstream manifestIn(source / "artwork/manifest.json"), creditsIn(source / "artwork/credits.json");
  // Parsed with exceptions off: a file that cannot be read or parsed gives a value that is no
  // object, and the two asserts below then stop the test.
  const Value manifest = Value::parse(manifestIn, nullptr, false),
              credits = Value::parse(creditsIn, nullptr, false);
  ASSERT_TRUE(manifest.is_object());
  ASSERT_TRUE(credits.is_object());
  TipsApp app;
  for (const PageCase& page : pageCases()) {
    SCOPED_TRACE(page.name);
    if (!page.banner.empty()) {
      EXPECT_TRUE(manifest.contains("images/" + page.banner)) << page.banner;
    }
    for (const auto& [file, slides] : page.pictures) {
      const std::string path = "images/" + file;
      EXPECT_TRUE(manifest.contains(path)) << file;
      // Must stop the test if the credit is missing, because the constant credits are indexed with
      // this path further down, and that needs the key to exist.
      ASSERT_TRUE(credits.contains(path)) << file;
      for (int k : slideSet(slides, page.n)) {
        // In "sea1", for example, "sea2.jpg" lies behind slides 3 to 5, which all have a credit
        // line, so each is opened. Slide 2 with "sea1.jpg" has none and is passed over.
        if (!slideSet(page.credits, page.n).count(k)) continue;
        enter(app, page.name);
        // A page opens on slide 1, so slide k takes k - 1 presses. No time passes between them;
        // the advance afterwards lets the last change settle.
        for (int i = 1; i < k; ++i) showOf(app.engine()).pressNext();
        app.engine().advance(400);
        std::vector<engine::TextObject*> lines;
        collect(slideGroup(app.engine(), k), lines);
        ASSERT_EQ(lines.size(), 2u);
        // The slide's own text is the first line and the credit the second.
        EXPECT_EQ(lines[1]->text(), credits[path].get<std::string>()) << "slide " << k;
      }
    }
  }
}

// A text box's dark plate reaches 25 units past its text to either side and
// 10 above and below; on no slide may it lie over the title banner or the
// slide's own pictures, whose words must stay readable.
TEST(TipPages, NoTextBoxCoversTheBannerOrASlidesPicture) {
  // Works on the lesson data alone, without starting the app, so it covers every slide in the file
  // whether or not the table above lists it correctly.
  std::ifstream in(std::filesystem::path(LUMENARY_SOURCE_DIR) / "scenes/lessons/data/tips.json");
  const scenes::lessons::ParseResult parsed =
      scenes::lessons::parseSlideScenes(Value::parse(in, nullptr, false));
  ASSERT_TRUE(parsed.errors.empty());
  ASSERT_EQ(parsed.scenes.size(), 33u);
  // Two rectangles are apart if one ends before the other begins, across or down. Touching edges
  // count as apart, so a plate that ends at 620 may stand next to a banner that starts there.
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  };
  for (const scenes::lessons::SlideSceneDef& page : parsed.scenes) {
    for (size_t k = 0; k < page.slides.size(); ++k) {
      const auto& slide = page.slides[k];
      // A slide without text has no plate that could cover anything.
      if (!slide.text) continue;
      // The width and height grow by both sides together: a text at x 100 with width 400 gets a
      // plate from 75 to 525.
      const engine::Rect plate{slide.text->x - 25, slide.text->y - 10, slide.text->w + 50,
                               slide.text->h + 20};
      // A copy, since the slide's own pictures are added to those that the page shows on every
      // slide, and the page's list must not grow from slide to slide.
      std::vector<scenes::lessons::PictureDef> pictures = page.onEverySlide;
      pictures.insert(pictures.end(), slide.pictures.begin(), slide.pictures.end());
      for (const auto& p : pictures)
        EXPECT_TRUE(apart(plate, {p.x, p.y, p.w * p.scale, p.h * p.scale}))
            << page.name << " slide " << k + 1 << " covers " << p.file;
    }
  }
}

}  // namespace
}  // namespace lumenary::testing
