// The engine: one object that owns the stage, the clock, the scenes, the
// fonts, the device services and a back end (a window, or headless on a
// virtual clock). Everything runs on its one loop.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation.h"
#include "display.h"
#include "events.h"
#include "scene.h"
#include "services.h"
#include "stage.h"
#include "text.h"

namespace lumenary::engine {

class Renderer;
class Audio;

struct EngineConfig {
  bool headless = true;
  int width = 960, height = 640;  // screen pixels
  std::string resourceDir;        // read-only: pictures, fonts, data
  std::string documentsDir;       // writable: stored files
  std::string language;           // device UI language; empty asks the system
  std::string platform = "Win";
  std::string title = "Lumenary";
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Stage& stage() { return *stage_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  EventBus& events() { return events_; }
  FontLibrary& fonts() { return *fonts_; }
  Device& device() { return device_; }
  Alerts& alerts() { return *alerts_; }
  Analytics& analytics() { return analytics_; }
  const ContentMetrics& metrics() const { return stage_->metrics(); }
  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }
  double now() const { return scheduler_.now(); }

  // Measures a text as the stage would lay it out (content units).
  Rect measureText(const std::string& text, const std::string& family, float size, float boxWidth = 0);

  // Runs fn once when the current frame ends.
  void afterFrame(std::function<void()> fn) { afterFrame_.push_back(std::move(fn)); }

  // Decodes pictures ahead of their first use (on a worker thread).
  void preloadPictures(const std::vector<std::string>& files);
  // Makes ready ahead what a view (a scene's preview) shows at first: its
  // pictures decoded, its texts laid out and drawn.
  void prepareFirstFrame(Group& view);

  // Work a scene runs on another thread (the live camera's layers): `then`
  // runs on the loop once `work` is done, looked at on every frame of the
  // clock. The headless driver and snapshots wait for such work first, so
  // what they show does not depend on how fast the machine is.
  void whenDone(std::shared_future<void> work, std::function<void()> then);
  // Waits for all such work and runs what follows each.
  void finishBackgroundWork();

  // Plays a short sound from the resources (no-op when audio is off).
  void playSound(const std::string& file);

  // Key rule of the whole app, asked after the scene's own rule.
  std::function<bool(Engine&, const KeyEvent&)> appKeys;
  void key(const KeyEvent& ev);

  // Input in content coordinates.
  void touch(TouchPhase phase, float x, float y, int id = 0);

  // Headless: advances the virtual clock by ms, at 60 frames per second
  // (idle stretches without a timer or a tween are passed over at once).
  void advance(double ms);
  // Draws the current frame and writes it as a PNG; false on failure.
  bool snapshot(const std::string& path);
  // Draws now (headless) and returns the number of frames drawn so far.
  uint64_t framesDrawn() const { return framesDrawn_; }
  Renderer& renderer() { return *renderer_; }

  // Window: runs the event loop until the app is ended.
  int run();
  // One pass of the window's loop: handles the waiting input (first waiting
  // for it, or for the next timer, when `wait` is set and nothing changes),
  // steps the clock and draws only when something changed.
  void loopOnce(bool wait);
  void quit() { quit_ = true; }
  bool quitting() const { return quit_ || device_.exitRequested; }

 private:
  void frame(double now);
  bool drawFrame();
  void present();
  bool needsFrame() const;
  void handleEvent(const void* sdlEvent);
  void windowTouch(TouchPhase phase, float screenX, float screenY, int id);

  EngineConfig config_;
  std::unique_ptr<FontLibrary> fonts_;
  Scheduler scheduler_;
  std::unique_ptr<Stage> stage_;
  EventBus events_;
  Device device_;
  Analytics analytics_;
  std::unique_ptr<Alerts> alerts_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Audio> audio_;
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  std::vector<std::function<void()>> afterFrame_;
  struct Background {
    std::shared_future<void> work;
    std::function<void()> then;
  };
  std::vector<Background> background_;
  TimerId backgroundTimer_ = 0;
  void pollBackground();
  uint64_t framesDrawn_ = 0;
  bool quit_ = false;
  // The frame drawn when previews began to wait (see SceneManager).
  uint64_t previewsArmedAt_ = 0;
  bool previewsArmed_ = false;
  void workAhead();
  bool workAheadWaiting() const;
  std::map<int, Point> touchStarts_;
  uint64_t startTicks_ = 0;
  double lastStep_ = -1000;  // when the window loop last stepped (ms)
  bool quitAfterFirstFrame_ = false;
  bool mouseDown_ = false;
};

}  // namespace lumenary::engine
