// The pre-print checks: their messages, what they remember between runs, the common end and the
// space gauges.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/utf8.h"
#include "oc/print_texts.h"
#include "print/text_boxes.h"
#include "print/document_data.h"
#include "app/entity_walks.h"
#include "print/checks.h"
#include "support/core_fixture.h"
#include "support/fake_metrics.h"

namespace {

using kw::U;

// Exercises the pre-print checks through a core fixture with a fake text measurer installed, so
// that a string's width is whatever a test puts in metrics.fixed. Each test fills page fields,
// runs the check for the front or for an assessment kind, and compares the returned message list,
// or the dialogs recorded in messages.shown, with the expected Polish texts. The checks remember
// the values and lengths they have already reported, so the order of calls inside a test matters:
// a repeat call with the same input stays quiet unless force is set. The certificate checks also
// set the space gauges that the tests read back from the editor. kCaption is the caption expected
// on the front's report dialog.
const char kCaption[] = "Kwerlo 6.1.0.0 - Problem z napisami na wydruku.";

// Turns narrow UTF-8 literals into the wxString vector that the checks return, so expected lists
// can be written as plain literals.
std::vector<wxString> List(std::initializer_list<const char*> items) {
    std::vector<wxString> out;
    for (const char* s : items) out.push_back(U(s));
    return out;
}

class CheckTest : public kwtest::CoreTest {
protected:
    // The fake metrics must be installed before any check runs. Font index 1 is the 10-point size
    // that the width figures in later tests assume, such as 500 µm a character.
    void SetUp() override {
        CoreTest::SetUp();
        kw::InstallTextMetrics(&metrics);
        core->Print().FontSize().Select(1);  // 10 points
    }
    void TearDown() override {
        // Uninstalls the fake before the core is torn down, because metrics is a member and is
        // destroyed with the fixture.
        kw::InstallTextMetrics(nullptr);
        CoreTest::TearDown();
    }
    kw::PrePrintChecks& checks() { return core->Checks(); }
    kw::CtrText& ClassText(int id) { return core->ClassPage().Text(id); }
    kw::CtrText& PupilText(int id) { return core->PupilPage().Text(id); }
    // The brace lists pass reportMissing, force and a third flag left false. value() throws
    // std::bad_optional_access when a check returns no result, which happens while loading.
    std::vector<wxString> Front(bool reportMissing, bool force) {
        return checks().FrontMessages({reportMissing, force, false}).value();
    }
    std::vector<wxString> Assessment(int kind, bool reportMissing, bool force) {
        return checks().AssessmentMessages(kind, {reportMissing, force, false}).value();
    }
    // Everything the front needs, within every limit.
    void FillFront() {
        // Ids 103 to 114 are class text fields, set to the short text "1" so that each is present
        // and far under its limit. Choices take a fixed entry, and pupil sex and promotion take
        // index 1.
        for (int id : {103, 104, 105, 106, 107, 108, 109, 110, 113, 114}) ClassText(id).SetText("1");
        for (int id : {101, 111, 112, 115, 116}) core->ClassPage().Choice(id).Select(0);
        for (int id : {203, 204, 205, 206, 207, 209, 212}) PupilText(id).SetText("x");
        core->PupilPage().Choice(208).Select(0);
        core->PupilPage().Sex().Select(1);
        core->PupilPage().Promotion().Select(1);
    }
    // Each copy of "abcd " adds five characters, and the length arithmetic in later tests relies
    // on that.
    static wxString Repeat(const char* word, int times) {
        wxString s;
        for (int i = 0; i < times; ++i) s += U(word);
        return s;
    }

