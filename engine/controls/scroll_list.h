// A vertical list of rows of one height, each drawn by a callback into its
// own group, clipped to the list's rectangle. A tap chooses the row under the
// finger once per touch; a drag beyond a small threshold scrolls instead and
// chooses nothing. A flick carries on with momentum and slows down; pulled
// past either end the rows follow at half speed and spring back on release.
// Every touch inside the list stays with the list.
#pragma once

#include <functional>
#include <vector>

#include "animation.h"
#include "display.h"

namespace lumenary::engine {

class Engine;

struct ScrollListRow {
  Group& view;  // draw the row's content here, in row coordinates
  int index;    // from 1
  float width, height;
};

struct ScrollListOptions {
  float left = 0, top = 0;
  float width = 200, height = 300;
  float rowHeight = 44;
  int rowCount = 0;
  std::function<void(const ScrollListRow&)> onRowRender;
  // A row was chosen by a tap (from 1).
  std::function<void(int row)> onRowTouch;
  Color rowColor = Color::rgb(255, 255, 255);
  Color rowOverColor = Color::rgb(255, 178, 90);  // while a finger rests on the row
  Color lineColor = Color::rgb(200, 200, 200);
  bool hideBackground = false;
  Color backgroundColor = Color::rgb(255, 255, 255);
  float dragThreshold = 10;  // content units a finger may wander and still tap
};

class ScrollList : public Group {
 public:
  ScrollList(Engine& engine, ScrollListOptions options);

  // Scrolls so the row stands at the top (as far as the ends allow).
  void scrollToRow(int row, double timeMs = 400);
  // The content's offset: 0 at the top, negative when scrolled down.
  float scrollOffset() const;
  float minOffset() const;
  bool scrolling() const { return animation_ != 0; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Draws a row again through the callback.
  void redrawRow(int row);
  // The row's rectangle in content coordinates, wherever it is scrolled.
  Rect rowBounds(int row) const;
  int pressedRow() const { return pressed_; }

 private:
  struct Row {
    Group* group;
    RectObject* background;
    Group* content;
  };
  bool handle(const TouchEvent& ev);
  void setPressed(int row);
  int rowAt(Point content) const;
  float clampOffset(float y) const { return std::clamp(y, minOffset(), 0.f); }
  float rubberBand(float y) const;
  void release();
  void animateTo(float target, double timeMs, Easing easing, std::function<void()> then = {});
  void stopAnimation();

  Engine& engine_;
  ScrollListOptions options_;
  Group* content_;
  std::vector<Row> rows_;
  // The touch being followed.
  bool tracking_ = false;
  bool dragging_ = false;
  int pressed_ = 0;
  Point touchStart_;
  float dragOriginY_ = 0, offsetAtDrag_ = 0;
  struct Sample {
    double t;
    float y;
  };
  std::vector<Sample> samples_;
  TweenId animation_ = 0;
};

}  // namespace lumenary::engine
