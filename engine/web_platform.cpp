// The engine in a browser. The page (web/shell.js) mounts the documents
// folder on the browser's storage, loads the resources every screen needs
// and hands the rest over one file at a time as scenes ask for them. Here:
// the loop driven by the browser's frames, the device as the browser offers
// it, and the link between scene changes and fetching their pictures.
#include <emscripten.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine.h"
#include "picture_files.h"
#include "platform.h"
#include "render.h"
#include "value.h"

namespace lumenary::engine {
namespace {

Engine* current = nullptr;
// Resource files that the page fetches on request (full paths), and those
// already asked for.
std::set<std::string> lazyFiles;
std::set<std::string> asked;
// Per scene: the pictures its slides draw, and the scenes it leads to.
struct SceneFiles {
  std::vector<std::string> pictures;
  std::vector<std::string> next;
};
std::map<std::string, SceneFiles> sceneFiles;

bool present(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

void fetch(const std::string& path) {
  if (!asked.insert(path).second) return;
  EM_ASM({ Module.lumenaryFetch(UTF8ToString($0)); }, path.c_str());
}

// Reads the lists that the web packaging wrote beside the resources.
void readResourceIndex(const std::string& dir) {
  std::ifstream in(dir + "/web/files.json");
  Value index = Value::parse(in, nullptr, false);
  if (!index.is_object()) return;
  const Value lazy = index.value("lazy", Value::array());
  for (const auto& f : lazy)
    if (f.is_string()) lazyFiles.insert(dir + "/" + f.get<std::string>());
  const Value scenes = index.value("scenes", Value::object());
  for (const auto& [scene, entry] : scenes.items()) {
    if (!entry.is_object()) continue;
    SceneFiles& s = sceneFiles[scene];
    const Value pictures = entry.value("pictures", Value::array()),
                next = entry.value("next", Value::array());
    for (const auto& p : pictures)
      if (p.is_string()) s.pictures.push_back(p.get<std::string>());
    for (const auto& n : next)
      if (n.is_string()) s.next.push_back(n.get<std::string>());
  }
}

// Asks for the pictures of a scene and of the scenes it leads to, in the
// variants this screen and language draw, so that the next step is there
// before the learner takes it.
void fetchAhead(Engine& engine, const std::string& scene) {
  std::vector<std::string> scenes{scene};
  if (auto it = sceneFiles.find(scene); it != sceneFiles.end())
    scenes.insert(scenes.end(), it->second.next.begin(), it->second.next.end());
  const std::string& dir = engine.config().resourceDir;
  auto exists = [&dir](const std::string& f) {
    return present(dir + "/" + f) || lazyFiles.count(dir + "/" + f);
  };
  for (const std::string& s : scenes) {
    auto it = sceneFiles.find(s);
    if (it == sceneFiles.end()) continue;
    for (const std::string& picture : it->second.pictures) {
      std::string path =
          dir + "/" +
          resolvePictureFile(picture, engine.renderer().language(), engine.metrics().scale, exists);
      if (!present(path) && lazyFiles.count(path)) fetch(path);
    }
  }
}

void frameCallback(void* arg) {
  Engine& engine = *static_cast<Engine*>(arg);
  // A page is not closed by the app; ending it is the browser's part.
  engine.device().exitRequested = false;
  const auto drawn = engine.framesDrawn();
  engine.loopOnce(false);
  // When the last frame was drawn, for the page's measure of how soon a touch shows.
  if (engine.framesDrawn() != drawn) EM_ASM({ Module.lumenaryDrawnAt = performance.now(); });
}

}  // namespace

namespace platform {

FileState resourceFile(const std::string& path) {
  if (present(path)) return FileState::Ready;
  if (!lazyFiles.count(path)) return FileState::Absent;
  fetch(path);
  return FileState::Pending;
}

void documentsChanged() {
  EM_ASM({ Module.lumenarySyncDocuments(); });
}

bool hasVolumeKeys() { return false; }

void attach(Engine& engine) {
  current = &engine;
  readResourceIndex(engine.config().resourceDir);
  Device& device = engine.device();
  // The Android rules for the back key apply: the browser's back button and
  // gesture are the page's back key.
  device.platform = "Android";
  device.launcher = [](const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
  };
  auto before = std::move(engine.scenes().onChanged);
  engine.scenes().onChanged = [&engine, before](const std::string& scene) {
    if (before) before(scene);
    fetchAhead(engine, scene);
  };
}

int runLoop(Engine& engine) {
  EM_ASM({ Module.lumenaryStarted(); });
  // The browser calls back once per displayed frame; a frame with nothing
  // changed draws nothing. Does not return: the engine lives on with the page.
  emscripten_set_main_loop_arg(frameCallback, &engine, 0, 1);
  return 0;
}

}  // namespace platform
}  // namespace lumenary::engine

extern "C" {

// A file asked for has arrived: the stage is drawn again with it.
EMSCRIPTEN_KEEPALIVE void lumenary_web_arrived() {
  if (lumenary::engine::current) lumenary::engine::current->stage().invalidate();
}

// The browser's back button or gesture: the device's back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void lumenary_web_back() {
  using lumenary::engine::KeyEvent;
  if (!lumenary::engine::current) return;
  lumenary::engine::current->key({"back", KeyEvent::Phase::Down});
  lumenary::engine::current->key({"back", KeyEvent::Phase::Up});
}

// The stage as the page's tests see it: the scene, whether it is changing,
// the content-to-pixel metrics and every visible text and picture with its
// bounds in content units, as JSON.
EMSCRIPTEN_KEEPALIVE const char* lumenary_web_describe() {
  using namespace lumenary;
  using namespace lumenary::engine;
  static std::string out;
  if (!current) return "{}";
  const ContentMetrics& m = current->metrics();
  Value nodes = Value::array();
  std::function<void(DisplayObject&)> walk = [&](DisplayObject& node) {
    if (!node.visible || node.effectiveAlpha() <= 0.01f) return;
    Value v;
    node.describe(v);
    if (node.kind() == NodeKind::Group) {
      for (const auto& c : static_cast<Group&>(node).children()) walk(*c);
      return;
    }
    nodes.push_back(std::move(v));
  };
  walk(current->stage().root());
  Value all{{"scene", current->scenes().current()},
            {"changing", current->scenes().changing()},
            {"metrics", {{"scale", m.scale}, {"offsetX", m.offsetX}, {"offsetY", m.offsetY}}},
            {"nodes", std::move(nodes)}};
  out = all.dump(-1, ' ', false, Value::error_handler_t::replace);
  return out.c_str();
}

// The frames the engine drew so far, for the page's start-up measurement.
EMSCRIPTEN_KEEPALIVE double lumenary_web_frames() {
  return lumenary::engine::current ? static_cast<double>(lumenary::engine::current->framesDrawn()) : 0;
}
}
