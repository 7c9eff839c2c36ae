/*
 * Turns texts into layouts and coloured textures, keeping both so that a text shown again costs a
 * lookup. prepare() queues jobs, a worker thread (or work(), where there are no threads) lays them
 * out and draws them to surfaces, and collect() brings the results into the maps. layout() and
 * plate() answer from those maps and do the work on the spot when nothing is there. The mutex
 * guards what the worker shares, namely the queue, the results, the busy count and the stop flag;
 * the maps, byte count and renderer belong to the calling thread. A changed font version empties
 * everything.
 */
#include "text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

// A browser build without threads does the work asked for ahead on the loop,
// a little on each frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define LUMENARY_NO_THREADS 1
#endif

namespace lumenary::engine {

namespace {

// Layouts are small; this many are kept, the oldest going first.
constexpr size_t kKeptLayouts = 4096;

// Plate textures take ids from a range of their own, apart from the
// renderer's other textures.
constexpr uint64_t kPlateIds = uint64_t{1} << 62;

// A laid-out text drawn in its colour: the colour goes into the pixels, so
// drawing it needs no colour modulation (the blitter's slow path).
SDL_Surface* drawPlate(FontLibrary& fonts, const PlateKey& key, const TextLayout& layout) {
  SDL_Surface* surf = fonts.render(key.text.family, key.text.pixelSize, layout, key.box, key.align);
  if (surf && surf->format->format == SDL_PIXELFORMAT_RGBA32) {
    for (int y = 0; y < surf->h; ++y) {
      // Rows are found by pitch, which may be more than four bytes times the width. The fourth
      // byte of a pixel, its alpha, is left alone because it holds the glyph's shape.
      auto* p = static_cast<Uint8*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch;
      for (int x = 0; x < surf->w; ++x, p += 4) {
        p[0] = key.r;
        p[1] = key.g;
        p[2] = key.b;
      }
    }
  }
  return surf;
}

size_t surfaceBytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->w) * s->h * 4 : 0; }

}  // namespace

TextKey layoutKeyOf(const TextObject& t, float pixelScale) {
  // The size is rounded but the wrap width is cut down, so lines never pass the box: at scale 1.5,
  // size 13 gives 19.5 and so 20, while a box of 100.5 gives 150.75 and so 150. A box width of 0
  // stays 0, which means no wrapping.
  return {t.family(), std::max(1, static_cast<int>(std::lround(t.fontSize() * pixelScale))),
          t.boxWidth() > 0 ? static_cast<int>(std::floor(t.boxWidth() * pixelScale)) : 0, t.text()};
}

PlateKey plateKeyOf(const TextObject& t, float pixelScale) {
  // Clamped first, then rounded by the added half: 0.5 gives 128, and 1 gives 255.5, cut to 255.
  auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  PlateKey key;
  key.text = layoutKeyOf(t, pixelScale);
  key.box = key.text.wrap;
  key.align = t.align == TextAlign::Left ? 0 : t.align == TextAlign::Center ? 1 : 2;
  key.r = to8(t.color.r);
  key.g = to8(t.color.g);
  key.b = to8(t.color.b);
  return key;
}

size_t textBudgetFor(int screenW, int screenH) {
  const size_t screen =
      static_cast<size_t>(std::max(1, screenW)) * static_cast<size_t>(std::max(1, screenH)) * 4;
  // One screenful of pixels at four bytes each, held between 2 and 8 MiB: 1280x720 gives 3,686,400
  // bytes as it is, 640x480 is raised to 2 MiB and 2560x1440 lowered to 8 MiB.
  return std::clamp(screen, size_t{2} << 20, size_t{8} << 20);
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : r_(renderer), fonts_(fonts), version_(fonts.version()) {
#ifndef LUMENARY_NO_THREADS
  worker_ = std::thread([this] { workLoop(); });
#endif
}

TextCache::~TextCache() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  // A job in hand is still finished and added to the results, so they are freed only after the
  // join, when no lock is needed.
  if (worker_.joinable()) worker_.join();
  for (Done& d : done_)
    for (SDL_Surface* s : d.surfaces) SDL_FreeSurface(s);
  for (auto& [key, p] : plates_) SDL_FreeSurface(p.drawn);
}

std::shared_ptr<const FontLibrary> TextCache::facesAhead() {
  if (!worker_.joinable()) return nullptr;  // the loop's own fonts do the work
  // One snapshot serves the jobs of a font version. The worker copies from it and not from the
  // live library, which the caller may change meanwhile.
  if (!aheadFaces_) aheadFaces_ = fonts_.sameFaces();
  return aheadFaces_;
}

void TextCache::sync() {
  if (fonts_.version() == version_) return;
  dropAll();
  version_ = fonts_.version();
}

