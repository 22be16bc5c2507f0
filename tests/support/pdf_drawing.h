#pragma once
// What a PDF draws, read back with mupdf's trace of each page: every word with the box of its ink
// (the glyphs' outlines, measured with Pango in the face the PDF names), every solid stroke and
// every dot of the dotted lines. Dotted lines are not strokes here, whether drawn as filled squares
// or as a dashed stroke: text is meant to sit on them; they are read as their dots instead.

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

// One dot of a dotted line as paper shows it: a filled square, or one dash of a dashed stroke
// no longer than the pen is wide.
struct Dot {
    double x, y;  // its top-left corner, µm
    double w, h;  // µm
};

struct PdfDrawing {
    std::vector<InkWord> words;
    std::vector<SolidStroke> strokes;
    std::vector<Dot> dots;
};

// One entry per page; empty when mutool failed.
std::vector<PdfDrawing> ReadPdfDrawing(const std::string& pdfPath);

// Whether the two boxes have a gap of at least `gap` µm between them, across or along.
bool Apart(const InkWord& a, const InkWord& b, double gap);
// Whether a stroke's painted area touches the word's ink.
bool Crosses(const SolidStroke& s, const InkWord& w);

}  // namespace kwtest
