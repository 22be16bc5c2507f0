/*
 * Builds one education area: a panel with its catalogue and, below it, the own text field. The
 * catalogue is a single table, or a notebook with one page per part. CatalogueText and Score read
 * the built catalogue, and CapitalAt upper-cases one character of a composed text.
 */
#include "oc/education_area.h"

#include "controls/composer.h"
#include "controls/key_filter.h"
#include "controls/registry.h"

namespace kw {

EducationArea::EducationArea(const AreaInfo& info, const std::vector<CatalogueTable>& parts,
                             const CtrBase::Callback& changed,
                             const CtrBase::Callback& ownTextChanged, bool noNotebook)
    : info_(info) {
    panel_ = std::make_unique<CtrPanel>(info.panelId, 0, Rect{});
    ParentScope inPanel(*panel_);
    if (noNotebook) {
        // With no notebook only the first part is built, and parts.at(0) throws when parts is
        // empty.
        catalogue_.Build(parts.at(0), changed);
    } else {
        // The catalogue owns the notebook and its pages, so they live as long as the area.
        CtrNotebook& notebook = catalogue_.Keep(
            std::make_unique<CtrNotebook>(info.base, kAssessmentContainer, Rect{0, 0, 781, 262}));
        ParentScope inNotebook(notebook);
        // Only three labels exist, so parts may have at most three entries.
        static const char* const kPartLabels[] = {"Część 1.", "Część 2.", "Część 3."};
        for (size_t i = 0; i < parts.size(); ++i) {
            CtrPanel& page = catalogue_.Keep(
                std::make_unique<CtrPanel>(info.base + 2 + static_cast<int>(i), 0, Rect{}));
            notebook.AddPage(&page, wxString::FromUTF8(kPartLabels[i]));
            ParentScope inPage(page);
            catalogue_.Build(parts[i], changed);
        }
    }
    // Made after the else block closes the notebook scope, so the own text sits in the area's
    // panel below the catalogue.
    ownText_ = std::make_unique<CtrText>(info.ownTextId, kAssessmentStored, "",
                                         Rect{0, 281, 775, -1}, ownTextChanged, 10000, 4,
                                         kMarkChars);
}

wxString EducationArea::CatalogueText() {
    wxString text = PartsText();
    // The participle commas are applied to the joined text of all parts, not to each part
    // separately.
    ParticipleCommas(text);
    return text;
}

int EducationArea::Score() const { return SectionScore(*panel_); }

void CapitalAt(wxString& text, size_t position) {
    // A position at or past the end leaves the text unchanged.
    if (position < text.length()) text[position] = wxString(text[position]).Upper()[0];
}

}  // namespace kw
