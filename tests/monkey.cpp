// The monkey: drives the app headless with random touches, drags, keys,
// alert answers, waits and scene changes over every scene, in a given
// platform and language, and checks that every run ends able to reach the
// start screen. Each run is a script of the driver's commands, written line
// by line as it goes, so a run that fails or crashes (each runs in a child
// process) is printed and replays exactly:
//
//   lumenary_monkey --events 50000 --runs 6 --seed 1     # runs, seeds 1 to 6
//   lumenary_monkey --replay FILE                        # one script again
//
// Platform and language follow the seed (all three platforms, several
// languages), or --platform and --lang.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "controls_gallery.h"
#include "quiz/questions.h"
#include "stage.h"

using namespace lumenary;
namespace fs = std::filesystem;

namespace {

// Order and length matter: main picks from both lists by seed, so an inserted entry changes what
// existing seeds run with.
const std::vector<std::string> kPlatforms{"Android", "iPhone OS", "Win"};
const std::vector<std::string> kLanguages{"en", "ru", "ja", "de", "zh", "ko", "fr", "pt-BR", "fi", "es"};

// Settings of one run. A replay uses only platform and language; replayFile is where a fresh run
// writes its script, not where a replay reads one.
struct RunPlan {
  unsigned long long seed = 1;
  long events = 1000;
  std::string platform, language;
  std::string replayFile;
};

// Every object that takes touches and can be seen (or is marked so).
void touchables(engine::DisplayObject& node, std::vector<engine::DisplayObject*>& out) {
  // A hitTestable object counts even when hidden or fully transparent; others must be visible with
  // some alpha.
  if (node.hasTouchHandler() &&
      (node.hitTestable || (node.effectivelyVisible() && node.effectiveAlpha() > 0)))
    out.push_back(&node);
  // Groups are searched whether or not they were listed themselves, so a handler on a group and
  // those on its children can all be picked.
  if (node.kind() == engine::NodeKind::Group)
    for (const auto& c : static_cast<engine::Group&>(node).children()) touchables(*c, out);
}

// Produces command lines but does not run them. The caller must drain pending() before it calls
// next(), or a new command would land in the middle of a drag. Choices depend on the app's state
// as well as the seed.
class Monkey {
 public:
  Monkey(testing::StartedApp& app, unsigned long long seed) : app_(app), rng_(seed) {}

  // The next command, chosen from what the screen offers.
  std::string next() {
    engine::Engine& e = app_.engine();
    std::ostringstream cmd;
    // Only half the draws answer an open alert. The rest fall through, so touches, keys and scene
    // changes are also tried while it is up.
    if (e.alerts().open() && chance(0.5)) {
      const int pick = between(0, 4);
      if (pick == 0)
        cmd << "alert dismiss";
      else
        cmd << "alert " << pick;
      return cmd.str();
    }
    // One roll against rising bounds, so each share is the gap to the bound before: tap 40%, drag
    // 10%, key 10%, wait 22%, goto 10.5%. Moving one bound also changes the next branch's share.
    const double roll = uniform(0, 1);
    const engine::Rect screen = e.metrics().screenInContent();
    if (roll < 0.40) {
      engine::Point p = target(screen);
      cmd << "tap " << p.x << " " << p.y;
    } else if (roll < 0.50) {
      // A drag: down, a few moves, up (queued, one command each).
      engine::Point p = target(screen);
      cmd << "down " << p.x << " " << p.y;
      const int moves = between(1, 6);
      for (int i = 0; i < moves; ++i) {
        // Each move starts from the last point and is not clamped, so a drag may wander off the
        // object or the screen.
        p.x += uniform(-120, 120);
        p.y += uniform(-80, 80);
        queued_.push_back("move " + fmt(p.x) + " " + fmt(p.y));
        if (chance(0.5)) queued_.push_back("wait " + std::to_string(between(0, 60)));
      }
      queued_.push_back("up " + fmt(p.x) + " " + fmt(p.y));
    } else if (roll < 0.60) {
      const char* keys[] = {"back", "back", "back", "volumeUp", "volumeDown"};
      cmd << "key " << keys[between(0, 4)];
    } else if (roll < 0.82) {
      const int kinds = between(0, 9);
      // Six in ten waits are at most 120 ms, so commands often land inside animations; three in
      // ten reach up to 1200 ms and one in ten up to 8000 ms.
      cmd << "wait " << (kinds < 6 ? between(0, 120) : kinds < 9 ? between(100, 1200) : between(1000, 8000));
    } else if (roll < 0.925) {
      cmd << "goto " << sceneParams();
    } else if (roll < 0.95) {
      cmd << "draw";  // the renderer over whatever is on show
    } else if (roll < 0.97) {
      const char* prints[] = {"scene", "texts", "images", "alert", "history", "volume", "events", "tree"};
      cmd << "print " << prints[between(0, 7)];
    } else if (roll < 0.975) {
      cmd << "snapshot /dev/null";
    } else {
      // Odd input the driver must refuse without harm.
      const char* odd[] = {"tap",   "wait -1",    "key menu",       "alert x",  "goto",
                           "print", "frobnicate", "tap 1e30 -1e30", "wait 1e12"};
      // The upper bound is the last index of the list above and is written by hand, as for the
      // keys and prints; change it along with the entries.
      cmd << odd[between(0, 8)];
    }
    return cmd.str();
  }

