// The shutter speed chapter's viewfinder tab demonstration: each tab puts its
// photo and caption on show and sets the three readouts it was taken at.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "controls/tab_bar.h"
#include "translations.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

using engine::Group;

// Searches depth first in child order and returns the first match, or null. A child that is itself
// a T is returned without looking inside it, and the group keeps ownership of the result.
template <class T>
T* findIn(Group& group) {
  for (const auto& child : group.children()) {
    if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    if (auto* sub = dynamic_cast<Group*>(child.get()))
      if (T* hit = findIn<T>(*sub)) return hit;
  }
  return nullptr;
}

TEST(ShutterDemonstration, EachTabShowsItsPhotoCaptionAndReadouts) {
  StartedApp app({}, [](engine::SceneManager& scenes) {
    for (const char* name : {"basics1", "menu", "startscreen"})
      if (!scenes.hasScene(name)) scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
  });
  app.engine().scenes().gotoScene("shutter2", {engine::Effect::None, 0, Value::object()});
  // Lets the new scene settle before its view is searched; the pointers found here are used in
  // every step below.
  app.engine().advance(1000);
  auto* finder = findIn<kit::ViewFinder>(*app.engine().scenes().currentView());
  auto* tabs = findIn<engine::TabBar>(*app.engine().scenes().currentView());
  ASSERT_NE(finder, nullptr);
  ASSERT_NE(tabs, nullptr);
  struct Step {
    int tab;  // 0: as opened
    std::string speed, iso, aperture, photo;
  };
  const std::string photos[] = {"images/t1.jpg", "images/t2.jpg", "images/t3.jpg", "images/t4.jpg"};
  // Step 0 checks the opening state without a touch. Tab 1 comes last, so its values must also
  // return after other tabs have changed them.
  for (const Step& step : {Step{0, "1/1000", "3200", "2.8", photos[0]}, Step{4, "4", "100", "32", photos[3]},
                           Step{2, "1/60", "200", "2.8", photos[1]}, Step{3, "1/4", "100", "8", photos[2]},
                           Step{1, "1/1000", "3200", "2.8", photos[0]}}) {
    SCOPED_TRACE("tab " + std::to_string(step.tab));
    if (step.tab) {
      const engine::Rect r = tabs->tabBounds(step.tab);
      app.engine().touch(engine::TouchPhase::Began, r.x + r.w / 2, r.y + r.h / 2);
      app.engine().advance(50);
      app.engine().touch(engine::TouchPhase::Ended, r.x + r.w / 2, r.y + r.h / 2);
      app.engine().advance(300);  // past the 150 ms fades
    }
    EXPECT_EQ(finder->speed->text(), step.speed);
    EXPECT_EQ(finder->iso->text(), step.iso);
    EXPECT_EQ(finder->aperture->text(), step.aperture);
    // The settings balance: from tab 1 to tab 4 the shutter gains about 12 stops (1/1000 to 4 s),
    // while ISO 3200 to 100 takes 5 and f/2.8 to f/32 takes 7. The exposure therefore reads 0 in
    // every step.
    EXPECT_EQ(finder->exposure->text(), "0");
    const std::string images = app.run("print images\n"), texts = app.run("print texts\n");
    // As opened, the first tab's content is on show, so step 0 is checked as tab 1.
    const int shown = step.tab ? step.tab : 1;
    // Each photo and caption is checked both ways: on tab 4 the fourth must be listed and the
    // other three must not, so one left behind by a fade fails too.
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(images.find(photos[k - 1]) != std::string::npos, k == shown) << photos[k - 1];
      EXPECT_EQ(texts.find(app::settings().text("shutter2", k)) != std::string::npos, k == shown) << k;
    }
  }
}

}  // namespace
}  // namespace lumenary::testing
