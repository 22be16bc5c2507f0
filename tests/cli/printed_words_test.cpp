// Words as they stand on the printed pages, read back from kwerlo-cli's PDF: the texts joined in
// the letter and the periodic report, the grade sheet's promotion by the pupil's sex, and the
// example class that the program opens on its first start.

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include <nlohmann/json.hpp>

#include "support/cli_runner.h"
#include "support/pdf_words.h"

namespace {

using kwtest::Quote;
using kwtest::RunCli;

class PrintedWords : public ::testing::Test {
protected:
    void Build(const std::string& json) {
        kwtest::WriteBytes(dir.File("class.json"), json);
        ASSERT_EQ(RunCli("build " + Quote(dir.File("class.json")) + " " + Quote(cls), dir).exit, 0);
    }
    std::vector<kwtest::PdfWord> Pdf(const std::string& options) {
        const std::string out = dir.File("out.pdf");
        const kwtest::CliResult r = RunCli("pdf " + Quote(cls) + " " + Quote(out) + " " + options, dir);
        EXPECT_EQ(r.exit, 0) << r.err;
        return kwtest::PdfWords(out);
    }
    static std::string Page(const std::vector<kwtest::PdfWord>& words, int page) {
        std::string text;
        for (const auto& w : words)
            if (w.page == page) text += w.text + " ";
        return text;
    }

    kwtest::TempDir dir;
    const std::string cls = dir.File("klasa.kwer");
};

// A girl with a letter and a periodic report. In each, one text is typed in the manual mode
// without a paragraph mark, and the special achievements follow the education text.
const char kJoinedTexts[] = R"({"class":{"num":[[101,0,15],[102,0,1]],
  "txt":[[118,0,"a"],[119,0,"Anna Nowak"]]},
 "pupils":[{"num":[[210,0,0],[211,0,0]],
   "txt":[[201,0,"1"],[202,0,"Kowalska"],[203,0,"Zofia"],[214,0,"Droga Zosiu"]],
   "assessments":[
    {"state":[],"num":[[305,0,2],[11100,0,2],[12001,0,1]],
     "txt":[[301,0,"1"],[302,0,"List do ucznia"],[303,0,"List"],[304,0,"1"],[306,0,"List"],
            [12006,0,"Czytasz płynnie."],[22001,0,"Gratuluję Ci udziału w konkursie."]]},
    {"state":[],"num":[[305,0,1],[11001,0,1],[20105,0,0]],
     "txt":[[301,0,"2"],[302,0,"Ocena okresowa + wykres"],[303,0,"Półrocze"],[304,0,"2"],
            [306,0,"Półrocze"],[11006,0,"Jest pracowita."],
            [22001,0,"Laureatka konkursu recytatorskiego."]]}]}]})";

TEST_F(PrintedWords, TheTextsOfALetterAndAReportStandApart) {
    Build(kJoinedTexts);
    const struct {
        int assessment;
        std::vector<std::string> words;  // in this order, each a word of its own
    } cases[] = {
        // Behaviour composed with its paragraph mark, the manual education text without one.
        {0, {"Droga", "Zosiu", "Jesteś", "pracowita.", "Czytasz", "płynnie.", "Gratuluję", "Ci"}},
        // The manual behaviour text, the education text composed: "w grach zespołowych."
        {1, {"Jest", "pracowita.", "Chętnie", "zespołowych.", "Laureatka", "konkursu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assessment);
        const auto words = Pdf("--assessment " + std::to_string(c.assessment));
        const std::string page = " " + Page(words, 1);
        size_t at = 0;
        for (const std::string& w : c.words) {
            const size_t found = page.find(" " + w + " ", at);
            ASSERT_NE(found, std::string::npos) << w << " in" << page;
            at = found;
        }
        // No sentence glued to the next: "płynnie.Gratuluję".
        EXPECT_FALSE(std::regex_search(page, std::regex("[a-ząęółśżźćń]\\.[A-ZŁŚŻ]"))) << page;
    }
}

// Four pupils: a boy and a girl, each promoted and not.
const char kPromotions[] = R"({"class":{"num":[[101,0,15],[102,0,1]],"txt":[[118,0,"a"]]},
 "pupils":[
  {"num":[[210,0,1],[211,0,0]],"txt":[[201,0,"1"],[202,0,"Nowak"],[203,0,"Adam"]],
   "assessments":[{"state":[],"num":[[305,0,0]],"txt":[[301,0,"1"],[304,0,"1"]]}]},
  {"num":[[210,0,0],[211,0,0]],"txt":[[201,0,"2"],[202,0,"Lis"],[203,0,"Ewa"]],
   "assessments":[{"state":[],"num":[[305,0,0]],"txt":[[301,0,"1"],[304,0,"1"]]}]},
  {"num":[[210,0,1],[211,0,1]],"txt":[[201,0,"3"],[202,0,"Wróbel"],[203,0,"Piotr"]],
   "assessments":[{"state":[],"num":[[305,0,0]],"txt":[[301,0,"1"],[304,0,"1"]]}]},
  {"num":[[210,0,0],[211,0,1]],"txt":[[201,0,"4"],[202,0,"Żurawska"],[203,0,"Zofia"]],
   "assessments":[{"state":[],"num":[[305,0,0]],"txt":[[301,0,"1"],[304,0,"1"]]}]}]})";

