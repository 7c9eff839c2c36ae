/*
 * Maps a touch's x to a whole position from 0 to 100 and draws the knob and the filled part of the
 * track from it. handle gets the position from valueAt, stores it through setValue and then
 * reports it; refresh places the parts using knobX, the inverse mapping. value_ is clamped
 * wherever it is set, so the drawing never leaves the track's range.
 */
#include "slider.h"

#include <algorithm>
#include <cmath>

#include "stage.h"

namespace lumenary::engine {

namespace {
const float kKnob = 28, kTrack = 4;
}

Slider::Slider(SliderOptions options)
    : options_(std::move(options)), value_(std::clamp(options_.value, 0, 100)) {
  name = "slider";
  setPosition(options_.left, options_.top);
  // The hit area spans the whole height so the knob is easy to catch.
  auto* area = add<RectObject>(options_.width, kHeight);
  area->fill = Color{0, 0, 0, 0};
  auto* track = add<RectObject>(options_.width, kTrack, kTrack / 2);
  track->setPosition(0, (kHeight - kTrack) / 2);
  track->fill = Color::rgb(182, 182, 188);
  fill_ = add<RectObject>(0, kTrack, kTrack / 2);
  fill_->setPosition(0, (kHeight - kTrack) / 2);
  fill_->fill = Color::rgb(0, 122, 255);
  knob_ = add<RectObject>(kKnob, kKnob, kKnob / 2);
  knob_->anchor = Anchor::Center;
  knob_->fill = Color::rgb(255, 255, 255);
  knob_->stroke = Color::rgb(0, 0, 0, 60);
  knob_->strokeWidth = 1;
  refresh();
  onTouch([this](DisplayObject&, const TouchEvent& ev) { return handle(ev); });
}

void Slider::setValue(int value) {
  value_ = std::clamp(value, 0, 100);
  refresh();
}

float Slider::knobX(int value) const {
  // The knob's centre travels between half a knob in from either end.
  float travel = std::max(0.f, options_.width - kKnob);
  // At width 220 the travel is 220 - 28 = 192, so position 50 puts the centre at 14 + 96 = 110.
  return kKnob / 2 + travel * static_cast<float>(std::clamp(value, 0, 100)) / 100.f;
}

int Slider::valueAt(Point content) const {
  // The floor of 1 keeps the division below from dividing by zero when the slider is no wider than
  // its knob.
  float travel = std::max(1.f, options_.width - kKnob);
  float local = contentToLocal(content).x - kKnob / 2;
  // Rounds to the nearest position, and touches beyond either end clamp: at width 220, x 110 gives
  // 96 / 192 * 100 = 50, and x 5 gives a negative number, cut to 0.
  return std::clamp(static_cast<int>(std::lround(local / travel * 100.f)), 0, 100);
}

void Slider::refresh() {
  float kx = knobX(value_);
  knob_->setPosition(kx, kHeight / 2);
  fill_->width = kx;
  if (Stage* st = stage()) st->invalidate();
}

void Slider::setEnabled(bool enabled) {
  enabled_ = enabled;
  alpha = enabled ? 1.f : 0.4f;
  if (Stage* st = stage()) st->invalidate();
}

bool Slider::handle(const TouchEvent& ev) {
  Stage* st = stage();
  if (!enabled_) return true;
  if (ev.phase == TouchPhase::Began && st) st->setFocus(this, ev.id);
  if (ev.phase == TouchPhase::Began || ev.phase == TouchPhase::Moved || ev.phase == TouchPhase::Ended) {
    int v = valueAt(ev.pos);
    // Small moves that round to the same position report nothing.
    if (v != value_) {
      setValue(v);
      if (options_.onChange) options_.onChange(value_);
    }
  }
  if ((ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled) && st)
    st->setFocus(nullptr, ev.id);
  // A cancelled touch is reported as a release too, with the last value set, since its own
  // position is not read.
  if ((ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled) && options_.onRelease)
    options_.onRelease(value_);
  return true;
}

}  // namespace lumenary::engine
