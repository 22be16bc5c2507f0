#pragma once
// What a PDF of the program says about itself in its document information: the documents, the
// pupil or the class, the school year, the class teacher and the school.

#include <vector>

#include <wx/string.h>

#include "print/page_output.h"

namespace kw {

class Core;

// The documents as a title names them: "Świadectwo szkolne i arkusz ocen" (the certificate's
// two sides are one document); for a class, plural: "Świadectwa szkolne i arkusze ocen".
wxString DocumentsTitle(const std::vector<int>& documents, bool plural);

// The documents of the current pupil and assessment: "Świadectwo szkolne – Zofia Wiśniewska –
// 2025/2026", the class teacher as the author, the assessment, the class and the school as the
// subject.
PdfInfo PupilPdfInfo(Core& core, const std::vector<int>& documents);
// The documents of every pupil: "Świadectwa szkolne – klasa 2a – 2025/2026", and the rest as
// for a pupil, without the assessment.
PdfInfo ClassPdfInfo(Core& core, const std::vector<int>& documents);

}  // namespace kw
