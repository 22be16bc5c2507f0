// Every printed page as paper: read back from the PDF, no solid rule crosses a word's ink, no two
// texts touch (a clear gap of half a millimetre between them), and the words of fitted lines lie
// where the fitting put them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "base/utf8.h"
#include "print/documents.h"
#include "print/fonts.h"
#include "print/letter_report_layout.h"
#include "print/text_boxes.h"
#include "support/pdf_drawing.h"
#include "support/test_support.h"

namespace {

using kw::U;

// Used by Apart for words that are neither on one line nor lines of one box.
constexpr double kClearGap = 500;  // µm between the ink of two texts

// Words with every kind of ink: capitals with accents, ascenders, descenders.
const char* const kVocabulary[] = {
    "Żółw", "gęś", "jaźń", "Ćwiczy", "pływa", "Łąka", "chętnie", "pomaga", "innym", "Śpiewa",
    "głośno", "Źródło", "wiedzy", "pięknie", "rysuje", "Ognisko", "płonie", "jasno", "Ąę",
    "przyjaciółką", "gry", "zespołowe",
};

// As many words as the box holds: words are added while the fitting still draws the text.
wxString Filling(const std::function<bool(const wxString&)>& fits, size_t start = 0) {
    // Vocabulary words are appended from index `start`, wrapping modulo n, and each candidate is
    // tested with the final period already attached. The loop ends only when `fits` returns false,
    // so the box must eventually overflow. If even the first word fails, the result is empty and
    // carries no period.
    wxString text;
    const size_t n = sizeof kVocabulary / sizeof kVocabulary[0];
    for (size_t i = start;; ++i) {
        const wxString next = (text.empty() ? wxString() : text + " ") + U(kVocabulary[i % n]);
        if (!fits(next + ".")) break;
        text = next;
    }
    return text.empty() ? text : text + ".";
}

// Full fills every certificate box except the shared "other" one, Shared fills that one as well,
// and Empty leaves every fitted text, including the letter and the report, empty.
enum class Texts { Full, Empty, Shared };

struct PageCase {
    const char* name;
    std::vector<int> documents;
    bool girl;
    int grade;         // 0 first, 2 third
    int fontSize;      // of the certificate's texts
    bool preprinted;   // certificate on a pre-printed form
    bool sheetOption;  // calibration table A
    Texts texts;
    bool longFields;
    bool religionOnly;  // religion graded and ethics not chosen (else the other way round)
};

// Lets googletest print a case by its name instead of dumping its bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PrintedPages : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override {
        wxString error;
        metrics = kw::PangoTextMetrics::Create(&error);
        ASSERT_TRUE(metrics) << error.utf8_string();
        // The fitter is given the metrics created just above, so it is built only after they
        // exist.
        fitter = std::make_unique<kw::TextFitter>(*metrics);
    }

    // Builds every document's data from one case. longFields swaps each front field for a long
    // variant, each certificate box is filled to capacity at the case's font size, and the
    // calibration is the default table for the case's option.
    kw::DocumentSources Sources(const PageCase& c) {
        kw::DocumentSources s;
        kw::FrontData& f = s.front;
        f.schoolYear = {16, "2026/2027"};
        f.grade = c.grade;
        f.schoolNumber = c.longFields ? "1234567890" : "12";
        f.schoolName1 = c.longFields
                            ? U("Zespół Szkolno-Przedszkolny i Szkoła Podstawowa z Oddziałami "
                                "Integracyjnymi nr 12")
                            : U("Szkoła Podstawowa nr 12");
        f.schoolName2 = c.longFields ? f.schoolName1 : U("w Krakowie");
        f.patron1 = c.longFields ? U("Świętego Jana Pawła II, Papieża Polaka i Wielkiego Polaka")
                                 : U("Marii Konopnickiej");
        // "(kreska)" is a value LookOf classes as a rule, so the short case also prints a
        // struck-out field.
        f.patron2 = c.longFields ? f.schoolName1 : "(kreska)";
        f.schoolTown = c.longFields ? U("Świętochłowice-Chropaczów Wielki") : U("Kraków");
        f.schoolVoivodeship = c.longFields ? U("warmińsko-mazurskie i kujawsko-pomorskie")
                                           : U("małopolskie");
        f.documentTown = c.longFields ? U("Kędzierzyn-Koźle Przedmieście Północne") : U("Krakowie");
        f.documentDay = "26";
        f.documentMonth = {5, "czerwca"};
        f.documentYear = {16, "2027"};
        f.firstName = c.girl ? U("Zofia Małgorzata") : U("Jan Józef");
        f.surname = c.longFields ? U("Wiśniewska-Grzegorzewska-Żółkiewska") : U("Nowak");
        f.birthDay = "14";
        f.birthMonth = {8, U("września")};
        f.birthYear = "2017";
        f.boy = !c.girl;
        // Grade index 2, the third grade, is the only one that leaves the pupil unpromoted.
        f.promoted = c.grade != 2;
        f.evidenceNumber = c.longFields ? "123456789(d)/2023/ABC/XYZ/99" : "17(d)/2023";
        f.sheetOption = c.sheetOption;

        kw::PrintTexts t;
        const int size = c.fontSize;
        // A text fits while CertificatePercent at the case's size still reports it as drawn. Each
        // box starts at a different vocabulary offset (0, 3, 5 and so on) so neighbouring boxes do
        // not repeat the same words.
        auto certificate = [&](kw::CertificateBox box, size_t start) {
            return Filling([&](const wxString& text) {
                return kw::CertificatePercent(*fitter, size, box, text).Drawn();
            }, start);
        };
        if (c.texts != Texts::Empty) {
            t.behaviour = certificate(kw::kBehaviourBox, 0);
            t.education = certificate(kw::kEducationBox, 3);
            t.additional = certificate(kw::kAdditionalBox, 5);
            t.other = c.texts == Texts::Shared ? certificate(kw::kOtherBox, 7) : wxString();
            t.individual = certificate(kw::kIndividualBox, 9);
            t.achievements = certificate(kw::kAchievementsBox, 11);
        }
        // Exactly one of religion and ethics is set, so each case prints only one of the two.
        t.religion = c.religionOnly ? U("bardzo dobry") : wxString();
        t.ethics = c.religionOnly ? wxString() : U("dopuszczający");

        s.back.texts = t;
        s.back.teacherName = U("Małgorzata Żółkiewska-Grzybowska");
        s.back.fontSize = size;
        s.back.sheetOption = c.sheetOption;
        s.calibration = kw::DefaultCalibration(c.sheetOption);

        kw::GradeSheetData& g = s.sheet;
        g.grade = c.grade;
        g.classSuffix = "b";
        g.schoolYear = "2026/2027";
        g.registerNumber = "12";
        g.promoted = f.promoted;
        g.missedHours = "48";
        g.unexcusedHours = "2";
        g.councilDate = U("19 czerwca 2027");
        g.teacherLine = U("26 czerwca 2027  Małgorzata Żółkiewska");
        g.texts = t;

        if (c.texts != Texts::Empty) {
            s.letter.title = U("Droga Zosiu!");
            // The letter and report fit without a font size of the case, so the same filled texts
            // serve every case.
            s.letter.text = Filling([&](const wxString& text) {
                return kw::LetterPercent(*fitter, text).Drawn();
            });
            s.report.text = Filling([&](const wxString& text) {
                return kw::ReportPercent(*fitter, text).Drawn();
            });
        }
        s.report.grade = c.grade;
        s.report.classSuffix = "b";
        s.report.teacherName = U("Maria Wiśniewska");
        s.report.firstName = f.firstName;
        s.report.surname = f.surname;
        s.report.assessmentName = U("Półrocze – styczeń");
        s.report.withChart = false;
        return s;
    }

    std::vector<kwtest::PdfDrawing> Render(const PageCase& c, const kw::DocumentSources& s) {
        const std::string path = dir.File("pages.pdf");
        wxString error;
        // The second PageMode flag is turned off for the pre-printed form. A failed write is only
        // recorded, so the read below still runs and the page count assertion reports the problem.
        EXPECT_TRUE(kw::WritePdf(path, *metrics, kw::PageMode{true, !c.preprinted},
                                 kw::DocumentPages(c.documents, s, *fitter), &error))
            << error.utf8_string();
        return kwtest::ReadPdfDrawing(path);
    }

    // The line spacings of the documents' text boxes: two lines of one box, in its font, one
    // spacing apart, are one text.
    bool LinesOfOneBox(const kwtest::InkWord& a, const kwtest::InkWord& b, const PageCase& c) {
        // Sizes are doubles read back from the PDF, so they are compared within 0.01 pt.
        if (a.font != b.font || std::fabs(a.size - b.size) > 0.01) return false;
        const double spacing = std::fabs(a.baseline - b.baseline);
        const int fontSize = c.fontSize;
        // On a pre-printed form the lines of a box are on the form's rows, 5 or 6 mm apart.
        if (c.preprinted && std::fabs(a.size - fontSize) < 0.01 && spacing > 4900 &&
            spacing < 6100)
            return true;
        // Spacings of the certificate and of table fonts 10, 12 and 14 at the case's size; a
        // baseline distance within 30 µm of any of them joins two lines into one text.
        const int spacings[] = {
            kw::kCertificateLineSpacing,
            metrics->Height("a", kw::TableFont(10, fontSize)),
            metrics->Height("a", kw::TableFont(12, fontSize)),
            metrics->Height("a", kw::TableFont(14, fontSize)),
        };
        for (int e : spacings)
            if (std::fabs(spacing - e) < 30) return true;
        return false;
    }

    kwtest::TempDir dir;
    // Members are destroyed in reverse order, so the fitter goes before the metrics it refers to.
    std::unique_ptr<kw::PangoTextMetrics> metrics;
    std::unique_ptr<kw::TextFitter> fitter;
};

