// The composer's one-pass steps against their literal forms on many texts, and the composed
// texts kept until something they depend on changes.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "base/utf8.h"
#include "controls/composer.h"
#include "controls/token.h"
#include "oc/print_texts.h"
#include "support/core_fixture.h"
#include "support/literal_composition.h"

namespace {

using kw::U;

// Fixture over the core test setup that ticks the editor's controls at random and builds reference
// texts with the kwref literal steps. Tests can then compare the composer's one-pass results, and
// the print texts it keeps, against a composition from scratch.
class ComposedTexts : public kwtest::CoreTest {
protected:
    // Random ticks on every phrase control of the editor.
    void TickAtRandom(std::mt19937& rng, int percent) {
        // chance(p) is true when a draw in 0..99 falls below p, so p of 0 is never true and 100
        // always is. Every call takes one number from the shared generator, so the same seed gives
        // the same ticks.
        auto chance = [&](int p) { return static_cast<int>(rng() % 100) < p; };
        for (kw::CtrBase* c : core->Registry().Walk(editor().Panel())) {
            if (auto* radio = dynamic_cast<kw::CtrRadioGroup*>(c)) {
                // In 70 percent of cases a random option is chosen. Otherwise -1 is passed, the
                // value Selection() reports for no choice elsewhere in these tests; choices below
                // follow the same pattern at 60 percent.
                radio->Select(chance(70) ? static_cast<int>(rng() % radio->Count()) : -1);
            } else if (auto* group = dynamic_cast<kw::CtrCheckGroup*>(c)) {
                // Each option's bit is set on its own with the given percent, and bit i stands for
                // option i. The mask therefore holds at most 32 options.
                uint32_t bits = 0;
                for (int i = 0; i < group->Count(); ++i)
                    if (chance(percent)) bits |= 1u << i;
                group->SetBits(static_cast<int32_t>(bits));
            } else if (auto* choice = dynamic_cast<kw::CtrChoice*>(c)) {
                choice->Select(chance(60) ? static_cast<int>(rng() % choice->Count()) : -1);
            } else if (auto* check = dynamic_cast<kw::CtrCheck*>(c)) {
                check->SetOn(chance(50));
            }
        }
    }

    // Every phrase of every catalogue and the raw texts of the behaviour page and of each area
    // for the controls as they are.
    std::vector<wxString> RawTexts() {
        // The behaviour catalogue text comes first, then one catalogue text per education area, so
        // the vector holds kAreaCount + 1 texts for the ticks as they are now.
        std::vector<wxString> out{catalogue().Text()};
        for (int a = 0; a < kw::kAreaCount; ++a)
            out.push_back(editor().Education().Area(a).CatalogueText());
        return out;
    }
    // Collects the raw phrase of every option of each radio group, check group and choice, and the
    // single phrase of each check box.
    std::vector<wxString> Phrases() {
        std::vector<wxString> out;
        for (kw::CtrBase* c : core->Registry().Walk(editor().Panel())) {
            if (auto* radio = dynamic_cast<kw::CtrRadioGroup*>(c))
                for (int i = 0; i < radio->Count(); ++i) out.push_back(radio->Phrase(i));
            if (auto* group = dynamic_cast<kw::CtrCheckGroup*>(c))
                for (int i = 0; i < group->Count(); ++i) out.push_back(group->Phrase(i));
            if (auto* choice = dynamic_cast<kw::CtrChoice*>(c))
                for (int i = 0; i < choice->Count(); ++i) out.push_back(choice->Phrase(i));
            if (auto* check = dynamic_cast<kw::CtrCheck*>(c)) out.push_back(check->Phrase());
        }
        return out;
    }

