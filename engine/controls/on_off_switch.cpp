/*
 * Builds the switch from two rectangles and turns touches into state changes. The touch callback
 * goes to handle, which flips on_ through setState; refresh then derives both colours and the
 * knob's place from on_ alone. Both rectangles must exist before the constructor calls refresh,
 * which writes through their pointers.
 */
#include "on_off_switch.h"

#include "stage.h"

namespace lumenary::engine {

namespace {
const float kKnob = 27, kInset = 2;
}

OnOffSwitch::OnOffSwitch(OnOffSwitchOptions options)
    : options_(std::move(options)), on_(options_.initialSwitchState) {
  name = "switch";
  setPosition(options_.left, options_.top);
  track_ = add<RectObject>(kWidth, kHeight, kHeight / 2);
  track_->strokeWidth = 1.5f;
  knob_ = add<RectObject>(kKnob, kKnob, kKnob / 2);
  knob_->fill = Color::rgb(255, 255, 255);
  knob_->stroke = Color::rgb(0, 0, 0, 40);
  knob_->strokeWidth = 0.5f;
  refresh();
  onTouch([this](DisplayObject&, const TouchEvent& ev) { return handle(ev); });
}

void OnOffSwitch::setState(bool on) {
  on_ = on;
  refresh();
}

void OnOffSwitch::refresh() {
  track_->fill = on_ ? Color::rgb(76, 217, 100) : Color::rgb(233, 233, 235);
  track_->stroke = on_ ? Color::rgb(76, 217, 100) : Color::rgb(210, 210, 214);
  // With these sizes the knob's left edge stands at 51 - 2 - 27 = 22 when on and at 2 when off;
  // its top is at (31 - 27) / 2 = 2.
  knob_->setPosition(on_ ? kWidth - kInset - kKnob : kInset, (kHeight - kKnob) / 2);
  if (Stage* st = stage()) st->invalidate();
}

bool OnOffSwitch::handle(const TouchEvent& ev) {
  Stage* st = stage();
  switch (ev.phase) {
    case TouchPhase::Began:
      tracking_ = true;
      if (st) st->setFocus(this, ev.id);
      return true;
    case TouchPhase::Moved:
      return true;
    case TouchPhase::Ended: {
      if (!tracking_) return true;
      tracking_ = false;
      if (st) st->setFocus(nullptr, ev.id);
      if (!contentBounds().contains(ev.pos)) return true;
      setState(!on_);
      // The state has already changed here, so a handler that calls isOn sees the value it was
      // passed.
      if (options_.onPress) options_.onPress(on_);
      return true;
    }
    case TouchPhase::Cancelled:
      tracking_ = false;
      if (st) st->setFocus(nullptr, ev.id);
      return true;
  }
  return true;
}

}  // namespace lumenary::engine
