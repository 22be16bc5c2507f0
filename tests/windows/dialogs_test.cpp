// The wizard's own dialogs with real key presses: Enter confirms them as their default button
// does, and the toolkit speaks Polish.

#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>

#include <glib.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/stockitem.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

#include "base/long_work.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "oc/editor_frame.h"
#include "print/preview_frame.h"
#include "ui/locale_setup.h"
#include "ui/progress_waiting.h"
#include "ui/wx_messages.h"
#include "window_fixture.h"
#include "wizard/wizard_dialogs.h"

namespace {

using kw::U;

using kwtest::WizardWindow;

// The GTK message dialog on the screen, or nullptr.
GtkWidget* ShownMessageDialog() {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    g_list_free(all);
    return found;
}

wxDialog* ShownDialog() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown()) return d;
    return nullptr;
}

std::vector<wxTextCtrl*> Fields(wxWindow* dialog) {
    std::vector<wxTextCtrl*> out;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* t = dynamic_cast<wxTextCtrl*>(child)) out.push_back(t);
    return out;
}

class Dialogs : public WizardWindow {
protected:
    // While `ask` shows its dialog: types texts[i] into the dialog's text field i and presses
    // Enter in the last one. When Enter does not end the dialog, a key typed after it shows it
    // was handled and the dialog is cancelled. Returns what `ask` returned.
    bool TypeAndPressEnter(std::vector<const char*> texts, std::function<bool()> ask) {
        enterEndedIt_ = true;
        wxTheApp->CallAfter([this, texts] { Script(texts); });
        // Only keeps a broken Enter from hanging the test program.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            if (wxDialog* d = ShownDialog()) d->EndModal(wxID_CANCEL);
        });
        guard.StartOnce(60000);
        return ask();
    }
    bool enterEndedIt_ = true;

private:
    void Script(const std::vector<const char*>& texts) {
        wxDialog* d = ShownDialog();
        if (!d) {
            wxTheApp->CallAfter([this, texts] { Script(texts); });
            return;
        }
        std::vector<wxTextCtrl*> fields = Fields(d);
        ASSERT_GE(fields.size(), texts.size());
        wxUIActionSimulator sim;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(Focus(fields[i]));
            sim.Text(texts[i]);
        }
        sim.Char(WXK_RETURN);
        wxTextCtrl* last = fields[texts.size() - 1];
        const wxString typed = last->GetValue();
        sim.Char('x');
        // Still shown once the key after Enter arrived: Enter did not end it.
        for (int i = 0; i < 200 && ShownDialog() == d && last->GetValue() == typed; ++i) {
            wxTheApp->Yield(true);
        }
        if (ShownDialog() == d) {
            enterEndedIt_ = false;
            d->EndModal(wxID_CANCEL);
        }
    }
};

TEST_F(Dialogs, EnterConfirmsTheNewClassPupilAndAssessment) {
    kw::WxWizardDialogs wx(&frame());
    wxString name;
    EXPECT_TRUE(TypeAndPressEnter({"Anna Nowak 3C"}, [&] { return wx.AskClassName(name); }));
    EXPECT_EQ(name, "Anna Nowak 3C");

    wxString number, surname;
    EXPECT_TRUE(TypeAndPressEnter({"12", "Nowak"}, [&] { return wx.AskPupil(number, surname); }));
    EXPECT_EQ(number, "12");
    EXPECT_EQ(surname, "Nowak");

    int kind = -1;
    wxString assessment;
    EXPECT_TRUE(TypeAndPressEnter({"3", "Roczna"}, [&] {
        return wx.AskAssessment(number, kind, assessment);
    }));
    EXPECT_EQ(number, "3");
    EXPECT_EQ(assessment, "Roczna");
    EXPECT_EQ(kind, 0);
}

