// The lesson scenes: the aperture chapter's navigation map, its end scene,
// its viewfinder tab demonstration, the generic tip page, and the lesson
// data files checked against the artwork manifest and the English strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "app_fixture.h"
#include "controls/tab_bar.h"
#include "handlejson.h"
#include "history.h"
#include "lessons/aperture2.h"
#include "lessons/focal_demos.h"
#include "lessons/lesson_data.h"
#include "lessons/register.h"
#include "lessons/shutter2.h"
#include "text.h"
#include "translations.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

namespace fs = std::filesystem;
using engine::DisplayObject;
using engine::Effect;
using engine::Group;
namespace lessons = scenes::lessons;

// The app with every real scene; the lists and menus the chapter leads to
// stand in as blank scenes where they are not registered yet.
struct LessonApp : StartedApp {
  // The lambda fills only the names that hasScene does not find, so a scene that is already
  // registered is never replaced by a blank one.
  explicit LessonApp(HeadlessOptions opts = {})
      : StartedApp(std::move(opts), [](engine::SceneManager& scenes) {
          for (const char* name : {"basics1", "menu", "startscreen"})
            if (!scenes.hasScene(name))
              scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
        }) {}

  // Switches with no effect and zero duration, then runs the clock for a second, so that the next
  // press meets a settled scene. Without params the scene gets an empty object and opens as it
  // does by default.
  void enter(const std::string& scene, Value params = Value::object()) {
    engine().scenes().gotoScene(scene, {Effect::None, 0, std::move(params)});
    engine().advance(1000);  // the buttons' entrance animations end
  }
  // Touches and releases one point with 50 ms between. The clock does not move after the release,
  // so a caller sees a scene change at its very start and has to advance the engine itself to see
  // the end of it.
  void press(float x, float y) {
    engine().touch(engine::TouchPhase::Began, x, y);
    engine().advance(50);
    engine().touch(engine::TouchPhase::Ended, x, y);
  }
  // Searches the view of the scene that is current at the time of the call, and returns null when
  // it holds no T. The display tree owns the object, so the pointer must not be used once its
  // scene's view is gone.
  template <class T>
  T* find() {
    return findIn<T>(*engine().scenes().currentView());
  }
  // Depth first: a child is tested before its own children, and the first match in drawing-tree
  // order wins. The group passed in is not tested itself.
  template <class T>
  static T* findIn(Group& group) {
    for (const auto& child : group.children()) {
      if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
      if (auto* sub = dynamic_cast<Group*>(child.get()))
        if (T* hit = findIn<T>(*sub)) return hit;
    }
    return nullptr;
  }
};

// Centres of the navigation buttons on a 960 by 640 screen.
constexpr float kNextX = 860, kBackX = 760, kHomeX = 100, kNavY = 565;

// ---- Navigation map ---------------------------------------------------------