    // Strings with no entry in fixed are measured by the fake's own rule.
    kwtest::FakeMetrics metrics;
};

// In a fresh fixture every field is empty. With reportMissing and force the front lists every gap
// in a fixed order, and the list is compared whole, so any added or reordered message breaks it.
TEST_F(CheckTest, FrontReportsEveryMissingFieldInOrder) {
    const char* hint = " - wpisz (kreska) jeśli ma być kreska, (puste) jeśli pole ma zostać puste\n";
    const std::vector<wxString> common = {
        U("Brak 'numeru szkoły'") + U(hint),
        U("Brak 'nazwy szkoły 1'") + U(hint),
        U("Brak 'nazwy szkoły 2'") + U(hint),
        U("Brak 'Szkoła imienia 1'") + U(hint),
        U("Brak 'Szkoła imienia 2'") + U(hint),
        U("Brak adresu (miejscowości) szkoły.\n"),
        U("Brak adresu (województwa) szkoły.\n"),
        U("Brak adresu (miejscowości) dokumentu.\n"),
        U("Brak roku szkolnego.\n"),
        U("Brak dnia rady.\n"),
        U("Brak miesiąca rady.\n"),
        U("Brak roku rady.\n"),
        U("Brak dnia dokumentu.\n"),
        U("Brak miesiąca dokumentu.\n"),
        U("Brak roku dokumentu.\n"),
        U("Brak imienia.\n"),
        U("Brak nazwiska.\n"),
    };
    // A class file can hold a pupil whose sex and promotion were never chosen: printed so, the
    // certificate would say "she" and "promoted".
    const std::vector<wxString> tail = List({"Brak dnia urodzenia.\n", "Brak miesiąca urodzenia.\n",
                                             "Brak roku urodzenia.\n", "Brak numeru w dzienniku.\n",
                                             "Nie wybrano płci ucznia.\n",
                                             "Nie wybrano promocji ucznia.\n"});
    // The birth-voivodeship message, when it is asked for, sits between common and tail.
    std::vector<wxString> expected = common;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Front(true, true), expected);

    // The class prints MEN-I/45/1: the voivodeship of birth is asked for too.
    core->ClassPage().SheetOption().SetOn(true);
    // With the sheet option on, the voivodeship-of-birth message comes after the surname and
    // before the birth date.
    expected = common;
    expected.push_back(U("Brak województwa urodzenia ucznia.\n"));
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Front(true, true), expected);

    // Without "report missing" none of them.
    EXPECT_TRUE(Front(false, true).empty());
    // The sheet option is still on here, so FillFront must also fill the birth voivodeship (pupil
    // field 206) for the list to come out empty.
    FillFront();
    EXPECT_TRUE(Front(true, true).empty());
}

// Length messages do not depend on reportMissing. A too-long school name is told only when its
// value differs from the one last remembered, or when force is set.
TEST_F(CheckTest, FrontTellsATooLongValueOnceUntilItChanges) {
    FillFront();
    // Both long values measure 200000, above the 138000 allowed for field 104. "short" has no
    // fixed width and stays under the limit.
    metrics.fixed[U("long A")] = 200000;
    metrics.fixed[U("long B")] = 200000;
    const char* message = "'Nazwa szkoły 1' jest za długa.\n";
    // Each told flag is the expected result right after that value is set. The steps run in order,
    // and each depends on what the earlier steps left remembered.
    const struct {
        const char* value;
        bool force;
        bool told;
    } steps[] = {
        {"long A", false, true},   // new
        {"long A", false, false},  // told already
        {"long B", false, true},   // another value
        {"long B", true, true},    // forced
        {"short", false, false},   // within the limit: remembered
        {"long B", false, true},   // differs from the remembered value again
    };
    // SCOPED_TRACE labels a failure with the value of the failing step.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.value);
        ClassText(104).SetText(U(s.value));
        EXPECT_EQ(Front(false, s.force), s.told ? List({message}) : std::vector<wxString>{});
    }
}

// A width equal to the limit passes, and one unit more is told, for every printed front field.
TEST_F(CheckTest, FrontLimitsAreInclusive) {
    FillFront();
    const struct {
        int id;  // a class field; 0: the pupil's surname (the name is measured with it)
        int limit;
        const char* message;
    } fields[] = {
        {104, 138000, "'Nazwa szkoły 1' jest za długa.\n"},
        {105, 138000, "'Nazwa szkoły 2' jest za długa.\n"},
        {103, 20000, "Numer szkoły jest za długi.\n"},
        {106, 98000, "Tekst w polu: 'Szkoła imienia' jest za długi.\n"},
        {107, 138000, "'Szkoła imienia 2' jest za długa.\n"},
        {108, 58000, "Adres szkoły (miejscowość) jest za długi.\n"},
        {109, 58000, "Adres szkoły (województwo) jest za długi.\n"},
        {113, 58000, "Adres dokumentu (miejscowość) jest za długi.\n"},
        {0, 138000, "Imię i nazwisko są za długie.\n"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.message);
        // Id 0 picks surname field 204, which is measured together with first name 203 and a
        // space. The fixed width is therefore keyed on the joined string: with FillFront's "x",
        // the key is "x at limit".
        kw::CtrText& field = f.id ? ClassText(f.id) : PupilText(204);
        const wxString measured = [&](const wxString& v) {
            return f.id ? v : PupilText(203).Text() + " " + v;
        }("at limit");
        metrics.fixed[measured] = f.limit;
        field.SetText("at limit");
        // Force makes each round tell afresh, whatever the earlier rounds remembered.
        EXPECT_TRUE(Front(false, true).empty());
        metrics.fixed[measured] = f.limit + 1;
        EXPECT_EQ(Front(false, true), List({f.message}));
        // Shortens the field again so that each round expects only its own message.
        field.SetText("x");
    }
}

