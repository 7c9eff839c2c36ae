// The browser build reads pictures with SDL2_image's own PNG and JPEG
// decoders, which need no further library in the module, and gives the same
// surfaces as the desktop's reader: RGBA32 for PNG, RGB888 for JPEG.
#include <SDL.h>
#include <SDL_image.h>

#include "picture_decode.h"

namespace lumenary::engine {

SDL_Surface* decodePictureFile(const std::string& path) {
  SDL_Surface* read = IMG_Load(path.c_str());
  if (!read) return nullptr;
  const bool png = path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".png") == 0;
  const Uint32 format = png ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888;
  if (read->format->format == format) return read;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, format, 0);
  SDL_FreeSurface(read);
  return converted;
}

// Snapshots are for the headless driver, which the browser build has not.
bool writePngFile(SDL_Surface*, const std::string&) { return false; }

}  // namespace lumenary::engine
