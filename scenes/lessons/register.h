// Registers the lesson scenes: every scene of every data file in the
// resources' lessons/ folder, and the demonstrations written in C++.
#pragma once

#include <string>

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

// Reads the data files from the lessons/ folder of the app's resources,
// found beside the running program.
void registerLessonScenes(engine::SceneManager& scenes);
// The same with the data folder given.
void registerLessonScenes(engine::SceneManager& scenes, const std::string& lessonsDir);

// The resources' lessons/ folder beside the running program (or beside its
// parent folder, where test programs live).
std::string lessonDataDir();

}  // namespace lumenary::scenes
