/*
 * Puts the "Religia" and "Etyka" labels at (56, 52) and (56, 82) on the page's panel when it has a
 * widget, and gives both choices one tool tip on their empty and dash entries by id.
 */
#include "oc/marks_view.h"

#include <wx/stattext.h>

#include "base/utf8.h"
#include "controls/ctr_views.h"
#include "oc/marks_pages.h"
#include "ui/layout.h"

namespace kw {

void AddMarksView(ViewSet& views, MarksPage& page) {
    if (wxWindow* panel = views.Widget(page.Page().Id())) {
        new wxStaticText(panel, wxID_ANY, U("Religia"), ScaledPoint(56, 52));
        new wxStaticText(panel, wxID_ANY, U("Etyka"), ScaledPoint(56, 82));
    }
    for (int id : {page.Religion().Id(), page.Ethics().Id()})
        views.SetToolTip(id, U("Wybierz (puste) jeśli miejsce na ocenę ma zostać puste lub "
                               "(kreska) gdy ma być tam kreska"));
}

}  // namespace kw
