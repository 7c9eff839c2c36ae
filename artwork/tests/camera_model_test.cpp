// The camera model behind the rendered photos: blur circles by the thin-lens
// formula, and equal exposure across the aperture demonstration's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "garden.h"
#include "photo.h"
#include "portrait.h"

namespace {

using lumenary::artwork::photo::blurCircleMm;
using lumenary::artwork::photo::Camera;
using lumenary::artwork::photo::exactFNumber;
using lumenary::artwork::photo::exactSeconds;
using lumenary::artwork::photo::exposureValue;

TEST(CameraModel, BlurCircleFollowsTheThinLensFormula) {
  struct Case {
    double focalMm, focusM, fNumber, distanceM, expectedMm;
  };
  // c = (f / N) * |d - s| / d * f / (s - f), worked by hand.
  const Case cases[] = {
      {50, 1.0, 2, 1.0, 0.0},      // in focus
      {50, 1.0, 2, 2.0, 0.6579},   // 25 * 0.5 * 50 / 950
      {50, 1.0, 22, 2.0, 0.0598},  // eleven times smaller at f/22
      {50, 1.0, 2, 1e9, 1.3158},   // infinity: 25 * 50 / 950
      {50, 1.0, 2, 0.5, 1.3158},   // as far in front as infinity is behind
      {35, 1.4, 2, 3.3, 0.2584},   // 17.5 * (1.9 / 3.3) * 35 / 1365
      {100, 3.0, 4, 6.0, 0.4310},  // 25 * 0.5 * 100 / 2900
  };
  for (const Case& c : cases) {
    const Camera camera{c.focalMm, 36, c.focusM, c.fNumber};
    EXPECT_NEAR(blurCircleMm(camera, c.distanceM), c.expectedMm, 5e-4)
        << c.focalMm << " mm f/" << c.fNumber << " focused at " << c.focusM << " m, point at " << c.distanceM
        << " m";
  }
}

TEST(CameraModel, BlurShrinksInProportionToTheFNumber) {
  const Camera wide{50, 36, 1.0, 2};
  const Camera narrow{50, 36, 1.0, 16};
  EXPECT_NEAR(blurCircleMm(wide, 5.0) / blurCircleMm(narrow, 5.0), 8.0, 1e-9);
}

TEST(CameraModel, TheFourViewfinderSettingsExposeAlike) {
  struct Setting {
    double fNumber, seconds;
  };
  // The tabs of the aperture demonstration, as the camera marks them.
  const Setting tabs[] = {{2, 1.0 / 4000}, {5.6, 1.0 / 500}, {11, 1.0 / 125}, {22, 1.0 / 30}};
  const double reference = exposureValue(exactFNumber(2), exactSeconds(1.0 / 4000));
  EXPECT_DOUBLE_EQ(reference, 14.0);
  for (const Setting& s : tabs) {
    // The exact values behind the markings give exactly the same exposure...
    EXPECT_NEAR(exposureValue(exactFNumber(s.fNumber), exactSeconds(s.seconds)), reference, 1e-9)
        << "f/" << s.fNumber << " at 1/" << 1 / s.seconds;
    // ...and the marked values agree within the camera's 1/3-stop rounding.
    EXPECT_NEAR(exposureValue(s.fNumber, s.seconds), reference, 1.0 / 3) << "f/" << s.fNumber;
  }
}

TEST(CameraModel, MarkedValuesMapToTheirExactStops) {
  struct Case {
    double marked, exact;
  };
  const Case fNumbers[] = {
      {1.4, std::sqrt(2.0)},    {2, 2},   {2.8, 2 * std::sqrt(2.0)}, {5.6, 4 * std::sqrt(2.0)},
      {11, 8 * std::sqrt(2.0)}, {16, 16}, {22, 16 * std::sqrt(2.0)}};
  for (const Case& c : fNumbers) {
    EXPECT_NEAR(exactFNumber(c.marked), c.exact, 1e-9) << "f/" << c.marked;
  }
  const Case times[] = {{1.0 / 4000, 1.0 / 4096}, {1.0 / 500, 1.0 / 512}, {1.0 / 125, 1.0 / 128},
                        {1.0 / 30, 1.0 / 32},     {1.0 / 60, 1.0 / 64},   {1, 1}};
  for (const Case& c : times) {
    EXPECT_NEAR(exactSeconds(c.marked), c.exact, 1e-12) << "1/" << 1 / c.marked;
  }
}

}  // namespace

