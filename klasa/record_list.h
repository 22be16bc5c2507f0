#pragma once
// The record store: every stored value of an entity is a record (key, internal, value) in one of
// its lists. A list is append-only; saving an entity clears it and appends everything anew.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

namespace kw {

struct NumRecord {
    int32_t key, internal, value;
};

struct TxtRecord {
    int32_t key, internal;
    std::string bytes;  // Windows-1250
};

class RecordList {
public:
    static constexpr size_t kNumSize = 12;
    static constexpr size_t kTxtHeaderSize = 12;

    // The longest text a record can carry: its length is a signed 32-bit number.
    static constexpr size_t kMaxTextBytes = 0x7FFFFFFF - kTxtHeaderSize;

    RecordList() = default;

    // Empties the list; the next append reserves 1024 bytes, so that a save does not regrow the
    // buffer while a list read from a file takes no more memory than its records.
    void Clear();
    void AppendNum(int32_t key, int32_t internal, int32_t value);
    // False (and nothing appended) for a text longer than kMaxTextBytes.
    bool AppendTxt(int32_t key, int32_t internal, const std::string& bytes);

    // First record with that key and internal. A miss gives 0 or the empty text.
    bool FindNum(int32_t key, int32_t internal, int32_t& value) const;
    bool FindTxt(int32_t key, int32_t internal, std::string& bytes) const;

    // Every whole record in list order; a damaged tail is left out.
    std::vector<NumRecord> NumRecords() const;
    std::vector<TxtRecord> TxtRecords() const;

    const std::string& Bytes() const { return buffer_ ? *buffer_ : Empty(); }
    // Replaces the content with the bytes of a list read from a file.
    void Assign(const char* bytes, size_t count) {
        buffer_ = std::make_shared<std::string>(bytes, count);
    }
    size_t Size() const { return buffer_ ? buffer_->size() : 0; }
    // The bytes as they stand, shared: the list changed afterwards takes a copy of its own, so
    // that what was shared stays as it was. A snapshot taken on one thread may be read on
    // another while the list goes on changing on the first.
    std::shared_ptr<const std::string> Share() const;

private:
    // The bytes to change: the list's own (copied first when shared), at least 1024 reserved so
    // that a save does not regrow the buffer while a list read from a file takes no more memory
    // than its records.
    std::string& Mutable();
    static const std::string& Empty();

    mutable std::shared_ptr<std::string> buffer_;
};

// Little-endian signed 32-bit, as every integer of the store and the class file.
inline int32_t ReadLE32(const char* p) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int32_t>(static_cast<uint32_t>(u[0]) | static_cast<uint32_t>(u[1]) << 8 |
                                static_cast<uint32_t>(u[2]) << 16 |
                                static_cast<uint32_t>(u[3]) << 24);
}
inline void PutLE32(char* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<char>(u & 0xFF);
    p[1] = static_cast<char>((u >> 8) & 0xFF);
    p[2] = static_cast<char>((u >> 16) & 0xFF);
    p[3] = static_cast<char>((u >> 24) & 0xFF);
}

// Base of the three entities: each overrides the pairs of the lists it owns. The base pairs store
// nothing and find nothing (leaving the output untouched).
class RecordHolder {
public:
    virtual ~RecordHolder() = default;
    virtual void Add_state(int32_t key, int32_t internal, int32_t value);
    virtual bool Get_state(int32_t key, int32_t internal, int32_t& value) const;
    virtual void Add_num(int32_t key, int32_t internal, int32_t value);
    virtual bool Get_num(int32_t key, int32_t internal, int32_t& value) const;
    virtual void Add_txt(int32_t key, int32_t internal, const wxString& text);
    virtual bool Get_txt(int32_t key, int32_t internal, wxString& text) const;

protected:
    // Shared bodies for the entities' overrides: the Windows-1250 boundary.
    static void AddText(RecordList& list, int32_t key, int32_t internal, const wxString& text);
    static bool GetText(const RecordList& list, int32_t key, int32_t internal, wxString& text);
};

}  // namespace kw
