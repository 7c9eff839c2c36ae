/*
 * Runs the depth-of-field calculator screen and keeps its five inputs on disk. A button opens a
 * list or the distance panel; the choice reaches state_ through choose, moveDistance or
 * customCocEntered, which save it and have recompute fill the five result lines. create must place
 * the buttons before buildLists, since the lists take their columns from them, and it calls
 * refreshButtons and recompute last because they write to objects built earlier. The keypad lives
 * outside the view, so exit and the back key remove it separately.
 */
#include "dof.h"

#include <array>

#include "controls/controls.h"
#include "dof_math.h"
#include "dof_state.h"
#include "handlejson.h"
#include "navigation/screen_parts.h"
#include "numkeypad.h"
#include "settings.h"

namespace lumenary::scenes {

using namespace engine;
using namespace dof;

namespace {

constexpr float kRowHeight = 80;  // sensor rows: their labels run to two lines
constexpr float kButtonTop = 14, kButtonHeight = 52;
constexpr float kListTop = 80, kListHeight = 454, kUnitListHeight = 154;
constexpr float kSensorButtonW = 216, kButtonW = 155, kSensorListW = 220;
constexpr float kResultsX = 75;
constexpr double kBackSlideMs = 400;

// These values index lists_, and the first three are also button numbers. The distance button,
// number 3, has no list, so kUnitList is 3 while its button is 4; code that goes from one to the
// other must allow for that.
enum Chooser { kSensorList, kFocalList, kApertureList, kUnitList, kChooserCount };

class DofScene : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    engine_ = &engine;
    view_ = &view;
    const app::Settings& s = app::settings();
    docs_ = s.documentsDir;
    if (s.ifAnalytics) engine.analytics().logEvent("DoF calculator");

    // A missing or unreadable file gives the defaults, written at once; a
    // damaged one is repaired on the spot.
    std::optional<Value> stored = app::handlejson::loadTable(kStateFile, docs_);
    std::optional<DofState> loaded = stored ? fromValue(*stored) : std::nullopt;
    state_ = loaded.value_or(DofState{});
    // The test for an empty `stored` comes first, so a failed load is not dereferenced. Comparing
    // the re-encoded state with the file also catches single bad elements: fromValue swaps in a
    // default, the two differ and the file is rewritten. A preview writes nothing here.
    if ((!stored || toValue(state_) != *stored) && !engine.scenes().previewing()) saveState(state_, docs_);

    navigation::addBackground(view, "images/dof_bkg.png");
    auto* drawing = view.add<ImageObject>("images/hyperfocal.jpg", 932, 454);
    drawing->anchor = Anchor::Center;
    drawing->setPosition(s.W / 2, kListTop + 454 / 2.f);

    auto resultText = [&](float top, float size) {
      auto* t = view.add<TextObject>("", s.TrbFont, size);
      t->color = Color::rgb(0, 0, 0);
      t->setPosition(kResultsX, top);
      return t;
    };
    nearText_ = resultText(kListTop + 16, 24);
    farText_ = resultText(kListTop + 50, 24);
    dofText_ = resultText(kListTop + 84, 24);
    halfHyperText_ = resultText(kListTop + 364, 19);
    hyperText_ = resultText(kListTop + 392, 19);

    navigation::addPushButton(
        view, {s.W - 137 - s.Ox, s.H - 137 - s.Oy, 127, 127, "images/home.png", "images/homehov.png"},
        [&engine] { engine.scenes().gotoScene("startscreen"); });

    // Centres the row: one button of 216, four of 155 and four gaps of 12 take 884, so a width of
    // 1024 would leave 70 on either side, with columns at 70, 298, 465, 632 and 799.
    float left = (s.W - kSensorButtonW - 4 * kButtonW - 4 * 12) / 2;
    for (int b = 0; b < 5; ++b) {
      float w = b == 0 ? kSensorButtonW : kButtonW;
      columnLeft_[static_cast<size_t>(b)] = left;
      buttons_[static_cast<size_t>(b)] = view.add<PushButton>(PushButtonOptions{
          .left = left,
          .top = kButtonTop,
          .width = w,
          .height = kButtonHeight,
          .defaultFile = b == 0 ? "images/sensorbtn.png" : "images/default.png",
          .overFile = b == 0 ? "images/sensorbtn_dn.png" : "images/pressed.png",
          .label = " ",
          .fontSize = b == 0 ? 15.f : 18.f,
          .onRelease = [this, b] { b == 3 ? openDistancePanel() : openList(b == 4 ? kUnitList : b); }});
      left += w + 12;
    }

