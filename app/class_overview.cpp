/*
 * Builds one overview row per pupil in register order from a walk over each pupil's newest
 * assessment of a kind, and can reorder the rows so that those with problems come first. The walk
 * makes each pupil and assessment current in turn. Each row therefore reads the pupil page, the
 * check messages, the editor's gauges and the behaviour and education pages as they stand for that
 * item. After the walk, what was current beforehand is put back.
 */
#include "app/class_overview.h"

#include <algorithm>

#include "app/class_walk.h"
#include "app/core.h"
#include "klasa/klasa.h"
#include "oc/behaviour_page.h"
#include "oc/education_page.h"
#include "print/checks.h"
#include "print/text_metrics.h"

namespace kw {
namespace {

// A missing message list, for a check that does not apply, counts as -1 rather than 0.
int Count(const std::optional<std::vector<wxString>>& messages) {
    return messages ? static_cast<int>(messages->size()) : -1;
}

}  // namespace

// A count of -1 is not above zero, so a check that did not apply never marks a problem.
bool OverviewRow::HasProblems() const {
    if (!assessment) return true;
    const bool full = GaugeRed(gauges.behaviour) || GaugeRed(gauges.education) ||
                      GaugeRed(gauges.achievements) || GaugeRed(gauges.letterReport);
    return front > 0 || assessmentProblems > 0 || gradeSheet > 0 || full || behaviourStale ||
           educationStale;
}

std::vector<OverviewRow> ClassOverview(Core& core, int kind) {
    std::vector<OverviewRow> rows;
    WalkPlan plan;
    plan.pupils = core.PupilsByRegisterNumber();
    plan.pick = WalkPick::NewestOfKind;
    plan.kind = kind;
    // Pupils with no assessment of the kind still get a row, with a null assessment.
    plan.pupilsWithout = true;
    const bool measuring = InstalledTextMetrics() != nullptr;
    const CheckFlags flags{true, true, false};
    WalkClass(core, plan, [&](const WalkItem& item) {
        OverviewRow row;
        row.pupil = item.pupil;
        row.registerNumber = item.pupil->RegisterNumber();
        row.surname = item.pupil->Surname();
        row.firstName = core.PupilPage().Text(203).Text();
        row.assessment = item.assessment;
        if (item.assessment) {
            row.number = item.assessment->Number();
            row.name = item.assessment->Name();
            // Without installed text metrics, the counts stay -1 and the gauges keep their
            // defaults.
            if (measuring) {
                PrePrintChecks& checks = core.Checks();
                row.front = Count(checks.FrontMessages(flags));
                row.assessmentProblems = Count(checks.AssessmentMessages(kind, flags));
                // The grade sheet is counted only for kind 0.
                if (kind == 0) row.gradeSheet = Count(checks.GradeSheetMessages(flags));
                // Only the boxes of the kind's own documents.
                const SpaceGauges& g = core.Editor().Gauges();
                if (kind == 0) {
                    row.gauges.behaviour = g.behaviour;
                    row.gauges.education = g.education;
                    row.gauges.achievements = g.achievements;
                } else {
                    row.gauges.letterReport = g.letterReport;
                }
            }
            BehaviourPage& behaviour = core.Editor().Behaviour();
            row.behaviourManual = behaviour.Manual();
            row.behaviourStale = behaviour.ManualStale();
            TextMode& education = core.Editor().Education().Modes();
            row.educationManual = education.Manual();
            // Education is marked stale only while its text is manual.
            row.educationStale = education.Manual() && education.Stale();
        }
        rows.push_back(std::move(row));
        // Returning true keeps the walk going over every pupil.
        return true;
    });
    return rows;
}

std::vector<OverviewRow> ProblemsFirst(std::vector<OverviewRow> rows) {
    // stable_partition keeps register order inside each of the two groups.
    std::stable_partition(rows.begin(), rows.end(),
                          [](const OverviewRow& r) { return r.HasProblems(); });
    return rows;
}

}  // namespace kw
