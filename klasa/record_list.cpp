/*
 * Keeps either fixed-size number records (key, internal and value, 12 bytes) or text records (a
 * 12-byte header of key, internal and length, then the bytes) in one byte buffer held by a shared
 * pointer. Every change goes through Mutable, which first copies the buffer while a snapshot from
 * Share still holds it, so a snapshot never sees later appends. Lookups walk the records from the
 * start and stop at a damaged tail. RecordHolder's AddText and GetText convert between wxString
 * and Windows-1250 bytes for the entities' overrides.
 */
#include "klasa/record_list.h"

#include "base/assertion.h"
#include "klasa/cp1250.h"

#include <atomic>

namespace kw {

// A function-local static lets Bytes return a reference for a list that has no buffer yet, without
// allocating one.
const std::string& RecordList::Empty() {
    static const std::string empty;
    return empty;
}

// A use_count above 1 means a snapshot from Share is alive, so writing goes into a fresh copy and
// the snapshot keeps the old bytes.
std::string& RecordList::Mutable() {
    if (!buffer_) {
        buffer_ = std::make_shared<std::string>();
    } else if (buffer_.use_count() > 1) {
        buffer_ = std::make_shared<std::string>(*buffer_);
    } else {
        // The last reader elsewhere has let go: what it read comes before what is written now.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    // Reserving happens only on a write, so a list filled by Assign keeps the exact size of its
    // file bytes until it is changed.
    if (buffer_->capacity() < 1024) buffer_->reserve(1024);
    return *buffer_;
}

std::shared_ptr<const std::string> RecordList::Share() const {
    // The buffer is created here (buffer_ is mutable for this const method) so that the snapshot
    // and later writes start from one object, and Mutable then sees the sharing.
    if (!buffer_) buffer_ = std::make_shared<std::string>();
    return buffer_;
}

void RecordList::Clear() {
    // A sole owner clears in place and keeps the capacity for the next save. While a snapshot
    // holds the buffer, the pointer is dropped instead, which leaves the snapshot intact.
    if (buffer_ && buffer_.use_count() == 1) {
        std::atomic_thread_fence(std::memory_order_acquire);
        buffer_->clear();
    } else {
        buffer_.reset();
    }
}

// Twelve little-endian bytes: key at 0, internal at 4, value at 8.
void RecordList::AppendNum(int32_t key, int32_t internal, int32_t value) {
    char r[kNumSize];
    PutLE32(r, key);
    PutLE32(r + 4, internal);
    PutLE32(r + 8, value);
    Mutable().append(r, kNumSize);
}

bool RecordList::AppendTxt(int32_t key, int32_t internal, const std::string& bytes) {
    if (bytes.size() > kMaxTextBytes) return false;
    char r[kTxtHeaderSize];
    PutLE32(r, key);
    PutLE32(r + 4, internal);
    PutLE32(r + 8, static_cast<int32_t>(bytes.size()));
    std::string& buffer = Mutable();
    buffer.append(r, kTxtHeaderSize);
    buffer.append(bytes);
    return true;
}

bool RecordList::FindNum(int32_t key, int32_t internal, int32_t& value) const {
    const std::string& list = Bytes();
    const char* p = list.data();
    // Steps 12 bytes at a time, so a trailing piece shorter than a record is never read. value is
    // overwritten on every step, which is why a miss resets it to 0 afterwards.
    for (size_t off = 0; off + kNumSize <= list.size(); off += kNumSize) {
        value = ReadLE32(p + off + 8);
        if (ReadLE32(p + off) == key && ReadLE32(p + off + 4) == internal) return true;
    }
    value = 0;
    return false;
}

bool RecordList::FindTxt(int32_t key, int32_t internal, std::string& bytes) const {
    const std::string& list = Bytes();
    bytes.clear();
    const char* p = list.data();
    size_t off = 0;
    // The loop condition keeps off + 12 within the size, so the subtraction in the length check
    // cannot wrap.
    while (off + kTxtHeaderSize <= list.size()) {
        const int32_t len = ReadLE32(p + off + 8);
        // A negative length or one past the end exists only in a damaged file: stop there.
        if (len < 0 || static_cast<size_t>(len) > list.size() - off - kTxtHeaderSize) break;
        if (ReadLE32(p + off) == key && ReadLE32(p + off + 4) == internal) {
            bytes.assign(p + off + kTxtHeaderSize, static_cast<size_t>(len));
            return true;
        }
        // Example: a text of 5 bytes takes 12 + 5 = 17 bytes, so the next header starts 17 bytes
        // further on.
        off += kTxtHeaderSize + static_cast<size_t>(len);
    }
    return false;
}

std::vector<NumRecord> RecordList::NumRecords() const {
    const std::string& list = Bytes();
    std::vector<NumRecord> out;
    const char* p = list.data();
    for (size_t off = 0; off + kNumSize <= list.size(); off += kNumSize)
        out.push_back({ReadLE32(p + off), ReadLE32(p + off + 4), ReadLE32(p + off + 8)});
    return out;
}

std::vector<TxtRecord> RecordList::TxtRecords() const {
    const std::string& list = Bytes();
    std::vector<TxtRecord> out;
    const char* p = list.data();
    size_t off = 0;
    while (off + kTxtHeaderSize <= list.size()) {
        const int32_t len = ReadLE32(p + off + 8);
        // This is the same damage check as in FindTxt: records before a bad length are kept and
        // the rest are dropped.
        if (len < 0 || static_cast<size_t>(len) > list.size() - off - kTxtHeaderSize) break;
        out.push_back({ReadLE32(p + off), ReadLE32(p + off + 4),
                       std::string(p + off + kTxtHeaderSize, static_cast<size_t>(len))});
        off += kTxtHeaderSize + static_cast<size_t>(len);
    }
    return out;
}

void RecordHolder::Add_state(int32_t, int32_t, int32_t) {}
bool RecordHolder::Get_state(int32_t, int32_t, int32_t&) const { return false; }
void RecordHolder::Add_num(int32_t, int32_t, int32_t) {}
bool RecordHolder::Get_num(int32_t, int32_t, int32_t&) const { return false; }
void RecordHolder::Add_txt(int32_t, int32_t, const wxString&) {}
bool RecordHolder::Get_txt(int32_t, int32_t, wxString&) const { return false; }

void RecordHolder::AddText(RecordList& list, int32_t key, int32_t internal,
                           const wxString& text) {
    std::string bytes;
    // Encode reports false when some character has no Windows-1250 byte; the rest of the text is
    // still stored.
    const bool all = cp1250::Encode(text, bytes);
    // The input fields refuse such characters; one that still arrives is kept out, not the text.
    KW_ASSERT_MSG(all, "klasa", "Add_txt(): a character outside Windows-1250 was left out");
    // An over-long text appends nothing, so a later lookup of that key and internal misses it.
    const bool stored = list.AppendTxt(key, internal, bytes);
    KW_ASSERT_MSG(stored, "klasa", "Add_txt(): a text too long for a record was left out");
}

bool RecordHolder::GetText(const RecordList& list, int32_t key, int32_t internal,
                           wxString& text) {
    std::string bytes;
    const bool found = list.FindTxt(key, internal, bytes);
    // Unlike the base Get_txt, this overwrites text even on a miss, using the empty bytes FindTxt
    // leaves in that case.
    text = cp1250::Decode(bytes);
    return found;
}

}  // namespace kw
