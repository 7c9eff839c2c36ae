// The live camera: the camera model's arithmetic against worked values, the
// choices of each mode, the stored settings and the scene's controls.
#include <gtest/gtest.h>

#include <cmath>

#include "app_fixture.h"
#include "controls/segmented_control.h"
#include "handlejson.h"
#include "live_camera.h"
#include "live_photo.h"
#include "tools/camera_source.h"
#include "tools/camera_state.h"
#include "tools/dof_math.h"
#include "translations.h"

namespace {

namespace live = lumenary::photomodel::live;
using live::Light;
using live::Mode;
using live::PhotoRenderer;
using live::Settings;
using lumenary::testing::StartedApp;
using lumenary::testing::TempDir;
namespace camera = lumenary::scenes::camera;

// Indices of marks by their labels, so the cases read as a camera shows them.
template <class Marks>
int at(const Marks& marks, std::string_view label) {
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i] == label) return static_cast<int>(i);
  ADD_FAILURE() << "no mark " << label;
  return 0;
}
int shutter(std::string_view l) { return at(live::shutterMarks(), l); }
int aperture(std::string_view l) { return at(live::apertureMarks(), l); }
int iso(std::string_view l) { return at(live::isoMarks(), l); }

Settings manual(std::string_view t, std::string_view n, std::string_view i, Light light) {
  Settings s;
  s.mode = Mode::Manual;
  s.shutter = shutter(t);
  s.aperture = aperture(n);
  s.iso = iso(i);
  s.light = light;
  return s;
}

TEST(LiveCameraModel, MarksStandForExactThirdStops) {
  EXPECT_DOUBLE_EQ(live::shutterSeconds(shutter("1/125")), 1.0 / 128);
  EXPECT_DOUBLE_EQ(live::shutterSeconds(shutter("30")), 32);
  EXPECT_DOUBLE_EQ(live::shutterSeconds(shutter("1")), 1);
  EXPECT_NEAR(live::fNumber(aperture("5.6")), 5.657, 1e-3);
  EXPECT_DOUBLE_EQ(live::fNumber(aperture("8")), 8);
  EXPECT_NEAR(live::fNumber(aperture("22")), 22.63, 1e-2);
  EXPECT_NEAR(live::isoSpeed(iso("1000")), 1008, 1);
  EXPECT_DOUBLE_EQ(live::isoSpeed(iso("6400")), 6400);
  // Every marked value lies within a sixth of a stop of its exact value.
  for (std::size_t i = 0; i < live::shutterMarks().size(); ++i) {
    const std::string mark{live::shutterMarks()[i]};
    const double marked = mark.starts_with("1/") ? 1.0 / std::stod(mark.substr(2)) : std::stod(mark);
    EXPECT_NEAR(std::log2(marked / live::shutterSeconds(static_cast<int>(i))), 0, 1.0 / 6) << mark;
  }
}

TEST(LiveCameraModel, ExposureOffsetsAreTheLightAgainstTheSettings) {
  struct Case {
    Settings s;
    int thirds;
  };
  const Case cases[] = {
      {manual("1/1000", "5.6", "100", Light::Sun), 0},      // 15 = 5 + 10
      {manual("1/125", "8", "100", Light::Sun), 6},         // 15 - 6 - 7: two stops over
      {manual("1/125", "4", "400", Light::Shade), 9},       // 12 + 2 - 4 - 7
      {manual("1", "2", "6400", Light::Night), 15},         // 1 + 6 - 2 - 0
      {manual("1/30", "2.8", "800", Light::Dusk), -3},      // 4 + 3 - 3 - 5
      {manual("1/60", "5.6", "100", Light::Indoors), -12},  // 7 - 5 - 6: four stops under
      {manual("1/4000", "22", "100", Light::Night), -60},   // 1 - 9 - 12: the darkest corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(live::offsetInThirds(c.s), c.thirds)
        << live::shutterMarks()[c.s.shutter] << " f/" << live::apertureMarks()[c.s.aperture];
    EXPECT_NEAR(live::exposureOffset(c.s) * 3, c.thirds, 1e-9);
  }
  EXPECT_EQ(live::thirdsLabel(4), "+1\u2153");
  EXPECT_EQ(live::thirdsLabel(-2), "\u2212\u2154");
  EXPECT_EQ(live::thirdsLabel(-6), "\u22122");
  EXPECT_EQ(live::thirdsLabel(0), "0");
}

