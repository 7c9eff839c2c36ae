// Costs that decide whether a frame fits in 1/60 s: laying out a slide's
// text, drawing a full scene, and a scene change.
#include <benchmark/benchmark.h>

#include "engine.h"
#include "fonts_setup.h"
#include "registry.h"
#include "render.h"

using namespace lumenary;
using namespace lumenary::engine;

namespace {

// Each benchmark builds its own engine here before its timed loop, so neither start-up nor the
// installing of fonts counts towards the result.
std::unique_ptr<Engine> makeEngine(int w = 960, int h = 640) {
  EngineConfig cfg;
  cfg.headless = true;
  cfg.width = w;
  cfg.height = h;
  cfg.resourceDir = LUMENARY_RESOURCES;
  cfg.documentsDir = "/tmp";
  cfg.language = "en";
  auto e = std::make_unique<Engine>(cfg);
  installAppFonts(e->fonts(), cfg.resourceDir + "/fonts");
  return e;
}

std::string resourceFolder() { return LUMENARY_RESOURCES; }

const char* kParagraph =
    "The aperture is the opening in the lens that lets light through. A wide aperture (a small f-number "
    "such as f/2) lets in a lot of light and gives a shallow depth of field; a narrow one (f/16) lets in "
    "little light and keeps near and far sharp. Each whole stop halves or doubles the light.";

void BM_LayoutParagraph(benchmark::State& state) {
  auto e = makeEngine();
  for (auto _ : state) benchmark::DoNotOptimize(e->fonts().layout("Trebuchet MS", 28, kParagraph, 700));
}
BENCHMARK(BM_LayoutParagraph);

void BM_LayoutJapanese(benchmark::State& state) {
  auto e = makeEngine();
  // Replaces the "en" set by makeEngine, and must come before the loop so that every timed layout
  // runs under Japanese.
  e->fonts().setLanguage("ja");
  const char* text =
      "絞りはレンズの中の開口部で、光の量を調節します。絞りを開くと背景が大きくぼけ、絞り込むと手前から奥まで"
      "くっきり写ります。";
  for (auto _ : state) benchmark::DoNotOptimize(e->fonts().layout("Trebuchet MS", 28, text, 700));
}
BENCHMARK(BM_LayoutJapanese);

void BM_DrawFirstScene(benchmark::State& state) {
  // The two ranges are the width and height given in Args below, so the scene is measured at 960
  // by 640 and at 2048 by 1536.
  auto e = makeEngine(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scenes::registerScenes(e->scenes(), resourceFolder());
  e->scenes().gotoScene(scenes::firstScene());
  // Runs the scene forward before timing, so its first moments are left out of the measurement.
  e->advance(2000);
  for (auto _ : state) {
    // Invalidating comes first in every pass, then one step of 1000 / 60, about 16.67, and then
    // the draw; all three are timed together.
    e->stage().invalidate();
    e->advance(1000.0 / 60.0);
    e->renderer().draw();
  }
}
BENCHMARK(BM_DrawFirstScene)->Args({960, 640})->Args({2048, 1536})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
