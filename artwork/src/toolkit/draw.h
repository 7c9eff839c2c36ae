// A small drawing toolkit over Cairo for the picture groups: owned Cairo
// objects, the palette, rounded shapes, gradients, text in the fonts the app
// ships, SVG sources and shadows. The app's shared looks (buttons, badges,
// backgrounds) build on it in look.h.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumenary::artwork {

// --- owned Cairo objects ---------------------------------------------------

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

SurfacePtr makeSurface(int pixelWidth, int pixelHeight);
ContextPtr makeContext(cairo_surface_t* surface);

// Saves the context's state and restores it at the end of the scope.
class SavedState {
 public:
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* cr_;
};

// --- colour ----------------------------------------------------------------

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  [[nodiscard]] constexpr Color alpha(double opacity) const { return {r, g, b, a * opacity}; }
  // t = 0 is this colour, t = 1 the other one.
  [[nodiscard]] constexpr Color mix(Color o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  [[nodiscard]] constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
  [[nodiscard]] constexpr Color darker(double t) const { return mix({0, 0, 0, a}, t); }
};

constexpr Color hex(std::uint32_t rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// The app's palette; STYLE.md says where each one is used.
namespace palette {
inline constexpr Color night = hex(0x15171b);     // deepest background
inline constexpr Color charcoal = hex(0x1f2228);  // panels, button faces
inline constexpr Color graphite = hex(0x2c3038);  // raised surfaces
inline constexpr Color slate = hex(0x444a55);     // borders, inactive parts
inline constexpr Color mist = hex(0x9aa3b0);      // secondary text, disabled glyphs
inline constexpr Color paper = hex(0xf4efe6);     // primary text, light glyphs
inline constexpr Color white = hex(0xffffff);
inline constexpr Color black = hex(0x000000);
inline constexpr Color amber = hex(0xf2a93b);       // the accent
inline constexpr Color amberLight = hex(0xffc766);  // accent highlights
inline constexpr Color amberDeep = hex(0xc77a12);   // accent shadows, pressed accent
inline constexpr Color teal = hex(0x3fb8af);        // secondary accent: information
inline constexpr Color good = hex(0x5cbf6a);        // advantages, correct
inline constexpr Color bad = hex(0xe0594b);         // disadvantages, wrong
inline constexpr Color sky = hex(0x6fa8dc);         // diagrams: cool side
}  // namespace palette

void setColor(cairo_t* cr, Color c);

// --- shapes and fills ------------------------------------------------------

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Color c);
void circle(cairo_t* cr, double cx, double cy, double radius);
// An ellipse's path with half axes rx and ry, turned by `angle` (radians).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle);
// Adds a regular star (points outer vertices) to the current path; the first
// point is straight up unless rotated (radians, clockwise).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

struct Stop {
  double offset;
  Color color;
};
PatternPtr linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
PatternPtr radialGradient(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);
// Fills the current path with the pattern (and clears the path).
void fillWith(cairo_t* cr, cairo_pattern_t* pattern);
void fillWith(cairo_t* cr, const PatternPtr& pattern);

// A soft drop shadow below a rounded rectangle, made of stacked translucent
// outlines so it stays deterministic and cheap.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double blur,
                double offsetY, double opacity);

// --- text ------------------------------------------------------------------

enum class Font {
  SansLight,       // Open Sans Light
  Sans,            // Open Sans Regular
  SansSemibold,    // Open Sans SemiBold
  SansBold,        // Open Sans Bold
  SansExtraBold,   // Open Sans ExtraBold
  Rounded,         // Comfortaa Bold: the app's display face (titles)
  RoundedRegular,  // Comfortaa Regular
  Lato,            // Lato Regular
  LatoBold,        // Lato Bold
  LatoBlack,       // Lato Black
  Segments,        // DSEG7 Classic Bold: camera LCD readouts
  DejaVu,          // DejaVu Sans: symbols missing from the others
  DejaVuBold,      // DejaVu Sans Bold
  // Noto Sans CJK in its regional forms. Text is drawn in these on its own
  // when the face asked for lacks its characters and the picture is drawn in
  // Japanese, Korean or Simplified Chinese; Cyrillic falls back to Open Sans.
  CjkJapanese,
  CjkJapaneseBold,
  CjkKorean,
  CjkKoreanBold,
  CjkChinese,
  CjkChineseBold,
};

