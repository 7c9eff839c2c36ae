// The app's costs on a phone's terms, each against a floor: start-up to the
// first frame (headless and in a window) against a bare SDL program that
// shows one full-screen JPEG; the processor a still or nearly still screen
// spends in a window; a slide's frame against a blit of its background;
// memory over a walk of every slide; the first frame of every scene.
// Timed runs are interleaved with their floor and the medians compared.
//
//   lumenary_perf [--runs N] [--skip-window] [--skip-walk]
// The window rows need a display (bench/run.sh starts a virtual one); they
// run the app and the floor with SDL's software renderer.
//   lumenary_perf --walk W H | --visits W H   one child's run, as the table's
// rows use it; LUMENARY_PERF_TRACE=1 prints each scene's memory or frame
// times, LUMENARY_PERF_SLIDES=1 (walk) each slide's.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine.h"
#include "fonts_setup.h"
#include "registry.h"
#include "render.h"
#include "startup.h"

extern char** environ;

using namespace lumenary;
using namespace lumenary::engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string gResources = LUMENARY_RESOURCES;
std::string gApp = LUMENARY_APP;
std::string gFloor = LUMENARY_FLOOR;
// Window rows use SDL's software renderer in the app and the floor alike
// (a virtual display has no GPU; its OpenGL is an emulation).
const std::string kSoftware = "SDL_RENDER_DRIVER=software";

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& e : extraEnv) envStore.push_back(e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Wall time of a whole run, in ms; negative when it failed.
double timedRun(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  const auto t0 = Clock::now();
  pid_t pid = spawn(args, env);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double t = ms(Clock::now() - t0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

// Processor time of a process (all its threads) in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Share of one core a window spends once it has settled.
double windowCpu(const std::vector<std::string>& args, double settleS, double measureS,
                 const std::vector<std::string>& env) {
  pid_t pid = spawn(args, env);
  if (pid < 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(settleS));
  const double a = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(measureS));
  const double b = cpuSeconds(pid);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  return (b - a) / measureS * 100;
}

struct Row {
  std::string what, now, floor, ratio, goal;
};
std::vector<Row> rows;

void print() {
  size_t w[4] = {4, 3, 5, 5};
  for (const Row& r : rows) {
    w[0] = std::max(w[0], r.what.size());
    w[1] = std::max(w[1], r.now.size());
    w[2] = std::max(w[2], r.floor.size());
    w[3] = std::max(w[3], r.ratio.size());
  }
  auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                  const std::string& e) {
    std::printf("| %-*s | %-*s | %-*s | %-*s | %s |\n", static_cast<int>(w[0]), a.c_str(),
                static_cast<int>(w[1]), b.c_str(), static_cast<int>(w[2]), c.c_str(), static_cast<int>(w[3]),
                d.c_str(), e.c_str());
  };
  line("what", "now", "floor", "ratio", "goal");
  line(std::string(w[0], '-'), std::string(w[1], '-'), std::string(w[2], '-'), std::string(w[3], '-'), "---");
  for (const Row& r : rows) line(r.what, r.now, r.floor, r.ratio, r.goal);
}

std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

void startupRows(int runs, bool window) {
  const std::string script = (fs::temp_directory_path() / "lumenary-first-frame.txt").string();
  std::ofstream(script) << "draw\nquit\n";
  std::vector<double> app, floor, wapp, wfloor;
  for (int i = 0; i < runs; ++i) {
    // Alternate which goes first so that neither always runs on a warm cache.
    auto one = [&](bool appFirst) {
      for (int k = 0; k < 2; ++k) {
        if ((k == 0) == appFirst)
          app.push_back(timedRun({gApp, "--headless", "--script", script}));
        else
          floor.push_back(timedRun({gFloor, gResources, "--headless"}));
      }
      if (!window) return;
      for (int k = 0; k < 2; ++k) {
        if ((k == 0) == appFirst)
          wapp.push_back(timedRun({gApp}, {"LUMENARY_QUIT_AFTER_FIRST_FRAME=1", kSoftware}));
        else
          wfloor.push_back(timedRun({gFloor, gResources}, {kSoftware}));
      }
    };
    one(i % 2 == 0);
  }
  const double a = median(app), f = median(floor);
  rows.push_back({"start-up to the first frame, headless", fmt("%.0f ms", a), fmt("%.0f ms", f),
                  fmt("%.2fx", a / f), "<= 1.5x"});
  if (window) {
    const double wa = median(wapp), wf = median(wfloor);
    rows.push_back({"first presented frame in a window", fmt("%.0f ms", wa), fmt("%.0f ms", wf),
                    fmt("%.2fx", wa / wf), "<= 2x"});
  }
}

void windowRows(int runs) {
  std::vector<double> start, still, startGl;
  for (int i = 0; i < runs; ++i) {
    start.push_back(windowCpu({gApp}, 1.5, 4, {kSoftware}));
    still.push_back(windowCpu({gApp, "--scene", "aperture1"}, 2, 4, {kSoftware}));
    startGl.push_back(windowCpu({gApp}, 1.5, 4, {}));
  }
  rows.push_back({"start screen, still but for its arrow, in a window",
                  fmt("%.1f %% of a core", median(start)), "-", "-", "<= 10 %"});
  rows.push_back({"  the same with SDL's default renderer (OpenGL, here emulated)",
                  fmt("%.1f %% of a core", median(startGl)), "-", "-", "-"});
  rows.push_back({"a still slide in a window", fmt("%.1f %% of a core", median(still)), "-", "-", "<= 1 %"});
}

struct App {
  explicit App(int w, int h) {
    docs = (fs::temp_directory_path() / ("lumenary-perf-" + std::to_string(getpid()))).string();
    fs::create_directories(docs);
    EngineConfig cfg;
    cfg.headless = true;
    cfg.width = w;
    cfg.height = h;
    cfg.resourceDir = gResources;
    cfg.documentsDir = docs;
    cfg.language = "en";
    engine = std::make_unique<Engine>(cfg);
    installAppFonts(engine->fonts(), cfg.resourceDir + "/fonts");
    scenes::registerScenes(engine->scenes(), cfg.resourceDir);
    app::startApp(*engine);
    engine->advance(100);
  }
  ~App() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(docs, ec);
  }
  void tapNext() {
    const ContentMetrics& m = engine->metrics();
    const float x = 860 - m.Ox + 57, y = 565 - m.Oy + 53;
    engine->touch(TouchPhase::Began, x, y);
    engine->advance(50);
    engine->touch(TouchPhase::Ended, x, y);
  }
  std::string docs;
  std::unique_ptr<Engine> engine;
};

