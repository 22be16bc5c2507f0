// The wizard's flows as a teacher goes through them, with scripted dialogs and answers.

#include <gtest/gtest.h>

#include <deque>

#include "app/open_class.h"
#include "base/utf8.h"
#include "support/core_fixture.h"
#include "support/scripted_dialogs.h"
#include "wizard/wizard_model.h"

namespace {

using kw::U;

// Each test gets a fresh Core and WizardModel built on the scripted dialogs. A test queues its
// answers before the call that uses them, then checks what was recorded in messages and dialogs.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is pinned before the core is built, so code that reads the time through this
        // state sees one fixed value. TearDown clears it only after the wizard and core are gone.
        kw::State().clock = [] { return 1000000L; };
        core = std::make_unique<kw::Core>();
        // The wizard is built from the core and the scripted dialogs, so TearDown resets it before
        // the core.
        wizard = std::make_unique<kw::WizardModel>(*core, dialogs);
    }
    void TearDown() override {
        wizard.reset();
        core.reset();
        kw::State().clock = nullptr;
    }
    // Queues one class name for the naming dialog before NewClass asks for it. The ASSERT returns
    // only from this helper, not from the calling test.
    void OpenNewClass() {
        dialogs.classNames.push_back("Anna Nowak 3C");
        wizard->NewClass();
        ASSERT_NE(kw::OpenClass(), nullptr);
    }
    // Pushes one scripted dialog answer and triggers the wizard action that reads it, so each call
    // adds at most one pupil.
    void AddPupil(const char* number, const char* surname) {
        dialogs.pupils.push_back({number, surname});
        wizard->NewPupil();
    }
    // With duplicate set, the new assessment takes number, kind and name from the dialog but
    // copies the rest from the selected assessment.
    void AddAssessment(const char* number, int kind, const char* name, bool duplicate = false) {
        dialogs.assessments.push_back({number, kind, name});
        wizard->NewAssessment(duplicate);
    }
    std::vector<wxString> PupilEntries() { return wizard->PupilSelectorEntries(); }
    std::vector<wxString> AssessmentEntries() { return wizard->AssessmentSelectorEntries(); }

    // Declared before core and wizard, so these scripted objects and the temp dir outlive them
    // when the fixture is destroyed.
    kwtest::ScriptedMessages messages;
    kwtest::ScriptedDialogs dialogs;
    kwtest::TempDir dir;
    std::unique_ptr<kw::Core> core;
    std::unique_ptr<kw::WizardModel> wizard;
};

// The class tab is allowed even with no class open. The pupils tab needs an open class with a
// chosen class number, and the assessments tab needs at least one pupil. Each refusal shows a
// warning.
TEST_F(WizardTest, PageChangesAreRefusedWithTheirWarnings) {
    bool focused = false;
    // The callback lets the test see that refusing the pupils tab for a missing class number moves
    // focus to that control.
    wizard->SetFocusClassNumber([&] { focused = true; });
    EXPECT_TRUE(wizard->AllowPageChange(kw::kClassTab));
    EXPECT_FALSE(wizard->AllowPageChange(kw::kPupilsTab));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("Brak klasy. Odczytaj lub utwórz nową klasę"));
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    dialogs.classNames.push_back("3a");
    wizard->NewClass();
    // Select(-1) clears the class number, so the guard refuses even though a class now exists.
    core->ClassPage().ClassNumber().Select(-1);
    EXPECT_FALSE(wizard->AllowPageChange(kw::kPupilsTab));
    EXPECT_EQ(messages.shown.back().text,
              U("Brak numeru klasy. Wybierz klasę: pierwsza, druga lub trzecia"));
    EXPECT_TRUE(focused);
    core->ClassPage().ClassNumber().Select(2);
    core->ClassPage().SheetOption().SetOn(true);
    EXPECT_TRUE(wizard->AllowPageChange(kw::kPupilsTab));
    EXPECT_TRUE(wizard->Option123());
    EXPECT_FALSE(wizard->AllowPageChange(kw::kAssessmentsTab));
    EXPECT_EQ(messages.shown.back().text, U("Brak ucznia. Utwórz nowego ucznia"));
    AddPupil("1", "Nowak");
    EXPECT_TRUE(wizard->AllowPageChange(kw::kAssessmentsTab));
}

