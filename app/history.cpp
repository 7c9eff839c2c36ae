/*
 * Repairs the stored record on reading and writes it back whole on saving. readHistory yields a
 * record with a known language, while startCount and chapterDone accept a field of the wrong type
 * when they read it. Each save first waits for the background one, since both replace the same
 * file. The future that tracks it has no lock, so saves must all be started from one thread.
 */
#include "history.h"

#include <cmath>
#include <future>

#include "handlejson.h"
#include "settings.h"

namespace lumenary::app {

const std::vector<std::string>& chapterFlags() {
  static const std::vector<std::string> flags{"focal1",       "shutter1", "aperture1", "iso1",     "comp1",
                                              "composition1", "dof1",     "hist1",     "meter1",   "hdr1",
                                              "raw1",         "tvmode1",  "avmode1",   "pmode1",   "mmode1",
                                              "other1",       "exptrg1",  "flash1",    "evtable1", "video1"};
  return flags;
}

Value defaultHistory(const std::string& language) {
  return Value{{"count", 1}, {"rated", false}, {"localization", language}, {"lastpage", "startscreen"}};
}

bool isUsableHistory(const Value& record) {
  return record.is_object() && record.contains("localization") && record.contains("lastpage");
}

Value readHistory(const std::optional<Value>& stored, const std::string& deviceLanguage) {
  // Usable means only that both fields exist; their types are repaired below.
  Value record = stored && isUsableHistory(*stored) ? *stored : defaultHistory(deviceLanguage);
  const Value& localization = record["localization"];
  const std::string language =
      localization.is_string() ? appLanguageFor(localization.get<std::string>()) : "en";
  // What the record is read as is what it says from the next save on.
  if (localization != language) record["localization"] = language;
  if (auto rated = record.find("rated"); rated != record.end() && !rated->is_boolean()) *rated = false;
  return record;
}

long long startCount(const Value& record) {
  auto it = record.find("count");
  if (it == record.end() || !it->is_number()) return 0;
  const double count = it->get<double>();
  if (!(count > 0)) return 0;  // negative, or not a number at all
  // Clamped before rounding, since llround has no defined result for a value such as 1e30.
  return count >= static_cast<double>(kMaxStartCount) ? kMaxStartCount : std::llround(count);
}

bool chapterDone(const Value& record, const std::string& flag) {
  if (!record.is_object()) return false;
  auto it = record.find(flag);
  if (it == record.end() || it->is_null()) return false;
  if (it->is_number()) return it->get<double>() != 0;
  // A value of another type counts as done, even false or an empty string.
  return true;
}

namespace {
std::future<bool>& pendingSave() {
  static std::future<bool> pending;
  return pending;
}
}  // namespace

void finishSaves() {
  // get() empties the future, so a second call returns at once.
  if (pendingSave().valid()) pendingSave().get();
}

void saveHistoryAside() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  saveHistory();
#else
  finishSaves();
  const Settings& s = settings();
  // The captures copy the record and the folder on the calling thread, so later changes to the
  // settings do not reach the save under way.
  pendingSave() = std::async(std::launch::async, [record = s.History, dir = s.documentsDir] {
    return handlejson::saveTable(record, kHistoryFile, dir);
  });
#endif
}

bool saveHistory() {
  finishSaves();
  const Settings& s = settings();
  return handlejson::saveTable(s.History, kHistoryFile, s.documentsDir);
}

void markChapterDone(const std::string& flag) {
  settings().History[flag] = 1;
  saveHistory();
}

void markChapterDoneAside(const std::string& flag) {
  settings().History[flag] = 1;
  saveHistoryAside();
}

}  // namespace lumenary::app
