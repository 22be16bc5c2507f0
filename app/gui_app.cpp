#include "app/gui_app.h"

#include <chrono>
#include <cstdio>
#include <csignal>

#include <wx/display.h>
#include <wx/log.h>
#include <wx/tooltip.h>

#include "base/long_work.h"
#include "base/program.h"
#include "base/utf8.h"
#include "oc/editor_frame.h"
#include "print/preview_frame.h"
#include "ui/compact_style.h"
#include "ui/display_loss.h"
#include "ui/locale_setup.h"
#include "ui/progress_waiting.h"
#include "ui/termination_dialog.h"
#include "wizard/wizard_frame.h"

namespace kw {

// ---- Program

Program::Program(WizardDialogs* dialogs) {
    UsePolishToolkitCaptions();
    core_ = std::make_unique<Core>();
    model_ = std::make_unique<WizardModel>(*core_, dialogs ? *dialogs : wxDialogs_);
    // Built in the program's order: print preview, assessment editor, wizard.
    preview_ = new PreviewFrame(*core_, *model_, [this] { ShowEditor(); });
    editor_ = new EditorFrame(*core_, *model_, [this] { ShowWizard(); },
                              [this] { ShowPreview(); });
    wizard_ = new WizardFrame(*core_, *model_, [this] { ShowEditor(); },
                              [this] { CloseApplication(); });
    wxDialogs_.SetParent(wizard_);
    model_->SetChangedListener([this] { UpdateWindows(); });
    autosaveTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        const double now = std::chrono::duration<double>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
        if (!closed_) model_->AutosaveTick(now, autosaveSeconds_);
    });
    autosaveTimer_.Start(1000);
    UpdateWindows();
    wizard_->Show();
    // On a screen exactly 800 pixels wide the wizard fills it.
    if (wxDisplay(0u).GetGeometry().GetWidth() == 800) wizard_->Maximize();
}

Program::~Program() {
    autosaveTimer_.Stop();
    model_->SetChangedListener({});
    core_->Editor().SetSpaceListener({});
    if (!closed_) {
        // Windows still open (tests): destroy them now, while the core they show still exists.
        delete wizard_;
        delete editor_;
        delete preview_;
    }
}

void Program::OpenAtStart(const wxString& path) { model_->StartUp(path); }

void Program::UpdateWindows() {
    if (closed_) return;
    wizard_->Update();
    editor_->Update();
    preview_->Header().Update();
}

void Program::CloseApplication() {
    if (closed_) return;
    closed_ = true;
    autosaveTimer_.Stop();
    model_->SetChangedListener({});
    core_->Editor().SetSpaceListener({});
    wizard_->Destroy();
    editor_->Destroy();
    preview_->Destroy();
}

bool Program::DisplayLost() {
    closed_ = true;
    model_->SetChangedListener({});
    core_->Editor().SetSpaceListener({});
    for (CtrBase* c : core_->Registry().All()) c->AttachView(nullptr);
    return model_->WriteRecoveryNow();
}

void Program::ShowEditor() {
    wxFrame* from = wizard_->IsShown() ? static_cast<wxFrame*>(wizard_) : preview_;
    editor_->SetPosition(from->GetPosition());
    from->Hide();
    editor_->ShowEditor(true);
    editor_->Raise();
}

void Program::ShowPreview() {
    editor_->ShowEditor(false);
    preview_->OpenFromEditor();
}

void Program::ShowWizard() {
    wizard_->SetPosition(editor_->GetPosition());
    editor_->ShowEditor(false);
    wizard_->Show();
    UpdateWindows();
}

// ---- App

wxBEGIN_EVENT_TABLE(App, wxApp)
    EVT_QUERY_END_SESSION(App::OnQueryEndSession)
    EVT_END_SESSION(App::OnEndSession)
wxEND_EVENT_TABLE()

