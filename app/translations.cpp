/*
 * Loads the strings of each language and fills what a language lacks from English. load() reads
 * English at once; table() reads another language the first time a lookup asks for it, and add()
 * stores the strings twice, as read in raw_ and completed in tables_, noting each filled place in
 * gaps_. Lookups use the completed tables, and report() compares the raw ones with the expected
 * counts. English must be added first, as the others are completed from it. Lookups fill these
 * caches although they are const, so calls from several threads need a lock around them.
 */
#include "translations.h"

#include <algorithm>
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

// report() also takes this as the list of known keys, so a new scene's key needs an entry here;
// lookups do not consult it.
const std::map<std::string, int>& expectedStringCounts() {
  // `questions` has no fixed count: the question bank decides (0 here).
  static const std::map<std::string, int> counts{
      {"aerial1", 7},    {"animals1", 7},      {"aperture1", 11},  {"aperture2", 4},  {"aperture3", 3},
      {"aquariums1", 4}, {"avmode1", 7},       {"basics1", 5},     {"basics2", 6},    {"birds1", 5},
      {"camera", 42},    {"cammode", 5},       {"children1", 5},   {"cityscape1", 6}, {"common", 31},
      {"comp1", 27},     {"composition1", 17}, {"creative", 7},    {"culture1", 4},   {"dof1", 16},
      {"evtable1", 11},  {"expcomp1", 3},      {"exptrg1", 8},     {"exptrg3", 6},    {"extreme1", 7},
      {"fireworks", 4},  {"flash", 4},         {"flash1", 38},     {"focal1", 4},     {"focal2", 4},
      {"focal3", 12},    {"focal4", 4},        {"focal5", 13},     {"general", 4},    {"groupshots1", 5},
      {"hdr1", 10},      {"hist1", 16},        {"indoor1", 3},     {"insects1", 6},   {"iso1", 8},
      {"landmark1", 4},  {"landscape1", 8},    {"light", 5},       {"lightning", 3},  {"low1", 9},
      {"man1", 7},       {"menu", 8},          {"meter1", 29},     {"miniature", 3},  {"mmode1", 4},
      {"other1", 3},     {"people", 5},        {"perspective", 4}, {"pets1", 4},      {"pmode1", 5},
      {"portraits1", 7}, {"questions", 0},     {"quizmenu", 3},    {"race1", 6},      {"raw1", 18},
      {"sea1", 5},       {"self1", 3},         {"shutter1", 7},    {"shutter2", 4},   {"shutter3", 27},
      {"snow1", 5},      {"sports", 5},        {"stadium1", 5},    {"star", 10},      {"startscreen", 2},
      {"sun1", 10},      {"tips", 6},          {"travel", 8},      {"tvmode1", 7},    {"video1", 21},
      {"wedding", 5},    {"wildlife", 5},      {"zoomblur", 3}};
  return counts;
}

Translations::Table Translations::decode(const Value& v) {
  Table table;
  if (!v.is_object()) return table;
  for (const auto& [key, list] : v.items()) {
    if (!list.is_array()) continue;
    auto& strings = table[key];
    // An element that is not a string keeps its place as an empty one, so the numbers of those
    // after it do not shift.
    for (const auto& s : list) strings.push_back(s.is_string() ? s.get<std::string>() : std::string());
  }
  return table;
}

namespace {

// Reads a string table straight into its final form, without building the
// document first: the table is read at every start, and the document would
// be thrown away at once. It keeps what decode() keeps of the document:
// arrays under the top-level keys, an element that is not a string as an
// empty string, a repeated key as its last value. Text that is not JSON, or
// that nests deeper than stored values may, reads as no table.
class TableReader {
 public:
  using Table = Translations::Table;

  // For {"menu": ["a", 1, ["b"]]} the object opens depth 1 and the array depth 2, where "a" is
  // stored, 1 adds an empty string, and the inner array adds one too while its "b" at depth 3 is
  // skipped: three strings in all.
  explicit TableReader(Table& out) : out_(out) {}

