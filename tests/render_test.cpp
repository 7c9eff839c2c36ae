// The renderer draws only what changed, and keeps pictures within a budget:
// a partial redraw must leave exactly the pixels a full one would, and the
// picture cache must decode each picture once while it is kept.
#include "render.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app_fixture.h"
#include "picture_decode.h"
#include "pictures.h"
#include "test_support.h"

using namespace lumenary;
using namespace lumenary::engine;

namespace {

// Handles to the objects of one test screen, so that a case can change one of them. They were made
// by Group::add and are not deleted through this struct.
struct Screen {
  Group* view;
  RectObject* plate;
  TextObject* label;
  ImageObject* picture;
  RectObject* marker;
};

// Builds the same screen each time, so two apps can be compared pixel by pixel. The order of
// adding is the drawing order: the background is child 0, which later cases rely on, and the label
// comes after the plate it lies on.
Screen buildScreen(Engine& e) {
  Group& layer = e.stage().sceneLayer();
  auto* view = layer.add<Group>();
  // Centred on the 960 by 640 screen, the picture runs from -90 to 1050 across and from -41 to 681
  // down, so it covers the screen even after a case moves it by 40.
  auto* bg = view->add<ImageObject>("images/menu.jpg", 1140, 722);
  bg->anchor = Anchor::Center;
  bg->setPosition(480, 320);
  auto* plate = view->add<RectObject>(400, 160, 12);
  plate->setPosition(60, 300);
  // Plate and marker are partly transparent, so a partial redraw has to draw what lies beneath
  // them first; painting them again over their old pixels would give a different colour.
  plate->fill = Color{0, 0, 0, 0.8f};
  auto* label = view->add<TextObject>("A small arrow swings", "Trebuchet MS", 28, 380, 140);
  label->setPosition(70, 310);
  auto* picture = view->add<ImageObject>("images/arrow.png", 45, 38);
  picture->anchor = Anchor::Center;
  picture->setPosition(835, 533);
  auto* marker = view->add<RectObject>(30, 30);
  marker->setPosition(700, 100);
  marker->fill = Color{0.2f, 0.6f, 1, 0.5f};
  marker->stroke = Color{1, 1, 1, 1};
  marker->strokeWidth = 2;
  return {view, plate, label, picture, marker};
}

}  // namespace

// Each case draws a screen, changes one thing, keeps the pixels of the partial redraw and compares
// them with a full redraw of the same state. The number of pixels drawn is checked as well,
// because a renderer that redrew everything would pass the comparison alone.
TEST(Redraw, AChangedRegionAloneIsDrawnAndLeavesThePixelsOfAFullRedraw) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    bool small;  // the change touches a small part of the screen
  } cases[] = {
      {"a picture moves", [](Screen& s) { s.picture->x += 10; }, true},
      {"a picture fades", [](Screen& s) { s.picture->alpha = 0.4f; }, true},
      {"a text changes", [](Screen& s) { s.label->setText("Another text"); }, false},
      {"a rectangle is removed", [](Screen& s) { s.marker->removeSelf(); }, true},
      {"a rectangle is hidden", [](Screen& s) { s.marker->visible = false; }, true},
      {"an object comes to the front", [](Screen& s) { s.plate->toFront(); }, false},
      {"an object is added",
       [](Screen& s) {
         auto* r = s.view->add<RectObject>(20, 20, 4);
         r->setPosition(300, 100);
       },
       true},
  };
  for (const Case& c : cases) {
    lumenary::testing::HeadlessApp app;
    Engine& e = app.engine();
    Screen screen = buildScreen(e);
    Renderer& r = e.renderer();
    ASSERT_TRUE(r.draw()) << c.what;
    // This also makes sure that nothing is pending before the change, so the next draw is due to
    // the change alone.
    EXPECT_FALSE(r.draw()) << "a still screen draws again: " << c.what;

    c.change(screen);
    // Completes removals before drawing, for the cases that call removeSelf; the other cases pass
    // through it unchanged.
    e.stage().flushGraveyard();
    EXPECT_TRUE(r.draw()) << c.what;
    if (c.small) {
      // The limit is 30720 pixels, a twentieth of the screen. The arrow moved by 10 covers about
      // 55 by 38, or 2090, so there is room for margins but not for a redraw of the whole screen.
      EXPECT_LT(r.lastDrawnPixels(), 960 * 640 / 20) << c.what;
    }
    // Copied before the full redraw below paints over the same target.
    const std::vector<Uint8> partial = lumenary::testing::screenPixels(r);
    r.invalidateAll();
    ASSERT_TRUE(r.draw());
    EXPECT_EQ(r.lastDrawnPixels(), 960 * 640);
    EXPECT_TRUE(partial == lumenary::testing::screenPixels(r)) << "a partial redraw left other pixels than a full one: " << c.what;
  }
}

