#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>
#include <linebreak.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "words.h"

namespace lumenary::artwork {

SurfacePtr makeSurface(int pixelWidth, int pixelHeight) {
  SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)};
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a surface");
  }
  return surface;
}

ContextPtr makeContext(cairo_surface_t* surface) {
  ContextPtr cr{cairo_create(surface)};
  // Fixed font options: the same glyph pixels on every machine.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr.get(), options);
  cairo_font_options_destroy(options);
  return cr;
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double r = std::min({radius, w / 2, h / 2});
  constexpr double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, Color c) {
  roundedRect(cr, x, y, w, h, radius);
  setColor(cr, c);
  cairo_fill(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  SavedState saved{cr};
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
}

void circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = rotation + i * std::numbers::pi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    const double px = cx + r * std::sin(angle);
    const double py = cy - r * std::cos(angle);
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_close_path(cr);
}

namespace {

void addStops(cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
  }
}

}  // namespace

PatternPtr linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  PatternPtr p{cairo_pattern_create_linear(x0, y0, x1, y1)};
  addStops(p.get(), stops);
  return p;
}

PatternPtr radialGradient(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
  PatternPtr p{cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1)};
  addStops(p.get(), stops);
  return p;
}

void fillWith(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
}

void fillWith(cairo_t* cr, const PatternPtr& pattern) { fillWith(cr, pattern.get()); }

void softShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double blur,
                double offsetY, double opacity) {
  SavedState saved{cr};
  constexpr int steps = 8;
  for (int i = steps; i >= 1; --i) {
    const double grow = blur * i / steps;
    roundedRect(cr, x - grow, y - grow + offsetY, w + 2 * grow, h + 2 * grow, radius + grow);
    cairo_set_source_rgba(cr, 0, 0, 0, opacity / steps);
    cairo_fill(cr);
  }
}

// --- fonts -------------------------------------------------------------------

namespace {

struct FontFile {
  Font font;
  const char* path;
  int index = 0;  // the face within a collection
};

constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

constexpr std::array kFontFiles{
    FontFile{Font::SansLight, "/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf"},
    FontFile{Font::Sans, "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"},
    FontFile{Font::SansSemibold, "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf"},
    FontFile{Font::SansBold, "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"},
    FontFile{Font::SansExtraBold, "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf"},
    FontFile{Font::Rounded, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    FontFile{Font::RoundedRegular, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"},
    FontFile{Font::Lato, "/usr/share/fonts/truetype/lato/Lato-Regular.ttf"},
    FontFile{Font::LatoBold, "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"},
    FontFile{Font::LatoBlack, "/usr/share/fonts/truetype/lato/Lato-Black.ttf"},
    FontFile{Font::Segments, "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf"},
    FontFile{Font::DejaVu, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    FontFile{Font::DejaVuBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    // The collections hold the regional forms as faces 0 (JP), 1 (KR), 2 (SC).
    FontFile{Font::CjkJapanese, kCjk, 0},
    FontFile{Font::CjkJapaneseBold, kCjkBold, 0},
    FontFile{Font::CjkKorean, kCjk, 1},
    FontFile{Font::CjkKoreanBold, kCjkBold, 1},
    FontFile{Font::CjkChinese, kCjk, 2},
    FontFile{Font::CjkChineseBold, kCjkBold, 2},
};

const FontFile& fontFile(Font font) {
  for (const FontFile& f : kFontFiles) {
    if (f.font == font) {
      return f;
    }
  }
  throw std::runtime_error("no file for a font");
}

// Loads each font file once through FreeType and keeps the Cairo faces for the
// whole run; the faces go before the FreeType library that owns their files.
// A second FreeType face of each font answers which characters it has, so
// those questions never touch a face Cairo may be drawing with.
class FontLibrary {
 public:
  FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
      throw std::runtime_error("cannot start FreeType");
    }
  }
  ~FontLibrary() {
    for (cairo_font_face_t* face : faces_) {
      if (face != nullptr) {
        cairo_font_face_destroy(face);
      }
    }
    for (FT_Face face : coverage_) {
      if (face != nullptr) {
        FT_Done_Face(face);
      }
    }
    FT_Done_FreeType(library_);
  }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  cairo_font_face_t* face(Font font) {
    const std::lock_guard lock{mutex_};
    auto& slot = faces_[static_cast<std::size_t>(font)];
    if (slot == nullptr) {
      FT_Face ftFace = open(font);
      slot = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
      static const cairo_user_data_key_t key{};
      cairo_font_face_set_user_data(slot, &key, ftFace,
                                    [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    }
    return slot;
  }

  bool has(Font font, char32_t character) {
    const std::lock_guard lock{mutex_};
    const std::uint64_t key = (static_cast<std::uint64_t>(font) << 32) | character;
    if (const auto it = known_.find(key); it != known_.end()) {
      return it->second;
    }
    auto& face = coverage_[static_cast<std::size_t>(font)];
    if (face == nullptr) {
      face = open(font);
    }
    const bool has = FT_Get_Char_Index(face, character) != 0;
    known_.emplace(key, has);
    return has;
  }

 private:
  FT_Face open(Font font) {
    const FontFile& file = fontFile(font);
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library_, file.path, file.index, &ftFace) != 0) {
      throw std::runtime_error(std::string("cannot load font ") + file.path);
    }
    return ftFace;
  }

  FT_Library library_ = nullptr;
  std::mutex mutex_;
  std::array<cairo_font_face_t*, kFontFiles.size()> faces_{};
  std::array<FT_Face, kFontFiles.size()> coverage_{};
  std::unordered_map<std::uint64_t, bool> known_;
};

FontLibrary& fonts() {
  static FontLibrary library;
  return library;
}

// Splits UTF-8 into characters: each one's bytes and its code point.
template <typename Each>
void forEachCharacter(std::string_view utf8, Each each) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t len = 1;
    char32_t code = lead;
    if (lead >= 0xf0) {
      len = 4;
      code = lead & 0x07;
    } else if (lead >= 0xe0) {
      len = 3;
      code = lead & 0x0f;
    } else if (lead >= 0xc0) {
      len = 2;
      code = lead & 0x1f;
    }
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
    }
    const std::string bytes(utf8.substr(i, len));
    if constexpr (std::is_invocable_v<Each, const std::string&, char32_t>) {
      each(bytes, code);
    } else {
      each(bytes);
    }
    i += len;
  }
}

