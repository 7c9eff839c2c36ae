// An on-off switch in the platform's light style: a rounded track that turns
// green when on, with a white knob at the end of the current state. A tap
// that lifts inside the switch toggles it and reports the new state.
#pragma once

#include <functional>

#include "display.h"

namespace lumenary::engine {

struct OnOffSwitchOptions {
  float left = 0, top = 0;
  bool initialSwitchState = false;
  std::function<void(bool isOn)> onPress;
};

class OnOffSwitch : public Group {
 public:
  static constexpr float kWidth = 51, kHeight = 31;
  explicit OnOffSwitch(OnOffSwitchOptions options);

  bool isOn() const { return on_; }
  // Sets the state without reporting it.
  void setState(bool on);

 private:
  bool handle(const TouchEvent& ev);
  void refresh();

  OnOffSwitchOptions options_;
  RectObject* track_;
  RectObject* knob_;
  bool on_;
  bool tracking_ = false;
};

}  // namespace lumenary::engine
