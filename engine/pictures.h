// The renderer's pictures: decoded files as textures, kept by recent use
// within a byte budget. Pictures named ahead (the next slide, the next scene,
// the rest of a frame being drawn) are decoded on worker threads and wait as
// pixels until a frame first draws them, when they become textures on the
// render thread: a frame pays only for the textures it shows, not for every
// picture decoded ahead of it. A picture is never decoded twice while it is
// kept. A picture name ("images/x.png") resolves to the file that suits the
// language and the screen's density (picture_files.h).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lumenary::engine {

// A byte budget for kept pictures that grows with the screen: room for a
// dozen screenfuls of pixels, within sensible bounds.
size_t pictureBudgetFor(int screenW, int screenH);

class PictureCache {
 public:
  struct Picture {
    SDL_Texture* tex = nullptr;  // nullptr: the file is missing or unreadable
    int w = 0, h = 0;            // pixels
    size_t bytes = 0;
    uint64_t lastUse = 0;  // frame in which it was last drawn
    uint64_t id = 0;       // distinguishes this texture from any later one
  };

  PictureCache(SDL_Renderer* renderer, std::string resourceDir);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture for a name, decoded now unless it is kept or on its way.
  Picture& get(const std::string& name, uint64_t frame);
  // Decodes these pictures ahead of use (on the worker thread when there is
  // one); names already kept or queued are skipped.
  void prefetch(const std::vector<std::string>& names, uint64_t frame);
  // Takes in the pictures decoded ahead (render thread); each becomes a
  // texture when it is first drawn.
  void collect(uint64_t frame);
  // Waits until every picture named ahead is decoded, and collects them.
  void finishAhead(uint64_t frame);
  // Makes textures of pictures decoded ahead while the screen is idle, for
  // about `ms` (at least one), so that the frame that first shows them only
  // draws. True while pictures named ahead are still on their way.
  bool installAhead(double ms);
  bool aheadWaiting() const;

  // The language and density the names resolve for; a change forgets every
  // picture, so the next frame loads the better files.
  void setLanguage(const std::string& code);
  void setPixelsPerUnit(float pixelsPerUnit);
  void setBudget(size_t bytes) { budget_ = bytes; }
  size_t budget() const { return budget_; }

  // Frees the least recently drawn pictures that `frame` did not draw until
  // the rest fit in the budget, pictures no object names going first.
  // `named` lists them; it is asked only when the budget is exceeded.
  void trim(uint64_t frame, const std::function<std::set<std::string>()>& named);
  // Frees every picture that `frame` did not draw.
  void purgeBefore(uint64_t frame);
  void clear();

  size_t size() const { return pictures_.size(); }
  size_t bytes() const { return bytes_; }
  uint64_t decodes() const { return decodes_; }
  bool has(const std::string& name) const { return pictures_.count(name) > 0 || decoded_.count(name) > 0; }
  const std::set<std::string>& missing() const { return missing_; }
  const std::string& language() const { return language_; }
  // The pictures drawn in `frame`.
  std::vector<std::string> usedIn(uint64_t frame) const;

 private:
  struct Job {
    std::string name, path;
    uint64_t generation;
  };
  struct Done {
    std::string name;
    SDL_Surface* surface;
    uint64_t generation;
  };
  struct Decoded {
    SDL_Surface* surface;  // nullptr: the file is missing or unreadable
    size_t bytes;
    uint64_t lastUse;  // frame it was taken in
  };
  std::string pathFor(const std::string& name) const;
  Picture& install(const std::string& name, SDL_Surface* surface, uint64_t frame);
  Picture& installDecoded(std::map<std::string, Decoded>::iterator it, uint64_t frame);
  void forget(std::map<std::string, Picture>::iterator it);
  void forget(std::map<std::string, Decoded>::iterator it);
  void work();
  void returnMemory();

  SDL_Renderer* r_;
  std::string resourceDir_;
  std::string language_;
  bool dense_ = false;
  size_t budget_ = 64u << 20;
  size_t bytes_ = 0;
  uint64_t decodes_ = 0;
  uint64_t nextId_ = 1;
  uint64_t frameOfLastCollect_ = 0;
  std::map<std::string, Picture> pictures_;
  std::map<std::string, Decoded> decoded_;  // decoded ahead, not yet drawn
  // Names asked for ahead and the frame they were last asked in: kept over
  // older pictures for a while (about a minute of frames) when the budget is
  // exceeded.
  static constexpr uint64_t kAheadFrames = 3600;
  std::map<std::string, uint64_t> askedAhead_;
  std::set<std::string> missing_;

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::vector<Done> done_;
  std::set<std::string> pending_;  // queued or being decoded
  uint64_t generation_ = 0;        // bumped when names resolve differently
  bool stop_ = false;
  bool trimWanted_ = false;  // freed memory to hand back when the workers are idle
  std::vector<std::thread> workers_;
};

}  // namespace lumenary::engine
