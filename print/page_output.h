#pragma once
// Pages into files: an A4 PDF with one page per document, or one page as a PNG image at a
// resolution. A file is written whole or not at all.

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "print/page_painter.h"

namespace kw {

using PageDrawing = std::function<void(PagePainter&)>;

// What a PDF says about itself in its document information, so that a school's archive or a
// viewer lists it by more than its file name. Empty fields are left out; the creator is always
// the program and its version.
struct PdfInfo {
    wxString title, author, subject;
};

// An A4 PDF drawn page by page, fonts embedded as subsets. The file appears only when Commit
// succeeds; until then, and if it never does, what was there stays.
class PdfPages {
public:
    PdfPages(const wxString& path, PangoTextMetrics& metrics, PageMode mode,
             const PdfInfo& info = {});
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // False when the file cannot be written (then or since).
    bool Ok() const;
    // Draws one page; false when the file cannot be written.
    bool Add(const PageDrawing& page);
    int Pages() const { return pages_; }
    // A bookmark to a page (from 1) under parent (0: the top level); its id, to put others
    // under it. Bookmarks are shown closed.
    int AddBookmark(int parent, const wxString& name, int page);
    // Finishes the document and puts it in place; false, with the reason for the teacher,
    // when nothing was written.
    bool Commit(wxString* error);
    // Why the file cannot be written (then or since), for the teacher; empty when it can.
    wxString Failure() const;

private:
    struct Output;
    std::unique_ptr<Output> out_;
    PangoTextMetrics& metrics_;
    PageMode mode_;
    int pages_ = 0;
};

// The pages at once. False, with the reason for the teacher, when nothing could be written.
bool WritePdf(const wxString& path, PangoTextMetrics& metrics, PageMode mode,
              const std::vector<PageDrawing>& pages, wxString* error, const PdfInfo& info = {});
// Paints the page as the screen shows it on a context whose units are dpi pixels: white, then
// the page.
void PaintScreenPage(cairo_t* cr, PangoTextMetrics& metrics, double dpi, const PageDrawing& page);
// The page as the screen shows it, on white, at dpi.
bool WritePng(const wxString& path, PangoTextMetrics& metrics, double dpi,
              const PageDrawing& page, wxString* error);

// Pixels of an A4 page at a resolution.
int A4Pixels(int micrometres, double dpi);

}  // namespace kw
