// The two generic slide scene types: a lesson or tip page plays its slides
// through the presentation controller; a chapter end scene marks its chapter
// finished and offers the way back and home. Both are built from a
// definition read from the lesson data files.
#pragma once

#include "lesson_data.h"
#include "scene.h"

namespace lumenary::scenes::lessons {

class LessonScene : public engine::Scene {
 public:
  explicit LessonScene(SlideSceneDef def) : def_(std::move(def)) {}
  void create(engine::Engine& engine, engine::Group& view, const Value& params) override;
  // Tip pages lead the device back key to the start screen.
  bool key(engine::Engine& engine, const engine::KeyEvent& key) override;
  int slideCount() const override { return static_cast<int>(def_.slides.size()); }
  std::vector<std::string> picturesAhead() const override;

 private:
  SlideSceneDef def_;
};

class ChapterEndScene : public engine::Scene {
 public:
  explicit ChapterEndScene(SlideSceneDef def) : def_(std::move(def)) {}
  void create(engine::Engine& engine, engine::Group& view, const Value& params) override;
  std::vector<std::string> picturesAhead() const override { return picturesOf(def_); }

 private:
  SlideSceneDef def_;
};

// The slide a lesson opens at: the scene parameter `slide`, else 1.
int startingSlide(const Value& params);

}  // namespace lumenary::scenes::lessons
