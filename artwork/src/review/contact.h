// Contact sheets: every picture of a group at its content size with its file
// name under it, tiled into PNG sheets for review.
#pragma once

#include <filesystem>
#include <string_view>

namespace lumenary::artwork {

// Writes <folder>/<group>-<n>.png for every group (or only the pictures whose
// file name contains `only`), magnified by `zoom` to inspect details.
// Returns the number of sheets written.
int writeContactSheets(const std::filesystem::path& folder, std::string_view only, double zoom = 1);

}  // namespace lumenary::artwork
