// The photographs of the travel and wildlife tip pages: real photos from the
// photo packages, cropped so that the subject stands clear of the slide's
// text (top left) and title banner (top right), and graded. Two of them add
// what the tip is about to a real photo with the camera model: car lights
// drawn into lines over a 20 s exposure, and snow falling through 1/30 s.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

using photo::Image;

// --- where the photos are ------------------------------------------------------------

constexpr const char* kGames = "usr/share/gcompris-qt/rcc/";

// A photo inside one of the educational games' resource archives.
std::string game(const std::string& archive, const std::string& file) {
  return std::string(kGames) + archive + ".rcc:gcompris/src/activities/" + archive + "/resource/" + file;
}
std::string wallpaper(const std::string& name) {
  return "usr/share/wallpapers/" + name + "/contents/images/2560x1600.jpg";
}
std::string paintTemplate(const std::string& name) { return "usr/share/tuxpaint/templates/" + name + ".jpg"; }

// --- framing and grading ---------------------------------------------------------------

struct Source {
  std::string file;     // under the photo folder
  double cx, cy, zoom;  // crop centre (shares of the photo) and share of the largest crop
  double exposure = 1.0;
  double saturation = 1.0;
  double vignette = 0.15;
  bool mirrored = false;  // the subject moved to the other side, clear of the slide's text
};

// The crop of the photo with the picture's aspect ratio, in pixels of the
// picture at its scale, turned round if asked.
Image framed(const Source& s, double w, double h) {
  Image out = photo::framed(s.file, w, h, s.cx, s.cy, s.zoom);
  if (s.mirrored) {
    for (int row = 0; row < out.height; ++row) {
      for (int col = 0; col < out.width / 2; ++col) {
        std::swap_ranges(out.at(col, row), out.at(col, row) + 4, out.at(out.width - 1 - col, row));
      }
    }
  }
  return out;
}

void develop(cairo_t* cr, const Image& image, const Source& s, double w, double h) {
  photo::Development dev;
  dev.exposure = s.exposure;
  dev.saturation = s.saturation;
  dev.vignette = s.vignette;
  photo::present(cr, image, w, h, dev);
}

DrawFunction photoOf(Source s) {
  return [=](cairo_t* cr, double w, double h) { develop(cr, framed(s, w, h), s, w, h); };
}

void add(Image& a, const Image& b, float gain = 1) {
  for (std::size_t i = 0; i < a.px.size(); ++i) {
    a.px[i] += gain * b.px[i];
  }
}

// --- light trails ------------------------------------------------------------------------

// The bridge at the blue hour, 20 s at f/11 and ISO 100. Over 20 s every car
// crossing the deck leaves the line of its lamps, and no car is left to see:
// a lamp moving at speed v draws a line whose brightness per unit of length is
// its power divided by v, so the lines of all the cars add up along the lanes.
// Head lamps are white, tail lamps red; the deck runs along the given line.
const Source kBridgeAtNight{game("details", "image/TowerBridgeLondon_background.webp"), 0.5, 0.5, 1.0, 1.05};

void drawLightTrails(cairo_t* cr, double w, double h) {
  Image image = framed(kBridgeAtNight, w, h);
  // The crop keeps the photo's full height; the deck lies at 73 % of it, a
  // little lower at the sides.
  const double deckY = 0.728 * h;
  Image lamps = photo::drawLayer(image.width, image.height, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    const auto lane = [&](double offset, double width, Color color) {
      cairo_move_to(c, -10, deckY + offset + 3);
      cairo_curve_to(c, w * 0.3, deckY + offset - 1, w * 0.7, deckY + offset - 1, w + 10, deckY + offset + 3);
      setColor(c, color);
      cairo_set_line_width(c, width);
      cairo_stroke(c);
    };
    // Twenty seconds of traffic: many cars on the same lanes, each a little
    // off the lane's middle.
    Random rnd(611);
    for (int car = 0; car < 14; ++car) {
      lane(rnd.uniform(-3.6, -2.2), 1.2, hex(0xff2a18, 0.5));  // away: tail lamps
      lane(rnd.uniform(0.4, 1.8), 1.2, hex(0xfff2dc, 0.45));   // towards the camera: head lamps
    }
  });
  Image glow = lamps;
  photo::blur(glow, 3 * kPixelScale);
  add(image, glow, 1.4);
  add(image, lamps, 1.6);
  develop(cr, image, kBridgeAtNight, w, h);
}

