// The camera displays draw their readouts in the segment font, which has
// digits and letters but no slash or seconds mark: those characters, and only
// those, come from a fallback face, so the readout keeps its segments and no
// character shows as a box. (The build's report, checked in the manifest
// tests, names any text of any picture with a character its face lacks.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw.h"

using namespace lumenary::artwork;

namespace {

TEST(ReadoutGlyphs, OnlyTheCharactersTheSegmentFontLacksComeFromTheFallback) {
  const struct {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"1/60", {{Font::Segments, "1"}, {Font::DejaVuBold, "/"}, {Font::Segments, "60"}}},
      {"F4.0", {{Font::Segments, "F4.0"}}},
      {"-1.0", {{Font::Segments, "-1.0"}}},
      {"30\"", {{Font::Segments, "30"}, {Font::DejaVuBold, "\""}}},
      {"1/4000", {{Font::Segments, "1"}, {Font::DejaVuBold, "/"}, {Font::Segments, "4000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto runs = textRuns(Font::Segments, c.text);
    EXPECT_EQ(runs, c.runs);
    for (const auto& run : runs) EXPECT_TRUE(fontCovers(run.font, run.text)) << run.text;
  }
  // Other faces keep their whole-text choice.
  EXPECT_EQ(textRuns(Font::Sans, "1/60 s"), (std::vector<TextRun>{{Font::Sans, "1/60 s"}}));
}

}  // namespace
