// The exposure triangle chapter: the demonstration's offset and verdict for
// every stop of each setting and the filter, its steppers at their limits,
// reset and re-entry, the chapter's navigation map and its end scene's flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "controls/on_off_switch.h"
#include "controls/stepper.h"
#include "handlejson.h"
#include "history.h"
#include "lessons/exptrg2.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

using engine::DisplayObject;
using engine::Effect;
using engine::Group;
using engine::ImageObject;
using engine::TextObject;
namespace lessons = scenes::lessons;

struct ChapterApp : StartedApp {
  explicit ChapterApp(HeadlessOptions opts = {})
      : StartedApp(std::move(opts), [](engine::SceneManager& scenes) {
          for (const char* name : {"menu", "startscreen"})
            if (!scenes.hasScene(name))
              scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
        }) {}

  // Opens a scene without any transition, then runs one second of engine time so that later
  // touches find the buttons at rest. Tests also call it for the scene that is already open, and
  // rely on getting that scene back in its opening state.
  void enter(const std::string& scene, Value params = Value::object()) {
    engine().scenes().gotoScene(scene, {Effect::None, 0, std::move(params)});
    engine().advance(1000);  // the buttons' entrance animations end
  }
  // A touch of 50 ms followed by 20 ms for its effects. When the press starts a scene change, that
  // change is still running on return, although current() already names the target.
  void press(float x, float y) {
    engine().touch(engine::TouchPhase::Began, x, y);
    engine().advance(50);
    engine().touch(engine::TouchPhase::Ended, x, y);
    engine().advance(20);
  }
  // Looked up on each call, so it follows scene changes. Fetch it again after enter() instead of
  // keeping the reference.
  Group& view() { return *engine().scenes().currentView(); }
};

// Walks the tree depth first and records a node before its children. A matching group is still
// searched, so nested matches are found as well.
template <class T>
void collect(DisplayObject& node, std::vector<T*>& out) {
  if (auto* hit = dynamic_cast<T*>(&node)) out.push_back(hit);
  if (auto* group = dynamic_cast<Group*>(&node))
    for (const auto& child : group->children()) collect(*child, out);
}

// The result is in tree order and includes the view itself if it is a T. The pointers stay owned
// by their groups, so they must not outlive the scene.
template <class T>
std::vector<T*> all(Group& view) {
  std::vector<T*> out;
  collect(view, out);
  return out;
}

// ---- Demonstration ------------------------------------------------------------

// Centres of the steppers' halves and of the switch, reset and nav buttons.
struct StepperPlace {
  // The top left corner of a stepper's content bounds. The limit test finds its stepper by
  // comparing these numbers exactly, so they must match the layout and not merely land a touch on
  // it.
  float left, top;
};
constexpr StepperPlace kShutterStepper{47, 453}, kApertureStepper{346, 453}, kIsoStepper{199, 191};
// The halves' centres lie 25 and 76 units right of the corner and 25 below it. For the shutter,
// minus is touched at (72, 478) and plus at (123, 478).
void pressStepper(ChapterApp& app, StepperPlace s, bool plus) {
  app.press(s.left + (plus ? 76 : 25), s.top + 25);
}
void pressSwitch(ChapterApp& app) { app.press(344 + 25, 25 + 15); }
void pressReset(ChapterApp& app) { app.press(20 + 51, 25 + 23); }

// What the demonstration shows: the texts at their places and the lit lamps.
struct Shown {
  std::string offset, verdict, shutter, aperture, iso;
  // The order is shutter, aperture, ISO, the same as in lamps(). A column without a lit lamp holds
  // -1, which no expected position gives.
  std::vector<float> litLampCentres;  // y of the lit shutter, aperture and ISO lamps
  // Compares the lamp centres exactly as floats. That works because the expected centres are whole
  // numbers.
  bool operator==(const Shown&) const = default;
};

// GoogleTest uses this operator to print both sides of a failed comparison, so a mismatch reads as
// settings and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  out << s.offset << " | " << s.verdict << " | " << s.shutter << " " << s.aperture << " ISO " << s.iso
      << " | lamps";
  for (float y : s.litLampCentres) out << " " << y;
  return out;
}

