/*
 * Runs mutool's trace device over a PDF and scans the resulting tags in one pass. It keeps the
 * current page, the text matrix, the face and size, the word being grown, and the points of the
 * path being read. Glyph tags grow InkWords whose boxes come from InkMeter's Pango measurements.
 * Stroked paths become SolidStrokes, or Dots through AddDashes when they are dashed. Closed
 * straight-edged fill subpaths become Dots through AddSquare. Apart and Crosses then compare the
 * results in micrometres.
 */
#include "support/pdf_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <tuple>

#include <pango/pangocairo.h>

#include "support/test_support.h"

namespace kwtest {
namespace {

// There are 25400 µm and 72 points to the inch, so one point is about 352.78 µm.
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

// The leading space and the trailing =" stop "dash" from matching " dash_phase=" and "x" from
// matching a longer name; an absent attribute gives an empty string.
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

// &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and is not decoded a second time.
std::string Unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& e : entities)
        for (size_t p = s.find(e.first); p != std::string::npos; p = s.find(e.first, p + 1))
            s.replace(p, std::string(e.first).size(), e.second);
    return s;
}

// An affine transform in PDF order: x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    void Apply(double& x, double& y) const {
        const double X = a * x + c * y + e, Y = b * x + d * y + f;
        x = X;
        y = Y;
    }
};

// Fields that sscanf cannot read keep their identity values, so an absent transform gives the
// identity matrix.
Matrix ParseMatrix(const std::string& s) {
    Matrix m;
    std::sscanf(s.c_str(), "%lf %lf %lf %lf %lf %lf", &m.a, &m.b, &m.c, &m.d, &m.e, &m.f);
    return m;
}

// The ink of one character relative to its origin on the baseline, in points, measured with the
// family the PDF's face name stands for.
class InkMeter {
public:
    InkMeter() {
        context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // At 72 dpi a Pango point is one user unit, and with hinting off the extents are not
        // snapped, so results are in unhinted points.
        pango_cairo_context_set_resolution(context_, 72);
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_, o);
        cairo_font_options_destroy(o);
        layout_ = pango_layout_new(context_);
    }
    ~InkMeter() {
        g_object_unref(layout_);
        g_object_unref(context_);
    }
    // left, top, right, bottom; top is negative (above the baseline). All zero for no ink.
    std::array<double, 4> Ink(const std::string& font, double size, const std::string& ch) {
        // Sizes are cached to hundredths of a point, so 9.999 and 10.001 share one entry.
        const auto key = std::make_tuple(font, std::lround(size * 100), ch);
        const auto found = cache_.find(key);
        if (found != cache_.end()) return found->second;
        // Faces are mapped by name alone: a name containing "Narrow" is measured in a narrow sans
        // family and every other name in a serif family. Bold and italic are also read from the
        // name.
        const bool narrow = font.find("Narrow") != std::string::npos;
        const bool bold = font.find("Bold") != std::string::npos;
        const bool italic = font.find("Italic") != std::string::npos ||
                            font.find("Oblique") != std::string::npos;
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(
            d, narrow ? "Liberation Sans Narrow,Arial Narrow" : "Liberation Serif,Times New Roman");
        pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_font_description_set_size(d, static_cast<int>(std::lround(size * PANGO_SCALE)));
        pango_layout_set_font_description(layout_, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout_, ch.data(), static_cast<int>(ch.size()));
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout_, &ink, &logical);
        // Pango's extents are measured from the layout's top, and subtracting the baseline makes
        // them relative to the origin: ink.y of 2 pt under a 10 pt baseline gives a top of -8 pt.
        const double baseline = pango_layout_get_baseline(layout_) / double(PANGO_SCALE);
        std::array<double, 4> r{0, 0, 0, 0};
        if (ink.width > 0 && ink.height > 0)
            r = {ink.x / double(PANGO_SCALE), ink.y / double(PANGO_SCALE) - baseline,
                 (ink.x + ink.width) / double(PANGO_SCALE),
                 (ink.y + ink.height) / double(PANGO_SCALE) - baseline};
        cache_[key] = r;
        return r;
    }

private:
    PangoContext* context_;
    PangoLayout* layout_;
    std::map<std::tuple<std::string, long, std::string>, std::array<double, 4>> cache_;
};

