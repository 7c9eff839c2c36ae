// The navigation screens: the start screen, the chapter menu and lists, the
// about and language screens: where each control leads and how, the title by
// language, the arrow, the social page, the flags and the stored language,
// the back-key rules and the status icons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "handlejson.h"
#include "history.h"
#include "navigation/chapter_lists.h"
#include "navigation/language.h"
#include "navigation/startscreen.h"
#include "scene_moves.h"
#include "translations.h"

namespace lumenary::testing {
namespace {

using engine::Effect;
using engine::ImageObject;
using engine::TextObject;

// Scenes the navigation screens lead to that are built elsewhere; blank
// stand-ins make every move observable.
const std::vector<std::string> kOtherScenes{
    "dof",    "evtable",      "inter",  "quizmenu", "tips",     "exptrg1",   "cammode",
    "flash1", "evtable1",     "video1", "focal1",   "shutter1", "aperture1", "iso1",
    "comp1",  "composition1", "dof1",   "hist1",    "meter1",   "hdr1",      "raw1"};

// Builds the app with a blank scene under each name in kOtherScenes. A target in navigationMap
// that is not one of the navigation screens themselves has to be in that list, or the move to it
// has no scene to arrive at.
StartedApp startNavigation(HeadlessOptions opts = {}) {
  return StartedApp(std::move(opts), [](engine::SceneManager& scenes) {
    for (const std::string& name : kOtherScenes)
      scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
  });
}

// Enters a scene at once and lets the buttons' entrance animations end.
void enter(StartedApp& app, const std::string& scene) {
  app.engine().scenes().gotoScene(scene);
  app.engine().advance(200);
}

// Presses for 50 ms and releases at the same point. No time passes after the release, so a caller
// that goes on to watchMove can follow the change from its very start.
void tap(engine::Engine& e, float x, float y) {
  e.touch(engine::TouchPhase::Began, x, y);
  e.advance(50);
  e.touch(engine::TouchPhase::Ended, x, y);
}

void pressBack(engine::Engine& e) {
  e.key({"back", engine::KeyEvent::Phase::Down});
  e.key({"back", engine::KeyEvent::Phase::Up});
}

using Move = SceneMove;
// Gives the change under way as scene, effect and length, to be compared as a whole. A Move
// holding just a scene name stands for a change at once, and, when the name is that of the current
// scene, for no change.
Move watchMove(engine::Engine& e) { return watchSceneChange(e); }

// Every object of a kind in the view, in drawing order.
template <class T>
void collect(engine::DisplayObject& node, engine::NodeKind kind, std::vector<T*>& out) {
  // The cast is unchecked: kind must be the node kind that belongs to T, as in the two callers
  // below. A node goes in before its children, so the order is depth first, and hidden objects are
  // collected too.
  if (node.kind() == kind) out.push_back(static_cast<T*>(&node));
  if (node.kind() == engine::NodeKind::Group)
    for (const auto& child : static_cast<engine::Group&>(node).children()) collect(*child, kind, out);
}

std::vector<ImageObject*> images(engine::Engine& e) {
  std::vector<ImageObject*> out;
  // A scene must have been entered, since the current view is dereferenced. The pointers are
  // borrowed from that view and should not be used once another scene has replaced it.
  collect(*e.scenes().currentView(), engine::NodeKind::Image, out);
  return out;
}

std::vector<TextObject*> texts(engine::Engine& e) {
  std::vector<TextObject*> out;
  collect(*e.scenes().currentView(), engine::NodeKind::Text, out);
  return out;
}

// Content bounds as {x, y, w, h}, comparable and readable in a failure.
std::vector<float> boundsOf(const engine::DisplayObject& o) {
  const engine::Rect r = o.contentBounds();
  return {r.x, r.y, r.w, r.h};
}

ImageObject* imageOf(engine::Engine& e, const std::string& file) {
  // The first match in drawing order wins, so for a picture shown several times this gives the
  // lowest one. The name must match in full, with its "images/" part, and hidden pictures are
  // found as well.
  for (ImageObject* i : images(e))
    if (i->file() == file) return i;
  return nullptr;
}

// ---- The map ---------------------------------------------------------------

struct Action {
  // The point is a function and not a pair of numbers because the margins are known only once an
  // app has started, and the same map is tapped at several screen sizes.
  std::string from;
  // The point to tap, for the screen's margins Ox and Oy; none: the back key.
  std::function<engine::Point(float ox, float oy)> at;
  Move expected;
};

// Entry k (from 1) of a list whose first entry's top is `top`.
engine::Point entry(float ox, float top, int k) {
  // Rows are 83 apart and the tap lands 240 right of the entry's left edge and 37 below its top.
  // With ox 0 and top 36, entry 3 is tapped at x = 40 + 240 = 280 and y = 36 + 166 + 37 = 239.
  return {40 + ox + 240, top + 83 * static_cast<float>(k - 1) + 37};
}

std::vector<Action> navigationMap() {
  using P = engine::Point;
  // The fade length is for the cross-fades. The back key's plain Fade from the about and language
  // screens takes 400 ms and is written out in those entries.
  const double slide = 400, fade = 300;
  std::vector<Action> map{
      // Start screen: push buttons change at once, text buttons cross-fade.
      {"startscreen",
       [](float ox, float oy) {
         // The sign of a margin tells which edge a control follows: ox is added at the left and
         // subtracted at the right, oy is added at the top and subtracted at the bottom. For an ox
         // of -120 this tile's point moves left from x = 150 to 30, while the language button's
         // moves right from 846 to 966.
         return P{87 + ox + 63, 319 - oy + 63};
       },
       {"dof"}},
      {"startscreen",
       [](float ox, float oy) {
         return P{347 + ox + 63, 449 - oy + 63};
       },
       {"tips"}},
      {"startscreen",
       [](float ox, float oy) {
         return P{87 + ox + 63, 449 - oy + 63};
       },
       {"quizmenu"}},
      {"startscreen",
       [](float ox, float oy) {
         return P{217 + ox + 63, 319 - oy + 63};
       },
       {"evtable"}},
      {"startscreen",
       [](float ox, float oy) {
         return P{217 + ox + 63, 449 - oy + 63};
       },
       {"inter"}},
      {"startscreen",
       [](float ox, float) {
         // The vertical margin is left out: this button stays at y = 383 however tall the screen
         // is.
         return P{786 - ox + 60, 346 + 37};
       },
       {"language"}},
      {"startscreen",
       [](float ox, float oy) {
         return P{555 - ox + 100, 489 - oy + 43};
       },
       {"menu", Effect::CrossFade, fade}},
      {"startscreen",
       [](float ox, float oy) {
         return P{764 - ox + 100, 35 + oy + 20};
       },
       {"about", Effect::CrossFade, fade}},
      // Chapter menu.
      {"menu",
       [](float ox, float oy) {
         // The button and the back key lead to the same scene but differ in effect and length, so
         // each has an entry of its own.
         return P{860 - ox, 565 - oy};
       },
       {"startscreen", Effect::CrossFade, fade}},
      {"menu", nullptr, {"startscreen", Effect::SlideRight, slide}},
      // The lists: back to the menu by button and by key.
      {"basics1",
       [](float ox, float oy) {
         return P{860 - ox, 565 - oy};
       },
       {"menu", Effect::SlideRight, slide}},
      {"basics2",
       [](float ox, float oy) {
         return P{860 - ox, 565 - oy};
       },
       {"menu", Effect::SlideRight, slide}},
      {"basics1", nullptr, {"menu", Effect::SlideRight, slide}},
      {"basics2", nullptr, {"menu", Effect::SlideRight, slide}},
      // About and language: OK at once, the back key with a fade.
      {"about",
       [](float, float) {
         // This button ignores both margins, so its point is 819, 576 on every screen size. Other
         // tests tap the same point directly.
         return P{790 + 29, 560 + 16};
       },
       {"startscreen"}},
      {"about", nullptr, {"startscreen", Effect::Fade, 400}},
      {"language",
       [](float, float) {
         return P{790 + 29, 560 + 16};
       },
       {"startscreen"}},
      {"language", nullptr, {"startscreen", Effect::Fade, 400}},
  };
  // The order is that of the rows on the screen: row k leads to element k - 1, so row 3 opens
  // exptrg1. The loop bound must match the length of the list, as the index is not checked.
  const std::vector<std::string> menuTargets{"basics1", "basics2",  "exptrg1", "cammode",
                                             "flash1",  "evtable1", "video1"};
  // k is captured by value because the points are worked out long after the loop has ended. The
  // menu's rows start at 36 whatever oy is, unlike those of the two lists below.
  for (int k = 1; k <= 7; ++k)
    map.push_back({"menu",
                   [k](float ox, float) { return entry(ox, 36, k); },
                   {menuTargets[k - 1], Effect::SlideLeft, slide}});
  const std::vector<std::string> basics1{"focal1", "shutter1", "aperture1", "iso1", "comp1"};
  for (int k = 1; k <= 5; ++k)
    map.push_back({"basics1",
                   [k](float ox, float oy) { return entry(ox, 60 + oy, k); },
                   {basics1[k - 1], Effect::SlideLeft, slide}});
  const std::vector<std::string> basics2{"composition1", "dof1", "hist1", "meter1", "hdr1", "raw1"};
  // With no margins the sixth row is tapped at y = 40 + 5 × 83 + 37 = 492.
  for (int k = 1; k <= 6; ++k)
    map.push_back({"basics2",
                   [k](float ox, float oy) { return entry(ox, 40 + oy, k); },
                   {basics2[k - 1], Effect::SlideLeft, slide}});
  return map;
}

TEST(NavigationMap, EveryMoveLeadsWhereItShouldWithItsEffectAndLength) {
  // The same map on the content area's own proportions, on a wider screen
  // (Ox < 0) and on a taller one (Oy < 0): the controls follow the edges.
  for (const std::string size : {"960x640", "1200x640", "960x760"}) {
    // stoi stops at the first character that is not a digit, so "1200x640" gives 1200 for the
    // width, and the part after the 'x' gives 640 for the height.
    const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
    // The platform has to be one with a back key, or the map's back-key entries would lead
    // nowhere.
    StartedApp app = startNavigation({.width = w, .height = h, .platform = "Android"});
    const float ox = app::settings().Ox, oy = app::settings().Oy;
    for (const Action& a : navigationMap()) {
      SCOPED_TRACE(size + " " + a.from + " -> " + a.expected.scene + (a.at ? "" : " (back key)"));
      // Each action enters its own screen anew, so it does not depend on where the one before it
      // led.
      enter(app, a.from);
      // An Action made with nullptr holds an empty function, which tests false here and selects
      // the back key.
      if (a.at) {
        const engine::Point p = a.at(ox, oy);
        tap(app.engine(), p.x, p.y);
      } else {
        pressBack(app.engine());
      }
      EXPECT_EQ(watchMove(app.engine()), a.expected);
    }
  }
}

TEST(NavigationMap, TheLanguageAndAboutBackRulesGoWithTheirScreens) {
  StartedApp app = startNavigation({.platform = "Android"});
  // Left by OK, the about screen's rule no longer applies: back on a list
  // leads to the menu again, and on the menu to the start screen.
  enter(app, "about");
  tap(app.engine(), 819, 576);
  // Lets the change started by OK go through, so that the about screen has really been left by its
  // button before the list is entered.
  app.engine().advance(10);
  enter(app, "basics1");
  pressBack(app.engine());
  // If the about screen's rule were still in force, this would be a 400 ms Fade to the start
  // screen instead.
  EXPECT_EQ(watchMove(app.engine()), (Move{"menu", Effect::SlideRight, 400}));
  // The volume keys stay with the app on the screens that have a rule.
  enter(app, "language");
  app.engine().key({"volumeDown", engine::KeyEvent::Phase::Down});
  EXPECT_NEAR(app.engine().device().volume(), 0.9, 1e-9);
  // Back on the start screen still asks to exit.
  enter(app, "startscreen");
  pressBack(app.engine());
  // The console prints an alert as title, message and button labels parted by " | ", and "none"
  // when no alert is open.
  EXPECT_EQ(app.run("print alert\n"), "alert: Exit App? | Do you want to exit the app? | Yes | No\n");
}

TEST(NavigationMap, OffTheDevicesWithABackKeyTheScreensIgnoreIt) {
  StartedApp app = startNavigation({.platform = "Win"});
  for (const std::string scene : {"about", "language"}) {
    enter(app, scene);
    pressBack(app.engine());
    // The scene's own name with no effect means that the key press started no change.
    EXPECT_EQ(watchMove(app.engine()), Move{scene});
  }
}

// ---- Start screen ----------------------------------------------------------

TEST(StartScreen, TheTitlePictureInEnglishNorwegianAndFinnishTheNameElsewhere) {
  StartedApp app = startNavigation();
  for (const std::string& code : app::languageCodes()) {
    SCOPED_TRACE(code);
    // The screen takes its language when it is built, so this has to come before the scene is
    // entered.
    app::settings().language = code;
    enter(app, "startscreen");
    const bool picture = code == "en" || code == "no" || code == "fi";
    ImageObject* title = imageOf(app.engine(), "images/title.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->visible, picture);
    TextObject* name = nullptr;
    // The name is looked up by typeface and size, not by its text, so that a wrong text fails the
    // comparison below and not the search.
    for (TextObject* t : texts(app.engine()))
      if (t->family() == app::settings().stnr && t->fontSize() == 80) name = t;
    ASSERT_NE(name, nullptr);  // created either way
    EXPECT_EQ(name->visible, !picture);
    EXPECT_EQ(name->text(), app::settings().translations.get(code, "common", 3));
    EXPECT_EQ(name->boxWidth(), 590);
  }
}

TEST(StartScreen, TheStartButtonIsScaledByLanguageTheTitleIsNot) {
  StartedApp app = startNavigation({.language = "de"});
  enter(app, "startscreen");
  std::vector<float> sizes;
  for (TextObject* t : texts(app.engine())) sizes.push_back(t->fontSize());
  // Start (45 × 0.9), About (30 × 0.9), the live camera tile's label (fitted
  // to its tile by scale, not by size), the title at 80.
  ASSERT_EQ(sizes.size(), 4u);
  // The two scaled sizes are products with 0.9, which has no exact binary form, hence the tolerant
  // comparison. The unscaled 15 and 80 are compared exactly.
  EXPECT_FLOAT_EQ(sizes[0], 40.5f);
  EXPECT_FLOAT_EQ(sizes[1], 27.f);
  EXPECT_EQ(sizes[2], 15.f);
  EXPECT_EQ(sizes[3], 80.f);
  EXPECT_EQ(texts(app.engine())[0]->text(), app::settings().text("startscreen", 1));
}

TEST(StartScreen, TheArrowSwingsEvery200MsUntilTheScreenIsLeft) {
  StartedApp app = startNavigation();
  engine::Engine& e = app.engine();
  // The scene is entered directly, as enter() would let 200 ms pass and shift every sample below.
  e.scenes().gotoScene("startscreen");
  ImageObject* arrow = imageOf(e, "images/arrow.png");
  ASSERT_NE(arrow, nullptr);
  struct Sample {
    double at;
    float x, alpha;
  };
  // Hidden at rest for 400 ms, out and opaque by 600 ms, then 100 ms still
  // and 100 ms on the way, for ever: the beat holds after many swings.
  double now = 0;
  // From 600 ms on the swing repeats every 400 ms, with x = 845 reached at 600, 1000, 1400 and so
  // on. 20000 is 600 + 48 × 400 + 200, half a round later, so the arrow has just come back to 835.
  // At 20150 it is halfway out again, and at 20200 it has arrived.
  for (const Sample& s : {Sample{0, 835, 0}, Sample{400, 835, 0}, Sample{500, 840, 0.5f}, Sample{600, 845, 1},
                          Sample{700, 845, 1}, Sample{750, 840, 1}, Sample{800, 835, 1}, Sample{900, 835, 1},
                          Sample{1000, 845, 1}, Sample{20000, 835, 1}, Sample{20050, 835, 1},
                          Sample{20150, 840, 1}, Sample{20200, 845, 1}}) {
    // The samples carry absolute times and the clock takes steps, so they must stand in ascending
    // order.
    e.advance(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(arrow->x, s.x, 0.01);
    EXPECT_NEAR(arrow->alpha, s.alpha, 0.01);
  }
  EXPECT_EQ(arrow->y, 533);
  enter(app, "menu");
  // Time enough for any animation still running to end. The arrow's swing has no end of its own,
  // so a count of zero shows that leaving the screen stopped it.
  e.advance(400);
  EXPECT_EQ(e.scheduler().activeTweens(), 0u);
}

TEST(StartScreen, TheSocialPagePromptOpensTheAppLinkElseTheWebPage) {
  StartedApp app = startNavigation();
  const app::Deployment& d = app::settings().deployment;
  const std::string prompt =
      "alert: Facebook Page | Share your photos or ask any question on our Facebook page. | OK | Cancel\n";
  struct Case {
    std::string answer;
    std::vector<std::string> links;
  };
  // The desktop cannot open the app-scheme link, so "OK" falls back to the web.
  for (const Case& c : {Case{"alert 2", {}}, Case{"alert dismiss", {}},
                        Case{"alert 1", {scenes::socialPageAppLink(d.socialPageId), d.socialPageUrl}}}) {
    SCOPED_TRACE(c.answer);
    // One app serves all the cases and the list of links grows, so it is emptied before each.
    app.engine().device().openedLinks.clear();
    enter(app, "startscreen");
    tap(app.engine(), 840 + 32, 236 + 32);
    EXPECT_EQ(app.run("print alert\n"), prompt);
    EXPECT_EQ(app.run(c.answer + "\nprint alert\nprint scene\n"), "alert: none\nscene: startscreen\n");
    // A link that could not be opened is recorded as well, so the "OK" case lists the app link and
    // then the web page, in the order they were tried.
    EXPECT_EQ(app.engine().device().openedLinks, c.links);
  }
  EXPECT_NE(scenes::socialPageAppLink(d.socialPageId).find(d.socialPageId), std::string::npos);
}

// ---- Lists -----------------------------------------------------------------

std::vector<std::string> statusIcons(engine::Engine& e) {
  std::vector<std::string> out;
  // Status icons are told apart by their size of 25 by 25. Another picture of that size on a list
  // would be counted too. Drawing order gives the order of the rows.
  for (ImageObject* i : images(e))
    if (i->width == 25 && i->height == 25) out.push_back(i->file());
  return out;
}

TEST(ChapterLists, StatusIconsFollowTheFlagsEachTimeAListIsEntered) {
  TempDir docs;
  // Written before the app starts on this directory. Just two chapters have a flag, set to 0, and
  // the others have none: both states must show the play icon.
  app::handlejson::saveTable(
      Value{{"localization", "en"}, {"lastpage", "startscreen"}, {"iso1", 0}, {"hdr1", 0}}, "history.dat",
      docs.path());
  StartedApp app = startNavigation({.documentsDir = docs.path()});
  const std::string play = "images/play.png", done = "images/dn.png";
  enter(app, "basics1");
  EXPECT_EQ(statusIcons(app.engine()), std::vector<std::string>(5, play));
  enter(app, "basics2");
  EXPECT_EQ(statusIcons(app.engine()), std::vector<std::string>(6, play));
  enter(app, "menu");
  EXPECT_TRUE(statusIcons(app.engine()).empty());

  app::markChapterDone("aperture1");
  app::markChapterDone("raw1");
  // The list has to be entered again for the new flag to show. aperture1 is the third entry of
  // basics1 and raw1 the sixth of basics2, hence the places of the two done icons.
  enter(app, "basics1");
  EXPECT_EQ(statusIcons(app.engine()), (std::vector<std::string>{play, play, done, play, play}));
  enter(app, "basics2");
  EXPECT_EQ(statusIcons(app.engine()), (std::vector<std::string>{play, play, play, play, play, done}));
  // Centred 16 right of the entry's left edge and 38 below its top, above the
  // entry's button.
  ImageObject* icon = imageOf(app.engine(), done);
  ASSERT_NE(icon, nullptr);
  // The first 40 is the entry's left edge, the second the top of the basics2 list. Entry 6 lies 5
  // × 83 = 415 further down, which puts the icon's corner at 43.5, 480.5.
  EXPECT_EQ(boundsOf(*icon), (std::vector<float>{40 + 16 - 12.5f, 40 + 5 * 83 + 38 - 12.5f, 25, 25}));
}

TEST(ChapterLists, LabelsComeFromTheListsStringsAtTheLanguagesScale) {
  StartedApp app = startNavigation({.language = "ru"});
  const app::Settings& s = app::settings();
  struct Case {
    std::string list;
    int first, count;
  };
  // The menu's entries use strings 2 to 8, because its string 1 is the description. The other two
  // lists count from 1.
  for (const Case& c : {Case{"menu", 2, 7}, Case{"basics1", 1, 5}, Case{"basics2", 1, 6}}) {
    SCOPED_TRACE(c.list);
    enter(app, c.list);
    std::vector<std::string> labels, expected;
    for (TextObject* t : texts(app.engine()))
      if (t->visible && t->effectiveAlpha() > 0) {
        labels.push_back(t->text());
        EXPECT_FLOAT_EQ(t->fontSize(), 48);  // 60 × 0.8
      }
    for (int k = c.first; k < c.first + c.count; ++k) expected.push_back(s.text(c.list, k));
    EXPECT_EQ(labels, expected);
  }
  // The menu's description box holds string 1 and stays hidden.
  enter(app, "menu");
  const std::vector<TextObject*> all = texts(app.engine());
  // Seven entry labels and the description box, which is drawn last and is therefore at the back
  // of the list.
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all.back()->text(), s.text("menu", 1));
  EXPECT_EQ(all.back()->effectiveAlpha(), 0);
}

// Every language's labels are drawn inside their entries, clear of the
// status icons.
TEST(ChapterLists, EveryLanguagesLabelsFitTheirEntries) {
  StartedApp app = startNavigation();
  app::Settings& s = app::settings();
  for (const std::string& lang : app::languageCodes()) {
    SCOPED_TRACE(lang);
    s.language = lang;
    // The texts and the fonts each keep a language of their own, so both are set before the
    // screens are built.
    app.engine().fonts().setLanguage(lang);
    for (const scenes::ChapterListLayout& list : scenes::navigationLists()) {
      enter(app, list.name);
      app.engine().advance(300);
      // The width a label may take: a list with status icons gives up 80 of the entry, one without
      // gives up 20. An entry 500 wide would leave 420 or 480.
      const float room = list.entryWidth - (list.statusIcons ? 80 : 20);
      for (TextObject* t : texts(app.engine())) {
        if (t->visible && t->effectiveAlpha() > 0) {
          EXPECT_LE(t->contentBounds().w, room) << list.name << ": " << t->text();
        }
      }
    }
  }
  s.language = "en";
  app.engine().fonts().setLanguage("en");
}

// ---- About -----------------------------------------------------------------

TEST(About, RatingOpensThePopupAndLeavesTheRecordAlone) {
  StartedApp app = startNavigation();
  enter(app, "about");
  // The whole file is kept and compared afterwards, so a change to any part of the record would
  // show.
  const std::string before = readFile(app.app.documentsDir() + "/history.dat");
  tap(app.engine(), 660 + 55, 560 + 16);
  EXPECT_EQ(app.engine().device().ratePopups,
            std::vector<std::string>{"ios:" + app::settings().deployment.iosAppId +
                                     " android:google,samsung,amazon,nook"});
  EXPECT_EQ(app.engine().scenes().current(), "about");
  EXPECT_EQ(app::settings().History["rated"], false);
  EXPECT_EQ(readFile(app.app.documentsDir() + "/history.dat"), before);
}

// ---- Language --------------------------------------------------------------

TEST(Language, EachFlagConfirmsInItsOwnLanguageAndStoresTheChoice) {
  struct Expected {
    std::string code;
    float left, top;
    std::string title, message;
  };
  // The flags stand in columns 165 apart from x = 95, with English alone in the top row. Titles
  // and messages are compared character by character, so the spaces at the end of the German and
  // Malay titles belong to them.
  const std::vector<Expected> flags{
      {"en", 95, 80, "Language Settings", "Default language set to English."},
      {"es", 95, 220, "Configuración de idioma", "Lenguaje por defecto se establece en Español."},
      {"ja", 260, 220, "言語設定", "日本語にデフォルト言語セット"},
      {"zh", 425, 220, "语言设置", "中国的默认语言设置"},
      {"ko", 590, 220, "언어 설정", "기본 언어를 한국어로 설정합니다."},
      {"ru", 755, 220, "Настройки языка", "Язык по умолчанию задан русский"},
      {"pt", 95, 320, "Configurações de Idioma", "O idioma padrão agora é o português."},
      {"de", 260, 320, "Spracheinstellungen ", "Standard-Sprache auf Deutsch eingestellt"},
      {"it", 425, 320, "Impostazioni della lingua", "Lingua predefinita impostata su Italiano"},
      {"fr", 590, 320, "Paramètres de langue", "La langue par défaut est désormais le français."},
      {"fi", 755, 320, "kieliasetukset", "Oletuskieli asetettu suomalainen"},
      {"id", 95, 420, "Pengaturan Bahasa", "Bahasa default diatur ke Indonesia"},
      {"ms", 260, 420, "Tetapan Bahasa ", "Bahasa lalai bersedia untuk Melayu"},
      {"no", 425, 420, "Språkinnstillinger", "Standard språk satt til Norsk"},
  };
  StartedApp app = startNavigation();
  for (const Expected& f : flags) {
    SCOPED_TRACE(f.code);
    enter(app, "language");
    // The two pictures of each flag, 120 by 80 at its place.
    const ImageObject* shown = imageOf(app.engine(), "images/" +
                                                         std::string(f.code == "en"   ? "us"
                                                                     : f.code == "ja" ? "jp"
                                                                     : f.code == "zh" ? "cn"
                                                                     : f.code == "ko" ? "kr"
                                                                     : f.code == "ms" ? "my"
                                                                                      : f.code) +
                                                         ".png");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(boundsOf(*shown), (std::vector<float>{f.left, f.top, 120, 80}));
    // The middle of a picture 120 wide and 80 high.
    tap(app.engine(), f.left + 60, f.top + 40);
    // The confirmation does not hold up the way back to the start screen.
    EXPECT_EQ(watchMove(app.engine()), Move{"startscreen"});
    EXPECT_EQ(app.run("print alert\n"), "alert: " + f.title + " | " + f.message + " | OK\n");
    // The choice must reach three places: the setting in use, the record in memory and the record
    // on disk.
    EXPECT_EQ(app::settings().language, f.code);
    EXPECT_EQ(app::settings().History["localization"], f.code);
    const Value stored = app::handlejson::loadTable("history.dat", app.app.documentsDir()).value_or(Value());
    EXPECT_EQ(stored["localization"], f.code);
    // One app runs through all fourteen flags, so the count staying at 2 also shows that choosing
    // a language does not raise it.
    EXPECT_EQ(stored["count"], 2);  // the rest of the record stays as it was
    // The start screen is built in the chosen language.
    EXPECT_EQ(texts(app.engine())[0]->text(), app::settings().translations.get(f.code, "startscreen", 1));
    // The confirmation is closed here so that the next flag starts without an alert. Closing it
    // must not move to another scene.
    EXPECT_EQ(app.run("alert 1\nprint alert\nprint scene\n"), "alert: none\nscene: startscreen\n");
  }
  EXPECT_EQ(scenes::languageFlags().size(), app::languageCodes().size());
}

TEST(Language, TheChoiceOutlivesARestartWhateverTheDeviceSays) {
  // Declared outside the inner block, so the directory outlives the first app and the second one
  // finds the record that was left there.
  TempDir docs;
  {
    StartedApp first = startNavigation({.language = "en", .documentsDir = docs.path()});
    enter(first, "language");
    // The middle of the Russian flag, at 755, 220 in the table of the test above.
    tap(first.engine(), 755 + 60, 220 + 40);
    first.run("alert 1\n");
  }
  StartedApp second = startNavigation({.language = "de", .documentsDir = docs.path()});
  second.engine().advance(200);
  EXPECT_EQ(app::settings().language, "ru");
  // The texts come in drawing order: the start and about buttons, the camera tile's label, and the
  // app's name, which Russian shows as text in place of the title picture.
  EXPECT_EQ(second.run("print scene\nprint texts\n"),
            "scene: startscreen\ntext: \"" + app::settings().translations.get("ru", "startscreen", 1) +
                "\"\ntext: \"" + app::settings().translations.get("ru", "startscreen", 2) + "\"\ntext: \"" +
                app::settings().translations.get("ru", "camera", 1) + "\"\ntext: \"" +
                app::settings().translations.get("ru", "common", 3) + "\"\n");
}

TEST(Language, OkLeavesEverythingAsItWas) {
  StartedApp app = startNavigation({.language = "it"});
  const std::string before = readFile(app.app.documentsDir() + "/history.dat");
  enter(app, "language");
  tap(app.engine(), 790 + 29, 560 + 16);
  EXPECT_EQ(watchMove(app.engine()), Move{"startscreen"});
  EXPECT_EQ(app.run("print alert\n"), "alert: none\n");
  EXPECT_EQ(app::settings().language, "it");
  // OK must write nothing new: the file is the same, byte for byte, as before the screen was
  // entered.
  EXPECT_EQ(readFile(app.app.documentsDir() + "/history.dat"), before);
}

}  // namespace
}  // namespace lumenary::testing
