// What the exposure reference screens share: their segmented control and
// their back-key rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/segmented_control.h"
#include "engine.h"

namespace lumenary::scenes::tools {

// The control across the top of the table and the chart screens.
engine::SegmentedControl* addChoiceBar(engine::Group& view, float segmentWidth,
                                       std::vector<std::string> labels, int selected,
                                       std::function<void(int segment)> onPress);

// A remembered choice out of 1..count; anything else counts as no choice yet.
int validChoice(int remembered, int count);

// On Android the back key slides right to the start screen over 400 ms. Both
// phases count as handled, so the app-wide rule never adds a second change.
bool backKeySlidesToStartScreen(engine::Engine& engine, const engine::KeyEvent& key);

void registerEvTable(engine::SceneManager& scenes);
void registerEvChart(engine::SceneManager& scenes);
void registerStops(engine::SceneManager& scenes);

}  // namespace lumenary::scenes::tools
