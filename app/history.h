// The history record: the app's memory of the user between runs (starts,
// the rate answer, the language, the first scene and the chapter flags),
// kept whole in "history.dat" in the documents directory.
#pragma once

#include <string>
#include <vector>

#include "value.h"

namespace lumenary::app {

inline constexpr const char* kHistoryFile = "history.dat";

// The chapter flags, each named after its chapter's first lesson scene.
const std::vector<std::string>& chapterFlags();

// A record for a first start in `language`; `pagesettings` stays absent.
Value defaultHistory(const std::string& language);

// A loaded record is used as it is when it has both the language and the
// first scene; anything else is replaced by the default record.
bool isUsableHistory(const Value& record);

// True when the record holds the flag with a value other than 0.
bool chapterDone(const Value& record, const std::string& flag);

// Saves settings().History whole into the documents directory.
bool saveHistory();

// Sets a chapter's flag to 1 and saves the record.
void markChapterDone(const std::string& flag);

}  // namespace lumenary::app
