// Draws the display tree with an SDL renderer: a window's, or a software one
// on an offscreen surface for headless runs. Pictures and rendered texts are
// cached; pictures unused after a scene change are freed.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display.h"
#include "stage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace lumenary::engine {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, Stage& stage, std::string resourceDir);
  ~Renderer();

  void draw();
  // Reads the drawn frame back as an RGBA surface (caller frees).
  SDL_Surface* readPixels();
  // Frees pictures that the last frame did not draw.
  void purgeUnused();
  size_t cachedPictures() const { return pictures_.size(); }
  // The pictures (as scenes name them) that the last frame drew.
  std::vector<std::string> drawnPictures() const;
  // Pictures that could not be loaded (each reported once on stderr).
  const std::set<std::string>& missing() const { return missing_; }
  // The language whose picture variants are preferred (see picture_files.h).
  void setLanguage(const std::string& code);
  const std::string& language() const { return language_; }
  // Pixel size of a picture, or {0,0} if it cannot be read.
  std::pair<int, int> pictureSize(const std::string& file);

 private:
  struct Xform {
    float tx, ty, sx, sy, alpha;
  };
  struct Picture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
  };
  void drawNode(DisplayObject& node, const Xform& parent);
  void drawGroup(Group& group, const Xform& x);
  void drawImage(ImageObject& img, const Xform& x);
  void drawText(TextObject& txt, const Xform& x);
  void drawRect(RectObject& rect, const Xform& x);
  void drawMissing(float x, float y, float w, float h, float alpha);
  Picture* picture(const std::string& file);

  SDL_Renderer* r_;
  Stage& stage_;
  std::string resourceDir_;
  std::string language_;
  std::map<std::string, Picture> pictures_;
  std::set<std::string> missing_;
  uint64_t frame_ = 0;
};

}  // namespace lumenary::engine