TEST(LiveCameraModel, BlurWidthsFollowTheLensAndTheClock) {
  Settings s = manual("1/30", "2", "100", Light::Sun);
  s.focalMm = 50;
  s.focusM = 1.5;
  // The ball at 2 m/s, 2.2 m away, over 1/32 s: 6.25 cm, projected at
  // 50 / 24 x 600 = 1250 px per unit distance.
  EXPECT_NEAR(PhotoRenderer::motionSmearPx(s, 2.0, 2.2, 600), 2.0 / 32 * 1250 / 2.2, 1e-9);
  EXPECT_NEAR(PhotoRenderer::motionSmearPx(s, 2.0, 2.2, 600), 35.51, 0.01);
  s.shutter = shutter("1/1000");
  EXPECT_NEAR(PhotoRenderer::motionSmearPx(s, 2.0, 2.2, 600), 1.11, 0.01);
  s.shutter = shutter("1");
  EXPECT_NEAR(PhotoRenderer::motionSmearPx(s, 2.0, 2.2, 600), 1136.4, 0.1);
  // The hedge at 7 m: a disc of 25 mm x 5.5 / 7 x 50 / 1450 = 0.677 mm, 16.9 px
  // at 25 px a millimetre, a Gaussian of a quarter of that.
  EXPECT_NEAR(PhotoRenderer::blurSigmaPx(s, 7.0, 600), 4.234, 0.002);
  // At the focus only diffraction is left: 2.44 x 0.55 um x N.
  s.aperture = aperture("8");
  EXPECT_NEAR(PhotoRenderer::blurSigmaPx(s, 1.5, 600), 0.172 * 2.44 * 0.00055 * 8 * 25, 1e-9);
}

TEST(LiveCameraModel, DepthOfFieldIsTheCalculatorsOnAnApsCSensor) {
  struct Case {
    double focal, focus;
    std::string_view n;
  };
  const Case cases[] = {{50, 1.5, "2"}, {18, 1.5, "8"}, {200, 1.5, "4"},
                        {35, 3, "11"},  {18, 5, "22"},  {85, 10, "2.8"}};
  for (const Case& c : cases) {
    Settings s;
    s.focalMm = c.focal;
    s.focusM = c.focus;
    s.aperture = aperture(c.n);
    const auto dof = live::depthOfFieldOf(s);
    const auto calc = lumenary::scenes::dof::computeDof(
        {c.focus, live::kCropFactor, c.focal, live::fNumber(s.aperture), lumenary::scenes::dof::kMeter});
    SCOPED_TRACE(std::to_string(c.focal) + " mm f/" + std::string(c.n));
    EXPECT_NEAR(dof.nearM * 1000, calc.nearMm, 1e-6);
    EXPECT_EQ(dof.farInfinite, std::isinf(calc.farMm));
    if (!dof.farInfinite) {
      EXPECT_NEAR(dof.farM * 1000, calc.farMm, 1e-6);
      // The photo's blur circle is the circle of confusion at both limits.
      EXPECT_NEAR(lumenary::photomodel::blurCircleMm(live::lensOf(s), dof.farM), live::kCocMm, 1e-9);
    }
    EXPECT_NEAR(lumenary::photomodel::blurCircleMm(live::lensOf(s), dof.nearM), live::kCocMm, 1e-9);
  }
}

