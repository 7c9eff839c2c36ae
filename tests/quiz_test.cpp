// The quiz: the section records of the question bank in the current language,
// the menu's buttons and icons, answering in order, the saved progress and
// its resumption, damaged progress files, questions with fewer answers and
// the event of a section left from its last question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "quiz/questions.h"
#include "translations.h"

namespace lumenary::testing {
namespace {

using engine::DisplayObject;
using engine::Group;
using engine::TextObject;
using scenes::questions::getQuestion;

constexpr int kOpenQuestion = 7;  // a count of 7 leaves question 8 open

DisplayObject* findNamed(DisplayObject* node, const std::string& name) {
  if (!node) return nullptr;
  if (node->name == name) return node;
  if (node->kind() == engine::NodeKind::Group)
    for (const auto& child : static_cast<Group*>(node)->children())
      if (DisplayObject* found = findNamed(child.get(), name)) return found;
  return nullptr;
}

struct QuizApp {
  explicit QuizApp(HeadlessOptions opts = {}) : app(std::move(opts)) {}

  engine::Engine& e() { return app.engine(); }
  const std::string& docs() { return app.app.documentsDir(); }

  void enterSection(int n) { enter("quiz", getQuestion(n)); }
  void enter(const std::string& scene, const Value& params = Value::object()) {
    e().scenes().gotoScene(scene, {engine::Effect::None, 0, params});
    e().advance(200);
  }
  void tap(float x, float y) {
    e().touch(engine::TouchPhase::Began, x, y);
    e().advance(50);
    e().touch(engine::TouchPhase::Ended, x, y);
    e().advance(50);
  }
  void tapAnswer(int row) { tap(282, 320 + 74.f * static_cast<float>(row - 1)); }
  void tapNext() { tap(888, 592); }
  void tapBack() { tap(758, 592); }
  void tapHome() { tap(107, 592); }
  void tapPromptOk() { tap(427, 426); }
  void tapPromptCancel() { tap(627, 426); }

  DisplayObject* object(const std::string& name) { return findNamed(e().scenes().currentView(), name); }
  bool shown(const std::string& name) {
    DisplayObject* o = object(name);
    return o && o->effectivelyVisible();
  }
  std::string text(const std::string& name) {
    auto* t = static_cast<TextObject*>(object(name));
    return t ? t->text() : "<none>";
  }
  std::string progressFile(const std::string& name = "QBasics1") {
    return app.run("print file " + name + "\n");
  }
  void writeProgress(const std::string& content, const std::string& name = "QBasics1") {
    writeFile(docs() + "/" + name, content);
  }
  // The marks of rows 1 to 4: '.' none, 'o' neutral, 'v' correct, 'x' wrong.
  std::string marks() {
    std::string out;
    for (int r = 1; r <= 4; ++r) {
      const std::string n = std::to_string(r);
      out += shown("wrong" + n) ? 'x' : shown("correct" + n) ? 'v' : shown("neutral" + n) ? 'o' : '.';
    }
    return out;
  }

  StartedApp app;
};

std::string fileLine(const std::string& content) { return "file: QBasics1: " + content + "\n"; }

// The string-table text of string `n` of the quiz texts.
std::string quizText(int n) { return app::settings().text("questions", n); }

TEST(QuestionBank, SectionRecordsFollowTheBankAndTheCurrentLanguage) {
  QuizApp quiz;
  const Value first = getQuestion(1);
  ASSERT_EQ(first.size(), 162u);
  EXPECT_EQ(first[0], "QBasics1");
  EXPECT_EQ(first[1], 20);

  // Every section: 2 + 8Q values, texts numbered on from the section's first
  // string, correct answer within the answers offered.
  int string = 1;
  for (int n = 1; n <= scenes::questions::kSectionCount; ++n) {
    SCOPED_TRACE(n);
    const Value record = getQuestion(n);
    ASSERT_GE(record.size(), 2u);
    const int count = record[1].get<int>();
    ASSERT_EQ(record.size(), 2u + 8u * static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
      const size_t base = 2 + 8 * static_cast<size_t>(k);
      for (size_t i = 0; i < 6; ++i) EXPECT_EQ(record[base + i], quizText(string++));
      const int offered = record[base + 7].get<int>();
      EXPECT_TRUE(offered >= 2 && offered <= 4);
      EXPECT_TRUE(record[base + 6].get<int>() >= 1 && record[base + 6].get<int>() <= offered);
    }
  }
  EXPECT_TRUE(getQuestion(0).empty());
  EXPECT_TRUE(getQuestion(4).empty());

  // A language change shows in the next record handed out.
  const std::string english = first[2];
  app::settings().language = "ru";
  const Value russian = getQuestion(1);
  EXPECT_EQ(russian[2], app::settings().translations.get("ru", "questions", 1));
  EXPECT_NE(russian[2], english);
  app::settings().language = "en";
}

TEST(QuizMenu, EachButtonRunsItsSectionAndTheIconsInviteToPlay) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    QuizApp quiz({.language = "de"});
    quiz.enter("quizmenu");
    const std::string images = quiz.app.run("print images\n");
    size_t icons = 0;
    for (size_t at = images.find("images/play.png"); at != std::string::npos;
         at = images.find("images/play.png", at + 1))
      ++icons;
    EXPECT_EQ(icons, 3u);
    quiz.tap(300, 60 + 83.f * static_cast<float>(n - 1) + 37);
    quiz.e().advance(400);
    EXPECT_EQ(quiz.e().scenes().current(), "quiz");
    EXPECT_EQ(quiz.text("question"), getQuestion(n)[2].get<std::string>());
  }
  QuizApp quiz;
  quiz.enter("quizmenu");
  quiz.tap(860, 565);
  quiz.e().advance(100);
  EXPECT_EQ(quiz.e().scenes().current(), "startscreen");
}

