#include "print/certificate_layout.h"

#include <algorithm>

#include "base/assertion.h"
#include "base/utf8.h"
#include "print/text_boxes.h"

namespace kw {
namespace {

constexpr int kReligionEntry = 35;
constexpr int kTeacherEntry = 57;
// Between the ink of two texts: half a millimetre, and a little more so that no target's
// rounding takes it below that.
constexpr int kClearGap = 550;

// A field's text as it fits its line: at its size when it does; else smaller, down to 70 %, so
// that it ends at the line's end; and only then cut.
struct FittedField {
    wxString text;
    double scale = 1.0;
    int width = 0;
};
FittedField FitField(PagePainter& p, const wxString& text, int available) {
    FittedField f{text, 1.0, p.TextWidth(text)};
    if (available <= 0 || f.width <= available) return f;
    constexpr double kSmallest = 0.7;
    f.scale = std::max(kSmallest, static_cast<double>(available) / f.width);
    while (!f.text.empty() && f.width * f.scale > available) {
        f.text.RemoveLast();
        f.width = p.TextWidth(f.text);
    }
    f.width = static_cast<int>(f.width * f.scale);
    return f;
}

// The parts of a side that both modes share.
class Side {
public:
    // entryOffset: calibration entry 0 (front) or 1 (back), the side's offset.
    Side(PagePainter& p, const CalibrationTable& table, int entryOffset)
        : p_(p), table_(table), full_(p.Mode().FullForm()) {
        const CalibrationEntry& o = table.entries[static_cast<size_t>(entryOffset)];
        dx_ = o.x - p.OffsetX();
        dy_ = o.y - p.OffsetY();
        const PageFrame& f = p.CurrentFrame();
        L = f.left;
        R = f.right;
        T = f.top;
    }

    bool Full() const { return full_; }
    // A calibrated place, with the side's offset and without the printer's margin.
    Point Entry(int n) const {
        const CalibrationEntry& e = table_.entries[static_cast<size_t>(n)];
        return {e.x + dx_, e.y + dy_};
    }
    int RawX(int n) const { return table_.entries[static_cast<size_t>(n)].x; }

    // Drawn on the whole form only.
    void Label(int font, int x, int y, const char* text) {
        if (!full_) return;
        p_.SelectFont(font);
        p_.DrawText(x, y, U(text));
    }
    // A word of the form (font 2) whose ending (font 5) is written apart, on its own dotted
    // line ending at lineEnd. On the whole form the PDF's text layer reads the word with its
    // ending (reads) over the word, the ending and its line, so that a search finds the whole
    // word, also with the words around it, and the ending adds nothing to it; a pre-printed form
    // has no word drawn, and there the ending is text of its own.
    void WordAndEnding(int x, int y, const char* word, Point endingAt, int entry,
                       const wxString& ending, const wxString& reads, int lineEnd) {
        if (!full_) return Datum(5, endingAt, entry, ending);
        p_.SelectFont(5);
        p_.DrawText(endingAt.x, endingAt.y, ending, wxString());
        const int right = std::max(lineEnd, endingAt.x + p_.TextWidth(ending));
        p_.SelectFont(2);
        p_.DrawText(x, y, U(word), U(word) + reads, right);
    }
    void CentredLabel(int font, int y, const char* text) {
        if (!full_) return;
        p_.SelectFont(font);
        p_.DrawText(p_.Centred(p_.TextWidth(U(text))), y, U(text));
    }
    void Dots(int x1, int x2, int y) {
        if (full_) p_.DottedLine(x1, x2, y);
    }
    // A datum: at its layout place on the whole form, at its calibrated one on a pre-printed form.
    // available: how far its line reaches from where it starts (0: no limit).
    void Datum(int font, Point fullAt, int entry, const wxString& text, int available = 0) {
        p_.SelectFont(font);
        const Point at = full_ ? fullAt : Entry(entry);
        const FittedField f = FitField(p_, text, available);
        p_.DrawText(at.x, at.y, f.text, f.scale);
    }
    // Rows of a text box on a pre-printed form: consecutive entries of the section, from its
    // row `skip` on, and below the last row as many more as the section has room for (never
    // onto another section's row). The list is shorter than lines when the room runs out.
    FormRows Rows(int section, bool sheetOption, int lines, int skip = 0) const {
        const int first = SectionFirstEntry(section, sheetOption);
        const int own = SectionRows(section, sheetOption);
        const int room = SectionRoom(table_, section, sheetOption);
        FormRows rows;
        for (int k = skip; k < room && k < skip + lines; ++k) {
            if (k < own) {
                rows.at.push_back(Entry(first + k));
                continue;
            }
            const Point last = Entry(first + own - 1);
            const int step = own >= 2 ? last.y - Entry(first + own - 2).y : kCertificateLineSpacing;
            rows.at.push_back({last.x, last.y + (k - own + 1) * step});
        }
        rows.onForm = std::max(0, std::min(lines, own - skip));
        return rows;
    }

