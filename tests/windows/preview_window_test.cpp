// The print preview window with the example class: the documents of each kind and their page on
// the canvas, drawing each document once, the options, the selectors, printing through GTK into a
// file and its cancelling, the calibration window, "Zapisz PDF" and "Cała klasa".

#include <cmath>
#include <functional>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/grid.h>

#include "base/app_state.h"
#include "base/utf8.h"
#include "oc/editor_frame.h"
#include "print/calibration_frame.h"
#include "print/documents.h"
#include "print/preview_canvas.h"
#include "print/document_data.h"
#include "print/preview_frame.h"
#include "print/print_job.h"
#include "support/cli_runner.h"
#include "support/pdf_document.h"
#include "support/pdf_words.h"
#include "support/scripted_preview_dialogs.h"
#include "window_fixture.h"

namespace {

using kw::U;
using Frame = kw::PreviewFrame;

// Caption of the message the print check shows. ChecksShown counts shown messages by this caption
// alone, so the tests can tell the check's warnings apart from any other box.
const char kCheckCaption[] = "Kwerlo 6.1.0.0 - Problem z napisami na wydruku.";

// Gives a wxString as UTF-8 bytes for gtest's failure text, as with the print job's error below.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The words of two PDFs are the same words at the same places (within 10 µm: a printer's context
// scales millimetres, a PDF's points, and glyphs are placed a few micrometres apart).
void ExpectSameWords(const std::string& pdf, const std::string& reference) {
    // Words are paired by index, so both lists must come in the same order. A missing or extra
    // word fails the size assertion before any single word is compared.
    const std::vector<kwtest::PdfWord> a = kwtest::PdfWords(pdf), b = kwtest::PdfWords(reference);
    // Without this, two empty lists would pass, for example when the reference PDF was never
    // written.
    ASSERT_FALSE(b.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(b[i].text);
        EXPECT_EQ(a[i].page, b[i].page);
        EXPECT_EQ(a[i].text, b[i].text);
        // Only each word's left and top edges are compared, in the units of the 10 µm named above.
        // Widths and the other edges are not checked.
        EXPECT_NEAR(a[i].xMin, b[i].xMin, 10);
        EXPECT_NEAR(a[i].yMin, b[i].yMin, 10);
    }
}

// The two PDFs say the same of themselves and have the same bookmarks.
void ExpectSameInformation(const std::string& pdf, const std::string& reference) {
    // Both documents must open; otherwise the metadata and bookmark checks below would compare two
    // empty results.
    const kwtest::PdfDocument a(pdf), b(reference);
    ASSERT_TRUE(a.Ok() && b.Ok());
    for (const char* key : {"Title", "Author", "Subject", "Creator"}) {
        // The reference must carry each key, so that a value missing from both files cannot pass
        // as equal.
        EXPECT_FALSE(b.Info(key).empty()) << key;
        EXPECT_EQ(a.Info(key), b.Info(key)) << key;
    }
    // Declared as std::function so the lambda can call itself for the children. It turns the
    // bookmark tree into one string. Example: "A" on page 1 with a child "B" on page 2 becomes
    // "A@1[B@2[]]", so titles, pages and nesting all count.
    std::function<std::string(const std::vector<kwtest::Bookmark>&)> flat =
        [&](const std::vector<kwtest::Bookmark>& marks) {
            std::string out;
            for (const kwtest::Bookmark& m : marks)
                out += m.title + "@" + std::to_string(m.page) + "[" + flat(m.children) + "]";
            return out;
        };
    EXPECT_EQ(flat(a.Bookmarks()), flat(b.Bookmarks()));
}

// A word lies elsewhere in the two PDFs.
void ExpectDifferentPlace(const std::string& pdf, const std::string& other, const char* text) {
    const std::vector<kwtest::PdfWord> words = kwtest::PdfWords(pdf),
                                       others = kwtest::PdfWords(other);
    // Looks for the word on page 1 of each file only; FindWord yields null when the word is absent
    // there.
    const kwtest::PdfWord* a = kwtest::FindWord(words, 1, text);
    const kwtest::PdfWord* b = kwtest::FindWord(others, 1, text);
    ASSERT_TRUE(a && b) << text;
    // Only the horizontal place is compared. The word must move by more than 1000 units, which is
    // 1 mm if the units are µm as in ExpectSameWords.
    EXPECT_GT(std::abs(a->xMin - b->xMin), 1000) << text;
}

// The highest page number that holds a word. A trailing page without words is not counted, and an
// empty list gives 0.
int Pages(const std::vector<kwtest::PdfWord>& words) {
    int pages = 0;
    for (const kwtest::PdfWord& w : words) pages = std::max(pages, w.page);
    return pages;
}

class PreviewWindow : public kwtest::WizardWindow {
protected:
    // The example class: 1. Kowalska with "2. Koniec roku" (kind 0) and "1. Półrocze" (kind 1),
    // 2. Nowak with a letter (kind 2), 3. Zielińska with "1. Koniec roku" (kind 0). The preview
    // is opened from the editor with Kowalska's certificate.
    void SetUp() override {
        // The steps run in order: build the class file, open it, route the preview's dialogs, open
        // the editor and then the preview, paint, and forget the messages. An ASSERT failure ends
        // SetUp before the preview exists.
        WizardWindow::SetUp();
        classFile = dir.File("klasa.kwer");
        // Writes the class file with the command-line tool's build command from the example JSON,
        // so the window and CliPdf read the very same file.
        ASSERT_EQ(kwtest::RunCli("build " + kwtest::Quote(KWERLO_EXAMPLE_JSON) + " " +
                                     kwtest::Quote(classFile),
                                 dir)
                      .exit,
                  0);
        ASSERT_TRUE(program->Model().OpenClassFile(wxString::FromUTF8(classFile)));
        // The scripted dialogs are installed before the preview opens, so every file or choice
        // dialog the tests trigger is answered by previewDialogs and never by a real window.
        preview().SetDialogs(&previewDialogs);
        // The wizard's first showing is over (a late map of it would show it again).
        Pump();
        // Click 16 opens the editor, as in the layout test; button 4 of the editor then opens the
        // preview.
        Click(16);
        ClickIn(program->Editor(), 4);
        ASSERT_TRUE(preview().IsShown());
        // The first painting may run the print check. Clearing messages afterwards keeps that box
        // out of every test's counts.
        Paint();
        messages.shown.clear();
    }

