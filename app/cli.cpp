/*
 * Turns the argument list into an Options value, or into no value and a message in `error`. One
 * pass over the arguments handles each option, and an option with a value moves the loop index
 * past it. The rule that ties two options together is checked after the pass, so their order is
 * free. The list must not hold the program name, which would be refused as an unknown option.
 */
#include "cli.h"

#include <cstdio>

namespace lumenary::app {

std::string usage() {
  return "usage: lumenary [--headless --script FILE|-] [--tour DIR] [--docs DIR] [--lang CODE]\n"
         "                [--platform Android|\"iPhone OS\"|Win] [--size WxH] [--scene NAME]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--tour") {
      if (!value(o.tourDir)) return std::nullopt;
      o.headless = true;
    } else if (a == "--docs") {
      if (!value(o.docsDir)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (a == "--platform") {
      if (!value(o.platform)) return std::nullopt;
      if (o.platform != "Android" && o.platform != "iPhone OS" && o.platform != "Win") {
        error = "unknown platform " + o.platform;
        return std::nullopt;
      }
    } else if (a == "--size") {
      std::string s;
      if (!value(s)) return std::nullopt;
      int w = 0, h = 0;
      char x = 0;
      // All three parts must be read: "960x640" gives 960, 'x' and 640, while "960" stops after
      // one and is refused.
      if (std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 16 || h < 16 ||
          w > 8192 || h > 8192) {
        error = "bad size " + s + " (use WxH)";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // --tour has set headless by now, so it satisfies this too.
  if (!o.script.empty() && !o.headless) {
    error = "--script needs --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace lumenary::app