TEST_F(WizardTest, ACancelledNewClassLeavesNoClass) {
    // The classNames queue is empty here, so the naming dialog has no answer and acts as
    // cancelled: no class is created.
    wizard->NewClass();
    EXPECT_EQ(kw::OpenClass(), nullptr);
    EXPECT_FALSE(wizard->ClassFieldsEnabled());
    OpenNewClass();
    EXPECT_EQ(wizard->ClassName(), U("Anna Nowak 3C"));
    EXPECT_TRUE(kw::IsModified());
    // Once a class exists its page fields are enabled, while pupil-page fields stay disabled until
    // a pupil is added.
    EXPECT_TRUE(core->ClassPage().Text(104).Enabled());
    EXPECT_FALSE(core->PupilPage().Text(204).Enabled());
}

// Register numbers are ordered as numbers, not text, and a non-numeric number sorts first. For
// example "5", "2", "5", "x" gives x, 2, 5, 5. After the edit below, 12 sorts after 5 although
// "12" < "5" as text.
TEST_F(WizardTest, PupilsAreListedByRegisterNumber) {
    OpenNewClass();
    AddPupil("5", "Nowak");
    AddPupil("2", "Kowalska");
    AddPupil("5", "Zając");
    AddPupil("x", "Bez numeru");
    EXPECT_EQ(PupilEntries(), (std::vector<wxString>{U("x. Bez numeru"), U("2. Kowalska"),
                                                      U("5. Nowak"), U("5. Zając")}));
    // The last pupil added ("x") lands at row 0 and is the selected one.
    EXPECT_EQ(wizard->PupilRow(), 0) << "the new pupil is selected";
    EXPECT_EQ(core->PupilPage().Sex().Selection(), 0) << "a new pupil starts as Dziewczynka";
    EXPECT_TRUE(core->PupilPage().Text(204).Enabled());

    // Editing the register number moves the row and keeps it selected.
    wizard->SelectPupilRow(1);  // Kowalska
    // UserSetText goes through the wizard's change handling like typing. Kowalska moves from row 1
    // to row 3, and the selection follows her.
    core->PupilPage().Text(212).UserSetText("12");
    EXPECT_EQ(PupilEntries(), (std::vector<wxString>{U("x. Bez numeru"), U("5. Nowak"),
                                                      U("5. Zając"), U("12. Kowalska")}));
    EXPECT_EQ(wizard->PupilRow(), 3);
    EXPECT_EQ(core->PupilPage().Text(204).Text(), U("Kowalska"));

    // Values typed for one pupil stay with that pupil.
    core->PupilPage().Text(213).UserSetText("E-77");
    // Switching rows reloads the pupil fields from the selected pupil, so the value typed for
    // Kowalska is absent at row 0 and back at row 3.
    wizard->SelectPupilRow(0);
    EXPECT_EQ(core->PupilPage().Text(213).Text(), U(""));
    wizard->SelectPupilRow(3);
    EXPECT_EQ(core->PupilPage().Text(213).Text(), U("E-77"));
}

// Each add and each confirmed delete sets the modified flag. ClearModified between steps makes
// each check depend on one action only.
TEST_F(WizardTest, AddingAndDeletingMarkTheClassModified) {
    OpenNewClass();
    kw::ClearModified();
    AddPupil("1", "Nowak");
    EXPECT_TRUE(kw::IsModified());
    kw::ClearModified();
    AddAssessment("1", 0, "Roczna");
    EXPECT_TRUE(kw::IsModified());
    kw::ClearModified();
    // The answer is queued before the call that shows the confirmation; Yes lets the delete
    // happen.
    messages.answers = {kw::Answer::Yes};
    wizard->DeleteAssessment();
    EXPECT_TRUE(kw::IsModified());
    kw::ClearModified();
    messages.answers = {kw::Answer::Yes};
    wizard->DeletePupil();
    EXPECT_TRUE(kw::IsModified());
    // Deleting the only pupil leaves the selector empty and disables the pupil fields.
    EXPECT_TRUE(PupilEntries().empty());
    EXPECT_FALSE(wizard->PupilFieldsEnabled());
}

