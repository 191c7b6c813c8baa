#include "package/package_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "assets/project_file.h"
#include "model/project.h"
#include "script/write_file.h"

namespace velk {
namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(value >> (8 * k) & 0xFF);
}

bool CheckList(const PackageList& list, std::string& error) {
  if (list.refused) {
    error = "the package file list is incomplete: a loaded file was not listed (more than " +
            std::to_string(kMaxPackageFiles) + " files, or a name longer than " + std::to_string(kMaxPackageNameBytes) +
            " characters; see the log)";
    return false;
  }
  if (list.names.size() > kMaxPackageFiles) {
    error = "more than " + std::to_string(kMaxPackageFiles) + " files to pack (" + std::to_string(list.names.size()) + ")";
    return false;
  }
  for (const std::string& name : list.names) {
    if (name.size() <= kMaxPackageNameBytes) continue;
    error = "file name longer than " + std::to_string(kMaxPackageNameBytes) + " characters: " + name;
    return false;
  }
  return true;
}

// Whether every listed file is one the device could use: in the project
// folder, and loaded as what its statement declares. Checked on the list
// alone, before any file is opened.
bool CheckFiles(const PackageList& list, std::string& error) {
  for (const std::string& name : list.names) {
    if (InProjectFolder(name)) continue;
    error = "the package cannot carry " + name + ": " + std::string(kOutsideProjectFolder);
    return false;
  }
  for (const UnloadedPackageFile& file : list.unloaded) {
    if (file.index >= list.names.size()) continue;
    error = "the package cannot carry " + list.names[file.index] + ": it did not load as " + file.declared_as +
            " (see the log)";
    return false;
  }
  return true;
}

// Appends the whole of one file to the package and returns its size in
// `size`; `name` is how the entry names it. The size is taken from the open
// file and checked against the room left before a byte is read, so that no
// file, however large, is read past the package's bound.
bool AppendFile(const std::string& path, const std::string& name, std::string& package, size_t& size,
                std::string& error) {
  const FileHandle file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    error = "cannot open " + name + ": " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
    error = name + " is not a file";
    return false;
  }
  size = static_cast<size_t>(status.st_size);
  if (size == 0) {
    error = name + " is empty";
    return false;
  }
  if (size > kMaxPackageBytes - package.size()) {
    error = "the package would be larger than " + std::to_string(kMaxPackageBytes) + " bytes (16 MiB) with " + name;
    return false;
  }
  const size_t at = package.size();
  package.resize(at + size);
  if (std::fread(package.data() + at, 1, size, file.get()) != size) {
    error = "cannot read " + name;
    return false;
  }
  return true;
}

// The file an entry carries, and how the messages name it: the script for
// the "scr.txt" entry, else the listed file in the project folder.
struct EntryFile {
  std::string path;
  std::string shown;
};

EntryFile FileOfEntry(const PackageSource& source, size_t index) {
  if (index == kScriptEntry) return {source.script, "the script " + source.script};
  const std::string& name = source.list.names[index];
  return {ProjectFilePath(source.folder, name), name + " in the project folder"};
}

// Builds the whole package in memory: the header, then each file at the
// write position with its entry filled in.
bool BuildPackage(const PackageSource& source, std::string& package, std::string& error) {
  const std::vector<std::string>& names = source.list.names;
  package.assign(kPackageHeaderBytes + kPackageEntryBytes * names.size(), '\0');
  package.replace(0, kPackageMagic.size(), kPackageMagic);
  PutU32(package, kPackageMagic.size(), static_cast<uint32_t>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t entry = kPackageHeaderBytes + kPackageEntryBytes * i;
    const size_t position = package.size();
    const EntryFile file = FileOfEntry(source, i);
    size_t size = 0;
    if (!AppendFile(file.path, file.shown, package, size, error)) return false;
    package.replace(entry, names[i].size(), names[i]);
    PutU32(package, entry + kPackageSizeOffset, static_cast<uint32_t>(size));
    PutU32(package, entry + kPackageAddressOffset, static_cast<uint32_t>(position) + kPackageAddressBase);
  }
  return true;
}

// Whether writing the package to `target` would replace one of the files it
// carries (the script, say, when the package is given its name).
bool ReplacesACarriedFile(const PackageSource& source, const std::string& target, std::string& error) {
  for (size_t i = 0; i < source.list.names.size(); ++i) {
    std::error_code ignored;
    if (!std::filesystem::equivalent(FileOfEntry(source, i).path, target, ignored)) continue;
    error = "the package would replace " + FileOfEntry(source, i).shown + ", which it carries";
    return true;
  }
  return false;
}

}  // namespace

PackageSource PackageSourceOf(const Project& project, std::string script) {
  return {project.folder, project.package, std::move(script)};
}

bool WritePackage(const PackageSource& source, const std::string& name, std::string& error) {
  if (!CheckList(source.list, error) || !CheckFiles(source.list, error)) return false;
  std::string package;
  if (!BuildPackage(source, package, error)) return false;
  const std::string target = source.folder + name;
  if (ReplacesACarriedFile(source, target, error)) return false;
  return WriteFileAtomically(target, package, error);
}

std::string PackageNameFor(std::string_view script_path) {
  std::string name = std::filesystem::path(script_path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".velk";
}

}  // namespace velk
