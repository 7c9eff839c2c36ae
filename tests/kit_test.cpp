// The presentation kit: text boxes, buttons and their touch rules, status
// icons, the slide presentation controller and the viewfinder.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "history.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

using namespace engine;
using kit::Presentation;

// No engine time passes during or after the tap, so a test can look at the very beginning of what
// it sets off.
void tap(Engine& e, float x, float y) {
  e.touch(TouchPhase::Began, x, y);
  e.touch(TouchPhase::Ended, x, y);
}

// The effect and length of the scene change that has just begun.
struct ChangeSeen {
  std::string scene, effect;
  double time = 0;
};
// Call it straight after the touch that starts a change, because the time is counted from the
// call. It runs the change to its end, and without one it reports "none" and the current scene.
ChangeSeen watchChange(Engine& e) {
  ChangeSeen seen;
  if (!e.scenes().changing()) return {e.scenes().current(), "none", 0};
  e.advance(20);
  Group* in = e.scenes().currentView();
  // The effect is read from the incoming view 20 ms into the change: right of its place means a
  // slide to the left, left of it a slide to the right. Transparency is considered only when the
  // view is not displaced.
  seen.effect = in->x > 0 ? "slideLeft" : in->x < 0 ? "slideRight" : in->alpha < 1 ? "crossFade" : "other";
  seen.time = 20;
  // Steps of 10 ms make the measured time slightly coarse, hence the tolerance of 20 in the tests.
  // The bound of 2000 ends the loop if a change never finishes.
  while (e.scenes().changing() && seen.time < 2000) {
    e.advance(10);
    seen.time += 10;
  }
  seen.scene = e.scenes().current();
  return seen;
}

// A scene that shows one presentation of plain slides, built from its
// parameters: {"table": presentation table, "gotoSlide": n, "home": scene}.
class ShowScene : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value& params) override {
    kit::PresentationParams p;
    p.presentation = kit::PresentationTable::fromValue(params.value("table", Value::object()));
    auto slides = std::make_unique<Group>();
    // Makes one slide for each background entry, also for entries that are numbers and not file
    // names, because the length of that list sets the length of the show.
    for (size_t i = 1; i <= p.presentation.background.size(); ++i) {
      auto* slide = slides->add<Group>();
      slide->add<TextObject>("slide " + std::to_string(i), "sans", 20)->setPosition(300, 300);
    }
    // The presentation gets a plain pointer while the slides are still owned here. Moving the
    // unique_ptr into the view below leaves the group at the same address, so the pointer stays
    // good.
    p.uiBox = slides.get();
    p.gotoSlide = params.value("gotoSlide", 1);
    if (params.contains("home")) p.home = params["home"].get<std::string>();
    // The presentation goes in first and the slides second. ShowFixture fetches them as children 0
    // and 1 with unchecked casts, so this order must not change.
    view.insert(kit::newPresentation(engine, p));
    view.insert(std::move(slides));
  }
};

// The blank scenes are the targets of the back, next and home moves in the tests.
void showScenes(SceneManager& scenes) {
  scenes.registerScene("show", [] { return std::make_unique<ShowScene>(); });
  for (const char* name : {"before", "after", "hub"})
    scenes.registerScene(name, [] { return std::make_unique<BlankScene>(); });
}

struct ShowFixture {
  explicit ShowFixture(const Value& params, HeadlessOptions opts = {}) : app(std::move(opts), showScenes) {
    engine().scenes().gotoScene("show", {Effect::None, 0, params});
    engine().advance(200);  // the buttons' entrance
  }
  Engine& engine() { return app.engine(); }
  Presentation& show() { return *static_cast<Presentation*>(engine().scenes().currentView()->child(0)); }
  Group& slides() { return *static_cast<Group*>(engine().scenes().currentView()->child(1)); }
  // Slides count from 1 as in the controller, children from 0.
  float slideAlpha(int n) { return slides().child(static_cast<size_t>(n) - 1)->alpha; }
  // The default place of the button on a screen without side margins. On the wide screen of the
  // first presentation test the button's centre is 88 units further right.
  void next() { tap(engine(), 860, 565); }
  void back() { tap(engine(), 760, 565); }
  StartedApp app;
};

