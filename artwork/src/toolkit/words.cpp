/*
 * Finds the words drawn in pictures in JSON tables, one per language: say() turns an English text
 * into a key and a number counted from 1, and wordIn turns those into the drawing language's
 * string. A Drawing makes a record current for its thread, and each lookup then notes in it the
 * word used, the text given and any missing translation. Without a record the English string is
 * returned and nothing is noted. The tables load on the first lookup, so setStringsFolder has to
 * be called before it.
 */
#include "words.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace lumenary::artwork {
namespace {

using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

std::filesystem::path& stringsFolder() {
  static std::filesystem::path folder =
      std::filesystem::path(LUMENARY_ARTWORK_SOURCE_DEFAULT) / ".." / "strings";
  return folder;
}

// Every language's table, read once on first use.
const std::map<std::string, Table, std::less<>>& tables() {
  // Initialising a static local is thread-safe, so drawing threads may get here together. If a
  // file cannot be read, the exception leaves it unset and the next call tries again.
  static const std::map<std::string, Table, std::less<>> all = [] {
    std::map<std::string, Table, std::less<>> t;
    for (const std::string_view code : kLanguages) {
      const std::filesystem::path file = stringsFolder() / (std::string(code) + ".json");
      std::ifstream in(file);
      if (!in) {
        throw std::runtime_error("cannot read " + file.string());
      }
      const nlohmann::json json = nlohmann::json::parse(in);
      Table& table = t[std::string(code)];
      for (const auto& [key, list] : json.items()) {
        if (!list.is_array()) {
          continue;
        }
        auto& strings = table[key];
        for (const auto& s : list) {
          // An entry that is not a string still takes its place as an empty one, so the numbers
          // after it keep matching the other languages; wordIn treats it as missing.
          strings.push_back(s.is_string() ? s.get<std::string>() : std::string());
        }
      }
    }
    return t;
  }();
  return all;
}

thread_local DrawingRecord* tCurrent = nullptr;

bool isPictureKey(std::string_view key) { return key.starts_with("pic_"); }

std::string wordIn(const WordUse& use) {
  DrawingRecord* record = currentDrawing();
  const std::string_view language = drawingLanguage();
  const std::vector<std::string>& english = stringsOf(kCommonLanguage, use.key);
  // English decides whether a number exists, whatever the drawing language; a gap in another
  // language only falls back to it.
  if (use.number < 1 || use.number > static_cast<int>(english.size())) {
    throw std::runtime_error("no string " + use.key + " " + std::to_string(use.number));
  }
  const std::string& fallback = english[static_cast<std::size_t>(use.number - 1)];
  if (record == nullptr) {
    return fallback;
  }
  // Noted before any fallback: paintKept compares the size of this list to catch words drawn
  // inside a layer shared by all languages.
  record->words.push_back(use);
  const std::vector<std::string>& own = stringsOf(language, use.key);
  if (use.number > static_cast<int>(own.size()) || own[static_cast<std::size_t>(use.number - 1)].empty()) {
    record->problems.push_back(
        {fallback, "no " + std::string(language) + " string " + use.key + " " + std::to_string(use.number)});
    record->said.push_back(fallback);
    return fallback;
  }
  record->said.push_back(own[static_cast<std::size_t>(use.number - 1)]);
  return own[static_cast<std::size_t>(use.number - 1)];
}

}  // namespace

// For "de", "images/back.png" becomes "images/de/back.png" and "back.png" becomes "de/back.png".
std::string languageFile(const std::string& file, std::string_view language) {
  if (language == kCommonLanguage) {
    return file;
  }
  const std::size_t slash = file.rfind('/');
  const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
  return file.substr(0, at) + std::string(language) + "/" + file.substr(at);
}

std::string fill(std::string pattern, std::initializer_list<std::string_view> values) {
  std::size_t from = 0;
  for (const std::string_view value : values) {
    const std::size_t at = pattern.find("{}", from);
    if (at == std::string::npos) {
      break;
    }
    pattern.replace(at, 2, value);
    // Moves past the inserted value, so braces inside it are not filled in turn: "{} of {}" with
    // "{}" and "3" gives "{} of 3". Values beyond the last placeholder are dropped, and
    // placeholders without a value stay.
    from = at + value.size();
  }
  return pattern;
}

std::string shutterSpeed(std::string_view label) {
  constexpr std::string_view seconds = " s";
  if (!label.ends_with(seconds)) return std::string(label);
  // "1/250 s" loses its last two characters, and "1/250" goes into the language's own pattern,
  // which has to exist in the English strings or say() throws.
  return fill(say("{}\u00a0s"), {label.substr(0, label.size() - seconds.size())});
}

std::string decimal(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
  std::string written = buffer;
  // Languages that write a decimal comma: 2.5 with one digit is "2,5" in "de" and "2.5" in "en".
  static const std::set<std::string_view> commaLanguages{"de", "es", "fi", "fr", "id", "it", "no", "pt", "ru"};
  if (commaLanguages.contains(drawingLanguage())) {
    std::replace(written.begin(), written.end(), '.', ',');
  }
  return written;
}

void setStringsFolder(std::filesystem::path folder) { stringsFolder() = std::move(folder); }

const std::vector<std::string>& stringsOf(std::string_view language, std::string_view key) {
  static const std::vector<std::string> none;
  const auto& all = tables();
  const auto table = all.find(language);
  if (table == all.end()) {
    return none;
  }
  const auto strings = table->second.find(key);
  return strings == table->second.end() ? none : strings->second;
}