bool isBold(Font font) {
  switch (font) {
    case Font::SansSemibold:
    case Font::SansBold:
    case Font::SansExtraBold:
    case Font::Rounded:
    case Font::LatoBold:
    case Font::LatoBlack:
    case Font::Segments:
    case Font::DejaVuBold:
    case Font::CjkJapaneseBold:
    case Font::CjkKoreanBold:
    case Font::CjkChineseBold:
      return true;
    default:
      return false;
  }
}

// The Latin faces of like weight to try when a face lacks characters.
Font latinFallback(Font font) {
  switch (font) {
    case Font::Rounded:
    case Font::LatoBlack:
      return Font::SansBold;
    case Font::LatoBold:
      return Font::SansBold;
    case Font::RoundedRegular:
    case Font::Lato:
      return Font::Sans;
    default:
      return isBold(font) ? Font::DejaVuBold : Font::DejaVu;
  }
}

std::optional<Font> regionalCjk(std::string_view language, bool bold) {
  if (language == "ja") {
    return bold ? Font::CjkJapaneseBold : Font::CjkJapanese;
  }
  if (language == "ko") {
    return bold ? Font::CjkKoreanBold : Font::CjkKorean;
  }
  if (language == "zh") {
    return bold ? Font::CjkChineseBold : Font::CjkChinese;
  }
  return std::nullopt;
}

void note(std::string_view utf8, std::string problem) {
  if (DrawingRecord* record = currentDrawing(); record != nullptr) {
    record->problems.push_back({std::string(utf8), std::move(problem)});
  }
}

}  // namespace

bool fontCovers(Font font, std::string_view utf8) {
  bool all = true;
  forEachCharacter(utf8, [&](const std::string&, char32_t code) {
    // Spaces and line controls draw nothing, whatever the face.
    if (code > 0x20 && code != 0xa0 && code != 0x200b && !fonts().has(font, code)) {
      all = false;
    }
  });
  return all;
}

