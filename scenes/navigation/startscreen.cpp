#include "startscreen.h"

#include <algorithm>

#include "screen_parts.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes {

using namespace engine;
using app::settings;
using navigation::addBackground;
using navigation::addPushButton;

namespace {

// The languages whose title is the drawn title picture; the others show the
// app's name from their string table.
bool showsTitlePicture(const std::string& language) {
  return language == "en" || language == "no" || language == "fi";
}

// The arrow on the Start button swings between two places for as long as the
// screen is shown; the tweens belong to the arrow and end with the view.
constexpr float kArrowRestX = 835, kArrowOutX = 845;
constexpr double kArrowFirstDelayMs = 400, kArrowFirstMoveMs = 200;
constexpr double kArrowPauseMs = 100, kArrowMoveMs = 100;

// A tool tile's label: its size and the widest it may be drawn.
constexpr float kToolLabelSize = 15, kToolLabelWidth = 105;

// Each move is placed by its planned start, not by the frame on which the
// previous one ended, so the swing keeps its 200 ms beat however the frames
// fall.
void swingArrow(Scheduler& scheduler, ImageObject& arrow, float fromX, float toX, double moveStart) {
  scheduler.tween(arrow, {.x = toX},
                  {.time = kArrowMoveMs,
                   .delay = std::max(0.0, moveStart - scheduler.now()),
                   .onComplete = [&scheduler, &arrow, fromX, toX, moveStart] {
                     swingArrow(scheduler, arrow, toX, fromX, moveStart + kArrowMoveMs + kArrowPauseMs);
                   }});
}

void startArrow(Scheduler& scheduler, ImageObject& arrow, float restX, float outX) {
  const double firstSwing = scheduler.now() + kArrowFirstDelayMs + kArrowFirstMoveMs + kArrowPauseMs;
  scheduler.tween(arrow, {.x = outX, .alpha = 1.f},
                  {.time = kArrowFirstMoveMs,
                   .delay = kArrowFirstDelayMs,
                   .onComplete = [&scheduler, &arrow, restX, outX, firstSwing] {
                     swingArrow(scheduler, arrow, outX, restX, firstSwing);
                   }});
}

// Offers the social page; "OK" tries the network's own app first and falls
// back to the page in the browser.
void askAboutSocialPage(Engine& engine) {
  const app::Settings& s = settings();
  engine.alerts().show(s.text("common", 30), s.text("common", 31), {"OK", "Cancel"}, [&engine](int button) {
    if (button != 1) return;
    const app::Deployment& d = settings().deployment;
    if (!engine.device().openURL(socialPageAppLink(d.socialPageId))) engine.device().openURL(d.socialPageUrl);
  });
}

class StartScreen : public Scene {
 public:
  std::vector<std::string> picturesAhead() const override {
    std::vector<std::string> files{"images/menu.jpg",  "images/expn.png",   "images/tipsn.png",
                                   "images/quizn.png", "images/evtn.png",   "images/camn.png",
                                   "images/evcn.png",  "images/lang_u.png", "images/fb.png"};
    if (showsTitlePicture(settings().language)) files.push_back("images/title.png");
    return files;
  }
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = settings();
    const float ox = s.Ox, oy = s.Oy;
    const bool titlePicture = showsTitlePicture(s.language);
    auto go = [&engine](std::string scene) { return [&engine, scene] { engine.scenes().gotoScene(scene); }; };

    addBackground(view, "images/menu.jpg");

    auto* title = view.add<ImageObject>("images/title.png", 485, 214);
    title->setPosition(40 + ox, 20 + oy);
    title->visible = titlePicture;

    addPushButton(view, {87 + ox, 319 - oy, 127, 127, "images/expn.png", "images/expp.png"}, go("dof"));
    addPushButton(view, {347 + ox, 449 - oy, 127, 127, "images/tipsn.png", "images/tipsp.png"}, go("tips"));
    addPushButton(view, {87 + ox, 449 - oy, 127, 127, "images/quizn.png", "images/quizp.png"},
                  go("quizmenu"));

    view.insert(kit::createButton(engine, {.x = 555 - ox,
                                           .y = 489 - oy,
                                           .w = 331,
                                           .h = 86,
                                           .text = s.text("startscreen", 1),
                                           .font = s.stnr,
                                           .size = s.scaled(45),
                                           .alpha = 128,
                                           .moveTo = "menu"}));
    view.insert(kit::createButton(engine, {.x = 764 - ox,
                                           .y = 35 + oy,
                                           .w = 200,
                                           .h = 40,
                                           .text = s.text("startscreen", 2),
                                           .font = s.cpl,
                                           .size = s.scaled(30),
                                           .alpha = 128,
                                           .moveTo = "about"}));

    addPushButton(view, {217 + ox, 319 - oy, 127, 127, "images/evtn.png", "images/evtp.png"}, go("evtable"));
    // The live camera's tile carries no words in its picture: its label is
    // laid over it from the string tables, drawn smaller when it runs long.
    addPushButton(view, {347 + ox, 319 - oy, 127, 127, "images/camn.png", "images/camp.png"}, go("camera"));
    auto* cameraLabel = view.add<TextObject>(s.text("camera", 1), "sans-bold", kToolLabelSize);
    cameraLabel->anchor = Anchor::Center;
    cameraLabel->setPosition(347 + ox + 63.5f, 319 - oy + 101);
    cameraLabel->color = Color::rgb(244, 239, 228);
    cameraLabel->name = "camera-label";
    engine.stage().layoutText(*cameraLabel);
    if (cameraLabel->measuredWidth > kToolLabelWidth)
      cameraLabel->setScale(kToolLabelWidth / cameraLabel->measuredWidth);
    addPushButton(view, {217 + ox, 449 - oy, 127, 127, "images/evcn.png", "images/evcp.png"}, go("inter"));
    addPushButton(view, {786 - ox, 346, 120, 75, "images/lang_u.png", "images/lang_d.png"}, go("language"));
    addPushButton(view, {840 - ox, 236, 64, 64, "images/fb.png", "images/fb_d.png"},
                  [&engine] { askAboutSocialPage(engine); });

    // The app's name is a fixed size: it is the title, not running text.
    auto* titleText = view.add<TextObject>(s.text("common", 3), s.stnr, 80, 590);
    titleText->setPosition(30 + ox, 60 + oy);
    titleText->visible = !titlePicture;

    auto* arrow = view.add<ImageObject>("images/arrow.png", 45, 38);
    arrow->anchor = Anchor::Center;
    arrow->setPosition(kArrowRestX - ox, 533 - oy);
    arrow->alpha = 0;
    startArrow(engine.scheduler(), *arrow, kArrowRestX - ox, kArrowOutX - ox);
  }
};

}  // namespace

std::string socialPageAppLink(const std::string& pageId) { return "fb://profile/" + pageId; }

void registerStartScreen(SceneManager& scenes) {
  scenes.registerScene("startscreen", [] { return std::make_unique<StartScreen>(); });
}

}  // namespace lumenary::scenes
