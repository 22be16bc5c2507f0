#pragma once
// The print preview's and the calibration window's input dialogs as wx dialogs.

#include <wx/window.h>

#include "print/preview_dialogs.h"

namespace kw {

class WxPreviewDialogs : public PreviewDialogs {
public:
    explicit WxPreviewDialogs(wxWindow* parent = nullptr) : parent_(parent) {}
    void SetParent(wxWindow* parent) { parent_ = parent; }

    bool AskCalibrationReadPath(const wxString& folder, wxString& path) override;
    bool AskCalibrationSavePath(const wxString& folder, const wxString& name,
                                wxString& path) override;
    bool AskPdfPath(const wxString& folder, const wxString& name, wxString& path,
                    bool& dataOnly) override;
    bool AskClassOutput(const std::vector<int>& offered, int onDisplay,
                        ClassOutput& output) override;
    std::unique_ptr<Progress> StartProgress(const wxString& title,
                                            const wxString& message) override;

private:
    // The window the dialogs belong to: the given one while it is shown, else the program's
    // window on the screen (the calibration window, say, while the preview is hidden).
    wxWindow* Parent() const;

    wxWindow* parent_;
};

}  // namespace kw