    Rect screen = engine.metrics().screenInContent();
    dimmer_ = view.add<RectObject>(screen.w, screen.h);
    dimmer_->setPosition(screen.x, screen.y);
    dimmer_->fill = Color::rgb(0, 0, 0);
    dimmer_->alpha = 0.6f;
    dimmer_->visible = false;
    dimmer_->onTouch([this](DisplayObject&, const TouchEvent& ev) {
      if (ev.phase == TouchPhase::Began) closeLists();
      return true;
    });

    buildLists(engine, view);
    buildDistancePanel(view);
    refreshButtons();
    recompute();
  }

  void exit(Engine&) override { dismissKeypad(); }

  // Claims both phases of Android's back key but acts on the release alone, so one press leaves
  // the scene once.
  bool key(Engine& engine, const KeyEvent& key) override {
    if (app::settings().platform != "Android" || key.key != "back") return false;
    if (key.phase == KeyEvent::Phase::Up) {
      dismissKeypad();
      engine.scenes().gotoScene("startscreen", {Effect::SlideRight, kBackSlideMs});
    }
    return true;
  }

 private:
  // Builds one hidden list per chooser. Labels are made when a row is rendered, not here, so the
  // custom sensor row picks up the current customCoc when it is redrawn. Rows count from 1, hence
  // the row - 1 in the table lookups.
  void buildLists(Engine& engine, Group& view) {
    auto rowText = [](const ScrollListRow& row, const std::string& text) {
      auto* t = row.view.add<TextObject>(text, "sans", 18, 1000);
      t->color = Color::rgb(0, 0, 0);
    };
    auto makeList = [&](int chooser, float width, float height, float rowHeight, int rows, bool noBackground,
                        std::function<std::string(int)> label) {
      auto* list = view.add<ScrollList>(
          engine,
          ScrollListOptions{.left = columnLeft_[static_cast<size_t>(chooser == kUnitList ? 4 : chooser)],
                            .top = kListTop,
                            .width = width,
                            .height = height,
                            .rowHeight = rowHeight,
                            .rowCount = rows,
                            .onRowRender =
                                [this, rowText, label](const ScrollListRow& row) {
                                  rowText(row, label(row.index));
                                  centreRowText(row);
                                },
                            .onRowTouch = [this, chooser](int row) { choose(chooser, row); },
                            .lineColor = Color::rgb(160, 160, 160),
                            .hideBackground = noBackground});
      list->visible = false;
      lists_[static_cast<size_t>(chooser)] = list;
    };
    makeList(kSensorList, kSensorListW, kListHeight, kRowHeight, kSensorCount, true,
             [this](int row) { return sensorLabel(row, state_.customCoc); });
    makeList(kFocalList, kButtonW, kListHeight, 50, static_cast<int>(focalLengths().size()), false,
             [](int row) { return focalLengths()[static_cast<size_t>(row - 1)] + " mm"; });
    makeList(kApertureList, kButtonW, kListHeight, 50, static_cast<int>(apertures().size()), false,
             [](int row) { return "f/" + kit::printShortest(apertures()[static_cast<size_t>(row - 1)]); });
    makeList(kUnitList, kButtonW, kUnitListHeight, 77, 2, false,
             [](int row) { return std::string(kUnitLabels[row - 1]); });
  }

  // Centres a row's text vertically, one line or two; a line too wide for
  // the row is drawn smaller rather than wrapped onto a third line.
  void centreRowText(const ScrollListRow& row) {
    // The cast holds only while the row's last child is the text that rowText has just added;
    // another object added after it would break this.
    auto* t = static_cast<TextObject*>(row.view.child(row.view.numChildren() - 1));
    const float room = row.width - 16;
    Rect size = engine_->measureText(t->text(), t->family(), t->fontSize(), 1000);
    while (size.w > room && t->fontSize() > 12) {
      t->setFontSize(t->fontSize() - 1);
      size = engine_->measureText(t->text(), t->family(), t->fontSize(), 1000);
    }
    t->setPosition(8, (row.height - size.h) / 2);
  }

