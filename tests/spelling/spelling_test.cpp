// Every word a teacher reads, checked with hunspell and its Polish dictionary (Debian's hunspell
// and hunspell-pl, which scripts/setup installs):
// - every phrase of every catalogue in its four forms (boy and girl, the letter's second person
//   and the third person of the other documents) through Token::Plain, and texts composed from
//   many random ticks in the four forms;
// - the texts of the program's sources, which hold every text it shows or prints (messages,
//   captions, tool tips, form labels, composer prefixes), its help pages and its example class.
// And the typography of what the windows show.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <wx/dir.h>
#include <wx/filename.h>

#include "base/utf8.h"
#include "controls/token.h"
#include "support/core_fixture.h"
#include "support/source_literals.h"
#include "support/test_support.h"

namespace {

using kw::U;

// Words the dictionary lacks that the program writes on purpose.
const char* const kAccepted[] = {
    "Kwerlo", "kwerlo",                            // the program's name
    "Times", "roman", "CE", "Liberation", "Serif",  // the faces of the printed pages
    "Arial", "Narrow", "Sans",
    "Lp",                                          // "Lp.", a column of the grade sheet
    "przyr", "tech",                               // the tabs "Społ-przyr" and "Art-tech"
    "obow", "dod", "indyw", "edu", "urodzon",      // abbreviated rows of the calibration table
    "promocj",                                     // printed beside its ending: "promocj" "ę"
    "kwer", "kal", "PDF", "pdf", "CSV", "csv",     // file types in the file dialogs
    "XDG",                                         // XDG_STATE_HOME, an environment variable
    "cairo",                                       // the drawing library, named with its error
};

// The folders of the program's sources: everything a teacher's program is built from. The
// command-line tool (cli/) speaks English to scripts; its Polish messages come from these.
const char* const kSourceFolders[] = {"base", "app", "ui", "klasa", "controls", "oc", "print",
                                      "wizard", "resources"};
// Files without a text for the teacher: the toolkit's style sheet, the locale's environment, and
// the English usage of the command line ("kwerlo --help", like kwerlo-cli).
const char* const kNoTexts[] = {"ui/compact_style.cpp", "ui/locale_setup.cpp",
                                "app/command_line.cpp",
                                // why a list is damaged, in kwerlo-cli's English
                                "klasa/list_check.cpp"};
// Calls whose literals are for developers, the terminal or the system, never shown in a window:
// internal checks (a teacher sees only that an internal error happened), exceptions of faults,
// lines written to stderr, the toolkit's signal names and file modes.
const char* const kDeveloperCalls[] = {"KW_ASSERT", "KW_ASSERT_MSG", "KW_FAIL", "NotApplicable",
                                       "static_assert", "logic_error", "runtime_error", "fputs",
                                       "fprintf", "g_signal_connect", "fopen"};
// Other literals that are not for the teacher, each with its reason.
const struct {
    const char* file;
    const char* text;
} kNotTexts[] = {
    {"klasa/class_file.h", "Kwerlo klasy 1,2,3 VXQ ver. "},      // the class file's header
    {"klasa/klasa.cpp", "Klasa::Ok() = false -> wrong read !"},  // an internal check's text
    {"controls/registry.cpp", "reused ctr_id: %d"},  // a programming fault caught at start
    {"controls/composer.cpp", "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"},  // a set of letters
    {"ui/layout.cpp", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},  // to measure
    {"base/error_report.cpp", "unknown"},  // the name of a signal the program never handles
    {"print/page_output.cpp", "cannot write the file"},  // for kwerlo-cli's stderr
    {"print/pango_metrics.cpp", "no font installed for"},  // for kwerlo-cli's stderr
    {"wizard/wizard_frame.cpp", "sh"},  // the shell that runs the uninstall script
    {"ui/display_loss.cpp", "XSetIOErrorHandler"},  // a function of Xlib, looked up by name
    {"ui/display_loss.cpp", "kwerlo: the connection to the display was lost\n"},  // stderr
    {"klasa/pupil_table.cpp", "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż"},  // the Polish alphabet
    {"klasa/pupil_table.cpp", "ĄĆĘŁŃÓŚŹŻ"},  // sets of letters
    {"klasa/pupil_table.cpp", "ąćęłńóśźż"},
};
// Files whose literals are printed on the official forms, whose labels stay as the forms have
// them (the typography check does not apply; the spelling check does).
const char* const kFormLabels[] = {"print/certificate_layout.cpp", "print/grade_sheet_layout.cpp",
                                   "print/letter_report_layout.cpp", "print/document_data.cpp"};

template <size_t N>
bool In(const char* const (&list)[N], const std::string& s) {
    for (const char* item : list)
        if (s == item) return true;
    return false;
}

bool PolishLetter(wxUniChar c) {
    static const wxString polish = U("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || polish.find(c) != wxString::npos;
}

// A file name, path, option, format, resource, signal or environment name: one token without a
// space, all ASCII, with a character no word has, or all capitals ("SIGTERM", "LC_ALL").
bool IsName(const std::string& s) {
    for (unsigned char c : s)
        if (c == ' ' || c == '\n' || c >= 0x80) return false;
    bool upper = true, letters = false;
    for (unsigned char c : s) {
        if (c == '_' || c == '-' || c == '.' || c == '/' || c == '%' || c == '=' || c == '*' ||
            c == '#')
            return true;
        if (std::isalpha(c)) {
            letters = true;
            upper = upper && std::isupper(c);
        }
    }
    return letters && upper && s.size() > 2;
}

// A text of the phrase language that renders without a syntax error (which would stay with
// the processor for the rest of the run): its marks close, hold no other mark, a point mark holds
// numbers and a gender alternative its comma.
bool IsPhraseText(const wxString& t) {
    if (t.find_first_of("[{<") == wxString::npos) return false;
    for (size_t i = 0; i < t.length(); ++i) {
        const wxUniChar c = t[i];
        if (c != '[' && c != '{' && c != '<') continue;
        const wxUniChar close = c == '[' ? ']' : c == '{' ? '}' : '>';
        const size_t end = t.find(close, i);
        if (end == wxString::npos) return false;
        const wxString inside = t.substr(i + 1, end - i - 1);
        if (inside.find_first_of("[]{}<>") != wxString::npos) return false;
        if (c == '<' && inside.find(',') == wxString::npos) return false;
        if (c == '[' && (inside.find_first_not_of("0123456789-, ") != wxString::npos ||
                         inside.find_first_of("0123456789") == wxString::npos))
            return false;
        i = end;
    }
    return true;
}

// Words of a text with where each was first met.
class Words {
public:
    void Add(const wxString& text, const std::string& origin) {
        wxString word;
        for (size_t i = 0; i <= text.length(); ++i) {
            if (i < text.length() && text[i] == '%' && word.empty()) {
                // A conversion of a format ("%d", "%lld", "%zu") is no word.
                size_t j = i + 1;
                while (j < text.length() && wxString("-+ #0123456789.hljzt").find(text[j]) !=
                                                wxString::npos)
                    ++j;
                if (j < text.length() && wxString("diouxXfgeEscp").find(text[j]) != wxString::npos) {
                    i = j;
                    continue;
                }
            }
            if (i < text.length() && PolishLetter(text[i])) {
                word += text[i];
                continue;
            }
            if (!word.empty()) first_.emplace(kw::Utf8Bytes(word), origin);
            word.clear();
        }
    }
    const std::map<std::string, std::string>& All() const { return first_; }

private:
    std::map<std::string, std::string> first_;
};

// The words hunspell's Polish dictionary rejects, less the accepted ones; an empty problem when
// hunspell ran and knew a misspelling planted among them.
std::set<std::string> Rejected(const Words& words, std::string& problem) {
    static const char kPlanted[] = "infomację";
    kwtest::TempDir dir;
    std::string list = std::string(kPlanted) + "\n";
    for (const auto& w : words.All()) list += w.first + "\n";
    kwtest::WriteBytes(dir.File("words.txt"), list);
    const std::string command =
        "hunspell -d pl_PL -i utf-8 -l < '" + dir.File("words.txt") + "' 2>&1";
    std::set<std::string> rejected;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        problem = "hunspell could not be started";
        return rejected;
    }
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        output += line + "\n";
        rejected.insert(line);
    }
    const int status = pclose(pipe);
    if (status != 0 || !rejected.count(kPlanted)) {
        problem = "hunspell with the Polish dictionary did not run (scripts/setup installs "
                  "hunspell and hunspell-pl): " + output;
        return {};
    }
    rejected.erase(kPlanted);
    for (const char* a : kAccepted) rejected.erase(a);
    return rejected;
}

