#pragma once
// What a PDF draws, read back with mupdf's trace of each page: every word with the box of its ink
// (the glyphs' outlines, measured with Pango in the face the PDF names) and every solid stroke.
// Dotted lines (filled dots, or dashed strokes) are not strokes here: text is meant to sit on them.

#include <string>
#include <vector>

namespace kwtest {

struct InkWord {
    std::string text;
    std::string font;   // the face as the PDF names it, without its subset tag
    double size = 0;    // points
    double baseline = 0;                     // µm from the page's top
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the ink's box, µm
    double originX = 0;  // where the first glyph starts, µm
};

struct SolidStroke {
    double x1, y1, x2, y2;  // µm; a straight segment
    double width;           // µm
};

struct PdfDrawing {
    std::vector<InkWord> words;
    std::vector<SolidStroke> strokes;
};

// One entry per page; empty when mutool failed.
std::vector<PdfDrawing> ReadPdfDrawing(const std::string& pdfPath);

// Whether the two boxes have a gap of at least `gap` µm between them, across or along.
bool Apart(const InkWord& a, const InkWord& b, double gap);
// Whether a stroke's painted area touches the word's ink.
bool Crosses(const SolidStroke& s, const InkWord& w);

}  // namespace kwtest
