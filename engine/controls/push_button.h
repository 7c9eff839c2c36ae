// A push button of two pictures: the normal one, and the pressed one shown
// while a finger is down on it. It acts when the finger lifts inside; sliding
// off first shows the normal picture again and releasing there does nothing.
#pragma once

#include <functional>
#include <string>

#include "display.h"

namespace lumenary::engine {

struct PushButtonOptions {
  float left = 0, top = 0;
  float width = 0, height = 0;
  std::string defaultFile, overFile;
  // Optional label centred on the pictures.
  std::string label;
  std::string font = "sans";
  float fontSize = 18;
  Color labelColor{0, 0, 0, 1};
  Color labelOverColor{0, 0, 0, 1};
  // The touch began on the button.
  std::function<void()> onPress;
  // The touch ended inside the button.
  std::function<void()> onRelease;
};

class PushButton : public Group {
 public:
  explicit PushButton(PushButtonOptions options);

  void setLabel(const std::string& text);
  const std::string& label() const { return options_.label; }
  // A disabled button takes no touches.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  bool pressed() const { return over_->visible; }

 private:
  bool handle(const TouchEvent& ev);
  void showPressed(bool pressed);
  bool inside(Point p) const;

  PushButtonOptions options_;
  ImageObject* normal_;
  ImageObject* over_;
  TextObject* label_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace lumenary::engine
