// The history record as the start-up reads it from "history.dat".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handlejson.h"
#include "history.h"

using namespace lumenary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto stored =
      app::handlejson::parseTable(std::string_view(reinterpret_cast<const char*>(data), size));
  Value record = app::readHistory(stored, "de");
  if (!app::isUsableHistory(record) || !record["localization"].is_string()) std::abort();
  const long long count = app::startCount(record);
  if (count < 0 || count > app::kMaxStartCount) std::abort();
  for (const std::string& flag : app::chapterFlags()) app::chapterDone(record, flag);
  // What the start-up writes back must read back the same.
  const auto again = app::handlejson::parseTable(record.dump());
  if (!again || *again != record) std::abort();
  return 0;
}
