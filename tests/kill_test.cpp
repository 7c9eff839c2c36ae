// Kills in the middle of saves: a child process saves the stored files in a
// loop and is killed at random moments; each file is then either the old or
// the new content, whole, and the next start clears the temporary files the
// kills left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "app_fixture.h"
#include "handlejson.h"

namespace lumenary::testing {
namespace {

namespace fs = std::filesystem;
using app::handlejson::saveTable;

// Version k of each file, large enough that a kill often lands mid-write.
Value historyVersion(long k) {
  return Value{{"count", k},           {"rated", false},
               {"localization", "en"}, {"lastpage", "startscreen"},
               {"aperture1", 1},       {"pad", std::string(64 * 1024, static_cast<char>('a' + k % 26))}};
}
Value statVersion(long k) {
  return Value::array(
      {"APSC-Canon (x1.6)", 50, "f/8", k % 100, "Meter", 4, 5, 11, k % 100, 2, std::string(16 * 1024, 'c')});
}

struct Versioned {
  std::string file;
  std::function<Value(long)> version;
  std::function<long(const Value&)> versionOf;
};

const std::vector<Versioned>& files() {
  static const std::vector<Versioned> list{
      {"history.dat", historyVersion, [](const Value& v) { return v.value("count", -1L); }},
      {"stat.dat", statVersion, [](const Value& v) { return v.is_array() ? v[3].get<long>() : -1L; }},
      {"QBasics1", [](long k) { return Value(k); }, [](const Value& v) { return v.get<long>(); }},
  };
  return list;
}

TEST(KillDuringSave, EachFileIsTheOldOrTheNewContentWhole) {
  TempDir docs;
  for (const Versioned& f : files()) ASSERT_TRUE(saveTable(f.version(0), f.file, docs.path()));
  std::mt19937 rng(2024);
  std::set<std::string> leftovers;
  constexpr int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (long k = 1;; ++k)
        for (const Versioned& f : files()) saveTable(f.version(k), f.file, docs.path());
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (const Versioned& f : files()) {
      SCOPED_TRACE(f.file + " after kill " + std::to_string(round));
      const std::string text = readFile(docs.path() + "/" + f.file);
      const std::optional<Value> v = app::handlejson::parseTable(text);
      ASSERT_TRUE(v) << "not whole: " << text.substr(0, 80);
      // Exactly one version's whole text; stat.dat's position repeats every
      // 100 versions, whose texts are equal anyway.
      EXPECT_EQ(text, f.version(f.versionOf(*v)).dump());
    }
    for (const auto& entry : fs::directory_iterator(docs.path()))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos)
        leftovers.insert(entry.path().filename().string());
  }
  std::cout << "kills: " << kRounds << ", temporary files left behind: " << leftovers.size() << "\n";

  StartedApp started({.documentsDir = docs.path()});
  for (const auto& entry : fs::directory_iterator(docs.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  EXPECT_EQ(app::settings().History["aperture1"], 1);
}

}  // namespace
}  // namespace lumenary::testing
