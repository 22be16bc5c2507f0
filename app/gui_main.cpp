// kwerlo: the program with its windows.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/gui_app.h"
#include "base/file_names.h"
#include "ui/locale_setup.h"

wxIMPLEMENT_APP_NO_MAIN(kw::App);

int main(int argc, char** argv) {
    kw::UseUtf8Locale();
    kw::UseExactFileNames();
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
    // The class to open is taken from the raw bytes, whatever they are.
    kw::App::SetStartFile(kw::FileNameFromBytes(options.file));
    kw::App::SetAutosaveInterval(options.autosaveSeconds);
    // The toolkit gets its own options only: it would warn, in English, about a file name it
    // cannot read as UTF-8.
    std::vector<char*> toolkit = {argv[0]};
    for (std::string& a : options.toolkit) toolkit.push_back(a.data());
    toolkit.push_back(nullptr);
    int count = static_cast<int>(toolkit.size()) - 1;
    return wxEntry(count, toolkit.data());
}