    Frame& preview() { return *program->Preview(); }
    kw::PreviewModel& model() { return preview().Model(); }
    kw::WindowHeader& header() { return preview().Header(); }

    // Sends a click to the preview's control with this id.
    void Press(int id) { ClickIn(&preview(), id); }
    bool Enabled(int id) { return preview().FindWindow(id)->IsEnabled(); }
    // The canvas paints now.
    void Paint() {
        // Refresh marks the canvas dirty, Update paints it at once, and Pump lets any queued
        // events finish.
        preview().Canvas()->Refresh();
        preview().Canvas()->Update();
        Pump();
    }
    // The pixels the canvas shows.
    std::vector<uint32_t> Shown() {
        // Rows are read through Stride, which may be wider than Width times four bytes. The top
        // byte of each pixel is masked off, so only the colour is compared.
        const kw::ScreenPage& page = preview().Canvas()->Image();
        std::vector<uint32_t> out;
        for (int y = 0; y < page.Height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(page.Pixels() + y * page.Stride());
            for (int x = 0; x < page.Width(); ++x) out.push_back(row[x] & 0xffffff);
        }
        return out;
    }
    // The document as kwerlo-cli png draws it, at the canvas's resolution, where the canvas
    // shows it.
    std::vector<uint32_t> Reference(int document) {
        // Draws the document at the canvas's DPI with the model's calibration, then crops the PNG
        // to the canvas size. If the PNG is smaller, fewer pixels come back and the comparison
        // with Shown fails on size.
        const kw::ScreenPage& page = preview().Canvas()->Image();
        auto metrics = kw::PangoTextMetrics::Create(nullptr);
        kw::TextFitter fitter(*metrics);
        const kw::DocumentSources sources =
            kw::CurrentSources(program->GetCore(), {document}, model().Calibration());
        const std::string png = dir.File("reference.png");
        EXPECT_TRUE(kw::WritePng(png, *metrics, page.Dpi(), [&](kw::PagePainter& p) {
            kw::DrawDocument(p, fitter, document, sources);
        }, nullptr));
        const kwtest::Raster r = kwtest::ReadPng(png);
        std::vector<uint32_t> out;
        for (int y = 0; y < page.Height() && y < r.height; ++y)
            for (int x = 0; x < page.Width() && x < r.width; ++x) out.push_back(r.At(x, y));
        return out;
    }
    // What kwerlo-cli pdf writes for the class file.
    std::string CliPdf(const std::string& name, const std::string& options) {
        // Runs the pdf command on the class file with the given options. A failing run is only
        // reported, and the path is still returned, so the comparisons that follow fail too.
        const std::string out = dir.File(name);
        const kwtest::CliResult r = kwtest::RunCli(
            "pdf " + kwtest::Quote(classFile) + " " + kwtest::Quote(out) + " " + options, dir);
        EXPECT_EQ(r.exit, 0) << r.err;
        return out;
    }
    size_t ChecksShown() {
        size_t n = 0;
        // Adds one for each shown message whose caption is the check's; the bool converts to 0 or
        // 1.
        for (const kwtest::ShownMessage& m : messages.shown) n += m.caption == U(kCheckCaption);
        return n;
    }

