// Recovery copies: written while a class has unsaved changes, removed when the changes are saved
// or given up, offered at the next start (Yes, No, a damaged copy), never offered to a second
// program while the first one owns them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <csignal>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/class_lock.h"
#include "app/open_class.h"
#include "app/recovery.h"
#include "app/state_folder.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "support/core_fixture.h"
#include "support/scripted_dialogs.h"
#include "wizard/wizard_model.h"

namespace {

using kw::U;

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        folder = state.Path() + "/kwerlo/recovery";
        Start();
    }
    void TearDown() override { Stop(); }
    // A start of the program; Stop and Start again is what a killed program and its next start
    // leave behind (nothing is discarded on the way).
    void Start() {
        core = std::make_unique<kw::Core>();
        wizard = std::make_unique<kw::WizardModel>(*core, dialogs);
    }
    void Stop() {
        wizard.reset();
        core.reset();
    }
    void Restart() {
        Stop();
        Start();
    }
    // A saved class "3a" with one pupil and one assessment, opened.
    std::string SavedClass(const char* name = "3a") {
        dialogs.classNames.push_back(U(name));
        wizard->NewClass();
        dialogs.pupils.push_back({"1", "Nowak"});
        wizard->NewPupil();
        dialogs.assessments.push_back({"1", 0, "Roczna"});
        wizard->NewAssessment(false);
        const std::string path = dir.File(std::string(name) + ".kwer");
        dialogs.savePaths.push_back(wxString::FromUTF8(path));
        EXPECT_TRUE(wizard->SaveFlow());
        EXPECT_FALSE(kw::IsModified());
        return path;
    }
    // A tick of the program's timer; a copy it starts in the background is waited for, as the
    // next tick would find it written.
    void Tick(double now, double interval) {
        wizard->AutosaveTick(now, interval);
        ASSERT_TRUE(wizard->FinishBackgroundCopy(kw::RecoveryStore::kLongestWait));
    }
    std::vector<std::string> Copies() const {
        std::vector<std::string> out;
        for (const std::string& e : kwtest::FolderEntries(folder))
            if (e.size() > 5 && e.compare(e.size() - 5, 5, ".kwer") == 0) out.push_back(e);
        return out;
    }
    // Edits of three levels, as a teacher's typing makes them.
    void Edit(const char* school) {
        core->ClassPage().Text(104).UserSetText(U(school));
        core->PupilPage().Text(204).UserSetText(U("Nowakowska"));
        core->AssessmentPage().Notes().UserSetText(U("uwagi o ocenie"));
        EXPECT_TRUE(kw::IsModified());
    }
    void ExpectEdits(const char* school) {
        EXPECT_EQ(core->ClassPage().Text(104).Text(), U(school));
        EXPECT_EQ(core->PupilPage().Text(204).Text(), U("Nowakowska"));
        EXPECT_EQ(core->AssessmentPage().Notes().Text(), U("uwagi o ocenie"));
    }

    kwtest::TempDir state, dir;
    std::string folder;
    kwtest::ScriptedMessages messages;
    kwtest::ScriptedDialogs dialogs;
    std::unique_ptr<kw::Core> core;
    std::unique_ptr<kw::WizardModel> wizard;
};

