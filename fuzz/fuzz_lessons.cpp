// A lesson data file, lessons/<group>.json.
#include <cstdint>
#include <string_view>

#include "handlejson.h"
#include "lessons/lesson_data.h"

using namespace lumenary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = app::handlejson::parseTable(std::string_view(reinterpret_cast<const char*>(data), size));
  // Text that is no table arrives here as a null value instead of ending the run, so the scene
  // parser also meets input without lessons.
  const auto parsed = scenes::lessons::parseSlideScenes(file.value_or(Value()));
  for (const auto& scene : parsed.scenes) scenes::lessons::picturesOf(scene);
  return 0;
}