namespace {

// The running program, for the signal handlers.
Program* g_program = nullptr;

// The requests to end the program: kill, Ctrl+C, the terminal closed, Ctrl+\.
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kTerminationCount = sizeof kTerminationSignals / sizeof kTerminationSignals[0];

// A termination request arrives here in the event loop, where dialogs are safe: the recovery
// copy first, then the message once, which closes by itself so that the program ends when nobody
// is at the screen. A second request ends the program at once, but only once the copy is
// written.
void OnTermination(int signal) {
    static bool terminating = false;
    if (terminating) std::_Exit(signal);
    terminating = true;
    sigset_t requests, before;
    sigemptyset(&requests);
    for (int s : kTerminationSignals) sigaddset(&requests, s);
    sigprocmask(SIG_BLOCK, &requests, &before);
    bool kept = false, lost = false;
    if (g_program) {
        lost = !g_program->Model().WriteRecoveryNow();
        kept = !lost && g_program->Model().HasRecoveryCopy();
    }
    // The event loop does not come back here while the message shows: the next request ends
    // the program in its signal handler (one that came during the copy, as soon as it is
    // unblocked).
    ErrorReport::EndAtOnceOn(kTerminationSignals, kTerminationCount);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (kept) std::fputs("kwerlo: recovery copy written\n", stderr);
    if (lost) std::fputs("kwerlo: the recovery copy could not be written\n", stderr);
    wxString text = ErrorReport::SignalText(signal) + "\n\n" + ErrorReport::SignalClosingText();
    if (kept)
        text += U("\n\nNiezapisane zmiany klasy zostały zachowane w kopii zapasowej:\nprogram "
                  "zaproponuje ich odtworzenie przy następnym uruchomieniu.");
    if (lost) text += U("\n\nNie można zapisać kopii zapasowej niezapisanych zmian klasy.");
    TerminationDialog(ErrorReport::SignalCaption(), text, App::kTerminationSeconds).Run();
    std::_Exit(signal);
}

// A fault: the signal handler tries the recovery copy before its message.
void EmergencyCopy() {
    // No dialog of the toolkit inside a signal handler: its checks stay quiet here.
    wxSetAssertHandler(nullptr);
    if (g_program) g_program->Model().WriteRecoveryNow(false);
}

// The display connection is gone: the copy without any window, then the end.
void DisplayLostCopy() {
    wxSetAssertHandler(nullptr);
    if (!g_program) return;
    if (g_program->DisplayLost() && g_program->Model().HasRecoveryCopy())
        std::fputs("kwerlo: recovery copy written\n", stderr);
    else
        std::fputs("kwerlo: no recovery copy was needed or it could not be written\n", stderr);
}

}  // namespace

bool App::OnInit() {
    ErrorReport::InstallSignalHandlers();
    ErrorReport::SetEmergencyHook(EmergencyCopy);
    for (int s : kTerminationSignals) SetSignalHandler(s, OnTermination);
    WatchDisplay(DisplayLostCopy);
    SetMessages(&messages_);
    SetWaiting(WaitWithProgress);
    // The teacher gets the program's own messages; the toolkit's technical log (a file that
    // could not be created, in English) goes to stderr instead of a second message box.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    metrics_ = PangoTextMetrics::Create(nullptr);
    InstallTextMetrics(metrics_.get());
    wxInitAllImageHandlers();
    InstallCompactStyle();
    wxToolTip::SetAutoPop(20000);
    program_ = std::make_unique<Program>();
    program_->SetAutosaveInterval(AutosaveSeconds());
    g_program = program_.get();
    program_->OpenAtStart(StartFile());
    return true;
}

int App::OnExit() {
    g_program = nullptr;
    ErrorReport::SetEmergencyHook(nullptr);
    program_.reset();
    InstallTextMetrics(nullptr);
    SetWaiting({});
    SetMessages(nullptr);
    return wxApp::OnExit();
}

void App::OnQueryEndSession(wxCloseEvent& e) {
    if (!program_ || program_->Closed()) return;
    if (program_->Model().QueryEndSession(e.CanVeto())) {
        program_->CloseApplication();
    } else {
        e.Veto();
    }
}

void App::OnEndSession(wxCloseEvent&) {
    if (!program_) return;
    program_->Model().WriteRecoveryNow();
    program_->CloseApplication();
}

}  // namespace kw
