// Text: logical font families mapped to the font files the app ships, a
// per-glyph fallback chain so no script shows a missing-glyph box, and line
// breaking by the Unicode rules.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace lumenary::engine {

struct FontFace {
  std::string file;  // path of the font file
  long index = 0;    // face index inside a collection
};

struct TextRun {
  std::string text;  // UTF-8
  int face;          // index into the chain used for the layout
  int width;         // pixels
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;  // pixels, trailing blanks excluded
};

struct TextLayout {
  std::vector<TextLine> lines;
  int lineHeight = 0;  // pixels
  int ascent = 0;
  int width = 0;  // widest line
  int height = 0;
};

// The text library's life: opened (on the desktop, on a thread of its own,
// without waiting) and initialised as an engine starts, shut down as it ends.
void openTextLibrary();
void closeTextLibrary();

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  void addFamily(const std::string& logicalName, FontFace face);
  // A family with a fallback chain of its own (bold faces for a bold family).
  void addFamily(const std::string& logicalName, FontFace face, std::vector<FontFace> fallbacks);
  // Faces tried in order for a glyph the family's own face lacks.
  void setFallbacks(std::vector<FontFace> chain);
  // Picks the regional forms of the CJK fallback (ja, zh, ko).
  void setLanguage(const std::string& code);
  const std::string& language() const { return language_; }
  // Grows with every change of families, fallbacks or language: texts laid
  // out under another version may come out differently.
  uint64_t version() const { return version_; }
  // A library with the same families, fallbacks and language and no font
  // opened yet, for another thread to lay out and draw with (an open font
  // must stay on the thread that uses it).
  std::unique_ptr<FontLibrary> sameFaces() const;
  bool hasFamily(const std::string& name) const { return families_.count(name) > 0; }

  // Lays out text at a pixel size; a wrap width of 0 keeps each paragraph on
  // one line. Explicit "\n" always breaks.
  TextLayout layout(const std::string& family, int pixelSize, const std::string& text, int wrapWidth);
  // Renders a layout as white glyphs with alpha (RGBA32); the caller owns it.
  SDL_Surface* render(const std::string& family, int pixelSize, const TextLayout& layout, int boxWidth,
                      int align /*0 left, 1 centre, 2 right*/);

  // The face that draws a code point for a family (index in faceChain()).
  int faceFor(const std::string& family, char32_t cp);
  std::vector<FontFace> faceChain(const std::string& family) const;
  // Whether some face of the family's chain really draws the code point.
  bool drawsGlyph(const std::string& family, char32_t cp);

 private:
  TTF_Font* font(const FontFace& face, int pixelSize);
  struct Cached {
    TTF_Font* font;
  };
  std::map<std::string, FontFace> families_;
  std::vector<FontFace> fallbacks_;
  std::map<std::string, std::vector<FontFace>> ownFallbacks_;
  long cjkIndex_ = 0;
  void applyCjkIndex(std::vector<FontFace>& chain) const;
  std::string language_ = "en";
  uint64_t version_ = 0;
  std::map<std::string, TTF_Font*> open_;
  std::map<std::pair<std::string, char32_t>, int> glyphFace_;
};

// Break opportunities after each byte of a UTF-8 string, by the Unicode
// line-breaking rules (0 must break, 1 may break, 2 no break, 3 inside a
// character), for a language code.
std::vector<char> lineBreaks(const std::string& utf8, const std::string& lang);

// Decodes one code point at byte offset i and advances i.
char32_t decodeUtf8(const std::string& s, size_t& i);

}  // namespace lumenary::engine
