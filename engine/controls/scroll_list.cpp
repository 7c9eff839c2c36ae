#include "scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine.h"

namespace lumenary::engine {

namespace {
// How far a flick carries, as the time its speed would last unslowed (ms).
const float kMomentumTime = 325;
// Slowest finger speed (content units per ms) that still starts momentum.
const float kMinFlickSpeed = 0.08f;
// Momentum past an end is cut to this overshoot before springing back.
const float kMaxOvershoot = 60;
const double kSpringBackTime = 300;
// Finger speed is judged over the last moments of a drag.
const double kVelocityWindow = 100;
}  // namespace

ScrollList::ScrollList(Engine& engine, ScrollListOptions options)
    : engine_(engine), options_(std::move(options)) {
  name = "list";
  setPosition(options_.left, options_.top);
  clip = Rect{0, 0, options_.width, options_.height};
  // The whole rectangle takes touches, also where no row lies.
  auto* back = add<RectObject>(options_.width, options_.height);
  back->fill = options_.hideBackground ? Color{0, 0, 0, 0} : options_.backgroundColor;
  content_ = add<Group>();
  content_->name = "list-rows";
  for (int i = 0; i < options_.rowCount; ++i) {
    Row row{};
    row.group = content_->add<Group>();
    row.group->name = "row";
    row.group->setPosition(0, options_.rowHeight * static_cast<float>(i));
    row.background = row.group->add<RectObject>(options_.width, options_.rowHeight);
    row.background->fill = options_.rowColor;
    auto* line = row.group->add<RectObject>(options_.width, 1);
    line->setPosition(0, options_.rowHeight - 1);
    line->fill = options_.lineColor;
    row.content = row.group->add<Group>();
    rows_.push_back(row);
    redrawRow(i + 1);
  }
  onTouch([this](DisplayObject&, const TouchEvent& ev) { return handle(ev); });
}

float ScrollList::scrollOffset() const { return content_->y; }

float ScrollList::minOffset() const {
  float contentH = options_.rowHeight * static_cast<float>(rows_.size());
  return std::min(0.f, options_.height - contentH);
}

void ScrollList::redrawRow(int row) {
  if (row < 1 || row > rowCount()) return;
  Row& r = rows_[static_cast<size_t>(row - 1)];
  r.content->clear();
  if (options_.onRowRender) options_.onRowRender({*r.content, row, options_.width, options_.rowHeight});
}

Rect ScrollList::rowBounds(int row) const {
  if (row < 1 || row > rowCount()) return {};
  return rows_[static_cast<size_t>(row - 1)].background->contentBounds();
}

int ScrollList::rowAt(Point content) const {
  Point local = content_->contentToLocal(content);
  if (local.x < 0 || local.x >= options_.width || local.y < 0) return 0;
  int row = static_cast<int>(local.y / options_.rowHeight) + 1;
  return row <= rowCount() ? row : 0;
}

void ScrollList::setPressed(int row) {
  if (pressed_ >= 1 && pressed_ <= rowCount())
    rows_[static_cast<size_t>(pressed_ - 1)].background->fill = options_.rowColor;
  pressed_ = row;
  if (pressed_ >= 1) rows_[static_cast<size_t>(pressed_ - 1)].background->fill = options_.rowOverColor;
  engine_.stage().invalidate();
}

float ScrollList::rubberBand(float y) const {
  // Past an end the rows follow the finger at half its speed.
  if (y > 0) return y / 2;
  float lo = minOffset();
  if (y < lo) return lo + (y - lo) / 2;
  return y;
}

void ScrollList::stopAnimation() {
  if (animation_) engine_.scheduler().cancelTween(animation_);
  animation_ = 0;
}

void ScrollList::animateTo(float target, double timeMs, Easing easing, std::function<void()> then) {
  stopAnimation();
  if (timeMs <= 0 || std::abs(target - content_->y) < 0.01f) {
    content_->y = target;
    engine_.stage().invalidate();
    if (then) then();
    return;
  }
  animation_ = engine_.scheduler().tween(*content_, {.y = target},
                                         {.time = timeMs, .easing = easing, .onComplete = [this, then]() {
                                            animation_ = 0;
                                            if (then) then();
                                          }});
}

void ScrollList::scrollToRow(int row, double timeMs) {
  row = std::clamp(row, 1, std::max(1, rowCount()));
  animateTo(clampOffset(-options_.rowHeight * static_cast<float>(row - 1)), timeMs, easing::outQuad);
}

bool ScrollList::handle(const TouchEvent& ev) {
  Stage& st = engine_.stage();
  const double now = engine_.now();
  switch (ev.phase) {
    case TouchPhase::Began: {
      // A touch that catches moving rows only stops them; it chooses nothing.
      bool caught = scrolling();
      stopAnimation();
      tracking_ = true;
      dragging_ = false;
      touchStart_ = ev.pos;
      samples_.assign(1, {now, ev.pos.y});
      st.setFocus(this, ev.id);
      setPressed(caught ? 0 : rowAt(ev.pos));
      return true;
    }
    case TouchPhase::Moved: {
      if (!tracking_) return true;
      if (!dragging_) {
        float dx = ev.pos.x - touchStart_.x, dy = ev.pos.y - touchStart_.y;
        if (std::abs(dy) > options_.dragThreshold) {
          dragging_ = true;
          // The rows follow from where the finger crossed the threshold.
          dragOriginY_ = touchStart_.y + (dy > 0 ? options_.dragThreshold : -options_.dragThreshold);
          offsetAtDrag_ = content_->y;
          setPressed(0);
        } else if (std::abs(dx) > options_.dragThreshold) {
          setPressed(0);  // wandered sideways: no longer a tap
        }
      }
      if (dragging_) {
        content_->y = rubberBand(offsetAtDrag_ + (ev.pos.y - dragOriginY_));
        samples_.push_back({now, ev.pos.y});
        st.invalidate();
      }
      return true;
    }
    case TouchPhase::Ended: {
      if (!tracking_) return true;
      tracking_ = false;
      st.setFocus(nullptr, ev.id);
      if (dragging_) {
        samples_.push_back({now, ev.pos.y});
        release();
        return true;
      }
      bool inside = contentBounds().contains(ev.pos);
      int chosen = pressed_ != 0 && inside && rowAt(ev.pos) == pressed_ ? pressed_ : 0;
      setPressed(0);
      // Last: choosing may close the list.
      if (chosen && options_.onRowTouch) options_.onRowTouch(chosen);
      return true;
    }
    case TouchPhase::Cancelled:
      tracking_ = false;
      st.setFocus(nullptr, ev.id);
      setPressed(0);
      if (dragging_) {
        samples_.clear();
        release();
      }
      return true;
  }
  return true;
}

void ScrollList::release() {
  dragging_ = false;
  float y = content_->y, lo = minOffset();
  if (y > 0 || y < lo) {
    animateTo(clampOffset(y), kSpringBackTime, easing::outQuad);
    return;
  }
  // Finger speed over the last moments of the drag.
  float speed = 0;
  if (samples_.size() >= 2) {
    const Sample& last = samples_.back();
    const Sample* first = &samples_.front();
    for (const Sample& s : samples_)
      if (last.t - s.t <= kVelocityWindow) {
        first = &s;
        break;
      }
    // Moves within one instant (scripts) count as one frame apart.
    double dt = std::max(last.t - first->t, 1000.0 / 60.0);
    speed = static_cast<float>((last.y - first->y) / dt);
  }
  samples_.clear();
  if (std::abs(speed) < kMinFlickSpeed) return;
  // An ease-out of twice the carry time starts at the finger's speed.
  float target = y + speed * kMomentumTime;
  double time = 2 * kMomentumTime;
  if (target > 0 || target < lo) {
    float edge = target > 0 ? 0.f : lo;
    float over = std::min(kMaxOvershoot, std::abs(target - edge));
    float bounce = edge + (target > 0 ? over : -over);
    // Shorten the run so it ends where the overshoot ends.
    float share = std::abs(bounce - y) / std::max(1.f, std::abs(target - y));
    time = std::max(150.0, time * std::sqrt(share));
    animateTo(bounce, time, easing::outQuad,
              [this, edge]() { animateTo(edge, kSpringBackTime, easing::inOutQuad); });
    return;
  }
  animateTo(target, time, easing::outQuad);
}

}  // namespace lumenary::engine