  bool null() { return element(); }
  bool boolean(bool) { return element(); }
  bool number_integer(Value::number_integer_t) { return element(); }
  bool number_unsigned(Value::number_unsigned_t) { return element(); }
  bool number_float(Value::number_float_t, const Value::string_t&) { return element(); }
  bool binary(Value::binary_t&) { return element(); }
  bool string(Value::string_t& text) {
    if (depth_ == 2 && list_) {
      list_->push_back(std::move(text));
      return true;
    }
    return element();
  }
  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Value::string_t& name) {
    if (depth_ == 1) {
      // Without the erase a repeated key would append to its earlier strings: ["x"] and then ["y"]
      // must leave only "y".
      out_.erase(name);
      key_ = std::move(name);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool topIsObject() const { return topIsObject_; }

 private:
  // A value directly in a key's array is one element; any other is skipped.
  bool element() {
    if (depth_ == 2 && list_) list_->emplace_back();
    return true;
  }
  bool open(bool array) {
    if (depth_ == 0) topIsObject_ = !array;
    // Done before the depth grows: an array or object inside the list takes one place there,
    // whatever it holds.
    if (depth_ == 2) element();
    if (depth_ == 1 && array && topIsObject_) list_ = &out_[key_];
    // Returning false stops the parser, and readTable then drops what was read so far.
    if (depth_ >= handlejson::kMaxNesting) return false;
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    // Depth 1 means the key's array has ended; the pointer is dropped before a repeated key can
    // erase that array.
    if (depth_ <= 1) list_ = nullptr;
    return true;
  }

  Table& out_;
  std::string key_;
  std::vector<std::string>* list_ = nullptr;  // the array being read
  int depth_ = 0;
  bool topIsObject_ = false;
};

std::optional<Translations::Table> readTable(const std::string& dir, const std::string& code) {
  std::ifstream in(dir + "/strings/" + code + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // A table that is not JSON counts as missing: English stands in.
  Translations::Table table;
  TableReader reader(table);
  // The last two arguments refuse text after the document and refuse comments.
  if (!Value::sax_parse(text.str(), &reader, nlohmann::detail::input_format_t::json, true, false))
    return std::nullopt;
  if (!reader.topIsObject()) table.clear();
  return table;
}

}  // namespace

void Translations::load(const std::string& resourceDir) {
  tables_.clear();
  raw_.clear();
  gaps_.clear();
  dir_ = resourceDir;
  // A missing or broken English file still gives an entry, an empty one, which the other languages
  // are then completed from.
  add("en", readTable(dir_, "en").value_or(Table{}));
}

void Translations::loadFrom(const std::map<std::string, Value>& tables) {
  tables_.clear();
  raw_.clear();
  gaps_.clear();
  // With no folder, table() reads no files; the loop below adds every other language, and one not
  // given becomes a copy of English.
  dir_.clear();
  auto en = tables.find("en");
  add("en", en != tables.end() ? decode(en->second) : Table{});
  for (const auto& code : languageCodes()) {
    if (code == "en") continue;
    auto it = tables.find(code);
    add(code, it != tables.end() ? decode(it->second) : Table{});
  }
}

void Translations::add(const std::string& code, Table read) const {
  const Table& raw = raw_[code] = std::move(read);
  Table table = raw;
  if (code != "en") {
    const Table& english = raw_["en"];
    for (const auto& [key, englishStrings] : english) {
      auto it = table.find(key);
      if (it == table.end()) {
        table[key] = englishStrings;
        // Number 0 marks the whole key as missing; single strings are numbered from 1.
        gaps_.push_back({code, key, 0});
        continue;
      }
      auto& strings = it->second;
      // English ["a", "b", "c"] against ["x", ""] gives ["x", "b", "c"] with gaps 2 and 3. A list
      // longer than the English one keeps its extra strings.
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

const Translations::Table* Translations::table(const std::string& language) const {
  auto it = tables_.find(language);
  if (it != tables_.end()) return &it->second;
  if (dir_.empty()) return nullptr;
  const auto& codes = languageCodes();
  if (std::find(codes.begin(), codes.end(), language) == codes.end()) return nullptr;
  // A missing file is stored as a full copy of English, so the next lookup finds a table and does
  // not try the file again.
  add(language, readTable(dir_, language).value_or(Table{}));
  return &tables_[language];
}

void Translations::loadAll() const {
  for (const auto& code : languageCodes()) table(code);
}

std::vector<std::string> Translations::loadedLanguages() const {
  std::vector<std::string> out;
  for (const auto& [code, t] : tables_) out.push_back(code);
  return out;
}

const std::string& Translations::get(const std::string& language, const std::string& key, int number) const {
  // Static because a reference to it is returned; it stands for an unknown language, key or
  // number.
  static const std::string none;
  const Table* lang = table(language);
  if (!lang) return none;
  auto it = lang->find(key);
  if (it == lang->end() || number < 1 || number > static_cast<int>(it->second.size())) return none;
  // The reference lasts until load() or loadFrom() clears the tables.
  return it->second[static_cast<size_t>(number) - 1];
}

int Translations::count(const std::string& language, const std::string& key) const {
  const Table* lang = table(language);
  if (!lang) return 0;
  auto it = lang->find(key);
  // Counts the completed table, so a key the language lacks gives the English count.
  return it == lang->end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<std::string> Translations::keys(const std::string& language) const {
  std::vector<std::string> out;
  if (const Table* lang = table(language))
    for (const auto& [key, strings] : *lang) out.push_back(key);
  return out;
}

std::string Translations::report() const {
  // All languages must be read first, or raw_ and gaps_ would cover only those looked up so far.
  loadAll();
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
      // Translations are held to the number of questions English has, so English itself cannot
      // differ here.
      int want = key == "questions" ? englishQuestions : expected;
      int have = 0;
      if (raw != raw_.end())
        if (auto it = raw->second.find(key); it != raw->second.end())
          have = static_cast<int>(it->second.size());
      // A key with no strings in a translation is left to the gap lines below, but in English it
      // is a problem. With 8 expected for "menu", 6 is reported for each language and 0 for
      // English alone.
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
          // A key that English lacks wants 0 strings, so one with any strings is reported; English
          // is compared with itself and passes.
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
    // A whole missing key counts as all its English strings: if English has 4, one gap entry adds
    // 4.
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
    // A string missing in three languages counts three times in the summary.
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
