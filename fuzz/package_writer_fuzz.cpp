// The device package of a random file list: names of any bytes and length,
// some of them present in the project folder with random contents (empty
// ones too), some marked as not loaded, the list marked incomplete or not,
// an open script of random contents (or none), the package named out.velk or
// after one of the files it carries. A written package must carry every
// listed file as it is on disk, the open script as its second entry, none
// that did not load and none from outside the folder; a refused one must
// leave the folder as it was; neither may leave a temporary file behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "assets/project_file.h"
#include "fuzz_folder.h"
#include "package/package_writer.h"

namespace {

void Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::abort();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t k = 0; k < 4; ++k) value |= uint32_t{static_cast<uint8_t>(bytes[at + k])} << (8 * k);
  return value;
}

// Whether a listed name may be made as a file: one that stays inside the
// fuzz folder, however the writer reads its separators.
bool MayCreate(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::string path = name;
  for (char& c : path) c = c == '\\' ? '/' : c;
  if (path.front() == '/' || path.back() == '/') return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == ".." || part == ".") return false;
  return true;
}

// Makes the file; false when the name cannot be a file here (a folder of the
// same name was made first, say).
bool Create(const std::string& name, const std::string& contents) {
  std::string path = velk::fuzz::FuzzFolder() + name;
  for (char& c : path) c = c == '\\' ? '/' : c;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return static_cast<bool>(out);
}

// Every regular file under the folder with its contents.
std::map<std::string, std::string> FolderContents() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(velk::fuzz::FuzzFolder()))
    if (entry.is_regular_file()) files[entry.path().lexically_normal().string()] = ReadAll(entry.path().string());
  return files;
}

// Whether a name reaches outside the folder once its ".." are resolved, as
// the file system would without links: a looser test than the writer's,
// which refuses any name that climbs above the folder on the way.
bool LeavesTheFolder(const std::string& name) {
  std::string path = name.substr(0, name.find('\0'));
  for (char& c : path) c = c == '\\' ? '/' : c;
  if (!path.empty() && path.front() == '/') return true;
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  return !normal.empty() && *normal.begin() == "..";
}

void ExpectPackage(const velk::PackageSource& source, const std::string& bytes) {
  for (const velk::UnloadedPackageFile& file : source.list.unloaded)
    if (file.index < source.list.names.size()) Fail("a package carries a file that did not load");
  const auto& names = source.list.names;
  if (bytes.size() < 12 + 140 * names.size() || U32(bytes, 8) != names.size()) Fail("package directory wrong");
  size_t position = 12 + 140 * names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    if (LeavesTheFolder(names[i])) Fail("a package carries " + names[i] + ", outside the project folder");
    const std::string contents = ReadAll(i == velk::kScriptEntry ? source.script
                                                                 : velk::ProjectFilePath(source.folder, names[i]));
    const size_t entry = 12 + 140 * i;
    if (bytes.compare(entry, names[i].size(), names[i]) != 0 || U32(bytes, entry + 132) != contents.size() ||
        U32(bytes, entry + 136) != position + 0x450000 || bytes.compare(position, contents.size(), contents) != 0)
      Fail("package entry " + std::to_string(i) + " does not carry " + names[i]);
    position += contents.size();
  }
  if (position != bytes.size()) Fail("bytes after the last file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velk::fuzz::EmptyFuzzFolder();
  FuzzedDataProvider input(data, size);
  velk::PackageSource source{velk::fuzz::FuzzFolder(), {}, velk::fuzz::FuzzFolder() + "open script.txt"};
  source.list.refused = input.ConsumeBool();
  std::string target = "out.velk";
  const bool script_made = input.ConsumeBool() && Create("open script.txt", input.ConsumeRandomLengthString(4096));
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, 104);
  for (size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
    const std::string name = input.ConsumeRandomLengthString(160);
    source.list.names.push_back(name);
    if (input.ConsumeIntegralInRange<int>(0, 15) == 0) source.list.unloaded.push_back({i, "a picture"});
    if (!input.ConsumeBool() || !MayCreate(name)) continue;
    // The file the script's entry names is not carried (the open script is),
    // so a package may rightly replace it: no target for the check below.
    if (Create(name, input.ConsumeRandomLengthString(4096)) && i != velk::kScriptEntry && input.ConsumeBool())
      target = name;
  }
  if (script_made && source.list.names.size() > velk::kScriptEntry && input.ConsumeBool()) target = "open script.txt";
  const auto before = FolderContents();
  std::string error;
  const bool written = velk::WritePackage(source, target, error);
  auto after = FolderContents();
  if (written) {
    const std::string path = std::filesystem::path(source.folder + target).lexically_normal().string();
    if (!after.contains(path)) Fail("a written package is missing");
    ExpectPackage(source, after[path]);
    after.erase(path);
    if (before.contains(path)) Fail("the package replaced a file it carries");
  }
  if (after != before) Fail(written ? "writing the package changed another file" : "a refused package changed the folder");
  if (!written && error.empty()) Fail("a refused package without a reason");
  return 0;
}
