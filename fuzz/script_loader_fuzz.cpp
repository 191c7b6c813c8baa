// The script as a user's file: Open (the loader and everything it loads),
// then the logic editor's Build on the logic text, then the script writer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulation/build.h"
#include "fuzz_folder.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/writer.h"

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
