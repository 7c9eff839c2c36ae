/*
 * Builds two linked scenes from one class, whose page number picks the colours, the wording and
 * the scene its button leads to. All objects are made in create and added to the view from the
 * background forwards. After that only the tween and the button's touch handler change anything,
 * and the handler ends in a scene change to the other page.
 */
#include "demo.h"

#include "engine.h"

namespace lumenary::scenes {

using namespace engine;

namespace {

// The Japanese sample is two adjacent literals with no comma between them, so they join into one
// entry.
const char* kSamples[] = {
    "Aperture, shutter speed and ISO decide together how bright a photo is.",
    "Диафрагма, выдержка и ISO вместе определяют яркость снимка.",
    "絞り、シャッタースピード、ISO感度の三つで写真の明るさが決まります。f/"
    "2.8のレンズなら、背景を大きくぼかせます。",
    "光圈、快门速度和ISO共同决定照片的亮度。",
    "조리개, 셔터 속도, ISO가 함께 사진의 밝기를 결정합니다.",
};

class DemoScene : public Scene {
 public:
  explicit DemoScene(int page) : page_(page) {}

  void create(Engine& engine, Group& view, const Value& params) override {
    const ContentMetrics& m = engine.metrics();
    // A visit without a slide parameter counts as slide 1; the button below sets none.
    int slide = params.value("slide", 1);
    auto* bg = view.add<RectObject>(1140, 722);
    bg->anchor = Anchor::Center;
    // Centred here, the rectangle reaches from -90 to 1050 across and from -41 to 681 down.
    bg->setPosition(480, 320);
    bg->fill = page_ == 1 ? Color::rgb(32, 36, 44) : Color::rgb(44, 32, 36);

    auto* title = view.add<TextObject>(page_ == 1 ? "Lumenary engine" : "Second scene", "Steiner", 44);
    // Only the title is shifted by the metrics' offsets; the other objects keep fixed positions.
    title->setPosition(40 + m.Ox, 24 + m.Oy);
    title->color = Color::rgb(255, 190, 90);

    auto* card = view.add<RectObject>(520, 440, 18);
    card->setPosition(40, 100);
    card->fill = Color::rgb(250, 248, 242, 240);
    card->stroke = Color::rgb(255, 190, 90);
    card->strokeWidth = 3;

    // The 480 by 400 text box sits 20 units inside the 520 by 440 card on each side, so the two
    // must be resized together.
    auto* body = view.add<TextObject>("", "Trebuchet MS", 24, 480, 400);
    std::string text;
    for (const char* s : kSamples) text += std::string(s) + "\n";
    body->setText(text);
    body->setPosition(60, 120);
    body->color = Color::rgb(30, 30, 36);

    auto* pic = view.add<ImageObject>("images/demo-missing.png", 200, 150);
    pic->setPosition(620, 110);

    auto* dot = view.add<RectObject>(60, 60, 30);
    dot->anchor = Anchor::Center;
    dot->setPosition(660, 360);
    dot->fill = Color::rgb(90, 200, 160);
    engine.scheduler().tween(*dot, {.x = 860.f}, {.time = 1200, .easing = easing::inOutQuad});

    auto* button = view.add<RectObject>(240, 70, 35);
    button->anchor = Anchor::Center;
    button->setPosition(740, 520);
    button->fill = Color::rgb(255, 190, 90);
    auto* label = view.add<TextObject>(page_ == 1 ? "Next" : "Back", "Champagne & Limousines", 34);
    label->anchor = Anchor::Center;
    label->setPosition(740, 520);
    label->color = Color::rgb(30, 30, 36);
    auto* counter = view.add<TextObject>("slide " + std::to_string(slide), "DS-Digital", 28);
    counter->setPosition(620, 440);
    counter->color = Color::rgb(120, 255, 120);

    // A local copy lets the handler capture the number itself instead of the scene object.
    int page = page_;
    button->onTouch([&engine, page, button](DisplayObject&, const TouchEvent& ev) {
      if (ev.phase == TouchPhase::Began) {
        button->alpha = 0.7f;
        engine.stage().setFocus(button, ev.id);
      } else if (ev.phase == TouchPhase::Ended) {
        button->alpha = 1;
        // A finger that slid off before lifting restores the button's look but changes no scene.
        if (button->contentBounds().contains(ev.pos)) {
          SceneChange c;
          c.effect = page == 1 ? Effect::SlideLeft : Effect::SlideRight;
          c.time = 400;
          engine.scenes().gotoScene(page == 1 ? "demo2" : "demo", c);
        }
      }
      return true;
    });
  }
  int slideCount() const override { return page_ == 1 ? 2 : 0; }

 private:
  int page_;
};

}  // namespace

void registerDemoScenes(SceneManager& scenes) {
  // Name and page number must stay paired as the handler expects: page 1 goes to "demo2" and page
  // 2 to "demo", so swapped numbers would make each button lead to its own scene.
  scenes.registerScene("demo", [] { return std::make_unique<DemoScene>(1); });
  scenes.registerScene("demo2", [] { return std::make_unique<DemoScene>(2); });
}

}  // namespace lumenary::scenes
