// The aperture lesson's photographs: the garden render through the camera at
// the four apertures of the viewfinder demonstration, the depth-of-field
// render and its two small examples, and the real photo of background blur.
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "garden.h"
#include "look.h"
#include "photo.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

using garden::Plant;
using garden::Pot;
using garden::Shot;

// The viewfinder demonstration: one scene, one focus distance, each aperture
// with the shutter speed the camera shows for it, so that every exposure is
// the same and only the depth of field changes.
struct Setting {
  const char* file;
  double fNumber;  // as marked on the camera
  double seconds;  // as marked
};
constexpr Setting kSettings[] = {
    {"images/f18.jpg", 2.0, 1.0 / 4000},
    {"images/f56.jpg", 5.6, 1.0 / 500},
    {"images/f11.jpg", 11, 1.0 / 125},
    {"images/f22.jpg", 22, 1.0 / 30},
};

Shot gardenShot(double markedF, double markedSeconds, int width, int height) {
  Shot shot;
  shot.camera = {50, 36, 1.0, photo::exactFNumber(markedF)};
  shot.shutterSeconds = photo::exactSeconds(markedSeconds);
  shot.width = width;
  shot.height = height;
  shot.pots = garden::lessonPots();
  shot.horizonY = 0.44;
  return shot;
}

DrawFunction viewfinderPhoto(Setting setting) {
  return [=](cairo_t* cr, double w, double h) {
    const Shot shot = gardenShot(setting.fNumber, setting.seconds, static_cast<int>(w * kPixelScale),
                                 static_cast<int>(h * kPixelScale));
    photo::present(cr, garden::render(shot), w, h, garden::development(shot));
  };
}

// A row of pots along the table, focused on the second: the ones in front
// and behind soften with their distance from it.
void drawDepthOfField(cairo_t* cr, double w, double h) {
  Shot shot;
  shot.camera = {35, 36, 1.4, 2.0};
  shot.width = static_cast<int>(w * kPixelScale);
  shot.height = static_cast<int>(h * kPixelScale);
  shot.eyeHeightM = 0.16;
  shot.horizonY = 0.42;
  shot.pots = {{-0.36, 0.95, 0.8, Plant::Daisies},
               {0.0, 1.4, 1.0, Plant::Geranium},
               {0.42, 2.1, 1.0, Plant::Lavender},
               {0.95, 3.3, 1.0, Plant::Daisies},
               {1.55, 4.0, 1.0, Plant::Geranium}};
  photo::present(cr, garden::render(shot), w, h, garden::development(shot));
}

// A small print of the garden at one aperture, on a card with its f-number.
DrawFunction dofExample(double fNumber, const char* label) {
  return [=](cairo_t* cr, double w, double h) {
    const double pad = 6;
    const double photoW = w - 2 * pad;
    const double photoH = photoW;
    softShadow(cr, 2, 3, w - 4, h - 5, metrics::radius, 4, 2, 0.35);
    fillRoundedRect(cr, 1, 1, w - 2, h - 3, metrics::radius, palette::charcoal);
    roundedRect(cr, 1.5, 1.5, w - 3, h - 4, metrics::radius - 0.5);
    setColor(cr, palette::slate);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The same scene and focus as the viewfinder photos, framed square.
    const int px = static_cast<int>(photoW * kPixelScale);
    Shot shot = gardenShot(fNumber, 1.0 / 4096 * (fNumber * fNumber / 4.0), px * 3 / 2, px);
    shot.lookX = -0.06;
    {
      SavedState saved{cr};
      roundedRect(cr, pad, pad, photoW, photoH, metrics::radiusSmall);
      cairo_clip(cr);
      cairo_translate(cr, pad - photoW * 0.25, pad);
      photo::present(cr, garden::render(shot), photoW * 1.5, photoH, garden::development(shot));
    }
    textCentered(cr, label, w / 2, pad + photoH + (h - 3 - pad - photoH) / 2,
                 {Font::SansSemibold, 15, palette::amber, Align::Center});
  };
}

// Background blur in a real photo: a maple leaf sharp on the grass, the
// leaves and sparkles behind it melted into soft discs.
void drawBokeh(cairo_t* cr, double w, double h) {
  const photo::Image image =
      photo::framed("usr/share/wallpapers/FallenLeaf/contents/images/2560x1600.jpg", w, h);
  photo::Development dev;
  dev.exposure = 1.0;
  dev.vignette = 0.12;
  photo::present(cr, image, w, h, dev);
}

std::vector<Picture> pictures() {
  std::vector<Picture> list;
  for (const Setting& s : kSettings) {
    list.push_back({s.file, 488, 325, viewfinderPhoto(s), "fills the viewfinder window"});
  }
  list.push_back({"images/dof.jpg", 960, 304, drawDepthOfField});
  list.push_back({"images/smalldof.png", 112, 136, dofExample(2, "f/2")});
  list.push_back({"images/largedof.png", 112, 136, dofExample(16, "f/16")});
  list.push_back({"images/bokeh.jpg", 1140, 722, drawBokeh});
  return list;
}

const GroupRegistration registration{Group{"aperturephotos", pictures()}};

}  // namespace
}  // namespace lumenary::artwork
