#include "translations.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "handlejson.h"

namespace lumenary::app {

const std::vector<std::string>& languageCodes() {
  static const std::vector<std::string> codes{"en", "es", "ja", "zh", "ko", "ru", "pt",
                                              "de", "it", "fr", "fi", "id", "ms", "no"};
  return codes;
}

const std::map<std::string, double>& fontScales() {
  static const std::map<std::string, double> scales{
      {"en", 1},   {"es", 0.8}, {"ja", 1},   {"zh", 1}, {"ko", 1},    {"ru", 0.8}, {"pt", 0.85},
      {"de", 0.9}, {"it", 0.8}, {"fr", 0.8}, {"fi", 1}, {"id", 0.93}, {"ms", 0.9}, {"no", 1}};
  return scales;
}

bool isPictureWordKey(const std::string& key) { return key.starts_with("pic_"); }

const std::map<std::string, int>& expectedStringCounts() {
  // `questions` has no fixed count: the question bank decides (0 here).
  static const std::map<std::string, int> counts{
      {"aerial1", 7},       {"animals1", 7},    {"aperture1", 11}, {"aperture2", 4},   {"aperture3", 3},
      {"aquariums1", 4},    {"avmode1", 7},     {"basics1", 5},    {"basics2", 6},     {"birds1", 5},
      {"cammode", 5},       {"children1", 5},   {"cityscape1", 6}, {"common", 31},     {"comp1", 27},
      {"composition1", 17}, {"creative", 7},    {"culture1", 4},   {"dof1", 16},       {"evtable1", 11},
      {"expcomp1", 3},      {"exptrg1", 8},     {"exptrg3", 6},    {"extreme1", 7},    {"fireworks", 4},
      {"flash", 4},         {"flash1", 38},     {"focal1", 4},     {"focal2", 4},      {"focal3", 12},
      {"focal4", 4},        {"focal5", 13},     {"general", 4},    {"groupshots1", 5}, {"hdr1", 10},
      {"hist1", 16},        {"indoor1", 3},     {"insects1", 6},   {"iso1", 8},        {"landmark1", 4},
      {"landscape1", 8},    {"light", 5},       {"lightning", 3},  {"low1", 9},        {"man1", 7},
      {"menu", 8},          {"meter1", 29},     {"miniature", 3},  {"mmode1", 4},      {"other1", 3},
      {"people", 5},        {"perspective", 4}, {"pets1", 4},      {"pmode1", 5},      {"portraits1", 7},
      {"questions", 0},     {"quizmenu", 3},    {"race1", 6},      {"raw1", 18},       {"sea1", 5},
      {"self1", 3},         {"shutter1", 7},    {"shutter2", 4},   {"shutter3", 27},   {"snow1", 5},
      {"sports", 5},        {"stadium1", 5},    {"star", 10},      {"startscreen", 2}, {"sun1", 10},
      {"tips", 6},          {"travel", 8},      {"tvmode1", 7},    {"video1", 21},     {"wedding", 5},
      {"wildlife", 5},      {"zoomblur", 3}};
  return counts;
}

Translations::Table Translations::decode(const Value& v) {
  Table table;
  if (!v.is_object()) return table;
  for (const auto& [key, list] : v.items()) {
    if (!list.is_array()) continue;
    auto& strings = table[key];
    for (const auto& s : list) strings.push_back(s.is_string() ? s.get<std::string>() : std::string());
  }
  return table;
}

void Translations::load(const std::string& resourceDir) {
  std::map<std::string, Value> values;
  for (const auto& code : languageCodes()) {
    std::ifstream in(resourceDir + "/strings/" + code + ".json", std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    // A table that is not JSON counts as missing: English stands in.
    if (std::optional<Value> v = handlejson::parseTable(text.str())) values[code] = std::move(*v);
  }
  loadFrom(values);
}

void Translations::loadFrom(const std::map<std::string, Value>& tables) {
  tables_.clear();
  raw_.clear();
  gaps_.clear();
  for (const auto& [code, v] : tables) raw_[code] = decode(v);
  const Table& english = raw_["en"];
  for (const auto& code : languageCodes()) {
    Table table = raw_[code];
    if (code != "en") {
      for (const auto& [key, englishStrings] : english) {
        auto it = table.find(key);
        if (it == table.end()) {
          table[key] = englishStrings;
          gaps_.push_back({code, key, 0});
          continue;
        }
        auto& strings = it->second;
        if (strings.size() < englishStrings.size()) strings.resize(englishStrings.size());
        for (size_t i = 0; i < englishStrings.size(); ++i) {
          if (!strings[i].empty()) continue;
          strings[i] = englishStrings[i];
          gaps_.push_back({code, key, static_cast<int>(i) + 1});
        }
      }
    }
    tables_[code] = std::move(table);
  }
}

const std::string& Translations::get(const std::string& language, const std::string& key, int number) const {
  static const std::string none;
  auto lang = tables_.find(language);
  if (lang == tables_.end()) return none;
  auto it = lang->second.find(key);
  if (it == lang->second.end() || number < 1 || number > static_cast<int>(it->second.size())) return none;
  return it->second[static_cast<size_t>(number) - 1];
}

int Translations::count(const std::string& language, const std::string& key) const {
  auto lang = tables_.find(language);
  if (lang == tables_.end()) return 0;
  auto it = lang->second.find(key);
  return it == lang->second.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<std::string> Translations::keys(const std::string& language) const {
  std::vector<std::string> out;
  auto lang = tables_.find(language);
  if (lang != tables_.end())
    for (const auto& [key, strings] : lang->second) out.push_back(key);
  return out;
}

std::string Translations::report() const {
  std::ostringstream out;
  // Counts as the files give them, before English stands in.
  int englishQuestions = 0;
  if (auto en = raw_.find("en"); en != raw_.end())
    if (auto q = en->second.find("questions"); q != en->second.end())
      englishQuestions = static_cast<int>(q->second.size());
  size_t countProblems = 0;
  for (const auto& code : languageCodes()) {
    auto raw = raw_.find(code);
    for (const auto& [key, expected] : expectedStringCounts()) {
      int want = key == "questions" ? englishQuestions : expected;
      int have = 0;
      if (raw != raw_.end())
        if (auto it = raw->second.find(key); it != raw->second.end())
          have = static_cast<int>(it->second.size());
      if (have != want && (code == "en" || have != 0)) {
        out << "count " << code << " " << key << ": " << have << " strings, expected " << want << "\n";
        ++countProblems;
      }
    }
    if (raw != raw_.end()) {
      for (const auto& [key, strings] : raw->second) {
        if (isPictureWordKey(key)) {
          // The pictures' own words: as many as English has.
          size_t want = 0;
          if (const auto en = raw_.find("en"); en != raw_.end()) {
            if (const auto english = en->second.find(key); english != en->second.end())
              want = english->second.size();
          }
          if (strings.size() != want) {
            out << "count " << code << " " << key << ": " << strings.size() << " strings, expected " << want
                << "\n";
            ++countProblems;
          }
        } else if (!expectedStringCounts().count(key)) {
          out << "count " << code << " " << key << ": not a key the scenes use\n";
          ++countProblems;
        }
      }
    }
  }
  std::map<std::string, std::pair<std::set<std::string>, size_t>> byLanguage;
  for (const auto& gap : gaps_) {
    auto& [keys, strings] = byLanguage[gap.language];
    keys.insert(gap.key);
    strings += gap.number == 0 ? static_cast<size_t>(count("en", gap.key)) : 1;
  }
  size_t missingStrings = 0;
  size_t languagesWithGaps = 0;
  for (const auto& code : languageCodes()) {
    auto it = byLanguage.find(code);
    if (it == byLanguage.end()) {
      out << "gaps " << code << ": none\n";
      continue;
    }
    missingStrings += it->second.second;
    ++languagesWithGaps;
    out << "gaps " << code << ": " << it->second.second << " strings in " << it->second.first.size()
        << " keys:";
    for (const auto& key : it->second.first) out << " " << key;
    out << "\n";
  }
  out << "summary: " << missingStrings << " strings in " << languagesWithGaps
      << " languages taken from English, " << countProblems << " count problems\n";
  return out.str();
}

}  // namespace lumenary::app
