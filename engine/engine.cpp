#include "engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "caf.h"
#include "picture_decode.h"
#include "platform.h"
#include "render.h"
#include "runtime_library.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumenary::engine {

namespace {

// Work done ahead on the loop takes at most this much of a frame.
constexpr double kAheadMsPerFrame = 4;

// The mixer's calls the app makes. On the desktop the mixer library is opened
// with the first sound rather than at start: it brings a dozen codec libraries
// that a start without sound need not load. The browser build links it.
struct Mixer {
  int (*openAudio)(int, Uint16, int, int) = nullptr;
  void (*closeAudio)() = nullptr;
  int (*querySpec)(int*, Uint16*, int*) = nullptr;
  Mix_Chunk* (*loadWav)(SDL_RWops*, int) = nullptr;
  Mix_Chunk* (*quickLoadRaw)(Uint8*, Uint32) = nullptr;
  void (*freeChunk)(Mix_Chunk*) = nullptr;
  int (*volumeChunk)(Mix_Chunk*, int) = nullptr;
  int (*playChannel)(int, Mix_Chunk*, int, int) = nullptr;
  bool ok = false;
};

const Mixer& mixer() {
  static const Mixer m = [] {
    Mixer x;
#ifdef LUMENARY_MIXER_LIBRARY
    void* lib = openRuntimeLibrary(LUMENARY_MIXER_LIBRARY, "sound");
    if (!lib) return x;
    auto find = [lib](auto& fn, const char* name) { return findFunction(lib, fn, name); };
    x.ok = find(x.openAudio, "Mix_OpenAudio") && find(x.closeAudio, "Mix_CloseAudio") &&
           find(x.querySpec, "Mix_QuerySpec") && find(x.loadWav, "Mix_LoadWAV_RW") &&
           find(x.quickLoadRaw, "Mix_QuickLoad_RAW") && find(x.freeChunk, "Mix_FreeChunk") &&
           find(x.volumeChunk, "Mix_VolumeChunk") && find(x.playChannel, "Mix_PlayChannelTimed");
#else
    x = {Mix_OpenAudio,   Mix_CloseAudio,       Mix_QuerySpec,
         Mix_LoadWAV_RW,  Mix_QuickLoad_RAW,    Mix_FreeChunk,
         Mix_VolumeChunk, Mix_PlayChannelTimed, true};
#endif
    return x;
  }();
  return m;
}

}  // namespace

// Short sounds through the mixer; absent in headless runs. Core Audio
// Format files (the click of the keypad) are not read by the mixer itself:
// they are parsed to PCM and converted to the mixer's format here.
class Audio {
 public:
  // Opened at the first sound: finding the audio device is slow, and a
  // screen without sounds should not wait for it.
  Audio() {
    ok_ = mixer().ok && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
          mixer().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  ~Audio() {
    sounds_.clear();
    if (ok_) mixer().closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void play(const std::string& path, double volume) {
    if (!ok_) return;
    auto it = sounds_.find(path);
    if (it == sounds_.end()) it = sounds_.emplace(path, load(path)).first;
    Mix_Chunk* chunk = it->second.chunk.get();
    if (!chunk) return;
    mixer().volumeChunk(chunk, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    mixer().playChannel(-1, chunk, 0, -1);
  }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const { mixer().freeChunk(c); }
  };
  // A chunk, and for a converted file the samples it plays from (the mixer
  // does not copy them).
  struct Sound {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    std::vector<Uint8> pcm;
  };

  static bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }

  Sound load(const std::string& path) {
    Sound sound;
    if (!endsWith(path, ".caf")) {
      sound.chunk.reset(mixer().loadWav(SDL_RWFromFile(path.c_str(), "rb"), 1));
      return sound;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<CafSound> caf = parseCaf(bytes);
    if (!caf || caf->channels < 1 || caf->channels > 255 || caf->sampleRate < 1) return sound;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!mixer().querySpec(&rate, &format, &channels)) return sound;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(caf->channels),
                          static_cast<int>(std::lround(caf->sampleRate)), format,
                          static_cast<Uint8>(channels), rate) < 0)
      return sound;
    const size_t inBytes = caf->samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(inBytes);
    sound.pcm.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(sound.pcm.data(), caf->samples.data(), inBytes);
    cvt.buf = sound.pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return sound;
    sound.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    sound.chunk.reset(mixer().quickLoadRaw(sound.pcm.data(), static_cast<Uint32>(sound.pcm.size())));
    return sound;
  }

  bool ok_ = false;
  std::map<std::string, Sound> sounds_;
};