TEST(ApertureChapter, EveryMoveLeadsWhereItShouldWithItsEffectAndDuration) {
  // One move: open a scene, press one navigation button, and compare the scene reached, the way it
  // enters and the time it takes. A fromSlide of 0 opens the scene without a slide parameter.
  struct Case {
    std::string from;
    int fromSlide;
    float x;
    std::string to;
    Effect effect;
    double ms;
    int openedSlide;  // 0: not a lesson
  };
  // Lessons are left with Next from their last slide and with Back from their first, while Home is
  // pressed on a slide in between. Going back opens a given slide: aperture2 leads to slide 11 of
  // aperture1, and aperture4 to slide 2 of aperture3, which is not its last.
  const Case cases[] = {
      {"aperture1", 1, kBackX, "basics1", Effect::SlideRight, 400, 0},
      {"aperture1", 11, kNextX, "aperture2", Effect::SlideLeft, 400, 0},
      {"aperture1", 5, kHomeX, "menu", Effect::CrossFade, 300, 0},
      {"aperture2", 0, kBackX, "aperture1", Effect::SlideRight, 400, 11},
      {"aperture2", 0, kNextX, "aperture3", Effect::SlideLeft, 400, 1},
      {"aperture2", 0, kHomeX, "menu", Effect::SlideRight, 400, 0},
      {"aperture3", 1, kBackX, "aperture2", Effect::SlideRight, 400, 0},
      {"aperture3", 3, kNextX, "aperture4", Effect::SlideLeft, 400, 0},
      {"aperture3", 2, kHomeX, "menu", Effect::CrossFade, 300, 0},
      {"aperture4", 0, kBackX, "aperture3", Effect::SlideRight, 400, 2},
      {"aperture4", 0, kNextX, "basics1", Effect::SlideLeft, 400, 0},
  };
  // One app runs through all the rows, so each move is also tried after the scenes of earlier rows
  // have been opened and left.
  LessonApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " slide " + std::to_string(c.fromSlide) + " -> " + c.to);
    app.enter(c.from, c.fromSlide ? Value{{"slide", c.fromSlide}} : Value::object());
    app.press(c.x, kNavY);
    auto& scenes = app.engine().scenes();
    // The new scene counts as current from the moment of the release, while the change to it is
    // still running; the checks on the view below rely on both.
    ASSERT_EQ(scenes.current(), c.to);
    ASSERT_TRUE(scenes.changing());
    const Group& view = *scenes.currentView();
    // No time has passed since the release, so the view still has the effect's starting values:
    // right of its place for a slide to the left, left of it for a slide to the right, and fully
    // transparent for a cross-fade.
    switch (c.effect) {
      case Effect::SlideLeft:
        EXPECT_GT(view.x, 0);  // enters from the right
        break;
      case Effect::SlideRight:
        EXPECT_LT(view.x, 0);
        break;
      default:
        EXPECT_EQ(view.alpha, 0);  // a cross-fade
    }
    // Brackets the duration to within 20 ms. A 400 ms change must still run at 380 ms and be over
    // at 420 ms; a 300 ms one is looked at after 280 and 320 ms.
    app.engine().advance(c.ms - 20);
    EXPECT_TRUE(scenes.changing());
    app.engine().advance(40);
    EXPECT_FALSE(scenes.changing());
    // Looked up only now, because find works on the current view and the lesson's slide show
    // belongs to the scene just opened.
    if (c.openedSlide) {
      auto* show = app.find<kit::Presentation>();
      ASSERT_NE(show, nullptr);
      EXPECT_EQ(show->slide, c.openedSlide);
    }
  }
}

TEST(ApertureChapter, BackFromTheEndSceneOpensTheBokehSlideWithItsHideButton) {
  LessonApp app;
  app.enter("aperture4");
  app.press(kBackX, kNavY);
  // Long enough for the 400 ms change of scene and for the entrance of the buttons, so the later
  // press on Next is taken by a scene at rest.
  app.engine().advance(1000);
  auto* show = app.find<kit::Presentation>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->background->file(), "images/bokeh.jpg");
  EXPECT_TRUE(show->hideButton->visible);
  EXPECT_NE(app.run("print texts\n").find(app::settings().text("aperture3", 2)), std::string::npos);
  app.press(kNextX, kNavY);
  app.engine().advance(500);
  // The same pointer is read again on purpose: moving from slide 2 to slide 3 stays within the
  // scene, so the slide show object must live on with a new background and without its hide
  // button.
  EXPECT_EQ(show->slide, 3);
  EXPECT_EQ(show->background->file(), "images/aperture.jpg");
  EXPECT_FALSE(show->hideButton->visible);
}

TEST(ApertureChapter, HideAllLeavesTheBokehPhotoAloneWithTheCreditHidden) {
  LessonApp app;
  app.enter("aperture3");
  // Shows that the credit is there before the press; without this, its absence afterwards would
  // prove nothing.
  EXPECT_NE(app.run("print texts\n").find("Photo by Martin Klapetek"), std::string::npos);
  app.press(85, 30);  // the hide button in the screen's corner
  app.engine().advance(300);
  // The whole printout is compared, not searched, so one more visible text or picture of any kind
  // fails the test.
  EXPECT_EQ(app.run("print texts\n"), "text: \"" + app::settings().text("common", 2) + "\"\n");
  EXPECT_EQ(app.run("print images\n"), "image: images/bokeh.jpg\n");
}

TEST(ApertureChapter, TheLessonLoadsTheDemonstrationAhead) {
  LessonApp app;
  app.enter("aperture1");
  // The test never goes to aperture2, so it can only have been loaded by opening aperture1.
  EXPECT_TRUE(app.engine().scenes().isLoaded("aperture2"));
}

// ---- Chapter end ------------------------------------------------------------

