// Scenes by name, created from a registry, shown one at a time with a
// transition. A scene builds its whole view when it is created; the previous
// view is destroyed when the change completes.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "animation.h"
#include "display.h"
#include "value.h"

namespace lumenary::engine {

class Engine;
class Stage;

enum class Effect { None, SlideLeft, SlideRight, CrossFade, Fade };

struct SceneChange {
  Effect effect = Effect::None;
  double time = 0;  // ms
  Value params = Value::object();
};

struct KeyEvent;

class Scene {
 public:
  virtual ~Scene() = default;
  // Builds the view. Called each time the scene is entered.
  virtual void create(Engine& engine, Group& view, const Value& params) = 0;
  // Called when the scene is loaded ahead of being entered: work its first
  // frame needs may begin.
  virtual void loadAhead(Engine&) {}
  // Called once the scene's view is about to be discarded.
  virtual void exit(Engine&) {}
  // A scene's own key rule; returning true means the key was handled and the
  // app-wide rule does not run.
  virtual bool key(Engine&, const KeyEvent&) { return false; }
  // Slide scenes report how many slides they show (for the review tour).
  virtual int slideCount() const { return 0; }
  // The pictures the scene's first frame shows, so that they can be decoded
  // before it is entered.
  virtual std::vector<std::string> picturesAhead() const { return {}; }
  // Whether the scene may be built ahead, as a preview with default
  // parameters, to learn what its first frame draws (its pictures, its
  // texts), which is then made ready before it is entered. The preview is
  // built on a scene object of its own and thrown away. While it is built
  // the engine holds back its own effects (analytics, scenes loaded ahead,
  // background work; its animations and timers end at once, unrun); a scene
  // with effects of its own beyond its view (stored changes, alerts) checks
  // SceneManager::previewing() or says no here.
  virtual bool previewable() const { return true; }
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
 public:
  SceneManager(Engine& engine, Stage& stage, Scheduler& scheduler);
  ~SceneManager();

  void registerScene(const std::string& name, SceneFactory factory);
  // Scenes whose definitions are still being read (on another thread where
  // there is one): registered once they are ready, which is waited for only
  // when a name is looked up that is not registered yet or every name is
  // asked for. A scene registered after this call keeps its factory.
  void registerLater(std::future<std::vector<std::pair<std::string, SceneFactory>>> scenes);
  bool hasScene(const std::string& name) const { return find(name) != registry_.end(); }
  std::vector<std::string> sceneNames() const;

  // Loads a scene's module ahead of time without building its view; its
  // first pictures are decoded ahead as well.
  void load(const std::string& name);
  // Decodes ahead the pictures a scene's first frame shows, without loading
  // its module (the scene that comes next).
  void preparePictures(const std::string& name);
  bool isLoaded(const std::string& name) const { return preloaded_.count(name) > 0; }
  // Whether a scene is being built as a preview (see Scene::previewable).
  bool previewing() const { return previewing_; }
  // Scenes loaded while another was being built are previewed only once the
  // screen shows the new scene: these wait until runWaitingPreviews().
  bool previewsWaiting() const { return !waiting_.empty(); }
  void runWaitingPreviews();

  // Changes scene; an unknown name is reported once and ignored.
  void gotoScene(const std::string& name, SceneChange change = {});
  const std::string& current() const { return currentName_; }
  Scene* currentScene() const { return current_.get(); }
  Group* currentView() const { return currentView_; }
  bool changing() const { return transitioning_; }

  // Completes a running change at once (a new change during one does this).
  void finishTransition();

  // Called after each change completes (used by the driver and tests).
  std::function<void(const std::string&)> onChanged;

 private:
  void complete();
  void preview(const std::string& name);
  std::map<std::string, SceneFactory>::const_iterator find(const std::string& name) const;
  void settle() const;
  Engine& engine_;
  Stage& stage_;
  Scheduler& scheduler_;
  // Filled in by settle() from lookups too, hence mutable.
  mutable std::map<std::string, SceneFactory> registry_;
  mutable std::future<std::vector<std::pair<std::string, SceneFactory>>> later_;
  mutable std::set<std::string> registeredSinceLater_;
  std::map<std::string, std::unique_ptr<Scene>> preloaded_;
  std::unique_ptr<Scene> current_, previous_;
  Group* currentView_ = nullptr;
  Group* previousView_ = nullptr;
  std::string currentName_;
  bool transitioning_ = false;
  std::vector<TweenId> transitionTweens_;
  TimerId transitionTimer_ = 0;
  std::vector<std::unique_ptr<Scene>> retired_;
  bool building_ = false, previewing_ = false;
  std::vector<std::string> waiting_;
};

}  // namespace lumenary::engine
