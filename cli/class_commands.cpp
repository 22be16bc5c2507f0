/*
 * Carries out the import, assess and overview commands of kwerlo-cli, each parsing its own
 * arguments, returning 2 on a usage error and reporting on standard output as JSON. Import and
 * assess both go through ChangeClass, which locks the class file, reads it into a fresh Core,
 * applies the command's change and saves only when the change reports that something happened.
 * Overview only reads: it installs Pango text metrics before reading the class and uninstalls them
 * on every way out. Lines that were skipped give exit code 1 even when the class was saved.
 */
#include "cli/class_commands.h"

#include <functional>
#include <iostream>

#include <nlohmann/json.hpp>
#include <wx/filename.h>

#include "app/class_assessments.h"
#include "app/class_lock.h"
#include "app/class_overview.h"
#include "app/core.h"
#include "app/open_class.h"
#include "app/pupil_import.h"
#include "app/versions.h"
#include "base/app_state.h"
#include "base/error_report.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/save_failure.h"
#include "base/utf8.h"
#include "cli/print_commands.h"
#include "klasa/klasa.h"
#include "klasa/pupil_table.h"
#include "print/pango_metrics.h"
#include "print/text_metrics.h"

namespace kw {

const char kClassCommandsUsage[] =
    "  kwerlo-cli import FILE.kwer PUPILS.csv [--replace]\n"
    "                                       add the pupils of a table (CSV: ; , or tab; UTF-8 or\n"
    "                                       Windows-1250) to the class, updating those it has;\n"
    "                                       --replace: the table's data replace the pupils' own\n"
    "  kwerlo-cli assess FILE.kwer --kind K --name NAME [--number N] [--copy-newest]\n"
    "                                       a new assessment of kind K (0, 1, 2) for every pupil,\n"
    "                                       numbered N or each pupil's next number; with\n"
    "                                       --copy-newest a copy of the pupil's newest one\n"
    "  kwerlo-cli overview FILE.kwer [--kind K] [--problems-first]\n"
    "                                       each pupil's newest assessment of kind K, its checks,\n"
    "                                       gauges and stale hand-written texts, as JSON\n";

namespace {

using nlohmann::json;

std::string Utf8(const wxString& s) { return Utf8Bytes(s); }

// Turns each outcome of ReadTableFile into a message on its own; the size limit is printed in
// whole MiB (integer division).
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    switch (ReadTableFile(path, bytes)) {
        case TableFileRead::Read: return true;
        case TableFileRead::CannotOpen: ReportFileError(kCannotOpen, path); return false;
        case TableFileRead::CannotRead: ReportFileError(kCannotRead, path); return false;
        case TableFileRead::TooLarge:
            std::cerr << path << ": larger than " << kMaxTableBytes / (1024 * 1024)
                      << " MiB, too large for a table of pupils\n";
            return false;
    }
    // Reached only for a value outside the cases listed above.
    return false;
}

// Reads the class at path under its lock, lets change work on it, and when change says so
// writes it back over the file (the old file kept as an earlier version). The exit code.
int ChangeClass(const std::string& classPath, const std::function<bool(Core&)>& change) {
    const wxString path = FileNameFromBytes(classPath.c_str());
    ClassLock lock;
    // Only a lock held by someone else stops the command; every other result of Acquire goes on to
    // read the class.
    if (lock.Acquire(path) == ClassLock::Result::HeldElsewhere) {
        TheMessages().Show(ClassLock::HeldElsewhereText(wxFileName(path).GetName(), lock.Holder()) +
                               U("\nNie można jej teraz zapisać."),
                           ErrorReport::Caption(), Buttons::Ok, Icon::Error);
        return 1;
    }
    Core core;
    if (!core.ReadClass(path)) {
        ReportFileError(kCannotRead, classPath);
        return 1;
    }
    // A change that reports nothing changed ends with 0 and leaves the file untouched: no earlier
    // version is kept and nothing is written.
    if (!change(core)) return 0;
    VersionStore versions;
    // Failing to keep the earlier version only warns; the save still goes ahead.
    if (!versions.Keep(path))
        TheMessages().Show(U("Nie można zachować wcześniejszej wersji klasy.\n") +
                               ErrorReport::SaveFailureReason(versions.Failure()),
                           U("Ostrzeżenie"), Buttons::Ok, Icon::Warning);
    if (!core.SaveClass(path)) {
        // The reason is taken from the open class when there is one, otherwise an empty
        // SaveFailure is reported.
        ErrorReport::ReportSaveFailure(path, OpenClass() ? OpenClass()->SaveFailed() : SaveFailure{});
        return 1;
    }
    return 0;
}

// With reasonsName null the rows carry no reasons. The same reasons field is named "kept" for
// updated and unchanged pupils and "reasons" for skipped ones.
json Lines(const std::vector<ImportOutcome::Line>& lines, const char* reasonsName) {
    json out = json::array();
    for (const ImportOutcome::Line& l : lines) {
        json row = {{"line", l.line},
                    {"surname", Utf8(l.surname)},
                    {"firstName", Utf8(l.firstName)},
                    {"number", Utf8(l.registerNumber)}};
        if (reasonsName) {
            json reasons = json::array();
            for (const wxString& r : l.reasons) reasons.push_back(Utf8(r));
            row[reasonsName] = reasons;
        }
        out.push_back(row);
    }
    return out;
}

}  // namespace

