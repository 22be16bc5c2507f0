#include "ui/locale_setup.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

#include <wx/translation.h>

namespace kw {

namespace {

// gettext takes LANGUAGE only when the messages locale is not plain "C".
bool PlainMessages() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    return !messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0;
}

}  // namespace

void UseUtf8Locale() {
    // A locale the system does not have (not generated) leaves everything "C".
    const bool known = std::setlocale(LC_ALL, "") != nullptr;
    if (!known || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 || PlainMessages()) {
        // The toolkit sets the locale from the environment again, so the environment says it.
        setenv("LC_ALL", "C.UTF-8", 1);
        std::setlocale(LC_ALL, "");
    }
}

void UsePolishToolkitCaptions() {
    // GTK translates through gettext, which takes LANGUAGE before the locale's own language in
    // every locale but plain "C" (UseUtf8Locale leaves no such one).
    setenv("LANGUAGE", "pl", 1);
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_POLISH);
    translations->AddStdCatalog();
    wxTranslations::Set(translations);  // replaces (and deletes) the one set before
}

}  // namespace kw
