// The class overview's rows: which need the teacher's attention, and their order.

#include <gtest/gtest.h>

#include "app/class_overview.h"
#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "oc/behaviour_page.h"
#include "support/fake_metrics.h"
#include "support/test_support.h"

namespace {

using kw::U;

// A row that passes every check: the given register number, an assessment if asked, and all three
// check counts at 0. The static Ocena only gives the row a non-null pointer and is shared by every
// row made here.
kw::OverviewRow Row(const char* number, bool withAssessment) {
    static kw::Ocena assessment;
    kw::OverviewRow r;
    r.registerNumber = number;
    r.assessment = withAssessment ? &assessment : nullptr;
    r.front = r.assessmentProblems = r.gradeSheet = 0;
    return r;
}

// Each case starts from a clean row and changes one thing. By the table, a missing assessment or
// any positive check count is a problem while -1 (checks not run) is not; a gauge counts only at
// 100, not at 99; a manual text counts only when it is stale.
TEST(ClassOverview, WhatCountsAsAProblem) {
    struct Case {
        const char* what;
        void (*change)(kw::OverviewRow&);
        bool problem;
    } cases[] = {
        {"nothing to do", [](kw::OverviewRow&) {}, false},
        {"no assessment", [](kw::OverviewRow& r) { r.assessment = nullptr; }, true},
        {"front check", [](kw::OverviewRow& r) { r.front = 1; }, true},
        {"assessment check", [](kw::OverviewRow& r) { r.assessmentProblems = 2; }, true},
        {"grade sheet check", [](kw::OverviewRow& r) { r.gradeSheet = 1; }, true},
        {"checks not run", [](kw::OverviewRow& r) { r.front = r.assessmentProblems = r.gradeSheet = -1; }, false},
        {"behaviour box full", [](kw::OverviewRow& r) { r.gauges.behaviour = 100; }, true},
        {"education box 99 %", [](kw::OverviewRow& r) { r.gauges.education = 99; }, false},
        {"letter box full", [](kw::OverviewRow& r) { r.gauges.letterReport = 100; }, true},
        {"manual, up to date", [](kw::OverviewRow& r) { r.behaviourManual = true; }, false},
        {"manual behaviour stale", [](kw::OverviewRow& r) { r.behaviourStale = true; }, true},
        {"manual education stale", [](kw::OverviewRow& r) { r.educationStale = true; }, true},
    };
    for (const Case& c : cases) {
        kw::OverviewRow r = Row("1", true);
        c.change(r);
        EXPECT_EQ(r.HasProblems(), c.problem) << c.what;
    }
}

// Rows 2 and 5 lack an assessment and row 3 has a front problem, so these three come first in
// register order, followed by 1 and 4.
TEST(ClassOverview, ProblemsFirstKeepsTheRegisterOrderInEachGroup) {
    std::vector<kw::OverviewRow> rows = {Row("1", true), Row("2", false), Row("3", true),
                                         Row("4", true), Row("5", false)};
    rows[2].front = 3;
    const std::vector<kw::OverviewRow> sorted = kw::ProblemsFirst(rows);
    std::vector<wxString> order;
    for (const kw::OverviewRow& r : sorted) order.push_back(r.registerNumber);
    EXPECT_EQ(order, (std::vector<wxString>{"2", "3", "5", "1", "4"}));
}

class ClassOverviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        core = std::make_unique<kw::Core>();
        core->NewClass();
        // Print font size index 1 is chosen before any overview measures text.
        core->Print().FontSize().Select(1);
    }
    void TearDown() override {
        // Removes the fake metrics this test may have installed before the fixture's metrics
        // member is destroyed, so nothing measures with it afterwards.
        kw::InstallTextMetrics(nullptr);
        core.reset();
    }
    kw::Uczen* Pupil(const char* number, const char* surname) {
        kw::Klasa* k = kw::OpenClass();
        // The current pupil and assessment are saved first, so resetting the pupil fields below
        // does not discard their edits.
        if (k->CurrentPupil()) kw::SavePupilRecords();
        if (k->CurrentAssessment()) kw::SaveAssessmentRecords();
        kw::Uczen* p = k->AddPupil();
        k->SetCurrentPupil(p);
        k->SetCurrentAssessment(nullptr);
        core->ResetPupilFields();
        core->PupilPage().Text(212).SetText(U(number));
        core->PupilPage().Text(204).SetText(U(surname));
        kw::SavePupilRecords();
        kw::LoadPupilEarly();
        return p;
    }
    kw::Ocena* Assessment(kw::Uczen* p, const char* number, int kind) {
        kw::SelectPupil(p);
        kw::Klasa* k = kw::OpenClass();
        if (k->CurrentAssessment()) kw::SaveAssessmentRecords();
        kw::Ocena* a = p->AddAssessment();
        k->SetCurrentAssessment(a);
        kw::ClearAssessmentControls(true);
        core->AssessmentPage().Number().SetText(number);
        core->AssessmentPage().Kind().Select(kind);
        core->AssessmentPage().Name().SetText("ocena");
        kw::SaveAssessmentRecords();
        kw::LoadAssessmentEarly();
        return a;
    }
    // Formats each row as "register number:assessment number", with "-" for a pupil without an
    // assessment of the kind.
    static std::vector<wxString> Numbers(const std::vector<kw::OverviewRow>& rows) {
        std::vector<wxString> out;
        for (const kw::OverviewRow& r : rows)
            out.push_back(r.registerNumber + ":" + (r.assessment ? r.number : wxString("-")));
        return out;
    }

    kwtest::ScriptedMessages messages;
    kwtest::FakeMetrics metrics;
    std::unique_ptr<kw::Core> core;
};

