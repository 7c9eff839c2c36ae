/*
 * Runs one section of the quiz from the flat record it is entered with. The record is unpacked
 * into questions, the widgets are built once, and moving between questions refills those same
 * widgets. Two numbers steer everything: shown_, the question on screen, and progress_, how many
 * have been answered; shown_ stays at or below progress_, so the learner can look back but not
 * skip ahead. A correct answer to the newest question raises progress_, writes it to the section's
 * file and uncovers the next button. On entry a partly done section opens a prompt that either
 * jumps to the first open question or starts over.
 */
#include "quiz.h"

#include <algorithm>
#include <array>
#include <vector>

#include "controls/push_button.h"
#include "handlejson.h"
#include "navigation/screen_parts.h"
#include "progress.h"
#include "questions.h"
#include "settings.h"
#include "stage.h"

namespace lumenary::scenes {

using namespace engine;
using app::settings;

namespace {

constexpr int kRows = 4;
constexpr const char* kFont = "sans";
constexpr float kTextSize = 24, kPromptSize = 28, kSmallestTextSize = 10;
constexpr float kQuestionW = 600, kQuestionH = 128, kQuestionX = 515, kQuestionY = 170;
constexpr float kAnswerW = 510, kAnswerH = 60, kAnswerLeft = 320;
constexpr std::array<float, kRows> kAnswerTops{300, 374, 448, 522};
constexpr std::array<float, kRows> kMarkerYs{320, 394, 468, 542};
constexpr float kMarkerX = 282, kMarkerSize = 44;
// Answers longer than this many bytes wrap to two lines, so they sit higher.
constexpr size_t kLongAnswerBytes = 50;
constexpr float kAnswerShift = 8;
constexpr float kButtonW = 150, kButtonH = 140, kButtonY = 592;
constexpr float kBackX = 758, kNextX = 888, kHomeX = 107;
constexpr double kSlideMs = 400;
constexpr float kWindowButtonTop = 400, kWindowButtonGap = 10, kWindowLabelSize = 22;

const char* const kResumeText =
    "We detected a quiz in progress, Press OK to continue or Cancel to Start Over";

// One question as the scene uses it. The correct answer counts rows from 1, as the touch handlers
// do, while the answers array counts from 0, so lookups by row subtract one.
struct Question {
  std::string text;
  std::array<std::string, kRows> answers;
  std::string hint;
  int correct = 1;
  int offered = kRows;
};

struct Section {
  std::string name;
  std::vector<Question> questions;
};

std::string stringAt(const Value& record, size_t i) {
  return i < record.size() && record[i].is_string() ? record[i].get<std::string>() : std::string{};
}

// Gives the fallback when the entry is missing or no integer; a value outside lo to hi is pulled
// to the nearer end instead.
int intAt(const Value& record, size_t i, int fallback, int lo, int hi) {
  if (i >= record.size() || !record[i].is_number_integer()) return fallback;
  return std::clamp(record[i].get<int>(), lo, hi);
}

// Reads a section record; a short or damaged record yields only the questions
// it holds in full.
Section readSection(const Value& record) {
  Section section;
  if (!record.is_array() || record.size() < 2) return section;
  section.name = stringAt(record, 0);
  // Two header values come before the questions, eight values each: a record of 20 values holds
  // (20 - 2) / 8 = 2 whole questions, and one of 17 holds just 1. The count stated in the record
  // can lower this number but not raise it.
  const int available = static_cast<int>((record.size() - 2) / questions::kValuesPerQuestion);
  const int count = std::min(intAt(record, 1, 0, 0, available), available);
  for (int k = 0; k < count; ++k) {
    // The second question (k = 1) starts at 2 + 8 = 10: text at 10, answers at 11 to 14, hint at
    // 15, correct answer at 16, number offered at 17.
    const size_t base = 2 + static_cast<size_t>(k) * questions::kValuesPerQuestion;
    Question q;
    q.text = stringAt(record, base);
    for (size_t r = 0; r < kRows; ++r) q.answers[r] = stringAt(record, base + 1 + r);
    q.hint = stringAt(record, base + 5);
    q.correct = intAt(record, base + 6, 1, 1, kRows);
    q.offered = intAt(record, base + 7, kRows, 2, kRows);
    section.questions.push_back(std::move(q));
  }
  return section;
}

class Quiz : public Scene {
 public:
  // Its first screen may open the prompt to resume, an alert.
  bool previewable() const override { return false; }
  // Not previewed, so the pictures of its first screen are named here to be
  // decoded while the menu is still up.
  std::vector<std::string> picturesAhead() const override {
    return {"images/quiz.jpg",  "images/bquiz1.png", "images/hint.png", "images/next.png",
            "images/home.png",  "images/nextoff.png", "images/default.png"};
  }
  // The widgets must be built before anything below runs, since both the empty case and
  // showQuestion write through the widget pointers. The resume prompt comes last, so that it is
  // added to the view after the widgets it has to cover.
  void create(Engine& engine, Group& view, const Value& params) override {
    engine_ = &engine;
    view_ = &view;
    section_ = readSection(params);
    shown_ = 0;
    progress_ = 0;
    const int count = questionCount();

    navigation::addBackground(view, "images/quiz.jpg");
    buildQuestionArea(view);
    buildButtons(view);

    if (count == 0) {
      // Nothing to ask: only the way home is offered.
      for (DisplayObject* o : std::initializer_list<DisplayObject*>{questionText_, rightSign_, hintButton_,
                                                                    backButton_, nextButton_, nextCover_})
        o->visible = false;
      for (Row& row : rows_) hideRow(row);
      homeButton_->setPosition(kNextX - kButtonW / 2, kButtonY - kButtonH / 2);
      return;
    }

    // With 12 questions and a stored 5, the first question is drawn, then the prompt opens over
    // it. A stored 12 is reset to 0 below and opens no prompt.
    progress_ = readProgress();
    backButton_->visible = false;
    showQuestion();
    // A finished section counts from the start again; the file keeps the
    // full count until the next correct answer replaces it.
    if (progress_ == count) progress_ = 0;
    if (progress_ != 0) openResumePrompt();
  }

