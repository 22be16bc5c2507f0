// Pupils from a table into a class: matching, register numbers, problems found against the class,
// and what the pupils' records hold afterwards.

#include <gtest/gtest.h>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "app/pupil_import.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "support/test_support.h"

namespace {

using kw::U;

// Fixture with a fresh Core holding a new class, so each test starts with no pupils and its own
// ScriptedMessages for anything shown.
class PupilImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        core = std::make_unique<kw::Core>();
        core->NewClass();
        // Cleared after NewClass so that IsModified afterwards can only come from what the test
        // itself does.
        kw::ClearModified();
    }
    void TearDown() override { core.reset(); }

    // A pupil typed in as the wizard does it: number, surname, then the other fields.
    kw::Uczen* Typed(const char* number, const char* surname, const char* first = "",
                     const char* pesel = "") {
        kw::Klasa* k = kw::OpenClass();
        kw::Uczen* p = k->AddPupil();
        // The pupil is made current with no assessment, so the page fields written below belong to
        // that pupil's own records and not to an assessment.
        k->SetCurrentPupil(p);
        k->SetCurrentAssessment(nullptr);
        core->ResetPupilFields();
        kw::PupilFields& f = core->PupilPage();
        // Keys follow the parameters: 212 takes the register number, 204 the surname, 203 the
        // first name and 218 the PESEL.
        f.Text(212).SetText(U(number));
        f.Text(204).SetText(U(surname));
        f.Text(203).SetText(U(first));
        f.Text(218).SetText(U(pesel));
        // SavePupilRecords writes the page into the records and LoadPupilEarly reads them back.
        // The current pupil is then cleared, so each import starts with no pupil selected.
        kw::SavePupilRecords();
        kw::LoadPupilEarly();
        k->SetCurrentPupil(nullptr);
        return p;
    }

    kw::ImportOutcome Import(const char* table, bool replace = false) {
        // The plan is kept in the fixture so a test can inspect it after the outcome is returned.
        // Reading, planning and applying run in that order, and the PlanningChangesNothing test
        // shows that only ApplyPupilImport changes the class.
        plan = kw::PlanPupilImport(kw::ReadPupilTable(U(table)), replace);
        return kw::ApplyPupilImport(*core, plan);
    }

    static wxString Txt(const kw::Uczen* p, int key) {
        wxString s;
        p->Get_txt(key, 0, s);
        return s;
    }
    static int Num(const kw::Uczen* p, int key) {
        int32_t v = -1;
        p->Get_num(key, 0, v);
        return v;
    }
    // "number surname" of every pupil in register order.
    std::vector<wxString> Register() {
        std::vector<wxString> out;
        // PupilsByRegisterNumber gives the order, so the strings read like the class register.
        for (kw::Uczen* p : core->PupilsByRegisterNumber())
            out.push_back(p->RegisterNumber() + " " + p->Surname());
        return out;
    }

    // Records the messages the code shows instead of displaying them, so no test waits on a
    // dialog.
    kwtest::ScriptedMessages messages;
    std::unique_ptr<kw::Core> core;
    kw::ImportPlan plan;
};

TEST_F(PupilImportTest, NewPupilsGetAllTheirDataAndNumbersInAlphabeticalOrder) {
    const kw::ImportOutcome out = Import(
        "Nazwisko i imię;PESEL;Miejsce urodzenia;Numer ewidencyjny\n"
        "Żak Ola;16231412323;Kraków;12/2022\n"
        "Adamski Jan;15313045671;Łódź;13/2022\n"
        "Łuczak Ewa;;;\n"
        "Lis Piotr;;;\n");
    // Four rows with no problem, so all are added and none is skipped. Numbers go by surname in
    // alphabetical order with Polish letters after their base letters (Ł after L, Ż last), not by
    // the table's order.
    EXPECT_EQ(out.added.size(), 4u);
    EXPECT_TRUE(out.skipped.empty());
    EXPECT_EQ(Register(), (std::vector<wxString>{"1 Adamski", "2 Lis", U("3 Łuczak"), U("4 Żak")}));
    // Index 3 of the register order is the pupil who got number 4.
    const kw::Uczen* ola = core->PupilsByRegisterNumber()[3];
    EXPECT_EQ(Txt(ola, 203), "Ola");
    EXPECT_EQ(Txt(ola, 205), U("Kraków"));
    EXPECT_EQ(Txt(ola, 207), "14");
    EXPECT_EQ(Num(ola, 208), 2);
    EXPECT_EQ(Txt(ola, 209), "2016");
    EXPECT_EQ(Num(ola, 210), 0);
    EXPECT_EQ(Txt(ola, 213), "12/2022");
    EXPECT_EQ(Txt(ola, 218), "16231412323");
    EXPECT_EQ(Txt(ola, 201), "4");  // the holders the lists read
    EXPECT_EQ(Txt(ola, 202), U("Żak"));
    const kw::Uczen* jan = core->PupilsByRegisterNumber()[0];
    // The two sample pupils with a PESEL hold different values under 210, so that key depends on
    // the row's data rather than being fixed for new pupils.
    EXPECT_EQ(Num(jan, 210), 1);
    EXPECT_EQ(Num(jan, 211), 0);  // "Otrzymał/a promocję" as for a new pupil
    EXPECT_TRUE(kw::IsModified());
    // The first pupil is current and loaded, as after reading a class.
    EXPECT_EQ(kw::OpenClass()->CurrentPupil(), jan);
    // The page shows the first pupil's surname, so the import also loaded the page and did not
    // only set the current pointer.
    EXPECT_EQ(core->PupilPage().Text(204).Text(), "Adamski");
}

