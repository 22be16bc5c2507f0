// The list limits of the class file against the controls: a list can hold every stored field of
// its level at its longest, and the limits stay within twice that (or the old 31999 bytes).

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "app/recovery.h"
#include "controls/phrase_controls.h"
#include "controls/value_controls.h"
#include "support/core_fixture.h"

namespace {

using kw::ListKind;

struct Sizes {
    size_t num = 0, txt = 0, state = 0;
};

// The longest lists the program can write, counted from the controls: one record per stored
// control (a text as long as its field allows), a score per scored control, and the remembered
// entries of the lists, which the class keeps.
std::map<uint32_t, Sizes> LongestLists(kw::Core& core) {
    std::map<uint32_t, Sizes> out;
    for (kw::CtrBase* c : core.Registry().All()) {
        const uint32_t level = c->Flags() & kw::kLevelMask;
        Sizes& s = out[level];
        if (level == kw::kLevelAssessment && c->Has(kw::kScored)) s.state += 12;
        if (c->Has(kw::kList)) {
            auto* combo = dynamic_cast<kw::CtrCombo*>(c);
            EXPECT_NE(combo, nullptr) << c->Id();
            if (!combo) continue;
            Sizes& klasa = out[kw::kLevelClass];
            klasa.num += 12;  // the count
            klasa.txt += static_cast<size_t>(kw::CtrCombo::kMaxRemembered) *
                         (12 + static_cast<size_t>(combo->Filter().MaxLength()));
        }
        if (!c->Has(kw::kStored)) continue;
        if (auto* text = dynamic_cast<kw::CtrText*>(c)) {
            s.txt += 12 + static_cast<size_t>(text->Filter().MaxLength());
        } else if (dynamic_cast<kw::CtrString*>(c)) {
            s.txt += 12 + kw::CtrString::kMaxLength;
        } else {
            s.num += 12;
        }
    }
    // A recovery copy's own records: the path of the class file and the class's name.
    out[kw::kLevelClass].txt += 12 + PATH_MAX + 12 + 4 * 30;
    return out;
}

TEST(ListLimits, EveryListFitsAndTheLimitsAreNotFarAbove) {
    kw::Core core;
    auto sizes = LongestLists(core);
    const struct {
        const char* what;
        ListKind kind;
        size_t longest;
    } cases[] = {
        {"class numbers", ListKind::ClassNum, sizes[kw::kLevelClass].num},
        {"class texts", ListKind::ClassTxt, sizes[kw::kLevelClass].txt},
        {"pupil numbers", ListKind::PupilNum, sizes[kw::kLevelPupil].num},
        {"pupil texts", ListKind::PupilTxt, sizes[kw::kLevelPupil].txt},
        {"assessment scores", ListKind::AssessmentState, sizes[kw::kLevelAssessment].state},
        {"assessment numbers", ListKind::AssessmentNum, sizes[kw::kLevelAssessment].num},
        {"assessment texts", ListKind::AssessmentTxt, sizes[kw::kLevelAssessment].txt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t limit = static_cast<size_t>(kw::MaxListBytes(c.kind));
        EXPECT_GT(c.longest, 0u);
        EXPECT_LE(c.longest, limit) << "raise the limit: the fields have grown";
        EXPECT_GE(limit, 31999u) << "files of the first versions must read";
        EXPECT_LE(limit, std::max<size_t>(32 * 1024, 2 * c.longest)) << "a limit far too high";
    }
}

// The count above is what saving really writes: every field at its longest, every list full.
class FullFields : public kwtest::CoreTest {};

TEST_F(FullFields, SavedListsAreAsLongAsCountedAndSaveAndReadBack) {
    auto sizes = LongestLists(*core);
    for (kw::CtrBase* c : core->Registry().All()) {
        if (auto* text = dynamic_cast<kw::CtrText*>(c)) {
            text->SetText(wxString(wxUniChar(0x142), text->Filter().MaxLength()));  // "ł"
            if (auto* combo = dynamic_cast<kw::CtrCombo*>(c); combo && c->Has(kw::kList)) {
                for (int i = 0; i < kw::CtrCombo::kMaxRemembered; ++i) combo->Remember();
            }
        } else if (auto* holder = dynamic_cast<kw::CtrString*>(c)) {
            holder->SetText(wxString('x', kw::CtrString::kMaxLength));
        }
    }
    kw::SaveClassRecords();
    kw::Klasa& k = *klasa();
    const size_t recovery = 12 + PATH_MAX + 12 + 4 * 30;
    EXPECT_EQ(k.TxtList().Size() + recovery, sizes[kw::kLevelClass].txt);
    // The holders copy shorter fields when saved (the register number, the assessment's number,
    // kind and name): the count takes them at their longest.
    const size_t holder = kw::CtrString::kMaxLength;
    EXPECT_LE(pupil->TxtList().Size(), sizes[kw::kLevelPupil].txt);
    EXPECT_GE(pupil->TxtList().Size(), sizes[kw::kLevelPupil].txt - 2 * holder);
    EXPECT_LE(assessment->TxtList().Size(), sizes[kw::kLevelAssessment].txt);
    EXPECT_GE(assessment->TxtList().Size(), sizes[kw::kLevelAssessment].txt - 3 * holder);
    EXPECT_EQ(assessment->StateList().Size(), sizes[kw::kLevelAssessment].state);
    EXPECT_LE(k.NumList().Size(), sizes[kw::kLevelClass].num);
    // The remembering stops at the limit, with a message.
    auto* names = dynamic_cast<kw::CtrCombo*>(core->Registry().Find(203));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Entries().size(), static_cast<size_t>(kw::CtrCombo::kMaxRemembered));
    names->Remember();
    EXPECT_EQ(names->Entries().size(), static_cast<size_t>(kw::CtrCombo::kMaxRemembered));
    EXPECT_EQ(messages.shown.back().text,
              wxString::FromUTF8("Nie można zapamiętać więcej pozycji - maksimum 1000."));
    // Such a class is saved and read back.
    kwtest::TempDir dir;
    kw::RecordList recoveryRecords;
    kw::RecoveryStore::Describe(wxString::FromUTF8(std::string(PATH_MAX - 1, 'p')),
                                wxString::FromUTF8("Klasa 3ą"), recoveryRecords);
    ASSERT_TRUE(k.Save(wxString::FromUTF8(dir.File("full.kwer")), &recoveryRecords));
    kw::Klasa back;
    ASSERT_TRUE(back.Read(wxString::FromUTF8(dir.File("full.kwer"))));
    EXPECT_EQ(back.Pupil(0)->Assessment(0)->TxtList().Bytes(), assessment->TxtList().Bytes());
}

}  // namespace
