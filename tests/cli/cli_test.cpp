// kwerlo-cli run as a teacher or a script would run it, on real files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/class_lock.h"
#include "support/cli_runner.h"

namespace {

using Result = kwtest::CliResult;
using kwtest::Quote;
using kwtest::RunCli;

const std::string kSample = std::string(KWERLO_TEST_DATA) + "/small_class.json";

// `texts` of a class built from one of the test data files.
Result TextsOf(const char* dataFile, const kwtest::TempDir& dir, const std::string& options = "") {
    const std::string file = dir.File("texts.kwer");
    const Result built = RunCli("build " + Quote(std::string(KWERLO_TEST_DATA) + "/" + dataFile) +
                                    " " + Quote(file),
                                dir);
    if (built.exit != 0) return built;
    return RunCli("texts " + Quote(file) + options, dir);
}

TEST(Cli, HelpAndUsage) {
    kwtest::TempDir dir;
    Result help = RunCli("--help", dir);
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("kwerlo-cli dump FILE.kwer"), std::string::npos);
    // An empty file name is a usage error too, not an internal check.
    for (const char* bad : {"", "dump", "build a.json", "frobnicate x", "dump ''",
                            "build a.json ''", "build '' x.kwer", "texts ''"}) {
        Result r = RunCli(bad, dir);
        EXPECT_EQ(r.exit, 2) << bad;
        EXPECT_NE(r.err.find("Usage"), std::string::npos) << bad;
    }
}

// Runs the round trip both ways: JSON to class file to JSON, and that JSON back into a second
// class file, which must equal the first byte for byte.
TEST(Cli, BuildThenDumpGivesTheSameDocumentAndTheSameFile) {
    kwtest::TempDir dir;
    const std::string a = dir.File("a.kwer"), b = dir.File("b.json"), c = dir.File("c.kwer");
    // ASSERT rather than EXPECT, so that the dumps below never run on a file that build did not
    // write.
    ASSERT_EQ(RunCli("build " + Quote(kSample) + " " + Quote(a), dir).exit, 0);
    Result first = RunCli("dump " + Quote(a), dir);
    ASSERT_EQ(first.exit, 0) << first.err;
    // Compared as parsed JSON, so the sample file's spacing and member order do not matter; only
    // the values must agree.
    EXPECT_EQ(nlohmann::json::parse(first.out), nlohmann::json::parse(kwtest::ReadBytes(kSample)));
    // dump's own output becomes the input of the second build.
    kwtest::WriteBytes(b, first.out);
    ASSERT_EQ(RunCli("build " + Quote(b) + " " + Quote(c), dir).exit, 0);
    Result second = RunCli("dump " + Quote(c), dir);
    // Textual equality: dumping equal classes gives identical text, including member order and
    // spacing.
    EXPECT_EQ(second.out, first.out);
    // Byte equality of the two class files: build writes the same bytes for the same document,
    // whichever of the two JSON texts it came from.
    EXPECT_EQ(kwtest::ReadBytes(c), kwtest::ReadBytes(a));
    // rfind(prefix, 0) == 0 is a starts-with test: build writes version 4000, and the class's
    // first numeric record comes first.
    EXPECT_EQ(first.out.rfind("{\"version\":4000,\"class\":{\"num\":[[101,0,14],", 0), 0u);
}

