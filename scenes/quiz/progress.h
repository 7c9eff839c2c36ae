// The quiz's progress files: one per section in the documents folder, named
// after the section ("QBasics1"), holding how many of its questions the
// learner has answered, as a bare JSON number.
#pragma once

#include <optional>
#include <string>

#include "value.h"

namespace lumenary::scenes::quiz {

// Whether a section's progress may be kept in a file of its name: one of the
// question bank's sections, or a plain name (letters, digits, '_', '-', '.')
// that is none of the app's other files (in any letter case) and no hidden
// or temporary name. Any other section plays in memory and writes nothing.
bool isProgressFileName(const std::string& section);

// The progress a stored value gives for a section of `questionCount`
// questions; nothing when it is missing, damaged or impossible (not a whole
// number, negative, or beyond the section), and the file starts afresh.
std::optional<int> readProgress(const std::optional<Value>& stored, int questionCount);

}  // namespace lumenary::scenes::quiz
