#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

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
};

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
};

// Loads each font file once through FreeType and keeps the Cairo faces for the
// whole run; the faces go before the FreeType library that owns their files.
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
    FT_Done_FreeType(library_);
  }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  cairo_font_face_t* face(Font font) {
    const std::lock_guard lock{mutex_};
    return load(font);
  }

  // Whether the font's own file has a glyph for the character.
  bool provides(Font font, char32_t cp) {
    const std::lock_guard lock{mutex_};
    load(font);
    return FT_Get_Char_Index(ftFaces_[static_cast<std::size_t>(font)], cp) != 0;
  }

 private:
  cairo_font_face_t* load(Font font) {
    auto& slot = faces_[static_cast<std::size_t>(font)];
    if (slot == nullptr) {
      const char* path = nullptr;
      for (const FontFile& f : kFontFiles) {
        if (f.font == font) {
          path = f.path;
        }
      }
      FT_Face ftFace = nullptr;
      if (path == nullptr || FT_New_Face(library_, path, 0, &ftFace) != 0) {
        throw std::runtime_error(std::string("cannot load font ") + (path ? path : "?"));
      }
      slot = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
      ftFaces_[static_cast<std::size_t>(font)] = ftFace;
      static const cairo_user_data_key_t key{};
      cairo_font_face_set_user_data(slot, &key, ftFace,
                                    [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    }
    return slot;
  }

  FT_Library library_ = nullptr;
  std::mutex mutex_;
  std::array<cairo_font_face_t*, kFontFiles.size()> faces_{};
  std::array<FT_Face, kFontFiles.size()> ftFaces_{};
};

FontLibrary& fonts() {
  static FontLibrary library;
  return library;
}

// Applies the style's tracking by drawing character by character.
template <typename Each>
void forEachCharacter(std::string_view utf8, Each each) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t len = 1;
    if (lead >= 0xf0) {
      len = 4;
    } else if (lead >= 0xe0) {
      len = 3;
    } else if (lead >= 0xc0) {
      len = 2;
    }
    each(std::string(utf8.substr(i, len)));
    i += len;
  }
}

char32_t codepoint(const std::string& ch) {
  const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(ch[k])); };
  switch (ch.size()) {
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
    case 3:
      return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
    case 2:
      return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
    default:
      return ch.empty() ? 0 : b(0);
  }
}

// One stretch of text drawn in one face.
struct Run {
  Font font;
  std::string text;
};

// Splits the text into runs by the face that draws each character.
std::vector<Run> runs(std::string_view utf8, Font font) {
  std::vector<Run> out;
  forEachCharacter(utf8, [&](const std::string& ch) {
    const Font f = glyphFont(font, codepoint(ch));
    if (out.empty() || out.back().font != f) {
      out.push_back({f, ch});
    } else {
      out.back().text += ch;
    }
  });
  return out;
}

std::mutex observerMutex;
TextObserver observer;

void observe(Font font, std::string_view utf8) {
  const std::lock_guard lock{observerMutex};
  if (observer) {
    observer(font, utf8);
  }
}

}  // namespace

Font fallbackFont(Font font) {
  switch (font) {
    case Font::DejaVu:
    case Font::DejaVuBold:
      return font;
    case Font::Segments:
    case Font::SansBold:
    case Font::SansExtraBold:
    case Font::Rounded:
    case Font::LatoBold:
    case Font::LatoBlack:
      return Font::DejaVuBold;
    default:
      return Font::DejaVu;
  }
}

bool fontProvides(Font font, char32_t cp) { return fonts().provides(font, cp); }

Font glyphFont(Font font, char32_t cp) {
  // Blanks and controls stay with the font so that spacing is its own.
  if (cp <= 0x20 || cp == 0xa0 || fontProvides(font, cp)) {
    return font;
  }
  const Font fallback = fallbackFont(font);
  if (fontProvides(fallback, cp)) {
    return fallback;
  }
  if (font == Font::Segments) {
    // A readout must never show a missing-glyph box.
    throw std::runtime_error("no glyph for U+" + std::to_string(static_cast<unsigned>(cp)) +
                             " in the readout font or its fallback");
  }
  return font;
}

void observeTexts(TextObserver each) {
  const std::lock_guard lock{observerMutex};
  observer = std::move(each);
}

void useFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, fonts().face(font));
  cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, std::string_view utf8, const TextStyle& style) {
  double width = 0;
  std::size_t count = 0;
  for (const Run& run : runs(utf8, style.font)) {
    useFont(cr, run.font, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, run.text.c_str(), &ext);
    width += ext.x_advance;
    forEachCharacter(run.text, [&](const std::string&) { ++count; });
  }
  useFont(cr, style.font, style.size);
  if (style.tracking == 0 || count == 0) {
    return width;
  }
  return width + style.tracking * static_cast<double>(count - 1);
}

namespace {

void placeText(cairo_t* cr, std::string_view utf8, double x, double baseline, const TextStyle& style,
               bool asPath) {
  observe(style.font, utf8);
  const double width = textWidth(cr, utf8, style);
  double left = x;
  if (style.align == Align::Center) {
    left = x - width / 2;
  } else if (style.align == Align::Right) {
    left = x - width;
  }
  auto emit = [&](const std::string& s) {
    cairo_move_to(cr, left, baseline);
    if (asPath) {
      cairo_text_path(cr, s.c_str());
    } else {
      cairo_show_text(cr, s.c_str());
    }
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    left += ext.x_advance;
  };
  for (const Run& run : runs(utf8, style.font)) {
    useFont(cr, run.font, style.size);
    if (style.tracking == 0) {
      emit(run.text);
      continue;
    }
    forEachCharacter(run.text, [&](const std::string& ch) {
      emit(ch);
      left += style.tracking;
    });
  }
  useFont(cr, style.font, style.size);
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
  text(cr, utf8, cx, cy - cap.y_bearing / 2, style);
}

double fittedSize(cairo_t* cr, std::string_view utf8, const TextStyle& style, double maxWidth) {
  TextStyle s = style;
  while (s.size > 4 && textWidth(cr, utf8, s) > maxWidth) {
    s.size *= 0.96;
  }
  return s.size;
}

double textWrapped(cairo_t* cr, std::string_view utf8, double x, double baseline, double maxWidth,
                   double lineHeight, const TextStyle& style) {
  std::string line;
  std::size_t start = 0;
  double y = baseline;
  bool first = true;
  const auto flush = [&] {
    if (!first) {
      y += lineHeight;
    }
    text(cr, line, x, y, style);
    first = false;
  };
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find(' ', start), utf8.size());
    const std::string_view word = utf8.substr(start, end - start);
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && textWidth(cr, candidate, style) > maxWidth) {
      flush();
      line = std::string(word);
    } else {
      line = candidate;
    }
    start = end + 1;
  }
  if (!line.empty()) {
    flush();
  }
  return y;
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