// Without a hide list the key is left out altogether, which lets a test cover a table that never
// mentions the hide button.
Value table(Value background, Value hide = Value()) {
  Value t{{"back", "before"}, {"next", "after"}, {"background", std::move(background)}};
  if (!hide.is_null()) t["actHideBtn"] = std::move(hide);
  return t;
}

// ---- Text box and buttons --------------------------------------------------

TEST(TextBox, ADarkRoundedBoxAroundTheTextArea) {
  StartedApp started;
  auto box = kit::createTextBox(
      {.text = "f/8", .x = 100, .y = 50, .w = 400, .h = 200, .font = "sans", .fontSize = 24});
  EXPECT_EQ(box->alpha, 0.f);  // no visibility given
  // The box extends past the text area by 25 units on the left and right and by 10 above and
  // below, so 100 becomes 75, 400 becomes 450 and 200 becomes 220.
  Rect r = box->box->contentBounds();
  EXPECT_FLOAT_EQ(r.x, 75);
  EXPECT_FLOAT_EQ(r.y, 40);
  EXPECT_FLOAT_EQ(r.w, 450);
  EXPECT_FLOAT_EQ(r.h, 220);
  EXPECT_EQ(box->box->cornerRadius, 12);
  EXPECT_FLOAT_EQ(box->box->fill.a, 0.8f);
  EXPECT_EQ(box->label->boxWidth(), 400);
  EXPECT_EQ(box->label->x, 100);
  EXPECT_EQ(box->label->y, 50);
  EXPECT_EQ(kit::createTextBox({.text = "x", .visibility = true})->alpha, 1.f);
}

TEST(Buttons, StripeIsOnePercentOfTheWidthRoundedUp) {
  // One percent of 331 is 3.31 and gives 4, while 100 gives exactly 1 and is not raised further.
  for (auto [w, s] : {std::pair{480.f, 5.f}, {150.f, 2.f}, {100.f, 1.f}, {331.f, 4.f}, {250.f, 3.f}})
    EXPECT_EQ(kit::stripeWidth(w), s) << w;
  StartedApp started;
  auto b = kit::createButton(started.engine(), {.x = 200, .y = 100, .w = 480, .h = 60, .text = "Go"});
  // The stripe lies outside the button's left edge: 200 less its width of 5. The label's 133 is
  // 100 + 0.55 * 60.
  EXPECT_EQ(b->stripe->x, 195);
  EXPECT_EQ(b->stripe->width, 5);
  EXPECT_FLOAT_EQ(b->label->y, 133);  // centre at 0.55 of the height
}

struct ButtonFixture {
  ButtonFixture() {
    view = &started.engine().stage().sceneLayer();
    // Added before the button, so it lies beneath it and covers the whole stage. Any touch the
    // button does not take ends up in its count.
    auto* under = view->add<RectObject>(960, 640);
    // The comma operator counts the touch and then returns true, which marks it as handled. A full
    // tap therefore adds two, one for each phase.
    under->onTouch([this](DisplayObject&, const TouchEvent&) { return ++touchesBeneath, true; });
    button = static_cast<kit::TextButton*>(view->insert(kit::createButton(
        started.engine(),
        {.x = 100, .y = 100, .w = 200, .h = 50, .text = "Go", .font = "sans", .size = 20, .alpha = 180})));
    button->addEventListener(kit::kBtnPressed, [this](kit::Button&) { ++presses; });
    // The button slides and fades in at first. Its touches are tested only once it is at rest.
    started.engine().advance(200);
  }
  void touch(TouchPhase phase, float x, float y) { started.engine().touch(phase, x, y); }
  bool lookPressed() const { return button->background->fill.r == 1 && button->label->color.r == 0; }
  StartedApp started;
  Group* view = nullptr;
  kit::TextButton* button = nullptr;
  int presses = 0, touchesBeneath = 0;
};

TEST(Buttons, DraggedOffAndReleasedOutsideDoesNothing) {
  ButtonFixture f;
  f.touch(TouchPhase::Began, 150, 120);
  EXPECT_TRUE(f.button->isActive);
  EXPECT_TRUE(f.lookPressed());
  // The alpha parameter runs from 0 to 255 and the fill's from 0 to 1, and the pressed look keeps
  // the button's own transparency.
  EXPECT_FLOAT_EQ(f.button->background->fill.a, 180 / 255.f);
  f.touch(TouchPhase::Moved, 500, 400);  // focus keeps the touch on the button
  EXPECT_FALSE(f.button->isActive);
  EXPECT_FALSE(f.lookPressed());
  f.touch(TouchPhase::Ended, 500, 400);
  EXPECT_EQ(f.presses, 0);
  EXPECT_FALSE(f.lookPressed());
  // The release at (500, 400) lies over the rectangle beneath, yet must not reach it, because the
  // button holds the focus until the touch ends.
  EXPECT_EQ(f.touchesBeneath, 0);
}