TEST_F(PupilImportTest, NumbersGivenFollowTheHighestTakenOne) {
    // The highest number taken is 7, so the two new pupils get 8 and 9, again alphabetically and
    // regardless of table order.
    Typed("7", "Nowak");
    Import("Nazwisko\nBąk\nAdamska\n");
    EXPECT_EQ(Register(), (std::vector<wxString>{"7 Nowak", "8 Adamska", U("9 Bąk")}));
}

TEST_F(PupilImportTest, ExistingPupilsAreUpdatedNeverDuplicated) {
    kw::Uczen* typed = Typed("3", "Kowalska");           // typed by hand: number and surname
    kw::Uczen* byPesel = Typed("5", "Nowak", "Jan", "15313045671");
    // The first row matches the typed pupil by surname, ignoring case. The second matches by PESEL
    // even though its surname differs.
    const kw::ImportOutcome out = Import(
        "Nazwisko;Imię;PESEL;Miejsce urodzenia\n"
        "kowalska;Anna;16231412323;Kraków\n"
        "Nowak-Zieliński;Jan;15313045671;Łódź\n");
    EXPECT_TRUE(out.added.empty());
    ASSERT_EQ(out.updated.size(), 2u);
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 2);
    EXPECT_EQ(Txt(typed, 203), "Anna");
    EXPECT_EQ(Txt(typed, 218), "16231412323");
    EXPECT_EQ(Txt(typed, 204), "Kowalska");  // kept: the table only fills what is empty
    EXPECT_EQ(Txt(byPesel, 205), U("Łódź"));
    EXPECT_EQ(Txt(byPesel, 204), "Nowak");
    // updated[1] is the second row; its first reason says the existing surname is kept.
    ASSERT_FALSE(out.updated[1].reasons.empty());
    EXPECT_TRUE(out.updated[1].reasons[0].StartsWith(U("Nazwisko: zostaje „Nowak”")));
    // Importing the same table again changes nothing.
    const kw::ImportOutcome again = Import(
        "Nazwisko;Imię;PESEL;Miejsce urodzenia\n"
        "kowalska;Anna;16231412323;Kraków\n");
    EXPECT_TRUE(again.added.empty());
    EXPECT_TRUE(again.updated.empty());
    EXPECT_EQ(again.unchanged.size(), 1u);
}

TEST_F(PupilImportTest, ReplaceLetsTheTableWin) {
    kw::Uczen* p = Typed("5", "Nowak", "Jan", "15313045671");
    // replace = true lets table values overwrite what is filled, including the register number and
    // the surname that Surname() returns.
    const kw::ImportOutcome out =
        Import("Nr;Nazwisko;Imię;PESEL\n6;Nowak-Zieliński;Janek;15313045671\n", true);
    ASSERT_EQ(out.updated.size(), 1u);
    EXPECT_EQ(Txt(p, 204), U("Nowak-Zieliński"));
    EXPECT_EQ(Txt(p, 203), "Janek");
    EXPECT_EQ(Txt(p, 212), "6");
    EXPECT_EQ(p->Surname(), U("Nowak-Zieliński"));
}