TEST_F(RecoveryTest, ACopyIsWrittenWhenDueAndOnlyWithNewChanges) {
    const std::string path = SavedClass();
    Tick(1000, 60);
    EXPECT_TRUE(Copies().empty()) << "no changes, no copy";
    Edit("Szkoła nr 5");
    Tick(1030, 60);
    EXPECT_TRUE(Copies().empty()) << "not yet due";
    {
        // Never in the middle of an operation of the program.
        kw::LoadingGuard loading;
        Tick(1061, 60);
        EXPECT_TRUE(Copies().empty());
    }
    Tick(1062, 60);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_TRUE(wizard->HasRecoveryCopy());
    EXPECT_TRUE(kw::IsModified()) << "a copy is not a save";
    const std::string copy = folder + "/" + Copies()[0];
    struct stat first;
    ASSERT_EQ(stat(copy.c_str(), &first), 0);
    // What the copy holds: the fields' latest values, the class file's path and the name.
    kw::Klasa k;
    ASSERT_TRUE(k.Read(wxString::FromUTF8(copy)));
    wxString text;
    EXPECT_TRUE(k.Get_txt(104, 0, text));
    EXPECT_EQ(text, U("Szkoła nr 5"));
    EXPECT_TRUE(k.Pupil(0)->Get_txt(204, 0, text));
    EXPECT_EQ(text, U("Nowakowska"));
    std::string stored;
    EXPECT_TRUE(k.TxtList().FindTxt(kw::kRecoveryKey, 0, stored));
    EXPECT_EQ(stored, std::string(kw::RecoveryStore::CanonicalPath(wxString::FromUTF8(path)).utf8_str()));
    EXPECT_TRUE(k.TxtList().FindTxt(kw::kRecoveryKey, 1, stored));
    EXPECT_EQ(stored, "3a");
    // Nothing new: nothing written, however long.
    Tick(5000, 60);
    struct stat again;
    ASSERT_EQ(stat(copy.c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino);
    // A new change is written at the next tick after the interval.
    core->ClassPage().Text(108).UserSetText(U("Kraków"));
    Tick(5001, 60);
    ASSERT_EQ(stat(copy.c_str(), &again), 0);
    EXPECT_NE(again.st_ino, first.st_ino) << "replaced by an atomic save";
    EXPECT_EQ(Copies().size(), 1u) << "one copy per class";
}

TEST_F(RecoveryTest, SavingOrGivingUpTheChangesRemovesTheCopy) {
    const std::string path = SavedClass();
    // Saved.
    Edit("A");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    ASSERT_EQ(Copies().size(), 1u);
    dialogs.savePaths.push_back(wxString::FromUTF8(path));
    ASSERT_TRUE(wizard->SaveFlow());
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(wizard->HasRecoveryCopy());
    // An exit that gives the changes up.
    Edit("B");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    ASSERT_EQ(Copies().size(), 1u);
    messages.answers = {kw::Answer::Cancel};
    EXPECT_FALSE(wizard->ExitRequested());
    EXPECT_EQ(Copies().size(), 1u) << "Cancel keeps the class and its copy";
    messages.answers = {kw::Answer::No};
    EXPECT_TRUE(wizard->ExitRequested());
    EXPECT_TRUE(Copies().empty());
    // Another class read without saving this one.
    Edit("C");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    messages.answers = {kw::Answer::No};
    dialogs.openPaths.push_back(wxString::FromUTF8(path));
    wizard->ReadClass();
    EXPECT_TRUE(Copies().empty());
    // A new class instead of this one.
    Edit("D");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    messages.answers = {kw::Answer::No};
    dialogs.classNames.push_back("3b");
    wizard->NewClass();
    EXPECT_TRUE(Copies().empty());
}

TEST_F(RecoveryTest, TheEndOfTheSessionWritesTheCopyBeforeAsking) {
    SavedClass();
    Edit("Szkoła nr 9");
    messages.answers = {kw::Answer::Cancel};
    EXPECT_FALSE(wizard->QueryEndSession(true));
    EXPECT_EQ(Copies().size(), 1u) << "written before the question, kept after Cancel";
    messages.answers = {kw::Answer::No};
    EXPECT_TRUE(wizard->QueryEndSession(true));
    EXPECT_TRUE(Copies().empty()) << "No gives the changes up";
}

TEST_F(RecoveryTest, AtTheNextStartYesRestoresTheChangesIntoAModifiedClass) {
    const std::string path = SavedClass();
    const std::string saved = kwtest::ReadBytes(path);
    Edit("Szkoła nr 7");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();  // the program was killed: nothing was discarded
    messages.answers = {kw::Answer::Yes};
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    const kwtest::ShownMessage& asked = messages.shown[0];
    EXPECT_EQ(asked.caption, U("Kwerlo 6.1.0.0 - Odzyskiwanie klasy"));
    EXPECT_EQ(asked.buttons, kw::Buttons::YesNo);
    EXPECT_TRUE(asked.text.StartsWith(U("Znaleziono kopię zapasową niezapisanych zmian klasy „3a” z ")))
        << asked.text;
    EXPECT_NE(asked.text.Find(U(", godz. ")), wxNOT_FOUND);
    EXPECT_TRUE(asked.text.EndsWith(U("Czy odtworzyć klasę z tej kopii?\n(Nie - kopia zostanie usunięta)")));
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_EQ(wizard->ClassName(), U("3a"));
    EXPECT_TRUE(kw::IsModified());
    ExpectEdits("Szkoła nr 7");
    EXPECT_EQ(kwtest::ReadBytes(path), saved) << "the class file is not touched";
    EXPECT_EQ(Copies().size(), 1u) << "the copy stays until the class is saved";
    // Saving goes to the class file at once, without the file dialog.
    const int dialogsBefore = dialogs.saveDialogs;
    ASSERT_TRUE(wizard->SaveFlow());
    EXPECT_EQ(dialogs.saveDialogs, dialogsBefore);
    EXPECT_TRUE(Copies().empty());
    kw::Klasa k;
    ASSERT_TRUE(k.Read(wxString::FromUTF8(path)));
    wxString text;
    k.Get_txt(104, 0, text);
    EXPECT_EQ(text, U("Szkoła nr 7"));
    std::string none;
    EXPECT_FALSE(k.TxtList().FindTxt(kw::kRecoveryKey, 0, none))
        << "the copy's own records are not the class's";
}

TEST_F(RecoveryTest, AtTheNextStartNoDeletesTheCopyAndOpensTheClassFile) {
    const std::string path = SavedClass();
    Edit("Szkoła nr 7");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    messages.answers = {kw::Answer::No};
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(Copies().empty());
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_FALSE(kw::IsModified());
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U(""));
    Restart();
    wizard->StartUp(wxString::FromUTF8(path));
    EXPECT_TRUE(messages.shown.size() == 1u) << "nothing offered any more";
}