TEST(QuizScreens, AndroidBackKeySlidesToTheStartScreen) {
  for (const std::string scene : {"quizmenu", "quiz"}) {
    SCOPED_TRACE(scene);
    QuizApp quiz({.platform = "Android"});
    quiz.enter(scene, scene == "quiz" ? getQuestion(1) : Value::object());
    quiz.e().key({"back", engine::KeyEvent::Phase::Down});
    quiz.e().key({"back", engine::KeyEvent::Phase::Up});
    ASSERT_TRUE(quiz.e().scenes().changing());
    engine::Group& layer = quiz.e().stage().sceneLayer();
    EXPECT_LT(layer.child(layer.numChildren() - 1)->x, 0);  // the new view comes in from the left
    quiz.e().advance(500);
    EXPECT_EQ(quiz.e().scenes().current(), "startscreen");
  }
}

TEST(Quiz, AnsweringMarksRowsAndOnlyTheFirstCorrectAnswerCounts) {
  QuizApp quiz;
  quiz.enterSection(1);
  EXPECT_EQ(quiz.progressFile(), fileLine("0"));
  EXPECT_FALSE(quiz.object("resumePrompt"));
  EXPECT_EQ(quiz.text("question"), quizText(1));
  EXPECT_FALSE(quiz.shown("back"));
  EXPECT_TRUE(quiz.shown("nextCover"));
  EXPECT_EQ(quiz.marks(), "oooo");

  // Question 1's correct answer is the first.
  quiz.tapAnswer(2);
  EXPECT_EQ(quiz.marks(), "oxoo");
  quiz.tap(500, 448 + 8 + 20);  // the text of row 3 counts as well as its marker
  EXPECT_EQ(quiz.marks(), "ooxo");
  quiz.tapNext();  // still covered
  EXPECT_EQ(quiz.text("question"), quizText(1));
  EXPECT_EQ(quiz.progressFile(), fileLine("0"));

  quiz.tapAnswer(1);
  EXPECT_EQ(quiz.marks(), "vooo");
  EXPECT_TRUE(quiz.shown("rightSign"));
  EXPECT_FALSE(quiz.shown("nextCover"));
  EXPECT_EQ(quiz.progressFile(), fileLine("1"));
  quiz.tapAnswer(1);
  EXPECT_EQ(quiz.progressFile(), fileLine("1"));

  // Forward to the open question: unanswered and covered.
  quiz.tapNext();
  EXPECT_EQ(quiz.text("question"), quizText(7));
  EXPECT_TRUE(quiz.shown("back"));
  EXPECT_TRUE(quiz.shown("nextCover"));
  EXPECT_FALSE(quiz.shown("rightSign"));
  EXPECT_EQ(quiz.marks(), "oooo");

  // Back: the answered question keeps its mark, and answering it again,
  // wrongly or rightly, changes no count.
  quiz.tapBack();
  EXPECT_EQ(quiz.text("question"), quizText(1));
  EXPECT_EQ(quiz.marks(), "vooo");
  EXPECT_FALSE(quiz.shown("back"));
  EXPECT_FALSE(quiz.shown("nextCover"));
  quiz.tapAnswer(4);
  EXPECT_EQ(quiz.marks(), "voox");
  quiz.tapAnswer(1);
  EXPECT_EQ(quiz.marks(), "vooo");
  EXPECT_EQ(quiz.progressFile(), fileLine("1"));

  // The hint window shows the shown question's hint and closes on OK.
  quiz.tap(768, 73);
  ASSERT_TRUE(quiz.object("hintWindow"));
  EXPECT_NE(quiz.app.run("print texts\n").find(quizText(6)), std::string::npos);
  quiz.tapAnswer(2);  // swallowed by the window
  EXPECT_EQ(quiz.marks(), "vooo");
  quiz.tap(527, 426);
  quiz.e().advance(20);
  EXPECT_FALSE(quiz.object("hintWindow"));
}

