#pragma once
// "Importuj uczniów": a table of pupils from a CSV file or the clipboard, shown row by row as it
// will be imported, with each row's problems, before anything changes.

#include <wx/dialog.h>

#include "wizard/wizard_model.h"

class wxCheckBox;
class wxListCtrl;
class wxStaticText;

namespace kw {

class PupilImportDialog : public wxDialog {
public:
    // Window ids of the buttons, for the keyboard and the tests.
    enum { kChooseFile = 101, kPaste = 102, kReplace = 103 };

    PupilImportDialog(wxWindow* parent, const ImportPlanner& planner);

    // The table the teacher chose and the replace option, once the dialog ended with wxID_OK.
    const wxString& TableText() const { return text_; }
    bool Replace() const;

    // Takes the clipboard's text as the table (the paste button and Ctrl+V).
    void Paste();
    // Takes a file's table; false (after a message) when it cannot be read.
    bool ReadFile(const wxString& path);
    // Shows the plan of a table's text.
    void ShowTable(const wxString& text, const wxString& source);

    wxListCtrl* Rows() const { return list_; }
    const ImportPlan& Plan() const { return plan_; }

private:
    void Replan();
    void ChooseFile();

    ImportPlanner planner_;
    wxString text_;
    ImportPlan plan_;
    wxStaticText* source_ = nullptr;
    wxStaticText* summary_ = nullptr;
    wxCheckBox* replace_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxWindow* importButton_ = nullptr;
};

}  // namespace kw
