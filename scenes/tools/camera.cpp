/*
 * Shows a simulated camera and keeps its controls, readouts and photo in step with one settings
 * value, `settings_`. A control's callback changes a copy of it and hands the copy to `preview` or
 * `commit`; `apply` brings it within the rules and picks a tip, and `show` writes the result back
 * to the controls and renders. Loading runs as a separate job shared through `Prepared`, and
 * `takePrepared` moves the finished renderer into the scene. Until then `show` updates the texts
 * and controls alone, so the screen is usable without a photo. Leaving the scene cancels the job
 * and disarms its callback.
 */
#include "camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>

#include "camera_source.h"
#include "camera_state.h"
#include "controls/controls.h"
#include "navigation/screen_parts.h"
#include "settings.h"

namespace lumenary::scenes {

using namespace engine;
namespace live = photomodel::live;
using namespace camera;

namespace {

// The photo's place on the screen. `focusAt` turns touches into shares of the photo with the same
// numbers, so the picture and its touch mapping move together.
constexpr float kPhotoX = 20, kPhotoY = 20, kPhotoW = 600, kPhotoH = 400;
constexpr int kPhotoPixelsW = 600, kPhotoPixelsH = 400;
constexpr float kPanelX = 640, kPanelW = 300;
// Stops from -3 to +3 run from 528 - 78 = 450 to 528 + 78 = 606.
constexpr float kScaleCentre = 528, kScaleStop = 26;  // the exposure level scale in the readout bar
constexpr int kHistogramW = 256, kHistogramH = 80;
// Positions 0 to 99 cover the nearest focus to 30 m; position 100 is kept for infinity alone.
constexpr double kFocusSteps = 99;  // slider positions before the infinity mark
constexpr double kFarthestMarkM = 30;

const Color kAmber = Color::rgb(255, 190, 70);
const Color kPaper = Color::rgb(236, 236, 230);
const Color kGreen = Color::rgb(120, 220, 120);
const Color kWarn = Color::rgb(255, 110, 90);

enum Row { kShutterRow, kApertureRow, kIsoRow, kFocalRow, kFocusRow, kRowCount };

// Slider positions: every dial runs towards more light on the right, so the
// shutter from 1/4000 to 30 s, the aperture from f/22 to f/2, ISO upwards.
int lastShutter() { return static_cast<int>(live::shutterMarks().size()) - 1; }
// Index 0 of the shutter and aperture marks lets in the most light, so their positions are counted
// from the other end; ISO marks already rise towards more light.
int lastAperture() { return static_cast<int>(live::apertureMarks().size()) - 1; }
int lastIso() { return static_cast<int>(live::isoMarks().size()) - 1; }
int toPosition(double share) { return std::clamp(static_cast<int>(std::lround(share * 100)), 0, 100); }
// Several positions can share a mark. With 20 as the last index, position 52 gives 10.4 and so
// mark 10, whose own position is 50; `show` writes that 50 back, which makes the slider snap to
// marks.
int indexAt(int position, int last) { return static_cast<int>(std::lround(position / 100.0 * last)); }

// The inverse of `withPosition`, up to rounding. A change to either mapping needs the same change
// in the other, or a slider will jump when `show` writes its position back.
int positionOf(Row row, const live::Settings& s) {
  switch (row) {
    case kShutterRow:
      return toPosition(static_cast<double>(s.shutter) / lastShutter() * -1 + 1);
    case kApertureRow:
      return toPosition(1 - static_cast<double>(s.aperture) / lastAperture());
    case kIsoRow:
      return toPosition(static_cast<double>(s.iso) / lastIso());
    case kFocalRow:
      // A logarithmic scale: equal slider travel multiplies the focal length by an equal factor.
      return toPosition(std::log(s.focalMm / live::kMinFocalMm) /
                        std::log(live::kMaxFocalMm / live::kMinFocalMm));
    case kFocusRow:
      // The small tolerance lets a distance that is infinity but for rounding still land on the
      // infinity mark.
      if (s.focusM >= live::kFarFocusM * 0.999) return 100;
      // A tap on the photo can focus beyond 30 m yet short of infinity. The share then passes 99,
      // and without the limit the slider would stand on 100, the infinity mark.
      return std::min(99, toPosition(std::log(s.focusM / live::kMinFocusM) /
                                     std::log(kFarthestMarkM / live::kMinFocusM) * kFocusSteps / 100));
    case kRowCount:
      break;
  }
  return 0;
}

// Changes one field of its own copy and leaves the rest alone. The result may not suit the mode or
// the step size yet; `apply` sees to that.
live::Settings withPosition(live::Settings s, Row row, int position) {
  switch (row) {
    case kShutterRow:
      s.shutter = lastShutter() - indexAt(position, lastShutter());
      break;
    case kApertureRow:
      s.aperture = lastAperture() - indexAt(position, lastAperture());
      break;
    case kIsoRow:
      s.iso = indexAt(position, lastIso());
      break;
    case kFocalRow:
      // Position 50 gives the geometric mean of the limits: with limits of 20 and 80 mm it would
      // be 40 mm, not 50. Rounding keeps the stored value at whole millimetres.
      s.focalMm =
          std::round(live::kMinFocalMm * std::pow(live::kMaxFocalMm / live::kMinFocalMm, position / 100.0));
      break;
    case kFocusRow:
      // Position 99 gives an exponent of 1 and so exactly 30 m; the next step jumps to infinity.
      s.focusM = position >= 100
                     ? live::kFarFocusM
                     : live::kMinFocusM * std::pow(kFarthestMarkM / live::kMinFocusM, position / kFocusSteps);
      break;
    case kRowCount:
      break;
  }
  return s;
}

// Fills the first %1 and then the first %2, so `a` must not contain %2 itself. Without `b` a %2 is
// simply removed, and a text lacking a mark stays as it is in that place.
std::string replaced(std::string text, const std::string& a, const std::string& b = {}) {
  if (auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, a);
  if (auto at = text.find("%2"); at != std::string::npos) text.replace(at, 2, b);
  return text;
}

// What the scene needs before its first photo: the layers read and laid out
// for the lens, and the photo for the stored settings. It takes a quarter of
// a second and more, so it is made on another thread from the moment the
// scene is named (a lesson names its next scene ahead), and the screen
// comes up at once with the photo following.
struct Prepared {
  // Atomic because the screen's thread sets it while the worker reads it.
  std::atomic<bool> cancelled{false};  // the scene was left: stop and free it all
  // Filled in before the job starts and not changed after, so the worker can read it without a
  // lock. `takePrepared` compares it with the current settings to see whether the photo still
  // fits.
  live::Settings settings;
  // Stays null when loading failed or was cancelled.
  std::unique_ptr<live::PhotoRenderer> renderer;
  // Points at the frame `render` returned by reference, not at a copy, so it is used before the
  // next render.
  const live::Frame* frame = nullptr;
};

// The task holds its own share of `job`, so the data outlives a scene that is destroyed early.
// With the async policy, dropping the last future waits for the task to end; stopping early
// through `cancelled` shortens that wait too.
std::shared_future<void> prepare(std::shared_ptr<Prepared> job, std::string resourceDir) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A deferred task runs on the thread that first waits for it, and not before.
  constexpr auto policy = std::launch::deferred;  // no threads: done on the loop
#else
  constexpr auto policy = std::launch::async;
#endif
  return std::async(policy,
                    [job = std::move(job), dir = std::move(resourceDir)] {
                      if (auto scene = loadScene(dir, &job->cancelled)) {
                        job->renderer = std::make_unique<live::PhotoRenderer>(std::move(scene), kPhotoPixelsW,
                                                                              kPhotoPixelsH);
                        // The scene may have been left after the last layer was read. Checking
                        // here saves the full render and frees the layers at once.
                        if (job->cancelled) {
                          job->renderer.reset();
                          return;
                        }
                        job->frame = &job->renderer->render(job->settings, false);
                      }
                    })
      .share();
}

// The pointers to controls are null until `create` has run, and `show` uses them unchecked, so it
// must come after all of them are added.
class CameraScene : public Scene {
 public:
  // Can run before `create`, so it relies on nothing that `create` sets; the later call to
  // `startPreparing` then finds the work begun.
  void loadAhead(Engine&) override { startPreparing(); }

