// A row of labelled segments of equal width, one of them selected. Pressing
// a segment selects it and reports its number (from 1), also when it was
// already selected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display.h"

namespace lumenary::engine {

struct SegmentedControlOptions {
  float left = 0, top = 0;
  float segmentWidth = 80, segmentHeight = 30;
  std::vector<std::string> segments;
  int defaultSegment = 1;
  std::string font = "sans";
  float fontSize = 14;
  Color tint = Color::rgb(0, 122, 255);
  Color background = Color::rgb(255, 255, 255, 235);
  std::function<void(int segment)> onPress;
};

class SegmentedControl : public Group {
 public:
  explicit SegmentedControl(SegmentedControlOptions options);

  int segment() const { return selected_; }
  // Selects a segment without reporting it.
  void setActiveSegment(int segment);
  int segmentCount() const { return static_cast<int>(labels_.size()); }
  // The content point in the middle of a segment, for callers and tests.
  Point segmentCenter(int segment) const;

 private:
  SegmentedControlOptions options_;
  Group* highlight_;
  std::vector<TextObject*> labels_;
  int selected_ = 0;
};

}  // namespace lumenary::engine
