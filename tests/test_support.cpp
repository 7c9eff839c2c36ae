/*
 * Sets up a headless engine with its fonts, documents folder and script driver, so that a test
 * passes in script text and gets the printed output back. The engine comes before the fonts and
 * the driver, which both work on it. Temporary folders live as long as the object that made them.
 */
#include "test_support.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "fonts_setup.h"

namespace lumenary::testing {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumenary-test-XXXXXX").string();
  // Fills in the X's in place; on failure it returns null and the unfilled pattern is kept as the
  // path.
  char* made = mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string resourceDir() { return LUMENARY_RESOURCES; }

HeadlessApp::HeadlessApp(HeadlessOptions opts) {
  if (opts.documentsDir.empty()) {
    tmp_ = std::make_unique<TempDir>();
    docs_ = tmp_->path();
  } else {
    docs_ = opts.documentsDir;
  }
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.width = opts.width;
  cfg.height = opts.height;
  cfg.resourceDir = resourceDir();
  cfg.documentsDir = docs_;
  cfg.language = opts.language;
  cfg.platform = opts.platform;
  engine_ = std::make_unique<engine::Engine>(cfg);
  engine::installAppFonts(engine_->fonts(), cfg.resourceDir + "/fonts");
  driver_ = std::make_unique<engine::ScriptDriver>(*engine_, out_, err_);
}

std::string HeadlessApp::run(const std::string& script) {
  // Only the output is cleared, so errors add up over several runs.
  out_.str("");
  std::istringstream in(script);
  driver_->run(in);
  return out_.str();
}

std::vector<Uint8> screenPixels(engine::Renderer& renderer) {
  SDL_Surface* s = renderer.readPixels();
  std::vector<Uint8> out;
  if (!s) return out;
  // Copied row by row, since a row's pitch can be longer than its pixels.
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

}  // namespace lumenary::testing
