/*
 * Turns picture names into textures and keeps both the textures and the pixels decoded ahead
 * inside one byte count. A name moves from queue_ through a worker to done_, from there by
 * collect() to decoded_, and by get() or installAhead() to pictures_. The workers touch only what
 * mutex_ guards; the maps of kept pictures, the byte count and the textures belong to the render
 * thread. clear() raises the generation, so that results decoded for an earlier language or
 * density are dropped when they come in.
 */
#include "pictures.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "picture_decode.h"
#include "picture_files.h"
#include "platform.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A browser build without threads decodes pictures named ahead on the render
// thread instead, one per frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define LUMENARY_NO_THREADS 1
#endif

namespace lumenary::engine {

// At 1920 by 1080 a screenful is 8,294,400 bytes and twelve make 99,532,800, which is within the
// bounds; a 400 by 300 screen is raised to 32 MiB and a 3840 by 2160 one held at 192 MiB. Sizes of
// zero or less count as one.
size_t pictureBudgetFor(int screenW, int screenH) {
  const size_t screen =
      static_cast<size_t>(std::max(1, screenW)) * static_cast<size_t>(std::max(1, screenH)) * 4;
  return std::clamp(screen * 12, size_t{32} << 20, size_t{192} << 20);
}

PictureCache::PictureCache(SDL_Renderer* renderer, std::string resourceDir)
    : r_(renderer), resourceDir_(std::move(resourceDir)) {
#ifndef LUMENARY_NO_THREADS
  // Two, so that a first frame's pictures are decoded side by side (the
  // loop's thread takes a share too).
  for (int i = 0; i < 2; ++i) workers_.emplace_back([this] { work(); });
#endif
}

PictureCache::~PictureCache() {
  {
    // Set under the mutex so that a worker between testing stop_ and going to sleep cannot miss
    // the wake-up. Jobs still queued are dropped.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& w : workers_) w.join();
  // Only after the joins is done_ free of writers; a worker in the middle of a file still adds its
  // surface.
  for (Done& d : done_) SDL_FreeSurface(d.surface);
  for (auto& [name, d] : decoded_) SDL_FreeSurface(d.surface);
  for (auto& [name, p] : pictures_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

std::string PictureCache::pathFor(const std::string& name) const {
  const std::string chosen =
      resolvePictureFile(name, language_, dense_ ? 2.f : 1.f, [this](const std::string& f) {
        return platform::resourceFile(resourceDir_ + "/" + f) != platform::FileState::Absent;
      });
  return resourceDir_ + "/" + chosen;
}

// Takes ownership of the surface, which may be null. A failure still leaves an entry, with no
// texture and no bytes, so the file is not tried again each frame. The name must not be in
// pictures_ already: overwriting an entry would lose its texture and leave its bytes counted.
PictureCache::Picture& PictureCache::install(const std::string& name, SDL_Surface* surface, uint64_t frame) {
  Picture p;
  p.lastUse = frame;
  p.id = nextId_++;
  if (surface) {
    p.tex = SDL_CreateTextureFromSurface(r_, surface);
    p.w = surface->w;
    p.h = surface->h;
    SDL_FreeSurface(surface);
    if (p.tex) {
      SDL_SetTextureScaleMode(p.tex, SDL_ScaleModeLinear);
      p.bytes = static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4;
    }
  }
  if (!p.tex && missing_.insert(name).second)
    std::fprintf(stderr, "lumenary: missing picture %s\n", name.c_str());
  bytes_ += p.bytes;
  return pictures_[name] = p;
}

// A picture decoded ahead becomes a texture; its pixels leave the count as
// the texture's enter it.
PictureCache::Picture& PictureCache::installDecoded(std::map<std::string, Decoded>::iterator it, uint64_t frame) {
  const std::string name = it->first;
  SDL_Surface* surface = it->second.surface;
  bytes_ -= it->second.bytes;
  decoded_.erase(it);
  return install(name, surface, frame);
}

// Looks in order of cost: a kept texture, pixels decoded ahead, a queued job it can take over, a
// job under way it can wait for, and last a decode on this thread. The reference holds until that
// entry is forgotten.
PictureCache::Picture& PictureCache::get(const std::string& name, uint64_t frame) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    if (auto d = decoded_.find(name); d != decoded_.end()) return installDecoded(d, frame);
  }
  std::string stolenPath;
  if (it == pictures_.end()) {
    bool waited = false;
    {
      std::unique_lock lock(mutex_);
      // Named ahead but not begun: this thread decodes it while the worker
      // goes on with the others. Begun: wait for it rather than decode twice.
      auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == name; });
      if (queued != queue_.end() && queued->generation == generation_) {
        stolenPath = std::move(queued->path);
        queue_.erase(queued);
        pending_.erase(name);
      } else if (pending_.count(name) && !workers_.empty()) {
        // Waiting releases the mutex so the worker can finish. Without workers nothing would take
        // the name out of pending_, hence the test above.
        finished_.wait(lock, [&] { return !pending_.count(name); });
        waited = true;
      }
      // A finished picture has left pending_ but may still sit in done_, so anything there is
      // collected before decoding here.
      waited = waited || !done_.empty();
    }
    if (waited) {
      collect(frame);
      if (auto d = decoded_.find(name); d != decoded_.end()) return installDecoded(d, frame);
    }
    it = pictures_.find(name);
  }
  if (!stolenPath.empty() && it == pictures_.end()) {
    ++decodes_;
    return install(name, decodePictureFile(stolenPath), frame);
  }
  if (it != pictures_.end()) {
    it->second.lastUse = frame;
    return it->second;
  }
  // A file still on its way (the web build fetches them) is drawn as
  // nothing and looked up again when the stage is drawn after it arrives.
  const std::string path = pathFor(name);
  if (platform::resourceFile(path) == platform::FileState::Pending) {
    static Picture waiting;
    // Blanked on each use because callers get a mutable reference. It is not in pictures_, so the
    // next get() asks again, and it adds nothing to missing_, which is how recordImage() tells
    // late from missing.
    waiting = Picture{};
    return waiting;
  }
  ++decodes_;
  return install(name, decodePictureFile(path), frame);
}

