// The app shell: start-up, the rate prompt, the history record, the key rule
// and the table storage.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "app_fixture.h"
#include "handlejson.h"
#include "history.h"

namespace lumenary::testing {
namespace {

using app::handlejson::loadTable;
using app::handlejson::saveTable;

// A missing or undecodable file gives a default Value, so a test fails on its comparison instead
// of reading an empty optional.
Value storedHistory(const std::string& docs) { return loadTable("history.dat", docs).value_or(Value()); }

// ---- First start and the record --------------------------------------------

TEST(StartUp, FirstStartTakesTheDeviceLanguageOnlyWhenItIsAnAppLanguage) {
  struct Case {
    std::string device, expected;
  };
  // The whole device code has to match. The camera tests list pt and zh as app languages, yet
  // pt-BR and zh-Hans end up as English, and en-GB gives the same result.
  for (const Case& c : {Case{"de", "de"}, Case{"en-GB", "en"}, Case{"pt-BR", "en"}, Case{"zh-Hans", "en"},
                        Case{"ja", "ja"}}) {
    SCOPED_TRACE(c.device);
    StartedApp started({.language = c.device});
    Value record = storedHistory(started.app.documentsDir());
    // One start already leaves 2, so on a new install the count runs one ahead of the number of
    // starts. The rate prompt, due at a count of 5, therefore first comes at the fourth start.
    EXPECT_EQ(
        record,
        (Value{{"count", 2}, {"rated", false}, {"localization", c.expected}, {"lastpage", "startscreen"}}));
    EXPECT_EQ(app::settings().language, c.expected);
    EXPECT_EQ(started.run("print scene\nprint alert\n"), "scene: startscreen\nalert: none\n");
  }
}

// The record is written before the app starts, in a folder that the test owns, so that start-up
// finds it there.
TEST(StartUp, AStoredLanguageWinsOverTheDeviceLanguage) {
  TempDir docs;
  writeFile(docs.path() + "/history.dat",
            R"({"count":3,"rated":false,"localization":"fr","lastpage":"startscreen","aperture1":1})");
  StartedApp started({.language = "de", .documentsDir = docs.path()});
  EXPECT_EQ(app::settings().language, "fr");
  Value record = storedHistory(docs.path());
  // The start adds one to the stored 3, and the chapter flag beside it has to survive that save.
  EXPECT_EQ(record["count"], 4);
  EXPECT_EQ(record["aperture1"], 1);
}

TEST(StartUp, AnIncompleteOrBrokenRecordIsReplacedByTheDefault) {
  // The texts fail in different ways: a required field is absent, the JSON is cut off, the bytes
  // are no JSON, or the JSON is valid but not an object.
  for (const std::string text : {R"({"count":7,"rated":true,"lastpage":"startscreen"})",   // no localization
                                 R"({"count":7,"rated":true,"localization":"fr"})",        // no lastpage
                                 R"({"count":7,"rated":true,"localization":"fr","lastp)",  // truncated
                                 "\x01\x02 not json at all", "", "[1,2,3]", "0"}) {
    SCOPED_TRACE(text);
    TempDir docs;
    writeFile(docs.path() + "/history.dat", text);
    StartedApp started({.language = "it", .documentsDir = docs.path()});
    // Nothing of the old record is merged in: the count of 7 and the language fr are gone, and the
    // language comes from the device again.
    EXPECT_EQ(storedHistory(docs.path()),
              (Value{{"count", 2}, {"rated", false}, {"localization", "it"}, {"lastpage", "startscreen"}}));
  }
}

TEST(StartUp, ARecordWithTheTwoFieldsIsUsedAsItIs) {
  TempDir docs;
  writeFile(docs.path() + "/history.dat", R"({"localization":"ko","lastpage":"startscreen"})");
  StartedApp started({.documentsDir = docs.path()});
  EXPECT_EQ(app::settings().language, "ko");
  Value record = storedHistory(docs.path());
  // Fields that the record lacks are not filled in from the default, so readers of the record must
  // cope without them.
  EXPECT_FALSE(record.contains("rated"));
  EXPECT_EQ(record["count"], 1);  // a record without a count starts counting here
  for (const auto& flag : app::chapterFlags()) EXPECT_FALSE(app::chapterDone(record, flag)) << flag;
}

TEST(StartUp, FontsAndAnalyticsFollowThePlatform) {
  {
    // The settings are reached without naming an app, so the desktop app gets a block of its own
    // and has ended before a phone app fills them again.
    StartedApp desktop({.platform = "Win"});
    const auto& s = app::settings();
    EXPECT_EQ(s.TrbFont, "Trebuchet MS");
    EXPECT_EQ(s.cpl, "Champagne & Limousines");
    EXPECT_EQ(s.dsd, "DS-Digital");
    EXPECT_FALSE(desktop.engine().analytics().started());
    // The event reaches the log on the desktop too, although analytics was not started there.
    EXPECT_EQ(desktop.run("print events\n"), "event: appStart\n");
    EXPECT_TRUE(desktop.engine().device().statusBarHidden);
  }
  for (const std::string platform : {"Android", "iPhone OS"}) {
    StartedApp phone({.platform = platform});
    const auto& s = app::settings();
    EXPECT_EQ(s.TrbFont, "TrebuchetMS");
    EXPECT_EQ(s.cpl, "Champagne&Limousines");
    EXPECT_EQ(s.dsd, "DS-Digital-Italic");
    EXPECT_EQ(s.stnr, "Steiner");
    EXPECT_TRUE(phone.engine().analytics().started()) << platform;
  }
}

TEST(StartUp, TheShippedDeploymentSettingsAreComplete) {
  StartedApp started;
  const app::Deployment& d = app::settings().deployment;
  // Matched against the whole string, so a key that is longer, shorter or in lower case fails.
  const std::regex key("[A-Z0-9]{20}");
  EXPECT_TRUE(std::regex_match(d.androidAnalyticsKey, key)) << d.androidAnalyticsKey;
  EXPECT_TRUE(std::regex_match(d.iosAnalyticsKey, key)) << d.iosAnalyticsKey;
  EXPECT_NE(d.androidAnalyticsKey, d.iosAnalyticsKey);
  EXPECT_FALSE(d.iosAppId.empty());
  // A search that may only match at position 0 is a test for the prefix.
  EXPECT_EQ(d.storePageUrl.rfind("https://", 0), 0u);
  EXPECT_FALSE(d.socialPageId.empty());
  EXPECT_EQ(d.socialPageUrl.rfind("https://", 0), 0u);
}

TEST(StartUp, AndroidRedrawsTheStageShortlyAfterStart) {
  StartedApp started({.platform = "Android"});
  engine::Group& root = started.engine().stage().root();
  // At 40 ms the 50 ms timer has not run yet, so the stage is still fully opaque. The later steps
  // bring the clock to 55 and then 75 ms.
  started.engine().advance(40);
  EXPECT_EQ(root.alpha, 1.f);
  started.engine().advance(15);  // the 50 ms timer has run, its 1 ms follower not yet
  EXPECT_FLOAT_EQ(root.alpha, 0.9f);
  started.engine().advance(20);
  EXPECT_EQ(root.alpha, 1.f);
}

// ---- Rate prompt -----------------------------------------------------------

std::string withCount(int count, bool rated = false) {
  // The language and last page must be present, or start-up would replace the record with the
  // default and the chosen count would be lost.
  return Value{{"count", count}, {"rated", rated}, {"localization", "en"}, {"lastpage", "startscreen"}}
      .dump();
}

TEST(RatePrompt, ComesAtEveryFifthStartUntilAnswered) {
  struct Case {
    int storedCount;
    bool rated, prompt;
  };
  // The start adds one before it decides: a stored 4 becomes 5 and prompts, while a stored 5
  // becomes 6 and does not. The last case reaches 10 but is already rated.
  for (const Case& c : {Case{4, false, true}, Case{9, false, true}, Case{14, false, true},
                        Case{5, false, false}, Case{1, false, false}, Case{9, true, false}}) {
    SCOPED_TRACE(c.storedCount);
    TempDir docs;
    writeFile(docs.path() + "/history.dat", withCount(c.storedCount, c.rated));
    StartedApp started({.documentsDir = docs.path()});
    const std::string alert = started.run("print alert\n");
    // The buttons print in the order by which the script answers them, so "alert 1" means Sure!
    // and "alert 3" means No.
    EXPECT_EQ(alert,
              c.prompt ? "alert: Rate us! | Your feedback means a lot to us. Kindly take a minute to rate us "
                         "in the App Store. | Sure! | Maybe Later | No\n"
                       : "alert: none\n");
    // The count is saved before the answer arrives.
    EXPECT_EQ(storedHistory(docs.path())["count"], c.storedCount + 1);
  }
}

TEST(RatePrompt, TheThreeAnswers) {
  struct Case {
    std::string answer;
    bool rated;
    size_t popups;
  };
  // Sure! and No both settle the matter, but only Sure! opens the store popup. Dismissing the
  // prompt counts the same as Maybe Later.
  for (const Case& c :
       {Case{"1", true, 1}, Case{"2", false, 0}, Case{"3", true, 0}, Case{"dismiss", false, 0}}) {
    SCOPED_TRACE(c.answer);
    TempDir docs;
    // A stored 4 makes the next start the fifth, so the prompt is open when the answer arrives.
    writeFile(docs.path() + "/history.dat", withCount(4));
    {
      StartedApp started({.documentsDir = docs.path()});
      started.run("alert " + c.answer + "\n");
      EXPECT_EQ(started.engine().device().ratePopups.size(), c.popups);
      // The answer has to reach both the file and the record in memory, because a later save
      // writes the memory out again.
      EXPECT_EQ(storedHistory(docs.path())["rated"], c.rated);
      EXPECT_EQ(app::settings().History["rated"], c.rated);
    }
    // Asked again only at the next multiple of 5, and only if not answered.
    for (int start = 6; start <= 10; ++start) {
      // Each pass is a full restart on the same folder. The file holds 5 after the first app, so
      // the variable start equals the count that this start reaches.
      StartedApp again({.documentsDir = docs.path()});
      const bool open = again.engine().alerts().open();
      EXPECT_EQ(open, start == 10 && !c.rated) << "start " << start;
    }
  }
}

TEST(RatePrompt, SureOpensTheStorePopupWithTheDeploymentSettings) {
  TempDir docs;
  writeFile(docs.path() + "/history.dat", withCount(14));
  StartedApp started({.platform = "Android", .documentsDir = docs.path()});
  started.run("alert 1\n");
  // An assertion that stops the test, because the next check reads element 0.
  ASSERT_EQ(started.engine().device().ratePopups.size(), 1u);
  // The request names the targets of both platforms, even though this app runs as Android.
  EXPECT_EQ(started.engine().device().ratePopups[0],
            "ios:" + app::settings().deployment.iosAppId + " android:google,samsung,amazon,nook");
}

// ---- Keys ------------------------------------------------------------------

void testScenes(engine::SceneManager& scenes) {
  scenes.registerScene("menu", [] { return std::make_unique<BlankScene>(); });
  scenes.registerScene("aperture1", [] { return std::make_unique<BlankScene>(); });
  // A screen with a back rule of its own: home to the start screen with a fade.
  scenes.registerScene("about", [] {
    return std::make_unique<BlankScene>([](engine::Engine& e, const engine::KeyEvent& k) {
      // Both phases of back are claimed and only the release moves, as in the app's own screens.
      // Any other key is passed on.
      if (k.key != "back") return false;
      if (k.phase == engine::KeyEvent::Phase::Up)
        e.scenes().gotoScene("startscreen", {engine::Effect::Fade, 300});
      return true;
    });
  });
}

TEST(Keys, BackOnTheStartScreenAsksToExit) {
  StartedApp started({.platform = "Android"}, testScenes);
  EXPECT_EQ(started.run("key back\nprint alert\n"),
            "alert: Exit App? | Do you want to exit the app? | Yes | No\n");
  // The second button declines. The next press of back must then ask again, and only the first
  // button requests the exit.
  started.run("alert 2\n");
  EXPECT_FALSE(started.engine().device().exitRequested);
  started.run("key back\nalert 1\n");
  EXPECT_TRUE(started.engine().device().exitRequested);
}

TEST(Keys, BackLeadsHomeOneSceneChangeAtATime) {
  StartedApp started({.platform = "Android"}, testScenes);
  // The wait of 450 ms outlasts the 400 ms slide, so each press meets a finished scene change.
  auto back = [&] { return started.run("key back\nwait 450\nprint scene\n"); };
  started.run("goto aperture1\n");
  EXPECT_EQ(back(), "scene: menu\n");
  EXPECT_EQ(back(), "scene: startscreen\n");
  // The about screen's own rule replaces the app-wide one while it is shown.
  started.run("goto about\n");
  EXPECT_EQ(back(), "scene: startscreen\n");
  // Had the app-wide rule handled the same press as well, the exit question could be open by now.
  EXPECT_EQ(started.run("print alert\n"), "alert: none\n");
  started.run("goto about\ngoto aperture1\n");
  EXPECT_EQ(back(), "scene: menu\n");
}

TEST(Keys, BackMovesSlideRightOver400Ms) {
  StartedApp started({.platform = "Android"}, testScenes);
  // At 300 ms the 400 ms slide must still be running. The further 150 ms bring it to 450, past the
  // end.
  started.run("goto aperture1\nkey back\nwait 300\n");
  EXPECT_TRUE(started.engine().scenes().changing());
  started.run("wait 150\n");
  EXPECT_FALSE(started.engine().scenes().changing());
  EXPECT_EQ(started.engine().scenes().current(), "menu");
}

TEST(Keys, VolumeStepsStayWithinZeroAndOne) {
  StartedApp started({.platform = "Android"});
  engine::Device& device = started.engine().device();
  started.run("key volumeUp\n");
  // The volume cannot rise above full, so three steps of 0.1 down from here give 0.7. That is
  // compared with a tolerance because 0.1 has no exact binary form.
  EXPECT_EQ(device.volume(), 1.0);
  for (int i = 0; i < 3; ++i) started.run("key volumeDown\n");
  EXPECT_NEAR(device.volume(), 0.7, 1e-9);
  // Twelve more steps would lead from 0.7 to -0.5. The limit itself is stored, so an exact
  // comparison with 0 holds.
  for (int i = 0; i < 12; ++i) started.run("key volumeDown\n");
  EXPECT_EQ(device.volume(), 0.0);
  // Less than a whole step is left here: 0.95 would become 1.05 and, further down, 0.04 would
  // become -0.06. Both must land on the limit.
  device.setVolume(0.95);
  started.run("key volumeUp\n");
  EXPECT_EQ(device.volume(), 1.0);
  device.setVolume(0.04);
  started.run("key volumeDown\n");
  EXPECT_EQ(device.volume(), 0.0);
}

TEST(Keys, TheDesktopHasNoAppWideKeyRule) {
  // The same press on a phone would open the exit question on this screen. Here it neither asks
  // nor moves.
  StartedApp started({.platform = "Win"}, testScenes);
  EXPECT_EQ(started.run("key back\nprint alert\nprint scene\n"), "alert: none\nscene: startscreen\n");
}

// ---- Table storage ---------------------------------------------------------

TEST(Storage, ValuesRoundTrip) {
  TempDir docs;
  Value record = app::defaultHistory("ms");
  record["exptrg1"] = 1;  // flags that no list shows are kept too
  record["video1"] = 1;
  record["flash1"] = 0;
  // A bare number and an array are stored as well as records, since the storage is not limited to
  // objects.
  for (const Value& v : {Value(0), Value(12.5), record, Value::array({1, "two"})}) {
    SCOPED_TRACE(v.dump());
    // Every value goes to the same file, so a failed save has to stop the test before the previous
    // value is read back.
    ASSERT_TRUE(saveTable(v, "value.dat", docs.path()));
    auto back = loadTable("value.dat", docs.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    EXPECT_EQ(back->is_number(), v.is_number());  // a bare number stays a number
    EXPECT_EQ(back->is_object(), v.is_object());
  }
  // The array was saved last, so its compact text is what the file still holds.
  EXPECT_EQ(readFile(docs.path() + "/value.dat"), R"([1,"two"])");
}

TEST(Storage, MissingOrUndecodableFilesReadAsNothing) {
  TempDir docs;
  EXPECT_FALSE(loadTable("absent.dat", docs.path()));
  // The text breaks off after a complete field. That must give nothing at all, not a table with
  // the count alone.
  writeFile(docs.path() + "/broken.dat", "{\"count\": 3,");
  EXPECT_FALSE(loadTable("broken.dat", docs.path()));
}

TEST(Storage, ASaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  TempDir docs;
  // The long text comes first on purpose: if the short save wrote over it without cutting the
  // file, a tail of the old text would remain behind the 3.
  ASSERT_TRUE(saveTable(Value{{"long", std::string(500, 'x')}}, "stat.dat", docs.path()));
  ASSERT_TRUE(saveTable(Value(3), "stat.dat", docs.path()));
  EXPECT_EQ(readFile(docs.path() + "/stat.dat"), "3");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(docs.path())) {
    (void)entry;
    ++files;
  }
  // Every entry in the folder is counted, so a leftover fails the test whatever its name is.
  EXPECT_EQ(files, 1u);
}

TEST(Storage, AFailedSaveReportsFalseAndKeepsWhatWasThere) {
  TempDir docs;
  // Without a directory the read-only resources are meant.
  EXPECT_FALSE(saveTable(Value(1), "history.dat"));
  EXPECT_FALSE(std::filesystem::exists(resourceDir() + "/history.dat"));
  // A save does not create the folders that are missing on its path.
  EXPECT_FALSE(saveTable(Value(1), "history.dat", docs.path() + "/no/such/folder"));
  // A folder in the way of the rename: the save fails cleanly.
  std::filesystem::create_directory(docs.path() + "/blocked.dat");
  // A file cannot be renamed onto a directory, so this save fails at its last step, when the new
  // content has already been written beside it.
  EXPECT_FALSE(saveTable(Value(1), "blocked.dat", docs.path()));
  EXPECT_TRUE(std::filesystem::is_directory(docs.path() + "/blocked.dat"));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(docs.path())) {
    (void)entry;
    ++files;
  }
  // The one entry left is the blocking folder, so the failed save has removed its temporary file.
  EXPECT_EQ(files, 1u);
}

