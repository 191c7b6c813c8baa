/*
 * Gives each fuzzing process one temporary folder for inputs written as files. The first call to
 * FuzzFolder creates the folder under the system temp directory and registers its removal at exit.
 * WriteFuzzFile and EmptyFuzzFolder both reach the folder through FuzzFolder, so either may be
 * called first.
 */
#include "fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace velk::fuzz {
namespace {

// mkdtemp replaces the XXXXXX in the buffer itself, so on success pattern holds the real folder
// name.
std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velk-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("velk fuzz: cannot make a temporary folder");
    std::abort();
  }
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzFolder(), ignored);
  });
  return pattern + "/";
}

}  // namespace

const std::string& FuzzFolder() {
  // Never destroyed: the exit handler that removes the folder needs its name.
  static const std::string& folder = *new std::string(MakeFolder());
  return folder;
}

// The stream is checked after close, so a failed open, write or flush all end in the abort.
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = FuzzFolder() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::fprintf(stderr, "velk fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

// Only the folder's entries are removed, so the path FuzzFolder returns stays valid for the next
// input.
void EmptyFuzzFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder())) std::filesystem::remove_all(entry.path());
}

}  // namespace velk::fuzz
