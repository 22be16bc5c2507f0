/*
 * Implements the pdf, png and check commands. Parse turns the arguments into Options, throwing
 * UsageError which each command turns into exit code 2. Session opens the class, installs Pango
 * text metrics for the checks and makes the asked pupil and assessment current; its destructor
 * restores the earlier selection and uninstalls the metrics. DrawDocuments runs the checks and
 * hands the drawn pages to a PageWriter that writes PDF or PNG, while DrawWholeClass prints every
 * pupil's newest assessment of a kind into one PDF. CheckCommand prints the check messages and
 * gauges as JSON.
 */
#include "cli/print_commands.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/core.h"
#include "app/entity_walks.h"
#include "app/open_class.h"
#include "base/app_state.h"
#include "base/error_report.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/utf8.h"
#include "cli/class_texts.h"
#include "klasa/klasa.h"
#include "print/calibration.h"
#include "print/class_output.h"
#include "print/class_printing.h"
#include "print/documents.h"
#include "print/page_output.h"
#include "print/pango_metrics.h"
#include "print/pdf_info.h"

namespace kw {

const char kPrintUsage[] =
    "  kwerlo-cli pdf FILE.kwer OUT.pdf [--pupil N] [--assessment M] [--document D]...\n"
    "                 [--preprinted [--calibration FILE.kal]]\n"
    "                                       the documents of an assessment as an A4 PDF\n"
    "  kwerlo-cli pdf FILE.kwer OUT.pdf --all [--kind K] [--document D]...\n"
    "                 [--preprinted [--calibration FILE.kal]]\n"
    "                                       the whole class: each pupil's newest assessment\n"
    "                                       of kind K (0, 1, 2) in register-number order\n"
    "  kwerlo-cli png FILE.kwer OUT.png [--pupil N] [--assessment M] --document D [--dpi 96]\n"
    "                                       one document as the preview shows it\n"
    "  kwerlo-cli check FILE.kwer [--pupil N] [--assessment M]\n"
    "                                       the pre-print checks' messages and the gauges\n";

namespace {

// Thrown while parsing options; each command's catch prints message with the usage text and
// returns 2.
struct UsageError {
    std::string message;
};

struct Options {
    std::vector<std::string> files;
    std::optional<int> pupil, assessment, dpi, kind;
    std::vector<int> documents;
    bool preprinted = false;
    bool all = false;
    std::optional<std::string> calibration;
};

// Base-10 whole numbers from 0 to 1000000: "", "12a" and "-1" are refused; strtol also skips
// leading spaces and takes a plus sign, so " +5" gives 5.
int Number(const std::string& option, const std::string& value) {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || n < 0 || n > 1000000)
        throw UsageError{option + " takes a whole number, not \"" + value + "\""};
    return static_cast<int>(n);
}

// allowed: the options the command takes.
Options Parse(const std::vector<std::string>& args, size_t fileCount,
              const std::vector<std::string>& allowed) {
    Options o;
    // An argument not starting with -- is a file name; files and options may come in any order.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            o.files.push_back(a);
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), a) == allowed.end())
            throw UsageError{"unknown option " + a};
        if (a == "--preprinted" || a == "--all") {
            (a == "--all" ? o.all : o.preprinted) = true;
            continue;
        }
        // The next argument is always taken as the value, even if it starts with --. A repeated
        // --document adds another document; other repeated options keep the last value.
        if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
        const std::string& v = args[++i];
        if (a == "--pupil") o.pupil = Number(a, v);
        else if (a == "--assessment") o.assessment = Number(a, v);
        else if (a == "--document") o.documents.push_back(Number(a, v));
        else if (a == "--dpi") o.dpi = Number(a, v);
        else if (a == "--kind") o.kind = Number(a, v);
        else if (a == "--calibration") o.calibration = v;
    }
    // Cross-option rules are checked only after all arguments are read.
    if (o.files.size() != fileCount) throw UsageError{"wrong number of files"};
    if (o.calibration && !o.preprinted)
        throw UsageError{"--calibration goes with --preprinted"};
    if (o.kind && !o.all) throw UsageError{"--kind goes with --all"};
    if (o.kind && *o.kind > 2) throw UsageError{"--kind takes 0, 1 or 2"};
    if (o.all && (o.pupil || o.assessment))
        throw UsageError{"--all takes every pupil: no --pupil or --assessment"};
    return o;
}