    std::string classFile;
    kwtest::ScriptedPreviewDialogs previewDialogs;
};

TEST_F(PreviewWindow, EachKindOffersItsDocumentsAndEachButtonShowsItsPage) {
    const struct {
        // Each case selects rows of the header's pupil and assessment selectors. offered lists the
        // document numbers whose buttons must be enabled; shown is the document displayed right
        // after the choice.
        int pupil, assessment;  // rows of the header's selectors
        std::vector<int> offered;
        int shown;
    } cases[] = {
        {0, 0, {1, 2, 3}, 1},
        {0, 1, {5}, 5},
        {1, 0, {4}, 4},
        {2, 0, {1, 2, 3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pupil " << c.pupil << ", assessment " << c.assessment);
        Choose(header().Pupils(), c.pupil);
        Choose(header().Assessments(), c.assessment);
        Paint();
        EXPECT_EQ(model().Document(), c.shown);
        // The same entries in every window's selectors.
        for (kw::WindowHeader* h : {&frame().Header(), &program->Editor()->Header()}) {
            EXPECT_EQ(h->Pupils()->GetSelection(), c.pupil);
            EXPECT_EQ(h->Assessments()->GetSelection(), c.assessment);
        }
        // Document d has button kFront + d - 1, so document 1 is kFront and document 5 is kFront +
        // 4. Each of the five must be enabled exactly when it is offered.
        for (int d = 1; d <= 5; ++d) {
            const bool offered =
                std::find(c.offered.begin(), c.offered.end(), d) != c.offered.end();
            EXPECT_EQ(Enabled(Frame::kFront + d - 1), offered) << d;
        }
        for (int d : c.offered) {
            SCOPED_TRACE(d);
            Press(Frame::kFront + d - 1);
            Paint();
            EXPECT_EQ(model().Document(), d);
            // A pixel-exact match with the renderer's own PNG at the canvas's resolution.
            EXPECT_TRUE(Shown() == Reference(d)) << "the canvas shows the renderer's page";
        }
    }
}

TEST_F(PreviewWindow, TheBackPressedTwiceIsDrawnOnceAndCheckedTwice) {
    // kFront + 1 is document 2, the back.
    Press(Frame::kFront + 1);
    Paint();
    const int drawn = model().Renders();
    const size_t checked = ChecksShown();
    EXPECT_GE(checked, 1u);
    Press(Frame::kFront + 1);
    Paint();
    Paint();
    // Pressing the shown document again draws nothing new. The check still runs and shows its
    // messages a second time.
    EXPECT_EQ(model().Renders(), drawn);
    EXPECT_EQ(ChecksShown(), 2 * checked);
    Press(Frame::kFront);
    Paint();
    // A different document costs exactly one more drawing.
    EXPECT_EQ(model().Renders(), drawn + 1);
}

TEST_F(PreviewWindow, TheFontSizeChoiceDrawsTheBackAgainAndChecksItAgain) {
    Press(Frame::kFront + 1);
    Paint();
    const std::vector<uint32_t> at10 = Shown();
    const int drawn = model().Renders();
    messages.shown.clear();
    // Cleared first, so that IsModified at the end proves the font-size choice itself marked the
    // class as changed.
    kw::ClearModified();
    // Widget 1001 of Views is the font-size choice; the test finds it only by this id.
    auto* size = dynamic_cast<wxChoice*>(preview().Views().Widget(1001));
    ASSERT_NE(size, nullptr);
    Choose(size, 3);  // "12"
    Paint();
    // A new size means one more drawing of the back and one more check, even though the document
    // stays the same.
    EXPECT_EQ(model().Renders(), drawn + 1);
    EXPECT_EQ(model().Document(), 2);
    EXPECT_EQ(ChecksShown(), 1u);
    EXPECT_TRUE(Shown() != at10);
    EXPECT_TRUE(Shown() == Reference(2));
    EXPECT_EQ(program->GetCore().Print().FontSize().Selection(), 3);
    EXPECT_TRUE(kw::IsModified()) << "stored with the class";
}

// The back tells which size it is drawn at; with shrinking off it is the chosen size.
TEST_F(PreviewWindow, TheBackShowsTheSizeItIsDrawnAt) {
    // Widget 1002 is the shrink-to-fit box. It must mirror the core's setting.
    auto* shrink = dynamic_cast<wxCheckBox*>(preview().Views().Widget(1002));
    ASSERT_NE(shrink, nullptr);
    EXPECT_TRUE(shrink->IsShownOnScreen());
    EXPECT_EQ(shrink->GetValue(), program->GetCore().Print().ShrinkToFit().IsOn());
    Press(Frame::kFront + 1);
    // The label shows the size the back was really drawn at, as computed by CurrentBackData. With
    // shrinking on, this may be smaller than the chosen size.
    const int used = kw::CurrentBackData(program->GetCore()).fontSize;
    EXPECT_EQ(preview().UsedSize()->GetLabel(), wxString::Format(U("użyto: %d"), used));
    EXPECT_TRUE(preview().UsedSize()->IsShownOnScreen());

    auto* size = dynamic_cast<wxChoice*>(preview().Views().Widget(1001));
    ASSERT_NE(size, nullptr);
    // With shrinking off in the core, choosing row 0 makes the label read the chosen 9.
    program->GetCore().Print().ShrinkToFit().SetOn(false);
    Choose(size, 0);  // "9"
    EXPECT_EQ(preview().UsedSize()->GetLabel(), U("użyto: 9"));
    Press(Frame::kFront);
    EXPECT_EQ(preview().UsedSize()->GetLabel(), "") << "the front has no assessment text";
}

TEST_F(PreviewWindow, AnotherPupilBringsTheFrontInsteadOfTheGradeSheet) {
    // kFront + 2 shows document 3, the grade sheet.
    Press(Frame::kFront + 2);
    EXPECT_EQ(model().Document(), 3);
    // Picking another pupil while the grade sheet is shown falls back to the front, document 1.
    // With the back shown, as tested two steps later, the back is kept.
    Choose(header().Pupils(), 2);
    EXPECT_EQ(model().Document(), 1);
    Press(Frame::kFront + 1);
    Choose(header().Pupils(), 0);
    EXPECT_EQ(model().Document(), 2) << "the back stays";
}

TEST_F(PreviewWindow, ThePageIsCentredOrScrolled) {
    kw::PreviewCanvas* canvas = preview().Canvas();
    const int page = canvas->Image().Width();
    // The page's height is 1120 pixels at 96 DPI, scaled to the canvas's DPI; at 192 DPI it would
    // be 2240.
    EXPECT_EQ(canvas->Image().Height(), std::lround(1120 * canvas->Image().Dpi() / 96));
    preview().SetClientSize(page + 300, 500);
    Pump();
    // With room to spare, the page is centred in the canvas's client area. The canvas is only part
    // of the window, so the test asks for more than 100 pixels rather than half of the extra 300.
    EXPECT_EQ(canvas->PageX(), (canvas->GetClientSize().x - page) / 2);
    EXPECT_GT(canvas->PageX(), 100);
    preview().SetClientSize(600, 500);
    Pump();
    // When the window is narrower than the page, the page starts at the left edge and the canvas
    // scrolls instead.
    EXPECT_EQ(canvas->PageX(), 0);
    canvas->Scroll(5, 3);
    Pump();
    int x = 0, y = 0;
    canvas->GetViewStart(&x, &y);
    // The view start is given in scroll units, so it matches the units passed to Scroll.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
}

TEST_F(PreviewWindow, ClosingGoesBackToTheEditor) {
    // Both the close button and the window's close box must hide the preview and show the editor
    // again.
    Press(Frame::kClose);
    EXPECT_FALSE(preview().IsShown());
    EXPECT_TRUE(program->Editor()->IsShown());
    ClickIn(program->Editor(), 4);
    EXPECT_TRUE(preview().IsShown());
    preview().Close();  // the close box
    Pump();
    EXPECT_FALSE(preview().IsShown());
    EXPECT_TRUE(program->Editor()->IsShown());
}

TEST_F(PreviewWindow, PrintingDrawsThePageAsKwerloCliPdfDoes) {
    const struct {
        int document;
        bool guilloche;
        // cli holds the pdf options that give the same page. --preprinted goes with the guilloche
        // box unticked, so only the data is printed.
        const char* cli;  // the same page from kwerlo-cli
        bool asks;        // the check finds a problem: the example's front has all it needs
    } cases[] = {
        {2, false, "--document 2 --preprinted", true},
        {1, true, "--document 1", false},
        {1, false, "--document 1 --preprinted", false},
        {3, false, "--document 3", true},  // the grade sheet is always the whole form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cli);
        const std::string printed = dir.File("printed.pdf");
        // The old file is removed so that a run which prints nothing cannot pass on a stale PDF.
        std::remove(printed.c_str());
        // Printing goes into this PDF file instead of to a printer.
        preview().SetPrintExportFile(wxString::FromUTF8(printed));
        preview().Guilloche()->SetValue(c.guilloche);
        Press(Frame::kFront + c.document - 1);
        messages.shown.clear();
        // A single Yes is queued, so a check that asks lets the printing go on.
        messages.answers = {kw::Answer::Yes};
        Press(Frame::kPrint);
        // The check asked first, in printing mode, when it found a problem.
        ASSERT_EQ(messages.shown.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNoNoDefault);
        }
        const std::vector<kwtest::PdfWord> words = kwtest::PdfWords(printed);
        EXPECT_EQ(Pages(words), 1);
        ExpectSameWords(printed, CliPdf("cli.pdf", c.cli));
    }
}

TEST_F(PreviewWindow, AnsweringNoToTheCheckPrintsNothing) {
    const std::string printed = dir.File("printed.pdf");
    preview().SetPrintExportFile(wxString::FromUTF8(printed));
    Press(Frame::kFront + 1);
    messages.answers = {kw::Answer::No};
    Press(Frame::kPrint);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(printed)));
}