TEST(Cli, DumpShowsAnIndependentlyWrittenFileInFileOrder) {
    kwtest::TempDir dir;
    using kwtest::Body;
    // The body is assembled by hand, not by build. The order of the calls follows the expected
    // JSON: class numbers, class texts, one pupil with no numbers and one text, then one
    // assessment with one state record and empty number and text lists.
    const std::string body = Body()
                                 .List(Body::Num(102, 0, 1) + Body::Num(101, 0, 3))
                                 .List(Body::Txt(104, 0, "Szko\xb3" "a"))
                                 .Int(1)
                                 .List("")
                                 .List(Body::Txt(204, 0, "\xaf" "ak"))
                                 .Int(1)
                                 .List(Body::Num(11001, 1, 90))
                                 .List("")
                                 .List("")
                                 .bytes;
    // The header carries version 3900, and the dump below reports 3900, so dump shows the file's
    // own version and not the 4000 that build writes.
    kwtest::WriteBytes(dir.File("i.kwer"), kwtest::ClassFileBytes(body, "3900 "));
    Result r = RunCli("dump " + Quote(dir.File("i.kwer")), dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    // The records stay in file order (102 before 101, not sorted), and the single-byte texts in
    // the file come out as UTF-8.
    EXPECT_EQ(r.out,
              "{\"version\":3900,\"class\":{\"num\":[[102,0,1],[101,0,3]],\"txt\":[[104,0,"
              "\"Szkoła\"]]},\"pupils\":[{\"num\":[],\"txt\":[[204,0,\"Żak\"]],\"assessments\":[{"
              "\"state\":[[11001,1,90]],\"num\":[],\"txt\":[]}]}]}\n");
}

// Builds n identical numeric class records. At 12 bytes a record, 3000 records make the 36000
// bytes in the build test's message, and any count from 2731 upward passes the 32768-byte bound.
std::string ManyNumbers(int n) {
    std::string json = "{\"class\":{\"num\":[";
    for (int i = 0; i < n; ++i) json += std::string(i ? "," : "") + "[101,0,0]";
    return json + "]}}";
}

TEST(Cli, BuildRefusesBadInputAndLeavesTheTargetUntouched) {
    // 100 empty pupil objects, one more than the 99 the refusal message allows.
    std::string hundredPupils = "{\"pupils\":[";
    for (int i = 0; i < 100; ++i) hundredPupils += std::string(i ? "," : "") + "{}";
    hundredPupils += "]}";
    // One pupil holding 100 empty assessments, so the limit is checked per pupil, with the path
    // pupils[0].assessments.
    std::string hundredAssessments = "{\"pupils\":[{\"assessments\":[";
    for (int i = 0; i < 100; ++i) hundredAssessments += std::string(i ? "," : "") + "{}";
    hundredAssessments += "]}]}";
    // Each case gives a label for SCOPED_TRACE, the input document, and a fragment that must
    // appear on stderr. The fragments include the JSON path of the faulty value.
    const struct {
        const char* what;
        std::string json;
        const char* message;
    } cases[] = {
        {"not JSON", "{\"class\":", "not valid JSON"},
        {"not an object", "[1,2]", "document: expected an object"},
        {"text where a number belongs", "{\"class\":{\"num\":[[101,0,\"5\"]]}}",
         "class.num[0][2]: expected an integer"},
        {"number where a text belongs", "{\"class\":{\"txt\":[[103,0,5]]}}",
         "class.txt[0][2]: expected a text"},
        {"short record", "{\"class\":{\"num\":[[101,0]]}}", "class.num[0]: expected [key"},
        {"out of range", "{\"class\":{\"num\":[[101,0,2147483648]]}}", "32-bit range"},
        {"fraction", "{\"class\":{\"num\":[[101,0,1.5]]}}", "expected an integer"},
        {"unknown member", "{\"klass\":{}}", "unknown member \"klass\""},
        {"100 pupils", hundredPupils, "100 pupils, at most 99"},
        {"100 assessments", hundredAssessments, "pupils[0].assessments: 100 assessments"},
        {"text outside Windows-1250",
         "{\"pupils\":[{\"txt\":[[204,0,\"Kowalski\"]]},{\"txt\":[[204,0,\"Ωmega\"]]}]}",
         "pupils[1].txt[0][2]: the text has characters that Windows-1250 cannot hold"},
        {"pupils not a list", "{\"pupils\":{}}", "document.pupils: expected an array"},
        {"a code point Windows-1250 leaves undefined",
         "{\"class\":{\"txt\":[[104,0,\"a\\u0081b\"]]}}",
         "class.txt[0][2]: the text has characters that Windows-1250 cannot hold"},
        {"more numbers than a class's list holds", ManyNumbers(3000),
         "class.num: the records take 36000 bytes, a class file holds at most 32768"},
        {"a text longer than an assessment's list holds",
         "{\"pupils\":[{\"assessments\":[{\"txt\":[[22001,0,\"" + std::string(300000, 'x') +
             "\"]]}]}]}",
         "pupils[0].assessments[0].txt: the records take 300012 bytes, a class file holds at "
         "most 262144"},
    };
    kwtest::TempDir dir;
    const std::string out = dir.File("out.kwer");
    // Worked sizes for the last two cases: 3000 records × 12 bytes = 36000 > 32768, and 300000
    // letters + 12 bytes of record = 300012 > 262144.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is rewritten before each case, so a case that damages it fails its own check
        // and not the next case's.
        kwtest::WriteBytes(out, "previous contents");
        kwtest::WriteBytes(dir.File("in.json"), c.json);
        Result r = RunCli("build " + Quote(dir.File("in.json")) + " " + Quote(out), dir);
        // Refused input is exit 1, kept apart from the exit 2 of usage errors.
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused build must neither truncate nor replace an existing target.
        EXPECT_EQ(kwtest::ReadBytes(out), "previous contents");
    }
}

