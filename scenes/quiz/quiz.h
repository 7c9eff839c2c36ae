// The quiz: the menu `quizmenu` that picks one of the three sections, and the
// scene `quiz` that runs a section question by question and keeps how far the
// user has come in a progress file named after the section.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

void registerQuizMenu(engine::SceneManager& scenes);
void registerQuizScene(engine::SceneManager& scenes);

inline void registerQuizScenes(engine::SceneManager& scenes) {
  registerQuizMenu(scenes);
  registerQuizScene(scenes);
}

}  // namespace lumenary::scenes
