/*
 * Produces finished assessment texts for the command line by walking the open class with WalkClass
 * and reading the texts of whatever assessment the walk has made current in the core.
 * WriteClassTexts streams one JSON object per assessment; WriteRegisterTxt and WriteRegisterCsv
 * use a plan that visits pupils in register-number order, with each pupil's newest assessment of
 * one kind, or none. Each walk callback returns whether the output stream is still good. Output is
 * written item by item rather than gathered first.
 */
#include "cli/class_texts.h"

#include "app/class_walk.h"
#include "app/core.h"
#include "base/app_state.h"
#include "base/utf8.h"
#include "oc/print_texts.h"
#include "oc/register_texts.h"
#include "print/class_printing.h"

namespace kw {
namespace {

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
std::string CsvField(const wxString& text) {
    // Works on the UTF-8 bytes; the bytes of multibyte characters never equal a comma, quote, CR
    // or LF, so only real ASCII delimiters trigger quoting. Example: a"b becomes "a""b", and plain
    // abc is returned unquoted.
    const std::string s = Utf8Bytes(text);
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// pupilsWithout makes the walk also visit pupils lacking an assessment of the kind, reaching the
// callback with item.assessment null.
WalkPlan RegisterPlan(Core& core, int kind) {
    WalkPlan plan;
    plan.pupils = core.PupilsByRegisterNumber();
    plan.pick = WalkPick::NewestOfKind;
    plan.kind = kind;
    plan.pupilsWithout = true;
    return plan;
}

}  // namespace

// Reads the assessment page fields and the editor's print texts, so it only means something after
// a walk or selection has made an assessment current. ordered_json keeps the keys in insertion
// order in the output.
nlohmann::ordered_json CurrentAssessmentTexts(Core& core) {
    AssessmentFields& fields = core.AssessmentPage();
    const PrintTexts t = CurrentPrintTexts(core.Editor());
    nlohmann::ordered_json o;
    o["number"] = Utf8Bytes(fields.Number().Text());
    o["name"] = Utf8Bytes(fields.Name().Text());
    o["kind"] = fields.Kind().Selection();
    o["behaviour"] = Utf8Bytes(t.behaviour);
    o["behaviour_points"] = t.behaviourPoints;
    o["achievements"] = Utf8Bytes(t.achievements);
    o["additional"] = Utf8Bytes(t.additional);
    o["other"] = Utf8Bytes(t.other);
    o["individual"] = Utf8Bytes(t.individual);
    o["religion"] = Utf8Bytes(t.religion);
    o["ethics"] = Utf8Bytes(t.ethics);
    o["education"] = Utf8Bytes(t.education);
    o["area_has_text"] = t.areaHasText;
    o["area_points"] = t.areaPoints;
    return o;
}

void WriteClassTexts(Core& core, std::ostream& out) {
    out << '[';
    bool first = true;
    // The default plan visits every assessment; pupil and assessment indices come first in each
    // object, then update appends the texts.
    WalkClass(core, WalkPlan{}, [&](const WalkItem& item) {
        nlohmann::ordered_json o;
        o["pupil"] = item.pupilIndex;
        o["assessment"] = item.assessmentIndex;
        o.update(CurrentAssessmentTexts(core));
        if (!first) out << ',';
        first = false;
        out << o.dump();
        return out.good();
    });
    out << "]\n";
}

void WriteRegisterTxt(Core& core, int kind, std::ostream& out) {
    // Built once before the walk; at throws std::out_of_range for a kind with no name.
    const wxString missing = wxString::FromUTF8("(brak oceny rodzaju: ") +
                             words::AssessmentKinds().at(static_cast<size_t>(kind)) + ")";
    WalkClass(core, RegisterPlan(core, kind), [&](const WalkItem& item) {
        wxString block = CurrentPupilLine(core) + "\n\n";
        // A pupil with no assessment of the kind gets the fixed missing line instead of texts; an
        // empty register text adds nothing after the pupil line.
        const wxString text =
            item.assessment ? RegisterText(CurrentPrintTexts(core.Editor())) : missing;
        if (!text.empty()) block += text + "\n\n";
        out << Utf8Bytes(block);
        return out.good();
    });
}

void WriteRegisterCsv(Core& core, int kind, std::ostream& out) {
    // CRLF line ends and field quoting follow RFC 4180; the header's headings come from sections
    // of an empty PrintTexts, so only headings matter there.
    out << "Nr," << CsvField(wxString::FromUTF8("Uczeń"));
    for (const RegisterSection& s : RegisterSections(PrintTexts{}))
        out << ',' << CsvField(s.heading);
    out << "\r\n";
    WalkClass(core, RegisterPlan(core, kind), [&](const WalkItem& item) {
        const PupilName pupil = CurrentPupilName(core);
        // A pupil without the kind of assessment still gets a row, with every section empty.
        const PrintTexts texts = item.assessment ? CurrentPrintTexts(core.Editor()) : PrintTexts{};
        std::string row = CsvField(pupil.number) + ',' + CsvField(pupil.name);
        for (const RegisterSection& s : RegisterSections(texts)) row += ',' + CsvField(s.text);
        out << row << "\r\n";
        return out.good();
    });
}

}  // namespace kw
