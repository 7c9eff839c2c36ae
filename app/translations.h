// The string tables of the 14 languages. English, which stands in for what
// another language lacks, is read at start; every other table when it is
// first asked for (the current language's at start, the others when the
// learner chooses one), and then kept for the whole run. Lookup is by
// language, key and string number from 1.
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
  // Reads strings/en.json from `resourceDir`; the other languages' tables
  // are read from there when first asked for.
  void load(const std::string& resourceDir);
  // Reads every language's table now (the strings report, tests).
  void loadAll() const;
  // Languages whose tables have been read.
  std::vector<std::string> loadedLanguages() const;
  // Builds the tables from values already read (tests, tools).
  void loadFrom(const std::map<std::string, Value>& tables);

  // Never fails: an unknown language, key or number gives an empty string.
  const std::string& get(const std::string& language, const std::string& key, int number) const;
  int count(const std::string& language, const std::string& key) const;
  bool hasLanguage(const std::string& language) const { return table(language) != nullptr; }
  std::vector<std::string> keys(const std::string& language) const;

  // Strings taken from English because a language lacks them.
  const std::vector<StringGap>& gaps() const {
    loadAll();
    return gaps_;
  }
  // Human-readable list of gaps per language and of keys whose counts differ
  // from the expected ones.
  std::string report() const;

  using Table = std::map<std::string, std::vector<std::string>>;

 private:
  static Table decode(const Value& v);
  // The language's table, read first if need be; nullptr when it has none.
  const Table* table(const std::string& language) const;
  // Adds a language's table as read, with English standing in for its gaps.
  void add(const std::string& code, Table read) const;
  std::string dir_;  // where unread tables are; empty: all are given
  mutable std::map<std::string, Table> tables_;
  mutable std::map<std::string, Table> raw_;  // as read, before English stood in
  mutable std::vector<StringGap> gaps_;
};

}  // namespace lumenary::app
