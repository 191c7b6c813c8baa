#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velk::fuzz {

// The fuzzing process's own folder (with a trailing "/"), made on first use
// and removed at exit, for the readers that take a path: each input is
// written there as a file, which is cheaper than a folder per input.
const std::string& FuzzFolder();

// Writes the bytes as the file `name` of the fuzz folder, replacing it, and
// returns its full path. Aborts when the file cannot be written: a fuzzer
// that silently read nothing would only look busy.
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);

// Removes everything in the fuzz folder, keeping the folder.
void EmptyFuzzFolder();

}  // namespace velk::fuzz
