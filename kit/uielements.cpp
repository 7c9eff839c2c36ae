/*
 * Builds the controls that scenes share: a message box, text and picture buttons, a slide
 * presentation and a camera viewfinder. Touches reach a button through the handler that setUp
 * installs; they switch its pressed look and its message, and a release inside the press area
 * either changes the scene or sends kBtnPressed. The presentation listens for that event on its
 * next, back and hide buttons and fades between the slide groups of a box it does not own. Life
 * tokens tell buttons and presentation whether such a box still exists.
 */
#include "uielements.h"

#include <cmath>

#include "history.h"
#include "settings.h"

namespace lumenary::kit {

using namespace engine;
using app::settings;

namespace {

// Inside a rectangle, borders included.
bool within(const Rect& r, Point p) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

const SceneChange kDefaultButtonChange{Effect::CrossFade, 300};

}  // namespace

// ---- Text box ---------------------------------------------------------------

std::unique_ptr<TextBox> createTextBox(const TextBoxParams& p) {
  auto box = std::make_unique<TextBox>();
  // The panel reaches from p.x - 25 to p.x + p.w + 25 and from p.y - 10 to p.y + p.h + 10, a
  // margin around the text's area.
  box->box = box->add<RectObject>(p.w + 50, p.h + 20, 12);
  box->box->anchor = Anchor::Center;
  box->box->setPosition(p.x + p.w / 2, p.y + p.h / 2);
  box->box->fill = Color{0, 0, 0, 0.8f};
  box->label = box->add<TextObject>(p.text, p.font, p.fontSize, p.w, p.h);
  box->label->setPosition(p.x, p.y);
  // Hidden through alpha, the same switch that updateMessageBox uses, so a button can bring up a
  // box that was made hidden.
  box->alpha = p.visibility ? 1 : 0;
  return box;
}

// ---- Buttons ----------------------------------------------------------------

void Button::addEventListener(const std::string& event, Listener fn) {
  listeners_[event].push_back(std::move(fn));
}

void Button::dispatchEvent(const std::string& event) {
  auto it = listeners_.find(event);
  if (it == listeners_.end()) return;
  // A listener may add listeners; run the ones present now.
  auto run = it->second;
  for (auto& fn : run) fn(*this);
}

// Must run before the first touch, because handleTouch uses engine_ without a check. Call it once
// for a button: a second call would add the message listener again.
void Button::setUp(Engine& engine, std::optional<std::string> moveTo, std::optional<SceneChange> options,
                   std::optional<std::string> txtMsg, TextBox* uiBox) {
  engine_ = &engine;
  moveTo_ = std::move(moveTo);
  options_ = options.value_or(kDefaultButtonChange);
  msg = txtMsg.value_or("");
  messageBox_ = uiBox;
  // The box may be destroyed before the button. The token lets updateMessageBox notice this and
  // leave the stale pointer alone.
  if (uiBox) messageBoxAlive_ = uiBox->lifeToken();
  addEventListener(kDrawTextMsg, [](Button& b) { b.updateMessageBox(); });
  onTouch([this](DisplayObject&, const TouchEvent& ev) { return handleTouch(ev); });
}

// Moves come through here too, so the message listeners run again for each move of a held finger,
// even when the state stays the same.
void Button::setActive(bool active) {
  isActive = active;
  showPressed(active);
  dispatchEvent(kDrawTextMsg);
}

bool Button::handleTouch(const TouchEvent& ev) {
  switch (ev.phase) {
    case TouchPhase::Began:
      // Focus keeps this touch on the button even when the finger leaves it.
      engine_->stage().setFocus(this, ev.id);
      setActive(true);
      break;
    case TouchPhase::Moved:
      // Sliding off the button takes back the pressed look and the message; sliding on again
      // restores both, until the release decides.
      setActive(within(pressArea(), ev.pos));
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      const bool fire = within(pressArea(), ev.pos);
      // The look and the focus are cleared before the action, which may leave the scene.
      setActive(false);
      engine_->stage().setFocus(nullptr, ev.id);
      if (fire) {
        // A target scene takes precedence: such a button does not send kBtnPressed here, so
        // listeners for that event are not run by a touch.
        if (moveTo_)
          engine_->scenes().gotoScene(*moveTo_, options_);
        else
          dispatchEvent(kBtnPressed);
      }
      break;
    }
  }
  return true;
}

