// Printing through a real CUPS queue: the print preview's "Drukuj" and "Cała klasa" go through
// the program's own print job and GTK's print dialog, answered "Print" with the queue Kwerlo-PDF
// chosen, to CUPS-PDF, which writes what it printed into a PDF file. CUPS' records must hold the
// job under its name, the document the job got must have the words kwerlo-cli pdf writes at the
// places it writes them, and the printed file must be A4, one page per document, drawn where
// kwerlo-cli's pages are drawn. (The printed file has no text to read: on its way through
// Debian's filters, PDF to PostScript to PDF, the text becomes outlines.) Without a running CUPS
// (scripts/print-queue starts it and adds the queue, as root) the tests are skipped and say why.

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include <cups/cups.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <gtest/gtest.h>

#include "oc/editor_frame.h"
#include "print/preview_frame.h"
#include "real_program.h"
#include "support/cli_runner.h"
#include "support/pdf_document.h"
#include "support/pdf_words.h"
#include "support/scripted_preview_dialogs.h"
#include "window_fixture.h"

namespace {

using Frame = kw::PreviewFrame;

const char kQueue[] = "Kwerlo-PDF";

// Why the queue cannot be used, or empty when it is ready.
std::string& QueueProblem() {
    static std::string problem;
    return problem;
}

std::set<int> JobIds() {
    std::set<int> ids;
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i) ids.insert(jobs[i].id);
    cupsFreeJobs(n, jobs);
    return ids;
}

struct Job {
    int id = 0;
    std::string title;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

std::vector<Job> JobsSince(const std::set<int>& before) {
    std::vector<Job> out;
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i)
        if (!before.count(jobs[i].id)) out.push_back({jobs[i].id, jobs[i].title, jobs[i].state});
    cupsFreeJobs(n, jobs);
    std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return out;
}

// The file CUPS-PDF wrote for a job: in ~/PDF of the job's user (this one), its name ending in
// "job_ID.pdf"; empty while there is none.
std::string PrintedFile(int id) {
    const passwd* user = getpwuid(getuid());
    if (!user) return {};
    const std::filesystem::path folder = std::filesystem::path(user->pw_dir) / "PDF";
    const std::string ending = "job_" + std::to_string(id) + ".pdf";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0 &&
            entry.file_size(error) > 0)
            return entry.path().string();
    }
    return {};
}

// The document of a job as CUPS keeps it (PreserveJobFiles), into path; false when there is none.
bool JobDocument(int id, const std::string& path) {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DOCUMENT);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        ippDelete(request);
        return false;
    }
    ipp_t* response = cupsDoIORequest(CUPS_HTTP_DEFAULT, request, "/", -1, fd);
    close(fd);
    const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return ok;
}

// The share of the dark pixels of a that have a dark pixel of b within one pixel.
double Covered(const kwtest::Raster& a, const kwtest::Raster& b) {
    auto dark = [](const kwtest::Raster& r, int x, int y) {
        if (x < 0 || y < 0 || x >= r.width || y >= r.height) return false;
        const unsigned c = r.At(x, y);
        return (c >> 16) + ((c >> 8) & 0xff) + (c & 0xff) < 3 * 110;
    };
    int all = 0, covered = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!dark(a, x, y)) continue;
            ++all;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = dark(b, x + dx, y + dy);
            covered += near;
        }
    return all ? static_cast<double>(covered) / all : 0;
}

// Answers GTK's print dialog with "Print" once it shows the queue as the chosen printer; with
// "Cancel" when it has not chosen it after 30 seconds, so that the test ends.
struct PrintDialogAnswer {
    bool answered = false;
    int ticks = 0;
    guint source = 0;
    PrintDialogAnswer() {
        source = g_timeout_add(100, [](gpointer data) -> gboolean {
            auto* self = static_cast<PrintDialogAnswer*>(data);
            GList* windows = gtk_window_list_toplevels();
            for (GList* w = windows; w; w = w->next) {
                GtkWidget* widget = GTK_WIDGET(w->data);
                if (std::string(G_OBJECT_TYPE_NAME(widget)) != "GtkPrintUnixDialog" ||
                    !gtk_widget_get_visible(widget))
                    continue;
                GtkPrinter* printer =
                    gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(widget));
                if (printer && std::string(gtk_printer_get_name(printer)) == kQueue) {
                    self->answered = true;
                    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
                } else if (++self->ticks > 300) {
                    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
                }
            }
            g_list_free(windows);
            return G_SOURCE_CONTINUE;
        }, this);
    }
    ~PrintDialogAnswer() { g_source_remove(source); }
};

class PrintQueue : public kwtest::WizardWindow {
protected:
    static void SetUpTestSuite() {
        // Started and added when missing, as CI does; a developer's machine may not allow it.
        const std::string log = "/tmp/kwerlo-print-queue-" + std::to_string(getpid()) + ".log";
        const std::string command =
            kwtest::Quote(KWERLO_PRINT_QUEUE) + " " + kQueue + " >" + log + " 2>&1";
        const int status = std::system(command.c_str());
        if (status != 0) QueueProblem() = kwtest::ReadBytes(log);
        std::remove(log.c_str());
        // GTK's print dialog chooses the printer that LPDEST names.
        setenv("LPDEST", kQueue, 1);
    }

