// The wizard's work on the whole class: pupils from a table and one assessment for every pupil,
// with scripted dialogs and answers.

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

#include "app/class_assessments.h"
#include "app/core.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"
#include "wizard/wizard_model.h"

namespace {

using kw::U;

// Every test starts from a new class named "3a", opened by the wizard. Each scripted dialog takes
// its answer from the front of its queue in `dialogs`, so a value must be queued before the wizard
// call that asks for it.
class ClassWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed clock keeps anything the wizard stamps with the time the same on every run.
        // TearDown clears the clock again so it does not leak into other tests.
        kw::State().clock = [] { return 1000000L; };
        core = std::make_unique<kw::Core>();
        // The wizard holds `core` and `dialogs` by reference. That is why TearDown resets `wizard`
        // before `core`, and why `dialogs` is declared before both and so outlives them.
        wizard = std::make_unique<kw::WizardModel>(*core, dialogs);
        dialogs.classNames.push_back("3a");
        wizard->NewClass();
    }
    void TearDown() override {
        wizard.reset();
        core.reset();
        kw::State().clock = nullptr;
    }
    // Queues the number and surname, and the next NewPupil takes them as the new pupil's answers.
    void AddPupil(const char* number, const char* surname) {
        dialogs.pupils.push_back({number, surname});
        wizard->NewPupil();
    }
    void AddAssessment(const char* number, int kind, const char* name) {
        dialogs.assessments.push_back({number, kind, name});
        wizard->NewAssessment(false);
    }

    // Records each message box shown in `shown`, and answers each one in order from `answers`.
    kwtest::ScriptedMessages messages;
    kwtest::ScriptedDialogs dialogs;
    std::unique_ptr<kw::Core> core;
    std::unique_ptr<kw::WizardModel> wizard;
};

// A tab-separated table with a header and three pupils. Only the third row has a problem, an
// impossible date. The two good rows are numbered by surname after import: Adamski is 1 and Żak is
// 2.
const char kTable[] =
    "Nazwisko i imię\tData urodzenia\tPłeć\n"
    "Żak Ola\t2016-03-14\tK\n"
    "Adamski Jan\t2015-11-30\tM\n"
    "Bąk Ewa\t31.02.2016\tK\n";  // no such day

TEST_F(ClassWorkTest, ImportAsksBeforeSkippingRowsWithProblems) {
    // The bool beside each table is passed as it stands, the same in every test here.
    dialogs.tables = {{kTable, false}};
    messages.answers = {kw::Answer::No};
    wizard->ImportPupils();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U("Wiersze z problemami (1) zostaną pominięte.\n\nCzy zaimportować pozostałe wiersze?"));
    EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNo);
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 0);  // No: nothing changed
    // The plan shown to the teacher keeps all three rows and marks Bąk's (index 2) as skipped.
    ASSERT_EQ(dialogs.shownPlan.rows.size(), 3u);
    EXPECT_TRUE(dialogs.shownPlan.rows[2].Skipped());

    dialogs.tables = {{kTable, false}};
    messages.answers = {kw::Answer::Yes};
    wizard->ImportPupils();
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 2);
    EXPECT_EQ(wizard->PupilSelectorEntries(),
              (std::vector<wxString>{"1. Adamski", U("2. Żak")}));
    EXPECT_EQ(wizard->PupilRow(), 0);  // the first pupil current, his fields shown
    EXPECT_TRUE(wizard->PupilFieldsEnabled());
    // Adamski's "M" turns into selection 1. The "30" below matches the day of his date 2015-11-30.
    EXPECT_EQ(core->PupilPage().Sex().Selection(), 1);
    EXPECT_EQ(core->PupilPage().Text(207).Text(), "30");
    EXPECT_TRUE(kw::IsModified());
}

// An imported row whose surname matches an existing pupil fills that pupil instead of adding one.
// Nowak gets "Jan", and Adamska is appended as number 2.
TEST_F(ClassWorkTest, ImportKeepsTheCurrentPupilAndHisTypedChanges) {
    AddPupil("1", "Nowak");
    core->PupilPage().Text(214).SetText("Drogi Janku");  // typed, not yet saved
    dialogs.tables = {{"Nazwisko;Imię\nNowak;Jan\nAdamska;Ola\n", false}};
    wizard->ImportPupils();
    // Every row is usable, so no question is asked.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(wizard->PupilSelectorEntries(), (std::vector<wxString>{"1. Nowak", "2. Adamska"}));
    EXPECT_EQ(wizard->PupilRow(), 0);
    EXPECT_EQ(core->PupilPage().Text(203).Text(), "Jan");
    EXPECT_EQ(core->PupilPage().Text(214).Text(), "Drogi Janku");
}

