/*
 * Draws pictures with Cairo and turns their pixels into PNG or JPEG bytes held in memory.
 * drawPicture renders the surface, encodeSurface picks an encoder by the file name's extension,
 * and encodeDensities draws once, encodes that surface, then halves it and encodes the result.
 * encodeJpeg and halve read the raw memory of an image surface as 32-bit pixels, so drawing has to
 * be flushed before they run. Failures come out as std::runtime_error.
 */
#include "encode.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace lumenary::artwork {

SurfacePtr drawPicture(const Picture& picture, DrawingRecord* record) {
  SurfacePtr surface = makeSurface(picture.width * kPixelScale, picture.height * kPixelScale);
  {
    // Filled only when there is a record. The context is declared later and so is destroyed first,
    // and both are gone before the record's words are sorted below.
    std::optional<Drawing> drawing;
    if (record != nullptr) {
      record->file = picture.file;
      record->pixelWidth = picture.width * kPixelScale;
      record->pixelHeight = picture.height * kPixelScale;
      drawing.emplace(*record);
    }
    ContextPtr cr = makeContext(surface.get());
    cairo_scale(cr.get(), kPixelScale, kPixelScale);
    picture.draw(cr.get(), picture.width, picture.height);
    // A Cairo context keeps its first error and ignores later drawing, so one check at the end
    // catches a failure anywhere in the drawing.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(picture.file + ": " + cairo_status_to_string(cairo_status(cr.get())));
    }
  }
  if (record != nullptr) {
    std::ranges::sort(record->words);
    const auto [first, last] = std::ranges::unique(record->words);
    record->words.erase(first, last);
  }
  cairo_surface_flush(surface.get());
  return surface;
}

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface) {
  std::vector<std::uint8_t> bytes;
  const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(surface, write, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode PNG");
  }
  return bytes;
}

namespace {

// Owns one libjpeg compressor. info points at its sibling errors, so a copy would still refer to
// the first object's handlers; copying is therefore deleted.
struct JpegCompressor {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  JpegCompressor() {
    info.err = jpeg_std_error(&errors);
    // libjpeg's own error_exit ends the process, and its callers expect it not to return, so this
    // one throws.
    errors.error_exit = [](j_common_ptr) { throw std::runtime_error("cannot encode JPEG"); };
    jpeg_create_compress(&info);
  }
  ~JpegCompressor() { jpeg_destroy_compress(&info); }
  JpegCompressor(const JpegCompressor&) = delete;
  JpegCompressor& operator=(const JpegCompressor&) = delete;
};

struct MemoryBuffer {
  unsigned char* data = nullptr;
  unsigned long size = 0;
  ~MemoryBuffer() { std::free(data); }
};

}  // namespace

std::vector<std::uint8_t> encodeJpeg(cairo_surface_t* surface, int quality) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);

  // Declared outside the block because the bytes are read after the compressor is gone. The
  // pointer and size are final only after jpeg_finish_compress, since libjpeg may move to a larger
  // buffer as the output grows.
  MemoryBuffer buffer;
  {
    JpegCompressor jpeg;
    jpeg_mem_dest(&jpeg.info, &buffer.data, &buffer.size);
    jpeg.info.image_width = static_cast<JDIMENSION>(width);
    jpeg.info.image_height = static_cast<JDIMENSION>(height);
    jpeg.info.input_components = 3;
    jpeg.info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and overwrite the tables and coding options, so the
    // colour space is set before this call, and quality and optimize_coding after it.
    jpeg_set_defaults(&jpeg.info);
    jpeg_set_quality(&jpeg.info, quality, TRUE);
    jpeg.info.optimize_coding = TRUE;
    jpeg_start_compress(&jpeg.info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    while (jpeg.info.next_scanline < jpeg.info.image_height) {
      // Cairo keeps premultiplied native-endian ARGB: over black, the
      // premultiplied channels are the flattened colour.
      const auto* src = reinterpret_cast<const std::uint32_t*>(pixels + jpeg.info.next_scanline * stride);
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        row[x * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xff);
        row[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
        row[x * 3 + 2] = static_cast<unsigned char>(p & 0xff);
      }
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&jpeg.info, rows, 1);
    }
    jpeg_finish_compress(&jpeg.info);
  }
  return {buffer.data, buffer.data + buffer.size};
}

std::vector<std::uint8_t> encodeSurface(cairo_surface_t* surface, const std::string& file) {
  if (file.ends_with(".jpg") || file.ends_with(".jpeg")) {
    return encodeJpeg(surface);
  }
  if (file.ends_with(".png")) {
    return encodePng(surface);
  }
  throw std::runtime_error(file + ": unknown picture format");
}

std::vector<std::uint8_t> encodePicture(const Picture& picture, DrawingRecord* record) {
  const SurfacePtr surface = drawPicture(picture, record);
  return encodeSurface(surface.get(), picture.file);
}

std::string densityFile(const std::string& file, int density) {
  if (density == 1) {
    return file;
  }
  const std::size_t slash = file.find_last_of('/');
  std::size_t dot = file.find_last_of('.');
  // A dot before the last slash belongs to a folder. For "art.d/lens" at density 2 the dot at 3
  // precedes the slash at 5, so the suffix goes at the end: "art.d/lens@2x".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    dot = file.size();
  }
  return file.substr(0, dot) + "@" + std::to_string(density) + "x" + file.substr(dot);
}

SurfacePtr halve(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // Odd sizes round down: 5x3 becomes 2x1, and the last column and row are left out. A side of one
  // pixel stays one, and the clamps below then sample that pixel twice.
  const int ow = std::max(1, w / 2), oh = std::max(1, h / 2);
  SurfacePtr out = makeSurface(ow, oh);
  const int inStride = cairo_image_surface_get_stride(surface);
  const int outStride = cairo_image_surface_get_stride(out.get());
  const unsigned char* in = cairo_image_surface_get_data(surface);
  unsigned char* o = cairo_image_surface_get_data(out.get());
  for (int y = 0; y < oh; ++y) {
    const auto* r0 = reinterpret_cast<const std::uint32_t*>(in + std::min(2 * y, h - 1) * inStride);
    const auto* r1 = reinterpret_cast<const std::uint32_t*>(in + std::min(2 * y + 1, h - 1) * inStride);
    auto* dst = reinterpret_cast<std::uint32_t*>(o + y * outStride);
    for (int x = 0; x < ow; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      std::uint32_t v = 0;
      // Premultiplied channels average exactly; +2 rounds to nearest.
      for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t sum = 2;
        for (const std::uint32_t q : p) {
          sum += (q >> shift) & 0xff;
        }
        // Four channels of 255 give 1022 / 4 = 255, so a result fits its byte and cannot spill
        // into the next channel.
        v |= (sum / 4) << shift;
      }
      dst[x] = v;
    }
  }
  // The pixels were written directly, so Cairo has to be told before it uses the surface again.
  cairo_surface_mark_dirty(out.get());
  return out;
}

std::vector<EncodedFile> encodeDensities(const std::string& file, const Picture& picture,
                                         DrawingRecord* record) {
  static_assert(kPixelScale == 2, "the pictures are drawn at 2x and reduced to 1x");
  const SurfacePtr drawn = drawPicture(picture, record);
  std::vector<EncodedFile> out;
  out.push_back({densityFile(file, 2), encodeSurface(drawn.get(), file)});
  const SurfacePtr small = halve(drawn.get());
  out.push_back({file, encodeSurface(small.get(), file)});
  return out;
}

}  // namespace lumenary::artwork