// A name pasted into the new-class dialog: what a file name cannot hold is dropped, the rest cut
// to 30 characters, and Enter takes it.
TEST_F(Dialogs, APastedClassNameIsCleanedAndCut) {
    kw::WxWizardDialogs wx(&frame());
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(
            U("Anna/Nowak: klasa 3.c ☺ i jeszcze bardzo długi dopisek")));
        wxTheClipboard->Close();
    }
    wxString name;
    wxTheApp->CallAfter([this] {
        wxDialog* d = ShownDialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(Focus(Fields(d).at(0)));
        wxUIActionSimulator sim;
        sim.Char('v', wxMOD_CONTROL);
        wxTextCtrl* field = Fields(d).at(0);
        for (int i = 0; i < 200 && field->GetValue().empty(); ++i) wxTheApp->Yield(true);
        sim.Char(WXK_RETURN);
    });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (wxDialog* d = ShownDialog()) d->EndModal(wxID_CANCEL);
    });
    guard.StartOnce(60000);
    ASSERT_TRUE(wx.AskClassName(name));
    // 30 characters, the last a space that the dialog trims.
    EXPECT_EQ(name, U("AnnaNowak klasa 3c  i jeszcze"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dialogs, EnterWithAnEmptyFieldKeepsTheDialogOpen) {
    kw::WxWizardDialogs wx(&frame());
    wxString number, surname;
    EXPECT_FALSE(TypeAndPressEnter({"12"}, [&] { return wx.AskPupil(number, surname); }));
    EXPECT_FALSE(enterEndedIt_) << "no surname: OK does nothing";
    wxString name;
    EXPECT_FALSE(TypeAndPressEnter({"   "}, [&] { return wx.AskClassName(name); }));
    EXPECT_FALSE(enterEndedIt_) << "a name of spaces only";
}

TEST_F(Dialogs, EnterInAPageFieldChangesNothing) {
    NewClassWithOneAssessment();
    for (int id : {104, 117}) {
        wxTextCtrl* field = Text(id);
        ASSERT_TRUE(GoToTab(kw::kClassTab));
        ASSERT_TRUE(Focus(field));
        field->SetInsertionPointEnd();
        wxUIActionSimulator sim;
        sim.Text("ab");
        sim.Char(WXK_RETURN);
        sim.Text("c");
        Pump();
        EXPECT_EQ(field->GetValue(), "abc") << id;
    }
}

TEST_F(Dialogs, TheToolkitSpeaksPolish) {
    EXPECT_EQ(wxGetStockLabel(wxID_YES), U("&Tak"));
    EXPECT_EQ(wxGetStockLabel(wxID_NO), U("&Nie"));
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL), U("&Anuluj"));
    EXPECT_EQ(U(g_dgettext("gtk30", "_Cancel")), U("_Anuluj")) << "GTK's file dialogs";
}

// Started with each of these environments, the program reads file names as UTF-8 and GTK's file
// dialogs speak Polish (each start is a process of its own: the locale is the process's).
TEST(Locale, PolishAndUtf8WhateverTheEnvironment) {
    const struct {
        const char* what;
        const char* lang;  // nullptr: not set
    } cases[] = {
        {"no language at all", nullptr},
        {"plain C", "C"},
        {"a locale the system does not have", "pl_PL.ISO-8859-2"},
        {"UTF-8 without a language", "C.UTF-8"},
        {"English", "en_US.UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t pid = fork();
        if (pid == 0) {
            for (const char* v : {"LANG", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"})
                unsetenv(v);
            if (c.lang) setenv("LANG", c.lang, 1);
            kw::UseUtf8Locale();
            kw::UsePolishToolkitCaptions();
            const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
            const bool polish = std::strcmp(g_dgettext("gtk30", "_Cancel"), "_Anuluj") == 0;
            _exit((utf8 ? 0 : 1) | (polish ? 0 : 2));
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "file names read as UTF-8";
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "GTK in Polish";
    }
}

TEST_F(Dialogs, AHelpPageThatCannotBeOpenedIsReportedByTheProgram) {
    // The test program has no help pages next to it.
    Click(6);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.StartsWith(U("Nie można otworzyć pliku: ")));
    EXPECT_TRUE(messages.shown.back().text.EndsWith("help/szk_faq.htm"));
    EXPECT_EQ(messages.shown.back().caption, U("Kwerlo 6.1.0.0 - Błąd"));
}

// A class of a 250-letter name (made by a tool, unpacked from an archive): the recovery question
// wraps the name, and its buttons stay on the screen.
TEST_F(Dialogs, AMessageWithALongNameFitsTheScreen) {
    const wxString name(wxUniChar('k'), 250);
    wxSize size;
    int tries = 0;
    std::function<void()> measure = [&] {
        GtkWidget* found = ShownMessageDialog();
        if (!found) {
            if (++tries < 500) wxTheApp->CallAfter(measure);
            return;
        }
        int width = 0, height = 0;
        gtk_window_get_size(GTK_WINDOW(found), &width, &height);
        size = wxSize(width, height);
        gtk_dialog_response(GTK_DIALOG(found), GTK_RESPONSE_NO);
    };
    wxTheApp->CallAfter(measure);
    kw::WxMessages messages;
    const kw::Answer a = messages.Show(
        U("Znaleziono kopię zapasową niezapisanych zmian klasy „") + name +
            U("” z 05.06.2024, godz. 14:30:12.\n\nCzy odtworzyć klasę z tej kopii ?\n(Nie - kopia "
              "zostanie usunięta)"),
        U("Kwerlo 6.1.0.0 - Odzyskiwanie klasy"), kw::Buttons::YesNo, kw::Icon::Question);
    EXPECT_EQ(a, kw::Answer::No);
    ASSERT_GT(size.x, 0) << "the message was not seen";
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_LE(size.x, screen.width * 3 / 4) << size.x;
    EXPECT_LE(size.y, screen.height) << size.y;
    // The name is all there, only with places to break.
    wxString shown = kw::WithLineBreaks(name);
    shown.Replace(wxString(wxUniChar(0x200B)), "");
    EXPECT_EQ(shown, name);
}

// The teacher's save of a large class: a progress window shows while it is written, and the
// event loop goes on under it (a timer keeps coming), so that the windows paint.
TEST(LongSave, ALargeClassIsSavedUnderAProgressWindowWhileTheWindowsPaint) {
    kwtest::TempDir dir;
    kw::Klasa large;
    std::mt19937 rng(7);
    const char* const words[] = {"czyta", "płynnie", "pisze", "starannie", "liczy", "w", "zakresie",
                                 "chętnie", "pracuje", "w", "grupie", "rysuje", "śpiewa", "i"};
    for (int p = 0; p < 40; ++p) {
        kw::Uczen* u = large.AddPupil();
        for (int a = 0; a < 40; ++a) {
            kw::Ocena* o = u->AddAssessment();
            for (int t = 0; t < 5; ++t) {
                wxString text;
                while (text.length() < 2000) text += U(words[rng() % 14]) + " ";
                o->Add_txt(22001 + t, 0, text);
            }
        }
    }
    ASSERT_GT(large.Body().size(), 3 * kw::Klasa::kLongSaveBytes);
    kw::SetWaiting(kw::WaitWithProgress);
    struct Reset {
        ~Reset() { kw::SetWaiting({}); }
    } reset;
    int ticks = 0;
    bool progressShown = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxProgressDialog*>(w) && w->IsShown()) progressShown = true;
    });
    timer.Start(20);
    const std::string path = dir.File("3a.kwer");
    ASSERT_TRUE(large.SaveWhileWaiting(wxString::FromUTF8(path)));
    timer.Stop();
    EXPECT_TRUE(progressShown);
    EXPECT_GT(ticks, 10) << "the event loop stood still during the save";
    for (wxWindow* w : wxTopLevelWindows)
        EXPECT_FALSE(dynamic_cast<wxProgressDialog*>(w) && w->IsShown()) << "the progress stays";
    kw::Klasa back;
    ASSERT_TRUE(back.Read(wxString::FromUTF8(path)));
    EXPECT_EQ(back.PupilCount(), 40);
}

}  // namespace

