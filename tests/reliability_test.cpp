// Faults a hostile tester found, each replayed: answers of alerts whose scene
// is gone, damaged records that stopped the start-up or locked the learner
// out, quiz sections that named other files, waits that never returned,
// loaders that aborted on a wrong type, leftovers of interrupted saves and
// exit questions that stacked up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app_fixture.h"
#include "controls_gallery.h"
#include "handlejson.h"
#include "history.h"
#include "quiz/progress.h"
#include "quiz/questions.h"
#include "startup.h"
#include "translations.h"

namespace lumenary::testing {
namespace {

namespace fs = std::filesystem;
using app::handlejson::loadTable;

// A record that cannot be loaded reads as a default Value, so a test then fails on its comparison
// instead of reading an empty optional.
Value storedHistory(const std::string& docs) { return loadTable("history.dat", docs).value_or(Value()); }

// Gives valid JSON of empty arrays inside one another: nested(2) is "[[]]". At 100000 it is a
// well-formed text whose only trouble is its depth.
std::string nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// ---- Alerts and the scenes that opened them --------------------------------

TEST(AlertOwners, AnAnswerAfterTheControlsScreenIsGoneReachesNothing) {
  // The gallery has to be registered here by hand, since a plainly started app does not have that
  // scene.
  StartedApp started({}, registerControlsGallery);
  // The screen's Alert button, then away before the answer.
  started.run("wait 400\ngoto gallery\nwait 700\ntap 292 118\n");
  // rfind with start position 0 is a prefix test, so the rest of the alert's text and its buttons
  // may change without breaking this.
  ASSERT_EQ(started.run("print alert\n").rfind("alert: Rate us!", 0), 0u);
  // The answer is given after the scene that asked has been left. It must neither move the app off
  // the start screen nor leave an alert open.
  EXPECT_EQ(started.run("goto startscreen\nwait 700\nalert 1\nprint scene\nprint alert\n"),
            "scene: startscreen\nalert: none\n");
}

// Three alerts with the same kind of callback, differing only in what happens between question and
// answer: nothing, a change to another scene, and a second entry into the same scene. Each
// callback that runs adds its word to the list, so the list shows which answers got through.
TEST(AlertOwners, OnlyAnswersOfTheSceneStillOnShowAndOfTheStartUpArrive) {
  StartedApp started({}, [](engine::SceneManager& scenes) {
    scenes.registerScene("blank", [] { return std::make_unique<BlankScene>(); });
  });
  engine::Engine& e = started.engine();
  std::vector<std::string> answers;
  e.alerts().show("Stays", "", {"OK"}, [&](int) { answers.push_back("stays"); });
  started.run("alert 1\n");
  e.alerts().show("Left", "", {"OK"}, [&](int) { answers.push_back("left"); });
  started.run("goto blank\nwait 100\nalert 1\n");
  // Re-entering a scene makes a new view: an alert of the old one is gone too.
  e.alerts().show("Again", "", {"OK"}, [&](int) { answers.push_back("again"); });
  started.run("goto blank\nwait 100\nalert 1\n");
  EXPECT_EQ(answers, std::vector<std::string>{"stays"});
}

TEST(AlertOwners, TheRatePromptOfTheStartUpIsAnsweredOnAnyScreen) {
  TempDir docs;
  // This start raises the count from 4 to 5, and at 5 the prompt opens, as the 3.6 case of the
  // start counts also shows.
  writeFile(docs.path() + "/history.dat",
            R"({"count":4,"rated":false,"localization":"en","lastpage":"startscreen"})");
  StartedApp started({.documentsDir = docs.path()});
  // The prompt opened during the start, and the scene is changed before the third button is
  // pressed. An answer tied to the scene on show would be lost here.
  started.run("goto about\nwait 500\nalert 3\n");
  // Read back from the disk, so the answer must have been saved and not just noted in memory.
  EXPECT_EQ(storedHistory(docs.path())["rated"], true);
}

TEST(AlertOwners, TheControlsScreenIsNoPartOfTheApp) {
  StartedApp started;
  EXPECT_FALSE(started.engine().scenes().hasScene("gallery"));
}

TEST(ExitQuestion, BackPressesOnTheStartScreenAskOnlyOnce) {
  StartedApp started({.platform = "Android"});
  // If the presses had stacked three questions, answering one with No would bring up the next, and
  // the last print would show it instead of "none".
  EXPECT_EQ(started.run("key back\nkey back\nkey back\nprint alert\nalert 2\nprint alert\n"),
            "alert: Exit App? | Do you want to exit the app? | Yes | No\nalert: none\n");
  EXPECT_FALSE(started.engine().device().exitRequested);
  // Asked again after an answer.
  started.run("key back\nalert 1\n");
  EXPECT_TRUE(started.engine().device().exitRequested);
}

// ---- The history record ----------------------------------------------------

TEST(HistoryRecord, ARecordNestedDeeperThanTheAppWritesIsReplacedAndTheAppStarts) {
  TempDir docs;
  // The nested value sits under a key of its own while the other fields are well formed, so the
  // depth alone makes the record unreadable.
  writeFile(
      docs.path() + "/history.dat",
      R"({"count":3,"localization":"fr","lastpage":"startscreen","aperture1":1,"x":)" + nested(100000) + "}");
  StartedApp started({.language = "de", .documentsDir = docs.path()});
  EXPECT_EQ(started.run("print scene\n"), "scene: startscreen\n");
  // The whole record is compared: a count of 2 rather than 3 + 1 = 4, the device's "de" rather
  // than "fr", and no "aperture1" show that nothing of the damaged record was carried over.
  EXPECT_EQ(storedHistory(docs.path()),
            (Value{{"count", 2}, {"rated", false}, {"localization", "de"}, {"lastpage", "startscreen"}}));
}

TEST(HistoryRecord, NestingUpToTheLimitReadsAndBeyondItDoesNot) {
  const int limit = app::handlejson::kMaxNesting;
  EXPECT_TRUE(app::handlejson::parseTable(nested(limit)));
  EXPECT_FALSE(app::handlejson::parseTable(nested(limit + 1)));
  // The object around the arrays counts as a level too, so this text is limit + 1 deep.
  EXPECT_FALSE(app::handlejson::parseTable(R"({"a":)" + nested(limit) + "}"));
  // Brackets inside a string are text and open no level, so a depth check that merely counts
  // brackets would wrongly refuse this record.
  EXPECT_TRUE(app::handlejson::parseTable(
      R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})"));
}

TEST(HistoryRecord, AFirstSceneTheAppDoesNotHaveReadsAsTheStartScreen) {
  // These are raw JSON pieces, put into the record as they stand, so 5 and null test a wrong type
  // and the quoted ones a wrong name. "gallery" is a real scene elsewhere, but it is not
  // registered in this app.
  for (const std::string lastpage : {R"("nosuchscene")", R"("gallery")", R"("")", "5", "null"}) {
    SCOPED_TRACE(lastpage);
    TempDir docs;
    writeFile(docs.path() + "/history.dat",
              R"({"count":3,"localization":"en","aperture1":1,"lastpage":)" + lastpage + "}");
    StartedApp started({.documentsDir = docs.path()});
    EXPECT_EQ(started.run("print scene\n"), "scene: startscreen\n");
    const Value record = storedHistory(docs.path());
    // The name is corrected in the stored record as well, so the next start does not meet the bad
    // one again.
    EXPECT_EQ(record["lastpage"], "startscreen");
    EXPECT_EQ(record["aperture1"], 1) << "the rest of the record stays";
  }
}

TEST(HistoryRecord, StartCountsStayInASaneRange) {
  // The stored text goes into the record as raw JSON. The saved number is what the file holds
  // after one start, so it includes the increment.
  struct Case {
    std::string stored;
    long long saved;
    bool prompt;
  };
  const long long most = app::kMaxStartCount;
  // The big values test the conversion and the increment: 1e308 fits no integer type,
  // 9223372036854775807 + 1 overflows 64 signed bits, and 18446744073709551615 would turn into -1
  // if cast to signed. Negative counts and strings are saved as 1, without a prompt. 3.6 ends as
  // 5, not 4, so the fraction is rounded and not cut off.
  for (const Case& c :
       {Case{"1e308", most, true}, Case{"9223372036854775807", most, true},
        Case{"18446744073709551615", most, true}, Case{"-9223372036854775807", 1, false},
        Case{"-3", 1, false}, Case{"3.6", 5, true}, Case{"\"12\"", 1, false}, Case{"999999", most, true}}) {
    SCOPED_TRACE(c.stored);
    TempDir docs;
    writeFile(docs.path() + "/history.dat",
              R"({"rated":false,"localization":"en","lastpage":"startscreen","count":)" + c.stored + "}");
    StartedApp started({.documentsDir = docs.path()});
    EXPECT_EQ(storedHistory(docs.path())["count"], c.saved);
    EXPECT_EQ(started.engine().alerts().open(), c.prompt);
  }
}

// ---- Quiz sections and the files they may name -----------------------------

TEST(QuizFiles, ASectionNameNeverNamesAnotherStoredFile) {
  struct Case {
    std::string name;
    bool keepsFile;
  };
  // History.DAT is the same file as history.dat where the file system ignores case. The .tmp- name
  // has the shape of an interrupted save, which the next start would delete. The slash and the two
  // dots point outside the folder itself.
  for (const Case& c :
       {Case{"history.dat", false}, Case{"stat.dat", false}, Case{"History.DAT", false},
        Case{".hidden", false}, Case{"QBasics1.tmp-a1B2c3", false}, Case{"sub/QBasics1", false},
        Case{"..", false}, Case{"", false}, Case{"QBasics1", true}, Case{"Lens_basics-2", true}}) {
    SCOPED_TRACE(c.name);
    StartedApp started;
    const std::string docs = started.app.documentsDir();
    writeFile(docs + "/stat.dat", "[\"kept\"]");
    // Taken after the start, because starting writes the record itself; a copy from before would
    // differ for that reason alone.
    const std::string before = readFile(docs + "/history.dat");
    // The record has ten fields, with the section's name first; that name is what would become the
    // file's name.
    const Value section = {c.name, 1, "Q", "A", "B", "C", "D", "H", 1, 4};
    // dump() quotes and escapes the name, so the odd ones reach the quiz unchanged. The tap gives
    // the right answer, which is the moment progress would be written.
    started.run("goto quiz " + section.dump() + "\nwait 200\ntap 282 320\nwait 100\n");
    EXPECT_EQ(readFile(docs + "/history.dat"), before);
    EXPECT_EQ(readFile(docs + "/stat.dat"), "[\"kept\"]");
    EXPECT_EQ(scenes::quiz::isProgressFileName(c.name), c.keepsFile);
    if (c.keepsFile) {
      EXPECT_EQ(readFile(docs + "/" + c.name), "1") << "the right answer is kept";
    } else {
      size_t files = 0;
      for (const auto& entry : fs::directory_iterator(docs)) files += entry.is_regular_file() ? 1 : 0;
      // The two files are history.dat from the start and stat.dat from this test; a third would
      // mean the refused name was used after all.
      EXPECT_EQ(files, 2u) << "nothing else was written";
    }
  }
}

TEST(QuizFiles, TheBanksSectionsKeepTheirFiles) {
  StartedApp started;
  // A section's name is also the name of its progress file, so renaming one here would leave a
  // learner's stored progress behind under the old name.
  EXPECT_EQ(scenes::questions::sectionNames(),
            (std::vector<std::string>{"QBasics1", "QBasics2", "QAdvanced1"}));
  for (const std::string& name : scenes::questions::sectionNames())
    EXPECT_TRUE(scenes::quiz::isProgressFileName(name)) << name;
}

TEST(QuizFiles, StoredProgressReadsOnlyAsAWholeCountWithinTheSection) {
  struct Case {
    std::string text;
    std::optional<int> progress;
  };
  // The upper bound is the 20 passed below, and it is included: 20 reads, 21 does not. 7.0 is
  // refused although it equals 7, because it is stored as a fraction type, and
  // 18446744073709551615 would pass as -1 or wrap if it were narrowed before the check.
  for (const Case& c :
       {Case{"0", 0}, Case{"7", 7}, Case{"20", 20}, Case{"21", std::nullopt}, Case{"-1", std::nullopt},
        Case{"7.0", std::nullopt}, Case{"18446744073709551615", std::nullopt}, Case{"\"7\"", std::nullopt},
        Case{"[7]", std::nullopt}, Case{"", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(scenes::quiz::readProgress(app::handlejson::parseTable(c.text), 20), c.progress);
  }
}

// ---- The script driver's clock ---------------------------------------------

TEST(ScriptClock, AnAbsurdWaitIsRefusedWithAReason) {
  StartedApp started;
  // A refused line does not end the script: all three are reported, each with its own number. nan
  // needs care, because every ordering comparison with it is false and a plain "less than zero"
  // check lets it through.
  started.run("wait 1e12\nwait -5\nwait nan\n");
  const std::string errors = started.app.errors();
  EXPECT_NE(errors.find("line 1: wait is limited to 3600000 ms (one hour): wait 1e12"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("line 2: wait needs milliseconds"), std::string::npos) << errors;
  EXPECT_NE(errors.find("line 3: wait needs milliseconds"), std::string::npos) << errors;
}

TEST(ScriptClock, IdleStretchesArePassedOverAndTimersStillFireOnTheFrameGrid) {
  HeadlessApp app;
  engine::Engine& e = app.engine();
  std::vector<double> fired;
  // The later timer is added first, so the order of the results comes from the due times and not
  // from the order of adding.
  e.scheduler().timer(30 * 60 * 1000.0, [&] { fired.push_back(e.now()); });
  e.scheduler().timer(1000, [&] { fired.push_back(e.now()); });
  const auto start = std::chrono::steady_clock::now();
  app.run("wait 3600000\n");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // An hour at 60 frames a second is 216000 frames. This measures real time, while the timers
  // below are checked against the engine's own clock.
  EXPECT_LT(seconds, 5.0) << "an idle hour is not run frame by frame";
  const double frame = 1000.0 / 60.0;
  ASSERT_EQ(fired.size(), 2u);
  // The tolerance is centred half a frame after the due time, so it accepts 1000 to about 1016.67
  // ms and nothing earlier than 1000.
  EXPECT_NEAR(fired[0], 1000 + frame / 2, frame / 2 + 1e-6);  // the first frame at or after the due time
  EXPECT_NEAR(fired[1], 1800000 + frame / 2, frame / 2 + 1e-6);
  EXPECT_DOUBLE_EQ(e.now(), 3600000);
}

// ---- Loaders that report and skip ------------------------------------------

TEST(Loaders, StringTablesThatCannotBeReadLeaveEnglishInTheirPlace) {
  TempDir res;
  fs::create_directories(res.path() + "/strings/ja.json");  // a folder where a table belongs
  writeFile(res.path() + "/strings/en.json", R"({"common": ["Back", "Next"], "menu": ["Start"]})");
  // The length is given because the text begins with a zero byte; without it the string would end
  // there and the file would be empty.
  writeFile(res.path() + "/strings/de.json", std::string("\x00\xff\xfe garbage", 11));
  writeFile(res.path() + "/strings/fr.json", R"({"common": )" + nested(100000) + "}");
  // This one is valid JSON with wrong types inside, so it gets past the parser and has to be
  // caught where the entries are read.
  writeFile(res.path() + "/strings/it.json", R"({"common": 5, "menu": [1, null]})");
  writeFile(res.path() + "/strings/es.json", R"({"common": ["Atrás")");
  app::Translations t;
  t.load(res.path());
  for (const std::string code : {"de", "fr", "it", "es", "ja"}) {
    SCOPED_TRACE(code);
    // Entries are counted from 1: number 2 of "common" in the English table is "Next".
    EXPECT_EQ(t.get(code, "common", 2), "Next");
    EXPECT_EQ(t.get(code, "menu", 1), "Start");
  }
}

TEST(Loaders, ADamagedQuestionBankGivesEmptyOrShortSectionsButNeverStops) {
  StartedApp started;
  TempDir res;
  fs::create_directories(res.path() + "/quiz");
  // The settings are shared by the whole process, so the folder is put back at the end for the
  // tests that follow. The app is started before the change and so does not start on a damaged
  // bank.
  const std::string saved = app::settings().resourceDir;
  app::settings().resourceDir = res.path();
  // The banks fail in different places: wrong types for a name, a list or an answer, start numbers
  // at the edge of the 32-bit and 64-bit ranges where adding to them overflows, bytes that are not
  // JSON, and nesting that would exhaust a recursive reader.
  for (
      const std::string& bank : std::vector<std::string>{
          R"({"sections": [{"name": "QBasics1", "firstString": 2147483647, "questions": [{"correct": "x"}]}]})",
          R"({"sections": [{"name": 5, "questions": 7}]})", R"({"sections": {"name": "QBasics1"}})",
          R"({"sections": [{"name": "QBasics1", "firstString": -9223372036854775808, "questions": [{"answers": 1e300}]}]})",
          "\x01\x02", "{\"sections\": " + nested(100000) + "}"}) {
    SCOPED_TRACE(bank);
    writeFile(res.path() + "/quiz/question_bank.json", bank);
    const Value record = scenes::questions::getQuestion(1);
    EXPECT_TRUE(record.is_array());
    // A full question record has ten fields, like the one built by hand in the quiz file test; a
    // damaged bank may give fewer.
    EXPECT_LE(record.size(), 10u);
    // The result is not looked at; the call just has to return for each of these banks.
    scenes::questions::sectionNames();
  }
  app::settings().resourceDir = saved;
}

// ---- Interrupted saves -----------------------------------------------------

TEST(InterruptedSaves, TheirTemporaryFilesAreRemovedAtStartUp) {
  TempDir docs;
  writeFile(docs.path() + "/history.dat", R"({"count":3,"localization":"en","lastpage":"startscreen"})");
  writeFile(docs.path() + "/history.dat.tmp-Ab12Cd", R"({"count":)");
  writeFile(docs.path() + "/QBasics1.tmp-XXXXXX", "1");
  // It contains ".tmp-" but not the six characters that follow it in the two leftovers above, so
  // it may be the user's own file and must stay.
  writeFile(docs.path() + "/notes.tmp-1", "not a save's");
  writeFile(docs.path() + "/QBasics1", "4");
  StartedApp started({.documentsDir = docs.path()});
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(docs.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"history.dat", "notes.tmp-1", "QBasics1"}));
  // 3 + 1 = 4: the clean-up left the real record alone and the start counted on from it.
  EXPECT_EQ(storedHistory(docs.path())["count"], 4);
}

}  // namespace
}  // namespace lumenary::testing
