// The live camera's cost from a change of setting to its photo: the full
// photo (600 by 400 pixels, shown in the 960 by 640 screen) after each kind
// of change, and the half-size preview that serves while a finger drags.
// Every iteration is a change, so no stage is reused from the one before
// unless that kind of change keeps it.
#include <benchmark/benchmark.h>

#include "live_photo.h"
#include "tools/camera_source.h"

using namespace lumenary;
namespace live = photomodel::live;

namespace {

std::shared_ptr<const live::SceneSource> scene() {
  static const auto loaded = scenes::camera::loadScene(LUMENARY_RESOURCES);
  return loaded;
}

enum class Change { Aperture, Shutter, Iso, Focal, FocalAcrossLevels, Focus };

void changeToPhoto(benchmark::State& state, Change change, bool preview) {
  if (!scene()) {
    state.SkipWithError("no live camera scene in the resources");
    return;
  }
  live::PhotoRenderer renderer(scene(), 600, 400);
  live::Settings s;
  s.mode = live::Mode::Manual;
  renderer.render(s, preview);
  int step = 0;
  for (auto _ : state) {
    ++step;
    const bool odd = step % 2 != 0;
    switch (change) {
      case Change::Aperture:
        s.aperture = odd ? 0 : 9;  // f/2 and f/5.6
        break;
      case Change::Shutter:
        s.shutter = odd ? 30 : 36;  // 1/30 and 1/125
        break;
      case Change::Iso:
        s.iso = odd ? 18 : 0;
        break;
      case Change::Focal:
        s.focalMm = odd ? 60 : 50;  // within one drawn level
        break;
      case Change::FocalAcrossLevels:
        s.focalMm = odd ? 85 : 50;  // each change also readies another level
        break;
      case Change::Focus:
        s.focusM = odd ? 3 : 1.5;
        break;
    }
    benchmark::DoNotOptimize(renderer.render(s, preview).argb.data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(changeToPhoto, aperture, Change::Aperture, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, shutter, Change::Shutter, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, iso, Change::Iso, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, focal, Change::Focal, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, focal_across_levels, Change::FocalAcrossLevels, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, focus, Change::Focus, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, aperture_preview, Change::Aperture, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(changeToPhoto, focal_preview, Change::Focal, true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