TEST(ApertureChapter, TheEndSceneSetsItsFlagAndSavesOnEveryEntry) {
  LessonApp app;
  const std::string record = app.app.documentsDir() + "/history.dat";
  // The scene is entered twice because the flag is already set the second time, and the save and
  // the event must happen all the same.
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    // Removing the record first means that whatever is loaded below was written by this entry and
    // not by the one before.
    fs::remove(record);
    app.enter("aperture4");
    // Must come before the file is read back, so that the check does not run ahead of a save still
    // under way.
    app::finishSaves();
    const Value stored = app::handlejson::loadTable("history.dat", app.app.documentsDir()).value_or(Value());
    EXPECT_EQ(stored.value("aperture1", 0), 1);
    EXPECT_EQ(app::settings().History["aperture1"], 1);
    EXPECT_EQ(kit::getStatusImg("aperture1"), "images/dn.png");
  }
  const auto& events = app.engine().analytics().events();
  // One event for each of the two entries, counted over the whole life of the app.
  EXPECT_EQ(std::count(events.begin(), events.end(), "chapter aperture finished"), 2);
  EXPECT_NE(app.run("print images\n").find("image: images/congrats.jpg"), std::string::npos);
}

TEST(ApertureChapter, TheEndSceneReportsNoEventWithAnalyticsOff) {
  LessonApp app;
  app::settings().ifAnalytics = false;
  // Compared with the count just before the entry rather than with zero, so events from the app's
  // start do not matter.
  const size_t before = app.engine().analytics().events().size();
  app.enter("aperture4");
  EXPECT_EQ(app.engine().analytics().events().size(), before);
  // The analytics setting holds back the event only; the chapter is still marked as finished.
  EXPECT_EQ(app::settings().History["aperture1"], 1);
}

// ---- Viewfinder tab demonstration -------------------------------------------

TEST(ApertureDemonstration, TheReadoutsPhotoAndCaptionFollowTheChosenTab) {
  LessonApp app;
  app.enter("aperture2");
  auto* finder = app.find<kit::ViewFinder>();
  auto* tabs = app.find<engine::TabBar>();
  ASSERT_NE(finder, nullptr);
  ASSERT_NE(tabs, nullptr);
  // Presses the middle of a tab, with the bounds asked from the bar itself, so the test does not
  // depend on the layout. Tabs are numbered from 1.
  auto pressTab = [&](int tab) {
    const engine::Rect r = tabs->tabBounds(tab);
    app.press(r.x + r.w / 2, r.y + r.h / 2);
    app.engine().advance(300);  // past the 150 ms fades
  };
  // Checks both ways: the given photo and caption must be in the printout, and the other three of
  // each must be missing. A photo left behind by an unfinished fade would fail here.
  auto shows = [&](const std::string& photo, int caption) {
    const std::string images = app.run("print images\n"), texts = app.run("print texts\n");
    for (const char* p : {"images/f18.jpg", "images/f56.jpg", "images/f11.jpg", "images/f22.jpg"})
      EXPECT_EQ(images.find(p) != std::string::npos, photo == p) << p;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(texts.find(app::settings().text("aperture2", k)) != std::string::npos, k == caption) << k;
  };
  struct Step {
    int tab;  // 0: as opened
    std::string speed, aperture, photo;
  };
  // Begins with the opening state, presses the tab already on show, which must change nothing,
  // then goes to tab 3 and back to tab 1 to see that the first readouts return.
  for (const Step& step :
       {Step{0, "1/4000", " 2.0", "images/f18.jpg"},
        Step{1, "1/4000", " 2.0", "images/f18.jpg"},  // the tab on show
        Step{3, "1/125", " 11", "images/f11.jpg"}, Step{1, "1/4000", " 2.0", "images/f18.jpg"}}) {
    SCOPED_TRACE("tab " + std::to_string(step.tab));
    if (step.tab) pressTab(step.tab);
    EXPECT_EQ(finder->speed->text(), step.speed);
    EXPECT_EQ(finder->aperture->text(), step.aperture);
    EXPECT_EQ(finder->iso->text(), "100");
    EXPECT_EQ(finder->exposure->text(), "0");
    // Holds for the tabs used above only: 3 has caption 3, while 0 and 1 both show caption 1. A
    // step for another tab needs its own caption here.
    shows(step.photo, step.tab == 3 ? 3 : 1);
  }
}