// Always returns 2, the usage-error exit code, so callers can return its result directly.
int Usage(const std::string& message) {
    std::cerr << "kwerlo-cli: " << message << "\nUsage:\n" << kPrintUsage;
    return 2;
}

// An empty string for a kind outside the list of kind names.
std::string KindName(int kind) {
    const std::vector<wxString>& kinds = words::AssessmentKinds();
    return kind >= 0 && kind < static_cast<int>(kinds.size()) ? Utf8Bytes(kinds[static_cast<size_t>(kind)])
                                                               : std::string();
}

// The class opened as the program opens it, the metrics installed for the checks, and the
// pupil and assessment asked for made current; the ones the program chose are current again
// afterwards.
class Session {
public:
    // Exit code when it could not be set up, 0 otherwise. Unless the whole class is drawn, a
    // current pupil and assessment are needed.
    int Open(const Options& o) {
        wxString error;
        // Metrics come first: without Pango metrics neither checks nor drawing can run, and the
        // failure exits 1 before the class is read.
        metrics_ = PangoTextMetrics::Create(&error);
        if (!metrics_) {
            std::cerr << "kwerlo-cli: " << Utf8Bytes(error) << "\n";
            return 1;
        }
        InstallTextMetrics(metrics_.get());
        if (!core_.ReadClass(FileNameFromBytes(o.files[0]))) {
            ReportFileError(kCannotRead, o.files[0]);
            return 1;
        }
        Klasa* klasa = OpenClass();
        // Recorded even with --all, so the destructor can put the selection back.
        originalPupil_ = klasa->CurrentPupil();
        originalAssessment_ = klasa->CurrentAssessment();
        // With --all nothing is selected here; the whole-class walk chooses pupils itself.
        if (o.all) return 0;
        if (o.pupil) {
            // Indices are zero-based, so N must be below PupilCount.
            if (*o.pupil >= klasa->PupilCount())
                return Usage("--pupil " + std::to_string(*o.pupil) + ": the class has " +
                             std::to_string(klasa->PupilCount()) + " pupils");
            SelectPupil(klasa->Pupil(*o.pupil));
            changed_ = true;
        }
        // Without --pupil the pupil current when the class was opened is used.
        Uczen* pupil = klasa->CurrentPupil();
        if (!pupil) return Usage("the class has no pupils");
        if (o.assessment) {
            if (*o.assessment >= pupil->AssessmentCount())
                return Usage("--assessment " + std::to_string(*o.assessment) + ": the pupil has " +
                             std::to_string(pupil->AssessmentCount()) + " assessments");
            SelectAssessment(pupil->Assessment(*o.assessment));
            changed_ = true;
        }
        // An assessment must be current, chosen by --assessment or already current on opening.
        if (!klasa->CurrentAssessment()) return Usage("the pupil has no assessments");
        return 0;
    }

    // Runs even when Open failed, so OpenClass may give null, hence the check. The metrics are
    // uninstalled here, before the metrics_ member is destroyed.
    ~Session() {
        Klasa* klasa = OpenClass();
        if (changed_ && klasa) {
            SelectPupil(originalPupil_);
            // The earlier assessment is reselected only when there was one.
            if (originalAssessment_) SelectAssessment(originalAssessment_);
        }
        InstallTextMetrics(nullptr);
    }

    Core& core() { return core_; }
    PangoTextMetrics& metrics() { return *metrics_; }
    int Kind() { return core_.AssessmentPage().Kind().Selection(); }

    // The documents asked for, or all the kind offers; exit code 2 when one is not offered.
    int Documents(const Options& o, std::vector<int>& out) {
        return Offered(Kind(), "the assessment's kind", o, out);
    }
    // The documents of a kind (named in messages as what, K and its name).
    static int Offered(int kind, const std::string& what, const Options& o, std::vector<int>& out) {
        // The names list is only used in the error message, for example "--document 5: the
        // assessment's kind 1 (name) offers 1 (name), 2 (name)".
        const std::vector<int> offered = DocumentsOfKind(kind);
        const std::string kindText =
            what + " " + std::to_string(kind) + " (" + KindName(kind) + ")";
        if (offered.empty()) return Usage(kindText + " offers no document");
        std::string names;
        for (int d : offered)
            names += (names.empty() ? "" : ", ") + std::to_string(d) + " (" +
                     Utf8Bytes(DocumentName(d)) + ")";
        if (o.documents.empty()) {
            out = offered;
            return 0;
        }
        // Every document asked for must be offered; duplicates are kept in out as given.
        for (int d : o.documents) {
            if (std::find(offered.begin(), offered.end(), d) != offered.end()) continue;
            return Usage("--document " + std::to_string(d) + ": " + kindText + " offers " + names);
        }
        out = o.documents;
        return 0;
    }

