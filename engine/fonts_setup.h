// The app's logical font families and the files that ship for them.
#pragma once

#include <string>

namespace lumenary::engine {
class FontLibrary;
// Maps every logical family the app names onto the shipped font files under
// `fontDir`, and sets the fallback chain (Latin and Cyrillic, then CJK).
void installAppFonts(FontLibrary& fonts, const std::string& fontDir);
}  // namespace lumenary::engine
