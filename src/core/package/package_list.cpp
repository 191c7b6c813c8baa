/*
 * Keeps the project's package file list. An Open resets it to two fixed names, then each loaded
 * image or font is appended through AddPackageFile, and a file that failed to load goes through
 * AddUnloadedPackageFile, which also records its list index. A refused name adds nothing and sets
 * the shared refused flag instead, which only the next reset clears.
 */
#include "package/package_list.h"

#include <string>

#include "model/project.h"
#include "script/lexical.h"

namespace velk {

void ResetPackageList(Project& project) {
  project.package.names = {"logo.png", "scr.txt"};
  project.package.unloaded.clear();
  project.package.refused = false;
}

bool AddPackageFile(Project& project, std::string_view name) {
  const std::string_view unquoted = UnquotedName(name);
  PackageList& list = project.package;
  if (list.names.size() >= kMaxPackageFiles) {
    list.refused = true;
    project.log.AppendLog("Package list full (" + std::to_string(kMaxPackageFiles) + " files), not listed: " +
                          std::string(unquoted));
    return false;
  }
  if (unquoted.size() > kMaxPackageNameBytes) {
    list.refused = true;
    project.log.AppendLog("File name longer than " + std::to_string(kMaxPackageNameBytes) +
                          " characters, not listed in the package: " + std::string(unquoted));
    return false;
  }
  list.names.emplace_back(unquoted);
  return true;
}

bool AddUnloadedPackageFile(Project& project, std::string_view name, std::string_view declared_as) {
  if (!AddPackageFile(project, name)) return false;
  // AddPackageFile appended exactly one name on success, so the last index is this file's.
  const size_t index = project.package.names.size() - 1;
  project.package.unloaded.push_back(UnloadedPackageFile{index, std::string(declared_as)});
  return true;
}

}  // namespace velk