void AddStroke(std::vector<SolidStroke>& out, const Matrix& m, double width,
               const std::vector<std::pair<double, double>>& points, bool closed) {
    auto at = [&](size_t i) {
        double x = points[i].first, y = points[i].second;
        m.Apply(x, y);
        return std::make_pair(x * kMicrometresPerPoint, y * kMicrometresPerPoint);
    };
    // The pen width is scaled by the square root of the matrix's determinant. For a uniform scale
    // of 2 the determinant is 4, so a 0.5 pt pen becomes 1 pt, about 353 µm.
    const double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // Each consecutive pair of points becomes a segment; when the path is closed, i == size wraps
    // to point 0 and adds the closing segment.
    for (size_t i = 1; i <= points.size(); ++i) {
        if (i == points.size() && !closed) break;
        const auto p = at(i - 1), q = at(i % points.size());
        out.push_back({p.first, p.second, q.first, q.second, width * scale * kMicrometresPerPoint});
    }
}

// The dashes of a straight stroke, as drawn with its dash pattern (in points, of the stroke's own
// space). Only dashes as short as the pen is wide count: they are dots; a longer dash is not.
void AddDashes(std::vector<Dot>& out, const Matrix& m, double width, const std::vector<double>& dash,
               double phase, const std::vector<std::pair<double, double>>& points) {
    if (dash.empty() || points.size() < 2) return;
    double period = 0;
    for (double d : dash) period += d;
    if (period <= 0) return;
    const double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    for (size_t i = 1; i < points.size(); ++i) {
        const double x0 = points[i - 1].first, y0 = points[i - 1].second;
        const double dx = points[i].first - x0, dy = points[i].second - y0;
        const double length = std::hypot(dx, dy);
        if (length <= 0) continue;
        // Walk the pattern from its phase: dashes at even places, gaps at odd ones.
        size_t k = 0;
        // Each segment restarts the pattern from the phase. With dash {1, 2} and phase 2, the
        // first dash is used up and then 1 of the gap, so drawing begins in a gap with 1 left.
        double left = dash[0], at = 0, skip = std::fmod(phase, period);
        while (skip > 0) {
            if (skip >= left) {
                skip -= left;
                k = (k + 1) % dash.size();
                left = dash[k];
            } else {
                left -= skip;
                skip = 0;
            }
        }
        while (at < length - 1e-9) {
            const double to = std::min(length, at + left);
            // Only even entries are dashes. A zero-length piece is skipped, and a dash whose
            // remaining length exceeds the pen width by more than 1% is not a dot. Both values are
            // in the stroke's own units.
            if (k % 2 == 0 && to > at && left <= width * 1.01) {
                double ax = x0 + dx * at / length, ay = y0 + dy * at / length;
                double bx = x0 + dx * to / length, by = y0 + dy * to / length;
                m.Apply(ax, ay);
                m.Apply(bx, by);
                const double half = width * scale / 2;
                const double left_ = std::min(ax, bx), right = std::max(ax, bx);
                const double top = std::min(ay, by), bottom = std::max(ay, by);
                // The dot spans the dash along its direction and the pen's width across it: a
                // mostly horizontal dash is widened up and down, any other sideways.
                const bool across = std::fabs(bx - ax) >= std::fabs(by - ay);
                Dot d;
                d.x = (across ? left_ : left_ - half) * kMicrometresPerPoint;
                d.y = (across ? top - half : top) * kMicrometresPerPoint;
                d.w = (across ? right - left_ : 2 * half) * kMicrometresPerPoint;
                d.h = (across ? 2 * half : bottom - top) * kMicrometresPerPoint;
                out.push_back(d);
            }
            at = to;
            k = (k + 1) % dash.size();
            left = dash[k];
        }
    }
}

// A filled closed subpath that is a small axis-aligned square is a dot.
void AddSquare(std::vector<Dot>& out, const Matrix& m,
               const std::vector<std::pair<double, double>>& points) {
    if (points.size() < 4 || points.size() > 5) return;
    double x1 = 1e18, y1 = 1e18, x2 = -1e18, y2 = -1e18;
    for (auto p : points) {
        m.Apply(p.first, p.second);
        x1 = std::min(x1, p.first);
        y1 = std::min(y1, p.second);
        x2 = std::max(x2, p.first);
        y2 = std::max(y2, p.second);
    }
    // Every point must lie on a corner of the bounding box within 1e-3 pt, so a rotated square or
    // any other shape is rejected.
    for (auto p : points) {
        m.Apply(p.first, p.second);
        const bool corner = (std::fabs(p.first - x1) < 1e-3 || std::fabs(p.first - x2) < 1e-3) &&
                            (std::fabs(p.second - y1) < 1e-3 || std::fabs(p.second - y2) < 1e-3);
        if (!corner) return;
    }
    const double w = (x2 - x1) * kMicrometresPerPoint, h = (y2 - y1) * kMicrometresPerPoint;
    // Only sides from 100 to 600 µm that are equal within 1 µm count: a 0.5 pt square (about 176
    // µm) passes, a 2 pt one (about 706 µm) does not.
    if (w < 100 || w > 600 || std::fabs(w - h) > 1) return;
    out.push_back({x1 * kMicrometresPerPoint, y1 * kMicrometresPerPoint, w, h});
}

}  // namespace

