/*
 * Builds the wizard's class, pupils and assessments pages. Each view first lets ViewSet build the
 * page's controls from the matching Core page, then adds labels, tooltips looked up by control id
 * and a button panel on the right. The pupils and assessments views also own a list that Update
 * refills from WizardModel's rows, with the model's current row selected. Selecting another row
 * sends its index back to the model, except while updating_ is set for the whole of Update.
 */
#include "wizard/page_views.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>

#include "app/core.h"
#include "base/utf8.h"
#include "klasa/klasa.h"
#include "resources/bitmaps.h"
#include "ui/layout.h"
#include "wizard/wizard_model.h"

namespace kw {
namespace {

// The hint given to five class-page fields: what to type for a dash and for an empty box.
const char kKreskaTip[] =
    "wpisz (kreska) jeśli ma być kreska, (puste) jeśli pole ma zostać puste";

// Rebuilds a report list from rows of columns, selecting one row.
void FillList(wxListCtrl* list, const std::vector<std::vector<wxString>>& rows, int selected) {
    // Clears the list and inserts one item per row, with the first string as its label and the
    // rest as sub-items in column order. Every row must therefore hold at least one string.
    list->DeleteAllItems();
    for (size_t r = 0; r < rows.size(); ++r) {
        const long item = list->InsertItem(static_cast<long>(r), rows[r][0]);
        for (size_t c = 1; c < rows[r].size(); ++c) list->SetItem(item, static_cast<int>(c), rows[r][c]);
    }
    // A selected index outside the new items, such as -1 when the model has no current row, leaves
    // nothing selected.
    if (selected >= 0 && selected < list->GetItemCount()) {
        // Marks the row both selected and focused and scrolls it into view, so keyboard moves
        // start from the model's row.
        list->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->EnsureVisible(selected);
    }
}

wxPanel* ButtonPanel(wxWindow* page) {
    // Each page's buttons sit on this panel at the right edge, from scaled x 620. The panel is
    // painted in the page's colour so it does not show as a separate box.
    auto* p = new wxPanel(page, wxID_ANY, ScaledPoint(620, 0), ScaledSize(165, 417));
    p->SetBackgroundColour(page->GetBackgroundColour());
    return p;
}

}  // namespace

void AddLabels(wxWindow* page, std::initializer_list<PageLabel> labels) {
    // Each text goes through U and is placed at its scaled point; the list may hold any number of
    // labels.
    for (const PageLabel& l : labels)
        new wxStaticText(page, wxID_ANY, U(l.text), ScaledPoint(l.x, l.y));
}

ClassPageView::ClassPageView(wxPanel* page, Core& core, ViewSet& views) {
    // The page's own controls are built first, so the ids used below with SetToolTip and Widget
    // are looked up among them.
    views.BuildChildren(core.ClassPage().Page(), page);
    AddLabels(page, {{"Rok szkolny", 4, 12}, {"Numer klasy", 181, 12}, {"Sufiks klasy", 316, 12},
                     {"Numer szkoły", 456, 12}, {"Nazwa szkoły 1", 4, 44}, {"Nazwa szkoły 2", 316, 44},
                     {"Szkoła imienia 1", 4, 76}, {"Szkoła imienia 2", 315, 76},
                     {"W (miejscowości)", 4, 108}, {"Województwo", 315, 108},
                     {"Data rady pedagogicznej:", 4, 152}, {"Dzień", 172, 152},
                     {"Miesiąc", 268, 152}, {"Rok", 436, 152},
                     {"Miejscowość wystawienia świadectwa", 4, 188}, {"Wychowawca", 416, 188},
                     {"Data wystawienia świadectwa:", 4, 220}, {"Dzień", 172, 220},
                     {"Miesiąc", 272, 220}, {"Rok", 436, 220},
                     {"Data wypełnienia arkusza ocen:", 4, 248}, {"Dzień", 172, 248},
                     {"Miesiąc", 272, 248}, {"Rok", 436, 248},
                     {"Notatki o klasie (nie drukowane)", 4, 276}});
    views.SetToolTip(118, U("Litera występująca po numerze klasy (np.: 'c' w '3c') dodawana do "
                            "numeru klasy na wydruku arkusza ocen i oceny okresowej"));
    for (int id : {103, 104, 105, 106, 107}) views.SetToolTip(id, U(kKreskaTip));
    views.SetToolTip(109, U("Po naciśnięciu klawisza F5 województwo zostanie zapamiętane"));
    views.SetToolTip(117, U("Przechowuje ogólne informacje o klasie, które nie będą drukowane"));
    views.SetToolTip(119, U("Imię i nazwisko wychowawcy klasy, drukowane na świadectwie, w "
                            "arkuszu ocen i w ocenie okresowej"));
    // When no control has the id, Widget gives null and nothing is changed.
    if (wxWindow* option = views.Widget(123)) {
        option->SetForegroundColour(*wxBLUE);
        option->Hide();  // stored with the class, never shown
    }
    wxPanel* buttons = ButtonPanel(page);
    // Bitmap buttons stand 40 scaled pixels apart down the panel. The ids passed here are what
    // their click events carry.
    AddBitmapButton(buttons, 8, "bmp_wiz_klasa_nowa", 12, 24, "Tworzy nową klasę o podanej nazwie");
    AddBitmapButton(buttons, 9, "bmp_wiz_klasa_odczyt", 12, 64, "Odczytuje klasę z komputera");
    AddBitmapButton(buttons, 10, "bmp_wiz_klasa_zapisz", 12, 104,
                    "Zapisuje aktualną klasę w komputerze (Ctrl+S)");
    auto* saveAs = new wxButton(buttons, 21, U("Zapisz jako…"), ScaledPoint(12, 144),
                                ScaledSize(140, 25));
    saveAs->SetToolTip(U("Zapisuje aktualną klasę w innym pliku, pod nową nazwą"));
    auto* overview = new wxButton(buttons, 22, U("Przegląd klasy"), ScaledPoint(12, 184),
                                  ScaledSize(140, 25));
    overview->SetToolTip(U("Pokazuje wszystkich uczniów z najnowszą oceną wybranego rodzaju i "
                           "tym, czego jeszcze brakuje do wydruku"));
}

PupilsPageView::PupilsPageView(wxPanel* page, Core& core, ViewSet& views, WizardModel& model)
    : views_(views), model_(model) {
    views.BuildChildren(core.PupilPage().Page(), page);
    AddLabels(page, {{"Imię", 4, 12}, {"Nazwisko", 4, 44}, {"Dzień", 4, 136}, {"Miesiąc", 96, 136},
                     {"Rok", 252, 136}, {"Płeć", 4, 168}, {"Promocja", 188, 168},
                     {"Numer w dzienniku", 4, 200}, {"Numer ewidencyjny", 188, 200},
                     {"Ilość godzin opuszczonych: ", 4, 228},
                     {"W tym nieusprawiedliwionych:", 188, 228}, {"Tytuł listu", 4, 260},
                     {"Notatki o uczniu (nie drukowane)", 4, 288}, {"Lista uczniów", 424, 4}});
    // Created before ApplyVisibility, which shows or hides this label.
    voivodeshipLabel_ = new wxStaticText(page, wxID_ANY, U("Województwo"), ScaledPoint(4, 104));
    // The place of birth and the PESEL are kept but not shown.
    if (wxWindow* w = views.Widget(205)) w->Hide();
    views.SetToolTip(203, U("Po naciśnięciu klawisza F5 imię zostanie zapamiętane"));
    views.SetToolTip(206, U("Po naciśnięciu klawisza F5 województwo urodzenia zostanie zapamiętane"));
    views.SetToolTip(210, U("Potrzebna do automatycznego układania oceny"));
    views.SetToolTip(214, U("Napis pojawiający się jako tytuł w liście do ucznia (np. Drogi Tomku)"));
    views.SetToolTip(215, U("Bieżące notatki o uczniu, które nie pojawiają się na wydrukach"));
    // Starts with option 123 off, so widget 206 and the voivodeship label are hidden.
    ApplyVisibility(false);

    list_ = new wxListCtrl(page, wxID_ANY, ScaledPoint(424, 24), ScaledSize(189, 393),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    list_->InsertColumn(0, "Nr", wxLIST_FORMAT_LEFT, Scaled(25));
    list_->InsertColumn(1, "Nazwisko", wxLIST_FORMAT_LEFT, Scaled(160));
    list_->SetToolTip(U("Lista wszystkich uczniów aktualnej klasy (numer w dzienniku oraz nazwisko)"));
    // Skips events raised while Update refills the list and a click on the row the model already
    // holds, so only a real change reaches SelectPupilRow.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        if (!updating_ && e.GetIndex() != model_.PupilRow()) model_.SelectPupilRow(static_cast<int>(e.GetIndex()));
    });
    wxPanel* buttons = ButtonPanel(page);
    AddBitmapButton(buttons, 12, "bmp_wiz_uczniowie_nowy", 12, 24,
                    "Dodaje nowego ucznia do listy uczniów");
    // Kept so Update can enable it only when the model allows editing pupil fields.
    deleteButton_ = AddBitmapButton(
        buttons, 13, "bmp_wiz_uczniowie_usun", 12, 64,
        "Usuwa dane osobowe oraz wszystkie oceny aktualnie wybranego ucznia");
    auto* import = new wxButton(buttons, 19, U("Importuj uczniów"), ScaledPoint(12, 104),
                                ScaledSize(140, 25));
    import->SetToolTip(U("Dodaje uczniów z tabeli arkusza kalkulacyjnego lub dziennika "
                         "elektronicznego (plik CSV albo tabela skopiowana do schowka); uczniów, "
                         "których klasa już ma, uaktualnia"));
}

