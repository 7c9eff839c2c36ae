// Contracts of the engine layer: letterbox metrics, touches, animation,
// scene changes, text layout across scripts, and what the driver prints.
#include "engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <future>
#include <set>

#include "picture_decode.h"
#include "picture_files.h"
#include "test_support.h"
#include "text.h"

using namespace lumenary;
using namespace lumenary::engine;
using lumenary::testing::HeadlessApp;
using lumenary::testing::HeadlessOptions;

namespace {

struct MetricsCase {
  int w, h;
  float scale, Ox, Oy;
};

TEST(Metrics, LetterboxKeepsTheWholeContentAreaCentred) {
  // The scale is the smaller of w / 960 and h / 640. The spare screen is split evenly between both
  // sides and given in content units, as an offset of zero or less. For 640 × 960 the scale is 2/3
  // and the screen 1440 units high, so Oy = (640 − 1440) / 2 = −400.
  const MetricsCase cases[] = {
      {960, 640, 1, 0, 0},
      {1136, 640, 1, -88, 0},
      {1024, 768, 1024 / 960.f, 0, -40},
      {2048, 1536, 2048 / 960.f, 0, -40},
      {480, 320, 0.5f, 0, 0},
      {640, 960, 640 / 960.f, 0, -400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ContentMetrics m = computeMetrics(c.w, c.h);
    EXPECT_NEAR(m.scale, c.scale, 1e-4);
    EXPECT_NEAR(m.Ox, c.Ox, 1e-3);
    EXPECT_NEAR(m.Oy, c.Oy, 1e-3);
    // The screen's corners map back to content (Ox, Oy) and (960 - Ox, 640 - Oy).
    Point tl = m.screenToContent(0, 0), br = m.screenToContent(c.w, c.h);
    EXPECT_NEAR(tl.x, m.Ox, 1e-3);
    EXPECT_NEAR(br.y, 640 - m.Oy, 1e-3);
  }
}

// A box that records the touches it is given.
struct Probe {
  RectObject* rect;
  std::vector<TouchPhase> phases;
  bool consume = true;
};

Probe* addProbe(Group& parent, std::vector<std::unique_ptr<Probe>>& probes, float x, float y) {
  // Each probe is allocated on its own because its touch handler keeps the pointer p: the vector
  // may move its elements as it grows, but the probes stay put. The vector must outlive the last
  // touch sent.
  probes.push_back(std::make_unique<Probe>());
  Probe* p = probes.back().get();
  p->rect = parent.add<RectObject>(100, 100);
  p->rect->setPosition(x, y);
  p->rect->onTouch([p](DisplayObject&, const TouchEvent& ev) {
    p->phases.push_back(ev.phase);
    return p->consume;
  });
  return p;
}

TEST(Touches, HiddenAndTransparentObjectsTakeNoTouchesUnlessHitTestable) {
  HeadlessApp app;
  Group& layer = app.engine().stage().sceneLayer();
  std::vector<std::unique_ptr<Probe>> probes;
  Probe* below = addProbe(layer, probes, 0, 0);
  Probe* top = addProbe(layer, probes, 0, 0);

  struct Case {
    const char* what;
    bool visible;
    float alpha;
    bool hitTestable;
    bool topGetsIt;
  };
  // Both boxes lie on the same spot, so the receiver of a touch shows whether the upper one was
  // passed over. Being hidden or fully transparent each rules an object out, and hitTestable lifts
  // either bar, which suits an area that reacts without being drawn.
  const Case cases[] = {
      {"shown", true, 1, false, true},
      {"invisible", false, 1, false, false},
      {"transparent", true, 0, false, false},
      {"invisible but hit-testable", false, 1, true, true},
      {"transparent but hit-testable", true, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    top->phases.clear();
    below->phases.clear();
    top->rect->visible = c.visible;
    top->rect->alpha = c.alpha;
    top->rect->hitTestable = c.hitTestable;
    app.engine().touch(TouchPhase::Began, 50, 50);
    app.engine().touch(TouchPhase::Ended, 50, 50);
    EXPECT_EQ(!top->phases.empty(), c.topGetsIt);
    // A consumed touch goes no further down.
    EXPECT_EQ(below->phases.empty(), c.topGetsIt);
  }
}

TEST(Touches, UnconsumedTouchFallsThroughAndInvisibleGroupsHideTheirChildren) {
  HeadlessApp app;
  Group& layer = app.engine().stage().sceneLayer();
  std::vector<std::unique_ptr<Probe>> probes;
  Probe* below = addProbe(layer, probes, 0, 0);
  auto* g = layer.add<Group>();
  Probe* inGroup = addProbe(*g, probes, 0, 0);
  // The group was added last and so lies on top. Its box sees the touch but declines it, and the
  // touch goes on to the box beneath, outside the group.
  inGroup->consume = false;
  app.engine().touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(inGroup->phases.size(), 1u);
  EXPECT_EQ(below->phases.size(), 1u);

  g->visible = false;
  app.engine().touch(TouchPhase::Began, 10, 10);
  EXPECT_EQ(inGroup->phases.size(), 1u);
  EXPECT_EQ(below->phases.size(), 2u);
}

TEST(Touches, FocusKeepsATouchThatLeavesTheObject) {
  HeadlessApp app;
  Engine& e = app.engine();
  std::vector<std::unique_ptr<Probe>> probes;
  Probe* p = addProbe(e.stage().sceneLayer(), probes, 0, 0);
  p->rect->onTouch([&, p](DisplayObject& self, const TouchEvent& ev) {
    p->phases.push_back(ev.phase);
    // Focus ties the touch with this id to the object: its later phases go there wherever the
    // finger is, which a dragged control needs once the finger slides off it.
    if (ev.phase == TouchPhase::Began) e.stage().setFocus(&self, ev.id);
    return true;
  });
  Probe* other = addProbe(e.stage().sceneLayer(), probes, 300, 0);
  e.touch(TouchPhase::Began, 50, 50);
  e.touch(TouchPhase::Moved, 350, 50);  // over the other box
  e.touch(TouchPhase::Ended, 350, 50);
  EXPECT_EQ(p->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_TRUE(other->phases.empty());
  // The focus ends with the touch.
  e.touch(TouchPhase::Began, 350, 50);
  EXPECT_EQ(other->phases.size(), 1u);
}

TEST(Touches, ScaledAndNestedObjectsHitWhereTheyAreDrawn) {
  HeadlessApp app;
  auto* g = app.engine().stage().sceneLayer().add<Group>();
  g->setPosition(200, 100);
  g->setScale(2);
  std::vector<std::unique_ptr<Probe>> probes;
  Probe* p = addProbe(*g, probes, 10, 10);  // drawn at 220..420, 120..320
  p->rect->anchor = Anchor::TopLeft;
  // The two points tell a right answer from a likely mistake: with the group's scale ignored the
  // box would span 210..310 by 110..210, taking this touch and missing the next.
  app.engine().touch(TouchPhase::Began, 215, 115);
  EXPECT_TRUE(p->phases.empty());
  app.engine().touch(TouchPhase::Began, 410, 310);
  EXPECT_EQ(p->phases.size(), 1u);
}

TEST(Animation, TweenRunsOnTheClockAndCompletesOnce) {
  HeadlessApp app;
  Engine& e = app.engine();
  auto* r = e.stage().sceneLayer().add<RectObject>(10, 10);
  int completions = 0;
  e.scheduler().tween(*r, {.x = 100.f, .alpha = 0.f},
                      {.time = 1000, .delay = 200, .onComplete = [&] { ++completions; }});
  e.advance(200);
  EXPECT_NEAR(r->x, 0, 1e-3);  // still in its delay
  // 700 ms in, the tween has run 500 of its 1000 ms after the delay of 200, so it is halfway on a
  // linear course. The tolerance of 1 in 100 leaves room for about 10 ms of frame stepping.
  e.advance(500);
  EXPECT_NEAR(r->x, 50, 1.0);
  EXPECT_NEAR(r->alpha, 0.5, 0.01);
  EXPECT_EQ(completions, 0);
  e.advance(600);
  EXPECT_FLOAT_EQ(r->x, 100);
  EXPECT_FLOAT_EQ(r->alpha, 0);
  EXPECT_EQ(completions, 1);
  e.advance(1000);
  EXPECT_EQ(completions, 1);
}

TEST(Animation, TweensAndTimersDieWithTheirOwner) {
  HeadlessApp app;
  Engine& e = app.engine();
  auto* r = e.stage().sceneLayer().add<RectObject>(10, 10);
  bool completed = false;
  int fired = 0;
  e.scheduler().tween(*r, {.x = 100.f}, {.time = 500, .onComplete = [&] { completed = true; }});
  // A count of 0 repeats without end, so it is the owner, given as the last argument, that stops
  // this timer. It fires at 100 and 200 ms, before the object goes at 250.
  e.scheduler().timer(
      100, [&] { ++fired; }, 0, r);
  e.advance(250);
  EXPECT_EQ(fired, 2);
  // The tween is halfway through its 500 ms here. If it were not dropped along with the object,
  // the next advance would write to something already destroyed.
  r->removeSelf();
  e.advance(1000);
  EXPECT_FALSE(completed);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(e.scheduler().activeTweens(), 0u);
  EXPECT_EQ(e.scheduler().activeTimers(), 0u);
}

TEST(Animation, TimerRepeatsTheGivenNumberOfTimes) {
  HeadlessApp app;
  int fired = 0;
  app.engine().scheduler().timer(
      50, [&] { ++fired; }, 3);
  // One millisecond short of the first period, as a timer waits before it first fires. The next
  // 1000 ms would hold about twenty periods, but the count ends it after three.
  app.engine().advance(49);
  EXPECT_EQ(fired, 0);
  app.engine().advance(1000);
  EXPECT_EQ(fired, 3);
}

// A scene that counts how often it is built and whether its view is alive.
struct Probes {
  int created = 0;
  // Weak tokens show whether a view still exists without keeping it alive; a shared pointer would
  // itself prevent the destruction being tested.
  std::vector<std::weak_ptr<void>> views;
  Value lastParams;
};

class ProbeScene : public Scene {
 public:
  explicit ProbeScene(Probes& p) : p_(p) {}
  void create(Engine&, Group& view, const Value& params) override {
    ++p_.created;
    p_.views.push_back(view.lifeToken());
    p_.lastParams = params;
    auto* r = view.add<RectObject>(960, 640);
    r->onTouch([this](DisplayObject&, const TouchEvent&) {
      ++touches;
      return true;
    });
  }
  int touches = 0;

 private:
  Probes& p_;
};

TEST(Scenes, EachEffectRunsForItsDurationThenDestroysTheOldView) {
  struct Case {
    Effect effect;
    double time;
  };
  // The two SlideLeft entries differ in time alone, so the duration has to come from the change
  // and not be fixed per effect. None takes no time and skips the midway checks, as there is no
  // midway to look at.
  const Case cases[] = {{Effect::SlideLeft, 400}, {Effect::SlideRight, 400}, {Effect::CrossFade, 300},
                        {Effect::Fade, 400},      {Effect::None, 0},         {Effect::SlideLeft, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    HeadlessApp app;
    Engine& e = app.engine();
    Probes probes;
    e.scenes().registerScene("a", [&] { return std::make_unique<ProbeScene>(probes); });
    e.scenes().registerScene("b", [&] { return std::make_unique<ProbeScene>(probes); });
    e.scenes().gotoScene("a");
    e.advance(20);
    SceneChange change{c.effect, c.time, {{"slide", 3}}};
    e.scenes().gotoScene("b", change);
    // By the time gotoScene returns, the new scene is current and has been created with its
    // params; the effect only brings its view in afterwards.
    EXPECT_EQ(e.scenes().current(), "b");
    EXPECT_EQ(probes.lastParams.value("slide", 0), 3);
    if (c.time > 0) {
      e.advance(c.time / 2);
      EXPECT_TRUE(e.scenes().changing());
      EXPECT_FALSE(probes.views[0].expired()) << "old view gone before the change completed";
      EXPECT_EQ(e.stage().sceneLayer().numChildren(), 2u);
      // Touches are ignored while the change runs.
      auto* scene = static_cast<ProbeScene*>(e.scenes().currentScene());
      e.touch(TouchPhase::Began, 480, 320);
      EXPECT_EQ(scene->touches, 0);
      e.advance(c.time / 2 + 20);
    } else {
      e.advance(20);
    }
    EXPECT_FALSE(e.scenes().changing());
    EXPECT_TRUE(probes.views[0].expired()) << "old view kept after the change";
    EXPECT_EQ(e.stage().sceneLayer().numChildren(), 1u);
    Group* view = e.scenes().currentView();
    // Slides and fades animate the view, so it has to end at its resting values; a remainder would
    // leave the scene shifted or dim for good.
    EXPECT_FLOAT_EQ(view->x, 0);
    EXPECT_FLOAT_EQ(view->alpha, 1);
  }
}

TEST(Scenes, PreloadedModuleIsEnteredAndOnlyAThrowawayPreviewIsBuiltAhead) {
  HeadlessApp app;
  Engine& e = app.engine();
  Probes probes;
  std::vector<const Scene*> made;
  e.scenes().registerScene("demo", [&] {
    auto s = std::make_unique<ProbeScene>(probes);
    made.push_back(s.get());
    return s;
  });
  e.scenes().load("demo");
  // The module, and an object of its own for the preview, whose view is
  // gone by the time the load returns.
  ASSERT_EQ(made.size(), 2u);
  ASSERT_EQ(probes.created, 1);
  EXPECT_TRUE(probes.views[0].expired());
  EXPECT_EQ(e.scenes().currentScene(), nullptr);
  e.scenes().gotoScene("demo");
  EXPECT_EQ(made.size(), 2u);
  // made[0] is the module kept from the load, so entering it makes no third object. The count of
  // builds went to 1 through the preview and reaches 2 with this entry. The pointers in made are
  // compared here and never followed.
  EXPECT_EQ(e.scenes().currentScene(), made[0]);
  EXPECT_EQ(probes.created, 2);
}

TEST(Scenes, ChangingSceneFromItsOwnButtonIsSafe) {
  HeadlessApp app;
  Engine& e = app.engine();
  Probes probes;
  class Hop : public Scene {
   public:
    void create(Engine& eng, Group& view, const Value&) override {
      auto* r = view.add<RectObject>(960, 640);
      r->onTouch([&eng](DisplayObject&, const TouchEvent& ev) {
        // gotoScene runs while this handler, which belongs to the view being replaced, is still on
        // the stack. The old view therefore has to outlast the call; destroying it at once would
        // free the handler in the middle of its work.
        if (ev.phase == TouchPhase::Ended) eng.scenes().gotoScene("hop");  // replaces this very view
        return true;
      });
    }
  };
  e.scenes().registerScene("hop", [] { return std::make_unique<Hop>(); });
  e.scenes().gotoScene("hop");
  for (int i = 0; i < 3; ++i) {
    e.touch(TouchPhase::Began, 10, 10);
    e.touch(TouchPhase::Ended, 10, 10);
    e.advance(20);
  }
  EXPECT_EQ(e.stage().sceneLayer().numChildren(), 1u);
}

TEST(Scenes, ScenesRegisteredLaterJoinInTheOrderTheyWereRegistered) {
  HeadlessApp app;
  Engine& e = app.engine();
  SceneManager& scenes = e.scenes();
  std::vector<int> made;
  class Tagged : public Scene {
   public:
    void create(Engine&, Group&, const Value&) override {}
  };
  auto tagged = [&made](int tag) -> SceneFactory {
    return [&made, tag] {
      made.push_back(tag);
      return std::make_unique<Tagged>();
    };
  };
  scenes.registerScene("before", tagged(1));
  std::promise<std::vector<std::pair<std::string, SceneFactory>>> reading;
  // The promise is fulfilled further down by this same thread, so any call before that point which
  // waited for it would hang the test.
  scenes.registerLater(reading.get_future());
  // A name already registered is found without waiting for the rest.
  EXPECT_TRUE(scenes.hasScene("before"));
  scenes.registerScene("after", tagged(3));
  reading.set_value({{"before", tagged(2)}, {"after", tagged(2)}, {"fresh", tagged(2)}});
  EXPECT_TRUE(scenes.hasScene("fresh"));
  const std::vector<std::string> names = scenes.sceneNames();
  for (const char* name : {"before", "after", "fresh"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // What was read replaces what came before it; what came after it stays.
  for (const char* name : {"before", "after", "fresh"}) scenes.gotoScene(name);
  // The order of registration decides. The name before has tag 1 and then 2 from the reading;
  // after has 2 from the reading and then 3, although that call was made first in time; fresh
  // comes from the reading alone.
  EXPECT_EQ(made, (std::vector<int>{2, 3, 2}));
}

// Text layout on real strings: every glyph drawn by some face, and lines
// broken where the Unicode rules allow.
class TextLayoutTest : public ::testing::Test {
 protected:
  HeadlessApp app;
  FontLibrary& fonts() { return app.engine().fonts(); }
  // Joins the runs of each laid out line into one string, so that tests can look at where lines
  // start and end. The language is set first because breaking depends on it, and it stays set on
  // the library afterwards.
  std::vector<std::string> lines(const std::string& text, int width, const std::string& lang) {
    fonts().setLanguage(lang);
    TextLayout l = fonts().layout("Trebuchet MS", 24, text, width);
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
      std::string s;
      for (const auto& r : line.runs) s += r.text;
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(TextLayoutTest, EveryGlyphHasAFaceInEveryScript) {
  const char* samples[] = {
      "Aperture and depth of field",           "Диафрагма и глубина резкости",
      "絞りを開けるとISO感度を下げられます。", "光圈越大，景深越浅。",
      "조리개를 열면 배경이 흐려집니다.",      "Öffnungsweite und Schärfentiefe, ñ, ø, å, ä",
  };
  for (const char* s : samples) {
    SCOPED_TRACE(s);
    std::string str = s;
    size_t i = 0;
    while (i < str.size()) {
      // decodeUtf8 moves i past the character it returns, which is what ends the loop. Blanks and
      // control characters are skipped, as they have nothing to draw.
      char32_t cp = decodeUtf8(str, i);
      if (cp > 0x20) {
        EXPECT_TRUE(fonts().drawsGlyph("Trebuchet MS", cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
      }
    }
  }
  // Latin stays in the body font inside a Japanese sentence, and kana go to
  // the CJK face.
  EXPECT_EQ(fonts().faceFor("Trebuchet MS", U'I'), 0);
  EXPECT_GT(fonts().faceFor("Trebuchet MS", U'絞'), 0);
  EXPECT_EQ(fonts().faceFor("Trebuchet MS", U'Д'), 0);
}

TEST_F(TextLayoutTest, JapaneseNeverStartsALineWithClosingPunctuation) {
  std::string text =
      "絞りを開けると、背景がぼけます。シャッタースピードを速くすると、動きが止まります。ISO感度を上げると、"
      "暗い場所でも撮れます。";
  // Each width moves the breaks to other characters, which gives the marks many chances to fall at
  // the edge of a line; a single width could pass by luck.
  for (int width = 120; width <= 400; width += 7) {
    SCOPED_TRACE(width);
    auto ls = lines(text, width, "ja");
    ASSERT_GT(ls.size(), 1u);
    for (const auto& l : ls) {
      // The long vowel mark and small kana may not start a line either. rfind with position 0
      // looks only at the beginning of the line.
      for (const char* nonStarter : {"、", "。", "ー", "ッ", "ャ", "ョ"})
        EXPECT_NE(l.rfind(nonStarter, 0), 0u) << l;
    }
  }
}

TEST_F(TextLayoutTest, ChineseAndJapaneseKeepANumberWithTheUnitAfterIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"30 fps时用1/60秒，60 fps时用1/125秒。这样运动会呈现自然的模糊。", "zh"},
      {"シャッタースピードは1/125秒、焦点距離は50mm相当です。", "ja"},
  };
  for (const auto& [text, lang] : cases) {
    fonts().setLanguage(lang);
    // Widths where the number and its unit fit on a line together.
    for (int width = 150; width <= 400; width += 5) {
      auto ls = lines(text, width, lang);
      for (size_t k = 0; k + 1 < ls.size(); ++k) {
        // A line ending in a digit means that a number was cut off from its unit, such as 1/60
        // from 秒. One byte is enough to tell, since no byte of a multi-byte UTF-8 character is an
        // ASCII digit. The loop leaves out the last line, which has no break after it.
        const char last = ls[k].back();
        EXPECT_FALSE(last >= '0' && last <= '9')
            << lang << " " << width << ": " << ls[k] << " | " << ls[k + 1];
      }
    }
  }
  fonts().setLanguage("en");
}

TEST_F(TextLayoutTest, LatinAndCyrillicBreakAtSpacesOnly) {
  struct Case {
    const char* text;
    const char* lang;
  };
  const Case cases[] = {
      {"A wide aperture gives a shallow depth of field and a soft background.", "en"},
      {"Широкая диафрагма даёт малую глубину резкости и мягкий фон.", "ru"},
  };
  for (const auto& c : cases) {
    auto ls = lines(c.text, 200, c.lang);
    ASSERT_GT(ls.size(), 2u);
    std::string joined;
    for (const auto& l : ls) {
      // The blank at a break stays at the end of the line before it, so no line starts indented
      // and the joined lines give the text back byte for byte.
      EXPECT_NE(l.front(), ' ');
      joined += l;
    }
    EXPECT_EQ(joined, c.text);  // nothing lost, every break at a blank
    for (size_t k = 0; k + 1 < ls.size(); ++k) EXPECT_EQ(ls[k].back(), ' ') << ls[k];
  }
}

TEST_F(TextLayoutTest, KoreanBreaksBetweenWordsAndMixedTextKeepsWords) {
  auto ls = lines("조리개를 열면 배경이 흐려지고 ISO를 낮출 수 있습니다.", 150, "ko");
  ASSERT_GT(ls.size(), 1u);
  for (size_t k = 0; k + 1 < ls.size(); ++k) EXPECT_EQ(ls[k].back(), ' ') << ls[k];
  // A Latin token inside Japanese text stays whole.
  for (int width = 60; width <= 200; width += 10) {
    auto mixed = lines("絞りはf/2.8で、ISOは100にします。", width, "ja");
    int holding = 0;
    // Counts the lines that hold the whole token. Split across two lines it would be found in
    // neither, and the count would be 0.
    for (const auto& l : mixed) holding += l.find("f/2.8") != std::string::npos;
    EXPECT_EQ(holding, 1) << width;
  }
}

TEST_F(TextLayoutTest, WrappedLinesFitTheBoxAndHardBreaksCount) {
  fonts().setLanguage("en");
  TextLayout l = fonts().layout("Trebuchet MS", 24, "One\nTwo three four five six seven eight nine ten", 150);
  ASSERT_GE(l.lines.size(), 3u);
  for (const auto& line : l.lines) EXPECT_LE(line.width, 150);
  EXPECT_EQ(l.lines[0].runs[0].text, "One");
  // A word longer than the box is cut rather than overflowing.
  TextLayout longWord = fonts().layout("Trebuchet MS", 24, "Supercalifragilisticexpialidocious", 100);
  // With no blank to break at, the word has to be split between letters: fitting the width comes
  // before keeping a word whole.
  EXPECT_GT(longWord.lines.size(), 1u);
  for (const auto& line : longWord.lines) EXPECT_LE(line.width, 100);
}

TEST(Driver, PrintsInTheDocumentedFormats) {
  HeadlessApp app;
  Engine& e = app.engine();
  Probes probes;
  class Texts : public Scene {
   public:
    void create(Engine&, Group& view, const Value&) override {
      view.add<TextObject>("Shown \"quoted\"", "Trebuchet MS", 20)->setPosition(100, 100);
      // Neither this text nor the one placed at x = 2000 may appear in the output below, since the
      // driver reports only texts that can be seen.
      auto* hidden = view.add<TextObject>("Hidden", "Trebuchet MS", 20);
      hidden->visible = false;
      view.add<TextObject>("Off screen", "Trebuchet MS", 20)->setPosition(2000, 100);
      view.add<ImageObject>("images/none.png", 10, 10);
    }
  };
  e.scenes().registerScene("texts", [] { return std::make_unique<Texts>(); });
  std::string out = app.run(
      "goto texts\n"
      "print scene\n"
      "print texts\n"
      "print images\n"
      "print alert\n"
      "key volumeDown\n"
      "print volume\n"
      "print file nothing.dat\n"
      "bogus command\n");
  EXPECT_EQ(out,
            "scene: texts\n"
            "text: \"Shown \\\"quoted\\\"\"\n"
            "image: images/none.png\n"
            "alert: none\n"
            "volume: 1\n"
            "file: nothing.dat: missing\n");
  // The unknown command is reported among the errors with its place in the script, here the ninth
  // line, and leaves the normal output untouched.
  EXPECT_NE(app.errors().find("line 9"), std::string::npos);
}

TEST(Driver, AlertIsAnsweredFromTheScriptAndNeverBlocksTimers) {
  HeadlessApp app;
  Engine& e = app.engine();
  int answer = -1, ticks = 0;
  // The answer is the button's number counted from 1, so the script's alert 2 means No; −1 marks
  // that no answer has come yet.
  e.alerts().show("Exit App?", "Do you want to exit the app?", {"Yes", "No"}, [&](int b) { answer = b; });
  e.scheduler().timer(
      100, [&] { ++ticks; }, 0);
  EXPECT_EQ(app.run("print alert\nwait 1000\nalert 2\nprint alert\n"),
            "alert: Exit App? | Do you want to exit the app? | Yes | No\nalert: none\n");
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(ticks, 10);
}

TEST(Snapshot, WrappedMultilingualTextIsDrawn) {
  HeadlessApp app({.width = 1136, .height = 640});
  Engine& e = app.engine();
  auto* t = e.stage().sceneLayer().add<TextObject>(
      "絞り、シャッタースピード、ISO感度の三つで写真の明るさが決まります。Aperture!", "Trebuchet MS", 28, 400,
      300);
  t->setPosition(100, 100);
  lumenary::testing::TempDir dir;
  std::string file = dir.path() + "/shot.png";
  ASSERT_TRUE(e.snapshot(file));
  SDL_Surface* s = decodePictureFile(file);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1136);
  // The conversion fixes the byte order to red, green, blue, alpha whatever format the file was
  // decoded to, so the first byte of each four is red. Rows are stepped by pitch, which can be
  // larger than 4 × w.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  int lit = 0;
  auto* px = static_cast<Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (px[y * rgba->pitch + x * 4] > 128) ++lit;
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  EXPECT_GT(lit, 2000) << "the text did not reach the picture";
  EXPECT_GT(t->measuredHeight, 60);  // wrapped onto several lines
  EXPECT_LE(t->measuredWidth, 400);
}

}  // namespace

namespace {
TEST(ImageSheets, FramesAreCutInReadingOrderAndOutOfRangeIsIgnored) {
  ImageSheet sheet = ImageSheet::grid("images/onoff.png", 100, 50, 2, 5);
  ASSERT_EQ(sheet.frames.size(), 5u);
  ImageObject img("images/other.png", 50, 25);
  img.setFrame(sheet, 4);
  EXPECT_EQ(img.file(), "images/onoff.png");
  EXPECT_EQ(img.frame(), 4);
  // Frames count from 1. Frame 4 in two columns is the second of the second row, so with frames of
  // 100 × 50 its source starts at (100, 50). Frames 6 and 0 below lie just outside 1 to 5 and
  // change nothing.
  EXPECT_FLOAT_EQ(img.source.x, 100);
  EXPECT_FLOAT_EQ(img.source.y, 50);
  img.setFrame(sheet, 6);
  img.setFrame(sheet, 0);
  EXPECT_EQ(img.frame(), 4);
}
}  // namespace

// A picture name resolves to the learner's language before the common file,
// and to the 2x file only on a dense screen; a strange language code never
// becomes part of a path.
TEST(PictureFiles, LanguageAndDensityVariantsInOrder) {
  const std::set<std::string> have = {"images/a.png", "images/a@2x.png", "images/ja/a.png", "images/b.jpg"};
  auto exists = [&](const std::string& f) { return have.count(f) > 0; };
  struct Case {
    std::string file, lang;
    float scale;
    std::string want;
  } cases[] = {
      {"images/a.png", "ja", 1.f, "images/ja/a.png"}, {"images/a.png", "ja", 2.f, "images/ja/a.png"},
      {"images/a.png", "ru", 2.f, "images/a@2x.png"}, {"images/a.png", "ru", 1.5f, "images/a.png"},
      {"images/b.jpg", "ja", 3.f, "images/b.jpg"},    {"images/missing.png", "ja", 2.f, "images/missing.png"},
      {"images/a.png", "../x", 1.f, "images/a.png"},  {"images/a.png", "", 1.f, "images/a.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resolvePictureFile(c.file, c.lang, c.scale, exists), c.want)
        << c.file << " " << c.lang << " " << c.scale;
  EXPECT_EQ(
      pictureCandidates("images/x.png", "de", 2.f),
      (std::vector<std::string>{"images/de/x@2x.png", "images/de/x.png", "images/x@2x.png", "images/x.png"}));
}

namespace {
// The colour at a point of a snapshot.
std::array<int, 3> snapshotColour(Engine& e, int x, int y) {
  lumenary::testing::TempDir dir;
  const std::string file = dir.path() + "/shot.png";
  // No real colour equals this, so a failed snapshot fails the caller's comparison instead of
  // passing for black.
  if (!e.snapshot(file)) return {-1, -1, -1};
  SDL_Surface* s = decodePictureFile(file);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  std::array<int, 3> c{px[0], px[1], px[2]};
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return c;
}

// A picture the app computes is drawn stretched to its size, and drawn anew
// after every change of its pixels, never from a stale copy.
TEST(PixelImages, NewPixelsReplaceTheOldOnScreen) {
  HeadlessApp app;
  Engine& e = app.engine();
  auto* image = e.stage().sceneLayer().add<PixelImage>(200, 100);
  image->setPosition(100, 100);
  // A pixel is a word of alpha, red, green and blue from the top byte down, so 0xffff0000 is
  // opaque red. The second call keeps the size of 4 × 2, the case in which an old texture could be
  // shown again by mistake.
  image->setPixels(std::vector<std::uint32_t>(4 * 2, 0xffff0000u), 4, 2);
  EXPECT_EQ(snapshotColour(e, 150, 150), (std::array<int, 3>{255, 0, 0}));
  image->setPixels(std::vector<std::uint32_t>(4 * 2, 0xff0000ffu), 4, 2);
  EXPECT_TRUE(e.stage().dirty());
  EXPECT_EQ(snapshotColour(e, 150, 150), (std::array<int, 3>{0, 0, 255}));
  // A new size makes a new texture.
  image->setPixels(std::vector<std::uint32_t>(8 * 8, 0xff00ff00u), 8, 8);
  // This point lies near the lower right corner of the 200 × 100 box, so it also shows that the 8
  // × 8 pixels are stretched over all of it.
  EXPECT_EQ(snapshotColour(e, 290, 190), (std::array<int, 3>{0, 255, 0}));
  // Pixels that do not fill the size they claim are refused.
  image->setPixels(std::vector<std::uint32_t>(3, 0xffffffffu), 8, 8);
  // Three pixels came for a claimed 64. Taking them would mean reading past the end of the vector,
  // so the call leaves both size and picture as they were.
  EXPECT_EQ(image->pixelWidth(), 8);
  EXPECT_EQ(snapshotColour(e, 290, 190), (std::array<int, 3>{0, 255, 0}));
}
}  // namespace
