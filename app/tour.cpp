#include "tour.h"

#include <filesystem>
#include <fstream>

#include "engine.h"

namespace lumenary::app {

int runTour(engine::Engine& engine, const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::ofstream index(dir + "/index.html");
  index
      << "<!doctype html><meta charset=utf-8><title>Lumenary tour</title>"
         "<style>body{background:#222;color:#ddd;font:14px sans-serif}figure{display:inline-block;margin:8px}"
         "img{width:480px;border:1px solid #555}</style>\n";
  int written = 0;
  auto shoot = [&](const std::string& scene, const std::string& file, const std::string& caption) {
    engine.advance(2000);  // let entrance animations settle
    while (engine.alerts().open()) engine.alerts().dismiss();
    if (engine.snapshot(dir + "/" + file)) {
      ++written;
      index << "<figure><img src=\"" << file << "\"><figcaption>" << caption << "</figcaption></figure>\n";
    }
    (void)scene;
  };
  for (const std::string& name : engine.scenes().sceneNames()) {
    engine.scenes().gotoScene(name);
    index << "<h2>" << name << "</h2>\n";
    int slides = engine.scenes().currentScene() ? engine.scenes().currentScene()->slideCount() : 0;
    shoot(name, name + ".png", name);
    for (int k = 2; k <= slides; ++k) {
      engine::SceneChange c;
      c.params = {{"slide", k}};
      engine.scenes().gotoScene(name, c);
      shoot(name, name + "-" + std::to_string(k) + ".png", name + " slide " + std::to_string(k));
    }
  }
  return written;
}

}  // namespace lumenary::app
