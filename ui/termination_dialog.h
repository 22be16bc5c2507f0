#pragma once
// The message a termination request (SIGTERM, SIGINT, SIGHUP) ends the program with: shown once,
// for a person at the screen, and closed by itself after a few seconds, so that the program ends
// when nobody answers (a logout, a shutdown, kill PID).

#include <wx/dialog.h>
#include <wx/timer.h>

class wxStaticText;

namespace kw {

class TerminationDialog : public wxDialog {
public:
    TerminationDialog(const wxString& caption, const wxString& text, int seconds);
    // Shows the dialog until OK is pressed or the time is up; true when it closed by itself.
    bool Run();
    static wxString CountdownText(int seconds);

private:
    void OnTick(wxTimerEvent& e);

    wxTimer timer_;
    wxStaticText* countdown_ = nullptr;
    int left_;
    bool timedOut_ = false;
};

}  // namespace kw