// What stays the same over several frames is kept as a still layer and reused. The cases change
// something that may already be part of it, and both the next frame and a full redraw must match a
// screen that never had such a layer.
TEST(Redraw, AChangeUnderTheStillLayerShowsAsOnAScreenDrawnAfresh) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  } cases[] = {
      {"the plate under the text changes colour",
       [](Screen& s) {
         s.plate->fill = Color{0.6f, 0, 0, 0.8f};
       }},
      {"the background moves", [](Screen& s) { s.view->child(0)->x += 40; }},
      {"the background becomes another picture",
       [](Screen& s) { static_cast<ImageObject*>(s.view->child(0))->setFile("images/congrats.jpg"); }},
      {"the plate is hidden", [](Screen& s) { s.plate->visible = false; }},
      {"the plate is removed", [](Screen& s) { s.plate->removeSelf(); }},
      {"the text changes", [](Screen& s) { s.label->setText("Another text"); }},
      {"something is added at the back",
       [](Screen& s) {
         auto* r = s.view->add<RectObject>(300, 200);
         r->fill = Color{0, 0.5f, 0, 1};
         // This puts it behind the background and moves the other objects up one place in the
         // drawing order, so a layer matched by position alone would no longer fit.
         r->toBack();
       }},
  };
  for (const Case& c : cases) {
    lumenary::testing::HeadlessApp app;
    Engine& e = app.engine();
    Screen screen = buildScreen(e);
    Renderer& r = e.renderer();
    // Repeated full redraws without a change let the screen settle; the check after the loop
    // confirms that a still layer now exists.
    for (int i = 0; i < 4; ++i) {
      r.invalidateAll();
      r.draw();
    }
    // Without a still layer the comparisons below would pass without testing anything.
    ASSERT_GT(r.stillOperations(), 0u) << "a settled screen made no still layer";
    c.change(screen);
    e.stage().flushGraveyard();
    r.draw();
    const std::vector<Uint8> drawn = lumenary::testing::screenPixels(r);
    // Invalidating the screen must also not bring back old content from the layer, so the full
    // redraw is compared separately from the frame before it.
    r.invalidateAll();
    r.draw();
    const std::vector<Uint8> redrawn = lumenary::testing::screenPixels(r);

    // The reference comes from a second app that gets the change before its first draw, so it
    // cannot hold anything from the earlier state.
    lumenary::testing::HeadlessApp fresh;
    Screen again = buildScreen(fresh.engine());
    c.change(again);
    fresh.engine().stage().flushGraveyard();
    fresh.engine().renderer().draw();
    const std::vector<Uint8> expected = lumenary::testing::screenPixels(fresh.engine().renderer());
    EXPECT_TRUE(drawn == expected) << "the frame after the change kept a stale layer: " << c.what;
    EXPECT_TRUE(redrawn == expected) << "a whole redraw after the change kept a stale layer: " << c.what;
  }
}

TEST(Redraw, TheStartScreensArrowRedrawsItsOwnRegionOnly) {
  lumenary::testing::StartedApp app;
  Engine& e = app.engine();
  // The wait lets the scene's entry finish, so that the frames measured below do not include it.
  app.run("goto startscreen\nwait 1000\n");
  Renderer& r = e.renderer();
  r.draw();
  long long most = 0;
  int drawn = 0;
  // Thirty frames are half a second of animation. The largest frame counts, since an average could
  // hide a single redraw of the whole screen.
  for (int i = 0; i < 30; ++i) {
    e.advance(1000.0 / 60);
    if (r.draw()) {
      ++drawn;
      most = std::max(most, r.lastDrawnPixels());
    }
  }
  // If no frame was drawn, the largest would still be 0 and the limit below would hold for
  // nothing.
  EXPECT_GT(drawn, 0);
  EXPECT_LT(most, 960 * 640 / 50);
}

