// Contact sheets: every picture of a group at its content size with its file
// name under it, tiled into PNG sheets for review.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace lumenary::artwork {

// Writes <folder>/<group>-<n>.png for every group (or only the pictures whose
// file name contains `only`), magnified by `zoom` to inspect details, and
// <folder>/<code>/<group>-<n>.png with each language's version of the
// pictures that have words (`worded`), for the languages asked for (all when
// none are). Returns the number of sheets written.
int writeContactSheets(const std::filesystem::path& folder, std::string_view only, double zoom,
                       const std::set<std::string>& worded, const std::set<std::string>& languages = {});

}  // namespace lumenary::artwork
