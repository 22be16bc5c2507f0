#pragma once
// The print preview window: the shared header, the document buttons, the two options stored
// with the class, calibration, printing, "Zapisz PDF" and "Cała klasa" in the top bar, and the
// page below it as the screen shows it.

#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>

#include "controls/ctr_views.h"
#include "print/pango_metrics.h"
#include "print/preview_model.h"
#include "print/print_job.h"
#include "print/wx_preview_dialogs.h"
#include "ui/top_window.h"

class wxStaticText;

namespace kw {

class CalibrationFrame;
class Core;
class PreviewCanvas;
class TextFitter;
class WizardModel;

class PreviewFrame : public TopWindow {
public:
    enum ButtonId {
        kClose = 1,
        kFront = 2,  // documents 1 to 5: ids 2 to 6
        kPrint = 7,
        kTutorial = 8,
        kCalibration = 9,
        kSavePdf = 10,
        kWholeClass = 11,
        kOverview = 12,
    };

    // onBack returns to the assessment editor.
    PreviewFrame(Core& core, WizardModel& model, std::function<void()> onBack);
    ~PreviewFrame() override;

    // From the editor: a fresh default calibration table, then shown.
    void OpenFromEditor();
    // Centred on the screen, updated and shown.
    void ShowUpdated();
    // The document for the assessment's kind, drawn anew and checked (after a pupil or an
    // assessment was chosen in this window's header, and when shown). Not wxWindow::Update.
    void UpdatePreview();

    PreviewModel& Model() { return model_; }
    PreviewCanvas* Canvas() const { return canvas_; }
    CalibrationFrame* Calibration() const { return calibration_; }
    wxCheckBox* Guilloche() const { return guilloche_; }
    // The window's status line: what the last "Zapisz PDF" did.
    wxStaticText* StatusLine() const { return status_; }
    // The font size the certificate's back on display is drawn at ("użyto: 9").
    wxStaticText* UsedSize() const { return usedSize_; }
    ViewSet& Views() { return views_; }

    // The input dialogs to use; null: the program's own wx dialogs.
    void SetDialogs(PreviewDialogs* dialogs) { dialogs_ = dialogs; }
    // Print jobs straight into this PDF file without the print dialog; empty: the dialog.
    void SetPrintExportFile(const wxString& path) { exportFile_ = path; }
    // Where the calibration and PDF file dialogs start: the classes folder's parent.
    static wxString FilesFolder();

private:
    wxButton* AddButton(wxWindow* bar, int id, const char* label, int x, int y, int width,
                        const char* tip);
    void OnButton(wxCommandEvent& e);
    void EnableButtons();
    void ShowPage();
    void Print();
    void SavePdf();
    void WholeClass();
    void OpenCalibration();
    void BackToEditor();
    PreviewDialogs& Dialogs() { return dialogs_ ? *dialogs_ : wxDialogs_; }
    PrintJob Job();
    void SetStatus(const wxString& text);
    // The documents to print or save: all the kind offers, or the one on display; empty when
    // the teacher cancelled.
    std::vector<int> ChooseDocuments(const char* caption);

    Core& core_;
    WizardModel& wizard_;
    std::function<void()> onBack_;
    PreviewModel model_;
    ViewSet views_;
    std::unique_ptr<PangoTextMetrics> metrics_;
    std::unique_ptr<TextFitter> fitter_;
    PreviewCanvas* canvas_ = nullptr;
    wxWindow* bar_ = nullptr;
    wxCheckBox* guilloche_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxStaticText* usedSize_ = nullptr;
    CalibrationFrame* calibration_ = nullptr;
    WxPreviewDialogs wxDialogs_;
    PreviewDialogs* dialogs_ = nullptr;
    wxString exportFile_;
};

}  // namespace kw
