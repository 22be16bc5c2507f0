#pragma once
// Tool tips that the behaviour and the education page share.

namespace kw {

inline constexpr char kManualTextTip[] =
    "Pole edycji, w którym można dowolnie zmieniać tekst oceny\nJeśli rodzaj oceny to: List lub "
    "Ocena okresowa to istnieje możliwość decydowania o miejscu wystąpienia akapitów, które są "
    "reprezentowane słowem '(akapit)' w nawiasach\nW tekście oceny automatycznej akapity są "
    "generowane domyślnie na początku każdego przedmiotu";
inline constexpr char kOwnTextTip[] =
    "Pole edycji pozwalające wpisać własny tekst, który będzie się znajdował na końcu oceny "
    "automatycznej wybranego przedmiotu\n";

}  // namespace kw
