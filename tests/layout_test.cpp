// The layout rule of every slide of every lesson and tip page, in every
// language: a text box lies on the screen, holds its text, is not much taller
// than its longest translation, and covers neither a navigation button's
// round icon, nor the hide button where the slide shows it, nor a credit
// line, nor the slide's pictures; no picture or credit line lies over the
// hide button or a navigation icon. The slides are built as the app builds them and measured from the
// display tree; nothing is drawn, so the walk takes seconds.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app_fixture.h"
#include "lessons/lesson_data.h"
#include "lessons/lesson_scene.h"
#include "picture_decode.h"
#include "picture_files.h"
#include "translations.h"
#include "uielements.h"

namespace lumenary::testing {
namespace {

namespace fs = std::filesystem;
namespace lessons = scenes::lessons;
using engine::DisplayObject;
using engine::Group;
using engine::ImageObject;
using engine::Rect;
using engine::TextObject;

constexpr float kBoxCorner = 12;    // the text box's corner radius
constexpr float kSideMargin = 5;    // a box may reach this far past the left or right edge
constexpr float kTolerance = 0.5f;  // overlaps smaller than this are rounding

// Distance between two rectangles; 0 when they overlap or touch.
float gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.f, a.x - (b.x + b.w), b.x - (a.x + a.w)});
  const float dy = std::max({0.f, a.y - (b.y + b.h), b.y - (a.y + a.h)});
  return std::hypot(dx, dy);
}

Rect shrunk(const Rect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

bool overlaps(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kTolerance && h > kTolerance;
}

struct Circle {
  float x, y, r;
  std::string name;
};

// A rounded rectangle against a circle, and against a plain rectangle.
bool roundedCovers(const Rect& box, const Circle& c) {
  return gap(shrunk(box, kBoxCorner), {c.x, c.y, 0, 0}) < kBoxCorner + c.r - kTolerance;
}
bool roundedCovers(const Rect& box, const Rect& r) {
  return overlaps(box, r) && gap(shrunk(box, kBoxCorner), r) < kBoxCorner - kTolerance;
}
bool rectCovers(const Rect& r, const Circle& c) { return gap(r, {c.x, c.y, 0, 0}) < c.r - kTolerance; }

// The round face of a navigation picture (the artwork draws it at 0.4 of the
// picture's smaller side, with a drop shadow a few units below).
Circle roundIcon(const kit::ImageButton& button, const std::string& name) {
  const Rect r = button.normal->contentBounds();
  return {r.x + r.w / 2, r.y + r.h / 2 + 1, 0.4f * std::min(r.w, r.h) + 1, name};
}

std::string describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.w) << " x "
      << std::lround(r.h) << ")";
  return out.str();
}

// Where a picture is drawn at all: its pixels' opacity, read once per file,
// so that a transparent margin around a drawing covers nothing.
class Opacity {
 public:
  // Whether the picture drawn in `bounds` puts a visible pixel inside
  // `area` (and, when given, inside the circle).
  bool covers(const std::string& file, const Rect& bounds, const Rect& area,
              const std::optional<std::pair<engine::Point, float>>& circle = std::nullopt) {
    const Mask& mask = maskOf(file);
    const float x0 = std::max(bounds.x, area.x), x1 = std::min(bounds.x + bounds.w, area.x + area.w);
    const float y0 = std::max(bounds.y, area.y), y1 = std::min(bounds.y + bounds.h, area.y + area.h);
    for (float y = std::floor(y0) + 0.5f; y < y1; y += 1)
      for (float x = std::floor(x0) + 0.5f; x < x1; x += 1) {
        if (x < x0 || y < y0) continue;
        if (circle && std::hypot(x - circle->first.x, y - circle->first.y) > circle->second) continue;
        if (mask.opaque.empty()) return true;  // a photo, or a file that cannot be read
        const int px = std::clamp(static_cast<int>((x - bounds.x) / bounds.w * mask.w), 0, mask.w - 1);
        const int py = std::clamp(static_cast<int>((y - bounds.y) / bounds.h * mask.h), 0, mask.h - 1);
        if (mask.opaque[static_cast<size_t>(py * mask.w + px)]) return true;
      }
    return false;
  }

