/*
 * Builds the camera model's scene from a JSON description and the pictures it names, level by
 * level and layer by layer. The result is all or nothing: a missing file, a bad field, an
 * unreadable picture or a cancelled load gives null, never a partial scene.
 */
#include "camera_source.h"

#include <fstream>

#include "picture_decode.h"
#include "value.h"

namespace lumenary::scenes::camera {

using namespace photomodel::live;

std::shared_ptr<const SceneSource> loadScene(const std::string& resourceDir, const std::atomic<bool>* cancel) {
  std::ifstream in(resourceDir + "/camera/scene.json");
  if (!in) return nullptr;
  // With exceptions turned off, broken JSON yields a value that is not an object, which the next
  // check rejects.
  const Value description = Value::parse(in, nullptr, false);
  if (!description.is_object()) return nullptr;
  try {
    auto scene = std::make_shared<SceneSource>();
    scene->width = description.at("width").get<int>();
    scene->height = description.at("height").get<int>();
    scene->eyeHeightM = description.at("eyeHeightM").get<double>();
    scene->horizonY = description.at("horizonY").get<double>();
    scene->movingSpeedMps = description.at("movingSpeedMps").get<double>();
    for (const Value& lv : description.at("levels")) {
      SourceLevel level;
      level.focalMm = lv.at("focalMm").get<double>();
      for (const Value& l : lv.at("layers")) {
        // Asked before each picture, so a cancelled load finishes at most the one in hand. The
        // flag guards no other data, so relaxed order is enough.
        if (cancel && cancel->load(std::memory_order_relaxed)) return nullptr;
        SourceLayer layer;
        std::optional<engine::DecodedPicture> picture =
            engine::decodePicture(resourceDir + "/" + l.at("file").get<std::string>());
        if (!picture) return nullptr;
        layer.x = l.at("x").get<int>();
        layer.y = l.at("y").get<int>();
        // The size comes from the decoded picture, so it matches the pixels.
        layer.width = picture->width;
        layer.height = picture->height;
        layer.argb = std::move(picture->pixels);
        layer.depthM = l.at("depthM").get<double>();
        const std::string kind = l.at("kind").get<std::string>();
        // An unknown kind counts as plain and does not fail the load.
        layer.kind = kind == "ground"   ? LayerKind::Ground
                     : kind == "moving" ? LayerKind::Moving
                                        : LayerKind::Plain;
        for (const Value& g : l.at("lights")) {
          layer.lights.push_back({g.at(0).get<double>(),
                                  g.at(1).get<double>(),
                                  g.at(2).get<double>(),
                                  {g.at(3).get<float>(), g.at(4).get<float>(), g.at(5).get<float>()}});
        }
        level.layers.push_back(std::move(layer));
      }
      scene->levels.push_back(std::move(level));
    }
    if (scene->levels.empty()) return nullptr;
    return scene;
  } catch (const Value::exception&) {
    // Reached when a key is absent or has the wrong type.
    return nullptr;
  }
}

}  // namespace lumenary::scenes::camera
