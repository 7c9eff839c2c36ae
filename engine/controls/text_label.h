// One line of text confined to a box: aligned left, centred or right, and
// vertically centred. A text too wide for the box is shrunk down to a
// smallest size, or cut at the end, so it never spills out. Replacing the text
// keeps the aligned edge where it is.
#pragma once

#include <string>

#include "display.h"

namespace lumenary::engine {

class Engine;

enum class LabelFit { Shrink, Cut };

struct TextLabelOptions {
  std::string text;
  float left = 0, top = 0;
  float width = 100, height = 30;
  std::string font = "sans";
  float fontSize = 16;
  Color color{0, 0, 0, 1};
  TextAlign align = TextAlign::Left;
  LabelFit fit = LabelFit::Shrink;
  float minFontSize = 8;  // Shrink gives way to Cut below this size
};

class TextLabel : public Group {
 public:
  TextLabel(Engine& engine, TextLabelOptions options);

  void setText(const std::string& text);
  const std::string& text() const { return options_.text; }
  // What is drawn after fitting: the text (maybe cut) and its size.
  const std::string& shownText() const { return text_->text(); }
  float shownFontSize() const { return text_->fontSize(); }
  void setColor(Color c) { text_->color = c; }

 private:
  void fit();

  Engine& engine_;
  TextLabelOptions options_;
  TextObject* text_;
};

}  // namespace lumenary::engine