std::vector<PdfDrawing> ReadPdfDrawing(const std::string& pdfPath) {
    // mutool writes its trace next to the PDF. If the command fails there are no pages, and the
    // trace file is deleted once it has been read.
    const std::string tracePath = pdfPath + ".trace";
    const std::string cmd =
        "mutool draw -q -F trace -o '" + tracePath + "' '" + pdfPath + "' 2>/dev/null";
    std::vector<PdfDrawing> pages;
    if (std::system(cmd.c_str()) != 0) return pages;
    const std::string trace = ReadBytes(tracePath);
    std::remove(tracePath.c_str());

    InkMeter meter;
    PdfDrawing* page = nullptr;
    // The text being read: its span's face, size and matrix, and the word growing.
    std::string font;
    double size = 0;
    Matrix textMatrix;
    InkWord word;
    bool inWord = false;
    double nextX = 0;  // where the word's next glyph would start, µm
    // A word is kept only if some glyph had ink; otherwise xMax stays at -1e18 and the word is
    // dropped.
    auto endWord = [&] {
        if (inWord && page && word.xMax > word.xMin) page->words.push_back(word);
        inWord = false;
    };
    // A stroke or a fill being read.
    bool inStroke = false, dashed = false, inFill = false, curved = false;
    double strokeWidth = 0, dashPhase = 0;
    std::vector<double> dash;
    Matrix strokeMatrix;
    std::vector<std::pair<double, double>> points;
    bool closed = false;
    auto endDashed = [&] {
        if (page && dashed) AddDashes(page->dots, strokeMatrix, strokeWidth, dash, dashPhase, points);
    };
    auto endSquare = [&] {
        if (page && !curved) AddSquare(page->dots, strokeMatrix, points);
        curved = false;
    };

    size_t pos = 0;
    while ((pos = trace.find('<', pos)) != std::string::npos) {
        const size_t end = trace.find('>', pos);
        if (end == std::string::npos) break;
        const std::string tag = trace.substr(pos, end - pos + 1);
        pos = end + 1;
        // Prefix test on the tag name after '<'. The trailing space in "page ", "span " and "g "
        // keeps them from matching names that merely start the same way.
        auto is = [&](const char* name) { return tag.compare(1, std::strlen(name), name) == 0; };
        if (is("page ")) {
            pages.emplace_back();
            page = &pages.back();
        } else if (is("fill_text") || is("stroke_text")) {
            textMatrix = ParseMatrix(Attribute(tag, "transform"));
        } else if (is("span ")) {
            // Glyphs outside a font's first subset come in a span of their own: a word goes on
            // across spans as long as its glyphs follow each other.
            font = Attribute(tag, "font");
            const size_t plus = font.find('+');
            if (plus != std::string::npos) font = font.substr(plus + 1);
            double a = 0, b = 0;
            std::sscanf(Attribute(tag, "trm").c_str(), "%lf %lf", &a, &b);
            // The size is the length of trm's first column, scaled by the text matrix: trm "12 0 0
            // 12" under an identity transform gives 12 pt.
            size = std::hypot(a, b) * std::sqrt(std::fabs(textMatrix.a * textMatrix.d -
                                                          textMatrix.b * textMatrix.c));
        } else if (is("g ")) {
            const std::string ch = Unescape(Attribute(tag, "unicode"));
            double x = std::atof(Attribute(tag, "x").c_str());
            double y = std::atof(Attribute(tag, "y").c_str());
            textMatrix.Apply(x, y);
            if (ch == " " || ch.empty()) {
                endWord();
                continue;
            }
            const auto ink = meter.Ink(font, size, ch);
            const double X = x * kMicrometresPerPoint, Y = y * kMicrometresPerPoint;
            // One span may hold texts drawn apart: a glyph off the word's line, or not where the
            // word's last glyph ended, starts another word.
            const double em = size * kMicrometresPerPoint;
            // At 10 pt, em is about 3528 µm. A glyph more than about 706 µm from where the last
            // advance ended starts a new word, as does one more than 1 µm off the baseline or in
            // another size.
            if (inWord && (std::fabs(Y - word.baseline) > 1 || std::fabs(X - nextX) > 0.2 * em ||
                           std::fabs(size - word.size) > 0.01))
                endWord();
            // adv is in ems of the span's size; it predicts where the next glyph of the same word
            // must start.
            nextX = X + std::atof(Attribute(tag, "adv").c_str()) * em;
            if (!inWord) {
                word = InkWord{};
                word.font = font;
                word.size = size;
                word.baseline = Y;
                word.originX = X;
                word.xMin = word.yMin = 1e18;
                word.xMax = word.yMax = -1e18;
                inWord = true;
            }
            word.text += ch;
            if (ink[2] > ink[0]) {
                word.xMin = std::min(word.xMin, X + ink[0] * kMicrometresPerPoint);
                word.xMax = std::max(word.xMax, X + ink[2] * kMicrometresPerPoint);
                word.yMin = std::min(word.yMin, Y + ink[1] * kMicrometresPerPoint);
                word.yMax = std::max(word.yMax, Y + ink[3] * kMicrometresPerPoint);
            }
        } else if (is("/fill_text") || is("/stroke_text")) {
            endWord();
        } else if (is("stroke_path")) {
            inStroke = true;
            dashed = !Attribute(tag, "dash").empty();
            dash.clear();
            if (dashed) {
                // "dash" lists the pattern, "dash_phase" where it starts.
                std::istringstream in(Attribute(tag, "dash"));
                for (double d; in >> d;) dash.push_back(d);
                dashPhase = std::atof(Attribute(tag, "dash_phase").c_str());
            }
            strokeWidth = std::atof(Attribute(tag, "linewidth").c_str());
            strokeMatrix = ParseMatrix(Attribute(tag, "transform"));
            points.clear();
            closed = false;
        } else if (inStroke && (is("moveto") || is("lineto"))) {
            // A moveto starts a new subpath, and the subpath before it is flushed either as solid
            // segments or as dashes. A subpath flushed here is always drawn open; closed is
            // applied only at /stroke_path.
            if (is("moveto") && points.size() >= 2 && page && !dashed)
                AddStroke(page->strokes, strokeMatrix, strokeWidth, points, false);
            if (is("moveto")) endDashed();
            if (is("moveto")) points.clear();
            points.emplace_back(std::atof(Attribute(tag, "x").c_str()),
                                std::atof(Attribute(tag, "y").c_str()));
        } else if (inStroke && is("closepath")) {
            closed = true;
        } else if (is("/stroke_path")) {
            if (page && !dashed && points.size() >= 2)
                AddStroke(page->strokes, strokeMatrix, strokeWidth, points, closed);
            endDashed();
            inStroke = false;
        } else if (is("fill_path")) {
            inFill = true;
            curved = false;
            // Fills reuse strokeMatrix and points, and curved marks a subpath that holds a curve
            // so that it is never taken for a square.
            strokeMatrix = ParseMatrix(Attribute(tag, "transform"));
            points.clear();
        } else if (inFill && (is("moveto") || is("lineto"))) {
            if (is("moveto")) {
                endSquare();
                points.clear();
            }
            points.emplace_back(std::atof(Attribute(tag, "x").c_str()),
                                std::atof(Attribute(tag, "y").c_str()));
        } else if (inFill && is("curveto")) {
            curved = true;
        } else if (inFill && is("closepath")) {
            endSquare();
            points.clear();
        } else if (is("/fill_path")) {
            // A final subpath that was never closed is cleared here without a square check.
            inFill = false;
            points.clear();
        }
    }
    return pages;
}

bool Apart(const InkWord& a, const InkWord& b, double gap) {
    // across is positive when the boxes are separated horizontally and negative when they overlap;
    // along does the same vertically. With a.xMax 1000 and b.xMin 1300, across is 300, so a gap of
    // 250 reports them apart.
    const double across = std::max(b.xMin - a.xMax, a.xMin - b.xMax);
    const double along = std::max(b.yMin - a.yMax, a.yMin - b.yMax);
    return across >= gap || along >= gap;
}

// The segment is padded by half the pen width on every side and treated as its bounding box, so a
// diagonal stroke meets any word inside that box. Edges that only touch do not count.
bool Crosses(const SolidStroke& s, const InkWord& w) {
    const double half = s.width / 2;
    const double x1 = std::min(s.x1, s.x2) - half, x2 = std::max(s.x1, s.x2) + half;
    const double y1 = std::min(s.y1, s.y2) - half, y2 = std::max(s.y1, s.y2) + half;
    return x1 < w.xMax && w.xMin < x2 && y1 < w.yMax && w.yMin < y2;
}

}  // namespace kwtest
