// The EV charts: one of three charts at a time over a common background.
#include <array>

#include "evtools_parts.h"
#include "navigation/screen_parts.h"
#include "settings.h"

namespace lumenary::scenes::tools {

using namespace engine;

namespace {

// One chart picture with its size and the place of its top left corner on the view.
struct Chart {
  const char* file;
  float width, height, left, top;
};

// The order fixes the segment numbers: the entry at index i belongs to segment i + 1, so the
// second picture answers segment 2.
const std::array<Chart, 3> kCharts{{{"images/evc1.png", 873, 437, 50, 158},
                                    {"images/evc2.png", 792, 284, 86, 209},
                                    {"images/evc3.png", 707, 494, 137, 137}}};
constexpr int kChartCount = static_cast<int>(kCharts.size());
// These two follow the last chart by hand. Another entry in kCharts raises kChartCount but not
// these, and the labels in create must keep the same order.
constexpr int kTableSegment = 4;
constexpr int kHomeSegment = 5;

class EvChart : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    app::Settings& s = app::settings();
    // The corrected choice is written back, so a remembered 0 or 4 becomes 1 before it picks a
    // chart and a default segment.
    s.lastChart = validChoice(s.lastChart, kChartCount);
    navigation::addBackground(view, "images/evchart.jpg");

    std::array<ImageObject*, kCharts.size()> charts{};
    for (size_t i = 0; i < kCharts.size(); ++i) {
      const Chart& c = kCharts[i];
      charts[i] = view.add<ImageObject>(c.file, c.width, c.height);
      charts[i]->setPosition(c.left, c.top);
    }
    // The pointer array is captured by value because it is local to create, while the bar calls
    // this later. Segment 2 shows index 1 and hides the others.
    auto showChart = [charts](int segment) {
      for (size_t i = 0; i < charts.size(); ++i) charts[i]->visible = static_cast<int>(i) + 1 == segment;
    };
    showChart(s.lastChart);

    addChoiceBar(view, 150,
                 {s.text("common", 36), s.text("common", 37), s.text("common", 38), s.text("common", 13),
                  s.text("common", 6)},
                 s.lastChart, [&engine, showChart](int segment) {
                   if (segment == kHomeSegment) {
                     engine.scenes().gotoScene("startscreen");
                   } else if (segment == kTableSegment) {
                     engine.scenes().gotoScene("evtable");
                   } else {
                     showChart(segment);
                     // Only chart segments get this far, so the numbers of the table and home
                     // segments are never remembered as a chart.
                     app::settings().lastChart = segment;
                   }
                 });
  }

  bool key(Engine& engine, const KeyEvent& key) override { return backKeySlidesToStartScreen(engine, key); }
};

}  // namespace

void registerEvChart(SceneManager& scenes) {
  scenes.registerScene("evchart", [] { return std::make_unique<EvChart>(); });
}

}  // namespace lumenary::scenes::tools
