#include "text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <linebreak.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <mutex>

#include "runtime_library.h"

namespace lumenary::engine {

namespace {

// The calls the engine makes into the text library. On the desktop the
// library (with FreeType, HarfBuzz and theirs, a dozen libraries) is opened on
// a thread of its own while the app reads its strings and builds its first
// screen, rather than by the loader before the app begins; the browser build
// links it.
struct Ttf {
  decltype(&TTF_Init) init = nullptr;
  decltype(&TTF_Quit) quit = nullptr;
  decltype(&TTF_WasInit) wasInit = nullptr;
  decltype(&TTF_OpenFontIndex) openFontIndex = nullptr;
  decltype(&TTF_CloseFont) closeFont = nullptr;
  decltype(&TTF_SetFontHinting) setFontHinting = nullptr;
  decltype(&TTF_GlyphIsProvided32) glyphIsProvided32 = nullptr;
  decltype(&TTF_SizeUTF8) sizeUTF8 = nullptr;
  decltype(&TTF_FontAscent) fontAscent = nullptr;
  decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
  decltype(&TTF_RenderUTF8_Blended) renderUTF8Blended = nullptr;
  bool ok = false;
};

Ttf loadTtf() {
  Ttf t;
#ifdef LUMENARY_TTF_LIBRARY
  void* lib = openRuntimeLibrary(LUMENARY_TTF_LIBRARY, "text");
  if (!lib) return t;
  auto find = [lib](auto& fn, const char* name) { return findFunction(lib, fn, name); };
  t.ok = find(t.init, "TTF_Init") && find(t.quit, "TTF_Quit") && find(t.wasInit, "TTF_WasInit") &&
         find(t.openFontIndex, "TTF_OpenFontIndex") && find(t.closeFont, "TTF_CloseFont") &&
         find(t.setFontHinting, "TTF_SetFontHinting") && find(t.glyphIsProvided32, "TTF_GlyphIsProvided32") &&
         find(t.sizeUTF8, "TTF_SizeUTF8") && find(t.fontAscent, "TTF_FontAscent") &&
         find(t.fontLineSkip, "TTF_FontLineSkip") && find(t.renderUTF8Blended, "TTF_RenderUTF8_Blended");
  if (!t.ok) std::fprintf(stderr, "lumenary: no text: %s\n", SDL_GetError());
#else
  t = {TTF_Init,
       TTF_Quit,
       TTF_WasInit,
       TTF_OpenFontIndex,
       TTF_CloseFont,
       TTF_SetFontHinting,
       TTF_GlyphIsProvided32,
       TTF_SizeUTF8,
       TTF_FontAscent,
       TTF_FontLineSkip,
       TTF_RenderUTF8_Blended,
       true};
#endif
  return t;
}

std::mutex loadingMutex;
// The text library's fonts share one FreeType instance, which is not safe to
// open or close faces on from two threads at once; drawing with fonts of
// one's own is.
std::mutex facesMutex;
std::shared_future<Ttf> loading;

// Starts opening the library; true when this call started it.
bool startLoading(bool initialise) {
  std::lock_guard lock(loadingMutex);
  if (loading.valid()) return false;
  auto open = [initialise] {
    Ttf t = loadTtf();
    if (t.ok && initialise) t.init();
    return t;
  };
#ifdef LUMENARY_TTF_LIBRARY
  loading = std::async(std::launch::async, open).share();
#else
  loading = std::async(std::launch::deferred, open).share();  // linked: nothing to wait for
#endif
  return true;
}

// The library's calls, once it is open (waited for on the first call).
const Ttf& ttf() {
  static const Ttf t = [] {
    startLoading(false);
    std::shared_future<Ttf> f;
    {
      std::lock_guard lock(loadingMutex);
      f = loading;
    }
    return f.get();
  }();
  return t;
}

}  // namespace

void openTextLibrary() {
  if (startLoading(true)) return;  // initialised on its thread once open
  if (const Ttf& t = ttf(); t.ok) t.init();
}

void closeTextLibrary() {
  if (const Ttf& t = ttf(); t.ok) t.quit();
}

char32_t decodeUtf8(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  char32_t cp;
  int extra;
  if (c < 0x80) {
    cp = c;
    extra = 0;
  } else if ((c >> 5) == 6) {
    cp = c & 0x1f;
    extra = 1;
  } else if ((c >> 4) == 14) {
    cp = c & 0x0f;
    extra = 2;
  } else if ((c >> 3) == 30) {
    cp = c & 0x07;
    extra = 3;
  } else {
    ++i;
    return 0xfffd;
  }
  ++i;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xfffd;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
    ++i;
  }
  return cp;
}