void TextCache::dropAll() {
  {
    // A job the worker is running now is in neither list; it comes back later with its old version
    // and collect() throws it away.
    std::lock_guard lock(mutex_);
    queue_.clear();
    for (Done& d : done_)
      for (SDL_Surface* s : d.surfaces) SDL_FreeSurface(s);
    done_.clear();
  }
  askedLayouts_.clear();
  askedPlates_.clear();
  layouts_.clear();
  layoutOrder_.clear();
  for (auto& [key, p] : plates_) SDL_FreeSurface(p.drawn);
  plates_.clear();
  recent_.clear();
  bytes_ = 0;
  aheadFaces_.reset();
}

void TextCache::prepare(const std::vector<TextKey>& layouts, const std::vector<PlateKey>& plates) {
  sync();
  // Texts with plates first: the first frame draws them.
  std::vector<Job> jobs;
  std::map<TextKey, size_t> jobOf;
  auto jobFor = [&](const TextKey& key) -> Job& {
    auto [it, added] = jobOf.emplace(key, jobs.size());
    // The returned reference lasts only until the next job is added, as the vector may move.
    if (added) jobs.push_back({key, {}, version_, facesAhead()});
    return jobs[it->second];
  };
  for (const PlateKey& key : plates) {
    // The insert comes last, so a key is marked as asked only when a job will really carry it.
    if (key.text.text.empty() || plates_.count(key) || !askedPlates_.insert(key).second) continue;
    jobFor(key.text).plates.push_back(key);
  }
  for (const TextKey& key : layouts) {
    if (key.text.empty() || layouts_.count(key) || askedLayouts_.count(key)) continue;
    jobFor(key);
  }
  if (jobs.empty()) return;
  for (const Job& j : jobs) askedLayouts_.insert(j.text);
  {
    std::lock_guard lock(mutex_);
    for (Job& j : jobs) queue_.push_back(std::move(j));
  }
  wake_.notify_one();
}

TextCache::Done TextCache::run(Job job, FontLibrary& fonts) {
  Done d;
  d.layout = fonts.layout(job.text.family, job.text.pixelSize, job.text.text, job.text.wrap);
  // A failed drawing is stored as null, keeping surfaces in step with the job's plates, which
  // collect() pairs by index.
  for (const PlateKey& key : job.plates) d.surfaces.push_back(drawPlate(fonts, key, d.layout));
  d.job = std::move(job);
  return d;
}

void TextCache::workLoop() {
  // The worker's own fonts, opened as it needs them and closed once it has
  // nothing left to do, so that they cost nothing between scenes.
  std::unique_ptr<FontLibrary> fonts;
  uint64_t fontsVersion = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (queue_.empty()) {
      // Fonts are closed without the lock so the caller isn't held up. A job queued in that gap
      // isn't missed, since the wait below checks the queue before sleeping.
      lock.unlock();
      fonts.reset();
      lock.lock();
    }
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Raised under the same lock that took the job, so finishAhead() can't see an empty queue and
    // no work while a job is in hand.
    ++busy_;
    lock.unlock();
    if (!fonts || fontsVersion != job.version) {
      fonts = job.faces->sameFaces();
      fontsVersion = job.version;
    }
    Done d = run(std::move(job), *fonts);
    lock.lock();
    done_.push_back(std::move(d));
    --busy_;
    idle_.notify_all();
  }
}

void TextCache::work(double ms) {
  if (worker_.joinable()) return;
  const auto start = std::chrono::steady_clock::now();
  while (true) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) break;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    Done d = run(std::move(job), fonts_);
    {
      std::lock_guard lock(mutex_);
      done_.push_back(std::move(d));
    }
    // Checked after a job, so one queued job is done even with a budget of 0, and a slow one may
    // overrun it.
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= ms)
      break;
  }
  collect();
}

bool TextCache::waiting() const {
  if (worker_.joinable()) return false;
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

void TextCache::finishAhead() {
  if (worker_.joinable()) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
  } else {
    while (waiting()) work(1000);
  }
  collect();
}

void TextCache::collect() {
  std::vector<Done> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(done_);
  }
  for (Done& d : ready) {
    // The asked sets aren't touched for a stale result: they were emptied with the old version and
    // may already hold the same key, asked again under the new one.
    if (d.job.version != version_) {
      for (SDL_Surface* s : d.surfaces) SDL_FreeSurface(s);
      continue;
    }
    askedLayouts_.erase(d.job.text);
    keepLayout(d.job.text, d.layout);
    for (size_t i = 0; i < d.surfaces.size(); ++i) {
      const PlateKey& key = d.job.plates[i];
      askedPlates_.erase(key);
      // plate() may have drawn this key itself while the job waited; the later copy is then freed.
      if (d.surfaces[i] && !plates_.count(key))
        keepPlate(key, d.surfaces[i], nullptr);
      else
        SDL_FreeSurface(d.surfaces[i]);
    }
  }
  if (!ready.empty()) trim(nullptr);
}

