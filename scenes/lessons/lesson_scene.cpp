/*
 * Builds the views of slide scenes and chapter end scenes from their SlideSceneDef. For slides,
 * LessonScene::create makes one group per slide, hands the presentation a table of backgrounds and
 * button flags plus a pointer to those groups, and then inserts both into the view. A chapter end
 * scene shows one picture with two or three buttons, whose scene changes can carry parameters for
 * the scene they lead to. Both place things with the margins Ox and Oy from the shared settings.
 */
#include "lesson_scene.h"

#include "engine.h"
#include "history.h"
#include "settings.h"
#include "uielements.h"

namespace lumenary::scenes::lessons {

using namespace engine;
using app::settings;

namespace {

// About 115.4 by 107.7.
constexpr float kNavButtonW = 150 / 1.3f, kNavButtonH = 140 / 1.3f;

void addPicture(Group& slide, const PictureDef& p) {
  const app::Settings& s = settings();
  auto* image = slide.add<ImageObject>(p.file, p.w, p.h);
  // The anchor decides what x and y mean: the picture's middle or its top-left corner. With x =
  // 20, a pin of 1 gives 20 + Ox, -1 gives 20 - Ox and 0 leaves 20.
  image->anchor = p.centred ? Anchor::Center : Anchor::TopLeft;
  image->setPosition(pinned(p.x, p.pin.x, s.Ox), pinned(p.y, p.pin.y, s.Oy));
  image->setScale(p.scale);
  image->alpha = p.alpha;
}

void addCredit(Group& slide, const CreditDef& c) {
  const app::Settings& s = settings();
  // Credit lines are in the system font and keep their size in every language.
  auto* line = slide.add<TextObject>(c.text, "sans", c.size);
  line->anchor = Anchor::Center;
  line->setPosition(pinned(c.x, c.pin.x, s.Ox), pinned(c.y, c.pin.y, s.Oy));
  line->color = c.color;
}

// Pictures first, then the text box above them, then the credit lines, so a
// credit is never covered.
std::unique_ptr<Group> buildSlide(const SlideSceneDef& def, int number) {
  const app::Settings& s = settings();
  // Slide numbers count from 1 and the vector from 0; the same number also picks the slide's text
  // below.
  const SlideDef& slide = def.slides[static_cast<size_t>(number) - 1];
  auto group = std::make_unique<Group>();
  group->name = def.name + " slide " + std::to_string(number);
  // The shared pictures go in first, so a slide's own pictures lie above them.
  for (const PictureDef& p : def.onEverySlide) addPicture(*group, p);
  for (const PictureDef& p : slide.pictures) addPicture(*group, p);
  if (slide.text)
    group->insert(kit::createTextBox({.text = s.text(def.name, number),
                                      .x = slide.text->x,
                                      .y = slide.text->y,
                                      .w = slide.text->w,
                                      .h = slide.text->h,
                                      .font = s.TrbFont,
                                      .fontSize = s.scaled(slide.text->size),
                                      .visibility = true}));
  for (const CreditDef& c : slide.credits) addCredit(*group, c);
  return group;
}

kit::PresentationTable presentationTable(const SlideSceneDef& def) {
  kit::PresentationTable table;
  table.back = def.back;
  table.next = def.next;
  for (const SlideDef& slide : def.slides) {
    // Both lists get one entry per slide and must stay in step. A background number is passed on
    // unresolved; parseEntry has already checked that it names a slide with a file.
    table.background.push_back(slide.background);
    table.actHideBtn.push_back(slide.hideButton ? 1 : 0);
  }
  return table;
}

}  // namespace

std::vector<std::string> LessonScene::picturesAhead() const {
  // The first slide: its background, its pictures and the buttons.
  std::vector<std::string> files{"images/next.png", "images/back.png", "images/home.png"};
  for (const PictureDef& p : def_.onEverySlide) files.push_back(p.file);
  // front() on an empty list is undefined, so without slides the list ends with the shared
  // pictures.
  if (def_.slides.empty()) return files;
  const SlideDef& first = def_.slides.front();
  if (const auto* file = std::get_if<std::string>(&first.background)) files.push_back(*file);
  for (const PictureDef& p : first.pictures) files.push_back(p.file);
  return files;
}

// Text or a fraction gives 1, but a whole number is returned unchecked, so the caller has to limit
// it to the slides it has.
int startingSlide(const Value& params) {
  auto it = params.is_object() ? params.find("slide") : params.end();
  return params.is_object() && it != params.end() && it->is_number_integer() ? it->get<int>() : 1;
}

void LessonScene::create(Engine& engine, Group& view, const Value& params) {
  const app::Settings& s = settings();
  // Among slide scenes just tip pages log their event; one set on a lesson has no effect here.
  if (def_.kind == SceneKind::Tip && s.ifAnalytics && !def_.event.empty())
    engine.analytics().logEvent(def_.event);
  if (!def_.loadAhead.empty()) engine.scenes().load(def_.loadAhead);

  auto slides = std::make_unique<Group>();
  slides->name = def_.name + " slides";
  for (int k = 1; k <= slideCount(); ++k) slides->insert(buildSlide(def_, k));

  kit::PresentationParams show;
  show.presentation = presentationTable(def_);
  // A plain pointer, as the view becomes the owner further down. It has to be taken before slides
  // is moved from, since get() would then be null; the group itself stays at its address.
  show.uiBox = slides.get();
  // With five slides, 0 opens slide 1 and 9 opens slide 5. The clamp needs at least one slide,
  // which parseEntry ensures for lessons and tips.
  show.gotoSlide = std::clamp(startingSlide(params), 1, slideCount());
  // An empty home leaves the presentation's own default in place.
  if (!def_.home.empty()) show.home = def_.home;
  const ButtonPlace& hide = def_.hideButtonAt;
  show.hideBtnLoc =
      kit::ButtonLoc{pinned(hide.x, hide.pin.x, s.Ox), pinned(hide.y, hide.pin.y, s.Oy), hide.w, hide.h};

  // newPresentation must run while slides still owns the groups. Inserted after it, they lie above
  // what it draws.
  view.insert(kit::newPresentation(engine, show));
  view.insert(std::move(slides));
}

bool LessonScene::key(Engine& engine, const KeyEvent& key) {
  if (def_.kind != SceneKind::Tip || settings().platform != "Android" || key.key != "back") return false;
  // The scene changes on release, but the other phases of the key also return true, so a press
  // counts as handled too.
  if (key.phase == KeyEvent::Phase::Up) engine.scenes().gotoScene("startscreen", {Effect::SlideRight, 400});
  return true;
}

void ChapterEndScene::create(Engine& engine, Group& view, const Value&) {
  const app::Settings& s = settings();
  // Saved aside: the congratulation is on the screen without waiting for the disk.
  if (!engine.scenes().previewing()) app::markChapterDoneAside(def_.flag);
  if (s.ifAnalytics && !def_.event.empty()) engine.analytics().logEvent(def_.event);

  // The picture carries the congratulation; the scene shows no text.
  auto* background = view.add<ImageObject>("images/congrats.jpg", 1140, 722);
  background->anchor = Anchor::Center;
  background->setPosition(s.W / 2, s.H / 2);

  // Subtracting Ox and Oy does what a pin of -1 does: the buttons keep their distance to the right
  // and bottom edges.
  view.insert(kit::createButtonImg(engine, {.x = 860 - s.Ox,
                                            .y = 565 - s.Oy,
                                            .w = kNavButtonW,
                                            .h = kNavButtonH,
                                            .text = "home",
                                            .imageDef = "images/home.png",
                                            .imageHov = "images/homehov.png",
                                            .moveTo = def_.list,
                                            .options = SceneChange{Effect::SlideLeft, 400}}));
  // The "slide" parameter is what startingSlide reads in the lesson, so a backSlide of 4 reopens
  // it at its fourth slide.
  view.insert(kit::createButtonImg(
      engine, {.x = 760 - s.Ox,
               .y = 565 - s.Oy,
               .w = kNavButtonW,
               .h = kNavButtonH,
               .text = "back",
               .imageDef = "images/back.png",
               .imageHov = "images/backhov.png",
               .moveTo = def_.back,
               .options = SceneChange{Effect::SlideRight, 400, Value{{"slide", def_.backSlide}}}}));
  // Without a tryIt scene there is no third button. Otherwise this scene's name travels along as
  // "from", so that the scene tried can lead back here.
  if (!def_.tryIt.empty()) {
    view.insert(kit::createButton(
        engine, {.x = 500 - s.Ox,
                 .y = 538 - s.Oy,
                 .w = 200,
                 .h = 56,
                 .text = s.text("camera", 36),
                 .font = s.cpl,
                 .size = s.scaled(30),
                 .alpha = 160,
                 .moveTo = def_.tryIt,
                 .options = SceneChange{Effect::SlideLeft, 400, Value{{"from", def_.name}}}}));
  }
}

}  // namespace lumenary::scenes::lessons
