// The depth-of-field calculator's "stat.dat".
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handlejson.h"
#include "tools/dof_state.h"

using namespace lumenary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto stored =
      app::handlejson::parseTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!stored) return 0;
  const auto state = scenes::dof::fromValue(*stored);
  if (!state) return 0;
  // Whatever was read is a state the calculator can show, save and read back.
  const Value saved = scenes::dof::toValue(*state);
  const auto again = scenes::dof::fromValue(saved);
  if (!again || !(*again == *state)) std::abort();
  return 0;
}