TEST_F(WizardTest, DeletingAsksWithNoAsDefaultAndOnlyYesDeletes) {
    OpenNewClass();
    AddPupil("1", "Nowak");
    // No is the only answer queued, so the pupil stays. The buttons offer Cancel too, with No as
    // the default.
    messages.answers = {kw::Answer::No};
    wizard->DeletePupil();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U("Usuwanie ucznia"));
    EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNoCancelNoDefault);
    EXPECT_EQ(PupilEntries().size(), 1u);
}

// Assessment entries read "number. - name (kind label)", with kinds 0, 1 and 2 giving the three
// labels below. They are ordered by number, highest first: adding 1, 10, 2 lists 10, 2, 1.
TEST_F(WizardTest, AssessmentsNewDuplicateClearDelete) {
    OpenNewClass();
    AddPupil("1", "Nowak");
    AddAssessment("1", 0, "Pierwsza");
    core->AssessmentPage().Notes().UserSetText(U("notatka"));
    // Toggling item 1 of check list 11100 shows up as Bits() == 2, that is bit 1 set.
    core->Editor().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    AddAssessment("10", 1, "Dziesiąta");
    // A non-duplicate new assessment starts with empty notes, not those of the previously selected
    // one.
    EXPECT_EQ(core->AssessmentPage().Notes().Text(), U("")) << "a new assessment starts empty";
    AddAssessment("2", 2, "Druga");
    EXPECT_EQ(AssessmentEntries(),
              (std::vector<wxString>{U("10. - Dziesiąta (Ocena okresowa + wykres)"),
                                     U("2. - Druga (List do ucznia)"),
                                     U("1. - Pierwsza (Świadectwo/arkusz ocen)")}));

    // Duplicate the first one as number 3, a letter.
    wizard->SelectAssessmentRow(2);
    EXPECT_EQ(core->AssessmentPage().Notes().Text(), U("notatka"));
    // The copy numbered 3 sorts between 10 and 2, so it lands at row 1 and is selected. It has the
    // copied notes and checks but the dialog's kind 2.
    AddAssessment("3", 2, "Kopia", true);
    EXPECT_EQ(wizard->AssessmentRow(), 1);
    EXPECT_EQ(core->AssessmentPage().Notes().Text(), U("notatka"));
    EXPECT_EQ(core->AssessmentPage().Kind().Selection(), 2);
    EXPECT_EQ(core->Editor().Behaviour().Catalogue().Checks(11100).Bits(), 2u);
    // With 10, 3, 2, 1 listed, the original is now at row 3.
    wizard->SelectAssessmentRow(3);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), U("Pierwsza")) << "the original is unchanged";
    EXPECT_EQ(core->AssessmentPage().Kind().Selection(), 0);

    // Clear keeps number, kind and name.
    messages.answers = {kw::Answer::Yes};
    // Clearing needs a Yes. It empties notes and checks but keeps number, kind and name, so the
    // entry text is unchanged.
    wizard->ClearAssessment();
    EXPECT_EQ(messages.shown.back().caption, U("Czyszczenie informacji o ocenie"));
    EXPECT_EQ(core->AssessmentPage().Notes().Text(), U(""));
    EXPECT_EQ(core->Editor().Behaviour().Catalogue().Checks(11100).Bits(), 0u);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), U("Pierwsza"));
    EXPECT_EQ(AssessmentEntries().back(), U("1. - Pierwsza (Świadectwo/arkusz ocen)"));

    // Changing the kind updates the entry at once.
    core->AssessmentPage().Kind().UserSelect(1);
    EXPECT_EQ(AssessmentEntries().back(), U("1. - Pierwsza (Ocena okresowa + wykres)"));

    // Delete down to none.
    for (int i = 0; i < 4; ++i) {
        messages.answers = {kw::Answer::Yes};
        wizard->DeleteAssessment();
    }
    EXPECT_TRUE(AssessmentEntries().empty());
    EXPECT_FALSE(wizard->AssessmentFieldsEnabled());
    EXPECT_FALSE(core->AssessmentPage().Name().Enabled());
}

