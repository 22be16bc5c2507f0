/*
 * Prints the whole class by walking its pupils with WalkClass. For each pupil that has an
 * assessment of the plan's kind, it can first collect the pre-print checks' messages and then
 * hands one page per document to the target. ClassPrintDocuments checks the plan against the
 * documents the kind offers. A guard object puts back the editor's gauges, which the checks
 * overwrite as they measure. CurrentPupilName and CurrentPupilLine name the pupil being walked for
 * the callers' messages.
 */
#include "print/class_printing.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/core.h"
#include "print/document_data.h"
#include "print/documents.h"

namespace kw {

PupilName CurrentPupilName(Core& core) {
    PupilFields& fields = core.PupilPage();
    // Both name parts are trimmed. The space is added only when both are non-empty, so a missing
    // first name leaves just the surname, with no leading space.
    auto stripped = [](const wxString& s) { return s.Strip(wxString::both); };
    PupilName p{stripped(fields.Text(212).Text()), stripped(fields.Text(203).Text())};
    const wxString surname = stripped(fields.Text(204).Text());
    if (!p.name.empty() && !surname.empty()) p.name += ' ';
    p.name += surname;
    return p;
}

wxString CurrentPupilLine(Core& core) {
    const PupilName pupil = CurrentPupilName(core);
    // A pupil without a register number is named without the ". " prefix.
    return pupil.number.empty() ? pupil.name : pupil.number + ". " + pupil.name;
}

// A single document the kind does not offer empties the whole list. For example, kind 1 offers
// only {5}, so a plan asking for {5, 3} gives {}.
std::vector<int> ClassPrintDocuments(const ClassPrintPlan& plan) {
    const std::vector<int> offered = DocumentsOfKind(plan.kind);
    if (plan.documents.empty()) return offered;
    for (int d : plan.documents)
        if (std::find(offered.begin(), offered.end(), d) == offered.end()) return {};
    return plan.documents;
}

ClassPrintResult PrintClass(Core& core, TextFitter& fitter, const ClassPrintPlan& plan,
                            const PageTarget& target, const ClassPrintEvents& events) {
    ClassPrintResult result;
    const std::vector<int> documents = ClassPrintDocuments(plan);
    // Nothing to print: the result stays Finished with zero counts, and the target is never
    // called.
    if (documents.empty()) return result;

    WalkPlan walk;
    walk.pupils = core.PupilsByRegisterNumber();
    walk.pick = WalkPick::NewestOfKind;
    walk.kind = plan.kind;
    walk.pupilsWithout = true;

    // The checks set the editor's gauges as they measure; the teacher's are put back, whatever
    // happens.
    struct KeptGauges {
        SpaceGauges& gauges;
        const SpaceGauges kept = gauges;
        ~KeptGauges() { gauges = kept; }
    } keptGauges{core.Editor().Gauges()};
    const WalkEnd end = WalkClass(
        core, walk,
        [&](const WalkItem& item) {
            if (!item.assessment) {
                ++result.skipped;
                if (events.skipped) events.skipped(item);
                return true;
            }
            if (events.problems) {
                // As printing checks: missing values told, every too-long text told.
                const CheckFlags flags{true, true, true};
                std::vector<wxString> messages;
                // A message that several documents' checks produce is kept once. A check that did
                // not run adds nothing.
                auto add = [&](const std::optional<std::vector<wxString>>& found) {
                    if (!found) return;
                    for (const wxString& m : *found)
                        if (std::find(messages.begin(), messages.end(), m) == messages.end())
                            messages.push_back(m);
                };
                for (int d : documents) {
                    // Document 1 uses the front check and 3 the grade sheet check; every other
                    // document uses the assessment check of the plan's kind.
                    if (d == 1) add(core.Checks().FrontMessages(flags));
                    else if (d == 3) add(core.Checks().GradeSheetMessages(flags));
                    else add(core.Checks().AssessmentMessages(plan.kind, flags));
                }
                if (!messages.empty()) events.problems(item, messages);
            }
            // The pages own what they draw, so that a target may keep them for later.
            const auto sources = std::make_shared<const DocumentSources>(
                CurrentSources(core, documents, plan.calibration));
            for (int d : documents) {
                TextFitter* f = &fitter;
                if (!target([sources, f, d](PagePainter& p) { DrawDocument(p, *f, d, *sources); })) {
                    // Returning false stops the walk; this pupil is not counted among those drawn.
                    result.end = ClassPrintEnd::TargetFailed;
                    return false;
                }
                ++result.pages;
            }
            ++result.pupils;
            return true;
        },
        events.progress);
    // A stopped walk means Cancelled only when nothing else already ended the run, so TargetFailed
    // is not overwritten.
    if (end == WalkEnd::Stopped && result.end == ClassPrintEnd::Finished)
        result.end = ClassPrintEnd::Cancelled;
    return result;
}

}  // namespace kw
