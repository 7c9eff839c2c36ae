// The exposure reference screens: which picture each choice shows and where,
// the choices remembered across visits and reset by a restart, and the ways
// back to the start screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "controls/segmented_control.h"
#include "scene_moves.h"

namespace lumenary::testing {
namespace {

using engine::Effect;
using engine::ImageObject;

// Width of one segment in each screen's control. The two differ, so a press must use the width of
// the screen it is meant for.
constexpr float kTableSegmentWidth = 80, kChartSegmentWidth = 150;

// Enters the scene without an effect, then advances the engine so that it is current before a test
// presses anything. Settings a test wants the screen to start from must be set before this call.
void enter(StartedApp& app, const std::string& scene) {
  app.engine().scenes().gotoScene(scene);
  app.engine().advance(100);
}

// A press and release on the same spot, with engine time between them and a little after, so that
// what the release sets off has run by the time this returns.
void tap(engine::Engine& e, float x, float y) {
  e.touch(engine::TouchPhase::Began, x, y);
  e.advance(50);
  e.touch(engine::TouchPhase::Ended, x, y);
  e.advance(10);
}

// Presses segment n of the control whose left edge is at 80 and top at 14.
void pressSegment(StartedApp& app, float segmentWidth, int n) {
  // Segments count from 1, and the half puts the finger in the middle of one: table segment 7 is
  // pressed at x = 80 + 80 * 6.5 = 600, chart segment 4 at 80 + 150 * 3.5 = 605.
  tap(app.engine(), 80 + segmentWidth * (static_cast<float>(n) - 0.5f), 14 + 15);
}

// Sends both key phases without advancing the engine, so a transition it starts can still be
// watched from its beginning.
void pressBack(engine::Engine& e) {
  e.key({"back", engine::KeyEvent::Phase::Down});
  e.key({"back", engine::KeyEvent::Phase::Up});
}

// Visits a node before its children and descends only into groups. The children are iterated in
// place, so a visitor must not add or remove nodes.
template <class Visit>
void walk(engine::DisplayObject& node, const Visit& visit) {
  visit(node);
  if (node.kind() == engine::NodeKind::Group)
    for (const auto& child : static_cast<engine::Group&>(node).children()) walk(*child, visit);
}

// The pictures of the view that are actually drawn, by file.
std::set<std::string> shownPictures(engine::Engine& e) {
  std::set<std::string> out;
  walk(*e.scenes().currentView(), [&](engine::DisplayObject& o) {
    // Both tests take the ancestors into account: a picture in a hidden or fully transparent group
    // does not count as shown.
    if (o.kind() == engine::NodeKind::Image && o.effectivelyVisible() && o.effectiveAlpha() > 0)
      out.insert(static_cast<ImageObject&>(o).file());
  });
  return out;
}

// Bounds as x, y, width, height, whether or not the picture is visible. The result is empty if the
// view lacks the file, so a comparison with four numbers fails cleanly; if several nodes use the
// file, the last one visited wins.
std::vector<float> boundsOf(engine::Engine& e, const std::string& file) {
  std::vector<float> out;
  walk(*e.scenes().currentView(), [&](engine::DisplayObject& o) {
    if (o.kind() == engine::NodeKind::Image && static_cast<ImageObject&>(o).file() == file) {
      const engine::Rect r = o.contentBounds();
      out = {r.x, r.y, r.w, r.h};
    }
  });
  return out;
}

// Gives -1 when the view has no segmented control, which matches no real segment.
int selectedSegment(engine::Engine& e) {
  int selected = -1;
  walk(*e.scenes().currentView(), [&](engine::DisplayObject& o) {
    if (auto* control = dynamic_cast<engine::SegmentedControl*>(&o)) selected = control->segment();
  });
  return selected;
}

// ISO 100 has no picture of its own, so the list starts at segment 2: segment n belongs to entry n
// - 2, and segment 4 to iso800.
const std::vector<std::string> kColumns{"images/iso200.png", "images/iso400.png", "images/iso800.png",
                                        "images/iso1600.png", "images/iso3200.png"};
const std::vector<std::string> kCharts{"images/evc1.png", "images/evc2.png", "images/evc3.png"};

// Those of `candidates` that are on show.
std::set<std::string> shownOf(engine::Engine& e, const std::vector<std::string>& candidates) {
  // Narrowing to the candidates leaves out the background and other artwork, so tests can compare
  // with the exact set of columns or charts.
  std::set<std::string> shown = shownPictures(e), out;
  for (const std::string& c : candidates)
    if (shown.count(c)) out.insert(c);
  return out;
}

// Centred on a 960 by 640 content area: -90 + 1140 / 2 = 480 and -41 + 722 / 2 = 320. The same
// numbers are expected on the wider screen, as bounds are in content coordinates.
const std::vector<float> kBackground{-90, -41, 1140, 722};

TEST(EvTable, EachIsoShowsItsOwnColumnExactlyOverTheTable) {
  struct Case {
    int segment;
    std::optional<std::string> column;
  };
  const std::vector<Case> cases{{1, std::nullopt},         {2, "images/iso200.png"},
                                {3, "images/iso400.png"},  {4, "images/iso800.png"},
                                {5, "images/iso1600.png"}, {6, "images/iso3200.png"}};
  // On a wider screen too: the table is centred, and so must the columns be.
  for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1200, 640}}) {
    StartedApp app({.width = w, .height = h});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(w) + " segment " + std::to_string(c.segment));
      // Coming from another ISO, so that the press has something to hide.
      app::settings().lastISO = c.segment == 6 ? 2 : 6;
      enter(app, "evtable");
      pressSegment(app, kTableSegmentWidth, c.segment);
      EXPECT_EQ(app.engine().scenes().current(), "evtable");
      // The setting held another value before the press, so equality here shows that the press
      // itself stored the choice.
      EXPECT_EQ(app::settings().lastISO, c.segment);
      EXPECT_EQ(selectedSegment(app.engine()), c.segment);
      EXPECT_EQ(boundsOf(app.engine(), "images/evtable.png"), kBackground);
      // Stays empty for segment 1, where the check then demands that the column shown on entry,
      // iso3200, has been hidden.
      std::set<std::string> expected;
      if (c.column) expected.insert(*c.column);
      EXPECT_EQ(shownOf(app.engine(), kColumns), expected);
      if (c.column) {
        // All columns share one rectangle, because each is laid over the same place in the table
        // picture.
        EXPECT_EQ(boundsOf(app.engine(), *c.column), (std::vector<float>{46, 80, 78, 554}));
      }
    }
  }
}

