/*
 * Builds the parts that the reference screens share and registers those screens under one call. A
 * screen first passes its remembered choice through validChoice, then hands it to addChoiceBar as
 * the default segment. Each screen forwards its key events to the back-key rule here.
 */
#include "evtools.h"

#include "evtools_parts.h"
#include "settings.h"

namespace lumenary::scenes {

using namespace engine;

namespace tools {

SegmentedControl* addChoiceBar(Group& view, float segmentWidth, std::vector<std::string> labels, int selected,
                               std::function<void(int)> onPress) {
  return view.add<SegmentedControl>(SegmentedControlOptions{.left = 80,
                                                            .top = 14,
                                                            .segmentWidth = segmentWidth,
                                                            .segments = std::move(labels),
                                                            .defaultSegment = selected,
                                                            .onPress = std::move(onPress)});
}

// With a count of 3, a remembered 3 stays 3, while 0 and 4 both become 1.
int validChoice(int remembered, int count) { return remembered >= 1 && remembered <= count ? remembered : 1; }

bool backKeySlidesToStartScreen(Engine& engine, const KeyEvent& key) {
  // False tells the caller that the key was not handled here.
  if (app::settings().platform != "Android" || key.key != "back") return false;
  // Only the release changes the scene. The press is still reported as handled, so one push of the
  // key gives one change.
  if (key.phase == KeyEvent::Phase::Up) engine.scenes().gotoScene("startscreen", {Effect::SlideRight, 400});
  return true;
}

}  // namespace tools

void registerExposureReferenceScreens(SceneManager& scenes) {
  tools::registerEvTable(scenes);
  tools::registerEvChart(scenes);
  tools::registerStops(scenes);
}

}  // namespace lumenary::scenes