TEST_F(WizardTest, TheHundredthPupilIsRefused) {
    OpenNewClass();
    // The first 99 pupils are added through the class directly, bypassing the wizard's dialog.
    // Each gets its number as the value in field 201.
    for (int i = 1; i <= 99; ++i) {
        kw::Uczen* p = kw::OpenClass()->AddPupil();
        p->Add_txt(201, 0, wxString::Format("%d", i));
    }
    dialogs.pupils.push_back({"100", "Za dużo"});
    // The limit is checked before the dialog, so the queued answer is never taken and the count
    // stays 99.
    wizard->NewPupil();
    EXPECT_EQ(messages.shown.back().text,
              U("Przekroczony limit maksymalnej ilości uczniów w klasie"));
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 99);
    EXPECT_EQ(dialogs.pupils.size(), 1u) << "the dialog is not shown";

}

TEST_F(WizardTest, TheHundredthAssessmentIsRefused) {
    OpenNewClass();
    AddPupil("1", "Nowak");
    kw::Uczen* p = kw::OpenClass()->CurrentPupil();
    // Filling to 99 assessments directly leaves the wizard's own add as the hundredth, which is
    // refused with the per-pupil limit message.
    for (int i = 0; i < 99; ++i) p->AddAssessment();
    dialogs.assessments.push_back({"100", 0, "Za dużo"});
    wizard->NewAssessment(false);
    EXPECT_EQ(p->AssessmentCount(), 99);
    EXPECT_EQ(messages.shown.back().text,
              U("Przekroczony limit maksymalnej ilości ocen dla jednego ucznia."));
}

// A round trip through SaveFlow and OpenClassFile keeps class, pupil and assessment values and the
// check toggled before saving.
TEST_F(WizardTest, SavedClassReadsBackWithTheSameValues) {
    OpenNewClass();
    core->ClassPage().ClassNumber().UserSelect(1);
    core->ClassPage().Text(104).UserSetText(U("Szkoła Podstawowa nr 3"));
    AddPupil("2", "Nowak");
    core->PupilPage().Sex().UserSelect(1);
    AddAssessment("1", 1, "Śródroczna");
    core->Editor().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    AddPupil("1", "Kowalska");
    const std::string path = dir.File("3c.kwer");
    // The path has no extension; the saved file is 3c.kwer, read back below.
    dialogs.savePaths.push_back(dir.File("3c"));  // the extension is added
    EXPECT_TRUE(wizard->SaveFlow());
    // The class takes its name from the saved file's name without extension.
    EXPECT_EQ(wizard->ClassName(), U("3c")) << "saving under another name renames the class";
    EXPECT_FALSE(kw::IsModified());
    // No answer is queued, and the class is unmodified right after the save, so exit is allowed
    // without saving again.
    EXPECT_TRUE(wizard->ExitRequested()) << "nothing changed since the save";

    ASSERT_TRUE(wizard->OpenClassFile(path));
    EXPECT_EQ(wizard->ClassName(), U("3c"));
    // Pupils read back in register number order with row 0 selected, so Nowak's values are checked
    // after selecting row 1.
    EXPECT_EQ(PupilEntries(), (std::vector<wxString>{U("1. Kowalska"), U("2. Nowak")}));
    EXPECT_EQ(wizard->PupilRow(), 0);
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("Szkoła Podstawowa nr 3"));
    wizard->SelectPupilRow(1);
    EXPECT_EQ(core->PupilPage().Sex().Selection(), 1);
    EXPECT_EQ(AssessmentEntries(),
              std::vector<wxString>{U("1. - Śródroczna (Ocena okresowa + wykres)")});
    // The check toggled before saving comes back and appears in the behaviour print text.
    EXPECT_EQ(core->Editor().Behaviour().BehaviourPrintText(), U("(akapit) Jest pracowity."));
    // A class just read from its file counts as unmodified.
    EXPECT_FALSE(kw::IsModified());
}