  void create(Engine& engine, Group& view, const Value& params) override {
    // A preview only shows the controls: the layers are made for the real entry.
    if (!engine.scenes().previewing()) startPreparing();
    engine_ = &engine;
    const app::Settings& s = app::settings();
    docs_ = s.documentsDir;
    // A missing or non-string "from" falls back to the start screen.
    from_ = params.is_object() && params.contains("from") && params["from"].is_string()
                ? params["from"].get<std::string>()
                : "startscreen";
    // An unknown scene could not be opened, and "camera" would make the home button lead back to
    // this same screen.
    if (!engine.scenes().hasScene(from_) || from_ == "camera") from_ = "startscreen";
    fromParams_ =
        params.is_object() && params.contains("fromParams") ? params["fromParams"] : Value::object();
    if (s.ifAnalytics) engine.analytics().logEvent("Live camera");

    // Read separately from the job's copy, which may have been loaded earlier by `loadAhead`.
    settings_ = loadSettings(docs_);

    auto* back = view.add<RectObject>(1140, 722);
    back->anchor = Anchor::Center;
    back->setPosition(s.W / 2, s.H / 2);
    back->fill = Color::rgb(27, 29, 33);

    auto* frame = view.add<RectObject>(kPhotoW + 6, kPhotoH + 6, 4);
    frame->setPosition(kPhotoX - 3, kPhotoY - 3);
    frame->fill = Color::rgb(8, 8, 9);
    photo_ = view.add<PixelImage>(kPhotoW, kPhotoH);
    photo_->name = "photo";
    photo_->setPosition(kPhotoX, kPhotoY);
    // All phases are answered with true, but only lifting the finger focuses, so a touch that
    // slides sets the focus once, where it ends.
    photo_->onTouch([this](DisplayObject&, const TouchEvent& ev) {
      if (ev.phase == TouchPhase::Ended) focusAt(ev.pos);
      return true;
    });

    buildReadoutBar(view);
    tip_ = view.add<TextObject>("", s.TrbFont, s.scaled(17), kPhotoW, 58);
    tip_->setPosition(kPhotoX, 476);
    tip_->color = kPaper;

    const auto text = [](int n) { return app::settings().text("camera", n); };
    // Segments count from 1 and `live::Mode` from 0, hence the + 1 here and the - 1 in the
    // callback. The letters must keep the order of the enum's values.
    modes_ = view.add<SegmentedControl>(SegmentedControlOptions{
        .left = kPhotoX,
        .top = 548,
        .segmentWidth = 70,
        .segmentHeight = 34,
        .segments = {"M", "A", "S", "P"},
        .defaultSegment = static_cast<int>(settings_.mode) + 1,
        .font = s.TrbFont,
        .fontSize = 18,
        .tint = kAmber,
        .background = Color::rgb(40, 42, 48, 235),
        .onPress = [this](int segment) {
          commit(with([&](live::Settings& n) { n.mode = static_cast<live::Mode>(segment - 1); }));
        }});
    // Segment 1 is whole stops and segment 2 is thirds; `show` uses the same pairing.
    steps_ = view.add<SegmentedControl>(
        SegmentedControlOptions{.left = kPhotoX + 300,
                                .top = 548,
                                .segmentWidth = 150,
                                .segmentHeight = 34,
                                .segments = {text(str::kWholeStops), text(str::kThirds)},
                                .defaultSegment = settings_.thirds ? 2 : 1,
                                .font = s.TrbFont,
                                .fontSize = s.scaled(15),
                                .tint = kAmber,
                                .background = Color::rgb(40, 42, 48, 235),
                                .onPress = [this](int segment) {
                                  commit(with([&](live::Settings& n) { n.thirds = segment == 2; }));
                                }});
    std::vector<std::string> lights;
    // The light names are consecutive strings in the order of `live::Light`, so the segment number
    // converts straight to the enum.
    for (int i = 0; i < live::kLightCount; ++i) lights.push_back(text(str::kLightFirst + i));
    lights_ = view.add<SegmentedControl>(SegmentedControlOptions{
        .left = kPhotoX,
        .top = 592,
        .segmentWidth = 120,
        .segmentHeight = 34,
        .segments = lights,
        .defaultSegment = static_cast<int>(settings_.light) + 1,
        .font = s.TrbFont,
        .fontSize = s.scaled(15),
        .tint = kAmber,
        .background = Color::rgb(40, 42, 48, 235),
        .onPress = [this](int segment) {
          commit(with([&](live::Settings& n) { n.light = static_cast<live::Light>(segment - 1); }));
        }});

    // The area is 300 by 84 units, while `drawHistogram` supplies 256 by 80 pixels, one column for
    // each brightness bin.
    histogram_ = view.add<PixelImage>(kPanelW, 84);
    histogram_->name = "histogram";
    histogram_->setPosition(kPanelX, kPhotoY);
    meter_ = addPanelText(view, 110, 18);
    dof_ = addPanelText(view, 136, 16);
    shake_ = addPanelText(view, 160, 15);
    shake_->color = kWarn;

    // Indexed by `Row`, so the order must follow the enum.
    const int labels[kRowCount] = {str::kShutter, str::kAperture, str::kIso, str::kFocal, str::kFocus};
    // Rows start at 210, 272, 334, 396 and 458, each with its slider 20 units below the label.
    for (int r = 0; r < kRowCount; ++r) {
      const float top = 210 + 62.f * r;
      auto* label = view.add<TextObject>(text(labels[r]), s.TrbFont, s.scaled(16));
      label->setPosition(kPanelX, top);
      label->color = kPaper;
      values_[r] = view.add<TextObject>("", s.TrbFont, 16, kPanelW, 0);
      values_[r]->align = TextAlign::Right;
      values_[r]->setPosition(kPanelX, top);
      values_[r]->color = kAmber;
      const Row row = static_cast<Row>(r);
      // Dragging renders quick photos and saves nothing. Release commits `settings_` rather than
      // the position, as the last `preview` has already stored it; if that changes nothing,
      // `tipFor` returns an empty text and the drag's last tip stays.
      sliders_[r] = view.add<Slider>(SliderOptions{
          .left = kPanelX,
          .top = top + 20,
          .width = kPanelW,
          .value = positionOf(row, settings_),
          .onChange =
              [this, row](int v) { preview(with([&](live::Settings& n) { n = withPosition(n, row, v); })); },
          .onRelease = [this](int) { commit(settings_); }});
    }

    navigation::addPushButton(
        view, {s.W - 88 - s.Ox, s.H - 88 - s.Oy, 76, 76, "images/home.png", "images/homehov.png"},
        [this] { goBack(); });

    // Set before `show`, which copies it to the tip line. There is no renderer yet, so this call
    // fills in texts and controls only.
    lastTip_ = text(str::kStart);
    show(false);
    // The callback holds a weak pointer to this token and checks it before touching `this`, which
    // may be gone by then. The token must exist before the callback is registered, or the callback
    // would find it expired.
    alive_ = std::make_shared<bool>(true);
    engine.whenDone(preparing_, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) takePrepared();
    });
  }

  void exit(Engine&) override {
    // From here on a finished job no longer reaches `takePrepared`.
    alive_.reset();
    // Left before its layers were ready: the worker stops at the next layer,
    // so the scene's tens of megabytes are not read in for nothing.
    if (prepared_) prepared_->cancelled = true;
  }

  // Claims both the press and the release of Android's back key but leaves on the release only, so
  // one press goes back once. Other keys and platforms are passed on with false.
  bool key(Engine&, const KeyEvent& key) override {
    if (app::settings().platform != "Android" || key.key != "back") return false;
    if (key.phase == KeyEvent::Phase::Up) goBack();
    return true;
  }

 private:
  // Adds an empty line to the right-hand panel; `show` supplies its text.
  TextObject* addPanelText(Group& view, float top, float size) {
    auto* t = view.add<TextObject>("", app::settings().TrbFont, app::settings().scaled(size), kPanelW, 0);
    t->setPosition(kPanelX, top);
    t->color = kPaper;
    return t;
  }

  // Draws the fixed parts of the bar once. The settings line, the level mark and the out-of-range
  // arrow are kept as members because `show` changes them.
  void buildReadoutBar(Group& view) {
    const app::Settings& s = app::settings();
    auto* bar = view.add<RectObject>(kPhotoW, 42, 6);
    bar->setPosition(kPhotoX, 428);
    bar->fill = Color::rgb(6, 7, 8);
    readout_ = view.add<TextObject>("", s.TrbFont, 21);
    readout_->setPosition(kPhotoX + 14, 437);
    readout_->color = kGreen;
    // The exposure level scale: whole stops from -3 to +3, thirds between.
    for (int t = -9; t <= 9; ++t) {
      // `t` counts thirds of a stop, so t = 3 stands at 528 + 26 = 554. Multiples of three are
      // whole stops and get the larger tick.
      auto* tick = view.add<RectObject>(t % 3 == 0 ? 2.f : 1.f, t % 3 == 0 ? 9.f : 5.f);
      tick->anchor = Anchor::Center;
      tick->setPosition(kScaleCentre + kScaleStop * t / 3.f, 459);
      tick->fill = kGreen;
      if (t % 3 == 0) {
        // Numbers carry no sign, since the side of the zero tells it: t = -6 puts a "2" at 476.
        auto* number = view.add<TextObject>(t == 0 ? "0" : std::to_string(std::abs(t / 3)), s.TrbFont, 11);
        number->anchor = Anchor::Center;
        number->setPosition(kScaleCentre + kScaleStop * t / 3.f, 440);
        number->color = kGreen;
      }
    }
    mark_ = view.add<RectObject>(5, 8, 1);
    mark_->anchor = Anchor::Center;
    mark_->fill = kAmber;
    beyond_ = view.add<TextObject>("", s.TrbFont, 14);
    beyond_->anchor = Anchor::Center;
    beyond_->color = kAmber;
  }

  // Works on a copy so that `apply` can still compare the old settings with the new ones.
  template <class Fn>
  live::Settings with(Fn&& change) const {
    live::Settings next = settings_;
    change(next);
    return next;
  }

  // A change while a finger drags: the quick photo.
  void preview(const live::Settings& next) { apply(next, true); }

  // A finished change: the full photo, and the settings kept.
  void commit(const live::Settings& next) {
    // `apply` must come first: what is saved is `settings_`, already adjusted to mode and step
    // size, not the raw `next`.
    apply(next, false);
    saveSettings(settings_, docs_);
  }

  // The one way in for changes made by the learner. The tip compares the adjusted settings, so it
  // also sees what the camera altered in answer.
  void apply(const live::Settings& next, bool quick) {
    const live::Settings before = settings_;
    // Limits and step size come first, then the values the mode chooses, in the same order as
    // `fromValue` uses for stored settings.
    settings_ = live::applyMode(live::clamp(next));
    const std::string tip =
        tipFor(before, settings_, [](int n) { return app::settings().text("camera", n); });
    // While a drag stays on the same mark nothing changes, and the previous tip remains instead of
    // blinking out.
    if (!tip.empty()) lastTip_ = tip;
    show(quick);
  }

  // Runs once per scene object: a valid future means the job has been started. It asks the app
  // settings for the folder because `docs_` is not set yet when `loadAhead` calls.
  void startPreparing() {
    if (preparing_.valid()) return;
    const app::Settings& s = app::settings();
    prepared_ = std::make_shared<Prepared>();
    prepared_->settings = loadSettings(s.documentsDir);
    preparing_ = prepare(prepared_, s.resourceDir);
  }

  // The layers are ready: the photo for the settings as they are now, made
  // already unless they changed while it was being made.
  void takePrepared() {
    // The job has finished, so its fields can be taken without a lock. Moving the pointer leaves
    // the renderer where it is in memory, and `frame` stays usable.
    renderer_ = std::move(prepared_->renderer);
    // Loading failed: the controls and readouts go on working without a photo.
    if (!renderer_) return;
    if (prepared_->frame && prepared_->settings == settings_) {
      photo_->setPixels(prepared_->frame->argb, prepared_->frame->width, prepared_->frame->height);
      drawHistogram(prepared_->frame->histogram);
    } else {
      show(false);
    }
    prepared_.reset();
  }

  // Converts the touch to shares of the photo: x = 320, y = 220 gives 300 / 600 = 0.5 and 200 /
  // 400 = 0.5, the centre. Before the renderer has arrived there are no depths to look up, so the
  // touch does nothing.
  void focusAt(Point content) {
    if (!renderer_) return;
    const double u = (content.x - kPhotoX) / kPhotoW, v = (content.y - kPhotoY) / kPhotoH;
    // Where no depth is found the focus stays as it was. A depth beyond the far limit becomes that
    // limit, which is shown as infinity.
    if (auto depth = renderer_->depthAt(settings_, u, v)) {
      commit(with(
          [&](live::Settings& n) { n.focusM = std::clamp(*depth, live::kMinFocusM, live::kFarFocusM); }));
    }
  }

  void goBack() { engine_->scenes().gotoScene(from_, {Effect::SlideRight, 400, fromParams_}); }

  // Rewrites the whole display from `settings_`, so no control has to keep track of what another
  // one changed.
  void show(bool quick) {
    const app::Settings& s = app::settings();
    const auto text = [&](int n) { return s.text("camera", n); };
    // The values the camera sets itself in the current mode. Their sliders are disabled but still
    // moved, so the learner can follow the camera's choice.
    const bool autoShutter =
        settings_.mode == live::Mode::AperturePriority || settings_.mode == live::Mode::Program;
    const bool autoAperture =
        settings_.mode == live::Mode::ShutterPriority || settings_.mode == live::Mode::Program;

    for (int r = 0; r < kRowCount; ++r) sliders_[r]->setValue(positionOf(static_cast<Row>(r), settings_));
    sliders_[kShutterRow]->setEnabled(!autoShutter);
    sliders_[kApertureRow]->setEnabled(!autoAperture);
    const std::string autoWord = " (" + text(str::kAuto) + ")";
    const NumberWords words = numberWords(text);
    values_[kShutterRow]->setText(shutterLabel(settings_.shutter, words) + (autoShutter ? autoWord : ""));
    values_[kApertureRow]->setText(apertureLabel(settings_.aperture) + (autoAperture ? autoWord : ""));
    values_[kIsoRow]->setText(isoLabel(settings_.iso));
    values_[kFocalRow]->setText(focalLabel(settings_.focalMm, words));
    values_[kFocusRow]->setText(distanceLabel(settings_.focusM, words));
    modes_->setActiveSegment(static_cast<int>(settings_.mode) + 1);
    steps_->setActiveSegment(settings_.thirds ? 2 : 1);
    lights_->setActiveSegment(static_cast<int>(settings_.light) + 1);

    // The marks are indexed without a check; this relies on `settings_` having gone through
    // `live::clamp`.
    readout_->setText(std::string(live::shutterMarks()[static_cast<std::size_t>(settings_.shutter)]) +
                      "   F" +
                      std::string(live::apertureMarks()[static_cast<std::size_t>(settings_.aperture)]) +
                      "   ISO " + std::string(live::isoMarks()[static_cast<std::size_t>(settings_.iso)]));
    // The mark stops at the ends of the scale while an arrow tells that the true value lies
    // beyond. Four thirds over puts it at about 562.7; twelve thirds over puts it at 606 with the
    // right arrow shown.
    const int thirds = live::offsetInThirds(settings_);
    const int shown = std::clamp(thirds, -9, 9);
    mark_->setPosition(kScaleCentre + kScaleStop * shown / 3.f, 469);
    beyond_->setText(thirds > 9 ? "\u25b6" : thirds < -9 ? "\u25c0" : "");
    beyond_->setPosition(kScaleCentre + kScaleStop * (thirds > 0 ? 3.6f : -3.6f), 459);
    if (thirds == 0) {
      meter_->setText(text(str::kCorrect));
      meter_->color = kGreen;
    } else {
      // The words for over and under already give the direction, so the label's leading sign is
      // cut off.
      meter_->setText(replaced(text(thirds > 0 ? str::kOver : str::kUnder),
                               live::thirdsLabel(std::abs(thirds)).substr(1)));
      meter_->color = kAmber;
    }
    const photomodel::DepthOfField dof = live::depthOfFieldOf(settings_);
    // A shallow depth of field is told to the millimetre, so its two ends differ.
    const bool fine = !dof.farInfinite && dof.farM - dof.nearM < 0.1;
    // Ends at 0.512 m and 0.514 m would both read 0.51 with two decimals; `fine` asks for the
    // third.
    dof_->setText(replaced(text(str::kSharpRange), distanceLabel(dof.nearM, words, fine),
                           dof.farInfinite ? "\u221e" : distanceLabel(dof.farM, words, fine)));
    // An empty text clears an earlier warning.
    shake_->setText(
        live::shakeLikely(settings_)
            ? replaced(text(str::kShake), std::to_string(std::lround(settings_.focalMm * live::kCropFactor)))
            : "");
    tip_->setText(lastTip_);

    // Everything above works without the layers; only the photo and the histogram wait for them.
    if (!renderer_) return;
    const live::Frame& frame = renderer_->render(settings_, quick);
    photo_->setPixels(frame.argb, frame.width, frame.height);
    drawHistogram(frame.histogram);
  }

  void drawHistogram(const photomodel::Histogram& hist) {
    // Columns scaled to the tallest bin of the mid-tones, as cameras do, so a
    // clipped end does not flatten the rest; clipped ends are shown in red.
    double peak = 1e-9;
    // The first and last bins are left out of the search for the peak. The histogram needs at
    // least 256 bins, as the columns below read bins 0 to 255.
    for (std::size_t i = 1; i + 1 < hist.size(); ++i) peak = std::max(peak, hist[i]);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kHistogramW) * kHistogramH, 0xff141518u);
    for (int x = 0; x < kHistogramW; ++x) {
      const double share = hist[static_cast<std::size_t>(x)];
      // The tallest mid-tone bin takes 76 of the 80 rows, which leaves a small gap at the top; a
      // bin half as tall takes 38.
      const int h =
          std::clamp(static_cast<int>(std::lround(share / peak * (kHistogramH - 4))), 0, kHistogramH);
      // Pure black or white counts as clipped only above half a percent of the total, so a few
      // stray pixels raise no alarm.
      const bool clipped = (x == 0 || x == kHistogramW - 1) && share > 0.005;
      const std::uint32_t color = clipped ? 0xffff5a46u : 0xffdcdcd2u;
      // Row 0 is the top, so a column is filled from 80 - h down to the last row.
      for (int y = kHistogramH - h; y < kHistogramH; ++y)
        px[static_cast<std::size_t>(y) * kHistogramW + x] = color;
      // A clipped end is coloured over its full height, which keeps it visible even where its bar
      // is short.
      if (clipped) {
        for (int y = 0; y < kHistogramH; ++y) px[static_cast<std::size_t>(y) * kHistogramW + x] = color;
      }
    }
    // Dotted quarter lines at columns 64, 128 and 192, drawn last so that they show over the bars.
    for (int q = 1; q < 4; ++q) {
      for (int y = 0; y < kHistogramH; y += 2)
        px[static_cast<std::size_t>(y) * kHistogramW + q * 64] = 0xff50525au;
    }
    histogram_->setPixels(std::move(px), kHistogramW, kHistogramH);
  }

  Engine* engine_ = nullptr;
  // `lastTip_` outlives a single change: `show` repeats it until `tipFor` has something new to
  // say.
  std::string docs_, from_, lastTip_;
  Value fromParams_;
  live::Settings settings_;
  // Null until `takePrepared` succeeds; `show` and `focusAt` test it before use.
  std::unique_ptr<live::PhotoRenderer> renderer_;
  // Shared with the worker. It is released once the renderer is taken over, after which `exit` has
  // nothing to cancel.
  std::shared_ptr<Prepared> prepared_;
  std::shared_future<void> preparing_;
  std::shared_ptr<bool> alive_;  // gone once the scene is left
  PixelImage *photo_ = nullptr, *histogram_ = nullptr;
  TextObject *readout_ = nullptr, *tip_ = nullptr, *meter_ = nullptr, *dof_ = nullptr, *shake_ = nullptr,
             *beyond_ = nullptr;
  RectObject* mark_ = nullptr;
  SegmentedControl *modes_ = nullptr, *steps_ = nullptr, *lights_ = nullptr;
  // Both arrays are indexed by `Row`.
  TextObject* values_[kRowCount] = {};
  Slider* sliders_[kRowCount] = {};
};

}  // namespace

void registerCameraScene(SceneManager& scenes) {
  // Each entry gets a new scene object; what carries over between visits is the saved settings.
  scenes.registerScene("camera", [] { return std::make_unique<CameraScene>(); });
}

}  // namespace lumenary::scenes
