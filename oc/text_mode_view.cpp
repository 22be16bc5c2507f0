/*
 * Makes the mode widgets of a page: on the manual panel a refresh button, a hidden red stale label
 * and a to-automatic button; on the automatic panel a to-manual button and a read-only rich
 * preview. Show keeps the label and preview in step with the page and colours the changed range
 * with the system highlight colours. Either panel may be null; its widgets are then never made,
 * and Show skips the stale label or the whole preview.
 */
#include "oc/text_mode_view.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/settings.h>

#include "base/utf8.h"
#include "ui/layout.h"

namespace kw {
namespace {

const char kToManualTip[] =
    "Tryb edycji ręcznej pozwala na swobodne manipulowanie tekstem oceny, która ma się pojawić na "
    "wydruku\nPo przejściu do edycji ręcznej ocena automatyczna nie zmienia się aż do jej jawnej "
    "zmiany (np. kliknięciem w inne zdanie) (nie ma na nią żadnego wpływu zmiana oceny "
    "ręcznej)\nJakkolwiek tekst oceny automatycznej nie jest wtedy brany pod uwagę w czasie "
    "drukowania";
const char kToAutomaticTip[] =
    "Po przejściu do edycji automatycznej tekst oceny ręcznej nie zmienia się aż do jawnego "
    "żądania wygenerowania następnego uaktualnienia (nie ma na niego bezpośredniego wpływu zmiana "
    "oceny automatycznej)\nJakkolwiek tekst oceny ręcznej nie jest wtedy brany pod uwagę w czasie "
    "drukowania";
const char kRefreshTip[] =
    "Zamienia widoczny w polu edycji tekst oceny na nowy, identyczny z tekstem oceny generowanej "
    "automatycznie\nDzięki temu tekst oceny ręcznej może być uaktualniony po drobnych zmianach w "
    "ocenie automatycznej";
const char kPreviewTip[] =
    "Podgląd tekstu oceny automatycznej, która znajdzie się na wydruku\nKwadratowe zaznaczenie "
    "tekstu pokazuje miejsce, w którym został dodany lub usunięty fragment tekstu (np. przez "
    "kliknięcie innego zdania)";

// Buttons sit on the panel's top edge; the id links them to the editor's command table.
void AddButton(wxWindow* parent, int id, const char* label, int x, const char* tip) {
    auto* b = new wxButton(parent, id, U(label), ScaledPoint(x, 0));
    b->SetToolTip(U(tip));
}

}  // namespace

TextModeView::TextModeView(wxWindow* manual, wxWindow* automatic, TextModeIds ids,
                           int toManualX) {
    if (manual) {
        AddButton(manual, ids.refresh, "Uaktualnij ocenę ręczną na podstawie oceny automatycznej",
                  12, kRefreshTip);
        stale_ = new wxStaticText(manual, wxID_ANY, U("Tekst oceny ręcznej jest nieaktualny"),
                                  ScaledPoint(334, 4));
        stale_->SetForegroundColour(*wxRED);
        stale_->Hide();
        AddButton(manual, ids.toAutomatic, "Przejście do edycji automatycznej", 596,
                  kToAutomaticTip);
    }
    if (automatic) {
        AddButton(automatic, ids.toManual, "Przejście do edycji ręcznej", toManualX, kToManualTip);
        preview_ = new wxTextCtrl(automatic, wxID_ANY, "", ScaledPoint(0, 332),
                                  ScaledSize(0, 332, 785, 90),
                                  wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_AUTO_URL);
        preview_->SetToolTip(U(kPreviewTip));
    }
}

void TextModeView::Show(bool stale, const wxString& preview, std::pair<int, int> mark) {
    // The label is shown or hidden only when its state differs.
    if (stale_ && stale_->IsShown() != stale) stale_->Show(stale);
    if (!preview_) return;
    if (preview_->GetValue() != preview) {
        // ChangeValue replaces the text without a change event; the new text carries no colour, so
        // the shown mark is reset.
        preview_->ChangeValue(preview);
        shownMark_ = {0, 0};
    }
    // The change is marked by colour, not by a selection: on X11 every selection takes the
    // PRIMARY selection, from the other preview and from every other program.
    const long length = preview_->GetLastPosition();
    // The mark's end is inclusive, hence the + 1; both ends are clamped to the text, for example
    // mark {3, 7} on length 5 gives 3..5.
    const long from = std::min<long>(mark.first, length);
    const long to = std::min<long>(mark.second + 1, length);
    if (shownMark_ != std::make_pair(from, to)) {
        // The old range is put back to the normal colours before the new one is coloured.
        if (shownMark_.first < shownMark_.second)
            preview_->SetStyle(shownMark_.first, shownMark_.second,
                               wxTextAttr(preview_->GetForegroundColour(),
                                          preview_->GetBackgroundColour()));
        if (from < to) preview_->SetStyle(from, to, wxTextAttr(MarkText(), MarkBackground()));
        shownMark_ = {from, to};
    }
    // Scrolls so that the start of the marked change is in view.
    preview_->ShowPosition(from);
}

wxColour TextModeView::MarkBackground() {
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
}

wxColour TextModeView::MarkText() {
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
}

}  // namespace kw
