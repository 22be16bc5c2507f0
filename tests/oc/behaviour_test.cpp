/*
 * Drives the behaviour assessment through the core test fixture. Ticks in the phrase catalogue of
 * check and radio groups make a raw text in the phrase language. The behaviour part renders that
 * text into print and preview texts and scores it as points. The rendering depends on the grade,
 * sex and assessment kind given to SetContext. Further tests cover the catalogue layout, switching
 * between automatic and manual text with its staleness warning, own text and preview marking,
 * marks and free fields, and saving and reading assessments, pupils and whole classes.
 * messages.shown collects the shown messages and now is the fixture's clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/open_class.h"
#include "base/utf8.h"
#include "controls/composer.h"
#include "controls/token.h"
#include "support/core_fixture.h"

namespace {

using kw::U;

using BehaviourTest = kwtest::CoreTest;

TEST_F(BehaviourTest, WorkedExampleBoyPeriodicClass2) {
    // Arguments are grade, boy and kind, in the same order as the case table of the next test.
    SetContext(1, true, 1);
    catalogue().Checks(11100).SetBits((1 << 1) | (1 << 5));  // pracowity, uczynny
    catalogue().Radio(11104).Select(0);                        // punktualność
    catalogue().Radio(11106).Select(1);                        // nie przestrzega
    catalogue().Radio(11110).Select(0);                        // aktywny
    // The raw text still holds the angle-bracket alternatives, braced parts and bracketed numbers
    // of the phrase language. None of these appear in the print text below.
    EXPECT_EQ(catalogue().Text(),
              U(" (akapit) Jest{eś} [1]pracowit<y,a> i  [1]uczynn<y,a>.Cechuje <Cię/go,Cię/ją> "
                "[1]punktualność.[-1]Nie przestrzega{sz} norm społecznych i klasowych. Na "
                "zajęciach jest{eś} [2]aktywn<y,a>."));
    EXPECT_EQ(behaviour().BehaviourPrintText(),
              U("(akapit) Jest pracowity i uczynny. Cechuje go punktualność. Nie przestrzega norm "
                "społecznych i klasowych. Na zajęciach jest aktywny."));
    // The preview is the print text without the paragraph mark.
    EXPECT_EQ(behaviour().PreviewText(),
              U("Jest pracowity i uczynny. Cechuje go punktualność. Nie przestrzega norm "
                "społecznych i klasowych. Na zajęciach jest aktywny."));
    // The next test writes its expected points as a sum divided by a count, with integer division.
    EXPECT_EQ(behaviour().BehaviourPoints(), 70);
}

TEST_F(BehaviourTest, SentencesByContext) {
    const struct {
        const char* what;
        int grade;
        bool boy;
        int kind;
        std::function<void(kw::BehaviourCatalogue&)> tick;
        const char* text;
        int points;
    } cases[] = {
        {"nothing ticked", 0, false, 1, [](kw::BehaviourCatalogue&) {}, "", 0},
        {"only a zero-point phrase", 0, false, 0,
         [](kw::BehaviourCatalogue& c) { c.Checks(11100).SetTicked(8, true); },
         "Jest zamknięta w sobie.", 0},
        {"two groups make two sentences", 0, false, 0,
         [](kw::BehaviourCatalogue& c) {
             c.Checks(11100).SetTicked(1, true);
             c.Checks(11101).SetTicked(0, true);
         },
         "Jest pracowita. Potrafi być agresywna.", 50},
        {"but between differing points", 0, false, 0,
         [](kw::BehaviourCatalogue& c) {
             c.Radio(11103).Select(0);
             c.Radio(11104).Select(1);
         },
         "Cechuje ją obowiązkowość, ale niepunktualność.", 50},
        {"the same in a letter", 0, false, 2,
         [](kw::BehaviourCatalogue& c) {
             c.Radio(11103).Select(0);
             c.Radio(11104).Select(1);
             c.Radio(11106).Select(0);
         },
         "(akapit) Cechuje Cię obowiązkowość, ale niepunktualność. Przestrzegasz norm społecznych "
         "i klasowych.", 60},
        {"WYŁĄCZ adds nothing", 0, true, 0,
         [](kw::BehaviourCatalogue& c) {
             c.Radio(11103).Select(2);
             c.Radio(11205).Select(0);
         },
         "Jest zawsze przygotowany do zajęć.", 80},
        {"part 2 in its order", 2, true, 0,
         [](kw::BehaviourCatalogue& c) {
             c.Radio(11201).Select(0);
             c.Radio(11204).Select(1);
             c.Radio(11208).Select(0);
             c.Radio(11211).Select(0);
             c.Checks(11206).SetBits(3);
             c.Radio(11215).Select(1);
             c.Radio(11205).Select(1);
         },
         "Obowiązki i zadania podejmuje chętnie, ale na prośbę nauczyciela. Zdarza mu się nie "
         "przygotować do zajęć. Zadania wykonuje dokładnie i sumiennie. Godnie reprezentuje klasę "
         "na konkursach i imprezach. Kulturalnie zwraca się do kolegów i osób dorosłych. Nie "
         "stosuje zwrotów grzecznościowych.",
         (80 + 20 + 80 + 80 + 160 + 20 + 20) / 8},
        {"sentence list of 11111 and part 3", 0, false, 2,
         [](kw::BehaviourCatalogue& c) {
             c.Checks(11111).SetBits(0b1001);
             c.Radio(11301).Select(0);
         },
         "(akapit) Masz problemy z koncentracją i uwagą w czasie lekcji. Umiesz ocenić swoje "
         "postępowanie. Na przejawy zła i agresji reagujesz prawidłowo.",
         (1 + 90 + 80) / 3},
    };
    // Each case starts from cleared controls, so ticks from the previous case cannot leak in. The
    // last two expectations work out to 460 / 8 = 57 and 171 / 3 = 57.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kw::ClearAssessmentControls(true);
        SetContext(c.grade, c.boy, c.kind);
        c.tick(catalogue());
        EXPECT_EQ(behaviour().BehaviourPrintText(), U(c.text));
        EXPECT_EQ(behaviour().BehaviourPoints(), c.points);
    }
}

// A syntax error would empty every text for the rest of the run: every phrase, caption and
// composed sentence of the catalogue must render cleanly in every context.
TEST_F(BehaviourTest, EveryPhraseRendersInEveryContext) {
    // Gathers the option phrases of every radio, check and choice group, and the phrase of every
    // single checkbox, in the registry.
    std::vector<wxString> texts;
    for (kw::CtrBase* c : core->Registry().All()) {
        if (auto* r = dynamic_cast<kw::CtrRadioGroup*>(c))
            for (int i = 0; i < r->Count(); ++i) texts.push_back(r->Phrase(i));
        if (auto* g = dynamic_cast<kw::CtrCheckGroup*>(c))
            for (int i = 0; i < g->Count(); ++i) texts.push_back(g->Phrase(i));
        if (auto* ch = dynamic_cast<kw::CtrChoice*>(c))
            for (int i = 0; i < ch->Count(); ++i) texts.push_back(ch->Phrase(i));
        if (auto* k = dynamic_cast<kw::CtrCheck*>(c)) texts.push_back(k->Phrase());
    }
    // Guards against the walk finding almost nothing, which would let the rendering checks pass on
    // an empty list.
    ASSERT_GT(texts.size(), 80u);
    for (int grade = 0; grade < 3; ++grade)
        for (bool boy : {false, true})
            for (int kind = 0; kind < 3; ++kind) {
                SetContext(grade, boy, kind);
                kw::Token fresh;
                // A separate token that reads the current context through TheToken, so its Failed
                // flag covers only the texts fed here.
                fresh.SetContextSource([] { return kw::TheToken().Context(); });
                for (const wxString& t : texts) {
                    fresh.Plain(t);
                    fresh.Label(t);
                    fresh.Score(t, 0);
                }
                // Every sentence of the catalogue at once: each group's options in turn.
                for (int option = 0; option < 9; ++option) {
                    kw::ClearAssessmentControls(true);
                    for (kw::CtrBase* c : catalogue().PhraseControls()) {
                        if (auto* r = dynamic_cast<kw::CtrRadioGroup*>(c))
                            r->Select(option % r->Count());
                        if (auto* g = dynamic_cast<kw::CtrCheckGroup*>(c))
                            g->SetBits(option == 0 ? -1 : (1 << (option % g->Count())));
                    }
                    const wxString raw = catalogue().Text();
                    fresh.Plain(raw);
                    fresh.Score(raw, 0);
                    EXPECT_FALSE(behaviour().BehaviourPrintText().empty());
                }
                // Checked once per context after all phrases and composed texts; the streamed
                // values name the failing context.
                EXPECT_FALSE(fresh.Failed()) << grade << boy << kind;
            }
    // No message may appear during the whole sweep, and the shared token must end unfailed too.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(kw::TheToken().Failed());
}

TEST_F(BehaviourTest, CatalogueIdsCaptionsAndGeometry) {
    // The three tabs hold 25 phrase groups and 3 boxes.
    const std::vector<kw::CtrBase*>& controls = catalogue().PhraseControls();
    // 25 phrase groups, each with an id from 11100 to 11301 and no two alike.
    EXPECT_EQ(controls.size(), 25u);
    EXPECT_EQ(core->Registry().Walk(catalogue().Notebook()).size(), 3u + 25u + 3u);
    std::set<int> ids;
    for (kw::CtrBase* c : controls) {
        EXPECT_TRUE(ids.insert(c->Id()).second) << c->Id();
        EXPECT_GE(c->Id(), 11100);
        EXPECT_LE(c->Id(), 11301);
        // Bit 0x00010000 is masked off before the comparison, so groups may differ in it; every
        // other flag bit must equal kPhraseScored.
        EXPECT_EQ(c->Flags() & 0xFFFEFFFF, kw::kPhraseScored) << c->Id();
    }
    // No phrase group uses 11202 or 11203.
    EXPECT_EQ(ids.count(11202) + ids.count(11203), 0u);
    EXPECT_EQ(catalogue().Checks(11100).OptionCaption(1), U("pracowity/a"));
    EXPECT_EQ(catalogue().Checks(11100).Caption(), U(" Jest "));
    EXPECT_EQ(catalogue().Radio(11110).Count(), 4);
    EXPECT_EQ(catalogue().Radio(11110).OptionCaption(3), U("WYŁĄCZ"));
    auto* box = dynamic_cast<kw::CtrBox*>(core->Registry().Find(11102));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), U(" Cechuje go/ją "));
    EXPECT_EQ(box->Geometry().w, 153);
    // The radio groups of a box are registered inside it.
    const auto inBox = core->Registry().Walk(*box);
    // Walking the box yields its three radio groups, with 11103 first.
    ASSERT_EQ(inBox.size(), 3u);
    EXPECT_EQ(inBox[0]->Id(), 11103);
    EXPECT_EQ(catalogue().Notebook().PageCount(), 3);
    EXPECT_EQ(catalogue().Notebook().PageLabel(1), U("Część 2."));
}

TEST_F(BehaviourTest, ManualModeAndStaleness) {
    // Grade 0, a girl, kind 1.
    SetContext(0, false, 1);
    // A new assessment switched to manual: its empty automatic text, no warning.
    behaviour().SwitchToManual();
    EXPECT_TRUE(behaviour().Manual());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(behaviour().StaleLabelShown());
    EXPECT_EQ(behaviour().BehaviourPrintText(), U(""));
    behaviour().SwitchToAutomatic();

    // A phrase ticked, then manual: the empty manual text starts as the automatic one, with its
    // paragraph mark and points, and is not stale.
    now += 10;
    catalogue().Checks(11100).UserToggle(1);
    // A user toggle stamps the change time with the current clock.
    EXPECT_EQ(behaviour().ChangedAt().Value(), now);
    behaviour().SwitchToManual();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(behaviour().StaleLabelShown());
    EXPECT_EQ(behaviour().ManualText().Text(), U("(akapit) Jest pracowita."));
    EXPECT_EQ(behaviour().ManualPoints().Value(), 80);

    // Typing in the manual field never makes it stale; the print text is the manual text.
    behaviour().ManualText().UserSetText(U("(akapit) Jest bardzo pracowita(+)."));
    behaviour().ManualPoints().UserSetValue(95);
    behaviour().ApplyBehaviourMode();
    EXPECT_TRUE(messages.shown.empty());
    // The (+) stays in the manual field but is left out of the print text.
    EXPECT_EQ(behaviour().BehaviourPrintText(), U("(akapit) Jest bardzo pracowita."));
    EXPECT_EQ(behaviour().BehaviourPoints(), 95);

    // Another phrase in automatic mode: back in manual the teacher's text stays, is stale, and
    // the warning comes once for this change, the label as long as it is stale.
    behaviour().SwitchToAutomatic();
    now += 10;
    catalogue().Checks(11100).UserToggle(3);
    behaviour().SwitchToManual();
    EXPECT_EQ(behaviour().ManualText().Text(), U("(akapit) Jest bardzo pracowita(+)."));
    EXPECT_TRUE(behaviour().StaleLabelShown());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    // Only the first 43 characters of the warning are compared.
    EXPECT_EQ(messages.shown[0].text.Left(43),
              U("Tekst oceny ręcznej z zachowania jest nieak"));
    behaviour().ApplyBehaviourMode();  // the editor shown again
    EXPECT_TRUE(behaviour().StaleLabelShown());
    // Still a single warning: showing the editor again does not repeat it for the same change.
    EXPECT_EQ(messages.shown.size(), 1u);

    // Refresh: the manual text is the automatic one.
    behaviour().RefreshBehaviourManual();
    EXPECT_FALSE(behaviour().StaleLabelShown());
    EXPECT_TRUE(behaviour().ManualText().Text().StartsWith(U("(akapit) Jest pracowita")));
    behaviour().ApplyBehaviourMode();
    EXPECT_EQ(messages.shown.size(), 1u) << "fresh after the refresh";

    // A change of sex in the same second as the refresh still makes it stale: a new warning.
    core->PupilPage().Sex().UserSelect(1);
    // The change lands after the refresh stamp even within the same second, so the manual text
    // counts as stale.
    EXPECT_GT(behaviour().ChangedAt().Value(), behaviour().RefreshedAt().Value());
    behaviour().ApplyBehaviourMode();
    // A second warning, for the new change.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(behaviour().StaleLabelShown());
}

TEST_F(BehaviourTest, RefreshingInTheSecondAfterAStampedChangeIsFresh) {
    catalogue().Checks(11100).UserToggle(0);
    behaviour().RefreshBehaviourManual();
    catalogue().Checks(11100).UserToggle(1);  // same second: stamped one later
    behaviour().RefreshBehaviourManual();     // still the same second
    behaviour().SwitchToManual();
    // No warning: the second refresh, in the same second as the stamped toggle, still counts as
    // fresh.
    EXPECT_TRUE(messages.shown.empty());
    // The result is the larger of the first argument and the second plus one: 100 and 100 give
    // 101, 99 and 100 give 101, and 102 and 100 keep 102.
    EXPECT_EQ(kw::ChangeStamp(100, 100), 101);
    EXPECT_EQ(kw::ChangeStamp(99, 100), 101);
    EXPECT_EQ(kw::ChangeStamp(102, 100), 102);
}

TEST_F(BehaviourTest, OwnTextAndPreviewMarking) {
    SetContext(0, false, 0);
    behaviour().OwnText().UserSetText(U("Lubi rysować(+)."));
    // Typing an own text stamps the change time just as a tick does.
    EXPECT_EQ(behaviour().ChangedAt().Value(), now);
    EXPECT_EQ(behaviour().BehaviourPrintText(), U("Lubi rysować."))
        << "no paragraph mark before an own text alone";
    catalogue().Checks(11100).UserToggle(1);
    EXPECT_EQ(behaviour().PreviewText(), U("Jest pracowita. Lubi rysować."));
    // The mark is compared as a pair of numbers; once the preview is empty it becomes (0, 0).
    EXPECT_EQ(behaviour().PreviewMark(), std::make_pair(0, 3));
    behaviour().OwnText().UserSetText("");
    catalogue().Checks(11100).UserToggle(1);
    EXPECT_EQ(behaviour().PreviewText(), U(""));
    EXPECT_EQ(behaviour().PreviewMark(), std::make_pair(0, 0));
    // Loading an own text does not move the change time.
    const long before = behaviour().ChangedAt().Value();
    now += 50;
    {
        // While the guard lives, setting the own text leaves the change time alone, even with the
        // clock 50 ahead.
        kw::LoadingGuard loading;
        behaviour().OwnText().UserSetText("x");
    }
    EXPECT_EQ(behaviour().ChangedAt().Value(), before);
}

TEST_F(BehaviourTest, UnTickingTheLastPhraseMarksTheEnd) {
    SetContext(0, false, 0);
    catalogue().Checks(11100).UserToggle(0);
    catalogue().Checks(11100).UserToggle(1);
    EXPECT_EQ(behaviour().PreviewText(), U("Jest koleżeńska i pracowita."));
    catalogue().Checks(11100).UserToggle(1);
    EXPECT_EQ(behaviour().PreviewText(), U("Jest koleżeńska."));
    // After the second phrase is unticked the pair lies at the end of the 16-character remaining
    // text, as the test name states.
    EXPECT_EQ(behaviour().PreviewMark(), std::make_pair(13, 15));
}

TEST_F(BehaviourTest, MarksAndFreeTexts) {
    EXPECT_EQ(editor().Marks().ReligionText(), U(""));
    editor().Marks().Religion().UserSelect(3);
    editor().Marks().Ethics().UserSelect(1);
    EXPECT_EQ(editor().Marks().ReligionText(), U("bardzo dobry"));
    EXPECT_EQ(editor().Marks().EthicsText(), U("(kreska)"));
    editor().Achievements().Field().UserSetText(U("Laureat konkursu:  recytatorskiego ,2010"));
    // Runs of spaces are collapsed and a space is added after the comma; the space before it
    // stays.
    EXPECT_EQ(editor().Achievements().PrintText(), U("Laureat konkursu: recytatorskiego , 2010"));
    editor().Additional().Field().UserSetText(U("Chór (+) i   koło"));
    // The (+) mark and the extra spaces are removed from the printed text.
    EXPECT_EQ(editor().Additional().PrintText(), U("Chór i koło"));
    EXPECT_EQ(editor().Other().Heading(), U("Inne zajęcia"));
    // The fields refuse the marks of the phrase language and keep 10000 characters.
    EXPECT_FALSE(editor().Other().Field().Filter().AcceptChar('[', 0));
    // 10005 characters are cut to the 10000 the field keeps.
    editor().Other().Field().UserSetText(wxString('x', 10005));
    EXPECT_EQ(editor().Other().Field().Text().length(), 10000u);
}

TEST_F(BehaviourTest, AnAssessmentSavedAndLoadedThroughTheControlsKeepsItsLists) {
    SetContext(1, true, 1);
    catalogue().Checks(11100).SetBits(0b101);
    catalogue().Radio(11104).Select(0);
    catalogue().Radio(11300).Select(2);
    behaviour().OwnText().SetText(U("Lubi śpiewać."));
    behaviour().Mode().SetValue(1);
    behaviour().ManualText().SetText(U("Ręczny tekst"));
    behaviour().ManualPoints().SetValue(77);
    editor().Marks().Ethics().Select(4);
    editor().Individual().Field().SetText(U("Program indywidualny"));
    core->AssessmentPage().Name().SetText(U("Ocena śródroczna"));
    // Clearing the modified flag here lets the last check show that the save and load walks do not
    // set it again.
    kw::ClearModified();
    kw::SaveAssessmentRecords();
    const std::string state = assessment->StateList().Bytes();
    const std::string num = assessment->NumList().Bytes();
    const std::string txt = assessment->TxtList().Bytes();

    int32_t v;
    EXPECT_TRUE(assessment->Get_state(11100, 1, v));
    // The state packs 2, the number of set bits in 0b101, into the 65536 multiples and 160 into
    // the remainder.
    EXPECT_EQ(v, 2 * 65536 + 160);
    EXPECT_TRUE(assessment->Get_num(11300, 0, v));
    EXPECT_EQ(v, -1);
    wxString t;
    EXPECT_TRUE(assessment->Get_txt(302, 0, t));
    // Key 302 holds the text of kind 1, which SetContext chose; the load below restores that
    // selection.
    EXPECT_EQ(t, U("Ocena okresowa + wykres"));

    kw::ClearAssessmentControls(true);
    // The kind is moved off 1 after clearing, so only the load can restore it.
    core->AssessmentPage().Kind().Select(0);
    kw::LoadAssessmentRecords();
    EXPECT_EQ(catalogue().Checks(11100).Bits(), 0b101u);
    EXPECT_EQ(behaviour().ManualText().Text(), U("Ręczny tekst"));
    EXPECT_EQ(core->AssessmentPage().Kind().Selection(), 1);
    EXPECT_EQ(assessment->Name(), U("Ocena śródroczna"));
    kw::SaveAssessmentRecords();
    // Saving again must give byte-identical lists.
    EXPECT_EQ(assessment->StateList().Bytes(), state);
    EXPECT_EQ(assessment->NumList().Bytes(), num);
    EXPECT_EQ(assessment->TxtList().Bytes(), txt);
    EXPECT_FALSE(kw::IsModified()) << "walks never mark the class changed";
}

TEST_F(BehaviourTest, SwitchingAssessmentsAndPupilsKeepsEachOnesValues) {
    catalogue().Checks(11100).SetBits(1);
    core->AssessmentPage().Name().SetText("pierwsza");
    // Adding an assessment makes it current and clears the catalogue, as the next check shows.
    kw::Ocena* second = AddAssessment(2, "10");
    EXPECT_EQ(catalogue().Checks(11100).Bits(), 0u);
    catalogue().Checks(11100).SetBits(2);
    core->AssessmentPage().Name().SetText("druga");
    kw::Ocena* third = AddAssessment(1, "2");
    core->AssessmentPage().Name().SetText("trzecia");

    kw::SelectAssessment(assessment);
    EXPECT_EQ(catalogue().Checks(11100).Bits(), 1u);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), "pierwsza");

    // Another pupil, then back: the newest assessment (number 10) becomes current.
    kw::Uczen* other = klasa()->AddPupil();
    kw::SelectPupil(other);
    // The new pupil has no assessment, so the catalogue is disabled.
    EXPECT_EQ(klasa()->CurrentAssessment(), nullptr);
    EXPECT_FALSE(catalogue().Checks(11100).Enabled());
    kw::SelectPupil(pupil);
    EXPECT_EQ(klasa()->CurrentAssessment(), second);
    EXPECT_EQ(core->AssessmentPage().Name().Text(), "druga");
    EXPECT_EQ(catalogue().Checks(11100).Bits(), 2u);
    // The order matches the current assessment chosen above: the one numbered "10" first, then
    // "2", then the fixture's own.
    const auto order = kw::AssessmentsNewestFirst(*pupil);
    EXPECT_EQ(order, (std::vector<kw::Ocena*>{second, third, assessment}));
}

TEST_F(BehaviourTest, AClassSavedAndReadBackHasTheSameFieldsAndTexts) {
    kwtest::TempDir dir;
    const std::string path = dir.File("klasa.kwer");
    core->ClassPage().ClassNumber().Select(2);
    core->ClassPage().Text(104).SetText(U("Szkoła Podstawowa nr 7"));
    core->PupilPage().Text(212).SetText("3");
    core->PupilPage().Text(204).SetText(U("Żak"));
    core->PupilPage().Sex().Select(1);
    // Field 203 is a combo; its one remembered entry must survive the save and the read.
    auto& names = dynamic_cast<kw::CtrCombo&>(core->PupilPage().Text(203));
    names.SetText("Jan");
    names.Remember();
    SetContext(2, true, 0);
    catalogue().Checks(11100).SetBits(2);
    const wxString text = behaviour().BehaviourPrintText();
    EXPECT_EQ(text, U("Jest pracowity."));
    ASSERT_TRUE(core->SaveClass(path));
    // Saving leaves the class unmodified.
    EXPECT_FALSE(kw::IsModified());

    core->CloseClass();
    EXPECT_EQ(kw::OpenClass(), nullptr);
    // Closing empties the pupil fields as well as leaving no class open.
    EXPECT_EQ(core->PupilPage().Text(204).Text(), U(""));
    ASSERT_TRUE(core->ReadClass(path));
    EXPECT_EQ(core->ClassPage().ClassNumber().Selection(), 2);
    EXPECT_EQ(core->ClassPage().Text(104).Text(), U("Szkoła Podstawowa nr 7"));
    EXPECT_EQ(core->PupilPage().Text(204).Text(), U("Żak"));
    EXPECT_EQ(klasa()->CurrentPupil()->Surname(), U("Żak"));
    EXPECT_EQ(names.Entries(), std::vector<wxString>{"Jan"});
    // The behaviour text comes back identical from the class that was read.
    EXPECT_EQ(behaviour().BehaviourPrintText(), text);
    EXPECT_FALSE(kw::IsModified());
}

TEST_F(BehaviourTest, AFileThatCannotBeReadLeavesNoClassOpen) {
    kwtest::TempDir dir;
    // Bytes that are not a class file.
    kwtest::WriteBytes(dir.File("bad.kwer"), "not a class file at all, really not......");
    EXPECT_FALSE(core->ReadClass(dir.File("bad.kwer")));
    EXPECT_EQ(kw::OpenClass(), nullptr);
    // Exactly one message reports the failure.
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
