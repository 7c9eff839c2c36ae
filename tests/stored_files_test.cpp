// Every file the app stores, damaged in every way a device can damage it:
// the app starts, shows the defaults where the file is unusable, keeps and
// reads every good file beside it, and writes a sound file at its next save.
// A file the app starts storing gets a row in storedFiles(); the damages
// apply to each row.
#include "stored_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

#include "app_fixture.h"
#include "handlejson.h"
#include "history.h"
#include "quiz/progress.h"
#include "quiz/questions.h"
#include "tools/camera_state.h"
#include "tools/dof_state.h"
#include "translations.h"

namespace lumenary::testing {
namespace {

namespace fs = std::filesystem;

// nested(2) gives "[[]]". The brackets balance, so the text is valid JSON and its depth is the
// only thing wrong with it.
std::string nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// One row holds a file's good content, its damaged contents, the script that shows it and the test
// for a sound rewrite. The good content has to change what the visit shows, or a default could not
// be told from a value that was read.
struct StoredFile {
  std::string name;
  std::string good;  // as the app writes it, and unlike the defaults
  std::string wrongTypes, hugeNumbers, deepNesting;
  // The commands that make the app read the file and show what it holds;
  // they run on a started app, and a file that was unusable is written again
  // by them or by `save`.
  std::function<std::string()> visit;
  // Runs after the prints of the same visit, so what it changes does not show in the text being
  // compared.
  std::string save;
  std::function<bool(const Value&)> sound;
};

// Built once and kept for the whole run, so a row's address identifies it; the damage test
// compares rows by address.
const std::vector<StoredFile>& storedFiles() {
  static const std::vector<StoredFile> files = [] {
    std::vector<StoredFile> rows;
    rows.push_back({
        .name = "history.dat",
        .good =
            R"({"count":7,"rated":true,"localization":"en","lastpage":"startscreen","aperture1":1,"iso1":1})",
        .wrongTypes = R"({"count":"x","rated":"yes","localization":5,"lastpage":[],"pagesettings":7})",
        .hugeNumbers = R"({"count":-1e308,"rated":false,"localization":"en","lastpage":"startscreen"})",
        .deepNesting =
            R"({"count":7,"rated":true,"localization":"en","lastpage":"startscreen","aperture1":1,"x":)" +
            nested(100000) + "}",
        .visit = [] { return std::string("goto basics1\nwait 800\n"); },
        .sound =
            [](const Value& v) {
              const auto& codes = app::languageCodes();
              // The type is checked before get<std::string>(), which throws on any other type. The
              // order of these conditions matters.
              return app::isUsableHistory(v) && v["localization"].is_string() &&
                     std::find(codes.begin(), codes.end(), v["localization"].get<std::string>()) !=
                         codes.end() &&
                     v["lastpage"] == "startscreen" && v["count"].is_number_integer() && v["count"] >= 1 &&
                     (!v.contains("rated") || v["rated"].is_boolean());
            },
    });
    // Values set apart from the defaults. The good text comes from the app's own toValue, while
    // the damaged arrays keep the right length of 11 entries, so only the entries themselves are
    // wrong.
    scenes::dof::DofState chosen;
    chosen.aperture = 15;
    chosen.apertureChosen = true;
    chosen.position = 70;
    chosen.unit = 1;
    rows.push_back({
        .name = "stat.dat",
        .good = scenes::dof::toValue(chosen).dump(),
        .wrongTypes = R"(["x",{},null,true,[],"y","z",{},null,false,"c"])",
        .hugeNumbers =
            "[1e308,-1e308,1e308,-1e308,1e308,9223372036854775807,-9223372036854775807,1e308,-1e308,"
            "18446744073709551615,-1e308]",
        .deepNesting = "[" + nested(100000) + "]",
        .visit = [] { return std::string("goto dof\nwait 300\n"); },
        .sound = [](const Value& v) { return scenes::dof::fromValue(v).has_value() && v.size() == 11; },
    });
    photomodel::live::Settings camera;
    camera.mode = photomodel::live::Mode::Manual;
    camera.shutter = 30;  // 1/30
    camera.aperture = 3;  // f/2.8
    camera.iso = 9;       // 800
    camera.focalMm = 135;
    camera.focusM = 3.2;
    camera.light = photomodel::live::Light::Dusk;
    camera.thirds = false;
    rows.push_back({
        .name = "camera.dat",
        .good = scenes::camera::toValue(camera).dump(),
        .wrongTypes =
            R"({"mode":5,"shutter":[],"aperture":{},"iso":null,"focalMm":"x","focusM":true,"light":3,"thirds":"no"})",
        .hugeNumbers =
            R"({"mode":1e308,"shutter":-1e308,"aperture":1e308,"iso":-1e308,"focalMm":1e308,"focusM":-1e308,)"
            R"("light":1e308,"thirds":-1e308})",
        .deepNesting = R"({"mode":"M","x":)" + nested(100000) + "}",
        .visit = [] { return std::string("goto camera\nwait 100\n"); },
        // Manual: a press on "M" keeps the settings shown.
        .save = "tap 55 565\nwait 50\n",
        .sound =
            [](const Value& v) {
              // Reading and writing back must give the same value, so anything fromValue had to
              // replace or fill in shows up as a difference.
              return v.is_object() && scenes::camera::toValue(scenes::camera::fromValue(v)) == v;
            },
    });
    for (int section = 1; section <= scenes::questions::kSectionCount; ++section) {
      // Sections after the second all take the last name, so a fourth section would need a branch
      // of its own here.
      const std::string name = section == 1 ? "QBasics1" : section == 2 ? "QBasics2" : "QAdvanced1";
      rows.push_back({
          .name = name,
          .good = "3",
          .wrongTypes = "\"3\"",
          .hugeNumbers = "1e308",
          .deepNesting = nested(100000),
          .visit =
              [section] {
                // The section is captured by value, because the visit runs long after the loop
                // variable is gone. The question is fetched at each visit, not when the table is
                // built.
                return "goto quiz " + scenes::questions::getQuestion(section).dump() + "\nwait 300\n";
              },
          .sound = [](const Value& v) { return v.is_number_integer() && v >= 0; },
      });
    }
    return rows;
  }();
  return files;
}

enum class Folder { Writable, ReadOnly, Unreadable };

struct Damage {
  // Also the last part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string what;
  // Puts the damaged file in place (nothing: the good file stays).
  std::function<void(const std::string& path, const StoredFile&)> apply;
  Folder folder = Folder::Writable;
  // When false, the file must end the test exactly as it was after the damage.
  bool rewritable = true;  // the next save can replace it
};

std::string garbage() {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(12);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
  return bytes;
}

// Each entry is one test, applied to every stored file in turn. Half of a one-character file is
// nothing: for a quiz file holding "3", "truncated" writes the same empty file as "empty". Where
// apply is null the good file stays and only the folder's permissions do the damage.
const std::vector<Damage>& damages() {
  static const std::vector<Damage> list{
      {"empty", [](const std::string& p, const StoredFile&) { writeFile(p, ""); }},
      {"truncated",
       [](const std::string& p, const StoredFile& f) { writeFile(p, f.good.substr(0, f.good.size() / 2)); }},
      {"wrongTypes", [](const std::string& p, const StoredFile& f) { writeFile(p, f.wrongTypes); }},
      {"hugeNumbers", [](const std::string& p, const StoredFile& f) { writeFile(p, f.hugeNumbers); }},
      {"deepNesting", [](const std::string& p, const StoredFile& f) { writeFile(p, f.deepNesting); }},
      {"binaryGarbage", [](const std::string& p, const StoredFile&) { writeFile(p, garbage()); }},
      {"folderInItsPlace", [](const std::string& p, const StoredFile&) { fs::create_directory(p); },
       Folder::Writable, false},
      {"readOnlyFolder", [](const std::string& p, const StoredFile&) { writeFile(p, "{"); }, Folder::ReadOnly,
       false},
      {"unreadableFolder", nullptr, Folder::Unreadable, false},
  };
  return list;
}

// A file's bytes; a folder in its place reads as such.
std::string contentOf(const std::string& path) {
  // With an error code the lookup returns false instead of throwing when the path cannot be
  // examined.
  std::error_code ec;
  return fs::is_directory(path, ec) ? std::string("<folder>") : readFile(path);
}

// GoogleTest finds this by argument type and prints the damage's name instead of the object's
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

// What a visit shows: the scene's texts and pictures.
std::string shown(StartedApp& app, const StoredFile& file) {
  return app.run(file.visit() + "print scene\nprint texts\nprint images\nprint alert\n" + file.save);
}

void writeGoodFiles(const std::string& docs) {
  for (const StoredFile& f : storedFiles()) writeFile(docs + "/" + f.name, f.good);
}

// Runs `check` as an ordinary user: the super-user reads and writes any
// folder whatever its permissions say, so as root it runs in a child process
// that gives them up.
void asOrdinaryUser(const std::string& docs, const std::function<void()>& check) {
  // An ordinary user needs no child process, and failures are then recorded directly in the
  // running test.
  if (geteuid() != 0) {
    check();
    return;
  }
  // The folder above docs comes from mkdtemp, which lets only its owner in, so it is opened for
  // the other user to pass through. Hence docs must lie inside a folder of its own. The files and
  // docs itself then change owner, so that the app can still save where the folder is writable.
  constexpr uid_t kNobody = 65534;
  ::chmod(fs::path(docs).parent_path().c_str(), 0755);
  for (const auto& entry : fs::recursive_directory_iterator(docs))
    ::lchown(entry.path().c_str(), kNobody, kNobody);
  ::lchown(docs.c_str(), kNobody, kNobody);
  // The child works on a copy of the memory, so expectations that fail there reach the parent only
  // through the exit code.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    check();
    // Leaves without running destructors or exit handlers, so the child does not remove temporary
    // folders the parent still uses. A failure recorded before the fork is copied into the child
    // and makes it return 1 as well.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has not exited normally, so a crash, such as a stack overflow on
  // deep nesting, fails the test here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the check as an ordinary user failed";
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, TheAppStartsShowsDefaultsKeepsItsNeighboursAndWritesASoundFile) {
  const Damage& damage = GetParam();
  // What each file's screen shows with the defaults and with the good files.
  std::map<std::string, std::string> defaults, good;
  {
    // One app visits the files in table order. The same order is used for all three sets of texts,
    // so anything one visit leaves on screen for the next is alike in each.
    StartedApp fresh;
    for (const StoredFile& f : storedFiles()) defaults[f.name] = shown(fresh, f);
  }
  {
    TempDir docs;
    writeGoodFiles(docs.path());
    StartedApp started({.documentsDir = docs.path()});
    for (const StoredFile& f : storedFiles()) good[f.name] = shown(started, f);
  }
  // If both texts were equal, the comparisons below would pass whichever content the app had read.
  for (const StoredFile& f : storedFiles())
    ASSERT_NE(defaults[f.name], good[f.name]) << f.name << " shows nothing of its own";

  for (const StoredFile& damaged : storedFiles()) {
    SCOPED_TRACE(damaged.name);
    TempDir base;
    const std::string docs = base.path() + "/docs";
    fs::create_directory(docs);
    writeGoodFiles(docs);
    const std::string path = docs + "/" + damaged.name;
    if (damage.apply) {
      std::error_code ec;
      // The good file goes first, because a folder cannot be created where a file stands.
      fs::remove(path, ec);
      damage.apply(path, damaged);
    }
    // Taken after the damage but before the permissions change, since an ordinary user could no
    // longer read the files in a closed folder.
    std::map<std::string, std::string> before;
    for (const StoredFile& f : storedFiles()) before[f.name] = contentOf(docs + "/" + f.name);

    if (damage.folder == Folder::ReadOnly) ::chmod(docs.c_str(), 0555);
    if (damage.folder == Folder::Unreadable) ::chmod(docs.c_str(), 0);
    asOrdinaryUser(docs, [&] {
      StartedApp started({.documentsDir = docs});
      EXPECT_EQ(started.run("print scene\n"), "scene: startscreen\n");
      for (const StoredFile& f : storedFiles()) {
        // In a folder that cannot be read every file counts as unusable, so all screens show
        // defaults. Otherwise only the damaged one does, and its neighbours must show their good
        // content.
        const bool unusable = &f == &damaged || damage.folder == Folder::Unreadable;
        EXPECT_EQ(shown(started, f), unusable ? defaults[f.name] : good[f.name]) << f.name;
      }
    });
    ::chmod(docs.c_str(), 0755);

    for (const StoredFile& f : storedFiles()) {
      const std::string now = contentOf(docs + "/" + f.name);
      const bool written = damage.folder == Folder::Writable;
      // Three outcomes are possible. A damaged file that can be replaced must now be sound; an
      // undamaged history in a writable folder may differ but must keep its record; everything
      // else must match the earlier content byte for byte.
      if (&f == &damaged && damage.rewritable) {
        const std::optional<Value> v = app::handlejson::parseTable(now);
        EXPECT_TRUE(v && f.sound(*v)) << f.name << " was not written soundly: " << now.substr(0, 200);
      } else if (f.name == app::kHistoryFile && written && &f != &damaged) {
        // The good history holds aperture1 = 1. Finding it after the save shows that the file was
        // read and extended, not replaced by a fresh one.
        const std::optional<Value> v = app::handlejson::parseTable(now);
        EXPECT_TRUE(v && f.sound(*v) && (*v)["aperture1"] == 1) << "the start-up's save keeps the record";
      } else {
        EXPECT_EQ(now, before[f.name]) << f.name << " changed";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, DamagedFile, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.what; });

TEST(StoredFiles, EveryFileTheAppKeepsHasARowAndNoQuizSectionCanTakeItsName) {
  for (const std::string& file : app::appFiles())
    EXPECT_TRUE(std::any_of(storedFiles().begin(), storedFiles().end(), [&](const StoredFile& row) {
      // A file name listed by the app without a row in the table fails here, so no stored file can
      // escape the damage tests.
      return row.name == file;
    })) << file;
  StartedApp started;
  const std::vector<std::string> sections = scenes::questions::sectionNames();
  for (const StoredFile& row : storedFiles()) {
    // Checked in both directions: QBasics1 must count as a progress file, and history.dat must
    // not.
    const bool quizFile = std::find(sections.begin(), sections.end(), row.name) != sections.end();
    EXPECT_EQ(scenes::quiz::isProgressFileName(row.name), quizFile) << row.name;
  }
}

}  // namespace
}  // namespace lumenary::testing
