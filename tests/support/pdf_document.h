#pragma once
// A PDF read with poppler's library: its document information, its bookmarks with the pages
// they lead to, the size of its pages, and the text a viewer's search finds on a page.

#include <string>
#include <utility>
#include <vector>

typedef struct _PopplerDocument PopplerDocument;

namespace kwtest {

struct Bookmark {
    std::string title;
    int page = 0;  // from 1; 0 when it leads nowhere
    std::vector<Bookmark> children;
};

class PdfDocument {
public:
    explicit PdfDocument(const std::string& path);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool Ok() const { return doc_ != nullptr; }
    int Pages() const;
    // Width and height of a page (from 0) in points.
    std::pair<double, double> PageSize(int page) const;
    // The document information: "Title", "Author", "Subject", "Creator".
    std::string Info(const std::string& key) const;
    std::vector<Bookmark> Bookmarks() const;
    // How often a viewer's search finds the text on a page (from 0), whole words or not.
    int Find(int page, const std::string& text) const;

private:
    PopplerDocument* doc_ = nullptr;
};

}  // namespace kwtest
