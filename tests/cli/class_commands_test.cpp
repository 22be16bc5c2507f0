// kwerlo-cli import and assess on real files: what they print, their exit codes, and what the
// class file holds afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/cli_runner.h"

namespace {

using kwtest::Quote;
using kwtest::RunCli;
using nlohmann::json;

// JSON description of a small class, turned into a .kwer file by the build command in SetUp.
const std::string kSample = std::string(KWERLO_TEST_DATA) + "/small_class.json";

// The text records of a dumped entity as key -> text (internal 0).
std::map<int, std::string> Texts(const json& entity) {
    // Each record is an array of key, internal number and text. Only internal 0 is kept, and a
    // repeated key keeps the last text.
    std::map<int, std::string> out;
    for (const json& r : entity["txt"])
        if (r[1] == 0) out[r[0].get<int>()] = r[2].get<std::string>();
    return out;
}

class CliClass : public ::testing::Test {
protected:
    // Each test gets its own temporary folder and a freshly built class file, so commands that
    // change the file cannot affect other tests.
    void SetUp() override {
        file = dir.File("klasa.kwer");
        ASSERT_EQ(RunCli("build " + Quote(kSample) + " " + Quote(file), dir).exit, 0);
    }
    json Dump() {
        // dump prints the whole class as JSON. That is how the tests see what the file holds after
        // a command.
        const kwtest::CliResult r = RunCli("dump " + Quote(file), dir);
        EXPECT_EQ(r.exit, 0) << r.err;
        return json::parse(r.out);
    }
    // The pupils' surnames by register number.
    std::map<std::string, std::string> Register() {
        // Keyed by the register number as text; two pupils with the same number would leave only
        // the last one.
        std::map<std::string, std::string> out;
        const json doc = Dump();
        for (const json& p : doc["pupils"]) {
            auto t = Texts(p);
            out[t[201]] = t[202];  // the holders, as the lists read them
        }
        return out;
    }
    kwtest::TempDir dir;
    std::string file;
};

TEST_F(CliClass, ImportAddsAndUpdatesPupilsAndSaysWhat) {
    // The sample has 1 Żurawska Zofia and 2 Nowak.
    const std::string table =
        "\xEF\xBB\xBFNr;Nazwisko;Imię;PESEL;Miejsce urodzenia\r\n"
        ";Żurawska;Zofia;16231412323;Kraków\r\n"
        ";Adamska;Ola;;\r\n"
        ";\"Nowak, Jan\";;15313045672;\r\n";  // quoted, and a bad check digit
    kwtest::WriteBytes(dir.File("uczniowie.csv"), table);
    const kwtest::CliResult r =
        RunCli("import " + Quote(file) + " " + Quote(dir.File("uczniowie.csv")), dir);
    EXPECT_EQ(r.exit, 1) << r.err;  // a row was skipped
    const json out = json::parse(r.out);
    ASSERT_EQ(out["added"].size(), 1u);
    EXPECT_EQ(out["added"][0]["surname"], "Adamska");
    // Number 3 follows the two pupils already in the sample. The line counts the header as 1.
    EXPECT_EQ(out["added"][0]["number"], "3");
    EXPECT_EQ(out["added"][0]["line"], 3);
    ASSERT_EQ(out["updated"].size(), 1u);
    EXPECT_EQ(out["updated"][0]["surname"], "Żurawska");
    ASSERT_EQ(out["skipped"].size(), 1u);
    EXPECT_EQ(out["skipped"][0]["line"], 4);
    EXPECT_NE(out["skipped"][0]["reasons"][0].get<std::string>().find("cyfrę kontrolną"),
              std::string::npos);
    // The file holds them.
    const json doc = Dump();
    ASSERT_EQ(doc["pupils"].size(), 3u);
    for (const json& p : doc["pupils"]) {
        auto t = Texts(p);
        if (t[204] == "Żurawska") {
            EXPECT_EQ(t[218], "16231412323");
            EXPECT_EQ(t[205], "Kraków");
            EXPECT_EQ(t[207], "14");
            EXPECT_EQ(t[209], "2016");
            EXPECT_EQ(p["assessments"].size(), 2u);  // her assessments stay
        }
    }
    // Importing again adds nothing: the pupils are matched.
    const kwtest::CliResult again =
        RunCli("import " + Quote(file) + " " + Quote(dir.File("uczniowie.csv")), dir);
    const json second = json::parse(again.out);
    EXPECT_TRUE(second["added"].empty());
    // The two rows applied before now match pupils with nothing left to fill, and the pupil count
    // stays 3.
    EXPECT_EQ(second["unchanged"].size(), 2u);
    EXPECT_EQ(Dump()["pupils"].size(), 3u);
}

TEST_F(CliClass, ImportOfAWindows1250TableWithoutProblemsExitsZero) {
    // "Łukasz Ćwik" in Windows-1250, tab-separated.
    kwtest::WriteBytes(dir.File("t.txt"), "Imi\xea i nazwisko\tP\xb3" "e\xe6\n\xa3ukasz \xc6wik\tM\n");
    const kwtest::CliResult r = RunCli("import " + Quote(file) + " " + Quote(dir.File("t.txt")), dir);
    // With nothing skipped, the exit code is 0. The new pupil gets number 3 after the sample's
    // two.
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Register()["3"], "Ćwik");
}

