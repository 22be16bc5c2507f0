#pragma once
// The "Religia/Etyka" page on the screen besides its two choices: their labels and tool tips.

namespace kw {

class MarksPage;
class ViewSet;

void AddMarksView(ViewSet& views, MarksPage& page);

}  // namespace kw
