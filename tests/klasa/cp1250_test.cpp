/*
 * Checks the Windows-1250 conversion in kw::cp1250. Encode writes the bytes of a wxString and
 * returns whether every character fitted, Decode reads bytes back, and CanHold tells ahead of time
 * whether a character or a text fits. The cases cover single letters, all 256 byte values, the
 * five undefined ones and mixed texts, and end with a pupil record.
 */
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "klasa/cp1250.h"
#include "klasa/klasa.h"
#include "support/test_support.h"

namespace {

using kw::U;

// Each character must encode to exactly its one listed byte and decode back unchanged.
TEST(Cp1250, PolishLettersHaveTheirBytes) {
    struct Case {
        const char* utf8;
        unsigned char byte;
    } cases[] = {
        {"ą", 0xB9}, {"ć", 0xE6}, {"ę", 0xEA}, {"ł", 0xB3}, {"ń", 0xF1}, {"ó", 0xF3},
        {"ś", 0x9C}, {"ź", 0x9F}, {"ż", 0xBF}, {"Ą", 0xA5}, {"Ć", 0xC6}, {"Ę", 0xCA},
        {"Ł", 0xA3}, {"Ń", 0xD1}, {"Ó", 0xD3}, {"Ś", 0x8C}, {"Ź", 0x8F}, {"Ż", 0xAF},
        {"„", 0x84}, {"”", 0x94}, {"–", 0x96}, {"€", 0x80}, {"A", 0x41},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(kw::cp1250::Encode(U(c.utf8), out)) << c.utf8;
        ASSERT_EQ(out.size(), 1u) << c.utf8;
        EXPECT_EQ(static_cast<unsigned char>(out[0]), c.byte) << c.utf8;
        EXPECT_EQ(kw::cp1250::Decode(out), U(c.utf8)) << c.utf8;
    }
}

bool Undefined(int b) { return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98; }

TEST(Cp1250, EveryDefinedByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (!Undefined(b)) all.push_back(static_cast<char>(b));
    const wxString text = kw::cp1250::Decode(all);
    // 256 byte values less the five undefined ones leave 251 characters, one per byte.
    EXPECT_EQ(text.length(), 251u);
    std::string back;
    EXPECT_TRUE(kw::cp1250::Encode(text, back));
    EXPECT_EQ(back, all);
}

// The five bytes the code page leaves undefined read as the C1 control of the same number, but
// those characters are refused like any other the code page cannot hold: no identity fallback.
TEST(Cp1250, TheFiveUndefinedCodePointsAreRefused) {
    for (int b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        SCOPED_TRACE(b);
        const wxUniChar c(static_cast<wxUint32>(b));
        EXPECT_FALSE(kw::cp1250::CanHold(c));
        EXPECT_FALSE(kw::cp1250::CanHold(wxString("a") + c));
        std::string out;
        EXPECT_FALSE(kw::cp1250::Encode(wxString("a") + c + "b", out));
        // The refused character is dropped while the letters around it are still written, so
        // Encode returns false but the output keeps "ab".
        EXPECT_EQ(out, "ab");
        const char byte = static_cast<char>(b);
        EXPECT_EQ(kw::cp1250::Decode(&byte, 1), wxString(c)) << "a stored byte still reads";
    }
    // Their neighbours are ordinary letters and signs.
    for (int b : {0x80, 0x82, 0x84, 0x8A, 0x9A, 0xA0, 0xFF}) {
        const char byte = static_cast<char>(b);
        EXPECT_TRUE(kw::cp1250::CanHold(kw::cp1250::Decode(&byte, 1))) << b;
    }
}

TEST(Cp1250, CharactersOutsideTheCodePageAreLeftOutAndReported) {
    const struct {
        const char* utf8;
        const char* kept;
    } cases[] = {
        {"zaj\xc4\x85" "ć😀 się", "zająć się"},
        {"Ωmega", "mega"},
        {"日本", ""},
        {"żółw", "żółw"},
    };
    for (const auto& c : cases) {
        std::string out;
        const bool all = kw::cp1250::Encode(U(c.utf8), out);
        // Encode returns true only for the all-Polish word, whose kept text equals its input, and
        // CanHold must agree with Encode for the whole text.
        EXPECT_EQ(all, std::string(c.utf8) == c.kept) << c.utf8;
        EXPECT_EQ(kw::cp1250::Decode(out), U(c.kept)) << c.utf8;
        EXPECT_EQ(kw::cp1250::CanHold(U(c.utf8)), all) << c.utf8;
    }
}

TEST(Cp1250, AStoredTextKeepsWhatItCanAndAssertsOnTheRest) {
    kw::Uczen pupil;
    kwtest::AssertRecorder asserts;
    // The emoji cannot be stored, so exactly one assert is recorded, tagged with the module
    // "klasa", and the rest of the text is kept.
    pupil.Add_txt(204, 0, U("Kowalska😀 Ewa"));
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].module, "klasa");
    wxString back;
    EXPECT_TRUE(pupil.Get_txt(204, 0, back));
    EXPECT_EQ(back, U("Kowalska Ewa"));
}

}  // namespace
