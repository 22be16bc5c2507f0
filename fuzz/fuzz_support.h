#pragma once
// What the class-file fuzz targets share: wxBase started once, messages answered silently, a
// failed internal check or a message the reader must not give treated as a crash, and the
// fuzzer's bytes made into a class file in memory-backed storage.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kw {
class Klasa;
}

namespace kwfuzz {

// Starts wxBase, installs the silent messages and the aborting check handler.
void Initialize();

// Writes bytes to the target's own file (in /dev/shm when it exists) and returns its path.
const std::string& WriteInput(const uint8_t* data, size_t size);

// A whole class file around a body: the header, then the body compressed with zlib (level 1:
// the reader must take any stream), ended as the program ends it.
std::string ClassFileAround(const uint8_t* body, size_t size);

// Every record of the class through the entities' lookups, so that a list that was read is also
// looked through.
size_t LookThrough(const kw::Klasa& klasa);

}  // namespace kwfuzz