// Answers GTK's print dialog with Cancel as soon as it shows.
struct PrintDialogCanceller {
    // Set from the GLib timeout once a visible GTK print dialog was found and cancelled.
    bool seen = false;
    guint source = 0;
    PrintDialogCanceller() {
        // Runs every 50 ms inside GTK's modal loop. It scans the top-level windows for a visible
        // GtkPrintUnixDialog and answers it with Cancel.
        source = g_timeout_add(50, [](gpointer data) -> gboolean {
            auto* self = static_cast<PrintDialogCanceller*>(data);
            GList* windows = gtk_window_list_toplevels();
            for (GList* w = windows; w; w = w->next) {
                GtkWidget* widget = GTK_WIDGET(w->data);
                if (std::string(G_OBJECT_TYPE_NAME(widget)) == "GtkPrintUnixDialog" &&
                    gtk_widget_get_visible(widget)) {
                    self->seen = true;
                    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
                }
            }
            g_list_free(windows);
            // Keeps polling until the destructor removes the source. The callback holds this, so
            // the object must outlive the print call.
            return G_SOURCE_CONTINUE;
        }, this);
    }
    ~PrintDialogCanceller() { g_source_remove(source); }
};

TEST_F(PreviewWindow, CancellingThePrintDialogPrintsNothingAndLeavesThePreviewAsItWas) {
    Press(Frame::kFront + 1);
    Paint();
    const int drawn = model().Renders();
    messages.shown.clear();
    messages.answers = {kw::Answer::Yes};
    {
        PrintDialogCanceller cancel;
        Press(Frame::kPrint);
        EXPECT_TRUE(cancel.seen) << "the system's print dialog was shown";
    }
    // Two messages are expected: the check's question, answered Yes, and then the notice that
    // printing was cancelled.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, U("Drukowanie anulowane"));
    EXPECT_EQ(messages.shown[1].caption, U("Komunikat")) << "the toolkit's default caption";
    EXPECT_EQ(messages.shown[1].buttons, kw::Buttons::Ok);
    Paint();
    EXPECT_EQ(model().Document(), 2);
    // The cancelled job leaves the drawn page alone: no new rendering is made.
    EXPECT_EQ(model().Renders(), drawn);
    EXPECT_TRUE(preview().IsShown());
}

