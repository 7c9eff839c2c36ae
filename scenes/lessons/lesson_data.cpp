/*
 * Turns a JSON value into scene definitions and lists the picture files of a definition.
 * parseSlideScenes hands each object in the "scenes" list to parseEntry, which fills a
 * SlideSceneDef through the small readers above it, checks it by kind and appends it last. The
 * readers mostly give a default for a missing or mistyped key, so a fault shows up in the checks
 * after reading or as an exception. Either way it ends as a line in errors, and the next entry is
 * still read.
 */
#include "lesson_data.h"

#include <algorithm>
#include <exception>
#include <sstream>

namespace lumenary::scenes::lessons {

namespace {

// A number in quotes counts as missing here, so it gives the fallback and doesn't throw.
float number(const Value& v, const char* key, float fallback) {
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}

// A whole number kept within [lo, hi]; the fallback for anything else.
int wholeNumber(const Value& v, const char* key, int fallback, int lo, int hi) {
  auto it = v.find(key);
  if (it == v.end() || !it->is_number()) return fallback;
  // Clamping happens as a double, because casting a value beyond the int range is undefined: with
  // hi 1000, 1e12 gives 1000. A fraction is cut, so 2.9 gives 2. NaN, the one value unequal to
  // itself, would slip through the clamp and is caught first.
  const double x = it->get<double>();
  if (!(x == x)) return fallback;
  return static_cast<int>(std::clamp(x, static_cast<double>(lo), static_cast<double>(hi)));
}

// Missing and mistyped both come back empty, so callers need just one empty() test.
std::string text(const Value& v, const char* key) {
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "top-left", "bottom-right", "left", ...: the screen edges a place keeps its
// distance to.
Pin parsePin(const Value& v) {
  Pin pin;
  std::istringstream words(text(v, "pin"));
  std::string word;
  // "bottom-right" is read as two words and gives y = -1, x = -1. An axis that no word names stays
  // 0, unknown words change nothing, and of two words for one axis the later wins.
  while (std::getline(words, word, '-')) {
    if (word == "left") pin.x = 1;
    if (word == "right") pin.x = -1;
    if (word == "top") pin.y = 1;
    if (word == "bottom") pin.y = -1;
  }
  return pin;
}

engine::Color parseColor(const Value& v, engine::Color fallback) {
  auto it = v.find("color");
  if (it == v.end()) return fallback;
  // Any string other than "white" gives black, not the fallback.
  if (it->is_string()) return *it == "white" ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  if (it->is_array() && it->size() >= 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
      (*it)[2].is_number()) {
    // Limits each channel before the cast: 300 becomes 255, -5 becomes 0. Array elements after the
    // third are ignored.
    auto channel = [](const Value& c) { return static_cast<int>(std::clamp(c.get<double>(), 0.0, 255.0)); };
    return engine::Color::rgb(channel((*it)[0]), channel((*it)[1]), channel((*it)[2]));
  }
  return fallback;
}

PictureDef parsePicture(const Value& v) {
  PictureDef p;
  p.file = text(v, "file");
  p.w = number(v, "w", 0);
  p.h = number(v, "h", 0);
  p.x = number(v, "x", 0);
  p.y = number(v, "y", 0);
  p.centred = text(v, "anchor") == "center";
  p.scale = number(v, "scale", 1);
  p.alpha = number(v, "alpha", 1);
  p.pin = parsePin(v);
  return p;
}

std::vector<PictureDef> parsePictures(const Value& v, const char* key) {
  std::vector<PictureDef> out;
  auto it = v.find(key);
  if (it == v.end() || !it->is_array()) return out;
  for (const Value& p : *it)
    if (p.is_object()) out.push_back(parsePicture(p));
  return out;
}

CreditDef parseCredit(const Value& v) {
  CreditDef c;
  c.text = text(v, "text");
  c.x = number(v, "x", 0);
  c.y = number(v, "y", 0);
  // The fallback is the member's own default, so a credit without a colour stays opaque black.
  c.color = parseColor(v, c.color);
  c.size = number(v, "size", 16);
  c.pin = parsePin(v);
  return c;
}

SlideDef parseSlide(const Value& v) {
  SlideDef s;
  // A whole number refers to another slide, counted from 1. A fraction such as 2.5 goes to text(),
  // which gives an empty name that checkBackgrounds then reports.
  auto bg = v.find("background");
  if (bg != v.end() && bg->is_number_integer())
    s.background = bg->get<int>();
  else
    s.background = text(v, "background");
  // A flag of another kind is the content's fault: the entry is reported
  // and left out (the type error ends at the scene's entry).
  s.hideButton = v.value("hideButton", false);
  auto t = v.find("text");
  if (t != v.end() && t->is_object())
    s.text = TextRectDef{number(*t, "x", 0), number(*t, "y", 0), number(*t, "w", 0), number(*t, "h", 0),
                         number(*t, "size", 20)};
  s.pictures = parsePictures(v, "pictures");
  auto credits = v.find("credits");
  if (credits != v.end() && credits->is_array())
    for (const Value& c : *credits)
      if (c.is_object()) s.credits.push_back(parseCredit(c));
  return s;
}

std::optional<SceneKind> parseKind(const std::string& kind) {
  if (kind == "lesson") return SceneKind::Lesson;
  if (kind == "tip") return SceneKind::Tip;
  if (kind == "chapterEnd") return SceneKind::ChapterEnd;
  return std::nullopt;
}

// A background number must name a slide of the same scene whose entry is a
// file; anything else would leave the slide without a picture.
std::string checkBackgrounds(const SlideSceneDef& scene) {
  const auto& slides = scene.slides;
  for (size_t i = 0; i < slides.size(); ++i) {
    if (const auto* file = std::get_if<std::string>(&slides[i].background)) {
      if (file->empty()) return "slide " + std::to_string(i + 1) + " has no background";
      continue;
    }
    const int ref = std::get<int>(slides[i].background);
    // The range test must come first, as it protects the index ref - 1: with three slides, 0 and 4
    // stop here. A slide that refers to itself or to another reference also fails, so a reference
    // is never more than one step from its file.
    if (ref < 1 || ref > static_cast<int>(slides.size()) ||
        !std::holds_alternative<std::string>(slides[static_cast<size_t>(ref) - 1].background))
      return "slide " + std::to_string(i + 1) + " refers to slide " + std::to_string(ref) +
             ", which names no picture";
  }
  return {};
}

// Declared ahead because parseSlideScenes calls it before its body; both unnamed namespace blocks
// are the same namespace within this source file.
void parseEntry(const Value& v, ParseResult& result);

}  // namespace

ParseResult parseSlideScenes(const Value& file) {
  ParseResult result;
  auto list = file.is_object() ? file.find("scenes") : file.end();
  if (!file.is_object() || list == file.end() || !list->is_array()) {
    result.errors.push_back("no \"scenes\" list");
    return result;
  }
  for (const Value& v : *list) {
    // Entries that are not objects are passed over without an error line.
    if (!v.is_object()) continue;
    try {
      parseEntry(v, result);
    } catch (const std::exception& e) {
      // The name is read again from the JSON, since the half-filled scene was local to parseEntry
      // and is gone by now.
      result.errors.push_back("scene \"" + text(v, "name") + "\": unreadable entry (" + e.what() + ")");
    }
  }
  return result;
}

namespace {

// Reads one scene entry into the result, or reports why it is left out.
void parseEntry(const Value& v, ParseResult& result) {
  {
    // Filled locally and moved into the result at the very end, so an early return or an exception
    // leaves no partial scene behind.
    SlideSceneDef scene;
    scene.name = text(v, "name");
    const auto kind = parseKind(text(v, "kind"));
    if (scene.name.empty() || !kind) {
      result.errors.push_back("scene \"" + scene.name + "\": needs a name and a kind");
      return;
    }
    scene.kind = *kind;
    scene.back = text(v, "back");
    scene.next = text(v, "next");
    scene.home = text(v, "home");
    scene.loadAhead = text(v, "loadAhead");
    scene.event = text(v, "event");
    scene.flag = text(v, "flag");
    scene.list = text(v, "list");
    scene.tryIt = text(v, "tryIt");
    // The limit of 1000 knows nothing of the target scene's length; LessonScene::create clamps the
    // number to its own slide count.
    scene.backSlide = wholeNumber(v, "backSlide", 1, 1, 1000);
    scene.onEverySlide = parsePictures(v, "onEverySlide");
    // Without this object the default place and its pin {1, 1} stay. With it the whole place is
    // replaced, so a left-out x becomes 0, not 10, and a left-out pin becomes {0, 0}.
    if (auto at = v.find("hideButtonAt"); at != v.end() && at->is_object())
      scene.hideButtonAt = {number(*at, "x", 0), number(*at, "y", 0), number(*at, "w", 150),
                            number(*at, "h", 40), parsePin(*at)};
    // Non-objects are dropped before the slides are numbered, so background references count just
    // the slides that are kept.
    if (auto slides = v.find("slides"); slides != v.end() && slides->is_array())
      for (const Value& s : *slides)
        if (s.is_object()) scene.slides.push_back(parseSlide(s));

    // A chapter end is playable without slides, and any it has are not checked.
    if (scene.kind == SceneKind::ChapterEnd) {
      if (scene.flag.empty() || scene.list.empty() || scene.back.empty()) {
        result.errors.push_back("scene \"" + scene.name + "\": a chapter end needs a flag, a list and back");
        return;
      }
    } else {
      if (scene.slides.empty()) {
        result.errors.push_back("scene \"" + scene.name + "\": no slides");
        return;
      }
      if (std::string problem = checkBackgrounds(scene); !problem.empty()) {
        result.errors.push_back("scene \"" + scene.name + "\": " + problem);
        return;
      }
    }
    result.scenes.push_back(std::move(scene));
  }
}

}  // namespace

std::vector<std::string> picturesOf(const SlideSceneDef& scene) {
  std::vector<std::string> files;
  if (scene.kind == SceneKind::ChapterEnd) {
    // These names must match the files that ChapterEndScene::create draws; change both together.
    for (const char* f : {"images/congrats.jpg", "images/home.png", "images/homehov.png", "images/back.png",
                          "images/backhov.png"})
      files.emplace_back(f);
    return files;
  }
  for (const PictureDef& p : scene.onEverySlide) files.push_back(p.file);
  for (const SlideDef& s : scene.slides) {
    // A background number adds nothing, because its file is listed with the slide it refers to.
    // Files used more than once are listed more than once.
    if (const auto* file = std::get_if<std::string>(&s.background)) files.push_back(*file);
    for (const PictureDef& p : s.pictures) files.push_back(p.file);
  }
  return files;
}

}  // namespace lumenary::scenes::lessons