struct Engine::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // headless frame buffer
  ~Sdl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
  }
};

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
#if defined(__GLIBC__)
  // Pixel buffers (decoded pictures, textures, text plates) are megabytes
  // each and come and go with every slide. Left to itself the allocator
  // raises its threshold for mapping such blocks after the first is freed,
  // and later ones land in heaps it rarely hands back, so resident memory
  // creeps up through a walk of the course. A fixed threshold keeps every
  // large block in its own mapping, returned to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // When the window is drawn by the software renderer, its pixels go to the
  // window system as they are, not through a second, emulated GPU pass.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = config_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_TIMER;
  if (SDL_Init(flags) != 0) std::fprintf(stderr, "lumenary: SDL_Init failed: %s\n", SDL_GetError());
  openTextLibrary();

  device_.platform = config_.platform;
  device_.language = config_.language.empty() ? systemLanguage() : config_.language;
  device_.resourceDir = config_.resourceDir;
  device_.documentsDir = config_.documentsDir;

  fonts_ = std::make_unique<FontLibrary>();
  fonts_->setLanguage(device_.language.substr(0, device_.language.find('-')));
  stage_ = std::make_unique<Stage>(*fonts_);
  alerts_ = std::make_unique<Alerts>(*this);
  scenes_ = std::make_unique<SceneManager>(*this, *stage_, scheduler_);

  sdl_ = std::make_unique<Sdl>();
  if (config_.headless) {
    sdl_->target =
        SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_->renderer = SDL_CreateSoftwareRenderer(sdl_->target);
  } else {
    sdl_->window =
        SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                         config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdl_->window) {
      sdl_->renderer =
          SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!sdl_->renderer) sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    device_.launcher = [](const std::string& url) { return openWithDesktop(url); };
  }
  int pw = config_.width, ph = config_.height;
  if (sdl_->renderer && sdl_->window) SDL_GetRendererOutputSize(sdl_->renderer, &pw, &ph);
  stage_->setMetrics(computeMetrics(pw, ph));
  renderer_ = std::make_unique<Renderer>(sdl_->renderer, *stage_, config_.resourceDir,
                                         sdl_->target ? sdl_->target->format->format : 0);
  stage_->setTextCache(&renderer_->texts());
  scenes_->onChanged = [this](const std::string&) {
    // Pictures only the old scene used go once its view has been drawn away.
    afterFrame([this]() {
      if (renderer_) renderer_->purgeUnused();
    });
  };
  if (!config_.headless) platform::attach(*this);
}

Engine::~Engine() {
  // Work still running on other threads ends before what it would change.
  for (Background& b : background_) b.work.wait();
  background_.clear();
  // Views and their textures go before the renderer that made them.
  scenes_.reset();
  alerts_.reset();
  stage_.reset();
  renderer_.reset();
  audio_.reset();
  sdl_.reset();
  fonts_.reset();
  closeTextLibrary();
  SDL_Quit();
}

Rect Engine::measureText(const std::string& text, const std::string& family, float size, float boxWidth) {
  float s = metrics().scale;
  int px = std::max(1, static_cast<int>(std::lround(size * s)));
  int wrap = boxWidth > 0 ? static_cast<int>(std::floor(boxWidth * s)) : 0;
  TextLayout l = renderer_ ? renderer_->texts().layout({family, px, wrap, text})
                           : fonts_->layout(family, px, text, wrap);
  return {0, 0, l.width / s, l.height / s};
}

void Engine::preloadPictures(const std::vector<std::string>& files) {
  if (renderer_ && !files.empty()) renderer_->prefetch(files);
}

void Engine::prepareFirstFrame(Group& view) {
  if (renderer_) renderer_->prepare(view);
}

void Engine::whenDone(std::shared_future<void> work, std::function<void()> then) {
  // A preview is thrown away before any such work could end.
  if (!work.valid() || scenes_->previewing()) return;
  background_.push_back({std::move(work), std::move(then)});
  if (!backgroundTimer_)
    backgroundTimer_ = scheduler_.timer(
        1000.0 / 60.0, [this] { pollBackground(); }, 0);
}

void Engine::pollBackground() {
  // Deferred work (a build without threads) is done here, on the loop.
  std::vector<Background> ready;
  for (auto it = background_.begin(); it != background_.end();) {
    if (it->work.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
      ++it;
      continue;
    }
    ready.push_back(std::move(*it));
    it = background_.erase(it);
  }
  if (background_.empty() && backgroundTimer_) {
    scheduler_.cancelTimer(backgroundTimer_);
    backgroundTimer_ = 0;
  }
  for (Background& b : ready) {
    b.work.wait();
    if (b.then) b.then();
  }
}

