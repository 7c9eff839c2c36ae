// The wordless part of a picture that holds words, drawn once for all its
// languages. A picture with words is drawn once per language; where the costly
// part of it (a rendered photo, a developed histogram) holds no words, the
// draw function draws that part first through wordlessLayer() and its words
// over it: the first language's drawing keeps the layer and the others paint
// it instead of drawing it again. The pictures come out exactly as when drawn
// straight through.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace lumenary::artwork {

// Draws `draw` into `cr`, or paints what it drew for another language of the
// same picture. It must be the first thing the picture draws, and `draw`
// must show no words (say() inside it is an error).
void wordlessLayer(cairo_t* cr, const std::function<void(cairo_t*)>& draw);

// A layer that covers the whole picture, w by h, with opaque paint (a
// backdrop): kept like a wordless layer, wherever in the drawing it comes.
// Drawn straight where it does not cover the whole target.
void opaqueLayer(cairo_t* cr, double w, double h, const std::function<void(cairo_t*)>& draw);

// Lets go of the layers kept for `file`: a picture found to have no words
// is drawn once, so nothing will paint them again.
void forgetLayers(const std::string& file);

// How many layers were drawn and how many were painted from a kept drawing.
struct LayerCounts {
  long drawn = 0, reused = 0;
};
LayerCounts layerCounts();

// What `make` returns for `key`, made once in a run and kept for the rest of
// it: a costly input (a developed photo and its histogram) that several
// pictures, or the languages of one, draw from. Each kind T has its own keys.
template <class T, class Make>
const T& madeOnce(const std::string& key, Make&& make) {
  struct Entry {
    std::once_flag made;
    std::unique_ptr<T> value;
  };
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Entry>> entries;
  std::shared_ptr<Entry> entry;
  {
    const std::lock_guard lock{mutex};
    auto& slot = entries[key];
    if (!slot) {
      slot = std::make_shared<Entry>();
    }
    entry = slot;
  }
  std::call_once(entry->made, [&] { entry->value = std::make_unique<T>(make()); });
  return *entry->value;
}

}  // namespace lumenary::artwork
