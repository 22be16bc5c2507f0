// Tool tips as the teacher meets them: the pointer rests on a control and its tip appears, even
// where the control lies over a notebook.

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>

#include <wx/button.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/core.h"
#include "base/utf8.h"
#include "oc/editor_frame.h"
#include "window_fixture.h"

namespace {

using kw::U;

// The text of the tool tip GTK shows now, or "" when none is on the screen.
wxString ShownToolTip() {
    wxString text;
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (!gtk_widget_get_mapped(window) ||
            gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_POPUP)
            continue;
        std::function<void(GtkWidget*)> labels = [&](GtkWidget* widget) {
            if (GTK_IS_LABEL(widget)) text += wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
            if (GTK_IS_CONTAINER(widget)) {
                GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
                for (GList* c = children; c; c = c->next) labels(GTK_WIDGET(c->data));
                g_list_free(children);
            }
        };
        labels(window);
    }
    g_list_free(all);
    return text;
}

class ToolTips : public kwtest::WizardWindow {
protected:
    kw::EditorFrame& editor() { return *program->Editor(); }
    kw::EditorModel& model() { return program->GetCore().Editor(); }
    // Rests the pointer on w (coming from outside it) until its tool tip shows, at most 3 s.
    wxString RestOn(wxWindow* w) {
        wxGetTopLevelParent(w)->Raise();
        wxUIActionSimulator mouse;
        const wxRect r = w->GetScreenRect();
        // Away from every window first, until no tip is left on the screen.
        mouse.MouseMove(wxGetDisplaySize().x - 2, wxGetDisplaySize().y - 2);
        for (int i = 0; i < 100 && !ShownToolTip().empty(); ++i) {
            Pump();
            wxMilliSleep(20);
        }
        mouse.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        const wxLongLong until = wxGetLocalTimeMillis() + 3000;
        while (wxGetLocalTimeMillis() < until) {
            Pump();
            const wxString tip = ShownToolTip();
            if (!tip.empty()) return tip;
            wxMilliSleep(20);
        }
        return "";
    }
};

TEST_F(ToolTips, TheSwitchToManualShowsItsTipOverTheNotebook) {
    NewClassWithOneAssessment();
    Click(16);
    auto* nb = dynamic_cast<wxNotebook*>(editor().Views().Widget(10002));
    ASSERT_NE(nb, nullptr);
    // A control with no notebook below it shows that this display shows tool tips.
    ASSERT_TRUE(RestOn(editor().Header().Pupils()).StartsWith(U("Pokazuje numer w dzienniku")));
    for (int page : {0, 2}) {
        SCOPED_TRACE(page);
        nb->SetSelection(static_cast<size_t>(page));
        Pump();
        wxWindow* button = editor().FindWindow(page == 0 ? 6 : 9);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShownOnScreen());
        EXPECT_TRUE(RestOn(button).StartsWith(U("Tryb edycji ręcznej pozwala")));
    }
    // Elsewhere over the tab row the notebook has no tip of its own.
    wxWindow* tabs = editor().Views().Widget(model().Behaviour().Catalogue().Notebook().Id());
    ASSERT_NE(tabs, nullptr);
    nb->SetSelection(0);
    Pump();
    const wxRect r = tabs->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(wxGetDisplaySize().x - 2, wxGetDisplaySize().y - 2);
    for (int i = 0; i < 100 && !ShownToolTip().empty(); ++i) {
        Pump();
        wxMilliSleep(20);
    }
    mouse.MouseMove(r.x + 400, r.y + 8);
    for (int i = 0; i < 60; ++i) {
        Pump();
        wxMilliSleep(20);
    }
    EXPECT_EQ(ShownToolTip(), "");
}

}  // namespace