TEST_F(RecoveryTest, ADamagedCopyIsReportedAndMovedAsideNeverDeleted) {
    const std::string path = SavedClass();
    Edit("X");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    const std::string copy = folder + "/" + Copies()[0];
    Restart();
    std::string bytes = kwtest::ReadBytes(copy);
    bytes.resize(bytes.size() / 2);
    kwtest::WriteBytes(copy, bytes);
    // A file that is no copy at all goes the same way.
    kwtest::WriteBytes(folder + "/obcy.kwer", "not a class");
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const kwtest::ShownMessage& m : messages.shown) {
        EXPECT_EQ(m.caption, U("Kwerlo 6.1.0.0 - Błąd"));
        EXPECT_NE(m.text.Find(U("jest uszkodzona i nie można jej odtworzyć.\nPrzeniesiono ją do:\n") +
                              wxString::FromUTF8(folder + "/uszkodzone/")),
                  wxNOT_FOUND)
            << m.text;
    }
    EXPECT_TRUE(Copies().empty());
    const std::vector<std::string> aside = kwtest::FolderEntries(folder + "/uszkodzone");
    ASSERT_EQ(aside.size(), 2u);
    bool found = false;
    for (const std::string& e : aside) found = found || kwtest::ReadBytes(folder + "/uszkodzone/" + e) == bytes;
    EXPECT_TRUE(found) << "the damaged copy is kept byte for byte";
    // The class file itself opened as usual.
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_FALSE(kw::IsModified());
}

TEST_F(RecoveryTest, OnlyTheNamedClassesCopyIsOfferedAndEveryCopyWithoutAName) {
    const std::string a = SavedClass("3a");
    Edit("dla 3a");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    const std::string b = SavedClass("3b");
    Edit("dla 3b");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    // A class never saved: its copy belongs to no file.
    dialogs.classNames.push_back("nowa");
    wizard->NewClass();
    core->ClassPage().Text(104).UserSetText(U("bez pliku"));
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    ASSERT_EQ(Copies().size(), 3u);
    // Named: only its own copy.
    messages.answers = {kw::Answer::Yes};
    wizard->StartUp(wxString::FromUTF8(b));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.Find(U("„3b”")), wxNOT_FOUND);
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("dla 3b"));
    Restart();
    // None named: the others, newest first, until one is taken.
    messages.shown.clear();
    messages.answers = {kw::Answer::Yes};
    wizard->StartUp(wxString());
    ASSERT_EQ(messages.shown.size(), 1u) << "one class at a time";
    EXPECT_NE(messages.shown[0].text.Find(U("„nowa”")), wxNOT_FOUND) << messages.shown[0].text;
    EXPECT_EQ(wizard->ClassName(), U("nowa"));
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("bez pliku"));
    EXPECT_TRUE(kw::IsModified());
    // A restored copy stays until the class is saved: at the next start all three are offered,
    // newest first.
    Restart();
    messages.shown.clear();
    messages.answers = {kw::Answer::No, kw::Answer::No, kw::Answer::Yes};
    wizard->StartUp(wxString());
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_NE(messages.shown[0].text.Find(U("„nowa”")), wxNOT_FOUND);
    EXPECT_NE(messages.shown[1].text.Find(U("„3b”")), wxNOT_FOUND);
    EXPECT_NE(messages.shown[2].text.Find(U("„3a”")), wxNOT_FOUND);
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("dla 3a"));
    EXPECT_EQ(wizard->ClassName(), U("3a"));
    EXPECT_EQ(Copies().size(), 1u) << "No deleted the other two";
    dialogs.savePaths.push_back(wxString::FromUTF8(a));
    EXPECT_TRUE(wizard->SaveFlow());
    EXPECT_TRUE(Copies().empty());
}

