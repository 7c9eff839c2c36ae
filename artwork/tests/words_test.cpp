// Words in pictures: they come from the string tables in the language being
// drawn, in a face that has their characters, and a text that leaves its room
// or the picture, or lacks a glyph, is recorded. The last test reads what the
// build recorded for every picture in every language.
#include "words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw.h"
#include "encode.h"

namespace fs = std::filesystem;
using namespace lumenary::artwork;

namespace {

// Draws a small picture in `language` for the aperture group and returns
// what the drawing recorded.
DrawingRecord drawn(std::string_view language, const DrawFunction& draw, int w = 200, int h = 60) {
  DrawingRecord record;
  record.group = "aperture";
  record.language = std::string(language);
  drawPicture(Picture{"images/test.png", w, h, draw}, &record);
  return record;
}

const TextStyle kStyle{Font::SansSemibold, 15, palette::paper, Align::Left};

TEST(PictureWords, ComeFromTheLanguageBeingDrawnAndAreRecorded) {
  std::string shown;
  const auto record = drawn("de", [&](cairo_t* cr, double, double) {
    shown = say("Wide open");
    text(cr, shown, 4, 30, kStyle);
  });
  EXPECT_EQ(shown, "Offene Blende");
  ASSERT_EQ(record.words.size(), 1u);
  EXPECT_EQ(record.words[0].key, "pic_aperture");
  EXPECT_TRUE(record.problems.empty());
  // Outside a drawing there is no language but English, and nothing records.
  EXPECT_EQ(say("Wide open"), "Wide open");
  // A word English does not have is a fault of the drawing code.
  EXPECT_THROW(drawn("de", [](cairo_t*, double, double) { say("No such picture word"); }),
               std::runtime_error);
  EXPECT_THROW(drawn("de", [](cairo_t*, double, double) { say("pic_aperture", 999); }), std::runtime_error);
}

// Distances are written with the language's decimal separator and unit.
TEST(PictureWords, NumbersAreWrittenAsTheLanguageWritesThem) {
  struct Case {
    std::string_view language;
    std::string written;
  };
  for (const Case& c : {Case{"en", "2.5\u00a0m"}, Case{"de", "2,5\u00a0m"}, Case{"ja", "2.5\u00a0m"},
                        Case{"ru", "2,5\u00a0\u043c"}}) {
    std::string shown;
    drawn(c.language, [&](cairo_t*, double, double) { shown = fill(say("{}\u00a0m"), {decimal(2.5, 1)}); });
    EXPECT_EQ(shown, c.written) << c.language;
  }
}

TEST(PictureWords, LanguageVersionsGoBesideTheCommonFile) {
  EXPECT_EQ(languageFile("images/iris.png", "en"), "images/iris.png");
  EXPECT_EQ(languageFile("images/iris.png", "ja"), "images/ja/iris.png");
  EXPECT_EQ(languageFile("images/tips/banner.png", "ru"), "images/tips/ru/banner.png");
}

TEST(PictureWords, EachScriptIsDrawnInAFaceThatHasIt) {
  struct Case {
    std::string_view language;
    Font asked;
    std::string_view text;
    Font expected;
  };
  for (const Case& c : {
           Case{"en", Font::Sans, "Wide open", Font::Sans},
           Case{"ru", Font::SansBold, "Диафрагма", Font::SansBold},  // Open Sans has Cyrillic
           Case{"ru", Font::Segments, "Диафрагма", Font::DejaVuBold},
           Case{"ja", Font::Sans, "絞り開放", Font::CjkJapanese},
           Case{"ja", Font::SansBold, "絞り f/2.8", Font::CjkJapaneseBold},
           Case{"ja", Font::Sans, "f/2.8", Font::Sans},  // Latin stays in its face
           Case{"zh", Font::Sans, "光圈全开", Font::CjkChinese},
           Case{"ko", Font::LatoBlack, "조리개", Font::CjkKoreanBold},
       }) {
    DrawingRecord record;
    record.language = std::string(c.language);
    const Drawing drawing{record};
    EXPECT_EQ(fontFor(c.asked, c.text), c.expected) << c.language << " " << c.text;
    EXPECT_TRUE(record.problems.empty()) << c.text;
  }
}

TEST(PictureWords, TextsThatDoNotFitOrLackGlyphsAreRecorded) {
  struct Case {
    const char* what;
    DrawFunction draw;
    bool fine;
  };
  const Case cases[] = {
      {"fits its room",
       [](cairo_t* cr, double, double) { text(cr, say("Wide open"), 4, 30, inRoom(kStyle, 150)); }, true},
      {"drawn smaller to fit",
       [](cairo_t* cr, double, double) { text(cr, say("Wide open"), 4, 30, inRoom(kStyle, 50)); }, true},
      {"far wider than its room",
       [](cairo_t* cr, double, double) { text(cr, say("Wide open"), 4, 30, inRoom(kStyle, 20)); }, false},
      {"past the picture's edge",
       [](cairo_t* cr, double, double) { text(cr, say("Wide open"), 150, 30, kStyle); }, false},
      {"above the picture", [](cairo_t* cr, double, double) { text(cr, say("Wide open"), 4, 5, kStyle); },
       false},
      {"a character no face has", [](cairo_t* cr, double, double) { text(cr, "\uE000", 4, 30, kStyle); },
       false},
      {"an English word not taken from the tables",
       [](cairo_t* cr, double, double) { text(cr, "Wide open", 4, 30, kStyle); }, false},
      {"wrapped into its box",
       [](cairo_t* cr, double, double) {
         const AsItStands asIs;
         textBox(cr, "Offene Blende und geschlossene Blende", 4, 4, 90, 52, kStyle);
       },
       true},
      {"too long for its box",
       [](cairo_t* cr, double, double) {
         const AsItStands asIs;
         textBox(cr, "Offene Blende und geschlossene Blende und noch viel mehr Worte dazu", 4, 4, 60, 20,
                 kStyle);
       },
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawn("en", c.draw).problems.empty(), c.fine) << c.what;
  }
}

// A word drawn into a picture comes from the tables; a camera's own display
// letters, numbers and units may stand as they are.
TEST(PictureWords, WordsNotFromTheTablesAreFound) {
  struct Case {
    std::string_view text;
    std::vector<std::string> said;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"ISO AUTO 1/250 s F 4.5", {}, {}},
      {"Shutter open", {}, {"Shutter", "open"}},
      {"Shutter open", {"Verschluss offen"}, {"Shutter", "open"}},
      {"WHOLE FRAME", {}, {"WHOLE", "FRAME"}},
      {"offen", {"Verschluss offen"}, {}},                                     // a wrapped line of one
      {"Blitz\u00a0\u00b7 Licht", {"Blitz", "Licht malen"}, {}},               // two joined
      {"4 \u00d7 die Pixel von Full HD", {"{} \u00d7 die Pixel von {}"}, {}},  // a pattern filled in
      {"24 fps, EV = log", {}, {}},
      {"f/4 \u00b7 50 mm \u00b7 1 m", {}, {"m"}},  // a length some languages write in their own letters
      {"f/4 \u00b7 50 \u043c\u043c \u00b7 1 \u043c", {"f/{} \u00b7 {}\u00a0\u043c\u043c \u00b7 {}\u00a0\u043c"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wordsNotSaid(c.text, c.said), c.found) << c.text;
  }
}

TEST(PictureWords, JapaneseWrapsBetweenCharacters) {
  const auto record = drawn(
      "ja",
      [](cairo_t* cr, double, double) {
        const auto lines = wrapLines(cr, "被写体だけがシャープに写り背景はぼけます", 80, kStyle);
        EXPECT_GT(lines.size(), 2u);
        for (const auto& line : lines) {
          EXPECT_LE(textWidth(cr, line, kStyle), 80.5) << line;
        }
      },
      100, 100);
  EXPECT_TRUE(record.problems.empty());
}

// What the build's drawings recorded, picture by picture.
nlohmann::json buildReport() {
  std::ifstream in(LUMENARY_ARTWORK_REPORT);
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

TEST(PictureWords, EveryPictureFitsItsTextsInEveryLanguage) {
  const auto report = buildReport();
  ASSERT_TRUE(report.is_object()) << "no report at " << LUMENARY_ARTWORK_REPORT;
  for (const auto& [file, entry] : report.items()) {
    for (const auto& [language, problems] : entry.at("problems").items()) {
      for (const auto& p : problems) {
        ADD_FAILURE() << languageFile(file, language) << ": \"" << p.at(0).get<std::string>() << "\" "
                      << p.at(1).get<std::string>();
      }
    }
  }
}

TEST(PictureWords, EveryLanguageHasEveryPictureWord) {
  const auto keys = pictureWordKeys();
  EXPECT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    const auto& english = stringsOf("en", key);
    for (const std::string_view language : kLanguages) {
      const auto& own = stringsOf(language, key);
      ASSERT_EQ(own.size(), english.size()) << language << " " << key;
      for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_FALSE(own[i].empty()) << language << " " << key << " " << i + 1;
      }
    }
  }
}

}  // namespace
