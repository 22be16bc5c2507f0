// The print preview without its window: the documents of each kind and the one shown, when the
// page is drawn again, which check runs in which mode, and the stored options.

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "print/preview_model.h"
#include "support/core_fixture.h"
#include "support/fake_metrics.h"

namespace {

using kw::U;

// The caption every check message must carry; TakeShown compares each shown message against it.
const char kCaption[] = "Kwerlo 6.1.0.0 - Problem z napisami na wydruku.";

// Fixture over the core fixture. The fake metrics are installed before the model is built so the
// model measures with them, and TearDown destroys the model before it uninstalls the metrics, so
// the model never runs without them.
class PreviewModelTest : public kwtest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        kw::InstallTextMetrics(&metrics);
        // A program-side Select, done before the model exists. A later test shows that such a
        // change does not trigger a render, so each test starts from the same font size with no
        // pending page.
        core->Print().FontSize().Select(1);
        model = std::make_unique<kw::PreviewModel>(*core);
    }
    void TearDown() override {
        model.reset();
        kw::InstallTextMetrics(nullptr);
        CoreTest::TearDown();
    }
    // Selects the assessment kind as a program change. Tests call model->Update() afterwards
    // themselves, because the later test shows that Select alone does not make the model react.
    void Kind(int kind) { core->AssessmentPage().Kind().Select(kind); }
    // The texts of every check message shown so far, joined, and forgotten.
    wxString TakeShown() {
        // Each message is separated by "|" so several checks' texts stay distinguishable. The list
        // is cleared so the next step of a test sees only its own messages.
        wxString all;
        for (const kwtest::ShownMessage& m : messages.shown) {
            EXPECT_EQ(m.caption, U(kCaption));
            all += m.text + "|";
        }
        messages.shown.clear();
        return all;
    }

    kwtest::FakeMetrics metrics;
    std::unique_ptr<kw::PreviewModel> model;
};

TEST_F(PreviewModelTest, TheKindChoosesTheDocumentsAndTheOneShown) {
    // Each case shows document `shown` under kindBefore, then switches to `kind` and expects
    // `expected` to be shown and `offered` to be listed. For example, {0, 2, 1, 5, {5}}: kind 0
    // shows document 2, and after kind 1 only document 5 is offered, so 5 is shown.
    const struct {
        int kindBefore, shown, kind, expected;
        std::vector<int> offered;
    } cases[] = {
        {0, 1, 0, 1, {1, 2, 3}},
        {0, 2, 0, 2, {1, 2, 3}},  // the back stays
        {0, 3, 0, 1, {1, 2, 3}},  // the grade sheet gives way to the front
        {1, 5, 0, 1, {1, 2, 3}},
        {0, 2, 1, 5, {5}},
        {0, 1, 2, 4, {4}},
        {2, 4, 1, 5, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kindBefore << "/" << c.shown << " -> " << c.kind);
        // Updating under the first kind makes `shown` one of its offered documents, which is why
        // ShowDocument must succeed here.
        Kind(c.kindBefore);
        model->Update();
        ASSERT_TRUE(model->ShowDocument(c.shown));
        Kind(c.kind);
        model->Update();
        EXPECT_EQ(model->Document(), c.expected);
        EXPECT_EQ(model->Offered(), c.offered);
        // Offers(d) must agree with the Offered() list for every document number from 1 to 5,
        // including those not offered.
        for (int d = 1; d <= 5; ++d)
            EXPECT_EQ(model->Offers(d),
                      std::find(c.offered.begin(), c.offered.end(), d) != c.offered.end())
                << d;
    }
}

TEST_F(PreviewModelTest, ADocumentTheKindDoesNotOfferIsRefused) {
    model->Update();
    // Messages produced by Update are dropped, so the final emptiness check covers only the
    // refused ShowDocument calls.
    messages.shown.clear();
    // Under the fixture's kind only 1, 2 and 3 are offered, so 0, the other kinds' 4 and 5, and
    // the nonexistent 6 must all return false and leave document 1 shown.
    for (int d : {0, 4, 5, 6}) EXPECT_FALSE(model->ShowDocument(d)) << d;
    EXPECT_EQ(model->Document(), 1);
    EXPECT_TRUE(messages.shown.empty()) << "no check for a refused document";
}