std::string Report(const Words& words, const std::set<std::string>& rejected) {
    std::string out;
    for (const std::string& w : rejected) out += "  " + w + "  (" + words.All().at(w) + ")\n";
    return out;
}

struct Form {
    bool boy;
    int kind;  // 2 the letter (second person), 0 the certificate (third)
    const char* name;
};
const Form kForms[] = {{true, 0, "boy"}, {false, 0, "girl"}, {true, 2, "boy, letter"},
                       {false, 2, "girl, letter"}};

// The forms of a text: the four renderings of a phrase text, or the text itself.
std::vector<std::pair<wxString, std::string>> Renderings(const wxString& text) {
    if (!IsPhraseText(text)) return {{text, ""}};
    std::vector<std::pair<wxString, std::string>> out;
    for (const Form& f : kForms) {
        kw::TokenContext c;
        c.grade = 1;
        c.male = f.boy;
        c.kind = f.kind;
        kw::TheToken().SetContextSource([c] { return c; });
        out.push_back({kw::TheToken().Plain(text), std::string(", ") + f.name});
    }
    kw::TheToken().SetContextSource({});
    return out;
}

std::vector<std::string> SourceFiles() {
    std::vector<std::string> files;
    for (const char* folder : kSourceFolders) {
        wxArrayString found;
        wxDir::GetAllFiles(wxString(KWERLO_SOURCE_DIR) + "/" + folder, &found);
        for (const wxString& f : found) {
            if (!f.EndsWith(".cpp") && !f.EndsWith(".h")) continue;
            std::string relative = f.utf8_string().substr(std::string(KWERLO_SOURCE_DIR).size() + 1);
            if (!In(kNoTexts, relative)) files.push_back(relative);
        }
    }
    return files;
}

