/*
 * Gathers the messages shown before the certificate's front and back, the report, the letter and
 * the grade sheet are printed or saved: fields left empty, and texts too long for their place as
 * measured by a shared TextFitter. Each Messages method gives nothing while the program is loading
 * unless the check is forced, and each Check method then passes the list to CommonEnd, which shows
 * it and, when printing, asks whether to go on. Too-long texts are remembered by value or length,
 * so one is told again only when forced or after it changes or grows. The certificate check and
 * the letter or report check also set the editor's space gauges.
 */
#include "print/checks.h"

#include <algorithm>

#include "app/core.h"
#include "base/app_state.h"
#include "base/assertion.h"
#include "base/messages.h"
#include "base/program.h"
#include "base/utf8.h"
#include "oc/print_texts.h"
#include "print/document_data.h"
#include "print/calibration.h"
#include "print/fonts.h"
#include "print/page_frames.h"
#include "print/text_boxes.h"

namespace kw {
namespace {

// Added to a missing free-text field's message, it says to type the markers for a dash or an empty
// field; kChoiceHint says to choose them instead and is used for the religion and ethics grades.
const char kDashHint[] =
    " - wpisz (kreska) jeśli ma być kreska, (puste) jeśli pole ma zostać puste\n";
const char kChoiceHint[] =
    " - wybierz (kreska) jeśli ma być kreska, (puste) jeśli pole ma zostać puste\n";

// The areas in the order of their "Brak" messages, with their tab indices.
struct AreaMessage {
    int area;
    const char* text;
    bool certificateOnly;  // the letter and the report do not ask for it
};
// The list's order is the message order, so area 5 is told before area 4; areas 4 and 7 are
// skipped for the letter and the report.
constexpr AreaMessage kAreaMessages[] = {
    {0, "Brak oceny z mówienia.\n", false},
    {1, "Brak oceny ze słuchania.\n", false},
    {2, "Brak oceny z czytania.\n", false},
    {3, "Brak oceny z pisania.\n", false},
    {5, "Brak oceny z matematyki.\n", false},
    {4, "Brak oceny z języka obcego.\n", true},
    {6, "Brak oceny z zajęć społeczno-przyrodniczych.\n", false},
    {7, "Brak oceny z informatyki.\n", true},
    {8, "Brak oceny z zajęć artystyczno-technicznych.\n", false},
    {9, "Brak oceny z zajęć ruchowych.\n", false},
};

}  // namespace

PrePrintChecks::PrePrintChecks(Core& core) : core_(core) {}
PrePrintChecks::~PrePrintChecks() = default;

// Builds the fitter on first use and again whenever the installed metrics differ from the ones it
// was built on, so widths come from the current metrics. With none installed, the fitter is built
// on a fallback that measures every text as 0 wide and 1 high.
TextFitter& PrePrintChecks::Fitter() {
    TextMetrics* metrics = InstalledTextMetrics();
    KW_ASSERT_MSG(metrics, "print", "no text metrics installed");
    if (!fitter_ || metrics != fitterMetrics_) {
        static class NoMetrics : public TextMetrics {
            int Width(const wxString&, const FontSpec&) override { return 0; }
            int Height(const wxString&, const FontSpec&) override { return 1; }
        } none;
        fitter_ = std::make_unique<TextFitter>(metrics ? *metrics : none, method_);
        fitterMetrics_ = metrics;
    }
    return *fitter_;
}

// Dropping the fitter makes the next Fitter() call build one with the new method.
void PrePrintChecks::SetBreakMethod(BreakMethod method) {
    method_ = method;
    fitter_.reset();
}

// Only an existing fitter's cache is cleared; with no fitter there is nothing to forget.
void PrePrintChecks::ForgetWordWidths() {
    if (fitter_) fitter_->ClearCache();
}

bool PrePrintChecks::Skipped(CheckFlags flags) const { return Loading() && !flags.force; }

// With no messages the caller goes ahead without any dialog. When printing, the result is true
// only if the user answers Yes (No is the default), and the question names saving or printing;
// otherwise the messages are only shown and the result is false.
bool PrePrintChecks::CommonEnd(const std::vector<wxString>& messages, bool printing,
                               bool saving) {
    if (messages.empty()) return true;
    wxString text;
    for (const wxString& m : messages) text += m;
    const wxString caption = U(KWERLO_TITLE " - Problem z napisami na wydruku.");
    if (printing) {
        text += saving ? U("\n\nZAPISAĆ pomimo kłopotów?") : U("\n\nDRUKOWAĆ pomimo kłopotów?");
        return TheMessages().Show(text, caption, Buttons::YesNoNoDefault, Icon::Warning) ==
               Answer::Yes;
    }
    TheMessages().Show(text, caption, Buttons::Ok, Icon::Warning);
    return false;
}

std::optional<std::vector<wxString>> PrePrintChecks::FrontMessages(CheckFlags flags) {
    if (Skipped(flags)) return std::nullopt;
    return Front(flags);
}

// Kind 1 is the report, kind 2 the letter, and any other value the certificate, matching the Check
// wrappers below.
std::optional<std::vector<wxString>> PrePrintChecks::AssessmentMessages(int kind,
                                                                        CheckFlags flags) {
    if (Skipped(flags)) return std::nullopt;
    switch (kind) {
        case 1: return LetterOrReport(false, flags);
        case 2: return LetterOrReport(true, flags);
        default: return Certificate(flags);
    }
}

// A skipped check yields no list and so returns false without a dialog.
bool PrePrintChecks::FrontCheck(CheckFlags flags) {
    const auto m = FrontMessages(flags);
    return m && CommonEnd(*m, flags.printing, flags.saving);
}

bool PrePrintChecks::CertificateCheck(CheckFlags flags) { return AssessmentCheck(0, flags); }
bool PrePrintChecks::ReportCheck(CheckFlags flags) { return AssessmentCheck(1, flags); }
bool PrePrintChecks::LetterCheck(CheckFlags flags) { return AssessmentCheck(2, flags); }

bool PrePrintChecks::AssessmentCheck(int kind, CheckFlags flags) {
    const auto m = AssessmentMessages(kind, flags);
    return m && CommonEnd(*m, flags.printing, flags.saving);
}

// Every width below is measured with the fitter's metrics in the font that the layout draws the
// field with.
PrePrintChecks::Messages PrePrintChecks::Front(CheckFlags flags) {
    const FrontData d = CurrentFrontData(core_);
    TextMetrics& metrics = Fitter().Metrics();
    Messages out;
    auto missing = [&](bool empty, const char* text) {
        if (empty && flags.reportMissing) out.push_back(U(text));
    };
    auto missingField = [&](const wxString& value, const char* field) {
        if (value.empty() && flags.reportMissing)
            out.push_back(U("Brak '") + U(field) + "'" + U(kDashHint));
    };
    // A too-long value is told once, until it changes (or the check is forced); what was within
    // its limit or told is remembered.
    auto tooLong = [&](int row, const wxString& value, int font, int limit, const char* text) {
        // For example, a school name over 138000 is told on its first check and remembered; the
        // same name is not told next time. Once shortened to fit, the shorter name is what is
        // remembered, so lengthening it again is told again.
        const bool over = metrics.Width(value, TableFont(font, 0)) > limit;
        // Each row number has its own remembered value; rows 2 to 9 and 19 to 21 are used here.
        wxString& remembered = frontRemembered_[row];
        bool told = false;
        if (over && (flags.force || value != remembered)) {
            out.push_back(U(text));
            told = true;
        }
        if (!over || told) remembered = value;
    };

    missingField(d.schoolNumber, "numeru szkoły");
    missingField(d.schoolName1, "nazwy szkoły 1");
    tooLong(2, d.schoolName1, 5, 138000, "'Nazwa szkoły 1' jest za długa.\n");
    missingField(d.schoolName2, "nazwy szkoły 2");
    // The limits 138000 for school name 2 and the patron's second line, and 98000 for the patron's
    // first line, are the field lengths the layout gives them on a pre-printed form.
    tooLong(3, d.schoolName2, 5, 138000, "'Nazwa szkoły 2' jest za długa.\n");
    tooLong(4, d.schoolNumber, 5, 20000, "Numer szkoły jest za długi.\n");
    missingField(d.patron1, "Szkoła imienia 1");
    tooLong(5, d.patron1, 5, 98000, "Tekst w polu: 'Szkoła imienia' jest za długi.\n");
    missingField(d.patron2, "Szkoła imienia 2");
    tooLong(6, d.patron2, 5, 138000, "'Szkoła imienia 2' jest za długa.\n");
    missing(d.schoolTown.empty(), "Brak adresu (miejscowości) szkoły.\n");
    tooLong(7, d.schoolTown, 5, 58000, "Adres szkoły (miejscowość) jest za długi.\n");
    missing(d.schoolVoivodeship.empty(), "Brak adresu (województwa) szkoły.\n");
    tooLong(8, d.schoolVoivodeship, 5, 58000, "Adres szkoły (województwo) jest za długi.\n");
    missing(d.documentTown.empty(), "Brak adresu (miejscowości) dokumentu.\n");
    tooLong(9, d.documentTown, 5, 58000, "Adres dokumentu (miejscowość) jest za długi.\n");
    missing(d.schoolYear.index < 0, "Brak roku szkolnego.\n");
    missing(d.councilDay.empty(), "Brak dnia rady.\n");
    missing(d.councilMonth.index < 0, "Brak miesiąca rady.\n");
    missing(d.councilYear.index < 0, "Brak roku rady.\n");
    missing(d.documentDay.empty(), "Brak dnia dokumentu.\n");
    missing(d.documentMonth.index < 0, "Brak miesiąca dokumentu.\n");
    missing(d.documentYear.index < 0, "Brak roku dokumentu.\n");
    missing(d.firstName.empty(), "Brak imienia.\n");
    missing(d.surname.empty(), "Brak nazwiska.\n");
    tooLong(19, d.firstName + " " + d.surname, 9, 138000, "Imię i nazwisko są za długie.\n");
    // The birth voivodeship is checked only with the sheet option on; a value starting with a
    // digit is told even when it fits.
    if (d.sheetOption) {
        missing(d.birthVoivodeship.empty(), "Brak województwa urodzenia ucznia.\n");
        if (!d.birthVoivodeship.empty() && d.birthVoivodeship[0] >= '0' &&
            d.birthVoivodeship[0] <= '9')
            out.push_back(U("Województwo urodzenia ucznia ma cyfry zamiast liter.\n"));
        tooLong(20, d.birthVoivodeship, 5, 58000, "Województwo urodzenia ucznia jest za długie.\n");
    }
    tooLong(21, d.birthPlace, 5, 58000, "Nazwa miejscowości urodzenia jest za długa.\n");
    missing(d.birthDay.empty(), "Brak dnia urodzenia.\n");
    missing(d.birthMonth.index < 0, "Brak miesiąca urodzenia.\n");
    missing(d.birthYear.empty(), "Brak roku urodzenia.\n");
    missing(d.registerNumber.empty(), "Brak numeru w dzienniku.\n");
    // Printed without them, the certificate would say "she" and "promoted" by default.
    missing(!d.sexChosen, "Nie wybrano płci ucznia.\n");
    missing(!d.promotionChosen, "Nie wybrano promocji ucznia.\n");
    return out;
}

void PrePrintChecks::MissingAreas(const PrintTexts& t, bool withLanguageAndComputing,
                                  Messages& out) const {
    for (const AreaMessage& a : kAreaMessages) {
        if (a.certificateOnly && !withLanguageAndComputing) continue;
        // areaHasText is indexed by the area number, not by the position in this list.
        if (!t.areaHasText[static_cast<size_t>(a.area)]) out.push_back(U(a.text));
    }
}

// Gives the percent of each certificate box that its text fills at fontSize; here 100 means the
// text does not fit.
CertificateFill PrePrintChecks::FitCertificate(const PrintTexts& t, int fontSize) {
    TextFitter& fitter = Fitter();
    auto fit = [&](CertificateBox box, const wxString& text) {
        return CertificatePercent(fitter, fontSize, box, text).percent;
    };
    CertificateFill f;
    f.behaviour = fit(kBehaviourBox, t.behaviour);
    f.education = fit(kEducationBox, t.education);
    f.additional = fit(kAdditionalBox, t.additional);
    f.other = fit(kOtherBox, t.other);
    f.individual = fit(kIndividualBox, t.individual);
    f.achievements = fit(kAchievementsBox, t.achievements);
    return f;
}

namespace {
// The sizes the preview offers for the certificate's texts.
constexpr int kSmallestCertificateSize = 9;
constexpr int kLargestCertificateSize = 13;

// True only when every box is below 100, that is, when every text fits.
bool AllFit(const CertificateFill& f) {
    return std::max({f.behaviour, f.education, f.additional, f.other, f.individual,
                     f.achievements}) < 100;
}
}  // namespace

// Never grows the size. With shrinking on, it tries from the chosen size down to 9 and takes the
// first at which every box fits; for example, a chosen 12 that first fits at 10 gives 10. When
// none fits, or shrinking is off, the chosen size stands.
int PrePrintChecks::BackFontSize(const PrintTexts& t) {
    const int chosen = CertificateFontSize(core_.Print());
    if (!core_.Print().ShrinkToFit().IsOn()) return chosen;
    for (int size = chosen; size >= kSmallestCertificateSize; --size)
        if (AllFit(FitCertificate(t, size))) return size;
    return chosen;
}

// Tries the offered sizes from 13 down and returns the first that fits this box alone, or 0 when
// even 9 does not.
int PrePrintChecks::LargestFittingSize(const CertificateBox& box, const wxString& text) {
    for (int size = kLargestCertificateSize; size >= kSmallestCertificateSize; --size)
        if (CertificatePercent(Fitter(), size, box, text).percent < 100)
            return size;
    return 0;
}

// All boxes are measured at the size the back will be drawn with, so a text that fits only at a
// shrunken size counts as fitting.
PrePrintChecks::Messages PrePrintChecks::Certificate(CheckFlags flags) {
    const PrintTexts t = CurrentPrintTexts(core_.Editor());
    const int size = BackFontSize(t);
    const CertificateFill fill = FitCertificate(t, size);
    SpaceGauges& gauges = core_.Editor().Gauges();
    Messages out;
    gauges.letterReport = 0;

    // A full box is told when forced or when its text has grown since, with the size at which
    // it would fit.
    auto box = [&](int p, CertificateBox where, const wxString& text, size_t* remembered,
                   const char* tooLong) {
        // With no remembered length the box is told on every check. Otherwise, a full behaviour
        // text of 900 characters, once told, is not told again at 900 or after shrinking to 890
        // while still full, but is told at 895 because that is longer than the 890 remembered.
        if (p == 100 && (!remembered || flags.force || text.length() > *remembered)) {
            out.push_back(U(tooLong));
            // Each told box also gets a line with the largest offered size at which its text alone
            // would fit, or saying that none does.
            const int fits = LargestFittingSize(where, text);
            out.push_back(fits ? wxString::Format(U("Tekst zmieści się przy czcionce %d.\n"), fits)
                               : U("Tekst nie zmieści się przy żadnej wielkości czcionki "
                                   "(9 - 13).\n"));
        }
        return p;
    };

    gauges.behaviour = box(fill.behaviour, kBehaviourBox, t.behaviour, &behaviourLength_,
                           "Za długa ocena z zachowania.\n");
    if (t.behaviour.empty() && flags.reportMissing)
        out.push_back(U("Brak oceny z zachowania.\n"));
    // The length is stored after every check, full or not, so growth is measured from the last
    // check.
    behaviourLength_ = t.behaviour.length();

    gauges.education = box(fill.education, kEducationBox, t.education, &educationLength_,
                           "Za długa ocena z zajęć edukacyjnych.\n");
    if (flags.reportMissing) MissingEducation(t, out);
    educationLength_ = t.education.length();

    box(fill.additional, kAdditionalBox, t.additional, nullptr,
        "Za długi tekst dodatkowych zajęć edukacyjnych\n");
    box(fill.other, kOtherBox, t.other, nullptr, "Za długi tekst Innych zajęć\n");
    // A pre-printed form has one field for both: the other classes go on after the additional
    // ones, and what has no row left there is not printed on it.
    if (fill.additional < 100 && fill.other < 100 && !t.additional.empty() && !t.other.empty()) {
        // Each text fits its own box, but a pre-printed form puts both on section 3's rows, so
        // their line counts together are compared with the room that section has in the default
        // calibration for the sheet option.
        TextFitter& fitter = Fitter();
        const size_t lines = CertificatePercent(fitter, size, kAdditionalBox, t.additional).lines.size() +
                             CertificatePercent(fitter, size, kOtherBox, t.other).lines.size();
        const bool sheet = core_.ClassPage().SheetOption().IsOn();
        if (lines > static_cast<size_t>(SectionRoom(DefaultCalibration(sheet), 3, sheet)))
            out.push_back(U("Dodatkowe zajęcia edukacyjne i inne zajęcia razem nie zmieszczą się "
                            "na druku świadectwa.\n"));
    }
    box(fill.individual, kIndividualBox, t.individual, nullptr,
        "Za długi tekst indywidualnego programu nauki\n");
    gauges.achievements = box(fill.achievements, kAchievementsBox, t.achievements,
                              &achievementsLength_,
                              "Za długi tekst szczególnych osiągnięć\n");
    achievementsLength_ = t.achievements.length();

    if (flags.reportMissing) MissingMarks(t, out);
    return out;
}

// An empty education text gives one message instead of one per area.
void PrePrintChecks::MissingEducation(const PrintTexts& t, Messages& out) const {
    if (t.education.empty())
        out.push_back(U("Brak oceny z zajęć edukacyjnych.\n"));
    else
        MissingAreas(t, true, out);
}

void PrePrintChecks::MissingMarks(const PrintTexts& t, Messages& out) const {
    if (t.religion.empty()) out.push_back(U("Brak oceny z religii") + U(kChoiceHint));
    if (t.ethics.empty()) out.push_back(U("Brak oceny z etyki") + U(kChoiceHint));
}

// The sheet's boxes depend on the chosen class number and the grade sheet's frame. Unlike the
// certificate, nothing is remembered: every text that cannot be drawn there is told on each check,
// and no gauge is set.
std::optional<std::vector<wxString>> PrePrintChecks::GradeSheetMessages(CheckFlags flags) {
    if (Skipped(flags)) return std::nullopt;
    const PrintTexts t = CurrentPrintTexts(core_.Editor());
    TextFitter& fitter = Fitter();
    // The sheet's boxes are its own: a text is told only when it does not fit there.
    const SheetBoxes boxes =
        GradeSheetBoxes(core_.ClassPage().ClassNumber().Selection(), Frame(FrameKind::GradeSheet));
    Messages out;
    auto box = [&](const SheetBox& at, const wxString& text, const char* tooLong) {
        if (!GradeSheetPercent(fitter, at, text).Drawn()) out.push_back(U(tooLong));
    };
    box(boxes.behaviour, t.behaviour, "Ocena z zachowania nie mieści się w arkuszu ocen.\n");
    if (t.behaviour.empty() && flags.reportMissing)
        out.push_back(U("Brak oceny z zachowania.\n"));
    box(boxes.education, t.education,
        "Ocena z zajęć edukacyjnych nie mieści się w arkuszu ocen.\n");
    if (flags.reportMissing) MissingEducation(t, out);
    box(boxes.additional, t.additional,
        "Tekst dodatkowych zajęć edukacyjnych nie mieści się w arkuszu ocen.\n");
    box(boxes.other, t.other, "Tekst innych zajęć nie mieści się w arkuszu ocen.\n");
    box(boxes.individual, t.individual,
        "Tekst indywidualnego programu nauki nie mieści się w arkuszu ocen.\n");
    box(boxes.achievements, t.achievements,
        "Tekst szczególnych osiągnięć nie mieści się w arkuszu ocen.\n");
    if (flags.reportMissing) MissingMarks(t, out);
    return out;
}

bool PrePrintChecks::GradeSheetCheck(CheckFlags flags) {
    const auto m = GradeSheetMessages(flags);
    return m && CommonEnd(*m, flags.printing, flags.saving);
}

// The letter and the report measure behaviour, education and achievements as one combined text, so
// one gauge and one remembered length per kind serve them; the certificate's gauges are zeroed.
PrePrintChecks::Messages PrePrintChecks::LetterOrReport(bool letter, CheckFlags flags) {
    const PrintTexts t = CurrentPrintTexts(core_.Editor());
    TextFitter& fitter = Fitter();
    SpaceGauges& gauges = core_.Editor().Gauges();
    Messages out;
    gauges.behaviour = gauges.education = gauges.achievements = 0;

    const wxString combined = CombinedText(t);
    const int p = (letter ? LetterPercent(fitter, combined) : ReportPercent(fitter, combined)).percent;
    gauges.letterReport = p;
    size_t& remembered = letter ? letterLength_ : reportLength_;
    // A full text is told when forced or when it is longer than the last check's text for this
    // kind; the length is stored either way.
    if (p == 100 && (flags.force || combined.length() > remembered))
        out.push_back(letter ? U("Łączna długość ocen zachowania, zajęć edukacyjnych i osiągnięć "
                                 "nie mieści się w liście.\n")
                             : U("Łączna długość ocen zachowania, zajęć edukacyjnych i osiągnięć "
                                 "nie mieści się w raporcie.\n"));
    remembered = combined.length();

    if (flags.reportMissing) {
        if (t.behaviour.empty()) out.push_back(U("Brak oceny z zachowania.\n"));
        if (t.education.empty())
            out.push_back(U("Brak oceny z zajęć edukacyjnych.\n"));
        else
            MissingAreas(t, false, out);
    }
    return out;
}

}  // namespace kw