  // Builds the panel hidden. Slider moves take effect and are saved at once through moveDistance,
  // so OK merely hides the panel and there is nothing to cancel.
  void buildDistancePanel(Group& view) {
    const app::Settings& s = app::settings();
    panel_ = view.add<Group>();
    panel_->visible = false;
    Rect screen = engine_->metrics().screenInContent();
    auto* backdrop = panel_->add<RectObject>(screen.w, screen.h);
    backdrop->setPosition(screen.x, screen.y);
    backdrop->fill = Color::rgb(0, 0, 0);
    backdrop->alpha = 0.9f;
    backdrop->onTouch([](DisplayObject&, const TouchEvent&) { return true; });
    distanceFigure_ = panel_->add<TextObject>("", "sans", 90);
    distanceFigure_->anchor = Anchor::Center;
    distanceFigure_->setPosition(s.W / 2, s.H / 2 - 110);
    slider_ = panel_->add<Slider>(SliderOptions{.left = s.W / 2 - 250,
                                                .top = s.H / 2 - Slider::kHeight / 2,
                                                .width = 500,
                                                .value = state_.position,
                                                .onChange = [this](int p) { moveDistance(p); }});
    panel_->add<PushButton>(PushButtonOptions{.left = s.W / 2 - kButtonW / 2,
                                              .top = s.H / 2 + 70,
                                              .width = kButtonW,
                                              .height = kButtonHeight,
                                              .defaultFile = "images/default.png",
                                              .overFile = "images/pressed.png",
                                              .label = "OK",
                                              .onRelease = [this] { panel_->visible = false; }});
  }

  std::string distanceText() const {
    return kit::printShortest(distances()[static_cast<size_t>(state_.position)]);
  }

  void refreshButtons() {
    buttons_[0]->setLabel(state_.sensorLabel);
    buttons_[1]->setLabel(focalLengths()[static_cast<size_t>(state_.focal - 1)] + " mm");
    buttons_[2]->setLabel("f/" + kit::printShortest(apertures()[static_cast<size_t>(state_.aperture - 1)]));
    buttons_[3]->setLabel(distanceText());
    buttons_[4]->setLabel(kUnitLabels[state_.unit - 1]);
  }

  // Rebuilds all five lines from state_. The slider position names a number, not a length:
  // position 40 is 10 feet or 10 metres, so a change of unit moves the subject instead of
  // converting its distance.
  void recompute() {
    DofResult r = computeDof({.distance = distances()[static_cast<size_t>(state_.position)],
                              .cropFactor = cropFactor(state_.sensor, state_.customCoc),
                              .focalMm = std::stod(focalLengths()[static_cast<size_t>(state_.focal - 1)]),
                              .fNumber = apertures()[static_cast<size_t>(state_.aperture - 1)],
                              .unit = state_.unit});
    nearText_->setText(r.nearLine);
    farText_->setText(r.farLine);
    dofText_->setText(r.dofLine);
    halfHyperText_->setText(r.halfHyperfocalLine);
    hyperText_->setText(r.hyperfocalLine);
    engine_->stage().invalidate();
  }

  // Closing first leaves at most one list open; it also hides the dimmer, so it has to come before
  // the dimmer is shown.
  void openList(int chooser) {
    closeLists();
    dimmer_->visible = true;
    lists_[static_cast<size_t>(chooser)]->visible = true;
    engine_->stage().invalidate();
  }

  void closeLists() {
    for (ScrollList* list : lists_) list->visible = false;
    dimmer_->visible = false;
    engine_->stage().invalidate();
  }

  void openDistancePanel() {
    slider_->setValue(state_.position);
    distanceFigure_->setText(distanceText());
    panel_->visible = true;
    engine_->stage().invalidate();
  }

