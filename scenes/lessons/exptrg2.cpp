#include "exptrg2.h"

#include <algorithm>

#include "controls/on_off_switch.h"
#include "controls/push_button.h"
#include "controls/stepper.h"
#include "engine.h"
#include "onoff.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes::lessons {

using namespace engine;
using app::settings;

namespace {

constexpr ExposureSetting kReference{};
constexpr float kNavButtonW = 150 / 1.4f, kNavButtonH = 140 / 1.4f;
constexpr float kLampW = 57;
constexpr float kVerdictRoom = 156;  // between the shutter and aperture cards

TextObject* centredText(Group& view, const std::string& text, float size, float x, float y) {
  auto* label = view.add<TextObject>(text, settings().TrbFont, size);
  label->anchor = Anchor::Center;
  label->setPosition(x, y);
  return label;
}

// Texts from the string tables run longer in some languages: drawn smaller
// where they would leave their room.
void fitInto(Engine& engine, TextObject& label, float room) {
  label.setScale(1);
  engine.stage().layoutText(label);
  if (label.measuredWidth > room) label.setScale(room / label.measuredWidth);
}

}  // namespace

int exposureOffset(const ExposureSetting& s) {
  // A faster speed or a smaller opening lets in less light; a higher ISO
  // makes more of it.
  return (kReference.shutter - s.shutter) + (kReference.aperture - s.aperture) + (s.iso - kReference.iso) +
         s.filter;
}

std::string offsetText(int offset) {
  // Appended rather than concatenated: GCC 12 reports a false overlap
  // (-Wrestrict) for "+" + std::string in optimised builds.
  std::string text = offset > 0 ? "+" : "";
  text += std::to_string(offset);
  return text;
}

std::string verdictText(int offset) {
  // Strings 32 to 34 of the shared table: correct, under, over.
  return settings().text("common", offset == 0 ? 32 : offset < 0 ? 33 : 34);
}

int& ExposureTriangleScene::positionOf(CornerId id) {
  switch (id) {
    case Shutter:
      return setting_.shutter;
    case Aperture:
      return setting_.aperture;
    case Iso:
      break;
  }
  return setting_.iso;
}

