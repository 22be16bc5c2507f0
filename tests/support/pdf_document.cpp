/*
 * Wraps a poppler-glib document opened from a file path, and every poppler object fetched for a
 * query is released before returning. Each query gives an empty or zero result when the file did
 * not open. Bookmarks come from a recursive walk of poppler's outline iterators, with named
 * destinations resolved to page numbers.
 */
#include "support/pdf_document.h"

#include <poppler.h>

namespace kwtest {
namespace {

// Takes ownership of a glib string: copies it (empty for null) and frees it.
std::string Owned(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
}

int PageOf(PopplerDocument* doc, PopplerAction* action) {
    if (!action || action->type != POPPLER_ACTION_GOTO_DEST || !action->goto_dest.dest) return 0;
    PopplerDest* dest = action->goto_dest.dest;
    // An explicit destination carries its page directly; a named one is looked up in the document,
    // giving 0 if the name is unknown.
    if (dest->type != POPPLER_DEST_NAMED) return dest->page_num;
    PopplerDest* named = poppler_document_find_dest(doc, dest->named_dest);
    const int page = named ? named->page_num : 0;
    if (named) poppler_dest_free(named);
    return page;
}

std::vector<Bookmark> Level(PopplerDocument* doc, PopplerIndexIter* iter) {
    std::vector<Bookmark> out;
    if (!iter) return out;
    // Walks the siblings at one outline level and recurses into each entry's children; the caller
    // owns and frees iter.
    do {
        PopplerAction* action = poppler_index_iter_get_action(iter);
        Bookmark b;
        if (action && action->any.title) b.title = action->any.title;
        b.page = PageOf(doc, action);
        if (action) poppler_action_free(action);
        PopplerIndexIter* child = poppler_index_iter_get_child(iter);
        b.children = Level(doc, child);
        if (child) poppler_index_iter_free(child);
        out.push_back(b);
    } while (poppler_index_iter_next(iter));
    return out;
}

}  // namespace

PdfDocument::PdfDocument(const std::string& path) {
    // g_filename_to_uri requires an absolute path; a relative one gives no URI, so doc_ stays null
    // and Ok() is false.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (uri) doc_ = poppler_document_new_from_file(uri, nullptr, nullptr);
    g_free(uri);
}

PdfDocument::~PdfDocument() {
    if (doc_) g_object_unref(doc_);
}

int PdfDocument::Pages() const { return doc_ ? poppler_document_get_n_pages(doc_) : 0; }

std::pair<double, double> PdfDocument::PageSize(int page) const {
    double w = 0, h = 0;
    if (PopplerPage* p = doc_ ? poppler_document_get_page(doc_, page) : nullptr) {
        poppler_page_get_size(p, &w, &h);
        g_object_unref(p);
    }
    return {w, h};
}

std::string PdfDocument::Info(const std::string& key) const {
    if (!doc_) return {};
    if (key == "Title") return Owned(poppler_document_get_title(doc_));
    if (key == "Author") return Owned(poppler_document_get_author(doc_));
    if (key == "Subject") return Owned(poppler_document_get_subject(doc_));
    if (key == "Creator") return Owned(poppler_document_get_creator(doc_));
    return {};
}

std::vector<Bookmark> PdfDocument::Bookmarks() const {
    if (!doc_) return {};
    PopplerIndexIter* iter = poppler_index_iter_new(doc_);
    std::vector<Bookmark> out = Level(doc_, iter);
    if (iter) poppler_index_iter_free(iter);
    return out;
}

int PdfDocument::Find(int page, const std::string& text) const {
    PopplerPage* p = doc_ ? poppler_document_get_page(doc_, page) : nullptr;
    if (!p) return 0;
    // Counts the rectangles poppler returns for the search; each one is freed along with the list.
    GList* found = poppler_page_find_text(p, text.c_str());
    const int n = static_cast<int>(g_list_length(found));
    g_list_free_full(found, [](gpointer r) { poppler_rectangle_free(static_cast<PopplerRectangle*>(r)); });
    g_object_unref(p);
    return n;
}

}  // namespace kwtest
