// Registers the lesson scenes: every scene of every data file in the
// resources' lessons/ folder, and the demonstrations written in C++.
#pragma once

#include <string>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

// Registers every scene of every data file in `lessonsDir` (the lessons/
// folder of the app's resources) and the demonstrations.
void registerLessonScenes(engine::SceneManager& scenes, const std::string& lessonsDir);

}  // namespace lumenary::scenes
