/*
 * Holds the preview page as an RGB24 cairo image sized for the screen's resolution. The window
 * reads it through Pixels and Stride after Clear or Draw.
 */
#include "print/screen_page.h"

#include <cmath>

namespace kw {

// 770 x 1120 pixels at 96 dpi scale linearly with the resolution: at 144 dpi the page is 1155 x
// 1680.
int ScreenPageWidth(double dpi) { return static_cast<int>(std::lround(770 * dpi / 96.0)); }
int ScreenPageHeight(double dpi) { return static_cast<int>(std::lround(1120 * dpi / 96.0)); }

ScreenPage::ScreenPage(double dpi)
    : dpi_(dpi),
      width_(ScreenPageWidth(dpi)),
      height_(ScreenPageHeight(dpi)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_)) {
    // The new surface is painted white at once.
    Clear();
}

ScreenPage::~ScreenPage() { cairo_surface_destroy(surface_); }

void ScreenPage::Clear() {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushed after drawing, so the pixels read through Pixels hold the finished page.
    cairo_surface_flush(surface_);
}

void ScreenPage::Draw(PangoTextMetrics& metrics, const PageDrawing& page) {
    cairo_t* cr = cairo_create(surface_);
    PaintScreenPage(cr, metrics, dpi_, page);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
}

const unsigned char* ScreenPage::Pixels() const { return cairo_image_surface_get_data(surface_); }
int ScreenPage::Stride() const { return cairo_image_surface_get_stride(surface_); }

}  // namespace kw
