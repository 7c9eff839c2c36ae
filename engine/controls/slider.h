// A horizontal slider with positions 0 to 100. A touch anywhere on it moves
// the knob under the finger and keeps following it (with touch focus) until
// the finger lifts; every change of position is reported, and the lift.
#pragma once

#include <functional>

#include "display.h"

namespace lumenary::engine {

struct SliderOptions {
  float left = 0, top = 0;
  float width = 220;
  int value = 50;
  std::function<void(int value)> onChange;
  // When the finger lifts (after the last onChange), with the final position.
  std::function<void(int value)> onRelease;
};

class Slider : public Group {
 public:
  static constexpr float kHeight = 34;
  explicit Slider(SliderOptions options);

  int value() const { return value_; }
  // Moves the knob without reporting it.
  void setValue(int value);
  // The content x of the knob's centre at a position, for callers and tests.
  float knobX(int value) const;
  // A disabled slider is drawn faded and ignores touches (a value the app
  // sets by itself).
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

 private:
  bool handle(const TouchEvent& ev);
  void refresh();
  int valueAt(Point content) const;

  SliderOptions options_;
  RectObject* fill_;
  RectObject* knob_;
  int value_;
  bool enabled_ = true;
};

}  // namespace lumenary::engine