// Finds a text by where its centre lies, within one unit on both axes, so it works whatever the
// text says and however wide it is. If nothing is there, "(none)" makes the comparison fail with a
// readable message.
std::string textCentredAt(Group& view, float x, float y) {
  for (TextObject* t : all<TextObject>(view)) {
    const engine::Rect r = t->contentBounds();
    if (std::abs(r.x + r.w / 2 - x) < 1 && std::abs(r.y + r.h / 2 - y) < 1) return t->text();
  }
  return "(none)";
}

// A lamp counts as lit when it shows the picture images/ons.png, and its column is told by its
// horizontal centre. The first match in tree order gives the height.
float litLampY(Group& view, float columnX) {
  for (ImageObject* i : all<ImageObject>(view)) {
    const engine::Rect r = i->contentBounds();
    if (i->file() == "images/ons.png" && std::abs(r.x + r.w / 2 - columnX) < 1) return r.y + r.h / 2;
  }
  return -1;
}

// The initialisers must keep the order of Shown's members. Five of them are strings, so two
// swapped places would still compile.
Shown shown(ChapterApp& app) {
  Group& v = app.view();
  return {textCentredAt(v, 246, 340), textCentredAt(v, 246, 413),
          textCentredAt(v, 99, 438),  textCentredAt(v, 393, 438),
          textCentredAt(v, 246, 176), {litLampY(v, 573), litLampY(v, 727), litLampY(v, 876)}};
}

// Lamp centres of the columns, for a shutter, aperture and ISO position.
std::vector<float> lamps(int s, int a, int i) {
  // Positions count from 1 at the top of each column, up to 17 for the shutter, 5 for the aperture
  // and 7 for ISO. The metered setting (11, 2, 3) gives 151 + 21 * 10 = 361, 158 + 80 = 238 and
  // 158 + 54 * 2 = 266.
  return {151.f + 21 * (s - 1), 158.f + 80 * (a - 1), 158.f + 54 * (i - 1)};
}

TEST(ExposureTriangle, OpensAtTheMeteredSettingWithTheOffsetAndVerdictOnTop) {
  ChapterApp app;
  app.enter("exptrg2");
  EXPECT_EQ(shown(app), (Shown{"0", "Correct Exposure", "1/30", "f8", "400", lamps(11, 2, 3)}));
  const auto& children = app.view().children();
  // Stops the test before the index size() - 2 below could wrap round on a view with fewer than
  // two children.
  ASSERT_GE(children.size(), 2u);
  // The verdict must be the last child and the offset the one before it. The next test also takes
  // the verdict from the last place, so adding anything after it in the scene breaks both.
  auto* verdict = dynamic_cast<TextObject*>(children.back().get());
  auto* offset = dynamic_cast<TextObject*>(children[children.size() - 2].get());
  ASSERT_TRUE(verdict && offset);
  EXPECT_EQ(offset->text(), "0");
  EXPECT_EQ(verdict->text(), "Correct Exposure");
  EXPECT_EQ(offset->fontSize(), 50);
  EXPECT_EQ(verdict->fontSize(), 19);
  auto* filter = all<engine::OnOffSwitch>(app.view()).front();
  EXPECT_FALSE(filter->isOn());
  EXPECT_NE(app.run("print texts\n").find("text: \"4 Stop ND filter\""), std::string::npos);
}

// The verdict sits in the gap below the gauge's open end, between the
// shutter and aperture cards and above the triangle's base, whatever it says;
// the filter's label sits inside the plate round its switch.
TEST(ExposureTriangle, TheVerdictAndTheFilterLabelKeepClearOfTheOutlines) {
  ChapterApp app;
  app.enter("exptrg2");
  // Edges count as inside, so a text that just touches a limit passes.
  const auto inside = [](const engine::Rect& r, float left, float top, float right, float bottom) {
    return r.x >= left && r.y >= top && r.x + r.w <= right && r.y + r.h <= bottom;
  };
  // Read afresh for each check, because the bounds change with the words. A last child that is not
  // a text yields a default rectangle instead of a null dereference.
  const auto verdict = [&] {
    auto* t = dynamic_cast<TextObject*>(app.view().children().back().get());
    return t ? t->contentBounds() : engine::Rect{};
  };
  // The gauge's ends reach down to y 378, the cards begin at x 166 and 329
  // from y 392, the triangle's base is at 446.
  EXPECT_TRUE(inside(verdict(), 166, 379, 329, 444)) << "Correct Exposure";
  pressStepper(app, kShutterStepper, true);
  EXPECT_EQ(shown(app).verdict, "Under Exposed");
  EXPECT_TRUE(inside(verdict(), 166, 379, 329, 444)) << "Under Exposed";
  pressStepper(app, kShutterStepper, false);
  // The first minus press only returns to the metered setting and the second goes one stop beyond
  // it, so the offset runs -1, 0, +1.
  pressStepper(app, kShutterStepper, false);
  EXPECT_EQ(shown(app).verdict, "Over Exposed");
  EXPECT_TRUE(inside(verdict(), 166, 379, 329, 444)) << "Over Exposed";
  for (TextObject* t : all<TextObject>(app.view()))
    if (t->text() == "4 Stop ND filter") {
      EXPECT_TRUE(inside(t->contentBounds(), 262, 58, 430, 94));
    }
}