TEST(Cli, FilesThatCannotBeReadOrWrittenGiveTheProgramsMessages) {
    kwtest::TempDir dir;
    // The file exists and is readable, but its contents are not a class file.
    kwtest::WriteBytes(dir.File("foreign.kwer"), "Some other program's file, not a class.....");
    // A header with version 5000 and an empty body: a class file newer than this program reads.
    kwtest::WriteBytes(dir.File("newer.kwer"), kwtest::ClassFileBytes("", "5000 "));
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"dump " + Quote(dir.File("missing.kwer")), "Nie można odczytać pliku: "},
        {"dump " + Quote(dir.File("foreign.kwer")),
         "Plik z ocenami uszkodzony lub próba odczytu z niewłaściwego pliku "},
        {"dump " + Quote(dir.File("newer.kwer")),
         "Ta wersja programu nie może odczytać wskazanej klasy"},
        {"build " + Quote(dir.File("missing.json")) + " x.kwer", "Nie można otworzyć pliku: "},
        {"build " + Quote(kSample) + " " + Quote(dir.File("no/dir/x.kwer")),
         "Nie można zapisać pliku: "},
    };
    for (const auto& c : cases) {
        Result r = RunCli(c.args, dir);
        EXPECT_EQ(r.exit, 1) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // Failures are reported only with the program's Polish messages, never with a generic
        // "Error:" prefix.
        EXPECT_EQ(r.err.find("Error:"), std::string::npos) << "only the program's own words\n"
                                                           << r.err;
        // Nothing goes to stdout on failure, so a script that reads dump's output never gets
        // partial JSON.
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

// A class unpacked from a Windows archive keeps its name in the Windows code page: "łódź.kwer"
// as bytes that are not UTF-8. Every command takes such a name, and a message names it with
// the bytes it cannot show replaced.
TEST(Cli, FileNamesThatAreNotUtf8Work) {
    kwtest::TempDir dir;
    // The name is a raw byte sequence that is not valid UTF-8. The test passes it on unchanged.
    const std::string lodz = dir.File("\xb3\xf3\x64\x9f.kwer");
    Result r = RunCli("build " + Quote(kSample) + " " + Quote(lodz), dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    // The folder holds exactly that name: build created the file under the same bytes, with no
    // re-encoded copy and no leftover temporary file.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"\xb3\xf3\x64\x9f.kwer"});
    for (const std::string& args :
         {"dump " + Quote(lodz), "texts " + Quote(lodz), "check " + Quote(lodz),
          "pdf " + Quote(lodz) + " " + Quote(dir.File("\xb3\xf3\x64\x9f.pdf"))}) {
        r = RunCli(args, dir);
        EXPECT_EQ(r.exit, 0) << args << "\n" << r.err;
        // Besides exit 0, no internal assertion may have fired on the way, even with a zero exit.
        EXPECT_EQ(r.err.find("internal check"), std::string::npos) << r.err;
    }
    // pdf really wrote its output under the non-UTF-8 name: the file starts with the PDF
    // signature.
    EXPECT_TRUE(kwtest::ReadBytes(dir.File("\xb3\xf3\x64\x9f.pdf")).rfind("%PDF", 0) == 0);
    // A name that does not exist, with the same non-UTF-8 bytes, forces a message that contains
    // the name.
    r = RunCli("dump " + Quote(dir.File("\xb3\xf3\x64\x9f-brak.kwer")), dir);
    EXPECT_EQ(r.exit, 1);
    // In the printed name, each byte that is not valid UTF-8 becomes the UTF-8 replacement
    // character (EF BF BD), and the ASCII byte stays as it is.
    EXPECT_NE(r.err.find("Nie można odczytać pliku: " + dir.File("\xEF\xBF\xBD\xEF\xBF\xBD"
                                                                  "d\xEF\xBF\xBD-brak.kwer")),
              std::string::npos)
        << r.err;
}

// build over a class keeps the class it replaces, as the program's saves do; versions lists
// them, newest first.
TEST(Cli, BuildKeepsTheReplacedClassAndVersionsListsIt) {
    kwtest::TempDir dir;
    const std::string out = dir.File("3a.kwer");
    // versions on a file that was never built prints nothing.
    ASSERT_EQ(RunCli("versions " + Quote(out), dir).out, "");
    ASSERT_EQ(RunCli("build " + Quote(kSample) + " " + Quote(out), dir).exit, 0);
    // The first build's bytes, to compare later with the copy that versions lists.
    const std::string first = kwtest::ReadBytes(out);
    ASSERT_EQ(RunCli("build " + Quote(std::string(KWERLO_TEST_DATA) + "/register_class.json") +
                         " " + Quote(out),
                     dir)
                  .exit,
              0);
    const Result listed = RunCli("versions " + Quote(out), dir);
    ASSERT_EQ(listed.exit, 0) << listed.err;
    // "YYYY-MM-DD HH:MM:SS\tFILE\n"
    ASSERT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
    // A 19-character stamp, a tab and the newline take 21 bytes, so anything longer means a
    // non-empty file name.
    ASSERT_GT(listed.out.size(), 21u);
    // Position 4 follows the four-digit year. Position 19 is the tab right after the 19-character
    // stamp.
    EXPECT_EQ(listed.out[4], '-');
    EXPECT_EQ(listed.out[19], '\t');
    // The path runs from just after the tab to just before the trailing newline.
    const std::string file = listed.out.substr(20, listed.out.size() - 21);
    // The listed copy is byte for byte the class that the second build replaced.
    EXPECT_EQ(kwtest::ReadBytes(file), first);
    // versions without a file argument is a usage error.
    EXPECT_EQ(RunCli("versions", dir).exit, 2);
}

// A class open in kwerlo is not written over by build: exit 1, with the program holding it
// named, and the file as it was.
TEST(Cli, BuildOntoAClassOpenElsewhereIsRefused) {
    kwtest::TempDir dir;
    const std::string out = dir.File("3a.kwer");
    ASSERT_EQ(RunCli("build " + Quote(kSample) + " " + Quote(out), dir).exit, 0);
    const std::string before = kwtest::ReadBytes(out);
    {
        // The lock is taken in the test's own process, so the refusal must name this process's
        // pid.
        kw::ClassLock open;
        // The CLI takes the path as bytes, while the lock takes a wxString. The path is ASCII
        // inside the temp dir, so converting it from UTF-8 names the same file.
        ASSERT_EQ(open.Acquire(wxString::FromUTF8(out)), kw::ClassLock::Result::Locked);
        const Result r = RunCli("build " + Quote(std::string(KWERLO_TEST_DATA) +
                                                 "/register_class.json") +
                                    " " + Quote(out),
                                dir);
        EXPECT_EQ(r.exit, 1);
        // The class name in the message is the file name without its .kwer extension.
        EXPECT_NE(r.err.find("Klasa „3a” jest otwarta w innym programie Kwerlo (proces " +
                             std::to_string(getpid()) + ", komputer "),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("Nie można jej teraz zapisać."), std::string::npos) << r.err;
        // The refused build left the locked file as it was.
        EXPECT_EQ(kwtest::ReadBytes(out), before);
    }
    // Outside the block the test expects the same build to succeed.
    EXPECT_EQ(RunCli("build " + Quote(std::string(KWERLO_TEST_DATA) + "/register_class.json") +
                         " " + Quote(out),
                     dir)
                  .exit,
              0);
    // The second build really replaced the contents once the lock was gone.
    EXPECT_NE(kwtest::ReadBytes(out), before);
    // The temporary folder holds only the class file after the lock and the successful build.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"3a.kwer"}) << "no lock file left";
}

// The JSON input is bounded: a device without end is refused, quickly and without the memory.
TEST(Cli, BuildTakesABoundedInput) {
    kwtest::TempDir dir;
    const std::string out = dir.File("out.kwer");
    // /dev/zero never ends, so only a size bound on reading can stop build.
    Result r = RunCli("build /dev/zero " + Quote(out), dir);
    EXPECT_EQ(r.exit, 1);
    // The message names the input and the 64 MiB bound, so build stops reading at the bound rather
    // than at end of file.
    EXPECT_NE(r.err.find("/dev/zero: larger than 64 MiB"), std::string::npos) << r.err;
    EXPECT_TRUE(dir.Entries().size() <= 1u) << "no output file";
}

TEST(Cli, DamagedFilesAreRefusedWithTheProgramsMessage) {
    kwtest::TempDir dir;
    const std::string file = dir.File("c.kwer");
    ASSERT_EQ(RunCli("build " + Quote(kSample) + " " + Quote(file), dir).exit, 0);
    const std::string good = kwtest::ReadBytes(file);
    // Cutting the last 20 bytes makes a file whose header still matches but whose body ends early.
    kwtest::WriteBytes(file, good.substr(0, good.size() - 20));
    Result r = RunCli("dump " + Quote(file), dir);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Plik z ocenami uszkodzony"), std::string::npos) << r.err;
    // A truncated body gives the damaged-file message, not a failed internal assertion.
    EXPECT_EQ(r.err.find("internal check"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    // 100 pupils: the program's message, no internal check.
    kwtest::WriteBytes(file, kwtest::ClassFileBytes(kwtest::Body().Int(0).Int(0).Int(100).bytes));
    r = RunCli("dump " + Quote(file), dir);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Plik z ocenami uszkodzony"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("internal check"), std::string::npos) << r.err;
}

// dump writes what it reads as it goes: a class at the bound of a class file takes about the
// memory of its lists, and a file that would unpack to gigabytes is refused long before.
TEST(Cli, DumpTakesNoMoreMemoryThanTheBoundAllows) {
    kwtest::TempDir dir;
    const std::string path = dir.File("c.kwer"), out = dir.File("out.json");
    // The lambda reruns dump on whatever file `path` holds at the time, in a child whose peak
    // memory RunInChild reports.
    auto dump = [&] {
        return kwtest::RunInChild([&] {
            // Under AddressSanitizer freed memory is held back for a while: not the program's.
            const char* asan = std::getenv("ASAN_OPTIONS");
            // The option is added after a ':' separator, so options already set in the environment
            // stay in force.
            setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":quarantine_size_mb=0").c_str(), 1);
            // dump's JSON goes to out.json and its messages to err.txt; both are read back after
            // the child ends.
            std::freopen(out.c_str(), "w", stdout);
            std::freopen(dir.File("err.txt").c_str(), "w", stderr);
            // execl returns only if it fails, and then the child ends with 127.
            execl(KWERLO_CLI, KWERLO_CLI, "dump", path.c_str(), static_cast<char*>(nullptr));
            return 127;
        });
    };
    // 99 pupils × 99 assessments: if each assessment's text list were at the 262144-byte bound,
    // the output would be 9801 × 256 KiB ≈ 2450 MiB.
    kwtest::WriteBytes(path, kwtest::LongestListsClassFile(99, 99));
    const kwtest::ChildRun bomb = dump();
    ASSERT_TRUE(WIFEXITED(bomb.status));
    // The oversized file is refused as damaged, with exit 1, not by the child running out of
    // memory.
    EXPECT_EQ(WEXITSTATUS(bomb.status), 1);
    EXPECT_NE(kwtest::ReadBytes(dir.File("err.txt"))
                  .find("Plik z ocenami uszkodzony lub próba odczytu z niewłaściwego pliku"),
              std::string::npos);
    // The peak stays under 600 MiB even though the refusal comes after reading has started.
    EXPECT_LT(bomb.peakMiB, 600) << "MiB";

    // The largest pupil count whose file still fits the bound, so this dump must succeed.
    const int pupils = kwtest::PupilsWithinTheBound();
    kwtest::WriteBytes(path, kwtest::LongestListsClassFile(pupils, 99));
    const kwtest::ChildRun whole = dump();
    ASSERT_TRUE(WIFEXITED(whole.status));
    EXPECT_EQ(WEXITSTATUS(whole.status), 0) << kwtest::ReadBytes(dir.File("err.txt"));
    EXPECT_LT(whole.peakMiB, 600) << "MiB";
    // Every assessment is in the document, its text whole.
    std::ifstream json(out);
    // Only the last 64 bytes are read, so the test itself does not load a multi-gigabyte file.
    std::string tail(64, '\0');
    json.seekg(-64, std::ios::end);
    json.read(tail.data(), 64);
    // The tail ends with letters followed by the closing brackets of the last record, assessment,
    // list, pupil and document, and a newline: the last text was written whole.
    EXPECT_EQ(tail.substr(tail.size() - 13), "xxxx\"]]}]}]}\n");
    struct stat st;
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    // The size must pass pupils × 99 × 256 KiB. The 256.0 makes the product a double, so it cannot
    // overflow int at gigabyte sizes.
    EXPECT_GT(static_cast<double>(st.st_size), pupils * 99 * 256.0 * 1024);
}

TEST(Cli, TextsOfEveryAssessment) {
    kwtest::TempDir dir;
    Result r = TextsOf("behaviour_class.json", dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    // A successful texts run writes nothing to stderr.
    EXPECT_TRUE(r.err.empty()) << r.err;
    const nlohmann::json expected = nlohmann::json::parse(R"J([
      {"pupil":0,"assessment":0,"number":"1","name":"Śródroczna","kind":1,
       "behaviour":"(akapit) Jest pracowity i uczynny. Cechuje go punktualność. Nie przestrzega norm społecznych i klasowych. Na zajęciach jest aktywny.",
       "behaviour_points":70,"achievements":"Laureat konkursu: recytatorskiego , 2010",
       "additional":"Chór","other":"","individual":"","religion":"bardzo dobry","ethics":""},
      {"pupil":0,"assessment":1,"number":"2","name":"Roczna","kind":0,
       "behaviour":"Jest bardzo pilny.","behaviour_points":55,"achievements":"","additional":"",
       "other":"Koło plastyczne","individual":"Program indywidualny","religion":"","ethics":""},
      {"pupil":1,"assessment":0,"number":"1","name":"List","kind":2,
       "behaviour":"(akapit) Cechuje Cię obowiązkowość, ale niepunktualność. Lubisz rysować.",
       "behaviour_points":50,"achievements":"","additional":"","other":"","individual":"",
       "religion":"","ethics":"(kreska)"}])J");
    const nlohmann::json got = nlohmann::json::parse(r.out);
    // One element per assessment across all pupils: two for pupil 0 and one for pupil 1.
    ASSERT_EQ(got.size(), expected.size());
    // Only the members listed in `expected` are compared, so the test does not fail because of any
    // other members in the output.
    for (size_t i = 0; i < got.size(); ++i)
        for (auto it = expected[i].begin(); it != expected[i].end(); ++it)
            EXPECT_EQ(got[i][it.key()], it.value()) << i << " " << it.key();
    // The members come in the documented order.
    EXPECT_EQ(r.out.rfind("[{\"pupil\":0,\"assessment\":0,\"number\":\"1\",\"name\":", 0), 0u);

    // texts reports a file that cannot be read with the same message and exit 1 as dump.
    Result bad = RunCli("texts " + Quote(dir.File("missing.kwer")), dir);
    EXPECT_EQ(bad.exit, 1);
    EXPECT_NE(bad.err.find("Nie można odczytać pliku"), std::string::npos);
}

TEST(Cli, TextsIncludeTheEducationAreas) {
    kwtest::TempDir dir;
    Result r = TextsOf("education_class.json", dir);
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json got = nlohmann::json::parse(r.out);
    // One element for each of the two assessments in the data file.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["education"],
              "(akapit) Wypowiada się spontanicznie i poprawnie pod względem gramatycznym. "
              "(akapit) Zna litery i poprawnie je odczytuje. Czyta tekst całościowo i w wolnym "
              "tempie. Odczytuje wskazania miary, wagi i czasu. (akapit) Potrafi samodzielnie "
              "napisać opowiadanie. Potrafi z pomocą napisać opis. (akapit) Rozumie polecenia w "
              "języku obcym. (akapit) Dodaje i odejmuje w zakresie stu. (akapit) Chętnie maluje. "
              "(akapit) Wykazuje bardzo dobry poziom sprawności ruchowej.");
    // area_has_text has ten flags, while area_points below has eight values.
    EXPECT_EQ(got[0]["area_has_text"],
              nlohmann::json::parse("[true,false,true,true,true,true,false,false,true,true]"));
    // Grade 2: reading 80, 90, 80 and three times 80 -> 81; writing "samodzielnie" 80 and
    // "z pomocą" 20; maths "stu" 80.
    EXPECT_EQ(got[0]["area_points"], nlohmann::json::parse("[80,0,81,50,80,0,0,90]"));
    // The second assessment's education text is plain text, and all of its flags are false.
    EXPECT_EQ(got[1]["education"], "Tekst ręczny edukacji.");
    EXPECT_EQ(got[1]["area_points"], nlohmann::json::parse("[50,0,0,0,0,0,0,75]"));
    EXPECT_EQ(got[1]["area_has_text"], nlohmann::json::parse(
                                           "[false,false,false,false,false,false,false,false,"
                                           "false,false]"));
    // 16 = the 13 members of the behaviour test (pupil through ethics) plus education, area_points
    // and area_has_text; no other member is present.
    EXPECT_EQ(got[1].size(), 16u);
}

// Pupils in register order (the file holds them 2, 1, 3); the newest certificate of a pupil with
// two; a pupil without one; an empty assessment; quotes, commas, a paragraph mark, Polish letters.
TEST(Cli, TextsForTheRegisterAsPlainText) {
    kwtest::TempDir dir;
    // The leading space is needed because TextsOf appends the options directly.
    Result r = TextsOf("register_class.json", dir, " --format txt");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Without --kind, the texts are of kind 0, as pupil 1's missing-assessment line names. Pupil
    // 3's assessment is empty, so only the numbered header line is printed for that pupil. Only
    // non-empty sections are printed, each with its heading.
    EXPECT_EQ(r.out,
              "1. Łukasz Nowak\n\n"
              "(brak oceny rodzaju: Świadectwo/arkusz ocen)\n\n"
              "2. Zofia Żurawska\n\n"
              "Zachowanie\nJest \"koleżeńska\", uczynna.\n\nDba o porządek.\n\n"
              "Zajęcia edukacyjne\nCzyta płynnie, pisze starannie.\n\n"
              "Dodatkowe zajęcia edukacyjne\nChór, koło \"Orlęta\"\n\n"
              "Szczególne osiągnięcia\nLaureatka konkursu „Mały Mistrz”\n\n"
              "3. Jędrzej Ślązak\n\n");

    // --kind 2 selects the letter texts instead. Pupils without one get the missing line named
    // after that kind.
    Result letters = TextsOf("register_class.json", dir, " --format txt --kind 2");
    ASSERT_EQ(letters.exit, 0) << letters.err;
    EXPECT_EQ(letters.out,
              "1. Łukasz Nowak\n\nZachowanie\nJesteś pilny.\n\n"
              "2. Zofia Żurawska\n\n(brak oceny rodzaju: List do ucznia)\n\n"
              "3. Jędrzej Ślązak\n\n(brak oceny rodzaju: List do ucznia)\n\n");
}

TEST(Cli, TextsForTheRegisterAsCsv) {
    kwtest::TempDir dir;
    Result r = TextsOf("register_class.json", dir, " --format csv");
    ASSERT_EQ(r.exit, 0) << r.err;
    // The header row comes first, and records end in CRLF. A field holding a quote, a comma or a
    // line break is quoted, with its quotes doubled. The curly quotes in the last column need no
    // quoting, and empty fields stay empty.
    EXPECT_EQ(r.out,
              "Nr,Uczeń,Zachowanie,Zajęcia edukacyjne,Religia,Etyka,Dodatkowe zajęcia edukacyjne,"
              "Inne zajęcia,Indywidualny program,Szczególne osiągnięcia\r\n"
              "1,Łukasz Nowak,,,,,,,,\r\n"
              "2,Zofia Żurawska,\"Jest \"\"koleżeńska\"\", uczynna.\n\nDba o porządek.\","
              "\"Czyta płynnie, pisze starannie.\",,,\"Chór, koło \"\"Orlęta\"\"\",,,"
              "Laureatka konkursu „Mały Mistrz”\r\n"
              "3,Jędrzej Ślązak,,,,,,,,\r\n");

    // --kind 1 puts the periodic assessment's text in the behaviour column.
    Result periodic = TextsOf("register_class.json", dir, " --format csv --kind 1");
    ASSERT_EQ(periodic.exit, 0) << periodic.err;
    EXPECT_NE(periodic.out.find("\r\n2,Zofia Żurawska,Tekst oceny okresowej.,,,,,,,\r\n"),
              std::string::npos)
        << periodic.out;
}

TEST(Cli, TextsOptionsThatAreNotUnderstoodAreUsageErrors) {
    kwtest::TempDir dir;
    const std::string file = dir.File("r.kwer");
    ASSERT_EQ(RunCli("build " + Quote(std::string(KWERLO_TEST_DATA) + "/register_class.json") +
                         " " + Quote(file),
                     dir)
                  .exit,
              0);
    // --kind without --format, a missing or unknown format, kinds outside 0–2, a missing or
    // negative kind, a repeated option and an extra argument are all usage errors.
    for (const char* bad : {" --kind 1", " --format", " --format xml", " --format txt --kind 3",
                            " --format txt --kind", " --format txt --kind -1",
                            " --format txt --format csv", " --format csv --kind 0 --kind 1",
                            " --format txt extra"}) {
        Result r = RunCli("texts " + Quote(file) + bad, dir);
        EXPECT_EQ(r.exit, 2) << bad;
        EXPECT_NE(r.err.find("Usage"), std::string::npos) << bad;
        // Nothing is written to stdout before an option is rejected.
        EXPECT_TRUE(r.out.empty()) << bad;
    }
    // With valid options, a file that cannot be read is a file error (exit 1), not a usage error.
    Result missing = RunCli("texts " + Quote(dir.File("missing.kwer")) + " --format csv", dir);
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.err.find("Nie można odczytać pliku"), std::string::npos);
    EXPECT_TRUE(missing.out.empty());
}

