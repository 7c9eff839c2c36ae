// A started app for tests: a headless engine with the app's scenes (and any
// test scenes) that runs the real start-up on a given documents folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "history.h"
#include "registry.h"
#include "settings.h"
#include "startup.h"
#include "test_support.h"

namespace lumenary::testing {

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StartedApp {
  explicit StartedApp(HeadlessOptions opts = {},
                      std::function<void(engine::SceneManager&)> extraScenes = nullptr)
      : app(std::move(opts)) {
    scenes::registerScenes(app.engine().scenes(), app.engine().device().resourceDir);
    if (extraScenes) extraScenes(app.engine().scenes());
    app::startApp(app.engine());
    app::finishSaves();
    app::addAppPrinters(app.driver());
  }
  engine::Engine& engine() { return app.engine(); }
  std::string run(const std::string& script) { return app.run(script); }
  HeadlessApp app;
};

// A scene that shows nothing, with an optional key rule of its own.
class BlankScene : public engine::Scene {
 public:
  explicit BlankScene(std::function<bool(engine::Engine&, const engine::KeyEvent&)> keys = nullptr)
      : keys_(std::move(keys)) {}
  void create(engine::Engine&, engine::Group&, const Value&) override {}
  bool key(engine::Engine& e, const engine::KeyEvent& k) override { return keys_ ? keys_(e, k) : false; }

 private:
  std::function<bool(engine::Engine&, const engine::KeyEvent&)> keys_;
};

}  // namespace lumenary::testing