TEST(Quiz, ProgressLeftPartWayIsOfferedForResumption) {
  {
    QuizApp quiz;
    quiz.writeProgress(std::to_string(kOpenQuestion));
    quiz.enterSection(1);
    ASSERT_TRUE(quiz.object("resumePrompt"));
    EXPECT_NE(quiz.app.run("print texts\n")
                  .find("We detected a quiz in progress, Press OK to continue or Cancel to Start Over"),
              std::string::npos);
    quiz.tapAnswer(1);  // the prompt swallows touches
    EXPECT_EQ(quiz.marks(), "oooo");
    quiz.tapPromptOk();
    quiz.e().advance(20);
    EXPECT_FALSE(quiz.object("resumePrompt"));
    EXPECT_EQ(quiz.text("question"), quizText(6 * kOpenQuestion + 1));
    EXPECT_TRUE(quiz.shown("back"));
    EXPECT_TRUE(quiz.shown("nextCover"));
    EXPECT_FALSE(quiz.shown("rightSign"));
    // Back through the answered questions and forward again.
    quiz.tapBack();
    EXPECT_EQ(quiz.text("question"), quizText(6 * (kOpenQuestion - 1) + 1));
    EXPECT_TRUE(quiz.shown("rightSign"));
    quiz.tapNext();
    EXPECT_EQ(quiz.text("question"), quizText(6 * kOpenQuestion + 1));
    EXPECT_TRUE(quiz.shown("nextCover"));
    EXPECT_EQ(quiz.progressFile(), fileLine(std::to_string(kOpenQuestion)));
  }
  {
    QuizApp quiz;
    quiz.writeProgress(std::to_string(kOpenQuestion));
    quiz.enterSection(1);
    quiz.tapPromptCancel();
    quiz.e().advance(20);
    EXPECT_FALSE(quiz.object("resumePrompt"));
    EXPECT_EQ(quiz.progressFile(), fileLine("0"));
    EXPECT_EQ(quiz.text("question"), quizText(1));
    EXPECT_FALSE(quiz.shown("back"));
  }
}

TEST(Quiz, UnusableProgressStartsTheSectionAfresh) {
  // Damaged, impossible and finished counts: the first question, no prompt.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"not json", "0"}, {"\"7\"", "0"}, {"{}", "0"}, {"7.5", "0"}, {"-1", "0"}, {"21", "0"}, {"20", "20"},
  };
  for (const auto& [stored, kept] : cases) {
    SCOPED_TRACE(stored);
    QuizApp quiz;
    quiz.writeProgress(stored);
    quiz.enterSection(1);
    EXPECT_FALSE(quiz.object("resumePrompt"));
    EXPECT_EQ(quiz.text("question"), quizText(1));
    EXPECT_EQ(quiz.progressFile(), fileLine(kept));
    quiz.tapAnswer(1);
    EXPECT_EQ(quiz.progressFile(), fileLine("1"));
  }
}

TEST(Quiz, QuestionsOfferingFewerAnswersShowOnlyThose) {
  // In section 1, question 4 offers 3 answers (the third correct) and
  // question 8 offers 2 (the second correct).
  for (const auto& [open, expected, wrongRow, afterWrong] :
       std::vector<std::tuple<int, std::string, int, std::string>>{{3, "ooo.", 1, "xoo."},
                                                                   {7, "oo..", 1, "xo.."}}) {
    SCOPED_TRACE(open);
    QuizApp quiz;
    quiz.writeProgress(std::to_string(open));
    quiz.enterSection(1);
    quiz.tapPromptOk();
    EXPECT_EQ(quiz.marks(), expected);
    EXPECT_EQ(quiz.shown("answer3"), open == 3);
    EXPECT_FALSE(quiz.shown("answer4"));
    quiz.tapAnswer(wrongRow);
    EXPECT_EQ(quiz.marks(), afterWrong);
    quiz.tapAnswer(4);  // nothing there to touch
    EXPECT_EQ(quiz.marks(), afterWrong);
  }
}

