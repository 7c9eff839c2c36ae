/*
 * Answers the engine's platform questions for builds that read from disk: a file is ready when it
 * opens, absent otherwise, and is never pending.
 */
#include <SDL.h>

#include "engine.h"
#include "platform.h"

namespace lumenary::engine::platform {

FileState resourceFile(const std::string& path) {
  SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
  if (!probe) return FileState::Absent;
  SDL_RWclose(probe);
  return FileState::Ready;
}

void documentsChanged() {}

bool hasVolumeKeys() { return true; }

void attach(Engine&) {}

int runLoop(Engine& engine) {
  while (!engine.quitting()) engine.loopOnce(true);
  return 0;
}

}  // namespace lumenary::engine::platform