TEST_F(ClassWorkTest, ATableThatCannotBeUsedIsToldAndChangesNothing) {
    struct Case {
        const char* table;
        const char* message;
    } cases[] = {
        {"Imię;PESEL\nAnna;1\n", "W pierwszym wierszu tabeli nie ma kolumny „Nazwisko” ani „Nazwisko i imię”."},
        {"Nazwisko;PESEL\nNowak;1\n", "Żaden wiersz tabeli nie może zostać zaimportowany."},
        {"Nazwisko\n", "Żaden wiersz tabeli nie może zostać zaimportowany."},
    };
    // Each case queues a fresh table, since every ImportPupils call takes one from the queue.
    for (const Case& c : cases) {
        messages.shown.clear();
        dialogs.tables = {{c.table, false}};
        wizard->ImportPupils();
        ASSERT_EQ(messages.shown.size(), 1u) << c.table;
        EXPECT_EQ(messages.shown[0].text, U(c.message));
        EXPECT_EQ(kw::OpenClass()->PupilCount(), 0);
    }
    // Cancelled: nothing asked, nothing changed.
    messages.shown.clear();
    // The queue is empty now, so the table dialog acts as cancelled.
    wizard->ImportPupils();
    EXPECT_TRUE(messages.shown.empty());
}

// Before the class-wide call, Adamska has assessment 1, Bąk has 3 and Cichy has none. With an
// empty number each pupil gets his own next one: Adamska 2, Bąk 4 and Cichy 1.
TEST_F(ClassWorkTest, NewAssessmentForTheWholeClass) {
    AddPupil("1", "Adamska");
    AddAssessment("1", 1, U("Śródroczna").utf8_str());
    core->AssessmentPage().Notes().SetText(U("notatka śródroczna"));
    AddPupil("2", "Bąk");
    AddAssessment("3", 1, U("Śródroczna").utf8_str());
    AddPupil("3", "Cichy");
    // Bąk is made current to show that the class-wide creation keeps the selected pupil.
    wizard->SelectPupilRow(1);
    dialogs.classAssessments = {[](kw::ClassAssessmentRequest&) {}};  // OK as offered
    wizard->NewClassAssessment();
    ASSERT_EQ(dialogs.offeredRequests.size(), 1u);
    EXPECT_EQ(dialogs.offeredRequests[0].name, U("Ocena roczna"));
    EXPECT_EQ(dialogs.offeredRequests[0].kind, 0);
    EXPECT_TRUE(dialogs.offeredRequests[0].copyNewest);
    EXPECT_TRUE(dialogs.offeredRequests[0].number.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("Utworzono nowe oceny: 3."));
    // Bąk stays current, with his new assessment on top of his list.
    EXPECT_EQ(wizard->PupilRow(), 1);
    EXPECT_EQ(wizard->AssessmentSelectorEntries(),
              (std::vector<wxString>{U("4. - Ocena roczna (Świadectwo/arkusz ocen)"),
                                     U("3. - Śródroczna (Ocena okresowa + wykres)")}));
    EXPECT_EQ(wizard->AssessmentRow(), 0);
    wizard->SelectPupilRow(0);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), U("Ocena roczna"));
    // copyNewest carried Adamska's notes over from her newest assessment, the "Śródroczna".
    EXPECT_EQ(core->AssessmentPage().Notes().Text(), U("notatka śródroczna"));

    // A number some pupils have already: they are named.
    messages.shown.clear();
    // The second request asks for number 1 for everyone. Adamska already has her original 1 and
    // Cichy has the 1 he got above, so only Bąk (3 and 4) gets one.
    dialogs.classAssessments = {[](kw::ClassAssessmentRequest& r) {
        r.number = "1";
        r.name = "List";
        r.kind = 2;
        r.copyNewest = false;
    }};
    wizard->NewClassAssessment();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U("Utworzono nowe oceny: 1.\n\nPominięci uczniowie:\n1. Adamska - uczeń ma już ocenę "
                "numer 1\n3. Cichy - uczeń ma już ocenę numer 1"));
}

TEST_F(ClassWorkTest, NewAssessmentForAClassWithoutPupilsIsRefused) {
    // With no pupils the request dialog is never offered.
    wizard->NewClassAssessment();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("Brak uczniów w klasie."));
    EXPECT_TRUE(dialogs.offeredRequests.empty());
}