// A start with another class named leaves the copy; reading the class later offers it.
TEST_F(RecoveryTest, ReadingAClassOffersItsCopy) {
    const std::string a = SavedClass("3a");
    const std::string b = SavedClass("3b");
    Edit("zmiany w 3b");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    wizard->StartUp(wxString::FromUTF8(a));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(wizard->ClassName(), U("3a"));
    messages.answers = {kw::Answer::Yes};
    dialogs.openPaths.push_back(wxString::FromUTF8(b));
    wizard->ReadClass();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.Find(U("„3b”")), wxNOT_FOUND);
    EXPECT_EQ(wizard->ClassName(), U("3b"));
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("zmiany w 3b"));
    EXPECT_TRUE(kw::IsModified());
}

TEST_F(RecoveryTest, ACopyOwnedByARunningProgramIsNotOffered) {
    const std::string path = SavedClass();
    Edit("w drugim programie");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    // The first program goes on running: its store keeps the copy locked. A second program
    // starts beside it (the test keeps the first store alive by its lock alone).
    kw::RecoveryStore other(wxString::FromUTF8(folder));
    EXPECT_TRUE(other.Pending(wxString::FromUTF8(path)).empty());
    EXPECT_TRUE(other.Pending(wxString()).empty());
    // The same class open in the second program too: it writes a copy of its own.
    kw::Klasa k;
    ASSERT_TRUE(other.Write(k, wxString::FromUTF8(path), U("3a")));
    EXPECT_EQ(Copies().size(), 2u);
    other.Discard();
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsSaidOnce) {
    SavedClass();
    Stop();
    // The state folder is a file: no folder can be made below it.
    kwtest::WriteBytes(state.File("plik"), "x");
    setenv("XDG_STATE_HOME", state.File("plik").c_str(), 1);
    Start();
    dialogs.openPaths.push_back(wxString::FromUTF8(dir.File("3a.kwer")));
    wizard->ReadClass();
    Edit("Z");
    messages.shown.clear();
    Tick(0, 60);
    Tick(61, 60);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    EXPECT_TRUE(messages.shown[0].text.StartsWith(
        U("Nie można zapisać kopii zapasowej klasy w folderze:\n") +
        wxString::FromUTF8(state.File("plik") + "/kwerlo/recovery\n")))
        << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.EndsWith(U("Zapisz klasę, aby nie stracić zmian.")));
    core->ClassPage().Text(108).UserSetText(U("Kraków"));
    Tick(200, 60);
    EXPECT_EQ(messages.shown.size(), 1u) << "said once";
}

// Two programs ended badly with the same class open: both copies are kept, offered with
// captions that tell them apart (the time to the second, the program's start), and restoring
// one of them leaves the other as it was.
TEST_F(RecoveryTest, CopiesOfTwoProgramsAreToldApartAndBothKept) {
    const std::string path = SavedClass();
    Edit("z pierwszego programu");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    ASSERT_TRUE(wizard->OpenClassFile(wxString::FromUTF8(path)));
    Edit("z drugiego programu");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    ASSERT_EQ(Copies().size(), 2u);
    // Written a second apart, the second one last.
    std::vector<std::string> files;
    for (const std::string& c : Copies()) files.push_back(folder + "/" + c);
    std::string second;
    for (const std::string& f : files) {
        kw::Klasa k;
        ASSERT_TRUE(k.Read(wxString::FromUTF8(f)));
        wxString school;
        k.Get_txt(104, 0, school);
        const bool isSecond = school == U("z drugiego programu");
        if (isSecond) second = f;
        const timespec times[2] = {{1700000000 + isSecond, 0}, {1700000000 + isSecond, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    }
    const std::string first = files[0] == second ? files[1] : files[0];
    const std::string firstBytes = kwtest::ReadBytes(first);
    messages.answers = {kw::Answer::Yes};
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_EQ(messages.shown.size(), 1u) << "one class at a time";
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("z drugiego programu")) << "the newest first";
    core->ClassPage().Text(108).UserSetText(U("Gdańsk"));
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    EXPECT_EQ(Copies().size(), 2u);
    EXPECT_EQ(kwtest::ReadBytes(first), firstBytes) << "the other program's copy is not written over";
    Restart();
    messages.shown.clear();
    messages.answers = {kw::Answer::No, kw::Answer::No};
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].text, messages.shown[1].text);
    char started[64];
    const std::time_t start = kw::RecoveryStore::ProgramStart();
    std::strftime(started, sizeof started, "(program uruchomiony %d.%m.%Y o %H:%M:%S)",
                  std::localtime(&start));
    for (const kwtest::ShownMessage& m : messages.shown) {
        EXPECT_NE(m.text.Find(U(started)), wxNOT_FOUND) << m.text;
        EXPECT_NE(m.text.Find(U(", godz. ")), wxNOT_FOUND) << m.text;
    }
    // Newest first: the copy written again just now, then the first program's.
    char when[64];
    const std::time_t written = 1700000000;
    std::strftime(when, sizeof when, " z %d.%m.%Y, godz. %H:%M:%S ", std::localtime(&written));
    EXPECT_NE(messages.shown[1].text.Find(U(when)), wxNOT_FOUND) << messages.shown[1].text;
    EXPECT_TRUE(Copies().empty());
}

