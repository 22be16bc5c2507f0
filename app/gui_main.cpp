// kwerlo: the program with its windows.

#include <cstdio>

#include "app/command_line.h"
#include "app/gui_app.h"
#include "ui/locale_setup.h"

wxIMPLEMENT_APP_NO_MAIN(kw::App);

int main(int argc, char** argv) {
    kw::UseUtf8Locale();
    kw::StartOptions options;
    std::string error;
    if (!kw::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kw::kCommandLineUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kw::kCommandLineUsage, stdout);
        return 0;
    }
    // The class to open is taken from the raw bytes: file names are UTF-8.
    kw::App::SetStartFile(wxString::FromUTF8(options.file));
    kw::App::SetAutosaveInterval(options.autosaveSeconds);
    return wxEntry(argc, argv);
}
