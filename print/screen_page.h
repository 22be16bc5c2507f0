#pragma once
// The print preview's page: the sheet drawn as the screen shows it, at the screen's resolution,
// into an image. The image holds the part of the sheet that a 96-dpi screen shows in 770 x 1120
// pixels (203.7 x 296.3 mm from the top-left corner); no layout draws beyond it.

#include <cairo.h>

#include "print/page_output.h"

namespace kw {

class ScreenPage {
public:
    // dpi: the screen's pixels per inch.
    explicit ScreenPage(double dpi);
    ~ScreenPage();
    ScreenPage(const ScreenPage&) = delete;
    ScreenPage& operator=(const ScreenPage&) = delete;

    double Dpi() const { return dpi_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // White, then the page.
    void Draw(PangoTextMetrics& metrics, const PageDrawing& page);
    // White only.
    void Clear();
    // Rows of 32-bit pixels 0x00RRGGBB in native byte order, Stride() bytes apart.
    const unsigned char* Pixels() const;
    int Stride() const;

private:
    double dpi_;
    int width_, height_;
    cairo_surface_t* surface_;
};

// The size of the preview's page at a resolution, in pixels.
int ScreenPageWidth(double dpi);
int ScreenPageHeight(double dpi);

}  // namespace kw