    void SetUp() override {
        if (!QueueProblem().empty())
            GTEST_SKIP() << "no CUPS queue to print to: " << QueueProblem();
        WizardWindow::SetUp();
        classFile = dir.File("klasa.kwer");
        ASSERT_EQ(kwtest::RunCli("build " + kwtest::Quote(KWERLO_EXAMPLE_JSON) + " " +
                                     kwtest::Quote(classFile),
                                 dir)
                      .exit,
                  0);
        ASSERT_TRUE(program->Model().OpenClassFile(wxString::FromUTF8(classFile)));
        preview().SetDialogs(&previewDialogs);
        Pump();
        Click(16);
        ClickIn(program->Editor(), 4);
        ASSERT_TRUE(preview().IsShown());
        jobsBefore = JobIds();
    }

    Frame& preview() { return *program->Preview(); }

    // Presses a button of the preview that prints, answering the print dialog.
    void PrintWith(int button) {
        PrintDialogAnswer answer;
        ClickIn(&preview(), button);
        ASSERT_TRUE(answer.answered) << "GTK's print dialog offered " << kQueue;
    }

    // The one job the printing made, once CUPS has finished it, and the file it wrote.
    void FinishedJob(Job& job, std::string& file) {
        std::vector<Job> jobs;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            jobs = JobsSince(jobsBefore);
            if (jobs.size() == 1 && jobs[0].state >= IPP_JSTATE_STOPPED) {
                file = PrintedFile(jobs[0].id);
                if (!file.empty() || jobs[0].state != IPP_JSTATE_COMPLETED) break;
            }
            kwtest::PumpFor(0.2);
        }
        ASSERT_EQ(jobs.size(), 1u) << "jobs sent to " << kQueue;
        job = jobs[0];
        ASSERT_EQ(job.state, IPP_JSTATE_COMPLETED) << "job " << job.id;
        ASSERT_FALSE(file.empty()) << "CUPS-PDF wrote no file for job " << job.id;
    }

    // What kwerlo-cli pdf writes for the class file.
    std::string CliPdf(const std::string& options) {
        const std::string out = dir.File("cli.pdf");
        const kwtest::CliResult r = kwtest::RunCli(
            "pdf " + kwtest::Quote(classFile) + " " + kwtest::Quote(out) + " " + options, dir);
        EXPECT_EQ(r.exit, 0) << r.err;
        return out;
    }

    // The job's document has the reference's words at its places; the printed file has A4
    // pages, as many as the reference, each drawn as the reference's.
    void ExpectPrintedAs(const Job& job, const std::string& printed, const std::string& reference,
                         int pages) {
        const kwtest::PdfDocument doc(printed);
        ASSERT_TRUE(doc.Ok()) << printed;
        ASSERT_EQ(doc.Pages(), pages);
        for (int p = 0; p < pages; ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1);
            const auto [width, height] = doc.PageSize(p);
            EXPECT_NEAR(width, 595.3, 1.0) << "A4 wide";
            EXPECT_NEAR(height, 841.9, 1.0) << "A4 high";
            const kwtest::Raster a = kwtest::RasterisePdf(printed, p + 1, 100, dir.Path()),
                                 b = kwtest::RasterisePdf(reference, p + 1, 100, dir.Path());
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.height, b.height);
            EXPECT_GT(Covered(b, a), 0.95) << "what kwerlo-cli draws is on paper";
            EXPECT_GT(Covered(a, b), 0.95) << "nothing else is on paper";
        }

        const std::string sent = dir.File("sent.pdf");
        ASSERT_TRUE(JobDocument(job.id, sent)) << "CUPS keeps the document of job " << job.id;
        const std::vector<kwtest::PdfWord> got = kwtest::PdfWords(sent),
                                           want = kwtest::PdfWords(reference);
        ASSERT_FALSE(want.empty());
        std::vector<std::string> gotText, wantText;
        for (const auto& w : got) gotText.push_back(std::to_string(w.page) + " " + w.text);
        for (const auto& w : want) wantText.push_back(std::to_string(w.page) + " " + w.text);
        ASSERT_EQ(gotText, wantText);
        // The margins: a word lies where the PDF has it, measured from the paper's edge.
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].xMin, want[i].xMin, 100) << want[i].text;
            EXPECT_NEAR(got[i].yMin, want[i].yMin, 100) << want[i].text;
        }
    }

    std::string classFile;
    kwtest::ScriptedPreviewDialogs previewDialogs;
    std::set<int> jobsBefore;
};

TEST_F(PrintQueue, ACertificateFrontIsOneJobOfOneA4PageAsKwerloCliPdfDrawsIt) {
    preview().Guilloche()->SetValue(true);
    ClickIn(&preview(), Frame::kFront);
    messages.answers = {kw::Answer::Yes};  // print despite what the check finds
    PrintWith(Frame::kPrint);
    Job job;
    std::string file;
    FinishedJob(job, file);
    EXPECT_EQ(job.title, "Drukowanie kwerlo");
    ExpectPrintedAs(job, file, CliPdf("--document 1"), 1);
}

TEST_F(PrintQueue, TheWholeClassIsOneJobWithAPagePerDocument) {
    preview().Guilloche()->SetValue(true);
    previewDialogs.classOutputs = {{false, true}};  // printed, every document of the kind
    PrintWith(Frame::kWholeClass);
    Job job;
    std::string file;
    FinishedJob(job, file);
    EXPECT_EQ(job.title, "Drukowanie kwerlo");
    // Two pupils with a certificate, three documents each.
    ExpectPrintedAs(job, file, CliPdf("--all --kind 0"), 6);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.StartsWith(
        wxString::FromUTF8("Wydrukowano dokumenty uczniów: 2 (stron: 6).")))
        << messages.shown.back().text;
}

}  // namespace
