// Texts laid out and drawn ahead, kept by what they show.
#include "text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine.h"
#include "render.h"
#include "test_support.h"

using namespace lumenary;
using namespace lumenary::engine;
using lumenary::testing::HeadlessApp;

namespace {

// Font, size, colour and alignment are fixed here, so two labels with the same words give the same
// plate key at the same scale. The tests below use that to look up a plate through a twin label.
TextObject* addLabel(Group& g, const std::string& text) {
  auto* t = g.add<TextObject>(text, "sans", 28, 300);
  t->setPosition(100, 200);
  t->color = Color::rgb(250, 200, 40);
  t->align = TextAlign::Center;
  return t;
}

// With the default size, two keys from here differ in their text alone.
PlateKey keyOf(const std::string& text, int px = 24) { return {{"sans", px, 0, text}, 0, 0, 255, 255, 255}; }

// The layout is made from the key's own text part, so the lines and the key cannot disagree. The
// caller shares ownership: a plate held here stays alive even if the cache lets go of it.
std::shared_ptr<TextPlate> plateOf(TextCache& cache, const PlateKey& key) {
  return cache.plate(key, cache.layout(key.text));
}

}  // namespace

TEST(TextCache, APlateDrawnAheadIsTakenByTheFirstFrameAndLooksAsIfDrawnThen) {
  const std::string words = "Laid out and drawn before the scene is entered";
  HeadlessApp ahead, now;
  for (HeadlessApp* app : {&ahead, &now}) {
    Engine& e = app->engine();
    TextCache& texts = e.renderer().texts();
    // The preview group is gone before the real label is added, so the frame below can only be
    // served by what the cache itself kept.
    if (app == &ahead) {
      Group preview;
      TextObject* t = addLabel(preview, words);
      e.renderer().prepare(preview);
      texts.finishAhead();
      EXPECT_TRUE(texts.hasPlate(plateKeyOf(*t, e.metrics().scale)));
    }
    // Read after the preparation, so the differences count the frame alone: 0 drawn and 1 taken
    // for the prepared app, 1 drawn and 0 taken for the other.
    const uint64_t drawn = texts.drawnNow(), taken = texts.takenAhead();
    addLabel(e.stage().sceneLayer(), words);
    e.renderer().draw();
    EXPECT_EQ(texts.drawnNow() - drawn, app == &ahead ? 0u : 1u);
    EXPECT_EQ(texts.takenAhead() - taken, app == &ahead ? 1u : 0u);
  }
  EXPECT_TRUE(lumenary::testing::screenPixels(ahead.engine().renderer()) == lumenary::testing::screenPixels(now.engine().renderer()));
}

TEST(TextCache, AnyChangeOfWhatAPlateShowsDrawsAFreshOne) {
  HeadlessApp app;
  TextCache& cache = app.engine().renderer().texts();
  const PlateKey base = keyOf("Aperture", 24);
  std::shared_ptr<TextPlate> first = plateOf(cache, base);
  ASSERT_TRUE(first && first->tex);
  struct Case {
    const char* what;
    PlateKey key;
  };
  std::vector<Case> cases;
  // Each change is applied to a copy of the base key, so a case differs from it in one field, and
  // no two cases are equal either.
  auto with = [&](const char* what, auto change) {
    PlateKey k = base;
    change(k);
    cases.push_back({what, k});
  };
  with("text", [](PlateKey& k) { k.text.text = "Apertures"; });
  with("size", [](PlateKey& k) { k.text.pixelSize = 25; });
  with("family", [](PlateKey& k) { k.text.family = "sans-bold"; });
  with("wrap", [](PlateKey& k) { k.text.wrap = 40; });
  with("box", [](PlateKey& k) { k.box = 200; });
  with("alignment", [](PlateKey& k) { k.align = 2; });
  with("colour", [](PlateKey& k) { k.g = 0; });
  for (const Case& c : cases) {
    const uint64_t drawn = cache.drawnNow();
    std::shared_ptr<TextPlate> p = plateOf(cache, c.key);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(cache.drawnNow(), drawn + 1) << c.what;
    EXPECT_NE(p->id, first->id) << c.what;
  }
  // The seven other plates must not have displaced the first one: the base key gives the same id
  // again without a draw.
  const uint64_t drawn = cache.drawnNow();
  EXPECT_EQ(plateOf(cache, base)->id, first->id);
  EXPECT_EQ(cache.drawnNow(), drawn);
}

