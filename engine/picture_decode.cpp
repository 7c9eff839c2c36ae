/*
 * Turns PNG and JPEG files into SDL surfaces and writes RGBA32 surfaces as PNG. The ending of the
 * file name, not the content, picks the decoder. The PNG calls report failure by return value,
 * while libjpeg errors jump back into decodeJpeg; in both cases the half-made surface is freed and
 * the caller gets nullptr.
 */
#include "picture_decode.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace lumenary::engine {

namespace {

bool hasSuffix(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  // Only s is lowered, so tail must be lower case: "A.PNG" matches ".png".
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

SDL_Surface* decodePng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                  static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    // The read that normally releases libpng's state is not reached on this path, so it is
    // released by hand.
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// mgr must stay first: jpegFail casts the pointer to it back to the whole struct to reach jump.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit never returns; its default handler would end the process.
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

// Plain C data only between setjmp and longjmp: nothing here needs unwinding.
SDL_Surface* decodeJpeg(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  jpeg_decompress_struct info;
  JpegErrors errors;
  // Volatile because it is set after setjmp and read after a longjmp; a plain local could hold an
  // indeterminate value there.
  SDL_Surface* volatile s = nullptr;
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  errors.mgr.output_message = [](j_common_ptr) {};
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // Four bytes a pixel, in the order of the renderers' opaque texture format,
  // so that a texture is made from it by a plain copy rather than a
  // conversion of every pixel.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  info.out_color_space = JCS_EXT_BGRX;
#else
  info.out_color_space = JCS_EXT_XRGB;
#endif
  jpeg_start_decompress(&info);
  s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                     static_cast<int>(info.output_height), 32, SDL_PIXELFORMAT_RGB888);
  // Joins the libjpeg error path, so the cleanup stands in one place.
  if (!s) std::longjmp(errors.jump, 1);
  while (info.output_scanline < info.output_height) {
    // Rows are pitch bytes apart, which may exceed width * 4. Reading a row advances
    // output_scanline, which ends the loop.
    JSAMPROW row = static_cast<JSAMPROW>(s->pixels) + static_cast<size_t>(info.output_scanline) * s->pitch;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return s;
}

}  // namespace

SDL_Surface* decodePictureFile(const std::string& path) {
  if (hasSuffix(path, ".png")) return decodePng(path);
  if (hasSuffix(path, ".jpg") || hasSuffix(path, ".jpeg")) return decodeJpeg(path);
  return nullptr;
}

bool writePngFile(SDL_Surface* rgba, const std::string& path) {
  // The pixels are written as they lie, so other layouts are refused, including the RGB888 surface
  // a JPEG decodes to.
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgba->w);
  image.height = static_cast<png_uint_32>(rgba->h);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
}

}  // namespace lumenary::engine