 private:
  struct Mask {
    int w = 0, h = 0;
    std::vector<bool> opaque;  // empty: every pixel is
  };
  const Mask& maskOf(const std::string& file) {
    const std::string resolved =
        engine::resolvePictureFile(file, app::settings().language, 1,
                                   [](const std::string& f) { return fs::exists(resourceDir() + "/" + f); });
    auto [it, added] = masks_.try_emplace(resolved);
    if (!added) return it->second;
    SDL_Surface* read = engine::decodePictureFile(resourceDir() + "/" + resolved);
    if (!read) return it->second;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    if (!rgba) return it->second;
    Mask& m = it->second;
    m.w = rgba->w;
    m.h = rgba->h;
    m.opaque.resize(static_cast<size_t>(m.w * m.h));
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    bool any = false;
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        const bool shown = px[y * rgba->pitch + x * 4 + 3] > 24;
        m.opaque[static_cast<size_t>(y * m.w + x)] = shown;
        any = any || !shown;
      }
    SDL_FreeSurface(rgba);
    if (!any) m.opaque.clear();
    return m;
  }
  std::map<std::string, Mask> masks_;
};

Value readJson(const fs::path& file) {
  std::ifstream in(file);
  return Value::parse(in, nullptr, false);
}

// The lessons and tip pages of every data file in a folder.
std::vector<lessons::SlideSceneDef> slideScenesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<lessons::SlideSceneDef> scenes;
  for (const fs::path& file : files)
    for (lessons::SlideSceneDef& def : lessons::parseSlideScenes(readJson(file)).scenes)
      if (def.kind != lessons::SceneKind::ChapterEnd) scenes.push_back(std::move(def));
  return scenes;
}

// Walks slides and gathers what breaks the rule, each fault with the
// languages in which it shows.
class LayoutCheck {
 public:
  // Checks a scene on the screen of `engine`; `screen` names that screen in
  // the report (empty for the content area's own shape).
  void checkScene(engine::Engine& engine, const std::string& screen, const lessons::SlideSceneDef& def,
                  const std::vector<std::string>& languages) {
    engine_ = &engine;
    screen_ = screen;
    for (const std::string& lang : languages) {
      useLanguage(lang);
      Group view;
      lessons::LessonScene scene(def);
      scene.create(engine, view, Value::object());
      // The buttons' entrance animations end; nothing is drawn.
      engine.scheduler().advance(engine.scheduler().now() + 1000);
      auto* show = view.numChildren() == 2 ? dynamic_cast<kit::Presentation*>(view.child(0)) : nullptr;
      auto* slides = show ? dynamic_cast<Group*>(view.child(1)) : nullptr;
      if (!slides || slides->numChildren() != def.slides.size()) {
        fault(def.name, 0, "builds no slide show", lang);
        continue;
      }
      for (size_t k = 0; k < def.slides.size(); ++k) {
        ++views_;
        const int number = static_cast<int>(k) + 1;
        const Laid laid = checkSlide(def, number, *show, slides->child(k), lang);
        if (!def.slides[k].text) continue;
        TextSizes& sizes = texts_[{def.name, number}];
        sizes.area = def.slides[k].text->h;
        if (laid.height >= sizes.longest) {
          sizes.longest = laid.height;
          sizes.line = laid.line;
        }
        if (!laid.fits) sizes.overflows.insert(screen.empty() ? lang : lang + " on " + screen);
      }
    }
  }

  int views() const { return views_; }

  // One line per fault: "scene slide k: what [languages]".
  std::vector<std::string> report() const {
    auto faults = faults_;
    for (const auto& [slide, sizes] : texts_) {
      const std::string where = slide.first + " slide " + std::to_string(slide.second) + ": ";
      // The height that holds the longest text over every language and
      // screen with a line to spare: texts wrap a little differently at
      // other pixel densities, and a translation may grow.
      const long enough = 5 * std::lround(std::ceil((sizes.longest + sizes.line) / 5));
      const std::string advice = ": " + std::to_string(enough) + " would do";
      for (const std::string& lang : sizes.overflows)
        faults[where + "text runs out of its area" + advice].insert(lang);
      // Room for about one more line is fine; more reads as an empty block.
      if (sizes.area - sizes.longest > 1.5f * sizes.line)
        faults[where + "text area is " + std::to_string(std::lround(sizes.area)) +
               " tall, its longest text " + std::to_string(std::lround(sizes.longest)) + advice]
            .insert("all");
    }
    std::vector<std::string> lines;
    for (const auto& [what, langs] : faults) {
      std::string line = what + " [";
      for (const std::string& l : langs) line += (line.back() == '[' ? "" : " ") + l;
      lines.push_back(line + "]");
    }
    return lines;
  }