void Button::updateMessageBox() {
  if (!messageBox_ || messageBoxAlive_.expired()) return;
  TextBox& box = *messageBox_;
  // A pressed button without a message hides the box as well, so a text written by another button
  // that shares the box does not stay.
  if (isActive && !msg.empty()) {
    box.label->setText(msg);
    // Measured at the label's own wrap width, so a long message counts with its wrapped lines. A
    // height of 41 gives 49.2, rounded up to a panel of 50.
    Rect size = engine_->measureText(msg, box.label->family(), box.label->fontSize(), box.label->boxWidth());
    box.box->height = std::ceil(1.2f * size.h);
    box.alpha = 1;
  } else {
    box.alpha = 0;
  }
}

// Rounding up keeps a stripe on narrow buttons: a width of 250 gives 3, a width of 50 gives 1.
float stripeWidth(float buttonWidth) { return std::ceil(0.01f * buttonWidth); }

void TextButton::changeText(const std::string& text) {
  label->setText(text);
  // The name must follow the label, because pressHide compares it with the texts to learn the
  // present state.
  name = text;
  fitLabel();
}

void TextButton::fitLabel() {
  // Does nothing until setUp has given the engine and labelRoom is set; createButton therefore
  // calls it after both.
  if (!engine_ || labelRoom <= 0) return;
  const float wide = engine_->measureText(label->text(), label->family(), label->fontSize()).w;
  // A text 300 wide in a room of 226 is scaled to about 0.75. Setting 1 otherwise undoes the
  // shrinking left by an earlier, longer text.
  label->setScale(wide > labelRoom ? labelRoom / wide : 1.f);
}

void TextButton::showPressed(bool pressed) {
  // The fill's alpha is read back and kept, so the transparency chosen when the button was made
  // survives the change of colours.
  const float a = background->fill.a;
  background->fill = pressed ? Color{1, 1, 1, a} : Color{0, 0, 0, a};
  stripe->fill = pressed ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
  label->color = pressed ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
}

// The stripe lies beside the background and is left out, so letting go on it does not press the
// button.
Rect TextButton::pressArea() const { return background->contentBounds(); }

std::unique_ptr<TextButton> createButton(Engine& engine, const ButtonParams& p) {
  auto b = std::make_unique<TextButton>();
  b->name = p.text;
  b->background = b->add<RectObject>(p.w, p.h);
  b->background->setPosition(p.x, p.y);
  b->background->fill = Color{0, 0, 0, p.alpha / 255.f};
  const float s = stripeWidth(p.w);
  b->stripe = b->add<RectObject>(s, p.h);
  b->stripe->setPosition(p.x - s, p.y);
  b->label = b->add<TextObject>(p.text, p.font, p.size);
  b->label->anchor = Anchor::Center;
  b->label->setPosition(p.x + p.w / 2, p.y + 0.55f * p.h);
  // Needs the background, stripe and label made above. Unlike setActive it sends no event, so a
  // new button leaves its message box as it is.
  b->showPressed(false);
  b->setUp(engine, p.moveTo, p.options, p.txtMsg, p.uiBox);
  // Without a width of its own the label gets the button's width less 12 on each side: 226 for a
  // button 250 wide.
  b->labelRoom = p.labelMaxWidth > 0 ? p.labelMaxWidth : p.w - 24;
  b->fitLabel();
  // The entrance moves and fades the whole group, so the places given to the parts above stay as
  // they are.
  engine.scheduler().tweenFrom(*b, {.x = b->x + 150, .alpha = 0.f}, {.time = 150});
  return b;
}

void ImageButton::showPressed(bool isPressed) {
  // Both pictures lie on the same spot and are swapped by alpha; normalAlpha gives the resting
  // picture its own transparency back.
  pressed->alpha = isPressed ? 1 : 0;
  normal->alpha = isPressed ? 0 : normalAlpha;
}

Rect ImageButton::pressArea() const { return normal->contentBounds(); }

std::unique_ptr<ImageButton> createButtonImg(Engine& engine, const ButtonImgParams& p) {
  auto b = std::make_unique<ImageButton>();
  b->name = p.text;
  b->normalAlpha = p.alpha;
  // The normal picture is added first, so the pressed one lies on top. Both pointers must be set
  // before showPressed uses them.
  for (auto** picture : {&b->normal, &b->pressed}) {
    *picture = b->add<ImageObject>(picture == &b->normal ? p.imageDef : p.imageHov, p.w, p.h);
    (*picture)->anchor = Anchor::Center;
    (*picture)->setPosition(p.x, p.y);
  }
  b->showPressed(false);
  b->setUp(engine, p.moveTo, p.options, p.txtMsg, p.uiBox);
  engine.scheduler().tweenFrom(*b, {.y = b->y - 50, .alpha = 0.f}, {.time = 150});
  return b;
}

