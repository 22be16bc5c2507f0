#include "print/pdf_info.h"

#include <algorithm>

#include "app/core.h"
#include "base/utf8.h"
#include "print/class_printing.h"
#include "print/page_painter.h"

namespace kw {
namespace {

const wxString kDash = U(" – ");

wxString Trimmed(const wxString& s) { return wxString(s).Strip(wxString::both); }

// The parts that are not empty, joined by dashes.
wxString Joined(const std::vector<wxString>& parts) {
    wxString out;
    for (const wxString& p : parts)
        if (!p.empty()) out += (out.empty() ? wxString() : kDash) + p;
    return out;
}

wxString SchoolYear(Core& core) {
    const CtrChoice& year = core.ClassPage().SchoolYear();
    return year.Selection() >= 0 ? Trimmed(year.Phrase(year.Selection())) : wxString();
}

// "klasa 2a", or nothing when the class's number is not chosen.
wxString ClassLabel(Core& core) {
    const int grade = core.ClassPage().ClassNumber().Selection();
    if (grade < 0 || grade > 2) return wxString();
    return wxString::Format("klasa %d", grade + 1) + Trimmed(core.ClassPage().Text(118).Text());
}

// The school's name as the certificate front gives it, its two lines joined; a line left blank
// or struck out on the form is not part of it.
wxString SchoolName(Core& core) {
    wxString name;
    for (int id : {104, 105}) {
        const wxString line = Trimmed(core.ClassPage().Text(id).Text());
        if (LookOf(line) == FieldLook::Text) name += (name.empty() ? "" : " ") + line;
    }
    return name;
}

// "Świadectwo" to "świadectwo" whatever the locale: the names start with Ś or a Latin letter.
wxString LowerFirst(const wxString& name) {
    if (name.empty()) return name;
    wxString out = name;
    const wxUniChar c = name[0];
    if (c == wxUniChar(0x15A)) out[0] = wxUniChar(0x15B);
    else if (c >= 'A' && c <= 'Z') out[0] = wxUniChar(c.GetValue() - 'A' + 'a');
    return out;
}

PdfInfo Info(Core& core, const wxString& title, const wxString& assessment) {
    PdfInfo info;
    info.title = title;
    info.author = Trimmed(core.ClassPage().TeacherName().Text());
    info.subject = Joined({U("Ocena opisowa"), assessment, ClassLabel(core), SchoolName(core)});
    return info;
}

}  // namespace

wxString DocumentsTitle(const std::vector<int>& documents, bool plural) {
    // By document: the singular and the plural.
    static const char* const kNames[][2] = {{"Świadectwo szkolne", "Świadectwa szkolne"},
                                            {"Świadectwo szkolne", "Świadectwa szkolne"},
                                            {"Arkusz ocen", "Arkusze ocen"},
                                            {"List do ucznia", "Listy do uczniów"},
                                            {"Ocena okresowa", "Oceny okresowe"}};
    std::vector<wxString> names;
    for (int d : documents) {
        if (d < 1 || d > 5) continue;
        const wxString name = U(kNames[d - 1][plural ? 1 : 0]);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    wxString title;
    for (size_t i = 0; i < names.size(); ++i) {
        title += (i == 0 ? "" : i + 1 == names.size() ? " i " : ", ") +
                 (i == 0 ? names[i] : LowerFirst(names[i]));
    }
    return title;
}

PdfInfo PupilPdfInfo(Core& core, const std::vector<int>& documents) {
    return Info(core,
                Joined({DocumentsTitle(documents, false), CurrentPupilName(core).name,
                        SchoolYear(core)}),
                Trimmed(core.AssessmentPage().Name().Text()));
}

PdfInfo ClassPdfInfo(Core& core, const std::vector<int>& documents) {
    return Info(core, Joined({DocumentsTitle(documents, true), ClassLabel(core), SchoolYear(core)}),
                wxString());
}

}  // namespace kw