void Engine::finishBackgroundWork() {
  while (!background_.empty()) {
    for (Background& b : background_) b.work.wait();
    pollBackground();
  }
}

void Engine::playSound(const std::string& file) {
  if (config_.headless) {
    device_.soundsPlayed.push_back(file);  // kept for tests and scripts
    return;
  }
  if (!audio_) audio_ = std::make_unique<Audio>();
  audio_->play(device_.resourcePath(file), device_.volume());
}

void Engine::key(const KeyEvent& ev) {
  stage_->invalidate();
  if (Scene* s = scenes_->currentScene())
    if (s->key(*this, ev)) return;
  if (appKeys) appKeys(*this, ev);
}

void Engine::touch(TouchPhase phase, float x, float y, int id) {
  TouchEvent ev{phase, {x, y}, {x, y}, id};
  if (phase == TouchPhase::Began) touchStarts_[id] = ev.pos;
  auto it = touchStarts_.find(id);
  ev.start = it != touchStarts_.end() ? it->second : ev.pos;
  stage_->dispatchTouch(ev);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touchStarts_.erase(id);
  stage_->flushGraveyard();
}

void Engine::frame(double now) {
  bool wasAnimating = scheduler_.animating();
  double due = scheduler_.nextDue();
  scheduler_.advance(now);
  if (wasAnimating || (due >= 0 && due <= now)) stage_->invalidate();
  stage_->flushGraveyard();
  auto pending = std::move(afterFrame_);
  afterFrame_.clear();
  for (auto& fn : pending) fn();
  stage_->flushGraveyard();
  workAhead();
}

void Engine::workAhead() {
  // Previews wait until the scene that asked for them has been drawn (in a
  // window; headless frames are drawn only when asked) and the screen is
  // still.
  if (scenes_->previewsWaiting() && renderer_) {
    const uint64_t drawn = renderer_->frameNumber();
    if (!previewsArmed_) {
      previewsArmed_ = true;
      previewsArmedAt_ = drawn;
    }
    if ((drawn > previewsArmedAt_ || config_.headless) && !scheduler_.animating()) {
      previewsArmed_ = false;
      scenes_->runWaitingPreviews();
      stage_->flushGraveyard();
    }
  }
  // Without threads the texts asked for ahead are made here, a little on
  // each frame.
  if (renderer_) renderer_->texts().work(kAheadMsPerFrame);
  // Pictures decoded ahead become textures now, between frames, rather
  // than in the frame that first shows them.
  if (renderer_) renderer_->pictures().installAhead(kAheadMsPerFrame);
}

bool Engine::workAheadWaiting() const {
  return scenes_->previewsWaiting() ||
         (renderer_ && (renderer_->texts().waiting() || renderer_->pictures().aheadWaiting()));
}

bool Engine::drawFrame() {
  if (!sdl_->renderer) return false;
  if (!renderer_->draw()) return false;
  ++framesDrawn_;
  return true;
}

void Engine::advance(double ms) {
  const double step = 1000.0 / 60.0;
  double end = scheduler_.now() + ms;
  while (scheduler_.now() + step <= end + 1e-9) {
    // While nothing animates and nothing waits for a frame's end, the frames
    // before the next timer change nothing: the clock jumps over them on the
    // same 60 Hz grid, so a long wait costs no more than a short one.
    if (!scheduler_.animating() && afterFrame_.empty() && !workAheadWaiting()) {
      const double due = scheduler_.nextDue();
      const double until = due < 0 || due > end ? end : due;
      const double idleFrames = std::floor((until - scheduler_.now()) / step) - 1;
      if (idleFrames >= 1) {
        scheduler_.advance(scheduler_.now() + idleFrames * step);
        continue;
      }
    }
    frame(scheduler_.now() + step);
  }
  if (scheduler_.now() < end) frame(end);
}

bool Engine::snapshot(const std::string& path) {
  if (!sdl_->renderer) return false;
  finishBackgroundWork();
  drawFrame();
  SDL_RenderPresent(sdl_->renderer);
  SDL_Surface* pixels = renderer_->readPixels();
  if (!pixels) return false;
  bool ok = writePngFile(pixels, path);
  SDL_FreeSurface(pixels);
  return ok;
}

bool Engine::needsFrame() const { return stage_->dirty() || scheduler_.animating(); }

