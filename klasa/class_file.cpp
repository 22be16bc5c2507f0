#include "klasa/class_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/assertion.h"
#include "base/error_report.h"
#include "base/program.h"
#include "klasa/record_list.h"

namespace kw {
namespace {

// Compressed bytes are moved in chunks of this size; the output does not depend on it.
constexpr size_t kChunk = 64 * 1024;
// A list is read in pieces of at most this many bytes, so that a damaged length asks for no more
// memory than the body really holds.
constexpr size_t kListPiece = 64 * 1024;
// Symbolic links followed to the file a save replaces.
constexpr int kMaxLinks = 40;

const char kVersionField[] = "4000 ";

// The temporary file of the save under way, for the signal handlers.
char g_signalTemp[PATH_MAX];
volatile sig_atomic_t g_signalTempSet = 0;

void RememberTemporary(const std::string& path) {
    g_signalTempSet = 0;
    ErrorReport::SetSignalCleanup(RemoveTemporaryFileOnSignal);
    if (path.size() >= sizeof g_signalTemp) return;
    std::memcpy(g_signalTemp, path.c_str(), path.size() + 1);
    g_signalTempSet = 1;
}

void ForgetTemporary() { g_signalTempSet = 0; }

std::string FsPath(const wxString& path) { return std::string(path.utf8_str()); }

std::string FolderOf(const std::string& path) {
    std::string copy = path;
    return std::string(dirname(copy.data()));
}

std::string NameOf(const std::string& path) {
    std::string copy = path;
    return std::string(basename(copy.data()));
}

// Mode for a new file: the mode of the file it replaces, else what the umask allows.
mode_t ModeFor(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file that writing to path really changes: the end of a chain of symbolic links, which
// need not exist yet. 0, or the errno.
int ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int i = 0; i <= kMaxLinks; ++i) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;
        link.resize(static_cast<size_t>(n));
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return ELOOP;
}

bool SixNameChars(const char* s) {
    for (int i = 0; i < 6; ++i) {
        const char c = s[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return s[6] == '\0';
}

// A temporary file of an earlier save of the class named name: ours ("." + the pattern) or the
// older "NAME.tmp-XXXXXX".
bool IsTemporaryOf(const std::string& entry, const std::string& pattern, const std::string& name) {
    const std::string prefix = pattern.substr(0, pattern.size() - 6);
    if (entry.size() == pattern.size() && entry.compare(0, prefix.size(), prefix) == 0) {
        return SixNameChars(entry.c_str() + prefix.size());
    }
    const std::string legacy = name + ".tmp-";
    return entry.size() == legacy.size() + 6 && entry.compare(0, legacy.size(), legacy) == 0 &&
           SixNameChars(entry.c_str() + legacy.size());
}

// Removes what interrupted saves of the file at target left behind: regular files of the
// temporary patterns that no save holds locked.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    const std::string pattern = NameOf(TemporaryNamePattern(target));
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        if (!IsTemporaryOf(entry, pattern, name)) continue;
        const std::string path = folder + "/" + entry;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    closedir(dir);
}

}  // namespace

int32_t MaxListBytes(ListKind kind) {
    switch (kind) {
        case ListKind::ClassTxt: return 192 * 1024;
        case ListKind::AssessmentTxt: return 256 * 1024;
        default: return 32 * 1024;
    }
}

uint64_t NameHash(const std::string& s) {
    // FNV-1a
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string TemporaryNamePattern(const std::string& path) {
    char name[32];
    std::snprintf(name, sizeof name, ".kwerlo-%08x-XXXXXX",
                  static_cast<unsigned>(NameHash(NameOf(path)) & 0xFFFFFFFFu));
    return FolderOf(path) + "/" + name;
}

void RemoveTemporaryFileOnSignal() {
    if (g_signalTempSet) {
        g_signalTempSet = 0;
        ::unlink(g_signalTemp);
    }
}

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

void ClassFile::FailSystem(int error) {
    if (error_ == 0) error_ = error ? error : EIO;
    good_ = false;
}

void ClassFile::Fail(ReadProblem problem) {
    if (problem_ == ReadProblem::None) problem_ = problem;
    good_ = false;
}

void ClassFile::OpenForWriting(const wxString& path) {
    KW_ASSERT(good_ && !open_, "klasa");
    if (!good_ || open_) return;
    path_ = path;
    error_ = 0;
    reading_ = false;
    if (const int e = ResolveLinks(FsPath(path), target_)) {
        FailSystem(e);
        return;
    }
    RemoveStaleTemporaries(target_);
    tempPath_ = TemporaryNamePattern(target_);
    fd_ = mkostemp(tempPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        FailSystem(errno);
        tempPath_.clear();
        return;
    }
    RememberTemporary(tempPath_);
    // Held until the file is renamed or removed: a save under way is never taken for a stale one.
    flock(fd_, LOCK_EX | LOCK_NB);
    fchmod(fd_, ModeFor(target_));
    std::memset(&z_, 0, sizeof z_);
    if (deflateInit(&z_, 9) != Z_OK) {
        Release();
        FailSystem(ENOMEM);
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
    error_ = 0;
    fd_ = ::open(FsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        errno = EISDIR;
    }
    if (fd_ < 0) {
        error_ = errno;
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
    open_ = true;
    if (!CheckHeader()) good_ = false;
}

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

bool ClassFile::WriteRaw(const void* bytes, size_t count) {
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::write(fd_, p, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            FailSystem(n < 0 ? errno : ENOSPC);
            return false;
        }
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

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

size_t ClassFile::Read(void* buffer, size_t count) {
    KW_ASSERT(good_ && open_ && reading_ && buffer && count > 0 && count <= (1u << 30), "klasa");
    if (!good_ || !open_ || !reading_ || !buffer || count == 0 || count > (1u << 30)) return 0;
    z_.next_out = static_cast<Bytef*>(buffer);
    z_.avail_out = static_cast<uInt>(count);
    while (z_.avail_out > 0) {
        if (z_.avail_in == 0 && !eof_) {
            const size_t n = ReadRaw(zbuf_.data(), zbuf_.size());
            if (n == 0) eof_ = true;
            z_.next_in = reinterpret_cast<Bytef*>(zbuf_.data());
            z_.avail_in = static_cast<uInt>(n);
        }
        const int rc = inflate(&z_, Z_NO_FLUSH);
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
    return count - z_.avail_out;
}

bool ClassFile::ReadExact(void* buffer, size_t count) {
    if (!good_) return false;
    if (Read(buffer, count) == count) return true;
    Fail(ReadProblem::Damaged);  // the body ends before the class does
    return false;
}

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

bool ClassFile::WriteList(const RecordList& list, const RecordList* more) {
    const size_t extra = more ? more->Size() : 0;
    const size_t size = list.Size() + extra;
    KW_ASSERT(size <= 0x7FFFFFFF, "klasa");
    if (size > 0x7FFFFFFF) {
        good_ = false;
        return false;
    }
    if (!WriteInt(static_cast<int32_t>(size))) return false;
    if (list.Size() > 0 && Write(list.Bytes().data(), list.Size()) != list.Size()) return false;
    return extra == 0 || Write(more->Bytes().data(), extra) == extra;
}

bool ClassFile::ReadList(RecordList& list, int32_t maxBytes) {
    int32_t length = 0;
    if (!ReadInt(length)) return false;
    if (length < 0 || length > maxBytes) {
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
    list.Assign(pieces_.data(), pieces_.size());
    return true;
}

bool ClassFile::Commit() {
    KW_ASSERT(open_ && !reading_, "klasa");
    if (!open_ || reading_) return false;
    bool ok = good_ && DrainDeflate(Z_FULL_FLUSH);
    if (ok && ::fsync(fd_) != 0) {
        FailSystem(errno);
        ok = false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && ok) {
        FailSystem(errno);
        ok = false;
    }
    if (ok && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        FailSystem(errno);
        ok = false;
    }
    if (ok) {
        ForgetTemporary();
        tempPath_.clear();
        // Make the rename itself durable.
        const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    const int error = error_;
    Close();
    error_ = error;
    return ok;
}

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
    if (!tempPath_.empty()) {
        ForgetTemporary();
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    zbuf_.clear();
    zbuf_.shrink_to_fit();
    pieces_.clear();
    pieces_.shrink_to_fit();
}

void ClassFile::Close() {
    Release();
    open_ = false;
    good_ = true;
}

}  // namespace kw
