// Line icons shared by the picture groups, drawn centred on (cx, cy) within a
// square of side s, in one colour, with the stroke weights of STYLE.md.
#pragma once

#include "draw.h"

namespace lumenary::artwork::icons {

void chevron(cairo_t* cr, double cx, double cy, double s, Color c, bool right);
void house(cairo_t* cr, double cx, double cy, double s, Color c);
void bulb(cairo_t* cr, double cx, double cy, double s, Color c);
void globe(cairo_t* cr, double cx, double cy, double s, Color c);
void thumbsUp(cairo_t* cr, double cx, double cy, double s, Color c);
void check(cairo_t* cr, double cx, double cy, double s, Color c, double weight = 0.14);
void play(cairo_t* cr, double cx, double cy, double s, Color c);
void resetArrow(cairo_t* cr, double cx, double cy, double s, Color c);
void question(cairo_t* cr, double cx, double cy, double s, Color c);
void pencil(cairo_t* cr, double cx, double cy, double s, Color c);
void table(cairo_t* cr, double cx, double cy, double s, Color c, Color accent);
void stops(cairo_t* cr, double cx, double cy, double s, Color c, Color accent);
void depthOfField(cairo_t* cr, double cx, double cy, double s, Color c, Color accent);
void quiz(cairo_t* cr, double cx, double cy, double s, Color c, Color accent);
// A camera body seen from the front, its lens an iris, a live dot lit.
void camera(cairo_t* cr, double cx, double cy, double s, Color c, Color accent);
void backspace(cairo_t* cr, double cx, double cy, double s, Color c);
// The app's mark: a six-bladed iris.
void iris(cairo_t* cr, double cx, double cy, double r, Color blades, Color gaps, double opening = 0.45);

}  // namespace lumenary::artwork::icons