// The birth voivodeship is checked only with the sheet option on. Without it, only the place of
// birth (205) is told. With it, digits and length messages for the voivodeship come first.
TEST_F(CheckTest, FrontBirthVoivodeshipOnlyWithTheSheetOption) {
    FillFront();
    PupilText(206).SetText("12 opolskie");
    PupilText(205).SetText("Wola");
    // 58001 is one above the 58000 that the school-address place fields allow.
    metrics.fixed[U("Wola")] = 58001;
    metrics.fixed[U("12 opolskie")] = 58001;
    EXPECT_EQ(Front(false, true), List({"Nazwa miejscowości urodzenia jest za długa.\n"}));
    core->ClassPage().SheetOption().SetOn(true);
    EXPECT_EQ(Front(false, true),
              List({"Województwo urodzenia ucznia ma cyfry zamiast liter.\n",
                    "Województwo urodzenia ucznia jest za długie.\n",
                    "Nazwa miejscowości urodzenia jest za długa.\n"}));
}

// While a LoadingGuard lives, the checks return no result and show nothing; force overrides this.
TEST_F(CheckTest, ChecksWaitWhileLoadingUnlessForced) {
    kw::LoadingGuard loading;
    EXPECT_FALSE(checks().FrontMessages({true, false, false}).has_value());
    // FrontCheck returning false means printing does not go ahead during loading.
    EXPECT_FALSE(checks().FrontCheck({true, false, false}));
    EXPECT_FALSE(checks().AssessmentMessages(0, {true, false, false}).has_value());
    // messages is the fixture's dialog recorder; empty means nothing was shown.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(checks().FrontMessages({true, true, false}).has_value());
}

// The combined message must appear exactly once with the sheet option on and never with it off, so
// it follows the option and is never doubled.
TEST_F(CheckTest, AdditionalAndOtherClassesThatTogetherOverfillTheFormsFieldAreTold) {
    // Two lines each (a line holds 260 characters here): four lines, where table A's field has
    // room for three and table B's for four.
    wxString twoLines;
    // 100 copies of "xx " make 300 characters, which is two lines at 260 a line.
    for (int i = 0; i < 100; ++i) twoLines += "xx ";
    core->Editor().Additional().Field().SetText(twoLines);
    core->Editor().Other().Field().SetText(twoLines);
    const wxString told = U("Dodatkowe zajęcia edukacyjne i inne zajęcia razem nie zmieszczą się na "
                            "druku świadectwa.\n");
    // The call is forced and without reportMissing, and only the combined message is counted,
    // whatever per-box messages also appear.
    auto count = [&] {
        const auto m = Assessment(0, false, true);
        return std::count(m.begin(), m.end(), told);
    };
    core->ClassPage().SheetOption().SetOn(true);
    EXPECT_EQ(count(), 1);
    core->ClassPage().SheetOption().SetOn(false);
    EXPECT_EQ(count(), 0);
}

