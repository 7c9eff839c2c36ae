/*
 * Fills one scene with the engine's controls at fixed places and wires each handler to end in one
 * status line, so a touch can be checked by reading that text. The status text is created before
 * the builder methods run, because the handlers they install write to it through the scene. Where
 * pictures are not on the device, plain shapes or other images stand in, chosen by a file check
 * while the scene is built. The scene manager gets a factory under the name "gallery", not a
 * finished scene.
 */
#include "controls_gallery.h"

#include <filesystem>
#include <string>

#include "controls/controls.h"
#include "engine.h"

namespace lumenary::testing {

using namespace engine;

namespace {

const char* kFont = "Trebuchet MS";

// The error_code form of exists() does not throw on a file system error: a path that cannot be
// examined counts as not shipped, and the caller falls back to its plain shapes.
bool shipped(Engine& engine, const std::string& file) {
  std::error_code ec;
  return std::filesystem::exists(engine.device().resourcePath(file), ec);
}

TextObject* caption(Group& view, const std::string& text, float x, float y) {
  auto* t = view.add<TextObject>(text, kFont, 15);
  t->setPosition(x, y);
  t->color = Color::rgb(170, 180, 195);
  return t;
}

// The handlers capture the scene itself, and some also a raw pointer to a text beside their
// control. The scene and those texts must therefore live as long as the controls can still call
// back.
class GalleryScene : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    // Added first so that everything later is drawn over it. Centred on (480, 320), it spans x
    // from -90 to 1050 and y from -41 to 681.
    auto* bg = view.add<RectObject>(1140, 722);
    bg->anchor = Anchor::Center;
    bg->setPosition(480, 320);
    bg->fill = Color::rgb(38, 42, 50);
    auto* title = view.add<TextObject>("Controls", "Steiner", 34);
    title->setPosition(40, 16);
    title->color = Color::rgb(255, 190, 90);

    status_ = view.add<TextObject>("Touch a control", kFont, 18);
    status_->setPosition(40, 600);
    status_->color = Color::rgb(255, 255, 255);

    buildButtons(engine, view);
    buildStepperAndSwitch(engine, view);
    buildSliderAndSegments(engine, view);
    buildTabBar(engine, view);
    buildLabels(engine, view);
    buildList(engine, view);
  }

 private:
  // Replaces the previous message, so only the latest report can be read. Needs status_ to be set,
  // which create() does before it builds any control.
  void report(const std::string& what) { status_->setText(what); }

  void buildButtons(Engine& engine, Group& view) {
    caption(view, "push buttons", 40, 70);
    view.add<PushButton>(PushButtonOptions{.left = 40,
                                           .top = 92,
                                           .width = 155,
                                           .height = 52,
                                           .defaultFile = "images/default.png",
                                           .overFile = "images/pressed.png",
                                           .label = "Push me",
                                           .font = kFont,
                                           .fontSize = 20,
                                           .labelOverColor = Color{1, 1, 1, 0.5f},
                                           .onRelease = [this]() { report("push button released"); }});
    view.add<PushButton>(PushButtonOptions{
        .left = 215,
        .top = 92,
        .width = 155,
        .height = 52,
        .defaultFile = "images/default.png",
        .overFile = "images/pressed.png",
        .label = "Alert",
        .font = kFont,
        .fontSize = 20,
        .labelOverColor = Color{1, 1, 1, 0.5f},
        .onRelease = [this, &engine]() {
          // show() gets its own handler, which runs when the alert is answered, after this release
          // handler has returned. It captures the scene, so the scene must still exist then.
          engine.alerts().show(
              "Rate us!",
              "Your feedback means a lot to us. Kindly take a minute to rate us in the App Store.",
              {"Sure!", "Maybe Later", "No"},
              [this](int button) { report("alert answered " + std::to_string(button)); });
        }});
    view.add<PushButton>(PushButtonOptions{.left = 390,
                                           .top = 92,
                                           .width = 103,
                                           .height = 47,
                                           .defaultFile = "images/reset.png",
                                           .overFile = "images/resetdwn.png",
                                           .onRelease = [this]() { report("reset released"); }});
  }

