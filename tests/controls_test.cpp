// Contracts of the controls: what each reports for the touches users make,
// and what it shows meanwhile.
#include "controls/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

using namespace lumenary::engine;
using lumenary::testing::HeadlessApp;

namespace {

struct Step {
  TouchPhase phase;
  float x, y;
};

// No time passes between the steps. Tests that depend on the speed of the finger send their
// touches one by one and advance the clock in between.
void play(Engine& engine, const std::vector<Step>& steps) {
  for (const Step& s : steps) engine.touch(s.phase, s.x, s.y);
}

constexpr TouchPhase kDown = TouchPhase::Began, kMove = TouchPhase::Moved, kUp = TouchPhase::Ended;

// A button at (100, 100), 100 by 50.
struct ButtonFixture {
  // Must stay the first member: members are initialised in order of declaration, and the button
  // below is created inside this app's stage.
  HeadlessApp app;
  int presses = 0, releases = 0;
  // The handlers hold the address of this fixture, so it must not be copied or moved once built.
  PushButton* button = app.engine().stage().sceneLayer().add<PushButton>(
      PushButtonOptions{.left = 100,
                        .top = 100,
                        .width = 100,
                        .height = 50,
                        .defaultFile = "images/default.png",
                        .overFile = "images/pressed.png",
                        .label = "OK",
                        .onPress = [this]() { ++presses; },
                        .onRelease = [this]() { ++releases; }});
};

// A press counts as soon as the finger lands on the button, a release only if the finger also
// lifts on it. That is why sliding off gives one press and no release.
TEST(PushButton, ActsOnlyOnReleaseInsideAndShowsThePressedPictureWhileTheFingerIsOnIt) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // Needs one entry per step, since the loop reads both lists with the same index.
    std::vector<bool> pressedAfterEach;
    int presses, releases;
  };
  // The button covers x 100 to 200 and y 100 to 150, so (190, 140) is back on it while (250, 120)
  // is off its right side.
  const Case cases[] = {
      {"tap", {{kDown, 150, 120}, {kUp, 150, 120}}, {true, false}, 1, 1},
      {"release outside", {{kDown, 150, 120}, {kUp, 300, 300}}, {true, false}, 1, 0},
      {"slide off then release",
       {{kDown, 150, 120}, {kMove, 250, 120}, {kUp, 250, 120}},
       {true, false, false},
       1,
       0},
      {"slide off and back",
       {{kDown, 150, 120}, {kMove, 250, 120}, {kMove, 190, 140}, {kUp, 190, 140}},
       {true, false, true, false},
       1,
       1},
      {"began elsewhere, ends on it",
       {{kDown, 300, 300}, {kMove, 150, 120}, {kUp, 150, 120}},
       {false, false, false},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case, so the counters start at zero and no touch carries over.
    ButtonFixture f;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // Sent singly so that the pressed look can be read between steps; playing the whole list
      // would show only the final state.
      play(f.app.engine(), {c.steps[i]});
      EXPECT_EQ(f.button->pressed(), c.pressedAfterEach[i]) << "after step " << i;
    }
    EXPECT_EQ(f.presses, c.presses);
    EXPECT_EQ(f.releases, c.releases);
  }
}

TEST(PushButton, DisabledTakesNoTouchAndLetsThemThrough) {
  ButtonFixture f;
  int beneath = 0;
  auto* under = f.app.engine().stage().sceneLayer().add<RectObject>(400, 400);
  // Returning true marks the touch as handled. Each event raises the count, so one tap that gets
  // through gives 2, the down and the up.
  under->onTouch([&](DisplayObject&, const TouchEvent&) { return ++beneath, true; });
  // The rectangle was added later and covers the button. Without this it would take the touches
  // whether or not the button was enabled, and the test would prove nothing.
  f.button->toFront();
  f.button->setEnabled(false);
  play(f.app.engine(), {{kDown, 150, 120}, {kUp, 150, 120}});
  EXPECT_EQ(f.releases, 0);
  EXPECT_EQ(beneath, 2);
}

ImageSheet stepperSheet() {
  return {"images/onoff.png",
          {{0, 200, 102, 50}, {0, 150, 102, 50}, {0, 100, 102, 50}, {0, 50, 102, 50}, {0, 0, 102, 50}},
          128,
          256};
}

