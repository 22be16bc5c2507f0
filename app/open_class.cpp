/*
 * Keeps the open class in one static owner; replacing it destroys the previous class.
 */
#include "app/open_class.h"

#include "klasa/klasa.h"

namespace kw {

namespace {
std::unique_ptr<Klasa>& Slot() {
    static std::unique_ptr<Klasa> klasa;
    return klasa;
}
}  // namespace

Klasa* OpenClass() { return Slot().get(); }

void SetOpenClass(std::unique_ptr<Klasa> klasa) { Slot() = std::move(klasa); }

}  // namespace kw
