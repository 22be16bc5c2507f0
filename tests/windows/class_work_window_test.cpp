// The whole class at once through the real windows: a table of 25 pupils pasted into "Importuj
// uczniów", and "Nowa ocena dla całej klasy" for all of them, with the teacher's clicks counted.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include "app/open_class.h"
#include "oc/editor_frame.h"
#include "print/preview_frame.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "window_fixture.h"
#include "wizard/class_overview_dialog.h"
#include "wizard/pupil_import_dialog.h"
#include "wizard/wizard_dialogs.h"

namespace {

using kw::U;

// The first top-level window that is a dialog shown modally, or null; WithDialog polls for it
// because the dialog appears only once open() enters its modal loop.
wxDialog* ShownDialog() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->IsModal()) return d;
    return nullptr;
}

// 25 pupils as a spreadsheet copies them: tab-separated, the surname and first name in one column,
// no register numbers.
wxString TwentyFivePupils() {
    // Żak is listed first though the name sorts last, so the import dialog's alphabetical
    // numbering shows 25 in its first row.
    static const char* names[] = {
        "Żak Ola",        "Adamski Jan",     "Bąk Ewa",       "Cichy Piotr",   "Ćwik Anna",
        "Dudek Zofia",    "Fik Marek",       "Górska Maja",   "Hajduk Igor",   "Iwańska Lena",
        "Jasiński Adam",  "Kowal Kinga",     "Lis Tomasz",    "Łuczak Ewa",    "Mazur Hanna",
        "Nowak Jakub",    "Olszewska Iga",   "Pawlak Filip",  "Rogalska Zuzanna", "Sowa Kacper",
        "Śliwa Julia",    "Tomczak Antoni",  "Urban Pola",    "Wójcik Nikola", "Zając Szymon"};
    wxString table = U("Nazwisko i imię\tData urodzenia\tPłeć\n");
    // Each row gets a 2016 birth date and alternating K and M: row 0 is 2016-01-01 K, row 1 is
    // 2016-02-02 M, and row 12 is 2016-01-13 K.
    for (int i = 0; i < 25; ++i)
        table += U(names[i]) + wxString::Format("\t2016-%02d-%02d\t%s\n", i % 12 + 1, i + 1,
                                                i % 2 ? "M" : "K");
    return table;
}

class ClassWorkWindow : public kwtest::WizardWindow {
protected:
    // Runs `script` on the modal dialog once it shows (clicks counted by the script), while
    // `open` opens it; a dialog still open after a minute is cancelled so a fault fails the test
    // instead of hanging it.
    void WithDialog(const std::function<void(wxDialog*)>& script, const std::function<void()>& open) {
        // step queues itself again through CallAfter until the dialog exists; the queued calls run
        // inside the dialog's own modal loop, which open() starts.
        std::function<void()> step;
        step = [&] {
            wxDialog* d = ShownDialog();
            if (!d) {
                wxTheApp->CallAfter(step);
                return;
            }
            script(d);
        };
        wxTheApp->CallAfter(step);
        // The guard lives as long as open() blocks; if the script leaves the dialog open, the
        // guard cancels it after 60 s so that open() returns.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            if (wxDialog* d = ShownDialog()) d->EndModal(wxID_CANCEL);
        });
        guard.StartOnce(60000);
        // Blocks in the modal loop until the script or the guard closes the dialog.
        open();
    }
    // Raised by each test's script; every test here that counts clicks expects at most 5.
    int clicks = 0;
};