struct Text {
    std::string file;
    int line;
    wxString text;
};

// The literals of the program's sources that are texts for the teacher.
std::vector<Text> SourceTexts() {
    std::vector<Text> out;
    for (const std::string& file : SourceFiles()) {
        const std::string source = kwtest::ReadBytes(std::string(KWERLO_SOURCE_DIR) + "/" + file);
        for (const kwtest::SourceLiteral& l : kwtest::SourceLiterals(source)) {
            bool listed = false;
            for (const auto& n : kNotTexts) listed = listed || (file == n.file && l.text == n.text);
            if (listed || In(kDeveloperCalls, l.caller) || IsName(l.text)) continue;
            out.push_back({file, l.line, U(l.text)});
        }
    }
    return out;
}

// The text of an HTML page: tags, the style sheet and the entities left out.
wxString PageText(const std::string& html) {
    std::string text, body = html;
    const size_t styleStart = body.find("<style");
    if (styleStart != std::string::npos) body.erase(styleStart, body.find("</style>") + 8 - styleStart);
    bool tag = false, entity = false;
    for (char c : body) {
        if (c == '<') tag = true;
        else if (c == '>') { tag = false; text += ' '; }
        else if (!tag && c == '&') entity = true;
        else if (entity && c == ';') { entity = false; text += ' '; }
        else if (!tag && !entity) text += c;
    }
    return U(text);
}

TEST(Spelling, SourceLiteralsAreReadAsTheCompilerJoinsThem) {
    const auto literals = kwtest::SourceLiterals(
        "#include \"not/a/text.h\"\n"
        "// \"nor this\"\n"
        "/* \"nor\n this\" */ char c = '\"';\n"
        "Show(U(\"Jest \"\n   \"dobrze\\n\"), kw::Caption(\"Tytu\\\"ł\"));\n"
        "KW_ASSERT_MSG(x, \"oc\", \"a check\"); auto r = R\"x(raw \"text\")x\";\n");
    ASSERT_EQ(literals.size(), 5u);
    EXPECT_EQ(literals[0].text, "Jest dobrze\n");
    EXPECT_EQ(literals[0].line, 5);
    EXPECT_EQ(literals[0].caller, "U");
    EXPECT_EQ(literals[1].text, "Tytu\"ł");
    EXPECT_EQ(literals[1].caller, "Caption");
    EXPECT_EQ(literals[2].caller, "KW_ASSERT_MSG");
    EXPECT_EQ(literals[3].text, "a check");
    EXPECT_EQ(literals[4].text, "raw \"text\"");
    EXPECT_EQ(literals[4].line, 7);
}

// (b): the texts of the sources, the help pages and the example class.
TEST(Spelling, EveryTextOfTheProgramIsPolish) {
    Words words;
    size_t texts = 0;
    for (const Text& t : SourceTexts()) {
        for (const auto& [text, form] : Renderings(t.text))
            words.Add(text, t.file + ":" + std::to_string(t.line) + form);
        ++texts;
    }
    EXPECT_GT(texts, 1000u) << "the sources were not read";

    wxArrayString pages;
    wxDir::GetAllFiles(wxString(KWERLO_SOURCE_DIR) + "/resources/help", &pages, "*.htm");
    ASSERT_FALSE(pages.empty());
    for (const wxString& page : pages)
        words.Add(PageText(kwtest::ReadBytes(page.utf8_string())),
                  wxFileName(page).GetFullName().utf8_string());

    // Every text of the example class, wherever it stands in the JSON.
    const std::string example = std::string(KWERLO_SOURCE_DIR) + "/resources/example/example_class.json";
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_string()) words.Add(U(j.get<std::string>()), "example_class.json");
        else if (j.is_structured())
            for (const auto& item : j) walk(item);
    };
    walk(nlohmann::json::parse(kwtest::ReadBytes(example)));
    ASSERT_FALSE(kw::TheToken().Failed()) << "a text taken for a phrase had a syntax error";

    std::string problem;
    const std::set<std::string> rejected = Rejected(words, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(rejected.empty()) << "Words the Polish dictionary does not know:\n"
                                  << Report(words, rejected);
}

