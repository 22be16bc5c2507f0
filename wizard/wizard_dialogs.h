#pragma once
// The wizard's input dialogs as wx dialogs: new class, new pupil, new assessment and the file
// dialogs.

#include <wx/window.h>

#include "wizard/wizard_model.h"

namespace kw {

class WxWizardDialogs : public WizardDialogs {
public:
    explicit WxWizardDialogs(wxWindow* parent = nullptr) : parent_(parent) {}
    void SetParent(wxWindow* parent) { parent_ = parent; }
    bool AskClassName(wxString& name) override;
    bool AskPupil(wxString& number, wxString& surname) override;
    bool AskAssessment(wxString& number, int& kind, wxString& name) override;
    bool AskOpenPath(const wxString& folder, wxString& path) override;
    bool AskSavePath(const wxString& folder, const wxString& defaultName, wxString& path) override;
    bool AskVersion(const wxString& className, const std::vector<wxString>& entries,
                    int& chosen) override;
    bool AskPupilTable(const ImportPlanner& planner, wxString& text, bool& replace) override;
    bool AskClassAssessment(ClassAssessmentRequest& request) override;
    bool AskAssessmentSource(const std::vector<wxString>& entries, int& chosen) override;
    bool AskOverviewPick(const OverviewSource& source, Uczen*& pupil, Ocena*& assessment) override;

private:
    // The window the dialogs belong to: the given one while it is shown, else the program's
    // window on the screen (the calibration window, say, while the preview is hidden).
    wxWindow* Parent() const;

    wxWindow* parent_;
};

}  // namespace kw
