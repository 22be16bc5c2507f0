// Save and read of a full class (99 pupils x 99 busy assessments) against plain zlib level-9
// compression and inflation of the same body bytes, in alternated runs (paired.h); the recovery
// copy of that class: what of it the window's thread does (the snapshot), and the copy written
// in the background against a save.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/init.h>
#include <zlib.h>

#include "app/recovery.h"
#include "bench/paired.h"
#include "klasa/klasa.h"
#include "klasa/list_check.h"

namespace {

// Word pool for the generated texts. Several entries hold non-ASCII letters, so a text's UTF-8
// byte length is larger than its character count, and FromUTF8 is needed to read each entry
// correctly.
const char* const kWords[] = {
    "uczeń", "chętnie", "pracuje", "na", "lekcjach", "samodzielnie", "rozwiązuje", "zadania",
    "tekstowe", "czyta", "płynnie", "ze", "zrozumieniem", "pisze", "starannie", "i",
    "poprawnie", "wypowiada", "się", "pełnymi", "zdaniami", "zgodnie", "współpracuje", "w",
    "grupie", "dba", "o", "porządek", "potrafi", "dodawać", "odejmować", "mnożyć", "dzielić",
    "zakresie", "obserwuje", "przyrodę", "śpiewa", "piosenki", "rysuje", "maluje", "chętnie",
    "bierze", "udział", "zawodach", "sportowych", "przestrzega", "zasad", "bezpieczeństwa",
    "gramatycznie", "ortograficznie", "żółw", "źdźbło", "łąka", "ćwiczy", "ąę", "ołówek"};

// Holds the class built once, and body, written by hand from that class's record lists. Body is
// nested as class, pupil, assessment: each list is its Size() in four bytes followed by its
// Bytes(), and each pupil or assessment count sits before the entities it counts. PutList and
// ExtremeFiles below build bodies in the same order.
struct Fixture {
    kw::Klasa klasa;
    std::string body;  // the same bytes the class file compresses
    std::string path;

    Fixture() : path("/tmp/kwerlo-bench.kwer") {
        // The fixed seed builds the same class and body on every run, so times, sizes and peaks
        // compare across runs.
        std::mt19937 rng(12345);
        // Appends random words until the text has at least chars characters, following about one
        // word in nine with ". " and the rest with a space, then cuts it to exactly chars. For
        // example, text(12) may reach 15 characters and return the first 12.
        auto text = [&](size_t chars) {
            wxString s;
            while (s.length() < chars) {
                s += wxString::FromUTF8(kWords[rng() % (sizeof kWords / sizeof *kWords)]);
                s += rng() % 9 == 0 ? ". " : " ";
            }
            return s.Left(chars);
        };
        // Class records: 23 numbers with ids 101 to 123 holding 0 to 22, then 10 texts of 30
        // characters with ids 103 to 112.
        for (int r = 0; r < 23; ++r) klasa.Add_num(101 + r, 0, r);
        for (int r = 0; r < 10; ++r) klasa.Add_txt(103 + r, 0, text(30));
        for (int p = 0; p < kw::kMaxPupils; ++p) {
            kw::Uczen* u = klasa.AddPupil();
            for (int r = 0; r < 5; ++r) u->Add_num(207 + r, 0, static_cast<int>(rng() % 12));
            for (int r = 0; r < 12; ++r) u->Add_txt(201 + r, 0, text(12));
            // Each assessment gets 50 state records with ids stepping by 7 from 11001, 100 numbers
            // with ids stepping by 3, and 12 texts of 200 to 2000 characters (200 + rng() % 1801).
            // The texts make up most of the body.
            for (int a = 0; a < kw::kMaxAssessments; ++a) {
                kw::Ocena* o = u->AddAssessment();
                for (int r = 0; r < 50; ++r) o->Add_state(11001 + r * 7, 1, rng() % 101);
                for (int r = 0; r < 100; ++r)
                    o->Add_num(11001 + r * 3, 0, static_cast<int>(rng() % 1024));
                for (int r = 0; r < 12; ++r)
                    o->Add_txt(22001 + r, 0, text(200 + rng() % 1801));
            }
        }
        // Writes l.Size() through PutLE32 into four bytes, then the list's bytes.
        auto list = [this](const kw::RecordList& l) {
            char n[4];
            kw::PutLE32(n, static_cast<int32_t>(l.Size()));
            body.append(n, 4);
            body += l.Bytes();
        };
        auto count = [this](int c) {
            char n[4];
            kw::PutLE32(n, c);
            body.append(n, 4);
        };
        list(klasa.NumList());
        list(klasa.TxtList());
        count(klasa.PupilCount());
        for (int p = 0; p < klasa.PupilCount(); ++p) {
            const kw::Uczen* u = klasa.Pupil(p);
            list(u->NumList());
            list(u->TxtList());
            count(u->AssessmentCount());
            for (int a = 0; a < u->AssessmentCount(); ++a) {
                const kw::Ocena* o = u->Assessment(a);
                list(o->StateList());
                list(o->NumList());
                list(o->TxtList());
            }
        }
    }
};

// The function-local static builds the fixture on the first call only. Main prints "building the
// class" just before that call, so the wait is labelled.
Fixture& F() {
    static Fixture f;
    return f;
}

// Runs fn once per iteration and reports the uncompressed body size as the bytes of each
// iteration. Save, read, compress and inflate are therefore all given in the same body bytes,
// whatever their real input is.
template <class Fn>
void Timed(benchmark::State& state, Fn fn) {
    for (auto _ : state) fn();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(F().body.size()));
}

