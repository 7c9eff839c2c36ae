/*
 * Moves display-object properties over time and runs delayed or repeating callbacks against one
 * clock that only advance() moves. tween() and tweenFrom() settle a start and an end value for the
 * chosen properties and store them through add(); advance() runs due timers first, steps the
 * tweens second and calls their completions last. Cancelling or settling only marks entries dead
 * and leaves the sweep to advance(), so the lists do not shrink under a running loop.
 */
#include "animation.h"

#include <algorithm>
#include <cmath>

namespace lumenary::engine {

namespace easing {
float linear(float t) { return t; }
float inQuad(float t) { return t * t; }
float outQuad(float t) { return t * (2 - t); }
float inOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
// Overshoots the target before settling on it: t = 0.5 already gives about 1.088, and t = 1 gives
// exactly 1.
float outBack(float t) {
  const float s = 1.70158f;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
}  // namespace easing

namespace {
// Reads just the properties that `to` sets, so each end value has a matching start value; apply()
// dereferences both without checking.
void fillFrom(TweenTarget& from, const TweenTarget& to, const DisplayObject& o) {
  if (to.x) from.x = o.x;
  if (to.y) from.y = o.y;
  if (to.alpha) from.alpha = o.alpha;
  if (to.xScale) from.xScale = o.xScale;
  if (to.yScale) from.yScale = o.yScale;
}
float lerp(float a, float b, float k) { return a + (b - a) * k; }
}  // namespace

TweenId Scheduler::add(DisplayObject& obj, TweenTarget from, TweenTarget to, bool started,
                       TweenOptions opts) {
  // Tweens and timers draw ids from the same counter, so settleFrom() can cut both lists at one
  // id. A negative duration becomes 0 and a null easing falls back to linear.
  tweens_.push_back({nextId_++, &obj, obj.lifeToken(), from, to, started, now_ + opts.delay,
                     std::max(0.0, opts.time), opts.easing ? opts.easing : easing::linear,
                     std::move(opts.onComplete)});
  return tweens_.back().id;
}

TweenId Scheduler::tween(DisplayObject& obj, TweenTarget to, TweenOptions opts) {
  // Without a delay the start values are taken now; with one, when it ends.
  TweenTarget from;
  bool started = opts.delay <= 0;
  if (started) fillFrom(from, to, obj);
  return add(obj, from, to, started, std::move(opts));
}

TweenId Scheduler::tweenFrom(DisplayObject& obj, TweenTarget from, TweenOptions opts) {
  TweenTarget to;
  // The current values must be saved as the end before the lines below overwrite them. The tween
  // counts as started, so during a delay the object rests at the given values.
  fillFrom(to, from, obj);
  if (from.x) obj.x = *from.x;
  if (from.y) obj.y = *from.y;
  if (from.alpha) obj.alpha = *from.alpha;
  if (from.xScale) obj.xScale = *from.xScale;
  if (from.yScale) obj.yScale = *from.yScale;
  return add(obj, from, to, true, std::move(opts));
}

void Scheduler::cancelTween(TweenId id) {
  for (auto& t : tweens_)
    if (t.id == id) t.dead = true;
}

void Scheduler::cancelTweensOf(const DisplayObject& obj) {
  for (auto& t : tweens_)
    if (t.obj == &obj) t.dead = true;
}

TimerId Scheduler::timer(double delayMs, std::function<void()> fn, int iterations,
                         const DisplayObject* owner) {
  Timer t{nextId_++,
          now_ + std::max(0.0, delayMs),
          std::max(0.0, delayMs),
          std::max(0, iterations),
          std::move(fn),
          owner != nullptr,
          owner ? owner->lifeToken() : std::weak_ptr<void>{}};
  timers_.push_back(std::move(t));
  return timers_.back().id;
}

void Scheduler::cancelTimer(TimerId id) {
  for (auto& t : timers_)
    if (t.id == id) t.dead = true;
}

void Scheduler::settleFrom(uint64_t firstId) {
  for (auto& t : tweens_) {
    if (t.id < firstId || t.dead) continue;
    if (!t.alive.expired()) {
      // A tween still waiting for its delay may have no start values yet, and apply() needs them.
      if (!t.started) fillFrom(t.from, t.to, *t.obj);
      apply(t, 1);
    }
    t.dead = true;
  }
  // Marked only: this may run inside advance(), which sweeps them out.
  for (auto& t : timers_)
    if (t.id >= firstId) t.dead = true;
}

void Scheduler::apply(Tween& t, float k) {
  DisplayObject& o = *t.obj;
  if (t.to.x) o.x = lerp(*t.from.x, *t.to.x, k);
  if (t.to.y) o.y = lerp(*t.from.y, *t.to.y, k);
  if (t.to.alpha) o.alpha = lerp(*t.from.alpha, *t.to.alpha, k);
  if (t.to.xScale) o.xScale = lerp(*t.from.xScale, *t.to.xScale, k);
  if (t.to.yScale) o.yScale = lerp(*t.from.yScale, *t.to.yScale, k);
}

void Scheduler::advance(double now) {
  now_ = std::max(now_, now);

  // Timers in due order; a callback may add or cancel timers.
  for (;;) {
    Timer* next = nullptr;
    for (auto& t : timers_) {
      if (t.dead || t.due > now_) continue;
      if (t.owned && t.alive.expired()) {
        t.dead = true;
        continue;
      }
      if (!next || t.due < next->due) next = &t;
    }
    if (!next) break;
    // Copied because fn may add a timer, which can reallocate the vector and leave `next`
    // dangling; the entry is therefore updated before the call.
    std::function<void()> fn = next->fn;
    if (next->remaining == 1) {
      next->dead = true;
    } else {
      if (next->remaining > 1) --next->remaining;
      // Steps from the due time, not from now_, so missed runs are caught up: a 100 ms repeat
      // first due at 100 runs three times when the clock jumps to 350, then waits for 400. The 1
      // ms minimum lets a zero-delay repeat get past now_.
      next->due += std::max(next->delay, 1.0);
    }
    fn();
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                timers_.end());

  // Tweens: completions are gathered and run after every tween has been
  // stepped, so a completion that starts a new tween sees a consistent state.
  std::vector<std::function<void()>> done;
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    if (t.alive.expired()) {
      t.dead = true;
      continue;
    }
    if (now_ < t.start) continue;
    if (!t.started) {
      fillFrom(t.from, t.to, *t.obj);
      t.started = true;
    }
    // With a start of 100 and a duration of 500, a clock at 350 gives k = 0.5. A zero duration
    // ends at once, without a division.
    double k = t.duration <= 0 ? 1.0 : (now_ - t.start) / t.duration;
    if (k >= 1) {
      apply(t, 1);
      t.dead = true;
      if (t.onComplete) done.push_back(std::move(t.onComplete));
    } else {
      apply(t, t.easing(static_cast<float>(k)));
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
                tweens_.end());
  for (auto& fn : done) fn();
}

// Tweens still waiting for their delay count too.
bool Scheduler::animating() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; });
}

double Scheduler::nextDue() const {
  double best = -1;
  for (const auto& t : timers_)
    if (!t.dead && (best < 0 || t.due < best)) best = t.due;
  return best;
}

size_t Scheduler::activeTweens() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}
size_t Scheduler::activeTimers() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

}  // namespace lumenary::engine
