/*
 * Brings a file the user chose into the project folder under its own file name.
 * CopyIntoProjectFolder first checks that the source is a regular file, then compares it with any
 * file of that name already there (the same file, or the same bytes through SameBytes). It copies
 * over a different file only when `replace` is set.
 */
#include "assets/copy_into_project_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velk {
namespace {

namespace fs = std::filesystem;

// Sizes are compared first, so files of unequal length are never read; a size error also counts as
// unequal.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  // The four-iterator std::equal also returns false when one stream ends before the other.
  return first && second &&
         std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

}  // namespace

CopyOutcome CopyIntoProjectFolder(std::string_view folder, std::string_view chosen, bool replace, std::string& reason) {
  const fs::path source{std::string(chosen)};
  const fs::path target = fs::path(std::string(folder)) / source.filename();
  std::error_code error;
  if (!fs::is_regular_file(source, error)) {
    reason = "the file " + source.string() + " is not there";
    return CopyOutcome::kFailed;
  }
  if (fs::exists(target, error)) {
    // equivalent catches the chosen file already being the folder's own file under another path;
    // if it fails, the byte comparison still decides.
    if (fs::equivalent(source, target, error) || SameBytes(source, target)) return CopyOutcome::kAlreadyThere;
    if (!replace) return CopyOutcome::kDifferentFileThere;
  }
  // Overwriting is reached only when no file of that name exists or `replace` was given.
  if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error)) {
    reason = "the file cannot be copied into the project folder: " + error.message();
    return CopyOutcome::kFailed;
  }
  return CopyOutcome::kCopied;
}

}  // namespace velk
