#pragma once
// The command line of kwerlo: kwerlo [--autosave-interval SECONDS] [FILE.kwer], kwerlo --help

#include <string>
#include <vector>

namespace kw {

struct StartOptions {
    std::string file;         // the class file to open at start, or empty
    int autosaveSeconds = 60;  // how often a modified class's recovery copy is written
    bool help = false;
    // The toolkit's own options, in order, for the toolkit alone: the program's arguments (a
    // file name that is not UTF-8 among them) never reach it.
    std::vector<std::string> toolkit;
};

constexpr int kMinAutosaveSeconds = 1;
constexpr int kMaxAutosaveSeconds = 24 * 60 * 60;

// False with a message for stderr when the arguments are not understood. The toolkit's own
// options (--display and the like) are passed over, for the toolkit; any other argument starting
// with "-" is an error.
bool ParseCommandLine(int argc, const char* const* argv, StartOptions& out, std::string& error);

extern const char kCommandLineUsage[];

}  // namespace kw