std::vector<std::string> pictureWordKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, strings] : tables().at(std::string(kCommonLanguage))) {
    if (isPictureKey(key)) {
      keys.push_back(key);
    }
  }
  return keys;
}

std::string say(std::string_view english) {
  const Table& table = tables().at(std::string(kCommonLanguage));
  // Gives the number of the first entry equal to the whole text, or 0 for none, which is free
  // because numbers start at 1.
  const auto numberIn = [&](const std::string& key) {
    const auto it = table.find(key);
    if (it != table.end()) {
      for (std::size_t i = 0; i < it->second.size(); ++i) {
        if (it->second[i] == english) {
          return static_cast<int>(i + 1);
        }
      }
    }
    return 0;
  };
  // The picture's own group first, so a word may read differently elsewhere.
  if (const DrawingRecord* record = currentDrawing(); record != nullptr && !record->group.empty()) {
    const std::string own = "pic_" + record->group;
    if (const int n = numberIn(own); n > 0) {
      return wordIn({own, n});
    }
  }
  // The map is sorted by key, so a word held by several other groups comes from the alphabetically
  // first one.
  for (const auto& [key, strings] : table) {
    if (isPictureKey(key)) {
      if (const int n = numberIn(key); n > 0) {
        return wordIn({key, n});
      }
    }
  }
  // Then the app's own shared words, so a picture labels a thing as the
  // screens do ("Quiz", "OK").
  for (const std::string key : {"common", "startscreen", "menu"}) {
    if (const int n = numberIn(key); n > 0) {
      return wordIn({key, n});
    }
  }
  throw std::runtime_error("no picture word \"" + std::string(english) + "\" in the English strings");
}

std::string say(std::string_view key, int number) { return wordIn({std::string(key), number}); }

std::vector<std::string> wordsNotSaid(std::string_view text, const std::vector<std::string>& said) {
  // The words (runs of Latin letters) of a text.
  const auto wordsOf = [](std::string_view in) {
    std::vector<std::string> words;
    std::size_t i = 0;
    // In the C locale only ASCII letters count, so "Schärfe" splits into "Sch" and "rfe"; both the
    // text and the known strings are split this way, so the pieces still match.
    const auto letter = [&](std::size_t k) { return std::isalpha(static_cast<unsigned char>(in[k])) != 0; };
    while (i < in.size()) {
      if (!letter(i)) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < in.size() && letter(j)) ++j;
      words.emplace_back(in.substr(i, j - i));
      i = j;
    }
    return words;
  };
  // Any word of a string the tables gave may appear: a text may be a wrapped
  // line of one, several joined, or a pattern filled in. Terms and units the
  // same in every language may appear too.
  std::set<std::string> known{"Full", "HD", "Lumenary", "fps", "log"};
  for (const std::string& s : said) {
    for (std::string& w : wordsOf(s)) known.insert(std::move(w));
  }
  // Units of length some languages write in their own letters ("1 м"):
  // short as they are, they come from the tables like words.
  static const std::set<std::string, std::less<>> ownUnits{"m", "cm", "km", "ft", "in"};
  std::vector<std::string> found;
  for (const std::string& word : wordsOf(text)) {
    // Short pieces are let through: "of" and "ISO" pass, while "Blur" (three letters or more with
    // a small one) and "FLASH" (five capitals or more) are reported unless known. A unit such as
    // "m" is checked at any length.
    const bool small = std::any_of(word.begin(), word.end(),
                                   [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
    const bool unit = ownUnits.contains(word);
    if (((small && word.size() >= 3) || (!small && word.size() >= 5) || unit) && !known.contains(word))
      found.push_back(word);
  }
  return found;
}

namespace {
thread_local std::string_view tScript;
thread_local bool tAsItStands = false;
}  // namespace

AsItStands::AsItStands() : previous_(tAsItStands) { tAsItStands = true; }
AsItStands::~AsItStands() { tAsItStands = previous_; }
// A WrittenIn scope with a language counts here too, not just AsItStands.
bool drawnAsItStands() { return tAsItStands || !tScript.empty(); }

// Only a view is kept, so the language's characters must outlive this scope.
WrittenIn::WrittenIn(std::string_view language) : previous_(tScript) { tScript = language; }
WrittenIn::~WrittenIn() { tScript = previous_; }

std::string_view scriptLanguage() { return tScript.empty() ? drawingLanguage() : tScript; }

// The record is held by pointer and must outlive this object. Scopes nest and have to end in
// reverse order. The pointer is per thread, so a forRows helper sees no drawing, and say() there
// would return English unrecorded.
Drawing::Drawing(DrawingRecord& record) : previous_(tCurrent) { tCurrent = &record; }
Drawing::~Drawing() { tCurrent = previous_; }

DrawingRecord* currentDrawing() { return tCurrent; }

std::string_view drawingLanguage() { return tCurrent != nullptr ? tCurrent->language : kCommonLanguage; }

std::string wordsFingerprint(std::string_view language, const std::vector<WordUse>& words) {
  std::string all;
  for (const WordUse& use : words) {
    all += use.key + "#" + std::to_string(use.number) + "=";
    for (const std::string_view code : {kCommonLanguage, language}) {
      const auto& strings = stringsOf(code, use.key);
      if (use.number >= 1 && use.number <= static_cast<int>(strings.size())) {
        all += strings[static_cast<std::size_t>(use.number - 1)];
      }
      // Added even when a string is missing, so the fields stay apart: English "ab" with "c"
      // differs from "a" with "bc". Each use adds key, number, English and own text, so a change
      // in either language changes the result.
      all += '\x1f';
    }
  }
  return all;
}

}  // namespace lumenary::artwork