namespace {
bool isHangul(char32_t cp) {
  return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F);
}

// Korean text is set with breaks at spaces only, as its readers expect; the
// default rules would also allow a break between any two syllables.
void keepKoreanWordsWhole(const std::string& s, std::vector<char>& brks) {
  size_t i = 0;
  char32_t prev = 0;
  size_t prevEnd = 0;
  while (i < s.size()) {
    char32_t cp = decodeUtf8(s, i);
    auto blank = [](char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; };
    if (prevEnd > 0 && brks[prevEnd - 1] == LINEBREAK_ALLOWBREAK && (isHangul(cp) || isHangul(prev)) &&
        !blank(prev) && !blank(cp))
      brks[prevEnd - 1] = LINEBREAK_NOBREAK;
    prev = cp;
    prevEnd = i;
  }
}
// Small kana, the prolonged sound mark and iteration marks: Japanese
// typesetting keeps them off the start of a line (the strict rule), which the
// default rules allow.
bool isJapaneseNonStarter(char32_t cp) {
  switch (cp) {
    case U'ぁ':
    case U'ぃ':
    case U'ぅ':
    case U'ぇ':
    case U'ぉ':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'ゎ':
    case U'ゕ':
    case U'ゖ':
    case U'ァ':
    case U'ィ':
    case U'ゥ':
    case U'ェ':
    case U'ォ':
    case U'ッ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ヮ':
    case U'ヵ':
    case U'ヶ':
    case U'ー':
    case U'々':
    case U'〻':
    case U'ゝ':
    case U'ゞ':
    case U'ヽ':
    case U'ヾ':
      return true;
    default:
      return cp >= 0x31F0 && cp <= 0x31FF;  // small katakana extensions
  }
}

void keepJapaneseNonStartersOffLineStarts(const std::string& s, std::vector<char>& brks) {
  size_t i = 0, prevEnd = 0;
  while (i < s.size()) {
    char32_t cp = decodeUtf8(s, i);
    if (prevEnd > 0 && brks[prevEnd - 1] == LINEBREAK_ALLOWBREAK && isJapaneseNonStarter(cp))
      brks[prevEnd - 1] = LINEBREAK_NOBREAK;
    prevEnd = i;
  }
}

bool isCjkWordCharacter(char32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x3040 && cp <= 0x30FF);
}

// In Chinese and Japanese the unit or counter written right after a number
// ("1/125秒", "50mm相当") belongs to it; the default rules would let a line
// end between the two.
void keepNumbersWithTheirCjkUnits(const std::string& s, std::vector<char>& brks) {
  size_t i = 0, prevEnd = 0;
  char32_t prev = 0;
  while (i < s.size()) {
    char32_t cp = decodeUtf8(s, i);
    const bool digit = (prev >= U'0' && prev <= U'9') || (prev >= 0xFF10 && prev <= 0xFF19);
    if (prevEnd > 0 && digit && brks[prevEnd - 1] == LINEBREAK_ALLOWBREAK && isCjkWordCharacter(cp))
      brks[prevEnd - 1] = LINEBREAK_NOBREAK;
    prev = cp;
    prevEnd = i;
  }
}
}  // namespace

std::vector<char> lineBreaks(const std::string& utf8, const std::string& lang) {
  static const bool ready = [] {
    init_linebreak();
    return true;
  }();
  (void)ready;
  std::vector<char> brks(utf8.size());
  if (!utf8.empty())
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(),
                        lang.empty() ? nullptr : lang.c_str(), brks.data());
  if (lang == "ko") keepKoreanWordsWhole(utf8, brks);
  if (lang == "ja") keepJapaneseNonStartersOffLineStarts(utf8, brks);
  if (lang == "ja" || lang == "zh") keepNumbersWithTheirCjkUnits(utf8, brks);
  return brks;
}