  // An empty string means nothing is queued, as queued lines are never empty. At most one drag
  // waits here: six moves, six waits and the release, 13 lines.
  std::string pending() {
    if (queued_.empty()) return {};
    std::string line = queued_.front();
    queued_.erase(queued_.begin());
    return line;
  }

 private:
  // Default stream formatting keeps six significant digits, so 123.45678 becomes 123.457. The app
  // is driven by this text, so a replay gets the same coordinates as the run did.
  static std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  bool chance(double p) { return uniform(0, 1) < p; }
  // The generator's sequence is fixed by the C++ standard but the distributions are not, so a seed
  // may give other commands with another standard library.
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  // Both ends are included, which is why callers pass size - 1 for an index.
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Mostly a point on something that takes touches, else anywhere on screen.
  engine::Point target(const engine::Rect& screen) {
    // Collected anew for each point, since the command before may have changed the tree and left
    // old pointers dangling.
    std::vector<engine::DisplayObject*> objects;
    touchables(app_.engine().stage().root(), objects);
    if (!objects.empty() && chance(0.8)) {
      // The floor of 1 on width and height keeps the range valid for an object with an empty box.
      engine::Rect b =
          objects[static_cast<size_t>(between(0, static_cast<int>(objects.size()) - 1))]->contentBounds();
      engine::Point p{static_cast<float>(uniform(b.x, b.x + std::max(1.f, b.w))),
                      static_cast<float>(uniform(b.y, b.y + std::max(1.f, b.h)))};
      return {std::round(p.x), std::round(p.y)};
    }
    // The 20 unit margin lets some touches fall just outside the screen.
    return {std::round(static_cast<float>(uniform(screen.x - 20, screen.x + screen.w + 20))),
            std::round(static_cast<float>(uniform(screen.y - 20, screen.y + screen.h + 20)))};
  }

  std::string sceneParams() {
    const std::vector<std::string> names = app_.engine().scenes().sceneNames();
    const std::string& name = names[static_cast<size_t>(between(0, static_cast<int>(names.size()) - 1))];
    if (name == "quiz") {
      // Picks 0 to 2 pass real questions 1 to 3; 3 and 4 pass handmade arrays, one of three items
      // and one of ten.
      const int pick = between(0, 4);
      if (pick <= 2) return name + " " + scenes::questions::getQuestion(pick + 1).dump();
      return name + (pick == 3 ? R"( ["QBasics1", 999, "q"])"
                               : R"( ["Mine", 1, "Q", "A", "B", "C", "D", "H", 9, 1])");
    }
    // One goto in six carries a slide from -2 to 40, so zero, negative and large values occur; one
    // in six carries a string as the slide and a huge section; the rest send no parameters.
    switch (between(0, 5)) {
      case 0:
        return name + " {\"slide\": " + std::to_string(between(-2, 40)) + "}";
      case 1:
        return name + R"( {"slide": "x", "section": 1e308})";
      default:
        return name;
    }
  }

