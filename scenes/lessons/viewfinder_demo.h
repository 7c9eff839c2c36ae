// The viewfinder tab demonstration: a tab bar under the simulated
// viewfinder puts one photo after another into its window, each with a
// caption beside it, and may set the viewfinder's readouts to the values the
// photo was taken at. One table describes a demonstration; the chapters that
// use one (aperture, shutter speed, focal length) differ only in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene.h"

namespace lumenary::kit {
class ViewFinder;
}

namespace lumenary::scenes::lessons {

struct DemoTab {
  std::string normalPicture, selectedPicture;
  std::string photo;
  float captionX = 0, captionY = 0, captionW = 0, captionH = 0;
  float captionSize = 25;  // before the language's font scale
  // Readouts set when the tab is chosen; absent ones stay as they are.
  std::optional<std::string> speed, aperture, iso;
};

struct ViewfinderDemoDef {
  std::string name;  // also the key of the captions: string k is tab k's caption
  std::string back;  // the lesson before, opened at `backSlide`
  int backSlide = 1;
  std::string next, home;
  std::vector<DemoTab> tabs;
  float tabWidth = 85, tabHeight = 37;
  float frameWidth = 20, frameHeight = 50;
  // Readouts set once on creation (beside tab 1's own).
  std::optional<std::string> initialAperture;
};

class ViewfinderDemoScene : public engine::Scene {
 public:
  explicit ViewfinderDemoScene(ViewfinderDemoDef def) : def_(std::move(def)) {}
  void create(engine::Engine& engine, engine::Group& view, const Value& params) override;

 private:
  void choose(engine::Engine& engine, int tab);
  void showReadouts(const DemoTab& tab);

  ViewfinderDemoDef def_;
  // The view's objects; valid while the view lives (reset on every entry).
  std::vector<engine::Group*> captions_;
  kit::ViewFinder* finder_ = nullptr;
  int shownTab_ = 1;
};

}  // namespace lumenary::scenes::lessons