TEST(PrintJob, EveryPageIsDrawnWhereAPdfHasIt) {
    kwtest::TempDir dir;
    auto metrics = kw::PangoTextMetrics::Create(nullptr);
    ASSERT_TRUE(metrics);
    // One page of letter frame with a single word, 30000 units right and 45000 units down from the
    // frame's corner, drawn on both pages.
    const kw::PageDrawing page = [](kw::PagePainter& p) {
        p.SetFrame(kw::FrameKind::Letter);
        p.SelectFont(2);
        p.DrawText(p.CurrentFrame().left + 30000, p.CurrentFrame().top + 45000, "Kwerlo");
    };
    const std::string printed = dir.File("job.pdf"), reference = dir.File("reference.pdf");
    // A job with no parent window. The export file makes it write a PDF instead of asking GTK for
    // a printer.
    kw::PrintJob job(nullptr, *metrics);
    job.SetExportFile(wxString::FromUTF8(printed));
    ASSERT_EQ(job.Run({page, page}, true), kw::PrintJob::End::Printed) << Utf8(job.Error());
    EXPECT_EQ(job.PagesDrawn(), 2);
    EXPECT_EQ(job.Dpi(), 300);
    // A file has no unprintable margin: the context starts at the paper's corner.
    EXPECT_EQ(job.OffsetX(), 0);
    EXPECT_EQ(job.OffsetY(), 0);
    // PageMode {true, true} writes the reference with the same drawing, against which the job's
    // placement is checked.
    ASSERT_TRUE(kw::WritePdf(reference, *metrics, kw::PageMode{true, true}, {page, page}, nullptr));
    ExpectSameWords(printed, reference);
    const std::vector<kwtest::PdfWord> words = kwtest::PdfWords(printed);
    const kwtest::PdfWord* word = kwtest::FindWord(words, 2, "Kwerlo");
    ASSERT_NE(word, nullptr);
    // The word starts near 50000, so the frame's left edge is about 20000 from the paper's edge
    // (50000 - 30000), within 500.
    EXPECT_NEAR(word->xMin, 50000, 500);
    // 595.275591 by 841.889764 points is 210 by 297 mm at 72 points per inch, the A4 sheet.
    EXPECT_EQ(kwtest::ReadBytes(printed).find("/MediaBox [ 0 0 595.275591 841.889764 ]") !=
                  std::string::npos,
              true)
        << "A4";
}