Font fontFor(Font font, std::string_view utf8) {
  if (fontCovers(font, utf8)) {
    return font;
  }
  if (const auto cjk = regionalCjk(scriptLanguage(), isBold(font)); cjk && fontCovers(*cjk, utf8)) {
    return *cjk;
  }
  for (Font f = latinFallback(font);; f = latinFallback(f)) {
    if (fontCovers(f, utf8)) {
      return f;
    }
    if (f == Font::DejaVu || f == Font::DejaVuBold) {
      break;
    }
  }
  note(utf8, "a character is missing from the font drawing it");
  return font;
}

std::vector<TextRun> textRuns(Font font, std::string_view utf8) {
  // The readout face has digits and letters only: any other character (the
  // slash of 1/60, say) comes from a fallback on its own, so that the rest
  // keeps its segments.
  if (font != Font::Segments || fontCovers(font, utf8)) {
    return {{fontFor(font, utf8), std::string(utf8)}};
  }
  std::vector<TextRun> runs;
  forEachCharacter(utf8, [&](const std::string& ch) {
    const Font f = fontFor(font, ch);
    if (runs.empty() || runs.back().font != f) {
      runs.push_back({f, ch});
    } else {
      runs.back().text += ch;
    }
  });
  return runs;
}

void useFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, fonts().face(font));
  cairo_set_font_size(cr, size);
}

namespace {

// The text without the zero-width spaces that only mark line breaks.
std::string shown(std::string_view utf8) {
  std::string s(utf8);
  for (std::size_t at = s.find("\u200b"); at != std::string::npos; at = s.find("\u200b", at)) {
    s.erase(at, 3);
  }
  return s;
}

double advance(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
  const std::string s = shown(utf8);
  double width = 0;
  for (const TextRun& run : textRuns(style.font, s)) {
    useFont(cr, run.font, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, run.text.c_str(), &ext);
    width += ext.x_advance;
  }
  if (style.tracking == 0 || s.empty()) {
    return width;
  }
  std::size_t count = 0;
  forEachCharacter(s, [&](const std::string&) { ++count; });
  return width + style.tracking * static_cast<double>(count - 1);
}

// The style with its size reduced until the text fits its room.
TextStyle fitted(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
  if (style.room <= 0) {
    return style;
  }
  TextStyle s = style;
  while (advance(cr, utf8, s) > style.room + 1e-6) {
    if (s.size * 0.97 < style.size * 0.5) {
      note(utf8, "wider than its room of " + std::to_string(style.room));
      break;
    }
    s.size *= 0.97;
  }
  return s;
}

// Records a text whose ink leaves the surface it is drawn on.
void checkBounds(cairo_t* cr, std::string_view utf8, double left, double baseline) {
  if (currentDrawing() == nullptr) {
    return;
  }
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
    return;
  }
  const std::string s(utf8);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  if (ext.width <= 0) {
    return;
  }
  const double w = cairo_image_surface_get_width(target);
  const double h = cairo_image_surface_get_height(target);
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
    double x = left + ext.x_bearing + cx * ext.width;
    double y = baseline + ext.y_bearing + cy * ext.height;
    cairo_user_to_device(cr, &x, &y);
    lo[0] = std::min(lo[0], x);
    hi[0] = std::max(hi[0], x);
    lo[1] = std::min(lo[1], y);
    hi[1] = std::max(hi[1], y);
  }
  constexpr double slack = 1.0;  // antialiasing may touch the edge pixel
  if (lo[0] < -slack || lo[1] < -slack || hi[0] > w + slack || hi[1] > h + slack) {
    note(utf8, "leaves the picture");
  }
}

}  // namespace

double textWidth(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
  return advance(cr, utf8, fitted(cr, utf8, style));
}

