/*
 * Parses kwerlo's command line into StartOptions. Toolkit options are collected unchanged, the
 * autosave interval is checked against its range, and at most one class file is accepted,
 * including one given after "--". Parsing stops at the first error and returns a message for
 * stderr.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kw {

const char kCommandLineUsage[] =
    "Usage: kwerlo [--autosave-interval SECONDS] [FILE.kwer]\n"
    "  FILE.kwer                    the class to open; without it, or when a recovery copy of\n"
    "                               it exists, the recovery copies are offered first\n"
    "  --autosave-interval SECONDS  how often the recovery copy of a class with unsaved changes\n"
    "                               is written (1-86400, default 60)\n"
    "  --help                       show this text\n";

namespace {

// The toolkit's own options: GTK takes them when the program starts its windows.
const char* const kToolkitWithValue[] = {"--display",    "--class",      "--name",
                                         "--gdk-debug",  "--gdk-no-debug", "--gtk-module",
                                         "--gtk-debug",  "--gtk-no-debug"};

// How many arguments from argv[i] on are a toolkit option (0: none).
int ToolkitOption(int i, int argc, const char* const* argv) {
    // --g-fatal-warnings takes no value. The others take one, either after "=" in the same
    // argument or as the next argument.
    const std::string arg = argv[i];
    if (arg == "--g-fatal-warnings") return 1;
    for (const char* o : kToolkitWithValue) {
        if (arg.rfind(std::string(o) + "=", 0) == 0) return 1;
        // Example: {"kwerlo", "--display", ":1", "a.kwer"} at i = 1 gives 2, taking ":1" along; a
        // final "--display" with nothing after it gives 1.
        if (arg == o) return i + 1 < argc ? 2 : 1;
    }
    return 0;
}

bool Seconds(const char* text, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The whole text must be a decimal number in range: "60" gives 60, while "60s", "0" and
    // "86401" are refused and out is left unchanged.
    if (*end != '\0' || errno != 0 || v < kMinAutosaveSeconds || v > kMaxAutosaveSeconds)
        return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, StartOptions& out, std::string& error) {
    // Reset first, so nothing from an earlier call survives.
    out = StartOptions();
    bool fileGiven = false, intervalGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string option = "--autosave-interval";
        // Toolkit options are checked before anything else, so their values are never taken as the
        // file; i then skips past the value taken.
        if (const int n = ToolkitOption(i, argc, argv)) {
            out.toolkit.insert(out.toolkit.end(), argv + i, argv + i + n);
            i += n - 1;
        } else if (arg == option || arg.rfind(option + "=", 0) == 0) {
            // Both "--autosave-interval 30" and "--autosave-interval=30" are read. A missing value
            // becomes null and fails in Seconds.
            const char* value = arg == option ? (i + 1 < argc ? argv[++i] : nullptr)
                                              : argv[i] + option.size() + 1;
            // Giving the interval twice is an error, even with the same value.
            if (intervalGiven || !Seconds(value, out.autosaveSeconds)) {
                error = "kwerlo: --autosave-interval takes whole seconds from 1 to 86400";
                return false;
            }
            intervalGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--") {
            // After "--" the next argument is the file even when it starts with "-". Any argument
            // beyond it, or a file already given, is an error.
            if (i + 1 < argc && !fileGiven) {
                out.file = argv[++i];
                fileGiven = true;
            }
            if (i + 1 < argc) {
                error = "kwerlo: only one class file can be opened";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "kwerlo: unknown option " + arg;
            return false;
        } else if (fileGiven || arg.empty()) {
            error = arg.empty() ? "kwerlo: an empty file name"
                                : "kwerlo: only one class file can be opened";
            return false;
        } else {
            out.file = arg;
            fileGiven = true;
        }
    }
    return true;
}

}  // namespace kw
