/*
 * Converts a class between its in-memory form and JSON, in both directions. Writing streams
 * straight to an ostream: the Write helpers emit each record list as an array of [key, internal,
 * value] triples, with texts decoded from Windows-1250 to UTF-8, and WriteClassJson nests them as
 * class, pupils and assessments. Reading goes through Reader, whose methods return false after
 * storing the failure and its path in the document in error. Every false is passed straight up, so
 * the first fault is the one reported and nothing after it is read. ClassFromJson runs
 * Reader::Class and copies that message out.
 */
#include "cli/class_json.h"

#include <limits>

#include "base/utf8.h"
#include "klasa/cp1250.h"
#include "klasa/klasa.h"
#include "klasa/list_check.h"

namespace kw {
namespace {

using json = nlohmann::json;

// Text records hold Windows-1250 bytes; they are decoded to a wide string and re-encoded as UTF-8
// for JSON output.
std::string Utf8(const std::string& cp1250Bytes) { return Utf8Bytes(cp1250::Decode(cp1250Bytes)); }

// Emits a list's numeric records as nested arrays, for example records (1,0,5) and (2,3,-1) give
// [[1,0,5],[2,3,-1]]; an empty list gives [].
void WriteNum(const RecordList& list, std::ostream& out) {
    out << '[';
    bool first = true;
    for (const NumRecord& r : list.NumRecords()) {
        // The first flag puts a comma before every record but the first, so the output has no
        // trailing comma.
        out << (first ? "[" : ",[") << r.key << ',' << r.internal << ',' << r.value << ']';
        first = false;
    }
    out << ']';
}

// Same layout as WriteNum, but the third element is a JSON string, so each text is escaped by
// nlohmann::json rather than written raw.
void WriteTxt(const RecordList& list, std::ostream& out) {
    out << '[';
    bool first = true;
    for (const TxtRecord& r : list.TxtRecords()) {
        // The library's escaping, one text at a time.
        out << (first ? "[" : ",[") << r.key << ',' << r.internal << ','
            << json(Utf8(r.bytes)).dump() << ']';
        first = false;
    }
    out << ']';
}

// ---- reading

struct Reader {
    // Holds the message of the failure that stopped reading; each Fail overwrites it, but callers
    // return at once, so only one Fail runs per read.
    std::string error;

    // Always returns false, so a check can store its message and fail in one statement: return
    // Fail(...).
    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    // Accepts only JSON integers; a float such as 1.0 is refused. The library stores non-negative
    // parsed integers as unsigned and negative ones as signed, so both cases are range-checked,
    // for example 4294967296 fails the unsigned branch and -3000000000 fails the signed one.
    bool Int32(const json& v, const std::string& where, int32_t& out) {
        if (!v.is_number_integer())
            return Fail(where, "expected an integer, found " + std::string(v.type_name()));
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return Fail(where, "number out of the 32-bit range");
            out = static_cast<int32_t>(u);
            return true;
        }
        const auto s = v.get<int64_t>();
        if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
            return Fail(where, "number out of the 32-bit range");
        out = static_cast<int32_t>(s);
        return true;
    }

    // Only the named members, each of the right type; absent lists are empty.
    bool Object(const json& v, const std::string& where,
                std::initializer_list<const char*> members) {
        // Only unknown members are refused here; a listed member that is absent passes, and its
        // type is checked later by whoever reads it.
        if (!v.is_object()) return Fail(where, "expected an object, found " + std::string(v.type_name()));
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            // Linear scan of the few allowed names for each member of the object.
            for (const char* m : members) known = known || it.key() == m;
            if (!known) return Fail(where, "unknown member \"" + it.key() + "\"");
        }
        return true;
    }