// Every stop of each setting, walked one press at a time from the metered
// setting, and the filter on top of a setting.
TEST(ExposureTriangle, EachStopMovesTheOffsetLampAndValue) {
  // The first three values index places[] and position[] below, so their order must match those
  // arrays. Filter comes last because it has no entry in either.
  enum Control { Shutter, Aperture, Iso, Filter };
  struct Case {
    Control control;
    int presses;  // signed: plus presses, or minus presses when negative
    std::string value;
    std::string offset, verdict;
  };
  // A plus press on the shutter or aperture takes one stop off the offset, and one on ISO adds a
  // stop. Counted from positions 11, 2 and 3, the rows reach both ends of each scale. The filter
  // rows hold the switch's state in place of a value, and their second press undoes the first.
  const Case cases[] = {
      {Shutter, -10, "30", "+10", "Over Exposed"},   {Shutter, -9, "16", "+9", "Over Exposed"},
      {Shutter, -8, "8", "+8", "Over Exposed"},      {Shutter, -7, "4", "+7", "Over Exposed"},
      {Shutter, -6, "2", "+6", "Over Exposed"},      {Shutter, -5, "1", "+5", "Over Exposed"},
      {Shutter, -4, "1/2", "+4", "Over Exposed"},    {Shutter, -3, "1/4", "+3", "Over Exposed"},
      {Shutter, -2, "1/8", "+2", "Over Exposed"},    {Shutter, -1, "1/15", "+1", "Over Exposed"},
      {Shutter, 1, "1/60", "-1", "Under Exposed"},   {Shutter, 2, "1/125", "-2", "Under Exposed"},
      {Shutter, 3, "1/250", "-3", "Under Exposed"},  {Shutter, 4, "1/500", "-4", "Under Exposed"},
      {Shutter, 5, "1/1000", "-5", "Under Exposed"}, {Shutter, 6, "1/2000", "-6", "Under Exposed"},
      {Aperture, -1, "f5.6", "+1", "Over Exposed"},  {Aperture, 1, "f11", "-1", "Under Exposed"},
      {Aperture, 2, "f16", "-2", "Under Exposed"},   {Aperture, 3, "f22", "-3", "Under Exposed"},
      {Iso, -2, "100", "-2", "Under Exposed"},       {Iso, -1, "200", "-1", "Under Exposed"},
      {Iso, 1, "800", "+1", "Over Exposed"},         {Iso, 2, "1600", "+2", "Over Exposed"},
      {Iso, 3, "3200", "+3", "Over Exposed"},        {Iso, 4, "6400", "+4", "Over Exposed"},
      {Filter, 1, "on", "-4", "Under Exposed"},      {Filter, 2, "off", "0", "Correct Exposure"},
  };
  ChapterApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " " + std::to_string(c.presses) + " -> " + c.value);
    // Each case starts again from the metered setting. Without this the presses of earlier cases
    // would add up.
    app.enter("exptrg2");
    const StepperPlace places[] = {kShutterStepper, kApertureStepper, kIsoStepper};
    for (int k = 0; k < std::abs(c.presses); ++k) {
      if (c.control == Filter)
        pressSwitch(app);
      else
        pressStepper(app, places[c.control], c.presses > 0);
    }
    int position[] = {11, 2, 3};  // shutter, aperture, ISO
    // Moves only the lamp of the control under test: ten minus presses on the shutter give
    // position 11 - 10 = 1 and so a lamp at y 151. The filter is left out because its index 3 lies
    // past the end of the array.
    if (c.control != Filter) position[c.control] += c.presses;
    // Starts from the opening values and then replaces just the one that was changed, so the
    // comparison also proves that the other two values and lamps stayed put.
    Shown expected{c.offset, c.verdict, "1/30", "f8", "400", lamps(position[0], position[1], position[2])};
    if (c.control == Shutter) expected.shutter = c.value;
    if (c.control == Aperture) expected.aperture = c.value;
    if (c.control == Iso) expected.iso = c.value;
    EXPECT_EQ(shown(app), expected);
    if (c.control == Filter) {
      EXPECT_EQ(all<engine::OnOffSwitch>(app.view()).front()->isOn(), c.value == "on");
    }
  }
}