std::string Describe(const kwtest::InkWord& w) {
    std::ostringstream s;
    // Coordinates are rounded to whole µm to keep failure messages short.
    s << '"' << w.text << "\" (" << w.font << ' ' << w.size << " pt) at x " << std::lround(w.xMin)
      << "-" << std::lround(w.xMax) << ", y " << std::lround(w.yMin) << "-" << std::lround(w.yMax)
      << " µm";
    return s.str();
}

TEST_P(PrintedPages, NoRuleCrossesAWordAndNoTextsTouch) {
    const PageCase& c = GetParam();
    const kw::DocumentSources s = Sources(c);
    const auto pages = Render(c, s);
    // Each listed document prints one page, so page i belongs to documents[i].
    ASSERT_EQ(pages.size(), c.documents.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const int document = c.documents[i];
        const auto& words = pages[i].words;
        // Filled texts must give each page more than three words. Empty cases may leave little
        // ink, so they skip this check.
        if (c.texts != Texts::Empty) {
            EXPECT_GT(words.size(), 3u) << "document " << document;
        }
        // Every solid stroke is checked against every word on the same page. Dotted lines are not
        // among the strokes, so text written on them is not checked here.
        for (const kwtest::SolidStroke& rule : pages[i].strokes)
            for (const kwtest::InkWord& w : words)
                EXPECT_FALSE(kwtest::Crosses(rule, w))
                    << "document " << document << ": the rule from (" << std::lround(rule.x1)
                    << ", " << std::lround(rule.y1) << ") to (" << std::lround(rule.x2) << ", "
                    << std::lround(rule.y2) << ") crosses " << Describe(w);
        // Each unordered pair of words is checked once, because b starts after a.
        for (size_t a = 0; a < words.size(); ++a)
            for (size_t b = a + 1; b < words.size(); ++b) {
                const kwtest::InkWord& u = words[a];
                const kwtest::InkWord& v = words[b];
                // On one line (a datum written on its dots beside its label among them) words
                // only must not touch: an ending is written close to its word.
                const bool oneLine = std::fabs(u.baseline - v.baseline) < 1500;
                // The conditional binds looser than ||, so the gap is 0 when either test holds,
                // and LinesOfOneBox is skipped once oneLine is true. For example, baselines 1000
                // µm apart give gap 0, while words of different boxes need kClearGap.
                const double gap = oneLine || LinesOfOneBox(u, v, c) ? 0 : kClearGap;
                EXPECT_TRUE(kwtest::Apart(u, v, gap))
                    << "document " << document << ": " << Describe(u) << " and " << Describe(v)
                    << " are less than " << gap << " µm apart";
            }
    }
}