TEST_F(PreviewWindow, TheCalibrationWindowEditsSavesAndReadsBackTheTable) {
    Press(Frame::kCalibration);
    kw::CalibrationFrame* calibration = preview().Calibration();
    ASSERT_TRUE(calibration->IsShown());
    EXPECT_FALSE(preview().IsShown());
    EXPECT_EQ(calibration->GetTitle(), U("Kalibracja - Domyślne"));
    wxGrid* grid = calibration->Grid();
    // Row 0 holds the column titles, and each calibration entry has its own row. Column 0 is the
    // read-only field name; columns 1 and 2 are the editable coordinates.
    ASSERT_EQ(grid->GetNumberRows(), 59);
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetCellValue(0, 1), U("Współrzędna pozioma"));
    EXPECT_EQ(grid->GetCellValue(3, 0), U("imię i nazwisko"));
    // The table holds micrometres, and the grid shows whole millimetres with the fraction dropped:
    // 40500 is shown as 40.
    EXPECT_EQ(grid->GetCellValue(3, 1), "40") << "40500 µm in whole millimetres";
    EXPECT_TRUE(grid->IsReadOnly(3, 0));
    EXPECT_FALSE(grid->IsReadOnly(3, 1));

    // Sends the menu command straight to the calibration window's handler, then pumps, so no real
    // menu is needed.
    auto command = [&](int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        calibration->GetEventHandler()->ProcessEvent(e);
        Pump();
    };
    grid->SetCellValue(3, 1, "60");
    previewDialogs.savePaths = {wxString::FromUTF8(dir.File("nasza szkoła.kal"))};
    // The scripted save dialog gets the table's name with .kal as its suggestion, in the program's
    // files folder.
    command(kw::CalibrationFrame::kSave);
    EXPECT_EQ(previewDialogs.suggestedNames.back(), U("Domyślne.kal"));
    EXPECT_EQ(previewDialogs.folders.back(), Frame::FilesFolder());
    const std::string bytes = kwtest::ReadBytes(dir.File("nasza szkoła.kal"));
    ASSERT_EQ(bytes.size(), 464u);
    // Reads an unsigned 16-bit little-endian value at offset 16. The 60 entered in millimetres is
    // stored as 60000 micrometres.
    EXPECT_EQ(static_cast<unsigned char>(bytes[16]) | static_cast<unsigned char>(bytes[17]) << 8,
              60000);

    // The cell is changed first so that reading the file back visibly restores 60.
    grid->SetCellValue(3, 1, "1");
    previewDialogs.readPaths = {wxString::FromUTF8(dir.File("nasza szkoła.kal"))};
    command(kw::CalibrationFrame::kRead);
    EXPECT_EQ(grid->GetCellValue(3, 1), "60");
    EXPECT_EQ(grid->GetCellValue(3, 2), "96");
    // After reading, the title names the file without its .kal extension.
    EXPECT_EQ(calibration->GetTitle(), U("Kalibracja - nasza szkoła"));

    command(kw::CalibrationFrame::kReturn);
    EXPECT_FALSE(calibration->IsShown());
    EXPECT_TRUE(preview().IsShown());
    // Return hands the table to the preview's model; grid row 3 is entries[2].
    EXPECT_EQ(model().Calibration().entries[2].x, 60000);
    EXPECT_EQ(model().Calibration().entries[2].y, 96000);

    // A pre-printed front is printed with the table, as kwerlo-cli prints it with the file.
    const std::string printed = dir.File("front.pdf");
    preview().SetPrintExportFile(wxString::FromUTF8(printed));
    Press(Frame::kFront);
    messages.answers = {kw::Answer::Yes};
    Press(Frame::kPrint);
    // The printed front must match the command-line output made with the saved file. The next
    // check proves the table really moved the first name.
    ExpectSameWords(printed, CliPdf("cli.pdf", "--document 1 --preprinted --calibration " +
                                                   kwtest::Quote(dir.File("nasza szkoła.kal"))));
    ExpectDifferentPlace(printed, CliPdf("default.pdf", "--document 1 --preprinted"), "Zofia");

    // Opened from the editor again: the default table.
    Press(Frame::kClose);
    ClickIn(program->Editor(), 4);
    // Reopening from the editor starts again with the default table, 40500 µm.
    EXPECT_EQ(model().Calibration().entries[2].x, 40500);
}

