#include "render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "picture_files.h"
#include "platform.h"
#include "text.h"

namespace lumenary::engine {

namespace {
using TexturePtr = std::shared_ptr<SDL_Texture>;
TexturePtr wrap(SDL_Texture* t) {
  return TexturePtr(t, [](SDL_Texture* p) {
    if (p) SDL_DestroyTexture(p);
  });
}

Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// An antialiased rounded rectangle as white coverage: the filled shape, or
// just its outline ring when `ring` is set.
SDL_Surface* roundedMask(int w, int h, float r, float stroke, bool ring) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  r = std::min(r, std::min(w, h) / 2.f);
  auto sdf = [&](float px, float py, float inset) {
    // Signed distance to a rounded rect shrunk by `inset`.
    float hw = w / 2.f - inset, hh = h / 2.f - inset, rr = std::max(0.f, r - inset);
    float qx = std::abs(px - w / 2.f) - (hw - rr), qy = std::abs(py - h / 2.f) - (hh - rr);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - rr;
  };
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float cx = x + 0.5f, cy = y + 0.5f;
      float outer = std::clamp(0.5f - sdf(cx, cy, 0), 0.f, 1.f);
      float cov = outer;
      if (ring) cov = outer * (1 - std::clamp(0.5f - sdf(cx, cy, stroke), 0.f, 1.f));
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, to8(cov));
    }
  }
  return s;
}

struct RectTextures {
  TexturePtr fill, ring;
};
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Stage& stage, std::string resourceDir)
    : r_(renderer), stage_(stage), resourceDir_(std::move(resourceDir)) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  for (auto& [f, p] : pictures_)
    if (p.tex) SDL_DestroyTexture(p.tex);
}

Renderer::Picture* Renderer::picture(const std::string& file) {
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return &it->second;
  Picture p;
  const std::string chosen =
      resolvePictureFile(file, language_, stage_.metrics().scale, [this](const std::string& f) {
        return platform::resourceFile(resourceDir_ + "/" + f) != platform::FileState::Absent;
      });
  std::string path = resourceDir_ + "/" + chosen;
  // A picture still on its way is drawn as nothing, and looked up again
  // when the stage is drawn after it arrives.
  if (platform::resourceFile(path) == platform::FileState::Pending) {
    static Picture pending;
    pending = Picture{};
    return &pending;
  }
  SDL_Surface* surf = IMG_Load(path.c_str());
  if (surf) {
    p.tex = SDL_CreateTextureFromSurface(r_, surf);
    p.w = surf->w;
    p.h = surf->h;
    SDL_FreeSurface(surf);
    if (p.tex) SDL_SetTextureScaleMode(p.tex, SDL_ScaleModeLinear);
  }
  if (!p.tex && missing_.insert(file).second)
    std::fprintf(stderr, "lumenary: missing picture %s\n", file.c_str());
  return &(pictures_[file] = p);
}

std::vector<std::string> Renderer::drawnPictures() const {
  std::vector<std::string> out;
  for (const auto& [file, p] : pictures_)
    if (p.lastFrame == frame_) out.push_back(file);
  return out;
}

void Renderer::setLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  // Pictures with words are drawn per language: forget every resolved
  // picture so the next frame loads the new language's files.
  for (auto& [f, p] : pictures_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  pictures_.clear();
}

std::pair<int, int> Renderer::pictureSize(const std::string& file) {
  Picture* p = picture(file);
  return {p->w, p->h};
}

void Renderer::draw() {
  ++frame_;
  stage_.layoutTexts();
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  const ContentMetrics& m = stage_.metrics();
  Xform root{m.offsetX, m.offsetY, m.scale, m.scale, 1};
  drawNode(stage_.root(), root);
}

void Renderer::drawNode(DisplayObject& node, const Xform& parent) {
  if (!node.visible || node.alpha <= 0) return;
  Xform x{parent.tx + node.x * parent.sx, parent.ty + node.y * parent.sy, parent.sx * node.xScale,
          parent.sy * node.yScale, parent.alpha * node.alpha};
  if (x.alpha <= 0.001f) return;
  switch (node.kind()) {
    case NodeKind::Group:
      drawGroup(static_cast<Group&>(node), x);
      break;
    case NodeKind::Image:
      drawImage(static_cast<ImageObject&>(node), x);
      break;
    case NodeKind::Text:
      drawText(static_cast<TextObject&>(node), x);
      break;
    case NodeKind::Rect:
      drawRect(static_cast<RectObject&>(node), x);
      break;
  }
}

