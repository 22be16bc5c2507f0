#pragma once
// The print preview's canvas: the page image, drawn by the page renderer, shown at the screen's
// resolution, centred when the canvas is wider than the page and scrolled when it is narrower.

#include <functional>
#include <memory>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include "print/screen_page.h"

namespace kw {

class PreviewCanvas : public wxScrolledCanvas {
public:
    enum class Page { Blank, Kept, Drawn };
    // Asked at each paint: draw the page into the image (Drawn), keep the image as it is, or
    // show no page at all.
    using Renderer = std::function<Page(ScreenPage&)>;

    PreviewCanvas(wxWindow* parent, double dpi, Renderer renderer);

    const ScreenPage& Image() const { return *page_; }
    // Where the page's left edge lies in the canvas's visible area.
    int PageX() const;

private:
    void OnPaint(wxPaintEvent&);
    void ToBitmap();

    std::unique_ptr<ScreenPage> page_;
    Renderer renderer_;
    wxBitmap bitmap_;
    bool blank_ = true;
};

// The screen's pixels per inch as the toolkit lays out text (96 unless the desktop says).
double ScreenDpi();

}  // namespace kw