TEST(Buttons, DraggedBackInsideFiresOnRelease) {
  ButtonFixture f;
  f.touch(TouchPhase::Began, 150, 120);
  f.touch(TouchPhase::Moved, 500, 400);
  // The button covers 100 to 300 across and 100 to 150 down, so this point is exactly its lower
  // right corner.
  f.touch(TouchPhase::Moved, 300, 150);  // the corner counts as inside
  EXPECT_TRUE(f.button->isActive);
  f.touch(TouchPhase::Ended, 300, 150);
  EXPECT_EQ(f.presses, 1);
  EXPECT_FALSE(f.button->isActive);
  EXPECT_FALSE(f.lookPressed());
  // The focus is released: the next touch elsewhere reaches what lies beneath.
  tap(f.started.engine(), 600, 500);
  EXPECT_EQ(f.touchesBeneath, 2);
  EXPECT_EQ(f.presses, 1);
}

TEST(Buttons, ChangeTextReplacesLabelAndName) {
  ButtonFixture f;
  f.button->changeText("Again");
  EXPECT_EQ(f.button->name, "Again");
  EXPECT_EQ(f.button->label->text(), "Again");
}

TEST(Buttons, TheMessageBoxShowsWhileAButtonWithAMessageIsPressed) {
  StartedApp started;
  Engine& e = started.engine();
  Group& view = e.stage().sceneLayer();
  auto* box = static_cast<kit::TextBox*>(view.insert(
      kit::createTextBox({.x = 500, .y = 100, .w = 300, .h = 100, .font = "sans", .fontSize = 20})));
  auto* withMsg = view.insert(kit::createButton(
      e, {.x = 100, .y = 100, .w = 200, .h = 50, .text = "A", .txtMsg = "About apertures", .uiBox = box}));
  view.insert(kit::createButton(e, {.x = 100, .y = 300, .w = 200, .h = 50, .text = "B", .uiBox = box}));
  (void)withMsg;
  e.advance(200);
  e.touch(TouchPhase::Began, 150, 120);
  EXPECT_EQ(box->alpha, 1.f);
  EXPECT_EQ(box->label->text(), "About apertures");
  const float textH = e.measureText("About apertures", "sans", 20, 300).h;
  // The box takes its height from the message and not from the 100 units it was created with: 1.2
  // times the height of the text wrapped at 300 units, rounded up.
  EXPECT_EQ(box->box->height, std::ceil(1.2f * textH));
  e.touch(TouchPhase::Ended, 150, 120);
  EXPECT_EQ(box->alpha, 0.f);
  e.touch(TouchPhase::Began, 150, 320);  // no message: the box stays hidden
  EXPECT_EQ(box->alpha, 0.f);
  e.touch(TouchPhase::Ended, 150, 320);
}

TEST(Buttons, EntranceAnimations) {
  StartedApp started;
  Engine& e = started.engine();
  Group& view = e.stage().sceneLayer();
  auto* text = view.insert(kit::createButton(e, {.x = 100, .y = 100, .w = 200, .h = 50, .text = "A"}));
  auto* picture = view.insert(kit::createButtonImg(e, {.x = 400,
                                                       .y = 300,
                                                       .w = 100,
                                                       .h = 80,
                                                       .imageDef = "images/next.png",
                                                       .imageHov = "images/nexthov.png"}));
  // Both start transparent and displaced, the text button 150 units to the right and the picture
  // 50 units above. The shift is on the group, so it ends at 0 and not at the button's
  // coordinates.
  EXPECT_EQ(text->alpha, 0.f);
  EXPECT_EQ(text->x, 150.f);
  EXPECT_EQ(picture->alpha, 0.f);
  EXPECT_EQ(picture->y, -50.f);
  e.advance(160);
  EXPECT_EQ(text->alpha, 1.f);
  EXPECT_EQ(text->x, 0.f);
  EXPECT_EQ(picture->alpha, 1.f);
  EXPECT_EQ(picture->y, 0.f);
}