void Renderer::drawGroup(Group& group, const Xform& x) {
  if (!group.clip) {
    for (size_t i = 0; i < group.numChildren(); ++i) drawNode(*group.child(i), x);
    return;
  }
  // The clip in pixels, within any clip already in force; restored after.
  const Rect& c = *group.clip;
  float x0 = x.tx + c.x * x.sx, x1 = x.tx + (c.x + c.w) * x.sx;
  float y0 = x.ty + c.y * x.sy, y1 = x.ty + (c.y + c.h) * x.sy;
  SDL_Rect want{static_cast<int>(std::lround(std::min(x0, x1))),
                static_cast<int>(std::lround(std::min(y0, y1))), 0, 0};
  want.w = static_cast<int>(std::lround(std::max(x0, x1))) - want.x;
  want.h = static_cast<int>(std::lround(std::max(y0, y1))) - want.y;
  SDL_Rect outer{};
  bool nested = SDL_RenderIsClipEnabled(r_);
  if (nested) SDL_RenderGetClipRect(r_, &outer);
  SDL_Rect inner = want;
  if (nested && !SDL_IntersectRect(&want, &outer, &inner)) return;
  if (inner.w <= 0 || inner.h <= 0) return;
  SDL_RenderSetClipRect(r_, &inner);
  for (size_t i = 0; i < group.numChildren(); ++i) drawNode(*group.child(i), x);
  SDL_RenderSetClipRect(r_, nested ? &outer : nullptr);
}

namespace {
SDL_FRect destRect(const DisplayObject& o, float tx, float ty, float sx, float sy, float w, float h) {
  float ox = o.anchor == Anchor::Center ? -w / 2 : 0, oy = o.anchor == Anchor::Center ? -h / 2 : 0;
  SDL_FRect d{tx + ox * sx, ty + oy * sy, w * sx, h * sy};
  if (d.w < 0) {
    d.x += d.w;
    d.w = -d.w;
  }
  if (d.h < 0) {
    d.y += d.h;
    d.h = -d.h;
  }
  return d;
}
}  // namespace

void Renderer::drawMissing(float x, float y, float w, float h, float alpha) {
  // A loud marker: magenta with a cross, so a missing file is seen at once.
  SDL_FRect d{x, y, w, h};
  SDL_SetRenderDrawColor(r_, 255, 0, 255, to8(alpha * 0.8f));
  SDL_RenderFillRectF(r_, &d);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, to8(alpha));
  SDL_RenderDrawLineF(r_, x, y, x + w, y + h);
  SDL_RenderDrawLineF(r_, x + w, y, x, y + h);
  SDL_RenderDrawRectF(r_, &d);
}

void Renderer::drawImage(ImageObject& img, const Xform& x) {
  SDL_FRect d = destRect(img, x.tx, x.ty, x.sx, x.sy, img.width, img.height);
  const ContentMetrics& m = stage_.metrics();
  if (d.x > m.screenW || d.y > m.screenH || d.x + d.w < 0 || d.y + d.h < 0) return;
  Picture* p = picture(img.file());
  p->lastFrame = frame_;
  if (!p->tex) {
    if (missing_.count(img.file())) drawMissing(d.x, d.y, d.w, d.h, x.alpha);
    return;
  }
  SDL_SetTextureAlphaMod(p->tex, to8(x.alpha));
  SDL_SetTextureColorMod(p->tex, 255, 255, 255);
  if (img.hasSource) {
    float kx = img.sourceSpaceW > 0 ? static_cast<float>(p->w) / img.sourceSpaceW : 1;
    float ky = img.sourceSpaceH > 0 ? static_cast<float>(p->h) / img.sourceSpaceH : 1;
    SDL_Rect src{
        static_cast<int>(std::lround(img.source.x * kx)), static_cast<int>(std::lround(img.source.y * ky)),
        static_cast<int>(std::lround(img.source.w * kx)), static_cast<int>(std::lround(img.source.h * ky))};
    SDL_RenderCopyF(r_, p->tex, &src, &d);
  } else {
    SDL_RenderCopyF(r_, p->tex, nullptr, &d);
  }
}

