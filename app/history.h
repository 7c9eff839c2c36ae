// The history record: the app's memory of the user between runs (starts,
// the rate answer, the language, the first scene and the chapter flags),
// kept whole in "history.dat" in the documents directory.
#pragma once

#include <optional>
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

// The record as the start-up takes it from what "history.dat" held (nothing
// when it was missing or not JSON): the default record in `deviceLanguage`
// unless usable; a language the app does not know, or a rate answer that is
// not true or false, reads as English or as no answer.
Value readHistory(const std::optional<Value>& stored, const std::string& deviceLanguage);

// Starts are counted up to here; a stored count beyond it reads as it.
inline constexpr long long kMaxStartCount = 1'000'000;

// The record's start count within 0 to kMaxStartCount: a damaged count (huge,
// negative, not a number) neither overflows nor stops the rate prompt.
long long startCount(const Value& record);

// True when the record holds the flag with a value other than 0.
bool chapterDone(const Value& record, const std::string& flag);

// Saves settings().History whole into the documents directory.
bool saveHistory();

// Saves the record as it is now on a thread of its own, so that the start-up
// does not wait on the disk; the next save (and the end of the program) waits
// for it first, so saves land in order. Where there are no threads it saves
// at once.
void saveHistoryAside();
// Waits until a save made aside has landed.
void finishSaves();

// Sets a chapter's flag to 1 and saves the record.
void markChapterDone(const std::string& flag);
// The same, saving aside (see saveHistoryAside), so that the screen that
// marks it does not wait on the disk.
void markChapterDoneAside(const std::string& flag);

}  // namespace lumenary::app