// "Na giloszu" is unticked at every start, for the printer: a PDF is the whole document unless
// its own dialog asks for only the data.
TEST_F(PreviewWindow, ZapiszPdfWritesWhatKwerloCliPdfWrites) {
    const struct {
        // Yes in the first question saves every document of the assessment's kind; No saves only
        // the one on display.
        kw::Answer which;  // all documents of the kind, or the one on display
        bool dataOnly;     // "tylko dane na druku"
        const char* cli;
        int pages;
    } cases[] = {
        {kw::Answer::Yes, false, "", 3},
        {kw::Answer::No, false, "--document 2", 1},
        {kw::Answer::No, true, "--document 2 --preprinted", 1},
    };
    Press(Frame::kFront + 1);
    ASSERT_FALSE(preview().Guilloche()->GetValue());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cli);
        const std::string saved = dir.File("zapis.pdf");
        // The path has no extension; the saved file is zapis.pdf, so the window adds .pdf.
        previewDialogs.pdfPaths = {wxString::FromUTF8(dir.File("zapis"))};
        previewDialogs.pdfDataOnly = c.dataOnly;
        messages.shown.clear();
        // The first answer picks the scope. The two Yes answers let saving go on past up to two
        // check warnings.
        messages.answers = {c.which, kw::Answer::Yes, kw::Answer::Yes};
        Press(Frame::kSavePdf);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].buttons, kw::Buttons::YesNoCancel);
        // Every message after the first is the check's warning, worded for saving rather than for
        // printing.
        for (size_t i = 1; i < messages.shown.size(); ++i) {
            EXPECT_TRUE(messages.shown[i].text.EndsWith(U("ZAPISAĆ pomimo kłopotów?")))
                << messages.shown[i].text;
            EXPECT_FALSE(messages.shown[i].text.Contains(U("DRUKOWAĆ")));
        }
        EXPECT_EQ(previewDialogs.folders.back(), Frame::FilesFolder());
        EXPECT_EQ(Pages(kwtest::PdfWords(saved)), c.pages);
        ExpectSameWords(saved, CliPdf("cli.pdf", c.cli));
        ExpectSameInformation(saved, dir.File("cli.pdf"));
        EXPECT_EQ(preview().StatusLine()->GetLabel(),
                  (c.dataOnly ? U("Zapisano dane na druk w pliku PDF: ")
                              : U("Zapisano plik PDF: ")) +
                      "zapis.pdf")
            << "told in the status line, not in a box";
        std::remove(saved.c_str());
    }
    EXPECT_EQ(previewDialogs.suggestedNames,
              (std::vector<wxString>{U("Zofia Kowalska - Koniec roku.pdf"),
                                     U("Zofia Kowalska - Świadectwo Tył.pdf"),
                                     U("Zofia Kowalska - Świadectwo Tył.pdf")}));
}

