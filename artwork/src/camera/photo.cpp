/*
 * Turns stored photos and Cairo drawings into linear-light images, and developed images back into
 * Cairo paint. A photo path goes through load, which reads the file, takes the inner file out of a
 * resource archive if the path names one, and decodes the bytes; framed then cuts the wanted shape
 * from the result. Drawings enter through drawLayer instead. Both routes give premultiplied float
 * pixels, so they can be blurred and laid over each other before present develops them to 8 bits
 * as the last step. Failures to find, unpack or decode a photo are thrown as std::runtime_error.
 */
#include "photo.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "draw.h"
#include "look.h"
#include "registry.h"

#ifndef LUMENARY_PHOTO_FOLDER
// Used only when the build defines no folder of its own.
#define LUMENARY_PHOTO_FOLDER "/var/cache/lumenary-photos"
#endif

namespace lumenary::artwork::photo {

namespace {

using photomodel::linearTable;

}  // namespace

const std::filesystem::path& photoFolder() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::filesystem::path folder{LUMENARY_PHOTO_FOLDER};
  return folder;
}

namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int size) {
  // Header, tree and name fields are all read through here, so this one check stops a damaged
  // offset from reading past the end.
  if (at + size > bytes.size()) {
    throw std::runtime_error("resource archive cut short");
  }
  std::uint32_t v = 0;
  for (int i = 0; i < size; ++i) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed. The bytes
    // 01 02 read with size 2 give 0x0102, that is 258.
    v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return v;
}

// The name of a tree entry, UTF-16 in the archive; the names looked up are ASCII.
std::string entryName(std::string_view bytes, std::size_t namesAt, std::uint32_t offset) {
  // A name starts with a 2-byte length counted in 16-bit units, then 4 bytes that are not needed
  // here, then the characters, hence the 6 below.
  const std::size_t at = namesAt + offset;
  const std::uint32_t length = bigEndian(bytes, at, 2);
  std::string name;
  for (std::uint32_t i = 0; i < length; ++i) {
    const std::uint32_t c = bigEndian(bytes, at + 6 + 2 * i, 2);
    name += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return name;
}

// A pixel image from the photo's file bytes: WebP through libwebp, the rest
// (JPEG, PNG) through gdk-pixbuf, into linear light with alpha premultiplied.
Image decode(const std::string& bytes, const std::string& name) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Both decoders deliver straight alpha in 8-bit sRGB, so each colour is made linear first and
  // multiplied by alpha after. Rows are found by stride, since they may be padded beyond w *
  // channels bytes.
  const auto linearImage = [](const guchar* pixels, int w, int h, int stride, int channels, bool alpha) {
    const auto& lin = linearTable();
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
      const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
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
  };
  // Bytes 4 to 7 between the two marks hold the RIFF size, which is not compared.
  if (bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0) {
    int w = 0;
    int h = 0;
    std::uint8_t* rgba = WebPDecodeRGBA(data, bytes.size(), &w, &h);
    if (rgba == nullptr) {
      throw std::runtime_error("cannot read photo " + name + ": not a valid WebP image");
    }
    // libwebp packs its rows without padding, so the stride is w * 4. The pixels are copied into
    // the image before the buffer is freed.
    Image image = linearImage(rgba, w, h, w * 4, 4, true);
    WebPFree(rgba);
    return image;
  }
  GError* error = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  // Closing tells the loader that no more data will come, and can itself report an image that ends
  // too early; both calls must succeed before the pixbuf is used.
  const bool read = gdk_pixbuf_loader_write(loader, data, bytes.size(), &error) != 0 &&
                    gdk_pixbuf_loader_close(loader, &error) != 0;
  GdkPixbuf* p = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (p == nullptr) {
    // Copied into a string because the error that owns the text is freed next.
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) {
      g_error_free(error);
    }
    if (!read) {
      gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
    throw std::runtime_error("cannot read photo " + name + ": " + message);
  }
  Image image = linearImage(gdk_pixbuf_read_pixels(p), gdk_pixbuf_get_width(p), gdk_pixbuf_get_height(p),
                            gdk_pixbuf_get_rowstride(p), gdk_pixbuf_get_n_channels(p),
                            gdk_pixbuf_get_has_alpha(p) != 0);
  // The pixbuf belongs to the loader, so the loader is released only after the pixels have been
  // copied.
  g_object_unref(loader);
  return image;
}

}  // namespace