// Bąk is added first as number 2 and Adamska as number 1. The overview and the pupil rows both go
// by number, so Adamska is row 0.
TEST_F(ClassWorkTest, TheOverviewOpensThePupilAndAssessmentOfARow) {
    AddPupil("2", "Bąk");
    AddAssessment("1", 0, "Roczna");
    AddAssessment("2", 1, "Okresowa");
    AddPupil("1", "Adamska");
    wizard->SelectPupilRow(0);
    // Closed: nothing changes.
    EXPECT_FALSE(wizard->ClassOverview());
    ASSERT_EQ(dialogs.overviewShown.size(), 2u);
    EXPECT_EQ(dialogs.overviewShown[0].surname, "Adamska");  // register order
    EXPECT_EQ(dialogs.overviewShown[0].assessment, nullptr);
    // Bąk has kind 0 ("Roczna", number 1) and kind 1 ("Okresowa", number 2). The overview shows
    // number 1.
    EXPECT_EQ(dialogs.overviewShown[1].number, "1");  // the newest of the certificate kind
    EXPECT_EQ(wizard->PupilRow(), 0);
    // Bąk's row: his certificate assessment, for the editor.
    dialogs.overviewPick = 1;
    EXPECT_TRUE(wizard->ClassOverview());
    EXPECT_EQ(wizard->PupilRow(), 1);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), "Roczna");
    EXPECT_EQ(wizard->AssessmentSelectorEntries()[static_cast<size_t>(wizard->AssessmentRow())],
              U("1. - Roczna (Świadectwo/arkusz ocen)"));
    // A pupil without an assessment of the kind is only selected.
    dialogs.overviewPick = 0;
    EXPECT_FALSE(wizard->ClassOverview());
    EXPECT_EQ(wizard->PupilRow(), 0);
}

// A trailing token of a class number from 1 to 3 with at most one letter is split off, and the
// rest, trimmed, is the teacher. For any other ending, the whole trimmed name is the teacher and
// the number is 0.
TEST(NewClassName, TheTeacherClassNumberAndSuffix) {
    struct Case {
        const char* name;
        const char* teacher;
        int number;
        const char* suffix;
    } cases[] = {
        {"Anna Nowak 3C", "Anna Nowak", 3, "C"},
        {"  Anna Nowak   1a ", "Anna Nowak", 1, "a"},
        {"Nowak 2", "Nowak", 2, ""},
        {"2b", "", 2, "b"},
        {"Anna Nowak 4C", "Anna Nowak 4C", 0, ""},  // no such class
        {"Anna Nowak 3CD", "Anna Nowak 3CD", 0, ""},
        {"Anna Nowak 33", "Anna Nowak 33", 0, ""},
        {"Anna Nowak", "Anna Nowak", 0, ""},
        {"Klasa Żółta", "Klasa Żółta", 0, ""},
    };
    for (const Case& c : cases) {
        const kw::NewClassName n = kw::ReadNewClassName(U(c.name));
        EXPECT_EQ(n.teacher, U(c.teacher)) << c.name;
        EXPECT_EQ(n.number, c.number) << c.name;
        EXPECT_EQ(n.suffix, U(c.suffix)) << c.name;
    }
}

TEST(NewClassName, SeptemberStartsANewSchoolYear) {
    const std::vector<wxString>& years = kw::words::SchoolYears();
    // Noon on the 15th keeps each time well inside its month, whatever the local time zone.
    auto at = [](int year, int month) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = 15;
        t.tm_hour = 12;
        return static_cast<long>(std::mktime(&t));
    };
    struct Case {
        int year, month;
        const char* schoolYear;
    } cases[] = {{2026, 8, "2025/2026"}, {2026, 9, "2026/2027"}, {2027, 1, "2026/2027"},
                 {2026, 12, "2026/2027"}};
    for (const Case& c : cases) {
        const int i = kw::SchoolYearAt(at(c.year, c.month));
        ASSERT_GE(i, 0) << c.schoolYear;
        EXPECT_EQ(years[static_cast<size_t>(i)], c.schoolYear);
    }
    // 1990 falls outside the list of school years, so -1 comes back.
    EXPECT_EQ(kw::SchoolYearAt(at(1990, 10)), -1);
}

TEST_F(ClassWorkTest, ANewClassStartsWithWhatItsNameTells) {
    // October 2026 makes "2026/2027" the current school year, as the last check below expects.
    kw::State().clock = [] {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 9;  // October
        t.tm_mday = 1;
        return static_cast<long>(std::mktime(&t));
    };
    messages.answers = {kw::Answer::No};  // the class of SetUp is given up
    dialogs.classNames = {"Anna Nowak 2c"};
    wizard->NewClass();
    EXPECT_EQ(core->ClassPage().TeacherName().Text(), "Anna Nowak");
    // The "2" from the name is shown as its caption in the class number list. The suffix "c" goes
    // to field 118.
    EXPECT_EQ(core->ClassPage().ClassNumber().SelectedCaption(), "druga");
    EXPECT_EQ(core->ClassPage().Text(118).Text(), "c");
    EXPECT_EQ(core->ClassPage().SchoolYear().SelectedCaption(), "2026/2027");
    EXPECT_EQ(wizard->ClassName(), "Anna Nowak 2c");
}

