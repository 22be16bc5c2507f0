// The class files around the save: every save keeps the file it replaces as an earlier
// version, and a class that cannot be read offers its versions instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/class_lock.h"
#include "app/open_class.h"
#include "app/versions.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "support/core_fixture.h"
#include "support/scripted_dialogs.h"
#include "wizard/wizard_model.h"

namespace {

using kw::U;

class ClassFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        versions = state.Path() + "/kwerlo/wersje";
        core = std::make_unique<kw::Core>();
        wizard = std::make_unique<kw::WizardModel>(*core, dialogs);
    }
    void TearDown() override {
        wizard.reset();
        core.reset();
    }
    // A class "3a" with one pupil, saved.
    std::string SavedClass() {
        dialogs.classNames.push_back("3a");
        wizard->NewClass();
        dialogs.pupils.push_back({"1", "Nowak"});
        wizard->NewPupil();
        const std::string path = dir.File("3a.kwer");
        Save(path);
        return path;
    }
    // "Zapisz jako…" with the file dialog answered with path.
    void Save(const std::string& path) {
        dialogs.savePaths.push_back(wxString::FromUTF8(path));
        EXPECT_TRUE(wizard->SaveAs());
    }
    void SetSchool(const char* school) { core->ClassPage().Text(104).UserSetText(U(school)); }
    static wxString SchoolIn(const std::string& file) {
        kw::Klasa k;
        wxString school;
        if (k.Read(wxString::FromUTF8(file))) k.Get_txt(104, 0, school);
        return school;
    }

    kwtest::TempDir state, dir;
    std::string versions;
    kwtest::ScriptedMessages messages;
    kwtest::ScriptedDialogs dialogs;
    std::unique_ptr<kw::Core> core;
    std::unique_ptr<kw::WizardModel> wizard;
};

