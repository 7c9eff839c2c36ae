// Lists, per language, the strings that English stands in for, and every key
// whose number of strings differs from what the scenes read.
// Usage: strings_report [RESOURCE_DIR]
#include <iostream>

#include "translations.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : LUMENARY_RESOURCES;
  lumenary::app::Translations tables;
  tables.load(dir);
  if (!tables.hasLanguage("en") || tables.count("en", "common") == 0) {
    std::cerr << "strings_report: no string tables in " << dir << "/strings\n";
    return 1;
  }
  std::cout << tables.report();
  return 0;
}