void Renderer::drawText(TextObject& txt, const Xform& x) {
  stage_.layoutText(txt);
  if (txt.text().empty()) return;
  float s = txt.layoutPixelScale;
  int align = txt.align == TextAlign::Left ? 0 : txt.align == TextAlign::Center ? 1 : 2;
  int boxPx = txt.boxWidth() > 0 ? static_cast<int>(std::floor(txt.boxWidth() * s)) : 0;
  std::string key = std::to_string(align) + ":" + std::to_string(boxPx);
  if (txt.renderKey != key || !txt.renderCache) {
    int px = std::max(1, static_cast<int>(std::lround(txt.fontSize() * s)));
    SDL_Surface* surf = stage_.fonts().render(txt.family(), px, txt.layout, boxPx, align);
    TexturePtr tex;
    if (surf) {
      tex = wrap(SDL_CreateTextureFromSurface(r_, surf));
      SDL_FreeSurface(surf);
    }
    txt.renderCache = tex;
    txt.renderKey = key;
  }
  auto tex = std::static_pointer_cast<SDL_Texture>(txt.renderCache);
  if (!tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex.get(), nullptr, nullptr, &tw, &th);
  // The texture is in device pixels; draw it at content size times the
  // object's own scale relative to the stage scale.
  const ContentMetrics& m = stage_.metrics();
  float kx = x.sx / m.scale, ky = x.sy / m.scale;
  float w = tw / s, h = th / s;
  // Anchor against the object's box, not the texture.
  float ax = txt.anchor == Anchor::Center ? -txt.width / 2 : 0;
  float ay = txt.anchor == Anchor::Center ? -txt.height / 2 : 0;
  SDL_FRect d{x.tx + ax * x.sx, x.ty + ay * x.sy, w * m.scale * kx, h * m.scale * ky};
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex.get(), to8(txt.color.r), to8(txt.color.g), to8(txt.color.b));
  SDL_SetTextureAlphaMod(tex.get(), to8(x.alpha * txt.color.a));
  SDL_RenderCopyF(r_, tex.get(), nullptr, &d);
}

void Renderer::drawRect(RectObject& rect, const Xform& x) {
  SDL_FRect d = destRect(rect, x.tx, x.ty, x.sx, x.sy, rect.width, rect.height);
  float strokePx = rect.strokeWidth * std::abs(x.sx);
  if (rect.cornerRadius <= 0) {
    if (rect.fill.a > 0) {
      SDL_SetRenderDrawColor(r_, to8(rect.fill.r), to8(rect.fill.g), to8(rect.fill.b),
                             to8(rect.fill.a * x.alpha));
      SDL_RenderFillRectF(r_, &d);
    }
    if (strokePx > 0 && rect.stroke.a > 0) {
      SDL_SetRenderDrawColor(r_, to8(rect.stroke.r), to8(rect.stroke.g), to8(rect.stroke.b),
                             to8(rect.stroke.a * x.alpha));
      SDL_FRect edges[4] = {{d.x, d.y, d.w, strokePx},
                            {d.x, d.y + d.h - strokePx, d.w, strokePx},
                            {d.x, d.y + strokePx, strokePx, d.h - 2 * strokePx},
                            {d.x + d.w - strokePx, d.y + strokePx, strokePx, d.h - 2 * strokePx}};
      SDL_RenderFillRectsF(r_, edges, 4);
    }
    return;
  }
  int pw = std::max(1, static_cast<int>(std::lround(d.w)));
  int ph = std::max(1, static_cast<int>(std::lround(d.h)));
  float rpx = rect.cornerRadius * std::abs(x.sx);
  std::string key = std::to_string(pw) + "x" + std::to_string(ph) + "r" + std::to_string(rpx) + "s" +
                    std::to_string(strokePx);
  if (rect.renderKey != key || !rect.renderCache) {
    auto tx = std::make_shared<RectTextures>();
    if (SDL_Surface* f = roundedMask(pw, ph, rpx, 0, false)) {
      tx->fill = wrap(SDL_CreateTextureFromSurface(r_, f));
      SDL_FreeSurface(f);
    }
    if (strokePx > 0)
      if (SDL_Surface* g = roundedMask(pw, ph, rpx, strokePx, true)) {
        tx->ring = wrap(SDL_CreateTextureFromSurface(r_, g));
        SDL_FreeSurface(g);
      }
    rect.renderCache = tx;
    rect.renderKey = key;
  }
  auto tx = std::static_pointer_cast<RectTextures>(rect.renderCache);
  SDL_FRect dd{d.x, d.y, static_cast<float>(pw), static_cast<float>(ph)};
  auto paint = [&](const TexturePtr& t, const Color& c) {
    if (!t || c.a <= 0) return;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t.get(), to8(c.r), to8(c.g), to8(c.b));
    SDL_SetTextureAlphaMod(t.get(), to8(c.a * x.alpha));
    SDL_RenderCopyF(r_, t.get(), nullptr, &dd);
  };
  paint(tx->fill, rect.fill);
  if (strokePx > 0) paint(tx->ring, rect.stroke);
}

SDL_Surface* Renderer::readPixels() {
  const ContentMetrics& m = stage_.metrics();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.screenW, m.screenH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void Renderer::purgeUnused() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.lastFrame < frame_ && it->second.tex) {
      SDL_DestroyTexture(it->second.tex);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lumenary::engine