TEST_F(WizardTest, ExitPrompt) {
    OpenNewClass();
    // Cancel: stays open and modified.
    messages.answers = {kw::Answer::Cancel};
    EXPECT_FALSE(wizard->ExitRequested());
    EXPECT_EQ(messages.shown.back().text, U("Zapisać wprowadzone zmiany?"));
    EXPECT_EQ(messages.shown.back().caption, U("Kwerlo 6.1.0.0 - Zamykanie programu"));
    EXPECT_TRUE(kw::IsModified());
    // Yes, then the save dialog cancelled: stays open.
    messages.answers = {kw::Answer::Yes};
    // Yes leads to the save dialog. savePaths is empty, so that dialog is cancelled and the
    // program stays open, still modified.
    EXPECT_FALSE(wizard->ExitRequested());
    EXPECT_EQ(dialogs.saveDialogs, 1);
    EXPECT_TRUE(kw::IsModified());
    // Yes and saved: closes.
    messages.answers = {kw::Answer::Yes};
    dialogs.savePaths.push_back(dir.File("a.kwer"));
    EXPECT_TRUE(wizard->ExitRequested());
    EXPECT_FALSE(kw::IsModified());
    // No: closes without saving.
    core->ClassPage().Text(103).UserSetText("7");
    messages.answers = {kw::Answer::No};
    EXPECT_TRUE(wizard->ExitRequested());
}

TEST_F(WizardTest, EndOfSession) {
    // With no class open, the session may end and no message is shown.
    EXPECT_TRUE(wizard->QueryEndSession(false)) << "no class, nothing asked";
    EXPECT_TRUE(messages.shown.empty());
    OpenNewClass();
    messages.answers = {kw::Answer::Cancel};
    // The flag chooses the buttons: true offers Yes, No and Cancel, false only Yes and No.
    EXPECT_FALSE(wizard->QueryEndSession(true));
    EXPECT_EQ(messages.shown.back().caption, U("Kwerlo 6.1.0.0 - Zamykanie systemu"));
    EXPECT_EQ(messages.shown.back().buttons, kw::Buttons::YesNoCancel);
    messages.answers = {kw::Answer::No};
    EXPECT_TRUE(wizard->QueryEndSession(false));
    EXPECT_EQ(messages.shown.back().buttons, kw::Buttons::YesNo);
    // Yes with a cancelled save closes anyway.
    messages.answers = {kw::Answer::Yes};
    // Unlike ExitRequested, a Yes whose save dialog is cancelled still lets the session end.
    EXPECT_TRUE(wizard->QueryEndSession(true));
}

TEST_F(WizardTest, AFailedSaveIsReportedAndTheClassStaysModified) {
    OpenNewClass();
    // The folder does not exist, so the write fails. The message names the full path, the class
    // keeps its old name and stays modified.
    dialogs.savePaths.push_back(dir.File("no/such/folder/x.kwer"));
    EXPECT_FALSE(wizard->SaveFlow());
    EXPECT_EQ(wizard->ClassName(), U("Anna Nowak 3C")) << "no name of a file never written";
    EXPECT_EQ(messages.shown.back().text,
              U("Nie można zapisać pliku: ") +
                  wxString::FromUTF8(dir.File("no/such/folder/x.kwer")) +
                  U("\nTaki folder nie istnieje."));
    EXPECT_EQ(messages.shown.back().caption, U("Kwerlo 6.1.0.0 - Błąd"));
    EXPECT_TRUE(kw::IsModified());
    // An exit whose save fails stays open.
    messages.answers = {kw::Answer::Yes};
    // A Yes at exit whose save fails keeps the program open.
    dialogs.savePaths.push_back(dir.File("no/such/folder/x.kwer"));
    EXPECT_FALSE(wizard->ExitRequested());
}

