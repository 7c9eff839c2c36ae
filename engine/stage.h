// The stage: the root of the display tree with its layers (scenes below,
// overlays such as alerts above), the content metrics, touch dispatch with
// focus, and the graveyard of objects removed during a frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "display.h"

namespace lumenary::engine {

class FontLibrary;
class TextCache;

// Letterbox metrics: the content area scaled uniformly into the screen.
struct ContentMetrics {
  float contentW = 960, contentH = 640;
  int screenW = 960, screenH = 640;  // pixels
  float scale = 1;                   // pixels per content unit
  float offsetX = 0, offsetY = 0;    // pixels of margin left and top
  float Ox = 0, Oy = 0;              // content coordinates of the screen's left/top edge
  Rect screenInContent() const { return {Ox, Oy, contentW - 2 * Ox, contentH - 2 * Oy}; }
  Point screenToContent(float px, float py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
};
ContentMetrics computeMetrics(int screenW, int screenH, float contentW = 960, float contentH = 640);

class Stage {
 public:
  explicit Stage(FontLibrary& fonts);
  ~Stage();

  Group& root() { return *root_; }
  Group& sceneLayer() { return *scenes_; }
  Group& overlayLayer() { return *overlay_; }
  const ContentMetrics& metrics() const { return metrics_; }
  void setMetrics(const ContentMetrics& m);
  FontLibrary& fonts() { return fonts_; }
  // Where laid-out texts are kept and looked up (the renderer's); without
  // one every text is laid out by the fonts.
  void setTextCache(TextCache* cache) { texts_ = cache; }

  // Objects removed mid-frame wait here until the frame ends.
  void bury(std::unique_ptr<DisplayObject> obj);
  void flushGraveyard();

  // Lays out every text whose content or pixel scale changed.
  void layoutTexts();
  void layoutText(TextObject& t);

  // Touches. While `blocked` is set (a scene change runs) touches are dropped.
  bool blocked = false;
  void dispatchTouch(const TouchEvent& ev);
  void setFocus(DisplayObject* obj, int touchId = 0);
  DisplayObject* focus(int touchId = 0) const;

  // The objects under a content point that take touches, topmost first.
  std::vector<DisplayObject*> hitTest(Point p);

  // Called for every change the screen must show (events, timers, tweens).
  void invalidate() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }

 private:
  void hitTestInto(DisplayObject& node, Point p, bool parentShown, std::vector<DisplayObject*>& out);
  FontLibrary& fonts_;
  TextCache* texts_ = nullptr;
  ContentMetrics metrics_;
  std::unique_ptr<Group> root_;
  Group* scenes_;
  Group* overlay_;
  std::vector<std::unique_ptr<DisplayObject>> graveyard_;
  struct Focus {
    DisplayObject* obj;
    std::weak_ptr<void> alive;
  };
  std::map<int, Focus> focus_;
  bool dirty_ = true;
};

}  // namespace lumenary::engine