    // The education text as composing it from scratch gives it, with the literal steps.
    wxString FreshEducationText() {
        // In manual mode only the expanded manual text is rendered. Otherwise each area's
        // catalogue text and expanded own text form one block, and conjunctions are joined across
        // the whole source before rendering and respacing.
        kw::EducationPage& e = editor().Education();
        wxString source;
        if (e.Manual()) {
            source = kw::Token::Expand(e.ManualText().Text());
        } else {
            for (int a = 0; a < kw::kAreaCount; ++a) {
                const wxString area =
                    e.Area(a).CatalogueText() + kw::Token::Expand(e.Area(a).OwnText().Text());
                const wxString mark = kw::ParagraphMark();
                // An area counts only if it renders to something, so an area whose ticks give
                // nothing adds no separator. When the paragraph mark is empty, blocks after the
                // first are joined by one space instead: areas "A." and "B." give "A. B.".
                if (!kwref::LiteralRender(area, false).empty())
                    source += (mark.empty() && !source.empty() ? wxString(" ") : mark) + area;
            }
            kwref::LiteralJoinConjunctions(source, -1);
        }
        wxString text = kwref::LiteralRender(source, false);
        kwref::LiteralRespace(text);
        return text;
    }
    // Behaviour has no areas and no conjunction step. The manual text, or the catalogue text
    // followed by the expanded own text, is rendered and respaced.
    wxString FreshBehaviourText() {
        kw::BehaviourPage& b = behaviour();
        const wxString source = b.Manual() ? kw::Token::Expand(b.ManualText().Text())
                                           : catalogue().Text() + kw::Token::Expand(b.OwnText().Text());
        wxString text = kwref::LiteralRender(source, false);
        kwref::LiteralRespace(text);
        return text;
    }
};

// Compares the one-pass Respace with its literal form on crafted edge cases plus 5000 random
// strings of 0 to 39 characters. The fixed seed gives the same random set on every run.
TEST(LiteralSteps, RespaceMatchesOnCraftedAndRandomTexts) {
    std::vector<wxString> texts = {
        "", " ", "    ", "a", "ab.", " ab. ", "abcd", "a...b", "3,5", "a , b", "a  ,  b",
        "Jest miła,ale  pilna.", "Koniec.", "x!y?z;w:v", "  lead and trail  ", "a\t\tb,\nc",
        "(akapit) Jest. (akapit)Dba.", ",,,,", ". . .", "a.  ", "  .a", "?!", "ab?!"};
    std::mt19937 rng(7);
    // U builds the string from UTF-8, so each Polish letter is one character and indexing up to
    // length() picks whole letters.
    const wxString alphabet = U("ab ąż,.!?;: \n12");
    for (int i = 0; i < 5000; ++i) {
        wxString t;
        const int n = static_cast<int>(rng() % 40);
        for (int k = 0; k < n; ++k) t += alphabet[rng() % alphabet.length()];
        texts.push_back(t);
    }
    for (const wxString& t : texts) {
        wxString fast = t, literal = t;
        kw::Respace(fast);
        kwref::LiteralRespace(literal);
        // The input is printed between quotes so that leading and trailing spaces show in a
        // failure.
        ASSERT_EQ(fast, literal) << "'" << t.utf8_str().data() << "'";
    }
}

// The texts are the raw phrases plus the raw texts after 24 rounds of random ticking. Each text is
// checked in all 18 contexts of grade, sex and kind.
TEST_F(ComposedTexts, RenderingAndConjunctionsMatchTheLiteralStepsOnEveryCatalogue) {
    std::vector<wxString> texts = Phrases();
    std::mt19937 rng(11);
    for (int round = 0; round < 24; ++round) {
        // The tick percent rises by 4 each round, from 0 to 92, so both sparse and dense
        // combinations are composed.
        TickAtRandom(rng, round * 4);
        for (const wxString& raw : RawTexts()) texts.push_back(raw);
    }
    // Marks at the very ends, no marks, stray closing characters, empty forms.
    for (const char* t : {"abc[2]", "[1]<y,a>{sz}", "", "WYŁĄCZ", "a/b,c>d}e]", "<,a>",
                          "<a/b,c/d>", "{}", "[0]"})
        texts.push_back(U(t));
    // A point mark without its end: the plain text is empty and the sticky flag stays clear (in
    // a caption, or in any other mark, it would be set for the rest of the run).
    const std::vector<wxString> unclosed = {U("[1"), U("abc["), U("a[1]b[2")};
    // Makes sure the collection is large, so that the comparisons below cannot pass on a nearly
    // empty set.
    ASSERT_GT(texts.size(), 800u);
    for (int grade = 0; grade < 3; ++grade)
        for (bool boy : {false, true})
            for (int kind = 0; kind < 3; ++kind) {
                SetContext(grade, boy, kind);
                // The unclosed marks are rendered in each context before the other texts, so the
                // Failed() check at the end also covers them.
                for (const wxString& t : unclosed)
                    ASSERT_EQ(kw::TheToken().Plain(t), kwref::LiteralRender(t, false));
                for (const wxString& t : texts) {
                    SCOPED_TRACE(t.utf8_str().data());
                    ASSERT_EQ(kw::TheToken().Plain(t), kwref::LiteralRender(t, false));
                    ASSERT_EQ(kw::TheToken().Label(t), kwref::LiteralRender(t, true));
                    // Both respacers start from the composer's Plain output, so they see the text
                    // as it is after rendering.
                    wxString plain = kw::TheToken().Plain(t), literal = plain;
                    kw::Respace(plain);
                    kwref::LiteralRespace(literal);
                    ASSERT_EQ(plain, literal);
                    // Joining works on the raw, marked text, and each of the three modes is
                    // compared on its own.
                    for (int mode : {-1, 1, 0}) {
                        wxString joined = t, literalJoined = t;
                        kw::JoinConjunctions(joined, mode);
                        kwref::LiteralJoinConjunctions(literalJoined, mode);
                        ASSERT_EQ(joined, literalJoined) << "mode " << mode;
                    }
                }
            }
    // Failed() is read once after all contexts. Because the flag is sticky, as noted above, a
    // failing call anywhere in the loops would still show here.
    EXPECT_FALSE(kw::TheToken().Failed());
}

// Whatever changes, the printed texts are those that composing from scratch gives.
TEST_F(ComposedTexts, EveryChangeTheyDependOnIsSeen) {
    // The changes below are applied in order and build on each other: each starts from the state
    // the earlier ones left. For example, the manual-text entries rely on the switch to manual
    // just before them.
    SetContext(1, true, 1);
    std::mt19937 rng(3);
    kw::BehaviourPage& b = behaviour();
    kw::EducationPage& e = editor().Education();
    // shows says whether the change must alter at least one of the two print texts. It is true
    // unless an entry gives false.
    const struct {
        const char* what;
        std::function<void()> change;
        // Switching to manual starts from the automatic text: the printed text stays.
        bool shows = true;
    } changes[] = {
        {"phrases ticked", [&] { TickAtRandom(rng, 40); }},
        {"a behaviour phrase", [&] {
             // Toggling instead of setting makes the tick change whatever its earlier state was.
             kw::CtrCheckGroup& g = catalogue().Checks(11100);
             g.SetTicked(3, !g.IsTicked(3));
         }},
        {"the behaviour's own text", [&] { b.OwnText().SetText(U("Lubi rysować(+).")); }},
        {"an area's own text", [&] { e.Area(2).OwnText().SetText(U("Czyta dużo.")); }},
        {"the sex", [&] { core->PupilPage().Sex().Select(0); }},
        {"reading phrases whose points depend on the grade", [&] {
             const kw::Catalogue& reading = e.Area(2).Controls();
             reading.Radio(15103).Select(2);  // [1,-1,-2]sylabami
             reading.Radio(15104).Select(-1);
             reading.Radio(15105).Select(-1);
             reading.Radio(15106).Select(0);  // [2,1]ze zrozumieniem: ",ale " in grade 2
         }},
        {"the grade", [&] { core->ClassPage().ClassNumber().Select(0); }},  // now " i "
        {"the kind", [&] { core->AssessmentPage().Kind().Select(0); }},
        {"the letter", [&] { core->AssessmentPage().Kind().Select(2); }},
        {"manual behaviour", [&] { b.SwitchToManual(); }, false},
        {"the manual behaviour text", [&] { b.ManualText().SetText(U("Tekst ręczny,bez spacji.")); }},
        {"manual education", [&] { e.SwitchToManual(); }, false},
        {"the manual education text", [&] { e.ManualText().SetText(U("Czyta.(akapit)Pisze.")); }},
        {"automatic again", [&] {
             b.SwitchToAutomatic();
             e.SwitchToAutomatic();
         }},
        {"an area phrase", [&] { TickAtRandom(rng, 70); }},
        {"an assessment loaded", [&] {
             // The current controls are saved before another assessment is added, and the last
             // entry selects the fixture's assessment again. After each of these steps the kept
             // texts must still equal a fresh composition.
             kw::SaveAssessmentRecords();
             AddAssessment(1, "2");
         }},
        {"the first one again", [&] { kw::SelectAssessment(assessment); }},
    };
    // Each change is checked against a composition from scratch. A kept text that missed something
    // it depends on would differ from the fresh one.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const wxString behaviourBefore = b.BehaviourPrintText();
        const wxString educationBefore = e.EducationPrintText();
        c.change();
        EXPECT_EQ(b.BehaviourPrintText(), FreshBehaviourText());
        EXPECT_EQ(e.EducationPrintText(), FreshEducationText());
        // Fails both when a change that should show alters neither text and when a switch to
        // manual alters one.
        EXPECT_EQ(b.BehaviourPrintText() != behaviourBefore ||
                      e.EducationPrintText() != educationBefore,
                  c.shows)
            << "whether the change shows in a text";
    }
}

