#pragma once
// One print job through GTK's printing: the system's print dialog (the printers CUPS knows, and
// "Print to File"), A4 portrait, one copy, the job named "Drukowanie kwerlo". Every page is
// drawn by the page renderer on the printer's cairo context, which starts at the corner of the
// printable area (the paper less the margin the printer reports it cannot print on); the renderer
// takes that margin off, so that positions stay measured from the paper's edge.

#include <vector>

#include <wx/string.h>

#include "print/page_output.h"

class wxWindow;

namespace kw {

class PrintJob {
public:
    enum class End { Printed, Cancelled, Failed };

    PrintJob(wxWindow* parent, PangoTextMetrics& metrics);

    // Straight into this PDF file, without the dialog (empty: the dialog); for runs without a
    // teacher at the screen.
    void SetExportFile(const wxString& path) { exportFile_ = path; }

    // One sheet per page. guilloche: blank guilloche paper rather than a pre-printed form.
    End Run(const std::vector<PageDrawing>& pages, bool guilloche);
    // Why the job failed, as the print system says it.
    const wxString& Error() const { return error_; }

    // What the last page was drawn with: the printer's resolution (dots per inch) and the
    // corner of the printable area, in micrometres from the paper's edge.
    int Dpi() const { return dpi_; }
    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }
    // How many pages the last run drew.
    int PagesDrawn() const { return pagesDrawn_; }

    static const char* JobName() { return "Drukowanie kwerlo"; }

private:
    struct Gtk;

    wxWindow* parent_;
    PangoTextMetrics& metrics_;
    wxString exportFile_;
    wxString error_;
    const std::vector<PageDrawing>* pages_ = nullptr;
    bool guilloche_ = false;
    int dpi_ = 0, offsetX_ = 0, offsetY_ = 0;
    int pagesDrawn_ = 0;
};

}  // namespace kw
