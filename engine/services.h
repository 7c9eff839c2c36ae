// Device services as the app sees them: platform facts, directories, volume,
// links, ending the app, short sounds, native-style alerts, the rate popup and
// usage analytics. The desktop and headless back ends implement them here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display.h"

namespace lumenary::engine {

class Engine;

struct KeyEvent {
  enum class Phase { Down, Up };
  std::string key;  // "back", "volumeUp", "volumeDown"
  Phase phase = Phase::Down;
};

// Alert answers: the button number from 1, or 0 when dismissed.
using AlertCallback = std::function<void(int button)>;

class Alerts {
 public:
  explicit Alerts(Engine& engine) : engine_(engine) {}
  // Shows an alert above every scene; it never blocks the loop. Up to three
  // buttons. Touches beneath it are swallowed while it is open. The answer
  // belongs to the scene on show when the alert opened: once that scene's
  // view is gone the answer is dropped, so a callback never reaches a scene
  // that no longer exists. An alert opened while no scene is on show (the
  // start-up's) always gets its answer.
  void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
            AlertCallback onAnswer);
  bool open() const { return !queue_.empty(); }
  // True while an alert with this title is on show or waiting behind one.
  bool has(const std::string& title) const;
  // Answers the alert on show (button from 1; 0 dismisses).
  void answer(int button);
  void dismiss() { answer(0); }
  // "TITLE | MESSAGE | B1 | B2" or "none".
  std::string describe() const;

 private:
  struct Pending {
    std::string title, message;
    std::vector<std::string> buttons;
    AlertCallback callback;
    bool owned = false;         // opened while a scene was on show
    std::weak_ptr<void> owner;  // that scene's view
  };
  void build();
  Engine& engine_;
  std::vector<Pending> queue_;
  Group* view_ = nullptr;
};

class Analytics {
 public:
  void start(const std::string& key) {
    started_ = true;
    key_ = key;
  }
  bool started() const { return started_; }
  void logEvent(const std::string& name) {
    if (!held_) events_.push_back(name);
  }
  // While held, events are not logged (a scene built only as a preview).
  void hold(bool on) { held_ = on; }
  const std::vector<std::string>& events() const { return events_; }

 private:
  bool started_ = false;
  bool held_ = false;
  std::string key_;
  std::vector<std::string> events_;
};

class Device {
 public:
  std::string platform = "Win";  // "Android", "iPhone OS" or "Win"
  std::string language = "en";   // the device's UI language as reported
  std::string documentsDir;
  std::string resourceDir;

  double volume() const { return volume_; }
  void setVolume(double v);
  bool statusBarHidden = false;

  // Opens a link; false when the platform cannot (app-scheme links on the
  // desktop). Every request is recorded.
  bool openURL(const std::string& url);
  std::vector<std::string> openedLinks;
  // Real opening of http(s) links on the desktop; unset in headless runs.
  std::function<bool(const std::string&)> launcher;

  // Short sounds asked for in headless runs, where nothing is played.
  std::vector<std::string> soundsPlayed;

  // The rate-this-app popup: opens the store page for the identifier.
  // On the desktop it opens the store's web page through openURL.
  void showRatePopup(const std::string& iosAppId, const std::vector<std::string>& androidStores,
                     const std::string& storePageUrl);
  std::vector<std::string> ratePopups;

  void requestExit() { exitRequested = true; }
  bool exitRequested = false;

  std::string resourcePath(const std::string& file) const { return resourceDir + "/" + file; }
  std::string documentPath(const std::string& file) const { return documentsDir + "/" + file; }

 private:
  double volume_ = 1.0;
};

// Hands a web link to the desktop's opener (xdg-open) as one argument of a
// new process, never through a shell; true when the opener could be started.
// The opener can be replaced (tests).
bool openWithDesktop(const std::string& url, const std::string& opener = "xdg-open");

// Reads the preferred UI language the system reports (e.g. "de", "pt-BR").
std::string systemLanguage();
// A per-user writable folder for the app's documents.
std::string defaultDocumentsDir();

}  // namespace lumenary::engine