TEST_F(CheckTest, CommonEndInformsOrAsksWhetherToPrint) {
    // Nothing to tell: true, no message.
    EXPECT_TRUE(kw::PrePrintChecks::CommonEnd({}, true));
    EXPECT_TRUE(messages.shown.empty());

    // On the empty fixture FrontCheck shows one OK box with all messages joined, and returns
    // false, so printing stops.
    EXPECT_FALSE(checks().FrontCheck({true, true, false}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U(kCaption));
    EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::Ok);
    EXPECT_TRUE(messages.shown[0].text.StartsWith(U("Brak 'numeru szkoły'")));
    EXPECT_TRUE(messages.shown[0].text.EndsWith(U("Nie wybrano promocji ucznia.\n")));

    // For each answer, the front has nothing to report with reportMissing off and asks nothing.
    // The certificate check with reportMissing finds gaps, asks Yes/No with No as default, and
    // returns true only for Yes.
    for (kw::Answer answer : {kw::Answer::Yes, kw::Answer::No}) {
        messages.shown.clear();
        // answers queues the recorder's reply to the next question, so it is refilled before each
        // check.
        messages.answers = {answer};
        // Nothing to report without "report missing": printing goes on without a question.
        EXPECT_TRUE(checks().FrontCheck({false, true, true}));
        ASSERT_EQ(messages.shown.size(), 0u);
        messages.answers = {answer};
        EXPECT_EQ(checks().CertificateCheck({true, true, true}), answer == kw::Answer::Yes);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNoNoDefault);
        // The question follows the joined messages after two empty lines.
        EXPECT_TRUE(messages.shown[0].text.EndsWith(U("zostać puste\n\n\nDRUKOWAĆ pomimo kłopotów?")));
    }
}

TEST_F(CheckTest, CertificateReportsMissingTextsAreasAndMarks) {
    const char* choiceHint =
        " - wybierz (kreska) jeśli ma być kreska, (puste) jeśli pole ma zostać puste\n";
    // An empty kind-0 assessment gives four messages: behaviour, all education areas as one, then
    // religion and ethics with the choice hint.
    EXPECT_EQ(Assessment(0, true, true),
              (std::vector<wxString>{U("Brak oceny z zachowania.\n"),
                                     U("Brak oceny z zajęć edukacyjnych.\n"),
                                     U("Brak oceny z religii") + U(choiceHint),
                                     U("Brak oceny z etyki") + U(choiceHint)}));
    // One area written, the others missing, in the order of the messages.
    editor().Education().Area(2).OwnText().SetText("Czyta dobrze.");
    // Any chosen entry clears the religion and ethics messages. Writing area 2 turns the single
    // education message into one per unwritten area, with area 2's own absent.
    editor().Marks().Religion().Select(0);
    editor().Marks().Ethics().Select(2);
    behaviour().OwnText().SetText("Jest grzeczna.");
    EXPECT_EQ(Assessment(0, true, true),
              List({"Brak oceny z mówienia.\n", "Brak oceny ze słuchania.\n",
                    "Brak oceny z pisania.\n", "Brak oceny z matematyki.\n",
                    "Brak oceny z języka obcego.\n",
                    "Brak oceny z zajęć społeczno-przyrodniczych.\n",
                    "Brak oceny z informatyki.\n",
                    "Brak oceny z zajęć artystyczno-technicznych.\n",
                    "Brak oceny z zajęć ruchowych.\n"}));
    // The letter and the report ask neither for the foreign language nor for computing.
    EXPECT_EQ(Assessment(2, true, true),
              List({"Brak oceny z mówienia.\n", "Brak oceny ze słuchania.\n",
                    "Brak oceny z pisania.\n", "Brak oceny z matematyki.\n",
                    "Brak oceny z zajęć społeczno-przyrodniczych.\n",
                    "Brak oceny z zajęć artystyczno-technicznych.\n",
                    "Brak oceny z zajęć ruchowych.\n"}));
    // Without reportMissing, no missing-mark message is told.
    EXPECT_TRUE(Assessment(0, false, true).empty());
}