// Each offer is recorded as (number, kind, name) when the dialog opens, even when it is then
// cancelled.
TEST_F(ClassWorkTest, ANewAssessmentIsOfferedTheNextNumberAndTheLastKindAndName) {
    AddPupil("1", "Adamska");
    AddAssessment("1", 0, "Roczna");
    AddAssessment("4", 1, "Okresowa");
    ASSERT_EQ(dialogs.assessmentOffers.size(), 2u);
    EXPECT_EQ(dialogs.assessmentOffers[0], std::make_tuple(wxString("1"), 0, wxString()));
    // After assessment 1 the offer is 2, taking the kind and name of the one just made.
    EXPECT_EQ(dialogs.assessmentOffers[1], std::make_tuple(wxString("2"), 0, wxString("Roczna")));
    // Another pupil: his own next number, the class's last kind and name.
    AddPupil("2", "Bąk");
    AddAssessment("1", 1, "Okresowa");
    EXPECT_EQ(dialogs.assessmentOffers[2], std::make_tuple(wxString("1"), 1, wxString("Okresowa")));
    wizard->SelectPupilRow(0);
    wizard->NewAssessment(false);  // cancelled
    // Adamska holds 1 and 4, so the offer is 5, one past her highest. The kind and name are those
    // of Bąk's assessment, the class's last.
    EXPECT_EQ(dialogs.assessmentOffers[3], std::make_tuple(wxString("5"), 1, wxString("Okresowa")));
}

TEST_F(ClassWorkTest, CopyFromAnotherPupilKeepsNumberKindAndNameAndFitsTheSex) {
    // The ticked entry prints "Jest pracowita." for her. After copying it prints "Jest pracowity."
    // for Bąk, whose sex selection is set to 1 below.
    AddPupil("1", "Adamska");  // a girl, as a new pupil is
    AddAssessment("1", 1, "Śródroczna");
    core->Editor().Behaviour().Catalogue().Checks(11100).UserToggle(1);
    core->AssessmentPage().Notes().UserSetText(U("uwagi Adamskiej"));
    EXPECT_EQ(core->Editor().Behaviour().BehaviourPrintText(), U("(akapit) Jest pracowita."));
    AddPupil("2", "Bąk");
    core->PupilPage().Sex().UserSelect(1);
    AddAssessment("3", 0, "Roczna");
    // The modified flag is cleared so the cancelled copy can be shown to leave it unset.
    kw::ClearModified();
    // Cancelled: nothing changes.
    wizard->CopyFromPupil();
    ASSERT_EQ(dialogs.sourcesOffered.size(), 1u);
    EXPECT_EQ(dialogs.sourcesOffered[0], U("1. Adamska: 1. Śródroczna (Ocena okresowa + wykres)"));
    EXPECT_EQ(core->Editor().Behaviour().BehaviourPrintText(), U(""));
    EXPECT_FALSE(kw::IsModified());
    dialogs.sourceChoice = 0;
    wizard->CopyFromPupil();
    EXPECT_EQ(core->Editor().Behaviour().BehaviourPrintText(), U("Jest pracowity."));
    EXPECT_EQ(core->AssessmentPage().Notes().Text(), U("uwagi Adamskiej"));
    // The copy takes over the content but keeps the number, name and kind of Bąk's own assessment
    // 3.
    EXPECT_EQ(core->AssessmentPage().Number().Text(), "3");
    EXPECT_EQ(core->AssessmentPage().Name().Text(), "Roczna");
    EXPECT_EQ(core->AssessmentPage().Kind().Selection(), 0);
    EXPECT_EQ(wizard->AssessmentSelectorEntries(),
              std::vector<wxString>{U("3. - Roczna (Świadectwo/arkusz ocen)")});
    EXPECT_TRUE(kw::IsModified());
    // The copy is Bąk's own: it outlives switching pupils, and Adamska's is unchanged.
    wizard->SelectPupilRow(0);
    EXPECT_EQ(core->Editor().Behaviour().BehaviourPrintText(), U("(akapit) Jest pracowita."));
    EXPECT_EQ(core->AssessmentPage().Number().Text(), "1");
    wizard->SelectPupilRow(1);
    EXPECT_EQ(core->Editor().Behaviour().BehaviourPrintText(), U("Jest pracowity."));
}

// Adamska's only assessment is the one open, so there is nothing to choose from. The list is never
// offered, even with a choice queued.
TEST_F(ClassWorkTest, CopyFromPupilWithoutAnotherAssessmentIsTold) {
    AddPupil("1", "Adamska");
    AddAssessment("1", 0, "Roczna");
    dialogs.sourceChoice = 0;
    wizard->CopyFromPupil();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("W klasie nie ma innej oceny."));
    EXPECT_TRUE(dialogs.sourcesOffered.empty());
}

}  // namespace
