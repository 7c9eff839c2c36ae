#include "startscreen.h"

#include "engine.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes {

using namespace engine;
using app::settings;

namespace {

class StartScreen : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = settings();

    auto slides = std::make_unique<Group>();
    addLessonSlide(*slides, s.text("aperture1", 1));
    addViewFinderSlide(*slides, s.text("aperture2", 1));
    addStatusSlide(*slides);

    kit::PresentationParams params;
    params.presentation.back = "startscreen";
    params.presentation.next = "startscreen";
    params.presentation.background = {std::string("images/menu.jpg"), 1, std::string("images/bkg3.jpg")};
    params.presentation.actHideBtn = {1, 1, 0};
    params.uiBox = slides.get();
    params.home = "startscreen";
    params.hideBtnLoc = kit::ButtonLoc{10 + s.Ox, 10 + s.Oy, 150, 40};
    view.insert(kit::newPresentation(engine, params));
    view.insert(std::move(slides));

    auto* title = view.add<TextObject>(s.text("common", 3), s.stnr, 40);
    title->setPosition(190 + s.Ox, 10 + s.Oy);
    view.insert(kit::createButton(engine, {.x = 530 - s.Ox,
                                           .y = 35 + s.Oy,
                                           .w = 200,
                                           .h = 40,
                                           .text = s.text("startscreen", 1),
                                           .font = s.stnr,
                                           .size = s.scaled(30),
                                           .alpha = 128,
                                           .moveTo = "menu"}));
    view.insert(kit::createButton(engine, {.x = 764 - s.Ox,
                                           .y = 35 + s.Oy,
                                           .w = 200,
                                           .h = 40,
                                           .text = s.text("startscreen", 2),
                                           .font = s.cpl,
                                           .size = s.scaled(30),
                                           .alpha = 128,
                                           .moveTo = "about"}));
  }

  int slideCount() const override { return 3; }

 private:
  static void addLessonSlide(Group& slides, const std::string& text) {
    const app::Settings& s = settings();
    auto* slide = slides.add<Group>();
    slide->insert(kit::createTextBox({.text = text,
                                      .x = 80,
                                      .y = 130,
                                      .w = 800,
                                      .h = 300,
                                      .font = s.TrbFont,
                                      .fontSize = s.scaled(32),
                                      .visibility = true}));
  }

  static void addViewFinderSlide(Group& slides, const std::string& text) {
    const app::Settings& s = settings();
    auto* slide = slides.add<Group>();
    auto* finder = static_cast<kit::ViewFinder*>(slide->insert(kit::newViewFinder()));
    finder->setPosition(70, 92);
    finder->setAperture("2.8");
    finder->setSpeed("1/250");
    slide->insert(kit::createTextBox({.text = text,
                                      .x = 625,
                                      .y = 120,
                                      .w = 280,
                                      .h = 330,
                                      .font = s.TrbFont,
                                      .fontSize = s.scaled(26),
                                      .visibility = true}));
  }

  // The chapters of the first list with their status icons.
  static void addStatusSlide(Group& slides) {
    const app::Settings& s = settings();
    static const char* const flags[] = {"focal1", "shutter1", "aperture1", "iso1", "comp1"};
    auto* slide = slides.add<Group>();
    auto* panel = slide->add<RectObject>(440, 330, 12);
    panel->setPosition(260, 110);
    panel->fill = Color{0, 0, 0, 0.7f};
    for (int i = 0; i < 5; ++i) {
      const float y = 140 + 60.f * static_cast<float>(i);
      auto* icon = slide->add<ImageObject>(kit::getStatusImg(flags[i]), 25, 25);
      icon->setPosition(290, y + 8);
      auto* label = slide->add<TextObject>(s.text("basics1", i + 1), s.cpl, s.scaled(32));
      label->setPosition(335, y);
    }
  }
};

}  // namespace

void registerNavigationScenes(SceneManager& scenes) {
  scenes.registerScene("startscreen", [] { return std::make_unique<StartScreen>(); });
}

}  // namespace lumenary::scenes
