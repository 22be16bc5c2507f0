// Recovery copies: written while a class has unsaved changes, removed when the changes are saved
// or given up, offered at the next start (Yes, No, a damaged copy), never offered to a second
// program while the first one owns them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/open_class.h"
#include "app/recovery.h"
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
    wizard->AutosaveTick(1000, 60);
    EXPECT_TRUE(Copies().empty()) << "no changes, no copy";
    Edit("Szkoła nr 5");
    wizard->AutosaveTick(1030, 60);
    EXPECT_TRUE(Copies().empty()) << "not yet due";
    {
        // Never in the middle of an operation of the program.
        kw::LoadingGuard loading;
        wizard->AutosaveTick(1061, 60);
        EXPECT_TRUE(Copies().empty());
    }
    wizard->AutosaveTick(1062, 60);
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
    wizard->AutosaveTick(5000, 60);
    struct stat again;
    ASSERT_EQ(stat(copy.c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, first.st_ino);
    // A new change is written at the next tick after the interval.
    core->ClassPage().Text(108).UserSetText(U("Kraków"));
    wizard->AutosaveTick(5001, 60);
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
    // Saving goes to the class file (the dialog starts in its folder with its name).
    dialogs.savePaths.push_back(wxString::FromUTF8(path));
    ASSERT_TRUE(wizard->SaveFlow());
    EXPECT_EQ(dialogs.saveFolders.back(), wxString::FromUTF8(dir.Path()));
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
    wizard->AutosaveTick(0, 60);
    wizard->AutosaveTick(61, 60);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    EXPECT_TRUE(messages.shown[0].text.StartsWith(
        U("Nie można zapisać kopii zapasowej klasy w folderze:\n") +
        wxString::FromUTF8(state.File("plik") + "/kwerlo/recovery\n")))
        << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.EndsWith(U("Zapisz klasę, aby nie stracić zmian.")));
    core->ClassPage().Text(108).UserSetText(U("Kraków"));
    wizard->AutosaveTick(200, 60);
    EXPECT_EQ(messages.shown.size(), 1u) << "said once";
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

}  // namespace
