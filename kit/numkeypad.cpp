/*
 * Builds the keypad from rectangles, pictures and texts, and turns touches on it into one entry
 * string. Key touches go through type or deleteLast, which change the entry and show it again. OK,
 * Cancel and an entry that reaches its full length end in finish, which sends the event and takes
 * the keypad away. The handlers share closed_, so the first ending is the one that counts. The
 * number helpers serve both ends: they read the start value and shape the result.
 */
#include "numkeypad.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumenary::kit {

using namespace engine;

namespace {

constexpr const char* kTapSound = "tap.caf";
constexpr float kPanelW = 280, kPanelH = 480, kKeySize = 80;

// A digit goes into the name as it is: '7' held down gives num7_P.png, while the point at rest
// gives numDot.png.
std::string keyPicture(char key, bool pressed) {
  std::string base = key == '.' ? "numDot" : key == 'D' ? "numDel" : std::string("num") + key;
  return base + (pressed ? "_P.png" : ".png");
}

std::optional<float> numberField(const Value& params, const char* field) {
  if (!params.is_object() || !params.contains(field) || !params[field].is_number()) return std::nullopt;
  return params[field].get<float>();
}

}  // namespace

std::optional<double> readNumber(const Value& v) {
  if (v.is_number()) {
    double x = v.get<double>();
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
  }
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::nullopt;
  // One past the last character that is no blank, so b to e spans the trimmed text: " 12 " gives b
  // = 1 and e = 3.
  size_t e = s.find_last_not_of(" \t\r\n") + 1;
  double x = 0;
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(s.data() + b, s.data() + e, x);
  // The number must use up the trimmed text, so "12mm" is refused. The last test is needed because
  // from_chars also reads the words inf and nan.
  if (ec != std::errc() || end != s.data() + e || !std::isfinite(x)) return std::nullopt;
#else
  // A standard library without floating-point from_chars: strtod in the "C"
  // locale the app keeps, held to the same plain decimal form.
  const std::string text = s.substr(b, e - b);
  // strtod would also take hex digits, inf, nan and a leading plus, so these are turned away
  // first. The text holds at least one character here, so text[0] exists.
  if (text.find_first_not_of("0123456789.eE-+") != std::string::npos || text[0] == '+') return std::nullopt;
  char* end = nullptr;
  x = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(x)) return std::nullopt;
#endif
  return x;
}

std::string printShortest(double x) {
  // Fourteen significant digits hide the binary noise of decimal fractions.
  char buf[64];
  // The sum 0.1 + 0.2, held as 0.30000000000000004, prints as 0.3. From 1e14 upwards %g changes to
  // the exponent form, 1e+14.
  std::snprintf(buf, sizeof buf, "%.14g", x);
  std::string s = buf;
  return s == "-0" ? "0" : s;
}

std::string finishedEntry(const std::string& entry, int maxChars) {
  if (entry.empty()) return entry;
  std::optional<double> x = readNumber(Value(entry));
  std::string text = x ? printShortest(*x) : entry;
  // The cut drops characters and does not round: 1234.5678 with a maxChars of 6 gives 1234.5. A
  // negative maxChars leaves the text whole.
  if (maxChars >= 0 && text.size() > static_cast<size_t>(maxChars))
    text.resize(static_cast<size_t>(maxChars));
  return text;
}

NumKeyPad::NumKeyPad(Engine& engine, const Value& params) : engine_(engine) {
  name = "numKeyPad";
  if (auto l = numberField(params, "left")) left_ = *l;
  if (auto t = numberField(params, "top")) top_ = *t;
  if (params.is_object() && params.contains("maxChars"))
    if (auto m = readNumber(params["maxChars"])) maxChars_ = static_cast<int>(*m);
  std::string prompt = "Amount:";
  if (params.is_object() && params.contains("prompt") && params["prompt"].is_string())
    prompt = params["prompt"].get<std::string>();
  hasDot_ = !(params.is_object() && params.contains("showDot") && params["showDot"] == false);
  // A start value of 0 leaves the entry empty; otherwise the first digit typed would be put behind
  // that 0.
  if (params.is_object() && params.contains("inValue"))
    if (auto v = readNumber(params["inValue"]); v && *v != 0) entry_ = printShortest(*v);

  // The dimming layer covers the whole screen and swallows every touch, so
  // nothing beneath can be operated while the keypad is open.
  Rect screen = engine.metrics().screenInContent();
  dimmer_ = add<RectObject>(screen.w, screen.h);
  dimmer_->setPosition(screen.x, screen.y);
  dimmer_->fill = Color::rgb(200, 200, 200);
  dimmer_->alpha = 0.5f;
  dimmer_->name = "keypadDimmer";
  dimmer_->onTouch([](DisplayObject&, const TouchEvent&) { return true; });

  auto* panel = add<RectObject>(kPanelW, kPanelH, 12);
  panel->setPosition(left_, top_);
  panel->fill = Color::rgb(170, 170, 170);
  panel->stroke = Color::rgb(0, 0, 0);
  panel->strokeWidth = 1;
  // Touches on the panel between the keys go nowhere either.
  panel->onTouch([](DisplayObject&, const TouchEvent&) { return true; });

  // This table decides which keys are made, but their places come from keyCentre. Moving a key
  // means changing both.
  const char rows[4][3] = {{'7', '8', '9'}, {'4', '5', '6'}, {'1', '2', '3'}, {'.', '0', 'D'}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      char key = rows[r][c];
      if (key == '.' && !hasDot_) continue;
      Point centre = keyCentre(key);
      addKey(key, centre.x, centre.y);
    }

  const float rowY = top_ + 380;
  auto* promptText = add<TextObject>(prompt, "sans", 16);
  promptText->color = Color::rgb(0, 0, 0);
  promptText->anchor = Anchor::TopLeft;
  Rect promptSize = engine.measureText(prompt, "sans", 16);
  promptText->setPosition(left_ + 10, rowY - promptSize.h / 2);

  auto* field = add<RectObject>(120, 26);
  field->setPosition(left_ + 100, rowY - 13);
  field->fill = Color::rgb(255, 255, 255);
  field->stroke = Color::rgb(0, 0, 0);
  field->strokeWidth = 1;
  entryLabel_ = add<TextLabel>(engine, TextLabelOptions{.text = entry_,
                                                        .left = left_ + 104,
                                                        .top = rowY - 13,
                                                        .width = 112,
                                                        .height = 26,
                                                        .font = "sans-bold",
                                                        .fontSize = 16});

  auto* hint = add<TextObject>("in mm", "sans", 12);
  hint->color = Color::rgb(0, 0, 0);
  Rect hintSize = engine.measureText("in mm", "sans", 12);
  hint->setPosition(left_ + 230, rowY - hintSize.h / 2);

  // The handler reads entry_ when the button is touched, so OK sends what has been typed by then;
  // Cancel passes no value.
  auto addAction = [this](const char* file, Point centre, std::optional<bool> ok) {
    auto* button = add<ImageObject>(file, 96, 44);
    button->anchor = Anchor::Center;
    button->setPosition(centre.x, centre.y);
    button->onTouch([this, ok](DisplayObject&, const TouchEvent& ev) {
      if (closed_ || ev.phase != TouchPhase::Began) return true;
      engine_.playSound(kTapSound);
      finish(*ok ? std::optional<std::string>(finishedEntry(entry_, maxChars_)) : std::nullopt);
      return true;
    });
  };
  addAction("okBtn.png", okCentre(), true);
  addAction("cancelBtn.png", cancelCentre(), false);
}

