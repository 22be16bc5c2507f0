/*
 * Copies values between the registered controls and the records of the open class, its current
 * pupil and its current assessment, choosing controls by their level bits and their stored, early,
 * scored and list flags. Saving empties the entity's records, then writes the early holders before
 * the other controls. Loading reads the holders first, and that also sets the entity's cached
 * number, surname, kind or name texts. The select functions save the outgoing entity, move the
 * current pointers and then load the new entity, so edits shown in the controls reach the records
 * before they are replaced. Each walk holds a LoadingGuard while it runs.
 */
#include "app/entity_walks.h"

#include <algorithm>

#include "app/open_class.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "controls/phrase_controls.h"
#include "controls/registry.h"
#include "controls/value_controls.h"
#include "klasa/klasa.h"

namespace kw {
namespace {

// Finds a registered control by id and casts it to the type the walk needs; a missing or
// differently typed control fails the assertion and yields nullptr.
template <class T>
T* Control(int id) {
    T* c = dynamic_cast<T*>(TheRegistry().Find(id));
    KW_ASSERT_MSG(c, "controls", "a control the walks need is not registered");
    return c;
}

// The level bits must equal level exactly, and the control must also carry kStored.
bool Stored(const CtrBase* c, uint32_t level) {
    return (c->Flags() & kLevelMask) == level && c->Has(kStored);
}

// One pass over a level: only controls whose early flag equals early. At the assessment level a
// scored control also saves its score, even when it is not stored.
void SaveLevel(uint32_t level, bool early) {
    for (CtrBase* c : TheRegistry().All()) {
        if ((c->Flags() & kLevelMask) != level || c->Has(kEarly) != early) continue;
        if (c->Has(kStored)) c->Save();
        if (level == kLevelAssessment && c->Has(kScored)) c->SaveScore();
    }
}

// Scores are not loaded in this pass; only stored controls of the level with the matching early
// flag load.
void LoadLevel(uint32_t level, bool early) {
    for (CtrBase* c : TheRegistry().All())
        if (Stored(c, level) && c->Has(kEarly) == early) c->Load();
}


}  // namespace

void SaveClassRecords() {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa, "controls");
    if (!klasa) return;
    LoadingGuard loading;
    // The class lists are emptied before the walk, and every kList control then saves its list
    // into them.
    klasa->NumList().Clear();
    klasa->TxtList().Clear();
    for (CtrBase* c : TheRegistry().All()) {
        if (Stored(c, kLevelClass)) c->Save();
        if (c->Has(kList)) c->SaveList();
    }
    // Also saves the current pupil and assessment, so that a class file written next holds what
    // their controls show.
    if (klasa->CurrentPupil()) SavePupilRecords();
    if (klasa->CurrentAssessment()) SaveAssessmentRecords();
}

void LoadClassRecords() {
    KW_ASSERT(OpenClass(), "controls");
    if (!OpenClass()) return;
    LoadingGuard loading;
    for (CtrBase* c : TheRegistry().All()) {
        if (Stored(c, kLevelClass)) c->Load();
        if (c->Has(kList)) c->LoadList();
    }
}

void SavePupilRecords() {
    Klasa* klasa = OpenClass();
    Uczen* pupil = klasa ? klasa->CurrentPupil() : nullptr;
    KW_ASSERT(pupil, "controls");
    if (!pupil) return;
    LoadingGuard loading;
    // The visible number and surname go into their holders first, because the holders are the
    // early controls that the first pass writes.
    Control<CtrString>(kPupilNumberHolder)->SetText(Control<CtrText>(kPupilNumber)->Text());
    Control<CtrString>(kPupilSurnameHolder)->SetText(Control<CtrText>(kPupilSurname)->Text());
    pupil->NumList().Clear();
    pupil->TxtList().Clear();
    SaveLevel(kLevelPupil, true);
    SaveLevel(kLevelPupil, false);
}