std::string getStatusImg(const std::string& flag) {
  return app::chapterDone(settings().History, flag) ? "images/dn.png" : "images/play.png";
}

// ---- Slide presentation -----------------------------------------------------

PresentationTable PresentationTable::fromValue(const Value& v) {
  PresentationTable t;
  if (!v.is_object()) return t;
  t.back = v.value("back", "");
  t.next = v.value("next", "");
  if (auto bg = v.find("background"); bg != v.end() && bg->is_array())
    for (const auto& e : *bg) {
      // A text names the slide's picture; a whole number points to the slide whose picture is used
      // instead. Other entries are left out, and those behind them move up one slide.
      if (e.is_string())
        t.background.emplace_back(e.get<std::string>());
      else if (e.is_number_integer())
        t.background.emplace_back(e.get<int>());
    }
  // A flag that is no number counts as 0 instead of being dropped, so the flags behind it keep
  // their slides.
  if (auto flags = v.find("actHideBtn"); flags != v.end() && flags->is_array())
    for (const auto& e : *flags) t.actHideBtn.push_back(e.is_number() ? e.get<int>() : 0);
  t.backSlide = v.value("backSlide", 1);
  t.nextSlide = v.value("nextSlide", 1);
  return t;
}

// With the entries a.png, 1, 2, slide 3 leads to 2, then to 1, and gives a.png. Two slides that
// name each other run out of steps and give an empty name, as does a number outside the table.
std::string Presentation::backgroundFile(int slideNumber) const {
  // A reference names a slide whose entry is a picture; follow a few steps
  // at most so that a faulty table cannot loop.
  for (size_t step = 0; step <= table_.background.size(); ++step) {
    if (slideNumber < 1 || slideNumber > slideCount()) return {};
    const BackgroundEntry& e = table_.background[static_cast<size_t>(slideNumber) - 1];
    if (const auto* file = std::get_if<std::string>(&e)) return *file;
    slideNumber = std::get<int>(e);
  }
  return {};
}

// Gives null without a box, after the box is gone, or when it has no child of that number. The
// table may thus list more slides than the box has groups, and callers must test the result.
DisplayObject* Presentation::slideGroup(int number) const {
  if (!slides_ || slidesAlive_.expired() || number < 1 || number > static_cast<int>(slides_->numChildren()))
    return nullptr;
  return slides_->child(static_cast<size_t>(number) - 1);
}

void Presentation::loadBackground(int slideNumber) {
  const std::string file = backgroundFile(slideNumber);
  // Holds the slide asked for, not the one its picture comes from, and is set even when the
  // picture stays; moveTo compares references with it.
  curBkg = slideNumber;
  if (background && background->file() == file) return;  // the same picture again looks the same
  auto picture = std::make_unique<ImageObject>(file, 1140, 722);
  picture->anchor = Anchor::Center;
  picture->setPosition(settings().W / 2, settings().H / 2);
  if (background) background->removeSelf();
  // Place 0 keeps the picture beneath the buttons, also when it is replaced later.
  background = static_cast<ImageObject*>(insertAt(0, std::move(picture)));
}

void Presentation::updateHideButton() {
  const size_t i = static_cast<size_t>(slide) - 1;
  // Slide 1 uses the first flag. With the flags 0, 1 the button shows on slide 2 alone, since
  // slides beyond the list count as hidden.
  hideButton->visible = i < table_.actHideBtn.size() && table_.actHideBtn[i] == 1;
}