// A paste into the real import dialog must fill its list with all 25 rows, and OK must create the
// pupils without showing any message.
TEST_F(ClassWorkWindow, APastedTableOf25PupilsInThreeClicks) {
    dialogs.classNames.push_back("3a");
    Click(8);
    ASSERT_TRUE(GoToTab(kw::kPupilsTab));
    // The real wizard dialogs are handed to the scripted ones, so the dialog that WithDialog waits
    // for is an actual modal window.
    kw::WxWizardDialogs real(&frame());
    dialogs.realClassDialogs = &real;
    // If the clipboard cannot be opened, nothing is pasted and the checks below fail instead of
    // the test hanging.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(TwentyFivePupils()));
        wxTheClipboard->Close();
    }
    int rowsShown = -1;
    WithDialog(
        [&](wxDialog* d) {
            auto* import = dynamic_cast<kw::PupilImportDialog*>(d);
            ASSERT_NE(import, nullptr);
            ClickIn(d, kw::PupilImportDialog::kPaste);
            ++clicks;
            // Read inside the script while the dialog still exists, and checked after Pump, once
            // the dialog is gone.
            rowsShown = import->Rows()->GetItemCount();
            EXPECT_EQ(import->Rows()->GetItemText(0, 2), U("Żak"));
            EXPECT_EQ(import->Rows()->GetItemText(0, 1), "25");  // numbered alphabetically
            EXPECT_TRUE(d->FindWindow(wxID_OK)->IsEnabled());
            ClickIn(d, wxID_OK);
            ++clicks;
        },
        [&] {
            Click(19);
            ++clicks;
        });
    // Lets the events queued by the dialog's closing run before the results are checked.
    Pump();
    EXPECT_EQ(rowsShown, 25);
    ASSERT_NE(kw::OpenClass(), nullptr);
    EXPECT_EQ(kw::OpenClass()->PupilCount(), 25);
    wxListCtrl* list = frame().PupilsPage().List();
    ASSERT_EQ(list->GetItemCount(), 25);
    // The pupils page lists Adamski first and Żak last, although Żak stood first in the pasted
    // table.
    EXPECT_EQ(list->GetItemText(0, 1), "Adamski");
    EXPECT_EQ(list->GetItemText(24, 1), U("Żak"));
    // The first pupil shown, with his data.
    auto* firstName = dynamic_cast<wxComboBox*>(frame().Views().Widget(203));
    ASSERT_NE(firstName, nullptr);
    EXPECT_EQ(firstName->GetValue(), "Jan");
    EXPECT_EQ(Text(207)->GetValue(), "2");
    EXPECT_EQ(Choice(210)->GetSelection(), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_LE(clicks, 5);
    std::printf("From a 25-row table of pupils to 25 pupils: 1 dialog, %d clicks\n", clicks);
}

// The 25 pupils come from a scripted table, and each gets a mid-year assessment with its own note;
// the annual assessment is then created for the whole class in the real dialog.
TEST_F(ClassWorkWindow, TheAnnualAssessmentOf25PupilsInThreeClicks) {
    dialogs.classNames.push_back("3a");
    Click(8);
    const std::string table = TwentyFivePupils().utf8_string();
    // The table is scripted here, so building the class adds no clicks to the count.
    dialogs.tables = {{table.c_str(), false}};
    Click(19);
    ASSERT_EQ(kw::OpenClass()->PupilCount(), 25)
        << (messages.shown.empty() ? std::string() : messages.shown[0].text.utf8_string());
    // Each pupil's mid-year assessment, with a note of his own.
    for (int row = 0; row < 25; ++row) {
        program->Model().SelectPupilRow(row);
        dialogs.assessments = {{"1", 1, "Śródroczna"}};
        Click(14);
        Type(307, wxString::Format("notatka %d", row));
    }
    program->Model().SelectPupilRow(0);
    ASSERT_TRUE(GoToTab(kw::kAssessmentsTab));
    kw::WxWizardDialogs real(&frame());
    dialogs.realClassDialogs = &real;
    // Cleared so that the only message expected afterwards is the dialog's result.
    messages.shown.clear();
    WithDialog(
        [&](wxDialog* d) {
            EXPECT_EQ(d->GetTitle(), U("Nowa ocena dla całej klasy"));
            // "Ocena roczna", copied from the newest assessment, are offered: OK takes them.
            ClickIn(d, wxID_OK);
            ++clicks;
        },
        [&] {
            Click(20);
            ++clicks;
        });
    Pump();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The count in the message is one new assessment for each of the 25 pupils.
    EXPECT_EQ(messages.shown[0].text, U("Utworzono nowe oceny: 25."));
    ++clicks;  // its OK
    wxListCtrl* list = frame().AssessmentsPage().List();
    // Each pupil now has two assessments, and the new annual one is listed first.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 2), U("Ocena roczna"));
    EXPECT_EQ(Text(307)->GetValue(), "notatka 0");  // the mid-year assessment's content
    // The last pupil is checked too, so the new assessment must have reached the end of the class
    // with that pupil's own note.
    program->Model().SelectPupilRow(24);
    EXPECT_EQ(frame().AssessmentsPage().List()->GetItemText(0, 1), U("Świadectwo/arkusz ocen"));
    EXPECT_EQ(Text(307)->GetValue(), "notatka 24");
    EXPECT_LE(clicks, 5);
    std::printf("From 25 mid-year assessments to 25 annual ones: %d clicks\n", clicks);
}