int Engine::run() {
  if (!sdl_->window || !sdl_->renderer) {
    std::fprintf(stderr, "lumenary: no window could be opened: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StartTextInput();
  quitAfterFirstFrame_ = std::getenv("LUMENARY_QUIT_AFTER_FIRST_FRAME") != nullptr;
  startTicks_ = SDL_GetTicks64();
  int status = platform::runLoop(*this);
  // For checking that an idle screen costs nothing: frames drawn in the run.
  if (std::getenv("LUMENARY_FRAME_STATS"))
    std::fprintf(stderr, "lumenary: %llu frames drawn in %.1f s\n",
                 static_cast<unsigned long long>(framesDrawn_),
                 static_cast<double>(SDL_GetTicks64() - startTicks_) / 1000.0);
  return status;
}

void Engine::loopOnce(bool wait) {
  // Sleep until an event arrives or the next timer is due; with nothing
  // animating and nothing changed, the loop neither steps nor draws.
  double now = static_cast<double>(SDL_GetTicks64() - startTicks_);
  int waitMs = -1;
  if (!wait) {
    waitMs = 0;
  } else if (needsFrame()) {
    // Frames come at most 60 times a second: a present that does not wait
    // for the display (or a frame with nothing to draw) must not spin.
    waitMs = static_cast<int>(std::max(0.0, std::ceil(lastStep_ + 1000.0 / 60.0 - now)));
  } else {
    double due = scheduler_.nextDue();
    if (due >= 0) waitMs = static_cast<int>(std::max(0.0, std::ceil(due - now)));
    // Work waiting to be done ahead goes on at the pace of frames.
    if (workAheadWaiting()) {
      const int frameMs = static_cast<int>(std::ceil(1000.0 / 60.0));
      waitMs = waitMs < 0 ? frameMs : std::min(waitMs, frameMs);
    }
  }
  SDL_Event e;
  bool got = waitMs < 0    ? SDL_WaitEvent(&e)
             : waitMs == 0 ? SDL_PollEvent(&e)
                           : SDL_WaitEventTimeout(&e, waitMs);
  while (got) {
    handleEvent(&e);
    got = SDL_PollEvent(&e);
  }
  now = static_cast<double>(SDL_GetTicks64() - startTicks_);
  lastStep_ = now;
  frame(now);
  if (stage_->dirty() || scheduler_.animating()) {
    stage_->clearDirty();
    if (drawFrame()) {
      SDL_RenderPresent(sdl_->renderer);
      // For measuring start-up: the time to the first presented frame.
      if (quitAfterFirstFrame_ && framesDrawn_ == 1) quit_ = true;
    }
  }
}

void Engine::windowTouch(TouchPhase phase, float screenX, float screenY, int id) {
  Point p = stage_->metrics().screenToContent(screenX, screenY);
  touch(phase, p.x, p.y, id);
}

void Engine::handleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl_->renderer, &pw, &ph);
        stage_->setMetrics(computeMetrics(pw, ph));
      }
      // The window system may have lost what was shown: paint it all.
      renderer_->invalidateAll();
      stage_->invalidate();
      break;
    case SDL_RENDER_TARGETS_RESET:
      renderer_->targetsLost();
      stage_->invalidate();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // A touch screen's fingers arrive as finger events below; the mouse
      // events SDL makes from them are left out.
      Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
      if (which == SDL_TOUCH_MOUSEID) break;
      if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
      int ww = 1, wh = 1, pw = 1, ph = 1;
      SDL_GetWindowSize(sdl_->window, &ww, &wh);
      SDL_GetRendererOutputSize(sdl_->renderer, &pw, &ph);
      int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
      TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                         : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                       : TouchPhase::Moved;
      if (e.type == SDL_MOUSEBUTTONDOWN) mouseDown_ = true;
      if (e.type == SDL_MOUSEBUTTONUP) mouseDown_ = false;
      windowTouch(phase, mx * static_cast<float>(pw) / ww, my * static_cast<float>(ph) / wh, 0);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int pw = 1, ph = 1;
      SDL_GetRendererOutputSize(sdl_->renderer, &pw, &ph);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      windowTouch(phase, e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph),
                  static_cast<int>(e.tfinger.fingerId));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      std::string name;
      if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) name = "back";
      if (platform::hasVolumeKeys()) {
        if (k == SDLK_PLUS || k == SDLK_EQUALS || k == SDLK_KP_PLUS || k == SDLK_VOLUMEUP) name = "volumeUp";
        if (k == SDLK_MINUS || k == SDLK_KP_MINUS || k == SDLK_VOLUMEDOWN) name = "volumeDown";
      }
      if (!name.empty() && !e.key.repeat)
        key({name, e.type == SDL_KEYDOWN ? KeyEvent::Phase::Down : KeyEvent::Phase::Up});
      break;
    }
    default:
      break;
  }
}

}  // namespace lumenary::engine
