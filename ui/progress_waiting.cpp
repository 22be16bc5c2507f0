/*
 * Waits on the calling thread by polling finished: quietly every 10 ms for up to 300 ms, then
 * under an app-modal progress dialog pulsed every 30 ms until finished returns true.
 */
#include "ui/progress_waiting.h"

#include <chrono>

#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "base/program.h"

namespace kw {

void WaitWithProgress(const wxString& what, const std::function<bool()>& finished) {
    // Work that ends at once shows nothing.
    const auto start = std::chrono::steady_clock::now();
    while (!finished() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300))
        wxMilliSleep(10);
    if (finished()) return;
    // With no active window the dialog hangs on the application's top window, or on none.
    wxWindow* parent = wxGetActiveWindow();
    if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
    wxProgressDialog progress(KWERLO_TITLE, what, 100, parent, wxPD_APP_MODAL);
    while (!finished()) {
        progress.Pulse();  // also lets the windows paint
        wxMilliSleep(30);
    }
}

}  // namespace kw
