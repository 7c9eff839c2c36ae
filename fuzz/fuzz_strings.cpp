// A language's string table, strings/<code>.json.
#include <cstdint>
#include <map>
#include <string_view>

#include "handlejson.h"
#include "translations.h"

using namespace lumenary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = app::handlejson::parseTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!table) return 0;
  app::Translations t;
  t.loadFrom({{"en", *table}, {"ja", *table}, {"de", Value::object()}});
  // Keys and counts come from the English table, the lookups go to the empty German one. With two
  // texts n runs from -1 to 3, so indexes outside the list are tried too.
  for (const std::string& key : t.keys("en"))
    for (int n = -1; n <= t.count("en", key) + 1; ++n) t.get("de", key, n);
  t.report();
  return 0;
}