TEST(Quiz, LastQuestionTakesHomeToTheNextButtonsPlaceAndReportsTheSection) {
  for (const bool analytics : {true, false}) {
    SCOPED_TRACE(analytics);
    QuizApp quiz;
    app::settings().ifAnalytics = analytics;
    quiz.writeProgress("19");
    quiz.enterSection(1);
    quiz.tapPromptOk();
    EXPECT_FALSE(quiz.shown("next"));
    EXPECT_FALSE(quiz.shown("nextCover"));
    EXPECT_FLOAT_EQ(quiz.object("home")->x, 888 - 75);
    quiz.tapAnswer(4);  // question 20's answer
    EXPECT_EQ(quiz.progressFile(), fileLine("20"));
    const size_t eventsBefore = quiz.e().analytics().events().size();
    quiz.tap(888, 592);
    quiz.e().advance(200);
    EXPECT_EQ(quiz.e().scenes().current(), "quizmenu");
    EXPECT_EQ(quiz.e().analytics().events().size(), eventsBefore + (analytics ? 1 : 0));
    app::settings().ifAnalytics = true;

    // A finished section starts again at the first question without a prompt.
    quiz.enterSection(1);
    EXPECT_FALSE(quiz.object("resumePrompt"));
    EXPECT_EQ(quiz.text("question"), quizText(1));
  }
  // Leaving from any other question reports nothing.
  QuizApp quiz;
  quiz.enterSection(1);
  const size_t eventsBefore = quiz.e().analytics().events().size();
  quiz.tapHome();
  quiz.e().advance(200);
  EXPECT_EQ(quiz.e().scenes().current(), "quizmenu");
  EXPECT_EQ(quiz.e().analytics().events().size(), eventsBefore);
}

TEST(Quiz, LongAnswersSitHigherAndASingleQuestionHasNoNextButton) {
  // 50 bytes, 51 bytes, and 17 Cyrillic letters of two bytes each (34 bytes).
  const std::string fifty(50, 'a'), fiftyOne(51, 'a');
  const std::string cyrillic = "Светочувствительн";
  const Value record = {"TestSingle", 1, "Which?", fifty, fiftyOne, cyrillic + cyrillic, "d", "a hint", 2, 4};
  QuizApp quiz;
  quiz.enter("quiz", record);
  EXPECT_FLOAT_EQ(quiz.object("answer1")->y, 300 + 8);
  EXPECT_FLOAT_EQ(quiz.object("answer2")->y, 374 - 8);
  EXPECT_FLOAT_EQ(quiz.object("answer3")->y, 448 - 8);
  EXPECT_FALSE(quiz.shown("next"));
  EXPECT_FALSE(quiz.shown("nextCover"));
  EXPECT_FLOAT_EQ(quiz.object("home")->x, 888 - 75);
  EXPECT_EQ(quiz.progressFile("TestSingle"), "file: TestSingle: 0\n");
  quiz.tapAnswer(2);
  EXPECT_EQ(quiz.progressFile("TestSingle"), "file: TestSingle: 1\n");
}

// Every language's questions, answers and hints are drawn inside their boxes
// and readable: a long translation is made smaller, never cut off.
TEST(Quiz, EveryLanguagesTextsFitTheirBoxes) {
  QuizApp quiz;
  app::Settings& s = app::settings();
  for (const std::string& lang : app::languageCodes()) {
    SCOPED_TRACE(lang);
    s.language = lang;
    quiz.e().fonts().setLanguage(lang);
    for (int n = 1; n <= scenes::questions::kSectionCount; ++n) {
      const Value record = getQuestion(n);
      for (size_t base = 2; base + 8 <= record.size(); base += 8) {
        Value single = {"FitCheck", 1};
        for (size_t i = 0; i < 8; ++i) single.push_back(record[base + i]);
        quiz.enter("quiz", single);
        quiz.tap(768, 73);  // the hint window
        quiz.e().stage().layoutTexts();
        for (const std::string name : {"question", "answer1", "answer2", "answer3", "answer4", "message"}) {
          auto* t = static_cast<TextObject*>(quiz.object(name));
          ASSERT_TRUE(t) << name;
          if (!t->visible || t->text().empty()) continue;
          const float room = name == "message" ? 400 - 10 - t->y : t->boxHeight();
          EXPECT_GT(t->measuredHeight, 0) << t->text();  // drawn, so measured
          EXPECT_LE(t->measuredHeight, room + 0.5f) << t->text();
          EXPECT_GE(t->fontSize(), 18) << t->text();
        }
      }
    }
  }
  s.language = "en";
  quiz.e().fonts().setLanguage("en");
}

}  // namespace
}  // namespace lumenary::testing