std::string archiveEntry(std::string_view archive, std::string_view path) {
  // The header read below fills 20 bytes: the mark and four 4-byte numbers.
  if (archive.size() < 20 || archive.substr(0, 4) != "qres") {
    throw std::runtime_error("not a resource archive");
  }
  const std::uint32_t version = bigEndian(archive, 4, 4);
  const std::size_t treeAt = bigEndian(archive, 8, 4);
  const std::size_t dataAt = bigEndian(archive, 12, 4);
  const std::size_t namesAt = bigEndian(archive, 16, 4);
  // The fields used here lie in the first 14 bytes for either size; the size only sets the step
  // from one entry to the next.
  const std::size_t entrySize = version >= 2 ? 22 : 14;
  constexpr std::uint32_t kCompressed = 0x1, kDirectory = 0x2, kCompressedZstd = 0x4;
  std::size_t entry = treeAt;  // the root folder
  std::string_view rest = path;
  // Goes down one folder per turn: "a/b.webp" looks up "a" in the root, then "b.webp" in "a". An
  // entry that is not a folder cannot be entered, so a path running on past a file ends in an
  // exception.
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (!(bigEndian(archive, entry + 4, 2) & kDirectory)) {
      throw std::runtime_error("no " + std::string(path) + " in the resource archive");
    }
    const std::uint32_t count = bigEndian(archive, entry + 6, 4);
    const std::uint32_t first = bigEndian(archive, entry + 10, 4);
    // Zero can mean "not found" because the header occupies the archive's start, so no entry lies
    // there.
    std::size_t found = 0;
    for (std::uint32_t i = 0; i < count && found == 0; ++i) {
      // A folder's children are consecutive entries, numbered from the start of the tree. With
      // 22-byte entries and first = 3, child i = 1 lies at treeAt + 88.
      const std::size_t child = treeAt + (first + i) * entrySize;
      if (entryName(archive, namesAt, bigEndian(archive, child, 4)) == part) {
        found = child;
      }
    }
    if (found == 0) {
      throw std::runtime_error("no " + std::string(path) + " in the resource archive");
    }
    entry = found;
  }
  const std::uint32_t flags = bigEndian(archive, entry + 4, 2);
  if (flags & kDirectory) {
    throw std::runtime_error(std::string(path) + " is a folder in the resource archive");
  }
  if (flags & (kCompressed | kCompressedZstd)) {
    throw std::runtime_error(std::string(path) + " is stored compressed in the resource archive");
  }
  // For a file, the field at +10 is an offset into the data area, where a folder keeps its first
  // child's number. The data begins with its own 4-byte length.
  const std::size_t at = dataAt + bigEndian(archive, entry + 10, 4);
  const std::uint32_t size = bigEndian(archive, at, 4);
  // Needed because substr would quietly return a shorter string when the data is cut off.
  if (at + 4 + size > archive.size()) {
    throw std::runtime_error("resource archive cut short");
  }
  return std::string(archive.substr(at + 4, size));
}

