// Renders the app's SVG icon as a square PNG of the given size, for the
// icon theme folders a Linux desktop looks in.
//   lumenary_render_icon lumenary.svg 128 out.png
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lumenary_render_icon SVG SIZE PNG\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  GError* error = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
  if (!svg || size < 1) {
    std::fprintf(stderr, "lumenary_render_icon: cannot read %s\n", argv[1]);
    return 1;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  const bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &error);
  cairo_destroy(cr);
  const bool written = drawn && cairo_surface_write_to_png(surface, argv[3]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  g_object_unref(svg);
  if (!written) std::fprintf(stderr, "lumenary_render_icon: cannot write %s\n", argv[3]);
  return written ? 0 : 1;
}
