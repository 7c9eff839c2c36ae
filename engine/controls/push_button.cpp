/*
 * Switches between two pictures of one size and turns touches into press and release callbacks.
 * handle holds tracking_ from the start of a touch to its end and changes the look through
 * showPressed. There is no separate pressed flag: pressed() reads the visibility of over_, so the
 * pictures and the label colour have to change together.
 */
#include "push_button.h"

#include "stage.h"

namespace lumenary::engine {

PushButton::PushButton(PushButtonOptions options) : options_(std::move(options)) {
  name = "pushbutton";
  setPosition(options_.left, options_.top);
  normal_ = add<ImageObject>(options_.defaultFile, options_.width, options_.height);
  over_ = add<ImageObject>(options_.overFile.empty() ? options_.defaultFile : options_.overFile,
                           options_.width, options_.height);
  // Must come before setLabel, which asks pressed(), and so this flag, for the label's first
  // colour.
  over_->visible = false;
  if (!options_.label.empty()) setLabel(options_.label);
  onTouch([this](DisplayObject&, const TouchEvent& ev) { return handle(ev); });
}

void PushButton::setLabel(const std::string& text) {
  options_.label = text;
  if (!label_) {
    label_ = add<TextObject>(text, options_.font, options_.fontSize);
    label_->anchor = Anchor::Center;
    label_->setPosition(options_.width / 2, options_.height / 2);
    label_->color = pressed() ? options_.labelOverColor : options_.labelColor;
  } else {
    label_->setText(text);
  }
}

void PushButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  // With tracking_ cleared, a touch under way when the button is disabled can't fire onRelease,
  // even if the button is enabled again before the finger lifts.
  if (!enabled_) {
    tracking_ = false;
    showPressed(false);
  }
}

// Maps two opposite corners to content coordinates and orders them with min and abs, so a mirrored
// button still gets a positive size: corners at x 120 and 20 give left 20 and width 100.
bool PushButton::inside(Point p) const {
  Point a = localToContent({0, 0}), b = localToContent({options_.width, options_.height});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}.contains(p);
}

void PushButton::showPressed(bool pressed) {
  normal_->visible = !pressed;
  over_->visible = pressed;
  if (label_) label_->color = pressed ? options_.labelOverColor : options_.labelColor;
  if (Stage* st = stage()) st->invalidate();
}

bool PushButton::handle(const TouchEvent& ev) {
  if (!enabled_) return false;
  Stage* st = stage();
  switch (ev.phase) {
    case TouchPhase::Began:
      tracking_ = true;
      if (st) st->setFocus(this, ev.id);
      showPressed(true);
      if (options_.onPress) options_.onPress();
      return true;
    case TouchPhase::Moved:
      if (tracking_) showPressed(inside(ev.pos));
      return true;
    case TouchPhase::Ended: {
      if (!tracking_) return true;
      bool act = inside(ev.pos);
      tracking_ = false;
      showPressed(false);
      if (st) st->setFocus(nullptr, ev.id);
      // Last: the handler may change scene and discard this button's view.
      if (act && options_.onRelease) options_.onRelease();
      return true;
    }
    case TouchPhase::Cancelled:
      tracking_ = false;
      showPressed(false);
      if (st) st->setFocus(nullptr, ev.id);
      return true;
  }
  return true;
}

}  // namespace lumenary::engine