TEST_F(CliClass, ImportWithReplaceLetsTheTableWin) {
    kwtest::WriteBytes(dir.File("t.csv"), "Nazwisko;Imię;Nr\nNowak;Piotr;7\n");
    ASSERT_EQ(RunCli("import " + Quote(file) + " " + Quote(dir.File("t.csv")), dir).exit, 0);
    EXPECT_EQ(Register()["2"], "Nowak");  // without --replace his own number stays
    const kwtest::CliResult r =
        RunCli("import " + Quote(file) + " " + Quote(dir.File("t.csv")) + " --replace", dir);
    EXPECT_EQ(r.exit, 0) << r.err;
    // With --replace, the table's number 7 overwrites the matched pupil's own number.
    EXPECT_EQ(Register()["7"], "Nowak");
}

TEST_F(CliClass, ImportErrors) {
    // A table whose only columns are a first name and an address; importing it fails with exit 1.
    kwtest::WriteBytes(dir.File("bad.csv"), "Imię;Adres\nAnna;Polna\n");
    const std::string before = kwtest::ReadBytes(file);
    struct Case {
        std::string args;
        int exit;
    } cases[] = {
        {"import " + Quote(file), 2},
        {"import " + Quote(file) + " " + Quote(dir.File("bad.csv")) + " --force", 2},
        {"import " + Quote(file) + " " + Quote(dir.File("none.csv")), 1},
        {"import " + Quote(file) + " " + Quote(dir.File("bad.csv")), 1},
        {"import " + Quote(dir.File("none.kwer")) + " " + Quote(dir.File("bad.csv")), 1},
    };
    for (const Case& c : cases) {
        const kwtest::CliResult r = RunCli(c.args, dir);
        EXPECT_EQ(r.exit, c.exit) << c.args;
        // Every failure explains itself on stderr. After the loop, the class file's bytes are
        // compared to show that no failed run wrote it.
        EXPECT_FALSE(r.err.empty()) << c.args;
    }
    EXPECT_EQ(kwtest::ReadBytes(file), before);
}

TEST_F(CliClass, AssessGivesEveryPupilTheAssessment) {
    // Żurawska has assessments 1 and 2, Nowak none.
    const kwtest::CliResult r = RunCli(
        "assess " + Quote(file) + " --kind 0 --name 'Ocena roczna 2' --copy-newest", dir);
    EXPECT_EQ(r.exit, 0) << r.err;
    const json out = json::parse(r.out);
    // number here is the new assessment's number. The pupil with assessments 1 and 2 gets 3, and
    // the pupil with none gets 1.
    ASSERT_EQ(out["created"].size(), 2u);
    EXPECT_EQ(out["created"][0]["surname"], "Żurawska");
    EXPECT_EQ(out["created"][0]["number"], "3");
    EXPECT_EQ(out["created"][1]["number"], "1");
    EXPECT_TRUE(out["skipped"].empty());
    const json doc = Dump();
    for (const json& p : doc["pupils"]) {
        const auto& as = p["assessments"];
        ASSERT_FALSE(as.empty());
        auto t = Texts(as[as.size() - 1]);  // the newest is added last
        EXPECT_EQ(t[306], "Ocena roczna 2");
        // Kind 0 stores this fixed text under key 302, whatever name is given.
        EXPECT_EQ(t[302], "Świadectwo/arkusz ocen");
    }
    // Asked again with a number both have now: both are left alone.
    const kwtest::CliResult again =
        RunCli("assess " + Quote(file) + " --kind 1 --name X --number 1", dir);
    EXPECT_EQ(again.exit, 1);
    const json second = json::parse(again.out);
    EXPECT_TRUE(second["created"].empty());
    ASSERT_EQ(second["skipped"].size(), 2u);
    EXPECT_EQ(second["skipped"][0]["reason"], "uczeń ma już ocenę numer 1");
}

TEST_F(CliClass, AssessCopiesEachPupilsNewestAssessment) {
    ASSERT_EQ(RunCli("assess " + Quote(file) + " --kind 2 --name List --copy-newest", dir).exit, 0);
    // Żurawska's new assessment holds the records of her newest one (number 2) under its own
    // number, kind and name.
    const json doc = Dump();
    const json* newest = nullptr;
    const json* made = nullptr;
    for (const json& a : doc["pupils"][0]["assessments"]) {
        // Key 304 holds the assessment's number as text, which picks out the copied assessment and
        // the new one.
        if (Texts(a)[304] == "2") newest = &a;
        if (Texts(a)[304] == "3") made = &a;
    }
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ((*made)["state"], (*newest)["state"]);
    EXPECT_FALSE((*newest)["state"].empty());
    // Drops the records whose keys carry the new assessment's own identity, so everything left
    // must equal the copied assessment.
    auto without = [](const json& records, std::initializer_list<int> keys) {
        json out = json::array();
        for (const json& r : records)
            if (std::find(keys.begin(), keys.end(), r[0].get<int>()) == keys.end()) out.push_back(r);
        return out;
    };
    EXPECT_EQ(without((*made)["num"], {305}), without((*newest)["num"], {305}));
    EXPECT_EQ(without((*made)["txt"], {301, 302, 303, 304, 306}),
              without((*newest)["txt"], {301, 302, 303, 304, 306}));
    auto t = Texts(*made);
    EXPECT_EQ(t[306], "List");
    EXPECT_EQ(t[302], "List do ucznia");
}

