// The depth-of-field calculator and its numeric keypad: the arithmetic worked
// by hand, the keypad's input rules and its one completion event, the stored
// inputs across visits and a damaged "stat.dat".
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "numkeypad.h"
#include "tools/dof_math.h"
#include "tools/dof_state.h"

namespace lumenary::testing {
namespace {

using namespace scenes::dof;
using engine::Engine;
using engine::TouchPhase;

void tap(Engine& e, float x, float y) {
  e.touch(TouchPhase::Began, x, y);
  e.advance(50);
  e.touch(TouchPhase::Ended, x, y);
  e.advance(20);
}

void tap(Engine& e, engine::Point p) { tap(e, p.x, p.y); }

// Drags a list slowly and holds still before lifting, so it does not fling.
void drag(Engine& e, float x, float fromY, float toY) {
  e.touch(TouchPhase::Began, x, fromY);
  // From 500 to 200 this gives 15 moves of 20, the last exactly at 200. Callers use distances that
  // divide by 20; with others the moves would stop short of toY.
  const float step = toY < fromY ? -20.f : 20.f;
  for (float y = fromY + step; (step < 0 ? y >= toY : y <= toY); y += step) {
    e.touch(TouchPhase::Moved, x, y);
    e.advance(16);
  }
  e.advance(300);
  e.touch(TouchPhase::Ended, x, toY);
  e.advance(1000);
}

// ---- Arithmetic ---------------------------------------------------------------

struct DofCase {
  const char* what;
  // Holds distance, crop factor, focal length in mm, f-number and unit, in that order. The
  // distance counts in the given unit, so 3 in feet is 914.4 mm. The circle of confusion is 0.03
  // mm divided by the crop factor.
  DofInput in;
  const char* hyper;
  const char* half;
  const char* nearLine;
  const char* farLine;
  const char* dofLine;
};

// With c the circle of confusion, N the f-number, f the focal length and s the distance in mm, k =
// c × N × (s − f) / f². The near limit is s / (1 + k) and the far limit s / (1 − k), both shown in
// the chosen unit.
TEST(DofMath, ResultLinesWorkedByHand) {
  const DofCase cases[] = {
      // H = 50² / (8 × 0.03) + 50 = 10466.7 mm; at 5 m k = 0.4752.
      {"50 mm f/8 at 5 m",
       {5, 1, 50, 8, kMeter},
       "Hyperfocal=10.47 m",
       "Near Limit=5.24 m",
       "Near Limit= 3.39 m",
       "Far Limit= 9.53 m",
       "DoF= 6.14 m"},
      {"defaults",
       {10, 1.6, 18, 2.8, kMeter},
       "Hyperfocal=6.19 m",
       "Near Limit=3.10 m",
       "Near Limit= 3.82 m",
       "Far Limit= infinity",
       "DoF= infinity"},
      {"full frame 50 mm f/4 at 3 m",
       {3, 1, 50, 4, kMeter},
       "Hyperfocal=20.88 m",
       "Near Limit=10.44 m",
       "Near Limit= 2.63 m",
       "Far Limit= 3.49 m",
       "DoF= 0.86 m"},
      {"the same in feet",
       {3, 1, 50, 4, kFeet},
       "Hyperfocal=68.51 ft.",
       "Near Limit=34.26 ft.",
       "Near Limit= 2.88 ft.",
       "Far Limit= 3.13 ft.",
       "DoF= 0.25 ft."},
      {"very close",
       {0.1, 1, 50, 1, kMeter},
       "Hyperfocal=83.38 m",
       "Near Limit=41.69 m",
       "Near Limit= 0.1 m",
       "Far Limit= 0.1 m",
       "DoF= 0 m"},
      // k = 0.03 × (10⁶ − 1200) / 1200² = 0.020808: far of 1000 of the unit,
      // but short of H, so a number.
      {"1200 mm at 1000 m",
       {1000, 1, 1200, 1, kMeter},
       "Hyperfocal=48001.2 m",
       "Near Limit=24000.60 m",
       "Near Limit= 979.62 m",
       "Far Limit= 1021.25 m",
       "DoF= 41.63 m"},
      {"custom CoC 0.015",
       {3, 0.03 / 0.015, 50, 4, kMeter},
       "Hyperfocal=41.72 m",
       "Near Limit=20.86 m",
       "Near Limit= 2.8 m",
       "Far Limit= 3.23 m",
       "DoF= 0.43 m"},
      {"beyond H",
       {20, 1, 50, 8, kMeter},
       "Hyperfocal=10.47 m",
       "Near Limit=5.24 m",
       "Near Limit= 6.86 m",
       "Far Limit= infinity",
       "DoF= infinity"},
  };
  // The expected lines also fix where rounding happens. Half of H comes from the rounded H: the
  // defaults give 6.18943 m, shown as 6.19, and half of that prints as 3.10, where half the exact
  // value would print as 3.09. The depth is likewise the difference of the rounded limits: at 3 m
  // with f/4 it is 3.49 − 2.63 = 0.86, where the exact 3.4949 and 2.6279 would give 0.87.
  for (const DofCase& c : cases) {
    SCOPED_TRACE(c.what);
    DofResult r = computeDof(c.in);
    EXPECT_EQ(r.hyperfocalLine, c.hyper);
    EXPECT_EQ(r.halfHyperfocalLine, c.half);
    EXPECT_EQ(r.nearLine, c.nearLine);
    EXPECT_EQ(r.farLine, c.farLine);
    EXPECT_EQ(r.dofLine, c.dofLine);
  }
}

TEST(DofMath, FarLimitIsInfiniteFromTheHyperfocalDistanceOn) {
  // Exactly at H the plain formula divides by zero; beyond it it turns negative.
  const double h = computeDof({1, 1, 50, 8, kMeter}).hyperfocalMm;
  for (double metres : {h / 1000, h / 1000 * 1.0001, 2 * h / 1000, 1000.0}) {
    DofResult r = computeDof({metres, 1, 50, 8, kMeter});
    EXPECT_TRUE(std::isinf(r.farMm)) << metres;
    EXPECT_TRUE(r.farInfinite);
    EXPECT_EQ(r.dofLine, "DoF= infinity");
    EXPECT_TRUE(std::isfinite(r.nearMm) && r.nearMm > 0);
  }
  // Just short of H the far limit is finite, some 10 km away, and shown.
  DofResult close = computeDof({h / 1000 * 0.999, 1, 50, 8, kMeter});
  // At 0.999 H, k is 0.998995, so 1 − k is about 0.001 and the far limit about a thousand times
  // the distance. A cut-off that reports infinity too early fails here.
  EXPECT_FALSE(close.farInfinite);
  EXPECT_EQ(close.farLine, "Far Limit= 10406.25 m");
  EXPECT_EQ(close.dofLine, "DoF= 10401.02 m");
}

// Nearer than the focal length no lens focuses; the limits would come out
// inverted (near beyond far) or negative with a large circle of confusion.
TEST(DofMath, ASubjectNearerThanTheFocalLengthIsTooClose) {
  struct Case {
    const char* what;
    DofInput in;
    bool tooClose;
  };
  // Distance and focal length are compared in mm, and equal counts as too close: 3 ft. is 914.4 mm
  // and too near for 1000 mm. In the first case k is slightly negative, which would put near
  // beyond far. In the second c is 25 mm and k = −1.22, so 1 + k and with it the near limit would
  // be negative.
  const Case cases[] = {
      {"0.1 m with 1200 mm", {0.1, 1, 1200, 1, kMeter}, true},
      {"0.1 m with 1200 mm, custom CoC 25 mm", {0.1, 0.03 / 25, 1200, 64, kMeter}, true},
      {"at the focal length", {1.2, 1, 1200, 8, kMeter}, true},
      {"3 ft. with 1000 mm", {3, 1, 1000, 4, kFeet}, true},
      {"just beyond it", {1.25, 1, 1200, 8, kMeter}, false},
      {"0.1 m with 50 mm", {0.1, 1, 50, 1, kMeter}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DofResult r = computeDof(c.in);
    EXPECT_EQ(r.tooClose, c.tooClose);
    if (c.tooClose) {
      EXPECT_EQ(r.nearLine, "Near Limit= too close");
      EXPECT_EQ(r.farLine, "Far Limit= too close");
      EXPECT_EQ(r.dofLine, "Closer than the lens can focus");
      // H does not depend on the distance, so it must equal the one for a distance of 10, which
      // even in feet is beyond each focal length used here.
      EXPECT_EQ(r.hyperfocalLine,
                computeDof({10, c.in.cropFactor, c.in.focalMm, c.in.fNumber, c.in.unit}).hyperfocalLine);
    } else {
      EXPECT_GT(r.nearMm, 0);
      EXPECT_LE(r.nearMm, r.farMm);
    }
  }
}

TEST(DofMath, TablesAndFormatting) {
  const auto& d = distances();
  // The state stores a position in this table and not the distance, so moving an entry would
  // change what saved files mean. Position 40, worth 10, is the default.
  EXPECT_EQ(d[0], 0.1);
  EXPECT_EQ(d[12], 3);
  EXPECT_EQ(d[40], 10);
  EXPECT_EQ(d[47], 11.75);
  EXPECT_EQ(d[48], 12);
  EXPECT_EQ(d[74], 25);
  EXPECT_EQ(d[75], 26.5);
  EXPECT_EQ(d[82], 30);
  EXPECT_EQ(d[83], 33);
  EXPECT_EQ(d[89], 57);
  EXPECT_EQ(d[90], 50);
  EXPECT_EQ(d[100], 1000);
  EXPECT_EQ(focalLengths().size(), 26u);
  // The tables count from 0 but the stored choices from 1: the default focal 5 is this 18, and the
  // default aperture 11 is the 2.8 below.
  EXPECT_EQ(focalLengths()[4], "18");
  EXPECT_EQ(apertures().size(), 41u);
  EXPECT_EQ(apertures()[10], 2.8);

  // Sensor 9 is the custom circle of confusion: 0.015 gives the crop factor 0.03 / 0.015 = 2, and
  // dividing 0.03 by that gives the entry back. Sensor 10 computes the same and differs in its
  // label.
  EXPECT_NEAR(cropFactor(4, 0.03), 1.6, 1e-12);
  EXPECT_NEAR(0.03 / cropFactor(9, 0.015), 0.015, 1e-12);
  EXPECT_EQ(cropFactor(9, 0.015), cropFactor(10, 0.015));
  EXPECT_EQ(sensorLabel(9, 0.015), "custom CoC (0.015)\n(circle of confusion)");
  EXPECT_EQ(sensorLabel(10, 0.015), "Change custom CoC");

  EXPECT_EQ(kit::printShortest(3.10), "3.1");
  EXPECT_EQ(kit::printShortest(25.00), "25");
  EXPECT_EQ(kit::printShortest(0.1 + 0.2), "0.3");
  EXPECT_EQ(fixed2(3.1), "3.10");
  EXPECT_EQ(round2(6.18943), 6.19);
}

// ---- Keypad -------------------------------------------------------------------

// A blank scene with a keypad over it and every completion event recorded.
struct KeypadFixture {
  // The listener is added before the keypad is shown, so no event can be missed. It captures this,
  // so the fixture has to stay where it was built.
  explicit KeypadFixture(const Value& params = Value::object()) {
    app.engine().scenes().registerScene("blank", [] { return std::make_unique<BlankScene>(); });
    app.engine().scenes().gotoScene("blank");
    app.engine().advance(20);
    app.engine().events().listen(kit::kNumKeyPadEvent, [this](const Value& v) { events.push_back(v); });
    pad = kit::showNumKeyPad(app.engine(), params);
    alive = pad->lifeToken();
    app.engine().advance(20);
  }
  Engine& engine() { return app.engine(); }
  void type(const std::string& keys) {
    // The keypad is asked for the place of every key, so it must still exist each time: only the
    // last key typed may reach maxChars and close it.
    for (char k : keys) tap(engine(), pad->keyCentre(k));
  }
  // The token is checked first, because pad must not be followed once it has expired.
  bool open() const { return !alive.expired() && pad->parent(); }
  StartedApp app;
  kit::NumKeyPad* pad = nullptr;
  std::weak_ptr<void> alive;
  std::vector<Value> events;
};

TEST(NumKeyPad, InitialValue) {
  struct Case {
    Value params;
    const char* entry;
  };
  // Zero and text that is no number count as nothing entered. A number and the same number as text
  // both start in shortest form, without trailing zeros.
  const Case cases[] = {{Value::object(), ""},
                        {{{"inValue", 0}}, ""},
                        {{{"inValue", "abc"}}, ""},
                        {{{"inValue", 2.50}}, "2.5"},
                        {{{"inValue", "2.50"}}, "2.5"}};
  for (const Case& c : cases) {
    KeypadFixture f(c.params);
    EXPECT_EQ(f.pad->entry(), c.entry) << c.params.dump();
  }
}

TEST(NumKeyPad, OkSendsTheEntryInShortestForm) {
  struct Case {
    const char* keys;
    const char* sent;
  };
  // D is the delete key: 12D3 leaves 13, and on an empty entry it changes nothing. 1.2.3 is no
  // number and is sent as typed, so a listener has to cope with text it cannot parse and with an
  // empty value.
  const Case cases[] = {{"007", "7"},   {"0.50", "0.5"}, {"5.", "5"},       {"", ""},
                        {"12D3", "13"}, {"D", ""},       {"1.2.3", "1.2.3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KeypadFixture f;
    f.type(c.keys);
    EXPECT_TRUE(f.events.empty());
    tap(f.engine(), f.pad->okCentre());
    ASSERT_EQ(f.events.size(), 1u);
    ASSERT_TRUE(f.events[0].contains("value"));
    EXPECT_EQ(f.events[0]["value"], c.sent);
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.engine().stage().overlayLayer().numChildren(), 0u);
  }
}

TEST(NumKeyPad, CancelSendsNoValueAndDeleteNeverFinishes) {
  KeypadFixture f(Value{{"inValue", 42}});
  f.type("DDD");
  EXPECT_EQ(f.pad->entry(), "");
  EXPECT_TRUE(f.events.empty());
  tap(f.engine(), f.pad->cancelCentre());
  ASSERT_EQ(f.events.size(), 1u);
  // The missing value is how a listener tells Cancel from OK, since OK on an empty entry still
  // sends a value, the empty string.
  EXPECT_FALSE(f.events[0].contains("value"));
  EXPECT_FALSE(f.open());
  // Every key and the cancel played the tap.
  EXPECT_EQ(f.engine().device().soundsPlayed, std::vector<std::string>(4, "tap.caf"));
}

TEST(NumKeyPad, ReachingMaxCharsFinishesWithTheLastCharacter) {
  KeypadFixture f(Value{{"maxChars", 7}});
  f.type("123456");
  EXPECT_TRUE(f.events.empty());
  // Typed apart from the rest so that the check above proves six characters too few. This tap
  // closes the keypad, so nothing more may be typed.
  f.type("7");
  ASSERT_EQ(f.events.size(), 1u);
  EXPECT_EQ(f.events[0]["value"], "1234567");
  EXPECT_FALSE(f.open());
  // The finishing key taps twice: once as a key, once as OK.
  EXPECT_EQ(f.engine().device().soundsPlayed.size(), 8u);
}

TEST(NumKeyPad, WithoutDotAndOverTheScene) {
  bool sceneTouched = false;
  KeypadFixture f(Value{{"showDot", false}, {"left", 100}, {"top", 80}});
  // Something of the scene beneath that would like a touch.
  auto* under = f.engine().scenes().currentView()->add<engine::RectObject>(960, 640);
  under->onTouch([&](engine::DisplayObject&, const engine::TouchEvent&) { return sceneTouched = true; });
  EXPECT_FALSE(f.pad->hasDot());
  tap(f.engine(), f.pad->keyCentre('.'));  // the empty place on the panel
  tap(f.engine(), 800, 300);               // outside the panel
  EXPECT_EQ(f.pad->entry(), "");
  EXPECT_FALSE(sceneTouched);
  EXPECT_TRUE(f.engine().device().soundsPlayed.empty());
  EXPECT_EQ(f.pad->keyCentre('7').x, 150);
  EXPECT_EQ(f.pad->keyCentre('7').y, 135);
}

// ---- Stored state -------------------------------------------------------------

TEST(DofState, RoundTripAndDamagedElements) {
  // Position counts from 0, the other choices from 1. Focal 26 and aperture 41 are the last
  // entries of their tables, so an upper bound one too small would show.
  DofState s{.sensor = 9,
             .focal = 26,
             .aperture = 41,
             .position = 89,
             .unit = 1,
             .customCoc = 0.015,
             .apertureChosen = true,
             .sensorLabel = sensorLabel(9, 0.015)};
  Value v = toValue(s);
  // Elements 0 to 4 hold the choices in readable form, 5 to 9 the same choices as indices, with
  // the position in both halves, and 10 the custom CoC. A chosen aperture is stored as the number
  // 64, the untouched default as the text 2.8.
  ASSERT_EQ(v.size(), 11u);
  EXPECT_EQ(v[1], "1200");
  EXPECT_EQ(v[2], 64);
  EXPECT_EQ(v[3], v[8]);
  EXPECT_EQ(v[4], "Feet");
  EXPECT_EQ(fromValue(v), s);
  EXPECT_EQ(toValue(DofState{}),
            Value::parse(R"J(["APSC-Canon (x1.6)","18","2.8",40,"Meter",4,5,11,40,2,0.03])J"));

  // Anything but an array is rejected as a whole, whereas an empty array is a state whose elements
  // are all missing and take their defaults.
  EXPECT_FALSE(fromValue(Value::object()));
  EXPECT_EQ(fromValue(Value::array()), DofState{});
  // Each damaged element takes its own default; the good ones stay.
  Value damaged = Value::parse(R"J(["x","y",null,500,"Meter",11,2.5,-3,500,"feet",-1])J");
  EXPECT_EQ(fromValue(damaged), DofState{});
  Value partly = Value::parse(R"J(["Full Frame (35mm)","50","4",12,"Meter",1,11,"x",12,2,0])J");
  std::optional<DofState> p = fromValue(partly);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->sensor, 1);
  EXPECT_EQ(p->focal, 11);
  // The stored index is the text x, so the default 11 applies; the readable 4 in element 2 is not
  // used to recover it. The CoC of 0 is refused too, since the crop factor divides by it.
  EXPECT_EQ(p->aperture, 11);
  EXPECT_EQ(p->position, 12);
  EXPECT_EQ(p->customCoc, 0.03);
  // A label that disagrees with its index follows the index.
  Value mismatch = toValue(DofState{});
  mismatch[0] = "Superzoom (x6)";
  EXPECT_EQ(fromValue(mismatch)->sensorLabel, "APSC-Canon (x1.6)");
}

// ---- The scene ----------------------------------------------------------------

std::vector<std::string> shownTexts(StartedApp& app) {
  std::string out = app.run("print texts");
  std::vector<std::string> lines;
  size_t at = 0;
  while ((at = out.find("text: \"", at)) != std::string::npos) {
    at += 7;
    size_t end = out.find("\"\n", at);
    // at is just past the opening quote and end is the closing one, so this piece includes both
    // quotes and parses as a JSON string, which undoes the escapes. The custom sensor label needs
    // that, as it contains a line break.
    lines.push_back(Value::parse(out.substr(at - 1, end - at + 2)).get<std::string>());
    at = end;
  }
  return lines;
}

// Other tests pick texts by their place here: 0 to 2 are near, far and depth, 3 half of H, 4 H,
// then sensor, focal length, aperture, distance and unit. A text added ahead of these would shift
// them all.
const std::vector<std::string> kDefaultScreen{"Near Limit= 3.82 m",
                                              "Far Limit= infinity",
                                              "DoF= infinity",
                                              "Near Limit=3.10 m",
                                              "Hyperfocal=6.19 m",
                                              "APSC-Canon (x1.6)",
                                              "18 mm",
                                              "f/2.8",
                                              "10",
                                              "Meter"};

TEST(DofScene, FirstVisitAndDamagedFilesShowAndStoreTheDefaults) {
  const std::string defaults = toValue(DofState{}).dump();
  // The last file is an array of the right length with unusable elements. Its 7 in element 8 would
  // be a valid position, but element 3 is null and the distance still comes out as 10.
  for (std::optional<std::string> file : std::vector<std::optional<std::string>>{
           std::nullopt, "not json", "{\"a\":1}", R"J([1,"x",{},null,3,-2,99,0,7,"m","big"])J"}) {
    SCOPED_TRACE(file.value_or("missing"));
    TempDir docs;
    if (file) writeFile(docs.path() + "/stat.dat", *file);
    StartedApp app({.documentsDir = docs.path()});
    app.run("goto dof\nwait 300");
    EXPECT_EQ(shownTexts(app), kDefaultScreen);
    EXPECT_EQ(Value::parse(readFile(docs.path() + "/stat.dat")).dump(), defaults);
    EXPECT_NE(app.run("print events").find("event: DoF calculator"), std::string::npos);
  }
}

// The result lines and the unit in the learner's language, with its decimal
// separator; a line that runs long is drawn smaller, within its room.
TEST(DofScene, ResultsReadInTheLearnersLanguageAndFit) {
  struct Case {
    const char* language;
    std::vector<std::string> lines;  // near, far, depth, half of H, H; then the unit
  };
  const Case cases[] = {
      {"ru",
       {"Ближняя граница: 3,82 м", "Дальняя граница: бесконечность", "ГРИП: бесконечность",
        "Ближняя граница: 3,10 м", "Гиперфокальное расстояние: 6,19 м", "Метры"}},
      {"de",
       {"Nahgrenze: 3,82 m", "Ferngrenze: unendlich", "Schärfentiefe: unendlich", "Nahgrenze: 3,10 m",
        "Hyperfokale Distanz: 6,19 m", "Meter"}},
      {"ja",
       {"近点：3.82 m", "遠点：無限遠", "被写界深度：無限遠", "近点：3.10 m", "過焦点距離：6.19 m",
        "メートル"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TempDir docs;
    StartedApp app({.language = c.language, .documentsDir = docs.path()});
    app.run("goto dof\nwait 300");
    const std::vector<std::string> texts = shownTexts(app);
    ASSERT_GE(texts.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 5),
              std::vector<std::string>(c.lines.begin(), c.lines.begin() + 5));
    EXPECT_EQ(texts[9], c.lines[5]);
  }
  // In every language each line is drawn within its room.
  for (const std::string& code : lumenary::app::languageCodes()) {
    StartedApp app({.language = code});
    app.run("goto dof\nwait 300");
    Engine& e = app.engine();
    e.stage().layoutTexts();
    std::vector<const lumenary::engine::TextObject*> lines;
    // The lambda calls itself, so it needs the named std::function. Result lines are recognised by
    // x = 75, and the walk follows child order, so near, far and depth come first and are held to
    // the narrower room below.
    std::function<void(const lumenary::engine::DisplayObject&)> walk = [&](const auto& node) {
      if (node.kind() == lumenary::engine::NodeKind::Text && node.x == 75)
        lines.push_back(static_cast<const lumenary::engine::TextObject*>(&node));
      if (node.kind() == lumenary::engine::NodeKind::Group)
        for (const auto& c : static_cast<const lumenary::engine::Group&>(node).children()) walk(*c);
    };
    walk(e.stage().root());
    ASSERT_EQ(lines.size(), 5u) << code;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_LE(lines[i]->measuredWidth * lines[i]->xScale, i < 3 ? 315.5f : 460.5f)
          << code << ": " << lines[i]->text();
  }
}

TEST(DofScene, ChoicesAreKeptAcrossVisitsAndRestarts) {
  TempDir docs;
  {
    // The inner block ends this app before the second one starts, so that one can know the choices
    // from stat.dat alone.
    StartedApp app({.documentsDir = docs.path()});
    app.run("goto dof\nwait 300");
    Engine& e = app.engine();
    tap(e, 146, 40);  // sensor list; row 1 is full frame
    tap(e, 140, 120);
    tap(e, 343, 40);  // focal lengths; row 11 is 50 mm, scrolled into view
    drag(e, 343, 500, 200);
    auto texts = shownTexts(app);
    ASSERT_NE(std::find(texts.begin(), texts.end(), "50 mm"), texts.end());
    // Touching the dimming layer closes the list without a choice.
    tap(e, 800, 300);
    EXPECT_EQ(shownTexts(app)[6], "18 mm");
    tap(e, 843, 40);  // units: feet
    tap(e, 843, 110);
    EXPECT_EQ(shownTexts(app)[9], "Feet");
  }
  StartedApp again({.documentsDir = docs.path()});
  again.run("goto dof\nwait 300");
  auto texts = shownTexts(again);
  EXPECT_EQ(texts[5], "Full Frame (35mm)");
  // The stored position means 10 of whichever unit is chosen: going over to feet turns 10 m into
  // 10 ft. and converts nothing.
  EXPECT_EQ(texts[8], "10");
  EXPECT_EQ(texts[9], "Feet");
  // Full frame, 18 mm, f/2.8 at 10 ft.
  EXPECT_EQ(texts[4], computeDof({10, 1, 18, 2.8, kFeet}).hyperfocalLine);
}

// Opens the sensor list, drags it to its end and chooses row 10, which opens
// the keypad over the scene.
kit::NumKeyPad* openCustomKeypad(Engine& e) {
  tap(e, 146, 40);
  drag(e, 140, 500, 100);
  tap(e, 140, 490);
  auto& overlay = e.stage().overlayLayer();
  // Null unless the overlay holds exactly one child and that is a keypad, so taps that miss their
  // row show up here.
  return overlay.numChildren() == 1 ? dynamic_cast<kit::NumKeyPad*>(overlay.child(0)) : nullptr;
}

TEST(DofScene, CustomCircleOfConfusionThroughTheKeypad) {
  struct Case {
    const char* keys;  // empty with cancel = true means Cancel
    bool cancel;
    double coc;
  };
  // An entry of 0 or nothing falls back to 0.03. Cancel keeps the 0.02 set below, which differs
  // from the default so that keeping and resetting can be told apart.
  const Case cases[] = {{"0.015", false, 0.015}, {"0", false, 0.03}, {"", false, 0.03}, {"", true, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.cancel ? " cancel" : ""));
    TempDir docs;
    DofState start;
    start.customCoc = 0.02;
    start.sensor = 1;
    start.sensorLabel = sensorLabel(1, 0.02);
    ASSERT_TRUE(saveState(start, docs.path()));
    StartedApp app({.documentsDir = docs.path()});
    app.run("goto dof\nwait 300");
    Engine& e = app.engine();
    kit::NumKeyPad* pad = openCustomKeypad(e);
    ASSERT_TRUE(pad);
    auto& overlay = e.stage().overlayLayer();
    EXPECT_EQ(pad->maxChars(), 7);
    // Even 0.015 has only five characters, short of the seven that finish the entry, so each case
    // needs its OK or Cancel. After that pad may no longer be used.
    for (char k : std::string(c.keys)) tap(e, pad->keyCentre(k));
    tap(e, c.cancel ? pad->cancelCentre() : pad->okCentre());
    e.advance(200);
    EXPECT_EQ(overlay.numChildren(), 0u);
    EXPECT_EQ(e.events().listenerCount(kit::kNumKeyPadEvent), 0u);

    std::optional<DofState> stored = loadState(docs.path());
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->customCoc, c.coc);
    // Row 10 stays chosen even after Cancel, but the label stored with it is that of row 9, which
    // states the CoC in use; row 10's own label is an instruction and names no sensor.
    EXPECT_EQ(stored->sensor, 10);
    const std::string label = sensorLabel(9, c.coc);
    EXPECT_EQ(Value::parse(readFile(docs.path() + "/stat.dat"))[0], label);
    auto texts = shownTexts(app);
    EXPECT_EQ(texts[5], label);
    EXPECT_EQ(texts[4], computeDof({10, 0.03 / c.coc, 18, 2.8, kMeter}).hyperfocalLine);
  }
}

TEST(DofScene, BackKeyLeavesAndTakesAnOpenKeypadAlong) {
  StartedApp app({.platform = "Android"});
  app.run("goto dof\nwait 300");
  Engine& e = app.engine();
  int events = 0;
  e.events().listen(kit::kNumKeyPadEvent, [&](const Value&) { ++events; });
  ASSERT_TRUE(openCustomKeypad(e));
  e.key({"back", engine::KeyEvent::Phase::Down});
  e.key({"back", engine::KeyEvent::Phase::Up});
  e.advance(100);
  // The keypad hangs in the overlay layer and not in the scene's view, so destroying the view
  // alone would leave it on screen. It goes without a completion event, so code that opens one
  // cannot count on an answer.
  EXPECT_EQ(e.stage().overlayLayer().numChildren(), 0u);
  EXPECT_EQ(events, 0);
  e.advance(500);
  EXPECT_EQ(e.scenes().current(), "startscreen");
}

}  // namespace
}  // namespace lumenary::testing
