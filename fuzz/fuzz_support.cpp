/*
 * Supports the class-file fuzz targets. Initialize runs first: it starts wxWidgets, answers every
 * message with Ok and turns any wx assertion into an abort. WriteInput rewrites one file per
 * process for each input. ClassFileAround wraps a body in the class header, the version field and
 * two zero words, then deflates it with a full flush. LookThrough sums what every holder's getters
 * return.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/init.h>
#include <zlib.h>

#include "base/messages.h"
#include "klasa/class_file.h"
#include "klasa/klasa.h"

namespace kwfuzz {
namespace {

class Silent : public kw::Messages {
public:
    kw::Answer Show(const wxString&, const wxString&, kw::Buttons, kw::Icon) override {
        return kw::Answer::Ok;
    }
};

// No input may reach an internal check: each is a finding.
void AbortOnAssert(const wxString& file, int line, const wxString&, const wxString& cond,
                   const wxString& msg) {
    std::fprintf(stderr, "internal check failed: %s:%d: %s %s\n", file.utf8_str().data(), line,
                 cond.utf8_str().data(), msg.utf8_str().data());
    std::abort();
}

}  // namespace

// The statics make repeated calls construct wxWidgets and the silent messages only once.
void Initialize() {
    static wxInitializer init;
    static Silent silent;
    kw::SetMessages(&silent);
    wxSetAssertHandler(AbortOnAssert);
}

const std::string& WriteInput(const uint8_t* data, size_t size) {
    // Chosen once per process; the pid in the name keeps parallel fuzzing processes off each
    // other's files.
    static const std::string path = [] {
        struct stat st;
        const std::string folder = stat("/dev/shm", &st) == 0 && access("/dev/shm", W_OK) == 0
                                       ? "/dev/shm"
                                       : "/tmp";
        return folder + "/kwerlo-fuzz-" + std::to_string(getpid()) + ".kwer";
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input leaves an empty file; a short write aborts rather than testing some other
    // input.
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

std::string ClassFileAround(const uint8_t* body, size_t size) {
    std::string out(kw::ClassFile::kHeader, kw::ClassFile::kHeaderSize);
    out += "4000 ";
    // The eight zero bytes are the two reserved 4-byte words that CheckHeader reads and ignores.
    out.append(8, '\0');
    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK) std::abort();
    // deflateBound plus slack gives room for the whole output of a single deflate call.
    std::string compressed(deflateBound(&z, size) + 64, '\0');
    z.next_in = const_cast<Bytef*>(body);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(compressed.data());
    z.avail_out = static_cast<uInt>(compressed.size());
    // A full flush with no Z_FINISH ends the body on the empty stored block, as Commit ends a real
    // file.
    if (deflate(&z, Z_FULL_FLUSH) == Z_STREAM_ERROR) std::abort();
    compressed.resize(compressed.size() - z.avail_out);
    deflateEnd(&z);
    return out + compressed;
}

size_t LookThrough(const kw::Klasa& klasa) {
    size_t seen = 0;
    wxString text;
    int32_t value;
    auto walk = [&](const kw::RecordHolder& h, const kw::RecordList& num,
                    const kw::RecordList& txt) {
        for (const kw::NumRecord& r : num.NumRecords()) seen += h.Get_num(r.key, r.internal, value);
        for (const kw::TxtRecord& r : txt.TxtRecords()) {
            seen += h.Get_txt(r.key, r.internal, text);
            seen += text.length();
        }
    };
    walk(klasa, klasa.NumList(), klasa.TxtList());
    for (int p = 0; p < klasa.PupilCount(); ++p) {
        const kw::Uczen* u = klasa.Pupil(p);
        walk(*u, u->NumList(), u->TxtList());
        for (int a = 0; a < u->AssessmentCount(); ++a) {
            const kw::Ocena* o = u->Assessment(a);
            walk(*o, o->NumList(), o->TxtList());
            for (const kw::NumRecord& r : o->StateList().NumRecords())
                seen += o->Get_state(r.key, r.internal, value);
        }
    }
    return seen;
}

}  // namespace kwfuzz