TEST(Buttons, PictureButtonSwapsPicturesAndChangesSceneWithACrossFade) {
  StartedApp started({}, showScenes);
  Engine& e = started.engine();
  auto* b = static_cast<kit::ImageButton*>(
      e.scenes().currentView()->insert(kit::createButtonImg(e, {.x = 400,
                                                                .y = 300,
                                                                .w = 100,
                                                                .h = 80,
                                                                .imageDef = "images/next.png",
                                                                .imageHov = "images/nexthov.png",
                                                                .moveTo = "hub"})));
  e.advance(200);
  // A picture button is centred on its x and y, unlike a text button, so it covers 350 to 450
  // across and 260 to 340 down. This point is just inside, 451 is just outside the right edge, and
  // (450, 340) is the corner, which still counts as inside.
  e.touch(TouchPhase::Began, 449, 339);
  EXPECT_EQ(b->pressed->alpha, 1.f);
  EXPECT_EQ(b->normal->alpha, 0.f);
  e.touch(TouchPhase::Moved, 451, 300);
  EXPECT_EQ(b->pressed->alpha, 0.f);
  EXPECT_EQ(b->normal->alpha, 1.f);
  e.touch(TouchPhase::Moved, 450, 340);
  e.touch(TouchPhase::Ended, 450, 340);
  ChangeSeen seen = watchChange(e);
  EXPECT_EQ(seen.scene, "hub");
  EXPECT_EQ(seen.effect, "crossFade");
  EXPECT_NEAR(seen.time, 300, 20);
}

TEST(StatusIcons, FollowTheChapterFlags) {
  StartedApp started;
  app::settings().History["iso1"] = 0;
  app::settings().History["hdr1"] = 1;
  // Only a flag of 1 gives the finished picture. A flag of 0 and the two names this test does not
  // set all give the play picture.
  EXPECT_EQ(kit::getStatusImg("iso1"), "images/play.png");
  EXPECT_EQ(kit::getStatusImg("hdr1"), "images/dn.png");
  EXPECT_EQ(kit::getStatusImg("focal1"), "images/play.png");
  EXPECT_EQ(kit::getStatusImg("quiz"), "images/play.png");
}

// ---- Presentation ------------------------------------------------------------

TEST(Presentation, ChildrenAndDefaultPlacesFollowTheScreenEdges) {
  // 1136 by 640 pixels: the screen is 88 units wider on each side.
  ShowFixture f(Value{{"table", table({"images/a.jpg"})}}, {.width = 1136, .height = 640});
  Presentation& p = f.show();
  ASSERT_EQ(p.numChildren(), 5u);
  // The background is the first child and so lies behind the buttons. It has to be put back in
  // this place each time the picture changes, which a later test checks.
  EXPECT_EQ(p.child(0), p.background);
  EXPECT_EQ(p.child(1), p.nextButton);
  EXPECT_EQ(p.child(2), p.backButton);
  EXPECT_EQ(p.child(3), p.hideButton);
  EXPECT_EQ(p.child(4), p.homeButton);
  EXPECT_EQ(p.nextButton->name, "next");
  EXPECT_EQ(p.backButton->name, "back");
  EXPECT_EQ(p.homeButton->name, "home");
  const float ox = app::settings().Ox;
  ASSERT_FLOAT_EQ(ox, -88);
  auto centre = [](kit::ImageButton* b) {
    Rect r = b->normal->contentBounds();
    return std::pair{r.x + r.w / 2, r.y + r.h / 2};
  };
  // The navigation buttons move out with the screen's edges by the 88 units of Ox: 860 + 88 for
  // next, 760 + 88 for back and 100 - 88 for home.
  EXPECT_FLOAT_EQ(centre(p.nextButton).first, 948);
  EXPECT_FLOAT_EQ(centre(p.backButton).first, 848);
  EXPECT_FLOAT_EQ(centre(p.homeButton).first, 12);
  EXPECT_FLOAT_EQ(centre(p.homeButton).second, 565);
  EXPECT_NEAR(p.nextButton->normal->width, 115.38, 0.01);
  EXPECT_NEAR(p.nextButton->normal->height, 107.69, 0.01);
  EXPECT_EQ(p.nextButton->normal->file(), "images/next.png");
  EXPECT_EQ(p.backButton->pressed->file(), "images/backhov.png");
  EXPECT_EQ(p.homeButton->normal->file(), "images/home.png");
  Rect hide = p.hideButton->background->contentBounds();
  // The hide button does not move out by 88 like the others. If it did, it would end at 838 on a
  // plain screen, and the taps at 889 in the tests below would miss it.
  EXPECT_FLOAT_EQ(hide.x, 676);
  EXPECT_FLOAT_EQ(hide.y, 35);
  EXPECT_FLOAT_EQ(hide.w, 250);
  EXPECT_FLOAT_EQ(p.hideButton->background->fill.a, 128 / 255.f);
  EXPECT_EQ(p.hideButton->label->family(), app::settings().cpl);
  Rect bg = p.background->contentBounds();
  // At 1140 units wide and centred, the picture covers the 1136 of this screen with 2 to spare on
  // each side.
  EXPECT_EQ(bg.w, 1140);
  EXPECT_EQ(bg.h, 722);
  EXPECT_FLOAT_EQ(bg.x + bg.w / 2, 480);
  EXPECT_FLOAT_EQ(bg.y + bg.h / 2, 320);
}