TEST(ExposureTriangle, SettingsAddUpToTheirExtremesAndTheFilterBalancesFourStops) {
  ChapterApp app;
  app.enter("exptrg2");
  // Four stops of ISO, from 400 to 6400, give +4, which the filter's -4 then brings back to 0.
  for (int k = 0; k < 4; ++k) pressStepper(app, kIsoStepper, true);
  EXPECT_EQ(shown(app).offset, "+4");
  pressSwitch(app);
  EXPECT_EQ(shown(app).offset, "0");
  EXPECT_EQ(shown(app).verdict, "Correct Exposure");

  // Darkest: 1/2000, f22, ISO 100 and the filter.
  for (int k = 0; k < 6; ++k) pressStepper(app, kShutterStepper, true);
  for (int k = 0; k < 3; ++k) pressStepper(app, kApertureStepper, true);
  // ISO still stands at 6400 from the first part, so six presses are needed to go from position 7
  // to 1. The sum is then -6 for the shutter, -3 for the aperture, -2 for ISO and -4 for the
  // filter, which makes -15.
  for (int k = 0; k < 6; ++k) pressStepper(app, kIsoStepper, false);
  EXPECT_EQ(shown(app), (Shown{"-15", "Under Exposed", "1/2000", "f22", "100", lamps(17, 5, 1)}));

  // Brightest: 30 s, f5.6, ISO 6400 without the filter.
  pressSwitch(app);
  // Goes on from the darkest setting, so each count is the whole length of a scale: 16, 4 and 6
  // presses. The sum is +10 for the shutter, +1 for the aperture and +4 for ISO, which makes +15.
  for (int k = 0; k < 16; ++k) pressStepper(app, kShutterStepper, false);
  for (int k = 0; k < 4; ++k) pressStepper(app, kApertureStepper, false);
  for (int k = 0; k < 6; ++k) pressStepper(app, kIsoStepper, true);
  EXPECT_EQ(shown(app), (Shown{"+15", "Over Exposed", "30", "f5.6", "6400", lamps(1, 1, 7)}));
}

TEST(ExposureTriangle, AStepperAtItsLimitChangesNothingAndReportsNothing) {
  struct Case {
    const char* what;
    StepperPlace place;
    bool plus;
    // Counted from the metered positions 11, 2 and 3. The shutter, for example, has 17 - 11 = 6
    // presses up and 11 - 1 = 10 down.
    int pressesToLimit;
  };
  const Case cases[] = {
      {"shutter past 1/2000", kShutterStepper, true, 6}, {"shutter past 30", kShutterStepper, false, 10},
      {"aperture past f22", kApertureStepper, true, 3},  {"aperture past f5.6", kApertureStepper, false, 1},
      {"ISO past 6400", kIsoStepper, true, 4},           {"ISO past 100", kIsoStepper, false, 2},
  };
  ChapterApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.enter("exptrg2");
    for (int k = 0; k < c.pressesToLimit; ++k) pressStepper(app, c.place, c.plus);
    const Shown atLimit = shown(app);
    auto* scene = dynamic_cast<lessons::ExposureTriangleScene*>(app.engine().scenes().currentScene());
    ASSERT_NE(scene, nullptr);
    // The scene's own setting is compared as well as the display, so a change that failed to reach
    // the screen would still be noticed.
    const lessons::ExposureSetting before = scene->setting();
    // Held at the limit, the stepper keeps its resting look.
    const float x = c.place.left + (c.plus ? 76 : 25), y = c.place.top + 25;
    // The touch is sent by hand and not through press(), because the stepper's frame has to be
    // read while the finger is still down.
    app.engine().touch(engine::TouchPhase::Began, x, y);
    app.engine().advance(20);
    engine::Stepper* stepper = nullptr;
    for (engine::Stepper* st : all<engine::Stepper>(app.view()))
      if (st->contentBounds().x == c.place.left && st->contentBounds().y == c.place.top) stepper = st;
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->frame(), 1);
    app.engine().touch(engine::TouchPhase::Ended, x, y);
    app.engine().advance(20);
    EXPECT_EQ(scene->setting(), before);
    EXPECT_EQ(shown(app), atLimit);
    // The way back counts from the limit, not from beyond it.
    pressStepper(app, c.place, !c.plus);
    // Had the extra press been counted, this one would only lead back to the limit. With the
    // shutter at 17, a hidden 18 would return to 17 and the offset would still read -6.
    EXPECT_NE(shown(app).offset, atLimit.offset);
  }
}

