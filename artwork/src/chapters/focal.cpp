// The focal length lesson's drawings: the angle of view of three focal
// lengths, wide-angle and telephoto lenses with their angles, the guide to
// focal lengths by subject, prime and zoom lenses, an extension tube and the
// lesson's background.
#include <cmath>
#include <numbers>
#include <string>

#include "draw.h"
#include "look.h"
#include "photo.h"
#include "registry.h"
#include "words.h"

namespace lumenary::artwork {
namespace {

// Draws a set of lens diagrams as cairo vector art and registers them as one group of file names,
// sizes and draw functions. Cones, wedges, arcs and printed degrees take their angles from
// angleOfView, so a drawn angle and its label come from the same focal length. Lenses seen from
// the side share one helper, and callers place cones and scales by repeating its x and length. The
// draw functions keep no data between them, but within a drawing cairo's path, clip, dash and line
// width carry over from step to step, so the order of calls matters. Coordinates are largely
// literal and fitted to the registered sizes.
constexpr double pi = std::numbers::pi;

// Horizontal angle of view of a full-frame (36 mm wide) lens, radians.
double angleOfView(double focalMm) { return 2 * std::atan(18.0 / focalMm); }

// Rounds to the nearest whole degree before the cast, which alone would cut the fraction off: 50
// mm gives 2 * atan(0.36) = 39.6 degrees and prints as 40, not 39.
std::string degrees(double radians) {
  return std::to_string(static_cast<int>(std::lround(radians * 180 / pi))) + "\u00b0";
}

// A lens seen from the side, mount on the left, front on the right, centred on
// the axis at y: a black barrel with a ribbed ring and its marking.
void lensSide(cairo_t* cr, double x, double y, double length, double diameter, const std::string& marking,
              bool zoomRing = false) {
  // x is the back of the mount and x + length the front face, with the 10-unit flange and 6-unit
  // rim counted in the length. Callers rely on this to start a view cone at the glass.
  const double r = diameter / 2;
  // The mount: a bright metal flange narrower than the barrel.
  roundedRect(cr, x, y - r * 0.78, 10, r * 1.56, 2);
  fillWith(
      cr, linearGradient(0, y - r, 0, y + r, {{0, hex(0xd8dce2)}, {0.5, hex(0x8a9099)}, {1, hex(0x50555d)}}));
  // The barrel, a little wider at the front.
  cairo_move_to(cr, x + 10, y - r * 0.86);
  cairo_line_to(cr, x + length - 6, y - r);
  cairo_line_to(cr, x + length - 6, y + r);
  cairo_line_to(cr, x + 10, y + r * 0.86);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(
                   0, y - r, 0, y + r,
                   {{0, hex(0x4a4f57)}, {0.18, hex(0x2a2d33)}, {0.7, hex(0x15171b)}, {1, hex(0x0c0d0f)}}));
  // Ribbed rings: focus near the front, zoom behind it.
  const auto ribs = [&](double x0, double x1) {
    // The ribs are 2 units wide with 2-unit gaps, gathered into one path and filled together. They
    // have one height while the barrel tapers, so towards the mount they stand out beyond its edge
    // like a raised ring.
    for (double rx = x0; rx < x1; rx += 4) {
      cairo_rectangle(cr, rx, y - r * 0.97, 2, r * 1.94);
    }
    setColor(cr, hex(0x000000, 0.55));
    cairo_fill(cr);
  };
  // Ring positions are fractions of the length, so they scale with the lens. The zoom ring ends at
  // 0.5 and the focus ring starts at 0.62, which leaves room for the amber line at 0.58.
  ribs(x + length * 0.62, x + length * 0.86);
  if (zoomRing) ribs(x + length * 0.2, x + length * 0.5);
  // The front element's rim and a thin amber line.
  cairo_rectangle(cr, x + length - 6, y - r, 6, 2 * r);
  fillWith(cr, linearGradient(0, y - r, 0, y + r, {{0, hex(0x5a606a)}, {1, hex(0x1a1c20)}}));
  cairo_rectangle(cr, x + length * 0.58, y - r * 0.95, 2, r * 1.9);
  setColor(cr, palette::amber);
  cairo_fill(cr);
  // An empty marking skips the text. Otherwise it is drawn after the ribs so that they can't cover
  // it.
  if (!marking.empty()) {
    const double mx = zoomRing ? x + length * 0.35 : x + length * 0.36;
    // The type shrinks only on thin lenses: a diameter of 92 gives min(13, 13.8) = 13, while 60
    // would give 9.
    textCentered(cr, marking, mx, y - r * 0.45,
                 {Font::SansSemibold, std::min(13.0, r * 0.3), hex(0xe8e4dc), Align::Center});
  }
}

// A view cone from the lens's front.
void viewCone(cairo_t* cr, double x, double y, double angle, double length, Color c) {
  // The angle is the full one in radians, and must stay below pi for the tangent to give a usable
  // half height. At 200 mm the tangent is 0.09, so a cone 177 long opens about 16 units to each
  // side of the axis.
  const double half = angle / 2;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + length, y - length * std::tan(half));
  cairo_line_to(cr, x + length, y + length * std::tan(half));
  cairo_close_path(cr);
  fillWith(cr, linearGradient(x, 0, x + length, 0, {{0, c.alpha(0.55)}, {1, c.alpha(0.08)}}));
  // The outline is a new, open path: it strokes the two sides and leaves the far end without a
  // line.
  cairo_move_to(cr, x + length, y - length * std::tan(half));
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + length, y + length * std::tan(half));
  setColor(cr, c);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
}