TEST(Presentation, TheHideButtonLabelIsScaledByLanguage) {
  ShowFixture f(Value{{"table", table({"images/a.jpg"})}}, {.language = "de"});
  EXPECT_FLOAT_EQ(f.show().hideButton->label->fontSize(), 27);
  EXPECT_EQ(f.show().hideButton->name, app::settings().text("common", 1));
}

TEST(Presentation, AOneSlideShowLeavesAtOnceBothWays) {
  {
    // Slide 1 is both first and last here, so either button leaves the show for the scene named in
    // the table. Each direction has its own block, so the first app is gone before the second one
    // starts.
    ShowFixture f(Value{{"table", table({"images/a.jpg"})}});
    f.next();
    ChangeSeen seen = watchChange(f.engine());
    EXPECT_EQ(seen.scene, "after");
    EXPECT_EQ(seen.effect, "slideLeft");
    EXPECT_NEAR(seen.time, 400, 20);
  }
  {
    ShowFixture f(Value{{"table", table({"images/a.jpg"})}});
    f.back();
    ChangeSeen seen = watchChange(f.engine());
    EXPECT_EQ(seen.scene, "before");
    EXPECT_EQ(seen.effect, "slideRight");
    EXPECT_NEAR(seen.time, 400, 20);
  }
}

TEST(Presentation, MovesThroughTheSlidesWithFades) {
  ShowFixture f(Value{{"table", table({"images/a.jpg", "images/b.jpg", "images/c.jpg"})}});
  Presentation& p = f.show();
  EXPECT_EQ(p.slide, 1);
  EXPECT_EQ(f.slideAlpha(1), 1.f);
  EXPECT_EQ(f.slideAlpha(2), 0.f);
  f.next();
  EXPECT_EQ(p.slide, 2);
  EXPECT_EQ(p.background->file(), "images/b.jpg");  // at once
  f.engine().advance(50);
  EXPECT_EQ(f.slideAlpha(1), 1.f);  // the old slide waits 100 ms before it fades
  EXPECT_GT(f.slideAlpha(2), 0.f);
  // Now 250 ms after the press, which is enough for the waiting time and the fades of both slides.
  f.engine().advance(200);
  EXPECT_EQ(f.slideAlpha(1), 0.f);
  EXPECT_EQ(f.slideAlpha(2), 1.f);
  f.back();
  f.engine().advance(250);
  EXPECT_EQ(p.slide, 1);
  EXPECT_EQ(p.background->file(), "images/a.jpg");
  EXPECT_EQ(f.slideAlpha(1), 1.f);
  EXPECT_EQ(f.slideAlpha(2), 0.f);
  EXPECT_EQ(f.engine().scenes().current(), "show");
}

