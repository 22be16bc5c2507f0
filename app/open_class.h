#pragma once
// The class the program has open, or none: the one Klasa every walk, page and check works on.

#include <memory>

namespace kw {

class Klasa;

Klasa* OpenClass();
// Replaces the open class (nullptr closes it); the one before is destroyed.
void SetOpenClass(std::unique_ptr<Klasa> klasa);

}  // namespace kw