namespace {

void placeText(cairo_t* cr, std::string_view text, double x, double baseline, const TextStyle& asked,
               bool asPath) {
  const std::string visible = shown(text);
  const std::string_view utf8 = visible;
  if (const DrawingRecord* record = currentDrawing(); record != nullptr && !drawnAsItStands()) {
    for (const std::string& word : wordsNotSaid(utf8, record->said)) {
      note(utf8, "the word \"" + word + "\" is drawn as it stands, not taken from the string tables");
    }
  }
  const TextStyle style = fitted(cr, utf8, asked);
  const double width = advance(cr, utf8, style);
  double left = x;
  if (style.align == Align::Center) {
    left = x - width / 2;
  } else if (style.align == Align::Right) {
    left = x - width;
  }
  for (const TextRun& run : textRuns(style.font, utf8)) {
    useFont(cr, run.font, style.size);
    if (!asPath) {
      checkBounds(cr, run.text, left, baseline);
    }
    const auto emit = [&](const std::string& piece, double after) {
      cairo_move_to(cr, left, baseline);
      if (asPath) {
        cairo_text_path(cr, piece.c_str());
      } else {
        cairo_show_text(cr, piece.c_str());
      }
      cairo_text_extents_t ext;
      cairo_text_extents(cr, piece.c_str(), &ext);
      left += ext.x_advance + after;
    };
    if (style.tracking == 0) {
      emit(run.text, 0);
    } else {
      forEachCharacter(run.text, [&](const std::string& ch) { emit(ch, style.tracking); });
    }
  }
}

}  // namespace

void text(cairo_t* cr, std::string_view utf8, double x, double baseline, const TextStyle& style) {
  SavedState saved{cr};
  setColor(cr, style.color);
  placeText(cr, utf8, x, baseline, style, false);
}

void textPath(cairo_t* cr, std::string_view utf8, double x, double baseline, const TextStyle& style) {
  placeText(cr, utf8, x, baseline, style, true);
}

void textCentered(cairo_t* cr, std::string_view utf8, double cx, double cy, TextStyle style) {
  useFont(cr, style.font, style.size);
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "H", &cap);
  style.align = Align::Center;
  // A text drawn smaller to fit its room stays centred on cy.
  const TextStyle shown = fitted(cr, utf8, style);
  text(cr, utf8, cx, cy - cap.y_bearing * (shown.size / style.size) / 2, style);
}

double fittedSize(cairo_t* cr, std::string_view utf8, const TextStyle& style, double maxWidth) {
  TextStyle s = style;
  s.room = 0;
  while (s.size > 4 && advance(cr, utf8, s) > maxWidth) {
    s.size *= 0.96;
  }
  if (s.size < style.size * 0.5) {
    note(utf8, "drawn at under half its size to fit " + std::to_string(maxWidth));
  }
  return s.size;
}

namespace {

// Whether a line may end after this text when lines break between words
// only: after a space, or after the punctuation that ends a phrase in
// Chinese and Japanese (so that their words stay whole where possible).
bool endsWord(std::string_view text) {
  // A zero-width space marks where a Chinese or Japanese phrase may break.
  if (text.ends_with(' ') || text.ends_with("\u200b")) {
    return true;
  }
  for (const std::string_view mark :
       {"\u3001", "\u3002", "\uff0c", "\uff1a", "\uff1b", "\uff01", "\uff1f", "\uff09", "\u30fb"}) {
    if (text.ends_with(mark)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> wrapLines(cairo_t* cr, std::string_view utf8, double maxWidth,
                                   const TextStyle& asked, bool betweenWords) {
  TextStyle style = asked;
  style.room = 0;
  static std::once_flag initialised;
  std::call_once(initialised, [] { init_linebreak(); });
  std::vector<char> breaks(utf8.size());
  const std::string lang(scriptLanguage());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), lang.c_str(), breaks.data());
  // Pieces end where a line may (or must) break.
  std::vector<std::pair<std::string, bool>> pieces;  // text, whether a break must follow
  std::size_t start = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool must = breaks[i] == LINEBREAK_MUSTBREAK;
    if (must || (breaks[i] == LINEBREAK_ALLOWBREAK && (!betweenWords || endsWord(utf8.substr(0, i + 1))))) {
      pieces.emplace_back(std::string(utf8.substr(start, i + 1 - start)), breaks[i] == LINEBREAK_MUSTBREAK);
      start = i + 1;
    }
  }
  if (start < utf8.size()) {
    pieces.emplace_back(std::string(utf8.substr(start)), false);
  }
  const auto trimmed = [](std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) {
      s.pop_back();
    }
    return s;
  };
  std::vector<std::string> lines;
  std::string line;
  for (const auto& [piece, must] : pieces) {
    const std::string candidate = line + piece;
    if (!line.empty() && advance(cr, trimmed(candidate), style) > maxWidth) {
      lines.push_back(trimmed(line));
      line = piece;
    } else {
      line = candidate;
    }
    if (must) {
      lines.push_back(trimmed(line));
      line.clear();
    }
  }
  if (!trimmed(line).empty()) {
    lines.push_back(trimmed(line));
  }
  return lines;
}

