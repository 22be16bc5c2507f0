// Window tests: the real windows under a display (Xvfb in CI), driven by the events a teacher's
// clicks and keys send.

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/app.h>

#include "base/app_state.h"
#include "print/pango_metrics.h"
#include "base/file_names.h"
#include "support/test_support.h"
#include "ui/compact_style.h"
#include "ui/locale_setup.h"
#include "window_fixture.h"

namespace kwtest {
std::vector<std::string>& GtkMessages() {
    static std::vector<std::string> messages;
    return messages;
}
}  // namespace kwtest

namespace {
// GTK's warnings and critical messages are kept for the tests to look at, and shown.
void RecordGtkMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    kwtest::GtkMessages().push_back(message);
    g_log_default_handler(domain, level, message, nullptr);
}

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
}  // namespace

int main(int argc, char** argv) {
    kw::UseExactFileNames();
    kw::UseUtf8Locale();
    ::testing::InitGoogleTest(&argc, argv);
    kwtest::UsePrivateStateHome();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
    wxSetAssertHandler(kwtest::OnAssert);
    g_log_set_handler("Gtk", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                      RecordGtkMessage, nullptr);
    kw::InstallCompactStyle();
    // Printed text is measured as in the program, so the space checks and the gauges run.
    std::unique_ptr<kw::PangoTextMetrics> metrics = kw::PangoTextMetrics::Create(nullptr);
    if (!metrics) return 1;
    kw::InstallTextMetrics(metrics.get());
    const int rc = RUN_ALL_TESTS();
    kw::InstallTextMetrics(nullptr);
    metrics.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