TEST(EvChart, EachChoiceShowsItsOwnChartInItsPlace) {
  struct Case {
    int segment;
    std::string chart;
    std::vector<float> bounds;
  };
  const std::vector<Case> cases{{1, "images/evc1.png", {50, 158, 873, 437}},
                                {2, "images/evc2.png", {86, 209, 792, 284}},
                                {3, "images/evc3.png", {137, 137, 707, 494}}};
  StartedApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE("segment " + std::to_string(c.segment));
    // Starts from a different chart than the one to be pressed: the third for cases 1 and 2, the
    // first for case 3.
    app::settings().lastChart = c.segment == 3 ? 1 : 3;
    enter(app, "evchart");
    pressSegment(app, kChartSegmentWidth, c.segment);
    EXPECT_EQ(app.engine().scenes().current(), "evchart");
    EXPECT_EQ(app::settings().lastChart, c.segment);
    EXPECT_EQ(selectedSegment(app.engine()), c.segment);
    EXPECT_EQ(boundsOf(app.engine(), "images/evchart.jpg"), kBackground);
    EXPECT_EQ(shownOf(app.engine(), kCharts), std::set<std::string>{c.chart});
    EXPECT_EQ(boundsOf(app.engine(), c.chart), c.bounds);
  }
}

TEST(EvTools, TheChoicesLastAcrossVisitsAndARestartResetsThem) {
  {
    // The inner block destroys this app before the second one is built, which is what makes the
    // second a restart.
    StartedApp app;
    // First visit: ISO 100 and the first chart.
    enter(app, "evtable");
    EXPECT_EQ(selectedSegment(app.engine()), 1);
    EXPECT_TRUE(shownOf(app.engine(), kColumns).empty());
    pressSegment(app, kTableSegmentWidth, 7);
    // Fatal on failure, since the following presses are aimed with the chart screen's segment
    // width and would mean something else on another scene.
    ASSERT_EQ(app.engine().scenes().current(), "evchart");
    EXPECT_EQ(selectedSegment(app.engine()), 1);
    EXPECT_EQ(shownOf(app.engine(), kCharts), std::set<std::string>{"images/evc1.png"});

    // ISO 800, then the chart, Moon, and back to the table.
    pressSegment(app, kChartSegmentWidth, 4);
    // Segment 4 means different things on the two screens: on the chart it leads back to the
    // table, here it picks ISO 800.
    pressSegment(app, kTableSegmentWidth, 4);
    pressSegment(app, kTableSegmentWidth, 7);
    pressSegment(app, kChartSegmentWidth, 3);
    pressSegment(app, kChartSegmentWidth, 4);
    ASSERT_EQ(app.engine().scenes().current(), "evtable");
    EXPECT_EQ(selectedSegment(app.engine()), 4);
    EXPECT_EQ(shownOf(app.engine(), kColumns), std::set<std::string>{"images/iso800.png"});
    pressSegment(app, kTableSegmentWidth, 7);
    EXPECT_EQ(selectedSegment(app.engine()), 3);
    EXPECT_EQ(shownOf(app.engine(), kCharts), std::set<std::string>{"images/evc3.png"});

    // Home from either screen keeps both choices.
    pressSegment(app, kChartSegmentWidth, 5);
    ASSERT_EQ(app.engine().scenes().current(), "startscreen");
    enter(app, "evtable");
    pressSegment(app, kTableSegmentWidth, 8);
    ASSERT_EQ(app.engine().scenes().current(), "startscreen");
    EXPECT_EQ(app::settings().lastISO, 4);
    EXPECT_EQ(app::settings().lastChart, 3);
    enter(app, "evtable");
    EXPECT_EQ(shownOf(app.engine(), kColumns), std::set<std::string>{"images/iso800.png"});
    // Nothing of it reaches the documents folder.
    EXPECT_EQ(app.run("print file history.dat\n").find("lastISO"), std::string::npos);
  }
  // Must be constructed before the settings are read, as starting the app is what puts both
  // choices back to 1.
  StartedApp restarted;
  EXPECT_EQ(app::settings().lastISO, 1);
  EXPECT_EQ(app::settings().lastChart, 1);
  enter(restarted, "evtable");
  EXPECT_TRUE(shownOf(restarted.engine(), kColumns).empty());
  enter(restarted, "evchart");
  EXPECT_EQ(shownOf(restarted.engine(), kCharts), std::set<std::string>{"images/evc1.png"});
}

