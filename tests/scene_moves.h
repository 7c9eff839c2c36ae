// Watching a scene change as a user sees it: where it leads, its effect (from
// the way the new view comes in) and how long it runs, in 5 ms steps.
#pragma once

#include <ostream>
#include <string>

#include "engine.h"

namespace lumenary::testing {

struct SceneMove {
  std::string scene;
  engine::Effect effect = engine::Effect::None;
  double ms = 0;
  bool operator==(const SceneMove&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SceneMove& m) {
  static const char* const names[] = {"none", "slideLeft", "slideRight", "crossFade", "fade"};
  return out << m.scene << " " << names[static_cast<int>(m.effect)] << " " << m.ms << "ms";
}

// Runs the change that has just begun to its end and reports it.
inline SceneMove watchSceneChange(engine::Engine& e) {
  SceneMove m{e.scenes().current()};
  if (!e.scenes().changing()) return m;
  engine::Group& layer = e.stage().sceneLayer();
  engine::DisplayObject& in = *layer.child(layer.numChildren() - 1);
  if (in.x > 0) {
    m.effect = engine::Effect::SlideLeft;
  } else if (in.x < 0) {
    m.effect = engine::Effect::SlideRight;
  } else {
    e.advance(5);
    m.ms = 5;
    m.effect = in.alpha > 0 ? engine::Effect::CrossFade : engine::Effect::Fade;
  }
  while (e.scenes().changing() && m.ms < 5000) {
    e.advance(5);
    m.ms += 5;
  }
  return m;
}

}  // namespace lumenary::testing
