// Reads the live camera's scene (the layers the artwork generator drew into
// resources/camera/) into the camera model's form.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "live_photo.h"

namespace lumenary::scenes::camera {

// Nothing when the description or any layer is missing or unreadable, or
// when `cancel` is set before the last layer is read (the scene was left).
std::shared_ptr<const photomodel::live::SceneSource> loadScene(const std::string& resourceDir,
                                                               const std::atomic<bool>* cancel = nullptr);

}  // namespace lumenary::scenes::camera
