// Pieces the navigation screens share: the full-screen background, the
// platform's picture push buttons and the back-key rule of the screens that
// return to the start screen.
#pragma once

#include <functional>
#include <string>

#include "controls/push_button.h"
#include "engine.h"

namespace lumenary::scenes::navigation {

// A background of 1140 by 722 centred on the content area, so that it also
// covers the letterbox margins.
engine::ImageObject* addBackground(engine::Group& view, const std::string& file);

struct PictureButton {
  float left = 0, top = 0, width = 0, height = 0;
  std::string normal, pressed;
};

// A push button that runs `onRelease` when a touch that began on it ends on it.
engine::PushButton* addPushButton(engine::Group& view, const PictureButton& button,
                                  std::function<void()> onRelease);

// On Android the back key returns to the start screen with a fade of 400 ms.
// Both phases of the key count as handled, so the app-wide rule never adds a
// second scene change; every other key is left to the app-wide rule.
bool backKeyToStartScreen(engine::Engine& engine, const engine::KeyEvent& key);

inline constexpr double kBackFadeMs = 400;

}  // namespace lumenary::scenes::navigation
