#pragma once
// A free-text page on the screen besides its field: the heading above it.

namespace kw {

class FreeTextPage;
class ViewSet;

void AddFreeTextView(ViewSet& views, FreeTextPage& page);

}  // namespace kw