Point NumKeyPad::keyCentre(char key) const {
  int row = 0, col = 0;
  switch (key) {
    case '.':
      row = 3, col = 0;
      break;
    case '0':
      row = 3, col = 1;
      break;
    case 'D':
      row = 3, col = 2;
      break;
    default: {
      // For '5' digit is 4, so the row is 2 - 4 / 3 = 1 and the column 4 % 3 = 1, the middle key.
      int digit = key - '1';  // 1 to 9 from the bottom row up
      row = 2 - digit / 3;
      col = digit % 3;
    }
  }
  // Centres are 90 apart and keys 80 wide, which leaves gaps of 10. At the default left of 400 and
  // top of 100, '5' lies at 540, 245.
  return {left_ + 50 + 90.f * static_cast<float>(col), top_ + 55 + 90.f * static_cast<float>(row)};
}

void NumKeyPad::addKey(char key, float cx, float cy) {
  auto* normal = add<ImageObject>(keyPicture(key, false), kKeySize, kKeySize);
  normal->anchor = Anchor::Center;
  normal->setPosition(cx, cy);
  // The pressed picture lies on top without a handler, so touches still
  // reach the key beneath it.
  auto* pressed = add<ImageObject>(keyPicture(key, true), kKeySize, kKeySize);
  pressed->anchor = Anchor::Center;
  pressed->setPosition(cx, cy);
  pressed->visible = false;
  normal->onTouch([this, key, pressed](DisplayObject& self, const TouchEvent& ev) {
    if (closed_) return true;
    // Whatever follows the first contact hides the pressed picture, a move as well as the end.
    if (ev.phase != TouchPhase::Began) {
      pressed->visible = false;
      return true;
    }
    engine_.playSound(kTapSound);
    pressed->visible = true;
    // Focus brings the rest of this touch here, so the pressed picture is hidden even when the
    // finger lifts elsewhere.
    if (Stage* stage = self.stage()) stage->setFocus(&self, ev.id);
    if (key == 'D')
      deleteLast();
    else
      type(key);
    return true;
  });
}

void NumKeyPad::type(char key) {
  entry_ += key;
  showEntry();
  // With the default of 10 the tenth character ends the entry. A start value may already be that
  // long; it stays open until another key is typed.
  if (static_cast<int>(entry_.size()) >= maxChars_) {
    // Reaching the length finishes as OK would, with its own tap.
    engine_.playSound(kTapSound);
    finish(finishedEntry(entry_, maxChars_));
  }
}

void NumKeyPad::deleteLast() {
  if (!entry_.empty()) entry_.pop_back();
  showEntry();
}

void NumKeyPad::showEntry() { entryLabel_->setText(entry_); }

void NumKeyPad::finish(std::optional<std::string> value) {
  if (closed_) return;
  // Set before the event goes out, so a listener that calls dismiss, or a further touch, finds the
  // keypad closed and changes nothing.
  closed_ = true;
  dimmer_->removeSelf();
  Value payload = Value::object();
  // The result travels as text, even when it is a number; a missing field is how listeners
  // recognise Cancel.
  if (value) payload["value"] = *value;
  engine_.events().dispatch(kNumKeyPadEvent, payload);
  removeSelf();
}

void NumKeyPad::dismiss() {
  if (closed_) return;
  closed_ = true;
  removeSelf();
}

NumKeyPad* showNumKeyPad(Engine& engine, const Value& params) {
  auto* pad = engine.stage().overlayLayer().add<NumKeyPad>(engine, params);
  engine.stage().invalidate();
  return pad;
}

}  // namespace lumenary::kit
