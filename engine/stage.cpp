/*
 * Fits the content area to the screen, lays out texts at its pixel scale and sends touches into
 * the display tree. A touch goes to the object holding its focus or, failing that, to the objects
 * under it, topmost first, until a handler accepts it. Removed objects stay in the graveyard until
 * it is flushed, and focus and dispatch check life tokens before using a pointer they kept.
 */
#include "stage.h"

#include <algorithm>
#include <cmath>

#include "text.h"
#include "text_cache.h"

namespace lumenary::engine {

ContentMetrics computeMetrics(int screenW, int screenH, float contentW, float contentH) {
  ContentMetrics m;
  m.contentW = contentW;
  m.contentH = contentH;
  m.screenW = std::max(1, screenW);
  m.screenH = std::max(1, screenH);
  // The smaller ratio makes everything fit. A 1280 x 720 screen with 960 x 640 content gives
  // min(1.333, 1.125) = 1.125, side margins of (1280 - 1080) / 2 = 100 pixels and Ox of about
  // -88.9.
  m.scale = std::min(m.screenW / contentW, m.screenH / contentH);
  m.offsetX = (m.screenW - contentW * m.scale) / 2;
  m.offsetY = (m.screenH - contentH * m.scale) / 2;
  m.Ox = -m.offsetX / m.scale;
  m.Oy = -m.offsetY / m.scale;
  return m;
}

Stage::Stage(FontLibrary& fonts) : fonts_(fonts), root_(std::make_unique<Group>()) {
  root_->stageRoot = this;
  root_->name = "stage";
  scenes_ = root_->add<Group>();
  scenes_->name = "scenes";
  overlay_ = root_->add<Group>();
  overlay_->name = "overlay";
}

Stage::~Stage() {
  graveyard_.clear();
  // Reset here while graveyard_ still exists. As a later member it would otherwise be destroyed
  // before root_, and a group burying its children would push into a dead vector.
  root_.reset();
}

void Stage::setMetrics(const ContentMetrics& m) {
  metrics_ = m;
  invalidate();
}

void Stage::bury(std::unique_ptr<DisplayObject> obj) {
  if (obj) graveyard_.push_back(std::move(obj));
  invalidate();
}

void Stage::flushGraveyard() {
  // Destructors may bury more (a group clearing itself); loop until empty.
  while (!graveyard_.empty()) {
    // Moved out first, so objects buried by these destructors land in graveyard_ and not in the
    // vector being cleared.
    auto batch = std::move(graveyard_);
    graveyard_.clear();
    batch.clear();
  }
}

void Stage::layoutText(TextObject& t) {
  float s = metrics_.scale;
  if (t.layoutValid && t.layoutPixelScale == s) return;
  const TextKey key = layoutKeyOf(t, s);
  t.layout = texts_ ? texts_->layout(key) : fonts_.layout(key.family, key.pixelSize, key.text, key.wrap);
  t.layoutPixelScale = s;
  t.layoutValid = true;
  // The layout is in pixels, the object in content units: 225 pixels at scale 1.125 are 200 units.
  // A box size above zero overrides the measured one.
  t.measuredWidth = t.layout.width / s;
  t.measuredHeight = t.layout.height / s;
  t.width = t.boxWidth() > 0 ? t.boxWidth() : t.measuredWidth;
  t.height = t.boxHeight() > 0 ? t.boxHeight() : t.measuredHeight;
  t.renderKey.clear();
}

namespace {
void layoutAll(Stage& st, DisplayObject& node) {
  if (node.kind() == NodeKind::Text) st.layoutText(static_cast<TextObject&>(node));
  if (node.kind() == NodeKind::Group)
    for (const auto& c : static_cast<Group&>(node).children()) layoutAll(st, *c);
}
}  // namespace

void Stage::layoutTexts() { layoutAll(*this, *root_); }

void Stage::hitTestInto(DisplayObject& node, Point p, bool parentShown, std::vector<DisplayObject*>& out) {
  // Hidden nodes are still walked, because a hitTestable object takes touches even when it or a
  // parent is hidden.
  bool shown = parentShown && node.visible && node.alpha > 0;
  if (node.kind() == NodeKind::Group) {
    auto& g = static_cast<Group&>(node);
    // Outside its clip a group and everything in it are out of reach.
    if (g.clip && !g.clip->contains(g.contentToLocal(p))) return;
    // Children go from last to first and before their group, which puts the topmost object first
    // in the list.
    for (size_t i = g.numChildren(); i-- > 0;) hitTestInto(*g.child(i), p, shown, out);
  }
  if (!node.hasTouchHandler()) return;
  if (!shown && !node.hitTestable) return;
  if (node.contentBounds().contains(p)) out.push_back(&node);
}

std::vector<DisplayObject*> Stage::hitTest(Point p) {
  // Texts get their bounds from layout, so it must be current before points are tested.
  layoutTexts();
  std::vector<DisplayObject*> out;
  hitTestInto(*root_, p, true, out);
  return out;
}

void Stage::setFocus(DisplayObject* obj, int touchId) {
  if (!obj) {
    focus_.erase(touchId);
    return;
  }
  focus_[touchId] = {obj, obj->lifeToken()};
}

DisplayObject* Stage::focus(int touchId) const {
  auto it = focus_.find(touchId);
  if (it == focus_.end() || it->second.alive.expired()) return nullptr;
  return it->second.obj;
}

void Stage::dispatchTouch(const TouchEvent& ev) {
  if (blocked) {
    focus_.erase(ev.id);
    return;
  }
  invalidate();
  // The focused object receives the event wherever the touch is, and whatever its handler returns,
  // no other object gets it.
  if (DisplayObject* f = focus(ev.id)) {
    f->dispatchTouch(ev);
    if (ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Cancelled) focus_.erase(ev.id);
    return;
  }
  focus_.erase(ev.id);
  // Handlers may change the tree; hold weak tokens and skip the dead.
  std::vector<std::pair<DisplayObject*, std::weak_ptr<void>>> targets;
  for (DisplayObject* o : hitTest(ev.pos)) targets.emplace_back(o, o->lifeToken());
  for (auto& [o, alive] : targets) {
    // An object removed by an earlier handler may still be alive in the graveyard, so a missing
    // parent also rules it out.
    if (alive.expired() || !o->parent()) continue;
    if (o->dispatchTouch(ev)) break;
  }
}

}  // namespace lumenary::engine
