/*
 * Visits each scene the engine lists and writes its pictures, an index.html that shows them and a
 * pictures.json that names the pictures drawn per scene. For every view the scene is entered
 * first; `shoot` then lets it settle, clears alerts, takes the snapshot and adds to the scene's
 * list. Only snapshots that succeed are counted and put in the index.
 */
#include "tour.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine.h"
#include "render.h"
#include "value.h"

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
  // Which pictures each scene draws over all its slides (pictures.json): the
  // web version fetches them by scene.
  Value pictures = Value::object();
  auto shoot = [&](const std::string& scene, const std::string& file, const std::string& caption) {
    engine.advance(2000);  // let entrance animations settle
    while (engine.alerts().open()) engine.alerts().dismiss();
    if (engine.snapshot(dir + "/" + file)) {
      ++written;
      index << "<figure><img src=\"" << file << "\"><figcaption>" << caption << "</figcaption></figure>\n";
    }
    Value& list = pictures[scene];
    // Set even when nothing was drawn, so each scene visited has a list, not null.
    if (!list.is_array()) list = Value::array();
    for (const std::string& p : engine.renderer().drawnPictures())
      if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
  };
  for (const std::string& name : engine.scenes().sceneNames()) {
    engine.scenes().gotoScene(name);
    index << "<h2>" << name << "</h2>\n";
    int slides = engine.scenes().currentScene() ? engine.scenes().currentScene()->slideCount() : 0;
    shoot(name, name + ".png", name);
    // The plain visit above gave the first picture, so three slides yield NAME.png, NAME-2.png and
    // NAME-3.png, and a count of 0 or 1 adds nothing.
    for (int k = 2; k <= slides; ++k) {
      engine::SceneChange c;
      c.params = {{"slide", k}};
      engine.scenes().gotoScene(name, c);
      shoot(name, name + "-" + std::to_string(k) + ".png", name + " slide " + std::to_string(k));
    }
  }
  std::ofstream(dir + "/pictures.json") << pictures.dump(1) << "\n";
  return written;
}

}  // namespace lumenary::app