 private:
  struct TextSizes {
    float area = 0;               // the text area's height
    float longest = 0, line = 0;  // the tallest text over languages and screens, and its line height
    std::set<std::string> overflows;
  };
  struct Laid {
    float height = 0, line = 0;  // of the laid-out text and of one line of it; 0 without a text
    bool fits = true;
  };

  void useLanguage(const std::string& lang) {
    app::settings().language = lang;
    engine_->fonts().setLanguage(lang);
  }

  void fault(const std::string& scene, int slide, const std::string& what, const std::string& lang) {
    faults_[(screen_.empty() ? "" : "on " + screen_ + ": ") + scene + " slide " + std::to_string(slide) +
            ": " + what]
        .insert(lang);
  }

  Rect screen() const {
    const app::Settings& s = app::settings();
    return {s.Ox, s.Oy, s.W - 2 * s.Ox, s.H - 2 * s.Oy};
  }

  // Checks one slide's places.
  Laid checkSlide(const lessons::SlideSceneDef& def, int number, kit::Presentation& show,
                  DisplayObject* slideGroup, const std::string& lang) {
    auto* slide = dynamic_cast<Group*>(slideGroup);
    if (!slide) {
      fault(def.name, number, "has no slide group", lang);
      return {};
    }
    auto note = [&](const std::string& what) { fault(def.name, number, what, lang); };
    const std::vector<Circle> icons{roundIcon(*show.backButton, "back"), roundIcon(*show.nextButton, "next"),
                                    roundIcon(*show.homeButton, "home")};
    std::optional<Rect> hide;
    if (def.slides[static_cast<size_t>(number) - 1].hideButton) {
      const Rect bg = show.hideButton->background->contentBounds();
      hide = bg.united(show.hideButton->stripe->contentBounds());
    }

    kit::TextBox* box = nullptr;
    std::vector<std::pair<std::string, Rect>> credits, pictures;
    for (const auto& child : slide->children()) {
      if (auto* b = dynamic_cast<kit::TextBox*>(child.get())) {
        box = b;
      } else if (auto* picture = dynamic_cast<ImageObject*>(child.get())) {
        const Rect r = picture->contentBounds();
        pictures.emplace_back(picture->file(), r);
        if (hide && overlaps(r, *hide) && opacity_.covers(picture->file(), r, *hide))
          note("picture " + picture->file() + " covers the hide button");
        for (const Circle& c : icons)
          if (rectCovers(r, c) &&
              opacity_.covers(picture->file(), r, {c.x - c.r, c.y - c.r, 2 * c.r, 2 * c.r},
                              std::pair{engine::Point{c.x, c.y}, c.r}))
            note("picture " + picture->file() + " covers the " + c.name + " button");
      } else if (auto* line = dynamic_cast<TextObject*>(child.get())) {
        const Rect m = engine_->measureText(line->text(), line->family(), line->fontSize());
        const Rect r{line->x - m.w / 2, line->y - m.h / 2, m.w, m.h};  // credit lines are centred
        credits.emplace_back(line->text(), r);
        if (hide && overlaps(r, *hide)) note("credit line covers the hide button");
        for (const Circle& c : icons)
          if (rectCovers(r, c)) note("credit line covers the " + c.name + " button");
        const Rect sc = screen();
        if (r.x < sc.x || r.x + r.w > sc.x + sc.w || r.y < sc.y || r.y + r.h > sc.y + sc.h)
          note("credit line leaves the screen");
      }
    }
    if (!box) return {};

    const Rect r = box->box->contentBounds();
    const Rect sc = screen();
    if (r.x < sc.x - kSideMargin - kTolerance || r.x + r.w > sc.x + sc.w + kSideMargin + kTolerance ||
        r.y < sc.y - kTolerance || r.y + r.h > sc.y + sc.h + kTolerance)
      note("box " + describe(r) + " leaves the screen");
    for (const Circle& c : icons)
      if (roundedCovers(r, c)) note("box covers the " + c.name + " button");
    if (hide && roundedCovers(r, *hide)) note("box covers the hide button");
    for (const auto& [text, line] : credits)
      if (roundedCovers(r, line)) note("box covers the credit line \"" + text + "\"");
    for (const auto& [file, bounds] : pictures)
      if (overlaps(r, bounds) && opacity_.covers(file, bounds, shrunk(r, 2)))
        note("box covers the picture " + file);

    const TextObject& label = *box->label;
    const Rect laid = engine_->measureText(label.text(), label.family(), label.fontSize(), label.boxWidth());
    return {laid.h, engine_->measureText("Ag", label.family(), label.fontSize()).h,
            laid.h <= label.boxHeight() + kTolerance && laid.w <= label.boxWidth() + kTolerance};
  }

