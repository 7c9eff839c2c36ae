// The EV table: the background shows the table at ISO 100; for a faster ISO
// its column picture is laid exactly over the table's EV column.
#include <array>

#include "evtools_parts.h"
#include "navigation/screen_parts.h"
#include "settings.h"

namespace lumenary::scenes::tools {

using namespace engine;

namespace {

constexpr int kIsoSegments = 6;
constexpr int kChartSegment = 7;
constexpr int kHomeSegment = 8;

// Column pictures for segments 2 to 6; segment 1 is the background alone.
const std::array<const char*, kIsoSegments - 1> kColumns{"images/iso200.png", "images/iso400.png",
                                                         "images/iso800.png", "images/iso1600.png",
                                                         "images/iso3200.png"};

class EvTable : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    app::Settings& s = app::settings();
    s.lastISO = validChoice(s.lastISO, kIsoSegments);
    navigation::addBackground(view, "images/evtable.png");

    // The table's EV column sits at a fixed place of the centred background,
    // so the columns go there too, whatever the letterbox margins.
    std::array<ImageObject*, kColumns.size()> columns{};
    for (size_t i = 0; i < kColumns.size(); ++i) {
      columns[i] = view.add<ImageObject>(kColumns[i], 78, 554);
      columns[i]->setPosition(46, 80);
    }
    auto showColumnFor = [columns](int segment) {
      for (size_t i = 0; i < columns.size(); ++i) columns[i]->visible = static_cast<int>(i) + 2 == segment;
    };
    showColumnFor(s.lastISO);

    addChoiceBar(view, 80,
                 {"ISO 100", "ISO 200", "ISO 400", "ISO 800", "ISO 1600", "ISO 3200", s.text("common", 14),
                  s.text("common", 6)},
                 s.lastISO, [&engine, showColumnFor](int segment) {
                   if (segment == kHomeSegment) {
                     engine.scenes().gotoScene("startscreen");
                   } else if (segment == kChartSegment) {
                     engine.scenes().gotoScene("evchart");
                   } else {
                     showColumnFor(segment);
                     app::settings().lastISO = segment;
                   }
                 });
  }

  bool key(Engine& engine, const KeyEvent& key) override { return backKeySlidesToStartScreen(engine, key); }
};

}  // namespace

void registerEvTable(SceneManager& scenes) {
  scenes.registerScene("evtable", [] { return std::make_unique<EvTable>(); });
}

}  // namespace lumenary::scenes::tools