TEST_F(CheckTest, CertificateTellsFullBoxesAndSetsTheGauges) {
    // 10-point narrow text: 500 µm a character, 260 to a line of the certificate.
    behaviour().OwnText().SetText(Repeat("abcd ", 150));  // 750 characters: three lines
    // 750 characters take three lines and fit, so nothing is told and the behaviour gauge reads
    // between 30 and 50, not red.
    EXPECT_TRUE(Assessment(0, false, false).empty());
    const kw::SpaceGauges& g = editor().Gauges();
    EXPECT_GT(g.behaviour, 30);
    EXPECT_LT(g.behaviour, 50);
    EXPECT_FALSE(kw::GaugeRed(g.behaviour));

    // grow is a character count above the box's capacity: behaviour's 2000 gives 400 copies of
    // "abcd ". Boxes with a gauge remember the told length and stay quiet for the same text; the
    // others repeat their two messages on every unforced call.
    const struct {
        const char* what;
        std::function<void(const wxString&)> set;
        int grow;  // characters that overfill the box
        const char* message;
        const int* gauge;
        bool remembers;  // told again only when it grows
    } boxes[] = {
        {"behaviour", [&](const wxString& t) { behaviour().OwnText().SetText(t); }, 2000,
         "Za długa ocena z zachowania.\n", &g.behaviour, true},
        {"education", [&](const wxString& t) { editor().Education().Area(0).OwnText().SetText(t); },
         3200, "Za długa ocena z zajęć edukacyjnych.\n", &g.education, true},
        {"achievements", [&](const wxString& t) { editor().Achievements().Field().SetText(t); },
         1200, "Za długi tekst szczególnych osiągnięć\n", &g.achievements, true},
        {"additional", [&](const wxString& t) { editor().Additional().Field().SetText(t); }, 900,
         "Za długi tekst dodatkowych zajęć edukacyjnych\n", nullptr, false},
        {"other", [&](const wxString& t) { editor().Other().Field().SetText(t); }, 900,
         "Za długi tekst Innych zajęć\n", nullptr, false},
        {"individual", [&](const wxString& t) { editor().Individual().Field().SetText(t); }, 900,
         "Za długi tekst indywidualnego programu nauki\n", nullptr, false},
    };
    // These texts fit at no size: each message says so.
    const char* none = "Tekst nie zmieści się przy żadnej wielkości czcionki (9 - 13).\n";
    // Each box is emptied at the end of its round, so every box is measured alone.
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        b.set(Repeat("abcd ", b.grow / 5));
        // Unforced, this is the first telling, so the box's message comes with the "fits at no
        // size" line.
        EXPECT_EQ(Assessment(0, false, false), List({b.message, none}));
        // Only the three remembering boxes have a gauge, and it turns red when the box is
        // overfull.
        if (b.gauge) {
            EXPECT_TRUE(kw::GaugeRed(*b.gauge));
        }
        // The same text again: told again only by the boxes that do not remember.
        EXPECT_EQ(Assessment(0, false, false).size(), b.remembers ? 0u : 2u);
        EXPECT_EQ(Assessment(0, false, true), List({b.message, none}));  // forced
        // One more copy adds five characters. Growth re-tells even a remembering box.
        b.set(Repeat("abcd ", b.grow / 5 + 1));                           // grown
        EXPECT_EQ(Assessment(0, false, false), List({b.message, none}));
        b.set("");
    }
    // The certificate checks here leave letterReport at 0.
    EXPECT_EQ(g.letterReport, 0);
}

// For the letter (kind 2) and the report (kind 1), the three texts are measured together against
// one page, not per box.
TEST_F(CheckTest, LetterAndReportMeasureTheCombinedText) {
    // Letter: 14 pt, 700 µm a character, 235 to a line, 41 lines; report: 10 pt, 350 to a line,
    // 37 lines.
    const struct {
        int kind;
        int characters;
        const char* message;
    } cases[] = {
        {2, 10000, "Łączna długość ocen zachowania, zajęć edukacyjnych i osiągnięć nie mieści się "
                   "w liście.\n"},
        {1, 13500, "Łączna długość ocen zachowania, zajęć edukacyjnych i osiągnięć nie mieści się "
                   "w raporcie.\n"},
    };
    const kw::SpaceGauges& g = editor().Gauges();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        core->AssessmentPage().Kind().Select(c.kind);
        // Each text gets characters/15 copies, so the three hold about characters in all. For the
        // letter, 10000 is over 235 × 41 = 9635; for the report, 13500 is over 350 × 37 = 12950.
        behaviour().OwnText().SetText(Repeat("abcd ", c.characters / 15));
        editor().Education().Area(0).OwnText().SetText(Repeat("abcd ", c.characters / 15));
        editor().Achievements().Field().SetText(Repeat("abcd ", c.characters / 15));
        // On overflow only the combined message is told, letterReport is 100 and the per-box
        // gauges are cleared to 0.
        EXPECT_EQ(Assessment(c.kind, false, false), List({c.message}));
        EXPECT_EQ(g.letterReport, 100);
        EXPECT_EQ(g.behaviour + g.education + g.achievements, 0);
        // The same text is not told again because it did not grow.
        EXPECT_TRUE(Assessment(c.kind, false, false).empty());  // no growth
        // Dropping achievements leaves two thirds: for the letter, 6660 of 9635, roughly 69
        // percent, which is under 100 and over 50 even with line wrapping.
        editor().Achievements().Field().SetText("");
        EXPECT_TRUE(Assessment(c.kind, false, false).empty());
        EXPECT_LT(g.letterReport, 100);
        EXPECT_GT(g.letterReport, 50);
        // Empties the texts so that the next kind starts from nothing.
        behaviour().OwnText().SetText("");
        editor().Education().Area(0).OwnText().SetText("");
    }
}

