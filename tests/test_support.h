// Shared helpers for tests: a headless engine with the shipped fonts, a
// fresh documents folder, and a script driver that collects its output.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "render.h"
#include "script.h"

namespace lumenary::testing {

// The screen as four bytes a pixel, row after row.
std::vector<Uint8> screenPixels(engine::Renderer& renderer);

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct HeadlessOptions {
  int width = 960, height = 640;
  std::string language = "en";
  std::string platform = "Win";
  std::string documentsDir;  // empty: a fresh temporary folder
};

// A headless engine with the app's fonts installed.
class HeadlessApp {
 public:
  explicit HeadlessApp(HeadlessOptions opts = {});
  engine::Engine& engine() { return *engine_; }
  const std::string& documentsDir() const { return docs_; }
  // Runs script lines and returns what the driver printed.
  std::string run(const std::string& script);
  std::string errors() const { return err_.str(); }
  engine::ScriptDriver& driver() { return *driver_; }

 private:
  std::unique_ptr<TempDir> tmp_;
  std::string docs_;
  std::unique_ptr<engine::Engine> engine_;
  std::ostringstream out_, err_;
  std::unique_ptr<engine::ScriptDriver> driver_;
};

std::string resourceDir();

}  // namespace lumenary::testing
