/*
 * Runs script lines as calls on the engine and writes what it holds to an output stream. Each line
 * passes from run() to command(), which cuts comments, waits for background work and picks a
 * branch by the first word. Printing texts or images walks the display tree and leaves out what is
 * off screen; printing the tree takes in hidden nodes too. A failed command is reported on the
 * error stream with its line number and counted by run(), which carries on.
 */
#include "script.h"

#include <fstream>
#include <sstream>

#include "engine.h"
#include "render.h"

namespace lumenary::engine {

ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

void ScriptDriver::addPrinter(const std::string& what,
                              std::function<void(std::ostream&, const std::string&)> fn) {
  // A second printer of the same name replaces the first. command() tests its built-in names
  // before this map, so a printer called "texts" would never run.
  printers_[what] = std::move(fn);
}

int ScriptDriver::run(std::istream& in) {
  int failures = 0;
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    // Blank and comment lines count too, so an error names the line as it stands in the script. A
    // direct call of command() leaves the count as it was.
    ++line_;
    if (!command(line)) ++failures;
    out_.flush();
  }
  return failures;
}

namespace {
// Also drops the '\r' of CRLF scripts: "  goto x\r" gives a = 2 and b = 7, so six characters are
// kept. A string of blanks alone gives "".
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool onScreen(const DisplayObject& o, const Rect& screen) {
  if (!o.effectivelyVisible() || o.effectiveAlpha() <= 0.01f) return false;
  Rect b = o.contentBounds();
  // What lies wholly outside a clipping group's window is not seen.
  for (const Group* g = o.parent(); g; g = g->parent())
    if (g->clip && !b.intersects(g->contentBounds())) return false;
  // Without width and height there is no area to overlap the screen, so the position alone
  // decides.
  if (b.w <= 0 && b.h <= 0) return screen.contains({b.x, b.y});
  return b.intersects(screen);
}

// Visits a node before its children and the children in list order, so prints run from the lowest
// object to the topmost.
template <class Fn>
void walk(DisplayObject& node, Fn&& fn) {
  fn(node);
  if (node.kind() == NodeKind::Group)
    for (const auto& c : static_cast<Group&>(node).children()) walk(*c, fn);
}

Value treeOf(const DisplayObject& node) {
  Value v;
  node.describe(v);
  if (node.kind() == NodeKind::Group) {
    Value kids = Value::array();
    for (const auto& c : static_cast<const Group&>(node).children()) kids.push_back(treeOf(*c));
    v["children"] = kids;
  }
  return v;
}

std::string fmtNumber(double v) {
  std::ostringstream s;
  // The default stream format drops trailing zeros: 1.0 prints as 1 and 0.25 as 0.25.
  s << v;
  return s.str();
}
}  // namespace

void ScriptDriver::printTexts() {
  Stage& st = engine_.stage();
  // Layout sets a text's width and height, so the on-screen test below would use stale bounds
  // without it.
  st.layoutTexts();
  Rect screen = st.metrics().screenInContent();
  walk(st.root(), [&](DisplayObject& o) {
    if (o.kind() != NodeKind::Text || !onScreen(o, screen)) return;
    const auto& t = static_cast<TextObject&>(o);
    if (t.text().empty()) return;
    // JSON quoting keeps a text with line breaks on one output line. The replace handler
    // substitutes U+FFFD for invalid UTF-8, where the default would throw.
    out_ << "text: " << Value(t.text()).dump(-1, ' ', false, Value::error_handler_t::replace) << "\n";
  });
}

void ScriptDriver::printImages() {
  Stage& st = engine_.stage();
  Rect screen = st.metrics().screenInContent();
  walk(st.root(), [&](DisplayObject& o) {
    if (o.kind() != NodeKind::Image || !onScreen(o, screen)) return;
    out_ << "image: " << static_cast<ImageObject&>(o).file() << "\n";
  });
}

void ScriptDriver::printTree() {
  engine_.stage().layoutTexts();
  out_ << treeOf(engine_.stage().root()).dump(-1, ' ', false, Value::error_handler_t::replace) << "\n";
}