// Texts that just fit at 13, 12 ... 9 points, and one that fits at none: the message names the
// largest size that would do; with "Zmniejszaj czcionkę, gdy tekst się nie mieści" the back is
// measured and drawn at that size, and the gauge shows that size's fill.
TEST_F(CheckTest, AnOverfullTextNamesTheSizeAtWhichItFitsAndTheBackShrinksToIt) {
    // 13 is the largest size, so shrinking can try every smaller one.
    core->Print().FontSize().Select(4);  // 13 points
    kw::TextFitter fitter(metrics);
    kw::CtrText& own = editor().Education().Area(0).OwnText();
    auto education = [&] { return kw::CurrentPrintTexts(editor()).education; };
    // Measures the current education text in the certificate's education box at the given size.
    // Under 100 percent counts as fitting.
    auto fitsAt = [&](int size) {
        return kw::CertificatePercent(fitter, size, kw::kEducationBox, education()).percent < 100;
    };
    const std::vector<wxString> tooLong = {U("Za długa ocena z zajęć edukacyjnych.\n")};
    for (int size : {13, 12, 11, 10, 9}) {
        SCOPED_TRACE(size);
        // The longest text that fits at this size: one word more does not.
        int words = 1;
        own.SetText(Repeat("abcd ", words));
        while (fitsAt(size)) own.SetText(Repeat("abcd ", ++words));
        own.SetText(Repeat("abcd ", --words));
        ASSERT_TRUE(fitsAt(size));
        // Below 13, the same text must fail one point larger, so size is the largest that works.
        if (size < 13) {
            ASSERT_FALSE(fitsAt(size + 1)) << "just fitting";
        }

        // With shrinking off, the message names size, except at 13 where the text fits the chosen
        // size and nothing is told. Either way the back stays at the chosen 13.
        core->Print().ShrinkToFit().SetOn(false);
        std::vector<wxString> told = tooLong;
        told.push_back(wxString::Format(U("Tekst zmieści się przy czcionce %d.\n"), size));
        EXPECT_EQ(Assessment(0, false, true), size == 13 ? std::vector<wxString>{} : told);
        EXPECT_EQ(kw::CurrentBackData(*core).fontSize, 13) << "the chosen size";

        // With shrinking on, nothing is told, the back uses size, and the gauge shows the fill at
        // that size, which is under 100.
        core->Print().ShrinkToFit().SetOn(true);
        EXPECT_EQ(Assessment(0, false, true), std::vector<wxString>{});
        EXPECT_EQ(kw::CurrentBackData(*core).fontSize, size);
        EXPECT_EQ(editor().Gauges().education,
                  kw::CertificatePercent(fitter, size, kw::kEducationBox, education()).percent);
        EXPECT_FALSE(kw::GaugeRed(editor().Gauges().education));
    }
    // Never above the chosen size, and at the chosen size when no size helps.
    core->Print().FontSize().Select(1);  // 10
    // The last loop text fits only at 9, so with 10 chosen the back shrinks to 9.
    EXPECT_EQ(kw::CurrentBackData(*core).fontSize, 9);
    // 200 characters fit at 10, and the size never rises above the chosen one.
    own.SetText(Repeat("abcd ", 40));
    EXPECT_EQ(kw::CurrentBackData(*core).fontSize, 10);
    // 2000 copies fit at no size: the back keeps the chosen 10, both messages are told and the
    // gauge is red.
    own.SetText(Repeat("abcd ", 2000));
    EXPECT_EQ(kw::CurrentBackData(*core).fontSize, 10);
    std::vector<wxString> told = tooLong;
    told.push_back(U("Tekst nie zmieści się przy żadnej wielkości czcionki (9 - 13).\n"));
    EXPECT_EQ(Assessment(0, false, true), told);
    EXPECT_TRUE(kw::GaugeRed(editor().Gauges().education));
}