ImageObject* findBackground(DisplayObject& node) {
  if (node.kind() == NodeKind::Image && node.width == 1140 && node.height == 722 && node.effectivelyVisible())
    return static_cast<ImageObject*>(&node);
  if (node.kind() == NodeKind::Group)
    for (const auto& c : static_cast<Group&>(node).children())
      if (ImageObject* f = findBackground(*c)) return f;
  return nullptr;
}

// A slide's whole frame drawn again against one blit of its background at
// the same place and with the same filtering, on the first slide of every
// slide scene.
void frameRows(int w, int h, int runs) {
  App a(w, h);
  Engine& e = *a.engine;
  Renderer& r = e.renderer();
  std::vector<double> ratios;
  double frameSum = 0, blitSum = 0;
  for (const std::string& name : e.scenes().sceneNames()) {
    e.scenes().gotoScene(name);
    Scene* s = e.scenes().currentScene();
    if (!s || s->slideCount() == 0) continue;
    e.advance(2000);
    r.draw();
    ImageObject* bg = findBackground(e.stage().root());
    if (!bg) continue;
    PictureCache::Picture& p = r.pictures().get(bg->file(), 0);
    if (!p.tex) continue;
    const Rect b = bg->contentBounds();
    const ContentMetrics& m = e.metrics();
    const SDL_FRect dst{m.offsetX + b.x * m.scale, m.offsetY + b.y * m.scale, b.w * m.scale, b.h * m.scale};
    std::vector<double> frame, blit;
    for (int i = 0; i < runs; ++i) {
      auto t0 = Clock::now();
      r.invalidateAll();
      r.draw();
      frame.push_back(ms(Clock::now() - t0));
      t0 = Clock::now();
      SDL_RenderCopyF(r.sdlRenderer(), p.tex, nullptr, &dst);
      blit.push_back(ms(Clock::now() - t0));
    }
    const double f = median(frame), bl = median(blit);
    frameSum += f;
    blitSum += bl;
    ratios.push_back(f / bl);
  }
  const double worst = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
  rows.push_back(
      {"a slide's frame vs a blit of its background, " + std::to_string(w) + "x" + std::to_string(h),
       fmt("%.2f ms", frameSum / std::max<size_t>(1, ratios.size())),
       fmt("%.2f ms", blitSum / std::max<size_t>(1, ratios.size())),
       fmt("%.2fx", median(ratios)) + fmt(" (worst %.2fx)", worst), "<= 1.25x"});
}

long rssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Child: visits every scene and walks every slide; prints the peak and the
// resident memory over composition1.
int walkChild(int w, int h) {
  App a(w, h);
  Engine& e = *a.engine;
  long lessonFirst = 0, lessonLast = 0, afterFirstScene = 0;
  bool first = true;
  for (const std::string& name : e.scenes().sceneNames()) {
    e.scenes().gotoScene(name);
    e.advance(600);
    // A learner stays until the scene is ready (the camera's photo is made
    // on a worker): its memory counts while it is on the screen.
    e.finishBackgroundWork();
    e.renderer().draw();
    Scene* s = e.scenes().currentScene();
    const int slides = s ? s->slideCount() : 0;
    if (name == "composition1") lessonFirst = rssKb();
    for (int k = 2; k <= slides; ++k) {
      a.tapNext();
      e.advance(400);
      e.renderer().draw();
      if (std::getenv("LUMENARY_PERF_SLIDES")) {
        rusage peak{};
        getrusage(RUSAGE_SELF, &peak);
        std::fprintf(stderr, "  %s %d: %ld KB resident (peak so far %ld), pictures %zu KB\n", name.c_str(), k,
                     rssKb(), peak.ru_maxrss, e.renderer().pictures().bytes() / 1024);
      }
    }
    if (name == "composition1") lessonLast = rssKb();
    if (std::getenv("LUMENARY_PERF_TRACE")) {
      rusage peak{};
      getrusage(RUSAGE_SELF, &peak);
      std::fprintf(stderr, "%s: %ld KB resident (peak so far %ld), pictures %zu KB\n", name.c_str(), rssKb(),
                   peak.ru_maxrss, e.renderer().pictures().bytes() / 1024);
    }
    if (first) afterFirstScene = rssKb();
    first = false;
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("%ld %ld %ld %ld %ld\n", u.ru_maxrss, lessonFirst, lessonLast, afterFirstScene, rssKb());
  return 0;
}

// Child: the first frame of every scene on its first visit, then of every
// scene loaded ahead (as a lesson loads its next scene) a moment before.
int visitsChild(int w, int h) {
  std::vector<double> first, ahead;
  {
    App a(w, h);
    Engine& e = *a.engine;
    for (const std::string& name : e.scenes().sceneNames()) {
      const auto t0 = Clock::now();
      e.scenes().gotoScene(name);
      e.advance(0);
      e.renderer().draw();
      first.push_back(ms(Clock::now() - t0));
      e.advance(600);
    }
  }
  {
    App a(w, h);
    Engine& e = *a.engine;
    for (const std::string& name : e.scenes().sceneNames()) {
      e.scenes().load(name);
      // The learner reads the last slide while the app idles at the pace of
      // frames, as its loop does while work ahead waits.
      for (const auto until = Clock::now() + std::chrono::milliseconds(150); Clock::now() < until;) {
        e.advance(1000.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
      const auto t0 = Clock::now();
      e.scenes().gotoScene(name);
      e.advance(0);
      const auto t1 = Clock::now();
      e.renderer().draw();
      ahead.push_back(ms(Clock::now() - t0));
      if (std::getenv("LUMENARY_PERF_TRACE"))
        std::fprintf(stderr, "%s: first %.1f ms, ahead %.1f ms (building %.1f ms)\n", name.c_str(),
                     first[ahead.size() - 1], ahead.back(), ms(t1 - t0));
      e.advance(600);
    }
  }
  std::printf("%f %f %f %f\n", median(first), *std::max_element(first.begin(), first.end()), median(ahead),
              *std::max_element(ahead.begin(), ahead.end()));
  return 0;
}

std::string childOutput(const std::vector<std::string>& args) {
  std::string cmd;
  for (const auto& a : args) cmd += "'" + a + "' ";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char buf[512];
  std::string out;
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

void walkRows(const std::string& self) {
  for (auto [w, h, goal] : {std::tuple{960, 640, 160}, std::tuple{2048, 1536, 300}}) {
    std::istringstream in(childOutput({self, "--walk", std::to_string(w), std::to_string(h)}));
    long peak = 0, lf = 0, ll = 0, af = 0, end = 0;
    in >> peak >> lf >> ll >> af >> end;
    rows.push_back({"memory over a walk of every slide, " + std::to_string(w) + "x" + std::to_string(h),
                    fmt("%.0f MiB peak", peak / 1024.0) + fmt("; composition1 %.0f", lf / 1024.0) +
                        fmt(" -> %.0f MiB", ll / 1024.0) + fmt("; %.0f MiB", af / 1024.0) +
                        fmt(" after the first scene, %.0f after the last", end / 1024.0),
                    "-", "-", "<= " + std::to_string(goal) + " MiB, flat within a lesson"});
  }
  std::istringstream in(childOutput({self, "--visits", "960", "640"}));
  double fm = 0, fw = 0, am = 0, aw = 0;
  in >> fm >> fw >> am >> aw;
  rows.push_back({"first visit to a scene (960x640)", fmt("median %.1f ms", fm) + fmt(", worst %.1f ms", fw),
                  "-", "-", "every scene <= 50 ms"});
  rows.push_back({"first frame of a scene loaded ahead",
                  fmt("median %.1f ms", am) + fmt(", worst %.1f ms", aw), "-", "-", "<= 16.7 ms"});
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "--walk") return walkChild(std::stoi(args[1]), std::stoi(args[2]));
  if (args.size() >= 3 && args[0] == "--visits") return visitsChild(std::stoi(args[1]), std::stoi(args[2]));
  int runs = 9;
  bool window = std::getenv("DISPLAY") != nullptr, walk = true;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, std::stoi(args[++i]));
    if (args[i] == "--skip-window") window = false;
    if (args[i] == "--skip-walk") walk = false;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  startupRows(runs, window);
  if (window) windowRows(3);
  frameRows(960, 640, runs);
  frameRows(2048, 1536, runs);
  if (walk) walkRows(self);
  print();
  return 0;
}