namespace {

namespace garden = lumenary::artwork::garden;

// The brightest point above the table and how much of its light its four
// neighbours keep: a highlight blurred as its depth blurs has a rounded top,
// where a sharp speck falls away within a pixel.
double neighbourShareOfBrightest(const garden::Shot& shot) {
  const lumenary::artwork::photo::Image image = garden::render(shot);
  const auto lum = [&](int x, int y) {
    const float* p = image.at(x, y);
    return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
  };
  const int rows = static_cast<int>(shot.height * shot.horizonY) - 4;
  int bx = 1, by = 1;
  for (int y = 1; y < rows; ++y)
    for (int x = 1; x + 1 < image.width; ++x)
      if (lum(x, y) > lum(bx, by)) {
        bx = x;
        by = y;
      }
  const double around = (lum(bx - 1, by) + lum(bx + 1, by) + lum(bx, by - 1) + lum(bx, by + 1)) / 4;
  return around / lum(bx, by);
}

TEST(CameraModel, HighlightsInTheBackgroundBlurLikeTheirDepth) {
  // The garden at the apertures and sizes of the lessons' photos: wide open
  // the glints behind become large discs, stopped down small soft spots, but
  // never one-pixel specks in a softened hedge.
  const struct {
    double fNumber;
    int width;
  } cases[] = {{2, 480}, {8, 480}, {8, 300}, {16, 480}};
  for (const auto& c : cases) {
    garden::Shot shot;
    shot.camera = {35, 36, 1.6, c.fNumber};
    shot.width = c.width;
    shot.height = c.width * 2 / 3;
    shot.pots = garden::lessonPots();
    shot.horizonY = 0.45;
    EXPECT_GT(neighbourShareOfBrightest(shot), 0.6) << "f/" << c.fNumber << " at " << c.width << " px";
  }
}

}  // namespace

namespace {

namespace portrait = lumenary::artwork::portrait;

// The sitter's light at a point of the face given in metres from the head's
// centre (x to the viewer's right, y up), seen from the front.
struct FaceProbe {
  lumenary::artwork::photo::Image image;
  portrait::Placement place;
  // Interpolated between the pixels round the point, so that mirrored points
  // read mirrored pixels.
  double at(double x, double y) const {
    const double u = place.x + x * place.pixelsPerMetre - 0.5, v = place.y - y * place.pixelsPerMetre - 0.5;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const double fu = u - i, fv = v - j;
    const auto luma = [&](int a, int b) {
      const float* p = image.at(a, b);
      return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    };
    return (luma(i, j) * (1 - fu) + luma(i + 1, j) * fu) * (1 - fv) +
           (luma(i, j + 1) * (1 - fu) + luma(i + 1, j + 1) * fu) * fv;
  }
  double alpha(double x, double y) const {
    return image.at(static_cast<int>(place.x + x * place.pixelsPerMetre),
                    static_cast<int>(place.y - y * place.pixelsPerMetre))[3];
  }
};

FaceProbe lit(const std::vector<portrait::Lamp>& lamps) {
  const portrait::Framing framing{240, 240, 0.5, 0.45, 0.5};
  return {portrait::render(portrait::Sitter{}, framing, lamps, {0.02f, 0.02f, 0.02f}),
          portrait::placement(framing)};
}

TEST(PortraitModel, TheSitterCastsShadowsOnItsOwnFace) {
  const lumenary::artwork::photo::Rgb white{1, 1, 1};
  // A hard light high and to the viewer's left: the nose's shadow falls on
  // the cheek beside and below it, which the light would otherwise reach
  // (it keeps well over a third of the lit side's light without shadows);
  // the same place on the left is lit.
  const FaceProbe left = lit({{{-0.55, 0.6, 0.55}, white, 0.01}});
  for (const auto& [x, y] : {std::pair{0.024, -0.048}, std::pair{0.018, -0.056}}) {
    EXPECT_LT(left.at(x, y), 0.15 * left.at(-x, y)) << x << ", " << y;
  }
  // The same light mirrored casts the mirrored shadow.
  const FaceProbe right = lit({{{0.55, 0.6, 0.55}, white, 0.01}});
  EXPECT_LT(right.at(-0.024, -0.048), 0.15 * right.at(0.024, -0.048));
  // A soft light from the camera lights both sides alike.
  const FaceProbe front = lit({{{0, 0.1, 1}, white, 0.3}});
  EXPECT_NEAR(front.at(0.022, -0.03) / front.at(-0.022, -0.03), 1.0, 0.1);
  // The sitter covers its head and leaves the sky beside it clear.
  EXPECT_EQ(front.alpha(0, 0), 1.0f);
  EXPECT_EQ(front.alpha(0.2, 0.1), 0.0f);
}

}  // namespace
