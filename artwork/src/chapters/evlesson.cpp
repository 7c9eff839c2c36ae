// The exposure value lesson's own picture: a sample EV table in which every
// shutter speed is computed from its exposure value and f-number. (Its other
// backgrounds are the metering and histogram chapters' meter.jpg and moon.jpg.)
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "exposure.h"
#include "look.h"
#include "photo.h"
#include "registry.h"

namespace lumenary::artwork {
namespace {

// Content area inside the 1140 by 722 backgrounds.
constexpr double kLeft = (1140 - 960) / 2.0;
constexpr double kTop = (722 - 640) / 2.0;

// A sample EV table for ISO 100: exposure values in rows, apertures in
// columns, each cell the marked shutter speed nearest to N² / 2^EV.
void drawSampleTable(cairo_t* cr, double w, double h) {
  backdrop(cr, w, h, 44, 0.75, 0.3);
  const double fNumbers[] = {2, 2.8, 4, 5.6, 8, 11, 16};
  const int evs[] = {9, 10, 11, 12, 13, 14, 15};
  const int highlighted = 12;
  // Below the lesson's text and between the home and back buttons.
  const double x = kLeft + 172, y = kTop + 362, tw = 530, th = 256;
  softShadow(cr, x, y, tw, th, metrics::radiusLarge, 8, 3, 0.5);
  fillRoundedRect(cr, x, y, tw, th, metrics::radiusLarge, palette::charcoal.alpha(0.95));
  roundedRect(cr, x + 0.5, y + 0.5, tw - 1, th - 1, metrics::radiusLarge);
  setColor(cr, palette::amber.alpha(0.6));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const double headW = 80;
  const double colW = (tw - headW - 16) / 7;
  const double rowH = (th - 16) / 8.0;
  const double gx = x + 8 + headW, gy = y + 8 + rowH;
  textCentered(cr, "ISO 100", x + 8 + headW / 2, y + 8 + rowH / 2,
               {Font::SansBold, 13, palette::amber, Align::Center});
  for (int c = 0; c < 7; ++c) {
    textCentered(cr, "f/" + exposure::fNumberLabel(fNumbers[c]), gx + colW * (c + 0.5), y + 8 + rowH / 2,
                 {Font::SansBold, 14, palette::paper, Align::Center});
  }
  for (int r = 0; r < 7; ++r) {
    const double ry = gy + rowH * r;
    if (evs[r] == highlighted) {
      fillRoundedRect(cr, x + 6, ry + 1, tw - 12, rowH - 2, metrics::radiusSmall, palette::amber.alpha(0.22));
    }
    rule(cr, x + 12, ry, x + tw - 12, ry, palette::slate, 1);
    textCentered(cr, "EV " + exposure::signedValue(evs[r]), x + 8 + headW / 2, ry + rowH / 2,
                 {Font::SansBold, 13, palette::amber, Align::Center});
    for (int c = 0; c < 7; ++c) {
      const double n = photo::exactFNumber(fNumbers[c]);
      const double seconds = n * n / std::exp2(evs[r]);
      std::string_view best;
      double bestDistance = 1e9;
      for (const auto& s : exposure::kSpeeds) {
        const double d = std::abs(std::log2(s.seconds / seconds));
        if (d < bestDistance) {
          bestDistance = d;
          best = s.label;
        }
      }
      // Beyond the fastest and slowest marked speeds the pair cannot be set.
      textCentered(cr, bestDistance < 0.5 ? std::string(best) : std::string("\u2013"), gx + colW * (c + 0.5),
                   ry + rowH / 2,
                   {Font::Sans, 13, evs[r] == highlighted ? palette::paper : palette::mist, Align::Center});
    }
  }
}

const GroupRegistration registration{Group{"evlesson",
                                           {
                                               {"images/evtsample.jpg", 1140, 722, drawSampleTable},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
