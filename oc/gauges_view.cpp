/*
 * Makes four labelled horizontal gauges (0..100), 16 pixels apart from y 484, each with a tool tip
 * and the GTK style class "space-gauge". Show clamps each value, sets it only when it differs, and
 * adds or removes the "full" class, which the style sheet colours red. GaugeShownRed reads that
 * class back, so the shown colour is judged from the widget itself.
 */
#include "oc/gauges_view.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/stattext.h>

#include "base/utf8.h"
#include "ui/layout.h"

namespace kw {
namespace {

// One gauge: its label, the top y of the gauge, and its tool tip.
struct GaugeSpec {
    const char* label;
    int y;
    const char* tip;
};

const GaugeSpec kGauges[GaugesView::kCount] = {
    {"Zachowanie", 484,
     "Jeśli ocena ma rodzaj - Świadectwo - pokazuje ilość miejsca zajmowanego przez tekst oceny z "
     "zachowania na wydruku świadectwa i arkusza ocen\nCzerwony pasek oznacza brak wystarczającego "
     "miejsca"},
    {"Zajęcia edukacyjne", 500,
     "Jeśli ocena ma rodzaj - Świadectwo - pokazuje ilość miejsca zajmowanego przez tekst oceny z "
     "zajęć edukacyjnych na wydruku świadectwa i arkusza ocen\nCzerwony pasek oznacza brak "
     "wystarczającego miejsca"},
    {"Szczególne osiągnięcia", 516,
     "Jeśli ocena ma rodzaj - Świadectwo - pokazuje ilość miejsca zajmowanego przez tekst "
     "szczególnych osiągnięć na wydruku świadectwa i arkusza ocen\nCzerwony pasek oznacza brak "
     "wystarczającego miejsca"},
    {"List / Ocena okresowa", 532,
     "Jeśli ocena ma rodzaj - List lub Ocena okresowa - pokazuje ilość miejsca zajmowanego przez "
     "wszystkie oceny razem na wydruku Listu bądź oceny okresowej"},
};

// The style sheet colours a gauge by these classes (ui/compact_style.cpp).
const char kGaugeClass[] = "space-gauge";
const char kFullClass[] = "full";

// On the GTK port the wx handle is the GtkWidget, whose style context carries the classes.
GtkStyleContext* Style(const wxGauge* gauge) {
    return gtk_widget_get_style_context(gauge->GetHandle());
}

}  // namespace

GaugesView::GaugesView(wxWindow* panel) {
    for (int i = 0; i < kCount; ++i) {
        const GaugeSpec& g = kGauges[i];
        // The labels lie four pixels below their gauges' tops, level with the bars.
        new wxStaticText(panel, wxID_ANY, U(g.label), ScaledPoint(536, g.y + 4));
        auto* gauge = new wxGauge(panel, wxID_ANY, 100, ScaledPoint(652, g.y),
                                  ScaledSize(652, g.y, 141, 16),
                                  wxGA_HORIZONTAL | wxGA_SMOOTH);
        gauge->SetToolTip(U(g.tip));
        gtk_style_context_add_class(Style(gauge), kGaugeClass);
        gauges_[static_cast<size_t>(i)] = gauge;
    }
}

void GaugesView::Show(const SpaceGauges& s) {
    const int values[kCount] = {s.behaviour, s.education, s.achievements, s.letterReport};
    for (int i = 0; i < kCount; ++i) {
        wxGauge* gauge = gauges_[static_cast<size_t>(i)];
        // Values are clamped to the gauge range, for example 130 becomes 100 and -5 becomes 0.
        const int value = std::min(100, std::max(0, values[i]));
        if (gauge->GetValue() != value) gauge->SetValue(value);
        const bool red = GaugeRed(value);
        // The class is changed only when the wanted colour differs from the one shown.
        if (GaugeShownRed(gauge) == red) continue;
        if (red) gtk_style_context_add_class(Style(gauge), kFullClass);
        else gtk_style_context_remove_class(Style(gauge), kFullClass);
    }
}

bool GaugeShownRed(const wxGauge* gauge) {
    return gtk_style_context_has_class(Style(gauge), kFullClass);
}

}  // namespace kw