// Bąk has kind-0 assessments 1 and 3 and a kind-1 assessment 5, so kind 0 shows his 3 and kind 1
// shows his 5. Register numbers sort as numbers, so 10 comes after 2.
TEST_F(ClassOverviewTest, EachPupilWithTheNewestAssessmentOfTheKind) {
    kw::Uczen* bak = Pupil("2", "Bąk");
    Assessment(bak, "1", 0);
    Assessment(bak, "3", 0);
    Assessment(bak, "5", 1);
    Pupil("1", "Adamska");
    kw::Uczen* cichy = Pupil("10", "Cichy");
    kw::Ocena* cichyAssessment = Assessment(cichy, "2", 0);
    // Cichy's behaviour written by hand, then the automatic text changed.
    core->Editor().Behaviour().Mode().SetValue(1);
    core->Editor().Behaviour().RefreshedAt().SetValue(100);
    core->Editor().Behaviour().ChangedAt().SetValue(200);
    kw::SaveAssessmentRecords();
    kw::SelectPupil(bak);
    kw::Ocena* current = kw::OpenClass()->CurrentAssessment();
    // Cleared so that the checks below show that building the overview marks nothing modified.
    kw::ClearModified();

    kw::InstallTextMetrics(&metrics);
    const std::vector<kw::OverviewRow> rows = kw::ClassOverview(*core, 0);
    EXPECT_EQ(Numbers(rows), (std::vector<wxString>{"1:-", "2:3", "10:2"}));
    EXPECT_EQ(rows[1].surname, U("Bąk"));
    // Adamska has no assessment of the kind, which alone makes her row a problem.
    EXPECT_TRUE(rows[0].HasProblems());
    for (const kw::OverviewRow* r : {&rows[1], &rows[2]}) {
        EXPECT_GE(r->front, 0);
        EXPECT_GE(r->assessmentProblems, 0);
        EXPECT_GE(r->gradeSheet, 0);
    }
    EXPECT_GT(rows[1].front, 0) << "the school's data are missing";
    EXPECT_EQ(rows[2].assessment, cichyAssessment);
    EXPECT_TRUE(rows[2].behaviourManual);
    EXPECT_TRUE(rows[2].behaviourStale);
    EXPECT_FALSE(rows[1].behaviourManual);
    EXPECT_FALSE(rows[1].behaviourStale);
    // The periodic kind: only Bąk has one; its documents have no grade sheet.
    const std::vector<kw::OverviewRow> periodic = kw::ClassOverview(*core, 1);
    EXPECT_EQ(Numbers(periodic), (std::vector<wxString>{"1:-", "2:5", "10:-"}));
    EXPECT_EQ(periodic[1].gradeSheet, -1);
    // Looking changes nothing.
    EXPECT_EQ(kw::OpenClass()->CurrentPupil(), bak);
    EXPECT_EQ(kw::OpenClass()->CurrentAssessment(), current);
    EXPECT_FALSE(kw::IsModified());
    // Without text metrics nothing is measured.
    kw::InstallTextMetrics(nullptr);
    const std::vector<kw::OverviewRow> unmeasured = kw::ClassOverview(*core, 0);
    EXPECT_EQ(unmeasured[1].front, -1);
    // Staleness comes from the stored times, so it is still reported when nothing is measured.
    EXPECT_TRUE(unmeasured[2].behaviourStale);
}

}  // namespace
