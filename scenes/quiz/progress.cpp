/*
 * Decides whether a section may keep its count in a file of its own name, and turns what such a
 * file held into a usable count. The quiz scene makes the name check first, then passes the loaded
 * value on to be measured against the section's length. Neither step writes anything; the name
 * check reads the question bank anew each time.
 */
#include "progress.h"

#include <algorithm>
#include <cctype>

#include "questions.h"
#include "stored_files.h"

namespace lumenary::scenes::quiz {

namespace {

constexpr size_t kLongestName = 64;

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool plainName(const std::string& name) {
  return !name.empty() && name.size() <= kLongestName && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

// Names no section may take whatever the bank says: the app's own files,
// hidden files, the temporary files of saves, and anything that leaves the
// folder.
bool reserved(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.find(".tmp-") != std::string::npos) return true;
  if (name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) return true;
  return std::any_of(app::appFiles().begin(), app::appFiles().end(),
                     [&name](const std::string& file) { return sameIgnoringCase(name, file); });
}

}  // namespace

bool isProgressFileName(const std::string& section) {
  if (reserved(section)) return false;
  const auto names = questions::sectionNames();
  // A name with a space is not plain, yet it passes when the bank lists it; the reserved names are
  // already ruled out above.
  return plainName(section) || std::find(names.begin(), names.end(), section) != names.end();
}

std::optional<int> readProgress(const std::optional<Value>& stored, int questionCount) {
  if (!stored || !stored->is_number_integer()) return std::nullopt;
  if (stored->is_number_unsigned()) {
    const auto count = stored->get<unsigned long long>();
    // Compared at full width before narrowing, since 4294967298 cast to a 32-bit int would come
    // out as 2. A count equal to questionCount is accepted: it marks a finished section.
    if (count > static_cast<unsigned long long>(std::max(questionCount, 0))) return std::nullopt;
    return static_cast<int>(count);
  }
  const long long count = stored->get<long long>();
  if (count < 0 || count > questionCount) return std::nullopt;
  return static_cast<int>(count);
}

}  // namespace lumenary::scenes::quiz