TEST(ApertureDemonstration, AQuickSecondPressLeavesOnlyTheLastTabShowing) {
  LessonApp app;
  app.enter("aperture2");
  auto* tabs = app.find<engine::TabBar>();
  ASSERT_NE(tabs, nullptr);
  // No time is added between the two presses, so the fade started by tab 2 is still running when
  // tab 4 is released.
  for (int tab : {2, 4}) {
    const engine::Rect r = tabs->tabBounds(tab);
    app.press(r.x + r.w / 2, r.y + r.h / 2);  // the second comes 50 ms into the first fade
  }
  app.engine().advance(300);
  const std::string images = app.run("print images\n");
  EXPECT_NE(images.find("images/f22.jpg"), std::string::npos);
  for (const char* p : {"images/f18.jpg", "images/f56.jpg", "images/f11.jpg"})
    EXPECT_EQ(images.find(p), std::string::npos) << p;
  // The readouts must belong to the last tab too, not only the photo.
  EXPECT_EQ(app.find<kit::ViewFinder>()->speed->text(), "1/30");
}

// ---- Tip pages --------------------------------------------------------------

// A tip page from a data file of its own, in a fresh lessons folder.
struct TipFixture {
  // The folder is there as long as the fixture is, so the fixture has to outlive the app that
  // reads from it.
  TempDir dir;
  TipFixture() {
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before anyone registers scenes from the folder.
    std::ofstream(dir.path() + "/tips.json") << R"({"scenes": [{
      "name": "sample1", "kind": "tip", "back": "menu", "next": "menu", "home": "menu",
      "event": "tip page opened",
      "onEverySlide": [{"file": "images/tips.png", "w": 231, "h": 256, "x": 620, "y": 30}],
      "slides": [{"background": "images/bokeh.jpg", "text": {"x": 40, "y": 100, "w": 400, "h": 300, "size": 26}},
                 {"background": 1}]}]})";
  }
};

TEST(TipPage, ReportsItsEventAndLeadsTheBackKeyToTheStartScreenOnAndroid) {
  for (const std::string platform : {"Android", "Win"}) {
    SCOPED_TRACE(platform);
    // Declared before the app, and so destroyed after it.
    TipFixture tips;
    LessonApp app({.platform = platform});
    scenes::registerLessonScenes(app.engine().scenes(), tips.dir.path());
    app.enter("sample1");
    const auto& events = app.engine().analytics().events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "tip page opened"), 1);
    EXPECT_NE(app.run("print images\n").find("image: images/tips.png"), std::string::npos);

    // The clock is not advanced after the key, which is why the start screen's view can still be
    // caught left of its place.
    app.run("key back\n");
    if (platform == "Android") {
      EXPECT_EQ(app.engine().scenes().current(), "startscreen");
      EXPECT_LT(app.engine().scenes().currentView()->x, 0);  // slides right
    } else {
      EXPECT_EQ(app.engine().scenes().current(), "sample1");  // no key rule on the desktop
    }
  }
}

// ---- Data files -------------------------------------------------------------

TEST(LessonData, BrokenEntriesAreLeftOutAndNamed) {
  // Two of the eight entries are sound. A number as background borrows the picture of the slide
  // with that number, which must exist and have a picture of its own: "chained" points at a slide
  // that borrows itself, "outside" at a slide 2 it does not have. The others fail for having no
  // slides, an unknown kind, no list, and a number where hideButton wants true or false.
  const Value file = Value::parse(R"({"scenes": [
    {"name": "good", "kind": "lesson", "slides": [
      {"background": "images/a.jpg", "credits": [{"text": "Photo by A", "x": 260, "y": 610, "pin": "bottom-right"}]},
      {"background": 1}]},
    {"name": "chained", "kind": "lesson", "slides": [{"background": "images/a.jpg"}, {"background": 1}, {"background": 2}]},
    {"name": "outside", "kind": "lesson", "slides": [{"background": 2}]},
    {"name": "empty", "kind": "lesson", "slides": []},
    {"name": "strange", "kind": "poster", "slides": [{"background": "images/a.jpg"}]},
    {"name": "end", "kind": "chapterEnd", "flag": "x1"},
    {"name": "flagged", "kind": "lesson", "slides": [{"background": "images/a.jpg", "hideButton": 1}]},
    {"name": "odd", "kind": "chapterEnd", "flag": "x1", "list": "basics1", "back": "good", "backSlide": 1e300}
  ]})");
  const lessons::ParseResult parsed = lessons::parseSlideScenes(file);
  ASSERT_EQ(parsed.scenes.size(), 2u);
  EXPECT_EQ(parsed.scenes[0].name, "good");
  // A number beyond any slide reads as the last one the field allows.
  EXPECT_EQ(parsed.scenes[1].name, "odd");
  // 1e300 fits no int, so it has to be limited before it is converted; the limit is 1000.
  EXPECT_EQ(parsed.scenes[1].backSlide, 1000);
  EXPECT_EQ(parsed.errors.size(), 6u);
  // Errors come in the order of the entries, and "odd" after it adds none, so the last one must
  // name "flagged".
  EXPECT_NE(parsed.errors.back().find("flagged"), std::string::npos) << parsed.errors.back();
  const lessons::Pin pin = parsed.scenes[0].slides[0].credits[0].pin;
  // "bottom-right" reads as -1 on both axes.
  EXPECT_EQ(pin.x, -1);
  EXPECT_EQ(pin.y, -1);
  // A file whose top level is not an object gives one error for the whole file instead of one for
  // each entry.
  EXPECT_EQ(lessons::parseSlideScenes(Value::parse("[1, 2]")).errors.size(), 1u);
}

