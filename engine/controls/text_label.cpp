/*
 * Fits one line of text into a fixed box by measuring it through the engine. The constructor and
 * setText both end in fit, which leaves the full text and size in options_ and writes only the
 * result into text_. A shorter text set later can therefore return to the full font size.
 */
#include "text_label.h"

#include <algorithm>

#include "engine.h"

namespace lumenary::engine {

namespace {
// Drops the last UTF-8 character.
void popCharacter(std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx; popping goes on until the lead byte is gone,
  // so the two bytes of é leave together.
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

TextLabel::TextLabel(Engine& engine, TextLabelOptions options)
    : engine_(engine), options_(std::move(options)) {
  name = "label";
  setPosition(options_.left, options_.top);
  // An empty, transparent box keeps the label's bounds the box's.
  auto* box = add<RectObject>(options_.width, options_.height);
  box->fill = Color{0, 0, 0, 0};
  text_ = add<TextObject>("", options_.font, options_.fontSize);
  text_->color = options_.color;
  fit();
}

void TextLabel::setText(const std::string& text) {
  options_.text = text;
  fit();
}

void TextLabel::fit() {
  const float boxW = options_.width, boxH = options_.height;
  std::string shown = options_.text;
  float size = options_.fontSize;
  auto fits = [&](const std::string& s, float sz, bool inHeight) {
    Rect r = engine_.measureText(s, options_.font, sz);
    // The 0.01 keeps float rounding from shrinking or cutting a text that exactly fills the box.
    return r.w <= boxW + 0.01f && (!inHeight || r.h <= boxH + 0.01f);
  };
  // Shrinking honours the box's height too; cutting can only help the width.
  if (options_.fit == LabelFit::Shrink)
    while (size > options_.minFontSize && !fits(shown, size, true))
      size = std::max(options_.minFontSize, size - 1);
  while (!shown.empty() && !fits(shown, size, false)) popCharacter(shown);

  text_->setText(shown);
  text_->setFontSize(size);
  Rect r = engine_.measureText(shown, options_.font, size);
  float x = 0;
  if (options_.align == TextAlign::Center) x = (boxW - r.w) / 2;
  if (options_.align == TextAlign::Right) x = boxW - r.w;
  text_->setPosition(x, (boxH - r.h) / 2);
  engine_.stage().invalidate();
}

}  // namespace lumenary::engine
