#include "print/page_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "print/fonts.h"
#include "print/pictures.h"

namespace kw {
namespace {

constexpr double kMicrometresPerInch = 25400.0;
constexpr int kDot = 300;       // side of a printed dot and width of a rule
constexpr int kDotStep = 1000;  // dots of a dotted line
constexpr int kRuleDrop = 1900;  // a rule lies this far below its y

// The guilloche covers, on a 96-dpi screen, 686 × 1009 pixels from pixel (52, 55).
constexpr double kScreenPixel = kMicrometresPerInch / 96.0;

}  // namespace

FieldLook LookOf(const wxString& value) {
    if (value.Contains("kreska") || value.empty()) return FieldLook::Rule;
    if (value.Contains("puste")) return FieldLook::Blank;
    return FieldLook::Text;
}

PagePainter::PagePainter(cairo_t* cr, PangoTextMetrics& metrics, PageMode mode, int offsetX,
                         int offsetY)
    : cr_(cr), metrics_(metrics), mode_(mode), offsetX_(offsetX), offsetY_(offsetY) {
    frame_ = Frame(FrameKind::Certificate, offsetX_, offsetY_);
    font_ = TableFont(2, certificateSize_);
    context_ = pango_cairo_create_context(cr_);
    pango_cairo_context_set_resolution(context_, kMicrometresPerInch);
    PangoTextMetrics::Configure(context_);
    layout_ = pango_layout_new(context_);
}

PagePainter::~PagePainter() {
    g_object_unref(layout_);
    g_object_unref(context_);
}

void PagePainter::SelectFont(int index) { font_ = TableFont(index, certificateSize_); }

void PagePainter::LayOut(const std::string& utf8) {
    pango_cairo_update_context(cr_, context_);
    pango_layout_context_changed(layout_);
    pango_layout_set_font_description(layout_, metrics_.Describe(font_));
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
}

void PagePainter::DrawText(int x, int y, const wxString& text, double scale) {
    const std::string utf8 = DrawnUtf8(text);
    if (utf8.empty()) return;
    LayOut(utf8);
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    // A PDF viewer advances each glyph by the font's widths, which cairo writes rounded to a
    // thousandth of an em, while cairo corrects the positions only against its exact advances:
    // along a long run of text the words would drift to the left. A text whose scale differs
    // from the text before gets a text matrix of its own, so that each text (each word of a
    // fitted line) starts where it is placed. The difference is far below anything visible.
    alternate_ = !alternate_;
    if (alternate_) scale *= 1.0 + 1e-9;
    if (scale != 1.0) {
        // Smaller about the baseline: the text stays on its line.
        const double baseline = Baseline();
        cairo_translate(cr_, x, y + baseline);
        cairo_scale(cr_, scale, scale);
        cairo_move_to(cr_, 0, -baseline);
    } else {
        cairo_move_to(cr_, x, y);
    }
    pango_cairo_show_layout(cr_, layout_);
    cairo_restore(cr_);
}

InkBox PagePainter::InkAt(int x, int y, const wxString& text, double scale) {
    const PangoTextMetrics::Ink ink = metrics_.InkOf(text, font_);
    if (ink.Empty()) return {};
    const int baseline = Baseline();
    auto along = [&](int v) { return static_cast<int>(std::lround(v * scale)); };
    auto across = [&](int v) {
        return static_cast<int>(std::lround(baseline + (v - baseline) * scale));
    };
    return {x + along(ink.left), y + across(ink.top), x + along(ink.right), y + across(ink.bottom)};
}

int PagePainter::Baseline() { return metrics_.Baseline(font_); }

void PagePainter::DrawText(int x, int y, const wxString& text, const wxString& textLayer,
                           int layerRight) {
    const std::string utf8 = DrawnUtf8(text);
    if (utf8.empty()) return;
    if (!cairo_surface_has_show_text_glyphs(cairo_get_target(cr_)) ||
        (textLayer == text && layerRight <= x))
        return DrawText(x, y, text);
    LayOut(utf8);
    // Pango's glyphs at Pango's places, shown by cairo with one cluster per run that maps them
    // to the text wanted; a PDF keeps it as the glyphs' actual text.
    const std::string layer = DrawnUtf8(textLayer);
    bool first = true;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(it, nullptr, &logical);
        const double baseline = y + pango_units_to_double(pango_layout_iter_get_baseline(it));
        double at = x + pango_units_to_double(logical.x);
        std::vector<cairo_glyph_t> glyphs;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = run->glyphs->glyphs[i];
            if (g.glyph != PANGO_GLYPH_EMPTY && !(g.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                glyphs.push_back({g.glyph, at + pango_units_to_double(g.geometry.x_offset),
                                  baseline + pango_units_to_double(g.geometry.y_offset)});
            at += pango_units_to_double(g.geometry.width);
        }
        if (glyphs.empty()) continue;
        cairo_scaled_font_t* font =
            pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        if (first && at < layerRight) {
            // A space, which leaves no ink, ending at layerRight: the text layer's extent.
            cairo_glyph_t* space = nullptr;
            int spaces = 0;
            if (cairo_scaled_font_text_to_glyphs(font, 0, 0, " ", 1, &space, &spaces, nullptr,
                                                 nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                spaces == 1) {
                cairo_text_extents_t extents;
                cairo_scaled_font_glyph_extents(font, space, 1, &extents);
                glyphs.push_back({space[0].index, std::max(at, layerRight - extents.x_advance),
                                  baseline});
            }
            cairo_glyph_free(space);
        }
        const std::string& runText = first ? layer : std::string();
        first = false;
        const cairo_text_cluster_t cluster{static_cast<int>(runText.size()),
                                           static_cast<int>(glyphs.size())};
        cairo_set_scaled_font(cr_, font);
        cairo_show_text_glyphs(cr_, runText.data(), static_cast<int>(runText.size()),
                               glyphs.data(), static_cast<int>(glyphs.size()), &cluster, 1,
                               static_cast<cairo_text_cluster_flags_t>(0));
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    cairo_restore(cr_);
}

int PagePainter::TextWidth(const wxString& text) { return metrics_.Width(text, font_); }
int PagePainter::TextHeight(const wxString& text) { return metrics_.Height(text, font_); }

void PagePainter::Dot(double x, double y) {
    if (mode_.printing) {
        cairo_rectangle(cr_, x, y, kDot, kDot);
        return;
    }
    // On the screen a dot is one pixel.
    double dx = x, dy = y;
    cairo_user_to_device(cr_, &dx, &dy);
    dx = std::floor(dx);
    dy = std::floor(dy);
    double w = 1, h = 1;
    cairo_device_to_user(cr_, &dx, &dy);
    cairo_device_to_user_distance(cr_, &w, &h);
    cairo_rectangle(cr_, dx, dy, w, h);
}

void PagePainter::DottedLine(int x1, int x2, int y) {
    int dots = 0;
    while (x1 + dots * kDotStep + kDot < x2) ++dots;
    if (dots == 0) return;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    if (mode_.printing) {
        // On paper one dashed stroke: dashes as long as the pen is wide are the dots, in the
        // PDF a single path instead of a square for each.
        const double dash[] = {kDot, kDotStep - kDot};
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_set_line_width(cr_, kDot);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr_, x1, y + kDot / 2.0);
        cairo_line_to(cr_, x1 + (dots - 1) * kDotStep + kDot, y + kDot / 2.0);
        cairo_stroke(cr_);
    } else {
        // On the screen each dot is one whole pixel, which a dash would smear over two.
        for (int i = 0; i < dots; ++i) Dot(x1 + i * kDotStep, y);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
}

void PagePainter::Rule(int x1, int x2, int y) {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    double yy = y + kRuleDrop;
    double width = kDot;
    if (!mode_.printing) {
        // Whole pixels on the screen, at least one.
        double dx = 0, dy = yy, w = kDot, h = kDot;
        cairo_user_to_device(cr_, &dx, &dy);
        cairo_user_to_device_distance(cr_, &w, &h);
        const double px = std::max(1.0, std::floor(h));
        dy = std::floor(dy) + px / 2;
        cairo_device_to_user(cr_, &dx, &dy);
        double one = 0, thick = px;
        cairo_device_to_user_distance(cr_, &one, &thick);
        yy = dy;
        width = thick;
    }
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr_, x1, yy);
    cairo_line_to(cr_, x2, yy);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void PagePainter::DottedCircle() {
    const float cx = static_cast<float>(frame_.left + 68000);
    const float cy = static_cast<float>(frame_.top + 233000);
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    // 34 steps of a turn, accumulated in single precision.
    for (float t = 0; t < 6.2831855f; t += 0.18479957f)
        Dot(std::trunc(cx + 8000 * std::sin(t)), std::trunc(cy + 8000 * std::cos(t)));
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void PagePainter::Emblem() {
    if (!(mode_.printing && mode_.guilloche)) return;
    DrawEmblem(cr_, frame_.left + 61000, frame_.top + 32000);
}

void PagePainter::GuillocheBackground() {
    if (mode_.printing) return;
    DrawGuilloche(cr_, 52 * kScreenPixel, 55 * kScreenPixel, 686 * kScreenPixel,
                  1009 * kScreenPixel);
}

double PagePainter::DevicePixel() const {
    if (mode_.printing) return kMicrometresPerInch / std::max(1, mode_.printerDpi);
    double w = 1, h = 0;
    cairo_device_to_user_distance(cr_, &w, &h);
    return std::hypot(w, h);
}

void PagePainter::Line(int x1, int y1, int x2, int y2, int pixels, bool dotted) {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    double ax = x1, ay = y1, bx = x2, by = y2, width = pixels * DevicePixel();
    if (!mode_.printing) {
        // Whole pixels: each end on the pixel that ToDevice gives, the pen centred across it.
        cairo_user_to_device(cr_, &ax, &ay);
        cairo_user_to_device(cr_, &bx, &by);
        cairo_identity_matrix(cr_);
        const double half = pixels / 2.0;
        ax = std::floor(ax) + half;
        ay = std::floor(ay) + half;
        bx = std::floor(bx) + half;
        by = std::floor(by) + half;
        width = pixels;
        // The dots of a dotted line start on a pixel's edge, so each is a whole pixel.
        if (dotted && ay == by) ax -= half, bx -= half;
        if (dotted && ax == bx) ay -= half, by -= half;
    }
    cairo_set_line_width(cr_, width);
    if (dotted) {
        const double dash[] = {width, 2 * width};
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    } else {
        // Square ends reach half the pen beyond each end, so lines that meet close their corner.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    }
    cairo_move_to(cr_, ax, ay);
    cairo_line_to(cr_, bx, by);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void PagePainter::Rectangle(int x, int y, int w, int h, int pixels) {
    cairo_save(cr_);
    double X = x, Y = y, W = w, H = h, width = pixels * DevicePixel();
    if (!mode_.printing) {
        // Both corners on the pixels ToDevice gives them, like the ends of lines, so that the
        // lines that end on its edges meet them (a size rounded on its own can miss by one).
        double X2 = x + w, Y2 = y + h;
        cairo_user_to_device(cr_, &X, &Y);
        cairo_user_to_device(cr_, &X2, &Y2);
        cairo_identity_matrix(cr_);
        const double half = pixels / 2.0;
        W = std::floor(X2) - std::floor(X);
        H = std::floor(Y2) - std::floor(Y);
        X = std::floor(X) + half;
        Y = std::floor(Y) + half;
        width = pixels;
    }
    cairo_rectangle(cr_, X, Y, W, H);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_fill_preserve(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

std::vector<InkBox> PagePainter::DrawBlock(int a, int b, int c, int y0, int e, int n,
                                           const std::vector<wxString>& lines, bool strike,
                                           const FormRows* rows) {
    const int J = b - a - 1000;
    const int count = static_cast<int>(lines.size());
    const int markerWidth = TextWidth(kParagraphMarker);
    std::vector<InkBox> inks;
    for (int k = 0; k < count; ++k) {
        wxString line = lines[static_cast<size_t>(k)];
        if (k + 1 < count && line.find('\t') == wxString::npos)
            line = Justify(metrics_, font_, line, k == 0 ? J - c : J);
        line.Replace("\t", "");
        int x = a + (k == 0 ? c : 0);
        int y = y0 + e * k;
        if (rows && k < static_cast<int>(rows->at.size())) {
            x = rows->at[static_cast<size_t>(k)].x;
            y = rows->at[static_cast<size_t>(k)].y;
        }
        if (line.StartsWith(kParagraphMarker)) {
            line.Replace(kParagraphMarker, "");
            TrimSpaces(line);
            x += markerWidth;
        }
        // Each word where the line's width up to it puts it.
        InkBox lineInk;
        for (size_t start = 0; start < line.length();) {
            if (line[start] == ' ') {
                ++start;
                continue;
            }
            size_t end = line.find(' ', start);
            if (end == wxString::npos) end = line.length();
            const wxString word = line.Mid(start, end - start);
            const int wx = x + (start ? TextWidth(line.Left(start)) : 0);
            DrawText(wx, y, word);
            const InkBox ink = InkAt(wx, y, word);
            if (!ink.Empty()) {
                if (lineInk.Empty()) {
                    lineInk = ink;
                } else {
                    lineInk.left = std::min(lineInk.left, ink.left);
                    lineInk.top = std::min(lineInk.top, ink.top);
                    lineInk.right = std::max(lineInk.right, ink.right);
                    lineInk.bottom = std::max(lineInk.bottom, ink.bottom);
                }
            }
            start = end;
        }
        inks.push_back(lineInk);
    }
    if (!strike) return inks;
    // from: where the rule starts in the box. On a pre-printed form it starts skip after the
    // row's place and ends at the row's right edge, a box's width from where the rows start: an
    // indented first row ends where the row below it ends.
    auto strikeRow = [&](int k, int from, int skip) {
        if (!rows) {
            Rule(from, b - 2000, y0 + e * k - 200);
        } else if (k < rows->onForm && k < static_cast<int>(rows->at.size())) {
            const Point at = rows->at[static_cast<size_t>(k)];
            int rowStart = at.x;
            if (k == 0 && c > 0)
                rowStart = rows->at.size() > 1 ? rows->at[1].x : at.x - c;
            Rule(at.x + skip, rowStart + (b - a), at.y - 200);
        }
    };
    const int t = count > 0 ? TextWidth(lines.back()) : 0;
    if (t > 0 && t < static_cast<int>(std::trunc(0.7 * J)))
        strikeRow(count - 1, a + t + 10000 + (count == 1 ? c : 0), t + 10000);
    for (int k = count; k < n; ++k) strikeRow(k, a + 2000 + (k == 0 ? c : 0), 0);
    return inks;
}

}  // namespace kw