// The program asked to end while a dialog of the wizard is open (the save dialog, a new
// pupil's): the copy holds what the teacher typed before it.
TEST_F(RecoveryTest, ACopyWrittenWhileADialogIsOpenHoldsTheTyping) {
    SavedClass();
    for (const char* dialog : {"save", "pupil"}) {
        SCOPED_TRACE(dialog);
        Edit(dialog);
        bool written = false;
        auto endNow = [&] { written = wizard->WriteRecoveryNow(); };
        if (dialog[0] == 's') {
            dialogs.onAskSavePath = endNow;
            EXPECT_FALSE(wizard->SaveAs()) << "cancelled";
        } else {
            dialogs.onAskPupil = endNow;
            wizard->NewPupil();
        }
        dialogs.onAskSavePath = dialogs.onAskPupil = nullptr;
        ASSERT_TRUE(written);
        ASSERT_EQ(Copies().size(), 1u);
        kw::Klasa copy;
        ASSERT_TRUE(copy.Read(wxString::FromUTF8(folder + "/" + Copies()[0])));
        wxString school, surname;
        copy.Get_txt(104, 0, school);
        copy.Pupil(0)->Get_txt(204, 0, surname);
        EXPECT_EQ(school, U(dialog));
        EXPECT_EQ(surname, U("Nowakowska"));
        EXPECT_TRUE(kw::IsModified());
    }
}

// The program asked to end while a copy is being written in the background: the copy written at
// the end holds what was typed after that one started.
TEST_F(RecoveryTest, EndingWhileACopyIsWrittenKeepsTheLatestTyping) {
    SavedClass();
    Edit("przed kopią");
    wizard->AutosaveTick(0, 60);
    wizard->AutosaveTick(61, 60);
    core->ClassPage().Text(104).UserSetText(U("po kopii"));
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    ASSERT_EQ(Copies().size(), 1u);
    kw::Klasa copy;
    ASSERT_TRUE(copy.Read(wxString::FromUTF8(folder + "/" + Copies()[0])));
    wxString school;
    copy.Get_txt(104, 0, school);
    EXPECT_EQ(school, U("po kopii"));
    // Saving gives the copy up, whenever the one in the background ends.
    wizard->AutosaveTick(200, 60);
    dialogs.savePaths.push_back(wxString::FromUTF8(dir.File("3a.kwer")));
    EXPECT_TRUE(wizard->SaveFlow());
    wizard->AutosaveTick(201, 60);
    EXPECT_TRUE(Copies().empty());
}

// The copy of a class that another program has open now: restoring it asks whether to open it
// read-only; declined, nothing opens and the copy stays for another time.
TEST_F(RecoveryTest, ACopyOfAClassOpenElsewhereIsKeptWhenNotOpened) {
    const std::string path = SavedClass();
    Edit("kopia");
    ASSERT_TRUE(wizard->WriteRecoveryNow());
    Restart();
    kw::ClassLock other;
    ASSERT_EQ(other.Acquire(wxString::FromUTF8(path)), kw::ClassLock::Result::Locked);
    // Yes to the copy, No to read-only; then the class file named at the start: No again.
    messages.answers = {kw::Answer::Yes, kw::Answer::No, kw::Answer::No};
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_EQ(messages.shown.size(), 3u);
    for (size_t i : {1, 2})
        EXPECT_TRUE(messages.shown[i].text.StartsWith(U("Klasa „3a” jest otwarta w innym programie")))
            << messages.shown[i].text;
    EXPECT_EQ(kw::OpenClass(), nullptr);
    EXPECT_EQ(Copies().size(), 1u);
    // Accepted read-only the next time: the copy's changes, not to be saved over the class.
    Restart();
    messages.shown.clear();
    messages.answers = {kw::Answer::Yes, kw::Answer::Yes};
    wizard->StartUp(wxString::FromUTF8(path));
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_TRUE(wizard->ReadOnly());
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("kopia"));
    EXPECT_TRUE(kw::IsModified());
}

