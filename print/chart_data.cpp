/*
 * Picks the periodic assessments that a pupil's chart covers and reads each one's scores.
 * PeriodicRows lists them from the open class's current assessment onward, at most n of them.
 * CollectChart walks the class over just that list for the current pupil. At each step it takes
 * the behaviour points and every area's points from the editor as one column, and stores the
 * columns in reverse of the order gathered.
 */
#include "print/chart_data.h"

#include <algorithm>

#include <wx/string.h>

#include "app/class_walk.h"
#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "klasa/klasa.h"
#include "oc/education_page.h"

namespace kw {
namespace {

constexpr int kPeriodicKind = 1;
static_assert(kChartPanels == kChartAreas + 1, "a panel for behaviour and each charted area");

struct Row {
    Ocena* assessment;
    long number;
    int kind;
};

}  // namespace

std::vector<Ocena*> PeriodicRows(Core& core, int n) {
    std::vector<Ocena*> out;
    Klasa* klasa = OpenClass();
    Uczen* pupil = klasa ? klasa->CurrentPupil() : nullptr;
    Ocena* current = klasa ? klasa->CurrentAssessment() : nullptr;
    if (n <= 0 || !pupil || !current) return out;

    // The list as the assessments page shows it: by number, highest first, equal numbers in file
    // order.
    std::vector<Row> rows;
    // The current assessment is placed by the number and kind that its page shows; the others are
    // placed by what is stored with them.
    for (int i = 0; i < pupil->AssessmentCount(); ++i) {
        Ocena* a = pupil->Assessment(i);
        if (a == current)
            rows.push_back({a, LeadingNumber(core.AssessmentPage().Number().Text()),
                            core.AssessmentPage().Kind().Selection()});
        else
            rows.push_back({a, LeadingNumber(StoredAssessmentNumber(*a)), StoredAssessmentKind(*a)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.number > b.number; });
    // The list starts at the current assessment, which is included only when it is periodic, and
    // goes on down the sorted rows. For example, numbers 5, 4, 3, 2 with the current at 4, all
    // periodic, and n = 2 give 4 and 3. If the current assessment is not among the pupil's, the
    // list stays empty.
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const Row& r) { return r.assessment == current; });
    for (; row != rows.end() && static_cast<int>(out.size()) < n; ++row)
        if (row->kind == kPeriodicKind) out.push_back(row->assessment);
    return out;
}

ChartData CollectChart(Core& core) {
    ChartData chart;
    Klasa* klasa = OpenClass();
    const std::vector<Ocena*> rows = PeriodicRows(core, kChartColumns);
    if (rows.empty()) return chart;

    WalkPlan plan;
    // klasa is not null here, since a non-empty list needs an open class.
    plan.pupils = {klasa->CurrentPupil()};
    plan.pick = WalkPick::Listed;
    plan.assessments = rows;
    std::vector<ChartColumn> newestFirst;
    WalkClass(core, plan, [&](const WalkItem&) {
        ChartColumn c;
        c.scores[0] = core.Editor().Behaviour().BehaviourPoints();
        for (int k = 1; k < kChartPanels; ++k)
            c.scores[static_cast<size_t>(k)] = core.Editor().Education().AreaPoints(k - 1);
        newestFirst.push_back(c);
        return true;
    });
    chart.columns.assign(newestFirst.rbegin(), newestFirst.rend());
    return chart;
}

}  // namespace kw