void LoadPupilEarly() {
    Klasa* klasa = OpenClass();
    Uczen* pupil = klasa ? klasa->CurrentPupil() : nullptr;
    KW_ASSERT(pupil, "controls");
    if (!pupil) return;
    LoadingGuard loading;
    LoadLevel(kLevelPupil, true);
    // The freshly loaded holder texts become the pupil's cached register number and surname, which
    // the lists read without loading the whole pupil.
    pupil->SetRegisterNumber(Control<CtrString>(kPupilNumberHolder)->Text());
    pupil->SetSurname(Control<CtrString>(kPupilSurnameHolder)->Text());
}

void LoadPupilRecords() {
    if (!OpenClass() || !OpenClass()->CurrentPupil()) {
        KW_FAIL("controls", "no current pupil");
        return;
    }
    LoadingGuard loading;
    // Holders first, then the remaining pupil controls, and last the visible number and surname
    // fields from the holders: the save order reversed.
    LoadPupilEarly();
    LoadLevel(kLevelPupil, false);
    Control<CtrText>(kPupilNumber)->SetText(Control<CtrString>(kPupilNumberHolder)->Text());
    Control<CtrText>(kPupilSurname)->SetText(Control<CtrString>(kPupilSurnameHolder)->Text());
}

void SaveAssessmentRecords() {
    Klasa* klasa = OpenClass();
    Ocena* assessment = klasa ? klasa->CurrentAssessment() : nullptr;
    KW_ASSERT(assessment && klasa->CurrentPupil(), "controls");
    if (!assessment) return;
    LoadingGuard loading;
    Control<CtrString>(kAssessmentNumberHolder)
        ->SetText(Control<CtrText>(kAssessmentNumber)->Text());
    // The kind is kept as its caption text, not as the choice index.
    Control<CtrString>(kAssessmentKindHolder)
        ->SetText(Control<CtrChoice>(kAssessmentKind)->SelectedCaption());
    Control<CtrString>(kAssessmentNameHolder)->SetText(Control<CtrText>(kAssessmentName)->Text());
    assessment->Clear();
    SaveLevel(kLevelAssessment, true);
    SaveLevel(kLevelAssessment, false);
}

void LoadAssessmentEarly() {
    Klasa* klasa = OpenClass();
    Ocena* assessment = klasa ? klasa->CurrentAssessment() : nullptr;
    KW_ASSERT(assessment, "controls");
    if (!assessment) return;
    LoadingGuard loading;
    LoadLevel(kLevelAssessment, true);
    assessment->SetNumber(Control<CtrString>(kAssessmentNumberHolder)->Text());
    assessment->SetKind(Control<CtrString>(kAssessmentKindHolder)->Text());
    assessment->SetName(Control<CtrString>(kAssessmentNameHolder)->Text());
}

void LoadAssessmentRecords() {
    if (!OpenClass() || !OpenClass()->CurrentAssessment()) {
        KW_FAIL("controls", "no current assessment");
        return;
    }
    LoadingGuard loading;
    LoadAssessmentEarly();
    LoadLevel(kLevelAssessment, false);
    Control<CtrText>(kAssessmentNumber)
        ->SetText(Control<CtrString>(kAssessmentNumberHolder)->Text());
    const wxString kind = Control<CtrString>(kAssessmentKindHolder)->Text();
    // An empty kind text leaves the choice as the late pass loaded it.
    if (!kind.empty()) Control<CtrChoice>(kAssessmentKind)->SelectByCaption(kind);
    Control<CtrText>(kAssessmentName)->SetText(Control<CtrString>(kAssessmentNameHolder)->Text());
}

// Skips leading spaces, then reads digits until a non-digit. It stops taking digits once the value
// reaches 100000000, which keeps it below 10^9. Examples: "  12a" gives 12, while "b3" and "" give
// 0.
long LeadingNumber(const wxString& text) {
    long v = 0;
    size_t i = 0;
    while (i < text.length() && text[i] == ' ') ++i;
    while (i < text.length() && text[i] >= '0' && text[i] <= '9' && v < 100000000L)
        v = v * 10 + (text[i++].GetValue() - '0');
    return v;
}

