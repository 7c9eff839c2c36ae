/*
 * Keeps scene factories by name, builds scenes from them and switches the stage from one scene to
 * the next. A switch takes a scene object made ahead by load, or a new one, creates its view in
 * the scene layer and ends in complete, either at once or when the transition timer fires. The
 * outgoing scene and view stay in previous_ and previousView_ until then. Previews run a throwaway
 * instance in a detached view, with previewing_ and building_ steering what load does meanwhile.
 */
#include "scene.h"

#include <cstdio>
#include <set>

#include "engine.h"
#include "stage.h"

namespace lumenary::engine {

SceneManager::SceneManager(Engine& engine, Stage& stage, Scheduler& scheduler)
    : engine_(engine), stage_(stage), scheduler_(scheduler) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
  if (later_.valid()) registeredSinceLater_.insert(name);
  registry_[name] = std::move(factory);
}

// An earlier batch is merged first, since assigning over its future would lose its scenes.
void SceneManager::registerLater(std::future<std::vector<std::pair<std::string, SceneFactory>>> scenes) {
  settle();
  later_ = std::move(scenes);
}

// Waits for the pending batch. get() leaves the future invalid, so later calls return at once. A
// name registered directly after registerLater keeps that factory over the batch's.
void SceneManager::settle() const {
  if (!later_.valid()) return;
  for (auto& [name, factory] : later_.get())
    if (!registeredSinceLater_.count(name)) registry_[name] = std::move(factory);
  registeredSinceLater_.clear();
}

// Waits for the batch only if the name is not registered yet.
std::map<std::string, SceneFactory>::const_iterator SceneManager::find(const std::string& name) const {
  auto it = registry_.find(name);
  if (it != registry_.end() || !later_.valid()) return it;
  settle();
  return registry_.find(name);
}

std::vector<std::string> SceneManager::sceneNames() const {
  settle();
  std::vector<std::string> out;
  for (const auto& [name, f] : registry_) out.push_back(name);
  return out;
}

void SceneManager::load(const std::string& name) {
  // A scene being previewed may itself call load; ignoring that keeps previews from chaining.
  if (previewing_ || preloaded_.count(name)) return;
  auto it = find(name);
  if (it == registry_.end()) return;
  preloaded_[name] = it->second();
  preloaded_[name]->loadAhead(engine_);
  engine_.preloadPictures(preloaded_[name]->picturesAhead());
  // A scene that loads its successor while it is being built goes on the
  // screen first; the preview waits for a quiet moment after.
  if (building_)
    waiting_.push_back(name);
  else
    preview(name);
}

// Builds a second instance, so the preloaded one reaches gotoScene without create having run on
// it.
void SceneManager::preview(const std::string& name) {
  auto it = find(name);
  if (it == registry_.end()) return;
  std::unique_ptr<Scene> probe = it->second();
  if (!probe || !probe->previewable()) return;
  Group view;
  view.name = name + " preview";
  // Taken before create, so that settleFrom starts at the first id the probe can use.
  const uint64_t firstId = scheduler_.nextId();
  previewing_ = true;
  engine_.analytics().hold(true);
  probe->create(engine_, view, Value::object());
  scheduler_.settleFrom(firstId);
  probe->exit(engine_);
  engine_.analytics().hold(false);
  previewing_ = false;
  engine_.prepareFirstFrame(view);
}

void SceneManager::runWaitingPreviews() {
  std::vector<std::string> names = std::move(waiting_);
  waiting_.clear();
  // Only scenes still waiting to be entered.
  for (const std::string& name : names)
    if (preloaded_.count(name)) preview(name);
}

void SceneManager::preparePictures(const std::string& name) {
  if (auto pre = preloaded_.find(name); pre != preloaded_.end()) {
    engine_.preloadPictures(pre->second->picturesAhead());
    return;
  }
  auto it = find(name);
  if (it == registry_.end()) return;
  // This scene object lives just long enough to name its pictures.
  engine_.preloadPictures(it->second()->picturesAhead());
}

