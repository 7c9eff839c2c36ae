// Texts laid out and drawn as plates, kept by what they show: the text, its
// family, pixel size and wrap width (a layout), and for a plate also its box
// width, alignment and colour. Two objects that show the same text share one
// plate, and a scene about to be entered has its texts laid out and drawn
// ahead (on a worker thread with fonts of its own; where there are no
// threads, a little on each frame of the loop), so its first frame only
// uploads them. Plates are kept by recent use within a byte budget; a change
// of the fonts' families or language drops everything made under the old
// ones.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "display.h"
#include "text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lumenary::engine {

struct TextKey {
  std::string family;
  int pixelSize = 0;
  int wrap = 0;  // pixels; 0 keeps each paragraph on one line
  std::string text;
  bool operator<(const TextKey& o) const {
    return std::tie(pixelSize, wrap, family, text) < std::tie(o.pixelSize, o.wrap, o.family, o.text);
  }
};

struct PlateKey {
  TextKey text;
  int box = 0;    // pixels
  int align = 0;  // 0 left, 1 centre, 2 right
  uint8_t r = 255, g = 255, b = 255;
  bool operator<(const PlateKey& o) const {
    return std::tie(text, box, align, r, g, b) < std::tie(o.text, o.box, o.align, o.r, o.g, o.b);
  }
};

// A drawn text: its colour is in the pixels, its coverage in the alpha.
struct TextPlate {
  std::shared_ptr<SDL_Texture> tex;
  uint64_t id = 0;  // no later texture shares it
  int w = 0, h = 0;
};

// What a text object shows, at a pixel scale: its layout and its plate.
TextKey layoutKeyOf(const TextObject& text, float pixelScale);
PlateKey plateKeyOf(const TextObject& text, float pixelScale);

// Room for plates: a screenful, within sensible bounds.
size_t textBudgetFor(int screenW, int screenH);

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Lays out these texts and draws these plates ahead of their first use;
  // what is kept or already asked for is skipped.
  void prepare(const std::vector<TextKey>& layouts, const std::vector<PlateKey>& plates);
  // Without a worker thread: goes on with the work asked for, for about
  // `ms` milliseconds. With one, nothing to do.
  void work(double ms);
  // Whether work asked for is still waiting to be done on the loop.
  bool waiting() const;
  // Waits until the work asked for is done.
  void finishAhead();

  // The layout of a text: kept, or laid out ahead, or laid out now.
  TextLayout layout(const TextKey& key);
  // The plate of a laid-out text: kept, or drawn ahead and uploaded now, or
  // drawn now; nullptr when there is nothing to draw.
  std::shared_ptr<TextPlate> plate(const PlateKey& key, const TextLayout& layout);

  // Forgets the plates no object shows any more, but for those drawn ahead
  // and not shown yet (a scene change leaves the old scene's behind).
  void dropUnused();
  void setBudget(size_t bytes);
  size_t budget() const { return budget_; }
  size_t bytes() const { return bytes_; }
  size_t plates() const { return plates_.size(); }
  // Counts, for checks: plates drawn on the loop's thread, and plates that
  // a frame took from what was drawn ahead.
  uint64_t drawnNow() const { return drawnNow_; }
  uint64_t takenAhead() const { return takenAhead_; }
  bool hasPlate(const PlateKey& key) const { return plates_.count(key) > 0; }

 private:
  struct Job {
    TextKey text;
    std::vector<PlateKey> plates;
    uint64_t version = 0;
    // The families and language to lay out with; never opens a font.
    std::shared_ptr<const FontLibrary> faces;
  };
  struct Done {
    Job job;
    TextLayout layout;
    std::vector<SDL_Surface*> surfaces;  // one for each plate asked for
  };
  struct Plate {
    std::shared_ptr<TextPlate> ready;  // uploaded
    SDL_Surface* drawn = nullptr;      // drawn ahead, not uploaded yet
    size_t bytes = 0;
    std::list<PlateKey>::iterator use;
  };
  void sync();
  void collect();
  void dropAll();
  std::shared_ptr<const FontLibrary> facesAhead();
  void keepLayout(const TextKey& key, const TextLayout& layout);
  Plate& keepPlate(const PlateKey& key, SDL_Surface* drawn, std::shared_ptr<TextPlate> ready);
  void forget(std::map<PlateKey, Plate>::iterator it);
  void trim(const PlateKey* keep);
  std::shared_ptr<TextPlate> upload(SDL_Surface* surface);
  static Done run(Job job, FontLibrary& fonts);
  void workLoop();

  SDL_Renderer* r_;
  FontLibrary& fonts_;
  uint64_t version_;
  std::shared_ptr<const FontLibrary> aheadFaces_;  // of version_, for the worker to copy
  size_t budget_ = 8u << 20;
  size_t bytes_ = 0;
  uint64_t nextId_ = 1;
  uint64_t drawnNow_ = 0, takenAhead_ = 0;
  std::map<TextKey, TextLayout> layouts_;
  std::deque<TextKey> layoutOrder_;  // oldest first
  std::map<PlateKey, Plate> plates_;
  std::list<PlateKey> recent_;  // most recently used first

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::vector<Done> done_;
  size_t busy_ = 0;
  bool stop_ = false;
  std::thread worker_;
  // Asked for and not collected yet (the loop's thread only).
  std::set<TextKey> askedLayouts_;
  std::set<PlateKey> askedPlates_;
};

}  // namespace lumenary::engine