// Tests the cache without an app: a small software renderer and a folder of plain pictures, made
// anew for each test. The caches are local to the test bodies, so they are gone before TearDown
// destroys the renderer they were given.
class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    std::filesystem::create_directories(dir_.path() + "/images");
    for (const char* name : {"a", "b", "c", "d"}) write(std::string("images/") + name + ".png", 32);
    // Only "a" gets a double density file, so "b" can show what happens when there is none.
    write("images/a@2x.png", 64);
  }
  void TearDown() override {
    // The renderer goes first, because it draws into the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void write(const std::string& file, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    ASSERT_TRUE(writePngFile(s, dir_.path() + "/" + file));
    SDL_FreeSurface(s);
  }
  lumenary::testing::TempDir dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PictureCacheTest, KeepsRecentPicturesWithinItsBudgetAndDecodesEachOnce) {
  PictureCache cache(renderer_, dir_.path());
  // One picture takes 32 * 32 * 4 = 4096 bytes, so the budget of two is 8192.
  const size_t one = 32 * 32 * 4;
  cache.setBudget(2 * one);
  cache.get("images/a.png", 1);
  cache.get("images/b.png", 2);
  cache.get("images/a.png", 3);
  cache.get("images/c.png", 3);
  // Four requests but three decodes: the second one for "a" is served from the cache and also
  // renews its frame from 1 to 3.
  EXPECT_EQ(cache.decodes(), 3u);
  // The function names the pictures that objects still use; here there are none, so the frame of
  // last use decides alone.
  cache.trim(3, [] { return std::set<std::string>{}; });
  // b was drawn longest ago; what frame 3 drew stays.
  EXPECT_FALSE(cache.has("images/b.png"));
  EXPECT_TRUE(cache.has("images/a.png"));
  EXPECT_TRUE(cache.has("images/c.png"));
  EXPECT_LE(cache.bytes(), 2 * one);

  // Over budget, a picture no object names goes before one that is named.
  cache.get("images/d.png", 4);
  // Three pictures are held again. "a" and "c" were both last drawn in frame 3, so being named is
  // what saves "a", while "d" stays as the most recent.
  cache.trim(5, [] { return std::set<std::string>{"images/a.png"}; });
  EXPECT_TRUE(cache.has("images/a.png"));
  EXPECT_TRUE(cache.has("images/d.png"));
  EXPECT_FALSE(cache.has("images/c.png"));

  // A picture decoded ahead is not decoded again when it is drawn.
  const uint64_t before = cache.decodes();
  // "b" was dropped by the first trim, so it needs one new decode. The doubled name and the two
  // requests after it must add no more.
  cache.prefetch({"images/b.png", "images/b.png"}, 6);
  cache.get("images/b.png", 6);
  cache.get("images/b.png", 7);
  EXPECT_EQ(cache.decodes(), before + 1);

  // A missing file is reported once and drawn as missing.
  EXPECT_EQ(cache.get("images/none.png", 8).tex, nullptr);
  EXPECT_EQ(cache.missing().count("images/none.png"), 1u);
}

// Pictures decoded ahead are counted against the budget from the moment they
// are taken in, leave first when it is exceeded, and become textures between
// frames without being decoded again.
TEST_F(PictureCacheTest, PicturesDecodedAheadCountAgainstTheBudgetAndBecomeTexturesBetweenFrames) {
  PictureCache cache(renderer_, dir_.path());
  const size_t one = 32 * 32 * 4;
  cache.setBudget(2 * one);
  cache.get("images/a.png", 1);
  cache.prefetch({"images/b.png", "images/c.png"}, 1);
  cache.finishAhead(1);
  EXPECT_TRUE(cache.has("images/b.png"));
  // All three are counted, although "b" and "c" have not been drawn; the budget is exceeded until
  // trim is called.
  EXPECT_EQ(cache.bytes(), 3 * one);
  cache.get("images/a.png", 2);
  cache.trim(2, [] { return std::set<std::string>{}; });
  // The used frame of "a" is now 2, so one of the two pictures decoded ahead has to leave, which
  // brings the total back to 8192 bytes.
  EXPECT_TRUE(cache.has("images/a.png")) << "the picture just drawn left before one never drawn";
  EXPECT_LE(cache.bytes(), 2 * one);

  const uint64_t decoded = cache.decodes();
  cache.prefetch({"images/d.png"}, 3);
  cache.finishAhead(3);
  // Finishing the decoding does not yet make a texture; the picture waits until installAhead takes
  // it.
  EXPECT_TRUE(cache.aheadWaiting());
  // Runs until there is nothing left to install; the work is done in the condition.
  while (cache.installAhead(1)) {
  }
  EXPECT_FALSE(cache.aheadWaiting());
  EXPECT_NE(cache.get("images/d.png", 4).tex, nullptr);
  // The one decode is the prefetch itself; turning the result into a texture and fetching it add
  // none.
  EXPECT_EQ(cache.decodes(), decoded + 1);
}

