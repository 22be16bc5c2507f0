/*
 * Adds the on-screen parts of the behaviour page that its controls do not make themselves: two
 * labels, the tool tips of its three fields, and a TextModeView that draws the mode buttons, stale
 * label and preview. The constructor runs once the widgets exist, and Show copies the page's
 * current state into the mode view.
 */
#include "oc/behaviour_view.h"

#include <wx/stattext.h>

#include "base/utf8.h"
#include "controls/ctr_views.h"
#include "oc/behaviour_page.h"
#include "oc/editor_tips.h"
#include "ui/layout.h"

namespace kw {

// The mode view receives the manual and automatic panels' widgets and the button ids from kIds.
BehaviourView::BehaviourView(ViewSet& views, BehaviourPage& page)
    : page_(page),
      modes_(views.Widget(page.ManualPanel().Id()), views.Widget(page.AutomaticPanel().Id()),
             kIds, 596) {
    // Each label is added only if its panel's widget was found; the panel, as its wx parent, owns
    // the new window.
    if (wxWindow* manual = views.Widget(page.ManualPanel().Id()))
        new wxStaticText(manual, wxID_ANY, U("Punkty z zachowania"), ScaledPoint(618, 256));
    if (wxWindow* automatic = views.Widget(page.AutomaticPanel().Id()))
        new wxStaticText(automatic, wxID_ANY,
                         U("Dodatkowy tekst własny oceny automatycznej z zachowania"),
                         ScaledPoint(0, 292));
    views.SetToolTip(page.ManualText().Id(), U(kManualTextTip));
    views.SetToolTip(page.OwnText().Id(), U(kOwnTextTip));
    views.SetToolTip(page.ManualPoints().Id(),
                     U("Pokazuje i pozwala zmienić wartość punktową oceny z zachowania "
                       "pokazywaną na wykresie Oceny okresowej\nDozwolone wartości: 0 do 100"));
}

void BehaviourView::Show() {
    // Takes the stale flag, preview text and preview mark from the page at the moment of the call.
    modes_.Show(page_.StaleLabelShown(), page_.PreviewText(), page_.PreviewMark());
}

}  // namespace kw
