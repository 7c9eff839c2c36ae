// The files the app keeps in its documents folder, other than the quiz's
// progress files (one per section, named after it). A module that stores a
// new file names it here too, so that no quiz section can ever be taken for
// it and the damaged-file tests cover it.
#pragma once

#include <string>
#include <vector>

namespace lumenary::app {

inline const std::vector<std::string>& appFiles() {
  static const std::vector<std::string> files{"history.dat", "stat.dat", "camera.dat"};
  return files;
}

}  // namespace lumenary::app
