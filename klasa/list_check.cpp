/*
 * Checks that a class body, and each list in it, holds only what the program writes. BodyFault
 * walks the body in the fixed order of a save: the class's numeric and text lists, a pupil count,
 * then two lists and an assessment count for each pupil, then three lists for each assessment. It
 * hands each length-prefixed list to ListFault. ListFault takes the key range of the list's level
 * from KeysOf, then either steps over fixed-size numeric records or parses text records header by
 * header, checking each text with IsFieldText against the kFieldBytes table. The first fault found
 * is returned as an English message.
 */
#include "klasa/list_check.h"

#include <cstring>

#include "klasa/klasa.h"
#include "klasa/record_list.h"

namespace kw {
namespace {

// Bytes a field can hold: printable Windows-1250 (the five bytes the code page leaves undefined
// are not), tab and line breaks.
constexpr bool FieldByte(unsigned char b) {
    // Tab, LF and CR are tested first because the control-character test below would otherwise
    // reject them.
    if (b == '\t' || b == '\n' || b == '\r') return true;
    if (b < 0x20 || b == 0x7F) return false;
    return !(b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98);
}

// A 256-entry lookup of FieldByte, filled at compile time because kFieldBytes is constexpr, so
// that IsFieldText costs one array read per byte.
struct FieldBytes {
    bool ok[256];
    constexpr FieldBytes() : ok() {
        for (int b = 0; b < 256; ++b) ok[b] = FieldByte(static_cast<unsigned char>(b));
    }
};
constexpr FieldBytes kFieldBytes;

// The keys of each level's fields: a pupil's 200-299, an assessment's 300 and up (the wizard's
// assessment page, the editor); the class keeps its own and the remembered entries of any list.
struct KeyRange {
    int32_t first, last;
};
// ClassNum, and any value outside the listed cases, gets the widest range, kMinRecordKey to
// kMaxControlKey. ClassTxt reaches up to kOwnRecordsKey so that a recovery copy's own records
// pass.
KeyRange KeysOf(ListKind kind) {
    switch (kind) {
        case ListKind::PupilNum:
        case ListKind::PupilTxt: return {200, 299};
        case ListKind::AssessmentState:
        case ListKind::AssessmentNum:
        case ListKind::AssessmentTxt: return {300, kMaxControlKey};
        case ListKind::ClassTxt: return {kMinRecordKey, kOwnRecordsKey};
        case ListKind::ClassNum: break;
    }
    return {kMinRecordKey, kMaxControlKey};
}

// Both bounds are inclusive: a pupil record with key 299 passes and one with 300 fails. The key is
// tested first, so a record wrong in both key and internal reports the key.
const char* HeaderFault(int32_t key, int32_t internal, KeyRange keys) {
    if (key < keys.first || key > keys.last) return "a record with a key no field of the list has";
    if (internal < 0 || internal > kMaxRecordInternal) return "a record with an impossible internal";
    return nullptr;
}

}  // namespace

bool IsNumericList(ListKind kind) {
    switch (kind) {
        case ListKind::ClassTxt:
        case ListKind::PupilTxt:
        case ListKind::AssessmentTxt: return false;
        default: return true;
    }
}

bool IsFieldText(const char* bytes, size_t size) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    // Eight bytes at a time while none of them is of the ranges where the bytes a field cannot
    // hold lie (under 0x20, 0x7F, 0x80-0x9F); a word with one is looked at byte by byte.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    // Nonzero exactly when some byte of v is 0x00; the three tests below reduce each unwanted
    // range to a zero byte so this can find it.
    auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        // Nonzero when some byte is under 0x20: subtracting 0x20 borrows into such a byte's high
        // bit, and ~w drops bytes whose high bit was already set.
        const uint64_t below = (w - kOnes * 0x20) & ~w & kHighs;
        // XOR with 0x7F in every byte turns a DEL byte into zero.
        const uint64_t del = hasZero(w ^ (kOnes * 0x7F));
        // Keeping the top three bits and XOR-ing with 0x80 makes zero exactly the bytes 0x80-0x9F.
        const uint64_t c1 = hasZero((w & (kOnes * 0xE0)) ^ (kOnes * 0x80));
        // A flagged word may still be valid, since FieldByte accepts all but five bytes of
        // 0x80-0x9F, so the table decides byte by byte.
        if ((below | del | c1) == 0) continue;
        for (size_t k = i; k < i + 8; ++k)
            if (!kFieldBytes.ok[p[k]]) return false;
    }
    // The last size % 8 bytes, which the word loop cannot take, are looked up one by one.
    for (; i < size; ++i)
        if (!kFieldBytes.ok[p[i]]) return false;
    return true;
}

