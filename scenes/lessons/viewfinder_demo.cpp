/*
 * Builds a demonstration from its definition table and switches its tabs. `create` stacks one
 * group per tab, holding caption and photo, all in the same place, and shows the first. A press on
 * the tab bar goes to `choose`, which updates the readouts and crossfades the groups by alpha.
 * `captions_`, `finder_` and `shownTab_` link the two, so `create` has to run before any press
 * arrives.
 */
#include "viewfinder_demo.h"

#include "controls/tab_bar.h"
#include "engine.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes::lessons {

using namespace engine;
using app::settings;

namespace {

constexpr float kNavButtonW = 150 / 1.3f, kNavButtonH = 140 / 1.3f;
// The viewfinder's top-left corner, and its window 10 right and 9 below it.
constexpr float kFinderX = 70, kFinderY = 92;
// With the finder at 70, 92 the photo's top-left corner lies at 80, 101. Moving the finder moves
// the photos with it.
constexpr float kPhotoX = kFinderX + 10, kPhotoY = kFinderY + 9, kPhotoW = 488, kPhotoH = 325;
constexpr double kFadeMs = 150;

}  // namespace

void ViewfinderDemoScene::create(Engine& engine, Group& view, const Value&) {
  const app::Settings& s = settings();
  // The scene object may be entered again with a new view. Pointers left from the former view
  // would dangle and shift the tab numbering, so the list starts empty.
  captions_.clear();
  shownTab_ = 1;

  auto* background = view.add<ImageObject>("images/camera.jpg", 1140, 722);
  background->anchor = Anchor::Center;
  background->setPosition(s.W / 2, s.H / 2);

  TabBarOptions bar;
  bar.left = 180;
  bar.top = 500;
  bar.width = 500;
  bar.height = 54;
  bar.backgroundFile = "images/tabbar.png";
  bar.frameLeftFile = "images/tabBar_tabSelectedLeft.png";
  bar.frameMiddleFile = "images/tabBar_tabSelectedMiddle.png";
  bar.frameRightFile = "images/tabBar_tabSelectedRight.png";
  bar.frameWidth = def_.frameWidth;
  bar.frameHeight = def_.frameHeight;
  for (const DemoTab& tab : def_.tabs)
    bar.tabs.push_back({tab.normalPicture, tab.selectedPicture, def_.tabWidth, def_.tabHeight, ""});
  // Tab numbers count from 1. This value, `shownTab_` and the group left opaque below must name
  // the same tab, or the first press would fade the wrong group.
  bar.selected = 1;
  // The handler keeps `this` and the engine by reference, so both must outlive the bar.
  bar.onPress = [this, &engine](int tab) { choose(engine, tab); };
  view.add<TabBar>(std::move(bar));

  for (size_t i = 0; i < def_.tabs.size(); ++i) {
    const DemoTab& tab = def_.tabs[i];
    auto* group = view.add<Group>();
    group->name = def_.name + " tab " + std::to_string(i + 1);
    // String k belongs to tab k, hence index 0 asks for string 1.
    group->insert(kit::createTextBox({.text = s.text(def_.name, static_cast<int>(i) + 1),
                                      .x = tab.captionX,
                                      .y = tab.captionY,
                                      .w = tab.captionW,
                                      .h = tab.captionH,
                                      .font = s.TrbFont,
                                      .fontSize = s.scaled(tab.captionSize),
                                      .visibility = true}));
    group->add<ImageObject>(tab.photo, kPhotoW, kPhotoH)->setPosition(kPhotoX, kPhotoY);
    group->alpha = i == 0 ? 1 : 0;
    captions_.push_back(group);
  }

  // Drawn over the photo: the frame around the window and the readouts.
  finder_ = static_cast<kit::ViewFinder*>(view.insert(kit::newViewFinder()));
  finder_->setPosition(kFinderX, kFinderY);
  // Set before tab 1's readouts, so an aperture of that tab's own replaces it, while a tab without
  // one leaves it showing.
  if (def_.initialAperture) finder_->setAperture(*def_.initialAperture);
  if (!def_.tabs.empty()) showReadouts(def_.tabs.front());

  auto navButton = [&](float x, const char* name, const char* normal, const char* pressed,
                       const std::string& target, SceneChange change) {
    view.insert(kit::createButtonImg(engine, {.x = x,
                                              .y = 565 - s.Oy,
                                              .w = kNavButtonW,
                                              .h = kNavButtonH,
                                              .text = name,
                                              .imageDef = normal,
                                              .imageHov = pressed,
                                              .moveTo = target,
                                              .options = std::move(change)}));
  };
  navButton(860 - s.Ox, "next", "images/next.png", "images/nexthov.png", def_.next, {Effect::SlideLeft, 400});
  // The slide number travels as the scene change's parameter, so the lesson before opens at
  // `backSlide` and not at its start.
  navButton(760 - s.Ox, "back", "images/back.png", "images/backhov.png", def_.back,
            {Effect::SlideRight, 400, Value{{"slide", def_.backSlide}}});
  navButton(100 + s.Ox, "home", "images/home.png", "images/homehov.png", def_.home,
            {Effect::SlideRight, 400});
}

// An absent value leaves the readout of the tab shown before: after a tab with ISO 3200, one
// without an ISO still shows 3200.
void ViewfinderDemoScene::showReadouts(const DemoTab& tab) {
  if (tab.speed) finder_->setSpeed(*tab.speed);
  if (tab.aperture) finder_->setAperture(*tab.aperture);
  if (tab.iso) finder_->setISO(*tab.iso);
}

// Records the new tab first, so that pressing it again during the fade returns early and doesn't
// restart it.
void ViewfinderDemoScene::choose(Engine& engine, int tab) {
  // The tab on show is pressed again: nothing changes.
  if (tab == shownTab_ || tab < 1 || tab > static_cast<int>(captions_.size())) return;
  shownTab_ = tab;
  showReadouts(def_.tabs[static_cast<size_t>(tab) - 1]);
  Scheduler& sched = engine.scheduler();
  // Going from tab 1 to tab 3 after earlier fades have ended, group 1 fades to 0 and group 3 to 1.
  // Group 2, already at 0, gets no tween.
  for (size_t i = 0; i < captions_.size(); ++i) {
    Group& group = *captions_[i];
    const bool chosen = static_cast<int>(i) + 1 == tab;
    // A quick second press may find a group half faded; it goes on from there.
    if (chosen || group.alpha > 0) {
      // The running fade must go before the new one starts, or two tweens would pull the same
      // alpha towards different ends.
      sched.cancelTweensOf(group);
      sched.tween(group, {.alpha = chosen ? 1.f : 0.f}, {.time = kFadeMs});
    }
  }
  engine.stage().invalidate();
}

}  // namespace lumenary::scenes::lessons