int ImportCommand(const std::vector<std::string>& args) {
    // args[0] is the class file and args[1] the table; a third argument may only be --replace.
    if (args.size() < 2 || args.size() > 3) return 2;
    bool replace = false;
    if (args.size() == 3) {
        if (args[2] != "--replace") return 2;
        replace = true;
    }
    std::string bytes;
    // The table is read and parsed before the class is locked, so an unreadable or malformed table
    // never touches the class file.
    if (!ReadWholeFile(args[1], bytes)) return 1;
    const PupilTable table = ReadPupilTableBytes(bytes);
    if (!table.problem.empty()) {
        std::cerr << args[1] << ": " << Utf8(table.problem) << "\n";
        return 1;
    }
    ImportOutcome outcome;
    const int code = ChangeClass(args[0], [&](Core& core) {
        const ImportPlan plan = PlanPupilImport(table, replace);
        outcome = ApplyPupilImport(core, plan);
        // This result decides whether ChangeClass saves: a table that only repeats what the class
        // holds writes nothing.
        return !outcome.added.empty() || !outcome.updated.empty();
    });
    // When locking, reading or saving failed, no JSON is printed.
    if (code != 0) return code;
    const json out = {{"added", Lines(outcome.added, nullptr)},
                      {"updated", Lines(outcome.updated, "kept")},
                      {"unchanged", Lines(outcome.unchanged, "kept")},
                      {"skipped", Lines(outcome.skipped, "reasons")}};
    std::cout << out.dump(2) << "\n";
    std::cout.flush();
    if (!std::cout.good()) return 1;
    // Skipped lines make the exit code 1 even though the class was saved with the other pupils.
    return outcome.skipped.empty() ? 0 : 1;
}

int AssessCommand(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    ClassAssessmentRequest request;
    bool kindGiven = false, nameGiven = false, numberGiven = false;
    // Each option may appear once; a repeat is a usage error. --copy-newest takes no value, while
    // every other option consumes the next argument. For example "--kind 3" and "--kind 12" both
    // return 2.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--copy-newest" && !request.copyNewest) {
            request.copyNewest = true;
            continue;
        }
        if (i + 1 >= args.size()) return 2;
        const std::string& value = args[++i];
        if (option == "--kind" && !kindGiven && value.size() == 1 && value[0] >= '0' &&
            value[0] <= '2') {
            request.kind = value[0] - '0';
            kindGiven = true;
        } else if (option == "--name" && !nameGiven) {
            request.name = wxString::FromUTF8(value.c_str());
            // FromUTF8 gives an empty string for bytes that are not UTF-8, so an empty --name ""
            // is rejected here too.
            if (request.name.empty()) return 2;  // not UTF-8
            nameGiven = true;
        } else if (option == "--number" && !numberGiven) {
            // The number is not checked here; an empty one is left to ClassAssessmentProblem.
            request.number = wxString::FromUTF8(value.c_str());
            numberGiven = true;
        } else {
            return 2;
        }
    }
    if (!kindGiven || !nameGiven) return 2;
    // The request is checked before the class is locked or read, so a bad request changes nothing.
    const wxString problem = ClassAssessmentProblem(request);
    if (!problem.empty()) {
        std::cerr << "kwerlo-cli: " << Utf8(problem) << "\n";
        return 2;
    }
    ClassAssessmentOutcome outcome;
    const int code = ChangeClass(args[0], [&](Core& core) {
        outcome = CreateClassAssessment(core, request);
        // The class is saved only if at least one pupil got a new assessment.
        return !outcome.created.empty();
    });
    if (code != 0) return code;
    auto lines = [](const std::vector<ClassAssessmentOutcome::Line>& from, bool reasons) {
        json out = json::array();
        for (const ClassAssessmentOutcome::Line& l : from) {
            json row = {{"pupil", Utf8(l.registerNumber)},
                        {"surname", Utf8(l.surname)},
                        {"number", Utf8(l.number)}};
            if (reasons) row["reason"] = Utf8(l.reason);
            out.push_back(row);
        }
        return out;
    };
    const json out = {{"created", lines(outcome.created, false)},
                      {"skipped", lines(outcome.skipped, true)}};
    std::cout << out.dump(2) << "\n";
    std::cout.flush();
    if (!std::cout.good()) return 1;
    return outcome.skipped.empty() ? 0 : 1;
}

