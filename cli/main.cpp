// kwerlo-cli: the class-file tools without a screen. Results go to stdout, messages to stderr;
// exit 0 on success, 1 when a file could not be read or written, 2 on a usage error.

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include "app/class_lock.h"
#include "app/core.h"
#include "app/state_folder.h"
#include "app/versions.h"
#include "base/error_report.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/utf8.h"
#include "cli/class_commands.h"
#include "cli/class_json.h"
#include "cli/class_texts.h"
#include "cli/print_commands.h"
#include "klasa/klasa.h"
#include "print/pango_metrics.h"

namespace {

// Usage lines of the commands handled in this file; PrintUsage appends the ones of the class and
// print commands.
const char kUsage[] =
    "  kwerlo-cli dump FILE.kwer            print the class file as JSON\n"
    "  kwerlo-cli build FILE.json OUT.kwer  write a class file from JSON\n"
    "  kwerlo-cli texts FILE.kwer           print the finished texts of every assessment\n"
    "  kwerlo-cli texts FILE.kwer --format txt|csv [--kind K]\n"
    "                                       the texts for the electronic register: each pupil\n"
    "                                       with the newest assessment of kind K (0, 1, 2)\n"
    "  kwerlo-cli versions FILE.kwer        list the earlier versions of the class kept by its\n"
    "                                       saves, newest first: the time the version was\n"
    "                                       written, a tab, its file\n";
const char kHelpUsage[] = "  kwerlo-cli --help                    show this text\n";

void PrintUsage(std::ostream& out) {
    out << "Usage:\n" << kUsage << kw::kClassCommandsUsage << kw::kPrintUsage << kHelpUsage;
}

void PrintAssert(const wxString& file, int line, const wxString&, const wxString& cond,
                 const wxString& msg) {
    // Reports a failed wx assertion on stderr with file and line, using the message when there is
    // one and the asserted condition otherwise.
    wxString text = wxString::Format("%s: internal check failed (%s:%d): %s", KWERLO_TITLE, file,
                                     line, msg.empty() ? cond : msg);
    std::cerr << text.utf8_str().data() << "\n";
}

void Say(int code, const char* path) { kw::ReportFileError(code, path); }

// Exit 1 when the class cannot be read or stdout fails; the JSON goes out as it is written, then
// one newline.
int Dump(const char* path) {
    kw::Klasa klasa;
    if (!klasa.Read(kw::FileNameFromBytes(path))) {
        Say(kw::kCannotRead, path);
        return 1;
    }
    kw::WriteClassJson(klasa, std::cout);
    std::cout << "\n";
    return std::cout.good() ? 0 : 1;
}

// texts FILE [--format txt|csv [--kind K]]; -1 when the arguments are not that.
int Texts(int argc, char** argv) {
    const char* path = argv[2];
    std::string format;
    int kind = 0;
    bool kindGiven = false;
    // Options come in pairs starting at argv[3]: an option with no value, an unknown option or
    // value, or a repeated --format or --kind returns -1. For example "texts a.kwer --format csv
    // --kind 1" is taken, "texts a.kwer --kind 1" is not.
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return -1;
        const std::string value = argv[i + 1];
        if (option == "--format" && format.empty() && (value == "txt" || value == "csv")) {
            format = value;
        } else if (option == "--kind" && !kindGiven && value.size() == 1 && value[0] >= '0' &&
                   value[0] <= '2') {
            kind = value[0] - '0';
            kindGiven = true;
        } else {
            return -1;
        }
    }
    // --kind only means something for register output, so without --format it is a usage error.
    if (kindGiven && format.empty()) return -1;
    kw::Core core;
    if (!core.ReadClass(kw::FileNameFromBytes(path))) {
        Say(kw::kCannotRead, path);
        return 1;
    }
    // With no --format every assessment is written as JSON; kind stays 0 unless given.
    if (format == "txt") kw::WriteRegisterTxt(core, kind, std::cout);
    else if (format == "csv") kw::WriteRegisterCsv(core, kind, std::cout);
    else kw::WriteClassTexts(core, std::cout);
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}

int Versions(const char* path) {
    const kw::VersionStore store;
    // An empty folder means versions are not kept; StateFolder is asked again only for the reason
    // to show.
    if (store.Folder().empty()) {
        wxString why;
        kw::StateFolder(&why);
        kw::TheMessages().Show(kw::U("Wcześniejsze wersje klas nie są zachowywane.\n") + why,
                               kw::ErrorReport::Caption(), kw::Buttons::Ok, kw::Icon::Error);
        return 1;
    }
    for (const kw::ClassVersion& v : store.List(kw::FileNameFromBytes(path))) {
        char when[32];
        std::tm local{};
        // Times are shown in local time; localtime_r is the POSIX reentrant form.
        localtime_r(&v.time, &local);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
        // Each line is the time, a tab and the version's file, in the order List returns.
        std::cout << when << '\t' << v.file << '\n';
    }
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}

// The largest JSON document build takes: far more than the JSON of any class a teacher keeps,
// and a bound for a path such as /dev/zero.
constexpr size_t kMaxJsonBytes = 64 * 1024 * 1024;

