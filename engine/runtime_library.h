// Libraries the desktop build opens at run time (when first needed, or on a
// thread of their own) instead of having the program loader map them before
// the app begins.
#pragma once

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <cstdio>

namespace lumenary::engine {

// The library at `file`, or null (said on stderr: "no <what>") without it.
inline void* openRuntimeLibrary(const char* file, const char* what) {
  void* library = SDL_LoadObject(file);
  if (!library) std::fprintf(stderr, "lumenary: no %s: %s\n", what, SDL_GetError());
  return library;
}

// Points `fn` at the library's function `name`; false when it has none.
template <class Fn>
bool findFunction(void* library, Fn& fn, const char* name) {
  fn = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
  return fn != nullptr;
}

}  // namespace lumenary::engine
