// One assessment for the whole class: numbers, kinds and names, copies of each pupil's newest
// assessment, and the pupils left alone.

#include <gtest/gtest.h>

#include "app/class_assessments.h"
#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "support/test_support.h"

namespace {

using kw::U;

class ClassAssessmentsTest : public ::testing::Test {
protected:
    // Each test starts from a fresh Core holding a new, empty class; TearDown destroys it before
    // the next test.
    void SetUp() override {
        core = std::make_unique<kw::Core>();
        core->NewClass();
    }
    void TearDown() override { core.reset(); }

    // Adds a pupil the way the pupil page would: makes it current, fills the register number
    // (field 212) and the surname (204), saves and loads the records, then leaves no pupil current
    // so the next call starts clean.
    kw::Uczen* Pupil(const char* number, const char* surname) {
        kw::Klasa* k = kw::OpenClass();
        kw::Uczen* p = k->AddPupil();
        k->SetCurrentPupil(p);
        k->SetCurrentAssessment(nullptr);
        core->ResetPupilFields();
        core->PupilPage().Text(212).SetText(U(number));
        core->PupilPage().Text(204).SetText(U(surname));
        kw::SavePupilRecords();
        kw::LoadPupilEarly();
        k->SetCurrentPupil(nullptr);
        return p;
    }
    // An assessment of the pupil with its notes, as the wizard makes one.
    kw::Ocena* Assessment(kw::Uczen* p, const char* number, int kind, const char* notes) {
        kw::SelectPupil(p);
        kw::Klasa* k = kw::OpenClass();
        // The assessment being left is saved first, so that clearing the controls below does not
        // lose its contents.
        if (k->CurrentAssessment()) kw::SaveAssessmentRecords();
        kw::Ocena* a = p->AddAssessment();
        k->SetCurrentAssessment(a);
        // Fills cleared controls with the number, the kind's index, the fixed name "semestr" and
        // the notes, then saves and loads back, as the page does.
        kw::ClearAssessmentControls(true);
        kw::AssessmentFields& f = core->AssessmentPage();
        f.Number().SetText(number);
        f.Kind().Select(kind);
        f.Name().SetText("semestr");
        f.Notes().SetText(U(notes));
        kw::SaveAssessmentRecords();
        kw::LoadAssessmentEarly();
        return a;
    }
    // Reads an assessment text by key; these tests read 306 for the name and 307 for the notes.
    static wxString Txt(const kw::Ocena* a, int key) {
        wxString s;
        a->Get_txt(key, 0, s);
        return s;
    }
    // The pupil's assessment with that number.
    static kw::Ocena* Numbered(const kw::Uczen* p, const char* number) {
        // Linear search by number; the nullptr result for a missing number lets the tests assert
        // that an assessment exists.
        for (int i = 0; i < p->AssessmentCount(); ++i)
            if (p->Assessment(i)->Number() == number) return p->Assessment(i);
        return nullptr;
    }

    kwtest::ScriptedMessages messages;
    std::unique_ptr<kw::Core> core;
};

// Pupils are added out of register order (2, 1, 3), so the order of created[] shows that the
// request runs in register order. Each pupil's next number follows his own highest: Bąk has 1 and
// 4, so 5; Adamska has 1, so 2; Cichy has none, so 1.
TEST_F(ClassAssessmentsTest, EveryPupilGetsOneWithHisNextNumber) {
    kw::Uczen* a = Pupil("2", "Bąk");
    kw::Uczen* b = Pupil("1", "Adamska");
    kw::Uczen* c = Pupil("3", "Cichy");
    Assessment(a, "1", 1, "śródroczna Bąka");
    Assessment(a, "4", 1, "druga Bąka");
    Assessment(b, "1", 1, "śródroczna Adamskiej");
    // Cleared so that IsModified at the end proves that creating the assessments marks the class
    // changed.
    kw::ClearModified();
    kw::ClassAssessmentRequest r;
    // Kind 0 yields the kind text "Świadectwo/arkusz ocen", checked below.
    r.kind = 0;
    r.name = U("Ocena roczna");
    const kw::ClassAssessmentOutcome out = kw::CreateClassAssessment(*core, r);
    ASSERT_TRUE(out.problem.empty());
    ASSERT_EQ(out.created.size(), 3u);
    EXPECT_TRUE(out.skipped.empty());
    // Register order, and each pupil's own next number.
    EXPECT_EQ(out.created[0].pupil, b);
    EXPECT_EQ(out.created[0].number, "2");
    EXPECT_EQ(out.created[1].pupil, a);
    EXPECT_EQ(out.created[1].number, "5");
    EXPECT_EQ(out.created[2].pupil, c);
    EXPECT_EQ(out.created[2].number, "1");
    kw::Ocena* made = Numbered(a, "5");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), U("Ocena roczna"));
    EXPECT_EQ(made->Kind(), U("Świadectwo/arkusz ocen"));
    EXPECT_EQ(Txt(made, 306), U("Ocena roczna"));
    EXPECT_EQ(Txt(made, 307), "");  // a new assessment is empty
    EXPECT_EQ(Txt(Numbered(a, "4"), 307), U("druga Bąka"));  // the others unchanged
    EXPECT_TRUE(kw::IsModified());
    // The first pupil is current with his new assessment.
    EXPECT_EQ(kw::OpenClass()->CurrentPupil(), b);
    EXPECT_EQ(kw::OpenClass()->CurrentAssessment(), out.created[0].assessment);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), U("Ocena roczna"));
}

