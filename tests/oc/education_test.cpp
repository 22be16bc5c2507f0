/*
 * Tests the education page. Each of its ten areas composes sentences from its ticked catalogue
 * controls and its own text, and the page joins them into print and preview texts, scores areas
 * for the chart, and can switch to a manual text with typed points. EducationTest has one-letter
 * accessors that find a control by catalogue id inside an area. Its Finished composes one area's
 * catalogue text alone with the join, render and respace steps. AreaTexts runs tables of AreaCase
 * rows, each starting from cleared controls and its own context. SetContext(grade, boy, kind) uses
 * kind 0 for text without paragraph marks, 1 for text with them and 2 for the second person.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "base/utf8.h"
#include "controls/composer.h"
#include "controls/token.h"
#include "support/core_fixture.h"

namespace {

using kw::U;

// Fixture over the core test setup. Context and ticks persist within one test until a test changes
// or clears them.
class EducationTest : public kwtest::CoreTest {
public:
    kw::EducationPage& education() { return editor().Education(); }
    kw::EducationArea& area(int i) { return education().Area(i); }
    // R, G, C, B and H find, by catalogue id within one area's controls, a radio group, a check
    // group, a check box, a radio button and a choice.
    kw::CtrRadioGroup& R(int area, int id) { return this->area(area).Controls().Radio(id); }
    kw::CtrCheckGroup& G(int area, int id) { return this->area(area).Controls().Checks(id); }
    kw::CtrCheck& C(int area, int id) { return this->area(area).Controls().Check(id); }
    kw::CtrRadio& B(int area, int id) { return this->area(area).Controls().RadioButton(id); }
    kw::CtrChoice& H(int area, int id) { return this->area(area).Controls().Choice(id); }

    // The finished text of one area alone.
    wxString Finished(int i) {
        // Only the catalogue text is used, so own texts and paragraph marks stay out. Conjunctions
        // are joined with mode -1 on the raw text before Plain removes the marks, and Respace runs
        // last on the rendered words.
        wxString t = area(i).CatalogueText();
        kw::JoinConjunctions(t, -1);
        t = kw::TheToken().Plain(t);
        kw::Respace(t);
        return t;
    }
};

// Indices of Area(i) in page order. AreaPoints and ChartArea take a separate chart index that has
// no entry for kLanguage or kComputing. Reading is index 2 in both orders, but maths is chart 4
// while kMaths is 5, and movement is chart 7 while kMovement is 9.
enum Area { kSpeaking, kListening, kReading, kWriting, kLanguage, kMaths, kSocial, kComputing, kArts, kMovement };

TEST_F(EducationTest, WorkedExample) {
    // In kind 1 the print text has a paragraph mark before each area, while the preview shows the
    // same sentences without marks.
    SetContext(1, false, 1);
    R(kSpeaking, 13101).Select(0);
    R(kSpeaking, 13103).Select(0);
    R(kReading, 15100).Select(0);
    EXPECT_EQ(education().EducationPrintText(),
              U("(akapit) Wypowiada się spontanicznie i poprawnie pod względem gramatycznym. "
                "(akapit) Zna litery i poprawnie je odczytuje."));
    EXPECT_EQ(education().PreviewText(),
              U("Wypowiada się spontanicznie i poprawnie pod względem gramatycznym. Zna litery i "
                "poprawnie je odczytuje."));
    // Only the two areas with ticks report text.
    for (int i = 0; i < kw::kAreaCount; ++i)
        EXPECT_EQ(education().AreaHasText(i), i == kSpeaking || i == kReading) << i;
    // Changing only the context recomposes the same ticks: kind 2 puts the verbs in the second
    // person, and kind 0 drops the marks.
    SetContext(1, false, 2);
    EXPECT_EQ(education().EducationPrintText(),
              U("(akapit) Wypowiadasz się spontanicznie i poprawnie pod względem gramatycznym. "
                "(akapit) Znasz litery i poprawnie je odczytujesz."));
    SetContext(1, false, 0);
    EXPECT_EQ(education().EducationPrintText(),
              U("Wypowiada się spontanicznie i poprawnie pod względem gramatycznym. Zna litery i "
                "poprawnie je odczytuje."));
}

TEST_F(EducationTest, ReadingPointsExample) {
    // Three reading radio options and three bits of 15205 give reading's chart points of 81.
    // Speaking, with nothing ticked, stays at 0.
    SetContext(1, true, 1);
    R(kReading, 15100).Select(0);
    R(kReading, 15103).Select(0);
    R(kReading, 15105).Select(1);
    G(kReading, 15205).SetBits(0b111);
    EXPECT_EQ(education().AreaPoints(2), 81);
    EXPECT_EQ(education().AreaPoints(0), 0);
}

// With nothing ticked the print text is empty, no area reports text and every chart area scores 0.
TEST_F(EducationTest, NothingTickedGivesNothing) {
    EXPECT_EQ(education().EducationPrintText(), U(""));
    for (int i = 0; i < kw::kAreaCount; ++i) EXPECT_FALSE(education().AreaHasText(i));
    for (int i = 0; i < kw::kChartAreas; ++i) EXPECT_EQ(education().AreaPoints(i), 0);
}

TEST_F(EducationTest, OwnTextsBelongToTheirArea) {
    SetContext(0, true, 1);
    // A typed own text records the fixture's now as the page's change time. It is printed with its
    // area's paragraph mark, and the (+) mark is dropped.
    area(kMaths).OwnText().UserSetText(U("Liczy w pamięci(+)."));
    EXPECT_EQ(education().Modes().ChangedAt().Value(), now);
    EXPECT_EQ(education().EducationPrintText(), U("(akapit) Liczy w pamięci."));
    EXPECT_TRUE(education().AreaHasText(kMaths));
    // AreaPoints(4) is maths on the chart.
    EXPECT_EQ(education().AreaPoints(4), 0) << "the own text never counts";
    // On the certificate an own text without a full stop stands apart from the next area.
    SetContext(0, true, 0);
    // Without a full stop, the own text is followed after one space by the social area's sentence,
    // with no stop added.
    area(kMaths).OwnText().SetText(U("Liczy w pamięci"));
    R(kSocial, 18100).Select(0);
    EXPECT_EQ(education().EducationPrintText(),
              U("Liczy w pamięci Bardzo dobrze orientuje się w środowisku społeczno-przyrodniczym."));
}

// The comma before a participle is the catalogues' own: what the teacher types keeps its
// words, and its numbers keep their points and commas.
TEST_F(EducationTest, TypedTextsKeepTheirParticiplesAndNumbers) {
    // Option 1 of 16104 brings the catalogue's comma before its participle. The own text's
    // participle gets none, and "4,5" and "12.05.2018..." pass through unchanged.
    SetContext(1, true, 0);
    R(kWriting, 16104).Select(1);
    area(kWriting).OwnText().SetText(U("Pisze stosując zasady. Średnia 4,5 z dnia 12.05.2018..."));
    EXPECT_EQ(education().EducationPrintText(),
              U("Odwzorowuje tekst, popełniając czasami błędy. Pisze stosując zasady. Średnia "
                "4,5 z dnia 12.05.2018..."));
    // The manual text is set before the switch, so the switch keeps it instead of copying the
    // automatic text. Respacing adds a space after the comma that follows a word and after "!",
    // but none inside "3,5" or "12:30".
    education().ManualText().SetText(U("Liczy popełniając błędy,3,5 i 12:30!Brawo"));
    education().SwitchToManual();
    EXPECT_EQ(education().EducationPrintText(), U("Liczy popełniając błędy, 3,5 i 12:30! Brawo"));
}

TEST_F(EducationTest, ManualModeScoresAndStaleness) {
    // Two user selections, in speaking and movement, give both of those chart areas points to
    // check.
    SetContext(0, false, 1);
    R(kSpeaking, 13101).UserSelect(0);
    R(kMovement, 20100).UserSelect(0);
    // An empty manual text starts as the automatic text with its points: nothing is stale.
    education().SwitchToManual();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(education().StaleLabelShown());
    // The copied manual text keeps the paragraph marks of the automatic print text.
    EXPECT_EQ(education().ManualText().Text(),
              U("(akapit) Wypowiada się spontanicznie. (akapit) Wykazuje bardzo dobry poziom "
                "sprawności ruchowej."));
    // Chart 0 is speaking and chart 7 is movement. In manual mode they show the automatic points
    // until a value is typed.
    EXPECT_EQ(education().AreaPoints(0), 80);
    EXPECT_EQ(education().AreaPoints(7), 90);
    // A value typed for chart 0 replaces speaking's points.
    education().ManualPoints(0).UserSetValue(33);
    EXPECT_EQ(education().AreaPoints(0), 33) << "typed values win in manual mode";

    // The (-) mark is dropped from the print text, leaving one space between the words around it.
    education().ManualText().UserSetText(U("Tekst ręczny (-) z akapitem."));
    EXPECT_EQ(education().EducationPrintText(), U("Tekst ręczny z akapitem."));
    education().ApplyEducationMode();
    EXPECT_TRUE(messages.shown.empty()) << "typing never makes it stale";

    // A user change of sex alters the automatic text. Applying the mode now shows one warning and
    // the stale label.
    core->PupilPage().Sex().UserSelect(1);  // the wizard's change of sex
    education().ApplyEducationMode();
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the opening 57 characters of the warning are compared.
    EXPECT_EQ(messages.shown[0].text.Left(57),
              U("Tekst oceny ręcznej z zajęć edukacyjnych jest nieaktualny"));
    EXPECT_TRUE(education().StaleLabelShown());
    // Shown again for the same change: the label stays, the warning is not repeated.
    education().ApplyEducationMode();
    // Applying again for the same change keeps the label and adds no second message.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(education().StaleLabelShown());

    // Switching modes keeps the teacher's text.
    education().SwitchToAutomatic();
    // Back in automatic mode the automatic 80 applies again, not the typed 33.
    EXPECT_EQ(education().AreaPoints(0), 80);
    // Returning to manual keeps the text typed earlier and shows no new warning.
    education().SwitchToManual();
    EXPECT_EQ(education().ManualText().Text(), U("Tekst ręczny (-) z akapitem."));
    EXPECT_EQ(messages.shown.size(), 1u);

    // Refreshing replaces the manual text with the current automatic text, clears the label and
    // restores the automatic points.
    education().RefreshEducationManual();
    EXPECT_FALSE(education().StaleLabelShown());
    EXPECT_EQ(education().ManualText().Text(),
              U("(akapit) Wypowiada się spontanicznie. (akapit) Wykazuje bardzo dobry poziom "
                "sprawności ruchowej."));
    EXPECT_EQ(education().AreaPoints(0), 80);
}

TEST_F(EducationTest, LanguageAndComputingNeverChangeTheChart) {
    // Language and computing compose text, and computing has its own score of 80. Neither has a
    // chart index, so every chart area stays at 0.
    SetContext(0, false, 2);
    R(kLanguage, 25101).Select(0);
    R(kComputing, 26202).Select(0);
    R(kComputing, 26204).Select(1);
    EXPECT_EQ(Finished(kComputing),
              U("Potrafisz zalogować się do poczty w celu odbioru i wysłania nowej wiadomości. "
                "Wyszukujesz strony internetowe za pomocą słów kluczowych z pomocą nauczyciela."));
    EXPECT_EQ(area(kComputing).Score(), 80);
    for (int i = 0; i < kw::kChartAreas; ++i) EXPECT_EQ(education().AreaPoints(i), 0);
    // The print text is composed before AreaHasText is read, as in the other tests that read it.
    education().EducationPrintText();
    EXPECT_TRUE(education().AreaHasText(kLanguage));
    EXPECT_TRUE(education().AreaHasText(kComputing));
}

// One row of an area table: a name for the trace, the area index, the context for SetContext, the
// ticks to apply, and the expected Finished text and Score. Expected scores are written as the
// integer average of the ticked items' points, so (80 + 20) / 2 gives 50. Every row with no text
// scores 0.
struct AreaCase {
    const char* what;
    int area;
    int grade;
    bool boy;
    int kind;
    std::function<void(EducationTest&)> tick;
    const char* text;
    int score;
};

class AreaTexts : public EducationTest {
public:
    // Each row clears the assessment controls and sets its context before ticking, so rows do not
    // see each other's ticks. SCOPED_TRACE names the failing row.
    void Run(const std::vector<AreaCase>& cases) {
        for (const AreaCase& c : cases) {
            SCOPED_TRACE(c.what);
            kw::ClearAssessmentControls(true);
            SetContext(c.grade, c.boy, c.kind);
            c.tick(*this);
            EXPECT_EQ(Finished(c.area), U(c.text));
            EXPECT_EQ(area(c.area).Score(), c.score);
        }
    }
};

TEST_F(AreaTexts, Speaking) {
    // Speaking rows: the first shows the capital letter after the point mark is removed.
    Run({
        {"capital after the point mark", kSpeaking, 0, true, 0,
         [](EducationTest& t) { t.R(kSpeaking, 13202).Select(0); },
         "Jest chętnie słuchany przez innych.", 90},
        {"W mowie with both", kSpeaking, 0, false, 0,
         [](EducationTest& t) {
             // Both options join into one sentence with "i", and the girl's form "słuchana"
             // appears.
             t.R(kSpeaking, 13201).Select(0);
             t.R(kSpeaking, 13202).Select(0);
         },
         "W mowie stosuje elementy języka mówionego: siłę głosu, pauzę, tempo i jest chętnie "
         "słuchana przez innych.", 85},
        {"the check box alone", kSpeaking, 0, false, 0,
         [](EducationTest& t) { t.C(kSpeaking, 13107).SetOn(true); },
         "Podczas rozmowy udziela precyzyjnych informacji.", 80},
        {"the check box between the groups", kSpeaking, 0, false, 0,
         [](EducationTest& t) {
             // The check box's phrase stands between the phrases of the two radio groups in one
             // sentence, and the second group's option brings in "ale".
             t.R(kSpeaking, 13105).Select(0);
             t.C(kSpeaking, 13107).SetOn(true);
             t.R(kSpeaking, 13106).Select(1);
         },
         "Podczas rozmowy kieruje nią, udziela precyzyjnych informacji, ale ma trudności z "
         "wyrażaniem własnego zdania.", 60},
        {"two sentences of 13208 and Posiada", kSpeaking, 2, true, 0,
         [](EducationTest& t) {
             // Two bits of 13208, one option of 13109 and two bits of 13203 are five scored items:
             // (80 + 80 + 80 + 90 + 20) / 5 = 350 / 5 = 70. They make four sentences.
             t.G(kSpeaking, 13208).SetBits(3);
             t.R(kSpeaking, 13109).Select(1);
             t.G(kSpeaking, 13203).SetBits(0b11);
         },
         "Posiada wystarczający zasób słownictwa. Wyodrębnia w czytanym tekście postacie główne "
         "oraz drugoplanowe i cechy bohaterów. Chętnie recytuje różnorodne teksty. Posiada wadę "
         "wymowy.", (80 + 80 + 80 + 90 + 20) / 5},
        {"a letter", kSpeaking, 0, false, 2,
         [](EducationTest& t) {
             // In kind 2 the girl is addressed in the second person ("chciałaś"). Three items give
             // 180 / 3 = 60.
             t.R(kSpeaking, 13101).Select(0);
             t.G(kSpeaking, 13205).SetBits(1);
             t.R(kSpeaking, 13202).Select(1);
         },
         "Wypowiadasz się spontanicznie. Nie pamiętasz, o czym chciałaś mówić. Twoje wypowiedzi "
         "cechuje logiczność.", (80 + 20 + 80) / 3},
        {"the third person of a boy", kSpeaking, 0, true, 0,
         [](EducationTest& t) {
             // The same three items for a boy in kind 0 give the third person, with "chciał" and
             // "Jego", and again 180 / 3 = 60.
             t.G(kSpeaking, 13205).SetBits(1);
             t.R(kSpeaking, 13206).Select(0);
             t.R(kSpeaking, 13202).Select(1);
         },
         "Nie pamięta, o czym chciał mówić. Jego wypowiedzi cechuje logiczność i oryginalność.",
         (20 + 80 + 80) / 3},
    });
}

TEST_F(AreaTexts, Listening) {
    Run({
        {"listening with understanding", kListening, 0, false, 0,
         [](EducationTest& t) {
             // Button 14101 with ticks under it writes the sentence. The button alone, in the next
             // row, writes nothing and scores 0.
             t.B(kListening, 14101).SetOn(true);
             t.G(kListening, 14103).SetBits(3);
         },
         "Słuchając wypowiedzi innych, rozumie je i zadaje stosowne pytania.", 80},
        {"first button with nothing ticked", kListening, 0, false, 0,
         [](EducationTest& t) { t.B(kListening, 14101).SetOn(true); }, "", 0},
        {"the other button clears the ticks", kListening, 0, false, 0,
         [](EducationTest& t) {
             // The ticks are set first and then button 14102 is turned on. Only 14102's sentence
             // is written, with a score of 1.
             t.G(kListening, 14103).SetBits(3);
             t.B(kListening, 14102).SetOn(true);
         },
         "Nieuważnie słucha wypowiedzi innych.", 1},
        {"sounds", kListening, 0, false, 2,
         [](EducationTest& t) { t.G(kListening, 14104).SetBits(0b101); },
         "Rozpoznajesz dźwięki z otoczenia. Słuchasz utworów muzycznych.", 80},
    });
    // The cleared ticks stay cleared.
    EXPECT_EQ(G(kListening, 14103).Bits(), 0u);
    // Turning 14101 on leaves 14102 off, so the two buttons form one exclusive group.
    B(kListening, 14101).SetOn(true);
    EXPECT_FALSE(B(kListening, 14102).IsOn()) << "one group of exclusive buttons";
}

// The options inside a box of two radio buttons complete the first button's sentence: the
// teacher's tick there chooses that button, so the tick is kept and written.
TEST_F(EducationTest, ATickUnderARadioButtonChoosesTheButton) {
    // Each case names the area, the two radio buttons of one box and the check group inside it.
    struct Case {
        int area, first, other, ticks;
        const char* text;
    };
    const Case cases[] = {
        {kListening, 14101, 14102, 14103, "Słuchając wypowiedzi innych, zadaje stosowne pytania."},
        {kMaths, 17114, 17115, 17116, "Potrafi ułożyć zadanie tekstowe do formuły matematycznej."},
    };
    SetContext(1, true, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // A user tick of option 1 selects the first button and leaves bits 0b10, which is 2.
        G(c.area, c.ticks).UserToggle(1);
        EXPECT_TRUE(B(c.area, c.first).IsOn());
        EXPECT_FALSE(B(c.area, c.other).IsOn());
        EXPECT_EQ(G(c.area, c.ticks).Bits(), 2u) << "the tick stays";
        EXPECT_EQ(Finished(c.area), U(c.text));

        // Unticking leaves the choice; the other button still clears the ticks.
        G(c.area, c.ticks).UserToggle(1);
        // Unticking alone does not undo the button's selection.
        EXPECT_TRUE(B(c.area, c.first).IsOn());
        // The tick is put back before the other button is chosen, so there are ticks for that
        // button to clear.
        G(c.area, c.ticks).UserToggle(1);
        B(c.area, c.other).UserRadioEvent(true);
        EXPECT_FALSE(B(c.area, c.first).IsOn());
        // The area is composed once more before the bits are read.
        Finished(c.area);
        EXPECT_EQ(G(c.area, c.ticks).Bits(), 0u);

        // Loading an assessment ticks nothing on the teacher's behalf.
        B(c.area, c.other).SetOn(false);
        // Setting bits directly, without a user event, must not select the button. Setting them
        // back to 0 makes the next case start without ticks.
        G(c.area, c.ticks).SetBits(1);
        EXPECT_FALSE(B(c.area, c.first).IsOn());
        G(c.area, c.ticks).SetBits(0);
    }
}

TEST_F(AreaTexts, Reading) {
    Run({
        {"sylaby become je", kReading, 0, true, 0,
         [](EducationTest& t) {
             // Option 2 of 15103 with option 3 of 15104 turns the object into "je": (80 + 20) / 2
             // = 50.
             t.R(kReading, 15103).Select(2);
             t.R(kReading, 15104).Select(3);
         },
         "Czyta tekst sylabami, ale zniekształcając je.", (80 + 20) / 2},
        {"wyrazy become je", kReading, 1, true, 0,
         [](EducationTest& t) {
             // In grade index 1, option 1 of 15103 gives "wyrazami" with the same replacement.
             t.R(kReading, 15103).Select(1);
             t.R(kReading, 15104).Select(2);
         },
         "Czyta tekst wyrazami, ale zniekształcając je.", (80 + 20) / 2},
        {"nothing replaced", kReading, 0, true, 0,
         [](EducationTest& t) {
             // With option 0 of 15103 nothing is replaced, and "i" joins the participle: (100 +
             // 80) / 2 = 90.
             t.R(kReading, 15103).Select(0);
             t.R(kReading, 15104).Select(2);
         },
         "Czyta tekst całościowo i zniekształcając wyrazy.", (100 + 80) / 2},
        {"harder words without ticks", kReading, 0, true, 0,
         [](EducationTest& t) { t.R(kReading, 15108).Select(1); }, "", 0},
        {"harder words with ticks", kReading, 0, true, 0,
         [](EducationTest& t) {
             // 15108 option 1 writes only with ticks under it; the row before shows it alone gives
             // no text and 0.
             t.R(kReading, 15108).Select(1);
             t.G(kReading, 15109).SetBits(3);
         },
         "Podczas czytania trudniejszych wyrazów zwalnia tempo i myli się.", 80},
        {"first option ignores the ticks in the text", kReading, 1, false, 0,
         [](EducationTest& t) {
             // Option 0 writes its own sentence without the ticks, yet the tick still counts in
             // the score: (90 + 20) / 2 = 55.
             t.R(kReading, 15108).Select(0);
             t.G(kReading, 15109).SetBits(1);
         },
         "Odczytuje bezbłędnie tekst o różnym stopniu trudności.", (90 + 20) / 2},
        {"twórczo alone", kReading, 0, true, 0,
         [](EducationTest& t) { t.R(kReading, 15111).Select(0); }, "Potrafi czytać twórczo.", 100},
        {"the list before the choice", kReading, 2, true, 0,
         [](EducationTest& t) {
             // The ticked adverb is written before the choice's word: "wyraźnie i krytycznie".
             t.R(kReading, 15111).Select(1);
             t.G(kReading, 15112).SetBits(1);
         },
         "Potrafi czytać wyraźnie i krytycznie.", 85},
        {"wskazania once", kReading, 0, true, 0,
         [](EducationTest& t) { t.G(kReading, 15205).SetBits(0b1001); },
         "Odczytuje wskazania miary i temperatury.", 80},
        {"wskazania of three", kReading, 0, true, 0,
         [](EducationTest& t) { t.G(kReading, 15205).SetBits(0b111); },
         "Odczytuje wskazania miary, wagi i czasu.", 80},
        {"part 2", kReading, 0, false, 2,
         [](EducationTest& t) {
             // The three radios and the two bits of 15204 are five items: (80 + 20 + 90 + 160) / 5
             // = 350 / 5 = 70.
             t.R(kReading, 15201).Select(0);
             t.R(kReading, 15202).Select(1);
             t.R(kReading, 15203).Select(0);
             t.G(kReading, 15204).SetBits(0b1010);
         },
         "Książki i czasopisma czytasz chętnie, ale z pomocą dorosłych. Korzystasz z różnych "
         "źródeł informacji, w których zastosowano układ alfabetyczny. Czytasz ze zrozumieniem "
         "różnorodne teksty przyrodnicze i instrukcji.", (80 + 20 + 90 + 160) / 5},
        {"WYŁĄCZ", kReading, 0, true, 0,
         [](EducationTest& t) { t.R(kReading, 15100).Select(3); }, "", 0},
    });
}

TEST_F(AreaTexts, Writing) {
    Run({
        {"dictation and memory", kWriting, 0, false, 0,
         [](EducationTest& t) {
             // Dictation and memory share one sentence joined by ", a", and the second clause
             // drops the repeated words: (90 + 80) / 2 = 85.
             t.R(kWriting, 16105).Select(0);
             t.R(kWriting, 16106).Select(1);
         },
         "W pisaniu ze słuchu nie popełnia błędów, a z pamięci tylko nieliczne.", (90 + 80) / 2},
        {"memory alone", kWriting, 0, false, 0,
         [](EducationTest& t) {
             // Option 3 of 16105 writes nothing, so only the memory clause remains, and the score
             // is 16106's alone.
             t.R(kWriting, 16105).Select(3);
             t.R(kWriting, 16106).Select(2);
         },
         "W pisaniu z pamięci popełnia błędy.", 20},
        {"the shapes make one sentence", kWriting, 0, false, 0,
         [](EducationTest& t) { t.G(kWriting, 16107).SetBits(0b1111); },
         "Nie zachowuje właściwego kształtu liter, łączeń, właściwych odstępów i nie mieści się w "
         "liniaturze.", 20},
        {"only the last shape", kWriting, 0, false, 0,
         [](EducationTest& t) { t.G(kWriting, 16107).SetBits(0b1000); },
         "Nie mieści się w liniaturze.", 20},
        {"written forms", kWriting, 0, true, 0,
         [](EducationTest& t) {
             // Bits 0b10111 tick forms 0, 1, 2 and 4, and each form needs its level choice. Forms
             // at the same level share one sentence: (90 + 90 + 80 + 20) / 4 = 280 / 4 = 70.
             t.G(kWriting, 16206).SetBits(0b10111);
             t.H(kWriting, 16207).Select(0);
             t.H(kWriting, 16208).Select(0);
             t.H(kWriting, 16209).Select(1);
             t.H(kWriting, 16211).Select(2);
         },
         "Potrafi samodzielnie napisać opowiadanie i opis. Potrafi z pomocą napisać list. Nie "
         "potrafi napisać życzeń.", (90 + 90 + 80 + 20) / 4},
        {"three forms alone", kWriting, 1, true, 0,
         [](EducationTest& t) {
             // Three forms at the same level make one sentence, listed with a comma and "i".
             t.G(kWriting, 16206).SetBits(0b111);
             for (int id : {16207, 16208, 16209}) t.H(kWriting, id).Select(0);
         },
         "Potrafi samodzielnie napisać opowiadanie, opis i list.", 80},
        {"a form without its level", kWriting, 0, true, 0,
         [](EducationTest& t) { t.G(kWriting, 16206).SetBits(1); }, "", 0},
        {"an unticked form clears its level", kWriting, 0, true, 0,
         [](EducationTest& t) { t.H(kWriting, 16210).Select(0); }, "", 0},
        {"part 1 and part 2 heads", kWriting, 0, false, 2,
         [](EducationTest& t) {
             // Six controls in kind 2, with each bit counted as an item, give eight items: 580 / 8
             // = 72.
             t.R(kWriting, 16101).Select(1);
             t.G(kWriting, 16102).SetBits(0b1001);
             t.R(kWriting, 16104).Select(0);
             t.R(kWriting, 16201).Select(0);
             t.C(kWriting, 16202).SetOn(true);
             t.G(kWriting, 16204).SetBits(0b110);
         },
         "Piszesz w dobrym tempie, czytelnie, ale niestarannie. Odwzorowujesz tekst bezbłędnie. "
         "Poznane zasady ortograficzne znasz i stosujesz. Potrafisz samodzielnie napisać kilka "
         "zdań na dany temat. Rozróżniasz czasowniki i przymiotniki.",
         (80 + 80 + 20 + 80 + 80 + 80 + 80 + 80) / 8},
    });
    // After the run, 16210 has no selection.
    EXPECT_EQ(H(kWriting, 16210).Selection(), -1);
}

TEST_F(AreaTexts, Mathematics) {
    Run({
        {"a range alone", kMaths, 0, true, 0,
         [](EducationTest& t) { t.H(kMaths, 17102).Select(3); },
         "Dodaje i odejmuje w zakresie stu.", 90},
        {"range and choices", kMaths, 2, true, 0,
         [](EducationTest& t) {
             // Range option 4 with two radio options gives (100 + 80 + 20) / 3 = 200 / 3 = 66.
             t.H(kMaths, 17108).Select(4);
             t.R(kMaths, 17109).Select(0);
             t.R(kMaths, 17111).Select(1);
         },
         "Mnoży i dzieli w zakresie tysiąca w pamięci, ale popełniając błędy w obliczeniach.",
         (100 + 80 + 20) / 3},
        {"WYŁĄCZ empties the range once", kMaths, 0, true, 0,
         [](EducationTest& t) {
             // Check 17101 on empties both the range's text and its score.
             t.H(kMaths, 17102).Select(3);
             t.C(kMaths, 17101).SetOn(true);
         },
         "", 0},
        {"numbers only with their box", kMaths, 0, true, 0,
         [](EducationTest& t) { t.H(kMaths, 17118).Select(2); }, "", 0},
        {"numbers", kMaths, 1, false, 2,
         [](EducationTest& t) {
             // Choice 17118 writes only with check 17117 on; the row before gives nothing without
             // it.
             t.C(kMaths, 17117).SetOn(true);
             t.H(kMaths, 17118).Select(4);
         },
         "Zapisujesz i odczytujesz liczby do 10 tysięcy.", 100},
        {"word problems to compose", kMaths, 0, true, 0,
         [](EducationTest& t) {
             // Button 17114 with both ticks lists both items in one sentence.
             t.B(kMaths, 17114).SetOn(true);
             t.G(kMaths, 17116).SetBits(3);
         },
         "Potrafi ułożyć zadanie tekstowe do ilustracji i formuły matematycznej.", 80},
        {"cannot compose: the ticks go", kMaths, 0, true, 0,
         [](EducationTest& t) {
             // The ticks are set before 17115 is turned on, and 17115's negated sentence alone
             // remains.
             t.G(kMaths, 17116).SetBits(3);
             t.B(kMaths, 17115).SetOn(true);
         },
         "Nie potrafi ułożyć treści zadania.", 20},
        {"algorithm without a range", kMaths, 0, true, 0,
         [](EducationTest& t) { t.G(kMaths, 17202).SetBits(1); },
         "Posiada umiejętność stosowania algorytmu pisemnego dodawania i odejmowania.", 0},
        {"algorithm not had", kMaths, 0, true, 0,
         [](EducationTest& t) {
             // Option 0 of 17203 negates the algorithm sentence, and the score stays 0, as it does
             // without a range.
             t.G(kMaths, 17202).SetBits(1);
             t.H(kMaths, 17203).Select(0);
         },
         "Nie posiada umiejętności stosowania algorytmu pisemnego dodawania i odejmowania.", 0},
        {"two algorithms with ranges: oraz", kMaths, 1, true, 0,
         [](EducationTest& t) {
             // Two algorithms, each with a range, share one sentence joined by "oraz": (80 + 90) /
             // 2 = 85.
             t.G(kMaths, 17202).SetBits(3);
             t.H(kMaths, 17203).Select(1);
             t.H(kMaths, 17204).Select(2);
         },
         "Posiada umiejętność stosowania algorytmu pisemnego dodawania i odejmowania w zakresie "
         "stu oraz mnożenia i dzielenia w zakresie tysiąca.", (80 + 90) / 2},
        {"one range missing: two sentences", kMaths, 1, true, 0,
         [](EducationTest& t) {
             // With the second range missing, the two algorithms split into two sentences and only
             // the first range is scored, giving 80.
             t.G(kMaths, 17202).SetBits(3);
             t.H(kMaths, 17203).Select(1);
         },
         "Posiada umiejętność stosowania algorytmu pisemnego dodawania i odejmowania w zakresie "
         "stu. Posiada umiejętność stosowania algorytmu pisemnego mnożenia i dzielenia.", 80},
        {"geometry", kMaths, 1, true, 0,
         [](EducationTest& t) {
             // Opposite options of 17301 and 17302 join with "lecz nie": (80 + 90) / 2 = 85.
             t.R(kMaths, 17301).Select(1);
             t.R(kMaths, 17302).Select(0);
         },
         "Posiada praktyczną znajomość równoległości, lecz nie prostopadłości.", (80 + 90) / 2},
        {"division with remainder in grade 1", kMaths, 0, true, 0,
         [](EducationTest& t) { t.R(kMaths, 17207).Select(0); },
         "Potrafi dzielić z resztą.", 0},
        {"part 2 and 3 sentences", kMaths, 0, false, 0,
         [](EducationTest& t) {
             // Two bits, one bit, a check and a radio are five items: (80 * 4 + 100) / 5 = 420 / 5
             // = 84.
             t.G(kMaths, 17208).SetBits(0b11);
             t.G(kMaths, 17209).SetBits(0b100);
             t.C(kMaths, 17300).SetOn(true);
             t.R(kMaths, 17303).Select(0);
         },
         "Dokonuje użytecznych w życiu obliczeń związanych z mierzeniem i ważeniem. Zna "
         "tabliczkę mnożenia. Potrafi rozwiązać zadania o podwyższonym stopniu trudności. "
         "Rozróżnia i nazywa poznane figury geometryczne.", (80 * 4 + 100) / 5},
    });
    // After the run, check 17101 is off and choice 17118 has no selection.
    EXPECT_FALSE(C(kMaths, 17101).IsOn());
    EXPECT_EQ(H(kMaths, 17118).Selection(), -1);
}

TEST_F(AreaTexts, SocialArtsMovement) {
    Run({
        {"three skills", kSocial, 0, true, 0,
         [](EducationTest& t) { t.G(kSocial, 18200).SetBits(0b100011); },
         "Potrafi charakteryzować pory roku, wymienić elementy pogody i określić kierunki świata.",
         (80 + 80 + 100) / 3},
        {"negated skills joined by i", kSocial, 0, true, 0,
         [](EducationTest& t) { t.G(kSocial, 18201).SetBits(0b100001); },
         "Nie potrafi charakteryzować pór roku i określić kierunków świata.", 20},
        {"part 1 sentences", kSocial, 0, false, 2,
         [](EducationTest& t) {
             // In kind 2 for a girl the nouns take feminine forms, and option 1 of 18104 gives a
             // negated sentence.
             t.R(kSocial, 18101).Select(0);
             t.R(kSocial, 18104).Select(1);
             t.G(kSocial, 18202).SetBits(0b101);
         },
         "Jesteś dobrą obserwatorką i przyjaciółką przyrody. Nie znasz warstw lasu. Rozróżniasz "
         "rodzaje transportu lądowego i powietrznego.", 80},
        {"the words once", kArts, 0, true, 0,
         [](EducationTest& t) { t.G(kArts, 19105).SetBits(0b1100); },
         "W pracach plastycznych wyraża swoje otaczającą rzeczywistość przyrodniczą i społeczną.",
         80},
        {"singing correctly", kArts, 0, false, 0,
         [](EducationTest& t) { t.C(kArts, 19202).SetOn(true); },
         "Poznane piosenki śpiewa poprawnie.", 80},
        {"sounds", kArts, 1, false, 0,
         [](EducationTest& t) {
             // Bits 0b1011 give three sounds and 0b1100 give two troubles: (80 * 3 + 20 * 2) / 5 =
             // 280 / 5 = 56.
             t.G(kArts, 19205).SetBits(0b1011);
             t.G(kArts, 19206).SetBits(0b1100);
         },
         "Rozróżnia dynamikę, czas trwania i barwę dźwięków. Ma kłopoty z rozróżnianiem "
         "wysokości i barwy dźwięków.", (80 * 3 + 20 * 2) / 5},
        {"sounds in grade 1 do not count against", kArts, 0, false, 0,
         [](EducationTest& t) { t.G(kArts, 19206).SetBits(0b1); },
         "Ma kłopoty z rozróżnianiem dynamiki dźwięków.", 0},
        {"art part 1", kArts, 0, true, 0,
         [](EducationTest& t) {
             // Two radios, a check and two bits are five items: (80 + 90 + 80 + 80 + 90) / 5 = 420
             // / 5 = 84.
             t.R(kArts, 19101).Select(0);
             t.R(kArts, 19103).Select(0);
             t.C(kArts, 19108).SetOn(true);
             t.G(kArts, 19106).SetBits(0b11);
         },
         "Prace plastyczne i techniczne wykonuje chętnie i poszukując oryginalnych rozwiązań. "
         "Sprawnie posługuje się nożyczkami i pędzlem. Celowo dobiera i ekonomicznie "
         "wykorzystuje środki materiałowe.", (80 + 90 + 80 + 80 + 90) / 5},
        {"movement", kMovement, 0, true, 0,
         [](EducationTest& t) {
             // Two bits of 20108 plus three other items: (90 + 80 + 1 + 20 + 80) / 5 = 271 / 5 =
             // 54 by integer division.
             t.R(kMovement, 20100).Select(0);
             t.C(kMovement, 20103).SetOn(true);
             t.R(kMovement, 20107).Select(1);
             t.G(kMovement, 20108).SetBits(3);
         },
         "Wykazuje bardzo dobry poziom sprawności ruchowej. Ćwiczenia gimnastyczne objęte "
         "programem wykonuje poprawnie. Często nie przynosi stroju. Wymaga stałej kontroli "
         "nauczyciela. Przyjmuje prawidłową postawę ciała.", (90 + 80 + 1 + 20 + 80) / 5},
    });
}

// The phrases that describe the pupil with a noun, in the four forms.
TEST_F(EducationTest, NounsOfThePupilFollowSexAndPerson) {
    // Each row names a phrase by area, id and option, with its expected text for a boy and a girl
    // in kind 0 and in the kind 2 letter.
    const struct {
        int area, id, option;
        const char* boy;
        const char* girl;
        const char* boyLetter;
        const char* girlLetter;
    } cases[] = {
        {kSocial, 18101, 0, "Jest dobrym obserwatorem i przyjacielem przyrody.",
         "Jest dobrą obserwatorką i przyjaciółką przyrody.",
         "Jesteś dobrym obserwatorem i przyjacielem przyrody.",
         "Jesteś dobrą obserwatorką i przyjaciółką przyrody."},
        {kSocial, 18203, 0, "Potrafi być przewodnikiem po swojej miejscowości.",
         "Potrafi być przewodniczką po swojej miejscowości.",
         "Potrafisz być przewodnikiem po swojej miejscowości.",
         "Potrafisz być przewodniczką po swojej miejscowości."},
        {kSocial, 18203, 1, "Nie potrafi być przewodnikiem po swojej miejscowości.",
         "Nie potrafi być przewodniczką po swojej miejscowości.",
         "Nie potrafisz być przewodnikiem po swojej miejscowości.",
         "Nie potrafisz być przewodniczką po swojej miejscowości."},
        {kArts, 19103, 0, "Prace plastyczne i techniczne wykonuje, poszukując oryginalnych rozwiązań.",
         "Prace plastyczne i techniczne wykonuje, poszukując oryginalnych rozwiązań.",
         "Prace plastyczne i techniczne wykonujesz, poszukując oryginalnych rozwiązań.",
         "Prace plastyczne i techniczne wykonujesz, poszukując oryginalnych rozwiązań."},
    };
    // Each of the four forms starts from cleared controls in grade index 2.
    for (const auto& c : cases) {
        const struct {
            bool boy;
            int kind;
            const char* text;
        } forms[] = {{true, 0, c.boy}, {false, 0, c.girl}, {true, 2, c.boyLetter},
                     {false, 2, c.girlLetter}};
        for (const auto& f : forms) {
            kw::ClearAssessmentControls(true);
            SetContext(2, f.boy, f.kind);
            R(c.area, c.id).Select(c.option);
            // A failure shows the id, the sex and the kind.
            EXPECT_EQ(Finished(c.area), U(f.text)) << c.id << " " << f.boy << " " << f.kind;
        }
    }
}

// A comma before an adverbial participle: after the prefix, after another phrase, and none
// after a conjunction or a join's comma.
TEST_F(AreaTexts, ParticiplesStandAfterAComma) {
    // Reading and writing rows put the comma right after the prefix; lub, "i" and the join's comma
    // get none.
    Run({
        {"first, after the prefix", kReading, 1, true, 0,
         [](EducationTest& t) { t.R(kReading, 15104).Select(2); },
         "Czyta tekst, zniekształcając wyrazy.", 20},
        {"first, and none before the second after lub", kReading, 1, true, 0,
         [](EducationTest& t) { t.R(kReading, 15104).Select(1); },
         "Czyta tekst, opuszczając lub przekręcając litery.", 80},
        {"first, after a one-word prefix", kWriting, 1, false, 0,
         [](EducationTest& t) { t.G(kWriting, 16103).SetBits(0b11); },
         "Pisze, stosując prawidłowy kształt pisma i rozmieszczając prawidłowo tekst na stronie.",
         80},
        {"later, after a phrase", kWriting, 1, false, 0,
         [](EducationTest& t) {
             // With one bit each of 16102 and 16103, the participle follows "i" after another
             // phrase, so no comma stands before it.
             t.G(kWriting, 16102).SetBits(0b1);
             t.G(kWriting, 16103).SetBits(0b1);
         },
         "Pisze czytelnie i stosując prawidłowy kształt pisma.", 80},
        {"later, after the join's comma", kWriting, 1, false, 2,
         [](EducationTest& t) {
             // The join's comma after "w dobrym tempie" comes before "czytelnie", and the
             // participle after "i" still takes no comma.
             t.R(kWriting, 16101).Select(1);
             t.G(kWriting, 16102).SetBits(0b1);
             t.G(kWriting, 16103).SetBits(0b10);
         },
         "Piszesz w dobrym tempie, czytelnie i rozmieszczając prawidłowo tekst na stronie.", 80},
        {"a copied text", kWriting, 1, true, 0,
         [](EducationTest& t) { t.R(kWriting, 16104).Select(1); },
         "Odwzorowuje tekst, popełniając czasami błędy.", 20},
        {"later, after the range", kMaths, 1, true, 0,
         [](EducationTest& t) {
             // After the range, the participle of 17105's option 1 takes a comma: (80 + 20) / 2 =
             // 50.
             t.H(kMaths, 17102).Select(3);
             t.R(kMaths, 17105).Select(1);
         },
         "Dodaje i odejmuje w zakresie stu, popełniając błędy w obliczeniach.", (80 + 20) / 2},
    });
}

TEST_F(EducationTest, EveryIdLiesInItsAreasBlock) {
    // seen collects the ids of all areas, so an id used in two areas fails the insert.
    std::set<int> seen;
    for (int i = 0; i < kw::kAreaCount; ++i) {
        const kw::AreaInfo& info = area(i).Info();
        const int base = info.base;
        size_t count = 0;
        // Each control under an area's panel must lie in [base, base + 1000), and each area must
        // have more than five.
        for (kw::CtrBase* c : core->Registry().Walk(area(i).Panel())) {
            EXPECT_GE(c->Id(), base) << info.tab;
            EXPECT_LT(c->Id(), base + 1000) << info.tab;
            EXPECT_TRUE(seen.insert(c->Id()).second) << c->Id();
            ++count;
        }
        EXPECT_GT(count, 5u) << info.tab;
        EXPECT_EQ(area(i).OwnText().Id(), info.ownTextId);
    }
    // There are ten pages. Page 4 is the language area in Area order, while chart area 4 is maths.
    EXPECT_EQ(education().Areas().PageCount(), 10);
    EXPECT_EQ(education().Areas().PageLabel(4), U("Język obcy"));
    EXPECT_EQ(education().ChartArea(4).Info().tab, std::string("Matematyka"));
    // Scored phrase groups carry the scored flag; the switches do not.
    EXPECT_EQ(C(kMaths, 17101).Flags(), 0u);
    EXPECT_EQ(G(kWriting, 16206).Flags(), kw::kAssessmentStored);
    EXPECT_EQ(B(kListening, 14101).Flags(), kw::kAssessmentStored);
    // The caption keeps its leading space.
    EXPECT_EQ(R(kMaths, 17301).Caption(), U(" Praktyczna znajomość prostopadłości"));
    EXPECT_EQ(H(kMaths, 17102).OptionCaption(5), U("10 tysięcy"));
}

TEST_F(EducationTest, EveryCatalogueComposesCleanlyInEveryContext) {
    // 3 grades × 2 sexes × 3 kinds × 4 option patterns give 72 combinations, each starting from
    // cleared controls.
    for (int grade = 0; grade < 3; ++grade)
        for (bool boy : {false, true})
            for (int kind = 0; kind < 3; ++kind)
                for (int option = 0; option < 4; ++option) {
                    // Controls are cleared before SetContext, and every area is then ticked with
                    // the same pattern.
                    kw::ClearAssessmentControls(true);
                    SetContext(grade, boy, kind);
                    for (int i = 0; i < kw::kAreaCount; ++i) {
                        for (kw::CtrBase* c : area(i).Controls().PhraseControls()) {
                            if (auto* r = dynamic_cast<kw::CtrRadioGroup*>(c))
                                r->Select(option % r->Count());
                            // Option 0 passes -1, which as an int32 mask sets every bit. Other
                            // options set only bit option % Count(), so option 3 on a four-option
                            // group ticks bit 3. Radios and choices take option % Count(), and
                            // check boxes are on for options 0 and 2.
                            if (auto* g = dynamic_cast<kw::CtrCheckGroup*>(c))
                                g->SetBits(option == 0 ? -1 : (1 << (option % g->Count())));
                            if (auto* h = dynamic_cast<kw::CtrChoice*>(c))
                                h->Select(option % h->Count());
                            if (auto* k = dynamic_cast<kw::CtrCheck*>(c)) k->SetOn(option % 2 == 0);
                        }
                    }
                    const wxString text = education().EducationPrintText();
                    EXPECT_FALSE(text.empty());
                    // The text must contain no '{', '[' or '&'.
                    EXPECT_EQ(text.find('{'), wxString::npos) << text;
                    EXPECT_EQ(text.find('['), wxString::npos) << text;
                    EXPECT_EQ(text.find('&'), wxString::npos) << text;
                    // Chart points must stay within 0..100 whatever is ticked.
                    for (int c = 0; c < kw::kChartAreas; ++c) {
                        const int p = education().AreaPoints(c);
                        EXPECT_GE(p, 0);
                        EXPECT_LE(p, 100);
                    }
                }
    // No combination may show a warning or set the token's failure flag.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(kw::TheToken().Failed());
}

TEST_F(EducationTest, SavedAndLoadedThroughTheControls) {
    // Controls in four areas, an own text, manual mode set directly on Modes, and typed points for
    // chart 3.
    SetContext(1, false, 1);
    R(kReading, 15100).Select(0);
    G(kWriting, 16206).SetBits(1);
    H(kWriting, 16207).Select(1);
    B(kMaths, 17114).SetOn(true);
    area(kArts).OwnText().SetText(U("Maluje."));
    education().Modes().SetManual(true);
    education().ManualPoints(3).SetValue(44);
    // The print text before saving is the reference for after loading.
    const wxString before = education().EducationPrintText();
    // Saving writes the records that Get_state reads below. Its result tells whether a value was
    // found: 15100 yields 80, 12023 yields the typed 44, and 16206 yields none.
    kw::SaveAssessmentRecords();
    int32_t v;
    EXPECT_TRUE(assessment->Get_state(15100, 1, v));
    EXPECT_EQ(v, 80);
    EXPECT_TRUE(assessment->Get_state(12023, 1, v));
    EXPECT_EQ(v, 44);
    EXPECT_FALSE(assessment->Get_state(16206, 1, v)) << "16206 is stored, not scored";
    // Clearing and then loading must bring back the manual mode, the choice, the button pair, the
    // typed points and the same print text.
    kw::ClearAssessmentControls(true);
    kw::LoadAssessmentRecords();
    EXPECT_TRUE(education().Manual());
    EXPECT_EQ(H(kWriting, 16207).Selection(), 1);
    EXPECT_TRUE(B(kMaths, 17114).IsOn());
    EXPECT_FALSE(B(kMaths, 17115).IsOn());
    EXPECT_EQ(education().AreaPoints(3), 44);
    EXPECT_EQ(education().EducationPrintText(), before);
}

}  // namespace