  // The clamp keeps the position inside the 101 entries of distances(), which distanceText and
  // recompute index unchecked. The file is written on every change the slider reports, not when
  // the panel closes.
  void moveDistance(int position) {
    state_.position = std::clamp(position, 0, 100);
    distanceFigure_->setText(distanceText());
    buttons_[3]->setLabel(distanceText());
    saveState(state_, docs_);
    recompute();
  }

  void choose(int chooser, int row) {
    switch (chooser) {
      case kSensorList:
        state_.sensor = row;
        state_.sensorLabel = sensorLabel(row, state_.customCoc);
        break;
      case kFocalList:
        state_.focal = row;
        break;
      case kApertureList:
        state_.aperture = row;
        // From here on toValue writes the f-number as a number rather than text, and fromValue
        // recovers the flag from that type.
        state_.apertureChosen = true;
        break;
      default:
        state_.unit = row;
        break;
    }
    refreshButtons();
    saveState(state_, docs_);
    closeLists();
    recompute();
    // Comes last, with the lists closed and the choice saved. Until a value arrives the button
    // reads "Change custom CoC" and the results use the present customCoc, since cropFactor treats
    // rows 9 and 10 alike.
    if (chooser == kSensorList && row == kChangeCustomRow) openKeypad();
  }

  void openKeypad() {
    // Listen before the keypad can take a touch; the listener goes with the view.
    listener_ = engine_->events().listen(
        kit::kNumKeyPadEvent, [this](const Value& payload) { customCocEntered(payload); }, view_);
    keypad_ = kit::showNumKeyPad(
        *engine_,
        {{"maxChars", 7}, {"left", 260}, {"top", 100}, {"prompt", "Enter CoC:"}, {"showDot", true}});
    keypadAlive_ = keypad_->lifeToken();
  }

  // Ends a keypad session. A payload without "value" keeps the old customCoc; unreadable text,
  // zero or a negative number gives 0.03, so cropFactor is not handed a zero to divide by.
  // Entering 0.02 gives a crop factor of 0.03 / 0.02 = 1.5.
  void customCocEntered(const Value& payload) {
    // Each openKeypad adds a listener, so this one must go or the next entry would be handled
    // twice.
    engine_->events().unlisten(listener_);
    keypad_ = nullptr;
    if (payload.contains("value")) {
      std::optional<double> x = kit::readNumber(payload["value"]);
      state_.customCoc = x && *x > 0 ? *x : kBaseCoc;
    }
    // state_.sensor may still be 10, whose own label is the command to change the value, so the
    // button takes row 9's text instead.
    state_.sensorLabel = customSensorLabel(state_.customCoc);
    ScrollList* sensors = lists_[kSensorList];
    sensors->redrawRow(kCustomRow);
    sensors->scrollToRow(1, 100);
    buttons_[0]->setLabel(state_.sensorLabel);
    saveState(state_, docs_);
    recompute();
  }

  // The keypad lies above the scene, not in it: it goes when the scene goes,
  // without a value.
  void dismissKeypad() {
    // keypad_ may still point to a keypad that has been destroyed; the expired token tells, and
    // the pointer is then not followed. A second call finds null and does nothing.
    if (keypad_ && !keypadAlive_.expired()) keypad_->dismiss();
    keypad_ = nullptr;
  }

  Engine* engine_ = nullptr;
  Group* view_ = nullptr;
  std::string docs_;
  DofState state_;
  std::array<PushButton*, 5> buttons_{};
  std::array<float, 5> columnLeft_{};
  std::array<ScrollList*, kChooserCount> lists_{};
  RectObject* dimmer_ = nullptr;
  Group* panel_ = nullptr;
  TextObject* distanceFigure_ = nullptr;
  Slider* slider_ = nullptr;
  TextObject *nearText_ = nullptr, *farText_ = nullptr, *dofText_ = nullptr;
  TextObject *halfHyperText_ = nullptr, *hyperText_ = nullptr;
  kit::NumKeyPad* keypad_ = nullptr;
  std::weak_ptr<void> keypadAlive_;
  uint64_t listener_ = 0;
};

}  // namespace

void registerDofScene(SceneManager& scenes) {
  // The factory makes a new DofScene per call, so the inputs outlive a scene object only through
  // the file.
  scenes.registerScene("dof", [] { return std::make_unique<DofScene>(); });
}

}  // namespace lumenary::scenes