TEST_F(PreviewModelTest, APageIsDrawnOncePerDocumentUntilTheNextUpdate) {
    // TakeRender reports a pending render once and then clears it. The three renders counted at
    // the end come from the first Update, the switch to document 2, and the second Update;
    // re-showing document 2 adds none.
    model->Update();
    EXPECT_TRUE(model->TakeRender());
    EXPECT_FALSE(model->TakeRender());
    ASSERT_TRUE(model->ShowDocument(2));
    EXPECT_TRUE(model->TakeRender());
    ASSERT_TRUE(model->ShowDocument(2));  // pressed again
    EXPECT_FALSE(model->TakeRender());
    model->Update();  // the same document, drawn anew
    EXPECT_TRUE(model->TakeRender());
    EXPECT_EQ(model->Renders(), 3);
}

TEST_F(PreviewModelTest, EachDocumentRunsItsCheckInDisplayModeAfterThePageIsShown) {
    // A word wider than any box: each check tells what only it says.
    behaviour().OwnText().SetText(wxString('w', 500));
    const struct {
        int kind, document;
        const char* told;
    } cases[] = {
        {0, 1, "Brak 'numeru szkoły'"},
        {0, 2, "Za długa ocena z zachowania."},
        {0, 3, "Ocena z zachowania nie mieści się w arkuszu ocen."},
        {2, 4, "nie mieści się w liście."},
        {1, 5, "nie mieści się w raporcie."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        Kind(c.kind);
        model->Update();
        TakeShown();
        // The value 99 stays in place if the listener never fires, so the later comparison with 0
        // also fails when the page is never reported as shown.
        size_t toldWhenShown = 99;
        // The listener records how many messages existed when the page was shown; zero means the
        // check spoke only afterwards.
        model->SetShownListener([&] { toldWhenShown = messages.shown.size(); });
        ASSERT_TRUE(model->ShowDocument(c.document));
        EXPECT_EQ(toldWhenShown, 0u) << "the page is shown before the check tells";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::Ok);
        const wxString told = TakeShown();
        EXPECT_TRUE(told.Contains(U(c.told))) << told;
        // The listener captures toldWhenShown by reference, and that variable dies at the end of
        // this iteration, so the listener is cleared before it could be called with a dangling
        // reference.
        model->SetShownListener({});
    }
}

TEST_F(PreviewModelTest, PrintingAsksAndEachCheckAsksOnce) {
    // `answers` are queued replies to the questions in order, `print` is PrintChecks' expected
    // result, and `asked` is how many questions appear. With {1, 2, 3} and two Yes answers, the
    // front asks once and the back and sheet ask once more; a first No stops after one question.
    const struct {
        std::vector<int> documents;
        std::vector<kw::Answer> answers;
        bool print;
        size_t asked;
    } cases[] = {
        {{2}, {kw::Answer::No}, false, 1},
        {{2}, {kw::Answer::Yes}, true, 1},
        {{1, 2, 3}, {kw::Answer::Yes, kw::Answer::Yes}, true, 2},  // front, then back and sheet
        {{1, 2, 3}, {kw::Answer::No}, false, 1},                   // stops at the first No
        {{2, 3}, {kw::Answer::Yes}, true, 1},
    };
    // Before a PDF is saved the same questions ask whether to save.
    for (bool saving : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.documents.size() << " documents, saving "
                                            << saving);
            messages.shown.clear();
            // Answers are refilled for each case, because the previous case may have left some
            // unused or consumed all of them.
            messages.answers.assign(c.answers.begin(), c.answers.end());
            EXPECT_EQ(model->PrintChecks(c.documents, saving), c.print);
            ASSERT_EQ(messages.shown.size(), c.asked);
            for (const kwtest::ShownMessage& m : messages.shown) {
                EXPECT_EQ(m.buttons, kw::Buttons::YesNoNoDefault);
                // Only the closing question differs between printing and saving; the rest of the
                // message comes from the checks.
                EXPECT_TRUE(m.text.EndsWith(saving ? U("\n\nZAPISAĆ pomimo kłopotów?")
                                                   : U("\n\nDRUKOWAĆ pomimo kłopotów?")))
                    << m.text;
            }
        }
}