// Reading the texts again (the gauges, the checks, an export) composes nothing: the square
// marking of the preview stays where the teacher's click changed the text.
TEST_F(ComposedTexts, ReadingAgainKeepsTheMarkingOfTheLastChange) {
    // Options 1 and 8 and then 5 of group 11100 are ticked, each followed by UpdateSpace before
    // the preview is read. The last tick therefore changes the middle of the sentence.
    SetContext(0, false, 0);
    kw::CtrCheckGroup& group = catalogue().Checks(11100);
    group.SetTicked(1, true);
    group.SetTicked(8, true);
    editor().UpdateSpace();
    const wxString before = behaviour().PreviewText();
    group.SetTicked(5, true);  // lands in the middle of the sentence
    editor().UpdateSpace();
    // ChangeRange gives the changed span between the two previews. The assertion checks that the
    // span ends at least two characters before the end, so a mark stretched to the end would not
    // match.
    const std::pair<int, int> mark = kw::ChangeRange(before, behaviour().PreviewText());
    ASSERT_LT(mark.second + 1, static_cast<int>(behaviour().PreviewText().length()));
    EXPECT_EQ(behaviour().PreviewMark(), mark);
    // Reading the print texts and updating the space again must leave the mark where the tick put
    // it.
    kw::CurrentPrintTexts(editor());
    editor().UpdateSpace();
    EXPECT_EQ(behaviour().PreviewMark(), mark);

    // A click on another page leaves this page's texts and marking alone.
    kw::CtrRadioGroup* speaking = nullptr;
    // Takes the first radio group among the speaking area's phrase controls; later matches are
    // skipped.
    for (kw::CtrBase* c : editor().Education().Area(0).Controls().PhraseControls())
        if (!speaking) speaking = dynamic_cast<kw::CtrRadioGroup*>(c);
    ASSERT_NE(speaking, nullptr);
    // A user selection on the education page, which must not move the behaviour preview's mark.
    speaking->UserSelect(0);
    EXPECT_EQ(behaviour().PreviewMark(), mark);
}

}  // namespace
