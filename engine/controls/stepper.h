// A stepper drawn from an image sheet: one frame shows at a time, the left
// half steps down and the right half steps up. A press steps once and reports
// the new value; at a limit the press changes nothing and reports nothing.
#pragma once

#include <functional>

#include "display.h"

namespace lumenary::engine {

enum class StepperPhase { Increment, Decrement };

struct StepperEvent {
  StepperPhase phase;
  int value;  // after the step
};

struct StepperOptions {
  float left = 0, top = 0;
  float width = 102, height = 50;  // drawn size of one frame
  ImageSheet sheet;
  // Frames of the sheet (from 1): the resting look, and the looks while
  // minus or plus is held. At a limit the held half keeps the resting look.
  int defaultFrame = 1;
  int minusActiveFrame = 4;
  int plusActiveFrame = 5;
  int initialValue = 0;
  int minimumValue = 0;
  int maximumValue = 10;
  std::function<void(const StepperEvent&)> onPress;
};

class Stepper : public Group {
 public:
  explicit Stepper(StepperOptions options);

  int value() const { return value_; }
  // Sets the value (kept within the limits) without reporting it.
  void setValue(int value);
  int frame() const { return face_->frame(); }

 private:
  bool handle(const TouchEvent& ev);
  void showFrame(int frame);

  StepperOptions options_;
  ImageObject* face_;
  int value_;
  bool tracking_ = false;
};

}  // namespace lumenary::engine
