// The camera's mode dial, drawn for the lessons that show a mode setting.
#pragma once

#include <cairo.h>

#include <string_view>

namespace lumenary::artwork {
// A mode dial seen from the front at an angle, turned so that `chosen`
// ("AUTO", "P", "S", "A" or "M") sits at the amber index mark.
void drawModeDial(cairo_t* cr, double w, double h, std::string_view chosen);
}  // namespace lumenary::artwork
