// A picture's pixels as words, over whichever reader the build has
// (picture_decode.cpp, or the browser build's).
#include <SDL.h>

#include <cstring>

#include "picture_decode.h"

namespace lumenary::engine {

std::optional<DecodedPicture> decodePicture(const std::string& path) {
  SDL_Surface* loaded = decodePictureFile(path);
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion made a separate surface, so the loaded one goes before the null check and
  // neither path leaks it.
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return std::nullopt;
  DecodedPicture out;
  out.width = argb->w;
  out.height = argb->h;
  out.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are copied one by one because pitch, the bytes from row to row, may exceed w * 4, while
    // the output is packed: row 2 of a 100-pixel-wide picture starts at word 200.
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
                static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace lumenary::engine
