#include "layers.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "draw.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

struct Layer {
  std::once_flag made;
  SurfacePtr surface;
  std::atomic<int> uses{0};
};

// Layers kept until every language has painted them; a run that draws fewer
// languages (or a picture that turns out to have no words) leaves some
// behind, so only the newest few are kept.
constexpr std::size_t kMostKept = 16;

std::mutex gMutex;
std::map<std::string, std::shared_ptr<Layer>> gLayers;
std::deque<std::string> gOrder;
std::atomic<long> gDrawn{0}, gReused{0};

std::shared_ptr<Layer> layerFor(const std::string& key) {
  const std::lock_guard lock{gMutex};
  auto& layer = gLayers[key];
  if (!layer) {
    layer = std::make_shared<Layer>();
    gOrder.push_back(key);
    while (gOrder.size() > kMostKept) {
      gLayers.erase(gOrder.front());
      gOrder.pop_front();
    }
  }
  return layer;
}

void release(const std::string& key) {
  const std::lock_guard lock{gMutex};
  gLayers.erase(key);
  std::erase(gOrder, key);
}

}  // namespace

namespace {

// Set while a kept layer is drawn: a layer inside it is part of it.
thread_local bool tInLayer = false;

// Draws `draw` into a surface like `cr`'s target, or takes the one drawn for
// another language of the picture, and paints it over `cr`'s target.
void paintKept(cairo_t* cr, DrawingRecord& record, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* target = cairo_get_target(cr);
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const std::string key = record.file + "#" + std::to_string(record.layers++) + "@" + std::to_string(width) +
                          "x" + std::to_string(height) + "/" + std::to_string(m.xx) + "," +
                          std::to_string(m.yy) + "," + std::to_string(m.x0) + "," + std::to_string(m.y0);
  const std::shared_ptr<Layer> layer = layerFor(key);
  bool drewHere = false;
  std::call_once(layer->made, [&] {
    const std::size_t wordsBefore = record.words.size();
    SurfacePtr surface = makeSurface(width, height);
    {
      ContextPtr own = makeContext(surface.get());
      cairo_set_matrix(own.get(), &m);
      tInLayer = true;
      try {
        draw(own.get());
      } catch (...) {
        tInLayer = false;
        throw;
      }
      tInLayer = false;
      if (cairo_status(own.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(record.file + ": " + cairo_status_to_string(cairo_status(own.get())));
      }
    }
    if (record.words.size() != wordsBefore) {
      throw std::logic_error(record.file + ": words drawn in a layer kept for all languages");
    }
    cairo_surface_flush(surface.get());
    layer->surface = std::move(surface);
    drewHere = true;
  });
  (drewHere ? gDrawn : gReused)++;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer->surface.get(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  if (++layer->uses >= static_cast<int>(kLanguages.size())) {
    release(key);
  }
}

// Whether `cr` draws straight into an image surface: inside a picture's
// drawing, not in a kept layer, a group or another kind of surface.
DrawingRecord* keeping(cairo_t* cr) {
  DrawingRecord* record = currentDrawing();
  if (record == nullptr || tInLayer || cairo_get_group_target(cr) != cairo_get_target(cr) ||
      cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) {
    return nullptr;
  }
  return record;
}

}  // namespace

void wordlessLayer(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
  DrawingRecord* record = keeping(cr);
  if (record == nullptr) {
    draw(cr);
    return;
  }
  // Painted over the still empty picture, the layer's pixels are the ones a
  // straight drawing would have made.
  paintKept(cr, *record, draw);
}

void opaqueLayer(cairo_t* cr, double w, double h, const std::function<void(cairo_t*)>& draw) {
  DrawingRecord* record = keeping(cr);
  cairo_surface_t* target = cairo_get_target(cr);
  if (record != nullptr) {
    // Only a layer that covers the whole target, unclipped, replaces every
    // pixel under it as the straight drawing would.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    const double tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const bool whole = m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0 && w * m.xx == tw && h * m.yy == th &&
                       x0 <= 0 && y0 <= 0 && x1 * m.xx >= tw && y1 * m.yy >= th &&
                       cairo_get_operator(cr) == CAIRO_OPERATOR_OVER;
    if (whole) {
      paintKept(cr, *record, draw);
      return;
    }
  }
  draw(cr);
}

void forgetLayers(const std::string& file) {
  const std::lock_guard lock{gMutex};
  const std::string prefix = file + "#";
  std::erase_if(gOrder, [&](const std::string& key) {
    if (!key.starts_with(prefix)) {
      return false;
    }
    gLayers.erase(key);
    return true;
  });
}

LayerCounts layerCounts() { return {gDrawn.load(), gReused.load()}; }

}  // namespace lumenary::artwork
