// The teacher's work survives the end of the program: the real kwerlo edited through real key
// events, killed, ended by a termination request nobody answers, or by a fault; then started
// again.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <set>
#include <cstdlib>
#include <sys/wait.h>

#include <wx/uiaction.h>

#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "real_program.h"
#include "support/cli_runner.h"
#include "ui/termination_dialog.h"
#include "window_fixture.h"

namespace {

using kw::U;

const char kTitle[] = "Kwerlo 6.1.0.0";

// The whole program in this test process (to make the class and to start again), and the real
// program beside it, with a recovery folder of this test's own.
class RecoveryWindow : public kwtest::WizardWindow {
protected:
    void SetUp() override {
        const char* previous = std::getenv("XDG_STATE_HOME");
        previousState = previous ? previous : "";
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        WizardWindow::SetUp();
    }
    void TearDown() override {
        WizardWindow::TearDown();
        setenv("XDG_STATE_HOME", previousState.c_str(), 1);
    }

    // A saved class "3a" with a pupil and an assessment; where its fields lie in the wizard,
    // from the wizard's top-left corner (the real program lays it out the same way).
    std::string MakeClass() {
        NewClassWithOneAssessment();
        Choose(Choice(102), 2);
        const std::string path = dir.File("3a.kwer");
        dialogs.savePaths.push_back(wxString::FromUTF8(path));
        Click(10);
        EXPECT_FALSE(kw::IsModified());
        EXPECT_TRUE(GoToTab(kw::kClassTab));
        Pump();
        for (int id : {104, 108, 117}) {
            const wxRect r = Text(id)->GetScreenRect();
            fields[id] = r.GetPosition() - frame().GetScreenPosition() + wxPoint(10, 10);
        }
        saveAsButton = ButtonOffset(frame(), 21);
        // The class is the real program's now: closed here (no class named), and so not locked.
        Click(8);
        EXPECT_EQ(program->Model().ClassName(), U(""));
        frame().Hide();  // the pointer and the keys are for the real program
        Pump();
        return path;
    }
    // Where a button of the wizard lies, from its top-left corner.
    static wxPoint ButtonOffset(kw::WizardFrame& frame, int id) {
        wxWindow* b = frame.FindWindow(id);
        return b ? b->GetScreenRect().GetPosition() - frame.GetScreenPosition() + wxPoint(10, 10)
                 : wxPoint();
    }
    // Opens the class here, as "Odczytaj klasę" does.
    void OpenHere(const std::string& path) {
        dialogs.openPaths.push_back(wxString::FromUTF8(path));
        Click(9);
        frame().Show();
        Pump();
    }
    // A click into a field of the real program's wizard, then typing, as on the keyboard.
    void TypeInto(const wxPoint& wizard, int id, const char* text) {
        wxUIActionSimulator sim;
        sim.MouseMove(wizard + fields[id]);
        kwtest::PumpFor(0.2);
        sim.MouseClick();
        kwtest::PumpFor(0.3);
        sim.Text(text);
        kwtest::PumpFor(0.3);
    }
    // The newest recovery copy, read; false when there is none that reads.
    bool ReadCopy(kw::Klasa& copy) {
        const std::string folder = state.Path() + "/kwerlo/recovery";
        for (const std::string& e : kwtest::FolderEntries(folder)) {
            if (e.size() < 5 || e.compare(e.size() - 5, 5, ".kwer") != 0) continue;
            if (copy.ReadQuietly(wxString::FromUTF8(folder + "/" + e))) return true;
        }
        return false;
    }
    static wxString Field(const kw::Klasa& k, int id) {
        wxString t;
        k.Get_txt(id, 0, t);
        return t;
    }
    // Waits until a recovery copy holds every text given.
    bool WaitForCopyWith(const std::map<int, wxString>& texts, double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.25) {
            kw::Klasa copy;
            if (ReadCopy(copy)) {
                bool all = true;
                for (const auto& [id, text] : texts) all = all && Field(copy, id) == text;
                if (all) return true;
            }
            kwtest::PumpFor(0.25);
        }
        return false;
    }