// Double-clicking a row in the real overview dialog opens that pupil's assessment in the editor
// and hides the main frame.
TEST_F(ClassWorkWindow, ADoubleClickInTheOverviewOpensTheEditor) {
    dialogs.classNames.push_back("3a");
    Click(8);
    dialogs.pupils = {{"1", "Nowak"}, {"2", "Adamska"}};
    Click(12);
    Click(12);
    dialogs.assessments = {{"1", 0, "Roczna"}};
    Click(14);  // Adamska's, the pupil added last
    // Row 0 is selected, so opening Adamska shows that the double-clicked row, not the selection,
    // decides which pupil opens.
    program->Model().SelectPupilRow(0);
    kw::WxWizardDialogs real(&frame());
    dialogs.realClassDialogs = &real;
    WithDialog(
        [&](wxDialog* d) {
            auto* overview = dynamic_cast<kw::ClassOverviewDialog*>(d);
            ASSERT_NE(overview, nullptr);
            wxListCtrl* rows = overview->Rows();
            ASSERT_EQ(rows->GetItemCount(), 2);
            EXPECT_EQ(rows->GetItemText(0, 1), "Nowak");
            EXPECT_EQ(rows->GetItemText(0, 2), U("brak oceny tego rodzaju"));
            EXPECT_EQ(rows->GetItemText(1, 2), "1. Roczna");
            // Problems first keeps both (both lack something), in register order.
            wxCheckBox* first = dynamic_cast<wxCheckBox*>(d->FindWindow(kw::ClassOverviewDialog::kProblemsFirst));
            ASSERT_NE(first, nullptr);
            first->SetValue(true);
            // SetValue sends no event, so the checkbox event is processed by hand to make the
            // dialog filter its rows again.
            wxCommandEvent tick(wxEVT_CHECKBOX, first->GetId());
            tick.SetEventObject(first);
            first->GetEventHandler()->ProcessEvent(tick);
            ASSERT_EQ(rows->GetItemCount(), 2);
            // The double click on Adamska's row.
            wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
            open.SetEventObject(rows);
            open.m_itemIndex = 1;
            rows->GetEventHandler()->ProcessEvent(open);
        },
        [&] { Click(22); });
    Pump();
    EXPECT_TRUE(program->Editor()->IsShown());
    EXPECT_FALSE(frame().IsShown());
    EXPECT_EQ(program->Model().PupilRow(), 1);
    EXPECT_EQ(program->GetCore().AssessmentPage().Name().Text(), "Roczna");
    // The editor is closed and the events pumped so that no window stays shown when the test ends.
    program->Editor()->Close();
    Pump();
}

// Copying from another pupil in the real choice dialog gives Bąk's new assessment Adamska's note.
TEST_F(ClassWorkWindow, CopyFromAnotherPupilInTheRealDialog) {
    dialogs.classNames.push_back("3a");
    Click(8);
    dialogs.pupils = {{"1", "Adamska"}};
    Click(12);
    dialogs.assessments = {{"1", 1, "Śródroczna"}};
    Click(14);
    Type(307, U("uwagi Adamskiej"));
    dialogs.pupils = {{"2", "Bąk"}};
    Click(12);
    dialogs.assessments = {{"2", 0, "Roczna"}};
    Click(14);
    ASSERT_TRUE(GoToTab(kw::kAssessmentsTab));
    kw::WxWizardDialogs real(&frame());
    dialogs.realClassDialogs = &real;
    WithDialog(
        [&](wxDialog* d) {
            auto* choice = dynamic_cast<wxSingleChoiceDialog*>(d);
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(d->GetTitle(), "Kopiuj od ucznia");
            // Selection 0 picks the pupil whose note is expected below, Adamska.
            choice->SetSelection(0);
            ClickIn(d, wxID_OK);
        },
        [&] { Click(23); });
    Pump();
    // The note comes from Adamska, while the "2" and "Roczna" given when Bąk's assessment was
    // created remain.
    EXPECT_EQ(Text(307)->GetValue(), U("uwagi Adamskiej"));
    EXPECT_EQ(Text(306)->GetValue(), "Roczna");
    EXPECT_EQ(Text(304)->GetValue(), "2");
    wxListCtrl* list = frame().AssessmentsPage().List();
    // Copying fills the current assessment and adds none.
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 1), U("Świadectwo/arkusz ocen"));
}

