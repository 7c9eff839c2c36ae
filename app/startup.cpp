#include "startup.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "handlejson.h"
#include "history.h"
#include "render.h"
#include "script.h"
#include "settings.h"

namespace lumenary::app {

namespace {

const char* const kExitTitle = "Exit App?";
const std::vector<std::string> kAndroidStores{"google", "samsung", "amazon", "nook"};

void answerRatePrompt(engine::Engine& engine, int button) {
  Settings& s = settings();
  if (button == 1) {
    engine.device().showRatePopup(s.deployment.iosAppId, kAndroidStores, s.deployment.storePageUrl);
  } else if (button != 3) {
    return;  // "Maybe Later" or dismissed: asked again at the next multiple of 5
  }
  s.History["rated"] = true;
  saveHistory();
}

void askForRating(engine::Engine& engine) {
  const Settings& s = settings();
  engine.alerts().show(s.text("common", 22), s.text("common", 23),
                       {s.text("common", 24), s.text("common", 25), s.text("common", 26)},
                       [&engine](int button) { answerRatePrompt(engine, button); });
}

// Steps of 0.1 land on tenths, so repeated presses never drift past 0 or 1.
double steppedVolume(double volume, double step) {
  return std::clamp(std::round((volume + step) * 10) / 10, 0.0, 1.0);
}

// One exit question at a time, however often the back key is pressed.
void askToExit(engine::Engine& engine) {
  if (engine.alerts().has(kExitTitle)) return;
  engine.alerts().show(kExitTitle, "Do you want to exit the app?", {"Yes", "No"}, [&engine](int button) {
    if (button == 1) engine.device().requestExit();
  });
}

void startAnalytics(engine::Engine& engine) {
  const Settings& s = settings();
  if (s.platform == "Win") return;  // the desktop simulator reports nothing
  engine.analytics().start(s.platform == "Android" ? s.deployment.androidAnalyticsKey
                                                   : s.deployment.iosAnalyticsKey);
}

// On Android the first frame can stay blank until something changes; a brief
// change of the stage's opacity forces a redraw.
void scheduleStartupRedraw(engine::Engine& engine) {
  engine.scheduler().timer(50, [&engine]() {
    engine.stage().root().alpha = 0.9f;
    engine.stage().invalidate();
    engine.scheduler().timer(1, [&engine]() {
      engine.stage().root().alpha = 1;
      engine.stage().invalidate();
    });
  });
}

}  // namespace

engine::SceneChange sceneChangeFrom(const Value& options) {
  engine::SceneChange change;
  if (!options.is_object()) return change;
  const std::string effect = options.value("effect", "none");
  if (effect == "slideLeft") change.effect = engine::Effect::SlideLeft;
  if (effect == "slideRight") change.effect = engine::Effect::SlideRight;
  if (effect == "crossFade") change.effect = engine::Effect::CrossFade;
  if (effect == "fade") change.effect = engine::Effect::Fade;
  if (auto t = options.find("time"); t != options.end() && t->is_number()) change.time = t->get<double>();
  if (auto p = options.find("params"); p != options.end() && p->is_object()) change.params = *p;
  return change;
}

bool appKeyRule(engine::Engine& engine, const engine::KeyEvent& key) {
  using Phase = engine::KeyEvent::Phase;
  engine::Device& device = engine.device();
  if (key.key == "back" && key.phase == Phase::Up) {
    const std::string& scene = engine.scenes().current();
    if (scene == "startscreen") {
      askToExit(engine);
    } else {
      engine.scenes().gotoScene(scene == "menu" ? "startscreen" : "menu", {engine::Effect::SlideRight, 400});
    }
  } else if (key.key == "volumeUp" && key.phase == Phase::Down) {
    if (device.volume() < 1) device.setVolume(steppedVolume(device.volume(), 0.1));
  } else if (key.key == "volumeDown" && key.phase == Phase::Down) {
    if (device.volume() > 0) device.setVolume(steppedVolume(device.volume(), -0.1));
  }
  return true;
}

void startApp(engine::Engine& engine) {
  engine.device().statusBarHidden = true;
  // Saves cut short by a crash or a kill leave their temporary files behind.
  handlejson::removeStaleTemporaryFiles(engine.device().documentsDir);
  buildSettings(engine, [&engine] {
    const Settings& s = settings();
    // Regional glyph forms and line-breaking rules follow the app's language.
    engine.fonts().setLanguage(s.language);
    engine.renderer().setLanguage(s.language);
    // The first scene's pictures are decoded while the strings are read.
    const Value& last = s.History["lastpage"];
    const bool known = last.is_string() && engine.scenes().hasScene(last.get<std::string>());
    engine.scenes().preparePictures(known ? last.get<std::string>() : std::string(kFirstScene));
  });
  Settings& s = settings();

  s.History["count"] = std::min(startCount(s.History) + 1, kMaxStartCount);
  const bool rated = s.History.value("rated", Value(false)) == Value(true);
  if (!rated && s.History["count"].get<long long>() % 5 == 0) askForRating(engine);

  // A first scene the app does not have would leave a blank screen at every
  // start; it reads as the start screen, and the record says so from now on.
  const Value& lastpage = s.History["lastpage"];
  if (!lastpage.is_string() || !engine.scenes().hasScene(lastpage.get<std::string>()))
    s.History["lastpage"] = kFirstScene;
  // The count is written while the first frame is drawn.
  saveHistoryAside();

  startAnalytics(engine);
  engine.analytics().logEvent(kStartEvent);

  engine.scenes().gotoScene(s.History["lastpage"].get<std::string>(),
                            sceneChangeFrom(s.History.value("pagesettings", Value())));

  if (s.platform == "Android") {
    scheduleStartupRedraw(engine);
    engine.appKeys = appKeyRule;
  }
}

void addAppPrinters(engine::ScriptDriver& driver) {
  driver.addPrinter("history", [](std::ostream& out, const std::string&) {
    out << "history: " << settings().History.dump() << "\n";
  });
}

}  // namespace lumenary::app