  testing::StartedApp& app_;
  std::mt19937_64 rng_;
  std::vector<std::string> queued_;
};

// Ends a run: answers what is open, lets changes finish and goes home the way
// the platform offers, then checks the start screen is on show and takes
// touches.
std::string endOfRun(testing::StartedApp& app, std::ostream& script) {
  engine::Engine& e = app.engine();
  // The closing commands go into the script too, so a replay file holds them, and runOne then
  // performs the ending once more after the replay.
  auto run = [&](const std::string& line) {
    script << line << "\n";
    script.flush();
    app.run(line + "\n");
  };
  // The limit of 12 keeps an alert that will not close from hanging the run; the last check
  // reports it instead. The loop is repeated after the wait because finishing changes may open new
  // alerts.
  for (int i = 0; i < 12 && e.alerts().open(); ++i) run("alert 2");
  run("wait 2000");
  for (int i = 0; i < 12 && e.alerts().open(); ++i) run("alert 2");
  if (e.device().platform == "Android") {
    for (int i = 0; i < 4 && e.scenes().current() != "startscreen"; ++i) {
      run("key back");
      run("wait 1000");
      for (int k = 0; k < 12 && e.alerts().open(); ++k) run("alert 2");
    }
  }
  // Other platforms come straight here; on Android this runs only when four back presses were not
  // enough.
  if (e.scenes().current() != "startscreen") run("goto startscreen");
  run("wait 1000");
  if (e.scenes().current() != "startscreen") return "the start screen cannot be reached";
  if (e.scenes().changing() || e.stage().blocked) return "touches stay blocked";
  if (e.alerts().open()) return "an alert stays open";
  return {};
}

// main reads platform and language back by the exact prefixes "# platform: " and "# lang: ", cut
// at 12 and 8 characters, so both places must change together. A replay also passes these lines to
// the driver.
std::string headerFor(const RunPlan& plan) {
  std::ostringstream h;
  h << "# lumenary_monkey seed " << plan.seed << "\n"
    << "# platform: " << plan.platform << "\n"
    << "# lang: " << plan.language << "\n"
    << "# replay: lumenary_monkey --replay THIS_FILE\n";
  return h.str();
}

// Runs one monkey run (or a replay) in this process; 0 when it ended well.
int runOne(const RunPlan& plan, const std::string& replayScript, long& eventsDone) {
  testing::StartedApp app({.language = plan.language, .platform = plan.platform},
                          testing::registerControlsGallery);
  std::ofstream script;
  if (replayScript.empty()) {
    script.open(plan.replayFile, std::ios::trunc);
    script << headerFor(plan);
    script.flush();
  }
  std::ostringstream sink;
  // A replay writes to the sink, so the script being replayed is never opened for writing or
  // truncated.
  std::ostream& out = replayScript.empty() ? static_cast<std::ostream&>(script) : sink;
  if (!replayScript.empty()) {
    std::istringstream in(replayScript);
    std::string line;
    while (std::getline(in, line)) {
      app.run(line + "\n");
      ++eventsDone;
    }
  } else {
    Monkey monkey(app, plan.seed);
    std::set<std::string> visited;
    long alerts = 0;
    // Counts commands, not gestures: one drag can use up to 14. The count may run out inside a
    // drag, so endOfRun can begin with a touch still down.
    for (long i = 0; i < plan.events; ++i) {
      std::string line = monkey.pending();
      if (line.empty()) line = monkey.next();
      // Written before it runs, so a crash leaves the line that caused it.
      out << line << "\n";
      out.flush();
      // Read before the command runs, because a successful answer closes the alert.
      const bool alertOpen = app.engine().alerts().open();
      app.run(line + "\n");
      if (alertOpen && line.rfind("alert", 0) == 0) ++alerts;
      visited.insert(app.engine().scenes().current());
      ++eventsDone;
    }
    std::cout << "monkey: seed " << plan.seed << " visited " << visited.size() << " of "
              << app.engine().scenes().sceneNames().size() << " scenes, answered " << alerts << " alerts\n";
  }
  const std::string problem = endOfRun(app, out);
  if (!problem.empty()) {
    std::cerr << "monkey: " << problem << " (scene " << app.engine().scenes().current() << ")\n";
    return 1;
  }
  return 0;
}

void printScript(const std::string& file) {
  std::ifstream in(file);
  std::cerr << "---- replay script " << file << " ----\n" << in.rdbuf() << "---- end of script ----\n";
}

int usage() {
  std::cerr
      << "usage: lumenary_monkey [--events N] [--runs R] [--seed S] [--platform P] [--lang L] [--dir DIR]\n"
         "       lumenary_monkey --replay FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long events = 5000;
  int runs = 1;
  unsigned long long seed = 1;
  std::string platform, language, replay, dir = fs::temp_directory_path().string();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it. A missing number becomes an empty string and
    // then 0, which the check after the loop rejects for events and runs.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--events")
      events = std::atol(value().c_str());
    else if (a == "--runs")
      runs = std::atoi(value().c_str());
    else if (a == "--seed")
      seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--platform")
      platform = value();
    else if (a == "--lang")
      language = value();
    else if (a == "--dir")
      dir = value();
    else if (a == "--replay")
      replay = value();
    else
      return usage();
  }
  if (events < 1 || runs < 1) return usage();