TEST(ExposureTriangle, ResetAndReEntryRestoreTheOpeningState) {
  const Shown opening{"0", "Correct Exposure", "1/30", "f8", "400", lamps(11, 2, 3)};
  ChapterApp app;
  app.enter("exptrg2");
  pressStepper(app, kShutterStepper, true);
  pressStepper(app, kApertureStepper, false);
  pressStepper(app, kIsoStepper, true);
  pressSwitch(app);
  // Makes sure there is something to reset. One stop less from the shutter, one more each from
  // aperture and ISO, and four less from the filter leave the offset at -3.
  ASSERT_NE(shown(app), opening);
  pressReset(app);
  EXPECT_EQ(shown(app), opening);
  EXPECT_FALSE(all<engine::OnOffSwitch>(app.view()).front()->isOn());
  // The steppers count from the metered setting again.
  pressStepper(app, kShutterStepper, true);
  // If reset restored the texts but not the stepper's own count, this press would go on from 1/60
  // and show 1/125.
  EXPECT_EQ(shown(app).shutter, "1/60");
  EXPECT_EQ(shown(app).offset, "-1");

  pressSwitch(app);
  // The scene is left one stop down with the filter on, at -5, so any state surviving the visit to
  // the other scene would show on return.
  app.enter("exptrg3");
  app.enter("exptrg2");
  EXPECT_EQ(shown(app), opening);
  EXPECT_FALSE(all<engine::OnOffSwitch>(app.view()).front()->isOn());
}

// ---- Navigation ---------------------------------------------------------------

TEST(ExposureTriangleChapter, EveryMoveLeadsWhereItShouldWithItsEffectAndDuration) {
  constexpr float kNextX = 860, kBackX = 760, kHomeX = 100, kNavY = 565;
  struct Case {
    std::string from;
    // Zero opens the scene without a slide parameter, which suits the scenes entered here that are
    // not slide lessons.
    int fromSlide;
    float x, y;
    std::string to;
    Effect effect;
    double ms;
    int openedSlide;  // 0: not a lesson
  };
  // Going forward opens a lesson on its first slide, while going back opens it on its last:
  // exptrg1 on 8 and exptrg3 on 6. The demonstration has its buttons at other places than the
  // lessons, hence the coordinates written out in its two rows.
  const Case cases[] = {
      {"exptrg1", 1, kBackX, kNavY, "menu", Effect::SlideRight, 400, 0},
      {"exptrg1", 8, kNextX, kNavY, "exptrg2", Effect::SlideLeft, 400, 0},
      {"exptrg1", 4, kHomeX, kNavY, "menu", Effect::CrossFade, 300, 0},
      {"exptrg2", 0, 147, 597, "exptrg1", Effect::SlideRight, 400, 8},
      {"exptrg2", 0, 243, 597, "exptrg3", Effect::SlideLeft, 400, 1},
      {"exptrg3", 1, kBackX, kNavY, "exptrg2", Effect::SlideRight, 400, 0},
      {"exptrg3", 6, kNextX, kNavY, "exptrg4", Effect::SlideLeft, 400, 0},
      {"exptrg3", 3, kHomeX, kNavY, "menu", Effect::CrossFade, 300, 0},
      {"exptrg4", 0, kBackX, kNavY, "exptrg3", Effect::SlideRight, 400, 6},
      {"exptrg4", 0, kNextX, kNavY, "menu", Effect::SlideLeft, 400, 0},
  };
  ChapterApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " slide " + std::to_string(c.fromSlide) + " -> " + c.to);
    app.enter(c.from, c.fromSlide ? Value{{"slide", c.fromSlide}} : Value::object());
    app.engine().touch(engine::TouchPhase::Began, c.x, c.y);
    app.engine().advance(50);
    // No time passes after the release, unlike in press(), so the checks below see the incoming
    // view at its starting place, before the transition has moved or faded it.
    app.engine().touch(engine::TouchPhase::Ended, c.x, c.y);
    auto& scenes = app.engine().scenes();
    ASSERT_EQ(scenes.current(), c.to);
    ASSERT_TRUE(scenes.changing());
    const Group& view = *scenes.currentView();
    if (c.effect == Effect::SlideLeft) {
      EXPECT_GT(view.x, 0);  // enters from the right
    } else if (c.effect == Effect::SlideRight) {
      EXPECT_LT(view.x, 0);
    } else {
      EXPECT_EQ(view.alpha, 0);  // a cross-fade
    }
    // Brackets the duration to within 20 ms on either side. A 400 ms move must still be running
    // after 380 ms and be over after 420 ms.
    app.engine().advance(c.ms - 20);
    EXPECT_TRUE(scenes.changing());
    app.engine().advance(40);
    EXPECT_FALSE(scenes.changing());
    if (c.openedSlide) {
      const auto show = all<kit::Presentation>(app.view());
      ASSERT_FALSE(show.empty());
      EXPECT_EQ(show.front()->slide, c.openedSlide);
    }
  }
}