TEST(LiveCameraModel, FieldOfViewNarrowsWithTheFocalLength) {
  // Across a 24 mm wide sensor: 2 atan(12 / f).
  EXPECT_NEAR(live::angleOfViewOf(18), 67.38, 0.01);
  EXPECT_NEAR(live::angleOfViewOf(50), 27.0, 0.01);
  EXPECT_NEAR(live::angleOfViewOf(200), 6.87, 0.01);
  EXPECT_NEAR(live::handHoldLimitSeconds(200), 1.0 / 300, 1e-12);
}

TEST(LiveCameraModel, SensorNoiseGrowsWithTheGain) {
  // Mid-grey: photon noise over a few electrons at ISO 6400, thousands at 100.
  const double low = live::sensorNoise(0.18, 100), high = live::sensorNoise(0.18, 6400);
  EXPECT_NEAR(low / 0.18, 0.0197, 0.001);
  EXPECT_NEAR(high / 0.18, 0.167, 0.005);
  // Without light only the read noise is left, amplified by the gain.
  EXPECT_NEAR(live::sensorNoise(0, 6400) / live::sensorNoise(0, 100), 64, 1e-9);
}

TEST(LiveCameraModes, EachModePicksWhatTheModeChaptersTeach) {
  struct Case {
    const char* what;
    Settings in;
    std::string_view shutter, aperture;
  };
  const auto with = [](Mode m, Settings s, double focal = 50, bool thirds = true) {
    s.mode = m;
    s.focalMm = focal;
    s.thirds = thirds;
    return s;
  };
  const Case cases[] = {
      {"aperture priority in sun", with(Mode::AperturePriority, manual("1", "5.6", "100", Light::Sun)),
       "1/1000", "5.6"},
      {"aperture priority at night", with(Mode::AperturePriority, manual("1", "2", "100", Light::Night)), "2",
       "2"},
      {"aperture priority out of range", with(Mode::AperturePriority, manual("1", "2", "400", Light::Sun)),
       "1/4000", "2"},
      {"shutter priority in sun", with(Mode::ShutterPriority, manual("1/250", "2", "100", Light::Sun)),
       "1/250", "11"},
      {"shutter priority at dusk, wide open",
       with(Mode::ShutterPriority, manual("1/1000", "8", "100", Light::Dusk)), "1/1000", "2"},
      {"program in sun", with(Mode::Program, manual("1", "2", "100", Light::Sun)), "1/250", "11"},
      {"program at dusk", with(Mode::Program, manual("1", "8", "100", Light::Dusk)), "1/4", "2"},
      // EV 14 with 8.2 of it for the shutter's hand-holding limit of 1/300 s:
      // f/5.6 plus half of the 0.8 stop left over.
      {"program at 200 mm in shade", with(Mode::Program, manual("1", "8", "400", Light::Shade), 200), "1/400",
       "6.3"},
      {"program in whole stops", with(Mode::Program, manual("1", "2", "100", Light::Shade), 50, false),
       "1/125", "5.6"},
      {"manual keeps both", with(Mode::Manual, manual("1/8", "16", "100", Light::Sun)), "1/8", "16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Settings out = live::applyMode(c.in);
    EXPECT_EQ(live::shutterMarks()[out.shutter], c.shutter);
    EXPECT_EQ(live::apertureMarks()[out.aperture], c.aperture);
    EXPECT_EQ(out.iso, c.in.iso);
  }
  // In range, the automatic modes always reach the meter's exposure.
  for (Mode m : {Mode::AperturePriority, Mode::ShutterPriority, Mode::Program}) {
    Settings s = manual("1/60", "5.6", "400", Light::Shade);
    s.mode = m;
    EXPECT_EQ(live::offsetInThirds(live::applyMode(s)), 0) << static_cast<int>(m);
  }
  // Program holds the shutter at the hand-holding limit for as long as the
  // aperture can open.
  Settings dim = manual("1", "8", "800", Light::Indoors);
  dim.mode = Mode::Program;
  dim.focalMm = 100;
  const Settings chosen = live::applyMode(dim);
  EXPECT_FALSE(live::shakeLikely(chosen));
  EXPECT_EQ(live::offsetInThirds(chosen), 0);
}

TEST(LiveCameraSettings, StoredSettingsRoundTripAndDamageTakesDefaults) {
  Settings s = manual("1/30", "2.8", "1600", Light::Dusk);
  s.focalMm = 135;
  s.focusM = 3.2;
  s.thirds = false;
  s.shutter = shutter("1/30");
  s.aperture = aperture("2.8");
  EXPECT_EQ(camera::fromValue(camera::toValue(s)), s);

  const Settings defaults = live::applyMode(Settings{});
  struct Case {
    const char* text;
    Settings expected;
  };
  Settings onlyIsoKept = defaults;
  onlyIsoKept.iso = iso("800");
  onlyIsoKept = live::applyMode(onlyIsoKept);
  const Case cases[] = {
      {"not json {", defaults},
      {"[1, 2, 3]", defaults},
      {R"({"mode": "X", "shutter": "1/7", "aperture": 5.6, "iso": "800", "focalMm": 500,
           "focusM": -1, "light": "moon", "thirds": "yes"})",
       onlyIsoKept},
  };
  for (const Case& c : cases) {
    TempDir dir;
    lumenary::testing::writeFile(dir.path() + "/camera.dat", c.text);
    EXPECT_EQ(camera::loadSettings(dir.path()), c.expected) << c.text;
  }
  TempDir dir;
  ASSERT_TRUE(camera::saveSettings(s, dir.path()));
  EXPECT_EQ(camera::loadSettings(dir.path()), s);
}

