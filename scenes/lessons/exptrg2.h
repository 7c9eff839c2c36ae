// The exposure triangle demonstration: shutter speed, aperture and ISO are
// changed in whole stops with three steppers, a 4-stop ND filter is switched
// on and off, and the scene shows how many stops the result lies over or
// under the metered exposure of 1/30 s, f8 and ISO 400.
#pragma once

#include <array>
#include <string>

#include "scene.h"

namespace lumenary::engine {
class ImageObject;
class OnOffSwitch;
class Stepper;
class TextObject;
}  // namespace lumenary::engine

namespace lumenary::scenes::lessons {

// The steppers' lists, in their order: plus moves to the next entry.
inline constexpr std::array<const char*, 17> kShutterSpeeds{
    "30",   "16",   "8",    "4",     "2",     "1",     "1/2",    "1/4",   "1/8",
    "1/15", "1/30", "1/60", "1/125", "1/250", "1/500", "1/1000", "1/2000"};
inline constexpr std::array<const char*, 5> kApertures{"f5.6", "f8", "f11", "f16", "f22"};
inline constexpr std::array<const char*, 7> kIsoValues{"100", "200", "400", "800", "1600", "3200", "6400"};

inline constexpr int kFilterStops = 4;

// Positions in the lists, from 1, and the filter's share in stops (0 or -4).
struct ExposureSetting {
  int shutter = 11;  // 1/30
  int aperture = 2;  // f8
  int iso = 3;       // 400
  int filter = 0;
  bool operator==(const ExposureSetting&) const = default;
};

// Stops over (positive) or under (negative) the metered setting.
int exposureOffset(const ExposureSetting& setting);
// "0", or the number with its sign: "-3", "+2".
std::string offsetText(int offset);
std::string verdictText(int offset);

class ExposureTriangleScene : public engine::Scene {
 public:
  void create(engine::Engine& engine, engine::Group& view, const Value& params) override;
  const ExposureSetting& setting() const { return setting_; }

 private:
  // One corner of the triangle: its list, its lamp column and its controls.
  struct Corner {
    const char* const* entries = nullptr;
    int count = 0;
    float lampX = 0, firstLampY = 0, lampStep = 0, lampH = 0;
    engine::ImageObject* litLamp = nullptr;
    engine::TextObject* value = nullptr;
    engine::Stepper* stepper = nullptr;
  };
  enum CornerId { Shutter, Aperture, Iso };

  int& positionOf(CornerId id);
  void buildLamps(engine::Group& view, CornerId id, const char* unlitFile);
  void step(CornerId id, bool up);
  void showCorner(CornerId id);
  void showOffset();
  void reset();

  ExposureSetting setting_;
  std::array<Corner, 3> corners_;
  engine::TextObject* offset_ = nullptr;
  engine::TextObject* verdict_ = nullptr;
  engine::OnOffSwitch* filterSwitch_ = nullptr;
  engine::Engine* engine_ = nullptr;
};

}  // namespace lumenary::scenes::lessons