  if (!replay.empty()) {
    std::ifstream in(replay);
    if (!in) return usage();
    std::stringstream text;
    text << in.rdbuf();
    RunPlan plan;
    std::string line;
    std::istringstream lines(text.str());
    // Used when the script has no header. The header must be read before runOne, which starts the
    // app with these values.
    plan.platform = "Win";
    plan.language = "en";
    while (std::getline(lines, line)) {
      if (line.rfind("# platform: ", 0) == 0) plan.platform = line.substr(12);
      if (line.rfind("# lang: ", 0) == 0) plan.language = line.substr(8);
    }
    long done = 0;
    const int rc = runOne(plan, text.str(), done);
    std::cout << "monkey: replayed " << done << " lines: " << (rc == 0 ? "ok" : "FAILED") << "\n";
    return rc;
  }

  // Rounds up, so the total may exceed the request: 5000 events in 3 runs give 1667 each, 5001 in
  // all.
  const long perRun = (events + runs - 1) / runs;
  long total = 0;
  int failed = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int r = 0; r < runs; ++r) {
    RunPlan plan;
    plan.seed = seed + static_cast<unsigned long long>(r);
    plan.events = perRun;
    plan.platform = platform.empty() ? kPlatforms[plan.seed % kPlatforms.size()] : platform;
    // Dividing first makes the language change only after all platforms had a turn: seed 7 gives
    // index 1, iPhone OS, and 7 / 3 = 2, ja. Thirty seeds in a row cover every pair.
    plan.language =
        language.empty() ? kLanguages[(plan.seed / kPlatforms.size()) % kLanguages.size()] : language;
    plan.replayFile = (fs::path(dir) / ("lumenary-monkey-" + std::to_string(plan.seed) + ".txt")).string();
    const auto t0 = std::chrono::steady_clock::now();
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::cout.flush();
    pid_t child = fork();
    if (child == 0) {
      long done = 0;
      const int rc = runOne(plan, {}, done);
      std::cout.flush();
      // Leaves without running the parent's exit handlers and static destructors in the child. It
      // does not flush streams either, hence the flush before it.
      _exit(rc);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A run ended by a signal has no exit status, so it counts as failed just like a nonzero one.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::cout << "monkey: seed " << plan.seed << " " << plan.platform << " " << plan.language << ": "
              << perRun << " events, " << (ok ? "ok" : "FAILED") << " in " << seconds << " s\n";
    // The child's own count is lost with its memory, so the planned number is added, even for a
    // run that stopped early.
    total += perRun;
    if (ok) {
      // The error_code overload keeps a failed removal from throwing. Only scripts of good runs
      // are removed; a failed run's file stays for --replay.
      std::error_code ec;
      fs::remove(plan.replayFile, ec);
    } else {
      ++failed;
      if (WIFSIGNALED(status)) std::cerr << "monkey: the run ended by signal " << WTERMSIG(status) << "\n";
      printScript(plan.replayFile);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "monkey: " << total << " events in " << runs << " runs, " << failed << " failed, " << seconds
            << " s\n";
  return failed == 0 ? 0 : 1;
}