// The target must lie between 1 and the number of slides, as it indexes the table unchecked;
// pressNext and pressBack leave for another scene at the ends instead.
void Presentation::moveTo(int target) {
  Scheduler& sched = engine_->scheduler();
  const int from = slide;
  slide = target;
  updateHideButton();
  // The old slide begins to fade when the new one has just finished appearing, so the background
  // does not show through bare in between.
  if (DisplayObject* old = slideGroup(from)) sched.tween(*old, {.alpha = 0.f}, {.time = 100, .delay = 100});
  if (DisplayObject* shown = slideGroup(target)) {
    // A fade-out still pending from an earlier quick move must not hide the
    // slide that is now on show.
    sched.cancelTweensOf(*shown);
    sched.tween(*shown, {.alpha = 1.f}, {.time = 100});
  }
  const BackgroundEntry& entry = table_.background[static_cast<size_t>(target) - 1];
  const int* reference = std::get_if<int>(&entry);
  // With the entries a.png, 1, 1, going from slide 1 to 2 and 3 keeps curBkg at 1 and loads
  // nothing.
  if (!(reference && *reference == curBkg)) loadBackground(target);
  prepareAhead(target);
  engine_->stage().invalidate();
}

void Presentation::prepareAhead(int shown) {
  // After the last slide comes another scene, so its pictures are prepared instead of a slide's.
  if (shown >= slideCount()) {
    if (!table_.next.empty()) engine_->scenes().preparePictures(table_.next);
    return;
  }
  std::vector<std::string> files{backgroundFile(shown + 1)};
  std::vector<DisplayObject*> todo{slideGroup(shown + 1)};
  // Walks nested groups with a stack. A missing slide group enters it as null and is skipped.
  while (!todo.empty()) {
    DisplayObject* o = todo.back();
    todo.pop_back();
    if (!o) continue;
    if (o->kind() == NodeKind::Image) files.push_back(static_cast<ImageObject*>(o)->file());
    if (o->kind() == NodeKind::Group)
      for (const auto& c : static_cast<Group*>(o)->children()) todo.push_back(c.get());
  }
  engine_->preloadPictures(files);
}

void Presentation::pressNext() {
  // While the slide is hidden the buttons do not respond.
  if (hidden_ || nextButton->alpha <= 0) return;
  // Without slides the number stays at 1, so the first press already leaves for the next scene.
  if (slide >= slideCount()) {
    engine_->scenes().gotoScene(table_.next, {Effect::SlideLeft, 400});
    return;
  }
  moveTo(slide + 1);
}

void Presentation::pressBack() {
  if (hidden_ || backButton->alpha <= 0) return;
  if (slide <= 1) {
    engine_->scenes().gotoScene(table_.back, {Effect::SlideRight, 400});
    return;
  }
  moveTo(slide - 1);
}

void Presentation::fadeControls(float alpha) {
  Scheduler& sched = engine_->scheduler();
  // The hide button is not among the targets, because it must stay on screen to bring the others
  // back.
  std::vector<DisplayObject*> targets{nextButton, backButton, homeButton};
  if (DisplayObject* current = slideGroup(slide)) targets.push_back(current);
  // Only the previous hide or show fade is stopped; the buttons' entrance
  // animation runs on.
  for (TweenId id : fadeTweens_) sched.cancelTween(id);
  fadeTweens_.clear();
  for (DisplayObject* o : targets) fadeTweens_.push_back(sched.tween(*o, {.alpha = alpha}, {.time = 200}));
}

void Presentation::pressHide() {
  const std::string& hideLabel = settings().text("common", 1);
  // The button's name holds the state: text 1 means the slide is shown, text 2 that it is hidden.
  // The two texts must differ, or a press would hide each time.
  if (hideButton->name == hideLabel) {
    hidden_ = true;
    fadeControls(0);
    hideButton->changeText(settings().text("common", 2));
  } else {
    hidden_ = false;
    fadeControls(1);
    hideButton->changeText(hideLabel);
  }
}

