/*
 * Draws the stage by writing a list of operations for the frame and repainting only where that
 * list differs from the last one. draw() walks the display tree through recordNode(), which hands
 * each kind of object to its own recorder, and push() keeps what can be seen. matchLastFrame() and
 * damage() then compare ops_ with lastOps_, and replay() paints each changed region, helped by a
 * layer that holds the settled bottom of the list. Textures rendered for an object stay cached on
 * it under a key of what shaped them.
 */
#include "render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "text.h"

namespace lumenary::engine {

namespace {
using TexturePtr = std::shared_ptr<SDL_Texture>;
// A shared pointer runs its deleter even when it was made from a null texture, hence the test
// inside.
TexturePtr wrap(SDL_Texture* t) {
  return TexturePtr(t, [](SDL_Texture* p) {
    if (p) SDL_DestroyTexture(p);
  });
}

// A texture cached on a display object, with an id that no later texture
// shares (a freed texture's address may come back).
struct CachedTexture {
  TexturePtr tex;
  uint64_t id = 0;
};

Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// An antialiased rounded rectangle as white coverage: the filled shape, or
// just its outline ring when `ring` is set.
SDL_Surface* roundedMask(int w, int h, float r, float stroke, bool ring) {
  // The caller owns the surface. Its colour is white throughout and only alpha varies, so one mask
  // can be tinted to any colour when drawn.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  r = std::min(r, std::min(w, h) / 2.f);
  auto sdf = [&](float px, float py, float inset) {
    // Signed distance to a rounded rect shrunk by `inset`.
    float hw = w / 2.f - inset, hh = h / 2.f - inset, rr = std::max(0.f, r - inset);
    // Taking absolute values folds the four corners into one. At the centre of a 20 by 20 shape
    // with radius 5, qx and qy are -5 and the result is -10: ten pixels inside the edge.
    float qx = std::abs(px - w / 2.f) - (hw - rr), qy = std::abs(py - h / 2.f) - (hh - rr);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - rr;
  };
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float cx = x + 0.5f, cy = y + 0.5f;
      // A pixel centre on the edge gets half coverage, one half a pixel inside gets all and one
      // half a pixel outside none.
      float outer = std::clamp(0.5f - sdf(cx, cy, 0), 0.f, 1.f);
      float cov = outer;
      if (ring) cov = outer * (1 - std::clamp(0.5f - sdf(cx, cy, stroke), 0.f, 1.f));
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, to8(cov));
    }
  }
  return s;
}