// Parses without exceptions: a file that is missing or malformed gives a discarded value, for
// which is_object() is false.
Value readJson(const fs::path& file) {
  std::ifstream in(file);
  return Value::parse(in, nullptr, false);
}

TEST(LessonData, EveryFileNamesOnlyShippedPicturesAndExistingStrings) {
  const fs::path source = LUMENARY_SOURCE_DIR;
  const Value manifest = readJson(source / "artwork/manifest.json");
  const Value english = readJson(source / "strings/en.json");
  ASSERT_TRUE(manifest.is_object());
  ASSERT_TRUE(english.is_object());

  LessonApp app;  // for the scene names and for measuring the English texts
  const auto& scenes = app.engine().scenes();
  const app::Settings& s = app::settings();

  int files = 0;
  for (const auto& entry : fs::directory_iterator(source / "scenes/lessons/data")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const lessons::ParseResult parsed = lessons::parseSlideScenes(readJson(entry.path()));
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    for (const lessons::SlideSceneDef& scene : parsed.scenes) {
      SCOPED_TRACE(scene.name);
      for (const std::string& file : lessons::picturesOf(scene)) EXPECT_TRUE(manifest.contains(file)) << file;
      // An empty link means that the scene does not set it, and passes; any other must name a
      // registered scene.
      for (const std::string& link :
           {scene.back, scene.next, scene.home, scene.list, scene.loadAhead, scene.tryIt})
        EXPECT_TRUE(link.empty() || scenes.hasScene(link)) << link;
      // A chapter end is checked for its flag and then skipped, as the string and slide checks
      // below apply to lessons and tip pages.
      if (scene.kind == lessons::SceneKind::ChapterEnd) {
        EXPECT_NE(std::find(app::chapterFlags().begin(), app::chapterFlags().end(), scene.flag),
                  app::chapterFlags().end())
            << scene.flag;
        continue;
      }
      // Has to be an ASSERT before the lookup, since indexing a constant JSON object with a key it
      // lacks is undefined.
      ASSERT_TRUE(english.contains(scene.name));
      // Every slide needs an entry, even one without a text box, because strings are found by
      // slide number.
      EXPECT_EQ(english[scene.name].size(), scene.slides.size());

      for (size_t k = 0; k < scene.slides.size(); ++k) {
        const lessons::SlideDef& slide = scene.slides[k];
        SCOPED_TRACE("slide " + std::to_string(k + 1));
        // A picture missing from the manifest reads as 0 by 0, so it shows up as a size mismatch
        // and not as an exception.
        for (const lessons::PictureDef& p : slide.pictures) {
          // Pictures are placed at the size the artwork is drawn for.
          const Value size = manifest.value(p.file, Value::array({0, 0}));
          EXPECT_EQ(Value::array({p.w, p.h}), Value::array({size[0], size[1]})) << p.file;
        }
        if (!slide.text) continue;
        // Strings are numbered from 1 and k counts from 0.
        const std::string& text = s.translations.get("en", scene.name, static_cast<int>(k) + 1);
        // Wrapped at the box's width, so the height grows with the number of lines and is what
        // must stay within the box.
        const engine::Rect laid = app.engine().measureText(text, s.TrbFont, slide.text->size, slide.text->w);
        EXPECT_LE(laid.h, slide.text->h) << text;
      }
    }
  }
  // An empty data folder would otherwise pass without checking anything.
  EXPECT_GT(files, 0);
}

