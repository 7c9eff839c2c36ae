// Compares two folders of snapshots (a review tour before and after a
// change): for each picture in both, the mean and the largest difference of
// any colour channel, and the share of pixels that differ by more than a
// threshold. Prints the worst pictures first and exits non-zero when any
// picture differs by more than the tolerance.
//
//   snapshot_compare BEFORE AFTER [--tolerance MEAN] [--threshold LEVEL]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_decode.h"

namespace fs = std::filesystem;
using lumenary::engine::decodePictureFile;

namespace {
struct Difference {
  std::string name;
  double mean = 0;     // mean absolute difference per channel, 0-255
  int largest = 0;     // largest channel difference
  double changed = 0;  // share of pixels beyond the threshold
  bool sizeDiffers = false;
};

SDL_Surface* rgba(const fs::path& file) {
  SDL_Surface* s = decodePictureFile(file.string());
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: snapshot_compare BEFORE AFTER [--tolerance MEAN] [--threshold LEVEL]\n");
    return 2;
  }
  double tolerance = 2.0;
  int threshold = 48;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--tolerance") tolerance = std::atof(argv[i + 1]);
    if (a == "--threshold") threshold = std::atoi(argv[i + 1]);
  }
  std::vector<Difference> all;
  int onlyOne = 0;
  for (const auto& entry : fs::directory_iterator(argv[1])) {
    if (entry.path().extension() != ".png") continue;
    const fs::path other = fs::path(argv[2]) / entry.path().filename();
    if (!fs::exists(other)) {
      ++onlyOne;
      std::printf("only before: %s\n", entry.path().filename().c_str());
      continue;
    }
    SDL_Surface* a = rgba(entry.path());
    SDL_Surface* b = rgba(other);
    Difference d{entry.path().filename().string()};
    if (!a || !b || a->w != b->w || a->h != b->h) {
      d.sizeDiffers = true;
      d.mean = 255;
    } else {
      long long sum = 0, changed = 0;
      for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + static_cast<size_t>(y) * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + static_cast<size_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
          int worst = 0;
          for (int c = 0; c < 3; ++c) {
            const int v = std::abs(pa[x * 4 + c] - pb[x * 4 + c]);
            sum += v;
            worst = std::max(worst, v);
          }
          d.largest = std::max(d.largest, worst);
          if (worst > threshold) ++changed;
        }
      }
      const double pixels = static_cast<double>(a->w) * a->h;
      d.mean = static_cast<double>(sum) / (pixels * 3);
      d.changed = static_cast<double>(changed) / pixels;
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    all.push_back(d);
  }
  std::sort(all.begin(), all.end(), [](const Difference& x, const Difference& y) { return x.mean > y.mean; });
  int over = 0;
  double total = 0;
  for (const Difference& d : all) {
    total += d.mean;
    if (d.mean > tolerance) ++over;
  }
  std::printf("%zu pictures compared, mean difference %.3f per channel, %d beyond %.2f\n", all.size(),
              all.empty() ? 0.0 : total / static_cast<double>(all.size()), over, tolerance);
  for (size_t i = 0; i < all.size() && i < 15; ++i) {
    const Difference& d = all[i];
    if (d.sizeDiffers)
      std::printf("  %-40s size differs or unreadable\n", d.name.c_str());
    else
      std::printf("  %-40s mean %6.3f  largest %3d  %5.2f%% of pixels beyond %d\n", d.name.c_str(), d.mean,
                  d.largest, d.changed * 100, threshold);
  }
  return over > 0 || onlyOne > 0 ? 1 : 0;
}