TEST_F(PrintedWords, TheGradeSheetsPromotionFollowsThePupilsSex) {
    Build(kPromotions);
    const auto words = Pdf("--all --document 3");
    const char* const expected[] = {"-promowany", "-promowana", "-niepromowany", "-niepromowana"};
    for (int page = 1; page <= 4; ++page) {
        const char* word = expected[page - 1];
        EXPECT_EQ(kwtest::CountWords(words, page, word), 1) << word << " on page " << page;
        for (const char* other : expected)
            if (other != word) {
                EXPECT_EQ(kwtest::CountWords(words, page, other), 0) << page;
            }
    }
}

// The example class is of the school year of the build, with its dates inside that year, and its
// fields are filled as a teacher fills them.
TEST(ExampleClass, IsOfThisSchoolYearAndReadsAsATeacherFillsIt) {
    kwtest::TempDir dir;
    const kwtest::CliResult r = RunCli("dump " + Quote(KWERLO_EXAMPLE), dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    auto num = [&](int key) {
        for (const auto& rec : j["class"]["num"])
            if (rec[0] == key && rec[1] == 0) return rec[2].get<int>();
        return -1;
    };
    auto txt = [&](int key) {
        for (const auto& rec : j["class"]["txt"])
            if (rec[0] == key && rec[1] == 0) return rec[2].get<std::string>();
        return std::string();
    };
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const int schoolYear = today.tm_year + 1900 - (today.tm_mon + 1 < 9 ? 1 : 0);
    EXPECT_EQ(num(101), schoolYear - 2010) << "the school year's entry";
    // The council's, the certificate's and the sheet's dates: June of the school year's end.
    for (int key : {112, 116, 122}) EXPECT_EQ(num(key), schoolYear + 1 - 2010) << key;
    for (int key : {111, 115, 121}) EXPECT_EQ(num(key), 5) << key;
    // The certificate prints "w" before the town: "w Krakowie".
    EXPECT_EQ(txt(108), "Krakowie");
    // Every pupil of the second grade was born seven or eight years before the school year.
    for (const auto& pupil : j["pupils"])
        for (const auto& rec : pupil["txt"])
            if (rec[0] == 209) {
                const int born = std::stoi(rec[2].get<std::string>());
                EXPECT_GE(born, schoolYear - 9);
                EXPECT_LE(born, schoolYear - 7);
            }
    // The front of the first pupil's certificate has all it needs.
    const kwtest::CliResult check =
        RunCli("check " + Quote(KWERLO_EXAMPLE) + " --pupil 0 --assessment 0", dir);
    ASSERT_EQ(check.exit, 0) << check.err;
    EXPECT_EQ(nlohmann::json::parse(check.out)["front"], nlohmann::json::array());
}

}  // namespace