    // Runs a document's check as the preview (display) or the print job (printing) does.
    void Check(int document, bool printing) {
        // Document 1 gets the front check and 3 the grade sheet check; any other runs the check of
        // the current assessment's kind. The third flag tells printing from display.
        const CheckFlags flags{true, true, printing};
        if (document == 1) core_.Checks().FrontCheck(flags);
        else if (document == 3) core_.Checks().GradeSheetCheck(flags);
        else core_.Checks().AssessmentCheck(Kind(), flags);
    }

private:
    Core core_;
    std::unique_ptr<PangoTextMetrics> metrics_;
    Uczen* originalPupil_ = nullptr;
    Ocena* originalAssessment_ = nullptr;
    bool changed_ = false;
};

}  // namespace

// Both reports go through TheMessages with the error caption and icon.
void ReportWriteFailure(const std::string& path, const wxString& reason) {
    TheMessages().Show(ErrorReport::WriteFailureText(FileNameFromBytes(path), reason),
                       ErrorReport::Caption(), Buttons::Ok, Icon::Error);
}

void ReportFileError(int code, const std::string& path) {
    TheMessages().Show(ErrorReport::Text(code, FileNameFromBytes(path)), ErrorReport::Caption(), Buttons::Ok,
                       Icon::Error);
}

namespace {

// Writes the pages of the documents, drawn for the current pupil and assessment of the core;
// false, with the reason for the teacher, when nothing was written.
using PageWriter = std::function<bool(Core&, PangoTextMetrics&, const std::vector<int>& documents,
                                      const std::vector<PageDrawing>&, wxString* why)>;

// The default table of the class, or the file's; false (told) when the file cannot be read.
bool Calibration(Session& session, const Options& o, CalibrationTable& table) {
    // The default table depends on the class's sheet option; a file, when given, is read on top of
    // it with the same option.
    const bool sheetOption = session.core().ClassPage().SheetOption().IsOn();
    table = DefaultCalibration(sheetOption);
    return !o.calibration || ReadCalibrationFile(FileNameFromBytes(*o.calibration), sheetOption, table);
}

// The whole class into one PDF, page by page: pupils without an assessment of the kind and the
// problems the checks find are told on stderr, naming the pupil.
int DrawWholeClass(const Options& o, PageMode mode) {
    Session session;
    if (const int code = session.Open(o)) return code;
    ClassPrintPlan plan;
    // Without --kind the whole class is printed for kind 0.
    plan.kind = o.kind.value_or(0);
    if (const int code = Session::Offered(plan.kind, "kind", o, plan.documents)) return code;
    if (!Calibration(session, o, plan.calibration)) return 1;

    Core& core = session.core();
    // The PDF is opened before any page is drawn; its info is derived from the documents the plan
    // prints.
    PdfPages pdf(FileNameFromBytes(o.files[1]), session.metrics(), mode,
                 ClassPdfInfo(core, ClassPrintDocuments(plan)));
    if (!pdf.Ok()) {
        ReportWriteFailure(o.files[1], pdf.Failure());
        return 1;
    }
    const std::string kindText = std::to_string(plan.kind) + " (" + KindName(plan.kind) + ")";
    ClassPrintEvents events;
    events.skipped = [&](const WalkItem&) {
        std::cerr << "kwerlo-cli: skipped " << Utf8Bytes(CurrentPupilLine(core))
                  << ": no assessment of kind " << kindText << "\n";
    };
    events.problems = [&](const WalkItem&, const std::vector<wxString>& messages) {
        std::string text;
        for (const wxString& m : messages) text += Utf8Bytes(m);
        std::cerr << "kwerlo-cli: " << Utf8Bytes(CurrentPupilLine(core)) << ":\n" << text;
    };
    TextFitter fitter(session.metrics());
    const ClassPrintResult result =
        PrintClass(core, fitter, plan, PdfClassTarget(core, plan, pdf), events);
    // A finished walk with no pages means no pupil had the kind, a usage error with exit 2.
    if (result.end == ClassPrintEnd::Finished && result.pages == 0)
        return Usage("no pupil has an assessment of kind " + kindText);
    wxString why;
    // When the walk ended early, why stays empty and the PDF's own failure is reported instead.
    if (result.end != ClassPrintEnd::Finished || !pdf.Commit(&why)) {
        ReportWriteFailure(o.files[1], why.empty() ? pdf.Failure() : why);
        return 1;
    }
    return 0;
}

// Opens the class, runs the checks of the documents asked for (as printing does, or as the
// preview does) and writes their pages; the exit code.
int DrawDocuments(const Options& o, bool printing, const PageWriter& write) {
    wxString why;
    Session session;
    if (const int code = session.Open(o)) return code;
    std::vector<int> documents;
    if (const int code = session.Documents(o, documents)) return code;

    CalibrationTable table;
    if (!Calibration(session, o, table)) return 1;

    // Printing: as a teacher who answers Yes to each document's problems.
    for (int d : documents) session.Check(d, printing);
    const DocumentSources sources = CurrentSources(session.core(), documents, table);
    TextFitter fitter(session.metrics());
    // The writer gets all pages of all documents; a false return with why is reported against the
    // output file.
    if (!write(session.core(), session.metrics(), documents,
               DocumentPages(documents, sources, fitter), &why)) {
        ReportWriteFailure(o.files[1], why);
        return 1;
    }
    return 0;
}

}  // namespace