  bool key(Engine& engine, const KeyEvent& key) override {
    if (settings().platform != "Android" || key.key != "back") return false;
    // The scene changes on release, but the press is reported as handled too. Here the key leads
    // to the start screen, while the home button leads to the quiz menu.
    if (key.phase == KeyEvent::Phase::Up)
      engine.scenes().gotoScene("startscreen", {Effect::SlideRight, kSlideMs});
    return true;
  }

 private:
  struct Row {
    TextObject* answer = nullptr;
    ImageObject* neutral = nullptr;
    ImageObject* correct = nullptr;
    ImageObject* wrong = nullptr;
  };

  int questionCount() const { return static_cast<int>(section_.questions.size()); }
  // Needs a section with at least one question and shown_ within it; create returns early for an
  // empty section, before this is first called.
  const Question& question() const { return section_.questions[static_cast<size_t>(shown_)]; }
  bool onLastQuestion() const { return shown_ == questionCount() - 1; }

  void buildQuestionArea(Group& view) {
    questionText_ = view.add<TextObject>("", kFont, kTextSize, kQuestionW, kQuestionH);
    questionText_->name = "question";
    questionText_->anchor = Anchor::Center;
    questionText_->setPosition(kQuestionX, kQuestionY);

    for (size_t r = 0; r < kRows; ++r) {
      Row& row = rows_[r];
      const int number = static_cast<int>(r) + 1;
      const std::string suffix = std::to_string(number);
      auto addMarker = [&](const char* file, const std::string& name) {
        auto* marker = view.add<ImageObject>(file, kMarkerSize, kMarkerSize);
        marker->name = name + suffix;
        marker->anchor = Anchor::Center;
        marker->setPosition(kMarkerX, kMarkerYs[r]);
        // The marks carry the same handler as the answer text, so touching either one answers the
        // row. The number passed counts from 1, to be compared with Question::correct.
        marker->onTouch(answerHandler(number));
        return marker;
      };
      // Stacked so that the correct and the wrong mark lie over the neutral one.
      row.neutral = addMarker("images/bquiz1.png", "neutral");
      row.correct = addMarker("images/bquiz2.png", "correct");
      row.wrong = addMarker("images/bquiz3.png", "wrong");
      row.answer = view.add<TextObject>("", kFont, kTextSize, kAnswerW, kAnswerH);
      row.answer->name = "answer" + suffix;
      row.answer->color = Color{0, 0, 0, 1};
      row.answer->onTouch(answerHandler(number));
    }

    rightSign_ = view.add<ImageObject>("images/right.png", 230, 84);
    rightSign_->name = "rightSign";
    rightSign_->anchor = Anchor::Center;
    rightSign_->setPosition(720, 150);
  }

