/*
 * Reads and writes the class file: a plain header, a version field and two reserved 4-byte words,
 * followed by a zlib stream holding the body. A writer calls OpenForWriting, which writes that
 * prefix, feeds the body through Write and ends with Commit, which full-flushes the stream and
 * commits the output. A reader calls OpenForReading, which checks the prefix, then takes integers
 * and length-prefixed lists through Read and finishes with ReadEnd. Errors are sticky: Fail keeps
 * the first ReadProblem and clears good_, after which every read returns nothing until Close
 * resets the object.
 */
#include "klasa/class_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/assertion.h"
#include "base/error_report.h"
#include "base/file_names.h"
#include "base/program.h"
#include "klasa/list_check.h"
#include "klasa/record_list.h"

namespace kw {
namespace {

// Compressed bytes are moved in chunks of this size; the output does not depend on it.
constexpr size_t kChunk = 64 * 1024;
// A list is read in pieces of at most this many bytes, so that a damaged length asks for no more
// memory than the body really holds.
constexpr size_t kListPiece = 64 * 1024;
// Written as the version field; ParseVersionField reads it back as 4000.
const char kVersionField[] = "4000 ";

std::string FsPath(const wxString& path) { return FileNameBytes(path); }

}  // namespace

// The largest length a list may claim: 192 KiB for the class's text list, 256 KiB for an
// assessment's, 32 KiB for every other kind.
int32_t MaxListBytes(ListKind kind) {
    switch (kind) {
        case ListKind::ClassTxt: return 192 * 1024;
        case ListKind::AssessmentTxt: return 256 * 1024;
        default: return 32 * 1024;
    }
}

// On failure, failure takes the file's WriteFailure, or System when that reports none, so a false
// return always carries a kind other than None.
bool WriteClassFile(const wxString& path, const std::string& body, int level, bool privateFile,
                    SaveFailure& failure) {
    failure = SaveFailure();
    ClassFile file;
    file.OpenForWriting(path, privateFile, level);
    bool ok = file.Good() && file.IsOpen() &&
              (body.empty() || file.Write(body.data(), body.size()) == body.size());
    if (ok) {
        ok = file.Commit();
    } else {
        file.Close();
    }
    if (!ok) {
        failure = file.WriteFailure();
        if (failure.kind == SaveFailure::None) failure.kind = SaveFailure::System;
    }
    return ok;
}

// Skips white space, takes an optional sign, then digits up to the first non-digit; with no digits
// the result is 0. "4000 " gives 4000.
int ParseVersionField(const char* field, size_t size) {
    size_t i = 0;
    while (i < size && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < size && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long value = 0;
    while (i < size && field[i] >= '0' && field[i] <= '9') value = value * 10 + (field[i++] - '0');
    return static_cast<int>(negative ? -value : value);
}

ClassFile::~ClassFile() { Close(); }

// A later problem never overwrites the first one, so the reported cause is where reading first
// went wrong.
void ClassFile::Fail(ReadProblem problem) {
    if (problem_ == ReadProblem::None) problem_ = problem;
    good_ = false;
}

// A failed prefix write clears good_ but leaves the file open, so Commit then returns false and
// Close discards the output.
void ClassFile::OpenForWriting(const wxString& path, bool privateFile, int level) {
    KW_ASSERT(good_ && !open_, "klasa");
    if (!good_ || open_) return;
    path_ = path;
    reading_ = false;
    failure_ = SaveFailure();
    if (!out_.Open(path, privateFile)) {
        failure_ = out_.Failure();
        good_ = false;
        return;
    }
    std::memset(&z_, 0, sizeof z_);
    if (deflateInit(&z_, level) != Z_OK) {
        out_.Discard();
        good_ = false;
        return;
    }
    zInit_ = true;
    zbuf_.resize(kChunk);
    open_ = true;
    const char zeros[8] = {0};
    if (!WriteRaw(kHeader, kHeaderSize) || !WriteRaw(kVersionField, kVersionSize) ||
        !WriteRaw(zeros, 4) || !WriteRaw(zeros + 4, 4))
        good_ = false;
}

void ClassFile::OpenForReading(const wxString& path) {
    KW_ASSERT(good_ && !open_, "klasa");
    if (!good_ || open_) return;
    path_ = path;
    version_ = 0;
    problem_ = ReadProblem::None;
    fd_ = ::open(FsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // open can succeed on a directory, so a directory is closed and reported as CannotOpen with
    // errno set to EISDIR.
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EISDIR;
    }
    if (fd_ < 0) {
        Fail(ReadProblem::CannotOpen);
        return;
    }
    reading_ = true;
    std::memset(&z_, 0, sizeof z_);
    if (inflateInit(&z_) != Z_OK) {
        Release();
        Fail(ReadProblem::OutOfMemory);
        return;
    }
    zInit_ = true;
    zbuf_.resize(kChunk);
    eof_ = false;
    inflated_ = 0;
    tailSize_ = 0;
    lastDataType_ = 0;
    open_ = true;
    if (!CheckHeader()) good_ = false;
}

// Compares only the bytes that arrived, so a file that matches the header but stops short,
// including an empty file, counts as Damaged rather than NotAClassFile.
bool ClassFile::CheckHeader() {
    char header[kHeaderSize];
    const size_t got = ReadRaw(header, kHeaderSize);
    if (std::memcmp(header, kHeader, got) != 0) {
        Fail(ReadProblem::NotAClassFile);
        return false;
    }
    if (got < kHeaderSize) {
        // The beginning of a class file, cut short.
        Fail(ReadProblem::Damaged);
        return false;
    }
    char version[kVersionSize];
    if (ReadRaw(version, kVersionSize) < kVersionSize) {
        Fail(ReadProblem::Damaged);
        return false;
    }
    version_ = ParseVersionField(version, kVersionSize);
    if (version_ > kProgramVersion) {
        Fail(ReadProblem::NewerVersion);
        return false;
    }
    char reserved[4];
    if (ReadRaw(reserved, 4) < 4 || ReadRaw(reserved, 4) < 4) {
        Fail(ReadProblem::Damaged);
        return false;
    }
    return true;
}

bool ClassFile::WriteRaw(const void* bytes, size_t count) { return out_.Write(bytes, count); }

// Retries when a read is interrupted by a signal; end of file and read errors both just return a
// short count.
size_t ClassFile::ReadRaw(void* buffer, size_t count) {
    char* p = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// Repeats while deflate fills the whole buffer, since more output may be pending, and, without a
// flush, while input is left. Only Z_STREAM_ERROR counts as failure.
bool ClassFile::DrainDeflate(int flush) {
    do {
        z_.next_out = reinterpret_cast<Bytef*>(zbuf_.data());
        z_.avail_out = static_cast<uInt>(zbuf_.size());
        const int rc = deflate(&z_, flush);
        if (rc == Z_STREAM_ERROR) return false;
        const size_t have = zbuf_.size() - z_.avail_out;
        if (have > 0 && !WriteRaw(zbuf_.data(), have)) return false;
    } while (z_.avail_out == 0 || (flush == Z_NO_FLUSH && z_.avail_in > 0));
    return true;
}

size_t ClassFile::Write(const void* bytes, size_t count) {
    KW_ASSERT(good_ && open_ && !reading_ && bytes && count > 0, "klasa");
    if (!good_ || !open_ || reading_ || !bytes || count == 0) return 0;
    const Bytef* p = static_cast<const Bytef*>(bytes);
    size_t left = count;
    while (left > 0) {
        // zlib counts in 32 bits.
        const size_t piece = left < (1u << 30) ? left : (1u << 30);
        z_.next_in = const_cast<Bytef*>(p);
        z_.avail_in = static_cast<uInt>(piece);
        if (!DrainDeflate(Z_NO_FLUSH)) {
            good_ = false;
            return 0;
        }
        p += piece;
        left -= piece;
    }
    return count;
}

// Reads more only once the previous chunk is used up; a read of zero bytes marks the end of the
// file.
void ClassFile::Refill() {
    if (z_.avail_in > 0 || eof_) return;
    const size_t n = ReadRaw(zbuf_.data(), zbuf_.size());
    if (n == 0) eof_ = true;
    z_.next_in = reinterpret_cast<Bytef*>(zbuf_.data());
    z_.avail_in = static_cast<uInt>(n);
    // The last four bytes of the file, for ReadEnd.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(zbuf_.data());
    // Keeps the file's last four raw bytes across refills: a 2-byte refill after a full tail
    // shifts the two oldest bytes out.
    for (size_t i = n > 4 ? n - 4 : 0; i < n; ++i) {
        if (tailSize_ == 4) {
            std::memmove(tail_, tail_ + 1, 3);
            --tailSize_;
        }
        tail_[tailSize_++] = bytes[i];
    }
}

size_t ClassFile::Read(void* buffer, size_t count) {
    KW_ASSERT(good_ && open_ && reading_ && buffer && count > 0 && count <= (1u << 30), "klasa");
    if (!good_ || !open_ || !reading_ || !buffer || count == 0 || count > (1u << 30)) return 0;
    // A body longer than any class is damage, found before it takes the memory it claims.
    if (count > kMaxBodyBytes - inflated_) {
        Fail(ReadProblem::Damaged);
        return 0;
    }
    z_.next_out = static_cast<Bytef*>(buffer);
    z_.avail_out = static_cast<uInt>(count);
    while (z_.avail_out > 0) {
        Refill();
        const int rc = Inflate();
        // A short count is returned as is, and ReadExact turns it into Damaged.
        if (rc == Z_STREAM_END) break;  // a finished stream: whatever was asked beyond is missing
        if (rc == Z_BUF_ERROR && z_.avail_in == 0 && eof_) break;  // the body ends here
        if (rc == Z_MEM_ERROR) {
            Fail(ReadProblem::OutOfMemory);
            return 0;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            Fail(ReadProblem::Damaged);
            return 0;
        }
    }
    inflated_ += count - z_.avail_out;
    return count - z_.avail_out;
}

int ClassFile::Inflate() {
    const uInt in = z_.avail_in, out = z_.avail_out;
    // Block by block: a call that ends at the end of a block says so in data_type, which tells
    // ReadEnd whether the file ends between blocks or in the middle of one.
    const int rc = inflate(&z_, Z_BLOCK);
    // A call that consumed and produced nothing leaves lastDataType_ unchanged, so it still
    // describes the last real position.
    if (z_.avail_in != in || z_.avail_out != out) lastDataType_ = z_.data_type;
    return rc;
}

// Probes one byte past the last list. It accepts either a finished stream with nothing after it,
// or input used up at a block boundary with the last raw bytes being the full-flush marker.
bool ClassFile::ReadEnd() {
    if (!good_ || !open_ || !reading_) return false;
    unsigned char probe;
    for (;;) {
        Refill();
        if (z_.avail_in == 0 && eof_) {
            // Everything read: the writer's end is a full flush, the file ending on the whole
            // empty stored block (00 00 FF FF) with no bit of another block after it.
            const bool atBlockEnd = (lastDataType_ & 128) != 0 && (lastDataType_ & 63) == 0;
            const unsigned char flush[4] = {0x00, 0x00, 0xFF, 0xFF};
            if (atBlockEnd && tailSize_ == 4 && std::memcmp(tail_, flush, 4) == 0) return true;
            break;
        }
        z_.next_out = &probe;
        z_.avail_out = 1;
        const int rc = Inflate();
        if (z_.avail_out == 0) break;  // a byte of body after the last list
        if (rc == Z_STREAM_END) {
            // A finished stream (inflate has checked its check value): nothing may follow.
            if (z_.avail_in > 0) break;
            char more;
            if (!eof_ && ReadRaw(&more, 1) > 0) break;
            return true;
        }
        // Z_BUF_ERROR with no input only means inflate needs more, so the loop refills; any other
        // error is damage.
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && z_.avail_in == 0)) break;
    }
    Fail(ReadProblem::Damaged);
    return false;
}

// If Read itself already failed, Fail keeps that earlier problem and Damaged is dropped.
bool ClassFile::ReadExact(void* buffer, size_t count) {
    if (!good_) return false;
    if (Read(buffer, count) == count) return true;
    Fail(ReadProblem::Damaged);  // the body ends before the class does
    return false;
}

// The value is stored as four little-endian bytes.
bool ClassFile::WriteInt(int32_t v) {
    char b[4];
    PutLE32(b, v);
    return Write(b, 4) == 4;
}

bool ClassFile::ReadInt(int32_t& v) {
    char b[4];
    if (!ReadExact(b, 4)) return false;
    v = ReadLE32(b);
    return true;
}

// A length of 100000, for example, is read as 65536 bytes and then 34464. ListFault checks the
// bytes before Assign, so on failure the list is left untouched.
bool ClassFile::ReadList(RecordList& list, ListKind kind) {
    int32_t length = 0;
    if (!ReadInt(length)) return false;
    if (length < 0 || length > MaxListBytes(kind)) {
        Fail(ReadProblem::Damaged);
        return false;
    }
    // Memory is taken piece by piece as the bytes arrive, not for the length the file claims.
    pieces_.clear();
    size_t left = static_cast<size_t>(length);
    while (left > 0) {
        const size_t piece = left < kListPiece ? left : kListPiece;
        const size_t at = pieces_.size();
        pieces_.resize(at + piece);
        if (!ReadExact(pieces_.data() + at, piece)) return false;
        left -= piece;
    }
    if (ListFault(pieces_, kind)) {
        Fail(ReadProblem::Damaged);
        return false;
    }
    list.Assign(pieces_.data(), pieces_.size());
    return true;
}

bool ClassFile::Commit() {
    KW_ASSERT(open_ && !reading_, "klasa");
    if (!open_ || reading_) return false;
    // Only the full flush ends the stream, which is the ending ReadEnd accepts.
    bool ok = good_ && DrainDeflate(Z_FULL_FLUSH);
    ok = ok && out_.Commit();
    failure_ = out_.Failure();
    Close();
    return ok;
}

// Frees the zlib state, the descriptor and both buffers; output that was never committed is
// discarded after its failure is noted.
void ClassFile::Release() {
    if (zInit_) {
        if (reading_) inflateEnd(&z_);
        else deflateEnd(&z_);
        zInit_ = false;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (out_.IsOpen()) {
        failure_ = out_.Failure();
        out_.Discard();
    }
    zbuf_.clear();
    zbuf_.shrink_to_fit();
    pieces_.clear();
    pieces_.shrink_to_fit();
}

// Resets good_ so the object can be opened again; OpenForReading clears problem_ itself.
void ClassFile::Close() {
    Release();
    open_ = false;
    good_ = true;
}

}  // namespace kw
