#pragma once
// File names are bytes: a name that is not UTF-8 (a Windows archive's "łódź.kwer" in its own code
// page) must open, save and show like any other. Inside the program such bytes travel as
// characters of the private use area and come back as the same bytes.

#include <string>

#include <wx/string.h>

namespace kw {

wxString FileNameFromBytes(const std::string& bytes);
std::string FileNameBytes(const wxString& name);

// A file name as the teacher reads it: each byte that is not UTF-8 shown as "�".
wxString ShownFileName(const wxString& name);

// Makes the toolkit convert file names the same way (its file dialogs, wxFile, fn_str()), so
// that a name taken from a dialog is the name on the disk. Called once at the start of each
// program, before any file name is converted.
void UseExactFileNames();

}  // namespace kw
