#pragma once
// The class file: a 41-byte header ("Kwerlo klasy 1,2,3 VXQ ver. ", the version "4000 ", two zero
// words) and a zlib body that ends with a full flush and is never finished: level 9 for the
// teacher's files, a fast level for the program's own recovery copies.

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>
#include <zlib.h>

#include "base/atomic_file.h"
#include "base/save_failure.h"

namespace kw {

class RecordList;

// The lists of the class file, by the entity and the role they have.
enum class ListKind {
    ClassNum,
    ClassTxt,
    PupilNum,
    PupilTxt,
    AssessmentState,
    AssessmentNum,
    AssessmentTxt,
};

// The most bytes a list of each kind can hold: every stored field of its level at its longest,
// the remembered entries of the class and a recovery copy's own records, with room to spare
// (tests/klasa/list_limits_test.cpp measures them against the controls), and never less than
// the 31999 bytes that the first versions of the program allowed. The reader takes no longer
// list and the writer writes none, so a class holds at most 99 x 99 assessments of these.
int32_t MaxListBytes(ListKind kind);

// Why a class file could not be read.
enum class ReadProblem {
    None,
    CannotOpen,     // no such file, no permission, a folder
    NotAClassFile,  // the header is another program's
    NewerVersion,   // written by a newer version of the program
    Damaged,        // cut short, changed bytes, counts or lengths that no class can have
    OutOfMemory,
};

class ClassFile {
public:
    static constexpr char kHeader[] = "Kwerlo klasy 1,2,3 VXQ ver. ";
    static constexpr size_t kHeaderSize = 28;
    static constexpr size_t kVersionSize = 5;
    static constexpr size_t kPrologueSize = kHeaderSize + kVersionSize + 8;
    // Compression of the teacher's files, and of the copies the program writes for itself: a
    // safety net written every minute is written fast (16 times faster for a few percent more).
    static constexpr int kSaveLevel = 9;
    static constexpr int kCopyLevel = 1;

    ClassFile() = default;
    ~ClassFile();
    ClassFile(const ClassFile&) = delete;
    ClassFile& operator=(const ClassFile&) = delete;

    // Writing goes to a short-named temporary file in the folder of the target (of the file a
    // symbolic link points to, when the path is one); Commit puts it in place. Temporary files
    // that earlier saves of the same class left behind are removed first. A private file (one of
    // the program's own folders) is created 0600 and replaces whatever is at the path, a
    // symbolic link too, without following it.
    // level: zlib's compression level, which the reader does not need to know.
    void OpenForWriting(const wxString& path, bool privateFile = false, int level = kSaveLevel);
    void OpenForReading(const wxString& path);

    size_t Write(const void* bytes, size_t count);
    size_t Read(void* buffer, size_t count);

    // Ends the body, flushes it to disk and renames it over the target. False (and the target
    // untouched, the temporary file gone) when anything failed now or before.
    bool Commit();
    // Releases everything; a file open for writing and not committed is thrown away.
    void Close();

    bool Good() const { return good_; }
    bool IsOpen() const { return open_; }
    bool IsReading() const { return reading_; }
    // The version field of the last file opened for reading (0 when it had no digits).
    int Version() const { return version_; }
    // What went wrong since the file was opened for reading.
    ReadProblem Problem() const { return problem_; }
    // Why the last save failed in the system (AtomicFile::Failure), or kind None.
    const SaveFailure& WriteFailure() const { return failure_; }

    bool WriteInt(int32_t v);
    bool ReadInt(int32_t& v);
    // A list of its kind, of at most MaxListBytes(kind); a longer length, or bytes that are not
    // such a list (list_check.h), is damage and nothing is read.
    bool ReadList(RecordList& list, ListKind kind);
    // After the last list: true when the body ends there as the writer ends it (the full flush
    // at the very end of the file, or a finished stream with its check value), with no byte
    // after it; otherwise the file is damaged.
    bool ReadEnd();

private:
    bool WriteRaw(const void* bytes, size_t count);  // straight to the file, uncompressed
    size_t ReadRaw(void* buffer, size_t count);
    // More compressed bytes for inflate, when it has used up what it had.
    void Refill();
    int Inflate();
    bool ReadExact(void* buffer, size_t count);
    bool DrainDeflate(int flush);
    bool CheckHeader();
    void Fail(ReadProblem problem);
    void Release();

    wxString path_;
    AtomicFile out_;          // the file being written
    SaveFailure failure_;
    int fd_ = -1;             // the file being read
    bool zInit_ = false;
    z_stream z_{};
    std::string zbuf_;     // compressed bytes going out or coming in
    std::string pieces_;   // a list's bytes as they arrive
    bool eof_ = false;
    size_t inflated_ = 0;     // body bytes read so far
    unsigned char tail_[4] = {0, 0, 0, 0};  // the last compressed bytes read
    size_t tailSize_ = 0;
    int lastDataType_ = 0;    // inflate's data_type after its last call that moved
    bool good_ = true;
    bool open_ = false;
    bool reading_ = false;
    int version_ = 0;
    ReadProblem problem_ = ReadProblem::None;
};

// Writes a class file of the body given uncompressed (Klasa::Body) at a compression level, whole
// or not at all as a save does. It touches nothing but its arguments and the file, so that it can
// run off the window's thread. False with failure set when anything failed.
bool WriteClassFile(const wxString& path, const std::string& body, int level, bool privateFile,
                    SaveFailure& failure);

// Leading decimal value of a version field: leading white space and a sign are taken, no digits
// give 0.
int ParseVersionField(const char* field, size_t size);

}  // namespace kw