  void buildStepperAndSwitch(Engine& engine, Group& view) {
    caption(view, "stepper", 40, 165);
    const char* sheetFile = "images/onoff.png";
    // Order matters, because the stepper picks its look by position in this list, counted from
    // one: the first is the resting look, the fourth the held minus and the fifth the held plus.
    // The list climbs the sheet from y 200 to 0.
    ImageSheet sheet{
        sheetFile,
        {{0, 200, 102, 50}, {0, 150, 102, 50}, {0, 100, 102, 50}, {0, 50, 102, 50}, {0, 0, 102, 50}},
        128,
        256};
    // Must agree with initialValue below: the handler rewrites this text only on a step, so a
    // different number would stay wrong until the first press.
    auto* value = view.add<TextObject>("3", kFont, 26);
    value->setPosition(160, 195);
    view.add<Stepper>(
        StepperOptions{.left = 40,
                       .top = 187,
                       .sheet = sheet,
                       .initialValue = 3,
                       .minimumValue = 1,
                       .maximumValue = 7,
                       .onPress = [this, value](const StepperEvent& ev) {
                         value->setText(std::to_string(ev.value));
                         // The std::string around the choice is needed because two C strings
                         // cannot be joined with +.
                         report(std::string(ev.phase == StepperPhase::Increment ? "increment" : "decrement") +
                                " to " + std::to_string(ev.value));
                       }});
    if (!shipped(engine, sheetFile)) {
      // Until the sheet is drawn: a face of plain shapes over the stepper,
      // which still takes the touches (the face has no handler).
      auto* face = view.add<RectObject>(102, 50);
      // Same corner as the stepper and same size as one of its frames, so the drawn halves match
      // the halves that take the touches.
      face->setPosition(40, 187);
      face->fill = Color::rgb(245, 245, 247);
      auto* mid = view.add<RectObject>(1, 30);
      mid->setPosition(91, 197);
      mid->fill = Color::rgb(0, 122, 255);
      // The halves run from x 40 to 91 and from 91 to 142, so their middles are 65.5 and 116.5;
      // the signs are centred half a unit to the left of those.
      for (auto [sign, x] : {std::pair{"-", 65.f}, std::pair{"+", 116.f}}) {
        auto* t = view.add<TextObject>(sign, "sans-bold", 28);
        t->anchor = Anchor::Center;
        t->setPosition(x, 210);
        t->color = Color::rgb(0, 122, 255);
      }
    }

    caption(view, "on-off switch", 215, 165);
    // Starts as "off" because the switch does; from then on only the handler changes it.
    auto* state = view.add<TextObject>("off", kFont, 20);
    state->setPosition(280, 197);
    view.add<OnOffSwitch>(OnOffSwitchOptions{.left = 215, .top = 194, .onPress = [this, state](bool on) {
                                               state->setText(on ? "on" : "off");
                                               report(std::string("switch ") + (on ? "on" : "off"));
                                             }});
  }

  void buildSliderAndSegments(Engine&, Group& view) {
    caption(view, "slider", 40, 255);
    auto* value = view.add<TextObject>("40", kFont, 20);
    value->setPosition(360, 281);
    view.add<Slider>(
        SliderOptions{.left = 40, .top = 277, .width = 300, .value = 40, .onChange = [this, value](int v) {
                        value->setText(std::to_string(v));
                        report("slider at " + std::to_string(v));
                      }});

    caption(view, "segmented control", 40, 330);
    // Segments count from one, so default 2 selects "ISO 200". Five segments of 80 make the
    // control 400 wide, from x 40 to 440.
    view.add<SegmentedControl>(
        SegmentedControlOptions{.left = 40,
                                .top = 352,
                                .segmentWidth = 80,
                                .segments = {"ISO 100", "ISO 200", "ISO 400", "Chart", "Home"},
                                .defaultSegment = 2,
                                .onPress = [this](int n) { report("segment " + std::to_string(n)); }});
  }