void TextCache::keepLayout(const TextKey& key, const TextLayout& layout) {
  // A key already kept must not enter the order list twice, or dropping its older entry would
  // remove the layout too early.
  if (!layouts_.emplace(key, layout).second) return;
  layoutOrder_.push_back(key);
  while (layoutOrder_.size() > kKeptLayouts) {
    layouts_.erase(layoutOrder_.front());
    layoutOrder_.pop_front();
  }
}

TextLayout TextCache::layout(const TextKey& key) {
  sync();
  collect();
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Not there yet: laid out now (what the worker brings later is the same).
  TextLayout l = fonts_.layout(key.family, key.pixelSize, key.text, key.wrap);
  keepLayout(key, l);
  return l;
}

// Takes over the surface and frees it, even when no texture could be made; the plate then has its
// size and id but no texture.
std::shared_ptr<TextPlate> TextCache::upload(SDL_Surface* surface) {
  if (!surface) return nullptr;
  auto plate = std::make_shared<TextPlate>();
  plate->w = surface->w;
  plate->h = surface->h;
  if (SDL_Texture* t = r_ ? SDL_CreateTextureFromSurface(r_, surface) : nullptr) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    plate->tex = std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture);
  }
  SDL_FreeSurface(surface);
  plate->id = kPlateIds + nextId_++;
  return plate;
}

// The key must not be in the map yet: replacing an entry would leave its old place in the recency
// list and its bytes in the total.
TextCache::Plate& TextCache::keepPlate(const PlateKey& key, SDL_Surface* drawn,
                                       std::shared_ptr<TextPlate> ready) {
  Plate p;
  p.drawn = drawn;
  // The same count for a surface as for its texture, 24,000 bytes for 200x30, so a later upload
  // leaves the total right.
  p.bytes = drawn ? surfaceBytes(drawn) : ready ? static_cast<size_t>(ready->w) * ready->h * 4 : 0;
  p.ready = std::move(ready);
  recent_.push_front(key);
  p.use = recent_.begin();
  bytes_ += p.bytes;
  return plates_[key] = std::move(p);
}

void TextCache::forget(std::map<PlateKey, Plate>::iterator it) {
  SDL_FreeSurface(it->second.drawn);
  bytes_ -= it->second.bytes;
  recent_.erase(it->second.use);
  plates_.erase(it);
}

void TextCache::trim(const PlateKey* keep) {
  // The least recently used go first; a plate an object still shows stays
  // with it, and is only no longer counted here.
  auto it = recent_.end();
  // The iterator stands just after the next candidate, so erasing that candidate leaves it valid.
  // Stepping back over the plate to keep lets older and newer ones still be dropped, and that
  // plate may stay even if it alone exceeds the budget.
  while (bytes_ > budget_ && it != recent_.begin()) {
    auto last = std::prev(it);
    if (keep && !(*last < *keep) && !(*keep < *last)) {
      it = last;
      continue;
    }
    forget(plates_.find(*last));
  }
}

void TextCache::dropUnused() {
  for (auto it = plates_.begin(); it != plates_.end();) {
    auto next = std::next(it);
    // A count of 1 means only the cache holds the plate. Those drawn ahead but not yet uploaded
    // have no plate object and are kept.
    if (it->second.ready && it->second.ready.use_count() == 1) forget(it);
    it = next;
  }
}

void TextCache::setBudget(size_t bytes) {
  budget_ = bytes;
  trim(nullptr);
}

std::shared_ptr<TextPlate> TextCache::plate(const PlateKey& key, const TextLayout& layout) {
  sync();
  collect();
  if (auto it = plates_.find(key); it != plates_.end()) {
    Plate& p = it->second;
    // Splicing moves the list node itself, so the stored iterator stays good.
    recent_.splice(recent_.begin(), recent_, p.use);
    if (!p.ready && p.drawn) {
      p.ready = upload(p.drawn);
      p.drawn = nullptr;
      ++takenAhead_;
    }
    return p.ready;
  }
  if (key.text.text.empty()) return nullptr;
  ++drawnNow_;
  // The layout must come from this key's text under the current fonts, as its runs name faces by
  // their index in the family's chain.
  std::shared_ptr<TextPlate> made = upload(drawPlate(fonts_, key, layout));
  if (!made) return nullptr;
  keepPlate(key, nullptr, made);
  trim(&key);
  return made;
}

}  // namespace lumenary::engine
