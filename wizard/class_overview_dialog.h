#pragma once
// "Przegląd klasy": one row per pupil with the newest assessment of a kind, what its checks
// find, how full its printed boxes are and whether a hand-written text is stale. A double
// click opens the pupil and assessment of the row.

#include <vector>

#include <wx/dialog.h>

#include "app/class_overview.h"
#include "wizard/wizard_model.h"

class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

namespace kw {

class ClassOverviewDialog : public wxDialog {
public:
    enum { kKind = 101, kProblemsFirst = 102 };

    ClassOverviewDialog(wxWindow* parent, const OverviewSource& source);

    // The row the teacher opened, once the dialog ended with wxID_OK.
    const OverviewRow* Opened() const { return opened_ < 0 ? nullptr : &rows_[static_cast<size_t>(opened_)]; }

    wxListCtrl* Rows() const { return list_; }
    // Opens row r as a double click does.
    void Open(int r);
    // Fills the rows again for the kind and order chosen.
    void Refill();

private:
    OverviewSource source_;
    std::vector<OverviewRow> rows_;
    int opened_ = -1;
    wxChoice* kind_ = nullptr;
    wxCheckBox* problemsFirst_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxStaticText* summary_ = nullptr;
};

}  // namespace kw