void ExposureTriangleScene::create(Engine& engine, Group& view, const Value&) {
  const app::Settings& s = settings();
  engine_ = &engine;
  // Every visit starts from the metered setting with the filter off.
  setting_ = kReference;
  corners_[Shutter] = {kShutterSpeeds.data(), static_cast<int>(kShutterSpeeds.size()), 573, 151, 21, 11};
  corners_[Aperture] = {kApertures.data(), static_cast<int>(kApertures.size()), 727, 158, 80, 19};
  corners_[Iso] = {kIsoValues.data(), static_cast<int>(kIsoValues.size()), 876, 158, 54, 19};

  auto* background = view.add<ImageObject>("images/exposuretriangle.jpg", 1140, 722);
  background->anchor = Anchor::Center;
  background->setPosition(s.W / 2, s.H / 2);

  // Below the switch, inside its plate (258..434 by 14..96).
  fitInto(engine, *centredText(view, s.text("common", 35), 18, 346, 76), 158);
  buildLamps(view, Shutter, "images/offs.png");
  buildLamps(view, Iso, "images/off.png");
  buildLamps(view, Aperture, "images/off.png");

  offset_ = centredText(view, offsetText(0), 50, 246, 340);
  // In the gap below the gauge's open end, between the shutter and aperture
  // cards (166..329) and above the triangle's base.
  verdict_ = centredText(view, verdictText(0), 19, 246, 413);
  fitInto(engine, *verdict_, kVerdictRoom);
  corners_[Shutter].value = centredText(view, "", 22, 99, 438);
  corners_[Iso].value = centredText(view, "", 22, 246, 176);
  corners_[Aperture].value = centredText(view, "", 22, 393, 438);

  // Kept to the screen's lower left corner through the letterbox margins.
  auto navButton = [&](float x, const char* name, const char* normal, const char* pressed,
                       const std::string& target, SceneChange change) {
    view.insert(kit::createButtonImg(engine, {.x = x + s.Ox,
                                              .y = 597 - s.Oy,
                                              .w = kNavButtonW,
                                              .h = kNavButtonH,
                                              .text = name,
                                              .imageDef = normal,
                                              .imageHov = pressed,
                                              .moveTo = target,
                                              .options = std::move(change)}));
  };
  navButton(243, "next", "images/next.png", "images/nexthov.png", "exptrg3", {Effect::SlideLeft, 400});
  navButton(147, "back", "images/back.png", "images/backhov.png", "exptrg1",
            {Effect::SlideRight, 400, Value{{"slide", 8}}});

  auto addStepper = [&](CornerId id, float left, float top) {
    corners_[id].stepper = view.add<Stepper>(StepperOptions{
        .left = left,
        .top = top,
        .sheet = onoff::getSheet(),
        .initialValue = positionOf(id),
        .minimumValue = 1,
        .maximumValue = corners_[id].count,
        .onPress = [this, id](const StepperEvent& ev) { step(id, ev.phase == StepperPhase::Increment); }});
  };
  addStepper(Shutter, 47, 453);
  addStepper(Aperture, 346, 453);
  addStepper(Iso, 199, 191);

  filterSwitch_ =
      view.add<OnOffSwitch>(OnOffSwitchOptions{.left = 344, .top = 25, .onPress = [this](bool on) {
                                                 setting_.filter = on ? -kFilterStops : 0;
                                                 showOffset();
                                               }});
  view.add<PushButton>(PushButtonOptions{.left = 20,
                                         .top = 25,
                                         .width = 103,
                                         .height = 47,
                                         .defaultFile = "images/reset.png",
                                         .overFile = "images/resetdwn.png",
                                         .onRelease = [this] { reset(); }});
  // The same three settings on a camera that shows the photo they make.
  view.insert(kit::createButton(
      engine, {.x = 712 - s.Ox,
               .y = 566 - s.Oy,
               .w = 230,
               .h = 50,
               .text = s.text("camera", 1),
               .font = s.cpl,
               .size = s.scaled(28),
               .alpha = 160,
               .moveTo = "camera",
               .options = SceneChange{Effect::SlideLeft, 400, Value{{"from", "exptrg2"}}}}));

  for (CornerId id : {Shutter, Aperture, Iso}) showCorner(id);
  showOffset();
  offset_->toFront();
  verdict_->toFront();
}

void ExposureTriangleScene::buildLamps(Group& view, CornerId id, const char* unlitFile) {
  Corner& c = corners_[id];
  for (int k = 0; k < c.count; ++k) {
    auto* lamp = view.add<ImageObject>(unlitFile, kLampW, c.lampH);
    lamp->anchor = Anchor::Center;
    lamp->setPosition(c.lampX, c.firstLampY + c.lampStep * static_cast<float>(k));
  }
  c.litLamp = view.add<ImageObject>("images/ons.png", kLampW, c.lampH);
  c.litLamp->anchor = Anchor::Center;
}

void ExposureTriangleScene::step(CornerId id, bool up) {
  int& position = positionOf(id);
  // The stepper reports no step at its limits; the clamp keeps the lists safe
  // should it ever do.
  position = std::clamp(position + (up ? 1 : -1), 1, corners_[id].count);
  showCorner(id);
  showOffset();
}

void ExposureTriangleScene::showCorner(CornerId id) {
  Corner& c = corners_[id];
  const int position = positionOf(id);
  c.litLamp->setPosition(c.lampX, c.firstLampY + c.lampStep * static_cast<float>(position - 1));
  c.value->setText(c.entries[position - 1]);
}

void ExposureTriangleScene::showOffset() {
  const int offset = exposureOffset(setting_);
  offset_->setText(offsetText(offset));
  verdict_->setText(verdictText(offset));
  fitInto(*engine_, *verdict_, kVerdictRoom);
  engine_->stage().invalidate();
}

void ExposureTriangleScene::reset() {
  setting_ = kReference;
  filterSwitch_->setState(false);
  corners_[Iso].stepper->setValue(kReference.iso);
  corners_[Aperture].stepper->setValue(kReference.aperture);
  corners_[Shutter].stepper->setValue(kReference.shutter);
  for (CornerId id : {Shutter, Aperture, Iso}) showCorner(id);
  showOffset();
}

}  // namespace lumenary::scenes::lessons
