// The chart of exposure stops: one picture and a way home.
#include "evtools_parts.h"
#include "navigation/screen_parts.h"
#include "settings.h"

namespace lumenary::scenes::tools {

using namespace engine;

namespace {

class Stops : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = app::settings();
    navigation::addBackground(view, "images/blurabstract.jpg");
    view.add<ImageObject>("images/stops.png", 922, 499)->setPosition(25, 40);
    // Kept a small distance from the screen's bottom-right corner.
    navigation::addPushButton(view,
                              {850 - s.Ox, 530 - s.Oy, 100, 100, "images/home.png", "images/homehov.png"},
                              [&engine] { engine.scenes().gotoScene("startscreen"); });
  }

  bool key(Engine& engine, const KeyEvent& key) override { return backKeySlidesToStartScreen(engine, key); }
};

}  // namespace

void registerStops(SceneManager& scenes) {
  scenes.registerScene("inter", [] { return std::make_unique<Stops>(); });
}

}  // namespace lumenary::scenes::tools
