// The string tables: every language has every key the scenes read, English
// stands in for what a language still lacks, and the font scale by language.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>

#include "app_fixture.h"
#include "translations.h"

namespace lumenary::testing {
namespace {

const app::Translations& shipped() {
  static const app::Translations tables = [] {
    app::Translations t;
    t.load(resourceDir());
    return t;
  }();
  return tables;
}

TEST(Strings, EveryLanguageHasEveryKeyWithNonEmptyStrings) {
  const auto& t = shipped();
  const int questions = t.count("en", "questions");
  EXPECT_GT(questions, 0);
  EXPECT_EQ(app::expectedStringCounts().size(), 78u);
  for (const auto& code : app::languageCodes()) {
    ASSERT_TRUE(t.hasLanguage(code)) << code;
    for (const auto& [key, expected] : app::expectedStringCounts()) {
      const int want = key == "questions" ? questions : expected;
      ASSERT_EQ(t.count(code, key), want) << code << " " << key;
      for (int n = 1; n <= want; ++n)
        EXPECT_FALSE(t.get(code, key, n).empty()) << code << " " << key << " " << n;
    }
  }
  // Gaps are content still to come; they are listed, not failed.
  std::cout << t.report().substr(t.report().rfind("summary:")) << std::flush;
}

// A number and its unit (or its label, as in "ISO 100") are joined by a
// no-break space, so a line never ends between them in any language, on a
// slide or in a picture.
TEST(Strings, NumbersStayWithTheirUnits) {
  const std::string units =
      "s|ms|mm|cm|m|km|fps|i/s|b/s|K|EV|IL|MP|Mpx|px|lx|lux|GB|MB|kg|g|W|Ws|%|°|mph|km/h|m/s|dB|×|min|"
      "с|мс|мм|см|м|км|кадр/с|кадров/с|к/с|Мп|лк|ГБ|МБ|дБ";
  // After the unit: no further letter (ASCII, Latin-1 or Cyrillic lead byte), digit or slash.
  const std::regex numberThenUnit("[0-9] (" + units + ")(?![A-Za-z0-9/\\xC3\\xD0\\xD1])");
  const std::regex labelThenNumber("(^|[^A-Za-z])(ISO|EV|IL|LV|ND|f/|F) [0-9]");
  const auto& t = shipped();
  // Every table, the words drawn into pictures among them.
  for (const auto& code : app::languageCodes())
    for (const auto& key : t.keys(code)) {
      const int n = t.count(code, key);
      for (int i = 1; i <= n; ++i) {
        const std::string& s = t.get(code, key, i);
        std::smatch m;
        if (std::regex_search(s, m, numberThenUnit) || std::regex_search(s, m, labelThenNumber))
          ADD_FAILURE() << code << " " << key << " " << i << ": \"" << m.str() << "\" in " << s;
      }
    }
}

TEST(Strings, TheSharedStringsAreWrittenInEveryLanguage) {
  for (const auto& gap : shipped().gaps())
    EXPECT_TRUE(gap.key != "common" && gap.key != "startscreen")
        << gap.language << " " << gap.key << " " << gap.number;
  // Each language's own words, not copies of the English ones.
  for (const auto& code : app::languageCodes()) {
    if (code == "en") continue;
    EXPECT_NE(shipped().get(code, "common", 1), "hide all") << code;
    EXPECT_NE(shipped().get(code, "common", 22), "Rate us!") << code;
  }
}

TEST(Strings, TheEnglishTextsTheAppQuotes) {
  const auto& t = shipped();
  EXPECT_EQ(t.get("en", "common", 1), "hide all");
  EXPECT_EQ(t.get("en", "common", 2), "show");
  EXPECT_EQ(t.get("en", "common", 3), "Lumenary");
  EXPECT_EQ(t.get("en", "common", 23),
            "Your feedback means a lot to us. Kindly take a minute to rate us in the App Store.");
  EXPECT_EQ(t.get("en", "common", 31), "Share your photos or ask any question on our Facebook page.");
  EXPECT_EQ(t.get("en", "startscreen", 1), "Start ");  // the trailing blank stays
  EXPECT_EQ(t.get("en", "startscreen", 2), "About");
}

TEST(Strings, EnglishStandsInForMissingStringsAndTheGapsAreReported) {
  app::Translations t;
  t.loadFrom({{"en", Value{{"menu", {"One", "Two"}}, {"tips", {"General"}}}},
              {"de", Value{{"menu", {"Eins", ""}}, {"extra", {"x"}}}}});
  EXPECT_EQ(t.get("de", "menu", 1), "Eins");
  EXPECT_EQ(t.get("de", "menu", 2), "Two");
  EXPECT_EQ(t.get("de", "tips", 1), "General");
  EXPECT_EQ(t.get("fr", "menu", 2), "Two");  // a language without a file
  EXPECT_EQ(t.get("de", "menu", 3), "");
  EXPECT_EQ(t.get("de", "nothing", 1), "");
  EXPECT_EQ(t.get("xx", "menu", 1), "");
  const std::string report = t.report();
  EXPECT_NE(report.find("gaps de: 2 strings in 2 keys: menu tips"), std::string::npos) << report;
  EXPECT_NE(report.find("count de extra: not a key the scenes use"), std::string::npos) << report;
  EXPECT_NE(report.find("count en menu: 2 strings, expected 8"), std::string::npos) << report;
  EXPECT_NE(report.find("count de menu"), std::string::npos) << report;  // 2 where 8 are read
}

TEST(Strings, OnlyEnglishAndTheDevicesLanguageAreReadAtStartTheOthersWhenAsked) {
  StartedApp started({.language = "de"});
  const app::Translations& t = app::settings().translations;
  EXPECT_EQ(t.loadedLanguages(), (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(t.get("ru", "startscreen", 2), shipped().get("ru", "startscreen", 2));
  EXPECT_EQ(t.loadedLanguages(), (std::vector<std::string>{"de", "en", "ru"}));
  EXPECT_EQ(t.get("xx", "startscreen", 1), "");
}

TEST(Strings, FontSizesScaleByLanguage) {
  StartedApp started;
  struct Case {
    std::string language;
    float size32;
  };
  for (const Case& c : {Case{"de", 28.8f}, Case{"id", 29.76f}, Case{"en", 32}, Case{"pt", 27.2f},
                        Case{"ru", 25.6f}, Case{"ms", 28.8f}, Case{"ja", 32}}) {
    app::settings().language = c.language;
    EXPECT_NEAR(app::settings().scaled(32), c.size32, 1e-4) << c.language;
  }
}

}  // namespace
}  // namespace lumenary::testing
