// The depth-of-field calculator: camera format, focal length, aperture,
// subject distance and unit in, hyperfocal distance, near and far limits and
// depth of field out; the inputs live in "stat.dat".
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

void registerDofScene(engine::SceneManager& scenes);

}  // namespace lumenary::scenes
