/*
 * Joins the bank file, which holds the structure of the sections, with the string table, which
 * holds their wording, into one flat array per section. Both public functions load the bank again
 * on each call and check its shape before going in, so a damaged bank ends in an empty result. The
 * texts are fetched by a running number, so their order in the string table must match the order
 * of the questions.
 */
#include "questions.h"

#include <algorithm>

#include "handlejson.h"
#include "settings.h"

namespace lumenary::scenes::questions {

namespace {

constexpr const char* kBankFile = "question_bank.json";
constexpr const char* kTextsKey = "questions";
// Far beyond the bank's strings; keeps the string numbers from overflowing.
constexpr int kLastString = 1'000'000;

// Checks the type before reading and limits the value before the cast: 5000000000 becomes
// 1000000000 instead of wrapping. A missing or non-integer field gives the fallback.
int intField(const Value& object, const char* field, int fallback) {
  if (!object.is_object() || !object.contains(field) || !object[field].is_number_integer()) return fallback;
  const Value& v = object[field];
  if (v.is_number_unsigned())
    return static_cast<int>(std::min<unsigned long long>(v.get<unsigned long long>(), 1'000'000'000));
  return static_cast<int>(std::clamp<long long>(v.get<long long>(), -1'000'000'000, 1'000'000'000));
}

std::optional<Value> readBank() {
  return app::handlejson::loadTable(kBankFile, app::settings().resourceDir + "/quiz");
}

}  // namespace

std::vector<std::string> sectionNames() {
  std::vector<std::string> names;
  std::optional<Value> bank = readBank();
  if (!bank || !bank->is_object() || !bank->contains("sections") || !(*bank)["sections"].is_array())
    return names;
  for (const Value& section : (*bank)["sections"])
    if (section.is_object() && section.contains("name") && section["name"].is_string())
      names.push_back(section["name"].get<std::string>());
  return names;
}

Value getQuestion(int n) {
  Value record = Value::array();
  const app::Settings& s = app::settings();
  // Read at each call: the bank is small and the module keeps no state.
  std::optional<Value> bank = readBank();
  if (!bank || !bank->is_object() || !bank->contains("sections") || !(*bank)["sections"].is_array())
    return record;
  const Value& sections = (*bank)["sections"];
  if (n < 1 || n > static_cast<int>(sections.size())) return record;
  const Value& section = sections[static_cast<size_t>(n - 1)];
  if (!section.is_object() || !section.contains("name") || !section["name"].is_string()) return record;

  // A section without a question list still gives a record, holding its name and a count of 0.
  const Value questions = section.contains("questions") && section["questions"].is_array()
                              ? section["questions"]
                              : Value::array();
  record.push_back(section["name"]);
  record.push_back(static_cast<int>(questions.size()));
  // Runs on through the whole section, six strings to a question: with firstString 1, the first
  // question takes strings 1 to 6 and the second starts at 7.
  int string = std::clamp(intField(section, "firstString", 1), 1, kLastString);
  for (const Value& question : questions) {
    for (int i = 0; i < kStringsPerQuestion; ++i) record.push_back(s.text(kTextsKey, string++));
    record.push_back(std::clamp(intField(question, "correct", 1), 1, 4));
    record.push_back(std::clamp(intField(question, "answers", 4), 2, 4));
  }
  return record;
}

}  // namespace lumenary::scenes::questions
