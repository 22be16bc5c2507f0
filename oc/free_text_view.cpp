/*
 * Puts the page's heading as a label at (348, 28) on its panel, only when that panel has a widget.
 */
#include "oc/free_text_view.h"

#include <wx/stattext.h>

#include "controls/ctr_views.h"
#include "oc/marks_pages.h"
#include "ui/layout.h"

namespace kw {

void AddFreeTextView(ViewSet& views, FreeTextPage& page) {
    if (wxWindow* panel = views.Widget(page.Page().Id()))
        new wxStaticText(panel, wxID_ANY, page.Heading(), ScaledPoint(348, 28));
}

}  // namespace kw