enum class Align { Left, Center, Right };

struct TextStyle {
  Font font = Font::Sans;
  double size = 16;  // em size in content units
  Color color = palette::paper;
  Align align = Align::Left;
  double tracking = 0;  // extra advance after each character, in content units
  // The widest the text may be, in content units (0: only the picture's own
  // edges bound it). A longer text is drawn smaller to fit, down to half its
  // size; beyond that the drawing records that it overflows.
  double room = 0;
};

// The style with a room: the widest its text may be.
constexpr TextStyle inRoom(TextStyle style, double room) {
  style.room = room;
  return style;
}

// Selects the font face and size on the context.
void useFont(cairo_t* cr, Font font, double size);
// The face that draws the text: the one asked for when it has every
// character, else a fallback that has them (the regional CJK face when the
// picture is drawn in Japanese, Korean or Chinese).
Font fontFor(Font font, std::string_view utf8);
// The text split into the stretches each face draws: one stretch in
// fontFor(font, text), except that a readout in the segment face keeps its
// segments and takes only the characters the face lacks from a fallback.
struct TextRun {
  Font font;
  std::string text;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};
std::vector<TextRun> textRuns(Font font, std::string_view utf8);
// Whether the face has a glyph for every character of the text.
bool fontCovers(Font font, std::string_view utf8);
// Draws one line of text with its baseline at y; x is the left edge, the
// centre or the right edge by the style's alignment.
void text(cairo_t* cr, std::string_view utf8, double x, double baseline, const TextStyle& style);
// Draws one line centred on (cx, cy): the capital height is centred on cy.
void textCentered(cairo_t* cr, std::string_view utf8, double cx, double cy, TextStyle style);
double textWidth(cairo_t* cr, std::string_view utf8, const TextStyle& style);
// The style's size, reduced until the text fits within maxWidth.
double fittedSize(cairo_t* cr, std::string_view utf8, const TextStyle& style, double maxWidth);
// Draws text broken at spaces into lines no wider than maxWidth, the first
// baseline at y and each next one lineHeight lower; returns the baseline of
// the last line.
// Lines break where the language allows (between words, or between
// characters in Chinese and Japanese).
double textWrapped(cairo_t* cr, std::string_view utf8, double x, double baseline, double maxWidth,
                   double lineHeight, const TextStyle& style);
// The lines the text breaks into at the style's size within maxWidth. With
// betweenWords, lines break only at spaces and after phrase-ending
// punctuation; a word longer than the width then stays whole.
std::vector<std::string> wrapLines(cairo_t* cr, std::string_view utf8, double maxWidth,
                                   const TextStyle& style, bool betweenWords = false);

enum class VAlign { Top, Middle, Bottom };
// Draws text within the box (x, y, w, h): on one line when it fits, else
// wrapped, and smaller (down to half the size) until every line fits the
// width and all lines the height; x is placed by the style's alignment
// within the box. Returns the size used. A text that cannot fit is drawn at
// the smallest size and recorded as overflowing.
double textBox(cairo_t* cr, std::string_view utf8, double x, double y, double w, double h, TextStyle style,
               VAlign valign = VAlign::Middle, double lineSpacing = 1.2);
// Adds the text's outline to the current path instead of filling it.
void textPath(cairo_t* cr, std::string_view utf8, double x, double baseline, const TextStyle& style);

// --- SVG sources -----------------------------------------------------------

// Renders an SVG document into the box (x, y, w, h), keeping its aspect ratio.
void svg(cairo_t* cr, std::string_view document, double x, double y, double w, double h);
// Same, for a file under the artwork source folder (e.g. "svg/camera.svg").
void svgFile(cairo_t* cr, const std::string& relativePath, double x, double y, double w, double h);

// The artwork source folder, where files named by relative paths are found.
void setSourceFolder(std::filesystem::path folder);
const std::filesystem::path& sourceFolder();

}  // namespace lumenary::artwork