    // The real program on the class, without autosave (a copy can come only from what the test
    // does), with a school name typed into it. Null when its window did not come.
    std::unique_ptr<kwtest::RealProgram> StartAndType(const std::string& path, const char* school) {
        auto kwerlo = std::make_unique<kwtest::RealProgram>(
            std::vector<std::string>{"--autosave-interval", "3600", path}, state.Path(),
            home.Path(), dir.File("kwerlo.log"));
        wxPoint wizard;
        if (!kwerlo->WaitForWindow(kTitle, wizard, 20)) return nullptr;
        kwtest::PumpFor(1.0);
        TypeInto(wizard, 104, school);
        kwtest::PumpFor(0.5);
        return kwerlo;
    }

    kwtest::TempDir state, home;
    std::string previousState;
    std::map<int, wxPoint> fields;
    wxPoint saveAsButton;
};

TEST_F(RecoveryWindow, AKilledProgramsEditsComeBackAtTheNextStart) {
    const std::string path = MakeClass();
    kwtest::RealProgram kwerlo({"--autosave-interval", "1", path}, state.Path(), home.Path(),
                               dir.File("kwerlo.log"));
    wxPoint wizard;
    ASSERT_TRUE(kwerlo.WaitForWindow(kTitle, wizard, 20)) << kwtest::ReadBytes(dir.File("kwerlo.log"));
    kwtest::PumpFor(1.0);
    TypeInto(wizard, 104, "Szkola Podstawowa nr 7");
    TypeInto(wizard, 108, "Gdynia");
    TypeInto(wizard, 117, "notatki z wieczora");
    // Past one autosave: a copy holds every edit.
    ASSERT_TRUE(WaitForCopyWith({{104, "Szkola Podstawowa nr 7"},
                                 {108, "Gdynia"},
                                 {117, "notatki z wieczora"}},
                                15))
        << "the typing did not reach the program, or no copy was written";
    kwerlo.Signal(SIGKILL);
    int status = 0;
    ASSERT_TRUE(kwerlo.WaitForExit(10, status));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // Started again, with the class named; the teacher answers Yes.
    messages.answers = {kw::Answer::Yes};
    messages.shown.clear();
    program->OpenAtStart(wxString::FromUTF8(path));
    frame().Show();
    Pump();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.Find(U("klasy „3a” z ")), wxNOT_FOUND) << messages.shown[0].text;
    EXPECT_EQ(Text(104)->GetValue(), U("Szkola Podstawowa nr 7"));
    EXPECT_EQ(Text(108)->GetValue(), U("Gdynia"));
    EXPECT_EQ(Text(117)->GetValue(), U("notatki z wieczora"));
    EXPECT_EQ(Choice(102)->GetSelection(), 2) << "the saved values stay";
    EXPECT_EQ(frame().Header().ClassName()->GetLabel(), U("3a"));
    EXPECT_TRUE(kw::IsModified()) << "restored changes are unsaved changes";
    // Saved, the changes are in the class file and the copy is gone.
    dialogs.savePaths.push_back(wxString::FromUTF8(path));
    Click(10);
    kw::Klasa saved;
    ASSERT_TRUE(saved.Read(wxString::FromUTF8(path)));
    EXPECT_EQ(Field(saved, 104), U("Szkola Podstawowa nr 7"));
    kw::Klasa none;
    EXPECT_FALSE(ReadCopy(none));
}

// kill PID with nobody at the screen: the copy is written first, the message shows once and
// closes by itself, and the program ends with the signal's number.
TEST_F(RecoveryWindow, ATerminationRequestWritesTheCopyAndEndsWhenNobodyAnswers) {
    const std::string path = MakeClass();
    const auto kwerlo = StartAndType(path, "Szkola nr 12");
    ASSERT_TRUE(kwerlo);
    kw::Klasa copy;
    ASSERT_FALSE(ReadCopy(copy));
    const auto start = std::chrono::steady_clock::now();
    kwerlo->Signal(SIGTERM);
    ASSERT_TRUE(WaitForCopyWith({{104, "Szkola nr 12"}}, 5)) << "the copy comes first";
    // The message: one window, for about ten seconds; no second one after it.
    const std::string caption = std::string(kTitle) + " - Błąd wyjątkowy";
    std::set<unsigned long> seen;
    size_t most = 0;
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        const std::vector<unsigned long> shown = kwerlo->Windows(caption);
        seen.insert(shown.begin(), shown.end());
        most = std::max(most, shown.size());
        ended = kwerlo->WaitForExit(0.2, status);
    }
    ASSERT_TRUE(ended) << "the program must end when nobody answers";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, kw::App::kTerminationSeconds - 1) << "the message stays for a person";
    EXPECT_EQ(seen.size(), 1u) << "shown once";
    EXPECT_EQ(most, 1u);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SIGTERM);
    EXPECT_NE(kwtest::ReadBytes(dir.File("kwerlo.log")).find("kwerlo: recovery copy written"),
              std::string::npos);
}