TEST(EvTools, ARememberedChoiceOutOfRangeCountsAsTheFirst) {
  StartedApp app;
  // One value above the range and one below it: the table has six ISO segments, and the charts
  // count from 1.
  app::settings().lastISO = 9;
  app::settings().lastChart = 0;
  enter(app, "evtable");
  EXPECT_EQ(selectedSegment(app.engine()), 1);
  EXPECT_TRUE(shownOf(app.engine(), kColumns).empty());
  enter(app, "evchart");
  EXPECT_EQ(selectedSegment(app.engine()), 1);
  EXPECT_EQ(shownOf(app.engine(), kCharts), std::set<std::string>{"images/evc1.png"});
}

// ---- The ways out ------------------------------------------------------------

using Move = SceneMove;
Move watchMove(engine::Engine& e) { return watchSceneChange(e); }

TEST(EvTools, EveryWayOutLeadsWhereItShouldWithItsEffect) {
  struct Action {
    std::string from;
    // Presses a control, for the screen's margins; none: the back key.
    std::function<void(StartedApp&, float ox, float oy)> press;
    // A move given by scene name alone stands for a change without an effect; the back key cases
    // also name the effect and its duration.
    Move expected;
  };
  // The control sits at a fixed place in content coordinates, so the margins are ignored. Width
  // and number are captured by value because the returned function outlives this call.
  auto segment = [](float width, int n) {
    return [width, n](StartedApp& app, float, float) { pressSegment(app, width, n); };
  };
  const std::vector<Action> actions{
      {"evtable", segment(kTableSegmentWidth, 8), {"startscreen"}},
      {"evtable", segment(kTableSegmentWidth, 7), {"evchart"}},
      {"evtable", nullptr, {"startscreen", Effect::SlideRight, 400}},
      {"evchart", segment(kChartSegmentWidth, 5), {"startscreen"}},
      {"evchart", segment(kChartSegmentWidth, 4), {"evtable"}},
      {"evchart", nullptr, {"startscreen", Effect::SlideRight, 400}},
      {"inter",
       [](StartedApp& app, float ox, float oy) { tap(app.engine(), 900 - ox, 580 - oy); },
       {"startscreen"}},
      {"inter", nullptr, {"startscreen", Effect::SlideRight, 400}},
  };
  // The home button of the stops screen keeps to the screen's corner.
  for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1200, 760}}) {
    // Android is a platform on which these screens answer the back key, which half of the actions
    // depend on.
    StartedApp app({.width = w, .height = h, .platform = "Android"});
    const float ox = app::settings().Ox, oy = app::settings().Oy;
    for (const Action& a : actions) {
      SCOPED_TRACE(std::to_string(w) + " " + a.from + " -> " + a.expected.scene +
                   (a.press ? "" : " (back key)"));
      // Every action leaves its screen, so each one has to enter its own starting scene again.
      enter(app, a.from);
      if (a.press) {
        // Without an effect the change is over by the time the finger lifts.
        a.press(app, ox, oy);
        EXPECT_FALSE(app.engine().scenes().changing());
        EXPECT_EQ(Move{app.engine().scenes().current()}, a.expected);
      } else {
        pressBack(app.engine());
        // Watched rather than read from the current scene, because the slide takes time and its
        // effect and duration are part of what is expected.
        EXPECT_EQ(watchMove(app.engine()), a.expected);
      }
    }
  }
}

TEST(EvTools, OffTheDevicesWithABackKeyTheScreensIgnoreIt) {
  StartedApp app({.platform = "Win"});
  for (const std::string scene : {"evtable", "evchart", "inter"}) {
    enter(app, scene);
    pressBack(app.engine());
    // A move holding just the scene's own name means that the key neither changed the scene nor
    // started an effect.
    EXPECT_EQ(watchMove(app.engine()), Move{scene});
  }
}

}  // namespace
}  // namespace lumenary::testing