std::unique_ptr<Presentation> newPresentation(Engine& engine, const PresentationParams& p) {
  const auto& s = settings();
  auto show = std::make_unique<Presentation>();
  Presentation& pr = *show;
  pr.engine_ = &engine;
  pr.table_ = p.presentation;
  pr.slides_ = p.uiBox;
  if (p.uiBox) pr.slidesAlive_ = p.uiBox->lifeToken();
  const int n = pr.slideCount();
  // With four slides a request for 9 opens slide 4. The inner max keeps the upper bound at 1 for
  // an empty table, since clamp must not get one below the lower.
  pr.slide = std::clamp(p.gotoSlide, 1, std::max(1, n));

  const float bw = 150 / 1.3f, bh = 140 / 1.3f;
  const ButtonLoc hideLoc = p.hideBtnLoc.value_or(ButtonLoc{764 + s.Ox, 35 + s.Oy, 250, 40});
  const auto nextBtn = p.nxtBtn.value_or(std::pair{ButtonLoc{860 - s.Ox, 565 - s.Oy, bw, bh},
                                                   ButtonPictures{"images/next.png", "images/nexthov.png"}});
  const auto backBtn = p.bckBtn.value_or(std::pair{ButtonLoc{760 - s.Ox, 565 - s.Oy, bw, bh},
                                                   ButtonPictures{"images/back.png", "images/backhov.png"}});
  const auto homeBtn = p.homeBtn.value_or(std::pair{ButtonLoc{100 + s.Ox, 565 - s.Oy, bw, bh},
                                                    ButtonPictures{"images/home.png", "images/homehov.png"}});

  // Slides start transparent whatever alpha they came with; the one to show is made opaque at the
  // end.
  for (int i = 1; i <= n; ++i)
    if (DisplayObject* g = pr.slideGroup(i)) g->alpha = 0;

  if (n > 0) pr.loadBackground(pr.slide);
  if (n > 0) pr.prepareAhead(pr.slide);

  auto pictureButton = [&engine](const std::pair<ButtonLoc, ButtonPictures>& b, const char* name,
                                 std::optional<std::string> moveTo) {
    return createButtonImg(engine, {.x = b.first.x,
                                    .y = b.first.y,
                                    .w = b.first.w,
                                    .h = b.first.h,
                                    .text = name,
                                    .imageDef = b.second.normal,
                                    .imageHov = b.second.pressed,
                                    .moveTo = moveTo});
  };
  // Next and back get no target scene, since a button that has one does not send the kBtnPressed
  // that the listeners below wait for. Home changes the scene itself when p.home is given.
  pr.nextButton = static_cast<ImageButton*>(pr.insert(pictureButton(nextBtn, "next", std::nullopt)));
  pr.backButton = static_cast<ImageButton*>(pr.insert(pictureButton(backBtn, "back", std::nullopt)));
  pr.hideButton = static_cast<TextButton*>(pr.insert(createButton(engine, {.x = hideLoc.x,
                                                                           .y = hideLoc.y,
                                                                           .w = hideLoc.w,
                                                                           .h = hideLoc.h,
                                                                           .text = s.text("common", 1),
                                                                           .font = s.cpl,
                                                                           .size = s.scaled(30),
                                                                           .alpha = 128})));
  pr.homeButton = static_cast<ImageButton*>(pr.insert(pictureButton(homeBtn, "home", p.home)));

  // The captured reference stays valid when show is returned, because the presentation itself does
  // not move and the buttons are its children.
  pr.nextButton->addEventListener(kBtnPressed, [&pr](Button&) { pr.pressNext(); });
  pr.backButton->addEventListener(kBtnPressed, [&pr](Button&) { pr.pressBack(); });
  pr.hideButton->addEventListener(kBtnPressed, [&pr](Button&) { pr.pressHide(); });

  if (DisplayObject* g = pr.slideGroup(pr.slide)) g->alpha = 1;
  // Comes after the hide button is made, as it sets that button's visibility from the slide's
  // flag.
  if (n > 0) pr.updateHideButton();
  return show;
}

// ---- Viewfinder -------------------------------------------------------------

std::unique_ptr<ViewFinder> newViewFinder(std::optional<float> scale) {
  const auto& s = settings();
  auto vf = std::make_unique<ViewFinder>();
  vf->base = vf->add<ImageObject>("images/viewfinderbase.png", 500, 374);
  vf->bar = vf->add<ImageObject>("images/bar.png", 5, 19);
  vf->bar->setPosition(257, 348);
  auto readout = [&](const char* text, float size, float x, float y) {
    auto* t = vf->add<TextObject>(text, s.dsd, size);
    // Readouts are placed by their centres, so a longer value spreads evenly to both sides.
    t->anchor = Anchor::Center;
    t->setPosition(x, y);
    t->color = Color::rgb(142, 196, 67);
    return t;
  };
  vf->aperture = readout("1.8", 25, 165, 359);
  vf->speed = readout("1/125", 25, 84, 359);
  vf->iso = readout("100", 25, 425, 359);
  vf->exposure = readout("0", 15, 260, 337);
  // The parts have fixed places on the 500 by 374 base picture, so the group is scaled as a whole.
  if (scale) vf->setScale(*scale);
  return vf;
}

}  // namespace lumenary::kit