    // Three outcomes: member absent gives nullptr with ok true, member not an array gives nullptr
    // with ok false and an error, otherwise a pointer into obj.
    const json* Array(const json& obj, const char* member, const std::string& where, bool& ok) {
        ok = true;
        auto it = obj.find(member);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) {
            ok = Fail(where + "." + member, "expected an array, found " + std::string(it->type_name()));
            return nullptr;
        }
        return &*it;
    }

    // Each [key, internal, third] of a list member; fn(place, third, key, internal) takes the
    // third element.
    template <class Fn>
    bool Triples(const json& obj, const char* member, const std::string& where, const char* shape,
                 Fn fn) {
        bool ok;
        const json* list = Array(obj, member, where, ok);
        if (!ok) return false;
        if (!list) return true;
        for (size_t i = 0; i < list->size(); ++i) {
            // Error paths take the form where.member[i], for example pupils[2].num[5]; the element
            // checks add [0], [1] or [2].
            const std::string at = where + "." + member + "[" + std::to_string(i) + "]";
            const json& r = (*list)[i];
            // Shape names the expected triple in the error message, such as "[key, internal,
            // value]".
            if (!r.is_array() || r.size() != 3) return Fail(at, std::string("expected ") + shape);
            int32_t key, internal;
            // Short-circuit order: key, then internal, then the callback on the third element; the
            // first failure stops the whole list, and records already passed to fn stay added.
            if (!Int32(r[0], at + "[0]", key) || !Int32(r[1], at + "[1]", internal) ||
                !fn(at + "[2]", r[2], key, internal))
                return false;
        }
        return true;
    }

    template <class AddFn>
    bool Numbers(const json& obj, const char* member, const std::string& where, AddFn add) {
        // Numeric lists: the third element must also be a 32-bit integer before add is called.
        return Triples(obj, member, where, "[key, internal, value]",
                       [&](const std::string& at, const json& v, int32_t key, int32_t internal) {
                           int32_t value;
                           if (!Int32(v, at, value)) return false;
                           add(key, internal, value);
                           return true;
                       });
    }

    template <class AddFn>
    bool Texts(const json& obj, const char* member, const std::string& where, AddFn add) {
        return Triples(obj, member, where, "[key, internal, \"text\"]",
                       [&](const std::string& at, const json& v, int32_t key, int32_t internal) {
                           // Non-strings fail with the found type named. The text is turned into a
                           // wxString from UTF-8 and refused unless Windows-1250 can represent
                           // every character, because the class file stores text records in that
                           // encoding.
                           if (!v.is_string())
                               return Fail(at, "expected a text, found " +
                                                   std::string(v.type_name()));
                           const std::string& s = v.get_ref<const std::string&>();
                           const wxString t = wxString::FromUTF8(s.data(), s.size());
                           if (!cp1250::CanHold(t))
                               return Fail(at,
                                           "the text has characters that Windows-1250 cannot hold");
                           add(key, internal, t);
                           return true;
                       });
    }

    template <class Holder>
    bool NumAndTxt(const json& obj, const std::string& where, Holder& h) {
        // The holder must offer Add_num and Add_txt; the num list is read fully before txt, and a
        // failure in num skips txt.
        return Numbers(obj, "num", where,
                       [&h](int32_t k, int32_t i, int32_t v) { h.Add_num(k, i, v); }) &&
               Texts(obj, "txt", where,
                     [&h](int32_t k, int32_t i, const wxString& t) { h.Add_txt(k, i, t); });
    }

    // A list longer than the class file holds is refused here, where its place has a name.
    bool Fits(const RecordList& list, ListKind kind, const std::string& where) {
        // Two checks once all records are added: the total byte size against the kind's limit,
        // then ListFault on the bytes, whose non-null text becomes the error message.
        const size_t max = static_cast<size_t>(MaxListBytes(kind));
        if (list.Size() > max)
            return Fail(where, "the records take " + std::to_string(list.Size()) +
                                   " bytes, a class file holds at most " + std::to_string(max));
        if (const char* fault = ListFault(list.Bytes(), kind)) return Fail(where, fault);
        return true;
    }

    bool Class(const json& doc, Klasa& klasa) {
        // The top level may hold only version, class and pupils; each is optional, so {} fills
        // nothing and succeeds.
        if (!Object(doc, "document", {"version", "class", "pupils"})) return false;
        if (doc.contains("version")) {
            // When present, the version must be a 32-bit integer.
            int32_t version;
            if (!Int32(doc["version"], "version", version)) return false;
        }
        if (doc.contains("class")) {
            const json& c = doc["class"];
            if (!Object(c, "class", {"num", "txt"}) || !NumAndTxt(c, "class", klasa)) return false;
            // The class lists are size-checked only after all their records were added to klasa.
            if (!Fits(klasa.NumList(), ListKind::ClassNum, "class.num") ||
                !Fits(klasa.TxtList(), ListKind::ClassTxt, "class.txt"))
                return false;
        }
        bool ok;
        const json* pupils = Array(doc, "pupils", "document", ok);
        if (!ok) return false;
        // No pupils member means a class with no pupils, which is accepted.
        if (!pupils) return true;
        // The pupil count is checked before any pupil is added, so an over-long array adds none of
        // its pupils.
        if (pupils->size() > static_cast<size_t>(kMaxPupils))
            return Fail("pupils", std::to_string(pupils->size()) + " pupils, at most " +
                                      std::to_string(kMaxPupils) + " allowed");
        for (size_t p = 0; p < pupils->size(); ++p) {
            const std::string at = "pupils[" + std::to_string(p) + "]";
            const json& pj = (*pupils)[p];
            if (!Object(pj, at, {"num", "txt", "assessments"})) return false;
            // AddPupil may return null; that is reported at the pupil's path instead of being
            // dereferenced.
            Uczen* pupil = klasa.AddPupil();
            if (!pupil) return Fail(at, "the pupil could not be added");
            if (!NumAndTxt(pj, at, *pupil) || !Fits(pupil->NumList(), ListKind::PupilNum, at + ".num") ||
                !Fits(pupil->TxtList(), ListKind::PupilTxt, at + ".txt"))
                return false;
            const json* list = Array(pj, "assessments", at, ok);
            if (!ok) return false;
            if (!list) continue;
            // As for pupils, the assessment count is checked before any assessment of this pupil
            // is added.
            if (list->size() > static_cast<size_t>(kMaxAssessments))
                return Fail(at + ".assessments", std::to_string(list->size()) +
                                                     " assessments, at most " +
                                                     std::to_string(kMaxAssessments) + " allowed");
            for (size_t a = 0; a < list->size(); ++a) {
                const std::string aat = at + ".assessments[" + std::to_string(a) + "]";
                const json& aj = (*list)[a];
                if (!Object(aj, aat, {"state", "num", "txt"})) return false;
                Ocena* assessment = pupil->AddAssessment();
                if (!assessment) return Fail(aat, "the assessment could not be added");
                // Per assessment the order is state, num, txt, then the size checks of the three
                // lists in the same order.
                if (!Numbers(aj, "state", aat,
                             [assessment](int32_t k, int32_t i, int32_t v) {
                                 assessment->Add_state(k, i, v);
                             }) ||
                    !NumAndTxt(aj, aat, *assessment) ||
                    !Fits(assessment->StateList(), ListKind::AssessmentState, aat + ".state") ||
                    !Fits(assessment->NumList(), ListKind::AssessmentNum, aat + ".num") ||
                    !Fits(assessment->TxtList(), ListKind::AssessmentTxt, aat + ".txt"))
                    return false;
            }
        }
        return true;
    }
};

}  // namespace

