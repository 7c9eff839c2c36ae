// Several rays a pixel, traced in full only where neighbouring pixels
// differ: wherever it matters the result is that of tracing every ray.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "raymarch.h"

using namespace lumenary::artwork;
using namespace lumenary::artwork::raymarch;

namespace {

constexpr int kSize = 24;

using Scene = std::function<RaySample(double x, double y)>;

// Every pixel of a kSize square through supersample, or with all its rays.
std::vector<PixelSamples> traced(const Scene& scene, int grid, bool everyRay) {
  std::vector<PixelSamples> out(kSize * kSize);
  const auto put = [&](int px, int py, const PixelSamples& s) { out[py * kSize + px] = s; };
  if (everyRay) {
    for (int py = 0; py < kSize; ++py)
      for (int px = 0; px < kSize; ++px) {
        PixelSamples s;
        for (int k = 0; k < grid * grid; ++k) {
          const RaySample r = scene(px + (k % grid + 0.5) / grid, py + (k / grid + 0.5) / grid);
          s.sum = s.sum + r.colour;
          if (r.hit) {
            ++s.hits;
            s.nearest = std::min(s.nearest, r.depth);
          }
        }
        put(px, py, s);
      }
  } else {
    supersample(0, 0, kSize, kSize, grid, scene, put);
  }
  return out;
}

TEST(Supersample, MatchesTracingEveryRay) {
  struct Case {
    std::string name;
    Scene scene;
    int grid;
  };
  const std::vector<Case> cases = {
      // A smooth ramp of light over a slanted wall: the in-between values are
      // the rays' own.
      {"ramp",
       [](double x, double y) {
         return RaySample{Vec3{0.2, 0.3, 0.1} * (1 + 0.01 * x + 0.005 * y), 3 + 0.01 * y, true};
       },
       2},
      {"ramp, 3 x 3",
       [](double x, double) {
         return RaySample{Vec3{0.5, 0.5, 0.5} * (1 + 0.008 * x), 2, true};
       },
       3},
      // A disc against nothing: its rim is traced ray by ray, so its
      // coverage is exact.
      {"disc",
       [](double x, double y) {
         return std::hypot(x - 11.3, y - 12.6) < 7.2 ? RaySample{{0.8, 0.4, 0.2}, 5, true} : RaySample{};
       },
       2},
      // Two surfaces of the same colour at different depths.
      {"depth step",
       [](double x, double) {
         return RaySample{{0.4, 0.4, 0.4}, x < 9.4 ? 2.0 : 6.0, true};
       },
       2},
      // A checker of strong texture.
      {"checker",
       [](double x, double y) {
         const bool dark =
             (static_cast<int>(std::floor(x * 0.7)) + static_cast<int>(std::floor(y * 0.7))) % 2 != 0;
         return RaySample{dark ? Vec3{0.05, 0.05, 0.05} : Vec3{0.9, 0.9, 0.9}, 4, true};
       },
       2},
  };
  for (const Case& c : cases) {
    const auto fast = traced(c.scene, c.grid, false), full = traced(c.scene, c.grid, true);
    for (int i = 0; i < kSize * kSize; ++i) {
      const std::string where =
          c.name + " at " + std::to_string(i % kSize) + ", " + std::to_string(i / kSize);
      ASSERT_EQ(fast[i].hits, full[i].hits) << where;
      EXPECT_NEAR(fast[i].sum.x, full[i].sum.x, 1e-9) << where;
      EXPECT_NEAR(fast[i].sum.y, full[i].sum.y, 1e-9) << where;
      EXPECT_NEAR(fast[i].sum.z, full[i].sum.z, 1e-9) << where;
      if (full[i].hits > 0) {
        EXPECT_NEAR(fast[i].nearest, full[i].nearest, 1e-9) << where;
      }
    }
  }
}

}  // namespace