TEST(Presentation, BackgroundsByReference) {
  // A number names the slide whose picture is used again, so slides 2 and 3 show the picture of
  // slide 1, and slide 5 that of slide 4.
  const Value bg = {"images/first.jpg", 1, 1, "images/second.jpg", 4};
  struct Step {
    std::string press;
    int slide;
    std::string picture;
  };
  ShowFixture f(Value{{"table", table(bg)}});
  Presentation& p = f.show();
  // The steps build on each other. Going back from 4 to 3 is the telling one, because the picture
  // must be found through slide 3's reference to slide 1.
  for (const Step& s : {Step{"", 1, "images/first.jpg"}, Step{"next", 2, "images/first.jpg"},
                        Step{"next", 3, "images/first.jpg"}, Step{"next", 4, "images/second.jpg"},
                        Step{"next", 5, "images/second.jpg"}, Step{"back", 4, "images/second.jpg"},
                        Step{"back", 3, "images/first.jpg"}}) {
    if (s.press == "next") f.next();
    if (s.press == "back") f.back();
    f.engine().advance(250);
    EXPECT_EQ(p.slide, s.slide);
    EXPECT_EQ(p.background->file(), s.picture) << "slide " << s.slide;
    EXPECT_EQ(p.child(0), p.background);
  }
  // Opened in the middle of a run of slides sharing a picture.
  ShowFixture middle(Value{{"table", table(bg)}, {"gotoSlide", 3}});
  EXPECT_EQ(middle.show().slide, 3);
  // The position in the background list follows the slide, 3, and not the slide whose picture is
  // borrowed.
  EXPECT_EQ(middle.show().curBkg, 3);
  EXPECT_EQ(middle.show().background->file(), "images/first.jpg");
  EXPECT_EQ(middle.slideAlpha(3), 1.f);
  EXPECT_EQ(middle.slideAlpha(1), 0.f);
}

TEST(Presentation, TheHideButtonShowsOnTheSlidesThatAskForIt) {
  // Four slides but only three hide entries, so the last slide has none and counts as not asking
  // for the button.
  ShowFixture f(Value{{"table", table({"images/a.jpg", 1, 1, 1}, {1, 0, 1})}, {"gotoSlide", 2}});
  Presentation& p = f.show();
  std::vector<bool> seen{p.hideButton->visible};
  for (int i = 0; i < 2; ++i) {
    f.next();
    seen.push_back(p.hideButton->visible);
  }
  f.engine().advance(250);
  for (int i = 0; i < 3; ++i) {
    f.back();
    seen.push_back(p.hideButton->visible);
  }
  // The values belong to slides 2, 3, 4 and then 3, 2, 1 on the way back. Slides 1 and 3 ask for
  // the button, slide 2 declines it and slide 4 has no entry.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true}));
  ShowFixture none(Value{{"table", table({"images/a.jpg"})}});
  EXPECT_FALSE(none.show().hideButton->visible);
}

TEST(Presentation, WhileHiddenTheSlideCannotChange) {
  ShowFixture f(Value{{"table", table({"images/a.jpg", 1, 1}, {1, 1, 1})}, {"home", "hub"}});
  Presentation& p = f.show();
  tap(f.engine(), 889, 55);  // the hide button
  f.engine().advance(250);
  EXPECT_EQ(p.hideButton->name, "show");
  EXPECT_EQ(p.hideButton->label->text(), "show");
  EXPECT_EQ(f.slideAlpha(1), 0.f);
  EXPECT_EQ(p.nextButton->alpha, 0.f);
  EXPECT_EQ(p.homeButton->alpha, 0.f);
  // The background must stay fully visible while the slide and the buttons fade, since showing the
  // bare picture is the point of hiding.
  EXPECT_EQ(p.background->effectiveAlpha(), 1.f);
  f.next();
  f.back();
  tap(f.engine(), 100, 565);  // home
  p.pressNext();              // even a press that reaches the controller
  // Longer than the 400 ms of the slowest move, so a scene change wrongly started by one of these
  // presses would have had time to finish.
  f.engine().advance(450);
  EXPECT_EQ(p.slide, 1);
  EXPECT_EQ(f.engine().scenes().current(), "show");
  tap(f.engine(), 889, 55);
  f.engine().advance(250);
  EXPECT_EQ(p.hideButton->name, "hide all");
  EXPECT_EQ(f.slideAlpha(1), 1.f);
  EXPECT_EQ(p.nextButton->alpha, 1.f);
  // Shows that the lock ends with the second tap on the hide button and that navigation works
  // again.
  f.next();
  EXPECT_EQ(p.slide, 2);
  tap(f.engine(), 100, 565);
  ChangeSeen seen = watchChange(f.engine());
  EXPECT_EQ(seen.scene, "hub");
  EXPECT_EQ(seen.effect, "crossFade");
}