namespace {

// Every message box belongs to the window the teacher is looking at: modal to it and centred
// on it, wherever the window manager put the window.
TEST_F(WizardWindow, AMessageBoxBelongsToTheWindowOnTheScreen) {
    NewClassWithOneAssessment();
    struct Seen {
        GtkWindow* parent = nullptr;
        bool modal = false;
        wxRect box;
    };
    auto show = [](wxWindow* expected) {
        expected->Move(40, 30);
        Pump();
        EXPECT_EQ(kw::MessageParent(), expected);
        Seen seen;
        int tries = 0;
        std::function<void()> look = [&] {
            GtkWidget* found = ShownMessageDialog();
            if (!found) {
                if (++tries < 500) wxTheApp->CallAfter(look);
                return;
            }
            seen.parent = gtk_window_get_transient_for(GTK_WINDOW(found));
            seen.modal = gtk_window_get_modal(GTK_WINDOW(found));
            int x = 0, y = 0, w = 0, h = 0;
            gtk_window_get_position(GTK_WINDOW(found), &x, &y);
            gtk_window_get_size(GTK_WINDOW(found), &w, &h);
            seen.box = wxRect(x, y, w, h);
            gtk_dialog_response(GTK_DIALOG(found), GTK_RESPONSE_OK);
        };
        wxTheApp->CallAfter(look);
        kw::WxMessages().Show(U("Brak oceny z zachowania."), U("Informacja"), kw::Buttons::Ok,
                              kw::Icon::Information);
        return seen;
    };
    kw::EditorFrame* editor = program->Editor();
    const struct {
        const char* what;
        std::function<wxWindow*()> open;
    } cases[] = {
        {"the wizard", [&]() -> wxWindow* { return &frame(); }},
        {"the editor", [&]() -> wxWindow* {
             Click(16);
             return editor;
         }},
        {"the preview", [&]() -> wxWindow* {
             ClickIn(editor, 4);
             return program->Preview();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* window = c.open();
        ASSERT_TRUE(window->IsShown());
        const Seen seen = show(window);
        EXPECT_EQ(seen.parent, GTK_WINDOW(window->GetHandle()));
        EXPECT_TRUE(seen.modal);
        const wxPoint middle = window->GetScreenRect().GetPosition() +
                               wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
        const wxPoint boxMiddle = seen.box.GetPosition() + wxPoint(seen.box.width / 2,
                                                                   seen.box.height / 2);
        EXPECT_LE(std::abs(boxMiddle.x - middle.x), 40) << boxMiddle.x << " " << middle.x;
        EXPECT_LE(std::abs(boxMiddle.y - middle.y), 60) << boxMiddle.y << " " << middle.y;
    }
}

}  // namespace