// What the lens sees: the angles of 18, 50 and 200 mm from one camera, seen
// from above.
void drawLensSees(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h - 44, radius = 400;
  const struct {
    double focal;
    Color c;
  } lenses[] = {{18, palette::sky}, {50, palette::teal}, {200, palette::amber}};
  // The wedges go from widest to narrowest, so each narrower one lies on top of the wider. The
  // reverse order would tint the narrow ones with the colours of the wide.
  for (const auto& l : lenses) {
    const double a = angleOfView(l.focal) / 2;
    cairo_move_to(cr, cx, cy);
    // In cairo y grows downwards, so -pi / 2 points up the picture and the wedge opens evenly
    // about the vertical. The arc joins itself to the apex set just before, and closing the path
    // adds the other side.
    cairo_arc(cr, cx, cy, radius, -pi / 2 - a, -pi / 2 + a);
    cairo_close_path(cr);
    fillWith(cr, radialGradient(cx, cy, 0, radius, {{0, l.c.alpha(0.45)}, {1, l.c.alpha(0.12)}}));
    cairo_move_to(cr, cx + radius * std::cos(-pi / 2 - a), cy + radius * std::sin(-pi / 2 - a));
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + radius * std::cos(-pi / 2 + a), cy + radius * std::sin(-pi / 2 + a));
    setColor(cr, l.c);
    cairo_set_line_width(cr, metrics::line);
    cairo_stroke(cr);
  }
  // The angles' arcs and their values.
  const double arcs[] = {120, 200, 300};
  // Arc radii and lenses are paired by index, so both arrays must keep the same order and length.
  for (int i = 0; i < 3; ++i) {
    const double a = angleOfView(lenses[i].focal) / 2;
    cairo_arc(cr, cx, cy, arcs[i], -pi / 2 - a, -pi / 2 + a);
    setColor(cr, palette::paper.alpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // The three labels have hand-set offsets that put them just beyond their arcs, for instance 310
  // up for the arc of radius 300. They don't move when a focal length or radius changes.
  text(cr, degrees(angleOfView(18)), cx - 95, cy - 88,
       {Font::SansSemibold, 16, palette::paper, Align::Center});
  text(cr, degrees(angleOfView(50)), cx - 40, cy - 205,
       {Font::SansSemibold, 16, palette::paper, Align::Center});
  text(cr, degrees(angleOfView(200)), cx, cy - 310, {Font::SansSemibold, 16, palette::night, Align::Center});
  // The camera from above.
  roundedRect(cr, cx - 40, cy + 4, 80, 34, 6);
  fillWith(cr, linearGradient(0, cy, 0, cy + 38, {{0, hex(0x3a3e46)}, {1, hex(0x17191d)}}));
  // The camera's lens spans cy - 12 to cy + 6 and so hides the point where the wedges meet, which
  // is why the camera comes after them.
  roundedRect(cr, cx - 16, cy - 12, 32, 18, 3);
  fillWith(cr, linearGradient(cx - 16, 0, cx + 16, 0,
                              {{0, hex(0x15171b)}, {0.5, hex(0x3a3e46)}, {1, hex(0x15171b)}}));
  // The key.
  double ly = 26;
  for (const auto& l : lenses) {
    fillRoundedRect(cr, 6, ly - 13, 16, 16, 3, l.c);
    // The number is filled in after the phrase is looked up, so the rows share one phrase. The
    // cast suits whole focal lengths only.
    text(cr, fill(say("{}\u00a0mm"), {std::to_string(static_cast<int>(l.focal))}), 30, ly,
         {Font::SansSemibold, 17, l.c, Align::Left});
    ly += 28;
  }
}

void drawWideLens(cairo_t* cr, double w, double h) {
  const double y = 104;
  const double a = angleOfView(24);
  {
    // The cone is 282 long and, with a tangent of 0.75, would spread about 211 units up and down
    // from y = 104. The clip cuts it off above the caption, and the scope ends the clip before the
    // lens and texts are drawn.
    SavedState saved{cr};
    cairo_rectangle(cr, 0, 0, w, h - 34);
    cairo_clip(cr);
    viewCone(cr, 142, y, a, w - 142, palette::sky);
  }
  lensSide(cr, 16, y, 126, 128, "24mm");
  // cairo_arc draws a line from an existing current point to its start, so a point left over from
  // the lens or its marking has to be dropped first.
  cairo_new_path(cr);
  cairo_arc(cr, 142, y, 110, -a / 2, a / 2);
  setColor(cr, palette::paper.alpha(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  text(cr, degrees(a), 290, y + 7, {Font::SansSemibold, 18, palette::paper, Align::Center});
  text(cr, say("Wide-angle lens, 24\u00a0mm"), 16, h - 8,
       {Font::SansSemibold, 18, palette::sky, Align::Left, 0, w - 26});
}

void drawTeleLens(cairo_t* cr, double w, double h) {
  const double y = 100;
  const double a = angleOfView(200);
  // The front face lies at 10 + 300 = 310, where the cone begins. The cone is narrow enough to
  // need no clip here.
  lensSide(cr, 10, y, 300, 92, "200mm", true);
  viewCone(cr, 310, y, a, w - 310, palette::amber);
  text(cr, degrees(a), 420, y - 26, {Font::SansSemibold, 18, palette::paper, Align::Center});
  text(cr, say("Telephoto lens, 200\u00a0mm"), w - 10, h - 8,
       {Font::SansSemibold, 18, palette::amber, Align::Right, 0, w - 20});
}

// Focal lengths by subject on a logarithmic scale, full frame.
void drawFocusReco(cairo_t* cr, double w, double /*h*/) {
  const double x0 = 36, x1 = w - 36, axis = 160;
  const double lo = std::log(14.0), hi = std::log(600.0);
  // Equal ratios take equal widths on the logarithmic scale: with w = 912 each doubling is about
  // 155 units wide, 14 mm falls on x0 and 600 mm on x1. Values must be above zero, and those
  // outside 14 to 600 land beyond the axis.
  const auto at = [&](double mm) { return x0 + (x1 - x0) * (std::log(mm) - lo) / (hi - lo); };
  cairo_move_to(cr, x0, axis);
  cairo_line_to(cr, x1, axis);
  setColor(cr, palette::mist);
  cairo_set_line_width(cr, metrics::line);
  cairo_stroke(cr);
  for (double mm : {14, 18, 24, 35, 50, 85, 135, 200, 300, 400, 600}) {
    cairo_move_to(cr, at(mm), axis - 6);
    cairo_line_to(cr, at(mm), axis + 6);
    setColor(cr, palette::mist);
    cairo_stroke(cr);
    text(cr, std::to_string(static_cast<int>(mm)), at(mm), axis + 28,
         {Font::SansSemibold, 16, palette::paper, Align::Center});
  }
  text(cr, say("mm"), x1, axis + 50, {Font::Sans, 13, palette::mist, Align::Right});
  const struct {
    double from, to;
    const char* subjects;
    Color c;
  } bands[] = {{14, 24, "Landscapes, interiors", palette::sky},
               {24, 35, "Street, travel", palette::teal},
               {42, 60, "Everyday", palette::good},
               {85, 135, "Portraits", palette::amber},
               {200, 600, "Sports, wildlife", palette::bad}};
  for (const auto& b : bands) {
    // The inset of 2 at each end leaves a 4-unit gap between bands that share a limit, such as
    // those meeting at 24 mm.
    const double bx0 = at(b.from) + 2, bx1 = at(b.to) - 2;
    roundedRect(cr, bx0, 20, bx1 - bx0, 104, metrics::radiusSmall);
    setColor(cr, b.c.alpha(0.22));
    // Preserving the path lets the same rounded box be stroked as the outline.
    cairo_fill_preserve(cr);
    setColor(cr, b.c);
    cairo_set_line_width(cr, metrics::line);
    cairo_stroke(cr);
    cairo_rectangle(cr, bx0 + 2, axis - 3, bx1 - bx0 - 4, 6);
    setColor(cr, b.c);
    cairo_fill(cr);
    const TextStyle style{Font::SansSemibold, 15, palette::paper, Align::Center};
    // The text wraps within its band, so a band's range also sets the room for its words: 42 to 60
    // mm, the narrowest, leaves about 68 units.
    textBox(cr, say(b.subjects), bx0 + 4, 30, bx1 - bx0 - 8, 84, style, VAlign::Middle, 1.45);
  }
}

// A prime with one focal length above a zoom with a range.
void drawPrimeZoom(cairo_t* cr, double w, double /*h*/) {
  lensSide(cr, 30, 110, 150, 120, "50mm 1:1.8");
  text(cr, say("Prime lens"), 220, 84, {Font::SansBold, 22, palette::amber, Align::Left, 0, w - 230});
  text(cr, say("one focal length"), 220, 112, {Font::Sans, 16, palette::paper, Align::Left, 0, w - 230});
  text(cr, fill(say("{}\u00a0mm"), {"50"}) + ", f/1.8", 220, 136, {Font::SansSemibold, 16, palette::mist, Align::Left});
  cairo_move_to(cr, 20, 232);
  cairo_line_to(cr, w - 20, 232);
  setColor(cr, palette::slate);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The marking is left empty because the scale below covers the place where lensSide would put
  // it; it is written higher on the barrel instead.
  lensSide(cr, 20, 340, 300, 126, "", true);
  // The zoom ring's scale.
  const char* marks[] = {"24", "35", "50", "70"};
  for (int i = 0; i < 4; ++i) {
    // 20 and 300 repeat the x and length passed to lensSide, and the fractions keep the number
    // centres on the zoom ring, from 86 to 162.5 on a ring that runs from 80 to 170. Move the lens
    // and these must follow.
    const double mx = 20 + 300 * (0.22 + i * 0.085);
    roundedRect(cr, mx - 14, 340 - 12, 28, 24, 4);
    setColor(cr, hex(0x15171b, 0.9));
    cairo_fill(cr);
    textCentered(cr, marks[i], mx, 340,
                 {Font::SansSemibold, 13, i == 1 ? palette::amberLight : palette::paper, Align::Center});
  }
  text(cr, "24-70mm 1:2.8", 20 + 300 * 0.34, 300, {Font::SansSemibold, 13, hex(0xe8e4dc), Align::Center});
  text(cr, say("Zoom lens"), 340, 316, {Font::SansBold, 22, palette::teal, Align::Left, 0, w - 350});
  textBox(cr, say("a range of focal lengths"), 340, 330, w - 350, 42,
          {Font::Sans, 16, palette::paper, Align::Left}, VAlign::Top, 1.375);
  text(cr, fill(say("{}\u00a0mm"), {"24-70"}) + ", f/2.8", 340, 392, {Font::SansSemibold, 16, palette::mist, Align::Left});
}

// A camera body, an extension tube and a lens, pulled apart.
void drawExtension(cairo_t* cr, double w, double h) {
  const double y = 100;
  // The body, seen from the side: grip, body and viewfinder hump.
  cairo_move_to(cr, 20, y + 70);
  cairo_line_to(cr, 20, y - 40);
  cairo_line_to(cr, 60, y - 40);
  cairo_line_to(cr, 70, y - 82);
  cairo_line_to(cr, 118, y - 82);
  cairo_line_to(cr, 128, y - 40);
  cairo_line_to(cr, 150, y - 40);
  cairo_line_to(cr, 150, y + 70);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(0, y - 82, 0, y + 70,
                              {{0, hex(0x4a4f57)}, {0.3, hex(0x2a2d33)}, {1, hex(0x111215)}}));
  roundedRect(cr, 150, y - 48, 10, 96, 2);
  fillWith(cr, linearGradient(0, y - 48, 0, y + 48, {{0, hex(0xd8dce2)}, {1, hex(0x50555d)}}));
  // The tube: an empty ring of metal, no glass inside.
  const double tx = 196, tw = 80, tr = 46;
  roundedRect(cr, tx, y - tr, tw, 2 * tr, 4);
  fillWith(cr, linearGradient(0, y - tr, 0, y + tr,
                              {{0, hex(0x3a3e46)}, {0.5, hex(0x1f2228)}, {1, hex(0x0d0e10)}}));
  roundedRect(cr, tx + 8, y - tr + 10, tw - 16, 2 * tr - 20, 3);
  setColor(cr, hex(0x050506));
  cairo_fill(cr);
  cairo_move_to(cr, tx + 8, y);
  cairo_line_to(cr, tx + tw - 8, y);
  setColor(cr, palette::amber);
  cairo_set_line_width(cr, 1.5);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern belongs to the context, so without this reset the arrow shafts below would be
  // dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  lensSide(cr, 310, y, 170, 104, "50mm");
  // Arrows: the parts fit together.
  for (double ax : {178.0, 293.0}) {
    // Each arrow is centred in a gap: 178 lies midway between the flange's end at 160 and the tube
    // at 196, and 293 between the tube's end at 276 and the lens at 310. Moving a part means
    // recomputing these.
    cairo_move_to(cr, ax - 10, y - 64);
    cairo_line_to(cr, ax + 10, y - 64);
    setColor(cr, palette::amber);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, ax - 12, y - 64);
    cairo_line_to(cr, ax - 4, y - 69);
    cairo_line_to(cr, ax - 4, y - 59);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, ax + 12, y - 64);
    cairo_line_to(cr, ax + 4, y - 69);
    cairo_line_to(cr, ax + 4, y - 59);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  const TextStyle label{Font::SansSemibold, 16, palette::paper, Align::Center};
  const std::string camera = say("Camera");
  const std::string lens = say("Lens");
  text(cr, camera, 85, h - 12, inRoom(label, 160));
  // The label is centred at 395, under the lens, so its room is twice the distance to the right
  // edge, less a small margin.
  text(cr, lens, 395, h - 12, inRoom(label, 2 * (w - 395) - 8));
  // The tube's name may take what its neighbours leave.
  const double mid = tx + tw / 2;
  // The neighbours are measured in the same fitted style they were drawn with, so the limits match
  // what is on the page, plus 12 units of air.
  const double left = 85 + textWidth(cr, camera, inRoom(label, 160)) / 2 + 12;
  const double right = 395 - textWidth(cr, lens, inRoom(label, 2 * (w - 395) - 8)) / 2 - 12;
  // A centred text grows both ways, so its room is twice the smaller side. With a camera label 60
  // wide and a lens label 40 wide, left is 127 and right 363; around mid = 236 the sides are 109
  // and 127, giving 218.
  text(cr, say("Extension tube"), mid, h - 12,
       {Font::SansSemibold, 16, palette::amber, Align::Center, 0, 2 * std::min(mid - left, right - mid)});
}

// The lesson's background: a zoom lens lying in the dark, out of focus.
void drawFocalBackground(cairo_t* cr, double w, double h) {
  photo::outOfFocusOnBackdrop(cr, w, h, {23, 0.2, 0.2}, 7, 0.5f, [&](cairo_t* c) {
    // The origin moves to the mount before the turn, so the lens pivots there and the negative
    // angle lifts its front. At w = 1140 the front reaches about x = 1126, just inside the
    // picture.
    cairo_translate(c, w * 0.5, h * 0.86);
    cairo_rotate(c, -0.12);
    lensSide(c, 0, 0, 560, 230, "", true);
  });
}

// Each entry gives a file, its width and height, and the function that draws it. Two of the
// functions ignore the height and the others mix it with fixed positions, so a new size calls for
// a check of the coordinates.
const GroupRegistration registration{Group{"focal",
                                           {
                                               {"images/focus3.jpg", 1140, 722, drawFocalBackground},
                                               {"images/lenssees.png", 665, 479, drawLensSees},
                                               {"images/wide.png", 424, 240, drawWideLens},
                                               {"images/tele.png", 487, 240, drawTeleLens},
                                               {"images/focusreco.png", 912, 216, drawFocusReco},
                                               {"images/primezoom.png", 523, 475, drawPrimeZoom},
                                               {"images/extension.png", 494, 243, drawExtension},
                                           }}};

}  // namespace
}  // namespace lumenary::artwork
