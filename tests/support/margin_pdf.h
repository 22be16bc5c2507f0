#pragma once
// Pages drawn as on a printer whose context starts at the corner of its printable area, the
// unprintable margin (left, top µm) from the paper's edge, written into an A4 PDF.

#include <string>
#include <vector>

#include <cairo-pdf.h>

#include "print/page_output.h"

namespace kwtest {

inline void WritePdfWithMargin(const std::string& path, kw::PangoTextMetrics& metrics,
                               kw::PageMode mode, int left, int top,
                               const std::vector<kw::PageDrawing>& pages) {
    constexpr double kPoints = 72.0 / 25400;
    cairo_surface_t* surface =
        cairo_pdf_surface_create(path.c_str(), kw::kA4Width * kPoints, kw::kA4Height * kPoints);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPoints, kPoints);
    cairo_translate(cr, left, top);
    for (const kw::PageDrawing& page : pages) {
        {
            kw::PagePainter p(cr, metrics, mode, left, top);
            page(p);
        }
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace kwtest