TEST_F(PictureCacheTest, TwoScreenPixelsPerUnitChooseTheDoubleDensityFile) {
  PictureCache cache(renderer_, dir_.path());
  EXPECT_EQ(cache.get("images/a.png", 1).w, 32);
  cache.setPixelsPerUnit(2.1f);
  EXPECT_EQ(cache.get("images/a.png", 2).w, 64);
  EXPECT_EQ(cache.get("images/b.png", 2).w, 32);  // no 2x file: the 1x one
  cache.setPixelsPerUnit(1.5f);
  // Going back below two pixels per unit returns the plain file, so the choice follows the current
  // density and not the file fetched last under that name.
  EXPECT_EQ(cache.get("images/a.png", 3).w, 32);
}

TEST(PictureDensity, AWindowGrownPastTwicePixelsPerUnitRedrawsWithTheDenserFiles) {
  lumenary::testing::HeadlessApp app;
  Engine& e = app.engine();
  auto* bg = e.stage().sceneLayer().add<ImageObject>("images/menu.jpg", 1140, 722);
  bg->anchor = Anchor::Center;
  bg->setPosition(480, 320);
  e.renderer().draw();
  EXPECT_EQ(e.renderer().pictureSize("images/menu.jpg").first, 1140);
  // 1920 / 960 is exactly 2 pixels per unit, so the limit itself already selects the denser file.
  // The object keeps its size in units; only the file behind it changes from 1140 to 2280 pixels
  // across.
  e.stage().setMetrics(computeMetrics(1920, 1280));
  e.renderer().draw();
  EXPECT_EQ(e.renderer().pictureSize("images/menu.jpg").first, 2280);
}

TEST(PictureCache, AWalkThroughALessonAndBackDecodesEachPictureOnceWithinTheBudget) {
  struct Case {
    // A full background takes 1140 * 722 * 4 = 3292320 bytes. The small budget of 12582912 holds
    // three of them but not four, so pictures have to leave during the walk; the large one is
    // meant to hold the whole lesson.
    size_t budget;
    bool allFit;
  } cases[] = {{size_t{512} << 20, true}, {size_t{12} << 20, false}};
  for (const Case& c : cases) {
    lumenary::testing::StartedApp app;
    Engine& e = app.engine();
    Renderer& r = e.renderer();
    app.run("goto composition1\nwait 600\n");
    r.draw();
    r.pictures().setBudget(c.budget);
    const int slides = e.scenes().currentScene()->slideCount();
    size_t most = 0;
    auto step = [&](const char* tap) {
      app.run(std::string(tap) + "\nwait 400\n");
      r.draw();
      most = std::max(most, r.pictures().bytes());
    };
    for (int i = 1; i < slides; ++i) step("tap 917 618");
    // Waits for the pictures still being decoded ahead, so they count towards the way forward and
    // not as second decodes on the way back.
    r.pictures().finishAhead(0);
    const uint64_t forward = r.pictures().decodes();
    for (int i = 1; i < slides; ++i) step("tap 817 618");
    // As many steps back as forward must end inside the lesson; one too many would leave it and
    // spoil the count.
    EXPECT_EQ(e.scenes().current(), "composition1");
    if (c.allFit) {
      EXPECT_EQ(r.pictures().decodes(), forward) << "a picture kept within the budget was decoded again";
    } else {
      // Beyond the budget only what one frame draws and the next slide's
      // pictures decoded ahead.
      EXPECT_LE(most, c.budget + 3u * 1140 * 722 * 4);
    }
  }
}

TEST(Redraw, AnObjectHiddenForAWhileGivesBackItsRenderedTextAndLooksTheSameWhenShownAgain) {
  lumenary::testing::HeadlessApp app;
  Engine& e = app.engine();
  Screen screen = buildScreen(e);
  Renderer& r = e.renderer();
  r.draw();
  const std::vector<Uint8> before = lumenary::testing::screenPixels(r);
  // Makes sure there is rendered text to give back, or the null check after the loop would prove
  // nothing.
  ASSERT_NE(screen.label->renderCache, nullptr);
  screen.label->visible = false;
  for (int i = 0; i < 130; ++i) {
    // A still screen has nothing to draw, so each round is forced to be a real frame in which the
    // label goes unused.
    r.invalidateAll();
    r.draw();
  }
  EXPECT_EQ(screen.label->renderCache, nullptr);
  screen.label->visible = true;
  r.draw();
  // The text has to be rendered again after its cache was dropped, and must come out pixel for
  // pixel as before.
  EXPECT_TRUE(lumenary::testing::screenPixels(r) == before);
}
