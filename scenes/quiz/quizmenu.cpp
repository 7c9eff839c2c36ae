/*
 * Builds the menu that leads into the quiz. Each entry carries the finished record of its section
 * as the parameter of its scene change, so the quiz scene gets its questions and texts from here
 * and does not read the bank for them itself. The records are made when the menu is created, in
 * the language current at that moment.
 */
#include "navigation/screen_parts.h"
#include "questions.h"
#include "quiz.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes {

using namespace engine;
using app::settings;

namespace {

constexpr float kEntryWidth = 520, kEntryHeight = 75, kEntryStep = 83;
constexpr float kEntryFontSize = 60, kEntryAlpha = 180;
constexpr float kStatusIconSize = 25, kStatusIconDx = 16, kStatusIconDy = 38;
constexpr double kSlideMs = 400;

class QuizMenu : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = settings();
    navigation::addBackground(view, "images/bkg3.jpg");

    const float left = 40 + s.Ox;
    for (int n = 1; n <= questions::kSectionCount; ++n) {
      // Entries stand 83 apart: without an offset their tops are at 60, 143 and 226.
      const float top = 60 + s.Oy + kEntryStep * static_cast<float>(n - 1);
      // The same n picks the label string and the section record, so the order of the labels must
      // follow the order of the sections in the bank. An unreadable section still gets its button;
      // the quiz then receives an empty record and shows just the way home.
      view.insert(
          kit::createButton(engine, {.x = left,
                                     .y = top,
                                     .w = kEntryWidth,
                                     .h = kEntryHeight,
                                     .text = s.text("quizmenu", n),
                                     .font = s.cpl,
                                     .size = s.scaled(kEntryFontSize),
                                     .alpha = kEntryAlpha,
                                     .moveTo = "quiz",
                                     .options = SceneChange{Effect::None, 0, questions::getQuestion(n)},
                                     // A long label stays clear of the status icon.
                                     .labelMaxWidth = kEntryWidth - 90}));
      // The quiz sets no flag of its own, so the icon always invites to play.
      auto* icon = view.add<ImageObject>(kit::getStatusImg("quiz"), kStatusIconSize, kStatusIconSize);
      icon->anchor = Anchor::Center;
      icon->setPosition(left + kStatusIconDx, top + kStatusIconDy);
    }

    view.insert(kit::createButtonImg(engine, {.x = 860 - s.Ox,
                                              .y = 565 - s.Oy,
                                              .w = 150,
                                              .h = 140,
                                              .text = "back",
                                              .imageDef = "images/back.png",
                                              .imageHov = "images/backhov.png",
                                              .moveTo = "startscreen",
                                              .options = SceneChange{Effect::None, 0}}));
  }

  // On Android the back key returns to the start screen, sliding right.
  bool key(Engine& engine, const KeyEvent& key) override {
    if (settings().platform != "Android" || key.key != "back") return false;
    // Acts on release alone, while the press is also reported as handled.
    if (key.phase == KeyEvent::Phase::Up)
      engine.scenes().gotoScene("startscreen", {Effect::SlideRight, kSlideMs});
    return true;
  }
};

}  // namespace

// Registers under the name that the quiz scene's home button goes to; the two must stay the same.
void registerQuizMenu(SceneManager& scenes) {
  scenes.registerScene("quizmenu", [] { return std::make_unique<QuizMenu>(); });
}

}  // namespace lumenary::scenes
