#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velk {

inline constexpr size_t kMaxPackageFiles = 100;
inline constexpr size_t kMaxPackageNameBytes = 131;
// The list's second name, "scr.txt": the device reads its script under that
// name, whatever the open script's file is called.
inline constexpr size_t kScriptEntry = 1;

// A listed file that did not load as what its statement declares: it stays
// listed, in the script's order, but the device could not use it.
struct UnloadedPackageFile {
  size_t index = 0;         // in PackageList::names
  std::string declared_as;  // what it should have been, as "a picture"

  bool operator==(const UnloadedPackageFile&) const = default;
};

// The files a device package of the open project would carry, in the order
// they were added: the boot logo, the script, then every image and font file
// loaded, and every image file that did not load (marked in `unloaded`: the
// script keeps its entry). Filled by package/package_list.h, which keeps it
// within its bounds.
struct PackageList {
  std::vector<std::string> names;  // at most kMaxPackageFiles, each at most kMaxPackageNameBytes
  std::vector<UnloadedPackageFile> unloaded;
  bool refused = false;            // a name was refused since the last reset: the list is incomplete
};

}  // namespace velk
