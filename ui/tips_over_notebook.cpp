/*
 * Makes a notebook answer GTK's tooltip queries for the sibling controls over it. The handler
 * takes the pointer to screen coordinates and gives the tip of the first shown sibling whose
 * screen rectangle holds it.
 */
#include "ui/tips_over_notebook.h"

#include <gtk/gtk.h>

#include <wx/tooltip.h>

namespace kw {
namespace {

gboolean QueryTooltip(GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip,
                      gpointer data) {
    if (keyboard) return FALSE;
    auto* notebook = static_cast<wxWindow*>(data);
    // x and y count from the notebook's widget, so adding its screen position makes them
    // comparable with the siblings' screen rectangles.
    const wxPoint at = notebook->GetScreenPosition() + wxPoint(x, y);
    wxWindow* parent = notebook->GetParent();
    if (!parent) return FALSE;
    for (wxWindow* sibling : parent->GetChildren()) {
        if (sibling == notebook || !sibling->IsShownOnScreen()) continue;
        wxToolTip* tip = sibling->GetToolTip();
        if (!tip || !sibling->GetScreenRect().Contains(at)) continue;
        gtk_tooltip_set_text(tooltip, tip->GetTip().utf8_str());
        return TRUE;
    }
    return FALSE;  // the notebook's parents are asked next
}

}  // namespace

void ShowTipsOfControlsAbove(wxWindow* notebook) {
    GtkWidget* widget = notebook->GetHandle();
    gtk_widget_set_has_tooltip(widget, TRUE);
    g_signal_connect(widget, "query-tooltip", G_CALLBACK(QueryTooltip), notebook);
}

}  // namespace kw
