#include "words.h"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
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
  if (use.number < 1 || use.number > static_cast<int>(english.size())) {
    throw std::runtime_error("no string " + use.key + " " + std::to_string(use.number));
  }
  const std::string& fallback = english[static_cast<std::size_t>(use.number - 1)];
  if (record == nullptr) {
    return fallback;
  }
  record->words.push_back(use);
  const std::vector<std::string>& own = stringsOf(language, use.key);
  if (use.number > static_cast<int>(own.size()) || own[static_cast<std::size_t>(use.number - 1)].empty()) {
    record->problems.push_back(
        {fallback, "no " + std::string(language) + " string " + use.key + " " + std::to_string(use.number)});
    return fallback;
  }
  return own[static_cast<std::size_t>(use.number - 1)];
}

}  // namespace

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
    from = at + value.size();
  }
  return pattern;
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

namespace {
thread_local std::string_view tScript;
}  // namespace

WrittenIn::WrittenIn(std::string_view language) : previous_(tScript) { tScript = language; }
WrittenIn::~WrittenIn() { tScript = previous_; }

std::string_view scriptLanguage() { return tScript.empty() ? drawingLanguage() : tScript; }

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
      all += '\x1f';
    }
  }
  return all;
}

}  // namespace lumenary::artwork
