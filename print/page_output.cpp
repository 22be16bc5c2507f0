/*
 * Turns page drawings into output. PdfPages streams a multi-page A4 PDF through cairo straight
 * into an AtomicFile. WritePng renders one page into memory and then stores it, and
 * PaintScreenPage paints one page on a given cairo context. Each path scales the context so that
 * drawings work in micrometres, turning them into PDF points or into pixels at a dpi. A PdfPages
 * is built, filled with Add and ended with Commit. A failure at any step is kept and reported by
 * Commit, and the target is replaced only when the file commits.
 */
#include "print/page_output.h"

#include <cmath>
#include <string>

#include <cairo-pdf.h>

#include "base/atomic_file.h"
#include "base/error_report.h"

#include "base/program.h"

namespace kw {
namespace {

// 72 points per inch over 25400 µm per inch; a width of 210000 µm becomes about 595.3 points.
constexpr double kPointsPerMicrometre = 72.0 / 25400.0;

// Collects the PNG stream in memory and never refuses bytes.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The bytes go to a temporary file beside the target, which then replaces it.
bool Store(const wxString& path, const std::string& bytes, wxString* error) {
    AtomicFile file;
    // The first failing step stops the rest; the reason comes from the file's own failure.
    if (!file.Open(path) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        if (error) *error = ErrorReport::SaveFailureReason(file.Failure());
        return false;
    }
    return true;
}

// A page cairo could not draw (a font it could not embed, memory...): said in its own words.
bool Failed(cairo_status_t status, wxString* error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    if (error)
        *error = wxString::FromUTF8("Nie udało się narysować strony (cairo: ") +
                 cairo_status_to_string(status) + ").";
    return true;
}

}  // namespace

int A4Pixels(int micrometres, double dpi) {
    // Rounds up, less a tiny epsilon so that an exact product is not pushed up by floating error.
    // For example, 210000 µm at 96 dpi is 793.7, which gives 794 pixels.
    return static_cast<int>(std::ceil(micrometres * dpi / 25400.0 - 1e-9));
}

// The PDF's bytes go straight to a temporary file beside the target.
struct PdfPages::Output {
    AtomicFile file;
    bool failed = false;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
        Output* o = static_cast<Output*>(closure);
        // Once one write fails every later write fails too, so cairo stops and Commit sees failed.
        if (o->failed || !o->file.Write(data, length)) {
            o->failed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }
    void Close() {
        // The context goes before the surface; finishing the surface flushes its remaining bytes
        // through Write.
        if (cr) cairo_destroy(cr);
        if (surface) {
            cairo_surface_finish(surface);
            cairo_surface_destroy(surface);
        }
        cr = nullptr;
        surface = nullptr;
    }
    ~Output() { Close(); }
};

PdfPages::PdfPages(const wxString& path, PangoTextMetrics& metrics, PageMode mode,
                   const PdfInfo& info)
    : out_(std::make_unique<Output>()), metrics_(metrics), mode_(mode) {
    // When the file cannot open, surface and cr stay null. Ok is then false and Commit reports the
    // file's failure.
    if (!out_->file.Open(path)) return;
    out_->surface = cairo_pdf_surface_create_for_stream(
        Output::Write, out_.get(), kA4Width * kPointsPerMicrometre, kA4Height * kPointsPerMicrometre);
    cairo_pdf_surface_set_metadata(out_->surface, CAIRO_PDF_METADATA_CREATOR, KWERLO_TITLE);
    const std::pair<cairo_pdf_metadata_t, const wxString*> fields[] = {
        {CAIRO_PDF_METADATA_TITLE, &info.title},
        {CAIRO_PDF_METADATA_AUTHOR, &info.author},
        {CAIRO_PDF_METADATA_SUBJECT, &info.subject}};
    for (const auto& [field, text] : fields)
        if (!text->empty()) cairo_pdf_surface_set_metadata(out_->surface, field, text->utf8_str());
    out_->cr = cairo_create(out_->surface);
    // After this scale the painters draw in micrometres.
    cairo_scale(out_->cr, kPointsPerMicrometre, kPointsPerMicrometre);
}

PdfPages::~PdfPages() {
    // Without a commit the temporary file is thrown away: nothing more goes into it.
    out_->failed = true;
    out_.reset();
}

wxString PdfPages::Failure() const { return ErrorReport::SaveFailureReason(out_->file.Failure()); }

bool PdfPages::Ok() const {
    return out_->cr && !out_->failed && cairo_status(out_->cr) == CAIRO_STATUS_SUCCESS;
}

bool PdfPages::Add(const PageDrawing& page) {
    if (!Ok()) return false;
    {
        // The painter lives in its own scope so that it is gone before the page is shown.
        PagePainter painter(out_->cr, metrics_, mode_);
        page(painter);
    }
    cairo_show_page(out_->cr);
    ++pages_;
    // Returns the state after drawing, so a page that broke cairo shows at once.
    return Ok();
}

int PdfPages::AddBookmark(int parent, const wxString& name, int page) {
    // Without a surface this returns 0, cairo's root outline.
    if (!out_->surface) return 0;
    const std::string target = "page=" + std::to_string(page);
    return cairo_pdf_surface_add_outline(out_->surface, parent, name.utf8_str(), target.c_str(),
                                         static_cast<cairo_pdf_outline_flags_t>(0));
}

bool PdfPages::Commit(wxString* error) {
    if (!out_->cr) {  // never opened, or committed already
        if (error) *error = Failure();
        return false;
    }
    // The context's status is read before it is destroyed. Finishing writes the rest of the PDF,
    // so the surface status after finish covers the last writes.
    const cairo_status_t drawn = cairo_status(out_->cr);
    cairo_destroy(out_->cr);
    out_->cr = nullptr;
    cairo_surface_finish(out_->surface);
    const cairo_status_t finished = cairo_surface_status(out_->surface);
    cairo_surface_destroy(out_->surface);
    out_->surface = nullptr;
    // A write that failed fails the surface too: its reason is the file's.
    if (!out_->failed && (Failed(drawn, error) || Failed(finished, error))) {
        out_->file.Discard();
        return false;
    }
    if (out_->failed || !out_->file.Commit()) {
        if (error) *error = Failure();
        return false;
    }
    return true;
}

bool WritePdf(const wxString& path, PangoTextMetrics& metrics, PageMode mode,
              const std::vector<PageDrawing>& pages, wxString* error, const PdfInfo& info) {
    PdfPages pdf(path, metrics, mode, info);
    // Add's result is ignored: after the first failure Add does nothing, and Commit gives the
    // reason.
    for (const PageDrawing& draw : pages) pdf.Add(draw);
    return pdf.Commit(error);
}

void PaintScreenPage(cairo_t* cr, PangoTextMetrics& metrics, double dpi, const PageDrawing& page) {
    cairo_save(cr);
    // The page is painted white before scaling; dpi / 25400 then turns micrometres into pixels.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dpi / 25400.0, dpi / 25400.0);
    {
        PagePainter painter(cr, metrics, PageMode{});
        page(painter);
    }
    cairo_restore(cr);
}

bool WritePng(const wxString& path, PangoTextMetrics& metrics, double dpi,
              const PageDrawing& page, wxString* error) {
    const int width = A4Pixels(kA4Width, dpi), height = A4Pixels(kA4Height, dpi);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    PaintScreenPage(cr, metrics, dpi, page);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    std::string bytes;
    // A drawing error skips encoding and is reported as it is.
    const cairo_status_t written =
        drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png_stream(surface, Append, &bytes)
                                      : drawn;
    cairo_surface_destroy(surface);
    // Nothing touches the target until the whole PNG is in memory.
    if (Failed(written, error)) return false;
    return Store(path, bytes, error);
}

}  // namespace kw
