// The focal length chapter's viewfinder tab demonstrations: a tab changes the
// photo and caption only; the readouts stay as the scene set them.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "controls/tab_bar.h"
#include "translations.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

using engine::Group;

// Returns the first T below the group, depth first, or null if there is none. The group itself is
// not tested, and the pointer stays owned by the tree.
template <class T>
T* findIn(Group& group) {
  for (const auto& child : group.children()) {
    if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    if (auto* sub = dynamic_cast<Group*>(child.get()))
      if (T* hit = findIn<T>(*sub)) return hit;
  }
  return nullptr;
}

struct Demo {
  // The readout is compared character by character, so the leading space in " 5.6" matters.
  std::string scene, aperture;
  std::vector<std::string> photos;
};

TEST(FocalDemonstrations, TabsChangeThePhotoAndCaptionButNeverTheReadouts) {
  for (const Demo& demo :
       {Demo{"focal2", "1.8", {"images/fl18.jpg", "images/fl35.jpg", "images/fl75.jpg", "images/fl150.jpg"}},
        Demo{"focal4", " 5.6", {"images/p18.jpg", "images/p75.jpg", "images/p150.jpg", "images/p300.jpg"}}}) {
    SCOPED_TRACE(demo.scene);
    StartedApp app({}, [](engine::SceneManager& scenes) {
      for (const char* name : {"basics1", "menu", "startscreen"})
        if (!scenes.hasScene(name)) scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
    });
    app.engine().scenes().gotoScene(demo.scene, {engine::Effect::None, 0, Value::object()});
    app.engine().advance(1000);
    auto* finder = findIn<kit::ViewFinder>(*app.engine().scenes().currentView());
    auto* tabs = findIn<engine::TabBar>(*app.engine().scenes().currentView());
    ASSERT_NE(finder, nullptr);
    ASSERT_NE(tabs, nullptr);
    // The order starts from the opening state, jumps to the far end and finishes on tab 1, which
    // proves that the first photo comes back after others have been shown.
    for (int tab : {0, 4, 2, 1}) {  // 0: as opened
      SCOPED_TRACE("tab " + std::to_string(tab));
      if (tab) {
        const engine::Rect r = tabs->tabBounds(tab);
        app.engine().touch(engine::TouchPhase::Began, r.x + r.w / 2, r.y + r.h / 2);
        app.engine().advance(50);
        app.engine().touch(engine::TouchPhase::Ended, r.x + r.w / 2, r.y + r.h / 2);
        // Gives the change of photo time to finish. Otherwise the printouts below could still list
        // the old picture next to the new one.
        app.engine().advance(300);
      }
      // A demonstration opens as if tab 1 had been pressed.
      const int shown = tab ? tab : 1;
      EXPECT_EQ(finder->aperture->text(), demo.aperture);
      EXPECT_EQ(finder->speed->text(), "1/125");
      EXPECT_EQ(finder->iso->text(), "100");
      EXPECT_EQ(finder->exposure->text(), "0");
      const std::string images = app.run("print images\n"), texts = app.run("print texts\n");
      for (int k = 1; k <= 4; ++k) {
        // Checks presence and absence in one comparison: the shown tab's photo must be listed and
        // the other three must not. Tabs and captions count from 1, the photo list from 0.
        EXPECT_EQ(images.find(demo.photos[static_cast<std::size_t>(k - 1)]) != std::string::npos, k == shown)
            << k;
        EXPECT_EQ(texts.find(app::settings().text(demo.scene, k)) != std::string::npos, k == shown) << k;
      }
    }
  }
}

}  // namespace
}  // namespace lumenary::testing