    int L = 0, R = 0, T = 0;

private:
    PagePainter& p_;
    const CalibrationTable& table_;
    bool full_;
    int dx_ = 0, dy_ = 0;
};

// A written datum's baseline lies this far above the dots it is written on.
constexpr int kOnTheLine = 700;

// The y at which a text (current font) keeps its ink at least kClearGap above every ink below
// it that shares its width: y itself when that holds.
int Above(PagePainter& p, int x, int y, const wxString& text, const std::vector<InkBox>& inks) {
    const InkBox own = p.InkAt(x, y, text);
    if (own.Empty()) return y;
    int at = y;
    for (const InkBox& b : inks)
        if (b.Beside(own) && b.top > own.top && own.bottom + kClearGap > b.top)
            at = std::min(at, y - (own.bottom + kClearGap - b.top));
    return at;
}

// The y at which a text keeps its ink at least kClearGap below every ink above it.
int Below(PagePainter& p, int x, int y, const wxString& text, const std::vector<InkBox>& inks) {
    const InkBox own = p.InkAt(x, y, text);
    if (own.Empty()) return y;
    int at = y;
    for (const InkBox& b : inks)
        if (b.Beside(own) && b.bottom < own.bottom && b.bottom + kClearGap > own.top)
            at = std::max(at, y + (b.bottom + kClearGap - own.top));
    return at;
}

// A Rule(x1, x2, y) shortened so that it stops a millimetre short of any written text on its
// line; nothing when too little is left.
void ClearRule(PagePainter& p, int x1, int x2, int y, const std::vector<InkBox>& texts) {
    const int ruleY = y + 1900;
    for (const InkBox& t : texts) {
        if (t.Empty() || t.top > ruleY + 300 || t.bottom < ruleY - 300) continue;
        if (t.right <= x1 || t.left >= x2) continue;
        if (t.left - x1 > x2 - t.right) x2 = std::min(x2, t.left - 1000);
        else x1 = std::max(x1, t.right + 1000);
    }
    if (x2 - x1 >= 1000) p.Rule(x1, x2, y);
}

const char* AttendedClass(int grade) {
    static const char* const kWords[] = {"pierwszej", "drugiej", "trzeciej"};
    return grade >= 0 && grade <= 2 ? kWords[grade] : nullptr;
}

const char* PromotedToClass(int grade) {
    static const char* const kWords[] = {"drugiej", "trzeciej", "czwartej"};
    return grade >= 0 && grade <= 2 ? kWords[grade] : "";
}

}  // namespace

wxString PreprintedSchoolYear(int index) {
    if (index < 0) return wxString();
    if (index == 0) return "2010/2011";
    return wxString::Format("%d  %d", 2010 + index, 2011 + index);
}

void DrawCertificateFront(PagePainter& p, const FrontData& d, const CalibrationTable& table) {
    Side s(p, table, 0);
    const int L = s.L, R = s.R, T = s.T;
    const bool full = s.Full();
    // A boy's ending is a dash on the form, and nothing in the word.
    const wxString ending = d.boy ? "--" : "a";
    const wxString endingReads = d.boy ? "" : "a";
    const wxString promotion = d.promoted ? U("ę") : U("i");

    p.GuillocheBackground();
    p.Emblem();
    s.CentredLabel(1, T + 65500, "ŚWIADECTWO  SZKOLNE");

    {
        p.SelectFont(9);
        if (full) {
            const FittedField f = FitField(p, d.firstName + " " + d.surname, R - L);
            p.DrawText(p.Centred(f.width), T + 93000, f.text, f.scale);
        } else {
            // Centred between the calibrated place and the frame's right edge.
            const Point e = s.Entry(2);
            const FittedField f = FitField(p, d.firstName + " " + d.surname, R - s.RawX(2));
            p.DrawText(e.x + ((R - s.RawX(2)) - f.width) / 2, e.y, f.text, f.scale);
        }
    }
    s.CentredLabel(3, T + 100000, "imię ( imiona ) i nazwisko");
    s.Dots(L, R, T + 99000);
    s.Label(3, L + 60000, T + 112500, "data urodzenia");
    s.Datum(5, {L + 47000, T + 106400}, 3,
            d.birthDay + " " + d.birthMonth.text + " " + d.birthYear + " r.", 64000);
    s.Dots(L + 30600, L + 111000, T + 111800);

    s.WordAndEnding(L, T + 122000, "uczęszczał", {L + 15000, T + 119400}, 8, ending,
                    endingReads, L + 21000);
    s.Label(2, L + 22000, T + 122000, "w roku szkolnym");
    s.Label(2, L + 89000, T + 122000, "do klasy");
    if (d.schoolYear.index >= 0)
        s.Datum(5, {L + 57000, T + 119400}, 9,
                full ? d.schoolYear.text : PreprintedSchoolYear(d.schoolYear.index), 30000);
    const char* attended = AttendedClass(d.grade);
    KW_ASSERT_MSG(attended, "print", "class number outside 1-3");
    if (attended) s.Datum(5, {L + 105000, T + 119400}, 10, U(attended));
    s.Dots(L + 15000, L + 21000, T + 124800);
    s.Dots(L + 48000, L + 87000, T + 124800);
    s.Dots(L + 102000, R, T + 124800);

    // The school's fields in font 5: a rule for "kreska" or nothing given, blank for "puste";
    // a text centred on centre and fitted to its line (available wide), or on a pre-printed form
    // written from its place and fitted to the form's field (preLength from its place; 0: to the
    // frame's right edge less 2 mm). The rule of the pre-printed form spans the same.
    auto schoolField = [&](const wxString& value, int centre, int available, int y, int entry,
                           int ruleX1, int ruleX2, int ruleY, int preLength) {
        p.SelectFont(5);
        const Point e = s.Entry(entry);
        const int preEnd = preLength ? e.x + preLength : R - 2000;
        switch (LookOf(value)) {
            case FieldLook::Text:
                if (full) {
                    const FittedField f = FitField(p, value, available);
                    p.DrawText(centre - f.width / 2, y, f.text, f.scale);
                } else {
                    s.Datum(5, {}, entry, value, preEnd - e.x);
                }
                break;
            case FieldLook::Rule:
                if (full) p.Rule(ruleX1, ruleX2, ruleY);
                else p.Rule(e.x + 2000, preEnd, e.y);
                break;
            case FieldLook::Blank: break;
        }
    };
    const int middle = L + (R - L) / 2;
    s.Label(3, L + 54000, T + 135500, "nazwa szkoły podstawowej");
    schoolField(d.schoolName1, middle, R - L, T + 129400, 11, L + 2000, R - 2000, T + 131000, 0);
    s.Dots(L, R, T + 134800);
    schoolField(d.schoolName2, middle, R - L, T + 139400, 12, L + 2000, R - 2000, T + 141000,
                138000);
    s.Dots(L, R, T + 144800);
    s.Label(2, L, T + 151700, "nr");
    s.Label(2, L + 26000, T + 151700, "im.");
    // The patron's line runs from L + 32000 to R, its text centred 16 mm right of the middle.
    schoolField(d.patron1, middle + 16000, 2 * std::min(middle + 16000 - (L + 32000), R - middle - 16000),
                T + 149100, 14, L + 37000, R - 2000, T + 150700, 98000);
    {
        p.SelectFont(5);
        const int x = L + (20000 - p.TextWidth(d.schoolNumber)) / 2 + 5000;
        // Centred on L + 15000, between the dots from L + 5000 to L + 24000.
        schoolField(d.schoolNumber, L + 15000, 18000, T + 149100, 13, x + 2000, L + 18000,
                    T + 150700, 18000);
    }
    s.Dots(L + 5000, L + 24000, T + 154500);
    s.Dots(L + 32000, R, T + 154500);
    schoolField(d.patron2, middle, R - L, T + 158900, 15, L + 2000, R - 2000, T + 160500, 138000);
    s.Dots(L, R, T + 164300);

    s.Label(2, L, T + 171200, "w");
    s.Label(2, L + 59000, T + 171200, "woj.");
    if (!d.schoolTown.empty()) s.Datum(5, {L + 5000, T + 168600}, 16, d.schoolTown, 52000);
    s.Datum(5, {L + 67000, T + 168600}, 17, d.schoolVoivodeship, R - (L + 67000));
    s.Dots(L + 4000, L + 57000, T + 174000);
    s.Dots(L + 67000, R, T + 174000);

    s.Label(2, L + 24000, T + 181000, "i");
    s.WordAndEnding(L + 36000, T + 181000, "otrzymał", {L + 50000, T + 178400}, 21, ending,
                    endingReads, L + 53000);
    s.WordAndEnding(L + 55000, T + 181000, "promocj", {L + 67000, T + 178400}, 22, promotion,
                    promotion, L + 71000);
    s.Label(2, L + 73000, T + 181000, "do klasy");
    if (d.promoted) {
        if (full) {
            p.Rule(L + 28000, L + 31000, T + 180000);
        } else {
            const Point e = s.Entry(20);
            p.Rule(e.x + 2000, e.x + 8000, e.y);
        }
    } else {
        s.Datum(5, {L + 26000, T + 178400}, 20, "nie");
    }
    s.Datum(5, {L + 87000, T + 178400}, 23, U(PromotedToClass(d.grade)));
    s.Dots(L + 26000, L + 34000, T + 183800);
    s.Dots(L + 48500, L + 53000, T + 183800);
    s.Dots(L + 67000, L + 71000, T + 183800);
    s.Dots(L + 86000, L + 111000, T + 183800);

    s.Label(2, L + 63000, T + 205000, ", dnia");
    s.Label(2, L + 134000, T + 205000, "r.");
    if (!d.documentTown.empty())
        s.Datum(5, {L + 2000, T + 202400}, 24, d.documentTown, 60000);
    s.Datum(5, {L + 78000, T + 202400}, 25, d.documentDay + " " + d.documentMonth.text, 37000);
    s.Datum(5, {L + 121000, T + 202400}, 26, d.documentYear.text, 12000);
    s.Label(3, L + 24000, T + 208500, "miejscowość");
    s.Dots(L, L + 62000, T + 207800);
    s.Dots(L + 73000, L + 115000, T + 207800);
    s.Dots(L + 118000, L + 133000, T + 207800);

    s.Label(2, L, T + 230000, "Nr");
    s.Dots(L + 5000, L + 34000, T + 232800);
    wxString evidence = d.evidenceNumber;
    evidence.Replace("(d)", "");
    s.Datum(5, {L + 7000, T + 227400}, 27, evidence, 27000);
    s.Label(3, L + 98000, T + 244000, "pieczęć i podpis dyrektora");
    s.Dots(L + 87000, L + 135000, T + 243000);
    s.Label(7, L + 1000, T + 271000, "MEN-I/1/1");
    if (full) p.DottedCircle();
    s.Label(3, L + 65500, T + 231000, "m.p.");
}

void DrawCertificateBack(PagePainter& p, const BackData& d, const CalibrationTable& table,
                         TextFitter& fitter) {
    Side s(p, table, 1);
    const int L = s.L, R = s.R, T = s.T;
    const bool full = s.Full();
    const int shift = (d.fontSize - 9) * 300;
    p.SetCertificateSize(d.fontSize);
    // The ink of every text drawn so far: the labels and the grades keep clear of it.
    std::vector<InkBox> drawn;
    auto keep = [&](const std::vector<InkBox>& inks) {
        for (const InkBox& b : inks)
            if (!b.Empty()) drawn.push_back(b);
    };

    // A box whose text does not fit stays empty; its check has told the teacher. On a
    // pre-printed form its lines go on the section's rows from row `skip`; a text with no place
    // left there stays out, as one too long. Gives the number of rows it took.
    auto box = [&](CertificateBox shape, const wxString& text, int y, int section, bool strike,
                   int skip = 0) {
        const FitResult fit = CertificatePercent(fitter, d.fontSize, shape, text);
        if (!fit.Drawn()) return 0;
        p.SelectFont(6);
        const int lines = static_cast<int>(fit.lines.size());
        FormRows rows = s.Rows(section, d.sheetOption, std::max(shape.lines, lines + skip) - skip,
                               skip);
        if (!full && static_cast<int>(rows.at.size()) < lines) return 0;
        keep(p.DrawBlock(L, R, shape.indent, y, kCertificateLineSpacing,
                         full ? shape.lines : std::max(lines, rows.onForm), fit.lines, strike,
                         full ? nullptr : &rows));
        return lines;
    };
    auto boxDots = [&](int y, int n, int firstIndent) {
        for (int i = 0; i < n; ++i)
            s.Dots(i == 0 ? L + firstIndent : L, R, y + i * kCertificateLineSpacing);
    };

    box(kBehaviourBox, d.texts.behaviour, T + 44000 - shift, 1, true);
    boxDots(T + 47800, 7, 20000);

    // The grades sit below the behaviour's last line; a rule never runs through a written grade.
    p.SelectFont(6);
    std::vector<InkBox> grades;
    const bool religionText = LookOf(d.texts.religion) == FieldLook::Text;
    const bool ethicsText = LookOf(d.texts.ethics) == FieldLook::Text;
    if (full) {
        auto grade = [&](const wxString& value, int x) {
            const int y = Below(p, x, T + 79300 - shift, value, drawn);
            p.DrawText(x, y, value);
            grades.push_back(p.InkAt(x, y, value));
        };
        if (religionText) grade(d.texts.religion, L + 80000);
        if (ethicsText) grade(d.texts.ethics, L + 110000);
    } else if (religionText || ethicsText) {
        // The form has one field for both: two grades share it one after the other.
        const wxString both = religionText && ethicsText
                                  ? d.texts.religion + " / " + d.texts.ethics
                                  : (religionText ? d.texts.religion : d.texts.ethics);
        s.Datum(6, {}, kReligionEntry, both);
    }
    if (full) {
        auto rule = [&](const wxString& value, int x1, int x2) {
            if (LookOf(value) != FieldLook::Rule) return;
            ClearRule(p, x1, x2, T + 79300, grades);
        };
        const bool religionDash = d.texts.religion.Contains("kreska");
        rule(d.texts.religion, L + 82000, religionDash ? L + 108000 : R - 2000);
        const bool ethicsDash = d.texts.ethics.Contains("kreska");
        rule(d.texts.ethics, ethicsDash ? L + 108000 : L + 112000, R - 2000);
    }
    keep(grades);
    s.Dots(L + 80000, R, T + 83100);

    // The form's labels, clear of the texts: at a large font size a text comes up to the label
    // above it, which then goes up as far as it must.
    auto label = [&](int font, int x, int y, const char* text) {
        if (!full) return;
        p.SelectFont(font);
        const wxString t = U(text);
        const int at = Above(p, x, y, t, drawn);
        p.DrawText(x, at, t);
        drawn.push_back(p.InkAt(x, at, t));
    };
    label(2, L + 39000, T + 35000, "WYNIKI  KLASYFIKACJI  ROCZNEJ");
    label(2, L, T + 45000, "zachowanie");
    label(2, L, T + 80500, "religia / etyka");

    // A heading of the form and its text box. The heading goes up, while it stays clear of the
    // text above it, until the box's first line is clear of it; what it cannot give, the box
    // gives by going down. On a pre-printed form the form has the heading and the rows.
    auto headed = [&](int font, int x, int y, const char* heading, CertificateBox shape,
                      const wxString& text, int boxY, int section) {
        if (!full) {
            box(shape, text, boxY, section, true);
            return;
        }
        p.SelectFont(font);
        const wxString h = U(heading);
        const InkBox at = p.InkAt(x, y, h);
        int headingY = y, push = 0;
        const FitResult fit = CertificatePercent(fitter, d.fontSize, shape, text);
        if (fit.Drawn() && !fit.lines.empty()) {
            p.SelectFont(6);
            // The first line's ink; a justified line reaches the box's right edge.
            wxString first = fit.lines.front();
            first.Replace(kParagraphMarker, "");
            first.Replace("\t", "");
            InkBox line = p.InkAt(L + shape.indent, boxY, first);
            if (fit.lines.size() > 1 && fit.lines.front().find('\t') == wxString::npos)
                line.right = R;
            if (line.Beside(at) && at.bottom + kClearGap > line.top) {
                const int wanted = at.bottom + kClearGap - line.top;
                int room = wanted;
                for (const InkBox& b : drawn)
                    if (b.Beside(at) && b.bottom <= at.top)
                        room = std::min(room, std::max(0, at.top - (b.bottom + kClearGap)));
                headingY = y - room;
                push = wanted - room;
            }
        }
        p.SelectFont(font);
        p.DrawText(x, headingY, h);
        drawn.push_back(p.InkAt(x, headingY, h));
        box(shape, text, boxY + push, section, true);
    };

    headed(4, L + 44000, T + 85500, "Obowiązkowe zajęcia edukacyjne", kEducationBox,
           d.texts.education, T + 89500 - shift, 2);
    boxDots(T + 93300, 11, 0);

    if (full) {
        headed(4, L + 45000, T + 145300, "Dodatkowe zajęcia edukacyjne", kAdditionalBox,
               d.texts.additional, T + 149500 - shift, 3);
        headed(4, L + 57500, T + 164800, "Inne zajęcia", kOtherBox, d.texts.other,
               T + 169000 - shift, 3);
    } else {
        // The additional and the other classes share the form's rows: the other classes go on
        // after the additional ones, and only the last text strikes out what is left.
        const bool other = !d.texts.other.empty();
        const int taken = box(kAdditionalBox, d.texts.additional, 0, 3, !other);
        if (other) box(kOtherBox, d.texts.other, 0, 3, true, taken);
    }
    boxDots(T + 153900, 3, 0);
    boxDots(T + 173400, 3, 0);

    headed(4, L + 40500, T + 186000, "Indywidualny program lub tok nauki", kIndividualBox,
           d.texts.individual, T + 190500 - shift, 4);
    boxDots(T + 194300, 3, 0);

    headed(4, L + 51000, T + 205000, "Szczególne osiągnięcia", kAchievementsBox,
           d.texts.achievements, T + 209600 - shift, 5);
    boxDots(T + 213400, 4, 0);

    label(3, L + 94500, T + 247500, "podpis wychowawcy klasy");
    s.Dots(L + 81000, R, T + 246000);
    // The class teacher's name on the signature line, as a datum is written on its dots.
    p.SelectFont(2);
    s.Datum(2,
            {L + (55000 - p.TextWidth(d.teacherName)) / 2 + 80000,
             T + 246000 - kOnTheLine - p.Baseline()},
            kTeacherEntry, d.teacherName);

    // The scale of grades in small print, its lines as far apart as keeps them clear.
    label(16, L, T + 243000, "Skala ocen :");
    label(16, L, T + 246200, "1) zachowanie, zajęcia edukacyjne: ocena opisowa;");
    label(16, L, T + 249400, "2) religia / etyka : celujący, bardzo dobry, dobry,");
    label(16, L, T + 252600, "    dostateczny, dopuszczający, niedostateczny.");
}

}  // namespace kw
