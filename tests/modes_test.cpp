// The camera modes list and its five chapters: where each entry, button and
// end scene leads and how, the slide a lesson opens at, and the status icons
// after an end scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "handlejson.h"
#include "scene_moves.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

using engine::Effect;
using engine::Group;
using engine::ImageObject;

// The app with every real scene; the menu stands in as a blank scene where
// it is not registered.
StartedApp startModes(HeadlessOptions opts = {}) {
  return StartedApp(std::move(opts), [](engine::SceneManager& scenes) {
    for (const char* name : {"menu", "startscreen"})
      if (!scenes.hasScene(name)) scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
  });
}

// Jumps with no effect and zero length, so the only scene change left to watch is the one the
// test's own tap starts.
void enter(StartedApp& app, const std::string& scene, Value params = Value::object()) {
  app.engine().scenes().gotoScene(scene, {Effect::None, 0, std::move(params)});
  app.engine().advance(1000);  // the buttons' entrance animations end
}

// Stops right at the release without moving the clock on, because watchMove has to see the change
// from its first moment.
void tap(engine::Engine& e, float x, float y) {
  e.touch(engine::TouchPhase::Began, x, y);
  e.advance(50);
  e.touch(engine::TouchPhase::Ended, x, y);
}

// Depth-first search in child order that returns the first match, or null. The group passed in is
// not tested itself, only what lies below it.
template <class T>
T* findIn(Group& group) {
  for (const auto& child : group.children()) {
    if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    if (auto* sub = dynamic_cast<Group*>(child.get()))
      if (T* hit = findIn<T>(*sub)) return hit;
  }
  return nullptr;
}

// Appends a node before its children, and children in order. statusIcons relies on this, since its
// result is compared position by position.
void collectImages(engine::DisplayObject& node, std::vector<ImageObject*>& out) {
  if (node.kind() == engine::NodeKind::Image) out.push_back(static_cast<ImageObject*>(&node));
  if (node.kind() == engine::NodeKind::Group)
    for (const auto& child : static_cast<Group&>(node).children()) collectImages(*child, out);
}

std::vector<std::string> statusIcons(engine::Engine& e) {
  std::vector<ImageObject*> all;
  collectImages(*e.scenes().currentView(), all);
  std::vector<std::string> out;
  // Size alone tells a status icon from other pictures, so another 25 by 25 image in the view
  // would join the list and break the comparison.
  for (ImageObject* i : all)
    if (i->width == 25 && i->height == 25) out.push_back(i->file());
  return out;
}

