#pragma once
// What the lists of a class file may hold. The program writes only records of its controls (and
// a recovery copy's own records); a list that holds anything else (a run of zeros, records cut
// in the middle, a text no field can hold) is damage. The reader refuses such a list and the
// writer writes none.

#include <cstddef>
#include <cstdint>
#include <string>

#include "klasa/class_file.h"

namespace kw {

// Records the program adds to the class's text list beyond the controls' (a recovery copy's
// path, name and start): above every control id, texts of any bytes but NUL.
constexpr int32_t kOwnRecordsKey = 30001;
// Control ids run from 1; internal 0 is a value, 1 a count or score, 2 and up a list's items.
constexpr int32_t kMinRecordKey = 1;
constexpr int32_t kMaxControlKey = 30000;
constexpr int32_t kMaxRecordInternal = 0xFFFF;

// The whole body of a class file (every list, count and length) is at most this long: the
// reader refuses a longer one as it inflates, the writer writes none.
constexpr size_t kMaxBodyBytes = 256u * 1024 * 1024;

// Numeric lists (numeric and state) hold 12-byte records; the others text records.
bool IsNumericList(ListKind kind);

// Why the bytes are not a list of that kind (in English, for messages of the tools and tests), or
// nullptr when they are one: a numeric list is whole records; a text list is whole text records
// that end exactly with it; every key is one of the fields of the list's level (a pupil's
// 200-299, an assessment's 300 and up) and every internal one the program writes; a text is valid
// text of a field (Windows-1250 without the undefined bytes and control characters other than
// tab and line breaks).
const char* ListFault(const std::string& bytes, ListKind kind);
const char* ListFault(const char* bytes, size_t size, ListKind kind);

// Why a whole body (ClassSnapshot::Body) is not one a class file can hold, or nullptr: every list
// as ListFault checks it, counts of pupils and assessments in range, nothing after the last list,
// not over kMaxBodyBytes.
const char* BodyFault(const std::string& body);

// A field's text: bytes the fields can hold.
bool IsFieldText(const char* bytes, size_t size);

}  // namespace kw
