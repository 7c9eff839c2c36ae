/*
 * Lays out equal segments side by side and marks the selected one by rebuilding a highlight group
 * and recolouring the labels. Both the touch callback and the constructor select through
 * setActiveSegment, so the highlight, the label colours and selected_ stay in step. The number of
 * segments is taken from labels_, which therefore has to be filled before anything is selected.
 */
#include "segmented_control.h"

#include <algorithm>

#include "stage.h"

namespace lumenary::engine {

namespace {
const float kRadius = 5, kLine = 1;
}

SegmentedControl::SegmentedControl(SegmentedControlOptions options) : options_(std::move(options)) {
  name = "segmented";
  setPosition(options_.left, options_.top);
  const float w = options_.segmentWidth, h = options_.segmentHeight;
  const int count = static_cast<int>(options_.segments.size());
  const float total = w * static_cast<float>(count);

  auto* back = add<RectObject>(total, h, kRadius);
  back->fill = options_.background;
  highlight_ = add<Group>();
  highlight_->name = "segment-highlight";
  for (int i = 1; i < count; ++i) {
    auto* sep = add<RectObject>(kLine, h);
    sep->setPosition(w * static_cast<float>(i), 0);
    sep->fill = options_.tint;
  }
  auto* outline = add<RectObject>(total, h, kRadius);
  outline->fill = Color{0, 0, 0, 0};
  outline->stroke = options_.tint;
  outline->strokeWidth = kLine;

  for (int i = 0; i < count; ++i) {
    auto* label =
        add<TextObject>(options_.segments[static_cast<size_t>(i)], options_.font, options_.fontSize);
    label->anchor = Anchor::Center;
    label->setPosition(w * (static_cast<float>(i) + 0.5f), h / 2);
    labels_.push_back(label);
  }
  onTouch([this](DisplayObject&, const TouchEvent& ev) {
    if (ev.phase != TouchPhase::Began) return true;
    float lx = contentToLocal(ev.pos).x;
    // Segments count from 1, and the clamp keeps a touch on the far edge in range: with three
    // segments of 80, x 170 gives 2 + 1 = 3, and x 240 gives 4, cut to 3.
    int n = std::clamp(static_cast<int>(lx / options_.segmentWidth) + 1, 1, segmentCount());
    setActiveSegment(n);
    if (options_.onPress) options_.onPress(n);
    return true;
  });
  // Has to follow the label loop: with labels_ still empty, every number would be out of range and
  // nothing would be selected.
  setActiveSegment(options_.defaultSegment);
}

void SegmentedControl::setActiveSegment(int segment) {
  // A number out of range selects nothing: selected_ becomes 0, the highlight stays empty and all
  // labels take the tint.
  selected_ = segment >= 1 && segment <= segmentCount() ? segment : 0;
  highlight_->clear();
  const float w = options_.segmentWidth, h = options_.segmentHeight;
  if (selected_ > 0) {
    float x0 = w * static_cast<float>(selected_ - 1);
    bool first = selected_ == 1, last = selected_ == segmentCount();
    if (first || last) {
      // Rounded on the control's outer end only: a rounded piece squared off
      // on its inner side by a plain one.
      auto* round = highlight_->add<RectObject>(w, h, kRadius);
      round->setPosition(x0, 0);
      round->fill = options_.tint;
    }
    // A lone segment is both first and last, so it keeps its rounded piece on both ends and gets
    // no plain one.
    if (!(first && last)) {
      // With three segments of 80, segment 1 gets its plain half at 40 to 80, segment 3 at 160 to
      // 200, and segment 2 a plain piece over its full 80 to 160.
      float sx = x0 + (first ? w / 2 : 0), sw = (first || last) ? w / 2 : w;
      auto* square = highlight_->add<RectObject>(sw, h);
      square->setPosition(sx, 0);
      square->fill = options_.tint;
    }
  }
  for (int i = 0; i < segmentCount(); ++i)
    labels_[static_cast<size_t>(i)]->color = i + 1 == selected_ ? Color{1, 1, 1, 1} : options_.tint;
  if (Stage* st = stage()) st->invalidate();
}

Point SegmentedControl::segmentCenter(int segment) const {
  return localToContent(
      {options_.segmentWidth * (static_cast<float>(segment) - 0.5f), options_.segmentHeight / 2});
}

}  // namespace lumenary::engine
