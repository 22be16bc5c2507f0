#pragma once
// The application: the program-wide objects, the three windows, the way between them, and the
// end of the program.

#include <memory>

#include <wx/app.h>
#include <wx/timer.h>

#include "app/core.h"
#include "base/error_report.h"
#include "print/pango_metrics.h"
#include "ui/wx_messages.h"
#include "wizard/wizard_dialogs.h"
#include "wizard/wizard_model.h"

namespace kw {

class EditorFrame;
class PreviewFrame;
class WizardFrame;

// Everything a running program holds, without the wxApp: tests build it too.
class Program {
public:
    // dialogs: the input dialogs to use, the program's own wx dialogs when null.
    explicit Program(WizardDialogs* dialogs = nullptr);
    ~Program();
    // At start: offers the recovery copies (of the class at path, of every class when it is
    // empty), then opens the class file given on the command line.
    void OpenAtStart(const wxString& path);
    // How often the recovery copy of a modified class is written (60 s unless told).
    void SetAutosaveInterval(int seconds) { autosaveSeconds_ = seconds; }
    int AutosaveInterval() const { return autosaveSeconds_; }
    // Destroys the three windows; the event loop ends when none is left.
    void CloseApplication();
    // The display is gone: no window is touched any more (the controls lose their widgets), and
    // the recovery copy is written from what the controls hold. False when it could not be.
    bool DisplayLost();
    void ShowEditor();
    void ShowWizard();
    void ShowPreview();
    void UpdateWindows();

    Core& GetCore() { return *core_; }
    WizardModel& Model() { return *model_; }
    WizardFrame* Wizard() const { return wizard_; }
    EditorFrame* Editor() const { return editor_; }
    PreviewFrame* Preview() const { return preview_; }
    bool Closed() const { return closed_; }

private:
    std::unique_ptr<Core> core_;
    WxWizardDialogs wxDialogs_;
    std::unique_ptr<WizardModel> model_;
    PreviewFrame* preview_ = nullptr;
    EditorFrame* editor_ = nullptr;
    WizardFrame* wizard_ = nullptr;
    bool closed_ = false;
    // Every second the model decides whether a recovery copy is due.
    wxTimer autosaveTimer_;
    int autosaveSeconds_ = 60;
};

class App : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    // A class file to open at start (from the command line).
    static void SetStartFile(const wxString& path) { StartFile() = path; }
    static void SetAutosaveInterval(int seconds) { AutosaveSeconds() = seconds; }
    // The termination message's time before it closes by itself.
    static constexpr int kTerminationSeconds = 10;

private:
    static wxString& StartFile() {
        static wxString path;
        return path;
    }
    static int& AutosaveSeconds() {
        static int seconds = 60;
        return seconds;
    }
    void OnQueryEndSession(wxCloseEvent& e);
    void OnEndSession(wxCloseEvent& e);

    WxMessages messages_;
    // What the space checks and the gauges measure printed text with.
    std::unique_ptr<PangoTextMetrics> metrics_;
    std::unique_ptr<Program> program_;
    wxDECLARE_EVENT_TABLE();
};

}  // namespace kw
