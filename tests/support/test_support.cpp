/*
 * Implements the shared test helpers: a chain of assertion recorders, a scripted message
 * interface, temporary folders and file I/O, and a writer of class-file bodies and whole files.
 * AssertRecorder instances chain through a file-level pointer, so the newest one receives what
 * OnAssert reports, and its destructor restores the one before it. Body builds records that
 * ClassFileBytes compresses as one finished zlib stream. RepeatedClassFile instead compresses each
 * piece once and repeats the compressed bytes, and the Longest helpers feed it lists filled up to
 * kw::MaxListBytes. RunInChild and InflateAll let tests measure a reader's peak memory and read
 * unfinished streams.
 */
#include "support/test_support.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include "klasa/list_check.h"
#include "klasa/record_list.h"

namespace kwtest {

namespace {
// The innermost live recorder, or null when none exists; in that case OnAssert fails the running
// test.
AssertRecorder* g_recorder = nullptr;
}

// Construction pushes onto the chain and destruction pops from it, so recorders must end in the
// reverse order of their creation, as nested scopes do.
AssertRecorder::AssertRecorder() : previous_(g_recorder) { g_recorder = this; }
AssertRecorder::~AssertRecorder() { g_recorder = previous_; }

bool RecordAssert(const AssertRecord& r) {
    if (!g_recorder) return false;
    g_recorder->Push(r);
    return true;
}

void OnAssert(const wxString& file, int line, const wxString&, const wxString& cond,
              const wxString& msg) {
    // The handler's message is kept, or the failed condition when the message is empty; the
    // function name is dropped.
    AssertRecord r{std::string(file.utf8_str()), line,
                   std::string((msg.empty() ? cond : msg).utf8_str())};
    if (!RecordAssert(r))
        ADD_FAILURE() << "unexpected internal check failure " << r.module << ":" << r.line << ": "
                      << r.message;
}

ScriptedMessages::ScriptedMessages() { kw::SetMessages(this); }
ScriptedMessages::~ScriptedMessages() { kw::SetMessages(nullptr); }

kw::Answer ScriptedMessages::Show(const wxString& text, const wxString& caption,
                                  kw::Buttons buttons, kw::Icon) {
    // Each call is logged before it is answered, so onShow sees the message as the last entry of
    // shown.
    shown.push_back({text, caption, buttons});
    if (onShow) onShow(shown.back());
    if (!answers.empty()) {
        kw::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Once the script is used up, an Ok-only message is acknowledged and any other set of buttons
    // gets Cancel.
    return buttons == kw::Buttons::Ok ? kw::Answer::Ok : kw::Answer::Cancel;
}

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X characters in place with a unique suffix and creates the folder;
    // an empty TMPDIR falls back to /tmp, as an unset one does.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/kwerlo-test-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

void UsePrivateStateHome() {
    // The function-local static is created on the first call and lives until program exit, so
    // every later call points at the same folder; setenv overwrites any value already set.
    static TempDir state;
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
}

TempDir::~TempDir() {
    const std::string cmd = "rm -rf '" + path_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
}

std::vector<std::string> TempDir::Entries() const { return FolderEntries(path_); }

// A folder that cannot be opened gives an empty list; sorting makes the result independent of
// readdir's order.
std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> out;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadBytes(const std::string& path) {
    // A missing file gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // An existing file is truncated first, so it ends up holding exactly these bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends the four bytes kw::PutLE32 writes for v and returns *this, so calls chain.
Body& Body::Int(int32_t v) {
    char b[4];
    kw::PutLE32(b, v);
    bytes.append(b, 4);
    return *this;
}

// A list is its byte length as one Int followed by the records; for example, one Num record gives
// a count of 12 and then its 12 bytes.
Body& Body::List(const std::string& records) {
    Int(static_cast<int32_t>(records.size()));
    bytes += records;
    return *this;
}

// A numeric record is 12 bytes: key, internal and value, each written by kw::PutLE32.
std::string Body::Num(int32_t key, int32_t internal, int32_t value) {
    char b[12];
    kw::PutLE32(b, key);
    kw::PutLE32(b + 4, internal);
    kw::PutLE32(b + 8, value);
    return std::string(b, 12);
}

// The same 12-byte head carries the text's byte length in its last word, and the text bytes
// follow; for example, Txt(104, 0, "ab") is 14 bytes.
std::string Body::Txt(int32_t key, int32_t internal, const std::string& cp1250) {
    char b[12];
    kw::PutLE32(b, key);
    kw::PutLE32(b + 4, internal);
    kw::PutLE32(b + 8, static_cast<int32_t>(cp1250.size()));
    return std::string(b, 12) + cp1250;
}

std::string ClassFileBytes(const std::string& body, const std::string& version) {
    std::string out = "Kwerlo klasy 1,2,3 VXQ ver. ";
    out += version;
    out.append(8, '\0');
    // compressBound is the largest output compress2 can produce, so the buffer cannot run short;
    // size is updated to the bytes actually written, and the string is trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string z(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &size,
                  reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()),
                  9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    z.resize(size);
    return out + z;
}

std::string RepeatedClassFile(const std::vector<BodyPiece>& pieces) {
    // The same header as ClassFileBytes with its default version text.
    std::string out = "Kwerlo klasy 1,2,3 VXQ ver. 4000 ";
    out.append(8, '\0');
    // The header bytes of a zlib stream. They make the raw deflate pieces after them read as one
    // zlib stream through inflateInit, and no check value ever follows.
    out += "\x78\xDA";
    for (const BodyPiece& piece : pieces) {
        // A raw stream of its own: its matches reach back no further than its own start, so the
        // same bytes decode the same wherever they stand.
        z_stream z{};
        // Window bits of -15 give raw deflate output with no header or check value of its own,
        // which is what lets the pieces stand one after another.
        if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");
        // deflateBound plus a margin, so a single deflate call over all the input must fit; any
        // input left unread is treated as a failure.
        std::string compressed(deflateBound(&z, static_cast<uLong>(piece.bytes.size())) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.bytes.data()));
        z.avail_in = static_cast<uInt>(piece.bytes.size());
        z.next_out = reinterpret_cast<Bytef*>(compressed.data());
        z.avail_out = static_cast<uInt>(compressed.size());
        // Z_FULL_FLUSH ends the piece on a byte boundary and resets the match history without
        // writing a final block, so the next piece, or another copy of this one, can follow
        // directly.
        if (deflate(&z, Z_FULL_FLUSH) != Z_OK || z.avail_in != 0)
            throw std::runtime_error("deflate failed");
        compressed.resize(compressed.size() - z.avail_out);
        deflateEnd(&z);
        // Every copy appends the same compressed bytes; for example, a piece with times 99 decodes
        // to 99 identical runs of its bytes.
        out.reserve(out.size() + compressed.size() * piece.times);
        for (size_t i = 0; i < piece.times; ++i) out += compressed;
    }
    return out;
}

namespace {

// Adds 12-byte records while another one still fits within MaxListBytes; for example, a bound of
// 100 gives 8 records, 96 bytes, which are then wrapped with their length.
std::string LongestNumbers(kw::ListKind kind, int32_t key) {
    std::string r;
    while (static_cast<int32_t>(r.size()) + 12 <= kw::MaxListBytes(kind)) r += Body::Num(key, 0, 1);
    return Body().List(r).bytes;
}

std::string LongestText(kw::ListKind kind, int32_t key) {
    // One text record whose 12 head bytes plus its x characters make exactly MaxListBytes.
    return Body().List(Body::Txt(key, 0, std::string(kw::MaxListBytes(kind) - 12, 'x'))).bytes;
}

// An assessment is three lists in this order: state numbers, numbers and texts.
std::string LongestAssessment() {
    return LongestNumbers(kw::ListKind::AssessmentState, 11001) +
           LongestNumbers(kw::ListKind::AssessmentNum, 11001) +
           LongestText(kw::ListKind::AssessmentTxt, 22001);
}

// A pupil is its number list, its text list, and then the count of the assessments that follow it.
std::string LongestPupil(int assessments) {
    return LongestNumbers(kw::ListKind::PupilNum, 210) + LongestText(kw::ListKind::PupilTxt, 204) +
           Body().Int(assessments).bytes;
}

}  // namespace

std::string LongestListsClassFile(int pupils, int assessments) {
    // The class's own lists and its pupil count come first; each pupil is then followed by its
    // assessment, one piece repeated assessments times.
    std::vector<BodyPiece> pieces = {{LongestNumbers(kw::ListKind::ClassNum, 101) +
                                          LongestText(kw::ListKind::ClassTxt, 104) +
                                          Body().Int(pupils).bytes,
                                      1}};
    // Built once; the same bytes go in for every pupil.
    const std::string pupil = LongestPupil(assessments), assessment = LongestAssessment();
    for (int p = 0; p < pupils; ++p) {
        pieces.push_back({pupil, 1});
        pieces.push_back({assessment, static_cast<size_t>(assessments)});
    }
    return RepeatedClassFile(pieces);
}

int PupilsWithinTheBound() {
    // The class's part: both of its lists plus the 4-byte pupil count.
    const size_t klasa = LongestNumbers(kw::ListKind::ClassNum, 101).size() +
                         LongestText(kw::ListKind::ClassTxt, 104).size() + 4;
    // One pupil with 99 assessments at their longest; the quotient below is how many such pupils
    // fit within kw::kMaxBodyBytes after the class's part, rounded down.
    const size_t pupil = LongestPupil(99).size() + 99 * LongestAssessment().size();
    return static_cast<int>((kw::kMaxBodyBytes - klasa) / pupil);
}

ChildRun RunInChild(const std::function<int()>& fn) {
    // Flushing before the fork keeps buffered output from being written twice, once by each
    // process.
    std::fflush(nullptr);
    const pid_t child = fork();
    // _exit skips exit handlers and stdio flushing in the child; only the low 8 bits of fn's
    // result reach the status.
    if (child == 0) _exit(fn());
    ChildRun run;
    struct rusage usage {};
    if (child < 0 || wait4(child, &run.status, 0, &usage) != child)
        throw std::runtime_error("no child process");
    // ru_maxrss is the child's peak resident size, so dividing by 1024 gives whole MiB, rounded
    // down.
    run.peakMiB = usage.ru_maxrss / 1024;  // kilobytes on Linux
    return run;
}

std::string InflateAll(const std::string& compressed, bool* finished) {
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buf[65536];
    int rc;
    // Inflates 64 KiB at a time until inflate stops returning Z_OK. That is Z_STREAM_END for a
    // finished stream, or Z_BUF_ERROR once a full-flushed stream runs out of input; a data error
    // also stops the loop.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    } while (rc == Z_OK);
    // finished is true only for a stream that ends with a final block; the output gathered so far
    // is returned in every case.
    if (finished) *finished = rc == Z_STREAM_END;
    inflateEnd(&z);
    return out;
}

}  // namespace kwtest
