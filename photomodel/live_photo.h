// The live camera's photo: a scene made of layers at known distances (drawn
// sharp by the artwork generator, once per range of focal lengths), taken
// through the settings of live_camera.h. Each layer is resampled for the
// focal length, blurred by its blur circle and the diffraction spot, the
// moving layer smeared over the distance it travels while the shutter is
// open, and the whole exposed by the meter's offset, clipped where the
// sensor saturates, with the noise of a sensor at the ISO's gain.
//
// Stages are cached: a new shutter speed redoes only the smear and the
// development, a new ISO only the development, a new focal length
// everything. A preview at half the size serves while a finger drags.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "linear_image.h"
#include "live_camera.h"
#include "luminance.h"

namespace lumenary::photomodel::live {

enum class LayerKind {
  Plain,   // everything at one distance
  Ground,  // a level surface below the lens: the distance grows towards the horizon row
  Moving,  // moves sideways at the scene's speed while the shutter is open
};

struct PointLight {
  double x = 0, y = 0;  // source pixels
  double sizePx = 0;    // the glint's own size
  Rgb energy;           // summed over the pixels it covers, in source pixels
};

struct SourceLayer {
  int x = 0, y = 0, width = 0, height = 0;  // place in the level's picture
  std::vector<std::uint32_t> argb;          // 8-bit sRGB, straight alpha
  double depthM = 1;                        // Plain and Moving; the far edge for Ground
  LayerKind kind = LayerKind::Plain;
  std::vector<PointLight> lights;
};

// The scene drawn with a lens of focalMm, far layers first.
struct SourceLevel {
  double focalMm = 18;
  std::vector<SourceLayer> layers;
};

struct SceneSource {
  int width = 1200, height = 800;  // pixels of every level's picture (the whole sensor)
  double eyeHeightM = 0.22;        // the lens above the ground layer
  double horizonY = 0.5;           // the lens axis, as a share of the height
  double movingSpeedMps = 2.0;
  std::vector<SourceLevel> levels;  // by rising focal length; the first at kMinFocalMm
};

struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // opaque 0xAARRGGBB
  Histogram histogram{};
};

class PhotoRenderer {
 public:
  // The photo is width by height pixels; a preview is half of each.
  PhotoRenderer(std::shared_ptr<const SceneSource> scene, int width, int height);
  ~PhotoRenderer();
  PhotoRenderer(const PhotoRenderer&) = delete;
  PhotoRenderer& operator=(const PhotoRenderer&) = delete;

  const Frame& render(const Settings& settings, bool preview);

  // What the photo shows, for the learner and the tests: the distance of the
  // nearest opaque layer at a point of the photo (0 to 1 across and down),
  // or nothing where only sky is.
  std::optional<double> depthAt(const Settings& settings, double u, double v) const;

  // The blur a point at distanceM gets, as a standard deviation in photo
  // pixels of a photo widthPx across (the defocus disc and diffraction).
  static double blurSigmaPx(const Settings& settings, double distanceM, int widthPx);
  // How far, in photo pixels, the moving layer travels while the shutter is
  // open: speed x time, projected at its distance.
  static double motionSmearPx(const Settings& settings, double speedMps, double distanceM, int widthPx);

  struct LinearLayer;

 private:
  struct Pipeline;
  std::shared_ptr<const SceneSource> scene_;
  int width_, height_;
  std::unique_ptr<Pipeline> full_, preview_;
  const SourceLevel* linearLevel_ = nullptr;
  std::vector<LinearLayer> linear_;
};

// Brightness the sensor records at a pixel of linear scene value v (1 the
// meter's grey of 0.18 x 1/0.18): gain is 2^offset. Exposed for the tests.
// The tone curve's clipping point, in linear units after the gain.
inline constexpr double kSensorSaturation = 1.4;
// Standard deviation of the recorded value v at an ISO speed: photon noise
// of the electrons collected and the read noise, amplified by the gain.
double sensorNoise(double v, double iso);

}  // namespace lumenary::photomodel::live