const char* ListFault(const std::string& bytes, ListKind kind) {
    return ListFault(bytes.data(), bytes.size(), kind);
}

// Only each numeric record's leading key and internal are checked; its value may be any number.
const char* ListFault(const char* p, size_t size, ListKind kind) {
    const KeyRange keys = KeysOf(kind);
    if (IsNumericList(kind)) {
        if (size % RecordList::kNumSize != 0) return "a numeric list that is not whole records";
        for (size_t off = 0; off < size; off += RecordList::kNumSize)
            if (const char* fault = HeaderFault(ReadLE32(p + off), ReadLE32(p + off + 4), keys))
                return fault;
        return nullptr;
    }
    // A text record is a header of key, internal and a length at offset 8, then that many bytes.
    size_t off = 0;
    while (off < size) {
        if (size - off < RecordList::kTxtHeaderSize) return "a text list that ends inside a record";
        const int32_t key = ReadLE32(p + off);
        if (const char* fault = HeaderFault(key, ReadLE32(p + off + 4), keys)) return fault;
        const int32_t length = ReadLE32(p + off + 8);
        off += RecordList::kTxtHeaderSize;
        // The length is compared with what remains after the header before any text is touched, so
        // a damaged length never reads past the list.
        if (length < 0 || static_cast<size_t>(length) > size - off)
            return "a text longer than its list";
        const char* text = p + off;
        const size_t n = static_cast<size_t>(length);
        // The program's own records hold paths and names of any byte except NUL, so they skip the
        // field-byte test.
        if (key == kOwnRecordsKey) {
            for (size_t i = 0; i < n; ++i)
                if (text[i] == '\0') return "a path or name with a NUL byte";
        } else if (!IsFieldText(text, n)) {
            return "a text with bytes no field holds";
        }
        off += n;
    }
    return nullptr;
}

const char* BodyFault(const std::string& body) {
    // The size is tested before any parsing, so an oversized body is refused whatever it holds.
    if (body.size() > kMaxBodyBytes) return "a class larger than a class file holds";
    size_t at = 0;
    // Reads a little-endian 32-bit count at at and advances past it. It returns false when fewer
    // than four bytes remain.
    auto number = [&](int32_t& n) {
        if (body.size() - at < 4) return false;
        n = ReadLE32(body.data() + at);
        at += 4;
        return true;
    };
    // The length is checked against MaxListBytes of the kind and against the bytes left, before
    // ListFault sees the list.
    auto list = [&](ListKind kind) -> const char* {
        int32_t n = 0;
        if (!number(n)) return "a body cut short";
        // n < 0 is tested first, so the cast to size_t never turns a negative length into a huge
        // one.
        if (n < 0 || n > MaxListBytes(kind) || body.size() - at < static_cast<size_t>(n))
            return "a list longer than a class file holds";
        const char* fault = ListFault(body.data() + at, static_cast<size_t>(n), kind);
        at += static_cast<size_t>(n);
        return fault;
    };
    const char* fault = list(ListKind::ClassNum);
    if (!fault) fault = list(ListKind::ClassTxt);
    if (fault) return fault;
    int32_t pupils = 0;
    // A count of 100 fails here, since kMaxPupils is 99.
    if (!number(pupils) || pupils < 0 || pupils > kMaxPupils) return "a count of pupils out of range";
    for (int32_t p = 0; p < pupils; ++p) {
        // The short-circuit stops at the first list with a fault, so its message is the one
        // returned.
        if ((fault = list(ListKind::PupilNum)) || (fault = list(ListKind::PupilTxt))) return fault;
        int32_t assessments = 0;
        if (!number(assessments) || assessments < 0 || assessments > kMaxAssessments)
            return "a count of assessments out of range";
        for (int32_t a = 0; a < assessments; ++a)
            if ((fault = list(ListKind::AssessmentState)) || (fault = list(ListKind::AssessmentNum)) ||
                (fault = list(ListKind::AssessmentTxt)))
                return fault;
    }
    // Trailing bytes mean the counts do not describe the whole body.
    return at == body.size() ? nullptr : "bytes after the last list";
}

}  // namespace kw