// The option is ticked for a new class and for a class saved before it existed; a class keeps
// it unticked once the teacher unticked it.
TEST_F(CheckTest, ShrinkingIsOnUnlessTheClassTurnedItOff) {
    kw::CtrCheck& shrink = core->Print().ShrinkToFit();
    // 1002 is also the key under which the class record stores the option, as the Get_num call
    // below reads it.
    EXPECT_EQ(shrink.Id(), 1002);
    EXPECT_EQ(shrink.Caption(), U("Zmniejszaj czcionkę, gdy tekst się nie mieści"));
    // Resetting the class fields ticks the option.
    core->ResetClassFields();
    EXPECT_TRUE(shrink.IsOn()) << "a new class";
    shrink.SetOn(false);
    // Saving, re-ticking and loading proves that the unticked state is stored and restored.
    kw::SaveClassRecords();
    shrink.SetOn(true);
    kw::LoadClassRecords();
    EXPECT_FALSE(shrink.IsOn()) << "unticked and saved";
    // After clearing, the record has no 1002 entry, as asserted, and loading then ticks the
    // option.
    klasa()->Clear();  // a class written before the option: no record of it
    int32_t v = 0;
    ASSERT_FALSE(klasa()->Get_num(1002, 0, v));
    kw::LoadClassRecords();
    EXPECT_TRUE(shrink.IsOn());
}

TEST_F(CheckTest, AClassWithoutACertificateFontSizeIsToldOnceAndGetsTen) {
    // Selection -1 is no font size. The first certificate check shows one information box, selects
    // index 1 (10 points) and leaves the class unmodified. The second finds a size set and shows
    // nothing.
    core->Print().FontSize().Select(-1);
    checks().CertificateCheck({false, false, false});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U("Informacja"));
    EXPECT_TRUE(messages.shown[0].text.StartsWith(
        U("Oceny nowo utworzone oraz odczytane ze starszej wersji programu nie mają ustawionej")));
    EXPECT_TRUE(messages.shown[0].text.EndsWith(
        U("Wielkość czcionki została teraz ustawiona domyślnie na 10 punktów")));
    EXPECT_EQ(core->Print().FontSize().Selection(), 1);
    EXPECT_FALSE(kw::IsModified());
    checks().CertificateCheck({false, false, false});
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(CheckTest, EditsRunTheSpaceCheckAndTheQuietFrontCheck) {
    // An edit of an assessment text: the gauges follow, a box that overflows is told.
    behaviour().OwnText().UserSetText(Repeat("abcd ", 150));
    EXPECT_GT(editor().Gauges().behaviour, 30);
    EXPECT_TRUE(messages.shown.empty());
    // 400 copies (2000 characters) fill the gauge to 100 and show one box with both lines joined.
    behaviour().OwnText().UserSetText(Repeat("abcd ", 400));
    EXPECT_EQ(editor().Gauges().behaviour, 100);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("Za długa ocena z zachowania.\nTekst nie zmieści się przy "
                                        "żadnej wielkości czcionki (9 - 13).\n"));

    // An edit of a printed field of the wizard: a too-long value is told once.
    messages.shown.clear();
    // 140000 is above field 104's 138000, so the edit tells the length message. The empty pupil
    // fields are not reported by this check, and the later short edit of 105 must add no box.
    metrics.fixed[U("bardzo długa nazwa")] = 140000;
    ClassText(104).UserSetText(U("bardzo długa nazwa"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("'Nazwa szkoły 1' jest za długa.\n"));
    ClassText(105).UserSetText(U("druga"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(CheckTest, WithoutMetricsEditsOnlyComposeTheTexts) {
    // With no metrics installed an edit measures nothing: the gauge stays 0 and no box appears,
    // even for an overflowing text.
    kw::InstallTextMetrics(nullptr);
    behaviour().OwnText().UserSetText(Repeat("abcd ", 400));
    EXPECT_EQ(editor().Gauges().behaviour, 0);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