// A fault: the handler writes the copy before its message.
TEST_F(RecoveryWindow, AFaultWritesTheCopyBeforeItsMessage) {
    const std::string path = MakeClass();
    const auto kwerlo = StartAndType(path, "Szkola nr 13");
    ASSERT_TRUE(kwerlo);
    kwerlo->Signal(SIGSEGV);
    int status = 0;
    ASSERT_TRUE(kwerlo->WaitForExit(20, status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SIGSEGV);
    kw::Klasa copy;
    ASSERT_TRUE(ReadCopy(copy));
    EXPECT_EQ(Field(copy, 104), U("Szkola nr 13"));
    EXPECT_NE(kwtest::ReadBytes(dir.File("kwerlo.log")).find("Sygnał: SIGSEGV"), std::string::npos);
}

// The X server of the desktop goes away (it crashed, the session was cut): the program cannot
// show anything any more, and before it ends it writes the copy of what the teacher typed.
TEST_F(RecoveryWindow, ALostDisplayWritesTheCopyBeforeTheProgramEnds) {
    const std::string path = MakeClass();
    kwtest::OwnDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no Xvfb";
    // No autosave: the copy can come only from the display's loss.
    kwtest::RealProgram kwerlo({"--autosave-interval", "3600", path}, state.Path(), home.Path(),
                               dir.File("kwerlo.log"), display.Name());
    wxPoint wizard;
    ASSERT_TRUE(kwerlo.WaitForWindow(kTitle, wizard, 20)) << kwtest::ReadBytes(dir.File("kwerlo.log"));
    kwtest::PumpFor(1.0);
    kwerlo.ClickAt(wizard + fields[104]);
    kwerlo.TypeText("szkola bez ekranu");
    kwtest::PumpFor(0.5);
    kw::Klasa none;
    ASSERT_FALSE(ReadCopy(none));
    kwerlo.ForgetDisplay();
    display.Kill();
    int status = 0;
    ASSERT_TRUE(kwerlo.WaitForExit(20, status)) << "the program must end without its display";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    kw::Klasa copy;
    ASSERT_TRUE(ReadCopy(copy)) << kwtest::ReadBytes(dir.File("kwerlo.log"));
    EXPECT_EQ(Field(copy, 104), U("szkola bez ekranu"));
    const std::string log = kwtest::ReadBytes(dir.File("kwerlo.log"));
    EXPECT_NE(log.find("kwerlo: recovery copy written"), std::string::npos) << log;
    EXPECT_NE(log.find("kwerlo: the connection to the display was lost"), std::string::npos) << log;
}

// kill PID while the save dialog is open: the copy holds what was typed (the dialog does not
// hide it), and a second request, while the message shows, ends the program at once.
TEST_F(RecoveryWindow, EndingDuringTheSaveDialogKeepsTheTypingAndASecondRequestEndsAtOnce) {
    const std::string path = MakeClass();
    const auto kwerlo = StartAndType(path, "Szkola nr 21");
    ASSERT_TRUE(kwerlo);
    wxPoint wizard;
    ASSERT_TRUE(kwerlo->WaitForWindow(kTitle, wizard, 5));
    // "Zapisz jako…": the file dialog.
    kwerlo->ClickAt(wizard + saveAsButton);
    wxPoint at;
    bool fileDialog = false;
    for (int i = 0; i < 100 && !fileDialog; ++i) {
        fileDialog = !kwerlo->Windows("Zapisywanie klasy").empty();
        kwtest::PumpFor(0.1);
    }
    ASSERT_TRUE(fileDialog) << "the file dialog did not open";
    kwerlo->Signal(SIGTERM);
    ASSERT_TRUE(WaitForCopyWith({{104, "Szkola nr 21"}}, 10)) << "the typing is in the copy";
    const std::string caption = std::string(kTitle) + " - Błąd wyjątkowy";
    ASSERT_TRUE(kwerlo->WaitForWindow(caption, at, 10));
    const auto second = std::chrono::steady_clock::now();
    kwerlo->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(kwerlo->WaitForExit(5, status)) << "a second request ends the program at once";
    EXPECT_LT(std::chrono::steady_clock::now() - second, std::chrono::seconds(3));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SIGTERM);
}