const PageCase kCases[] = {
    {"girl_third_grade_full_form_size_9", {1, 2, 3}, true, 2, 9, false, false, Texts::Full, false,
     true},
    {"boy_first_grade_full_form_size_13", {1, 2, 3}, false, 0, 13, false, false, Texts::Full,
     false, false},
    {"full_form_size_13_shared_rows_filled", {2, 3}, true, 1, 13, false, false, Texts::Shared,
     false, true},
    // The form's rows are 5 mm apart: at 13 points an accented capital would reach the line above.
    {"preprinted_table_a_size_12_shared_rows", {1, 2}, true, 0, 12, true, true, Texts::Shared,
     false, true},
    {"preprinted_table_b_size_9_shared_rows", {1, 2}, false, 2, 9, true, false, Texts::Shared,
     false, false},
    {"empty_texts_size_10", {1, 2, 3, 4, 5}, true, 1, 10, false, false, Texts::Empty, false, true},
    {"long_fields_full_form", {1}, false, 1, 10, false, false, Texts::Full, true, true},
    {"long_fields_preprinted", {1}, true, 1, 10, true, false, Texts::Full, true, true},
    {"letter_and_report_full", {4, 5}, true, 1, 10, false, false, Texts::Full, false, true},
};

// Each instance is named after its case, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrintedPages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The words of fitted lines where the fitting put them: each word of a justified line starts
// at the width of the line before it, on paper as in the fitting, in the letter's large italic
// and the certificate's narrow face.
class FittedWords : public ::testing::Test {
protected:
    void SetUp() override {
        metrics = kw::PangoTextMetrics::Create(nullptr);
        ASSERT_TRUE(metrics);
    }
    kwtest::TempDir dir;
    std::unique_ptr<kw::PangoTextMetrics> metrics;
};