// Every translated slide text fits its box at the language's font scale.
TEST(LessonData, EveryLanguageFitsItsTextBoxes) {
  const fs::path source = LUMENARY_SOURCE_DIR;
  LessonApp app;
  const app::Settings& s = app::settings();
  for (const std::string& lang : app::languageCodes()) {
    SCOPED_TRACE(lang);
    // Must precede the measuring, as the chosen language can change which fonts the text is
    // measured with.
    app.engine().fonts().setLanguage(lang);
    const float scale = static_cast<float>(app::fontScales().at(lang));
    for (const auto& entry : fs::directory_iterator(source / "scenes/lessons/data")) {
      if (entry.path().extension() != ".json") continue;
      // The loop binds to a member of the temporary result, which keeps the whole result alive
      // until the loop ends.
      for (const lessons::SlideSceneDef& scene : lessons::parseSlideScenes(readJson(entry.path())).scenes) {
        for (size_t k = 0; k < scene.slides.size(); ++k) {
          const lessons::SlideDef& slide = scene.slides[k];
          if (!slide.text) continue;
          const std::string& text = s.translations.get(lang, scene.name, static_cast<int>(k) + 1);
          // The scale applies to the font size but not to the box: at a scale of 0.9, text of size
          // 20 would be measured at 18 in the same width.
          const engine::Rect laid =
              app.engine().measureText(text, s.TrbFont, slide.text->size * scale, slide.text->w);
          EXPECT_LE(laid.h, slide.text->h) << scene.name << " slide " << k + 1 << ": " << text;
        }
      }
    }
  }
  app.engine().fonts().setLanguage("en");
}

}  // namespace
}  // namespace lumenary::testing

namespace lumenary::testing {
namespace {

// Every readout the viewfinder demonstrations show is drawn in the segment
// face, and a character that face lacks (the slash of "1/125") must come from
// a fallback rather than show as a box.
TEST(ViewFinder, EveryReadoutCharacterHasAGlyph) {
  StartedApp started;
  auto& fonts = started.engine().fonts();
  auto vf = kit::newViewFinder();
  // Starts with the readouts a new viewfinder shows before any demonstration changes them.
  std::vector<std::string> texts{vf->speed->text(), vf->aperture->text(), vf->exposure->text(),
                                 vf->iso->text()};
  // Adds what each demonstration can put in the readouts. The fields are optional, and one that is
  // not set adds nothing.
  for (const auto& demo :
       {lessons::aperture2Demo(), lessons::shutter2Demo(), lessons::focal2Demo(), lessons::focal4Demo()}) {
    if (demo.initialAperture) texts.push_back(*demo.initialAperture);
    for (const auto& tab : demo.tabs)
      for (const auto& t : {tab.speed, tab.aperture, tab.iso})
        if (t) texts.push_back(*t);
  }
  // The viewfinder itself gives four texts, so passing this takes at least seven from the
  // demonstrations.
  ASSERT_GT(texts.size(), 10u);
  for (const char* family : {"DS-Digital", "DS-Digital-Italic"}) {
    for (const auto& text : texts) {
      std::size_t i = 0;
      while (i < text.size()) {
        // decodeUtf8 moves i past the character it reads; nothing else advances the loop.
        const char32_t cp = engine::decodeUtf8(text, i);
        // Spaces, such as the one leading " 2.0", have nothing to draw and are skipped.
        if (cp > 0x20) {
          EXPECT_TRUE(fonts.drawsGlyph(family, cp))
              << family << " \"" << text << "\" U+" << std::hex << static_cast<std::uint32_t>(cp);
        }
      }
    }
  }
  // The segment face itself draws the digits; the slash comes from a fallback.
  EXPECT_EQ(fonts.faceFor("DS-Digital", U'1'), 0);
  // Face 0 is the family's own and higher numbers are its fallbacks, so this shows that the glyph
  // check above really passes through a fallback.
  EXPECT_GT(fonts.faceFor("DS-Digital", U'/'), 0);
}

}  // namespace
}  // namespace lumenary::testing