TEST_F(PreviewWindow, TheWholeClassGoesIntoOnePdfAsKwerloCliPdfAllWritesIt) {
    const std::string saved = dir.File("klasa.pdf");
    // The scripted "Cała klasa" dialog answers with both flags set, which here gives every
    // document of kind 0 in one PDF.
    previewDialogs.classOutputs = {{true, true}};
    previewDialogs.pdfPaths = {wxString::FromUTF8(saved)};
    Press(Frame::kWholeClass);
    // The dialog is offered the kind's documents, 1 to 3, with document 1 as the one on display.
    EXPECT_EQ(previewDialogs.classOffered, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(previewDialogs.classOnDisplay, 1);
    ExpectSameWords(saved, CliPdf("cli.pdf", "--all --kind 0"));
    ExpectSameInformation(saved, dir.File("cli.pdf"));
    ASSERT_EQ(previewDialogs.suggestedNames.size(), 1u);
    EXPECT_EQ(previewDialogs.suggestedNames[0], U("klasa - Świadectwo-arkusz ocen - 2025-2026.pdf"));
    EXPECT_EQ(kwtest::PdfDocument(saved).Bookmarks().size(), 2u) << "a bookmark for each pupil";
    // Six pages, one bookmark each for the two pupils who have a kind-0 assessment. The progress
    // still ends at 3 of 3, counting every pupil of the class.
    EXPECT_EQ(Pages(kwtest::PdfWords(saved)), 6);
    ASSERT_FALSE(previewDialogs.progress.empty());
    EXPECT_EQ(previewDialogs.progress.back(), std::make_pair(3, 3));
    ASSERT_FALSE(messages.shown.empty());
    const kwtest::ShownMessage& closing = messages.shown.back();
    EXPECT_EQ(closing.caption, U("Kwerlo 6.1.0.0 - Cała klasa"));
    EXPECT_TRUE(closing.text.StartsWith(U("Zapisano dokumenty uczniów: 2 (stron: 6) w pliku:\n")))
        << closing.text;
    // The closing box lists the pupil without such an assessment, by number and name.
    EXPECT_TRUE(closing.text.Contains(U("Uczniowie bez oceny rodzaju: Świadectwo/arkusz ocen\n"
                                        "2. Jan Nowak")))
        << closing.text;
    // After the whole class is written, the preview is back on the same pupil and document.
    EXPECT_EQ(model().Document(), 1) << "the preview as it was";
    EXPECT_EQ(header().Pupils()->GetSelection(), 0);
}

TEST_F(PreviewWindow, TheWholeClassCancelledWritesNothing) {
    const std::string saved = dir.File("klasa.pdf");
    previewDialogs.classOutputs = {{true, true}};
    previewDialogs.pdfPaths = {wxString::FromUTF8(saved)};
    // The scripted progress reports cancelling after two steps, so no file is left behind.
    previewDialogs.cancelAfter = 2;
    Press(Frame::kWholeClass);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(saved)));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, U("Zapisywanie anulowane"));
}

TEST_F(PreviewWindow, TheWholeClassPrintedIsOneJob) {
    const std::string printed = dir.File("klasa.pdf");
    preview().SetPrintExportFile(wxString::FromUTF8(printed));
    Press(Frame::kFront + 1);
    // With the back on display and both flags off, only the backs are printed: one page for each
    // of the two pupils, in one job.
    previewDialogs.classOutputs = {{false, false}};  // the backs only
    Press(Frame::kWholeClass);
    ExpectSameWords(printed, CliPdf("cli.pdf", "--all --kind 0 --document 2 --preprinted"));
    EXPECT_EQ(Pages(kwtest::PdfWords(printed)), 2);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.StartsWith(
        U("Wydrukowano dokumenty uczniów: 2 (stron: 2).")))
        << messages.shown.back().text;
}

}  // namespace