// The 40-word text spans several lines in both boxes. Each box is fitted with the same left and
// right edges, indent 0 and 8 lines that DrawBlock then receives, so the drawn lines are exactly
// the fitted ones.
TEST_F(FittedWords, EachWordWithinATenthOfAMillimetreOfItsPlace) {
    kw::TextFitter fitter(*metrics);
    wxString text;
    for (int i = 0; i < 40; ++i)
        text += U(kVocabulary[i % (sizeof kVocabulary / sizeof kVocabulary[0])]) + " ";
    struct Box {
        int font, size, left, right, top, spacing;
    };
    const Box boxes[] = {
        {10, 10, 20000, 190000, 30000, 6000},   // the letter's
        {6, 13, 37500, 172500, 150000, 5090},   // a certificate box at 13 points
    };
    const std::string path = dir.File("words.pdf");
    std::vector<std::vector<wxString>> fitted;
    for (const Box& b : boxes)
        fitted.push_back(fitter.Fit(kw::TableFont(b.font, b.size), b.left, b.right, 0, 8, text).lines);
    wxString error;
    ASSERT_TRUE(kw::WritePdf(path, *metrics, kw::PageMode{true, true},
                             {[&](kw::PagePainter& p) {
                                 for (size_t i = 0; i < 2; ++i) {
                                     const Box& b = boxes[i];
                                     // The box's size is set before its font is selected, so the
                                     // drawn face matches TableFont(b.font, b.size) used for
                                     // fitting.
                                     p.SetCertificateSize(b.size);
                                     p.SelectFont(b.font);
                                     p.DrawBlock(b.left, b.right, 0, b.top, b.spacing, 8, fitted[i],
                                                 false);
                                 }
                             }},
                             &error))
        << error.utf8_string();
    const auto pages = kwtest::ReadPdfDrawing(path);
    ASSERT_EQ(pages.size(), 1u);
    int checked = 0;
    for (size_t i = 0; i < 2; ++i) {
        const Box& b = boxes[i];
        const kw::FontSpec font = kw::TableFont(b.font, b.size);
        // The justification width is the box width less 1000 µm, as in the painter tests, and is
        // passed to Justify to rebuild each drawn line.
        const int J = b.right - b.left - 1000;
        const int baseline = metrics->Baseline(font);
        // The last fitted line is ragged rather than justified, so only the lines before it are
        // checked. An empty fit checks nothing.
        for (size_t k = 0; k + 1 < fitted[i].size(); ++k) {
            const wxString line = kw::Justify(*metrics, font, fitted[i][k], J);
            // A word's baseline is the box top plus k line spacings plus the font's baseline
            // offset.
            const double y = b.top + b.spacing * static_cast<int>(k) + baseline;
            // Justify widens a line with extra spaces, so runs of spaces are skipped. Each word's
            // expected x is the width of the justified line up to it, spaces included.
            for (size_t start = 0; start < line.length();) {
                if (line[start] == ' ') {
                    ++start;
                    continue;
                }
                size_t end = line.find(' ', start);
                if (end == wxString::npos) end = line.length();
                const std::string word = line.Mid(start, end - start).utf8_string();
                const double x = b.left + metrics->Width(line.Left(start), font);
                const kwtest::InkWord* found = nullptr;
                // Vocabulary words repeat, so among PDF words with the same text within 300 µm of
                // the baseline, the one whose origin is closest to x is taken.
                for (const kwtest::InkWord& w : pages[0].words)
                    if (w.text == word && std::fabs(w.baseline - y) < 300 &&
                        (!found || std::fabs(w.originX - x) < std::fabs(found->originX - x)))
                        found = &w;
                ASSERT_TRUE(found) << word << " of line " << k << " is not in the PDF";
                EXPECT_NEAR(found->originX, x, 100) << word << " of line " << k;
                ++checked;
                start = end;
            }
        }
    }
    // More than 40 matched words shows that both boxes produced several justified lines rather
    // than passing on a near-empty page.
    EXPECT_GT(checked, 40);
}

}  // namespace