int PdfCommand(const std::vector<std::string>& args) {
    Options o;
    try {
        o = Parse(args, 2,
                  {"--pupil", "--assessment", "--document", "--preprinted", "--calibration",
                   "--all", "--kind"});
    } catch (const UsageError& e) {
        return Usage(e.message);
    }
    // The second member is false with --preprinted.
    const PageMode mode{true, !o.preprinted};
    if (o.all) return DrawWholeClass(o, mode);
    // pdf runs the checks as printing does and writes every page with the pupil's PDF info.
    return DrawDocuments(o, true,
                         [&](Core& core, PangoTextMetrics& m, const std::vector<int>& documents,
                             const std::vector<PageDrawing>& pages, wxString* why) {
                             return WritePdf(FileNameFromBytes(o.files[1]), m, mode, pages, why,
                                             PupilPdfInfo(core, documents));
                         });
}

int PngCommand(const std::vector<std::string>& args) {
    Options o;
    try {
        o = Parse(args, 2, {"--pupil", "--assessment", "--document", "--dpi"});
        // png draws exactly one document, and the checks run as the preview runs them.
        if (o.documents.size() != 1) throw UsageError{"png draws one --document"};
        if (o.dpi && (*o.dpi < 30 || *o.dpi > 1200))
            throw UsageError{"--dpi takes 30 to 1200"};
    } catch (const UsageError& e) {
        return Usage(e.message);
    }
    return DrawDocuments(o, false,
                         [&](Core&, PangoTextMetrics& m, const std::vector<int>&,
                             const std::vector<PageDrawing>& pages, wxString* why) {
                             // Only the first page is written, at 96 dpi unless --dpi gives 30 to
                             // 1200.
                             return WritePng(FileNameFromBytes(o.files[1]), m, o.dpi.value_or(96),
                                             pages[0], why);
                         });
}

int CheckCommand(const std::vector<std::string>& args) {
    Options o;
    try {
        o = Parse(args, 1, {"--pupil", "--assessment"});
    } catch (const UsageError& e) {
        return Usage(e.message);
    }
    Session session;
    if (const int code = session.Open(o)) return code;
    // Checks here run as display does (printing false); the kind is that of the current
    // assessment.
    const CheckFlags flags{true, true, false};
    const int kind = session.Kind();
    // A check that returns no messages gives an empty array, so both keys are always arrays.
    auto list = [](const std::optional<std::vector<wxString>>& messages) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        if (messages)
            for (const wxString& m : *messages) a.push_back(Utf8Bytes(m));
        return a;
    };
    nlohmann::ordered_json out;
    out["kind"] = kind;
    out["front"] = list(session.core().Checks().FrontMessages(flags));
    out["assessment"] = list(session.core().Checks().AssessmentMessages(kind, flags));
    const SpaceGauges& g = session.core().Editor().Gauges();
    out["gauges"] = {{"behaviour", g.behaviour},
                     {"education", g.education},
                     {"achievements", g.achievements},
                     {"letter_report", g.letterReport}};
    // The whole result is one compact JSON line on stdout.
    std::cout << out.dump() << "\n";
    return std::cout.good() ? 0 : 1;
}

}  // namespace kw