// Compresses in one deflate call at level 9. The output string is sized from deflateBound with a
// margin so that this one call has room for all of the output. Z_FULL_FLUSH, not Z_FINISH, leaves
// the stream without a final block, as FileAround's file has it.
std::string Compress(const std::string& body) {
    z_stream z{};
    deflateInit(&z, 9);
    std::string out(deflateBound(&z, body.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    // avail_out is the space deflate left unused, so this keeps only the bytes it wrote.
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

void BM_Save(benchmark::State& state) {
    Timed(state, [] {
        if (!F().klasa.Save(F().path)) std::fprintf(stderr, "save failed\n");
    });
}

void BM_Compress(benchmark::State& state) {
    Timed(state, [] { benchmark::DoNotOptimize(Compress(F().body)); });
}

void BM_Read(benchmark::State& state) {
    // Saves once before timing, so the file read matches the fixture's class even when this
    // benchmark is run on its own.
    F().klasa.Save(F().path);
    Timed(state, [] {
        kw::Klasa k;
        if (!k.Read(F().path)) std::fprintf(stderr, "read failed\n");
        benchmark::DoNotOptimize(k.PupilCount());
    });
}

// Plain zlib inflation of the compressed body; false when it failed.
bool Inflate(const std::string& z) {
    // The output is sized to the body, whose length is known. Because Compress ends with a full
    // flush and no final block, inflate cannot report Z_STREAM_END for it, so Z_OK also counts as
    // success.
    std::string out(F().body.size(), '\0');
    z_stream s{};
    inflateInit(&s);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = static_cast<uInt>(z.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&s, Z_SYNC_FLUSH);
    inflateEnd(&s);
    // Keeps the inflation from being dropped as unused work.
    benchmark::DoNotOptimize(out.data());
    return rc == Z_OK || rc == Z_STREAM_END;
}

void BM_Inflate(benchmark::State& state) {
    // Compressed once, outside the timed loop, so that only inflation is timed.
    const std::string z = Compress(F().body);
    Timed(state, [&z] { Inflate(z); });
}

// Each iteration handles the whole body, so a few fixed iterations are used.
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond)->Iterations(3);

// Returns the number after field on the first line that starts with it (rfind at position 0 is a
// prefix test), in the kB the file reports, or -1 when no line has it. stol skips the spaces and
// stops at " kB".
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Peak resident memory added by one operation, measured in a child: memory freed earlier is given
// back to the system first, so that the operation cannot hide in pages already resident, and the
// kernel's high-water mark is reset just before it.
template <class Fn>
double PeakMiB(Fn fn) {
    // The pipe carries the child's one double back to the parent. Measuring in a fork leaves the
    // parent's heap and high-water mark untouched.
    int pipefd[2];
    if (pipe(pipefd) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipefd[0]);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS:");
        fn();
        // Both values are in kB. For example, 204800 before and a mark of 358400 give 153600 /
        // 1024 = 150.0 MiB.
        const double mib = static_cast<double>(StatusKb("VmHWM:") - before) / 1024.0;
        // _exit skips static destructors and atexit handlers in the child, which would otherwise
        // run the copies of the fixture and benchmark state it inherited.
        if (write(pipefd[1], &mib, sizeof mib) != sizeof mib) _exit(1);
        _exit(0);
    }
    close(pipefd[1]);
    double mib = -1;
    // A short read, for example when the child died before writing, leaves -1.
    if (read(pipefd[0], &mib, sizeof mib) != sizeof mib) mib = -1;
    close(pipefd[0]);
    waitpid(child, nullptr, 0);
    return mib;
}

// ---- reads of extreme and hostile files: their peak memory against their real body

void PutInt(std::string& body, int32_t v) {
    char n[4];
    kw::PutLE32(n, v);
    body.append(n, 4);
}

// A list of the kind of about bytes bytes, of records the program could write: numeric records
// (as many whole ones as fit), or one text record.
void PutList(std::string& body, kw::ListKind kind, int32_t bytes) {
    // Pupil lists use id 210, class numbers 101, and every other kind 22001. Numeric lists repeat
    // the 12-byte record (key, 0, 1) while a whole record fits: bytes 100 gives 8 records, 96
    // bytes. Text lists get one record whose third word is the text length, bytes - 12, followed
    // by that many 'x'. Under 12 bytes a text list is empty. The prefix is the list's real size,
    // which can be below bytes.
    const bool pupil = kind == kw::ListKind::PupilNum || kind == kw::ListKind::PupilTxt;
    const int32_t key = pupil ? 210 : kind == kw::ListKind::ClassNum ? 101 : 22001;
    std::string list;
    if (kw::IsNumericList(kind)) {
        char r[12];
        kw::PutLE32(r, key);
        kw::PutLE32(r + 4, 0);
        kw::PutLE32(r + 8, 1);
        for (int32_t n = 0; n + 12 <= bytes; n += 12) list.append(r, 12);
    } else if (bytes >= 12) {
        char r[12];
        kw::PutLE32(r, key);
        kw::PutLE32(r + 4, 0);
        kw::PutLE32(r + 8, bytes - 12);
        list.append(r, 12);
        list.append(static_cast<size_t>(bytes - 12), 'x');
    }
    PutInt(body, static_cast<int32_t>(list.size()));
    body += list;
}

// The file around a body: header, version, reserved words, zlib level 9 with a full flush.
std::string FileAround(const std::string& body) {
    // The header, then the text "4000 ", then 8 zero bytes, then the compressed body.
    std::string out = std::string(kw::ClassFile::kHeader, kw::ClassFile::kHeaderSize) + "4000 ";
    out.append(8, '\0');
    return out + Compress(body);
}

struct ExtremeFile {
    const char* what;
    std::string body;  // what the file really holds, decompressed
};

// Each body is written by main through FileAround and read back, to compare peak memory against
// the body the file really holds.
std::vector<ExtremeFile> ExtremeFiles() {
    using kw::ListKind;
    auto max = [](ListKind k) { return kw::MaxListBytes(k); };
    std::vector<ExtremeFile> out;
    {
        // What the reader of old took: lists of up to 64 MiB.
        std::string b;
        // 67108864 / 12 gives 5592405 whole records, 67108860 bytes of list.
        PutList(b, ListKind::ClassNum, 64 * 1024 * 1024);
        out.push_back({"a 64 MiB list (refused at its length)", std::move(b)});
    }
    {
        // Lengths that promise the most and bytes that never come.
        std::string b;
        // The length promises the largest class numeric list, but only 5 bytes follow, so the data
        // ends inside the list.
        PutInt(b, max(ListKind::ClassNum));
        b += "short";
        out.push_back({"a list length without its bytes", std::move(b)});
    }
    {
        // Every list at its limit: the largest lists a class can have.
        std::string b;
        for (ListKind k : {ListKind::ClassNum, ListKind::ClassTxt}) PutList(b, k, max(k));
        // 10 pupils, each with 10 assessments. All five list kinds of each pupil and assessment
        // are at their MaxListBytes.
        PutInt(b, 10);
        for (int p = 0; p < 10; ++p) {
            for (ListKind k : {ListKind::PupilNum, ListKind::PupilTxt}) PutList(b, k, max(k));
            PutInt(b, 10);
            for (int a = 0; a < 10; ++a)
                for (ListKind k : {ListKind::AssessmentState, ListKind::AssessmentNum,
                                   ListKind::AssessmentTxt})
                    PutList(b, k, max(k));
        }
        out.push_back({"10 x 10 assessments, every list at its limit", std::move(b)});
    }
    {
        // The most entities with the fewest bytes: the fixed cost of each shows.
        std::string b;
        // Every list length is 0, so the body is only counts and zero lengths: 12 bytes per pupil
        // and 12 per assessment, plus 12 for the class.
        PutInt(b, 0);
        PutInt(b, 0);
        PutInt(b, kw::kMaxPupils);
        for (int p = 0; p < kw::kMaxPupils; ++p) {
            PutInt(b, 0);
            PutInt(b, 0);
            PutInt(b, kw::kMaxAssessments);
            for (int a = 0; a < kw::kMaxAssessments; ++a)
                for (int l = 0; l < 3; ++l) PutInt(b, 0);
        }
        out.push_back({"99 x 99 empty assessments", std::move(b)});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    std::printf("building the class ...\n");
    // This first call to F() builds the fixture.
    const double bodyMiB = static_cast<double>(F().body.size()) / (1024.0 * 1024.0);
    benchmark::RunSpecifiedBenchmarks();

    // Measured after the benchmarks, each in its own child. The read adds a second class beside
    // the fixture's, so the peak counts only what the read itself holds.
    const double savePeak = PeakMiB([] { F().klasa.Save(F().path); });
    const double readPeak = PeakMiB([] {
        kw::Klasa k;
        k.Read(F().path);
    });
    // A stream opened at its end reports the file size from tellg.
    std::printf("\nbody %.1f MiB, file %.1f MiB\n", bodyMiB,
                static_cast<double>(std::ifstream(F().path, std::ios::ate | std::ios::binary)
                                        .tellg()) /
                    (1024.0 * 1024.0));
    // Collects each paired comparison's result; main returns 1 when any of them failed.
    bool ran = true;
    const std::string compressed = Compress(F().body);
    std::printf("\nalternated runs:\n");
    ran &= kwbench::PrintPaired(
        "save / compress",
        kwbench::RunPaired(5, [] { return F().klasa.Save(F().path); },
                           [] { return !Compress(F().body).empty(); }),
        1.2);
    ran &= kwbench::PrintPaired(
        "read / inflate ",
        kwbench::RunPaired(
            5,
            [] {
                kw::Klasa k;
                return k.ReadQuietly(F().path);
            },
            [&compressed] { return Inflate(compressed); }),
        1.5);
    {
        // The recovery copy: the window's thread takes the snapshot, a thread of its own
        // compresses and writes it at the fast level.
        const std::string folder = "/tmp/kwerlo-bench-recovery";
        kw::RecoveryStore store(wxString::FromUTF8(folder));
        kw::RecordList extra;
        // Describe is given extra, and extra then goes into Body for the copy written at
        // kCopyLevel below.
        kw::RecoveryStore::Describe(wxString::FromUTF8(F().path), "3a", extra);
        std::vector<double> snapshot, whole;
        double first = 0;
        bool copies = true;
        // Six rounds that stop at the first failure. Snapshot is the StartWrite time (t1 - t0);
        // whole runs until Finish reports Written (t2 - t0).
        for (int i = 0; i < 6 && copies; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            copies = store.StartWrite(F().klasa, wxString::FromUTF8(F().path), "3a");
            const auto t1 = std::chrono::steady_clock::now();
            copies = copies && store.Finish(kw::RecoveryStore::kLongestWait) ==
                                   kw::RecoveryStore::Finished::Written;
            const auto t2 = std::chrono::steady_clock::now();
            // The first copy fills a new buffer; the others reuse it.
            if (i == 0) {
                first = std::chrono::duration<double, std::milli>(t1 - t0).count();
                continue;
            }
            snapshot.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            whole.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        }
        store.Discard();
        if (!copies) {
            std::printf("recovery copy: FAILED, a copy was not written\n");
            ran = false;
        } else {
            // Copies stayed true, so all six rounds ran and snapshot holds five times, which keeps
            // max_element from meeting an empty range.
            const double worst = *std::max_element(snapshot.begin(), snapshot.end());
            std::printf("recovery copy, the window's part (the snapshot): the first %.1f ms, then "
                        "median %.1f ms, slowest %.1f ms; target <= 50 ms %s\n",
                        first, kwbench::Median(snapshot), worst, worst <= 50 ? "met" : "NOT met");
            std::printf("recovery copy, start to written in the background: median %.0f ms\n",
                        kwbench::Median(whole));
        }
        ran &= kwbench::PrintPaired(
            "copy at the fast level / save at level 9",
            kwbench::RunPaired(
                5,
                [&] {
                    kw::SaveFailure failure;
                    return kw::WriteClassFile(wxString::FromUTF8(folder + "/copy.kwer"),
                                              F().klasa.Body(&extra), kw::ClassFile::kCopyLevel,
                                              true, failure);
                },
                [] { return F().klasa.Save(F().path); }),
            0);
        // The copy's file and its folder are removed after the comparison that wrote them.
        std::remove((folder + "/copy.kwer").c_str());
        rmdir(folder.c_str());
    }
    std::printf("peak memory: save %.1f MiB = %.2f x body, read %.1f MiB = %.2f x body "
                "(target <= 3)\n",
                savePeak, savePeak / bodyMiB, readPeak, readPeak / bodyMiB);
    // Removes the class file only after the last measurement that reads it.
    std::remove(F().path.c_str());

    // Each read also has a fixed cost (the inflate state and its buffers, under 1 MiB) and one
    // of a few hundred bytes per pupil and assessment, which show against bodies that are
    // almost empty.
    std::printf("\npeak memory of reading extreme and hostile files (target <= 3 x real body):\n");
    const std::string path = "/tmp/kwerlo-bench-extreme.kwer";
    for (const ExtremeFile& f : ExtremeFiles()) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const std::string file = FileAround(f.body);
            out.write(file.data(), static_cast<std::streamsize>(file.size()));
        }
        const double fileKiB =
            static_cast<double>(std::ifstream(path, std::ios::ate | std::ios::binary).tellg()) /
            1024.0;
        // Peak memory is taken in a child. The time comes from one read in the parent, whose
        // result says whether the file was read or refused.
        const double peak = PeakMiB([&] {
            kw::Klasa k;
            k.ReadQuietly(wxString::FromUTF8(path));
        });
        const auto t0 = std::chrono::steady_clock::now();
        kw::Klasa k;
        const bool read = k.ReadQuietly(wxString::FromUTF8(path));
        const double ms =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e3;
        // Ratios use the real body. The body of "a list length without its bytes" is 9 bytes, so
        // the fixed costs make its ratio very large.
        const double body = static_cast<double>(f.body.size()) / (1024.0 * 1024.0);
        std::printf("  %-48s file %8.1f KiB, body %8.2f MiB, %s in %6.0f ms, peak %7.2f MiB = "
                    "%.2f x body\n",
                    f.what, fileKiB, body, read ? "read   " : "refused", ms, peak, peak / body);
    }
    std::remove(path.c_str());
    return ran ? 0 : 1;
}
