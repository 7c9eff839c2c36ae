// Retained-mode display tree: groups, images, texts and rectangles placed in
// content units. The tree owns its nodes; a node removed during a callback is
// detached at once and freed at the end of the frame, so callers never hold a
// dangling pointer mid-dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"
#include "text.h"
#include "value.h"

namespace lumenary::engine {

class Group;
class Stage;

enum class Anchor { TopLeft, Center };

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase;
  Point pos;    // content coordinates
  Point start;  // where the touch began
  int id = 0;
};

class DisplayObject;
using TouchHandler = std::function<bool(DisplayObject&, const TouchEvent&)>;

enum class NodeKind { Group, Image, Text, Rect, Pixels };

class DisplayObject {
 public:
  explicit DisplayObject(NodeKind kind) : kind_(kind) {}
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  NodeKind kind() const { return kind_; }

  // Placement in the parent's coordinates. For Anchor::Center (x, y) is the
  // centre of the object, for Anchor::TopLeft its top-left corner.
  float x = 0, y = 0;
  float width = 0, height = 0;
  Anchor anchor = Anchor::TopLeft;
  float alpha = 1;
  bool visible = true;
  float xScale = 1, yScale = 1;
  // Takes touches even while invisible or fully transparent.
  bool hitTestable = false;
  std::string name;  // for debugging and the tree dump

  void setPosition(float px, float py) {
    x = px;
    y = py;
  }
  void setScale(float s) { xScale = yScale = s; }

  // Bounds in the parent's coordinate system (scale applied around the
  // reference point).
  virtual Rect localBounds() const;
  // Bounds in content coordinates.
  Rect contentBounds() const;
  // Effective opacity down the tree.
  float effectiveAlpha() const;
  bool effectivelyVisible() const;
  // Maps a content point into this object's own coordinate frame.
  Point contentToLocal(Point p) const;
  Point localToContent(Point p) const;

  Group* parent() const { return parent_; }
  Stage* stage() const;

  void onTouch(TouchHandler handler) { touch_ = std::move(handler); }
  bool hasTouchHandler() const { return static_cast<bool>(touch_); }
  bool dispatchTouch(const TouchEvent& ev) { return touch_ ? touch_(*this, ev) : false; }

  // Detaches the object from its parent; it is freed at the end of the frame.
  void removeSelf();
  void toFront();
  void toBack();

  // A token that lives exactly as long as the object; animations and timers
  // keep a weak reference to stop when their owner is gone.
  std::weak_ptr<void> lifeToken() const { return life_; }

  virtual void describe(Value& out) const;

  // Renderer-owned cache (a texture) freed with the object; the key tells
  // the renderer whether it is still current.
  std::shared_ptr<void> renderCache;
  std::string renderKey;

 protected:
  friend class Group;
  Group* parent_ = nullptr;

 private:
  NodeKind kind_;
  TouchHandler touch_;
  std::shared_ptr<void> life_ = std::make_shared<int>(0);
};

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(NodeKind::Group) {}
  ~Group() override;

  template <class T, class... Args>
  T* add(Args&&... args) {
    return static_cast<T*>(insert(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  DisplayObject* insert(std::unique_ptr<DisplayObject> child);
  DisplayObject* insertAt(size_t index, std::unique_ptr<DisplayObject> child);
  // Moves an existing object (already in some group) into this group, on top.
  void adopt(DisplayObject* child);
  std::unique_ptr<DisplayObject> release(DisplayObject* child);

  size_t numChildren() const { return children_.size(); }
  DisplayObject* child(size_t i) const { return children_[i].get(); }
  const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }
  void clear();

  Rect localBounds() const override;
  void moveToFront(DisplayObject* child);
  void moveToBack(DisplayObject* child);

  // Set on the root only.
  Stage* stageRoot = nullptr;
  // When set, children are drawn and touched only inside this rectangle of
  // the group's own coordinates (a list's visible window).
  std::optional<Rect> clip;

 private:
  std::vector<std::unique_ptr<DisplayObject>> children_;
};

// A picture cut into numbered frames (from 1), each a rectangle of the
// picture's pixels.
struct ImageSheet {
  std::string file;
  std::vector<Rect> frames;
  // The sheet's size in the units the frames are given in, when that is not
  // the picture's pixels (pictures drawn at twice the density); 0 = pixels.
  float width = 0, height = 0;
  // Frames of equal size laid out left to right, then top to bottom.
  static ImageSheet grid(std::string file, int frameW, int frameH, int columns, int count);
};

class ImageObject : public DisplayObject {
 public:
  ImageObject(std::string file, float w, float h);
  const std::string& file() const { return file_; }
  void setFile(std::string file) { file_ = std::move(file); }
  // Optional source rectangle in the picture's pixels (frames of a sheet).
  bool hasSource = false;
  Rect source;
  // When set, `source` is measured on a sheet of this size and is scaled to
  // the picture's pixels when drawn.
  float sourceSpaceW = 0, sourceSpaceH = 0;
  // Shows frame n (from 1) of a sheet; out-of-range frames are ignored.
  void setFrame(const ImageSheet& sheet, int n);
  int frame() const { return frame_; }
  void describe(Value& out) const override;

 private:
  std::string file_;
  int frame_ = 0;
};

enum class TextAlign { Left, Center, Right };

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  static Color rgb(int r8, int g8, int b8, int a8 = 255) {
    return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
  }
};

class TextObject : public DisplayObject {
 public:
  // A box width of 0 makes a single line that is as wide as its text.
  TextObject(std::string text, std::string family, float size, float boxWidth = 0, float boxHeight = 0);
  const std::string& text() const { return text_; }
  void setText(std::string t);
  const std::string& family() const { return family_; }
  float fontSize() const { return size_; }
  void setFontSize(float s);
  float boxWidth() const { return boxW_; }
  float boxHeight() const { return boxH_; }
  TextAlign align = TextAlign::Left;
  Color color{1, 1, 1, 1};
  // Laid out size in content units (filled in by the text engine).
  float measuredWidth = 0, measuredHeight = 0;
  bool layoutValid = false;
  TextLayout layout;  // in pixels at layoutPixelScale
  float layoutPixelScale = 0;
  void describe(Value& out) const override;

 private:
  std::string text_, family_;
  float size_;
  float boxW_, boxH_;
};

class RectObject : public DisplayObject {
 public:
  RectObject(float w, float h, float cornerRadius = 0);
  float cornerRadius;
  Color fill{1, 1, 1, 1};
  Color stroke{0, 0, 0, 0};
  float strokeWidth = 0;
  void describe(Value& out) const override;
};

// A picture whose pixels the app computes and replaces while it is shown (a
// live photo, a chart): opaque or premultiplied-free 0xAARRGGBB words, row by
// row, drawn stretched to the object's size. The renderer keeps one streaming
// texture for it and uploads only when the pixels change.
class PixelImage : public DisplayObject {
 public:
  PixelImage(float w, float h);
  // Replaces the pixels (width * height words) and asks for a redraw.
  void setPixels(std::vector<std::uint32_t> pixels, int width, int height);
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  // Grows with every setPixels, so a renderer knows whether its copy is current.
  std::uint64_t version() const { return version_; }
  void describe(Value& out) const override;

 private:
  std::vector<std::uint32_t> pixels_;
  int pixelW_ = 0, pixelH_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace lumenary::engine