// Adamska's newest is number 2, so her new number 3 copies its notes; Bąk's copy takes his only
// assessment; Cichy has nothing to copy and gets empty notes. The copy takes the requested kind 0,
// while its source keeps kind 1.
TEST_F(ClassAssessmentsTest, CopyNewestStartsFromEachPupilsOwnNewestAssessment) {
    kw::Uczen* a = Pupil("1", "Adamska");
    kw::Uczen* b = Pupil("2", "Bąk");
    Assessment(a, "1", 1, "pierwsza Adamskiej");
    Assessment(a, "2", 1, "śródroczna Adamskiej");
    Assessment(b, "1", 1, "śródroczna Bąka");
    // Added after the assessments and given none, so his new assessment has no source to copy.
    kw::Uczen* none = Pupil("3", "Cichy");
    kw::ClassAssessmentRequest r;
    r.kind = 0;
    r.name = U("Ocena roczna");
    r.copyNewest = true;
    const kw::ClassAssessmentOutcome out = kw::CreateClassAssessment(*core, r);
    ASSERT_EQ(out.created.size(), 3u);
    EXPECT_EQ(Txt(Numbered(a, "3"), 307), U("śródroczna Adamskiej"));
    EXPECT_EQ(Txt(Numbered(b, "2"), 307), U("śródroczna Bąka"));
    EXPECT_EQ(Txt(Numbered(none, "1"), 307), "");
    EXPECT_EQ(Numbered(b, "2")->Kind(), U("Świadectwo/arkusz ocen"));
    EXPECT_EQ(Numbered(b, "1")->Kind(), U("Ocena okresowa + wykres"));
}

// With the explicit number 5, Adamska, who already has a 5, is skipped with a reason and her 5
// keeps its notes; only Bąk gets a new one.
TEST_F(ClassAssessmentsTest, PupilsWithTheNumberAlreadyAreLeftAlone) {
    kw::Uczen* a = Pupil("1", "Adamska");
    kw::Uczen* b = Pupil("2", "Bąk");
    Assessment(a, "5", 1, "piąta");
    kw::ClassAssessmentRequest r;
    r.kind = 2;
    r.name = "List";
    r.number = "5";
    const kw::ClassAssessmentOutcome out = kw::CreateClassAssessment(*core, r);
    ASSERT_EQ(out.created.size(), 1u);
    EXPECT_EQ(out.created[0].pupil, b);
    ASSERT_EQ(out.skipped.size(), 1u);
    EXPECT_EQ(out.skipped[0].pupil, a);
    EXPECT_EQ(out.skipped[0].reason, U("uczeń ma już ocenę numer 5"));
    EXPECT_EQ(a->AssessmentCount(), 1);
    EXPECT_EQ(Txt(Numbered(a, "5"), 307), U("piąta"));
}

// A pupil who already holds 99 assessments gets no new one and is reported as skipped, while the
// request itself does not fail.
TEST_F(ClassAssessmentsTest, NinetyNineAssessmentsAreTheLimit) {
    kw::Uczen* a = Pupil("1", "Adamska");
    for (int i = 1; i <= 99; ++i) Assessment(a, wxString::Format("%d", i).utf8_str(), 0, "");
    kw::ClassAssessmentRequest r;
    r.name = "Roczna";
    const kw::ClassAssessmentOutcome out = kw::CreateClassAssessment(*core, r);
    EXPECT_TRUE(out.created.empty());
    ASSERT_EQ(out.skipped.size(), 1u);
    EXPECT_EQ(a->AssessmentCount(), 99);
}

// Each case must set problem and create nothing: kind 3 or -1, an empty or blank name, a name with
// a dot, the numbers 0, 100 and x, and a 31-character name.
TEST_F(ClassAssessmentsTest, WrongRequestsChangeNothing) {
    kw::Uczen* a = Pupil("1", "Adamska");
    struct Case {
        int kind;
        const char* name;
        const char* number;
    } cases[] = {
        {3, "Roczna", ""},  {-1, "Roczna", ""}, {0, "", ""},       {0, "   ", ""},
        {0, "a.b", ""},     {0, "Roczna", "0"}, {0, "Roczna", "100"}, {0, "Roczna", "x"},
        {0, "1234567890123456789012345678901", ""},
    };
    for (const Case& c : cases) {
        kw::ClassAssessmentRequest r;
        r.kind = c.kind;
        r.name = U(c.name);
        r.number = U(c.number);
        const kw::ClassAssessmentOutcome out = kw::CreateClassAssessment(*core, r);
        EXPECT_FALSE(out.problem.empty()) << c.name << " " << c.number;
        EXPECT_TRUE(out.created.empty());
    }
    // Checked after all cases: none of them added an assessment to the pupil.
    EXPECT_EQ(a->AssessmentCount(), 0);
}

}  // namespace