std::vector<Ocena*> AssessmentsNewestFirst(const Uczen& pupil) {
    std::vector<Ocena*> out;
    for (int i = 0; i < pupil.AssessmentCount(); ++i) out.push_back(pupil.Assessment(i));
    // The stable sort keeps the pupil's own order for equal values: numbers "3", "10" and "x" give
    // 10, 3, x.
    std::stable_sort(out.begin(), out.end(), [](const Ocena* a, const Ocena* b) {
        return LeadingNumber(a->Number()) > LeadingNumber(b->Number());
    });
    return out;
}

wxString StoredAssessmentNumber(const Ocena& assessment) {
    wxString number;
    assessment.Get_txt(kAssessmentNumberHolder, 0, number);
    return number;
}

int StoredAssessmentKind(const Ocena& assessment) {
    // As loading does: the kind text of the holder when it names a kind, else the stored choice.
    wxString text;
    assessment.Get_txt(kAssessmentKindHolder, 0, text);
    const std::vector<wxString>& kinds = words::AssessmentKinds();
    for (size_t i = 0; i < kinds.size() && !text.empty(); ++i)
        if (kinds[i] == text) return static_cast<int>(i);
    // Without a matching kind text, a stored choice outside the kinds list, or no stored choice at
    // all, gives -1.
    int32_t chosen = -1;
    if (!assessment.Get_num(kAssessmentKind, 0, chosen)) return -1;
    return chosen >= 0 && chosen < static_cast<int32_t>(kinds.size()) ? chosen : -1;
}

void ClearAssessmentControls(bool enable) {
    LoadingGuard loading;
    for (CtrBase* c : TheRegistry().All()) {
        if ((c->Flags() & kLevelMask) != kLevelAssessment) continue;
        // Only stored controls are emptied, but every assessment-level control is enabled or
        // disabled.
        if (c->Has(kStored)) c->Clear();
        c->Enable(enable);
    }
}

void SelectPupil(Uczen* pupil) {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa && pupil, "controls");
    if (!klasa || !pupil) return;
    LoadingGuard loading;
    if (klasa->CurrentPupil()) {
        SavePupilRecords();
        if (klasa->CurrentAssessment()) SaveAssessmentRecords();
    }
    klasa->SetCurrentPupil(pupil);
    // No assessment is current while the pupil loads. ReadAssessmentList also leaves none current,
    // so the newest assessment is set only after it.
    klasa->SetCurrentAssessment(nullptr);
    LoadPupilRecords();
    ReadAssessmentList(pupil);
    const std::vector<Ocena*> order = AssessmentsNewestFirst(*pupil);
    // A pupil without assessments ends with the assessment controls empty and disabled, and no
    // assessment current.
    if (order.empty()) {
        ClearAssessmentControls(false);
        return;
    }
    ClearAssessmentControls(true);
    klasa->SetCurrentAssessment(order.front());
    LoadAssessmentRecords();
}

void SelectAssessment(Ocena* assessment) {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa && assessment && klasa->CurrentPupil(), "controls");
    if (!klasa || !assessment) return;
    LoadingGuard loading;
    if (klasa->CurrentAssessment()) SaveAssessmentRecords();
    klasa->SetCurrentAssessment(assessment);
    LoadAssessmentRecords();
}

void ReadPupilList() {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa, "controls");
    if (!klasa) return;
    LoadingGuard loading;
    // LoadPupilEarly works only on the current pupil, so each pupil is made current in turn. The
    // holders are left showing the last pupil, with no pupil current.
    for (int i = 0; i < klasa->PupilCount(); ++i) {
        klasa->SetCurrentPupil(klasa->Pupil(i));
        LoadPupilEarly();
    }
    klasa->SetCurrentPupil(nullptr);
    klasa->SetCurrentAssessment(nullptr);
}

void ReadAssessmentList(Uczen* pupil) {
    Klasa* klasa = OpenClass();
    KW_ASSERT(klasa && pupil, "controls");
    if (!klasa || !pupil) return;
    LoadingGuard loading;
    for (int i = 0; i < pupil->AssessmentCount(); ++i) {
        // Same scheme as ReadPupilList, for one pupil's assessments; afterwards no assessment is
        // current.
        klasa->SetCurrentAssessment(pupil->Assessment(i));
        LoadAssessmentEarly();
    }
    klasa->SetCurrentAssessment(nullptr);
}

}  // namespace kw
