// The scene of the live camera: the garden drawn sharp, layer by layer, once
// for each range of focal lengths, with a description of every layer's place
// and distance. The app blurs, smears and exposes the layers itself
// (photomodel/live_photo.h), so what it shows is what this camera model says
// the settings do.
#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "encode.h"
#include "garden.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

using photo::Image;

// Each level is drawn at twice the photo's width of 600 pixels, so it serves
// focal lengths from its own up to twice it without enlarging.
constexpr int kWidth = 1200, kHeight = 800;
constexpr std::array<int, 4> kLevels{18, 36, 72, 144};
constexpr double kBallSpeed = 2.0;  // metres a second
constexpr int kLayerCount = 8;      // sky and trees, hedge, table, ball, four pots

garden::Shot shotAt(int focalMm) {
  garden::Shot shot;
  shot.camera = {static_cast<double>(focalMm), 24, 1.5, 8};
  shot.width = kWidth;
  shot.height = kHeight;
  shot.sensorHeightMm = 16;
  shot.pots = {{0.0, 1.5, 1.0, garden::Plant::Geranium},
               {-0.42, 2.7, 1.0, garden::Plant::Lavender},
               {0.62, 3.5, 1.0, garden::Plant::Daisies},
               {-0.24, 0.72, 1.0, garden::Plant::Daisies}};
  return shot;
}

std::string fileOf(int focal, int index) {
  return "camera/f" + std::to_string(focal) + "_" + std::to_string(index) + (index == 0 ? ".jpg" : ".png");
}

struct Level {
  nlohmann::json description;
  std::vector<std::vector<std::uint8_t>> files;
};

const Level& level(int focal) {
  static std::map<int, Level> made;
  if (auto it = made.find(focal); it != made.end()) return it->second;
  Level out;
  out.description["focalMm"] = focal;
  out.description["layers"] = nlohmann::json::array();
  const auto layers = garden::sharpLayers(shotAt(focal), garden::Ball{});
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const garden::SharpLayer& layer = layers[i];
    const Image& im = layer.image;
    // The layer's bounding box, so that small layers stay small.
    int x0 = im.width, y0 = im.height, x1 = -1, y1 = -1;
    for (int y = 0; y < im.height; ++y) {
      for (int x = 0; x < im.width; ++x) {
        if (im.at(x, y)[3] >= 0.5f / 255.0f) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
      }
    }
    if (x1 < x0) x0 = y0 = x1 = y1 = 0;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    SurfacePtr surface = makeSurface(w, h);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const float* p = im.at(x0 + x, y0 + y);
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        std::uint32_t word = 0;
        if (a > 0) {
          const auto a8 = static_cast<std::uint32_t>(std::lround(a * 255.0f));
          word = a8 << 24;
          for (int c = 0; c < 3; ++c) {
            const float straight = photo::toSrgb(p[c] / a);
            word |= static_cast<std::uint32_t>(std::lround(straight * static_cast<float>(a8)))
                    << (16 - 8 * c);
          }
        }
        row[x] = word;
      }
    }
    cairo_surface_mark_dirty(surface.get());
    out.files.push_back(i == 0 ? encodeJpeg(surface.get(), 88) : encodePng(surface.get()));
    nlohmann::json entry{{"file", fileOf(focal, static_cast<int>(i))},
                         {"x", x0},
                         {"y", y0},
                         {"depthM", layer.depthM},
                         {"kind", layer.kind == garden::LayerKind::Ground   ? "ground"
                                  : layer.kind == garden::LayerKind::Moving ? "moving"
                                                                            : "plain"}};
    nlohmann::json lights = nlohmann::json::array();
    for (const garden::Glint& g : layer.glints) {
      lights.push_back({std::lround(g.x * 10) / 10.0, std::lround(g.y * 10) / 10.0,
                        std::lround(g.sizePx * 10) / 10.0, g.energy.r, g.energy.g, g.energy.b});
    }
    entry["lights"] = lights;
    out.description["layers"].push_back(entry);
  }
  return made.emplace(focal, std::move(out)).first->second;
}

std::vector<std::uint8_t> description() {
  nlohmann::json scene{{"width", kWidth},
                       {"height", kHeight},
                       {"eyeHeightM", 0.22},
                       {"horizonY", 0.5},
                       {"movingSpeedMps", kBallSpeed}};
  scene["levels"] = nlohmann::json::array();
  for (int focal : kLevels) scene["levels"].push_back(level(focal).description);
  const std::string text = scene.dump(1);
  return {text.begin(), text.end()};
}

Group liveCameraGroup() {
  Group group{"livecamera", {}};
  group.files.push_back({"camera/scene.json", description});
  for (int focal : kLevels) {
    for (int i = 0; i < kLayerCount; ++i) {
      group.files.push_back(
          {fileOf(focal, i), [focal, i] { return level(focal).files.at(static_cast<std::size_t>(i)); }});
    }
  }
  return group;
}

const GroupRegistration registration{liveCameraGroup()};

}  // namespace
}  // namespace lumenary::artwork