TEST_F(ClassFilesTest, EachSaveKeepsTheFileItReplacesAndTheLastTen) {
    const std::string path = SavedClass();
    EXPECT_TRUE(kwtest::FolderEntries(versions).empty()) << "a new file replaces nothing";
    std::vector<std::string> saved;
    for (int i = 1; i <= 12; ++i) {
        saved.push_back(kwtest::ReadBytes(path));
        SetSchool(("Szkoła nr " + std::to_string(i)).c_str());
        // Each save in its own second, as a teacher's are: the file's time is set back, which
        // the save takes for another program's change, and she answers that hers should stay.
        const timespec times[2] = {{1700000000 + i, 0}, {1700000000 + i, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        messages.answers = {kw::Answer::Yes};
        Save(path);
    }
    ASSERT_EQ(messages.shown.size(), 12u);
    for (const kwtest::ShownMessage& m : messages.shown)
        EXPECT_TRUE(m.text.StartsWith(U("Plik klasy został zmieniony przez inny program"))) << m.text;
    kw::VersionStore store;
    const std::vector<kw::ClassVersion> kept = store.List(wxString::FromUTF8(path));
    ASSERT_EQ(kept.size(), kw::VersionStore::kKept);
    // Newest first: the file each of the last ten saves replaced, byte for byte, dated with the
    // time it was written.
    for (size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kwtest::ReadBytes(kept[k].file), saved[saved.size() - 1 - k]) << k;
        EXPECT_EQ(kept[k].time, 1700000000 + static_cast<std::time_t>(saved.size() - k));
        struct stat st;
        ASSERT_EQ(stat(kept[k].file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_NE(kept[k].file.find("-3a.kwer"), std::string::npos) << kept[k].file;
    }
    struct stat folder;
    ASSERT_EQ(stat(versions.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // Another class's versions are its own.
    const std::string other = dir.File("3b.kwer");
    Save(other);
    SetSchool("inna");
    Save(other);
    EXPECT_EQ(store.List(wxString::FromUTF8(other)).size(), 1u);
    EXPECT_EQ(store.List(wxString::FromUTF8(path)).size(), kw::VersionStore::kKept);
}

// A damaged class file (what an unplugged stick leaves) is refused, and "Odczytaj klasę" offers
// its earlier versions; the one chosen opens as a class with unsaved changes whose file is the
// class file, and saving it keeps the damaged file too.
TEST_F(ClassFilesTest, AClassThatCannotBeReadOffersItsEarlierVersions) {
    const std::string path = SavedClass();
    SetSchool("wersja wtorkowa");
    Save(path);
    SetSchool("wersja środowa");
    Save(path);
    std::string damaged = kwtest::ReadBytes(path);
    std::fill(damaged.end() - 64, damaged.end(), '\0');
    kwtest::WriteBytes(path, damaged);
    messages.answers = {kw::Answer::No};
    dialogs.versionChoices = {1};
    dialogs.openPaths = {wxString::FromUTF8(path)};
    wizard->ReadClass();
    ASSERT_EQ(dialogs.versionsOffered.size(), 1u);
    EXPECT_EQ(dialogs.versionsOffered[0].first, U("3a"));
    ASSERT_EQ(dialogs.versionsOffered[0].second.size(), 2u);
    EXPECT_NE(dialogs.versionsOffered[0].second[0].Find(U(", godz. ")), wxNOT_FOUND);
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("")) << "the older of the two";
    EXPECT_EQ(wizard->ClassName(), U("3a"));
    EXPECT_TRUE(kw::IsModified());
    EXPECT_EQ(kwtest::ReadBytes(path), damaged) << "the file stays until the class is saved";
    // Saved: the damaged file is kept among the versions as well.
    Save(path);
    EXPECT_EQ(SchoolIn(path), U(""));
    bool keptDamaged = false;
    for (const kw::ClassVersion& v : kw::VersionStore().List(wxString::FromUTF8(path)))
        keptDamaged = keptDamaged || kwtest::ReadBytes(v.file) == damaged;
    EXPECT_TRUE(keptDamaged);
    // Cancelled: no class.
    kwtest::WriteBytes(path, damaged);
    messages.answers = {kw::Answer::No};
    dialogs.openPaths = {wxString::FromUTF8(path)};
    wizard->ReadClass();
    EXPECT_EQ(dialogs.versionsOffered.size(), 2u);
    EXPECT_EQ(kw::OpenClass(), nullptr);
}

// A class open in another program: the teacher is told which one and may open it read-only;
// it is then never written over, and saving under another name makes it hers.
TEST_F(ClassFilesTest, AClassOpenElsewhereOpensReadOnlyAndIsNotWrittenOver) {
    const std::string path = SavedClass();
    const std::string saved = kwtest::ReadBytes(path);
    messages.answers = {kw::Answer::No};
    wizard->NewClass();  // closes 3a
    dialogs.classNames.clear();
    kw::ClassLock other;  // the other program
    ASSERT_EQ(other.Acquire(wxString::FromUTF8(path)), kw::ClassLock::Result::Locked);
    messages.shown.clear();
    messages.answers = {kw::Answer::No};
    dialogs.openPaths = {wxString::FromUTF8(path)};
    wizard->ReadClass();
    ASSERT_EQ(messages.shown.size(), 1u);
    char host[256] = "";
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(messages.shown[0].text,
              U("Klasa „3a” jest otwarta w innym programie Kwerlo (proces ") +
                  wxString::Format("%d", getpid()) + U(", komputer ") + U(host) +
                  U(").\n\nCzy otworzyć ją tylko do odczytu?\n(Zmian nie będzie można zapisać "
                    "w tym pliku, tylko pod inną nazwą.)"));
    EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNo);
    EXPECT_EQ(kw::OpenClass(), nullptr) << "No: not opened";
    // Yes: read-only.
    messages.answers = {kw::Answer::Yes};
    dialogs.openPaths = {wxString::FromUTF8(path)};
    wizard->ReadClass();
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_TRUE(wizard->ReadOnly());
    SetSchool("zmiana");
    messages.shown.clear();
    const std::string copy = dir.File("3a kopia.kwer");
    dialogs.savePaths = {wxString::FromUTF8(path), wxString::FromUTF8(copy)};
    EXPECT_TRUE(wizard->SaveFlow());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.EndsWith(
        U("\nNie można jej teraz zapisać w tym pliku: wybierz inną nazwę lub zamknij tamten "
          "program.")))
        << messages.shown[0].text;
    EXPECT_EQ(kwtest::ReadBytes(path), saved) << "the other program's class is not written over";
    EXPECT_EQ(SchoolIn(copy), U("zmiana"));
    EXPECT_FALSE(wizard->ReadOnly()) << "the copy is hers";
    EXPECT_EQ(wizard->ClassName(), U("3a kopia"));
    // Her copy is locked for her now: another program is told.
    kw::ClassLock third;
    EXPECT_EQ(third.Acquire(wxString::FromUTF8(copy)), kw::ClassLock::Result::HeldElsewhere);
    // Once the other program ends, the class is free.
    other.Release();
    messages.answers = {kw::Answer::No};
    dialogs.openPaths = {wxString::FromUTF8(path)};
    wizard->ReadClass();
    EXPECT_FALSE(wizard->ReadOnly());
    EXPECT_EQ(third.Acquire(wxString::FromUTF8(path)), kw::ClassLock::Result::HeldElsewhere);
    // The lock file lies beside the class while it is open, and goes with it.
    EXPECT_EQ(kw::ClassLock::LockFileOf(wxString::FromUTF8(path)), dir.File(".3a.kwer.lock"));
    EXPECT_EQ(access(dir.File(".3a.kwer.lock").c_str(), F_OK), 0);
    messages.answers = {kw::Answer::No};
    dialogs.classNames = {"3d"};
    wizard->NewClass();
    EXPECT_NE(access(dir.File(".3a.kwer.lock").c_str(), F_OK), 0);
    EXPECT_EQ(third.Acquire(wxString::FromUTF8(path)), kw::ClassLock::Result::Locked);
}

// Another program wrote the class file since it was read here: before saving over it the
// teacher chooses, and what she replaces is kept as an earlier version.
TEST_F(ClassFilesTest, AClassFileChangedOnDiskIsReportedBeforeItIsWrittenOver) {
    const std::string path = SavedClass();
    SetSchool("moje zmiany");
    // The other program's save (a tool without the lock, a copy from a stick...).
    kw::Klasa theirs;
    theirs.Add_txt(104, 0, U("ich zmiany"));
    ASSERT_TRUE(theirs.Save(wxString::FromUTF8(path)));
    messages.shown.clear();
    // "Zapisz klasę" saves to the class's own file at once: the question comes first.
    messages.answers = {kw::Answer::Cancel};
    EXPECT_FALSE(wizard->SaveFlow());
    EXPECT_EQ(dialogs.saveDialogs, 1) << "only the first save's";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith(
        U("Plik klasy został zmieniony przez inny program, odkąd został tu odczytany lub "
          "zapisany:\n") + wxString::FromUTF8(path)))
        << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNoCancelNoDefault);
    EXPECT_EQ(SchoolIn(path), U("ich zmiany"));
    EXPECT_TRUE(kw::IsModified());
    // No: another name.
    const std::string elsewhere = dir.File("3a moje.kwer");
    messages.answers = {kw::Answer::No};
    dialogs.savePaths = {wxString::FromUTF8(elsewhere)};
    EXPECT_TRUE(wizard->SaveFlow());
    EXPECT_EQ(SchoolIn(path), U("ich zmiany"));
    EXPECT_EQ(SchoolIn(elsewhere), U("moje zmiany"));
    // Yes: replaced, theirs kept as a version.
    dialogs.openPaths = {wxString::FromUTF8(path)};
    wizard->ReadClass();
    SetSchool("jednak moje");
    ASSERT_TRUE(theirs.Save(wxString::FromUTF8(path)));
    const std::string theirBytes = kwtest::ReadBytes(path);
    messages.answers = {kw::Answer::Yes};
    EXPECT_TRUE(wizard->SaveFlow());
    EXPECT_EQ(SchoolIn(path), U("jednak moje"));
    const std::vector<kw::ClassVersion> kept = kw::VersionStore().List(wxString::FromUTF8(path));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kwtest::ReadBytes(kept.front().file), theirBytes);
    // Saved here, unchanged there: no question.
    messages.shown.clear();
    SetSchool("jeszcze raz");
    EXPECT_TRUE(wizard->SaveFlow());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
