// The string tables of the 14 languages: loaded together at start and kept
// for the whole run. Lookup is by language, key and string number from 1.
// Where a language lacks a string the English one stands in, and the gap is
// recorded so that the strings report can list it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "value.h"

namespace lumenary::app {

// The app's languages in the order of the language screen.
const std::vector<std::string>& languageCodes();
// Font scale factor by language code.
const std::map<std::string, double>& fontScales();
// The keys the scenes read, with the number of strings each must hold. The
// question bank's count is not fixed, so `questions` counts as English has it.
const std::map<std::string, int>& expectedStringCounts();
// Keys that start with "pic_" hold the words the artwork draws into pictures;
// the scenes do not read them, and each language has as many as English.
bool isPictureWordKey(const std::string& key);

struct StringGap {
  std::string language, key;
  int number = 0;  // 0: the whole key is missing
};

class Translations {
 public:
  // Reads strings/<code>.json for every language from `resourceDir`.
  void load(const std::string& resourceDir);
  // Builds the tables from values already read (tests, tools).
  void loadFrom(const std::map<std::string, Value>& tables);

  // Never fails: an unknown language, key or number gives an empty string.
  const std::string& get(const std::string& language, const std::string& key, int number) const;
  int count(const std::string& language, const std::string& key) const;
  bool hasLanguage(const std::string& language) const { return tables_.count(language) > 0; }
  std::vector<std::string> keys(const std::string& language) const;

  // Strings taken from English because a language lacks them.
  const std::vector<StringGap>& gaps() const { return gaps_; }
  // Human-readable list of gaps per language and of keys whose counts differ
  // from the expected ones.
  std::string report() const;

 private:
  using Table = std::map<std::string, std::vector<std::string>>;
  static Table decode(const Value& v);
  std::map<std::string, Table> tables_;
  std::map<std::string, Table> raw_;  // as read, before English stood in
  std::vector<StringGap> gaps_;
};

}  // namespace lumenary::app
