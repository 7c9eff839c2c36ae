/*
 * Helpers that put shared pieces into a screen's view and handle its back key. The two add
 * functions return raw pointers to objects the view holds, so a caller may adjust them while the
 * view lives.
 */
#include "screen_parts.h"

#include "settings.h"

namespace lumenary::scenes::navigation {

using namespace engine;

ImageObject* addBackground(Group& view, const std::string& file) {
  const app::Settings& s = app::settings();
  auto* picture = view.add<ImageObject>(file, 1140, 722);
  picture->anchor = Anchor::Center;
  picture->setPosition(s.W / 2, s.H / 2);
  return picture;
}

PushButton* addPushButton(Group& view, const PictureButton& button, std::function<void()> onRelease) {
  return view.add<PushButton>(PushButtonOptions{.left = button.left,
                                                .top = button.top,
                                                .width = button.width,
                                                .height = button.height,
                                                .defaultFile = button.normal,
                                                .overFile = button.pressed,
                                                .onRelease = std::move(onRelease)});
}

// The scene changes on the key's Up phase, so one press and release causes one change; Down just
// returns true. On other platforms, or for another key, false passes the event on.
bool backKeyToStartScreen(Engine& engine, const KeyEvent& key) {
  if (app::settings().platform != "Android" || key.key != "back") return false;
  if (key.phase == KeyEvent::Phase::Up) engine.scenes().gotoScene("startscreen", {Effect::Fade, kBackFadeMs});
  return true;
}

}  // namespace lumenary::scenes::navigation