TEST(LiveCameraSettings, WholeStopDialsHoldOnlyWholeStops) {
  Settings s = manual("1/40", "6.3", "500", Light::Sun);
  s.thirds = false;
  const Settings c = live::clamp(s);
  EXPECT_EQ(live::shutterMarks()[c.shutter], "1/30");
  EXPECT_EQ(live::apertureMarks()[c.aperture], "5.6");
  EXPECT_EQ(live::isoMarks()[c.iso], "400");
}

TEST(LiveCameraTips, TheTipSaysWhatTheChangeDid) {
  const auto text = [](int n) { return lumenary::app::settings().translations.get("en", "camera", n); };
  StartedApp app;  // loads the string tables
  Settings before = manual("1/125", "5.6", "100", Light::Sun);
  Settings after = before;
  after.aperture = aperture("2.8");
  EXPECT_EQ(camera::tipFor(before, after, text),
            "Opening to f/2.8 let in 2\u00a0EV more light; the background is softer.");
  before.mode = after.mode = Mode::AperturePriority;
  after.shutter = shutter("1/500");
  EXPECT_EQ(camera::tipFor(before, after, text),
            "Opening to f/2.8 let in 2\u00a0EV more light; the background is softer. "
            "The camera set 1/500\u00a0s to keep the exposure.");
  Settings slower = before;
  slower.mode = Mode::Manual;
  Settings slow = slower;
  slow.shutter = shutter("1/100");
  EXPECT_EQ(camera::tipFor(slower, slow, text),
            "At 1/100\u00a0s the shutter stays open longer (\u2153\u00a0EV more light): the rolling ball smears.");
}