  engine::Engine* engine_ = nullptr;
  std::string screen_;
  Opacity opacity_;
  std::map<std::string, std::set<std::string>> faults_;
  std::map<std::pair<std::string, int>, TextSizes> texts_;
  int views_ = 0;
};

// A slide with one fault of each kind shows that the walk finds them.
TEST(SlideLayout, TheCheckFindsEachKindOfFault) {
  TempDir dir;
  std::ofstream(dir.path() + "/faults.json") << R"({"scenes": [{
    "name": "sample1", "kind": "lesson", "back": "menu", "next": "menu", "home": "menu",
    "slides": [
      {"background": "images/bokeh.jpg", "text": {"x": 600, "y": 480, "w": 300, "h": 40, "size": 20}},
      {"background": 1, "hideButton": true, "text": {"x": 20, "y": 20, "w": 300, "h": 40, "size": 20},
       "pictures": [{"file": "images/tips.png", "w": 231, "h": 256, "x": 620, "y": 30}]},
      {"background": 1, "text": {"x": 300, "y": 500, "w": 300, "h": 400, "size": 20},
       "credits": [{"text": "Photo by Someone", "x": 450, "y": 600}]},
      {"background": 1, "hideButton": true, "pictures": [{"file": "images/tips.png", "w": 231, "h": 256, "x": 0, "y": 0}]},
      {"background": 1, "text": {"x": 200, "y": 100, "w": 500, "h": 60, "size": 20},
       "pictures": [{"file": "images/fullmanual.jpg", "w": 500, "h": 374, "x": 700, "y": 100}]}
    ]}]})";
  StartedApp app;
  Value english = readJson(fs::path(LUMENARY_SOURCE_DIR) / "strings/en.json");
  english["sample1"] = {"A short text.", "A short text.", "A short text.", "", std::string(400, 'x')};
  app::settings().translations.loadFrom({{"en", english}});
  LayoutCheck check;
  check.checkScene(app.engine(), "", slideScenesIn(dir.path()).front(), {"en"});
  std::string all;
  for (const std::string& line : check.report()) all += line + "\n";
  for (const char* expected :
       {"slide 1: box covers the back button", "slide 1: box covers the next button",
        "slide 2: box covers the hide button", "slide 3: box (275, 490, 350 x 420) leaves the screen",
        "slide 3: box covers the credit line", "slide 3: text area is 400 tall",
        "slide 4: picture images/tips.png covers the hide button", "slide 5: text runs out of its area",
        "slide 5: box covers the picture images/fullmanual.jpg"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
  for (const char* unexpected : {"slide 2: picture", "slide 1: box covers the home", "slide 1: text area"})
    EXPECT_EQ(all.find(unexpected), std::string::npos) << unexpected << "\nin:\n" << all;
}

// On the content area's own shape, a wide phone (the buttons and pinned
// credits move out into the margins) and a 4:3 tablet.
TEST(SlideLayout, EverySlideOfEveryLessonAndTipPageInEveryLanguage) {
  const auto scenes = slideScenesIn(fs::path(LUMENARY_SOURCE_DIR) / "scenes/lessons/data");
  ASSERT_FALSE(scenes.empty());
  LayoutCheck check;
  for (const auto& [w, h] : {std::pair{960, 640}, std::pair{2340, 1080}, std::pair{2048, 1536}}) {
    StartedApp app({.width = w, .height = h});
    const std::string screen = w == 960 ? "" : std::to_string(w) + "x" + std::to_string(h);
    for (const lessons::SlideSceneDef& def : scenes)
      check.checkScene(app.engine(), screen, def, app::languageCodes());
  }
  const auto lines = check.report();
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_TRUE(lines.empty()) << lines.size() << " faults in " << check.views() << " slide views:\n" << all;
}

}  // namespace
}  // namespace lumenary::testing