TEST(ExposureTriangleChapter, TheDemonstrationsButtonsKeepToTheScreensLowerLeftCorner) {
  // A wider screen (Ox < 0) and a taller one (Oy < 0).
  for (const auto& [w, h] : {std::pair{1200, 640}, std::pair{960, 760}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ChapterApp app({.width = w, .height = h});
    const float ox = app::settings().Ox, oy = app::settings().Oy;
    // Guards the test itself: with both offsets at zero the buttons would sit at their usual
    // places and nothing about the corner would be tested.
    ASSERT_LT(std::min(ox, oy), 0);
    for (const auto& [x, target] : {std::pair{243.f, "exptrg3"}, std::pair{147.f, "exptrg1"}}) {
      app.enter("exptrg2");
      // A negative Ox moves the touch left and a negative Oy moves it down. With an Ox of -120,
      // for example, the button at 243 is touched at 123.
      app.press(x + ox, 597 - oy);
      EXPECT_EQ(app.engine().scenes().current(), target);
    }
  }
}

TEST(ExposureTriangleChapter, TheLessonLoadsTheDemonstrationAheadAndTheChartSlideHasNoText) {
  ChapterApp app;
  app.enter("exptrg1", Value{{"slide", 7}});
  // The demonstration must be loaded while the lesson is still on slide 7, before anything has
  // opened it.
  EXPECT_TRUE(app.engine().scenes().isLoaded("exptrg2"));
  const std::string texts = app.run("print texts\n");
  // The translations hold a text under number 7 too, and the check is that the slide does not show
  // it.
  EXPECT_EQ(texts.find(app::settings().text("exptrg1", 7)), std::string::npos);
  const std::string images = app.run("print images\n");
  EXPECT_NE(images.find("image: images/blurabstract.jpg"), std::string::npos);
  EXPECT_NE(images.find("image: images/stops.png"), std::string::npos);
}

TEST(ExposureTriangleChapter, TheEndSceneSetsTheChapterFlagAndSavesIt) {
  ChapterApp app;
  app.enter("exptrg4");
  // Must come before the file is read, so that the save started by the scene is on disk by then.
  app::finishSaves();
  const Value stored = app::handlejson::loadTable("history.dat", app.app.documentsDir()).value_or(Value());
  EXPECT_EQ(stored.value("exptrg1", 0), 1);
  EXPECT_EQ(app::settings().History["exptrg1"], 1);
  const auto& events = app.engine().analytics().events();
  // The count must be exactly one, so an event sent twice fails just like a missing one.
  EXPECT_EQ(std::count(events.begin(), events.end(), "chapter exposure triangle finished"), 1);
  EXPECT_NE(app.run("print images\n").find("image: images/congrats.jpg"), std::string::npos);
}

}  // namespace
}  // namespace lumenary::testing
