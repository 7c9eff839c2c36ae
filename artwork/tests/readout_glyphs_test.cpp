// The camera displays draw their readouts in the segment font, which has
// digits and letters but no slash: every character of every readout must be
// drawn by a face that has a glyph for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw.h"
#include "registry.h"

using namespace lumenary::artwork;

namespace {

std::vector<char32_t> codepoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t len = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    char32_t cp = len == 1 ? lead : lead & (0xff >> (len + 1));
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += len;
  }
  return out;
}

TEST(ReadoutGlyphs, TheSlashComesFromTheFallbackAndTheDigitsFromTheSegments) {
  EXPECT_FALSE(fontProvides(Font::Segments, U'/'));
  EXPECT_EQ(glyphFont(Font::Segments, U'/'), Font::DejaVuBold);
  EXPECT_EQ(glyphFont(Font::Segments, U'1'), Font::Segments);
  EXPECT_EQ(glyphFont(Font::Segments, U' '), Font::Segments);
  // A character no face has is an error in a readout, not a box.
  EXPECT_THROW(glyphFont(Font::Segments, U'絞'), std::runtime_error);
}

TEST(ReadoutGlyphs, EveryCameraDisplayDrawsEveryCharacterWithAGlyph) {
  // The pictures with a segment readout.
  const std::vector<std::string> displays{
      "images/autoiso.jpg",    "images/avautoiso.jpg", "images/mautoiso.jpg",    "images/pcontrol.jpg",
      "images/pmodeflash.jpg", "images/fec.jpg",       "images/controldial.png", "images/shutterdisplay.png"};
  std::vector<std::string> readouts;
  observeTexts([&](Font font, std::string_view text) {
    if (font == Font::Segments) readouts.emplace_back(text);
  });
  for (const auto& file : displays) {
    SCOPED_TRACE(file);
    bool found = false;
    for (const auto& group : groups())
      for (const auto& picture : group.pictures)
        if (picture.file == file) {
          found = true;
          SurfacePtr surface = makeSurface(picture.width, picture.height);
          ContextPtr cr = makeContext(surface.get());
          EXPECT_NO_THROW(picture.draw(cr.get(), picture.width, picture.height));
        }
    EXPECT_TRUE(found);
  }
  observeTexts({});
  bool slash = false;
  for (const auto& text : readouts)
    for (char32_t cp : codepoints(text)) {
      slash = slash || cp == U'/';
      if (cp > 0x20) {
        EXPECT_TRUE(fontProvides(glyphFont(Font::Segments, cp), cp))
            << "\"" << text << "\" U+" << std::hex << static_cast<unsigned>(cp);
      }
    }
  EXPECT_TRUE(slash) << "the flash display's 1/60 was not drawn";
}

}  // namespace