TEST_F(PupilImportTest, SameNameWithAnotherBirthDateIsAnotherPupil) {
    kw::Klasa* k = kw::OpenClass();
    // The same surname and first name with a different birth date is not matched, so the second
    // import adds a pupil.
    Import("Nazwisko;Imię;Data urodzenia\nNowak;Jan;2016-01-01\n");
    const kw::ImportOutcome out = Import("Nazwisko;Imię;Data urodzenia\nNowak;Jan;2016-02-02\n");
    EXPECT_EQ(out.added.size(), 1u);
    EXPECT_EQ(k->PupilCount(), 2);
}

TEST_F(PupilImportTest, ProblemsAgainstTheClassSkipTheRow) {
    Typed("1", "Adamska");
    const kw::ImportOutcome out = Import(
        "Nr;Nazwisko;PESEL\n"
        "1;Bąk;\n"                 // number of another pupil
        "2;Cichy;\n"
        "2;Dudek;\n"               // number of an earlier row
        "3;Ewa;15313045672\n"      // bad PESEL
        "4;Fik;16231412323\n"
        "5;Fik;16231412323\n");    // the same pupil twice
    ASSERT_EQ(out.added.size(), 2u);
    EXPECT_EQ(out.added[0].surname, "Cichy");
    EXPECT_EQ(out.added[1].surname, "Fik");
    // Four skips: the number taken by the typed pupil, the number repeated within the table, the
    // bad PESEL and the repeated PESEL. The class ends with the typed pupil plus the two added.
    ASSERT_EQ(out.skipped.size(), 4u);
    EXPECT_EQ(out.skipped[0].line, 2);
    EXPECT_TRUE(out.skipped[0].reasons[0].Contains(U("ma już inny uczeń")));
    EXPECT_TRUE(out.skipped[1].reasons[0].Contains(U("jest już w wierszu 3")));
    EXPECT_TRUE(out.skipped[2].reasons[0].Contains(U("PESEL")));
    EXPECT_TRUE(out.skipped[3].reasons[0].Contains(U("ten sam uczeń jest już w wierszu 6")));
    EXPECT_EQ(plan.SkippedCount(), 4);
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 3);
}

TEST_F(PupilImportTest, TheClassLimitOf99Pupils) {
    // 97 typed plus 2 added reaches the limit of 99. The third row is skipped with a reason naming
    // the limit.
    for (int i = 1; i <= 97; ++i) Typed(wxString::Format("%d", i).utf8_str(), "X");
    const kw::ImportOutcome out = Import("Nazwisko\nA\nB\nC\n");
    EXPECT_EQ(out.added.size(), 2u);
    ASSERT_EQ(out.skipped.size(), 1u);
    EXPECT_TRUE(out.skipped[0].reasons[0].Contains("99"));
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 99);
}

TEST_F(PupilImportTest, PlanningChangesNothing) {
    kw::Uczen* p = Typed("3", "Kowalska");
    // Raw bytes of the text records, compared after planning to show that planning writes nothing
    // into the pupil.
    const std::string before = p->TxtList().Bytes();
    kw::ClearModified();
    plan = kw::PlanPupilImport(kw::ReadPupilTable(U("Nazwisko;Imię\nKowalska;Anna\nNowak;Jan\n")),
                               false);
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_EQ(plan.rows[0].pupil, p);
    EXPECT_EQ(plan.rows[1].pupil, nullptr);
    // Planning already assigns the next free number (3 is taken, so 4). numberGiven marks it as
    // chosen by the plan, not taken from the table.
    EXPECT_EQ(plan.rows[1].registerNumber, "4");
    EXPECT_TRUE(plan.rows[1].numberGiven);
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 1);
    EXPECT_EQ(p->TxtList().Bytes(), before);
    EXPECT_FALSE(kw::IsModified());
}

TEST_F(PupilImportTest, TheCurrentPupilsTypedChangesSurviveTheImport) {
    kw::Uczen* p = Typed("3", "Kowalska");
    kw::SelectPupil(p);
    // Typed into the page only. The checks below show the import keeps the note in the pupil's
    // records and on the page, and leaves the same pupil current.
    core->PupilPage().Text(215).SetText("notatka");  // typed, not yet saved into the records
    Import("Nazwisko\nNowak\n");
    EXPECT_EQ(kw::OpenClass()->CurrentPupil(), p);
    EXPECT_EQ(Txt(p, 215), "notatka");
    EXPECT_EQ(core->PupilPage().Text(215).Text(), "notatka");
}

}  // namespace
