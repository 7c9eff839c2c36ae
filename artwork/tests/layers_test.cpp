// Layers kept for all the languages of a picture: drawn once, and every
// language's picture comes out exactly as if drawn straight through.
#include "layers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "draw.h"
#include "encode.h"
#include "look.h"
#include "words.h"

using namespace lumenary::artwork;

namespace {

std::string pixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
  return {data,
          static_cast<std::size_t>(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s))};
}

std::string drawnIn(std::string_view language, const std::string& file, const DrawFunction& draw) {
  DrawingRecord record;
  record.group = "aperture";
  record.language = std::string(language);
  return pixels(drawPicture(Picture{file, 160, 90, draw}, &record).get());
}

// A soft photo-like base with a word over it; `kept` draws the base through
// the layer, else straight.
DrawFunction captioned(bool kept, int& baseDrawn) {
  return [kept, &baseDrawn](cairo_t* cr, double w, double h) {
    const auto base = [&](cairo_t* c) {
      ++baseDrawn;
      cairo_rectangle(c, 0, 0, w, h);
      fillWith(c,
               radialGradient(w * 0.3, h * 0.4, 2, w, {{0, palette::amber}, {1, palette::night.alpha(0.4)}}));
      circle(c, w * 0.7, h * 0.5, 21.3);
      setColor(c, palette::teal.alpha(0.6));
      cairo_fill(c);
    };
    if (kept) {
      wordlessLayer(cr, base);
    } else {
      base(cr);
    }
    text(cr, say("Wide open"), 6, h - 10, {Font::SansBold, 15, palette::paper, Align::Left, 0, w - 12});
  };
}

TEST(KeptLayers, AreDrawnOnceAndLeaveEveryLanguageAsDrawnStraight) {
  int straight = 0, kept = 0;
  const LayerCounts before = layerCounts();
  for (const char* language : {"en", "de", "ja", "ru"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(drawnIn(language, "images/kept.png", captioned(true, kept)),
              drawnIn(language, "images/straight.png", captioned(false, straight)));
  }
  EXPECT_EQ(straight, 4);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(layerCounts().reused - before.reused, 3);

  // Each picture keeps its own layers.
  int other = 0;
  drawnIn("de", "images/other.png", captioned(true, other));
  EXPECT_EQ(other, 1);
}

TEST(KeptLayers, AnOpaqueBackdropIsKeptOnlyWhereItCoversThePicture) {
  // Over something already drawn, and in a part of the picture only.
  const auto picture = [](bool whole) {
    return [whole](cairo_t* cr, double w, double h) {
      text(cr, say("Wide open"), 6, 20, {Font::SansBold, 15, palette::paper, Align::Left});
      SavedState saved{cr};
      if (!whole) cairo_translate(cr, 20, 10);
      backdrop(cr, whole ? w : w - 40, whole ? h : h - 20, 7);
    };
  };
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "part");
    const std::string file = whole ? "images/backdrop-whole.png" : "images/backdrop-part.png";
    const LayerCounts before = layerCounts();
    const std::string first = drawnIn("en", file, picture(whole));
    const std::string second = drawnIn("fi", file, picture(whole));
    // The backdrop hides the word in the whole picture, not in the part.
    EXPECT_EQ(first == second, whole);
    EXPECT_EQ(layerCounts().drawn - before.drawn, whole ? 1 : 0);
    EXPECT_EQ(layerCounts().reused - before.reused, whole ? 1 : 0);
  }
}

TEST(KeptLayers, AWordInAKeptLayerIsAFaultOfTheDrawing) {
  EXPECT_THROW(drawnIn("de", "images/worded.png",
                       [](cairo_t* cr, double, double) {
                         wordlessLayer(cr, [](cairo_t* c) {
                           text(c, say("Wide open"), 4, 30, {Font::Sans, 12, palette::paper, Align::Left});
                         });
                       }),
               std::logic_error);
}

}  // namespace