// Keeps the environment variables of the test and puts them back.
class Environment {
public:
    Environment() {
        for (const char* name : {"HOME", "XDG_STATE_HOME"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Without HOME and XDG_STATE_HOME there is no private place for copies: none is written (never
// to /tmp), and the teacher is told once in the run why.
TEST_F(RecoveryTest, WithoutAHomeCopiesAreOffAndTheTeacherIsToldOnce) {
    const std::string path = SavedClass();
    Environment keep;
    unsetenv("HOME");
    unsetenv("XDG_STATE_HOME");
    Restart();
    EXPECT_TRUE(kw::RecoveryStore::DefaultFolder().empty());
    const std::vector<std::string> tmpBefore = kwtest::FolderEntries("/tmp/.local/state/kwerlo");
    dialogs.openPaths.push_back(wxString::FromUTF8(path));
    wizard->ReadClass();
    Edit("bez kopii");
    messages.shown.clear();
    Tick(0, 60);
    Tick(61, 60);
    EXPECT_FALSE(wizard->WriteRecoveryNow());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U("Kopie zapasowe niezapisanych zmian są wyłączone.\nNie ustawiono zmiennej "
                "środowiskowej HOME ani XDG_STATE_HOME, więc program nie ma swojego folderu na "
                "kopie.\nZapisuj klasę często, aby nie stracić zmian."));
    // Another class, other changes: not said again.
    messages.answers = {kw::Answer::No};
    dialogs.classNames.push_back("3c");
    wizard->NewClass();
    core->ClassPage().Text(104).UserSetText(U("inna"));
    Tick(200, 60);
    Tick(300, 60);
    EXPECT_EQ(messages.shown.size(), 2u) << "only the question about the changes of 3a";
    EXPECT_EQ(kwtest::FolderEntries("/tmp/.local/state/kwerlo"), tmpBefore);
    EXPECT_TRUE(Copies().empty());
}

// Copies hold pupils' data: created 0600 in folders of 0700, whatever the umask and the mode of
// the class file.
TEST_F(RecoveryTest, CopiesArePrivateWhateverTheUmask) {
    const std::string path = SavedClass();
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    const mode_t mask = umask(0);
    Edit("prywatne");
    const bool written = wizard->WriteRecoveryNow();
    umask(mask);
    ASSERT_TRUE(written);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(ModeOf(folder + "/" + Copies()[0]), 0600u);
    for (const std::string& e : kwtest::FolderEntries(folder))
        EXPECT_EQ(ModeOf(folder + "/" + e), 0600u) << e;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(state.Path() + "/kwerlo"), 0700u);
}

// The recovery folder and what leads to it: a folder another user could write to, replace or
// read is refused with a message saying why, and nothing is written there.
TEST_F(RecoveryTest, FoldersOthersCouldReachAreRefused) {
    SavedClass();
    const bool root = geteuid() == 0;
    const struct {
        const char* what;
        std::function<void(const std::string& base)> prepare;  // base: the state folder
        const char* said;  // in the message; empty: accepted
        bool needsRoot;
    } cases[] = {
        {"a state folder everyone may write to",
         [](const std::string& b) { mkdir(b.c_str(), 0777); chmod(b.c_str(), 0777); },
         "mogą zapisywać wszyscy użytkownicy", false},
        {"a state folder everyone may write to, with the sticky bit (as /tmp)",
         [](const std::string& b) { mkdir(b.c_str(), 0777); chmod(b.c_str(), 01777); }, "", false},
        {"a recovery folder of ours open to all: narrowed to 0700",
         [](const std::string& b) {
             mkdir(b.c_str(), 0700);
             mkdir((b + "/kwerlo").c_str(), 0700);
             mkdir((b + "/kwerlo/recovery").c_str(), 0777);
             chmod((b + "/kwerlo/recovery").c_str(), 0777);
         },
         "", false},
        {"a recovery folder that is a link",
         [](const std::string& b) {
             mkdir(b.c_str(), 0700);
             mkdir((b + "/kwerlo").c_str(), 0700);
             mkdir((b + "/elsewhere").c_str(), 0700);
             symlink((b + "/elsewhere").c_str(), (b + "/kwerlo/recovery").c_str());
         },
         "jest dowiązaniem symbolicznym", false},
        {"a kwerlo folder of another user",
         [](const std::string& b) {
             mkdir(b.c_str(), 0700);
             mkdir((b + "/kwerlo").c_str(), 0755);
             chown((b + "/kwerlo").c_str(), 65534, 65534);
         },
         "należy do innego użytkownika", true},
        {"a recovery folder of another user",
         [](const std::string& b) {
             mkdir(b.c_str(), 0700);
             mkdir((b + "/kwerlo").c_str(), 0700);
             mkdir((b + "/kwerlo/recovery").c_str(), 0777);
             chown((b + "/kwerlo/recovery").c_str(), 65534, 65534);
         },
         "należy do innego użytkownika", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) continue;
        const std::string base = state.File("s" + std::to_string(n++));
        c.prepare(base);
        setenv("XDG_STATE_HOME", base.c_str(), 1);
        Restart();
        dialogs.openPaths.push_back(wxString::FromUTF8(dir.File("3a.kwer")));
        wizard->ReadClass();
        Edit("dane uczniów");
        messages.shown.clear();
        Tick(0, 60);
        Tick(61, 60);
        const std::string recovery = base + "/kwerlo/recovery";
        if (c.said[0] == '\0') {
            EXPECT_TRUE(messages.shown.empty());
            ASSERT_EQ(kwtest::FolderEntries(recovery).size(), 2u) << "the copy and its lock";
            EXPECT_EQ(ModeOf(recovery), 0700u);
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].text.Find(U(c.said)), wxNOT_FOUND) << messages.shown[0].text;
            EXPECT_NE(messages.shown[0].text.Find(U("inni użytkownicy nie mają dostępu")), wxNOT_FOUND);
            for (const std::string& e : {recovery, base + "/elsewhere"})
                for (const std::string& f : kwtest::FolderEntries(e))
                    EXPECT_EQ(f.find(".kwer"), std::string::npos) << e << "/" << f;
        }
        messages.answers = {kw::Answer::No};
        EXPECT_TRUE(wizard->ExitRequested());
    }
}

// A link planted where a private file goes is replaced or refused, never followed: the file it
// points to stays as it was.
TEST(PrivateFiles, ALinkIsNeverFollowed) {
    kwtest::TempDir dir;
    const std::string victim = dir.File("victim.kwer");
    kwtest::WriteBytes(victim, "the teacher's own file");
    ASSERT_EQ(symlink(victim.c_str(), dir.File("copy.kwer").c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), dir.File("copy.lock").c_str()), 0);
    ASSERT_EQ(symlink(dir.File("nowhere").c_str(), dir.File("new.lock").c_str()), 0);
    kw::Klasa k;
    k.Add_txt(104, 0, "Szkola");
    ASSERT_TRUE(k.Save(wxString::FromUTF8(dir.File("copy.kwer")), nullptr, true));
    EXPECT_EQ(kwtest::ReadBytes(victim), "the teacher's own file");
    EXPECT_EQ(ModeOf(dir.File("copy.kwer")), 0600u) << "a regular file in place of the link";
    EXPECT_EQ(kw::OpenPrivateFile(dir.File("copy.lock")), -1);
    EXPECT_EQ(kw::OpenPrivateFile(dir.File("new.lock")), -1);
    EXPECT_EQ(kwtest::ReadBytes(victim), "the teacher's own file");
    EXPECT_EQ(access(dir.File("nowhere").c_str(), F_OK), -1) << "no file made where a link points";
    const int fd = kw::OpenPrivateFile(dir.File("fresh.lock"));
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(ModeOf(dir.File("fresh.lock")), 0600u);
}