struct Move {
  std::string scene;
  Effect effect = Effect::None;
  double ms = 0;
  int slide = 0;  // the slide the lesson opened at; 0: not a lesson
  bool operator==(const Move&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Move& m) {
  // Indexed by the enum's numeric value, so the names must keep the order of Effect and cover its
  // values. gtest prints mismatched moves through this operator.
  static const char* const names[] = {"none", "slideLeft", "slideRight", "crossFade", "fade"};
  return out << m.scene << " " << names[static_cast<int>(m.effect)] << " " << m.ms << "ms slide " << m.slide;
}

// Watches the scene change that has just begun: its effect, from the way the
// new view comes in, its length in 5 ms steps, and the slide shown.
Move watchMove(engine::Engine& e) {
  const SceneMove seen = watchSceneChange(e);
  Move m{seen.scene, seen.effect, seen.ms};
  // The slide stays 0 when the view holds no Presentation, which is what the rows that leave the
  // slide out expect.
  if (auto* show = findIn<kit::Presentation>(*e.scenes().currentView())) m.slide = show->slide;
  return m;
}

// Centres of the lessons' navigation buttons, and of the list's entry k.
constexpr float kNextX = 860, kBackX = 760, kHomeX = 100, kNavY = 565;
// k counts from 1 and entries lie 83 apart: entryY(1) is 77 and entryY(5) is 40 + 332 + 37 = 409.
constexpr float entryY(int k) { return 40 + 83 * static_cast<float>(k - 1) + 37; }

TEST(CameraModes, EveryMoveLeadsWhereItShouldWithItsEffectAndLength) {
  struct Case {
    std::string from;
    int fromSlide;  // 0: no slide parameter
    float x, y;
    Move expected;
  };
  // A chapter's last slide appears in two rows: Next from tvmode1 at slide 7 opens tvmode2, and
  // Back from tvmode2 must reopen tvmode1 at 7. A lesson that gains or loses a slide needs both
  // changed.
  const Case cases[] = {
      // The list.
      {"cammode", 0, 280, entryY(1), {"tvmode1", Effect::SlideLeft, 400, 1}},
      {"cammode", 0, 280, entryY(2), {"avmode1", Effect::SlideLeft, 400, 1}},
      {"cammode", 0, 280, entryY(3), {"pmode1", Effect::SlideLeft, 400, 1}},
      {"cammode", 0, 280, entryY(4), {"mmode1", Effect::SlideLeft, 400, 1}},
      {"cammode", 0, 280, entryY(5), {"other1", Effect::SlideLeft, 400, 1}},
      {"cammode", 0, kNextX, kNavY, {"menu", Effect::SlideRight, 400}},
      // Shutter priority.
      {"tvmode1", 1, kBackX, kNavY, {"cammode", Effect::SlideRight, 400}},
      {"tvmode1", 7, kNextX, kNavY, {"tvmode2", Effect::SlideLeft, 400}},
      {"tvmode1", 4, kHomeX, kNavY, {"menu", Effect::CrossFade, 300}},
      {"tvmode2", 0, kNextX, kNavY, {"cammode", Effect::SlideLeft, 400}},
      {"tvmode2", 0, kBackX, kNavY, {"tvmode1", Effect::SlideRight, 400, 7}},
      // Aperture priority.
      {"avmode1", 1, kBackX, kNavY, {"cammode", Effect::SlideRight, 400}},
      {"avmode1", 7, kNextX, kNavY, {"avmode2", Effect::SlideLeft, 400}},
      {"avmode1", 3, kHomeX, kNavY, {"menu", Effect::CrossFade, 300}},
      {"avmode2", 0, kNextX, kNavY, {"cammode", Effect::SlideLeft, 400}},
      {"avmode2", 0, kBackX, kNavY, {"avmode1", Effect::SlideRight, 400, 7}},
      // Program.
      {"pmode1", 1, kBackX, kNavY, {"cammode", Effect::SlideRight, 400}},
      {"pmode1", 5, kNextX, kNavY, {"pmode2", Effect::SlideLeft, 400}},
      {"pmode1", 3, kHomeX, kNavY, {"menu", Effect::CrossFade, 300}},
      {"pmode2", 0, kNextX, kNavY, {"cammode", Effect::SlideLeft, 400}},
      {"pmode2", 0, kBackX, kNavY, {"pmode1", Effect::SlideRight, 400, 5}},
      // Manual.
      {"mmode1", 1, kBackX, kNavY, {"cammode", Effect::SlideRight, 400}},
      {"mmode1", 4, kNextX, kNavY, {"mmode2", Effect::SlideLeft, 400}},
      {"mmode1", 2, kHomeX, kNavY, {"menu", Effect::CrossFade, 300}},
      {"mmode2", 0, kNextX, kNavY, {"cammode", Effect::SlideLeft, 400}},
      {"mmode2", 0, kBackX, kNavY, {"mmode1", Effect::SlideRight, 400, 4}},
      // The other modes.
      {"other1", 1, kBackX, kNavY, {"cammode", Effect::SlideRight, 400}},
      {"other1", 3, kNextX, kNavY, {"other2", Effect::SlideLeft, 400}},
      {"other1", 2, kHomeX, kNavY, {"menu", Effect::CrossFade, 300}},
      {"other2", 0, kNextX, kNavY, {"cammode", Effect::SlideLeft, 400}},
      {"other2", 0, kBackX, kNavY, {"other1", Effect::SlideRight, 400, 3}},
  };
  StartedApp app = startModes();
  // One app serves all rows. Each row enters its own start scene, so it does not rely on where the
  // previous one ended.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " slide " + std::to_string(c.fromSlide) + " -> " + c.expected.scene);
    // A fromSlide of 0 sends an empty object, so the scene gets no slide key at all rather than a
    // slide of 0.
    enter(app, c.from, c.fromSlide ? Value{{"slide", c.fromSlide}} : Value::object());
    tap(app.engine(), c.x, c.y);
    EXPECT_EQ(watchMove(app.engine()), c.expected);
  }
}

TEST(CameraModes, AnEndSceneMarksItsEntryDoneAndNoOther) {
  TempDir docs;
  // Must be on disk before the app starts with this directory. pmode1 is stored as 0 and the third
  // icon is expected to stay play.png throughout, so a key that is present but 0 must not count as
  // done.
  app::handlejson::saveTable(Value{{"localization", "en"}, {"lastpage", "startscreen"}, {"pmode1", 0}},
                             "history.dat", docs.path());
  StartedApp app = startModes({.documentsDir = docs.path()});
  const std::string play = "images/play.png", done = "images/dn.png";
  struct Case {
    std::string endScene;
    std::vector<std::string> icons;
  };
  // The rows build on each other because the app and its history carry over: avmode2 marks the
  // second icon, other2 adds the fifth, tvmode2 the first. Reordering them changes the expected
  // icons.
  const Case cases[] = {
      {"", {play, play, play, play, play}},
      {"avmode2", {play, done, play, play, play}},
      {"other2", {play, done, play, play, done}},
      {"tvmode2", {done, done, play, play, done}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endScene);
    if (!c.endScene.empty()) enter(app, c.endScene);
    enter(app, "cammode");
    EXPECT_EQ(statusIcons(app.engine()), c.icons);
  }
}

}  // namespace
}  // namespace lumenary::testing