// What the windows show: no space before "?", ":" or "!", no double space, no space inside
// parentheses. (Composed texts get this from the composer's spacing.)
TEST(Spelling, ScreenTextsFollowPolishTypography) {
    const char* const kFaults[] = {" ?", " :", " !", "  ", "( ", " )"};
    std::string found;
    for (const Text& t : SourceTexts()) {
        if (In(kFormLabels, t.file)) continue;
        if (t.text.find_first_not_of(" ") == wxString::npos) continue;  // a separator
        // Spaces that end a line or a piece to be continued are no gap between words.
        wxString text = t.text;
        text.Replace(" \n", "\n");
        text.Trim(true);
        for (const char* fault : kFaults)
            if (text.Contains(fault))
                found += t.file + ":" + std::to_string(t.line) + " \"" + fault + "\" in \"" +
                         t.text.utf8_string() + "\"\n";
    }
    EXPECT_TRUE(found.empty()) << found;
}

// (a): every phrase in its four forms, and texts composed from random ticks in the four forms.
class CatalogueSpelling : public kwtest::CoreTest {};

TEST_F(CatalogueSpelling, EveryPhraseAndComposedTextInItsFourForms) {
    struct Phrase {
        wxString text;
        std::string origin;
    };
    std::vector<Phrase> phrases;
    for (kw::CtrBase* c : core->Registry().Walk(editor().Panel())) {
        const std::string id = "control " + std::to_string(c->Id());
        auto add = [&](const wxString& p, int option) {
            phrases.push_back({p, id + " option " + std::to_string(option)});
        };
        if (auto* radio = dynamic_cast<kw::CtrRadioGroup*>(c))
            for (int i = 0; i < radio->Count(); ++i) add(radio->Phrase(i), i);
        if (auto* group = dynamic_cast<kw::CtrCheckGroup*>(c))
            for (int i = 0; i < group->Count(); ++i) add(group->Phrase(i), i);
        if (auto* choice = dynamic_cast<kw::CtrChoice*>(c))
            for (int i = 0; i < choice->Count(); ++i) add(choice->Phrase(i), i);
        if (auto* check = dynamic_cast<kw::CtrCheck*>(c)) add(check->Phrase(), 0);
    }
    ASSERT_GT(phrases.size(), 400u);

    Words words;
    std::mt19937 rng(20);
    for (const Form& f : kForms) {
        SetContext(1, f.boy, f.kind);
        for (const Phrase& p : phrases) words.Add(kw::TheToken().Plain(p.text), p.origin + ", " + f.name);
        for (int round = 0; round < 30; ++round) {
            for (kw::CtrBase* c : core->Registry().Walk(editor().Panel())) {
                if (auto* radio = dynamic_cast<kw::CtrRadioGroup*>(c))
                    radio->Select(static_cast<int>(rng() % (radio->Count() + 1)) - 1);
                else if (auto* group = dynamic_cast<kw::CtrCheckGroup*>(c))
                    group->SetBits(static_cast<int32_t>(rng() & ((1u << group->Count()) - 1)));
                else if (auto* choice = dynamic_cast<kw::CtrChoice*>(c))
                    choice->Select(static_cast<int>(rng() % (choice->Count() + 1)) - 1);
                else if (auto* check = dynamic_cast<kw::CtrCheck*>(c))
                    check->SetOn(rng() % 2 == 0);
            }
            const std::string origin = std::string("composed, ") + f.name;
            words.Add(behaviour().BehaviourPrintText(), origin + ", behaviour");
            words.Add(editor().Education().EducationPrintText(), origin + ", education");
        }
    }
    ASSERT_FALSE(kw::TheToken().Failed()) << "a phrase has a syntax error";

    std::string problem;
    const std::set<std::string> rejected = Rejected(words, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(rejected.empty()) << "Words the Polish dictionary does not know:\n"
                                  << Report(words, rejected);
}

}  // namespace