// Ctrl+\ (SIGQUIT) is a request to end like the others: the copy first.
TEST_F(RecoveryWindow, SigquitWritesTheCopy) {
    const std::string path = MakeClass();
    const auto kwerlo = StartAndType(path, "Szkola nr 22");
    ASSERT_TRUE(kwerlo);
    kwerlo->Signal(SIGQUIT);
    ASSERT_TRUE(WaitForCopyWith({{104, "Szkola nr 22"}}, 10));
    wxPoint at;
    EXPECT_TRUE(kwerlo->WaitForWindow(std::string(kTitle) + " - Błąd wyjątkowy", at, 10));
    kwerlo->Signal(SIGINT);
    int status = 0;
    ASSERT_TRUE(kwerlo->WaitForExit(5, status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SIGINT);
}

// The class open here (this test's program) is opened by a second kwerlo: it asks whether to
// open it read-only; and kwerlo-cli build onto it is refused.
TEST_F(RecoveryWindow, TwoProgramsOnOneClass) {
    const std::string path = MakeClass();
    OpenHere(path);
    const std::string before = kwtest::ReadBytes(path);
    kwtest::RealProgram second({path}, state.Path(), home.Path(), dir.File("kwerlo.log"));
    wxPoint at;
    ASSERT_TRUE(second.WaitForWindow(std::string(kTitle) + " - Klasa otwarta w innym programie", at, 20))
        << kwtest::ReadBytes(dir.File("kwerlo.log"));
    second.Signal(SIGKILL);
    int status = 0;
    ASSERT_TRUE(second.WaitForExit(10, status));
    const kwtest::CliResult cli = kwtest::RunCli(
        "build " + kwtest::Quote(std::string(KWERLO_EXAMPLE_JSON)) + " " + kwtest::Quote(path), dir);
    EXPECT_EQ(cli.exit, 1);
    EXPECT_NE(cli.err.find("Klasa „3a” jest otwarta w innym programie Kwerlo"), std::string::npos)
        << cli.err;
    EXPECT_EQ(kwtest::ReadBytes(path), before);
}

// Another program wrote the class file after it was opened here: "Zapisz" asks first.
TEST_F(RecoveryWindow, AClassChangedOnDiskIsAskedAboutBeforeSaving) {
    const std::string path = MakeClass();
    OpenHere(path);
    Type(104, U("moje zmiany"));
    kw::Klasa theirs;
    theirs.Add_txt(104, 0, U("ich zmiany"));
    ASSERT_TRUE(theirs.Save(wxString::FromUTF8(path)));
    messages.shown.clear();
    messages.answers = {kw::Answer::Cancel};
    dialogs.savePaths.push_back(wxString::FromUTF8(path));
    Click(10);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith(U("Plik klasy został zmieniony przez inny program")))
        << messages.shown[0].text;
    EXPECT_TRUE(kw::IsModified());
    kw::Klasa onDisk;
    ASSERT_TRUE(onDisk.Read(wxString::FromUTF8(path)));
    EXPECT_EQ(Field(onDisk, 104), U("ich zmiany"));
}

TEST(TerminationDialog, ClosesByItself) {
    kw::TerminationDialog dialog("Kwerlo", "Sygnał: SIGTERM", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(dialog.Run()) << "closed by the timer, not by a button";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(kw::TerminationDialog::CountdownText(10), U("Okno zamknie się samo za 10 s."));
}

}  // namespace
