#include "registry.h"

#include "lessons/register.h"
#include "navigation/about.h"
#include "navigation/chapter_lists.h"
#include "navigation/language.h"
#include "navigation/startscreen.h"
#include "quiz/quiz.h"
#include "scene.h"
#include "tips/tips_menus.h"
#include "tools/camera.h"
#include "tools/dof.h"
#include "tools/evtools.h"

namespace lumenary::scenes {

void registerScenes(engine::SceneManager& scenes, const std::string& resourceDir) {
  registerStartScreen(scenes);
  registerChapterLists(scenes);
  registerTipsMenus(scenes);
  registerAboutScreen(scenes);
  registerLanguageScreen(scenes);
  registerLessonScenes(scenes, resourceDir + "/lessons");
  registerQuizScenes(scenes);
  registerDofScene(scenes);
  registerCameraScene(scenes);
  registerExposureReferenceScreens(scenes);
}

// The start-up enters the scene the history record names; this is where a
// fresh record points.
std::string firstScene() { return "startscreen"; }

}  // namespace lumenary::scenes