int OverviewCommand(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    int kind = 0;
    bool kindGiven = false, problemsFirst = false;
    for (size_t i = 1; i < args.size(); ++i) {
        // --kind needs a single digit from 0 to 2 right after it; without --kind the newest
        // assessments of kind 0 are shown.
        if (args[i] == "--problems-first" && !problemsFirst) {
            problemsFirst = true;
        } else if (args[i] == "--kind" && !kindGiven && i + 1 < args.size() &&
                   args[i + 1].size() == 1 && args[i + 1][0] >= '0' && args[i + 1][0] <= '2') {
            kind = args[++i][0] - '0';
            kindGiven = true;
        } else {
            return 2;
        }
    }
    wxString error;
    // The metrics are created before the class is read; without them the command ends with 1.
    const std::unique_ptr<PangoTextMetrics> metrics = PangoTextMetrics::Create(&error);
    if (!metrics) {
        std::cerr << "kwerlo-cli: " << Utf8(error) << "\n";
        return 1;
    }
    InstallTextMetrics(metrics.get());
    json rows = json::array();
    {
        Core core;
        // The inner scope destroys the Core before the metrics are uninstalled below and freed
        // when the function returns.
        if (!core.ReadClass(FileNameFromBytes(args[0].c_str()))) {
            // The metrics are uninstalled before returning, because the unique_ptr frees them on
            // the way out.
            InstallTextMetrics(nullptr);
            ReportFileError(kCannotRead, args[0]);
            return 1;
        }
        std::vector<OverviewRow> overview = ClassOverview(core, kind);
        if (problemsFirst) overview = ProblemsFirst(std::move(overview));
        for (const OverviewRow& r : overview) {
            json row = {{"pupil", Utf8(r.registerNumber)},
                        {"surname", Utf8(r.surname)},
                        {"firstName", Utf8(r.firstName)},
                        {"hasProblems", r.HasProblems()}};
            // A pupil with no assessment of this kind gets a null assessment and no problems,
            // gauges or manual fields.
            if (!r.assessment) {
                row["assessment"] = nullptr;
            } else {
                row["assessment"] = {{"number", Utf8(r.number)}, {"name", Utf8(r.name)}};
                json checks = {{"front", r.front}, {"assessment", r.assessmentProblems}};
                // The grade sheet check is reported only for kind 0.
                if (kind == 0) checks["gradeSheet"] = r.gradeSheet;
                row["problems"] = checks;
                row["gauges"] = {{"behaviour", r.gauges.behaviour},
                                 {"education", r.gauges.education},
                                 {"achievements", r.gauges.achievements},
                                 {"letter_report", r.gauges.letterReport}};
                row["manual"] = {{"behaviour", r.behaviourManual},
                                 {"behaviourStale", r.behaviourStale},
                                 {"education", r.educationManual},
                                 {"educationStale", r.educationStale}};
            }
            rows.push_back(row);
        }
    }
    InstallTextMetrics(nullptr);
    std::cout << json{{"kind", kind}, {"pupils", rows}}.dump(2) << "\n";
    std::cout.flush();
    // Only an output failure gives 1; problems found in the class do not change the exit code.
    return std::cout.good() ? 0 : 1;
}

}  // namespace kw