FontLibrary::FontLibrary() { startLoading(false); }

FontLibrary::~FontLibrary() {
  if (open_.empty()) return;
  std::lock_guard lock(facesMutex);
  for (auto& [key, f] : open_) ttf().closeFont(f);
}

std::unique_ptr<FontLibrary> FontLibrary::sameFaces() const {
  auto copy = std::make_unique<FontLibrary>();
  copy->families_ = families_;
  copy->fallbacks_ = fallbacks_;
  copy->ownFallbacks_ = ownFallbacks_;
  copy->cjkIndex_ = cjkIndex_;
  copy->language_ = language_;
  copy->version_ = version_;
  return copy;
}

void FontLibrary::addFamily(const std::string& logicalName, FontFace face) {
  families_[logicalName] = std::move(face);
  ownFallbacks_.erase(logicalName);
  glyphFace_.clear();
  ++version_;
}

void FontLibrary::addFamily(const std::string& logicalName, FontFace face, std::vector<FontFace> fallbacks) {
  families_[logicalName] = std::move(face);
  applyCjkIndex(fallbacks);
  ownFallbacks_[logicalName] = std::move(fallbacks);
  glyphFace_.clear();
  ++version_;
}

void FontLibrary::setFallbacks(std::vector<FontFace> chain) {
  applyCjkIndex(chain);
  fallbacks_ = std::move(chain);
  glyphFace_.clear();
  ++version_;
}

void FontLibrary::applyCjkIndex(std::vector<FontFace>& chain) const {
  for (auto& f : chain)
    if (f.file.find("CJK") != std::string::npos) f.index = cjkIndex_;
}

void FontLibrary::setLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  // The CJK collection holds one face per region; Japanese, Korean,
  // Simplified and Traditional Chinese draw some shared characters
  // differently, so the fallback follows the language.
  cjkIndex_ = code == "ko" ? 1 : code == "zh" ? 2 : 0;  // Japanese forms by default
  applyCjkIndex(fallbacks_);
  for (auto& [name, chain] : ownFallbacks_) applyCjkIndex(chain);
  glyphFace_.clear();
  ++version_;
}

std::vector<FontFace> FontLibrary::faceChain(const std::string& family) const {
  std::vector<FontFace> chain;
  auto it = families_.find(family);
  if (it != families_.end()) chain.push_back(it->second);
  auto own = ownFallbacks_.find(family);
  const std::vector<FontFace>& rest = own != ownFallbacks_.end() ? own->second : fallbacks_;
  chain.insert(chain.end(), rest.begin(), rest.end());
  return chain;
}

