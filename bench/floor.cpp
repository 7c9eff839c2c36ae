// The floor the app's start-up is measured against: a bare SDL program that
// starts, decodes one full-screen JPEG the plain way (libjpeg to RGB, as a
// general image loader does), draws it as one frame with the same renderer
// the app would use (and the same linear filtering), and exits. It keeps its
// own reader so that what the app's reader learns does not move the floor.
//
//   lumenary_floor RESOURCES [--headless] [--size WxH]
#include <SDL.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

SDL_Surface* decodeJpeg(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  jpeg_decompress_struct info;
  JpegErrors errors;
  SDL_Surface* volatile s = nullptr;
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<JpegErrors*>(i->err)->jump, 1); };
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    if (s) SDL_FreeSurface(s);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                     static_cast<int>(info.output_height), 24, SDL_PIXELFORMAT_RGB24);
  if (!s) std::longjmp(errors.jump, 1);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = static_cast<JSAMPROW>(s->pixels) + static_cast<size_t>(info.output_scanline) * s->pitch;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lumenary_floor RESOURCES [--headless] [--size WxH]\n");
    return 2;
  }
  const std::string resources = argv[1];
  bool headless = false;
  int w = 960, h = 640;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the app does
  if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO) != 0) return 1;
  // The start screen's background at the density the app would choose.
  const float scale = std::min(w / 960.f, h / 640.f);
  const std::string file = resources + (scale >= 2 ? "/images/menu@2x.jpg" : "/images/menu.jpg");
  SDL_Surface* picture = decodeJpeg(file);
  if (!picture) return 1;
  SDL_Surface* target = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(target);
  } else {
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window)
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return 1;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, picture);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  const float pw = 1140 * scale, ph = 722 * scale;
  const SDL_FRect dst{(w - pw) / 2, (h - ph) / 2, pw, ph};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopyF(renderer, tex, nullptr, &dst);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (target) SDL_FreeSurface(target);
  SDL_FreeSurface(picture);
  SDL_Quit();
  return 0;
}
