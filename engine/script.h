// The script driver: runs the app headless from a list of commands, one a
// line, and prints what is on screen in fixed formats for tests and review.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

namespace lumenary::engine {

class Engine;

// The longest `wait` a script may ask for.
inline constexpr double kLongestWaitMs = 3'600'000;

class ScriptDriver {
 public:
  ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err);
  // Extra `print WHAT` commands the app adds (e.g. its history record).
  void addPrinter(const std::string& what, std::function<void(std::ostream&, const std::string& arg)> fn);
  // Runs every line; returns the number of lines that failed.
  int run(std::istream& in);
  // Runs one command; false when it is unknown or malformed.
  bool command(const std::string& line);
  bool quitRequested() const { return quit_; }

 private:
  void printTexts();
  void printImages();
  void printTree();
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, std::function<void(std::ostream&, const std::string&)>> printers_;
  bool quit_ = false;
  int line_ = 0;
};

}  // namespace lumenary::engine
