/*
 * Checks a request for one new assessment per pupil of the open class, carries it out pupil by
 * pupil, and copies one assessment's content into the current one. CreateClassAssessment runs
 * ClassAssessmentProblem first. Then, under a loading guard, it makes each pupil current, writes
 * number, kind and name through the assessment controls and saves them into the new assessment's
 * records. At the end the pupil current beforehand is current again. CopyAssessmentContent
 * rebuilds the current assessment's record lists from another assessment and reloads the controls
 * from them.
 */
#include "app/class_assessments.h"

#include <algorithm>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "controls/key_filter.h"
#include "klasa/cp1250.h"
#include "klasa/klasa.h"
#include "klasa/record_list.h"

namespace kw {
namespace {

// Counted in characters of the trimmed name, as wxString::length counts them.
constexpr size_t kMaxName = 30;

// An empty string counts as not all digits.
bool AllDigits(const wxString& s) {
    if (s.empty()) return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// The checks run in a fixed order and the first failure's message is returned. The kind is checked
// against the size of the kind list, and the name after trimming both ends. An empty number passes
// and leaves the choice of number to CreateClassAssessment.
wxString ClassAssessmentProblem(const ClassAssessmentRequest& r) {
    if (r.kind < 0 || r.kind >= static_cast<int>(words::AssessmentKinds().size()))
        return U("Nieznany rodzaj oceny.");
    wxString name = r.name;
    name.Trim(true).Trim(false);
    if (name.empty()) return U("Brak nazwy oceny.");
    if (name.length() > kMaxName) return U("Nazwa oceny jest za długa - maksimum 30 znaków.");
    if (!cp1250::CanHold(name)) return U("Nazwa oceny zawiera znaki, których program nie może zapisać.");
    // Each byte of kFileNameChars is looked for in the name as a character of its own.
    for (const char* c = kFileNameChars; *c; ++c)
        if (name.Find(wxUniChar(static_cast<unsigned char>(*c))) != wxNOT_FOUND)
            return U("Nazwa oceny nie może zawierać kropki ani innych znaków niedozwolonych w "
                     "nazwach plików.");
    if (!r.number.empty()) {
        long n = 0;
        // Only one or two digits with a value of at least 1 pass: "07" gives 7, while "0", "00",
        // "100" and "7a" are refused.
        if (!AllDigits(r.number) || r.number.length() > 2 || !r.number.ToLong(&n) || n < 1)
            return U("Numer oceny musi być liczbą od 1 do 99.");
    }
    return wxString();
}

ClassAssessmentOutcome CreateClassAssessment(Core& core, const ClassAssessmentRequest& request) {
    ClassAssessmentOutcome out;
    out.problem = ClassAssessmentProblem(request);
    // The request is checked before the open class is looked up, so a bad request reports its own
    // problem even with no class open.
    Klasa* klasa = OpenClass();
    if (!klasa && out.problem.empty()) out.problem = U("Brak otwartej klasy.");
    if (!out.problem.empty()) return out;
    wxString name = request.name;
    name.Trim(true).Trim(false);
    const wxString kindText = words::AssessmentKinds()[static_cast<size_t>(request.kind)];

    LoadingGuard loading;
    // Kept so it can be made current again after the loop, which changes the current pupil.
    Uczen* before = klasa->CurrentPupil();
    AssessmentFields& fields = core.AssessmentPage();
    for (Uczen* pupil : core.PupilsByRegisterNumber()) {
        // Makes the pupil current with his newest assessment loaded: the content a copy takes.
        SelectPupil(pupil);
        ClassAssessmentOutcome::Line line{pupil, nullptr, pupil->RegisterNumber(),
                                          pupil->Surname(), request.number, wxString()};
        // Numbers are compared by their leading numbers, so an asked-for "7" is taken by an
        // existing "07". Example: existing numbers 3 and 5 give highest 5, so with no number asked
        // the new one is 6.
        long highest = 0;
        bool taken = false;
        for (int i = 0; i < pupil->AssessmentCount(); ++i) {
            const long n = LeadingNumber(pupil->Assessment(i)->Number());
            highest = std::max(highest, n);
            taken = taken || (!request.number.empty() && n == LeadingNumber(request.number));
        }
        if (request.number.empty()) line.number = wxString::Format("%ld", highest + 1);
        // The reasons are tried in this order and only the first is reported. An asked-for number
        // never exceeds 99, so the last case arises only for a computed next number, as for a
        // pupil whose highest is 99.
        if (taken)
            line.reason = wxString::Format(U("uczeń ma już ocenę numer %s"), request.number);
        else if (pupil->AssessmentCount() >= kMaxAssessments)
            line.reason = U("uczeń ma już 99 ocen");
        else if (LeadingNumber(line.number) > 99)
            line.reason = U("brak wolnego numeru oceny (najwyższy to 99)");
        if (!line.reason.empty()) {
            out.skipped.push_back(line);
            continue;
        }
        // The assessment current so far has its control values saved into its records before the
        // new one takes over the controls.
        if (klasa->CurrentAssessment()) SaveAssessmentRecords();
        Ocena* assessment = pupil->AddAssessment();
        if (!assessment) {  // out of memory, already told
            line.reason = U("brak pamięci");
            out.skipped.push_back(line);
            continue;
        }
        klasa->SetCurrentAssessment(assessment);
        // A copy keeps the content the controls hold: the pupil's newest assessment.
        if (!request.copyNewest) ClearAssessmentControls(true);
        // Both the holders and the visible fields get the new values, so the save below stores
        // them.
        fields.NumberHolder().SetText(line.number);
        fields.KindHolder().SetText(kindText);
        fields.NameHolder().SetText(name);
        fields.Number().SetText(line.number);
        fields.Kind().SelectByCaption(kindText);
        fields.Name().SetText(name);
        SaveAssessmentRecords();
        LoadAssessmentEarly();  // the cached number, kind and name of the lists
        line.assessment = assessment;
        out.created.push_back(line);
    }
    // With no pupil current on entry, the first pupil in register order is made current instead.
    if (!before) {
        const std::vector<Uczen*> order = core.PupilsByRegisterNumber();
        if (!order.empty()) before = order.front();
    }
    if (before) {
        SelectPupil(before);
        // That pupil's new assessment, if one was made, becomes current.
        for (const ClassAssessmentOutcome::Line& l : out.created)
            if (l.pupil == before) SelectAssessment(l.assessment);
    }
    if (!out.created.empty()) SetModified();
    return out;
}

bool CopyAssessmentContent(Core& core, const Ocena& source) {
    Klasa* klasa = OpenClass();
    Ocena* target = klasa ? klasa->CurrentAssessment() : nullptr;
    // With no current assessment, or with the source being the current one, nothing changes and
    // false is returned.
    if (!target || target == &source) return false;
    LoadingGuard loading;
    // The target's control values go into its records first, so the target records kept below are
    // up to date.
    SaveAssessmentRecords();
    // The records of the holders and fields of number, kind and name stay the target's.
    auto own = [](int32_t key) { return key >= 301 && key <= 306; };
    // The new lists hold the target's own records first, then every other record of the source;
    // the state list is copied whole from the source.
    RecordList num, txt, state;
    for (const NumRecord& r : target->NumList().NumRecords())
        if (own(r.key)) num.AppendNum(r.key, r.internal, r.value);
    for (const TxtRecord& r : target->TxtList().TxtRecords())
        if (own(r.key)) txt.AppendTxt(r.key, r.internal, r.bytes);
    for (const NumRecord& r : source.NumList().NumRecords())
        if (!own(r.key)) num.AppendNum(r.key, r.internal, r.value);
    for (const TxtRecord& r : source.TxtList().TxtRecords())
        if (!own(r.key)) txt.AppendTxt(r.key, r.internal, r.bytes);
    state.Assign(source.StateList().Bytes().data(), source.StateList().Size());
    target->NumList() = num;
    target->TxtList() = txt;
    target->StateList() = state;
    // The controls are loaded from the rebuilt records before the editor is told that the context
    // changed.
    LoadAssessmentRecords();
    core.Editor().ContextChanged();
    SetModified();
    return true;
}

}  // namespace kw