void PictureCache::prefetch(const std::vector<std::string>& names, uint64_t frame) {
  // Names already kept are stamped too, because trim() frees later what was asked for lately.
  for (const std::string& name : names)
    if (!name.empty()) askedAhead_[name] = frame;
  {
    std::lock_guard lock(mutex_);
    for (const std::string& name : names) {
      if (name.empty() || has(name) || pending_.count(name)) continue;
      std::string path = pathFor(name);
      if (platform::resourceFile(path) == platform::FileState::Pending) continue;  // asked for; not here yet
      pending_.insert(name);
      queue_.push_back({name, std::move(path), generation_});
    }
  }
  wake_.notify_all();
}

void PictureCache::collect(uint64_t frame) {
  frameOfLastCollect_ = std::max(frameOfLastCollect_, frame);
  std::vector<Done> ready;
  {
    std::lock_guard lock(mutex_);
#ifdef LUMENARY_NO_THREADS
    // One file per call; finishAhead() calls again until the queue is empty.
    if (!queue_.empty()) {
      Job job = std::move(queue_.front());
      queue_.pop_front();
      pending_.erase(job.name);
      done_.push_back({job.name, decodePictureFile(job.path), job.generation});
    }
#endif
    ready.swap(done_);
  }
  for (Done& d : ready) {
    // A result is dropped if clear() ran since it was queued, or if the name has been kept
    // meanwhile; storing it would show the wrong variant or lose the surface already held.
    if (d.generation != generation_ || has(d.name)) {
      SDL_FreeSurface(d.surface);
      continue;
    }
    ++decodes_;
    const size_t bytes = d.surface ? static_cast<size_t>(d.surface->w) * static_cast<size_t>(d.surface->h) * 4 : 0;
    decoded_[d.name] = {d.surface, bytes, frame};
    bytes_ += bytes;
  }
}

void PictureCache::finishAhead(uint64_t frame) {
  if (!workers_.empty()) {
    std::unique_lock lock(mutex_);
    // Names leave pending_ in the same locked step that fills done_, so once it is empty the
    // collect() below finds every result.
    finished_.wait(lock, [this] { return pending_.empty(); });
  } else {
    while (true) {
      {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) break;
      }
      collect(frame);
    }
  }
  collect(frame);
}

bool PictureCache::installAhead(double ms) {
  collect(frameOfLastCollect_);
  const auto start = std::chrono::steady_clock::now();
  while (!decoded_.empty()) {
    // The oldest named first: the next slide before the ones after it.
    auto oldest = std::min_element(decoded_.begin(), decoded_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    installDecoded(oldest, oldest->second.lastUse);
    // The clock is read after each texture, so even a limit of 0 ms makes one.
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= ms) break;
  }
  return aheadWaiting();
}

bool PictureCache::aheadWaiting() const {
  if (!decoded_.empty()) return true;
  std::lock_guard lock(mutex_);
  return !pending_.empty() || !done_.empty();
}

void PictureCache::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty() || trimWanted_; });
    if (stop_) return;
    if (queue_.empty()) {
      // Cleared before the lock is given up, so a request made during the walk starts another.
      trimWanted_ = false;
      lock.unlock();
#if defined(__GLIBC__)
      malloc_trim(0);
#endif
      lock.lock();
      continue;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    SDL_Surface* surface = decodePictureFile(job.path);
    lock.lock();
    done_.push_back({job.name, surface, job.generation});
    pending_.erase(job.name);
    finished_.notify_all();
  }
}

