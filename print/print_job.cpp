/*
 * Runs one GTK print operation over a list of page drawings, either through the print dialog or
 * straight into an export file. Run sets A4 portrait and one copy and connects the three handlers
 * in Gtk with the job itself as user data. It then blocks in gtk_print_operation_run while GTK
 * calls them: BeginPrint sets the page count and reads the resolution, RequestPageSetup sets each
 * page's margins to the printer's hard margins, and DrawPage scales the cairo context to
 * micrometres and hands it to a PagePainter. pages_ points at the caller's vector only while Run
 * lasts.
 */
#include "print/print_job.h"

#include <cmath>

#include <gtk/gtk.h>
#include <wx/window.h>

#include "base/assertion.h"

namespace kw {

// The signal handlers of the operation.
struct PrintJob::Gtk {
    static void BeginPrint(GtkPrintOperation* op, GtkPrintContext*, gpointer data) {
        auto* job = static_cast<PrintJob*>(data);
        // Run refuses an empty list, so the count here is at least one.
        gtk_print_operation_set_n_pages(op, static_cast<int>(job->pages_->size()));
        GtkPrintSettings* settings = gtk_print_operation_get_print_settings(op);
        // Without print settings the resolution is taken as 300. GTK emits begin-print before any
        // draw-page, so dpi_ is set before the first page is drawn.
        job->dpi_ = settings ? gtk_print_settings_get_resolution(settings) : 300;
    }

    // The printable area: the paper less the margin the printer cannot print on (none when it
    // reports none), where GTK then starts the page's context.
    static void RequestPageSetup(GtkPrintOperation*, GtkPrintContext* context, int,
                                 GtkPageSetup* setup, gpointer) {
        double top = 0, bottom = 0, left = 0, right = 0;
        // A false return means the printer reports no hard margins, and all four are zeroed rather
        // than kept as whatever the call left in them.
        if (!gtk_print_context_get_hard_margins(context, &top, &bottom, &left, &right))
            top = bottom = left = right = 0;
        gtk_page_setup_set_top_margin(setup, top, GTK_UNIT_MM);
        gtk_page_setup_set_bottom_margin(setup, bottom, GTK_UNIT_MM);
        gtk_page_setup_set_left_margin(setup, left, GTK_UNIT_MM);
        gtk_page_setup_set_right_margin(setup, right, GTK_UNIT_MM);
    }

    static void DrawPage(GtkPrintOperation*, GtkPrintContext* context, int page, gpointer data) {
        auto* job = static_cast<PrintJob*>(data);
        KW_ASSERT_MSG(job->dpi_ > 100, "print", "printer resolution");
        // The context is in millimetres (the operation's unit) from the corner of the printable
        // area, which lies the page's margins from the paper's edge.
        GtkPageSetup* setup = gtk_print_context_get_page_setup(context);
        // Millimetres times 1000 give micrometres: a 4.2 mm left margin makes offsetX_ 4200, which
        // the painter is given along with the context.
        job->offsetX_ = static_cast<int>(
            std::lround(gtk_page_setup_get_left_margin(setup, GTK_UNIT_MM) * 1000));
        job->offsetY_ = static_cast<int>(
            std::lround(gtk_page_setup_get_top_margin(setup, GTK_UNIT_MM) * 1000));
        cairo_t* cr = gtk_print_context_get_cairo_context(context);
        cairo_save(cr);
        // On top of the operation's millimetre unit, a scale of 0.001 makes one user unit a
        // micrometre, the unit the page drawings use.
        cairo_scale(cr, 0.001, 0.001);
        {
            // The inner block destroys the painter before the page is counted and before the saved
            // cairo state is restored.
            PagePainter painter(cr, job->metrics_, PageMode{true, job->guilloche_, job->dpi_},
                                job->offsetX_, job->offsetY_);
            (*job->pages_)[static_cast<size_t>(page)](painter);
        }
        ++job->pagesDrawn_;
        cairo_restore(cr);
    }
};

PrintJob::PrintJob(wxWindow* parent, PangoTextMetrics& metrics)
    : parent_(parent), metrics_(metrics) {}

PrintJob::End PrintJob::Run(const std::vector<PageDrawing>& pages, bool guilloche) {
    // Both are reset first, so Error and PagesDrawn describe only this run.
    error_.clear();
    pagesDrawn_ = 0;
    // An empty list ends as Cancelled without creating an operation or showing a dialog.
    if (pages.empty()) return End::Cancelled;
    pages_ = &pages;
    guilloche_ = guilloche;

    GtkPrintOperation* op = gtk_print_operation_new();
    gtk_print_operation_set_job_name(op, JobName());
    gtk_print_operation_set_unit(op, GTK_UNIT_MM);
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    GtkPageSetup* setup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
    // These default margins only seed the setup; RequestPageSetup replaces them with the hard
    // margins for each page.
    gtk_page_setup_set_paper_size_and_default_margins(setup, a4);
    gtk_print_operation_set_default_page_setup(op, setup);
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_paper_size(settings, a4);
    gtk_print_settings_set_orientation(settings, GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_print_settings_set_n_copies(settings, 1);
    gtk_print_operation_set_print_settings(op, settings);
    g_signal_connect(op, "begin-print", G_CALLBACK(Gtk::BeginPrint), this);
    g_signal_connect(op, "request-page-setup", G_CALLBACK(Gtk::RequestPageSetup), this);
    g_signal_connect(op, "draw-page", G_CALLBACK(Gtk::DrawPage), this);

    GtkPrintOperationAction action = GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG;
    // An export file switches the action to EXPORT, which writes the file without showing the
    // dialog.
    if (!exportFile_.empty()) {
        gtk_print_operation_set_export_filename(op, exportFile_.fn_str());
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
    }
    // The dialog is tied to the parent's native window when there is one, and to none otherwise.
    GtkWindow* window = parent_ ? GTK_WINDOW(parent_->GetHandle()) : nullptr;
    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(op, action, window, &error);
    // Any result other than cancel or error counts as Printed.
    End end = End::Printed;
    if (result == GTK_PRINT_OPERATION_RESULT_CANCEL) end = End::Cancelled;
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        end = End::Failed;
        // The message is empty when GTK reports an error without a GError.
        error_ = wxString::FromUTF8(error ? error->message : "");
    }
    if (error) g_error_free(error);
    g_object_unref(settings);
    g_object_unref(setup);
    gtk_paper_size_free(a4);
    g_object_unref(op);
    // Cleared so the job never keeps a pointer to the caller's vector after Run returns.
    pages_ = nullptr;
    return end;
}

}  // namespace kw