Image load(const std::string& relativePath) {
  // "folder/file.rcc:inner/path" names a file inside a resource archive.
  const std::size_t archiveEnd = relativePath.find(".rcc:");
  // For "p/x.rcc:a/b.webp" the match is at 3, so adding 4 keeps "p/x.rcc" and adding 5, further
  // down, skips the colon to give "a/b.webp".
  const std::string file =
      archiveEnd == std::string::npos ? relativePath : relativePath.substr(0, archiveEnd + 4);
  const std::filesystem::path path = photoFolder() / file;
  if (!std::filesystem::exists(path)) {
    throw std::runtime_error("missing photo " + path.string() +
                             ": run scripts/setup.sh to unpack the photo packages");
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (archiveEnd != std::string::npos) {
    const std::string inner = relativePath.substr(archiveEnd + 5);
    try {
      // The entry comes back as a string of its own, so it can replace the archive bytes it was
      // cut from.
      bytes = archiveEntry(bytes, inner);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("cannot read photo " + relativePath + ": " + e.what());
    }
  }
  return decode(bytes, (photoFolder() / relativePath).string());
}

Image drawLayer(int w, int h, const std::function<void(cairo_t*)>& draw) {
  SurfacePtr surface = makeSurface(w, h);
  {
    // The inner block ends the context before the surface's pixels are read.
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
      // Skipping clear pixels also keeps the division by a8 below from dividing by zero.
      if (a8 == 0) {
        continue;
      }
      const float a = static_cast<float>(a8) / 255.0f;
      const auto channel = [&](unsigned shift) {
        // Cairo stores colour already multiplied by alpha, but the sRGB curve applies to the
        // straight value, so alpha is divided out before the table and multiplied in again after.
        // With a8 = 128 a stored 64 becomes 127. The min keeps the index inside the table.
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
    // Copied row by row because Cairo's stride may be wider than the image.
    std::copy_n(pixels.data() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride));
  }
  // Cairo has to be told that its pixels were changed directly.
  cairo_surface_mark_dirty(surface.get());
  SavedState saved{cr};
  // Maps image pixels onto the box: an image 1200 pixels wide in a box 600 wide is scaled by 0.5.
  cairo_scale(cr, w / image.width, h / image.height);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

void develop(cairo_t* cr, const Image& image, double w, double h, double iso, std::uint32_t seed,
             double vignette, double exposure) {
  Development dev;
  dev.exposure = exposure;
  dev.grain = grainForIso(iso);
  dev.seed = seed;
  dev.vignette = vignette;
  present(cr, image, w, h, dev);
}

void outOfFocusOnBackdrop(cairo_t* cr, double w, double h, Backdrop light, double blurPixels, float dim,
                          const std::function<void(cairo_t*)>& subject) {
  const int pw = static_cast<int>(w * kPixelScale);
  const int ph = static_cast<int>(h * kPixelScale);
  Image image = drawLayer(pw, ph, [&](cairo_t* c) {
    cairo_scale(c, kPixelScale, kPixelScale);
    backdrop(c, w, h, light.seed, light.glowX, light.glowY);
  });
  // The subject gets a layer of its own so that the blur and dimming leave the backdrop untouched.
  // The blur is measured in this layer's pixels, not in content units.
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
  return framed(load(file), w, h, cx, cy, zoom);
}

Image framed(const Image& source, double w, double h, double cx, double cy, double zoom) {
  // Starts from the full width and falls back to the full height if that crop is too tall. A 3000
  // by 2000 photo for a square picture first gives 3000 by 3000, then 2000 by 2000.
  double cropW = source.width;
  double cropH = cropW * h / w;
  if (cropH > source.height) {
    cropH = source.height;
    cropW = cropH * w / h;
  }
  cropW *= zoom;
  cropH *= zoom;
  // Shifts the crop back inside the photo instead of shrinking it. With a 1000-pixel crop of a
  // 3000-pixel width, cx = 0.1 asks for -200 and gets 0. This relies on zoom being at most 1, as
  // the upper limit must not fall below zero.
  const double x = std::clamp(cx * source.width - cropW / 2, 0.0, source.width - cropW);
  const double y = std::clamp(cy * source.height - cropH / 2, 0.0, source.height - cropH);
  return crop(source, x, y, cropW, cropH, static_cast<int>(w * kPixelScale),
              static_cast<int>(h * kPixelScale));
}

}  // namespace lumenary::artwork::photo
