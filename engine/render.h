// Draws the display tree with an SDL renderer: a window's, or a software one
// on an offscreen surface for headless runs.
//
// Each frame is first recorded as a list of draw operations with their
// screen rectangles; only the parts of the screen where the list differs
// from the last frame's are drawn again (over the kept last frame), so a
// still screen draws nothing and a small animation redraws only its region.
// Pictures come from a cache with a byte budget (pictures.h); rendered texts
// and rounded rectangles are cached on their objects and freed with them.
#pragma once

#include <SDL_rect.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display.h"
#include "pictures.h"
#include "stage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lumenary::engine {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, Stage& stage, std::string resourceDir);
  ~Renderer();

  // Brings the screen up to date; false when nothing on it changed (and so
  // nothing was drawn or needs presenting).
  bool draw();
  // The next draw repaints the whole screen (the window was exposed...).
  void invalidateAll() { full_ = true; }
  // Reads the drawn frame back as an RGBA surface (caller frees).
  SDL_Surface* readPixels();
  // Frees pictures beyond the budget that the last frame did not draw.
  void purgeUnused();
  size_t cachedPictures() const { return pictures_.size(); }
  PictureCache& pictures() { return pictures_; }
  // Decodes pictures ahead of their first use.
  void prefetch(const std::vector<std::string>& files) { pictures_.prefetch(files, frame_); }
  // Pictures that could not be loaded (each reported once on stderr).
  const std::set<std::string>& missing() const { return pictures_.missing(); }
  // The language whose picture variants are preferred (see picture_files.h).
  void setLanguage(const std::string& code) { pictures_.setLanguage(code); }
  const std::string& language() const { return pictures_.language(); }
  // The pictures (as scenes name them) that the last frame drew.
  std::vector<std::string> drawnPictures() const { return pictures_.usedIn(frame_); }
  // Pixel size of a picture, or {0,0} if it cannot be read.
  std::pair<int, int> pictureSize(const std::string& file);
  SDL_Renderer* sdlRenderer() const { return r_; }
  // Screen pixels drawn by the last draw (for checks of partial redraws).
  long long lastDrawnPixels() const { return lastDrawnPixels_; }

 private:
  struct Xform {
    float tx, ty, sx, sy, alpha;
  };
  // One draw operation of a frame, and what identifies it across frames.
  struct Op {
    enum class Kind : uint8_t { Texture, Fill, Missing } kind = Kind::Fill;
    const DisplayObject* node = nullptr;
    int part = 0;  // an object may record several operations
    SDL_Texture* tex = nullptr;
    uint64_t texId = 0;
    bool hasSrc = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Rect bounds{};  // screen pixels it may touch, within its clip
    bool sameAs(const Op& o) const;
  };
  void recordNode(DisplayObject& node, const Xform& parent);
  void recordGroup(Group& group, const Xform& x);
  void recordImage(ImageObject& img, const Xform& x);
  void recordText(TextObject& txt, const Xform& x);
  void recordRect(RectObject& rect, const Xform& x);
  void recordPixels(PixelImage& img, const Xform& x);
  void push(Op op);
  std::vector<SDL_Rect> damage() const;
  void replay(const SDL_Rect& area);
  void ensureFrameStore();
  // The pictures that objects in the tree name, drawn or not.
  std::set<std::string> namedPictures();

  SDL_Renderer* r_;
  Stage& stage_;
  PictureCache pictures_;
  uint64_t frame_ = 0;
  uint64_t nextTextureId_ = 1;
  std::vector<Op> ops_, lastOps_;
  std::vector<SDL_Rect> clipStack_;
  bool full_ = true;
  ContentMetrics lastMetrics_{};
  // Renderers whose back buffer is not kept between frames draw into this
  // texture and copy it to the screen.
  bool direct_ = true;
  SDL_Texture* store_ = nullptr;
  int storeW_ = 0, storeH_ = 0;
  long long lastDrawnPixels_ = 0;
};

}  // namespace lumenary::engine
