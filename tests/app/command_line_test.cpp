/*
 * Checks ParseCommandLine against a table of argument lists. Each case gets a program name in
 * front and is parsed into a fresh StartOptions. Then either the file and autosave interval are
 * compared, or a fragment of the error text is looked for. A separate case shows that toolkit
 * options are collected in their order into options.toolkit while the class file stays out of
 * them. The last case shows that --help is accepted and sets the help flag.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

TEST(CommandLine, FileAndAutosaveInterval) {
    // One expected outcome per argument list. The error is matched as a substring, so each case
    // gives only a distinctive fragment of the message. The file and seconds are compared only
    // when ok is true, and 60 stands as the default interval wherever nothing sets it.
    const struct {
        std::vector<const char*> args;
        bool ok;
        const char* file;
        int seconds;
        const char* error;
    } cases[] = {
        {{}, true, "", 60, ""},
        {{"3a.kwer"}, true, "3a.kwer", 60, ""},
        {{"--autosave-interval", "5"}, true, "", 5, ""},
        {{"--autosave-interval", "5", "3a.kwer"}, true, "3a.kwer", 5, ""},
        {{"3a.kwer", "--autosave-interval=120"}, true, "3a.kwer", 120, ""},
        {{"--", "-dziwna nazwa.kwer"}, true, "-dziwna nazwa.kwer", 60, ""},
        {{"--autosave-interval", "86400"}, true, "", 86400, ""},
        {{"--autosave-interval"}, false, "", 60, "whole seconds from 1 to 86400"},
        {{"--autosave-interval", "0"}, false, "", 60, "whole seconds"},
        {{"--autosave-interval", "86401"}, false, "", 60, "whole seconds"},
        {{"--autosave-interval", "1.5"}, false, "", 60, "whole seconds"},
        {{"--autosave-interval", "-3"}, false, "", 60, "whole seconds"},
        {{"--autosave-interval", "5", "--autosave-interval", "6"}, false, "", 60, "whole seconds"},
        {{"a.kwer", "b.kwer"}, false, "", 60, "only one class file"},
        {{"--frobnicate"}, false, "", 60, "unknown option --frobnicate"},
        {{""}, false, "", 60, "an empty file name"},
        // The toolkit's options are the toolkit's.
        {{"--display", ":71", "3a.kwer"}, true, "3a.kwer", 60, ""},
        {{"--display=:71", "--g-fatal-warnings", "3a.kwer"}, true, "3a.kwer", 60, ""},
    };
    for (const auto& c : cases) {
        // argv[0] is the program name, so each case's own arguments start at index 1, as on a real
        // command line.
        std::vector<const char*> argv = {"kwerlo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        // The arguments joined with spaces label any failed expectation, since the loop's cases
        // would otherwise look alike in the output.
        for (const char* a : c.args) trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        kw::StartOptions options;
        std::string error;
        EXPECT_EQ(kw::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.ok);
        if (c.ok) {
            EXPECT_EQ(options.file, c.file);
            EXPECT_EQ(options.autosaveSeconds, c.seconds);
        } else {
            // On failure only the message is checked; the file and seconds in those rows are never
            // compared.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Only the toolkit's options go to the toolkit: never the class file (a name that is not
    // UTF-8 would draw the toolkit's warning).
    {
        // Eight entries, the count passed below; the class file sits between toolkit options, and
        // the expectations show it is not swept into them while --autosave-interval is still
        // parsed as the program's own.
        const char* argv[] = {"kwerlo", "--display", ":71", "\xb3\xf3\x64\x9f.kwer",
                              "--g-fatal-warnings", "--class=K", "--autosave-interval", "5"};
        kw::StartOptions options;
        std::string error;
        ASSERT_TRUE(kw::ParseCommandLine(8, argv, options, error)) << error;
        EXPECT_EQ(options.file, "\xb3\xf3\x64\x9f.kwer");
        EXPECT_EQ(options.toolkit,
                  (std::vector<std::string>{"--display", ":71", "--g-fatal-warnings", "--class=K"}));
    }
    kw::StartOptions options;
    std::string error;
    const char* help[] = {"kwerlo", "--help"};
    EXPECT_TRUE(kw::ParseCommandLine(2, help, options, error));
    EXPECT_TRUE(options.help);
}

}  // namespace
