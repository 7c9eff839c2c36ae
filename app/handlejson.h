// Small values kept on the device as JSON text, one value per file. Saves go
// through a temporary file in the same folder that is flushed to disk and
// renamed over the old one, so an interrupted write never leaves a broken
// file; the file format is the plain JSON text of the value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "value.h"

namespace lumenary::app::handlejson {

// Writes `value` to `dir`/`file`. Without a directory the read-only resource
// folder is meant, and the save fails. False when nothing was written.
bool saveTable(const Value& value, const std::string& file, const std::string& dir = {});

// Reads `dir`/`file` (the resource folder without a directory). A missing file,
// or one whose text is not JSON, reads as nothing.
std::optional<Value> loadTable(const std::string& file, const std::string& dir = {});

// Nesting deeper than any file the app writes or ships: a value nested beyond
// it is damaged, and refusing it keeps recursive work on it (writing it back,
// walking it) from running out of stack.
inline constexpr int kMaxNesting = 64;

// Decodes JSON text; nothing when it is not JSON or nests arrays and objects
// deeper than `maxNesting`.
std::optional<Value> parseTable(std::string_view text, int maxNesting = kMaxNesting);

// Removes the temporary files that saves interrupted by a crash or a kill
// left in `dir` (the only files named "NAME.tmp-XXXXXX").
void removeStaleTemporaryFiles(const std::string& dir);

}  // namespace lumenary::app::handlejson