  void buildButtons(Group& view) {
    hintButton_ = navigation::addPushButton(view,
                                            {.left = 683,
                                             .top = 54,
                                             .width = 170,
                                             .height = 39,
                                             .normal = "images/hint.png",
                                             .pressed = "images/hintdwn.png"},
                                            [this] { openHint(); });
    hintButton_->name = "hint";
    backButton_ =
        addCornerButton(view, kBackX, "images/back.png", "images/backhov.png", [this] { pressBack(); });
    backButton_->name = "back";
    nextButton_ =
        addCornerButton(view, kNextX, "images/next.png", "images/nexthov.png", [this] { pressNext(); });
    nextButton_->name = "next";
    // The cover takes the touches meant for the next button until the shown
    // question is answered.
    nextCover_ = view.add<ImageObject>("images/nextoff.png", kButtonW, kButtonH);
    nextCover_->name = "nextCover";
    nextCover_->anchor = Anchor::Center;
    nextCover_->setPosition(kNextX, kButtonY);
    // Returning true is what keeps the touch from going on to the button beneath.
    nextCover_->onTouch([](DisplayObject&, const TouchEvent&) { return true; });
    homeButton_ =
        addCornerButton(view, kHomeX, "images/home.png", "images/homehov.png", [this] { pressHome(); });
    homeButton_->name = "home";
  }

  PushButton* addCornerButton(Group& view, float centreX, const char* normal, const char* pressed,
                              std::function<void()> onRelease) {
    // Push buttons are placed by their top left corner, so half the size comes off the centre: the
    // next button at centre 888 has its left edge at 888 - 75 = 813. The cover is anchored at its
    // centre and takes the same constants unchanged.
    return navigation::addPushButton(view,
                                     {.left = centreX - kButtonW / 2,
                                      .top = kButtonY - kButtonH / 2,
                                      .width = kButtonW,
                                      .height = kButtonH,
                                      .normal = normal,
                                      .pressed = pressed},
                                     std::move(onRelease));
  }

  TouchHandler answerHandler(int row) {
    return [this, row](DisplayObject&, const TouchEvent& ev) {
      // Answers at the start of the touch; the later phases are swallowed, so one tap counts once.
      if (ev.phase == TouchPhase::Began) answer(row);
      return true;
    };
  }

  // Draws a text at the standard size, or smaller when a long translation
  // would overflow its box.
  void fitText(TextObject& text, float size, float roomHeight = 0) {
    // A roomHeight of 0 means the text's own box height. The size drops by 1 until the measured
    // text fits both ways, and stops at kSmallestTextSize even if it still overflows. The search
    // starts from the size passed in, not from the current font size, so a short text after a long
    // one is drawn large again.
    const float height = roomHeight > 0 ? roomHeight : text.boxHeight();
    while (size > kSmallestTextSize) {
      const Rect need = engine_->measureText(text.text(), text.family(), size, text.boxWidth());
      if (need.w <= text.boxWidth() && need.h <= height) break;
      size -= 1;
    }
    text.setFontSize(size);
  }

  static void hideRow(Row& row) {
    row.answer->visible = row.neutral->visible = row.correct->visible = row.wrong->visible = false;
  }

  // Neutral marks on the rows the question offers, no wrong mark.
  void clearWrongMarks() {
    // The correct mark is left alone here, so a question already answered keeps its mark when its
    // rows are touched again.
    for (size_t r = 0; r < kRows; ++r) {
      rows_[r].neutral->visible = static_cast<int>(r) < question().offered;
      rows_[r].wrong->visible = false;
    }
  }

