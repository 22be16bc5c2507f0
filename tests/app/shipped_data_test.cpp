/*
 * Checks where ShippedDataFolder finds the shipped data, given the executable's folder. Each case
 * builds its files in a fresh temporary directory, creates the executable folder and compares the
 * answer. A help folder next to the executable counts only when it holds szk_faq.htm. Otherwise
 * the answer is share/kwerlo beside the executable folder, whether anything is there or not.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "app/shipped_data.h"
#include "base/utf8.h"
#include "support/test_support.h"

namespace {

using kw::U;

void MakeFile(const std::string& path) {
    // Every missing parent folder is created first, since the test paths are several levels deep.
    wxFileName::Mkdir(wxFileName(U(path)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    kwtest::WriteBytes(path, "<html></html>");
}

// The help pages, the example class and the uninstall script are found next to the executable in
// the build tree and below the install prefix when installed.
TEST(ShippedData, FoundInTheBuildTreeAndInTheInstalledLayout) {
    const struct {
        const char* name;
        std::vector<std::string> files;
        std::string exeFolder, expected;
    } cases[] = {
        {"build tree", {"build/help/szk_faq.htm"}, "build", "build"},
        {"installed", {"usr/share/kwerlo/help/szk_faq.htm"}, "usr/bin", "usr/share/kwerlo"},
        {"build tree wins",
         {"usr/bin/help/szk_faq.htm", "usr/share/kwerlo/help/szk_faq.htm"},
         "usr/bin",
         "usr/bin"},
        {"help folder without its pages", {"usr/bin/help/other.htm"}, "usr/bin", "usr/share/kwerlo"},
        {"nothing shipped: where an install puts it", {}, "opt/bin", "opt/share/kwerlo"},
        {"spaces and Polish letters",
         {"Programy szkolne/ż/share/kwerlo/help/szk_faq.htm"},
         "Programy szkolne/ż/bin",
         "Programy szkolne/ż/share/kwerlo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kwtest::TempDir dir;
        for (const auto& f : c.files) MakeFile(dir.File(f));
        // The executable folder is made even when no file lies in it, so each lookup starts from a
        // folder that exists.
        wxFileName::Mkdir(U(dir.File(c.exeFolder)), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        EXPECT_EQ(kw::ShippedDataFolder(U(dir.File(c.exeFolder))), U(dir.File(c.expected)));
    }
}

}  // namespace
