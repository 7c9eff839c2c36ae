#include "fonts_setup.h"

#include "text.h"

namespace lumenary::engine {

void installAppFonts(FontLibrary& fonts, const std::string& dir) {
  const FontFace body{dir + "/OpenSans-Regular.ttf", 0};
  const FontFace list{dir + "/Dosis-Book.otf", 0};
  const FontFace digital{dir + "/DSEG7Classic-Italic.ttf", 0};
  const FontFace title{dir + "/Lato-Black.ttf", 0};
  // Desktop and device spellings of the same four families.
  for (const char* n : {"Trebuchet MS", "TrebuchetMS"}) fonts.addFamily(n, body);
  // The narrow rounded list face has no Cyrillic; a light face with plain
  // Cyrillic forms and a similar width comes first in its fallbacks.
  const std::vector<FontFace> listFallbacks{
      {dir + "/OpenSans-Light.ttf", 0}, {dir + "/DejaVuSans.ttf", 0}, {dir + "/NotoSansCJK-Regular.ttc", 0}};
  for (const char* n : {"Champagne & Limousines", "Champagne&Limousines"})
    fonts.addFamily(n, list, listFallbacks);
  for (const char* n : {"DS-Digital", "DS-Digital-Italic"}) fonts.addFamily(n, digital);
  // Bold families fall back to bold faces, so a Japanese title is as heavy
  // as an English one.
  const std::vector<FontFace> boldFallbacks{{dir + "/DejaVuSans-Bold.ttf", 0},
                                            {dir + "/NotoSansCJK-Bold.ttc", 0}};
  fonts.addFamily("Steiner", title, boldFallbacks);
  fonts.addFamily("sans", body);
  fonts.addFamily("sans-bold", {dir + "/OpenSans-Semibold.ttf", 0}, boldFallbacks);
  fonts.setFallbacks({{dir + "/DejaVuSans.ttf", 0}, {dir + "/NotoSansCJK-Regular.ttc", 0}});
}

}  // namespace lumenary::engine
