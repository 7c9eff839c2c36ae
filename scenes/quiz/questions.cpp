#include "questions.h"

#include <algorithm>

#include "handlejson.h"
#include "settings.h"

namespace lumenary::scenes::questions {

namespace {

constexpr const char* kBankFile = "question_bank.json";
constexpr const char* kTextsKey = "questions";

int intField(const Value& object, const char* field, int fallback) {
  if (!object.is_object() || !object.contains(field) || !object[field].is_number_integer()) return fallback;
  return object[field].get<int>();
}

}  // namespace

Value getQuestion(int n) {
  Value record = Value::array();
  const app::Settings& s = app::settings();
  // Read at each call: the bank is small and the module keeps no state.
  std::optional<Value> bank = app::handlejson::loadTable(kBankFile, s.resourceDir + "/quiz");
  if (!bank || !bank->is_object() || !bank->contains("sections") || !(*bank)["sections"].is_array())
    return record;
  const Value& sections = (*bank)["sections"];
  if (n < 1 || n > static_cast<int>(sections.size())) return record;
  const Value& section = sections[static_cast<size_t>(n - 1)];
  if (!section.is_object() || !section.contains("name") || !section["name"].is_string()) return record;

  const Value questions = section.contains("questions") && section["questions"].is_array()
                              ? section["questions"]
                              : Value::array();
  record.push_back(section["name"]);
  record.push_back(static_cast<int>(questions.size()));
  int string = intField(section, "firstString", 1);
  for (const Value& question : questions) {
    for (int i = 0; i < kStringsPerQuestion; ++i) record.push_back(s.text(kTextsKey, string++));
    record.push_back(std::clamp(intField(question, "correct", 1), 1, 4));
    record.push_back(std::clamp(intField(question, "answers", 4), 2, 4));
  }
  return record;
}

}  // namespace lumenary::scenes::questions
