// The review tour: every scene, and every slide of each slide scene, drawn
// to PNG files with an index page.
#pragma once

#include <string>

namespace lumenary::engine {
class Engine;
}

namespace lumenary::app {
// Returns the number of pictures written.
int runTour(engine::Engine& engine, const std::string& dir);
}  // namespace lumenary::app
