#pragma once
// The editor's four space gauges with their labels: how much of its printed box each text
// fills, red when the box is full.

#include <array>

#include <wx/gauge.h>

#include "print/space_gauges.h"

namespace kw {

class GaugesView {
public:
    explicit GaugesView(wxWindow* panel);
    void Show(const SpaceGauges& gauges);

    // Behaviour, education, special achievements, letter or report.
    wxGauge* Gauge(int i) const { return gauges_.at(static_cast<size_t>(i)); }
    static constexpr int kCount = 4;

private:
    std::array<wxGauge*, kCount> gauges_{};
};

// Whether a gauge is drawn in the colour of a full box.
bool GaugeShownRed(const wxGauge* gauge);

}  // namespace kw
