// A quiz section's progress file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handlejson.h"
#include "quiz/progress.h"

using namespace lumenary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto stored = app::handlejson::parseTable(text);
  // With zero questions the count 0 is the single one allowed; 1 and 20 stand for a tiny and a
  // longer section. A count outside 0 to the number of questions aborts.
  for (int questions : {0, 1, 20}) {
    const auto progress = scenes::quiz::readProgress(stored, questions);
    if (progress && (*progress < 0 || *progress > questions)) std::abort();
  }
  // The same bytes as a section's name.
  scenes::quiz::isProgressFileName(std::string(text.substr(0, 80)));
  return 0;
}