TTF_Font* FontLibrary::font(const FontFace& face, int pixelSize) {
  std::string key = face.file + "#" + std::to_string(face.index) + "@" + std::to_string(pixelSize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  const Ttf& t = ttf();
  if (!t.ok) return nullptr;
  TTF_Font* f = nullptr;
  {
    std::lock_guard lock(facesMutex);
    if (!t.wasInit()) t.init();
    f = t.openFontIndex(face.file.c_str(), std::max(1, pixelSize), face.index);
  }
  if (!f) {
    std::lock_guard lock(facesMutex);
    static std::map<std::string, bool> reported;
    if (!reported[face.file]) {
      std::fprintf(stderr, "lumenary: cannot open font %s: %s\n", face.file.c_str(), SDL_GetError());
      reported[face.file] = true;
    }
    return nullptr;
  }
  t.setFontHinting(f, TTF_HINTING_LIGHT);
  open_[key] = f;
  return f;
}

int FontLibrary::faceFor(const std::string& family, char32_t cp) {
  auto key = std::make_pair(family, cp);
  auto it = glyphFace_.find(key);
  if (it != glyphFace_.end()) return it->second;
  std::vector<FontFace> chain = faceChain(family);
  int chosen = 0;
  // Blanks and controls stay with the family's face so spacing is its own.
  if (cp > 0x20 && cp != 0xa0) {
    chosen = -1;
    for (size_t i = 0; i < chain.size(); ++i) {
      TTF_Font* f = font(chain[i], 16);
      if (f && ttf().glyphIsProvided32(f, static_cast<Uint32>(cp))) {
        chosen = static_cast<int>(i);
        break;
      }
    }
    if (chosen < 0) chosen = 0;  // nothing has it: the primary draws its box
  }
  glyphFace_[key] = chosen;
  return chosen;
}

bool FontLibrary::drawsGlyph(const std::string& family, char32_t cp) {
  std::vector<FontFace> chain = faceChain(family);
  int face = faceFor(family, cp);
  if (face < 0 || static_cast<size_t>(face) >= chain.size()) return false;
  TTF_Font* f = font(chain[static_cast<size_t>(face)], 16);
  return f && ttf().glyphIsProvided32(f, static_cast<Uint32>(cp));
}

namespace {
int runWidth(TTF_Font* f, const std::string& s) {
  if (!f || s.empty()) return 0;
  int w = 0, h = 0;
  ttf().sizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

bool isBlank(char32_t cp) { return cp == ' ' || cp == 0x3000 || cp == '\t'; }
}  // namespace

TextLayout FontLibrary::layout(const std::string& family, int pixelSize, const std::string& text,
                               int wrapWidth) {
  TextLayout out;
  std::vector<FontFace> chain = faceChain(family);
  if (chain.empty()) return out;
  // Fallback faces are opened only when a glyph needs them (a CJK face is
  // large and slow to open).
  std::vector<TTF_Font*> opened(chain.size(), nullptr);
  auto fontAt = [&](size_t i) {
    if (!opened[i]) opened[i] = font(chain[i], pixelSize);
    return opened[i];
  };
  TTF_Font* primary = fontAt(0);
  if (!primary) return out;
  out.ascent = ttf().fontAscent(primary);
  out.lineHeight = ttf().fontLineSkip(primary);

  std::vector<char> brks = lineBreaks(text, language_);

  // Cut the text into pieces that end at break opportunities; each piece is
  // a sequence of same-face runs.
  struct Piece {
    std::vector<TextRun> runs;
    int width = 0;          // with trailing blanks
    int trailingBlank = 0;  // width of the trailing blanks
    bool hardBreak = false;
  };
  std::vector<Piece> pieces;
  Piece cur;
  std::string runText;
  int runFace = -1;
  auto flushRun = [&]() {
    if (runText.empty()) return;
    int w = runWidth(fontAt(static_cast<size_t>(runFace)), runText);
    cur.runs.push_back({runText, runFace, w});
    cur.width += w;
    runText.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    char32_t cp = decodeUtf8(text, i);
    size_t last = i - 1;
    bool hard = cp == '\n';
    if (!hard && cp != '\r') {
      int face = faceFor(family, cp);
      if (!fontAt(static_cast<size_t>(face))) face = 0;
      if (face != runFace) {
        flushRun();
        runFace = face;
      }
      runText.append(text, start, i - start);
    }
    char b = last < brks.size() ? brks[last] : LINEBREAK_NOBREAK;
    bool end = i >= text.size();
    if (hard || b == LINEBREAK_ALLOWBREAK || b == LINEBREAK_MUSTBREAK || end) {
      flushRun();
      runFace = -1;
      // Measure trailing blanks so they can hang past the line's end.
      if (!cur.runs.empty()) {
        const std::string& rt = cur.runs.back().text;
        size_t k = rt.size();
        while (k > 0 && (rt[k - 1] == ' ' || rt[k - 1] == '\t')) --k;
        std::string blanks = rt.substr(k);
        if (!blanks.empty())
          cur.trailingBlank = runWidth(fontAt(static_cast<size_t>(cur.runs.back().face)), blanks);
        // Ideographic space (U+3000) is three bytes: E3 80 80.
        if (blanks.empty() && rt.size() >= 3 && rt.compare(rt.size() - 3, 3, "\xE3\x80\x80") == 0)
          cur.trailingBlank = runWidth(fontAt(static_cast<size_t>(cur.runs.back().face)), "\xE3\x80\x80");
      }
      cur.hardBreak = hard || (b == LINEBREAK_MUSTBREAK && !end);
      pieces.push_back(std::move(cur));
      cur = Piece{};
    }
  }
  (void)isBlank;

  // Greedy filling of lines.
  TextLine line;
  int lineW = 0;      // width including trailing blanks of the last piece
  int lineTrail = 0;  // trailing blanks of the last piece
  auto finishLine = [&]() {
    line.width = std::max(0, lineW - lineTrail);
    // Drop the hanging blanks from the stored text of the last run.
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
    line = TextLine{};
    lineW = 0;
    lineTrail = 0;
  };
  for (auto& p : pieces) {
    int visible = p.width - p.trailingBlank;
    if (wrapWidth > 0 && !line.runs.empty() && lineW + visible > wrapWidth) finishLine();
    if (wrapWidth > 0 && line.runs.empty() && visible > wrapWidth) {
      // A piece wider than the box: cut it between characters.
      for (auto& r : p.runs) {
        size_t k = 0;
        std::string acc;
        while (k < r.text.size()) {
          size_t s0 = k;
          decodeUtf8(r.text, k);
          std::string next = acc + r.text.substr(s0, k - s0);
          int w = runWidth(fontAt(static_cast<size_t>(r.face)), next);
          if (lineW + w > wrapWidth && !acc.empty()) {
            int aw = runWidth(fontAt(static_cast<size_t>(r.face)), acc);
            line.runs.push_back({acc, r.face, aw});
            lineW += aw;
            lineTrail = 0;
            finishLine();
            acc = r.text.substr(s0, k - s0);
          } else if (lineW + w > wrapWidth && !line.runs.empty()) {
            finishLine();
            acc = next;
          } else {
            acc = next;
          }
        }
        if (!acc.empty()) {
          int aw = runWidth(fontAt(static_cast<size_t>(r.face)), acc);
          line.runs.push_back({acc, r.face, aw});
          lineW += aw;
        }
      }
      lineTrail = p.trailingBlank;
    } else {
      for (auto& r : p.runs) line.runs.push_back(std::move(r));
      lineW += p.width;
      lineTrail = p.trailingBlank;
    }
    if (p.hardBreak) finishLine();
  }
  if (!line.runs.empty() || out.lines.empty() || (!pieces.empty() && pieces.back().hardBreak)) finishLine();
  out.height = out.lineHeight * static_cast<int>(out.lines.size());
  return out;
}

SDL_Surface* FontLibrary::render(const std::string& family, int pixelSize, const TextLayout& layout,
                                 int boxWidth, int align) {
  int w = std::max({1, layout.width, boxWidth});
  int h = std::max(1, layout.height);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return nullptr;
  SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 255, 255, 255, 0));
  std::vector<FontFace> chain = faceChain(family);
  const SDL_Color white{255, 255, 255, 255};
  int y = 0;
  for (const auto& line : layout.lines) {
    int x = 0;
    if (align == 1) x = (w - line.width) / 2;
    if (align == 2) x = w - line.width;
    for (const auto& run : line.runs) {
      TTF_Font* f = font(chain[static_cast<size_t>(run.face)], pixelSize);
      if (!f) continue;
      SDL_Surface* rs = ttf().renderUTF8Blended(f, run.text.c_str(), white);
      if (rs) {
        // Align every face on the primary face's baseline.
        int dy = layout.ascent - ttf().fontAscent(f);
        SDL_SetSurfaceBlendMode(rs, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, y + dy, rs->w, rs->h};
        // Blend glyph coverage into the line, keeping overlaps from erasing.
        SDL_SetSurfaceBlendMode(rs, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(rs, nullptr, surf, &dst);
        SDL_FreeSurface(rs);
      }
      x += run.width;
    }
    y += layout.lineHeight;
  }
  return surf;
}

}  // namespace lumenary::engine
