#include "photo.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "draw.h"
#include "look.h"
#include "registry.h"

#ifndef LUMENARY_PHOTO_FOLDER
#define LUMENARY_PHOTO_FOLDER "/var/cache/lumenary-photos"
#endif

namespace lumenary::artwork::photo {

namespace {

using photomodel::linearTable;

struct PixbufDeleter {
  void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};

}  // namespace

const std::filesystem::path& photoFolder() {
  static const std::filesystem::path folder{LUMENARY_PHOTO_FOLDER};
  return folder;
}

Image load(const std::string& relativePath) {
  const std::filesystem::path path = photoFolder() / relativePath;
  if (!std::filesystem::exists(path)) {
    throw std::runtime_error("missing photo " + path.string() +
                             ": run scripts/setup.sh to unpack the photo packages");
  }
  GError* error = nullptr;
  const std::unique_ptr<GdkPixbuf, PixbufDeleter> pixbuf{gdk_pixbuf_new_from_file(path.c_str(), &error)};
  if (!pixbuf) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
      g_error_free(error);
    }
    throw std::runtime_error("cannot read photo " + path.string() + ": " + message);
  }
  GdkPixbuf* p = pixbuf.get();
  const int w = gdk_pixbuf_get_width(p);
  const int h = gdk_pixbuf_get_height(p);
  const int channels = gdk_pixbuf_get_n_channels(p);
  const int stride = gdk_pixbuf_get_rowstride(p);
  const bool alpha = gdk_pixbuf_get_has_alpha(p) != 0;
  const guchar* data = gdk_pixbuf_read_pixels(p);
  const auto& lin = linearTable();
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    const guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const guchar* s = row + static_cast<std::ptrdiff_t>(x) * channels;
      const float a = alpha ? static_cast<float>(s[3]) / 255.0f : 1.0f;
      float* d = image.at(x, y);
      d[0] = lin[s[0]] * a;
      d[1] = lin[s[1]] * a;
      d[2] = lin[s[2]] * a;
      d[3] = a;
    }
  }
  return image;
}

Image drawLayer(int w, int h, const std::function<void(cairo_t*)>& draw) {
  SurfacePtr surface = makeSurface(w, h);
  {
    ContextPtr cr = makeContext(surface.get());
    draw(cr.get());
  }
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto& lin = linearTable();
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a8 = p >> 24;
      if (a8 == 0) {
        continue;
      }
      const float a = static_cast<float>(a8) / 255.0f;
      const auto channel = [&](unsigned shift) {
        const unsigned v = std::min(255u, ((p >> shift) & 0xffu) * 255u / a8);
        return lin[v] * a;
      };
      float* d = image.at(x, y);
      d[0] = channel(16);
      d[1] = channel(8);
      d[2] = channel(0);
      d[3] = a;
    }
  }
  return image;
}

void present(cairo_t* cr, const Image& image, double w, double h, const Development& dev) {
  SurfacePtr surface = makeSurface(image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const std::vector<std::uint32_t> pixels = photomodel::develop(image, dev);
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(pixels.data() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride));
  }
  cairo_surface_mark_dirty(surface.get());
  SavedState saved{cr};
  cairo_scale(cr, w / image.width, h / image.height);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

void outOfFocusOnBackdrop(cairo_t* cr, double w, double h, Backdrop light, double blurPixels, float dim,
                          const std::function<void(cairo_t*)>& subject) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  Image image = drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    backdrop(c, w, h, light.seed, light.glowX, light.glowY);
  });
  Image front = drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    subject(c);
  });
  blur(front, blurPixels);
  scale(front, {dim, dim, dim});
  over(image, front);
  Development dev;
  dev.grain = grainForIso(400);
  dev.vignette = 0.35;
  present(cr, image, w, h, dev);
}

Image framed(const std::string& file, double w, double h, double cx, double cy, double zoom) {
  const photo::Image source = load(file);
  double cropW = source.width;
  double cropH = cropW * h / w;
  if (cropH > source.height) {
    cropH = source.height;
    cropW = cropH * w / h;
  }
  cropW *= zoom;
  cropH *= zoom;
  const double x = std::clamp(cx * source.width - cropW / 2, 0.0, source.width - cropW);
  const double y = std::clamp(cy * source.height - cropH / 2, 0.0, source.height - cropH);
  return crop(source, x, y, cropW, cropH, static_cast<int>(w * kPixelScale),
              static_cast<int>(h * kPixelScale));
}

}  // namespace lumenary::artwork::photo
