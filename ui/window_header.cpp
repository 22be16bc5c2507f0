/*
 * Builds the shared header's labels and two selectors on the given panel and keeps them in step
 * with WizardModel. Update copies the model's class name, entries and current rows into the
 * controls. A choice by the teacher goes the other way: first to the model's SelectPupilRow or
 * SelectAssessmentRow, then to the optional onSelected_ callback. The updating_ flag is set only
 * while Update runs, so the choice handlers ignore anything that happens during it.
 */
#include "ui/window_header.h"

#include "base/file_names.h"
#include "base/utf8.h"
#include "ui/layout.h"
#include "wizard/wizard_model.h"

namespace kw {
namespace {

// Rebuilds the choice only when its strings differ from entries in count or at any position. A
// repeated Update with the same list therefore only moves the selection.
void Fill(wxChoice* choice, const std::vector<wxString>& entries, int selection) {
    bool same = choice->GetCount() == entries.size();
    for (size_t i = 0; same && i < entries.size(); ++i) same = choice->GetString(static_cast<unsigned>(i)) == entries[i];
    if (!same) {
        choice->Clear();
        for (const wxString& e : entries) choice->Append(e);
    }
    // A negative row, such as -1 when the model has nothing current, leaves no entry selected.
    choice->SetSelection(selection >= 0 ? selection : wxNOT_FOUND);
}

}  // namespace

WindowHeader::WindowHeader(wxWindow* parent, WizardModel& model) : model_(model) {
    new wxStaticText(parent, wxID_ANY, U("Klasa:"), ScaledPoint(4, 8));
    className_ = new wxStaticText(parent, wxID_ANY, "", ScaledPoint(40, 8));
    className_->SetForegroundColour(*wxBLUE);
    new wxStaticText(parent, wxID_ANY, U("Uczeń:"), ScaledPoint(228, 8));
    pupils_ = new wxChoice(parent, wxID_ANY, ScaledPoint(268, 4), ScaledFieldSize(173));
    KeepNeededSize(pupils_);
    pupils_->SetToolTip(U("Pokazuje numer w dzienniku i nazwisko oraz pozwala wybrać aktualnego "
                          "ucznia w klasie\nUczniowie są uporządkowani według ich numerów w "
                          "dzienniku"));
    new wxStaticText(parent, wxID_ANY, U("Ocena:"), ScaledPoint(464, 8));
    assessments_ = new wxChoice(parent, wxID_ANY, ScaledPoint(508, 4), ScaledFieldSize(277));
    KeepNeededSize(assessments_);
    assessments_->SetToolTip(U("Pokazuje oraz pozwala wybrać numer i nazwę aktualnej oceny danego "
                               "ucznia\nOceny są uporządkowane od ostatniej (na górze) do "
                               "najdawniejszej"));
    // Both handlers pass the new index to the model before calling onSelected_, so the callback
    // runs with the new pupil or assessment already current.
    pupils_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (updating_) return;
        model_.SelectPupilRow(pupils_->GetSelection());
        if (onSelected_) onSelected_();
    });
    assessments_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (updating_) return;
        model_.SelectAssessmentRow(assessments_->GetSelection());
        if (onSelected_) onSelected_();
    });
}

// updating_ is cleared only after both Fill calls, so no selection change made while filling
// reaches the model.
void WindowHeader::Update() {
    updating_ = true;
    // The name as typed: an "&" in it is no keyboard mnemonic.
    className_->SetLabelText(ShownFileName(model_.ClassName()) +
                             (model_.ReadOnly() ? U(" (tylko do odczytu)") : wxString()));
    // A class another program has open: red, and the tip says why.
    className_->SetForegroundColour(model_.ReadOnly() ? *wxRED : *wxBLUE);
    // When the class can be edited, the tip is set to an empty string.
    className_->SetToolTip(model_.ReadOnly()
                               ? U("Klasa jest otwarta w innym programie Kwerlo: tutaj tylko do "
                                   "odczytu.\nZmiany można zapisać tylko pod inną nazwą.")
                               : wxString());
    Fill(pupils_, model_.PupilSelectorEntries(), model_.PupilRow());
    Fill(assessments_, model_.AssessmentSelectorEntries(), model_.AssessmentRow());
    updating_ = false;
}

}  // namespace kw
