// An on-screen numeric keypad laid over whatever scene is showing. The user
// types a number on picture keys; the keypad reports the result once to the
// whole app as the event "nkpCompleted" (field `value` after OK, no `value`
// after Cancel) and then removes itself.
#pragma once

#include <optional>
#include <string>

#include "controls/text_label.h"
#include "engine.h"

namespace lumenary::kit {

inline constexpr const char* kNumKeyPadEvent = "nkpCompleted";

// Reads a whole text (or a JSON number) as a number; nothing when it is not
// one. Surrounding blanks are allowed, nothing else.
std::optional<double> readNumber(const Value& v);
// Prints a number without trailing zeros or a bare point: 2.50 gives 2.5,
// 25.00 gives 25.
std::string printShortest(double x);
// The text OK sends for an entry: the entry read as a number in shortest form
// and cut to maxChars characters. An entry that is no number (a lone point,
// two points) is sent as it stands.
std::string finishedEntry(const std::string& entry, int maxChars);

class NumKeyPad : public engine::Group {
 public:
  // Fields of `params`, all optional: inValue, maxChars (10), left (400),
  // top (100), prompt ("Amount:"), showDot (true unless exactly false).
  NumKeyPad(engine::Engine& engine, const Value& params);

  const std::string& entry() const { return entry_; }
  int maxChars() const { return maxChars_; }
  bool hasDot() const { return hasDot_; }
  // Centre of a key ('0'…'9', '.', or 'D' for delete) in content units.
  engine::Point keyCentre(char key) const;
  engine::Point okCentre() const { return {left_ + 100, top_ + 440}; }
  engine::Point cancelCentre() const { return {left_ + 210, top_ + 440}; }

  // Closes without a result and without an event, for an owner that goes
  // away while the keypad is open (its scene left by the back key).
  void dismiss();

 private:
  void addKey(char key, float cx, float cy);
  void type(char key);
  void deleteLast();
  void finish(std::optional<std::string> value);
  void showEntry();

  engine::Engine& engine_;
  float left_ = 400, top_ = 100;
  int maxChars_ = 10;
  bool hasDot_ = true;
  std::string entry_;
  bool closed_ = false;
  engine::RectObject* dimmer_ = nullptr;
  engine::TextLabel* entryLabel_ = nullptr;
};

// Builds the keypad in the stage's overlay layer, above the current scene,
// and returns it; it removes itself when it closes.
NumKeyPad* showNumKeyPad(engine::Engine& engine, const Value& params = Value::object());

}  // namespace lumenary::kit