// Writes the same shape Reader::Class reads, always with all members and lists present even when
// empty; no trailing newline is written.
void WriteClassJson(const Klasa& klasa, std::ostream& out) {
    out << "{\"version\":" << klasa.FileVersion() << ",\"class\":{\"num\":";
    WriteNum(klasa.NumList(), out);
    out << ",\"txt\":";
    WriteTxt(klasa.TxtList(), out);
    out << "},\"pupils\":[";
    for (int p = 0; p < klasa.PupilCount(); ++p) {
        const Uczen* pupil = klasa.Pupil(p);
        // Index zero starts without a comma; every later pupil or assessment object is preceded by
        // one.
        out << (p ? ",{\"num\":" : "{\"num\":");
        WriteNum(pupil->NumList(), out);
        out << ",\"txt\":";
        WriteTxt(pupil->TxtList(), out);
        out << ",\"assessments\":[";
        for (int a = 0; a < pupil->AssessmentCount(); ++a) {
            const Ocena* o = pupil->Assessment(a);
            out << (a ? ",{\"state\":" : "{\"state\":");
            WriteNum(o->StateList(), out);
            out << ",\"num\":";
            WriteNum(o->NumList(), out);
            out << ",\"txt\":";
            WriteTxt(o->TxtList(), out);
            out << '}';
        }
        out << "]}";
    }
    out << "]}";
}

// Runs the reader and copies its message out; on success Reader never called Fail, so error is
// left empty.
bool ClassFromJson(const nlohmann::json& doc, Klasa& klasa, std::string& error) {
    Reader reader;
    const bool ok = reader.Class(doc, klasa);
    error = reader.error;
    return ok;
}

}  // namespace kw