double textWrapped(cairo_t* cr, std::string_view utf8, double x, double baseline, double maxWidth,
                   double lineHeight, const TextStyle& style) {
  double y = baseline;
  bool first = true;
  TextStyle each = style;
  each.room = maxWidth;
  for (const std::string& line : wrapLines(cr, utf8, maxWidth, style)) {
    if (!first) {
      y += lineHeight;
    }
    text(cr, line, x, y, each);
    first = false;
  }
  return y;
}

double textBox(cairo_t* cr, std::string_view utf8, double x, double y, double w, double h, TextStyle style,
               VAlign valign, double lineSpacing) {
  const double asked = style.size;
  style.room = 0;
  std::vector<std::string> lines;
  // Breaking only between words first, down to a size still near the one
  // asked for; then anywhere the language allows.
  bool betweenWords = true;
  const auto fits = [&] {
    lines = wrapLines(cr, utf8, w, style, betweenWords);
    if (static_cast<double>(lines.size()) * style.size * lineSpacing > h + style.size * (lineSpacing - 1)) {
      return false;
    }
    return std::ranges::all_of(lines,
                               [&](const std::string& l) { return advance(cr, l, style) <= w + 1e-6; });
  };
  while (!fits()) {
    if (betweenWords && style.size * 0.96 < asked * 0.7) {
      betweenWords = false;
      style.size = asked;
      continue;
    }
    if (style.size * 0.96 < asked * 0.5) {
      note(utf8, "does not fit its box of " + std::to_string(w) + " by " + std::to_string(h));
      break;
    }
    style.size *= 0.96;
  }
  // Balanced lines: the narrowest width that keeps the number of lines.
  if (lines.size() > 1) {
    double lo = 0, hi = w;
    for (int i = 0; i < 12; ++i) {
      const double mid = (lo + hi) / 2;
      const auto tried = wrapLines(cr, utf8, mid, style, betweenWords);
      const bool same = tried.size() == lines.size() && std::ranges::all_of(tried, [&](const std::string& l) {
                          return advance(cr, l, style) <= mid;
                        });
      (same ? hi : lo) = mid;
    }
    lines = wrapLines(cr, utf8, hi, style, betweenWords);
  }
  const double lineHeight = style.size * lineSpacing;
  // The block's height from the first line's cap to the last's baseline.
  useFont(cr, style.font, style.size);
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "H", &cap);
  const double block = -cap.y_bearing + lineHeight * static_cast<double>(lines.size() - 1);
  double top = y;
  if (valign == VAlign::Middle) {
    top = y + (h - block) / 2;
  } else if (valign == VAlign::Bottom) {
    top = y + h - block;
  }
  const double left = style.align == Align::Center ? x + w / 2 : style.align == Align::Right ? x + w : x;
  double baseline = top - cap.y_bearing;
  for (const std::string& line : lines) {
    text(cr, line, left, baseline, style);
    baseline += lineHeight;
  }
  return style.size;
}

// --- SVG -----------------------------------------------------------------------

namespace {

struct GObjectDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using SvgHandle = std::unique_ptr<RsvgHandle, GObjectDeleter>;

}  // namespace

void svg(cairo_t* cr, std::string_view document, double x, double y, double w, double h) {
  GError* error = nullptr;
  SvgHandle handle{
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error)};
  if (!handle) {
    std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("bad SVG: " + message);
  }
  const RsvgRectangle viewport{x, y, w, h};
  if (!rsvg_handle_render_document(handle.get(), cr, &viewport, &error)) {
    std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("cannot render SVG: " + message);
  }
}

void svgFile(cairo_t* cr, const std::string& relativePath, double x, double y, double w, double h) {
  std::ifstream in(sourceFolder() / relativePath, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + (sourceFolder() / relativePath).string());
  }
  const std::string document{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  svg(cr, document, x, y, w, h);
}

namespace {

std::filesystem::path& folder() {
  static std::filesystem::path path = LUMENARY_ARTWORK_SOURCE_DEFAULT;
  return path;
}

}  // namespace

void setSourceFolder(std::filesystem::path path) { folder() = std::move(path); }
const std::filesystem::path& sourceFolder() { return folder(); }

}  // namespace lumenary::artwork
