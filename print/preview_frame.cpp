/*
 * Builds the print preview window from a top bar of controls and a PreviewCanvas below it. The
 * canvas asks the PreviewModel at each paint whether to draw the current document. The model's
 * shown listener re-enables the buttons and repaints the canvas. Printing, "Zapisz PDF" and "Cała
 * klasa" share the Pango metrics and text fitter owned here, and every action needing them returns
 * early without them. Dialogs go through Dialogs(), so injected scripted dialogs replace the wx
 * ones. Opening calibration hides this window, and applying a table brings it back, redrawn.
 */
#include "print/preview_frame.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "app/core.h"
#include "base/assertion.h"
#include "base/error_report.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/utf8.h"
#include "print/calibration_frame.h"
#include "print/class_output.h"
#include "print/document_data.h"
#include "print/documents.h"
#include "print/pdf_info.h"
#include "print/preview_canvas.h"
#include "ui/caption_fit.h"
#include "ui/help_pages.h"
#include "ui/layout.h"
#include "wizard/wizard_model.h"

namespace kw {
namespace {

// The top bar: the header and two rows of controls, and a third row below them for saving PDF
// files and for the whole class, which the two rows have no room for.
constexpr int kBarHeight = 126;

const char kNoChartTip[] =
    "Jeśli zaznaczone, wykres postępów ucznia w Ocenie Okresowej nie będzie drukowany";
const char kGuillocheTip[] =
    "Jeśli zaznaczone, program drukuje świadectwo na czystym giloszu\nw przeciwnym razie na "
    "zwykłym formularzu świadectwa";
const char kShrinkTip[] =
    "Jeśli zaznaczone, tył świadectwa jest drukowany największą czcionką, nie większą od "
    "wybranej, przy której wszystkie teksty oceny mieszczą się w swoich polach";
const char kSavePdfTip[] =
    "Zapisuje do pliku PDF wyświetlany dokument lub wszystkie dokumenty oceny\nPlik zawiera "
    "cały dokument, chyba że w oknie zapisu zaznaczono \"tylko dane na druku\"";
const char kWholeClassTip[] =
    "Drukuje lub zapisuje do jednego pliku PDF dokumenty wszystkich uczniów klasy\nKażdy uczeń "
    "ma na wydruku swoją najnowszą ocenę tego samego rodzaju co wyświetlana ocena";

void Tell(const wxString& text, const wxString& caption, Icon icon = Icon::Information) {
    TheMessages().Show(text, caption, Buttons::Ok, icon);
}

// The message of a cancelled print job, in a box with the toolkit's default caption.
void PrintingCancelled() {
    Tell(U("Drukowanie anulowane"), wxGetTranslation(wxMessageBoxCaptionStr), Icon::None);
}

void PrintingFailed(const wxString& reason) {
    Tell(U("Nastąpił błąd drukowania.\n") + reason, U(KWERLO_TITLE " - Błąd"), Icon::Error);
}

// A PDF holds the whole document, drawn as on blank guilloche paper, unless the teacher asks
// for only the data of a pre-printed form: "Na giloszu" is for the printer alone.
PageMode PdfMode(bool dataOnly) { return PageMode{true, !dataOnly}; }

// A chosen file name without an extension gets the one its dialog lists.
wxString WithExtension(const wxString& path, const char* extension) {
    // "plik" becomes "plik.pdf", while "plik.txt" keeps its own extension.
    return wxFileName(path).GetExt().empty() ? path + "." + extension : path;
}

// A name that a file may have: no folder separators.
wxString FileNamePart(wxString name) {
    // A pupil's or assessment's name becomes part of a file name, so "/" must not open a folder.
    name.Replace("/", "-");
    name.Trim(true).Trim(false);
    return name;
}

}  // namespace

wxString PreviewFrame::FilesFolder() {
    // For a classes folder "/a/b/", RemoveLastDir gives "/a".
    wxFileName folder = wxFileName::DirName(WizardModel::ClassesFolder());
    folder.RemoveLastDir();
    return folder.GetPath();
}

PreviewFrame::PreviewFrame(Core& core, WizardModel& model, std::function<void()> onBack)
    : TopWindow(model, wxDEFAULT_FRAME_STYLE),
      core_(core),
      wizard_(model),
      onBack_(std::move(onBack)),
      model_(core),
      metrics_(PangoTextMetrics::Create(nullptr)),
      wxDialogs_(this) {
    if (metrics_) fitter_ = std::make_unique<TextFitter>(*metrics_);

    bar_ = new wxPanel(this, wxID_ANY, wxPoint(0, 0), ScaledSize(1600, kBarHeight),
                       wxRAISED_BORDER);
    AddHeader(bar_);
    // Choosing another pupil or assessment in the header updates the model, and through the shown
    // listener the page.
    Header().SetOnSelected([this] { UpdatePreview(); });
    // Ids kFront to kFront + 4 stand for documents 1 to 5, matched by the range test in OnButton.
    AddButton(bar_, kFront, "Świadectwo Przód", 4, 36, 117, nullptr);
    AddButton(bar_, kFront + 1, "Świadectwo Tył", 4, 64, 117, nullptr);
    AddButton(bar_, kFront + 2, "Arkusz ocen", 128, 36, 97, nullptr);
    AddButton(bar_, kFront + 3, "List do ucznia", 128, 64, 97, nullptr);
    AddButton(bar_, kFront + 4, "Ocena okresowa", 236, 36, 109, nullptr);
    views_.Build(core_.Print().NoChart(), bar_);
    views_.SetToolTip(core_.Print().NoChart().Id(), U(kNoChartTip));
    new wxStaticText(bar_, wxID_ANY, U("Wielkość czcionki oceny na świadectwie:"),
                     ScaledPoint(236, 68));
    views_.Build(core_.Print().FontSize(), bar_);
    AddButton(bar_, kCalibration, "Kalibracja", 500, 36, -1, nullptr);
    AddButton(bar_, kPrint, "Drukuj", 500, 64, -1, nullptr);
    guilloche_ = new wxCheckBox(bar_, wxID_ANY, U("Na giloszu"), ScaledPoint(592, 36),
                                ScaledSize(90, 15));
    HugHeight(guilloche_);
    guilloche_->SetToolTip(U(kGuillocheTip));
    AddButton(bar_, kTutorial, "Samouczek", 592, 64, -1, nullptr);
    AddButton(bar_, kClose, "Zamknij", 680, 64, -1, nullptr);
    AddButton(bar_, kSavePdf, "Zapisz PDF", 500, 92, -1, kSavePdfTip);
    AddButton(bar_, kWholeClass, "Cała klasa", 592, 92, -1, kWholeClassTip);
    views_.Build(core_.Print().ShrinkToFit(), bar_);
    views_.SetToolTip(core_.Print().ShrinkToFit().Id(), U(kShrinkTip));
    usedSize_ = new wxStaticText(bar_, wxID_ANY, "", ScaledPoint(262, 96), ScaledSize(64, -1),
                                 wxST_NO_AUTORESIZE);
    status_ = new wxStaticText(bar_, wxID_ANY, "", ScaledPoint(330, 96), ScaledSize(164, -1),
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    AddButton(bar_, kOverview, "Przegląd klasy", 680, 92, -1,
              "Pokazuje wszystkich uczniów z najnowszą oceną wybranego rodzaju i tym, czego "
              "jeszcze brakuje do wydruku; dwukrotne kliknięcie otwiera ocenę ucznia");
    bar_->Bind(wxEVT_BUTTON, &PreviewFrame::OnButton, this);

    // The canvas draws the page at this resolution, so text is laid out as the toolkit lays out
    // the screen.
    const double dpi = ScreenDpi();
    KW_ASSERT_MSG(dpi > 60, "print", "screen resolution");
    canvas_ = new PreviewCanvas(this, dpi, [this](ScreenPage& page) {
        using Page = PreviewCanvas::Page;
        // When TakeRender() returns false there is nothing new to draw: the last image stays while
        // a document is chosen, and no page is shown without one.
        if (!model_.TakeRender()) return model_.Document() ? Page::Kept : Page::Blank;
        // fitter_ exists only with metrics_, so this check also guards the dereference below.
        if (!metrics_) return Page::Blank;
        const int document = model_.Document();
        const DocumentSources sources = CurrentSources(core_, {document}, model_.Calibration());
        page.Draw(*metrics_, [&](PagePainter& p) { DrawDocument(p, *fitter_, document, sources); });
        return Page::Drawn;
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        const wxSize client = GetClientSize();
        const int top = Scaled(kBarHeight);
        // The canvas fills the client area under the bar. A window shorter than the bar gets a
        // zero-height canvas, never a negative one. Skip lets the default size handling run too.
        canvas_->SetSize(0, top, client.x, std::max(0, client.y - top));
        e.Skip();
    });
    model_.SetShownListener([this] { ShowPage(); });

    calibration_ = new CalibrationFrame(
        [this]() -> PreviewDialogs& { return Dialogs(); }, [] { return FilesFolder(); },
        [this] { return wizard_.Option123(); },
        [this](const CalibrationTable& table) {
            // A table applied in the calibration window becomes the model's, and the hidden
            // preview comes back redrawn with it.
            model_.SetCalibration(table);
            ShowUpdated();
        });

    FitCaptions(this);
    // The close event is not skipped, so closing the window returns to the editor instead of
    // destroying the frame.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { BackToEditor(); });
    EnableButtons();
}

PreviewFrame::~PreviewFrame() {
    // The calibration window goes with the preview (the program ends when no window is left).
    delete calibration_;
}

wxButton* PreviewFrame::AddButton(wxWindow* bar, int id, const char* label, int x, int y,
                                  int width, const char* tip) {
    auto* b = new wxButton(bar, id, U(label), ScaledPoint(x, y), ScaledSize(width, -1));
    // Bold letters as part of the caption, so that its size is known at once.
    b->SetLabelMarkup("<b>" + U(label) + "</b>");
    KeepNeededSize(b);
    if (tip) b->SetToolTip(U(tip));
    return b;
}

void PreviewFrame::OnButton(wxCommandEvent& e) {
    const int id = e.GetId();
    if (id >= kFront && id < kFront + 5) {
        // Id kFront + 2, for example, shows document 3.
        model_.ShowDocument(id - kFront + 1);
        return;
    }
    switch (id) {
        case kClose: BackToEditor(); break;
        case kPrint: Print(); break;
        case kTutorial: OpenTutorial(); break;
        case kCalibration: OpenCalibration(); break;
        case kSavePdf: SavePdf(); break;
        case kWholeClass: WholeClass(); break;
        case kOverview:
            // The pupil opened there is edited: the editor shows him.
            if (wizard_.ClassOverview()) BackToEditor();
            break;
        default: e.Skip(); break;
    }
}

void PreviewFrame::EnableButtons() {
    for (int d = 1; d <= 5; ++d)
        if (wxWindow* b = bar_->FindWindow(kFront + d - 1)) b->Enable(model_.Offers(d));
    const bool page = model_.Document() != 0;
    for (int id : {kPrint, kSavePdf, kWholeClass})
        if (wxWindow* b = bar_->FindWindow(id)) b->Enable(page && metrics_);
}

void PreviewFrame::ShowPage() {
    EnableButtons();
    // The size the back is drawn at, when it is on display.
    wxString used;
    // Only the certificate's back (document 2) has a fitted size to report; for other documents
    // the label is cleared.
    if (model_.Document() == 2 && metrics_)
        used = wxString::Format(U("użyto: %d"), CurrentBackData(core_).fontSize);
    usedSize_->SetLabel(used);
    canvas_->Refresh();
    // Update() repaints at once, so the canvas's renderer runs now, not at the next idle paint.
    canvas_->Update();
}

void PreviewFrame::UpdatePreview() { model_.Update(); }

void PreviewFrame::SetStatus(const wxString& text) {
    status_->SetLabel(text);
    status_->SetToolTip(text);
}

void PreviewFrame::ShowUpdated() {
    // A status from an earlier save would describe another pupil or assessment.
    SetStatus("");
    Centre();
    Show();
    Raise();
    UpdatePreview();
}

void PreviewFrame::OpenFromEditor() {
    // Each visit from the editor starts from the default table for the wizard's option, discarding
    // any calibration made on an earlier visit.
    model_.ResetCalibration(wizard_.Option123());
    ShowUpdated();
}

void PreviewFrame::OpenCalibration() {
    // Hidden until the calibration window applies a table through the callback set in the
    // constructor.
    Hide();
    calibration_->Open(model_.Calibration());
}

void PreviewFrame::BackToEditor() {
    // The editor keeps its own size: its layout is fixed and it cannot be resized.
    if (onBack_) onBack_();
}

PrintJob PreviewFrame::Job() {
    PrintJob job(this, *metrics_);
    // With an empty exportFile_ the job uses the print dialog, and with a path it writes that PDF
    // directly.
    job.SetExportFile(exportFile_);
    return job;
}

void PreviewFrame::Print() {
    const int document = model_.Document();
    if (!document || !metrics_) return;
    const bool guilloche = guilloche_->GetValue();
    // Printing stops silently when the model's check of the document fails.
    if (!model_.Check(document, true)) return;
    const DocumentSources sources = CurrentSources(core_, {document}, model_.Calibration());
    PrintJob job = Job();
    // The guilloche option is read from the checkbox here and passed to the job, while a PDF takes
    // its look from PdfMode.
    switch (job.Run(DocumentPages({document}, sources, *fitter_), guilloche)) {
        case PrintJob::End::Cancelled: PrintingCancelled(); break;
        case PrintJob::End::Failed: PrintingFailed(job.Error()); break;
        case PrintJob::End::Printed: break;
    }
}

std::vector<int> PreviewFrame::ChooseDocuments(const char* caption) {
    const std::vector<int> offered = model_.Offered();
    // With fewer than two documents offered there is no choice to make, so no question is asked.
    if (offered.size() < 2) return offered;
    wxString names;
    for (int d : offered) names += (names.empty() ? "" : ", ") + DocumentName(d);
    const wxString text = U("Wszystkie dokumenty oceny (") + names + U(")?\n\nTak - wszystkie "
                          "dokumenty\nNie - tylko wyświetlany dokument: ") +
                          DocumentName(model_.Document());
    switch (TheMessages().Show(text, U(caption), Buttons::YesNoCancel, Icon::Question)) {
        case Answer::Yes: return offered;
        case Answer::No: return {model_.Document()};
        // Cancel, or closing the box, gives an empty list, which callers treat as cancelled.
        default: return {};
    }
}

void PreviewFrame::SavePdf() {
    if (!model_.Document() || !metrics_) return;
    const std::vector<int> documents = ChooseDocuments(KWERLO_TITLE " - Zapisz PDF");
    if (documents.empty() || !model_.PrintChecks(documents, true)) return;
    // The suggested name is the pupil's name, " - ", then the one document's name or, for several,
    // the assessment's name. With both parts empty it is "Kwerlo.pdf".
    wxString name = FileNamePart(CurrentPupilName(core_).name);
    name += (name.empty() ? "" : " - ") +
            FileNamePart(documents.size() == 1 ? DocumentName(documents.front())
                                               : core_.AssessmentPage().Name().Text());
    wxString path;
    bool dataOnly = false;
    if (!Dialogs().AskPdfPath(FilesFolder(), (name.empty() ? "Kwerlo" : name) + ".pdf", path,
                              dataOnly))
        return;
    path = WithExtension(path, "pdf");
    const DocumentSources sources = CurrentSources(core_, documents, model_.Calibration());
    wxString why;
    if (!WritePdf(path, *metrics_, PdfMode(dataOnly),
                  DocumentPages(documents, sources, *fitter_), &why,
                  PupilPdfInfo(core_, documents))) {
        // Clears the status so that an earlier "saved" message does not stand beside the error.
        SetStatus("");
        TheMessages().Show(ErrorReport::WriteFailureText(path, why), ErrorReport::Caption(),
                           Buttons::Ok, Icon::Error);
        return;
    }
    SetStatus(PreviewModel::PdfSavedStatus(path, dataOnly));
}

void PreviewFrame::WholeClass() {
    if (!model_.Document() || !metrics_) return;
    ClassOutput output;
    if (!Dialogs().AskClassOutput(model_.Offered(), model_.Document(), output)) return;
    ClassPrintPlan plan;
    plan.kind = model_.Kind();
    // When every document is wanted, plan.documents is left as the plan sets it by default.
    if (!output.allDocuments) plan.documents = {model_.Document()};
    plan.calibration = model_.Calibration();
    const wxString caption = U(KWERLO_TITLE " - Cała klasa");

    if (output.pdf) {
        wxString path;
        bool dataOnly = false;
        if (!Dialogs().AskPdfPath(FilesFolder(), model_.ClassPdfName(wizard_.ClassName()), path,
                                  dataOnly))
            return;
        path = WithExtension(path, "pdf");
        bool written = false;
        ClassOutcome outcome;
        {
            auto progress =
                Dialogs().StartProgress(U("Cała klasa"), U("Zapisywanie dokumentów uczniów"));
            outcome = WriteClassPdf(core_, *metrics_, *fitter_, plan,
                                    PdfMode(dataOnly), path, progress.get(),
                                    written);
        }
        switch (outcome.result.end) {
            case ClassPrintEnd::Cancelled: Tell(U("Zapisywanie anulowane"), caption); return;
            case ClassPrintEnd::TargetFailed:
                TheMessages().Show(ErrorReport::WriteFailureText(path, outcome.failure),
                                   ErrorReport::Caption(), Buttons::Ok, Icon::Error);
                return;
            // Finished with nothing written means no pupil had an assessment of this kind.
            case ClassPrintEnd::Finished: break;
        }
        if (!written) Tell(NoPupilOfKindMessage(plan.kind), U("Informacja"));
        else Tell(ClassClosingMessage(outcome, plan.kind, path), caption);
        return;
    }

    std::vector<PageDrawing> pages;
    ClassOutcome outcome;
    {
        auto progress =
            Dialogs().StartProgress(U("Cała klasa"), U("Przygotowanie dokumentów uczniów"));
        outcome = GatherClassPages(core_, *fitter_, plan, progress.get(), pages);
    }
    if (outcome.result.end == ClassPrintEnd::Cancelled) return PrintingCancelled();
    // Nothing is gathered when no pupil has an assessment of this kind.
    if (pages.empty()) return Tell(NoPupilOfKindMessage(plan.kind), U("Informacja"));
    PrintJob job = Job();
    switch (job.Run(pages, guilloche_->GetValue())) {
        case PrintJob::End::Cancelled: return PrintingCancelled();
        case PrintJob::End::Failed: return PrintingFailed(job.Error());
        case PrintJob::End::Printed: break;
    }
    // The closing message gets no path, since the pages went to a print job rather than a file.
    Tell(ClassClosingMessage(outcome, plan.kind, wxString()), caption);
}

}  // namespace kw