// In the last case the value starts at 5 and goes to 6 and 7; the third plus does nothing, and the
// minus gives 6. The reports are therefore 6, 7 and -6, with no entry for the press at the limit.
TEST(Stepper, StepsOncePerPressAndReportsNothingAtItsLimits) {
  struct Case {
    const char* what;
    int initial;
    std::vector<char> presses;  // '+' or '-'
    std::vector<int> reported;  // signed: +v for an increment to v, -v for a decrement to v
    int finalValue;
  };
  const Case cases[] = {
      {"plus from the middle", 3, {'+'}, {4}, 4},
      {"minus from the middle", 3, {'-'}, {-2}, 2},
      {"plus at the maximum", 7, {'+', '+'}, {}, 7},
      {"minus at the minimum", 1, {'-'}, {}, 1},
      {"up to the maximum and past it", 5, {'+', '+', '+', '-'}, {6, 7, -6}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessApp app;
    std::vector<int> reported;
    auto* stepper = app.engine().stage().sceneLayer().add<Stepper>(
        StepperOptions{.left = 100,
                       .top = 100,
                       .sheet = stepperSheet(),
                       .initialValue = c.initial,
                       .minimumValue = 1,
                       .maximumValue = 7,
                       .onPress = [&](const StepperEvent& ev) {
                         // The sign can carry the direction only because the range 1 to 7 has no
                         // zero or negative values.
                         reported.push_back(ev.phase == StepperPhase::Increment ? ev.value : -ev.value);
                       }});
    for (char p : c.presses) {
      // The stepper spans x 100 to 202, with its middle at 151, so 180 falls in the plus half and
      // 120 in the minus half.
      float x = p == '+' ? 180 : 120;
      app.engine().touch(kDown, x, 125);
      app.engine().touch(kUp, x, 125);
      // Checked after presses at a limit too, where the stepper must not be left in a held look.
      EXPECT_EQ(stepper->frame(), 1) << "the resting look returns on release";
    }
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(stepper->value(), c.finalValue);
  }
}

// One stepper serves all the cases, so their order matters: the first plus brings it to the
// maximum of 3 that the second one needs. There a held plus keeps frame 1, the resting look.
TEST(Stepper, ShowsTheHeldHalfFrameExceptAtALimit) {
  HeadlessApp app;
  auto* stepper = app.engine().stage().sceneLayer().add<Stepper>(StepperOptions{
      .left = 0, .top = 0, .sheet = stepperSheet(), .initialValue = 2, .minimumValue = 1, .maximumValue = 3});
  struct Case {
    float x;
    int heldFrame;
  };
  // plus (2 -> 3), plus at the maximum, minus (3 -> 2)
  for (Case c : {Case{80, 5}, Case{80, 1}, Case{20, 4}}) {
    app.engine().touch(kDown, c.x, 25);
    EXPECT_EQ(stepper->frame(), c.heldFrame) << "at x " << c.x;
    app.engine().touch(kUp, c.x, 25);
  }
  EXPECT_EQ(stepper->value(), 2);
}

TEST(SegmentedControlAndTabBar, APressSelectsAndReportsItsNumberFromOne) {
  HeadlessApp app;
  Group& layer = app.engine().stage().sceneLayer();
  std::vector<int> segments, tabs;
  auto* seg =
      layer.add<SegmentedControl>(SegmentedControlOptions{.left = 80,
                                                          .top = 14,
                                                          .segmentWidth = 80,
                                                          .segments = {"1", "2", "3", "4", "5"},
                                                          .defaultSegment = 3,
                                                          .onPress = [&](int n) { segments.push_back(n); }});
  TabBarOptions tabOptions{.left = 180, .top = 500, .width = 500, .height = 54};
  // All tabs share the same pictures, since this test looks at numbers and not at what is drawn.
  for (int i = 0; i < 4; ++i) tabOptions.tabs.push_back({"images/default.png", "images/pressed.png", 85, 37});
  tabOptions.onPress = [&](int n) { tabs.push_back(n); };
  auto* bar = layer.add<TabBar>(std::move(tabOptions));
  EXPECT_EQ(seg->segment(), 3);
  // No selection was given in the options, so this also fixes the default: the first tab.
  EXPECT_EQ(bar->selected(), 1);

  // Every press reports, also the one of what is already selected.
  for (int n : {1, 5, 5, 2}) {
    // The control is asked for the place of its segment, so the test does not depend on how
    // segments are laid out.
    Point p = seg->segmentCenter(n);
    app.engine().touch(kDown, p.x, p.y);
    app.engine().touch(kUp, p.x, p.y);
    EXPECT_EQ(seg->segment(), n);
  }
  EXPECT_EQ(segments, (std::vector<int>{1, 5, 5, 2}));
  for (int k : {3, 3, 4, 1}) {
    // The touch goes to the middle of the bounds the bar itself gives, in the coordinates touch()
    // takes.
    Rect r = bar->tabBounds(k);
    app.engine().touch(kDown, r.x + r.w / 2, r.y + r.h / 2);
    app.engine().touch(kUp, r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_EQ(bar->selected(), k);
  }
  EXPECT_EQ(tabs, (std::vector<int>{3, 3, 4, 1}));

  // Selecting from code reports nothing.
  seg->setActiveSegment(4);
  bar->setSelected(2);
  // Still the four presses of each loop; a report from either call above would make it five.
  EXPECT_EQ(segments.size(), 4u);
  EXPECT_EQ(tabs.size(), 4u);
}

TEST(TabBar, OnlyTheSelectedTabShowsItsSelectedPicture) {
  HeadlessApp app;
  TabBarOptions options{
      .left = 0, .top = 0, .width = 400, .height = 54, .frameMiddleFile = "images/frame.png"};
  // Counts from one so that the number in a file name equals the tab's number, and t2 is the tab
  // selected below.
  for (int i = 1; i <= 4; ++i)
    options.tabs.push_back(
        {"images/t" + std::to_string(i) + "up.png", "images/t" + std::to_string(i) + "dn.png", 85, 37});
  options.selected = 2;
  app.engine().stage().sceneLayer().add<TabBar>(std::move(options));
  // The printed list names the pictures on show, so a picture missing from it is not displayed.
  // Tab 1 stands for the unselected tabs, tab 2 is the selected one.
  std::string out = app.run("print images");
  EXPECT_NE(out.find("images/t2dn.png"), std::string::npos);
  EXPECT_EQ(out.find("images/t1dn.png"), std::string::npos);
  EXPECT_NE(out.find("images/t1up.png"), std::string::npos);
  EXPECT_EQ(out.find("images/t2up.png"), std::string::npos);
}

// The reports are compared once at the end, so the slide in the middle and the final setState()
// must both leave no entry.
TEST(OnOffSwitch, ATapTogglesAndReportsButSlidingOffDoesNot) {
  HeadlessApp app;
  std::vector<bool> reported;
  auto* sw = app.engine().stage().sceneLayer().add<OnOffSwitch>(
      OnOffSwitchOptions{.left = 344, .top = 25, .onPress = [&](bool on) { reported.push_back(on); }});
  play(app.engine(), {{kDown, 360, 40}, {kUp, 360, 40}});
  EXPECT_TRUE(sw->isOn());
  play(app.engine(), {{kDown, 360, 40}, {kMove, 500, 300}, {kUp, 500, 300}});
  EXPECT_TRUE(sw->isOn());
  // A shift of 2 units between down and up stays on the switch and still counts as a tap.
  play(app.engine(), {{kDown, 360, 40}, {kUp, 362, 42}});
  EXPECT_FALSE(sw->isOn());
  // This does change the state, from off to on, so a report from it would show up as a third
  // entry.
  sw->setState(true);
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST(Slider, FollowsTheFingerWithFocusAndStaysWithinZeroToHundred) {
  HeadlessApp app;
  std::vector<int> reported;
  auto* slider = app.engine().stage().sceneLayer().add<Slider>(SliderOptions{
      .left = 230, .top = 300, .width = 500, .value = 40, .onChange = [&](int v) { reported.push_back(v); }});
  float y = 300 + Slider::kHeight / 2;
  // knobX() gives a place in the slider's own coordinates, while touch() needs content
  // coordinates, hence the conversion.
  Point knob = slider->localToContent({slider->knobX(40), 0});
  app.engine().touch(kDown, knob.x, y);
  EXPECT_TRUE(reported.empty()) << "touching the knob where it stands moves nothing";
  Point half = slider->localToContent({slider->knobX(50), 0});
  app.engine().touch(kMove, half.x, y + 200);  // far below the bar: focus keeps the touch
  EXPECT_EQ(slider->value(), 50);
  // Far beyond the right end of the bar at 730, so the value is held at 100. The lift at the same
  // place must not report 100 a second time.
  app.engine().touch(kMove, 2000, y);
  app.engine().touch(kUp, 2000, y);
  EXPECT_EQ(slider->value(), 100);
  EXPECT_EQ(reported, (std::vector<int>{50, 100}));
  // The lift has ended the focus, so a new touch counts only if it lands on the bar, which starts
  // at x 230.
  app.engine().touch(kDown, 0, y);  // left of the bar: not on it
  EXPECT_EQ(slider->value(), 100);
}

// A list of 20 rows of 40 in a window of 200 at (100, 100): rows 1 to 5 show.
struct ListFixture {
  // First member, because the list is created inside this app and takes its engine.
  HeadlessApp app;
  std::vector<int> chosen;
  ScrollList* list = app.engine().stage().sceneLayer().add<ScrollList>(
      app.engine(), ScrollListOptions{.left = 100,
                                      .top = 100,
                                      .width = 200,
                                      .height = 200,
                                      .rowHeight = 40,
                                      .rowCount = 20,
                                      .onRowRender =
                                          [](const ScrollListRow& row) {
                                            row.view.add<TextObject>("row " + std::to_string(row.index),
                                                                     "sans", 18);
                                          },
                                      .onRowTouch = [this](int row) { chosen.push_back(row); }});
  // Momentum, springing back and animated scrolling move on only when the engine's time is
  // advanced, so the tests decide how far each has got.
  void wait(double ms) { app.engine().advance(ms); }
};

// Scrolling up makes the offset negative, so "scrolled" in a case means that it ends below 0.
TEST(ScrollList, ATapChoosesOnceAndADragScrollsWithoutChoosing) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> chosen;
    bool scrolled;
  };
  // A touch at y 150 is 50 below the top of the list and so in row 2, which covers 40 to 80. The
  // window ends at x 300 and y 300, which puts the lifts at x 400 and y 330 outside it.
  const Case cases[] = {
      {"tap on row 2", {{kDown, 150, 150}, {kUp, 150, 150}}, {2}, false},
      {"a wobble within the threshold still taps",
       {{kDown, 150, 150}, {kMove, 153, 156}, {kUp, 153, 156}},
       {2},
       false},
      {"drag up", {{kDown, 150, 250}, {kMove, 150, 230}, {kMove, 150, 150}, {kUp, 150, 150}}, {}, true},
      {"drag and come back to the same row",
       {{kDown, 150, 150}, {kMove, 150, 190}, {kMove, 150, 150}, {kUp, 150, 150}},
       {},
       true},
      {"sideways off the list", {{kDown, 150, 150}, {kMove, 400, 150}, {kUp, 400, 150}}, {}, false},
      {"lifted outside the window", {{kDown, 150, 290}, {kMove, 150, 296}, {kUp, 150, 330}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture f;
    play(f.app.engine(), c.steps);
    // Long enough for any movement to end, so that a late choice would be caught as well.
    f.wait(2000);
    EXPECT_EQ(f.chosen, c.chosen);
    EXPECT_EQ(f.list->scrollOffset() < 0, c.scrolled);
    // Rows count from one, so 0 means that no row is held down.
    EXPECT_EQ(f.list->pressedRow(), 0);
  }
}

TEST(ScrollList, AFlickCarriesOnAndATouchOnMovingRowsOnlyStopsThem) {
  ListFixture f;
  Engine& e = f.app.engine();
  e.touch(kDown, 150, 280);
  // The waits give the finger a speed: 40 units in 16 ms, twice. Without time between the moves
  // there would be nothing to work out momentum from.
  f.wait(16);
  e.touch(kMove, 150, 240);
  f.wait(16);
  e.touch(kMove, 150, 200);
  e.touch(kUp, 150, 200);
  float atRelease = f.list->scrollOffset();
  f.wait(100);
  EXPECT_TRUE(f.list->scrolling());
  EXPECT_LT(f.list->scrollOffset(), atRelease) << "momentum carries the rows on";
  // Read just before the touch, with no time passing in between, so that it is the exact place
  // where the rows must stay.
  float caught = f.list->scrollOffset();
  e.touch(kDown, 150, 150);
  e.touch(kUp, 150, 150);
  f.wait(1000);
  EXPECT_TRUE(f.chosen.empty());
  EXPECT_FLOAT_EQ(f.list->scrollOffset(), caught);
  // Now at rest, a tap chooses.
  e.touch(kDown, 150, 150);
  e.touch(kUp, 150, 150);
  // Only the number of choices is checked, since the row under the finger depends on how far the
  // flick carried.
  EXPECT_EQ(f.chosen.size(), 1u);
}

TEST(ScrollList, PulledPastEitherEndSpringsBackAndMomentumStopsAtTheEnd) {
  struct Case {
    const char* what;
    // Heights of the finger on the screen: from 120 to 290 pulls the rows down, from 290 to 110
    // pushes them up.
    float from, to;
    float restingOffset;
  };
  // 20 rows of 40 in 200: the offset runs from 0 to -600.
  const Case cases[] = {
      {"pulled down at the top", 120, 290, 0},
      {"flicked hard towards the end", 290, 110, -600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFixture f;
    if (c.restingOffset < 0) {
      // Brings row 14 to the top at once, as the time is 0: thirteen rows of 40 give -520. That is
      // 80 short of the end, so the push of 180 runs into it.
      f.list->scrollToRow(14, 0);
      EXPECT_FLOAT_EQ(f.list->scrollOffset(), -520);
    }
    f.app.engine().touch(kDown, 150, c.from);
    f.wait(16);
    f.app.engine().touch(kMove, 150, c.to);
    // The overshoot is looked at while the finger is still down, because after the release the
    // rows spring back.
    if (c.restingOffset == 0) {
      EXPECT_GT(f.list->scrollOffset(), 0) << "the rows follow past the end";
    }
    f.app.engine().touch(kUp, 150, c.to);
    f.wait(3000);
    EXPECT_FALSE(f.list->scrolling());
    EXPECT_FLOAT_EQ(f.list->scrollOffset(), c.restingOffset);
  }
}

TEST(ScrollList, ScrollToRowAnimatesAndStopsAtTheLastFullPage) {
  ListFixture f;
  // Row 4 has three rows of 40 above it, so the target is -120. With a duration given, nothing
  // moves until time advances, as the next check shows.
  f.list->scrollToRow(4, 100);
  EXPECT_FLOAT_EQ(f.list->scrollOffset(), 0);
  f.wait(50);
  EXPECT_LT(f.list->scrollOffset(), 0);
  EXPECT_GT(f.list->scrollOffset(), -120);
  f.wait(60);
  EXPECT_FLOAT_EQ(f.list->scrollOffset(), -120);
  // Putting row 20 at the top would need -760, but the scroll stops at -600, where the last five
  // rows fill the window.
  f.list->scrollToRow(20, 100);
  f.wait(200);
  EXPECT_FLOAT_EQ(f.list->scrollOffset(), -600);
  // Row 4 is now out of the window: what shows of it is clipped away.
  Rect r = f.list->rowBounds(4);
  // At -600 row 4 runs from y -380 to -340, well above the window's top at 100.
  EXPECT_LT(r.y + r.h, 100);
  // The quotes are part of the search, so only a whole text matches and not the start of a longer
  // one.
  EXPECT_EQ(f.app.run("print texts").find("\"row 4\""), std::string::npos);
  EXPECT_NE(f.app.run("print texts").find("\"row 20\""), std::string::npos);
}

TEST(GroupClip, ChildrenOutsideTheClipTakeNoTouches) {
  HeadlessApp app;
  auto* window = app.engine().stage().sceneLayer().add<Group>();
  window->setPosition(100, 100);
  // Given in the group's own coordinates: with the group at (100, 100), it lets through x and y
  // from 100 to 200.
  window->clip = Rect{0, 0, 100, 100};
  int hits = 0;
  // 300 wide, so it reaches x 400 and sticks out 200 beyond the clip. The touch at 250 is on the
  // child but outside the clip.
  auto* child = window->add<RectObject>(300, 50);
  child->onTouch([&](DisplayObject&, const TouchEvent& ev) {
    if (ev.phase == TouchPhase::Began) ++hits;
    return true;
  });
  struct Case {
    float x, y;
    int hitsAfter;
  };
  for (Case c : {Case{150, 120, 1}, Case{250, 120, 1}, Case{199, 149, 2}}) {
    app.engine().touch(kDown, c.x, c.y);
    // Ends the touch so that the next case starts afresh. The handler counts only the start of a
    // touch, so this does not add a hit.
    app.engine().touch(TouchPhase::Cancelled, c.x, c.y);
    EXPECT_EQ(hits, c.hitsAfter) << c.x << "," << c.y;
  }
  // The bounds follow the clip and not the child's 300.
  EXPECT_FLOAT_EQ(window->contentBounds().w, 100);
}

TEST(TextLabel, FitsItsBoxByShrinkingOrCuttingAndKeepsItsEdge) {
  HeadlessApp app;
  Engine& e = app.engine();
  const std::string longText = "A text far too long for a box of 120 units";
  struct Case {
    LabelFit fit;
    TextAlign align;
    std::string text;
    bool shrunk, cut;
  };
  // The two long texts must each use their own way of fitting and not the other. Short and empty
  // texts already fit and must keep both their size and their wording.
  const Case cases[] = {
      {LabelFit::Shrink, TextAlign::Left, longText, true, false},
      {LabelFit::Cut, TextAlign::Left, longText, false, true},
      {LabelFit::Shrink, TextAlign::Left, "2.5", false, false},
      {LabelFit::Cut, TextAlign::Right, "2.5", false, false},
      {LabelFit::Shrink, TextAlign::Left, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* label = e.stage().sceneLayer().add<TextLabel>(e, TextLabelOptions{.text = c.text,
                                                                            .left = 100,
                                                                            .top = 100,
                                                                            .width = 120,
                                                                            .height = 26,
                                                                            .fontSize = 16,
                                                                            .align = c.align,
                                                                            .fit = c.fit,
                                                                            .minFontSize = 4});
    EXPECT_EQ(label->shownFontSize() < 16, c.shrunk);
    EXPECT_EQ(label->shownText() != c.text, c.cut);
    if (c.cut) {
      // A match at position 0 means that the shown text is the beginning of the original, with
      // nothing added to mark the cut.
      EXPECT_EQ(c.text.rfind(label->shownText(), 0), 0u) << "cut at the end";
    }
    Rect shown = e.measureText(label->shownText(), "sans", label->shownFontSize());
    // The extra 0.01 allows for rounding in the measured width.
    EXPECT_LE(shown.w, 120.01f);
    // Taken off the stage so that labels do not pile up in the one app that all cases share.
    label->removeSelf();
  }
  // Replacing the text keeps the aligned edge.
  for (TextAlign align : {TextAlign::Left, TextAlign::Right}) {
    auto* label = e.stage().sceneLayer().add<TextLabel>(
        e,
        TextLabelOptions{.text = "7", .left = 100, .top = 100, .width = 120, .height = 26, .align = align});
    // Lays out the texts first, so that the bounds belong to the text just set. It fetches the
    // child anew on each call and returns the side that must stay put: left for left-aligned text,
    // otherwise right.
    auto edge = [&]() {
      e.stage().layoutTexts();
      const DisplayObject* text = label->child(1);
      Rect b = text->contentBounds();
      return align == TextAlign::Left ? b.x : b.x + b.w;
    };
    float before = edge();
    // The longer text is wider, so the free side moves while the aligned one may shift by at most
    // half a unit.
    label->setText("7.25");
    EXPECT_NEAR(edge(), before, 0.5f);
    // The box runs from 100 to 220, so the aligned side of the text has to lie on the matching
    // side of the box.
    EXPECT_NEAR(before, align == TextAlign::Left ? 100 : 220, 0.5f);
  }
}

}  // namespace
