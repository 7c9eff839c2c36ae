// Words in pictures. Every word a picture shows comes from the string tables
// (strings/<code>.json): the keys that start with "pic_" hold the pictures'
// own words, one key per group, and a picture may also show any other string
// the app has (a menu label, say). A picture that asks for a word while it is
// drawn is drawn once per language; the others are drawn once.
//
// Draw code asks for words by their English text, say("Wide open"), which is
// looked up first in the picture's own group key (pic_<group>), then in
// the other picture keys and the app's shared keys (common, startscreen,
// menu), or by key and number, say("travel", 1). Numbers,
// f-numbers, shutter speeds, ISO values and camera readouts are not words
// and are drawn as they are; lengths ("{} m", "{} mm") are picture words,
// since some languages write their units in their own letters, and a
// number written in prose takes the language's decimal separator
// (decimal() below).
#pragma once

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace lumenary::artwork {

// The languages pictures are drawn in; English is the common version.
inline constexpr std::array<std::string_view, 14> kLanguages{"en", "de", "es", "fi", "fr", "id", "it",
                                                             "ja", "ko", "ms", "no", "pt", "ru", "zh"};
inline constexpr std::string_view kCommonLanguage = "en";

// The file a language's version of a picture is written to: the common
// version keeps its name ("images/x.png"); the others go to the language's
// folder beside it ("images/ja/x.png"), where the app looks first.
std::string languageFile(const std::string& file, std::string_view language);

// Where the string tables are read from (default: the repository's strings/).
void setStringsFolder(std::filesystem::path folder);

// The picture's word in the language being drawn. Throws when English has no
// such picture word or the key has no such string.
std::string say(std::string_view english);
std::string say(std::string_view key, int number);  // number counts from 1

// The pattern with each "{}" replaced by the next value: words around
// numbers ("{} to {}"), whose places differ by language.
std::string fill(std::string pattern, std::initializer_list<std::string_view> values);

// `value` with `digits` decimals, written as the drawing's language writes
// numbers in its texts: a decimal comma in most European languages, a point
// in English and the East Asian languages (docs/glossary/<code>.md). Camera
// readouts, f-numbers and lens markings keep the point and do not use this.
std::string decimal(double value, int digits);

// A marked shutter speed ("1/125", "30 s") as the drawing's language writes
// it: fractions as cameras mark them, whole seconds with the language's own
// unit ("30 s", "30 с", "30秒").
std::string shutterSpeed(std::string_view label);

// A string a picture used: its key and number (from 1).
struct WordUse {
  std::string key;
  int number = 0;
  friend bool operator==(const WordUse&, const WordUse&) = default;
  friend auto operator<=>(const WordUse&, const WordUse&) = default;
};

// Something wrong with a drawn text: it leaves its room or the picture, or
// the font drawing it lacks one of its characters.
struct TextProblem {
  std::string text;
  std::string problem;
};

// What drawing one picture in one language recorded.
struct DrawingRecord {
  std::string file;
  std::string group;
  std::string language{kCommonLanguage};
  double pixelWidth = 0, pixelHeight = 0;  // the surface, for the bounds check
  std::vector<WordUse> words;
  std::vector<std::string> said;  // what say() gave, to tell drawn words from the tables'
  std::vector<TextProblem> problems;
  int layers = 0;  // wordless layers drawn so far (layers.h)
};

// The English words in `text` that none of the `said` strings supplies:
// a word of three letters or more with a small letter, or five capitals or
// more, or a unit of length (m, cm, km, ft, in). Short capitals (a camera's
// own display letters: ISO, AUTO, RAW), numbers, other units and signs are
// drawn as they are in every language.
std::vector<std::string> wordsNotSaid(std::string_view text, const std::vector<std::string>& said);

// Makes `record` the one the calling thread's drawing writes to, for the
// scope; the language and group it names are the ones say() uses.
class Drawing {
 public:
  explicit Drawing(DrawingRecord& record);
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

 private:
  DrawingRecord* previous_;
};

// The record of the drawing on this thread, or nullptr outside one.
DrawingRecord* currentDrawing();
// The language being drawn ("en" outside a drawing).
std::string_view drawingLanguage();

// Text in one language drawn into a picture of any language (the language
// screen names each language in its own words): for the scope, the faces for
// Chinese, Japanese and Korean characters follow `language`.
class WrittenIn {
 public:
  explicit WrittenIn(std::string_view language);
  ~WrittenIn();
  WrittenIn(const WrittenIn&) = delete;
  WrittenIn& operator=(const WrittenIn&) = delete;

 private:
  std::string_view previous_;
};
// The language whose regional faces draw the text: the one WrittenIn names,
// else the drawing's.
std::string_view scriptLanguage();

// Names that read the same in every language (a font's, a library's, its
// licence's) are drawn as they stand for the scope.
class AsItStands {
 public:
  AsItStands();
  ~AsItStands();
  AsItStands(const AsItStands&) = delete;
  AsItStands& operator=(const AsItStands&) = delete;

 private:
  bool previous_;
};
// Whether a text drawn now may carry words that are not in the string tables:
// inside AsItStands or WrittenIn.
bool drawnAsItStands();

// The strings of a key in a language (empty when it has none), for checks.
const std::vector<std::string>& stringsOf(std::string_view language, std::string_view key);
// The picture word keys English has.
std::vector<std::string> pictureWordKeys();
// A fingerprint of the strings `words` name in `language`, for telling
// whether a picture's words changed since it was last drawn.
std::string wordsFingerprint(std::string_view language, const std::vector<WordUse>& words);

}  // namespace lumenary::artwork