void PupilsPageView::ApplyVisibility(bool option123) {
    // Widget 218 is hidden on every call, while widget 206 and its label always follow option123
    // together.
    if (wxWindow* w = views_.Widget(218)) w->Hide();
    if (wxWindow* w = views_.Widget(206)) w->Show(option123);
    voivodeshipLabel_->Show(option123);
}

void PupilsPageView::Update() {
    updating_ = true;
    std::vector<std::vector<wxString>> rows;
    // Rows follow the order of PupilRows, so a list index is the same row index the model uses in
    // SelectPupilRow and PupilRow.
    for (const Uczen* p : model_.PupilRows()) rows.push_back({p->RegisterNumber(), p->Surname()});
    FillList(list_, rows, model_.PupilRow());
    deleteButton_->Enable(model_.PupilFieldsEnabled());
    // Cleared only after FillList, whose selection change would otherwise be sent back through the
    // handler above.
    updating_ = false;
}

AssessmentsPageView::AssessmentsPageView(wxPanel* page, Core& core, ViewSet& views,
                                         WizardModel& model)
    : model_(model) {
    // As on the other pages, the controls come first so the ids given to SetToolTip below find
    // them.
    views.BuildChildren(core.AssessmentPage().Page(), page);
    AddLabels(page, {{"Numer oceny", 8, 16}, {"Rodzaj oceny", 312, 16}, {"Nazwa oceny", 8, 44},
                     {"Lista ocen (ostatnio utworzona jest na górze listy)", 4, 80},
                     {"Notatki o ocenie (nie drukowane)", 4, 332}});
    views.SetToolTip(304, U("Numer kolejnej oceny. Zaleca się nadawać ocenom numery według "
                            "kolejności czasu ich powstawania (1, 2, 3...). Ma to znaczenie przy "
                            "pokazywaniu wykresu przebiegu zmian ocen z wybranych przedmiotów w "
                            "ciągu roku szkolnego"));
    views.SetToolTip(305, U("Od wybranego rodzaju oceny zależy (oprócz oczywiście innej formy "
                            "wydruku) ilość dostępnego miejsca na tekst oceny.\n\n- Świadectwo i "
                            "arkusz ocen dysponują tym samym (najmniejszym dostępnym) miejscem\n- "
                            "List do ucznia umożliwia zamieszczenie większej ilości tekstu\n- Ocena "
                            "okresowa pozwala wydrukować najdłuższy tekst\n\nNa wykresie będą się "
                            "znajdować wyłącznie oceny okresowe ze względu na ich kompleksowość "
                            "(obszerność)"));
    views.SetToolTip(306, U("Nazwa oceny powinna zawierać czas lub okoliczności jej sporządzenia"));
    views.SetToolTip(307, U("Bieżące notatki o ocenie, które nie będą znajdować się na wydruku"));
    list_ = new wxListCtrl(page, wxID_ANY, ScaledPoint(4, 100), ScaledSize(609, 221),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    list_->InsertColumn(0, "Nr", wxLIST_FORMAT_LEFT, Scaled(25));
    list_->InsertColumn(1, "Rodzaj", wxLIST_FORMAT_LEFT, Scaled(150));
    list_->InsertColumn(2, "Nazwa", wxLIST_FORMAT_LEFT, Scaled(400));
    // The same guard as on the pupils page: no echo during Update and no reselecting the model's
    // current row.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        if (!updating_ && e.GetIndex() != model_.AssessmentRow())
            model_.SelectAssessmentRow(static_cast<int>(e.GetIndex()));
    });
    wxPanel* buttons = ButtonPanel(page);
    AddBitmapButton(buttons, 14, "bmp_wiz_oceny_nowa", 12, 24,
                    "Dodaje nową ocenę do listy dla aktualnego ucznia (rodzaj oceny wybrany przy jej "
                    "tworzeniu można później w każdej chwili zmienić)");
    AddBitmapButton(buttons, 15, "bmp_wiz_oceny_powiel", 12, 64,
                    "Kopiuje informację (oprócz jej numeru, rodzaju i nazwy) z aktualnie "
                    "zaznaczonej oceny do nowo tworzonej.\nFunkcję wykorzystuje się przy "
                    "tworzeniu kolejnej oceny dla tego samego ucznia\n(wtedy wystarczy "
                    "wprowadzić jedynie małe poprawki by była już gotowa)");
    // currentOnly_ gathers the edit, clear and delete buttons and the copy button, so Update can
    // enable them together. Buttons 14, 15 and 20 are not in it and are never disabled here.
    currentOnly_.push_back(AddBitmapButton(buttons, 16, "bmp_wiz_oceny_edyt", 12, 104,
                                           "Pojawia się okno edycji oceny, z którego można "
                                           "przejść do podglądu drukowania"));
    currentOnly_.push_back(AddBitmapButton(buttons, 17, "bmp_wiz_oceny_wyczysc", 12, 144,
                                           "Usuwa wszystkie dane oceny oprócz jej numeru, "
                                           "nazwy i rodzaju"));
    currentOnly_.push_back(
        AddBitmapButton(buttons, 18, "bmp_wiz_oceny_usun", 12, 184, "Usuwa całą ocenę z listy"));
    auto* whole = new wxButton(buttons, 20, U("Nowa ocena\ndla całej klasy"), ScaledPoint(12, 224),
                               ScaledSize(140, 40));
    whole->SetToolTip(U("Dodaje ocenę o tym samym rodzaju i nazwie każdemu uczniowi klasy, "
                        "na przykład ocenę roczną zaczętą od oceny śródrocznej"));
    auto* copy = new wxButton(buttons, 23, U("Kopiuj od ucznia…"), ScaledPoint(12, 274),
                              ScaledSize(140, 25));
    copy->SetToolTip(U("Zastępuje treść aktualnej oceny treścią oceny innego ucznia; numer, "
                       "rodzaj i nazwa zostają, a zdania same dopasują się do płci ucznia"));
    currentOnly_.push_back(copy);
}

void AssessmentsPageView::Update() {
    updating_ = true;
    std::vector<std::vector<wxString>> rows;
    // Each row holds number, kind and name in AssessmentRows order, so list index and model row
    // agree.
    for (const Ocena* a : model_.AssessmentRows()) rows.push_back({a->Number(), a->Kind(), a->Name()});
    FillList(list_, rows, model_.AssessmentRow());
    // Every button in currentOnly_ follows AssessmentFieldsEnabled at each Update.
    for (wxWindow* b : currentOnly_) b->Enable(model_.AssessmentFieldsEnabled());
    updating_ = false;
}

}  // namespace kw
