// Command-line options of the lumenary program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumenary::app {

struct Options {
  bool headless = false;
  std::string script;  // file, or "-" for standard input
  std::string tourDir;
  std::string docsDir;
  std::string lang;
  std::string platform = "Win";
  std::string scene;  // opened after the start-up instead of the first scene
  int width = 960, height = 640;
  bool help = false;
};

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace lumenary::app
