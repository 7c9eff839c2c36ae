#include "history.h"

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

bool chapterDone(const Value& record, const std::string& flag) {
  if (!record.is_object()) return false;
  auto it = record.find(flag);
  if (it == record.end() || it->is_null()) return false;
  if (it->is_number()) return it->get<double>() != 0;
  return true;
}

bool saveHistory() {
  const Settings& s = settings();
  return handlejson::saveTable(s.History, kHistoryFile, s.documentsDir);
}

void markChapterDone(const std::string& flag) {
  settings().History[flag] = 1;
  saveHistory();
}

}  // namespace lumenary::app
