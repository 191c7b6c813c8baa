// The script as a user's file: Open (the loader and everything it loads),
// then the logic editor's Build on the logic text, then the script writer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "emulation/build.h"
#include "fuzz_folder.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/writer.h"

// The demo's fonts beside the fuzzed script, also as the render fixture's
// "sample.fon": FONT_LOAD refuses a missing font and the loader stops at a
// refused line, so without them the seed scripts would stop at their first
// FONT_LOAD. A missing picture stops nothing (its entry is kept), so the
// pictures stay out and each input loads no more than it names.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path demo = VELK_DEMO_FOLDER;
  const auto copy = [](const std::filesystem::path& from, const std::string& name) {
    std::error_code error;
    std::filesystem::copy_file(from, velk::fuzz::FuzzFolder() + name, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (!error) return;
    std::fprintf(stderr, "velk fuzz: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    std::abort();
  };
  for (const auto& entry : std::filesystem::directory_iterator(demo))
    if (entry.path().extension() == ".fon") copy(entry.path(), entry.path().filename().string());
  copy(demo / "sans20.fon", "sample.fon");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = velk::fuzz::WriteFuzzFile("scr.txt", data, size);
  // A fresh project per input, as the program's Open starts from a cleared
  // model: nothing carries over from one input to the next.
  auto project = std::make_unique<velk::Project>();
  velk::OpenProject(*project, path);
  velk::Build(*project);
  std::vector<std::string> lines;
  velk::WriteScript(*project, lines);
  return 0;
}