TEST_F(PreviewModelTest, TheClassPdfIsNamedByClassKindAndSchoolYear) {
    // The class name is trimmed and "/" becomes "-". An empty name drops the "class - " prefix.
    // The year index maps to years by adding 2010: 15 gives 2025-2026 and 0 gives 2010-2011.
    const struct {
        const char* className;
        int kind, year;
        const char* name;
    } cases[] = {
        {"3a", 0, 15, "3a - Świadectwo-arkusz ocen - 2025-2026.pdf"},
        {"2b", 2, 16, "2b - List do ucznia - 2026-2027.pdf"},
        {" klasa 1/c ", 1, 0, "klasa 1-c - Ocena okresowa + wykres - 2010-2011.pdf"},
        {"", 0, 15, "Świadectwo-arkusz ocen - 2025-2026.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kind(c.kind);
        core->ClassPage().SchoolYear().Select(c.year);
        EXPECT_EQ(model->ClassPdfName(U(c.className)), U(c.name));
    }
}

TEST_F(PreviewModelTest, TheTeachersChangeOfAStoredOptionUpdates) {
    model->Update();
    ASSERT_TRUE(model->ShowDocument(2));
    model->TakeRender();
    // The render and check messages from showing document 2 are consumed, so the steps below see
    // only what the option change causes.
    TakeShown();

    // A teacher's change (UserSelect) redraws the shown document and reruns its check without
    // changing which document is shown.
    core->Print().FontSize().UserSelect(3);  // "12"
    EXPECT_TRUE(model->TakeRender());
    EXPECT_EQ(model->Document(), 2);
    EXPECT_FALSE(TakeShown().empty()) << "the check ran again";

    core->Print().FontSize().Select(0);  // the program's own change
    EXPECT_FALSE(model->TakeRender());
    EXPECT_TRUE(messages.shown.empty());

    // Kind is a program Select and does not update on its own. The user's NoChart toggle then
    // updates the model, which moves to kind 1's only document, 5.
    Kind(1);
    core->Print().NoChart().UserToggle();
    EXPECT_EQ(model->Document(), 5);
    EXPECT_TRUE(model->TakeRender());
}

TEST_F(PreviewModelTest, APupilWithoutAssessmentsHasNoDocument) {
    // A newly added pupil has no assessments. The model then reports kind -1 and document 0,
    // offers nothing, has nothing to render, and refuses documents without showing any check.
    kw::Uczen* other = klasa()->AddPupil();
    kw::SelectPupil(other);
    model->Update();
    EXPECT_EQ(model->Kind(), -1);
    EXPECT_EQ(model->Document(), 0);
    EXPECT_TRUE(model->Offered().empty());
    EXPECT_FALSE(model->TakeRender());
    EXPECT_FALSE(model->ShowDocument(1));
    EXPECT_TRUE(messages.shown.empty());
    kw::SelectPupil(pupil);
    model->Update();
    EXPECT_EQ(model->Document(), 1);
}

TEST_F(PreviewModelTest, TheCalibrationIsTheDefaultTableOfTheClassOption) {
    // ResetCalibration(flag) loads the default table for that class option. SetCalibration
    // replaces the table wholesale, and resetting to the other option discards that change:
    // entries[2].x returns to 40500.
    model->ResetCalibration(true);
    EXPECT_EQ(model->Calibration().entries[3].name, U("(urodzon) y/a"));
    kw::CalibrationTable changed = model->Calibration();
    changed.entries[2].x = 1;
    model->SetCalibration(changed);
    EXPECT_EQ(model->Calibration().entries[2].x, 1);
    model->ResetCalibration(false);
    EXPECT_EQ(model->Calibration().entries[3].name, U("data urodzenia"));
    EXPECT_EQ(model->Calibration().entries[2].x, 40500);
    EXPECT_EQ(model->Calibration().name, U("Domyślne"));
}

}  // namespace