// The overview opened from the print preview hides the preview and opens the double-clicked pupil,
// Nowak, in the editor.
TEST_F(ClassWorkWindow, TheOverviewFromThePreviewOpensAnotherPupilInTheEditor) {
    dialogs.classNames.push_back("3a");
    Click(8);
    for (const char* surname : {"Nowak", "Adamska"}) {
        // Nowak gets register number 1 and Adamska 2, and each gets a Roczna assessment.
        dialogs.pupils = {{surname[0] == 'N' ? "1" : "2", surname}};
        Click(12);
        dialogs.assessments = {{"1", 0, "Roczna"}};
        Click(14);
    }
    // Adamska, added last, is selected, so opening row 0 has to switch pupils.
    ASSERT_EQ(program->Model().PupilRow(), 1);
    Click(16);
    ClickIn(program->Editor(), 4);
    ASSERT_TRUE(program->Preview()->IsShown());
    // The real dialogs get the preview as parent, since the overview is opened from there.
    kw::WxWizardDialogs real(program->Preview());
    dialogs.realClassDialogs = &real;
    WithDialog(
        [&](wxDialog* d) {
            auto* overview = dynamic_cast<kw::ClassOverviewDialog*>(d);
            ASSERT_NE(overview, nullptr);
            wxListCtrl* rows = overview->Rows();
            ASSERT_EQ(rows->GetItemCount(), 2);
            wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
            open.SetEventObject(rows);
            open.m_itemIndex = 0;  // Nowak
            rows->GetEventHandler()->ProcessEvent(open);
        },
        [&] { ClickIn(program->Preview(), kw::PreviewFrame::kOverview); });
    Pump();
    EXPECT_FALSE(program->Preview()->IsShown());
    EXPECT_TRUE(program->Editor()->IsShown());
    EXPECT_EQ(program->Model().PupilRow(), 0);
    EXPECT_EQ(program->GetCore().PupilPage().Text(204).Text(), "Nowak");
    program->Editor()->Close();
    Pump();
}

// Ctrl+S saves a class with its own file at once, as "Zapisz klasę" does; only the first save
// asks for the file.
TEST_F(ClassWorkWindow, CtrlSSavesAtOnce) {
    dialogs.classNames.push_back("3a");
    Click(8);
    const std::string path = dir.File("3a.kwer");
    // The only scripted save path; a second save dialog would find none.
    dialogs.savePaths.push_back(wxString::FromUTF8(path));
    Click(10);
    ASSERT_EQ(dialogs.saveDialogs, 1);
    Type(104, U("Szkoła nr 9"));
    ASSERT_TRUE(kw::IsModified());
    ASSERT_TRUE(Focus(Text(104)));
    // The key goes to the focused text field, so the shortcut has to work from inside a control.
    wxUIActionSimulator().Char('s', wxMOD_CONTROL);
    // Saving may be handled through queued events, so up to 100 pumps wait for the modified flag
    // to clear.
    for (int i = 0; i < 100 && kw::IsModified(); ++i) Pump();
    EXPECT_FALSE(kw::IsModified());
    EXPECT_EQ(dialogs.saveDialogs, 1) << "no dialog for the class's own file";
    kw::Klasa saved;
    // Reading the file back with the program's own reader shows that the typed school name was
    // written.
    ASSERT_TRUE(saved.Read(wxString::FromUTF8(path)));
    wxString school;
    saved.Get_txt(104, 0, school);
    EXPECT_EQ(school, U("Szkoła nr 9"));
}

}  // namespace