  void buildTabBar(Engine& engine, Group& view) {
    caption(view, "tab bar", 40, 405);
    TabBarOptions options{.left = 40, .top = 427, .width = 500, .height = 54};
    const char* tabs[][2] = {{"images/btn1000up.png", "images/btn1000dn.png"},
                             {"images/btn60up.png", "images/btn60dn.png"},
                             {"images/btn1by4up.png", "images/btn1by4dn.png"},
                             {"images/btn4up.png", "images/btn4dn.png"}};
    const char* standIns[][2] = {
        {"images/us.png", "images/us_i.png"},
        {"images/de.png", "images/de_i.png"},
        {"images/fr.png", "images/fr_i.png"},
        {"images/jp.png", "images/jp_i.png"},
    };
    // The strip and the first tab's resting picture decide for the whole set, so drawn tabs and
    // flags never appear together.
    bool real = shipped(engine, "images/tabbar.png") && shipped(engine, tabs[0][0]);
    if (real) {
      options.backgroundFile = "images/tabbar.png";
      options.frameLeftFile = "images/tabBar_tabSelectedLeft.png";
      options.frameMiddleFile = "images/tabBar_tabSelectedMiddle.png";
      options.frameRightFile = "images/tabBar_tabSelectedRight.png";
    } else {
      // Until the strip and its tabs are drawn: a plain strip, flags as tabs.
      auto* strip = view.add<RectObject>(500, 54, 6);
      // Takes the same box as the options above and is added before the tab bar, so the tabs are
      // drawn over it.
      strip->setPosition(40, 427);
      strip->fill = Color::rgb(20, 22, 26);
    }
    for (int i = 0; i < 4; ++i) {
      // Both tables need a row for each of the four tabs. In each row the resting picture comes
      // first and the selected one second.
      const auto& files = real ? tabs[i] : standIns[i];
      options.tabs.push_back({files[0], files[1], real ? 85.f : 56.f, 37});
    }
    options.onPress = [this](int tab) { report("tab " + std::to_string(tab)); };
    view.add<TabBar>(std::move(options));
  }

  void buildLabels(Engine& engine, Group& view) {
    caption(view, "labels: shrink, cut, right", 40, 500);
    const std::string text = "Circle of confusion 0.0150 mm";
    float x = 40;
    // Each turn moves on by 165, a box of 150 and a gap of 15, so the boxes start at x 40, 205 and
    // 370.
    for (auto [fit, align] :
         {std::pair{LabelFit::Shrink, TextAlign::Left}, std::pair{LabelFit::Cut, TextAlign::Left},
          std::pair{LabelFit::Shrink, TextAlign::Right}}) {
      auto* box = view.add<RectObject>(150, 30);
      box->setPosition(x, 522);
      box->fill = Color::rgb(255, 255, 255);
      // The label is 8 narrower than its white box and starts 4 further in, which leaves a margin
      // of 4 on both sides. The right-aligned one gets a short text, so that its alignment can be
      // seen.
      view.add<TextLabel>(engine, TextLabelOptions{.text = align == TextAlign::Right ? "12.5" : text,
                                                   .left = x + 4,
                                                   .top = 522,
                                                   .width = 142,
                                                   .height = 30,
                                                   .font = "sans-bold",
                                                   .fontSize = 16,
                                                   .align = align,
                                                   .fit = fit});
      x += 165;
    }
  }

  void buildList(Engine& engine, Group& view) {
    caption(view, "scrolling list", 600, 70);
    // 26 rows of 44 make 1144 units in a window of 454, so about ten rows show at once and the
    // list can scroll by 690.
    view.add<ScrollList>(
        engine, ScrollListOptions{
                    .left = 600,
                    .top = 92,
                    .width = 220,
                    .height = 454,
                    .rowHeight = 44,
                    .rowCount = 26,
                    .onRowRender =
                        [](const ScrollListRow& row) {
                          // Row numbers start at one, so the texts run from "10 mm" to "260 mm".
                          // The text goes into the row's own group, so its position is measured
                          // from the row's corner and it moves with the row.
                          auto* t =
                              row.view.add<TextObject>(std::to_string(row.index * 10) + " mm", "sans", 18);
                          t->color = Color::rgb(0, 0, 0);
                          t->anchor = Anchor::Center;
                          t->setPosition(row.width / 2, row.height / 2);
                        },
                    .onRowTouch = [this](int row) { report("row " + std::to_string(row) + " chosen"); }});
  }

  // Null until create() runs. The scene only keeps the pointer for report() and never deletes the
  // object.
  TextObject* status_ = nullptr;
};

}  // namespace

void registerControlsGallery(SceneManager& scenes) {
  // Every call makes a new scene, so no status or control state passes from one to the next.
  scenes.registerScene("gallery", []() { return std::make_unique<GalleryScene>(); });
}

}  // namespace lumenary::testing