TEST(RecoveryFolder, FromXdgStateHomeOrTheHomeFolder) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string keep = savedState ? savedState : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";
    setenv("XDG_STATE_HOME", "/srv/stan", 1);
    EXPECT_EQ(kw::RecoveryStore::DefaultFolder(), U("/srv/stan/kwerlo/recovery"));
    setenv("XDG_STATE_HOME", "wzgledny", 1);
    setenv("HOME", "/home/anna", 1);
    EXPECT_EQ(kw::RecoveryStore::DefaultFolder(), U("/home/anna/.local/state/kwerlo/recovery"));
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(kw::RecoveryStore::DefaultFolder(), U("/home/anna/.local/state/kwerlo/recovery"));
    if (savedState) setenv("XDG_STATE_HOME", keep.c_str(), 1);
    if (savedHome) setenv("HOME", keepHome.c_str(), 1);
}

// A class big enough that writing its copy takes a while: 40 pupils of 20 assessments.
void FillForCopies(kw::Klasa& klasa) {
    for (int p = 0; p < 40; ++p) {
        kw::Uczen* u = klasa.AddPupil();
        u->Add_txt(201, 0, wxString::Format("%d", p + 1));
        u->Add_txt(202, 0, wxString::Format(U("Nowak-%d"), p));
        for (int a = 0; a < 20; ++a) {
            kw::Ocena* o = u->AddAssessment();
            for (int r = 0; r < 8; ++r) {
                const wxString sentence = wxString::Format(
                    U("Czyta płynnie %d, pisze starannie %d i liczy %d. "), p, a, r);
                wxString text;
                for (int i = 0; i < 20; ++i) text += sentence;
                o->Add_txt(22001 + r, 0, text);
            }
        }
    }
}

