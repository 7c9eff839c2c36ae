// Review mock-ups: a few screens put together from the registered pictures at
// the places the scenes use, to judge them in context.
#pragma once

#include <filesystem>

namespace lumenary::artwork {

// Writes <folder>/mockup-<screen>.png; returns the number written.
int writeMockups(const std::filesystem::path& folder);

}  // namespace lumenary::artwork