// A new class's save dialog starts in ClassesFolder. A class that has a file starts its dialogs in
// that file's folder.
TEST_F(WizardTest, FileDialogsStartWhereTheClassesAre) {
    const wxString classes = kw::WizardModel::ClassesFolder();
    const wxString here = wxString::FromUTF8(dir.Path());
    OpenNewClass();
    dialogs.savePaths.push_back(wxString::FromUTF8(dir.File("a.kwer")));
    ASSERT_TRUE(wizard->SaveFlow());
    dialogs.savePaths.push_back(wxString::FromUTF8(dir.File("b.kwer")));
    ASSERT_TRUE(wizard->SaveAs());
    // A new class starts in the classes folder, a saved one in its own folder.
    EXPECT_EQ(dialogs.saveFolders, (std::vector<wxString>{classes, here}));

    // The read dialog starts in the open class's folder. Cancelling it still leaves no class open,
    // so the next read dialog starts in ClassesFolder.
    wizard->ReadClass();  // cancelled: no class is open afterwards
    EXPECT_EQ(kw::OpenClass(), nullptr);
    wizard->ReadClass();
    EXPECT_EQ(dialogs.openFolders, (std::vector<wxString>{here, classes}));
    dialogs.openPaths.push_back(wxString::FromUTF8(dir.File("b.kwer")));
    wizard->ReadClass();
    dialogs.savePaths.push_back(wxString::FromUTF8(dir.File("c.kwer")));
    ASSERT_TRUE(wizard->SaveAs());
    // After b.kwer is read, Save As starts in the temp dir where that file lies.
    EXPECT_EQ(dialogs.saveFolders.back(), here) << "a class read from a file saves next to it";
}

// A class with its own file is saved there at once; only the first save and "Zapisz jako…" ask
// for the file.
TEST_F(WizardTest, SavingAClassWithItsOwnFileAsksNothing) {
    OpenNewClass();
    const std::string a = dir.File("a.kwer"), b = dir.File("b.kwer");
    dialogs.savePaths.push_back(wxString::FromUTF8(a));
    ASSERT_TRUE(wizard->SaveFlow());
    // Only the first save of a new class asks for a file.
    EXPECT_EQ(dialogs.saveDialogs, 1);
    core->ClassPage().Text(104).UserSetText(U("Szkoła nr 1"));
    ASSERT_TRUE(kw::IsModified());
    // The class now has its own file, so SaveFlow writes a.kwer with no dialog and no message.
    ASSERT_TRUE(wizard->SaveFlow());
    EXPECT_EQ(dialogs.saveDialogs, 1) << "no dialog for the class's own file";
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(kw::IsModified());
    // Reading the file into a separate Klasa checks what was written, not what the wizard holds.
    kw::Klasa saved;
    ASSERT_TRUE(saved.Read(wxString::FromUTF8(a)));
    wxString school;
    saved.Get_txt(104, 0, school);
    EXPECT_EQ(school, U("Szkoła nr 1"));
    // "Zapisz jako…" asks, and the class is then the new file's.
    dialogs.savePaths.push_back(wxString::FromUTF8(b));
    ASSERT_TRUE(wizard->SaveAs());
    EXPECT_EQ(dialogs.saveDialogs, 2);
    EXPECT_EQ(wizard->ClassName(), "b");
    // A cancelled "Zapisz jako…" saves nothing.
    core->ClassPage().Text(104).UserSetText(U("Szkoła nr 2"));
    // savePaths is empty, so the Save As dialog is cancelled. It still counts as a dialog shown,
    // making three, and the class stays modified.
    EXPECT_FALSE(wizard->SaveAs());
    EXPECT_TRUE(kw::IsModified());
    // The exit prompt's Yes saves at once too.
    messages.answers = {kw::Answer::Yes};
    // Yes writes straight to b.kwer: the dialog count stays at three.
    EXPECT_TRUE(wizard->ExitRequested());
    EXPECT_EQ(dialogs.saveDialogs, 3);
    EXPECT_FALSE(kw::IsModified());
}

TEST_F(WizardTest, NoClassIsShownWhileTheNewOneIsNamed) {
    OpenNewClass();
    AddPupil("1", "Nowak");
    kw::ClearModified();
    std::vector<wxString> shownNames;
    // The listener records the class name each time the wizard reports a change.
    wizard->SetChangedListener([&] { shownNames.push_back(wizard->ClassName()); });
    dialogs.onAskClassName = [&] {
        // onAskClassName runs while the naming dialog is open. By then the old class must be
        // reported closed, with an empty name and no pupils. The ASSERT returns only from the
        // lambda.
        ASSERT_FALSE(shownNames.empty()) << "the windows were told the old class is closed";
        EXPECT_EQ(shownNames.back(), U(""));
        EXPECT_TRUE(wizard->PupilSelectorEntries().empty());
    };
    dialogs.classNames.push_back("Nowa 1a");
    wizard->NewClass();
    EXPECT_EQ(shownNames.back(), U("Nowa 1a"));
}