// A file-size limit stops the write half-way: the class saved before stays whole.
TEST(Cli, BuildUnderAFileSizeLimitKeepsTheOldFile) {
    kwtest::TempDir dir;
    const std::string out = dir.File("class.kwer");
    ASSERT_EQ(RunCli("build " + Quote(kSample) + " " + Quote(out), dir).exit, 0);
    const std::string before = kwtest::ReadBytes(out);

    // Letters from a simple generator, so that the body does not compress to almost nothing.
    uint32_t seed = 1;
    auto letters = [&seed](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            // A linear congruential step. The bits above the lowest 16 pick the letter, because
            // the low bits of such a generator repeat in short cycles.
            seed = seed * 1103515245u + 12345u;
            s.push_back(static_cast<char>('a' + (seed >> 16) % 26));
        }
        return s;
    };
    std::string big = "{\"pupils\":[";
    // 30 pupils × 30 assessments × 200 letters = 180000 letters, far more than the 4 KiB the limit
    // allows.
    for (int p = 0; p < 30; ++p) {
        big += std::string(p ? "," : "") + "{\"assessments\":[";
        for (int a = 0; a < 30; ++a)
            big += std::string(a ? "," : "") + "{\"txt\":[[22001,0,\"" + letters(200) + "\"]]}";
        big += "]}";
    }
    big += "]}";
    kwtest::WriteBytes(dir.File("big.json"), big);
    // bash counts ulimit -f in 1024-byte blocks, so writes stop at 4 KiB. exec makes the program's
    // exit status the status that system returns.
    const std::string cmd = "bash -c \"ulimit -f 4; exec " + std::string(KWERLO_CLI) + " build " +
                            Quote(dir.File("big.json")) + " " + Quote(out) + "\"";
    // std::system returns a wait status, which the WIFEXITED and WEXITSTATUS macros decode.
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The program ends with exit 1, not killed by a signal (WIFEXITED is asserted above), and the
    // previous class is unchanged.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(kwtest::ReadBytes(out), before);
    // No temporary file from the aborted write is left in the folder.
    for (const std::string& e : dir.Entries()) {
        EXPECT_EQ(e.find(".tmp"), std::string::npos) << "left behind: " << e;
        EXPECT_EQ(e.find(".kwerlo-"), std::string::npos) << "left behind: " << e;
    }
}

}  // namespace