TEST(Storage, LoadingWithoutADirectoryReadsTheResources) {
  StartedApp started;
  auto deployment = loadTable("deployment.json");
  // The check below reads through the optional, so the test must stop here when nothing was
  // loaded.
  ASSERT_TRUE(deployment);
  EXPECT_TRUE(deployment->contains("analyticsKeys"));
}

TEST(History, MarkingAChapterTwiceKeepsItsFlagAtOneAndSavesEachTime) {
  StartedApp started;
  const std::string file = started.app.documentsDir() + "/history.dat";
  app::markChapterDone("aperture1");
  EXPECT_EQ(storedHistory(started.app.documentsDir())["aperture1"], 1);
  // With the file gone, the second mark can only pass by writing it again, even though the flag
  // does not change.
  std::filesystem::remove(file);
  app::markChapterDone("aperture1");
  Value record = storedHistory(started.app.documentsDir());
  EXPECT_EQ(record["aperture1"], 1);
  // The count was set at start-up and comes back from the record in memory, which shows that the
  // whole record is saved and not just the flag.
  EXPECT_EQ(record["count"], 2);
}

TEST(History, ChapterFlagsOnlyCountWhenNotZero) {
  // A flag that is stored as 0 reads the same as one that is absent, and a value above 1 still
  // counts as done.
  const Value record{{"iso1", 0}, {"hdr1", 1}, {"raw1", 2}};
  EXPECT_FALSE(app::chapterDone(record, "iso1"));
  EXPECT_TRUE(app::chapterDone(record, "hdr1"));
  EXPECT_TRUE(app::chapterDone(record, "raw1"));
  EXPECT_FALSE(app::chapterDone(record, "quiz"));
  // Pins the length of the list, so a change to the chapter flags has to be made here too.
  EXPECT_EQ(app::chapterFlags().size(), 20u);
}

TEST(Driver, PrintHistoryShowsTheRecordInMemoryOnOneLine) {
  StartedApp started({.language = "de"});
  app::settings().History["dof1"] = 1;  // not saved: the printer shows memory
  // The fields print in alphabetical order, which puts the new flag between count and lastpage.
  EXPECT_EQ(started.run("print history\n"),
            R"(history: {"count":2,"dof1":1,"lastpage":"startscreen","localization":"de","rated":false})"
            "\n");
}

}  // namespace
}  // namespace lumenary::testing
