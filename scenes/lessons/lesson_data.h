// Slide scenes as data: lessons, tip pages and chapter end scenes are read
// from JSON files (one per chapter or menu group, see docs/lessons.md) into
// these plain definitions, which the generic scene types play.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "display.h"
#include "value.h"

namespace lumenary::scenes::lessons {

// How a place follows the letterbox margins: each axis adds a multiple of Ox
// or Oy (+1 keeps the distance to the screen's left or top edge, -1 to its
// right or bottom edge, 0 stays in the content area).
struct Pin {
  int x = 0, y = 0;
};

struct PictureDef {
  std::string file;
  float w = 0, h = 0;
  float x = 0, y = 0;  // top-left corner, or the centre with `centred`
  bool centred = false;
  float scale = 1;
  float alpha = 1;
  Pin pin;
};

struct CreditDef {
  std::string text;    // shown as it stands in every language
  float x = 0, y = 0;  // centre of the line
  engine::Color color{0, 0, 0, 1};
  float size = 16;
  Pin pin;
};

struct TextRectDef {
  float x = 0, y = 0, w = 0, h = 0;
  float size = 20;  // before the language's font scale
};

using BackgroundDef = std::variant<std::string, int>;

struct SlideDef {
  BackgroundDef background;
  bool hideButton = false;
  std::optional<TextRectDef> text;  // absent: the slide shows no text box
  std::vector<PictureDef> pictures;
  std::vector<CreditDef> credits;
};

struct ButtonPlace {
  float x = 0, y = 0, w = 0, h = 0;
  Pin pin;
};

enum class SceneKind { Lesson, Tip, ChapterEnd };

struct SlideSceneDef {
  std::string name;  // also the key of its strings
  SceneKind kind = SceneKind::Lesson;
  std::string back, next, home;
  // Lessons and tip pages.
  std::vector<SlideDef> slides;
  std::vector<PictureDef> onEverySlide;  // e.g. a tip page's title banner
  ButtonPlace hideButtonAt{10, 10, 150, 40, {1, 1}};
  std::string loadAhead;
  // Tip pages and chapter end scenes.
  std::string event;
  // Chapter end scenes: the flag they set, the list their home picture leads
  // to, and the slide of `back` they return to.
  std::string flag, list;
  int backSlide = 1;
  // Chapter end scenes: a scene to try the chapter's setting in ("Try it"),
  // which home and back lead back from to this one; empty for none.
  std::string tryIt;
};

struct ParseResult {
  std::vector<SlideSceneDef> scenes;
  std::vector<std::string> errors;  // one line per entry that was skipped or fixed
};

// Reads one data file's value ({"scenes": [...]}). Entries that cannot be
// played are left out and reported in `errors`.
ParseResult parseSlideScenes(const Value& file);

// The picture files a scene names, in the order it names them (backgrounds,
// pictures, and the fixed pictures of a chapter end scene).
std::vector<std::string> picturesOf(const SlideSceneDef& scene);

// Resolves a pin against the letterbox offsets.
inline float pinned(float v, int pin, float offset) { return v + static_cast<float>(pin) * offset; }

}  // namespace lumenary::scenes::lessons
