/*
 * Shows the class overview as a report list that the OverviewSource fills for the chosen kind and
 * order. The constructor builds the controls and calls Refill; changing the kind or the checkbox
 * calls Refill again. Refill replaces rows_ and the list items together, so list item i stands for
 * rows_[i]. A double click goes through Open, which records that index and ends the dialog with
 * wxID_OK. The Zamknij button ends it with wxID_CANCEL, leaving opened_ at -1.
 */
#include "wizard/class_overview_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "base/app_state.h"
#include "base/colours.h"
#include "base/utf8.h"
#include "ui/caption_fit.h"
#include "ui/layout.h"

namespace kw {
namespace {

// A negative count is shown as "-", any other as its number.
wxString Count(int n) { return n < 0 ? wxString("-") : wxString::Format("%d", n); }

wxString Percent(int p) { return wxString::Format("%d%%", p); }

// "zachowanie (nieaktualny)": which text is written by hand, and whether it is stale.
wxString ManualText(const wxString& which, bool manual, bool stale) {
    // Not written by hand gives an empty cell; stale adds the suffix to the name.
    if (!manual) return wxString();
    return stale ? which + U(" (nieaktualny)") : which;
}

}  // namespace

ClassOverviewDialog::ClassOverviewDialog(wxWindow* parent, const OverviewSource& source)
    : wxDialog(parent, wxID_ANY, U("Przegląd klasy"), wxDefaultPosition, ScaledSize(780, 520),
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER),
      source_(source) {
    SetFont(Layout::Font());
    SetBackgroundColour(LightBlue());
    new wxStaticText(this, wxID_ANY, U("Rodzaj oceny"), ScaledPoint(8, 12));
    // The selected index is what Refill hands to the source as the kind, and index 0 also decides
    // which gauge columns are filled.
    kind_ = new wxChoice(this, kKind, ScaledPoint(100, 8), ScaledFieldSize(220));
    KeepNeededSize(kind_);
    for (const wxString& k : words::AssessmentKinds()) kind_->Append(k);
    kind_->SetSelection(0);
    problemsFirst_ = new wxCheckBox(this, kProblemsFirst, U("Najpierw uczniowie z problemami"),
                                    ScaledPoint(350, 12));
    list_ = new wxListCtrl(this, wxID_ANY, ScaledPoint(8, 40), ScaledSize(764, 400),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    // The order here fixes the column indices 0 to 10 that Refill writes into.
    const struct {
        const char* name;
        int width;
    } columns[] = {{"Nr", 28},          {"Uczeń", 130},      {"Ocena", 110},
                   {"Dane ucznia", 70}, {"Braki oceny", 70}, {"Arkusz", 50},
                   {"Zachowanie", 70},  {"Edukacja", 60},    {"Osiągnięcia", 70},
                   {"List/okresowa", 80}, {"Tekst ręczny", 200}};
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
        list_->InsertColumn(i, U(columns[i].name), wxLIST_FORMAT_LEFT, Scaled(columns[i].width));
    list_->SetToolTip(U("Dwukrotne kliknięcie otwiera ocenę ucznia w oknie edycji"));
    summary_ = new wxStaticText(this, wxID_ANY, "", ScaledPoint(8, 448));
    new wxButton(this, wxID_CANCEL, U("Zamknij"), ScaledPoint(630, 480), ScaledSize(140, 28));

    // Bound by control id, which is why the choice and checkbox are created with kKind and
    // kProblemsFirst.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Refill(); }, kKind);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Refill(); }, kProblemsFirst);
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                [this](wxListEvent& e) { Open(static_cast<int>(e.GetIndex())); });
    Refill();
    FitCaptions(this);
    Centre();
}

void ClassOverviewDialog::Refill() {
    // Rows are fetched anew on every change. The old rows_ are dropped, so a pointer from Opened()
    // is good only until the next Refill.
    rows_ = source_(kind_->GetSelection(), problemsFirst_->GetValue());
    list_->DeleteAllItems();
    int withProblems = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const OverviewRow& r = rows_[i];
        // Each item goes in at index i in source order, which is what lets Open map an activated
        // item back to rows_.
        const long item = list_->InsertItem(static_cast<long>(i), r.registerNumber);
        list_->SetItem(item, 1, r.surname + (r.firstName.empty() ? "" : " " + r.firstName));
        if (r.assessment) {
            list_->SetItem(item, 2, r.number + ". " + r.name);
            list_->SetItem(item, 3, Count(r.front));
            list_->SetItem(item, 4, Count(r.assessmentProblems));
            list_->SetItem(item, 5, Count(r.gradeSheet));
            // Kind 0 fills the behaviour, education and achievements percentages and leaves the
            // letter/periodic column blank; any other kind fills only that column.
            const bool certificate = kind_->GetSelection() == 0;
            list_->SetItem(item, 6, certificate ? Percent(r.gauges.behaviour) : wxString());
            list_->SetItem(item, 7, certificate ? Percent(r.gauges.education) : wxString());
            list_->SetItem(item, 8, certificate ? Percent(r.gauges.achievements) : wxString());
            list_->SetItem(item, 9, certificate ? wxString() : Percent(r.gauges.letterReport));
            wxString manual = ManualText(U("zachowanie"), r.behaviourManual, r.behaviourStale);
            const wxString education =
                ManualText(U("edukacja"), r.educationManual, r.educationStale);
            // Example: a stale hand-written behaviour text and a current hand-written education
            // text give "zachowanie (nieaktualny), edukacja".
            if (!education.empty()) manual += (manual.empty() ? "" : ", ") + education;
            list_->SetItem(item, 10, manual);
        } else {
            list_->SetItem(item, 2, U("brak oceny tego rodzaju"));
        }
        // Rows for which HasProblems holds are tinted light red and counted for the summary.
        if (r.HasProblems()) {
            ++withProblems;
            list_->SetItemBackgroundColour(item, wxColour(255, 205, 205));
        }
    }
    summary_->SetLabelText(wxString::Format(
        U("Uczniów: %d, do uzupełnienia: %d.\nNa czerwono: brak oceny, braki w danych lub ocenie, "
          "pełne pole albo nieaktualny tekst ręczny."),
        static_cast<int>(rows_.size()), withProblems));
    summary_->Wrap(Scaled(600));
}

void ClassOverviewDialog::Open(int r) {
    // An index outside rows_ is ignored and the dialog stays open.
    if (r < 0 || r >= static_cast<int>(rows_.size())) return;
    opened_ = r;
    EndModal(wxID_OK);
}

}  // namespace kw
