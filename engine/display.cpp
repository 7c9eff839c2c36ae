/*
 * Keeps the display tree's ownership, geometry and dumps. Each group owns its children through
 * unique_ptr, and parent_ points back up without owning. Moving a node within or between groups,
 * or removing it, goes through Group::release, which hands over ownership; a removed node then
 * passes to the stage's bury if the tree has a stage. Placement is stored relative to the parent,
 * so content coordinates come from walking up parent_.
 */
#include "display.h"

#include <algorithm>

#include "stage.h"

namespace lumenary::engine {

DisplayObject::~DisplayObject() = default;

namespace {
Rect ownRect(const DisplayObject& o) {
  if (o.anchor == Anchor::Center) return {-o.width / 2, -o.height / 2, o.width, o.height};
  return {0, 0, o.width, o.height};
}

// A negative scale swaps the corners, so they are sorted again: x = 10, xScale = -1 and a 20 wide
// rectangle at 0 span -10 to 10.
Rect mapToParent(const DisplayObject& o, const Rect& r) {
  float x0 = o.x + r.x * o.xScale, x1 = o.x + (r.x + r.w) * o.xScale;
  float y0 = o.y + r.y * o.yScale, y1 = o.y + (r.y + r.h) * o.yScale;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}
}  // namespace

Rect DisplayObject::localBounds() const { return mapToParent(*this, ownRect(*this)); }

Point DisplayObject::localToContent(Point p) const {
  Point q{x + p.x * xScale, y + p.y * yScale};
  return parent_ ? parent_->localToContent(q) : q;
}

// Undoes localToContent in reverse order, outermost parent first. With no parent, x = 10 and
// xScale = 2, content x 30 becomes 10.
Point DisplayObject::contentToLocal(Point p) const {
  Point q = parent_ ? parent_->contentToLocal(p) : p;
  // A zero scale has no inverse; the tiny divisor avoids dividing by zero.
  float sx = xScale == 0 ? 1e-6f : xScale, sy = yScale == 0 ? 1e-6f : yScale;
  return {(q.x - x) / sx, (q.y - y) / sy};
}

Rect DisplayObject::contentBounds() const {
  Rect r = localBounds();
  if (!parent_) return r;
  // localBounds already includes this object's own position and scale, so mapping starts at the
  // parent; starting here would apply them twice.
  Point a = parent_->localToContent({r.x, r.y});
  Point b = parent_->localToContent({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float DisplayObject::effectiveAlpha() const {
  float a = alpha;
  for (const Group* p = parent_; p; p = p->parent()) a *= p->alpha;
  return a;
}

bool DisplayObject::effectivelyVisible() const {
  if (!visible) return false;
  for (const Group* p = parent_; p; p = p->parent())
    if (!p->visible) return false;
  return true;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  if (o->kind() != NodeKind::Group) return nullptr;
  return static_cast<const Group*>(o)->stageRoot;
}

void DisplayObject::removeSelf() {
  if (!parent_) return;
  // Looked up before release, which clears parent_ and with it the way to the root.
  Stage* st = stage();
  std::unique_ptr<DisplayObject> me = parent_->release(this);
  if (st) st->bury(std::move(me));
  // Without a stage nothing can be mid-dispatch on this object: free it now.
}

void DisplayObject::toFront() {
  if (parent_) parent_->moveToFront(this);
}
void DisplayObject::toBack() {
  if (parent_) parent_->moveToBack(this);
}

void DisplayObject::describe(Value& out) const {
  static const char* kinds[] = {"group", "image", "text", "rect", "pixels"};
  // Indexed by kind_, so the order must match NodeKind.
  out["kind"] = kinds[static_cast<int>(kind_)];
  if (!name.empty()) out["name"] = name;
  Rect b = contentBounds();
  out["bounds"] = {b.x, b.y, b.w, b.h};
  out["alpha"] = effectiveAlpha();
  out["visible"] = visible;
}

Group::~Group() {
  // Children first, in reverse order of insertion, so owners outlive what
  // they drew on top.
  while (!children_.empty()) children_.pop_back();
}

DisplayObject* Group::insert(std::unique_ptr<DisplayObject> child) {
  return insertAt(children_.size(), std::move(child));
}

DisplayObject* Group::insertAt(size_t index, std::unique_ptr<DisplayObject> child) {
  DisplayObject* raw = child.get();
  raw->parent_ = this;
  // An index past the end appends: 9 with three children becomes 3.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
  return raw;
}

// A child without a parent is taken over from the raw pointer, so it must come from new and have
// no other owner.
void Group::adopt(DisplayObject* child) {
  if (!child) return;
  if (child->parent_ == this) {
    moveToFront(child);
    return;
  }
  std::unique_ptr<DisplayObject> owned =
      child->parent_ ? child->parent_->release(child) : std::unique_ptr<DisplayObject>(child);
  insert(std::move(owned));
}

std::unique_ptr<DisplayObject> Group::release(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<DisplayObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void Group::clear() {
  Stage* st = stage();
  while (!children_.empty()) {
    std::unique_ptr<DisplayObject> c = std::move(children_.back());
    children_.pop_back();
    c->parent_ = nullptr;
    // Without a stage, c frees the child at the end of this turn.
    if (st) st->bury(std::move(c));
  }
}

// Unites the children in the group's own coordinates, cuts the result to clip, then applies the
// group's scale and position. The group's width, height and anchor play no part, and hidden
// children still count.
Rect Group::localBounds() const {
  Rect u;
  for (const auto& c : children_) u = u.united(c->localBounds());
  if (clip) {
    float x0 = std::max(u.x, clip->x), y0 = std::max(u.y, clip->y);
    float x1 = std::min(u.x + u.w, clip->x + clip->w), y1 = std::min(u.y + u.h, clip->y + clip->h);
    u = x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
  }
  float x0 = x + u.x * xScale, y0 = y + u.y * yScale;
  return {x0, y0, u.w * xScale, u.h * yScale};
}

void Group::moveToFront(DisplayObject* child) {
  auto owned = release(child);
  if (owned) insert(std::move(owned));
}

void Group::moveToBack(DisplayObject* child) {
  auto owned = release(child);
  if (owned) insertAt(0, std::move(owned));
}

ImageObject::ImageObject(std::string file, float w, float h)
    : DisplayObject(NodeKind::Image), file_(std::move(file)) {
  width = w;
  height = h;
}

ImageSheet ImageSheet::grid(std::string file, int frameW, int frameH, int columns, int count) {
  // With 4 columns of 50 x 40 frames, i = 5 gives column 1, row 1, so frame 6 starts at (50, 40).
  // columns must not be 0.
  ImageSheet sheet{std::move(file), {}};
  for (int i = 0; i < count; ++i)
    sheet.frames.push_back({static_cast<float>((i % columns) * frameW),
                            static_cast<float>((i / columns) * frameH), static_cast<float>(frameW),
                            static_cast<float>(frameH)});
  return sheet;
}

void ImageObject::setFrame(const ImageSheet& sheet, int n) {
  if (n < 1 || n > static_cast<int>(sheet.frames.size())) return;
  file_ = sheet.file;
  source = sheet.frames[static_cast<size_t>(n - 1)];
  hasSource = true;
  sourceSpaceW = sheet.width;
  sourceSpaceH = sheet.height;
  frame_ = n;
}

void ImageObject::describe(Value& out) const {
  DisplayObject::describe(out);
  out["file"] = file_;
  if (frame_ > 0) out["frame"] = frame_;
}

TextObject::TextObject(std::string text, std::string family, float size, float boxWidth, float boxHeight)
    : DisplayObject(NodeKind::Text),
      text_(std::move(text)),
      family_(std::move(family)),
      size_(size),
      boxW_(boxWidth),
      boxH_(boxHeight) {
  width = boxWidth;
  height = boxHeight;
}

void TextObject::setText(std::string t) {
  // Setting the same text again keeps the finished layout.
  if (t == text_) return;
  text_ = std::move(t);
  layoutValid = false;
}

void TextObject::setFontSize(float s) {
  size_ = s;
  layoutValid = false;
}

void TextObject::describe(Value& out) const {
  DisplayObject::describe(out);
  out["text"] = text_;
  out["font"] = family_;
  out["size"] = size_;
  // Reported only for a text with both box sizes set. A box 40 high overflows at 40.6 but not at
  // 40.4; before the first layout measuredHeight is 0, giving false.
  if (boxW_ > 0 && boxH_ > 0) out["overflows"] = measuredHeight > boxH_ + 0.5f;
}

RectObject::RectObject(float w, float h, float r) : DisplayObject(NodeKind::Rect), cornerRadius(r) {
  width = w;
  height = h;
}

void RectObject::describe(Value& out) const {
  DisplayObject::describe(out);
  if (cornerRadius > 0) out["radius"] = cornerRadius;
}

PixelImage::PixelImage(float w, float h) : DisplayObject(NodeKind::Pixels) {
  width = w;
  height = h;
}

void PixelImage::setPixels(std::vector<std::uint32_t> pixels, int w, int h) {
  // Both sides are widened before multiplying, so a large w * h cannot overflow int. A mismatch
  // leaves the old pixels and version in place.
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
  pixels_ = std::move(pixels);
  pixelW_ = w;
  pixelH_ = h;
  ++version_;
  if (Stage* st = stage()) st->invalidate();
}

void PixelImage::describe(Value& out) const {
  DisplayObject::describe(out);
  out["pixels"] = {pixelW_, pixelH_};
}

}  // namespace lumenary::engine
