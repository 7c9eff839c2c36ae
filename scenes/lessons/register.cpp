/*
 * Fills the scene manager with factories: the demonstrations at once, the lessons through a future
 * that yields name and factory pairs. Each data file is read whole, parsed into a table and turned
 * into scene definitions. A factory keeps its own definition and builds a new scene whenever it is
 * called.
 */
#include "register.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "aperture2.h"
#include "exptrg2.h"
#include "focal_demos.h"
#include "handlejson.h"
#include "lesson_scene.h"
#include "scene.h"
#include "shutter2.h"
#include "viewfinder_demo.h"

namespace lumenary::scenes {

using namespace lessons;
namespace fs = std::filesystem;

namespace {

void registerDemonstrations(engine::SceneManager& scenes) {
  scenes.registerScene("aperture2", [] { return std::make_unique<ViewfinderDemoScene>(aperture2Demo()); });
  scenes.registerScene("exptrg2", [] { return std::make_unique<ExposureTriangleScene>(); });
  scenes.registerScene("focal2", [] { return std::make_unique<ViewfinderDemoScene>(focal2Demo()); });
  scenes.registerScene("focal4", [] { return std::make_unique<ViewfinderDemoScene>(focal4Demo()); });
  scenes.registerScene("shutter2", [] { return std::make_unique<ViewfinderDemoScene>(shutter2Demo()); });
}

// Directory iteration has no specified order, so the paths are sorted to give the same
// registration order on every run. A folder that can't be opened sets `ec` and yields an empty
// list instead of an exception.
std::vector<fs::path> dataFiles(const std::string& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void registerLessonScenes(engine::SceneManager& scenes, const std::string& lessonsDir) {
  registerDemonstrations(scenes);
  // The lessons' data is read while the first screen is built and drawn: that
  // screen needs none of it.
  auto read = [lessonsDir] {
    std::vector<std::pair<std::string, engine::SceneFactory>> out;
    for (const fs::path& file : dataFiles(lessonsDir)) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // Text that doesn't parse becomes an empty Value, so the loop goes on to the next file.
      const Value data = app::handlejson::parseTable(text.str()).value_or(Value());
      ParseResult parsed = parseSlideScenes(data);
      // A broken entry is the content's fault: it is named once and left out.
      for (const std::string& error : parsed.errors)
        std::fprintf(stderr, "lumenary: %s: %s\n", file.filename().c_str(), error.c_str());
      for (SlideSceneDef& def : parsed.scenes) {
        // The name is copied, not moved out of `def`, because the lambda below copies `def` and
        // the scene's definition must keep its name.
        std::string name = def.name;
        if (def.kind == SceneKind::ChapterEnd)
          out.emplace_back(std::move(name), [def] { return std::make_unique<ChapterEndScene>(def); });
        else
          out.emplace_back(std::move(name), [def] { return std::make_unique<LessonScene>(def); });
      }
    }
    return out;
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // Without threads the reading is deferred: it runs on the caller when the future is first waited
  // on.
  scenes.registerLater(std::async(std::launch::deferred, read));
#else
  // `read` owns a copy of the folder name, so the thread doesn't depend on the caller's string.
  scenes.registerLater(std::async(std::launch::async, read));
#endif
}

}  // namespace lumenary::scenes
