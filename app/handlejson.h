// Small values kept on the device as JSON text, one value per file. Saves go
// through a temporary file in the same folder that is flushed to disk and
// renamed over the old one, so an interrupted write never leaves a broken
// file; the file format is the plain JSON text of the value.
#pragma once

#include <optional>
#include <string>

#include "value.h"

namespace lumenary::app::handlejson {

// Writes `value` to `dir`/`file`. Without a directory the read-only resource
// folder is meant, and the save fails. False when nothing was written.
bool saveTable(const Value& value, const std::string& file, const std::string& dir = {});

// Reads `dir`/`file` (the resource folder without a directory). A missing file,
// or one whose text is not JSON, reads as nothing.
std::optional<Value> loadTable(const std::string& file, const std::string& dir = {});

}  // namespace lumenary::app::handlejson