TEST_F(WizardTest, LongClassNamesAreRefusedInTheFileDialogs) {
    OpenNewClass();
    const std::string longName = std::string(31, 'a');
    // The first name has 31 characters, one over the limit. The save dialog is refused with a
    // message and asked again, and the second path is used.
    dialogs.savePaths = {wxString::FromUTF8(dir.File(longName + ".kwer")),
                         wxString::FromUTF8(dir.File("ok.kwer"))};
    EXPECT_TRUE(wizard->SaveFlow());
    EXPECT_EQ(messages.shown.back().text, U("Nazwa klasy jest za długa - maksimum 30 znaków"));
    EXPECT_EQ(wizard->ClassName(), U("ok"));

    // The long-named file is a copy of a valid save, so only its name makes the read fail.
    kwtest::WriteBytes(dir.File(longName + ".kwer"), kwtest::ReadBytes(dir.File("ok.kwer")));
    dialogs.openPaths = {wxString::FromUTF8(dir.File(longName + ".kwer"))};
    wizard->ReadClass();
    EXPECT_EQ(messages.shown.back().text,
              U("Nazwa klasy jest za długa - maksimum 30 znaków.\nNależy zmienić jej nazwę na "
                "krótszą."));
    // The refused read leaves no class open.
    EXPECT_EQ(kw::OpenClass(), nullptr);
}

TEST_F(WizardTest, AFileThatCannotBeReadLeavesNoClass) {
    // Bytes that are not a class file leave no class, an empty name and the modified flag cleared.
    kwtest::WriteBytes(dir.File("zly.kwer"), "nie klasa");
    dialogs.openPaths = {wxString::FromUTF8(dir.File("zly.kwer"))};
    wizard->ReadClass();
    EXPECT_EQ(kw::OpenClass(), nullptr);
    EXPECT_EQ(wizard->ClassName(), U(""));
    EXPECT_FALSE(kw::IsModified());
}

// A damaged class file is never opened as an empty class that a save would write over it: the
// teacher is told, no class is open, and the file stays as it is.
TEST_F(WizardTest, ADamagedClassFileIsReportedAndNotOpened) {
    OpenNewClass();
    AddPupil("1", "Nowak");
    const std::string path = dir.File("3c.kwer");
    dialogs.savePaths.push_back(wxString::FromUTF8(path));
    ASSERT_TRUE(wizard->SaveFlow());
    const std::string good = kwtest::ReadBytes(path);
    std::string flipped = good;
    // Three damaged forms are tried: the valid file cut short by its last 12 bytes, the same file
    // with one bit flipped, and a well-framed file whose body holds the given ints.
    flipped[45] ^= 0x10;
    const std::string cases[] = {good.substr(0, good.size() - 12), flipped,
                                 kwtest::ClassFileBytes(kwtest::Body().Int(0).Int(0).Int(100).bytes)};
    for (const std::string& bytes : cases) {
        kwtest::WriteBytes(path, bytes);
        // Messages are cleared for each case so exactly one report is expected. The recorder
        // checks that no assert fires while reading.
        messages.shown.clear();
        kwtest::AssertRecorder asserts;
        dialogs.openPaths = {wxString::FromUTF8(path)};
        wizard->ReadClass();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  U("Plik z ocenami uszkodzony lub próba odczytu z niewłaściwego pliku "));
        EXPECT_EQ(asserts.Count(), 0u);
        EXPECT_EQ(kw::OpenClass(), nullptr);
        EXPECT_EQ(wizard->ClassName(), U(""));
        // With no class open there is nothing to save, and the damaged file stays byte for byte as
        // written.
        EXPECT_FALSE(wizard->SaveFlow()) << "no class to save over the file";
        EXPECT_EQ(kwtest::ReadBytes(path), bytes);
    }
}

}  // namespace
