#include "about.h"

#include "screen_parts.h"
#include "settings.h"

namespace lumenary::scenes {

using namespace engine;

namespace {

// The stores the rate popup offers on Android, as the start-up's rate prompt.
const std::vector<std::string> kAndroidStores{"google", "samsung", "amazon", "nook"};

class AboutScreen : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = app::settings();
    navigation::addBackground(view, "images/menu.jpg");

    // The picture carries the credits; the screen has no text of its own.
    auto* credits = view.add<ImageObject>("images/credits.png", 884, 584);
    credits->anchor = Anchor::Center;
    credits->setPosition(s.W / 2, s.H / 2);

    navigation::addPushButton(view, {790, 560, 58, 32, "images/croku.png", "images/crokd.png"},
                              [&engine] { engine.scenes().gotoScene("startscreen"); });
    // Rating here leaves the history record alone: the start-up's prompt
    // still comes unless the user answers it.
    navigation::addPushButton(view, {660, 560, 110, 32, "images/rateu.png", "images/rated.png"}, [&engine] {
      const app::Deployment& d = app::settings().deployment;
      engine.device().showRatePopup(d.iosAppId, kAndroidStores, d.storePageUrl);
    });
  }

  bool key(Engine& engine, const KeyEvent& key) override {
    return navigation::backKeyToStartScreen(engine, key);
  }
};

}  // namespace

void registerAboutScreen(SceneManager& scenes) {
  scenes.registerScene("about", [] { return std::make_unique<AboutScreen>(); });
}

}  // namespace lumenary::scenes
