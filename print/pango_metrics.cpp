/*
 * Finds installed font families through fontconfig and measures text with Pango at 72 dpi, giving
 * widths, heights, ink boxes and baselines in micrometres. Create resolves both faces first and
 * fails with a message naming the candidates if either is missing; after that one context and one
 * layout serve every measurement, so each call sets the layout's font and text again. Font
 * descriptions, baselines and widths are cached by the font's key. Configure turns off hinting and
 * glyph rounding, and the painter applies it to its own contexts too, so measured and drawn text
 * agree.
 */
#include "print/pango_metrics.h"

#include <cmath>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace kw {
namespace {

// Measuring happens at 72 units per inch: one unit is a point, and Pango's integer units
// (1/1024 of a point) hold a whole text without overflowing.
constexpr double kMeasureDpi = 72.0;
// A point is 25400 / 72 ≈ 352.78 µm; a text 10 points wide measures 3527 µm after truncation.
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

}  // namespace

// Candidates in order of preference: ResolveFace takes the first one installed.
std::vector<wxString> FaceCandidates(Face face) {
    if (face == Face::Serif) return {"Times new roman CE", "Times New Roman", "Liberation Serif"};
    return {"Arial Narrow", "Liberation Sans Narrow"};
}

wxString ResolveFace(Face face) {
    // Without fontconfig no face resolves, so Create fails.
    if (!FcInit()) return wxString();
    for (const wxString& name : FaceCandidates(face)) {
        const std::string utf8 = name.utf8_string();
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        // Lists the installed fonts matching the asked family, with only their family names.
        FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
        wxString found;
        for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
            // A font can carry several family names (localised ones); take the one asked for.
            FcChar8* family = nullptr;
            for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) ==
                            FcResultMatch;
                 ++k) {
                const wxString f = wxString::FromUTF8(reinterpret_cast<const char*>(family));
                // Compared without case, but the installed spelling is returned, so the
                // description names the family exactly as fontconfig has it.
                if (f.CmpNoCase(name) == 0) {
                    found = f;
                    break;
                }
            }
        }
        // FcFontList can give null, so the set is destroyed only when there is one.
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (!found.empty()) return found;
    }
    return wxString();
}

// Drops the default font map and the fonts it cached; the next request for the default makes a new
// map.
void ReleaseTextCaches() { pango_cairo_font_map_set_default(nullptr); }

std::string DrawnUtf8(const wxString& text) {
    // Tabs are dropped from what is drawn and measured alike; text without them is converted
    // without a copy.
    if (text.find('\t') == wxString::npos) return text.utf8_string();
    wxString copy = text;
    copy.Replace("\t", "");
    return copy.utf8_string();
}

void PangoTextMetrics::Configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    // With unhinted metrics and no hinting, advances scale exactly with the size, so widths
    // measured at 72 dpi match text drawn at 25400 units per inch.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Keeps fractional glyph positions, which whole-unit rounding would shift.
    pango_context_set_round_glyph_positions(context, FALSE);
}

std::unique_ptr<PangoTextMetrics> PangoTextMetrics::Create(wxString* error) {
    std::unique_ptr<PangoTextMetrics> m(new PangoTextMetrics);
    for (Face face : {Face::Serif, Face::Narrow}) {
        m->families_[static_cast<int>(face)] = ResolveFace(face);
        if (m->families_[static_cast<int>(face)].empty()) {
            if (error) {
                *error = "no font installed for";
                // The message lists every candidate, for instance: no font installed for "Arial
                // Narrow" "Liberation Sans Narrow".
                for (const wxString& c : FaceCandidates(face)) *error += " \"" + c + "\"";
            }
            return nullptr;
        }
    }
    // A context with no surface: it only measures.
    m->context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(m->context_, kMeasureDpi);
    Configure(m->context_);
    m->layout_ = pango_layout_new(m->context_);
    return m;
}

PangoTextMetrics::~PangoTextMetrics() {
    // The cache owns its descriptions and frees them here.
    for (auto& d : descriptions_) pango_font_description_free(d.second);
    if (layout_) g_object_unref(layout_);
    if (context_) g_object_unref(context_);
}

const PangoFontDescription* PangoTextMetrics::Describe(const FontSpec& font) {
    const int key = font.Key();
    for (auto& d : descriptions_)
        if (d.first == key) return d.second;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, Family(font.face).utf8_string().c_str());
    // At 72 dpi a size of n points is n × PANGO_SCALE Pango units tall.
    pango_font_description_set_size(desc, font.points * PANGO_SCALE);
    pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    descriptions_.emplace_back(key, desc);
    return desc;
}

void PangoTextMetrics::Extent(const wxString& text, const FontSpec& font, double& width,
                              double& height) {
    const std::string utf8 = DrawnUtf8(text);
    pango_layout_set_font_description(layout_, Describe(font));
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // Logical extents in Pango units, divided by PANGO_SCALE into points.
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
}

int PangoTextMetrics::Width(const wxString& text, const FontSpec& font) {
    const int fontKey = font.Key();
    // The key is the font key's raw bytes followed by the UTF-8 text, so equal texts in different
    // fonts never share an entry.
    std::string key(reinterpret_cast<const char*>(&fontKey), sizeof fontKey);
    key += text.utf8_string();
    const auto found = widths_.find(key);
    if (found != widths_.end()) return found->second;
    double w, h;
    Extent(text, font, w, h);
    // Truncated, whereas ink and baseline are rounded.
    const int width = static_cast<int>(std::trunc(w * kMicrometresPerPoint));
    // When the cache reaches its limit it is emptied whole rather than entry by entry.
    if (widths_.size() >= kWidthsKept) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

int PangoTextMetrics::Height(const wxString& text, const FontSpec& font) {
    double w, h;
    Extent(text, font, w, h);
    return static_cast<int>(std::trunc(h * kMicrometresPerPoint));
}

PangoTextMetrics::Ink PangoTextMetrics::InkOf(const wxString& text, const FontSpec& font) {
    const std::string utf8 = DrawnUtf8(text);
    pango_layout_set_font_description(layout_, Describe(font));
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle ink;
    pango_layout_get_extents(layout_, &ink, nullptr);
    Ink out;
    // Text that leaves no ink, such as spaces or nothing, gives a default Ink.
    if (ink.width <= 0 || ink.height <= 0) return out;
    auto um = [](int units) {
        return static_cast<int>(std::lround(units / double(PANGO_SCALE) * kMicrometresPerPoint));
    };
    out.left = um(ink.x);
    // Pango measures ink from the top of the line, the same origin the painter uses for the
    // baseline.
    out.top = um(ink.y);
    out.right = um(ink.x + ink.width);
    out.bottom = um(ink.y + ink.height);
    return out;
}

int PangoTextMetrics::Baseline(const FontSpec& font) {
    for (const auto& b : baselines_)
        if (b.first == font.Key()) return b.second;
    pango_layout_set_font_description(layout_, Describe(font));
    // The baseline depends only on the font, so any one-line sample gives it.
    pango_layout_set_text(layout_, "a", 1);
    const int baseline = static_cast<int>(
        std::lround(pango_layout_get_baseline(layout_) / double(PANGO_SCALE) * kMicrometresPerPoint));
    baselines_.emplace_back(font.Key(), baseline);
    return baseline;
}

}  // namespace kw
