/*
 * Shows the page image that the renderer draws into a ScreenPage, converted to a wxBitmap and
 * drawn at the top of the scrolled canvas, centred horizontally. Each paint asks the renderer
 * whether to redraw, keep or hide the page. The canvas's virtual size equals the page, so
 * scrollbars appear only when the client area is smaller.
 */
#include "print/preview_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/image.h>

namespace kw {

double ScreenDpi() {
    // GDK reports a non-positive resolution when none is set, so the common desktop 96 stands in.
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    return dpi > 0 ? dpi : 96.0;
}

PreviewCanvas::PreviewCanvas(wxWindow* parent, double dpi, Renderer renderer)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
      page_(std::make_unique<ScreenPage>(dpi)),
      renderer_(std::move(renderer)) {
    SetVirtualSize(page_->Width(), page_->Height());
    SetScrollRate(10, 10);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PreviewCanvas::OnPaint, this);
}

int PreviewCanvas::PageX() const {
    // Half of the spare width centres the page; a client narrower than the page gives a negative
    // value, clamped to 0 so the page starts at the left edge.
    return std::max(0, (GetClientSize().x - page_->Width()) / 2);
}

void PreviewCanvas::ToBitmap() {
    wxImage image(page_->Width(), page_->Height(), false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < page_->Height(); ++y) {
        // Rows are Stride() bytes apart, which may exceed 4 × Width().
        const unsigned char* row = page_->Pixels() + static_cast<size_t>(y) * page_->Stride();
        for (int x = 0; x < page_->Width(); ++x) {
            uint32_t pixel;
            // memcpy reads each 32-bit pixel without relying on the row's alignment; bits 16–23,
            // 8–15 and 0–7 become red, green and blue.
            std::memcpy(&pixel, row + 4 * x, 4);
            *rgb++ = static_cast<unsigned char>(pixel >> 16);
            *rgb++ = static_cast<unsigned char>(pixel >> 8);
            *rgb++ = static_cast<unsigned char>(pixel);
        }
    }
    bitmap_ = wxBitmap(image);
}

void PreviewCanvas::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // With no renderer there is nothing to show. Kept leaves both blank_ and the last bitmap as
    // they were.
    switch (renderer_ ? renderer_(*page_) : Page::Blank) {
        case Page::Blank: blank_ = true; break;
        case Page::Drawn:
            ToBitmap();
            blank_ = false;
            break;
        case Page::Kept: break;
    }
    // Around the page (and without one) the canvas's own background.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The clear comes before DoPrepareDC so the whole client area is painted; after it, drawing is
    // shifted by the scroll position.
    DoPrepareDC(dc);
    if (!blank_ && bitmap_.IsOk()) dc.DrawBitmap(bitmap_, PageX(), 0);
}

}  // namespace kw