void PictureCache::forget(std::map<std::string, Picture>::iterator it) {
  if (it->second.tex) SDL_DestroyTexture(it->second.tex);
  bytes_ -= it->second.bytes;
  pictures_.erase(it);
}

void PictureCache::forget(std::map<std::string, Decoded>::iterator it) {
  SDL_FreeSurface(it->second.surface);
  bytes_ -= it->second.bytes;
  decoded_.erase(it);
}

void PictureCache::returnMemory() {
#if defined(__GLIBC__)
  // Freed pixels go back to the system rather than staying in the heap. The
  // walk over the heap takes a millisecond or two: a worker does it, not the
  // frame.
  if (!workers_.empty()) {
    {
      std::lock_guard lock(mutex_);
      trimWanted_ = true;
    }
    wake_.notify_one();
  } else {
    malloc_trim(0);
  }
#endif
}

void PictureCache::trim(uint64_t frame, const std::function<std::set<std::string>()>& namedNow) {
  if (bytes_ <= budget_) return;
  // A name asked for in frame 100 is still held back in frame 3700 and dropped from the list in
  // 3701.
  std::erase_if(askedAhead_, [&](const auto& asked) { return asked.second + kAheadFrames < frame; });
  const std::set<std::string> named = namedNow ? namedNow() : std::set<std::string>{};
  // What goes first: pictures nothing names nor asked for lately, then the
  // ones asked for ahead (the next slide, the scene named next), then those
  // the screen's objects name; within each, the longest unused, and a
  // picture never drawn before a drawn one of the same age.
  struct Candidate {
    int rank;
    uint64_t lastUse;
    bool drawn;
    std::map<std::string, Picture>::iterator picture;
    std::map<std::string, Decoded>::iterator decoded;
  };
  const auto rankOf = [&](const std::string& name) {
    if (named.count(name)) return 2;
    const auto asked = askedAhead_.find(name);
    return asked != askedAhead_.end() && asked->second + kAheadFrames >= frame ? 1 : 0;
  };
  std::vector<Candidate> order;
  // What this frame drew is no candidate, so the cache may stay over budget. Entries without a
  // texture hold no bytes and stay as a record of the failure.
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
    if (it->second.lastUse < frame && it->second.tex)
      order.push_back({rankOf(it->first), it->second.lastUse, true, it, decoded_.end()});
  for (auto it = decoded_.begin(); it != decoded_.end(); ++it)
    if (it->second.lastUse < frame)
      order.push_back({rankOf(it->first), it->second.lastUse, false, pictures_.end(), it});
  // A picture nothing names, last used in frame 50, goes before one asked for ahead and last used
  // in frame 10, because rank is compared first.
  std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.lastUse != b.lastUse) return a.lastUse < b.lastUse;
    return !a.drawn && b.drawn;
  });
  bool freed = false;
  for (const Candidate& c : order) {
    if (bytes_ <= budget_) break;
    if (c.drawn)
      forget(c.picture);
    else
      forget(c.decoded);
    freed = true;
  }
  if (freed) returnMemory();
}

void PictureCache::purgeBefore(uint64_t frame) {
  bool freed = false;
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    auto next = std::next(it);
    if (it->second.lastUse < frame) {
      forget(it);
      freed = true;
    }
    it = next;
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    auto next = std::next(it);
    if (it->second.lastUse < frame && it->second.tex) {
      forget(it);
      freed = true;
    }
    it = next;
  }
  if (freed) returnMemory();
}

void PictureCache::clear() {
  askedAhead_.clear();
  {
    std::lock_guard lock(mutex_);
    // Jobs a worker has begun cannot be called back: their names stay in pending_ until they
    // finish, and collect() then drops them by this number.
    ++generation_;
    for (const Job& j : queue_) pending_.erase(j.name);
    queue_.clear();
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    auto next = std::next(it);
    forget(it);
    it = next;
  }
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    auto next = std::next(it);
    forget(it);
    it = next;
  }
  returnMemory();
}

void PictureCache::setLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  clear();
}

void PictureCache::setPixelsPerUnit(float pixelsPerUnit) {
  // Only crossing 2 matters: 1.9 to 2 empties the cache, 2.5 to 3 changes nothing.
  const bool dense = pixelsPerUnit >= 2.f;
  if (dense == dense_) return;
  dense_ = dense;
  clear();
}

std::vector<std::string> PictureCache::usedIn(uint64_t frame) const {
  std::vector<std::string> out;
  // Only the latest use is kept, so a picture drawn again since no longer counts for the earlier
  // frame.
  for (const auto& [name, p] : pictures_)
    if (p.lastUse == frame) out.push_back(name);
  return out;
}

}  // namespace lumenary::engine
