// Draws the display tree with an SDL renderer: a window's, or a software one
// on an offscreen surface for headless runs.
//
// Each frame is first recorded as a list of draw operations with their
// screen rectangles; only the parts of the screen where the list differs
// from the last frame's are drawn again (over the kept last frame), so a
// still screen draws nothing and a small animation redraws only its region.
// Pictures come from a cache with a byte budget (pictures.h); rendered texts
// and rounded rectangles are cached on their objects and freed with them.
//
// The leading operations of a frame that have stayed the same for a few
// frames (a background, its text plates, the buttons) are composed once into
// a screen-sized still layer; a redrawn region copies its pixels from there
// and draws only the operations above it, so even a whole-screen redraw of a
// still slide is one unscaled copy. The layer is dropped as soon as one of
// the operations it holds changes.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display.h"
#include "pictures.h"
#include "stage.h"
#include "text_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lumenary::engine {

class Renderer {
 public:
  // `frameFormat` is the pixel format of a software renderer's surface (the
  // still layer is made in it, so copying from it is a plain copy); 0 asks
  // the window.
  Renderer(SDL_Renderer* renderer, Stage& stage, std::string resourceDir, uint32_t frameFormat = 0);
  ~Renderer();

  // Brings the screen up to date; false when nothing on it changed (and so
  // nothing was drawn or needs presenting).
  bool draw();
  // The next draw repaints the whole screen (the window was exposed...).
  void invalidateAll() { full_ = true; }
  // The renderer's target textures lost their contents (a graphics reset).
  void targetsLost() {
    full_ = true;
    layerOps_.clear();
  }
  // Reads the drawn frame back as an RGBA surface (caller frees).
  SDL_Surface* readPixels();
  // Frees pictures beyond the budget that the last frame did not draw.
  void purgeUnused();
  size_t cachedPictures() const { return pictures_.size(); }
  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }
  // The number of the last frame drawn.
  uint64_t frameNumber() const { return frame_; }
  // Makes ready what a view shows at first: the pictures of what is shown
  // decoded, every text laid out and the shown ones drawn (ahead, on worker
  // threads where there are some).
  void prepare(Group& view);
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
  // Operations the still layer holds (for checks of its reuse).
  size_t stillOperations() const { return layerOps_.size(); }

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
    SDL_Rect bounds{};       // screen pixels it may touch, within its clip
    size_t prev = SIZE_MAX;  // the same operation in the last frame
    uint64_t since = 0;      // the frame since which it has been drawn unchanged
    bool sameAs(const Op& o) const;
    bool sameKey(const Op& o) const { return node == o.node && part == o.part; }
  };
  void recordNode(DisplayObject& node, const Xform& parent);
  void releaseHidden(DisplayObject& node);
  void recordGroup(Group& group, const Xform& x);
  void recordImage(ImageObject& img, const Xform& x);
  void recordText(TextObject& txt, const Xform& x);
  void recordRect(RectObject& rect, const Xform& x);
  void recordPlate(const Op& base, const Color& fill, float alpha, const SDL_FRect& d, int pw, int ph,
                   float radius);
  void recordPixels(PixelImage& img, const Xform& x);
  void push(Op op);
  void matchLastFrame();
  std::vector<SDL_Rect> damage() const;
  void replay(const SDL_Rect& area);
  // The topmost opaque picture below `end` that covers the whole area.
  size_t coverOf(const SDL_Rect& area, size_t end) const;
  void drawOps(const SDL_Rect& area, size_t from, size_t to);
  void updateLayer(long long damagedPixels);
  void ensureFrameStore();
  // Names ahead the shown pictures that are not kept yet, so that a frame
  // that needs several has them decoded side by side.
  void prefetchShown();
  // The pictures that objects in the tree name, drawn or not.
  std::set<std::string> namedPictures();

  SDL_Renderer* r_;
  Stage& stage_;
  PictureCache pictures_;
  TextCache texts_;
  uint64_t frame_ = 0;
  uint64_t nextTextureId_ = 1;
  std::vector<Op> ops_, lastOps_;
  // Corner masks of filled rounded rectangles, by radius in pixels.
  struct Corner {
    std::shared_ptr<SDL_Texture> tex;
    uint64_t id = 0;
  };
  std::map<std::string, Corner> corners_;
  std::vector<SDL_Rect> clipStack_;
  bool full_ = true;
  ContentMetrics lastMetrics_{.screenW = 0, .screenH = 0};
  // Renderers whose back buffer is not kept between frames draw into this
  // texture and copy it to the screen.
  bool direct_ = true;
  SDL_Texture* store_ = nullptr;
  int storeW_ = 0, storeH_ = 0;
  long long lastDrawnPixels_ = 0;
  // The still layer and the operations composed into it, as they were drawn.
  uint32_t frameFormat_ = 0;
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  std::vector<Op> layerOps_;
};

}  // namespace lumenary::engine
