/*
 * Changes a bounded number by one for each touch and shows the matching frame of a picture sheet
 * while the finger is down. handle does the whole step when the touch begins; moving changes
 * nothing, and the end or cancellation only restores the default frame and gives up focus.
 */
#include "stepper.h"

#include <algorithm>

#include "stage.h"

namespace lumenary::engine {

// The upper bound is raised to the minimum if it lies below it, because std::clamp needs ordered
// bounds: a minimum of 5 with a maximum of 3 gives 5.
Stepper::Stepper(StepperOptions options)
    : options_(std::move(options)),
      value_(std::clamp(options_.initialValue, options_.minimumValue,
                        std::max(options_.minimumValue, options_.maximumValue))) {
  name = "stepper";
  setPosition(options_.left, options_.top);
  face_ = add<ImageObject>(options_.sheet.file, options_.width, options_.height);
  showFrame(options_.defaultFrame);
  onTouch([this](DisplayObject&, const TouchEvent& ev) { return handle(ev); });
}

void Stepper::setValue(int value) {
  value_ = std::clamp(value, options_.minimumValue, std::max(options_.minimumValue, options_.maximumValue));
}

void Stepper::showFrame(int frame) {
  face_->setFrame(options_.sheet, frame);
  if (Stage* st = stage()) st->invalidate();
}

bool Stepper::handle(const TouchEvent& ev) {
  Stage* st = stage();
  switch (ev.phase) {
    case TouchPhase::Began: {
      tracking_ = true;
      if (st) st->setFocus(this, ev.id);
      Point local = contentToLocal(ev.pos);
      // The exact middle counts as plus: at width 100, x 50 adds one and x 49 takes one away.
      bool plus = local.x >= options_.width / 2;
      int next = value_ + (plus ? 1 : -1);
      // At a bound the touch is still tracked, but the value stays, no active frame shows and
      // onPress is not called.
      if (next < options_.minimumValue || next > options_.maximumValue) {
        showFrame(options_.defaultFrame);
        return true;
      }
      value_ = next;
      showFrame(plus ? options_.plusActiveFrame : options_.minusActiveFrame);
      if (options_.onPress)
        options_.onPress({plus ? StepperPhase::Increment : StepperPhase::Decrement, value_});
      return true;
    }
    case TouchPhase::Moved:
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!tracking_) return true;
      tracking_ = false;
      showFrame(options_.defaultFrame);
      if (st) st->setFocus(nullptr, ev.id);
      return true;
  }
  return true;
}

}  // namespace lumenary::engine