  // Fills the widgets for shown_ as if it were unanswered. Callers add the rest afterwards:
  // showAnswered for a question already solved, and the state of the back button and the cover.
  void showQuestion() {
    const Question& q = question();
    questionText_->setText(q.text);
    fitText(*questionText_, kTextSize);
    for (size_t r = 0; r < kRows; ++r) {
      Row& row = rows_[r];
      const bool offered = static_cast<int>(r) < q.offered;
      row.answer->setText(q.answers[r]);
      fitText(*row.answer, kTextSize);
      // Moves the text by 8 either way from its row: in the first row a text of up to 50 bytes
      // sits at 308, a longer one at 292. Since size() counts bytes, accented or non-Latin text
      // reaches the limit with fewer characters.
      const float shift = q.answers[r].size() > kLongAnswerBytes ? -kAnswerShift : kAnswerShift;
      row.answer->setPosition(kAnswerLeft, kAnswerTops[r] + shift);
      row.answer->visible = offered;
      row.neutral->visible = offered;
      row.correct->visible = row.wrong->visible = false;
    }
    rightSign_->visible = false;
    // On the last question the home button takes the place of the next button, so the button and
    // its cover must both go. Elsewhere the home button returns to its own corner, which matters
    // when the learner steps back from the last question.
    if (onLastQuestion()) {
      nextButton_->visible = nextCover_->visible = false;
      homeButton_->setPosition(kNextX - kButtonW / 2, kButtonY - kButtonH / 2);
    } else {
      homeButton_->setPosition(kHomeX - kButtonW / 2, kButtonY - kButtonH / 2);
    }
    invalidate();
  }

  void showAnswered() {
    rows_[static_cast<size_t>(question().correct - 1)].correct->visible = true;
    rightSign_->visible = true;
  }

  // Old wrong marks go first, so at most one shows at a time. A wrong answer costs nothing and may
  // be followed by another try.
  void answer(int row) {
    clearWrongMarks();
    if (row == question().correct) {
      // Only the first correct answer to the newest question counts. Without this test, answering
      // an earlier question again would raise progress_ a second time and open questions not yet
      // solved.
      if (shown_ == progress_) {
        showAnswered();
        nextCover_->visible = false;
        ++progress_;
        saveProgress();
      }
    } else {
      rows_[static_cast<size_t>(row - 1)].wrong->visible = true;
    }
    invalidate();
  }

  void pressNext() {
    if (shown_ >= progress_ || onLastQuestion()) return;  // only an answered question leads on
    ++shown_;
    showQuestion();
    backButton_->visible = true;
    // Equal numbers mean the new question is still open, so the cover goes back on; on the last
    // question there is no next button to cover. With progress_ at 5, moving from question index 3
    // to 4 shows a solved question, and moving from 4 to 5 an open one.
    if (shown_ == progress_) {
      if (!onLastQuestion()) nextCover_->visible = true;
    } else {
      showAnswered();
    }
    invalidate();
  }

  void pressBack() {
    if (shown_ == 0) return;
    --shown_;
    showQuestion();
    showAnswered();  // every earlier question has been answered
    if (shown_ == 0) backButton_->visible = false;
    // Has to be switched on again here because showQuestion hides it on the last question and does
    // not bring it back.
    nextButton_->visible = true;
    nextCover_->visible = false;
    invalidate();
  }

  void pressHome() {
    // The test looks at the question on screen, not at progress_, so the event is logged once the
    // last question has been reached, answered or not.
    if (onLastQuestion() && settings().ifAnalytics) engine_->analytics().logEvent("Quiz " + section_.name);
    engine_->scenes().gotoScene("quizmenu");
  }

  // A missing, damaged or impossible count starts the section afresh. A
  // section whose name may not name a file plays in memory only.
  int readProgress() {
    // Settled here for the whole visit, because saveProgress relies on it; this must therefore run
    // before the first save.
    keepsFile_ = quiz::isProgressFileName(section_.name);
    if (!keepsFile_) return 0;
    const std::string& docs = settings().documentsDir;
    if (std::optional<int> count =
            quiz::readProgress(app::handlejson::loadTable(section_.name, docs), questionCount()))
      return *count;
    // Writes a 0 straight away, so that a missing or unusable file is replaced by a valid one
    // before any answer is given.
    app::handlejson::saveTable(Value(0), section_.name, docs);
    return 0;
  }

  // A failed write is absorbed: the count in memory stays in force.
  void saveProgress() {
    if (keepsFile_) app::handlejson::saveTable(Value(progress_), section_.name, settings().documentsDir);
  }

