#pragma once
// The string literals of C++ sources, as the compiler joins them ("a" "b" is one literal), with
// their escapes resolved, and the function or macro whose argument list holds each one. Comments,
// preprocessor lines and character literals are passed over.

#include <string>
#include <vector>

namespace kwtest {

struct SourceLiteral {
    int line;            // of its first piece, from 1
    std::string text;    // UTF-8, as the program holds it
    std::string caller;  // the name before the innermost "(" around it; empty at the top
};

std::vector<SourceLiteral> SourceLiterals(const std::string& source);

}  // namespace kwtest