void SceneManager::gotoScene(const std::string& name, SceneChange change) {
  auto it = find(name);
  if (it == registry_.end()) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) std::fprintf(stderr, "lumenary: no scene named %s\n", name.c_str());
    return;
  }
  // Must come before previous_ and previousView_ are overwritten below, as complete still has to
  // retire what they hold.
  if (transitioning_) finishTransition();

  std::unique_ptr<Scene> next;
  auto pre = preloaded_.find(name);
  if (pre != preloaded_.end()) {
    next = std::move(pre->second);
    preloaded_.erase(pre);
  } else {
    next = it->second();
  }

  if (current_) current_->exit(engine_);
  previous_ = std::move(current_);
  previousView_ = currentView_;
  current_ = std::move(next);
  currentName_ = name;

  Group& layer = stage_.sceneLayer();
  currentView_ = layer.add<Group>();
  currentView_->name = name;
  if (!change.params.is_object() && !change.params.is_array()) change.params = Value::object();
  // Saved and restored, so a gotoScene made inside create leaves the flag set for the outer build.
  const bool outer = building_;
  building_ = true;
  current_->create(engine_, *currentView_, change.params);
  building_ = outer;
  stage_.invalidate();

  double t = change.time;
  if (change.effect == Effect::None || t <= 0 || !previousView_) {
    complete();
    return;
  }

  transitioning_ = true;
  stage_.blocked = true;
  const ContentMetrics& m = stage_.metrics();
  // With contentW 1000 and Ox -100 the span is 1200.
  float span = m.contentW - 2 * m.Ox;  // the screen's width in content units
  Group* in = currentView_;
  Group* out = previousView_;
  auto done = [this]() { complete(); };
  switch (change.effect) {
    case Effect::SlideLeft:
    case Effect::SlideRight: {
      // For SlideLeft and a span of 1200, the new view moves from 1200 to 0 and the old one from 0
      // to -1200. Equal time and easing keep their edges together.
      float dir = change.effect == Effect::SlideLeft ? 1.f : -1.f;
      in->x = dir * span;
      transitionTweens_.push_back(scheduler_.tween(*in, {.x = 0.f}, {.time = t, .easing = easing::outQuad}));
      transitionTweens_.push_back(
          scheduler_.tween(*out, {.x = -dir * span}, {.time = t, .easing = easing::outQuad}));
      break;
    }
    case Effect::CrossFade:
      in->alpha = 0;
      transitionTweens_.push_back(scheduler_.tween(*in, {.alpha = 1.f}, {.time = t}));
      transitionTweens_.push_back(scheduler_.tween(*out, {.alpha = 0.f}, {.time = t}));
      break;
    case Effect::Fade:
      // Out to the background over the first half, in over the second.
      in->alpha = 0;
      transitionTweens_.push_back(scheduler_.tween(*out, {.alpha = 0.f}, {.time = t / 2}));
      transitionTweens_.push_back(scheduler_.tween(*in, {.alpha = 1.f}, {.time = t / 2, .delay = t / 2}));
      break;
    case Effect::None:
      break;
  }
  // The timer, not the tweens, ends the transition.
  transitionTimer_ = scheduler_.timer(t, done);
}

void SceneManager::finishTransition() {
  if (!transitioning_) return;
  // Cancelled so that no tween touches a removed view and the timer cannot complete a later
  // transition early.
  for (TweenId id : transitionTweens_) scheduler_.cancelTween(id);
  scheduler_.cancelTimer(transitionTimer_);
  complete();
}

void SceneManager::complete() {
  transitionTweens_.clear();
  transitionTimer_ = 0;
  // A transition cut short leaves the view partly moved or faded, so its resting state is set
  // here.
  if (currentView_) {
    currentView_->x = 0;
    currentView_->alpha = 1;
  }
  if (previousView_) {
    previousView_->removeSelf();  // freed at the end of the frame
    previousView_ = nullptr;
  }
  // The old scene object may still be on the call stack (its button started
  // this change); it is freed with the frame too.
  if (previous_) retired_.push_back(std::move(previous_));
  // Cleared before onChanged, so a callback that changes scene again finds no transition to
  // finish.
  transitioning_ = false;
  stage_.blocked = false;
  stage_.invalidate();
  engine_.afterFrame([this]() { retired_.clear(); });
  if (onChanged) onChanged(currentName_);
}

}  // namespace lumenary::engine
