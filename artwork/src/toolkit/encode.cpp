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

struct JpegCompressor {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  JpegCompressor() {
    info.err = jpeg_std_error(&errors);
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

  MemoryBuffer buffer;
  {
    JpegCompressor jpeg;
    jpeg_mem_dest(&jpeg.info, &buffer.data, &buffer.size);
    jpeg.info.image_width = static_cast<JDIMENSION>(width);
    jpeg.info.image_height = static_cast<JDIMENSION>(height);
    jpeg.info.input_components = 3;
    jpeg.info.in_color_space = JCS_RGB;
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

std::vector<std::uint8_t> encodePicture(const Picture& picture, DrawingRecord* record) {
  const SurfacePtr surface = drawPicture(picture, record);
  const auto& f = picture.file;
  if (f.ends_with(".jpg") || f.ends_with(".jpeg")) {
    return encodeJpeg(surface.get());
  }
  if (f.ends_with(".png")) {
    return encodePng(surface.get());
  }
  throw std::runtime_error(f + ": unknown picture format");
}

}  // namespace lumenary::artwork