TEST_F(CliClass, AssessUsageErrors) {
    const std::string before = kwtest::ReadBytes(file);
    // Each one is refused with exit 2 before the file is touched: missing --kind or --name, kind
    // 3, number 0 or 123, a name with a slash, a repeated --kind, an unknown option.
    for (const std::string& args :
         {"assess " + Quote(file), "assess " + Quote(file) + " --kind 0",
          "assess " + Quote(file) + " --name X", "assess " + Quote(file) + " --kind 3 --name X",
          "assess " + Quote(file) + " --kind 0 --name X --number 0",
          "assess " + Quote(file) + " --kind 0 --name X --number 123",
          "assess " + Quote(file) + " --kind 0 --name a/b",
          "assess " + Quote(file) + " --kind 0 --name X --kind 1",
          "assess " + Quote(file) + " --kind 0 --name X --frob"}) {
        const kwtest::CliResult r = RunCli(args, dir);
        EXPECT_EQ(r.exit, 2) << args;
    }
    EXPECT_EQ(kwtest::ReadBytes(file), before);
}

}  // namespace

namespace {

TEST_F(CliClass, OverviewHasEveryPupilInRegisterOrder) {
    // The sample: 1 Żurawska with a certificate assessment, 2 Nowak without any.
    const kwtest::CliResult r = RunCli("overview " + Quote(file), dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    const json out = json::parse(r.out);
    // With no --kind given, the overview reports kind 0.
    EXPECT_EQ(out["kind"], 0);
    ASSERT_EQ(out["pupils"].size(), 2u);
    const json& first = out["pupils"][0];
    EXPECT_EQ(first["pupil"], "1");
    EXPECT_EQ(first["surname"], "Żurawska");
    EXPECT_EQ(first["firstName"], "Zofia");
    ASSERT_TRUE(first["assessment"].is_object());
    EXPECT_EQ(first["assessment"]["name"], "Ocena roczna");
    // The same counts as kwerlo-cli check of that assessment (her first in file order).
    const kwtest::CliResult check =
        RunCli("check " + Quote(file) + " --pupil 0 --assessment 0", dir);
    ASSERT_EQ(check.exit, 0) << check.err;
    const json checked = json::parse(check.out);
    EXPECT_EQ(first["problems"]["front"], checked["front"].size());
    EXPECT_EQ(first["problems"]["assessment"], checked["assessment"].size());
    EXPECT_EQ(first["gauges"], checked["gauges"]);
    // gradeSheet appears for kind 0 here, while the kind 2 test below expects it absent.
    EXPECT_TRUE(first["problems"].contains("gradeSheet"));
    EXPECT_EQ(first["manual"]["behaviour"], false);
    const json& second = out["pupils"][1];
    EXPECT_EQ(second["surname"], "Nowak");
    // A pupil without an assessment of the kind gets null, and counts as having problems.
    EXPECT_TRUE(second["assessment"].is_null());
    EXPECT_EQ(second["hasProblems"], true);
}

TEST_F(CliClass, OverviewOfAKindAndWithProblemsFirst) {
    // Nowak gets a letter; Żurawska has none.
    ASSERT_EQ(RunCli("assess " + Quote(file) + " --kind 2 --name List --number 7", dir).exit, 0);
    const kwtest::CliResult r = RunCli("overview " + Quote(file) + " --kind 2", dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    const json out = json::parse(r.out);
    ASSERT_EQ(out["pupils"].size(), 2u);
    // The only kind 2 assessment belongs to the pupil given number 7 above, and it leads the list.
    EXPECT_EQ(out["pupils"][0]["assessment"]["number"], "7");
    EXPECT_FALSE(out["pupils"][0]["problems"].contains("gradeSheet"));
    // Problems first (the order itself is the core's, tested there): the same rows.
    const kwtest::CliResult sorted =
        RunCli("overview " + Quote(file) + " --kind 2 --problems-first", dir);
    ASSERT_EQ(sorted.exit, 0) << sorted.err;
    EXPECT_EQ(json::parse(sorted.out)["pupils"].size(), 2u);
    // A missing file name, kind 3 and an unknown option are usage errors with exit 2. A class file
    // that does not exist gives 1.
    for (const std::string& args : {std::string("overview"), "overview " + Quote(file) + " --kind 3",
                                    "overview " + Quote(file) + " --frob"})
        EXPECT_EQ(RunCli(args, dir).exit, 2) << args;
    EXPECT_EQ(RunCli("overview " + Quote(dir.File("brak.kwer")), dir).exit, 1);
}

}  // namespace