int Build(const char* jsonPath, const char* outPath) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        Say(kw::kCannotOpen, jsonPath);
        return 1;
    }
    std::string text;
    char piece[64 * 1024];
    // The condition also catches the last, partial chunk: read fails at end of file but gcount
    // still holds the bytes it got.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        // The limit is checked before appending, so text never grows past kMaxJsonBytes.
        if (text.size() + static_cast<size_t>(in.gcount()) > kMaxJsonBytes) {
            std::cerr << jsonPath << ": larger than " << kMaxJsonBytes / (1024 * 1024)
                      << " MiB, too large for the JSON of a class\n";
            return 1;
        }
        text.append(piece, static_cast<size_t>(in.gcount()));
    }
    // bad() is a real read error; end of file alone only sets eof and fail.
    if (in.bad()) {
        Say(kw::kCannotRead, jsonPath);
        return 1;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << jsonPath << ": not valid JSON: " << e.what() << "\n";
        return 1;
    }
    kw::Klasa klasa;
    std::string error;
    // The whole document is parsed and checked before the lock is taken or OUT.kwer touched, so
    // invalid JSON never changes the output file.
    if (!kw::ClassFromJson(doc, klasa, error)) {
        std::cerr << jsonPath << ": " << error << "\n";
        return 1;
    }
    // Never over a class a running program has open; held while it is written.
    kw::ClassLock lock;
    const wxString out = kw::FileNameFromBytes(outPath);
    if (lock.Acquire(out) == kw::ClassLock::Result::HeldElsewhere) {
        kw::TheMessages().Show(
            kw::ClassLock::HeldElsewhereText(wxFileName(out).GetName(), lock.Holder()) +
                kw::U("\nNie można jej teraz zapisać."),
            kw::ErrorReport::Caption(), kw::Buttons::Ok, kw::Icon::Error);
        return 1;
    }
    // The class file this replaces is kept as an earlier version, as the program's saves do.
    kw::VersionStore versions;
    // A failure to keep the old version only warns; the save still goes ahead.
    if (!versions.Keep(kw::FileNameFromBytes(outPath)))
        kw::TheMessages().Show(kw::U("Nie można zachować wcześniejszej wersji klasy.\n") +
                                   kw::ErrorReport::SaveFailureReason(versions.Failure()),
                               kw::U("Ostrzeżenie"), kw::Buttons::Ok, kw::Icon::Warning);
    // SaveFailed supplies the cause that ReportSaveFailure explains to the teacher.
    if (!klasa.Save(kw::FileNameFromBytes(outPath))) {
        kw::ErrorReport::ReportSaveFailure(kw::FileNameFromBytes(outPath), klasa.SaveFailed());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Static, so the report object lives until the process ends, past main's return.
    static kw::ErrorReport errors;
    kw::UseExactFileNames();
    // wx must be initialised before wxString, file names and messages are used; without it the
    // tool exits 1.
    wxInitializer init;
    if (!init.IsOk()) {
        std::cerr << "kwerlo-cli: cannot initialise wxWidgets\n";
        return 1;
    }
    wxSetAssertHandler(PrintAssert);
    // The program reports what failed in its own words; the toolkit's log (an English line about
    // a file it could not open) would only come before them.
    wxLog::EnableLogging(false);

    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    // An empty file name is a mistake in the command, not a file.
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] == '\0') {
            PrintUsage(std::cerr);
            return 2;
        }
    }
    try {
        // Each command needs an exact argument count; a wrong count falls through to the usage
        // text at the end.
        if (command == "dump" && argc == 3) return Dump(argv[2]);
        if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
        if (command == "versions" && argc == 3) return Versions(argv[2]);
        if (command == "texts" && argc >= 3) {
            // Texts returns -1 for arguments it does not take, and main then goes on down to the
            // usage error.
            const int code = Texts(argc, argv);
            if (code >= 0) return code;
        }
        // The arguments after the command; min keeps the range empty when argc is below 2.
        const std::vector<std::string> rest(argv + std::min(argc, 2), argv + argc);
        // Printing commands drop the text caches after running, whatever their result.
        auto printing = [&rest](int (*run)(const std::vector<std::string>&)) {
            const int code = run(rest);
            kw::ReleaseTextCaches();
            return code;
        };
        // Changing commands print the general usage text on exit code 2.
        auto changing = [&rest](int (*run)(const std::vector<std::string>&)) {
            const int code = run(rest);
            if (code == 2) PrintUsage(std::cerr);
            return code;
        };
        if (command == "import") return changing(kw::ImportCommand);
        if (command == "assess") return changing(kw::AssessCommand);
        // Overview does both: the general usage on code 2, and the cache release.
        if (command == "overview") return printing([](const std::vector<std::string>& a) {
            const int code = kw::OverviewCommand(a);
            if (code == 2) PrintUsage(std::cerr);
            return code;
        });
        if (command == "pdf") return printing(kw::PdfCommand);
        if (command == "png") return printing(kw::PngCommand);
        if (command == "check") return printing(kw::CheckCommand);
    } catch (const std::exception& e) {
        std::cerr << "kwerlo-cli: " << e.what() << "\n";
        return 1;
    }
    PrintUsage(std::cerr);
    return 2;
}