// --- falling snow --------------------------------------------------------------------------

// Snow falling before a dark forest at 1/30 s. A flake falls at about 1 m/s;
// at 1/30 s it moves 3.3 cm, which a 35 mm lens on a 36 mm frame draws, for a
// flake d metres away, 35 / d mm x 3.3 cm / 36 mm of the picture's width:
// about 1.1 % of it at 3 m (a streak of 12 units), a third of that at 9 m.
// A flake of 8 mm is drawn to the same scale; the lens is focused at 6 m, so
// the nearest flakes are out of focus and soft.
const Source kForest{wallpaper("Path"), 0.5, 0.55, 1.0, 1.05, 0.8, 0.2};

void drawFallingSnow(cairo_t* cr, double w, double h) {
  Image image = framed(kForest, w, h);
  // A winter light: the greens cooled and dimmed under the snow cloud.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      float* p = image.at(x, y);
      const float grey = 0.3f * p[0] + 0.55f * p[1] + 0.15f * p[2];
      p[0] = 0.35f * grey + 0.55f * p[0];
      p[1] = 0.35f * grey + 0.5f * p[1];
      p[2] = 0.5f * grey + 0.55f * p[2];
    }
  }
  constexpr double kFall = 1.0, kShutter = 1.0 / 30, kFlake = 0.008, kFocal = 35, kFrame = 36;
  // Metres at `distance` as units of the picture.
  const auto onFrame = [&](double distance, double metres) {
    return kFocal / distance * metres / kFrame * w;
  };
  struct Band {
    double near, far;
    int count;
    double blur;  // units
  };
  for (const Band& band : {Band{6, 15, 1800, 0.0}, Band{2.5, 6, 450, 0.6}, Band{1.0, 2.5, 60, 3.0}}) {
    Image flakes = photo::drawLayer(image.width, image.height, [&](cairo_t* c) {
      cairo_scale(c, kPixelScale, kPixelScale);
      Random rnd(static_cast<std::uint32_t>(band.count));
      for (int i = 0; i < band.count; ++i) {
        const double d = rnd.uniform(band.near, band.far);
        const double x = rnd.uniform(-20, w + 20), y = rnd.uniform(-20, h + 20);
        const double length = onFrame(d, kFall * kShutter);
        const double drift = rnd.uniform(-0.2, 0.6) * length;  // flakes sway in a light wind
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + drift, y + length);
        setColor(c, hex(0xffffff, 0.85));
        cairo_set_line_width(c, std::max(0.6, onFrame(d, kFlake * rnd.uniform(0.6, 1.4))));
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(c);
      }
    });
    if (band.blur > 0) {
      photo::blur(flakes, band.blur * kPixelScale);
    }
    add(image, flakes, band.blur > 2 ? 1.4f : 0.9f);
  }
  develop(cr, image, kForest, w, h);
}

// --- the table -------------------------------------------------------------------------------