bool ScriptDriver::command(const std::string& raw) {
  std::string line = raw;
  if (auto hash = line.find('#'); hash != std::string::npos) {
    // A '#' inside JSON parameters of goto is kept.
    if (line.find('{') == std::string::npos || hash < line.find('{')) line = line.substr(0, hash);
  }
  line = trim(line);
  if (line.empty()) return true;
  // A script sees the screen as it is once the work the scene started on
  // other threads is done, however fast the machine.
  engine_.finishBackgroundWork();
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  auto fail = [&](const std::string& why) {
    err_ << "script: line " << line_ << ": " << why << ": " << line << "\n";
    return false;
  };

  if (cmd == "wait") {
    double ms;
    // The negated comparison rejects NaN as well, which a test for ms < 0 would let through.
    if (!(in >> ms) || !(ms >= 0)) return fail("wait needs milliseconds");
    if (ms > kLongestWaitMs)
      return fail("wait is limited to " + std::to_string(static_cast<long long>(kLongestWaitMs)) +
                  " ms (one hour)");
    engine_.advance(ms);
    return true;
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    float x, y;
    if (!(in >> x >> y)) return fail(cmd + " needs X Y");
    if (cmd == "tap") {
      engine_.touch(TouchPhase::Began, x, y);
      // Engine time passes between press and release. The separate down, move and up commands
      // advance nothing, so a script puts its own waits between them.
      engine_.advance(50);
      engine_.touch(TouchPhase::Ended, x, y);
    } else {
      engine_.touch(cmd == "down"   ? TouchPhase::Began
                    : cmd == "move" ? TouchPhase::Moved
                                    : TouchPhase::Ended,
                    x, y);
    }
    return true;
  }
  if (cmd == "key") {
    std::string k;
    in >> k;
    if (k != "back" && k != "volumeUp" && k != "volumeDown") return fail("unknown key");
    engine_.key({k, KeyEvent::Phase::Down});
    engine_.key({k, KeyEvent::Phase::Up});
    return true;
  }
  if (cmd == "alert") {
    std::string a;
    in >> a;
    if (!engine_.alerts().open()) return fail("no alert is open");
    if (a == "dismiss") {
      engine_.alerts().dismiss();
      return true;
    }
    try {
      engine_.alerts().answer(std::stoi(a));
    } catch (...) {
      return fail("alert needs a button number or dismiss");
    }
    return true;
  }
  if (cmd == "goto") {
    std::string name;
    in >> name;
    std::string rest;
    // The rest of the line is taken whole, since JSON may contain spaces.
    std::getline(in, rest);
    rest = trim(rest);
    SceneChange change;
    if (!rest.empty()) {
      // With exceptions turned off, bad JSON comes back as a discarded value. When nothing follows
      // the name, params stays the empty object.
      change.params = Value::parse(rest, nullptr, false);
      if (change.params.is_discarded()) return fail("bad JSON parameters");
    }
    // gotoScene() merely reports an unknown name and ignores it, so the name is looked up first to
    // make the command fail.
    if (!engine_.scenes().hasScene(name)) return fail("no such scene");
    engine_.scenes().gotoScene(name, change);
    engine_.advance(0);
    return true;
  }
  if (cmd == "snapshot") {
    std::string file;
    std::getline(in, file);
    file = trim(file);
    if (file.empty()) return fail("snapshot needs a file");
    if (!engine_.snapshot(file)) return fail("could not write the snapshot");
    return true;
  }
  if (cmd == "draw") {
    // Brings the screen up to date as a window would, writing nothing.
    engine_.renderer().draw();
    return true;
  }
  if (cmd == "quit") {
    quit_ = true;
    return true;
  }
  if (cmd == "print") {
    std::string what;
    in >> what;
    std::string arg;
    std::getline(in, arg);
    arg = trim(arg);
    if (what == "scene") {
      out_ << "scene: " << engine_.scenes().current() << "\n";
    } else if (what == "texts") {
      printTexts();
    } else if (what == "images") {
      printImages();
    } else if (what == "tree") {
      printTree();
    } else if (what == "alert") {
      out_ << "alert: " << engine_.alerts().describe() << "\n";
    } else if (what == "file") {
      std::ifstream f(engine_.device().documentPath(arg), std::ios::binary);
      // An empty name would point at the folder itself and a slash could lead to another one. Both
      // print as missing, and the command still succeeds.
      if (!f || arg.empty() || arg.find('/') != std::string::npos) {
        out_ << "file: " << arg << ": missing\n";
      } else {
        std::stringstream ss;
        ss << f.rdbuf();
        out_ << "file: " << arg << ": " << ss.str() << "\n";
      }
    } else if (what == "events") {
      for (const auto& e : engine_.analytics().events()) out_ << "event: " << e << "\n";
    } else if (what == "volume") {
      out_ << "volume: " << fmtNumber(engine_.device().volume()) << "\n";
    } else if (auto it = printers_.find(what); it != printers_.end()) {
      it->second(out_, arg);
    } else {
      return fail("unknown print");
    }
    return true;
  }
  return fail("unknown command");
}

}  // namespace lumenary::engine