void SetState(kw::Klasa& klasa, const wxString& state) {
    klasa.TxtList().Clear();
    klasa.Add_txt(104, 0, state);
}

wxString StateOf(const kw::Klasa& klasa) {
    wxString state;
    klasa.Get_txt(104, 0, state);
    return state;
}

// Copies are written from the class as it was when each started, however the class changes while
// the copy is written: every copy reads back whole, as a state the class had.
TEST(BackgroundCopy, EachCopyIsTheClassAsItWasWhenItStarted) {
    kwtest::TempDir state;
    kw::RecoveryStore store(wxString::FromUTF8(state.Path() + "/recovery"));
    kw::Klasa klasa;
    FillForCopies(klasa);
    const wxString path = wxString::FromUTF8(state.Path() + "/3a.kwer");
    int changedWhileWriting = 0;
    for (int round = 0; round < 6; ++round) {
        SetState(klasa, wxString::Format("stan %d", round));
        const int pupils = klasa.PupilCount();
        ASSERT_TRUE(store.StartWrite(klasa, path, "3a"));
        EXPECT_TRUE(store.Writing());
        EXPECT_FALSE(store.StartWrite(klasa, path, "3a")) << "never two at once";
        int changes = 0;
        while (store.Finish() == kw::RecoveryStore::Finished::No) {
            SetState(klasa, wxString::Format("zmiana %d", ++changes));
            kw::Uczen* u = klasa.Pupil(changes % 40);
            u->Assessment(0)->TxtList().Clear();
            u->Assessment(0)->Add_txt(22001, 0, wxString::Format("%d", changes));
            if (changes % 64 == 0 && klasa.PupilCount() < kw::kMaxPupils) klasa.AddPupil();
        }
        changedWhileWriting += changes > 0;
        EXPECT_FALSE(store.Writing());
        ASSERT_FALSE(store.OwnedFile().empty());
        kw::Klasa copy;
        ASSERT_TRUE(copy.ReadQuietly(wxString::FromUTF8(store.OwnedFile())));
        EXPECT_EQ(StateOf(copy), wxString::Format("stan %d", round));
        EXPECT_EQ(copy.PupilCount(), pupils);
    }
    EXPECT_GT(changedWhileWriting, 0) << "the class never changed while a copy was written";
    EXPECT_EQ(store.Finish(), kw::RecoveryStore::Finished::None);
}

// The program killed while a copy is being written: the copy there is the one before or the new
// one, whole. The writer says when its first copy is written; the kill comes at a different moment
// of the copies after it in each trial.
TEST(BackgroundCopy, AKillDuringAWriteLeavesTheOldCopyOrTheNew) {
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(trial);
        kwtest::TempDir state;
        const std::string folder = state.Path() + "/recovery";
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(written[0]);
            kw::RecoveryStore store(wxString::FromUTF8(folder));
            kw::Klasa klasa;
            FillForCopies(klasa);
            for (int round = 0;; ++round) {
                SetState(klasa, wxString::Format("stan %d", round));
                if (!store.StartWrite(klasa, "", "3a")) _exit(2);
                if (store.Finish(kw::RecoveryStore::kLongestWait) !=
                    kw::RecoveryStore::Finished::Written)
                    _exit(3);
                if (round == 0 && write(written[1], "w", 1) != 1) _exit(4);
            }
        }
        close(written[1]);
        char byte = 0;
        const bool first = read(written[0], &byte, 1) == 1;
        close(written[0]);
        usleep(10000 + trial * 23000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(first) << "the first copy was not written";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        int copies = 0;
        for (const std::string& e : kwtest::FolderEntries(folder)) {
            if (e.size() < 5 || e.compare(e.size() - 5, 5, ".kwer") != 0 || e[0] == '.') continue;
            ++copies;
            kw::Klasa copy;
            ASSERT_TRUE(copy.ReadQuietly(wxString::FromUTF8(folder + "/" + e))) << e;
            EXPECT_TRUE(StateOf(copy).StartsWith("stan ")) << StateOf(copy);
            EXPECT_EQ(copy.PupilCount(), 40);
        }
        EXPECT_EQ(copies, 1);
    }
}

}  // namespace