TEST(Presentation, HideAllReadsInTheCurrentLanguage) {
  ShowFixture f(Value{{"table", table({"images/a.jpg"}, {1})}}, {.language = "ru"});
  Presentation& p = f.show();
  EXPECT_EQ(p.hideButton->name, "скрыть всё");
  // Calls the controller directly, without a touch. The name must change at once, because no
  // engine time passes before the check.
  p.pressHide();
  EXPECT_EQ(p.hideButton->name, "показать");
}

TEST(Presentation, AFastDoublePressMovesTwoSlides) {
  ShowFixture f(Value{{"table", table({"images/a.jpg", "images/b.jpg", "images/c.jpg", "images/d.jpg"})}});
  Presentation& p = f.show();
  f.next();
  // At 30 ms slide 1 is still in its 100 ms wait and slide 2 is only partly faded in. The second
  // press has to take over both unfinished fades, or one of the slides would stay visible under
  // the third.
  f.engine().advance(30);
  f.next();
  EXPECT_EQ(p.slide, 3);
  EXPECT_EQ(p.background->file(), "images/c.jpg");
  f.engine().advance(300);
  EXPECT_EQ(f.slideAlpha(1), 0.f);
  EXPECT_EQ(f.slideAlpha(2), 0.f);
  EXPECT_EQ(f.slideAlpha(3), 1.f);
}

TEST(Presentation, NextThenBackAtOnceEndsOnTheFirstSlideShown) {
  ShowFixture f(Value{{"table", table({"images/a.jpg", "images/b.jpg"})}});
  f.next();
  // The fade that hides slide 1 is still waiting when back is pressed. If it were left to run, it
  // would hide the slide that has just become current again.
  f.engine().advance(30);
  f.back();
  f.engine().advance(300);
  EXPECT_EQ(f.show().slide, 1);
  EXPECT_EQ(f.slideAlpha(1), 1.f);
  EXPECT_EQ(f.slideAlpha(2), 0.f);
}

TEST(Presentation, WithoutAHomeSceneTheHomeButtonStays) {
  ShowFixture f(Value{{"table", table({"images/a.jpg"})}});
  tap(f.engine(), 100, 565);
  // Longer than the 300 ms cross-fade a home button with a target sets off.
  f.engine().advance(400);
  EXPECT_EQ(f.engine().scenes().current(), "show");
}

// ---- Viewfinder --------------------------------------------------------------

TEST(ViewFinder, ShowsItsReadoutsAndSetsThemOneByOne) {
  StartedApp started;
  auto vf = kit::newViewFinder();
  // The base picture, the bar and the four readouts.
  EXPECT_EQ(vf->numChildren(), 6u);
  EXPECT_EQ(vf->child(0), vf->base);
  EXPECT_EQ(vf->base->file(), "images/viewfinderbase.png");
  EXPECT_EQ(vf->base->width, 500);
  EXPECT_EQ(vf->base->height, 374);
  EXPECT_EQ(vf->bar->file(), "images/bar.png");
  EXPECT_EQ(vf->bar->x, 257);
  EXPECT_EQ(vf->bar->y, 348);
  // Reads all four texts every time, so each setter is also checked for leaving the other three
  // alone.
  auto texts = [&] {
    return std::vector<std::string>{vf->speed->text(), vf->aperture->text(), vf->exposure->text(),
                                    vf->iso->text()};
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"1/125", "1.8", "0", "100"}));
  EXPECT_EQ(vf->aperture->family(), app::settings().dsd);
  EXPECT_EQ(vf->exposure->fontSize(), 15);
  EXPECT_EQ(vf->iso->fontSize(), 25);
  EXPECT_EQ(vf->speed->x, 84);
  EXPECT_EQ(vf->iso->x, 425);
  vf->setAperture(" 2.0");
  // The leading space is kept, because the readout shows the string just as it is given.
  EXPECT_EQ(texts(), (std::vector<std::string>{"1/125", " 2.0", "0", "100"}));
  vf->setSpeed("1/4000");
  vf->setISO("3200");
  vf->setExposure("-2");
  EXPECT_EQ(texts(), (std::vector<std::string>{"1/4000", " 2.0", "-2", "3200"}));
  EXPECT_EQ(vf->xScale, 1);
  EXPECT_EQ(kit::newViewFinder(0.5f)->yScale, 0.5f);
}

}  // namespace
}  // namespace lumenary::testing
