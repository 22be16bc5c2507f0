/*
 * Puts on screen what the education page's controls lack: the "Punkty z:" heading and eight point
 * labels on the manual panel, a label above each area's own text, and tool tips on the manual text
 * and on every own text. The TextModeView is made with button ids 8, 9 and 10 and the to-manual
 * button at x 646. Show hands it the page's stale flag, preview and marked range.
 */
#include "oc/education_view.h"

#include <wx/stattext.h>

#include "base/utf8.h"
#include "controls/ctr_views.h"
#include "oc/editor_tips.h"
#include "oc/education_page.h"
#include "ui/layout.h"

namespace kw {
namespace {

// The manual points, in chart order.
const char* const kPointLabels[kChartAreas] = {
    "Mówienia", "Słuchania", "Czytania", "Pisania", "Matematyki",
    "Zajęć społeczno-przyrodniczych", "Zajęć artystyczno-technicznych", "Zajęć ruchowych"};

}  // namespace

EducationView::EducationView(ViewSet& views, EducationPage& page)
    : page_(page),
      modes_(views.Widget(page.ManualPanel().Id()), views.Widget(page.AutomaticPanel().Id()),
             kIds, 646) {
    if (wxWindow* manual = views.Widget(page.ManualPanel().Id())) {
        new wxStaticText(manual, wxID_ANY, U("Punkty z:"), ScaledPoint(556, 264));
        // Two columns of four at x 452 and 580, rows 28 apart from y 296, four pixels below the
        // matching spins; for example i = 6 lands at (580, 352).
        for (int i = 0; i < kChartAreas; ++i)
            new wxStaticText(manual, wxID_ANY, U(kPointLabels[i]),
                             ScaledPoint(i < 4 ? 452 : 580, 296 + 28 * (i % 4)));
    }
    views.SetToolTip(page.ManualText().Id(), U(kManualTextTip));
    for (int a = 0; a < kAreaCount; ++a) {
        const AreaInfo& area = page.Area(a).Info();
        // The label needs the panel's widget, but the tool tip is set by id either way.
        if (wxWindow* panel = views.Widget(area.panelId))
            new wxStaticText(panel, wxID_ANY, U(area.ownLabel), ScaledPoint(0, 265));
        views.SetToolTip(area.ownTextId, U(kOwnTextTip));
    }
}

void EducationView::Show() {
    modes_.Show(page_.StaleLabelShown(), page_.PreviewText(), page_.PreviewMark());
}

}  // namespace kw
