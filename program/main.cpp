// The lumenary program: the app in a window, or headless from a script or
// as a review tour.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "cli.h"
#include "engine.h"
#include "fonts_setup.h"
#include "registry.h"
#include "script.h"
#include "startup.h"
#include "tour.h"

using namespace lumenary;

namespace {
// The resources beside the executable in a build tree, or in share/lumenary
// when installed (bin/lumenary next to share/): found from where the
// executable is, so an installed tree can be moved or unpacked anywhere.
std::string resourceDir() {
  char* basePath = SDL_GetBasePath();
  const std::filesystem::path base = basePath ? basePath : "";
  SDL_free(basePath);
  std::error_code ec;
  for (const std::filesystem::path& dir : {base / "resources", base / ".." / "share" / "lumenary"})
    if (std::filesystem::is_directory(dir / "strings", ec)) return dir.lexically_normal().string();
  return (base / "resources").string();
}

// A real display, not SDL's invisible fallbacks that it picks when there is none.
// When there is one, video stays open for the engine: opening it again would
// connect to the window system and set up its input method a second time.
bool displayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no window system is running");
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = app::parseOptions(args, error);
  if (!opts) {
    std::cerr << "lumenary: " << error << "\n" << app::usage();
    return 2;
  }
  if (opts->help) {
    std::cout << app::usage();
    return 0;
  }
  if (!opts->headless && !displayAvailable()) {
    std::cerr << "lumenary: no display is available (" << SDL_GetError() << ").\n"
              << "Run it headless instead: lumenary --headless --script FILE (or - for standard input),\n"
              << "or review every screen with: lumenary --tour DIR\n"
              << "or give it a virtual display: xvfb-run -a ./build/lumenary\n";
    return 3;
  }

  engine::EngineConfig cfg;
  cfg.headless = opts->headless;
  cfg.width = opts->width;
  cfg.height = opts->height;
  cfg.resourceDir = resourceDir();
  cfg.documentsDir = opts->docsDir.empty() ? engine::defaultDocumentsDir() : opts->docsDir;
  // A review tour starts the app like a first run and leaves the user's files alone.
  std::string tourDocs;
  if (!opts->tourDir.empty() && opts->docsDir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumenary-tour-XXXXXX").string();
    if (mkdtemp(tmpl.data())) cfg.documentsDir = tourDocs = tmpl;
  }
  cfg.language = opts->lang;
  cfg.platform = opts->platform;
  engine::Engine engine(cfg);
  engine::installAppFonts(engine.fonts(), cfg.resourceDir + "/fonts");
  scenes::registerScenes(engine.scenes(), cfg.resourceDir);
  app::startApp(engine);
  if (!opts->scene.empty()) engine.scenes().gotoScene(opts->scene);

  if (!opts->tourDir.empty()) {
    int n = app::runTour(engine, opts->tourDir);
    std::cout << "tour: " << n << " pictures in " << opts->tourDir << "\n";
    if (!tourDocs.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(tourDocs, ec);
    }
    return n > 0 ? 0 : 1;
  }
  if (opts->headless) {
    engine::ScriptDriver driver(engine, std::cout, std::cerr);
    app::addAppPrinters(driver);
    int failures = 0;
    if (opts->script == "-" || opts->script.empty()) {
      failures = driver.run(std::cin);
    } else {
      std::ifstream in(opts->script);
      if (!in) {
        std::cerr << "lumenary: cannot read script " << opts->script << "\n";
        return 2;
      }
      failures = driver.run(in);
    }
    return failures == 0 ? 0 : 1;
  }
  return engine.run();
}