struct RectTextures {
  CachedTexture fill, ring;
};

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// Pixels a float rectangle may touch, with a pixel to spare for filtering.
SDL_Rect pixelBounds(const SDL_FRect& d) {
  // From x 10.2 with width 5.5 this gives 9 to 17, where 10 to 16 are the pixels touched.
  int x0 = static_cast<int>(std::floor(d.x)) - 1, y0 = static_cast<int>(std::floor(d.y)) - 1;
  int x1 = static_cast<int>(std::ceil(d.x + d.w)) + 1, y1 = static_cast<int>(std::ceil(d.y + d.h)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect destRect(const DisplayObject& o, float tx, float ty, float sx, float sy, float w, float h) {
  float ox = o.anchor == Anchor::Center ? -w / 2 : 0, oy = o.anchor == Anchor::Center ? -h / 2 : 0;
  SDL_FRect d{tx + ox * sx, ty + oy * sy, w * sx, h * sy};
  // A negative scale gives a negative size, but SDL and the overlap tests want the left edge and a
  // positive one: x 100 with width -50 becomes x 50 with width 50.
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

// Names an operation from frame to frame. One rectangle can give several, told apart by part:
// edges 1 to 4, corners 10 to 13, bands 14 to 16.
struct OpKey {
  const void* node;
  int part;
  bool operator==(const OpKey& o) const { return node == o.node && part == o.part; }
};
struct OpKeyHash {
  size_t operator()(const OpKey& k) const {
    return std::hash<const void*>()(k.node) ^ (static_cast<size_t>(k.part) * 0x9e3779b97f4a7c15ull);
  }
};
}  // namespace

// Everything that affects the pixels takes part, floats exactly, so the smallest movement counts.
// A source or clip not in use is left out since its value means nothing.
bool Renderer::Op::sameAs(const Op& o) const {
  return kind == o.kind && tex == o.tex && texId == o.texId && hasSrc == o.hasSrc &&
         (!hasSrc || sameRect(src, o.src)) && sameFRect(dst, o.dst) && r == o.r && g == o.g && b == o.b &&
         a == o.a && blend == o.blend && clipped == o.clipped && (!clipped || sameRect(clip, o.clip));
}

Renderer::Renderer(SDL_Renderer* renderer, Stage& stage, std::string resourceDir, uint32_t frameFormat)
    : r_(renderer),
      stage_(stage),
      pictures_(renderer, std::move(resourceDir)),
      texts_(renderer, stage.fonts()) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // A software renderer draws into a surface that keeps the last frame; the
  // others may lose their back buffer on present, so they keep it here.
  SDL_RendererInfo info{};
  direct_ =
      !r_ || (SDL_GetRendererInfo(r_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0);
  frameFormat_ = SDL_PIXELFORMAT_ARGB8888;  // what the frame store is made in
  if (direct_ && frameFormat) frameFormat_ = frameFormat;
  if (direct_ && !frameFormat && r_)
    if (SDL_Window* w = SDL_RenderGetWindow(r_))
      if (SDL_Surface* surface = SDL_GetWindowSurface(w)) frameFormat_ = surface->format->format;
}

Renderer::~Renderer() {
  // These belong to the SDL renderer, which must therefore outlive this object.
  if (store_) SDL_DestroyTexture(store_);
  if (layer_) SDL_DestroyTexture(layer_);
}

std::pair<int, int> Renderer::pictureSize(const std::string& file) {
  // This can decode on the spot or wait for a worker, and it marks the picture as used in this
  // frame. A file that is missing or still on its way gives 0 by 0.
  PictureCache::Picture& p = pictures_.get(file, frame_);
  return {p.w, p.h};
}

void Renderer::push(Op op) {
  const ContentMetrics& m = stage_.metrics();
  // Bounds are the pixels the operation can change after its clip and the screen edge; damage()
  // and drawOps() work from them. What ends up empty is never listed, so an object that leaves the
  // screen looks like one that is gone.
  SDL_Rect b = pixelBounds(op.dst);
  if (op.clipped && !SDL_IntersectRect(&b, &op.clip, &b)) return;
  const SDL_Rect screen{0, 0, m.screenW, m.screenH};
  if (!SDL_IntersectRect(&b, &screen, &b)) return;
  op.bounds = b;
  ops_.push_back(op);
}

void Renderer::releaseHidden(DisplayObject& node) {
  // What has not been shown for a while (the other slides of a lesson)
  // gives its rendered text and shapes back; they are drawn again if it
  // returns.
  constexpr uint64_t kFramesKept = 120;
  // Shown last in frame 100, an object gives up its cache in frame 221 at the earliest.
  if (node.renderCache && node.renderFrame + kFramesKept < frame_) {
    node.renderCache.reset();
    node.renderKey.clear();
  }
  if (node.kind() == NodeKind::Group)
    for (const auto& c : static_cast<Group&>(node).children()) releaseHidden(*c);
}

void Renderer::recordNode(DisplayObject& node, const Xform& parent) {
  if (!node.visible || node.alpha <= 0) {
    releaseHidden(node);
    return;
  }
  node.renderFrame = frame_;
  // Under a parent at 100 with scale 2, a node at x 10 with xScale 0.5 lands at 120 with scale 1.
  // Scale and alpha multiply on the way down.
  Xform x{parent.tx + node.x * parent.sx, parent.ty + node.y * parent.sy, parent.sx * node.xScale,
          parent.sy * node.yScale, parent.alpha * node.alpha};
  if (x.alpha <= 0.001f) return;
  switch (node.kind()) {
    case NodeKind::Group:
      recordGroup(static_cast<Group&>(node), x);
      break;
    case NodeKind::Image:
      recordImage(static_cast<ImageObject&>(node), x);
      break;
    case NodeKind::Text:
      recordText(static_cast<TextObject&>(node), x);
      break;
    case NodeKind::Rect:
      recordRect(static_cast<RectObject&>(node), x);
      break;
    case NodeKind::Pixels:
      recordPixels(static_cast<PixelImage&>(node), x);
      break;
  }
}

void Renderer::recordGroup(Group& group, const Xform& x) {
  if (!group.clip) {
    for (size_t i = 0; i < group.numChildren(); ++i) recordNode(*group.child(i), x);
    return;
  }
  // The clip in pixels, within any clip already in force.
  const Rect& c = *group.clip;
  float x0 = x.tx + c.x * x.sx, x1 = x.tx + (c.x + c.w) * x.sx;
  float y0 = x.ty + c.y * x.sy, y1 = x.ty + (c.y + c.h) * x.sy;
  SDL_Rect want{static_cast<int>(std::lround(std::min(x0, x1))),
                static_cast<int>(std::lround(std::min(y0, y1))), 0, 0};
  // Edges are rounded and the size taken from them, so clips that share an edge still meet: 10.4
  // to 20.6 becomes 10 to 21, width 11.
  want.w = static_cast<int>(std::lround(std::max(x0, x1))) - want.x;
  want.h = static_cast<int>(std::lround(std::max(y0, y1))) - want.y;
  SDL_Rect inner = want;
  // The top of the stack is already cut by all the clips outside it, so one intersection is
  // enough. An empty one skips the whole subtree.
  if (!clipStack_.empty() && !SDL_IntersectRect(&want, &clipStack_.back(), &inner)) return;
  if (inner.w <= 0 || inner.h <= 0) return;
  clipStack_.push_back(inner);
  for (size_t i = 0; i < group.numChildren(); ++i) recordNode(*group.child(i), x);
  clipStack_.pop_back();
}

void Renderer::recordImage(ImageObject& img, const Xform& x) {
  SDL_FRect d = destRect(img, x.tx, x.ty, x.sx, x.sy, img.width, img.height);
  const ContentMetrics& m = stage_.metrics();
  // Images out of view or outside the clip stop here, before get() would decode them or mark them
  // as used.
  if (d.x > m.screenW || d.y > m.screenH || d.x + d.w < 0 || d.y + d.h < 0) return;
  if (!clipStack_.empty()) {
    SDL_Rect b = pixelBounds(d);
    if (!SDL_HasIntersection(&b, &clipStack_.back())) return;
  }
  PictureCache::Picture& p = pictures_.get(img.file(), frame_);
  Op op;
  op.node = &img;
  op.dst = d;
  op.a = to8(x.alpha);
  if (!clipStack_.empty()) {
    op.clipped = true;
    op.clip = clipStack_.back();
  }
  if (!p.tex) {
    if (!pictures_.missing().count(img.file())) return;  // on its way: nothing yet
    op.kind = Op::Kind::Missing;
    push(op);
    return;
  }
  op.kind = Op::Kind::Texture;
  op.tex = p.tex;
  op.texId = p.id;
  // A picture that does not blend can hide everything below it; coverOf() relies on this flag.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(p.tex, &mode);
  op.blend = mode != SDL_BLENDMODE_NONE;
  if (img.hasSource) {
    // The source rectangle is in the units of sourceSpaceW and sourceSpaceH, not file pixels: with
    // a space 100 wide and a file 200 wide, x 10 becomes 20. Without a space it is taken as
    // pixels.
    float kx = img.sourceSpaceW > 0 ? static_cast<float>(p.w) / img.sourceSpaceW : 1;
    float ky = img.sourceSpaceH > 0 ? static_cast<float>(p.h) / img.sourceSpaceH : 1;
    op.hasSrc = true;
    op.src = {
        static_cast<int>(std::lround(img.source.x * kx)), static_cast<int>(std::lround(img.source.y * ky)),
        static_cast<int>(std::lround(img.source.w * kx)), static_cast<int>(std::lround(img.source.h * ky))};
  }
  push(op);
}

void Renderer::recordPixels(PixelImage& img, const Xform& x) {
  if (img.pixelWidth() <= 0) return;
  SDL_FRect d = destRect(img, x.tx, x.ty, x.sx, x.sy, img.width, img.height);
  // One streaming texture per object, remade only when the pixel size
  // changes. New pixels are uploaded once per version, and take a new id so
  // that the frame sees the picture as changed.
  struct PixelTexture {
    CachedTexture cached;
    int w = 0, h = 0;
    uint64_t version = 0;
  };
  auto cache = std::static_pointer_cast<PixelTexture>(img.renderCache);
  if (!cache || img.renderKey != "pixels" || cache->w != img.pixelWidth() || cache->h != img.pixelHeight()) {
    cache = std::make_shared<PixelTexture>();
    cache->cached.tex = wrap(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                               img.pixelWidth(), img.pixelHeight()));
    cache->w = img.pixelWidth();
    cache->h = img.pixelHeight();
    if (cache->cached.tex) {
      SDL_SetTextureScaleMode(cache->cached.tex.get(), SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(cache->cached.tex.get(), SDL_BLENDMODE_BLEND);
    }
    img.renderCache = cache;
    img.renderKey = "pixels";
  }
  if (!cache->cached.tex) return;
  if (cache->version != img.version()) {
    SDL_UpdateTexture(cache->cached.tex.get(), nullptr, img.pixels().data(), img.pixelWidth() * 4);
    cache->version = img.version();
    // The texture pointer stays the same, so only the new id makes sameAs() see a change.
    cache->cached.id = nextTextureId_++;
  }
  Op op;
  op.kind = Op::Kind::Texture;
  op.node = &img;
  op.tex = cache->cached.tex.get();
  op.texId = cache->cached.id;
  op.dst = d;
  op.a = to8(x.alpha);
  if (!clipStack_.empty()) {
    op.clipped = true;
    op.clip = clipStack_.back();
  }
  push(op);
}

void Renderer::recordText(TextObject& txt, const Xform& x) {
  stage_.layoutText(txt);
  if (txt.text().empty()) return;
  float s = txt.layoutPixelScale;
  const PlateKey plate = plateKeyOf(txt, s);
  // Alpha is not part of the key: it goes into the operation, so a fading text keeps its plate.
  std::string key = std::to_string(plate.align) + ":" + std::to_string(plate.box) + ":" +
                    std::to_string(plate.r) + "," + std::to_string(plate.g) + "," + std::to_string(plate.b);
  if (txt.renderKey != key || !txt.renderCache) {
    // Plates are shared by content: a text drawn ahead, or shown before by
    // another object, is not drawn again.
    txt.renderCache = texts_.plate(plate, txt.layout);
    txt.renderKey = key;
  }
  auto cached = std::static_pointer_cast<TextPlate>(txt.renderCache);
  if (!cached || !cached->tex) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(cached->tex.get(), nullptr, nullptr, &tw, &th);
  // The texture is in device pixels; draw it at content size times the
  // object's own scale relative to the stage scale.
  const ContentMetrics& m = stage_.metrics();
  // A plate 200 pixels wide laid out at scale 2 is 100 units wide; at stage scale 2 and object
  // scale 1 it is drawn 200 wide again, pixel for pixel. An object scale of 1.5 would stretch it
  // to 300.
  float kx = x.sx / m.scale, ky = x.sy / m.scale;
  float w = tw / s, h = th / s;
  // Anchor against the object's box, not the texture.
  float ax = txt.anchor == Anchor::Center ? -txt.width / 2 : 0;
  float ay = txt.anchor == Anchor::Center ? -txt.height / 2 : 0;
  Op op;
  op.kind = Op::Kind::Texture;
  op.node = &txt;
  op.tex = cached->tex.get();
  op.texId = cached->id;
  op.dst = {x.tx + ax * x.sx, x.ty + ay * x.sy, w * m.scale * kx, h * m.scale * ky};
  op.a = to8(x.alpha * txt.color.a);
  if (!clipStack_.empty()) {
    op.clipped = true;
    op.clip = clipStack_.back();
  }
  push(op);
}

// Takes one of three ways: square corners become flat fills, rounded ones without a stroke go to
// recordPlate(), and rounded ones with a stroke get masks of their full size.
void Renderer::recordRect(RectObject& rect, const Xform& x) {
  SDL_FRect d = destRect(rect, x.tx, x.ty, x.sx, x.sy, rect.width, rect.height);
  float strokePx = rect.strokeWidth * std::abs(x.sx);
  Op base;
  base.node = &rect;
  if (!clipStack_.empty()) {
    base.clipped = true;
    base.clip = clipStack_.back();
  }
  auto colour = [&](Op& op, const Color& c) {
    op.r = to8(c.r);
    op.g = to8(c.g);
    op.b = to8(c.b);
    op.a = to8(c.a * x.alpha);
  };
  if (rect.cornerRadius <= 0) {
    if (rect.fill.a > 0) {
      Op op = base;
      op.kind = Op::Kind::Fill;
      op.dst = d;
      colour(op, rect.fill);
      push(op);
    }
    if (strokePx > 0 && rect.stroke.a > 0) {
      // The side edges start below the top one and end above the bottom one, so that a translucent
      // stroke is not blended twice at the corners: at 100 by 50 with stroke 2 they are 46 high.
      SDL_FRect edges[4] = {{d.x, d.y, d.w, strokePx},
                            {d.x, d.y + d.h - strokePx, d.w, strokePx},
                            {d.x, d.y + strokePx, strokePx, d.h - 2 * strokePx},
                            {d.x + d.w - strokePx, d.y + strokePx, strokePx, d.h - 2 * strokePx}};
      for (int i = 0; i < 4; ++i) {
        Op op = base;
        op.kind = Op::Kind::Fill;
        op.part = 1 + i;
        op.dst = edges[i];
        colour(op, rect.stroke);
        push(op);
      }
    }
    return;
  }
  int pw = std::max(1, static_cast<int>(std::lround(d.w)));
  int ph = std::max(1, static_cast<int>(std::lround(d.h)));
  float rpx = rect.cornerRadius * std::abs(x.sx);
  if (strokePx <= 0) {
    // A filled plate is three flat bands and four antialiased corners from
    // one small shared mask: far less to blend than a whole-size mask.
    recordPlate(base, rect.fill, x.alpha, d, pw, ph, rpx);
    return;
  }
  // Size, radius and stroke shape the masks, so they make the key. Colour and alpha are applied
  // when drawing, and a change of either keeps the textures.
  std::string key = std::to_string(pw) + "x" + std::to_string(ph) + "r" + std::to_string(rpx) + "s" +
                    std::to_string(strokePx);
  if (rect.renderKey != key || !rect.renderCache) {
    auto tx = std::make_shared<RectTextures>();
    if (SDL_Surface* f = roundedMask(pw, ph, rpx, 0, false)) {
      tx->fill.tex = wrap(SDL_CreateTextureFromSurface(r_, f));
      tx->fill.id = nextTextureId_++;
      SDL_FreeSurface(f);
    }
    if (strokePx > 0)
      if (SDL_Surface* g = roundedMask(pw, ph, rpx, strokePx, true)) {
        tx->ring.tex = wrap(SDL_CreateTextureFromSurface(r_, g));
        tx->ring.id = nextTextureId_++;
        SDL_FreeSurface(g);
      }
    for (CachedTexture* t : {&tx->fill, &tx->ring})
      if (t->tex) SDL_SetTextureBlendMode(t->tex.get(), SDL_BLENDMODE_BLEND);
    rect.renderCache = tx;
    rect.renderKey = key;
  }
  auto tx = std::static_pointer_cast<RectTextures>(rect.renderCache);
  SDL_FRect dd{d.x, d.y, static_cast<float>(pw), static_cast<float>(ph)};
  auto paint = [&](const CachedTexture& t, const Color& c, int part) {
    if (!t.tex || c.a <= 0) return;
    Op op = base;
    op.kind = Op::Kind::Texture;
    op.part = part;
    op.tex = t.tex.get();
    op.texId = t.id;
    op.dst = dd;
    colour(op, c);
    push(op);
  };
  paint(tx->fill, rect.fill, 0);
  if (strokePx > 0) paint(tx->ring, rect.stroke, 1);
}

void Renderer::recordPlate(const Op& base, const Color& fill, float alpha, const SDL_FRect& d, int pw, int ph,
                           float radius) {
  if (fill.a <= 0) return;
  const float r = std::min(radius, std::min(pw, ph) / 2.f);
  // Each corner cell is a whole number of pixels: radius 7.5 gives 8 and a mask of 16 by 16. The
  // minimum of 1 keeps the mask from being empty.
  const int c = std::max(1, static_cast<int>(std::ceil(r)));
  const std::string key = std::to_string(r);
  // Only the radius is in the key, so plates of different sizes and colours share one mask.
  auto it = corners_.find(key);
  if (it == corners_.end()) {
    Corner t;
    if (SDL_Surface* m = roundedMask(2 * c, 2 * c, r, 0, false)) {
      t.tex = wrap(SDL_CreateTextureFromSurface(r_, m));
      t.id = nextTextureId_++;
      SDL_FreeSurface(m);
      if (t.tex) SDL_SetTextureBlendMode(t.tex.get(), SDL_BLENDMODE_BLEND);
    }
    it = corners_.emplace(key, t).first;
  }
  // The position is rounded so that corners and bands meet on pixel boundaries; at a fraction
  // their edges would blend and could show seams.
  const float x0 = std::round(d.x), y0 = std::round(d.y);
  const float w = static_cast<float>(pw), h = static_cast<float>(ph), cf = static_cast<float>(c);
  Op op = base;
  op.r = to8(fill.r);
  op.g = to8(fill.g);
  op.b = to8(fill.b);
  op.a = to8(fill.a * alpha);
  if (it->second.tex) {
    const SDL_Rect quarter[4] = {{0, 0, c, c}, {c, 0, c, c}, {0, c, c, c}, {c, c, c, c}};
    const SDL_FRect at[4] = {{x0, y0, cf, cf},
                             {x0 + w - cf, y0, cf, cf},
                             {x0, y0 + h - cf, cf, cf},
                             {x0 + w - cf, y0 + h - cf, cf, cf}};
    for (int i = 0; i < 4; ++i) {
      Op corner = op;
      corner.kind = Op::Kind::Texture;
      corner.part = 10 + i;
      corner.tex = it->second.tex.get();
      corner.texId = it->second.id;
      corner.hasSrc = true;
      corner.src = quarter[i];
      corner.dst = at[i];
      push(corner);
    }
  }
  // With 100 by 40 and corners of 8 the bands are 84 by 8, 100 by 24 and 84 by 8. A plate 16 high
  // has no middle band, which the test below skips.
  const SDL_FRect bands[3] = {
      {x0 + cf, y0, w - 2 * cf, cf}, {x0, y0 + cf, w, h - 2 * cf}, {x0 + cf, y0 + h - cf, w - 2 * cf, cf}};
  for (int i = 0; i < 3; ++i) {
    if (bands[i].w <= 0 || bands[i].h <= 0) continue;
    Op band = op;
    band.kind = Op::Kind::Fill;
    band.part = 14 + i;
    band.dst = bands[i];
    push(band);
  }
}

void Renderer::matchLastFrame() {
  std::unordered_map<OpKey, size_t, OpKeyHash> before;
  before.reserve(lastOps_.size());
  for (size_t i = 0; i < lastOps_.size(); ++i) before[{lastOps_[i].node, lastOps_[i].part}] = i;
  for (Op& op : ops_) {
    auto it = before.find({op.node, op.part});
    // SIZE_MAX marks an operation that is new this frame. since holds the frame of its last
    // change: one untouched from frame 10 to 15 still says 10, which updateLayer() uses to find
    // what has settled.
    op.prev = it == before.end() ? SIZE_MAX : it->second;
    op.since = op.prev != SIZE_MAX && op.sameAs(lastOps_[op.prev]) ? lastOps_[op.prev].since : frame_;
  }
}

std::vector<SDL_Rect> Renderer::damage() const {
  const ContentMetrics& m = stage_.metrics();
  const SDL_Rect screen{0, 0, m.screenW, m.screenH};
  std::vector<bool> matched(lastOps_.size(), false);
  std::vector<SDL_Rect> rects;
  auto add = [&](SDL_Rect r) {
    // Overlapping regions merge; too many become one.
    for (bool merged = true; merged;) {
      merged = false;
      // A merged rectangle may reach others already passed over, so the search starts again until
      // nothing overlaps.
      for (size_t i = 0; i < rects.size(); ++i)
        if (SDL_HasIntersection(&rects[i], &r)) {
          r = unite(r, rects[i]);
          rects.erase(rects.begin() + static_cast<long>(i));
          merged = true;
          break;
        }
    }
    rects.push_back(r);
    if (rects.size() > 6) {
      SDL_Rect u = rects[0];
      for (const SDL_Rect& q : rects) u = unite(u, q);
      rects = {u};
    }
  };
  size_t lastIndex = 0;
  bool first = true;
  for (const Op& op : ops_) {
    if (op.prev == SIZE_MAX) {
      add(op.bounds);
      continue;
    }
    // Operations found again must keep their order: old places 0, 2, 1 mean something changed
    // depth, and the whole screen is redrawn. New ones in between do not disturb this.
    const size_t j = op.prev;
    // An operation that moved in the drawing order changes what covers what.
    if (!first && j < lastIndex) return {screen};
    first = false;
    lastIndex = j;
    matched[j] = true;
    if (op.since == frame_) {
      add(op.bounds);
      add(lastOps_[j].bounds);
    }
  }
  for (size_t j = 0; j < lastOps_.size(); ++j)
    if (!matched[j]) add(lastOps_[j].bounds);
  return rects;
}

void Renderer::ensureFrameStore() {
  const ContentMetrics& m = stage_.metrics();
  if (store_ && storeW_ == m.screenW && storeH_ == m.screenH) return;
  if (store_) SDL_DestroyTexture(store_);
  store_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m.screenW, m.screenH);
  storeW_ = m.screenW;
  storeH_ = m.screenH;
  // The store replaces what is on the window, without blending. A new texture holds nothing
  // usable, so full_ makes draw() repaint it all.
  if (store_) SDL_SetTextureBlendMode(store_, SDL_BLENDMODE_NONE);
  full_ = true;
}

// Searches from the top down for the last operation before end that hides all of area; nothing
// before it needs drawing. SIZE_MAX means there is none.
size_t Renderer::coverOf(const SDL_Rect& area, size_t end) const {
  for (size_t i = end; i-- > 0;) {
    const Op& op = ops_[i];
    if (op.kind != Op::Kind::Texture || op.blend || op.a != 255) continue;
    // Rounded inwards, since a pixel partly covered still shows what is below: 0.4 to 100.6 covers
    // only 1 to 100, and so not an area that starts at 0.
    SDL_Rect inside{static_cast<int>(std::ceil(op.dst.x)), static_cast<int>(std::ceil(op.dst.y)), 0, 0};
    inside.w = static_cast<int>(std::floor(op.dst.x + op.dst.w)) - inside.x;
    inside.h = static_cast<int>(std::floor(op.dst.y + op.dst.h)) - inside.y;
    if (op.clipped && !SDL_IntersectRect(&inside, &op.clip, &inside)) continue;
    SDL_Rect both;
    if (SDL_IntersectRect(&inside, &area, &both) && sameRect(both, area)) return i;
  }
  return SIZE_MAX;
}

void Renderer::drawOps(const SDL_Rect& area, size_t from, size_t to) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  for (size_t i = from; i < to; ++i) {
    const Op& op = ops_[i];
    SDL_Rect clip = area;
    if (!SDL_IntersectRect(&op.bounds, &area, &clip)) continue;
    if (op.clipped && !SDL_IntersectRect(&clip, &op.clip, &clip)) continue;
    SDL_RenderSetClipRect(r_, op.clipped ? &clip : &area);
    switch (op.kind) {
      case Op::Kind::Texture:
        // The tint stays on a texture until set again, and corner masks and text plates are
        // shared, so it is set before every copy.
        SDL_SetTextureColorMod(op.tex, op.r, op.g, op.b);
        SDL_SetTextureAlphaMod(op.tex, op.a);
        SDL_RenderCopyF(r_, op.tex, op.hasSrc ? &op.src : nullptr, &op.dst);
        break;
      case Op::Kind::Fill:
        SDL_SetRenderDrawColor(r_, op.r, op.g, op.b, op.a);
        // An opaque fill gives the same pixels either way, but blending
        // costs the software renderer a read and a multiply per pixel: a
        // full-screen panel took 8 ms where a plain fill takes well under one.
        if (op.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r_, &op.dst);
        if (op.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        break;
      case Op::Kind::Missing: {
        // A loud marker: magenta with a cross, so a missing file is seen at once.
        const SDL_FRect& d = op.dst;
        SDL_SetRenderDrawColor(r_, 255, 0, 255, to8(op.a / 255.f * 0.8f));
        SDL_RenderFillRectF(r_, &d);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, op.a);
        SDL_RenderDrawLineF(r_, d.x, d.y, d.x + d.w, d.y + d.h);
        SDL_RenderDrawLineF(r_, d.x + d.w, d.y, d.x, d.y + d.h);
        SDL_RenderDrawRectF(r_, &d);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(r_, nullptr);
}

void Renderer::replay(const SDL_Rect& area) {
  // What lies under an opaque picture that covers the whole area (a
  // background photo) is not drawn at all, nor is the area cleared; what
  // the still layer holds is copied from it.
  const size_t cover = coverOf(area, ops_.size());
  const size_t still = layerOps_.size();
  size_t from = 0;
  SDL_RenderSetClipRect(r_, &area);
  // With 5 operations in the layer, a cover at 2 is already in it, so the layer is copied and
  // drawing goes on at 5; a cover at 7 hides the layer and drawing starts at 7.
  if (still > 0 && (cover == SIZE_MAX || cover < still)) {
    SDL_RenderCopy(r_, layer_, &area, &area);
    from = still;
  } else if (cover != SIZE_MAX) {
    from = cover;
  } else {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderFillRect(r_, &area);
  }
  drawOps(area, from, ops_.size());
}

void Renderer::updateLayer(long long damagedPixels) {
  // The layer is good while the operations it holds lead the frame unchanged.
  size_t held = layerOps_.size();
  // Order matters as much as content: one operation put in or changed at the bottom makes the held
  // pixels wrong.
  bool good = held <= ops_.size();
  for (size_t i = 0; good && i < held; ++i)
    good = ops_[i].sameKey(layerOps_[i]) && ops_[i].sameAs(layerOps_[i]);
  const ContentMetrics& m = stage_.metrics();
  if (!good || layerW_ != m.screenW || layerH_ != m.screenH) {
    // Only the list is emptied, which stops replay() from using the layer; the texture is reused
    // if its size still fits.
    layerOps_.clear();
    held = 0;
  }
  // It grows by the operations that have stayed the same over the last
  // frames (one that changes every other frame never goes in), and only
  // while a large part of the screen is drawn anyway: a small region
  // redraws cheaply without it.
  constexpr uint64_t kSettledFrames = 2;
  // A since of 10 counts as settled from frame 12. Growth stops at the first operation that has
  // not settled, even if later ones have, because the layer has to be an unbroken start of the
  // list.
  size_t settled = held;
  while (settled < ops_.size() && ops_[settled].since + kSettledFrames <= frame_) ++settled;
  const long long screenPixels = static_cast<long long>(m.screenW) * m.screenH;
  // Below a quarter of the screen nothing is added: on 1000 by 1000 pixels that is under 250,000.
  // What the layer holds stays in use.
  if (settled == held || damagedPixels * 4 < screenPixels) return;
  if (!layer_ || layerW_ != m.screenW || layerH_ != m.screenH) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(r_, frameFormat_, SDL_TEXTUREACCESS_TARGET, m.screenW, m.screenH);
    layerW_ = m.screenW;
    layerH_ = m.screenH;
    if (!layer_) return;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  }
  const SDL_Rect screen{0, 0, m.screenW, m.screenH};
  if (SDL_SetRenderTarget(r_, layer_) != 0) return;
  // Settled operations are drawn on top of what is held. An empty layer starts from an opaque
  // cover of the screen, or from black.
  size_t from = held;
  if (held == 0) {
    from = coverOf(screen, settled);
    if (from == SIZE_MAX) {
      from = 0;
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
      SDL_RenderFillRect(r_, &screen);
    }
  }
  drawOps(screen, from, settled);
  SDL_SetRenderTarget(r_, store_);
  // Listed only once the pixels are in place, so the early returns above leave list and layer
  // agreeing.
  layerOps_.assign(ops_.begin(), ops_.begin() + static_cast<long>(settled));
}

bool Renderer::draw() {
  ++frame_;
  const ContentMetrics& m = stage_.metrics();
  // Comes before collect(): crossing the density limit starts a new generation, and pictures
  // decoded for the old one are then dropped.
  pictures_.setPixelsPerUnit(m.scale);
  pictures_.collect(frame_);
  if (m.screenW != lastMetrics_.screenW || m.screenH != lastMetrics_.screenH ||
      m.scale != lastMetrics_.scale || m.offsetX != lastMetrics_.offsetX ||
      m.offsetY != lastMetrics_.offsetY) {
    full_ = true;
    // The still layer takes one screenful of the pictures' room.
    const size_t layerBytes =
        static_cast<size_t>(std::max(0, m.screenW)) * static_cast<size_t>(std::max(0, m.screenH)) * 4;
    // At 1920 by 1080 this leaves 91,238,400 of 99,532,800 bytes. Taking at most half keeps the
    // subtraction from going below zero on a very large screen.
    pictures_.setBudget(pictureBudgetFor(m.screenW, m.screenH) -
                        std::min(layerBytes, pictureBudgetFor(m.screenW, m.screenH) / 2));
    texts_.setBudget(textBudgetFor(m.screenW, m.screenH));
  }
  lastMetrics_ = m;
  stage_.layoutTexts();
  prefetchShown();
  ops_.clear();
  clipStack_.clear();
  recordNode(stage_.root(), {m.offsetX, m.offsetY, m.scale, m.scale, 1});

  if (!direct_) ensureFrameStore();
  // Needed on a full repaint too, because updateLayer() reads since.
  matchLastFrame();
  const SDL_Rect screen{0, 0, m.screenW, m.screenH};
  std::vector<SDL_Rect> areas = full_ ? std::vector<SDL_Rect>{screen} : damage();
  full_ = false;
  lastDrawnPixels_ = 0;
  for (SDL_Rect& a : areas) {
    if (!SDL_IntersectRect(&a, &screen, &a)) a = {0, 0, 0, 0};
    lastDrawnPixels_ += static_cast<long long>(a.w) * a.h;
  }
  if (!areas.empty()) {
    if (store_) SDL_SetRenderTarget(r_, store_);
    updateLayer(lastDrawnPixels_);
    for (const SDL_Rect& a : areas)
      if (a.w > 0 && a.h > 0) replay(a);
    if (store_) {
      SDL_SetRenderTarget(r_, nullptr);
      SDL_RenderCopy(r_, store_, nullptr, nullptr);
    }
  }
  // The next frame compares against this list. Its textures may be freed by then, so they are only
  // compared, never drawn.
  lastOps_.swap(ops_);
  // Over budget, the pictures this frame did not draw go, the least
  // recently drawn first.
  pictures_.trim(frame_, [this] { return namedPictures(); });
  return !areas.empty();
}

SDL_Surface* Renderer::readPixels() {
  const ContentMetrics& m = stage_.metrics();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.screenW, m.screenH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Where a store exists it holds the frame; the window's buffer may be lost after presenting. The
  // caller frees the surface.
  if (store_) SDL_SetRenderTarget(r_, store_);
  int rc = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
  if (store_) SDL_SetRenderTarget(r_, nullptr);
  if (rc != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void Renderer::prepare(Group& view) {
  const float scale = stage_.metrics().scale;
  std::vector<std::string> files;
  std::vector<TextKey> layouts;
  std::vector<PlateKey> plates;
  // Every text is laid out (the stage lays out hidden ones too); what is
  // shown is drawn, and its pictures decoded.
  struct Item {
    DisplayObject* node;
    bool shown;
  };
  // A list in place of recursion; each entry carries whether everything above it is shown, which
  // decides if the node counts as shown.
  std::vector<Item> todo{{&view, true}};
  while (!todo.empty()) {
    auto [o, parentShown] = todo.back();
    todo.pop_back();
    const bool shown = parentShown && o->visible && o->alpha > 0;
    switch (o->kind()) {
      case NodeKind::Image:
        if (shown) files.push_back(static_cast<ImageObject*>(o)->file());
        break;
      case NodeKind::Text: {
        auto* t = static_cast<TextObject*>(o);
        if (t->text().empty()) break;
        layouts.push_back(layoutKeyOf(*t, scale));
        if (shown) plates.push_back(plateKeyOf(*t, scale));
        break;
      }
      case NodeKind::Group: {
        const auto& children = static_cast<Group*>(o)->children();
        // Pushed in reverse so that the first child comes off first and pictures are queued in
        // drawing order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back({it->get(), shown});
        break;
      }
      default:
        break;
    }
  }
  prefetch(files);
  texts_.prepare(layouts, plates);
}

void Renderer::purgeUnused() {
  texts_.dropUnused();
  pictures_.trim(frame_, [this] { return namedPictures(); });
}

void Renderer::prefetchShown() {
  std::vector<std::string> files;
  std::vector<DisplayObject*> todo{&stage_.root()};
  while (!todo.empty()) {
    DisplayObject* o = todo.back();
    todo.pop_back();
    if (!o->visible || o->alpha <= 0) continue;
    if (o->kind() == NodeKind::Image) {
      const std::string& file = static_cast<ImageObject*>(o)->file();
      if (!pictures_.has(file) && !pictures_.missing().count(file)) files.push_back(file);
    }
    if (o->kind() == NodeKind::Group) {
      const auto& children = static_cast<Group*>(o)->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back(it->get());
    }
  }
  // A single picture is left to get(), which decodes it on this thread at once; handing it to a
  // worker would gain nothing.
  if (files.size() > 1) pictures_.prefetch(files, frame_);
}

std::set<std::string> Renderer::namedPictures() {
  std::set<std::string> named;
  std::vector<DisplayObject*> todo{&stage_.root()};
  while (!todo.empty()) {
    DisplayObject* o = todo.back();
    todo.pop_back();
    // Hidden objects count here too, unlike in prefetchShown(): trim() holds on longest to
    // whatever the stage names.
    if (o->kind() == NodeKind::Image) named.insert(static_cast<ImageObject*>(o)->file());
    if (o->kind() == NodeKind::Group)
      for (const auto& c : static_cast<Group*>(o)->children()) todo.push_back(c.get());
  }
  return named;
}

}  // namespace lumenary::engine