  // The dimmed layer and black panel shared by the hint window and the resume
  // prompt; the layer swallows every touch while the window is open.
  Group* openWindow(const std::string& name, const std::string& message, float messageTop) {
    const app::Settings& s = settings();
    auto* window = view_->add<Group>();
    window->name = name;
    // Starts at the screen offsets and is widened by twice their amount, so it reaches equally far
    // on both sides: with Ox at -40 it starts at -40 and is W + 80 wide.
    auto* dim = window->add<RectObject>(s.W - 2 * s.Ox, s.H - 2 * s.Oy);
    dim->setPosition(s.Ox, s.Oy);
    dim->fill = Color{0, 0, 0, 1};
    dim->alpha = 0.5f;
    dim->onTouch([](DisplayObject&, const TouchEvent&) { return true; });
    auto* panel = window->add<RectObject>(740, 520, 12);
    panel->setPosition(150, 50);
    panel->fill = Color{0, 0, 0, 1};
    panel->alpha = 0.99f;
    auto* text = window->add<TextObject>(message, kFont, kPromptSize, 700, 500);
    text->name = "message";
    text->setPosition(180, messageTop);
    // A long message stays clear of the window's buttons.
    fitText(*text, kPromptSize, kWindowButtonTop - kWindowButtonGap - messageTop);
    invalidate();
    return window;
  }

  void addWindowButton(Group& window, float left, const std::string& label, std::function<void()> onRelease) {
    window.add<PushButton>(PushButtonOptions{.left = left,
                                             .top = kWindowButtonTop,
                                             .width = 155,
                                             .height = 52,
                                             .defaultFile = "images/default.png",
                                             .overFile = "images/pressed.png",
                                             .label = label,
                                             .font = kFont,
                                             .fontSize = kWindowLabelSize,
                                             .labelColor = Color{0, 0, 0, 1},
                                             .labelOverColor = Color{1, 1, 1, 0.5f},
                                             .onRelease = std::move(onRelease)});
  }

  void openHint() {
    // The hint is read when the window opens, so it belongs to the question then on screen.
    Group* window = openWindow("hintWindow", question().hint, 100);
    addWindowButton(*window, 450, "OK", [this, window] { closeWindow(*window); });
  }

  // Until a button is pressed, shown_ is 0 while progress_ is larger. Both buttons end that by
  // making the two equal, OK by moving shown_ up and Cancel by dropping progress_ to 0.
  void openResumePrompt() {
    Group* prompt = openWindow("resumePrompt", kResumeText, 150);
    addWindowButton(*prompt, 350, "OK", [this, prompt] {
      // The stored count is also the index of the first open question: after 5 solved questions,
      // index 5 is the sixth. The cover is still on from when it was built, as an open question
      // needs.
      shown_ = progress_;
      showQuestion();
      closeWindow(*prompt);
      backButton_->visible = shown_ > 0;
    });
    addWindowButton(*prompt, 550, "Cancel", [this, prompt] {
      // The first question is already on screen, so nothing has to be redrawn but the window; the
      // 0 is saved at once, so the old count does not come back on the next visit.
      progress_ = 0;
      saveProgress();
      closeWindow(*prompt);
      backButton_->visible = false;
    });
  }

  void closeWindow(Group& window) {
    window.removeSelf();
    invalidate();
  }

  void invalidate() {
    // Asks for a redraw after a change to the widgets, and does nothing while the view has no
    // stage.
    if (Stage* stage = view_->stage()) stage->invalidate();
  }

  Engine* engine_ = nullptr;
  Group* view_ = nullptr;
  Section section_;
  int shown_ = 0;     // the question on screen, from 0
  int progress_ = 0;  // questions answered correctly, from the first
  // Set by readProgress; while false, saveProgress writes nothing and the count lives in memory
  // alone.
  bool keepsFile_ = false;
  TextObject* questionText_ = nullptr;
  std::array<Row, kRows> rows_{};
  ImageObject* rightSign_ = nullptr;
  PushButton* hintButton_ = nullptr;
  PushButton* backButton_ = nullptr;
  PushButton* nextButton_ = nullptr;
  ImageObject* nextCover_ = nullptr;
  PushButton* homeButton_ = nullptr;
};

}  // namespace

void registerQuizScene(SceneManager& scenes) {
  scenes.registerScene("quiz", [] { return std::make_unique<Quiz>(); });
}

}  // namespace lumenary::scenes
