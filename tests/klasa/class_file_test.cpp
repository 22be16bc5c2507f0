/*
 * Tests how kw::Klasa writes and reads class files: a tree of record lists for the class, its
 * pupils (kw::Uczen) and their assessments (kw::Ocena). As the tests check it, a file is a 28-byte
 * header, a 5-byte version field, eight zero bytes and, from offset 41, an unfinished zlib stream.
 * The stream holds length-prefixed lists and counts in tree order, the order Tree below
 * reproduces. Damaged, foreign or oversized files must be refused with a single program message,
 * leaving the class empty and the file unchanged. The writer refuses what the reader would refuse,
 * and a failed, interrupted or redirected save leaves the old file and no temporary file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/error_report.h"
#include "base/long_work.h"
#include "klasa/klasa.h"
#include "klasa/list_check.h"
#include "support/test_support.h"

namespace {

using kw::ListKind;
using kwtest::Body;
using kwtest::ClassFileBytes;

// The header occupies offsets 0 to 27; the version field follows at 28, the eight reserved zero
// bytes at 33 and the compressed body at 41.
const std::string kHeader = "Kwerlo klasy 1,2,3 VXQ ver. ";

// A small class with a bit of everything: texts with Polish letters, an empty text, -1, a pupil
// without assessments.
void FillSmall(kw::Klasa& k) {
    k.Add_num(101, 0, 14);
    k.Add_num(102, 0, -1);
    k.Add_txt(104, 0, wxString::FromUTF8("Szkoła Podstawowa nr 5"));
    k.Add_txt(118, 0, "");
    kw::Uczen* p = k.AddPupil();
    p->Add_num(210, 0, 1);
    p->Add_txt(204, 0, wxString::FromUTF8("Żółkiewski"));
    kw::Ocena* o = p->AddAssessment();
    o->Add_state(11001, 1, 80);
    o->Add_num(305, 0, 2);
    o->Add_txt(306, 0, wxString::FromUTF8("Śródroczna"));
    // The second pupil has no assessments, so the body holds a zero assessment count for it.
    k.AddPupil();
}

// Fills every list of the tree from a pattern that differs per pupil and assessment.
void FillFull(kw::Klasa& k, int pupils, int assessments, int recordsPer) {
    for (int r = 0; r < recordsPer; ++r) k.Add_num(101 + r, 0, r);
    k.Add_txt(104, 0, "Szkola");
    for (int p = 0; p < pupils; ++p) {
        kw::Uczen* u = k.AddPupil();
        u->Add_num(210, 0, p % 2);
        u->Add_txt(204, 0, wxString::Format("Nazwisko %d", p));
        for (int a = 0; a < assessments; ++a) {
            kw::Ocena* o = u->AddAssessment();
            for (int r = 0; r < recordsPer; ++r) {
                // p * 1000 + a differs for every pupil and assessment here (a stays below 1000),
                // so a list read back into the wrong place changes Tree.
                o->Add_state(11000 + r, 1, p * 1000 + a);
                // a - r is negative whenever r > a, so negative numbers are stored as well.
                o->Add_num(11000 + r, 0, a - r);
            }
            o->Add_txt(304, 0, wxString::Format("%d", a + 1));
            o->Add_txt(22001, 0, wxString::Format(wxString::FromUTF8("ćwiczenie %d/%d"), p, a));
        }
    }
}

// The whole tree, list by list, as one string.
std::string Tree(const kw::Klasa& k) {
    Body b;
    b.List(k.NumList().Bytes()).List(k.TxtList().Bytes()).Int(k.PupilCount());
    for (int p = 0; p < k.PupilCount(); ++p) {
        const kw::Uczen* u = k.Pupil(p);
        b.List(u->NumList().Bytes()).List(u->TxtList().Bytes()).Int(u->AssessmentCount());
        for (int a = 0; a < u->AssessmentCount(); ++a) {
            const kw::Ocena* o = u->Assessment(a);
            b.List(o->StateList().Bytes()).List(o->NumList().Bytes()).List(o->TxtList().Bytes());
        }
    }
    return b.bytes;
}

// Checks the file layout: header, "4000 " at 28, eight zeros at 33, and the level-9 zlib header 78
// DA at 41. The last four bytes are the 00 00 FF FF marker a sync flush writes, not the end of a
// finished stream.
TEST(ClassFile, WrittenFileHasTheHeaderAndAnUnfinishedLevel9Stream) {
    kwtest::TempDir dir;
    kw::Klasa k;
    FillSmall(k);
    ASSERT_TRUE(k.Save(dir.File("a.kwer")));
    const std::string file = kwtest::ReadBytes(dir.File("a.kwer"));
    ASSERT_GT(file.size(), 45u);
    EXPECT_EQ(file.substr(0, 28), kHeader);
    EXPECT_EQ(file.substr(28, 5), "4000 ");
    EXPECT_EQ(file.substr(33, 8), std::string(8, '\0'));
    EXPECT_EQ(file.substr(41, 2), "\x78\xDA");
    EXPECT_EQ(file.substr(file.size() - 4), std::string("\0\0\xFF\xFF", 4));

    bool finished = true;
    // InflateAll decompresses from offset 41 and reports whether the stream reached its end.
    const std::string body = kwtest::InflateAll(file.substr(41), &finished);
    EXPECT_FALSE(finished) << "the stream must not be finished";
    EXPECT_EQ(body, Tree(k));
    // Only the saved file remains in the folder, so no temporary file is left behind.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.kwer"});
}

// An empty class is three zero ints: two empty class lists and a pupil count of 0. One bare pupil
// adds the count 1, that pupil's two empty lists and an assessment count of 0.
TEST(ClassFile, EmptyClassAndPupilWithoutAssessments) {
    kwtest::TempDir dir;
    const std::string path = dir.File("e.kwer");
    {
        kw::Klasa k;
        ASSERT_TRUE(k.Save(path));
        bool finished;
        EXPECT_EQ(kwtest::InflateAll(kwtest::ReadBytes(path).substr(41), &finished),
                  Body().Int(0).Int(0).Int(0).bytes);
    }
    {
        kw::Klasa k;
        k.AddPupil();
        ASSERT_TRUE(k.Save(path));
        bool finished;
        EXPECT_EQ(kwtest::InflateAll(kwtest::ReadBytes(path).substr(41), &finished),
                  Body().Int(0).Int(0).Int(1).Int(0).Int(0).Int(0).bytes);
        kw::Klasa back;
        ASSERT_TRUE(back.Read(path));
        ASSERT_EQ(back.PupilCount(), 1);
        EXPECT_EQ(back.Pupil(0)->AssessmentCount(), 0);
    }
}

// 99 pupils with 99 assessments each must read back list for list; 100 of either are refused by
// the damaged-file table below.
TEST(ClassFile, FullClassReadsBackIdentically) {
    kwtest::TempDir dir;
    kw::Klasa k;
    FillFull(k, 99, 99, 3);
    ASSERT_TRUE(k.Save(dir.File("full.kwer")));
    kw::Klasa back;
    ASSERT_TRUE(back.Read(dir.File("full.kwer")));
    EXPECT_TRUE(back.Ok());
    EXPECT_EQ(back.PupilCount(), 99);
    EXPECT_EQ(back.Pupil(98)->AssessmentCount(), 99);
    EXPECT_EQ(Tree(back), Tree(k));
    wxString t;
    EXPECT_TRUE(back.Pupil(98)->Assessment(98)->Get_txt(22001, 0, t));
    EXPECT_EQ(t, wxString::FromUTF8("ćwiczenie 98/98"));
}

// The snapshot a copy is written from is the body a save writes, and a file written from it is the
// save's file byte for byte; at the copies' fast level it reads back as the same class.
TEST(ClassFile, TheBodySnapshotWritesTheSavesFile) {
    kwtest::TempDir dir;
    kw::Klasa k;
    FillFull(k, 12, 7, 4);
    // Body and Save are given the same extra list, so they build the same body.
    kw::RecordList extra;
    extra.AppendTxt(kw::kOwnRecordsKey, 0, "/sciezka/3a.kwer");
    const std::string body = k.Body(&extra);
    ASSERT_TRUE(k.Save(dir.File("saved.kwer"), &extra));
    kw::SaveFailure failure;
    // Written at kSaveLevel with the flag false, the snapshot equals the saved file byte for byte.
    ASSERT_TRUE(kw::WriteClassFile(dir.File("snapshot.kwer"), body, kw::ClassFile::kSaveLevel,
                                   false, failure));
    EXPECT_EQ(kwtest::ReadBytes(dir.File("snapshot.kwer")), kwtest::ReadBytes(dir.File("saved.kwer")));
    bool finished = true;
    EXPECT_EQ(kwtest::InflateAll(kwtest::ReadBytes(dir.File("saved.kwer")).substr(41), &finished),
              body);

    // At kCopyLevel with the flag true the bytes differ, yet both files read back as the same
    // tree.
    ASSERT_TRUE(kw::WriteClassFile(dir.File("fast.kwer"), body, kw::ClassFile::kCopyLevel, true,
                                   failure));
    EXPECT_NE(kwtest::ReadBytes(dir.File("fast.kwer")), kwtest::ReadBytes(dir.File("saved.kwer")));
    kw::Klasa back;
    ASSERT_TRUE(back.Read(dir.File("fast.kwer")));
    kw::Klasa saved;
    ASSERT_TRUE(saved.Read(dir.File("saved.kwer")));
    EXPECT_EQ(Tree(back), Tree(saved));

    // Into a folder that does not exist: refused, with the reason.
    EXPECT_FALSE(kw::WriteClassFile(dir.File("brak/3a.kwer"), body, kw::ClassFile::kCopyLevel,
                                    false, failure));
    EXPECT_NE(failure.kind, kw::SaveFailure::None);
    // A class no class file can hold has no body to write; its plain copy is told apart by the
    // bytes alone, as is every other body a class file cannot hold.
    kw::Klasa wrong;
    wrong.AddPupil()->Add_num(5, 0, 1);  // a key no field of a pupil has
    ASSERT_NE(wrong.Unwritable().kind, kw::SaveFailure::None);
    EXPECT_TRUE(wrong.Body().empty());
    // Snapshot still yields bytes for this class; BodyFault must refuse them.
    const std::string copied = wrong.Snapshot().Body();
    EXPECT_EQ(k.Snapshot(&extra).Body(), body);
    EXPECT_EQ(kw::BodyFault(body), nullptr);
    // 100 pupils, each with two empty lists and no assessments: well formed, but one pupil past
    // the 99 that read.
    std::string hundredPupils = Body().Int(0).Int(0).Int(100).bytes;
    for (int p = 0; p < 100; ++p) hundredPupils += Body().Int(0).Int(0).Int(0).bytes;
    const struct {
        const char* what;
        std::string bytes;
    } faults[] = {
        {"a record of a key no field has", copied},
        {"cut short", body.substr(0, body.size() - 1)},
        {"cut between lists", body.substr(0, 8)},
        {"a byte after the last list", body + "x"},
        {"100 pupils", hundredPupils},
        {"a negative count", Body().Int(0).Int(0).Int(-1).bytes},
        {"a list longer than its bytes", Body().Int(12).bytes},
    };
    for (const auto& f : faults) EXPECT_NE(kw::BodyFault(f.bytes), nullptr) << f.what;
    EXPECT_EQ(kw::BodyFault(Body().Int(0).Int(0).Int(0).bytes), nullptr) << "an empty class";
}

// The teacher's save of a large class is written by a thread of its own while the windows wait
// (and paint): the same file as a save on the spot, the same failures; a small class is saved on
// the spot without any waiting shown.
TEST(ClassFile, ALargeClassIsSavedWhileTheWindowsWait) {
    kwtest::TempDir dir;
    int waits = 0;
    wxString said;
    // The save calls this hook with a text and a predicate that turns true once the background
    // write ends; this version polls the predicate every millisecond and counts the calls.
    kw::SetWaiting([&](const wxString& what, const std::function<bool()>& finished) {
        ++waits;
        said = what;
        while (!finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Reset restores the empty hook even when an ASSERT leaves the test early.
    struct Reset {
        ~Reset() { kw::SetWaiting({}); }
    } reset;

    kw::Klasa large;
    // 99 pupils × 40 assessments × 60 records per list makes a class large enough to go through
    // the waiting path; FillSmall's class does not.
    FillFull(large, 99, 40, 60);
    ASSERT_TRUE(large.SaveWhileWaiting(dir.File("waited.kwer")));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(said, wxString::FromUTF8("Zapisywanie klasy…"));
    ASSERT_TRUE(large.Save(dir.File("direct.kwer")));
    ASSERT_GT(kwtest::ReadBytes(dir.File("direct.kwer")).size(), 1000u);
    EXPECT_EQ(kwtest::ReadBytes(dir.File("waited.kwer")), kwtest::ReadBytes(dir.File("direct.kwer")));

    // A save into a missing folder still goes through one wait, then reports a system failure with
    // ENOENT.
    EXPECT_FALSE(large.SaveWhileWaiting(dir.File("brak/3a.kwer")));
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(large.SaveFailed().kind, kw::SaveFailure::System);
    EXPECT_EQ(large.SaveFailed().error, ENOENT);

    kw::Klasa small;
    FillSmall(small);
    ASSERT_TRUE(small.SaveWhileWaiting(dir.File("small.kwer")));
    EXPECT_EQ(waits, 2) << "a small class is saved on the spot";
}

TEST(ClassFile, ListsLongerThanTheOldLimitReadBack) {
    kwtest::TempDir dir;
    kw::Klasa k;
    kw::Ocena* o = k.AddPupil()->AddAssessment();
    // 200 texts of 300 letters, each with its 12-byte record header, put one text list near 62400
    // bytes, well past 31999.
    for (int i = 0; i < 200; ++i) o->Add_txt(22001 + i, 0, wxString(wxUniChar('x'), 300));
    ASSERT_GT(o->TxtList().Size(), 31999u);
    ASSERT_TRUE(k.Save(dir.File("big.kwer")));
    kw::Klasa back;
    ASSERT_TRUE(back.Read(dir.File("big.kwer")));
    EXPECT_EQ(Tree(back), Tree(k));
}

TEST(ClassFile, ReadsFilesOfAnIndependentWriter) {
    const std::string body = Body()
                                 .List(Body::Num(101, 0, 2) + Body::Num(102, 0, 1))
                                 .List(Body::Txt(103, 0, "12") + Body::Txt(118, 0, "c"))
                                 .Int(1)
                                 .List(Body::Num(210, 0, 0))
                                 .List(Body::Txt(204, 0, "Nowak"))
                                 .Int(1)
                                 .List(Body::Num(11001, 1, 80))
                                 .List(Body::Num(305, 0, 1))
                                 .List(Body::Txt(306, 0, "\x8c" "r\xf3" "droczna"))
                                 .bytes;
    // Versions up to 4000 read; 4001 and above are refused with error text 6 and no pupils, yet Ok
    // stays true. The field is parsed leniently: leading spaces and a sign are accepted, digits
    // stop at the first other byte, and no digits gives 0, which reads.
    const struct {
        const char* version;
        bool reads;
        int message;  // error code shown, -1 none
        int parsed;
    } cases[] = {
        {"4000 ", true, -1, 4000}, {"3900 ", true, -1, 3900}, {"4001 ", false, 6, 4001},
        {"5000 ", false, 6, 5000}, {"abcde", true, -1, 0},    {"  -12", true, -1, -12},
        {" 400x", true, -1, 400},  {"0    ", true, -1, 0},    {"+4000", true, -1, 4000},
    };
    kwtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = dir.File("ind.kwer");
        kwtest::WriteBytes(path, ClassFileBytes(body, c.version));
        kwtest::ScriptedMessages messages;
        kw::Klasa k;
        EXPECT_EQ(k.Read(path), c.reads);
        EXPECT_TRUE(k.Ok()) << "a refused version is not a damaged file";
        EXPECT_EQ(k.FileVersion(), c.parsed);
        if (c.message < 0) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, kw::ErrorReport::Text(c.message));
            EXPECT_EQ(messages.shown[0].caption, wxString::FromUTF8("Kwerlo 6.1.0.0 - Błąd"));
        }
        if (!c.reads) {
            EXPECT_EQ(k.PupilCount(), 0);
            continue;
        }
        int32_t v;
        wxString t;
        ASSERT_EQ(k.PupilCount(), 1);
        EXPECT_TRUE(k.Get_num(102, 0, v));
        EXPECT_EQ(v, 1);
        EXPECT_TRUE(k.Get_txt(118, 0, t));
        EXPECT_EQ(t, "c");
        const kw::Ocena* o = k.Pupil(0)->Assessment(0);
        EXPECT_TRUE(o->Get_state(11001, 1, v));
        EXPECT_EQ(v, 80);
        EXPECT_TRUE(o->Get_txt(306, 0, t));
        EXPECT_EQ(t, wxString::FromUTF8("Śródroczna"));
    }
}

TEST(ClassFile, AnyChangedHeaderByteIsReportedAsAForeignFile) {
    kwtest::TempDir dir;
    const std::string good = ClassFileBytes(Body().Int(0).Int(0).Int(0).bytes);
    // XOR with 0x20 switches a letter's case and turns a space into NUL. Every one of the 28
    // positions must be refused, so the header is compared byte for byte.
    for (size_t i = 0; i < 28; ++i) {
        std::string bad = good;
        bad[i] ^= 0x20;
        kwtest::WriteBytes(dir.File("h.kwer"), bad);
        kwtest::ScriptedMessages messages;
        kw::Klasa k;
        EXPECT_FALSE(k.Read(dir.File("h.kwer"))) << i;
        ASSERT_EQ(messages.shown.size(), 1u) << i;
        EXPECT_EQ(messages.shown[0].text, wxString::FromUTF8("Plik z ocenami uszkodzony lub próba "
                                                             "odczytu z niewłaściwego pliku "));
    }
}

// The one message every damaged or foreign file gets.
const wxString kDamagedText =
    wxString::FromUTF8("Plik z ocenami uszkodzony lub próba odczytu z niewłaściwego pliku ");

// A class file that cannot be read gives exactly one message of the program (no assertion of
// the toolkit), leaves nothing of itself in the class and is not changed.
void ExpectRefused(const std::string& bytes, const wxString& message, const kwtest::TempDir& dir) {
    const std::string path = dir.File("d.kwer");
    kwtest::WriteBytes(path, bytes);
    kwtest::ScriptedMessages messages;
    kwtest::AssertRecorder asserts;
    kw::Klasa k;
    EXPECT_FALSE(k.Read(path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, message);
    EXPECT_EQ(messages.shown[0].caption, wxString::FromUTF8("Kwerlo 6.1.0.0 - Błąd"));
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(k.PupilCount(), 0);
    // Both class lists and the pupil list must stay empty, so a refused read leaves nothing partly
    // loaded.
    EXPECT_EQ(k.NumList().Size() + k.TxtList().Size(), 0u) << "nothing of a damaged file stays";
    EXPECT_EQ(kwtest::ReadBytes(path), bytes);
}

// The table of damaged and hostile files: each is refused with the program's message.
TEST(ClassFile, DamagedFilesAreRefusedWithTheProgramsMessage) {
    kwtest::TempDir dir;
    kw::Klasa small;
    FillSmall(small);
    ASSERT_TRUE(small.Save(dir.File("small.kwer")));
    const std::string good = kwtest::ReadBytes(dir.File("small.kwer"));
    // Header, version and reserved bytes with no stream after them.
    const std::string prologue = kHeader + "4000 " + std::string(8, '\0');
    // One byte past a list kind's limit.
    auto over = [](kw::ListKind kind) { return kw::MaxListBytes(kind) + 1; };
    std::string flippedZlibHeader = good;
    // Changes bit 2 of the stream's first byte, inside the zlib header.
    flippedZlibHeader[41] ^= 0x04;
    // The rows cover: headers cut short or foreign; a newer version, which gets error text 6
    // instead of the damage message; bodies cut, padded or ending early; list lengths negative or
    // one byte over their kind's limit; counts negative or at 100; lists that are not whole
    // records; keys 0 and 30001 and a negative internal; text bytes outside the allowed set; and
    // bytes after the end.
    const struct {
        const char* what;
        std::string bytes;
        wxString message;
    } cases[] = {
        {"an empty file", "", kDamagedText},
        {"the first 30 bytes of a class file", good.substr(0, 30), kDamagedText},
        {"the header without the reserved words", good.substr(0, 37), kDamagedText},
        {"another program's file", "Some other program's file, not a class.....", kDamagedText},
        {"a newer version", ClassFileBytes("", "5000 "), kw::ErrorReport::Text(6)},
        {"the body cut in the middle", good.substr(0, 41 + (good.size() - 41) / 2), kDamagedText},
        {"the body cut after the header", prologue, kDamagedText},
        {"the body ends after the first list",
         ClassFileBytes(Body().List(Body::Num(101, 0, 1)).bytes), kDamagedText},
        {"no zlib stream", prologue + "this is not a zlib stream at all", kDamagedText},
        {"a changed bit in the zlib header", flippedZlibHeader, kDamagedText},
        {"a negative list length", ClassFileBytes(Body().Int(-12).bytes), kDamagedText},
        {"a class numeric list over its limit",
         ClassFileBytes(Body().Int(over(kw::ListKind::ClassNum)).bytes), kDamagedText},
        {"a class text list over its limit",
         ClassFileBytes(Body().Int(0).Int(over(kw::ListKind::ClassTxt)).bytes), kDamagedText},
        {"a pupil's text list over its limit",
         ClassFileBytes(Body().Int(0).Int(0).Int(1).Int(0).Int(over(kw::ListKind::PupilTxt)).bytes),
         kDamagedText},
        {"an assessment's text list over its limit",
         ClassFileBytes(Body().Int(0).Int(0).Int(1).Int(0).Int(0).Int(1).Int(0).Int(0).Int(
                            over(kw::ListKind::AssessmentTxt)).bytes),
         kDamagedText},
        {"a 60 MiB list length followed by 5 bytes",
         ClassFileBytes(Body().Int(60 * 1024 * 1024).bytes + "short"), kDamagedText},
        {"a list of 8 MiB of zeros (the old reader took up to 64 MiB)",
         ClassFileBytes(Body().Int(8 * 1024 * 1024).bytes + std::string(8 * 1024 * 1024, '\0')),
         kDamagedText},
        {"100 pupils", ClassFileBytes(Body().Int(0).Int(0).Int(100).bytes), kDamagedText},
        {"a negative pupil count", ClassFileBytes(Body().Int(0).Int(0).Int(-1).bytes), kDamagedText},
        {"100 assessments", ClassFileBytes(Body().Int(0).Int(0).Int(1).Int(0).Int(0).Int(100).bytes),
         kDamagedText},
        {"a negative assessment count",
         ClassFileBytes(Body().Int(0).Int(0).Int(1).Int(0).Int(0).Int(-5).bytes), kDamagedText},
        {"a pupil count with nothing after it",
         ClassFileBytes(Body().Int(0).Int(0).Int(3).bytes), kDamagedText},
        {"a run of zeros standing in for a pupil's text list",
         ClassFileBytes(Body().Int(0).Int(0).Int(1).Int(0).List(std::string(24, '\0')).Int(0).bytes),
         kDamagedText},
        {"a numeric list that is not whole records",
         ClassFileBytes(Body().List(Body::Num(101, 0, 1) + "x").Int(0).Int(0).bytes), kDamagedText},
        {"a text record longer than its list",
         ClassFileBytes(Body().Int(0).List(Body::Txt(104, 0, "Szkola").substr(0, 15)).Int(0).bytes),
         kDamagedText},
        {"a text list with bytes after its last record",
         ClassFileBytes(Body().Int(0).List(Body::Txt(104, 0, "Szkola") + "abc").Int(0).bytes),
         kDamagedText},
        {"a record with key 0", ClassFileBytes(Body().List(Body::Num(0, 0, 5)).Int(0).Int(0).bytes),
         kDamagedText},
        {"a record with a key above every control",
         ClassFileBytes(Body().List(Body::Num(30001, 0, 5)).Int(0).Int(0).bytes), kDamagedText},
        {"a recovery copy's record in a pupil's list",
         ClassFileBytes(Body().Int(0).Int(0).Int(1).Int(0).List(Body::Txt(30001, 0, "/x")).Int(0).bytes),
         kDamagedText},
        {"a negative internal",
         ClassFileBytes(Body().List(Body::Num(101, -1, 5)).Int(0).Int(0).bytes), kDamagedText},
        {"a text with a NUL byte",
         ClassFileBytes(Body().Int(0).List(Body::Txt(104, 0, std::string("Szko\0la", 7))).Int(0).bytes),
         kDamagedText},
        {"a text with a byte Windows-1250 leaves undefined",
         ClassFileBytes(Body().Int(0).List(Body::Txt(104, 0, "Szko\x81la")).Int(0).bytes),
         kDamagedText},
        {"a text with a control character",
         ClassFileBytes(Body().Int(0).List(Body::Txt(104, 0, "Szko\x1Bla")).Int(0).bytes),
         kDamagedText},
        {"a body that goes on after the last list",
         ClassFileBytes(Body().Int(0).Int(0).Int(0).Int(0).bytes), kDamagedText},
        {"bytes after a finished stream", ClassFileBytes(Body().Int(0).Int(0).Int(0).bytes) + "xyz",
         kDamagedText},
        {"bytes after the writer's end", good + "\x01\x02\x03", kDamagedText},
        {"zeros after the writer's end", good + std::string(600, '\0'), kDamagedText},
        {"the writer's end cut by one byte", good.substr(0, good.size() - 1), kDamagedText},
    };
    // Every row is written to the same file name, overwritten each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(c.bytes, c.message, dir);
    }
}

// A class as a teacher's: ten pupils with ten assessments each, and texts that do not compress
// away (the file is about 115 KiB).
void FillTeachersClass(kw::Klasa& k) {
    // A linear congruential generator with a fixed seed, read from bit 16 up, gives the same words
    // on every run. Each word has 2 + n % 9 letters (2 to 10) and a trailing space.
    uint32_t seed = 12345;
    auto words = [&seed](size_t n) {
        std::string out;
        while (out.size() < n) {
            seed = seed * 1103515245u + 12345u;
            const size_t len = 2 + (seed >> 16) % 9;
            for (size_t i = 0; i < len; ++i) {
                seed = seed * 1103515245u + 12345u;
                out.push_back(static_cast<char>('a' + (seed >> 16) % 26));
            }
            out.push_back(' ');
        }
        return wxString(out);
    };
    k.Add_num(102, 0, 2);
    k.Add_txt(104, 0, wxString::FromUTF8("Szkoła Podstawowa nr 7"));
    for (int p = 0; p < 10; ++p) {
        kw::Uczen* u = k.AddPupil();
        u->Add_txt(201, 0, wxString::Format("%d", p + 1));
        u->Add_txt(202, 0, words(12));
        u->Add_num(210, 0, p % 2);
        for (int a = 0; a < 10; ++a) {
            kw::Ocena* o = u->AddAssessment();
            o->Add_state(11001, 1, 80);
            o->Add_num(11001, 0, a);
            o->Add_txt(301, 0, wxString::Format("%d", a + 1));
            // About 1800 letters in each of the 100 assessments keep the compressed file above the
            // 100000 bytes asserted below.
            o->Add_txt(22001, 0, words(1800));
        }
    }
}

// What is left of a class file after an unplugged stick, a bad sector, a changed bit in a count
// or a length, a copy that went on too long or was cut short: each is refused with the
// program's message, and nothing of it is opened.
TEST(ClassFile, DamagedClassesAreRefusedWhole) {
    kwtest::TempDir dir;
    kw::Klasa teachers;
    FillTeachersClass(teachers);
    ASSERT_TRUE(teachers.Save(dir.File("10x10.kwer")));
    const std::string good = kwtest::ReadBytes(dir.File("10x10.kwer"));
    ASSERT_GT(good.size(), 100000u);
    {
        kwtest::ScriptedMessages messages;
        kw::Klasa back;
        ASSERT_TRUE(back.Read(dir.File("10x10.kwer")));
        ASSERT_EQ(Tree(back), Tree(teachers));
    }
    std::vector<std::pair<std::string, std::string>> cases;
    // Zero tails of several lengths, the file as long as before.
    for (size_t n : {4, 16, 512, 4096, 65536}) {
        std::string bytes = good;
        std::fill(bytes.end() - static_cast<long>(n), bytes.end(), '\0');
        cases.emplace_back("the last " + std::to_string(n) + " bytes zeroed", bytes);
    }
    // 512-byte blocks of zeros all through the body.
    for (size_t at = 41; at + 512 < good.size(); at += (good.size() - 41) / 40) {
        std::string bytes = good;
        std::fill(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 512), '\0');
        cases.emplace_back("512 zero bytes at " + std::to_string(at), bytes);
    }
    // The stream cut at every 4 KiB.
    for (size_t at = 41; at < good.size(); at += 4096)
        cases.emplace_back("cut after " + std::to_string(at) + " bytes", good.substr(0, at));
    // Garbage after the end.
    cases.emplace_back("garbage after the end", good + "PK\x03\x04 something else");
    // A second copy appended after a complete file must be refused too.
    cases.emplace_back("the file twice", good + good);
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ExpectRefused(bytes, kDamagedText, dir);
    }
}

// Every bit of every list length and count of a body, changed and written as the program
// writes: each such class is refused.
TEST(ClassFile, AChangedBitInAnyLengthOrCountIsRefused) {
    kwtest::TempDir dir;
    // Where the lengths and counts of the body lie.
    std::vector<size_t> fields;
    Body body;
    auto list = [&](const std::string& records) {
        fields.push_back(body.bytes.size());
        body.List(records);
    };
    auto count = [&](int n) {
        fields.push_back(body.bytes.size());
        body.Int(n);
    };
    list(Body::Num(101, 0, 2) + Body::Num(102, 0, 1));
    list(Body::Txt(104, 0, "Szkola nr 3") + Body::Txt(118, 0, "uwagi"));
    count(3);
    for (int p = 0; p < 3; ++p) {
        list(Body::Num(210, 0, p % 2));
        list(Body::Txt(201, 0, std::to_string(p + 1)) + Body::Txt(202, 0, "Nowak"));
        count(2);
        for (int a = 0; a < 2; ++a) {
            list(Body::Num(11001, 1, 80) + Body::Num(11002, 1, 90));
            list(Body::Num(305, 0, a));
            list(Body::Txt(301, 0, std::to_string(a + 1)) + Body::Txt(22001, 0, "pisze ladnie"));
        }
    }
    // 3 class-level fields, plus 9 per pupil (2 lists, 1 count, 2 assessments of 3 lists): 3 + 3 ×
    // 9 = 30 fields, so 960 changed bodies.
    ASSERT_EQ(fields.size(), 1u + 1 + 1 + 3 * (3 + 2 * 3));
    int read = 0;
    for (size_t field : fields) {
        for (int bit = 0; bit < 32; ++bit) {
            SCOPED_TRACE(std::to_string(field) + "/" + std::to_string(bit));
            std::string changed = body.bytes;
            // bit / 8 picks the byte within the field and bit % 8 the bit within that byte.
            changed[field + static_cast<size_t>(bit / 8)] ^= static_cast<char>(1 << (bit % 8));
            ExpectRefused(kwtest::RepeatedClassFile({{changed, 1}}), kDamagedText, dir);
            ++read;
        }
    }
    EXPECT_EQ(read, static_cast<int>(fields.size()) * 32);
    // The same body unchanged reads.
    kwtest::WriteBytes(dir.File("b.kwer"), kwtest::RepeatedClassFile({{body.bytes, 1}}));
    kw::Klasa k;
    EXPECT_TRUE(k.Read(dir.File("b.kwer")));
    EXPECT_EQ(k.PupilCount(), 3);
}

// Every list of 99 x 99 assessments at its longest: a file of a few megabytes that would unpack
// to 3 GB. The reader refuses it once the body passes the bound, with no more memory than that.
TEST(ClassFile, ABodyOverTheBoundIsRefusedWithoutTakingItsMemory) {
    kwtest::TempDir dir;
    const std::string bomb = kwtest::LongestListsClassFile(99, 99);
    EXPECT_LT(bomb.size(), 32u * 1024 * 1024);
    const std::string path = dir.File("bomb.kwer");
    kwtest::WriteBytes(path, bomb);
    // RunInChild runs the read in a child process and reports its exit status and peak memory. A
    // large allocation shows up in peakMiB rather than in the test runner.
    const kwtest::ChildRun run = kwtest::RunInChild([&path] {
        kwtest::ScriptedMessages messages;
        kw::Klasa k;
        if (k.Read(wxString::FromUTF8(path))) return 3;
        if (k.ReadFailed() != kw::ReadProblem::Damaged) return 4;
        return messages.shown.size() == 1 && messages.shown[0].text == kDamagedText ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << "3 read, 4 not damage, 5 not the program's message";
    EXPECT_LT(run.peakMiB, 600) << "MiB";

    // The same lists in a class within the bound read whole.
    const int pupils = kwtest::PupilsWithinTheBound();
    kwtest::WriteBytes(path, kwtest::LongestListsClassFile(pupils, 99));
    const kwtest::ChildRun whole = kwtest::RunInChild([&path, pupils] {
        kw::Klasa k;
        return k.Read(wxString::FromUTF8(path)) && k.PupilCount() == pupils &&
                       k.Pupil(0)->AssessmentCount() == 99
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(WIFEXITED(whole.status));
    EXPECT_EQ(WEXITSTATUS(whole.status), 0);
    EXPECT_LT(whole.peakMiB, 600) << "MiB";
}

// A class the reader would refuse as a whole is never written; the teacher is told which pupil
// takes the most.
TEST(ClassFile, TheWriterRefusesAClassOverTheBound) {
    kwtest::TempDir dir;
    const std::string path = dir.File("w.kwer");
    kwtest::WriteBytes(path, "old");
    kw::Klasa k;
    // Counting the text's 12-byte record header, each assessment's text list sits exactly at its
    // limit.
    const wxString text(wxUniChar('x'), kw::MaxListBytes(ListKind::AssessmentTxt) - 12);
    // Per assessment: three 4-byte list lengths, one 12-byte record header and the text.
    const size_t perAssessment = 4 * 3 + 12 + text.length();
    // One pupil more than kMaxBodyBytes / (99 × perAssessment). Pupil index 3, numbered 4 by key
    // 201 and named Nowak by key 202, gets 99 assessments where the others get 98, so it holds the
    // most data.
    const int pupils = static_cast<int>(kw::kMaxBodyBytes / (99 * perAssessment)) + 1;
    for (int p = 0; p < pupils; ++p) {
        kw::Uczen* u = k.AddPupil();
        u->Add_txt(201, 0, wxString::Format("%d", p + 1));
        u->Add_txt(202, 0, p == 3 ? "Nowak" : "Kowal");
        for (int a = 0; a < (p == 3 ? 99 : 98); ++a) u->AddAssessment()->Add_txt(22001, 0, text);
    }
    // The refusal comes before the file is touched: it still says "old" and no temporary file
    // appears.
    EXPECT_FALSE(k.Save(path));
    EXPECT_EQ(k.SaveFailed().kind, kw::SaveFailure::TooLarge);
    EXPECT_TRUE(k.SaveFailed().place.StartsWith(wxString::FromUTF8("cała klasa (")))
        << k.SaveFailed().place;
    EXPECT_TRUE(k.SaveFailed().place.EndsWith(wxString::FromUTF8("najwięcej danych ma uczeń nr 4 (Nowak))")))
        << k.SaveFailed().place;
    EXPECT_EQ(kwtest::ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"w.kwer"});
}

TEST(ClassFile, ListsAtTheirLimitsRead) {
    kwtest::TempDir dir;
    // Appends whole 12-byte numeric records while one more still fits within the given size.
    auto records = [](int32_t bytes) {
        std::string r;
        while (static_cast<int32_t>(r.size()) + 12 <= bytes) r += Body::Num(11001, 0, 1);
        return r;
    };
    const std::string body =
        Body()
            .List(records(kw::MaxListBytes(kw::ListKind::ClassNum)))
            .List(Body::Txt(104, 0, std::string(kw::MaxListBytes(kw::ListKind::ClassTxt) - 24, 'a')) +
                  Body::Txt(118, 0, ""))
            .Int(1)
            .List("")
            .List("")
            .Int(1)
            .List(records(kw::MaxListBytes(kw::ListKind::AssessmentState)))
            .List("")
            .List(Body::Txt(22001, 0,
                            std::string(kw::MaxListBytes(kw::ListKind::AssessmentTxt) - 12, 'b')))
            .bytes;
    kwtest::WriteBytes(dir.File("max.kwer"), ClassFileBytes(body));
    kwtest::ScriptedMessages messages;
    kw::Klasa k;
    ASSERT_TRUE(k.Read(dir.File("max.kwer")));
    EXPECT_TRUE(messages.shown.empty());
    // An assessment text list exactly at its limit must read, so the limit is inclusive.
    EXPECT_EQ(static_cast<int32_t>(k.Pupil(0)->Assessment(0)->TxtList().Size()),
              kw::MaxListBytes(kw::ListKind::AssessmentTxt));
}

TEST(ClassFile, EveryTruncationIsReportedAsDamage) {
    kwtest::TempDir dir;
    kw::Klasa k;
    FillSmall(k);
    ASSERT_TRUE(k.Save(dir.File("src.kwer")));
    const std::string full = kwtest::ReadBytes(dir.File("src.kwer"));
    // Only a cut into the flush marker at the very end, which carries no data, may still read;
    // then it must give the whole class.
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        kwtest::WriteBytes(dir.File("t.kwer"), full.substr(0, n));
        kwtest::ScriptedMessages messages;
        kwtest::AssertRecorder asserts;
        kw::Klasa r;
        if (r.Read(dir.File("t.kwer"))) {
            // A prefix that still reads must lie within the last 6 bytes and yield the whole tree
            // without a message.
            EXPECT_GE(n, full.size() - 6);
            EXPECT_EQ(Tree(r), Tree(k));
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, kDamagedText);
            EXPECT_EQ(r.PupilCount(), 0);
        }
        EXPECT_EQ(asserts.Count(), 0u);
    }
}

// Without a check value in the format a changed bit inside the compressed data can still decode;
// whatever it gives, the reader neither crashes nor asserts, and a refused file leaves nothing.
TEST(ClassFile, EveryChangedBitIsHandled) {
    kwtest::TempDir dir;
    kw::Klasa k;
    FillSmall(k);
    ASSERT_TRUE(k.Save(dir.File("src.kwer")));
    const std::string full = kwtest::ReadBytes(dir.File("src.kwer"));
    int refused = 0;
    // Each of the 8 bits of every body byte is flipped in turn.
    for (size_t i = 41; i < full.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = full;
            bytes[i] ^= static_cast<char>(1 << bit);
            kwtest::WriteBytes(dir.File("f.kwer"), bytes);
            kwtest::ScriptedMessages messages;
            kwtest::AssertRecorder asserts;
            kw::Klasa r;
            if (!r.Read(dir.File("f.kwer"))) {
                ++refused;
                ASSERT_EQ(messages.shown.size(), 1u) << i << "/" << bit;
                EXPECT_EQ(messages.shown[0].text, kDamagedText);
                EXPECT_EQ(r.PupilCount(), 0);
            }
            EXPECT_EQ(asserts.Count(), 0u);
        }
    }
    // More than half of all changes must be refused: (bytes after 41) × 8 bits / 2 = × 4.
    EXPECT_GT(refused, static_cast<int>(full.size() - 41) * 4) << "most changes are caught";
}

TEST(ClassFile, TheWriterRefusesListsTheReaderWouldRefuse) {
    kwtest::TempDir dir;
    const std::string path = dir.File("w.kwer");
    kwtest::WriteBytes(path, "old");
    kw::Klasa k;
    kw::Uczen* p = k.AddPupil();
    p->Add_txt(201, 0, "12");
    p->Add_txt(202, 0, "Nowak");
    kw::Ocena* o = p->AddAssessment();
    o->Add_txt(301, 0, "2");
    o->Add_txt(303, 0, wxString::FromUTF8("Śródroczna"));
    // 5000-letter texts are added until the assessment's text list passes its limit.
    for (int i = 0; static_cast<int32_t>(o->TxtList().Size()) <=
                    kw::MaxListBytes(kw::ListKind::AssessmentTxt);
         ++i)
        o->Add_txt(22001 + i, 0, wxString(wxUniChar('x'), 5000));
    EXPECT_FALSE(k.Save(path));
    EXPECT_EQ(k.SaveFailed().kind, kw::SaveFailure::TooLarge);
    // The place names the assessment by keys 301 and 303 and its pupil by keys 201 and 202.
    EXPECT_EQ(k.SaveFailed().place, wxString::FromUTF8("ocena nr 2 (Śródroczna), uczeń nr 12 (Nowak)"));
    EXPECT_EQ(kwtest::ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"w.kwer"});
    EXPECT_EQ(kw::ErrorReport::SaveFailureText(wxString::FromUTF8(path), k.SaveFailed()),
              wxString::FromUTF8("Nie można zapisać pliku: ") + wxString::FromUTF8(path) +
                  wxString::FromUTF8("\nZa dużo danych, by zapisać je w pliku klasy: ocena nr 2 "
                                     "(Śródroczna), uczeń nr 12 (Nowak)."));
    // Without the names the place is the position in the file.
    kw::Klasa bare;
    for (int i = 0; static_cast<int32_t>(bare.TxtList().Size()) <=
                    kw::MaxListBytes(kw::ListKind::ClassTxt);
         ++i)
        bare.Add_txt(103, i, wxString(wxUniChar('y'), 5000));
    EXPECT_FALSE(bare.Save(path));
    EXPECT_EQ(bare.SaveFailed().place, wxString::FromUTF8("dane klasy"));
    // The second pupil has no number or name, so the place is its position in the list, "2.".
    kw::Klasa third;
    third.AddPupil();
    kw::Uczen* u = third.AddPupil();
    for (int i = 0; static_cast<int32_t>(u->NumList().Size()) <=
                    kw::MaxListBytes(kw::ListKind::PupilNum);
         ++i)
        u->Add_num(210, i, 0);
    EXPECT_FALSE(third.Save(path));
    EXPECT_EQ(third.SaveFailed().place, wxString::FromUTF8("uczeń 2. na liście"));
    EXPECT_EQ(kwtest::ReadBytes(path), "old");
}

TEST(ClassFile, MissingFilesFailToReadAndToWrite) {
    kwtest::TempDir dir;
    kw::Klasa k;
    EXPECT_FALSE(k.Read(dir.File("none.kwer")));
    EXPECT_TRUE(k.Ok()) << "a file that cannot be opened leaves the class empty and ok";
    // Saving into a missing folder fails without creating any folder or file.
    EXPECT_FALSE(k.Save(dir.File("no/such/folder/x.kwer")));
    EXPECT_TRUE(dir.Entries().empty());
}

// Saving under a file-size limit fails part-way; the file saved before must stay as it was.
TEST(ClassFile, AFailedSaveLeavesTheOldFileIntact) {
    kwtest::TempDir dir;
    const std::string path = dir.File("class.kwer");
    kw::Klasa old;
    FillSmall(old);
    ASSERT_TRUE(old.Save(path));
    const std::string before = kwtest::ReadBytes(path);

    // The file-size limit and the ignored signal apply only to the child, so the test runner is
    // unaffected.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kw::ErrorReport::InstallSignalHandlers();  // ignores SIGXFSZ
        // 16 KiB, well below the compressed size of the 40 × 40 × 20 class.
        struct rlimit limit = {16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        kw::Klasa big;
        FillFull(big, 40, 40, 20);
        if (big.Save(path)) _exit(3);
        const wxString text = kw::ErrorReport::SaveFailureText("x", big.SaveFailed());
        // The child exits 0 only when the failure carries EFBIG and the message ends with the
        // system-limit sentence.
        _exit(big.SaveFailed().error == EFBIG &&
                      text.EndsWith(wxString::FromUTF8("\nPlik byłby większy, niż pozwala system."))
                  ? 0
                  : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report its failure and its cause";
    EXPECT_EQ(kwtest::ReadBytes(path), before);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"class.kwer"}) << "no temporary file left";
}

// A full disk: a tmpfs of 64 KiB, mounted in a mount namespace of a child of the test (a user
// namespace too when the test does not run as root). Skipped where namespaces are not allowed.
TEST(ClassFile, AFullDiskIsReportedAsNoSpace) {
    kwtest::TempDir dir;
    const std::string mountPoint = dir.File("small");
    ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        // Exit code 77 marks a system where namespaces are not allowed; the parent turns it into a
        // skip.
        if (unshare(uid == 0 ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0) _exit(77);
        // Maps the user to root inside the new user namespace so the mount is allowed; setgroups
        // must be denied before gid_map can be written.
        if (uid != 0) {
            kwtest::WriteBytes("/proc/self/setgroups", "deny");
            kwtest::WriteBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            kwtest::WriteBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        // Nothing of this mount may reach the test's own namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        // A 64 KiB tmpfs: room for the small class but not for the large one.
        if (mount("kwerlo-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) _exit(77);
        kw::ErrorReport::InstallSignalHandlers();
        const std::string path = mountPoint + "/class.kwer";
        kw::Klasa old;
        FillSmall(old);
        if (!old.Save(path)) _exit(5);
        const std::string before = kwtest::ReadBytes(path);
        kw::Klasa big;
        // Letters that do not compress away.
        uint32_t seed = 7;
        kw::Ocena* o = big.AddPupil()->AddAssessment();
        // 40 texts of 5000 pseudo-random letters, 200000 bytes that the test expects not to fit in
        // 64 KiB.
        for (int t = 0; t < 40; ++t) {
            std::string letters;
            for (int i = 0; i < 5000; ++i) {
                seed = seed * 1103515245u + 12345u;
                letters.push_back(static_cast<char>('a' + (seed >> 16) % 26));
            }
            o->Add_txt(22001 + t, 0, wxString(letters));
        }
        if (big.Save(path)) _exit(3);
        const wxString text =
            kw::ErrorReport::SaveFailureText(wxString::FromUTF8(path), big.SaveFailed());
        if (big.SaveFailed().error != ENOSPC) _exit(4);
        if (!text.EndsWith(wxString::FromUTF8("\nBrak miejsca na dysku."))) _exit(6);
        if (kwtest::ReadBytes(path) != before) _exit(7);
        DIR* d = opendir(mountPoint.c_str());
        int entries = 0;
        while (const dirent* e = readdir(d)) entries += e->d_name[0] != '.' || e->d_name[1] == 'k';
        closedir(d);
        _exit(entries == 1 ? 0 : 8);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3 saved, 4 not ENOSPC, 6 wrong text, 7 old file "
                                         "changed, 8 a temporary file left";
}

// The class saved through a symbolic link (or a chain of them) goes to the file the link points
// to; the links stay links.
TEST(ClassFile, SavingThroughASymbolicLinkWritesItsTarget) {
    kwtest::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("real").c_str(), 0755), 0);
    const std::string real = dir.File("real/klasa.kwer");
    kwtest::WriteBytes(real, "old");
    // The relative target is resolved from the link's folder; link2 then points at link by
    // absolute path, making a chain of two.
    ASSERT_EQ(symlink("real/klasa.kwer", dir.File("link.kwer").c_str()), 0);
    ASSERT_EQ(symlink(dir.File("link.kwer").c_str(), dir.File("link2.kwer").c_str()), 0);
    kw::Klasa k;
    FillSmall(k);
    ASSERT_TRUE(k.Save(dir.File("link2.kwer")));
    struct stat st;
    ASSERT_EQ(lstat(dir.File("link.kwer").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(dir.File("link2.kwer").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    kw::Klasa back;
    ASSERT_TRUE(back.Read(real));
    EXPECT_EQ(Tree(back), Tree(k));
    // Only the two links and the folder remain: the save replaced the target and left nothing
    // beside the links.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.kwer", "link2.kwer", "real"}));
    // A link to a file that does not exist yet: the file is made where it points.
    ASSERT_EQ(symlink("real/nowa.kwer", dir.File("dangling.kwer").c_str()), 0);
    // A link to a file that does not exist yet: the save must create the target and keep the link.
    ASSERT_TRUE(k.Save(dir.File("dangling.kwer")));
    ASSERT_EQ(lstat(dir.File("dangling.kwer").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(back.Read(dir.File("real/nowa.kwer")));
    // A loop of links is refused, and said so.
    ASSERT_EQ(symlink("loop2.kwer", dir.File("loop1.kwer").c_str()), 0);
    ASSERT_EQ(symlink("loop1.kwer", dir.File("loop2.kwer").c_str()), 0);
    // A loop of links fails with ELOOP instead of creating a file.
    EXPECT_FALSE(k.Save(dir.File("loop1.kwer")));
    EXPECT_EQ(k.SaveFailed().error, ELOOP);
}

// Names up to the 255 bytes a file name can have are saved: the temporary name is short.
TEST(ClassFile, NamesOfUpTo255BytesAreSaved) {
    kwtest::TempDir dir;
    kw::Klasa k;
    FillSmall(k);
    for (size_t length = 240; length <= 255; ++length) {
        SCOPED_TRACE(length);
        // Two-byte letters too: the limit counts bytes.
        std::string name = std::string(length - 5 - 2, 'x') + "\xC5\x82.kwer";
        ASSERT_EQ(name.size(), length);
        ASSERT_TRUE(k.Save(wxString::FromUTF8(dir.File(name))));
        kw::Klasa back;
        ASSERT_TRUE(back.Read(wxString::FromUTF8(dir.File(name))));
        EXPECT_EQ(Tree(back), Tree(k));
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
        // Removed so that Entries holds only the next name.
        std::remove(dir.File(name).c_str());
    }
    // However long the class's name, its temporary name adds at most 23 bytes after the folder and
    // slash.
    EXPECT_LE(kw::TemporaryNamePattern(dir.File(std::string(255, 'x'))).size(),
              dir.Path().size() + 1 + 23);
}

// Interrupted saves leave temporary files; the next save of the same class removes those of its
// own patterns that no save holds, and nothing else.
TEST(ClassFile, StaleTemporaryFilesAreRemovedAtTheNextSave) {
    kwtest::TempDir dir;
    const std::string path = dir.File("3a.kwer");
    std::string ours = kw::TemporaryNamePattern(path);
    // The pattern's last six characters are replaced, giving a name a temporary file of this class
    // could have.
    ours.replace(ours.size() - 6, 6, "aB3dE9");
    const std::string legacy = dir.File("3a.kwer.tmp-Zx9QwE");
    std::string other = kw::TemporaryNamePattern(dir.File("3b.kwer"));
    other.replace(other.size() - 6, 6, "aB3dE9");
    std::string busy = kw::TemporaryNamePattern(path);
    busy.replace(busy.size() - 6, 6, "busy00");
    const std::string lookalike = dir.File("3a.kwer.tmp-abc");
    for (const std::string& f : {ours, legacy, other, busy, lookalike}) kwtest::WriteBytes(f, "x");
    // A save under way in another program holds its temporary file locked.
    const int held = open(busy.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    kw::Klasa k;
    FillSmall(k);
    ASSERT_TRUE(k.Save(path));
    auto name = [](const std::string& p) { return p.substr(p.rfind('/') + 1); };
    // ours and legacy are removed. The other class's file, the locked one and the lookalike with a
    // short suffix stay.
    std::vector<std::string> expected = {"3a.kwer", name(other), name(busy), name(lookalike)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Entries(), expected);
    close(held);
}

// A signal that ends the program during a save removes the save's temporary file (the old file
// stays as it was).
TEST(ClassFile, ASignalDuringASaveRemovesItsTemporaryFile) {
    kwtest::TempDir dir;
    const std::string path = dir.File("class.kwer");
    kwtest::WriteBytes(path, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kw::ErrorReport::InstallSignalHandlers();
        kw::ClassFile file;
        // OpenForWriting creates a temporary file beside the old one; exit 9 if the folder does
        // not then hold two entries.
        file.OpenForWriting(wxString::FromUTF8(path));
        file.WriteInt(0);
        if (dir.Entries().size() != 2) _exit(9);
        raise(SIGTERM);
        _exit(8);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The handler ends the process with the signal's number as its exit status after removing the
    // temporary file.
    EXPECT_EQ(WEXITSTATUS(status), SIGTERM);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"class.kwer"});
    EXPECT_EQ(kwtest::ReadBytes(path), "old");
}

TEST(ClassFile, SaveOverADirectoryFailsAndLeavesNoTemporaryFile) {
    kwtest::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("taken.kwer").c_str(), 0755), 0);
    kw::Klasa k;
    FillSmall(k);
    // The target is a directory: the save fails and no temporary file remains beside it.
    EXPECT_FALSE(k.Save(dir.File("taken.kwer")));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken.kwer"});
}

// A class file the teacher may write, in a folder she may not (a shared folder, a stick
// mounted so): the save needs a new file there, and the message says the folder is read-only.
TEST(ClassFile, AClassInAReadOnlyFolderIsReportedAsSuch) {
    kwtest::TempDir dir;
    // Other users need search permission on the test folder, because the save may run as uid
    // 65534.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string folder = dir.File("tylko do odczytu");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/3a.kwer";
    kwtest::WriteBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    // The folder is read-only for everyone while the file stays writable, so only creating a new
    // file there fails.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // root may write anywhere: the save runs as an ordinary user.
    const kwtest::ChildRun run = kwtest::RunInChild([&] {
        // Root bypasses permission checks, so a root run switches to uid 65534 first; exit 9 if
        // that fails.
        if (geteuid() == 0 && setuid(65534) != 0) return 9;
        kw::Klasa k;
        FillSmall(k);
        if (k.Save(wxString::FromUTF8(path))) return 3;
        if (k.SaveFailed().kind != kw::SaveFailure::ReadOnlyFolder) return 4;
        const wxString text = kw::ErrorReport::SaveFailureText(wxString::FromUTF8(path), k.SaveFailed());
        return text == wxString::FromUTF8("Nie można zapisać pliku: ") + wxString::FromUTF8(path) +
                           wxString::FromUTF8("\nFolder „") + wxString::FromUTF8(folder) +
                           wxString::FromUTF8("” jest tylko do odczytu: zapisując klasę, program "
                                              "tworzy w nim nowy plik. Zapisz klasę w innym "
                                              "folderze.")
                   ? 0
                   : 5;
    });
    // Write permission is restored so TempDir can remove the folder.
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << "3 saved, 4 another reason, 5 other words";
    EXPECT_EQ(kwtest::ReadBytes(path), "old");
}

TEST(ClassFile, SaveKeepsTheModeOfTheFileItReplaces) {
    kwtest::TempDir dir;
    const std::string path = dir.File("m.kwer");
    kwtest::WriteBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    kw::Klasa k;
    ASSERT_TRUE(k.Save(path));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The replacing file keeps the 0640 permission bits of the file it replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Which bytes a field's text may hold, wherever they stand in a text (the check goes eight bytes
// at a time): printable Windows-1250, tab and line breaks; not the other control characters,
// DEL or the five bytes the code page leaves undefined.
TEST(ClassFile, FieldTextBytes) {
    for (int b = 0; b < 256; ++b) {
        // Tab, LF and CR are allowed, plus bytes from 0x20 up except DEL and 0x81, 0x83, 0x88,
        // 0x90, 0x98.
        const bool field = b == '\t' || b == '\n' || b == '\r' ||
                           (b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x83 && b != 0x88 &&
                            b != 0x90 && b != 0x98);
        // 19 positions: two full 8-byte blocks and a 3-byte tail, so each byte is tried in both
        // the block path and the tail path.
        for (size_t at = 0; at < 19; ++at) {
            std::string text(19, 'a');
            text[at] = static_cast<char>(b);
            EXPECT_EQ(kw::IsFieldText(text.data(), text.size()), field) << b << " at " << at;
        }
    }
    // The 13 characters convert to 13 single bytes in CP1250, all of which must be allowed.
    EXPECT_TRUE(kw::IsFieldText(wxString::FromUTF8("Źdźbło śpiewa").mb_str(wxCSConv("CP1250")).data(), 13));
}

TEST(ClassFile, VersionFieldParsing) {
    const struct {
        const char* field;
        int value;
    } cases[] = {
        {"4000 ", 4000}, {"   12", 12}, {"-3   ", -3}, {"+7 9 ", 7}, {"x4000", 0},
        {"\t\n 42", 42}, {"     ", 0},  {"99999", 99999},
    };
    for (const auto& c : cases) EXPECT_EQ(kw::ParseVersionField(c.field, 5), c.value) << c.field;
}

}  // namespace