// Distances and focal lengths are written as each language writes measured
// numbers (its decimal separator and unit words); shutter speeds and
// f-numbers keep the camera's marks, the seconds in the language's word.
TEST(LiveCameraTips, NumbersAreWrittenTheLanguagesWay) {
  StartedApp app;
  struct Case {
    const char* language;
    const char* distance;  // 1.41 m
    const char* fine;      // 0.845 m, to the millimetre
    const char* far;       // 12.4 m, whole metres
    const char* focal;     // 50 mm
    const char* speed;     // 0.8 s: the camera's mark, the language's unit
  };
  const Case cases[] = {
      {"en", "1.41\u00a0m", "0.845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"de", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"es", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"fi", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"fr", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"id", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"it", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"ja", "1.41\u00a0m", "0.845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u79d2"},
      {"ko", "1.41\u00a0m", "0.845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\ucd08"},
      {"ms", "1.41\u00a0m", "0.845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"no", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"pt", "1,41\u00a0m", "0,845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u00a0s"},
      {"ru", "1,41\u00a0\u043c", "0,845\u00a0\u043c", "12\u00a0\u043c", "50\u00a0\u043c\u043c", "0.8\u00a0\u0441"},
      {"zh", "1.41\u00a0m", "0.845\u00a0m", "12\u00a0m", "50\u00a0mm", "0.8\u79d2"},
  };
  ASSERT_EQ(std::size(cases), lumenary::app::languageCodes().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const auto text = [&](int n) {
      return lumenary::app::settings().translations.get(c.language, "camera", n);
    };
    const camera::NumberWords words = camera::numberWords(text);
    EXPECT_EQ(camera::distanceLabel(1.41, words), c.distance);
    EXPECT_EQ(camera::distanceLabel(0.845, words, true), c.fine);
    EXPECT_EQ(camera::distanceLabel(12.4, words), c.far);
    EXPECT_EQ(camera::distanceLabel(2.0, words), std::string("2") + (c.far + 2));  // no "2.00"
    EXPECT_EQ(camera::focalLabel(50, words), c.focal);
    EXPECT_EQ(camera::shutterLabel(shutter("0.8"), words), c.speed);
    EXPECT_EQ(camera::distanceLabel(live::kFarFocusM, words), "\u221e");

    // The tips write them the same way, and leave the camera's marks alone.
    Settings before = manual("1/125", "5.6", "100", Light::Sun), after = before;
    after.focusM = 1.41;
    EXPECT_NE(camera::tipFor(before, after, text).find(c.distance), std::string::npos);
    after = before;
    after.aperture = aperture("2.8");
    EXPECT_NE(camera::tipFor(before, after, text).find("f/2.8"), std::string::npos);
    after = before;
    after.shutter = shutter("0.8");
    EXPECT_NE(camera::tipFor(before, after, text).find(c.speed), std::string::npos);
  }
}

// The scene through the script driver: each control changes the readouts,
// the settings are kept, and home returns where the learner came from.
TEST(LiveCameraScene, ControlsChangeTheReadoutsAndAreKept) {
  StartedApp app({.platform = "Android"});
  const std::string docs = app.app.documentsDir();
  std::string out = app.run("goto camera {\"from\": \"exptrg2\"}\nwait 50\nprint texts\n");
  EXPECT_NE(out.find("text: \"1/1000\u00a0s (auto)\""), std::string::npos) << out;
  EXPECT_NE(out.find("text: \"Meter: correct exposure\""), std::string::npos);

  // Manual, then the aperture slider to f/2.8: two stops over.
  out = app.run("tap 55 565\nwait 50\ntap 887 309\nwait 50\nprint texts\n");
  EXPECT_NE(out.find("text: \"f/2.8\""), std::string::npos) << out;
  EXPECT_NE(out.find("text: \"Meter: overexposed by 2\u00a0EV\""), std::string::npos);
  EXPECT_NE(out.find("Opening to f/2.8 let in 2\u00a0EV more light"), std::string::npos);
  EXPECT_NE(out.find("text: \"1/1000   F2.8   ISO 100\""), std::string::npos);

  // A drag on the ISO slider previews and keeps the last place on release.
  out = app.run("down 654 371\nmove 760 371\nmove 926 371\nup 926 371\nwait 50\nprint texts\n");
  EXPECT_NE(out.find("text: \"ISO 6400\""), std::string::npos) << out;
  EXPECT_NE(out.find("amplifies the signal by"), std::string::npos);

  // Tapping the lavender pot focuses at its distance.
  out = app.run("tap 125 300\nwait 50\nprint texts\n");
  EXPECT_NE(out.find("text: \"2.7\u00a0m\""), std::string::npos) << out;
  EXPECT_NE(out.find("Focused at 2.7\u00a0m"), std::string::npos);

  const Settings kept = camera::loadSettings(docs);
  EXPECT_EQ(kept.mode, Mode::Manual);
  EXPECT_EQ(live::apertureMarks()[kept.aperture], "2.8");
  EXPECT_EQ(live::isoMarks()[kept.iso], "6400");
  EXPECT_DOUBLE_EQ(kept.focusM, 2.7);

  // The back key returns to the scene it came from; a new visit starts
  // where the learner left it.
  out = app.run("key back\nwait 600\nprint scene\ngoto camera\nwait 50\nprint texts\n");
  EXPECT_NE(out.find("scene: exptrg2"), std::string::npos) << out;
  EXPECT_NE(out.find("text: \"1/1000   F2.8   ISO 6400\""), std::string::npos) << out;
  out = app.run("tap 910 590\nwait 600\nprint scene\n");
  EXPECT_NE(out.find("scene: startscreen"), std::string::npos) << out;
}

TEST(LiveCameraScene, IsReachedFromTheStartScreenTheTriangleAndTheChapterEnds) {
  StartedApp app;
  EXPECT_NE(app.run("goto startscreen\nwait 50\ntap 410 380\nwait 50\nprint scene\n").find("scene: camera"),
            std::string::npos);
  EXPECT_NE(app.run("goto exptrg2\nwait 50\ntap 826 590\nwait 600\nprint scene\n").find("scene: camera"),
            std::string::npos);
  for (const char* end : {"aperture4", "shutter4", "iso2", "focal6"}) {
    const std::string out =
        app.run(std::string("goto ") + end +
                "\nwait 50\ntap 600 566\nwait 600\nprint scene\ntap 910 590\nwait 600\nprint scene\n");
    EXPECT_EQ(out, std::string("scene: camera\nscene: ") + end + "\n") << end;
  }
}

void eachText(lumenary::engine::DisplayObject& node,
              const std::function<void(lumenary::engine::TextObject&)>& fn) {
  using lumenary::engine::NodeKind;
  if (node.kind() == NodeKind::Text) fn(static_cast<lumenary::engine::TextObject&>(node));
  if (node.kind() == NodeKind::Group)
    for (const auto& c : static_cast<lumenary::engine::Group&>(node).children()) eachText(*c, fn);
}

TEST(LiveCameraScene, TheLabelsFitTheirPlacesInEveryLanguage) {
  for (const std::string& code : lumenary::app::languageCodes()) {
    StartedApp app({.language = code});
    // The longest texts: a mode's explanation, and the shake warning.
    app.run("goto camera\nwait 50\ntap 265 565\nwait 50\ntap 819 618\nwait 50\n");
    lumenary::engine::Engine& e = app.engine();
    e.stage().layoutTexts();
    eachText(e.stage().root(), [&](lumenary::engine::TextObject& t) {
      SCOPED_TRACE(code + ": " + t.text());
      if (t.boxWidth() > 0) {
        EXPECT_LE(t.measuredWidth, t.boxWidth() + 0.5f);
        // Two lines at most, and within the box where it has a height.
        EXPECT_LE(t.measuredHeight, t.boxHeight() > 0 ? t.boxHeight() : t.fontSize() * 3.4f);
      }
      if (auto* seg = dynamic_cast<lumenary::engine::SegmentedControl*>(t.parent())) {
        EXPECT_LE(t.measuredWidth, seg->contentBounds().w / static_cast<float>(seg->segmentCount()) - 4);
      }
    });
  }
}

}  // namespace

// The scene's layers are read on a worker; leaving the camera sets the flag
// and the read stops instead of filling memory nobody will look at.
TEST(LiveCameraScene, ReadingStopsWhenTheSceneIsLeft) {
  std::atomic<bool> left{false};
  const auto scene = camera::loadScene(LUMENARY_RESOURCES, &left);
  ASSERT_TRUE(scene);
  EXPECT_FALSE(scene->levels.empty());
  left = true;
  EXPECT_FALSE(camera::loadScene(LUMENARY_RESOURCES, &left));
}