TEST(TextCache, PlatesBeyondTheBudgetGoTheLeastRecentlyUsedFirst) {
  HeadlessApp app;
  TextCache& cache = app.engine().renderer().texts();
  std::shared_ptr<TextPlate> one = plateOf(cache, keyOf("Plate 0"));
  // Four bytes a pixel, so the budget below holds four plates of the size of "Plate 0".
  const size_t each = static_cast<size_t>(one->w) * one->h * 4;
  one.reset();
  cache.setBudget(each * 4);
  // Plate 0 is touched in each round and stays. Plate 1 is used once, in the first round, and ten
  // newer plates follow it into room for about four, so it has to go.
  for (int i = 1; i < 12; ++i) {
    plateOf(cache, keyOf("Plate " + std::to_string(i)));
    plateOf(cache, keyOf("Plate 0"));  // kept in use
    EXPECT_LE(cache.bytes(), cache.budget());
  }
  EXPECT_TRUE(cache.hasPlate(keyOf("Plate 0")));
  EXPECT_TRUE(cache.hasPlate(keyOf("Plate 11")));
  EXPECT_FALSE(cache.hasPlate(keyOf("Plate 1")));
  EXPECT_LE(cache.plates(), 4u);
}

TEST(TextCache, ALanguageChangeDropsWhatWasMadeForTheOldOne) {
  HeadlessApp app;
  Engine& e = app.engine();
  TextCache& cache = e.renderer().texts();
  // One key is drawn before the change and the other only asked for, so both finished and
  // requested plates are covered.
  const PlateKey kept = keyOf("Kept before the change"), ahead = keyOf("Asked for before the change");
  plateOf(cache, kept);
  cache.prepare({}, {ahead});
  e.fonts().setLanguage("ja");
  // Finishing after the change gives the old request its chance to land in the cache, where it
  // must not appear.
  cache.finishAhead();
  plateOf(cache, keyOf("After the change"));
  EXPECT_FALSE(cache.hasPlate(kept));
  EXPECT_FALSE(cache.hasPlate(ahead));
  EXPECT_EQ(cache.plates(), 1u);
}

TEST(ScenePreview, ALoadedSceneHasItsFirstFrameMadeReadyWithItsEffectsHeldBack) {
  HeadlessApp app;
  Engine& e = app.engine();
  int timersRun = 0;
  class Ahead : public Scene {
   public:
    explicit Ahead(int& timers) : timers_(timers) {}
    void create(Engine& engine, Group& view, const Value&) override {
      engine.analytics().logEvent("entered");
      engine.scheduler().timer(10, [this] { ++timers_; });
      addLabel(view, "Shown at once");
      auto* slide = view.add<Group>();
      addLabel(*slide, "On a later slide");
      // A label under a group of zero alpha is not part of the first frame, so no plate is
      // expected for it.
      slide->alpha = 0;
      auto* button = view.add<Group>();
      addLabel(*button, "Flies in");
      // The tween starts at alpha 0 but ends at the group's own alpha, so this label does come
      // into view and its plate is wanted in advance.
      engine.scheduler().tweenFrom(*button, {.alpha = 0.f}, {.time = 150});
    }

   private:
    int& timers_;
  };
  e.scenes().registerScene("ahead", [&] { return std::make_unique<Ahead>(timersRun); });
  e.scenes().load("ahead");
  e.renderer().texts().finishAhead();
  // Ten times the timer's delay, so a timer that was not held back would have fired by now.
  e.advance(100);
  EXPECT_EQ(timersRun, 0);
  EXPECT_TRUE(e.analytics().events().empty());
  EXPECT_FALSE(e.scheduler().animating());

  TextCache& texts = e.renderer().texts();
  const float scale = e.metrics().scale;
  Group probe;
  EXPECT_TRUE(texts.hasPlate(plateKeyOf(*addLabel(probe, "Shown at once"), scale)));
  EXPECT_TRUE(texts.hasPlate(plateKeyOf(*addLabel(probe, "Flies in"), scale)));
  EXPECT_FALSE(texts.hasPlate(plateKeyOf(*addLabel(probe, "On a later slide"), scale)));

  const uint64_t drawn = texts.drawnNow();
  e.scenes().gotoScene("ahead");
  // Long enough for the timer at 10 and the tween of 150. The held effects must then have happened
  // exactly once, neither lost nor doubled.
  e.advance(200);
  e.renderer().draw();
  EXPECT_EQ(texts.drawnNow(), drawn);
  EXPECT_EQ(timersRun, 1);
  EXPECT_EQ(e.analytics().events(), std::vector<std::string>{"entered"});
}
