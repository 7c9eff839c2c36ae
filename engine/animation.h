// Tweens and timers on the engine clock. Each belongs to an owner object (or
// to nobody) and dies quietly with it, so a scene's animations stop when its
// view is discarded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display.h"

namespace lumenary::engine {

using Easing = float (*)(float);
namespace easing {
float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float outBack(float t);
}  // namespace easing

struct TweenTarget {
  std::optional<float> x, y, alpha, xScale, yScale;
};

struct TweenOptions {
  double time = 500;  // ms
  double delay = 0;   // ms
  Easing easing = easing::linear;
  std::function<void()> onComplete;
};

using TweenId = uint64_t;
using TimerId = uint64_t;

class Scheduler {
 public:
  // Animates the object's properties from their values when the delay ends
  // to the target values.
  TweenId tween(DisplayObject& obj, TweenTarget to, TweenOptions opts);
  // Like tween, but starts from the given values (set at once) and ends at
  // the object's current values.
  TweenId tweenFrom(DisplayObject& obj, TweenTarget from, TweenOptions opts);
  void cancelTween(TweenId id);
  void cancelTweensOf(const DisplayObject& obj);

  // Runs fn after delay ms, `iterations` times (0 = for ever). With an owner
  // the timer stops when the owner is freed.
  TimerId timer(double delayMs, std::function<void()> fn, int iterations = 1,
                const DisplayObject* owner = nullptr);
  void cancelTimer(TimerId id);

  // The id the next tween or timer will take.
  uint64_t nextId() const { return nextId_; }
  // Ends the tweens and timers made since `firstId` at once and without
  // their callbacks: tweens leave their objects at their end values, timers
  // never run (a view built as a preview shows its settled state).
  void settleFrom(uint64_t firstId);

  // Advances to time `now` (ms). Callbacks run here, in order of due time.
  void advance(double now);
  double now() const { return now_; }

  bool animating() const;
  // Time of the next timer, or a negative number when there is none.
  double nextDue() const;
  size_t activeTweens() const;
  size_t activeTimers() const;

 private:
  struct Tween {
    TweenId id;
    DisplayObject* obj;
    std::weak_ptr<void> alive;
    TweenTarget from, to;
    bool started = false;
    double start, duration;
    Easing easing;
    std::function<void()> onComplete;
    bool dead = false;
  };
  struct Timer {
    TimerId id;
    double due, delay;
    int remaining;  // 0 = for ever
    std::function<void()> fn;
    bool owned;
    std::weak_ptr<void> alive;
    bool dead = false;
  };
  static void apply(Tween& t, float k);
  TweenId add(DisplayObject& obj, TweenTarget from, TweenTarget to, bool started, TweenOptions opts);

  double now_ = 0;
  uint64_t nextId_ = 1;
  std::vector<Tween> tweens_;
  std::vector<Timer> timers_;
};

}  // namespace lumenary::engine