std::vector<Picture> pictures() {
  return {
      // A fort on the coast seen from the air at an angle.
      {"images/aeriel.jpg", 1140, 722,
       photoOf({game("explore_monuments", "usa/castillodeSanMarcos.webp"), 0.5, 0.5, 1.0, 1.05})},
      {"images/land.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", 0.5, 0.5, 1.0})},
      {"images/land2.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg", 0.5, 0.45, 1.0})},
      {"images/land3.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg", 0.4, 0.5, 1.0, 1.0, 1.0, 0.15,
                true})},
      // A harbour skyline at night from a high point.
      {"images/city1.jpg", 1140, 722,
       photoOf({game("details", "image/OperaSidney_background.webp"), 0.5, 0.5, 1.0, 1.1})},
      {"images/city2.jpg", 1140, 722, drawLightTrails},
      // A suspension bridge's lights doubled in the river and the wet bank.
      {"images/city3.jpg", 1140, 722,
       photoOf({"usr/share/palapeli/collection/cincinnati-bridge.jpg", 0.5, 0.6, 1.0})},
      // The mausoleum framed from the top of the photo, low in the picture, so
      // that its dome stands clear of the slide's narrow text column.
      {"images/taj.jpg", 1140, 722,
       photoOf({game("explore_monuments", "wonders/tajMahal.webp"), 0.5, 0.0, 1.0})},
      // A memorial floodlit at the blue hour.
      {"images/london.jpg", 1140, 722,
       photoOf({game("explore_monuments", "usa/lincolnMemorial.webp"), 0.5, 0.5, 1.0})},
      // A temple, a holy place where photographing may be forbidden, framed so
      // that it stands below the slide's text.
      {"images/cult1.jpg", 1140, 722,
       photoOf({game("explore_monuments", "india/goldenTemple.webp"), 0.4, 0.4, 0.8})},
      // A summer festival at night: lanterns and drums.
      {"images/cult2.jpg", 1140, 722,
       photoOf({game("explore_world_music", "music/japan.webp"), 0.5, 0.5, 1.0})},
      {"images/cult3.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/Picture_0B_by_freespace.jpg", 0.5, 0.5, 1.0})},
      {"images/sea3.jpg", 1140, 722, photoOf({"usr/share/backgrounds/mate/nature/Dune.jpg", 0.5, 0.5, 1.0})},
      // A crab on bright sand by the sea.
      {"images/sea1.jpg", 1140, 722, photoOf({game("erase", "crab.webp"), 0.45, 0.45, 0.9})},
      // A wave breaking, its spray frozen.
      {"images/sea2.jpg", 1140, 722, photoOf({paintTemplate("ocean_waves"), 0.5, 0.5, 1.0})},
      {"images/sun1.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg", 0.5, 0.5, 1.0})},
      // Rowing boats on a lake shore under a sunset's lit clouds.
      {"images/sun2.jpg", 1140, 722, photoOf({wallpaper("EveningGlow"), 0.62, 0.35, 0.62})},
      // A polar bear on snow.
      {"images/snow1.jpg", 1140, 722,
       photoOf({game("explore_world_animals", "animals/polar_bear.webp"), 0.5, 0.5, 1.0})},
      {"images/snow2.jpg", 1140, 722, drawFallingSnow},
      // A cheetah lying in the grass, seen at its eye level; turned round, so
      // that its face is at the left, clear of the title banner, with the
      // slide's text between the two.
      {"images/wild1.jpg", 1140, 722, photoOf({game("erase", "cheetah.webp"), 0.0, 0.5, 1.0, 1.0, 1.0, 0.15, true})},
      // A flock small in a wide pasture under a big sky.
      {"images/wild2.jpg", 1140, 722, photoOf({paintTemplate("sheep"), 0.5, 0.5, 1.0})},
      {"images/bird2.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg", 0.35, 0.5, 0.8})},
      // White swans and their cygnets in sunshine on dark water, framed close
      // from the top so that the swan's head stands below the title banner and
      // right of the text.
      {"images/bird1.jpg", 1140, 722, photoOf({game("erase", "swans.webp"), 0.665, 0.0, 0.62})},
      {"images/pet1.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg", 0.45, 0.36, 1.0})},
      // Jellyfish in a lit tank.
      {"images/aqrm1.jpg", 1140, 722, photoOf({paintTemplate("jellyfish"), 0.5, 0.5, 1.0})},
      {"images/insect2.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/mate/nature/LadyBird.jpg", 0.5, 0.5, 1.0})},
      {"images/insect1.jpg", 1140, 722,
       photoOf({"usr/share/backgrounds/Dragonfly_by_Bolly.jpg", 0.6, 0.33, 0.55})},
  };
}

const GroupRegistration registration{Group{"tipplaces", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
