// The calibration window without its window: the grid's texts, Commit, and the read and save
// commands with their dialogs, warnings and titles.

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "print/calibration_editor.h"
#include "support/scripted_preview_dialogs.h"
#include "support/test_support.h"

namespace {

using kw::U;

class CalibrationEditorTest : public ::testing::Test {
protected:
    // Each test starts from the table DefaultCalibration(false) gives, which the comments below
    // call table B, so cells such as (3, 1) begin at its default numbers.
    void SetUp() override { editor.Open(kw::DefaultCalibration(false)); }
    // Builds a path inside the temporary folder and converts it from UTF-8, so names with Polish
    // letters such as "szkoła.kal" reach the dialogs intact.
    wxString File(const std::string& name) { return wxString::FromUTF8(dir.File(name)); }

    kwtest::TempDir dir;
    kwtest::ScriptedMessages messages;
    kwtest::ScriptedPreviewDialogs dialogs;
    kw::CalibrationEditor editor;
};

// Row 0 holds the column headers and row r shows entries[r - 1], so row 3 is entries[2] and row 58
// is entries[57].
TEST_F(CalibrationEditorTest, TheGridShowsNamesAndWholeMillimetres) {
    EXPECT_EQ(editor.Title(), U("Kalibracja - Domyślne"));
    EXPECT_EQ(editor.Cell(0, 0), U("Fraza"));
    EXPECT_EQ(editor.Cell(0, 1), U("Współrzędna pozioma"));
    EXPECT_EQ(editor.Cell(0, 2), U("Współrzędna pionowa"));
    EXPECT_EQ(editor.Cell(1, 0), U("przesunięcie 1. strony"));
    // Entry 2 of table B: 40500 µm shows as 40, and is 40000 after the first Commit.
    EXPECT_EQ(editor.Cell(3, 0), U("imię i nazwisko"));
    EXPECT_EQ(editor.Cell(3, 1), "40");
    EXPECT_EQ(editor.Cell(3, 2), "96");
    EXPECT_EQ(editor.Cell(58, 0), U("imię i nazwisko wychowawcy"));
    editor.Commit();
    EXPECT_EQ(editor.Table().entries[2].x, 40000);
    EXPECT_EQ(editor.Table().entries[2].y, 96000);
}

// Commit reads only the number columns of data rows. "-3" gives -3000, "12abc" stops at the
// letters and gives 12000, and "abc" has no leading number, so it gives 0. The header row and the
// name column are never written back.
TEST_F(CalibrationEditorTest, CommitTakesTheLeadingNumberOfEachEditedCell) {
    editor.SetCell(1, 1, "-3");
    editor.SetCell(1, 2, "12abc");
    editor.SetCell(2, 1, "abc");
    editor.SetCell(0, 1, "77");  // a header
    editor.SetCell(5, 0, "nowa nazwa");  // a name
    editor.Commit();
    EXPECT_EQ(editor.Table().entries[0].x, -3000);
    EXPECT_EQ(editor.Table().entries[0].y, 12000);
    EXPECT_EQ(editor.Table().entries[1].x, 0);
    EXPECT_EQ(editor.Cell(0, 1), U("Współrzędna pozioma"));
    EXPECT_EQ(editor.Table().entries[4].name, U("miejsce urodzenia"));
    EXPECT_EQ(editor.Cell(2, 1), "abc") << "the grid keeps what was typed";
}

// Save opens its dialog in the given folder and suggests the table's name plus ".kal". After
// writing, the table takes the chosen file's base name.
TEST_F(CalibrationEditorTest, SavingAndReadingBackKeepsTheGridsNumbers) {
    editor.SetCell(3, 1, "41");
    editor.SetCell(2, 2, "-5");
    dialogs.savePaths = {File("szkoła.kal")};
    ASSERT_TRUE(editor.Save(dialogs, "/start"));
    EXPECT_EQ(dialogs.folders, std::vector<wxString>{"/start"});
    EXPECT_EQ(dialogs.suggestedNames, std::vector<wxString>{U("Domyślne.kal")});
    EXPECT_EQ(editor.Table().name, U("szkoła"));
    // A whole file is 464 bytes. The unreadable-file test relies on this by writing one byte
    // fewer.
    EXPECT_EQ(kwtest::ReadBytes(dir.File("szkoła.kal")).size(), 464u);

    kw::CalibrationEditor other;
    other.Open(kw::DefaultCalibration(true));
    dialogs.readPaths = {File("szkoła.kal")};
    // With the third argument true, the file's numbers replace the grid's. The title shows the
    // file's name, but Table().name and the names in column 0 stay those of table A.
    ASSERT_TRUE(other.Read(dialogs, "/start", true));
    EXPECT_EQ(other.Title(), U("Kalibracja - szkoła"));
    EXPECT_EQ(other.Table().name, U("Domyślne"));
    EXPECT_EQ(other.Cell(3, 1), "41");
    EXPECT_EQ(other.Cell(2, 2), "-5");
    // Table B's numbers under the names of table A, the class's now.
    EXPECT_EQ(other.Cell(4, 0), U("(urodzon) y/a"));
    EXPECT_EQ(other.Cell(4, 1), "43");
    EXPECT_TRUE(messages.shown.empty());
}

// Both files are written directly, bypassing the editor, so the only difference between them is
// the length of the name.
TEST_F(CalibrationEditorTest, ANameOfMoreThan30CharactersIsRefusedAndTheDialogShownAgain) {
    const std::string name30(30, 'n'), name31(31, 'n');
    kw::CalibrationTable saved = kw::DefaultCalibration(false);
    saved.entries[2].x = 12000;
    ASSERT_TRUE(kw::WriteCalibrationFile(File(name30 + ".kal"), saved));
    ASSERT_TRUE(kw::WriteCalibrationFile(File(name31 + ".kal"), saved));

    // The scripted dialog hands out one path per showing. The first, with 31 characters, is
    // refused with a warning, and the dialog is shown again to take the 30-character one.
    dialogs.readPaths = {File(name31 + ".kal"), File(name30 + ".kal")};
    ASSERT_TRUE(editor.Read(dialogs, "/start", false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U("Nazwa pliku jest za długa - maksimum 30 znaków.\nNależy zmienić nazwę na krótszą."));
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    EXPECT_EQ(editor.Title(), U("Kalibracja - ") + wxString(name30));
    EXPECT_EQ(editor.Cell(3, 1), "12");

    messages.shown.clear();
    dialogs.savePaths = {File(name31 + ".kal"), File("krótka.kal")};
    ASSERT_TRUE(editor.Save(dialogs, "/start"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, U("Nazwa pliku jest za długa - maksimum 30 znaków"));
    EXPECT_EQ(messages.shown[0].caption, U("Ostrzeżenie"));
    // When the dialog is shown again after a refusal, it suggests the refused name rather than the
    // table's.
    EXPECT_EQ(dialogs.suggestedNames.back(), wxString(name31) + ".kal");
    EXPECT_EQ(editor.Table().name, U("krótka"));
}

TEST_F(CalibrationEditorTest, AnUnreadableFileIsToldAndTheGridStays) {
    // 463 zero bytes is one byte short of a whole file, so the read stops partway.
    kwtest::WriteBytes(dir.File("krótki.kal"), std::string(463, '\0'));
    editor.SetCell(3, 1, "55");
    const struct {
        const char* file;
        const char* title;  // after the failed read
    } cases[] = {
        {"krótki.kal", " y - 57 - 3 - 1"},  // where reading stopped
        {"brak.kal", " y - 57 - 3 - 1"},    // cannot be opened: the title stays
    };
    // Both failures give the same single message. Afterwards the typed "55" is still in the grid,
    // and entries[2].x is still 40500: the failed Read neither committed the grid nor loaded
    // anything into the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        messages.shown.clear();
        dialogs.readPaths = {File(c.file)};
        EXPECT_FALSE(editor.Read(dialogs, "/start", false));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, U("Nastąpił błąd odczytu ustawień wydruku"));
        EXPECT_EQ(editor.Title(), U(c.title));
        EXPECT_EQ(editor.Cell(3, 1), "55");
        EXPECT_EQ(editor.Table().entries[2].x, 40500);
    }
}

TEST_F(CalibrationEditorTest, CancellingDoesNothingAndANameWithoutExtensionGetsKal) {
    // No paths are scripted, so both dialogs act as cancelled. Both calls return false and no file
    // is created.
    EXPECT_FALSE(editor.Read(dialogs, "/start", false));
    EXPECT_FALSE(editor.Save(dialogs, "/start"));
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_EQ(editor.Title(), U("Kalibracja - Domyślne"));

    // A name without an extension is saved as "ustawienia.kal".
    dialogs.savePaths = {File("ustawienia")};
    ASSERT_TRUE(editor.Save(dialogs, "/start"));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ustawienia.kal"});

    // A file that cannot be written: the program's message, nothing left.
    dialogs.savePaths = {File("brak/x.kal")};
    // The folder "brak" does not exist, so the write fails. The error message is followed by a
    // line naming that cause.
    EXPECT_FALSE(editor.Save(dialogs, "/start"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U("Nastąpił błąd zapisu ustawień wydruku\nTaki folder nie istnieje."));
}

// The grid takes no number a form cannot have: the cell keeps its number, and the words are
// those of a refused file.
TEST_F(CalibrationEditorTest, TheGridRefusesNumbersOffTheSheet) {
    // The limits are 0 to 210 mm across and 0 to 297 mm down, while row 1 (the page offset) allows
    // up to 50 mm either way. "99999999999" is reported as 2147483, the same figure as the first
    // case. The boundary values -50 on row 2 and 297 on row 58 are accepted.
    const struct {
        int row, column;
        const char* typed;
        const char* said;  // empty: taken
    } cases[] = {
        {3, 1, "2147483", "Wiersz 3 („imię i nazwisko”): współrzędna pozioma 2147483 mm leży poza "
                          "arkuszem (od 0 do 210 mm)."},
        {3, 1, "99999999999", "Wiersz 3 („imię i nazwisko”): współrzędna pozioma 2147483 mm leży "
                              "poza arkuszem (od 0 do 210 mm)."},
        {58, 2, "-100", "Wiersz 58 („imię i nazwisko wychowawcy”): współrzędna pionowa -100 mm "
                        "leży poza arkuszem (od 0 do 297 mm)."},
        {58, 2, "298", "Wiersz 58 („imię i nazwisko wychowawcy”): współrzędna pionowa 298 mm leży "
                       "poza arkuszem (od 0 do 297 mm)."},
        {1, 1, "51", "Wiersz 1 („przesunięcie 1. strony”): przesunięcie w poziomie 51 mm jest "
                     "większe niż 50 mm w jedną lub drugą stronę."},
        {2, 2, "-50", ""},
        {58, 2, "297", ""},
        {3, 1, "abc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const wxString before = editor.Cell(c.row, c.column);
        const wxString said = editor.SetCell(c.row, c.column, c.typed);
        EXPECT_EQ(said, U(c.said));
        // A refused value leaves the earlier text in the cell; an accepted one, even "abc", is
        // stored exactly as typed.
        EXPECT_EQ(editor.Cell(c.row, c.column), c.said[0] ? before : wxString(c.typed));
    }
    editor.Commit();
    // After Commit the whole table passes CalibrationTableProblem. The accepted boundary values
    // end up stored as micrometres, -50000 and 297000.
    EXPECT_EQ(kw::CalibrationTableProblem(editor.Table()), U(""));
    EXPECT_EQ(editor.Table().entries[1].y, -50000);
    EXPECT_EQ(editor.Table().entries[57].y, 297000);
}

}  // namespace
