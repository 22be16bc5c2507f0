/*
 * Maps the layouts' font numbers to face, size and style through a fixed table. It also reads the
 * certificate's assessment font size from the print options, telling the user when none was ever
 * chosen and picking the default. An unknown number asserts and then falls back to row 2.
 */
#include "print/fonts.h"

#include "base/assertion.h"
#include "base/messages.h"
#include "print/print_options.h"

namespace kw {
namespace {

struct Row {
    int index;
    Face face;
    int points;  // 0: the certificate's size
    bool italic, bold;
};

// Numbers 8 and 11 are absent, so IsTableFont is false for them. Row 6 has no size of its own:
// TableFont(6, 12) gives Narrow at 12 points.
constexpr Row kTable[] = {
    {1, Face::Serif, 22, false, false},  {2, Face::Serif, 10, false, false},
    {3, Face::Serif, 7, false, false},   {4, Face::Serif, 10, false, true},
    {5, Face::Serif, 15, true, false},   {6, Face::Narrow, 0, false, false},
    {7, Face::Serif, 10, false, true},   {9, Face::Serif, 17, true, true},
    {10, Face::Serif, 14, true, false},  {12, Face::Narrow, 10, false, false},
    {13, Face::Serif, 9, false, false},  {14, Face::Narrow, 9, false, false},
    {15, Face::Narrow, 9, false, false}, {16, Face::Serif, 8, false, false},
};

const Row* Find(int index) {
    for (const Row& r : kTable)
        if (r.index == index) return &r;
    return nullptr;
}

const char kNoSizeMessage[] =
    "Oceny nowo utworzone oraz odczytane ze starszej wersji programu nie mają ustawionej wielkości "
    "czcionki.\n\nOd wielkości czcionki zależy długość tekstu oceny, jaki zmieści się na "
    "świadectwie.\n\nPrzed tworzeniem oceny należy na próbę umieścić w ocenie kilka zdań\ni ustawić "
    "pasującą wielkość czcionki w oknie podglądu wydruku świadectwa.\nWielkość czcionki zostanie "
    "zapisana do pliku razem z ocenami\n\nWielkość czcionki została teraz ustawiona domyślnie na 10 "
    "punktów";

}  // namespace

bool IsTableFont(int index) { return Find(index) != nullptr; }

FontSpec TableFont(int index, int certificateSize) {
    const Row* r = Find(index);
    KW_ASSERT_MSG(r, "print", "no such font");
    // After the assertion an unknown number still draws with row 2, Serif 10 plain, so a page
    // never goes without a font.
    if (!r) r = Find(2);
    // A row's own size wins, so certificateSize matters only for rows with 0 points.
    return FontSpec{r->face, r->points ? r->points : certificateSize, r->italic, r->bold};
}

int CertificateFontSize(PrintOptions& options) {
    CtrChoice& choice = options.FontSize();
    // With no selection the message is shown and item 1 is selected, so the next call finds a
    // selection and stays silent.
    if (choice.Selection() < 0) {
        TheMessages().Show(wxString::FromUTF8(kNoSizeMessage), wxString::FromUTF8("Informacja"),
                           Buttons::Ok, Icon::Information);
        choice.Select(1);  // "10"
    }
    // The chosen phrase is parsed as the size; 10 is the starting value for the parse.
    long size = 10;
    choice.Phrase(choice.Selection()).ToLong(&size);
    return static_cast<int>(size);
}

}  // namespace kw
