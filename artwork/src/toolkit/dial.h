// The camera's mode dial, drawn for the lessons that show a mode setting.
#pragma once

#include <cairo.h>

#include <string_view>

namespace lumenary::artwork {
// The camera's mode dial on its top plate, lit and seen from the front and
// above, turned so that `chosen` ("AUTO", "P", "S", "A" or "M") sits at the
// index mark on the body.
void drawModeDial(cairo_t* cr, double w, double h, std::string_view chosen);
}  // namespace lumenary::artwork
