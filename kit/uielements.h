// The presentation kit: the dark text box of lesson texts, text and picture
// buttons with their press behaviour, the chapter status icon, the slide
// presentation controller and the viewfinder. Every builder returns an
// object the caller inserts into its view; it is discarded with that view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine.h"

namespace lumenary::kit {

using engine::Engine;
using engine::Group;

// ---- Text box ---------------------------------------------------------------

struct TextBoxParams {
  std::string text;
  float x = 0, y = 0, w = 0, h = 0;  // the text area
  std::string font;
  float fontSize = 20;
  bool visibility = false;  // false: the box starts at opacity 0
};

class TextBox : public Group {
 public:
  engine::RectObject* box = nullptr;
  engine::TextObject* label = nullptr;
};

std::unique_ptr<TextBox> createTextBox(const TextBoxParams& p);

// ---- Buttons ----------------------------------------------------------------

inline constexpr const char* kBtnPressed = "btnPressed";
inline constexpr const char* kDrawTextMsg = "drawTextMsg";

// What text and picture buttons share: the fields a scene reads, the events
// the button raises on itself and the optional message box.
class Button : public Group {
 public:
  std::string msg;
  bool isActive = false;

  using Listener = std::function<void(Button&)>;
  void addEventListener(const std::string& event, Listener fn);
  void dispatchEvent(const std::string& event);

  // Wires the press behaviour; called by the builders.
  void setUp(Engine& engine, std::optional<std::string> moveTo, std::optional<engine::SceneChange> options,
             std::optional<std::string> txtMsg, TextBox* uiBox);
  // Pressed or normal look.
  virtual void showPressed(bool pressed) = 0;

 protected:
  // The area that counts as inside, in content units.
  virtual engine::Rect pressArea() const = 0;
  void updateMessageBox();
  bool handleTouch(const engine::TouchEvent& ev);
  void setActive(bool active);
  Engine* engine_ = nullptr;
  TextBox* messageBox_ = nullptr;
  std::weak_ptr<void> messageBoxAlive_;
  std::optional<std::string> moveTo_;
  engine::SceneChange options_;

 private:
  std::map<std::string, std::vector<Listener>> listeners_;
};

struct ButtonParams {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size of the background
  std::string text;
  std::string font;
  float size = 20;
  float alpha = 255;  // background opacity, 0 to 255
  std::optional<std::string> moveTo;
  std::optional<engine::SceneChange> options;  // absent: cross-fade of 300 ms
  std::optional<std::string> txtMsg;
  TextBox* uiBox = nullptr;
  // Widest the label may be drawn; 0 means the button's width less a small
  // margin. A longer label (a long translation) is drawn smaller to fit.
  float labelMaxWidth = 0;
};

class TextButton : public Button {
 public:
  engine::RectObject* background = nullptr;
  engine::RectObject* stripe = nullptr;
  engine::TextObject* label = nullptr;
  float labelRoom = 0;
  void changeText(const std::string& text);
  // Shrinks the label (by scale, keeping its font size) when it is wider
  // than its room.
  void fitLabel();
  void showPressed(bool pressed) override;

 protected:
  engine::Rect pressArea() const override;
};

std::unique_ptr<TextButton> createButton(Engine& engine, const ButtonParams& p);

struct ButtonImgParams {
  float x = 0, y = 0, w = 0, h = 0;  // centre and size of the pictures
  std::string text;
  std::string imageDef, imageHov;
  float alpha = 1;
  std::optional<std::string> moveTo;
  std::optional<engine::SceneChange> options;
  std::optional<std::string> txtMsg;
  TextBox* uiBox = nullptr;
};

class ImageButton : public Button {
 public:
  engine::ImageObject* normal = nullptr;
  engine::ImageObject* pressed = nullptr;
  float normalAlpha = 1;
  void showPressed(bool pressed) override;

 protected:
  engine::Rect pressArea() const override;
};

std::unique_ptr<ImageButton> createButtonImg(Engine& engine, const ButtonImgParams& p);

// Width of the white stripe at a text button's left: 1% of its width, rounded up.
float stripeWidth(float buttonWidth);

// The status icon of a chapter flag in the history record.
std::string getStatusImg(const std::string& flag);

// ---- Slide presentation -----------------------------------------------------

// A background entry: a picture file, or the number of the slide whose
// picture it shares.
using BackgroundEntry = std::variant<std::string, int>;

struct PresentationTable {
  std::string back, next;
  std::vector<BackgroundEntry> background;
  std::vector<int> actHideBtn;
  int backSlide = 1, nextSlide = 1;
  // Reads {"back", "next", "background": [...], "actHideBtn": [...]}.
  static PresentationTable fromValue(const Value& v);
};

struct ButtonLoc {
  float x = 0, y = 0, w = 0, h = 0;
};
struct ButtonPictures {
  std::string normal, pressed;
};

struct PresentationParams {
  PresentationTable presentation;
  Group* uiBox = nullptr;  // the slides group: child i is slide i + 1
  int gotoSlide = 1;
  std::optional<std::string> home;
  std::optional<ButtonLoc> hideBtnLoc;
  std::optional<std::pair<ButtonLoc, ButtonPictures>> nxtBtn, bckBtn, homeBtn;
};

class Presentation : public Group {
 public:
  int slide = 1;
  int curBkg = 1;  // the slide at which the background was last loaded

  engine::ImageObject* background = nullptr;
  ImageButton* nextButton = nullptr;
  ImageButton* backButton = nullptr;
  TextButton* hideButton = nullptr;
  ImageButton* homeButton = nullptr;

  int slideCount() const { return static_cast<int>(table_.background.size()); }
  // The picture file of a slide, following references.
  std::string backgroundFile(int slideNumber) const;
  bool slidesHidden() const { return hidden_; }

  void pressNext();
  void pressBack();
  void pressHide();

 private:
  friend std::unique_ptr<Presentation> newPresentation(Engine&, const PresentationParams&);
  engine::DisplayObject* slideGroup(int number) const;
  void moveTo(int target);
  void loadBackground(int slideNumber);
  // Decodes ahead what the next move shows: the next slide's pictures, or on
  // the last slide the next scene's first ones.
  void prepareAhead(int shown);
  void updateHideButton();
  void fadeControls(float alpha);

  Engine* engine_ = nullptr;
  PresentationTable table_;
  Group* slides_ = nullptr;
  std::weak_ptr<void> slidesAlive_;
  bool hidden_ = false;
  std::vector<engine::TweenId> fadeTweens_;
};

std::unique_ptr<Presentation> newPresentation(Engine& engine, const PresentationParams& p);

// ---- Viewfinder -------------------------------------------------------------

class ViewFinder : public Group {
 public:
  engine::ImageObject* base = nullptr;
  engine::ImageObject* bar = nullptr;
  engine::TextObject* aperture = nullptr;
  engine::TextObject* speed = nullptr;
  engine::TextObject* iso = nullptr;
  engine::TextObject* exposure = nullptr;

  void setAperture(const std::string& text) { aperture->setText(text); }
  void setSpeed(const std::string& text) { speed->setText(text); }
  void setISO(const std::string& text) { iso->setText(text); }
  void setExposure(const std::string& text) { exposure->setText(text); }
};

std::unique_ptr<ViewFinder> newViewFinder(std::optional<float> scale = std::nullopt);

}  // namespace lumenary::kit
