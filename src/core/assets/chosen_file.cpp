/*
 * Decides how a file the user picked relates to the project folder, and copies it there.
 * PlaceChosenFile uses only the file's name: with no project folder it reports that; when no file
 * of that name exists it asks for a copy; when the existing file is the same file or has identical
 * bytes it reports the file as already in place; otherwise it asks whether to replace it.
 * CopyChosenFile reads the chosen file whole and writes it atomically under the same name. Both
 * functions append the name directly to the folder string, so the folder has to end with a
 * separator.
 */
#include "assets/chosen_file.h"

#include <filesystem>
#include <system_error>

#include "script/read_file.h"
#include "script/write_file.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read counts as different, so PlaceChosenFile then asks before replacing.
bool SameBytes(const std::string& a, const std::string& b) {
  FileBytes first;
  FileBytes second;
  if (ReadFileBytes(a, first) != ReadFileResult::Ok || ReadFileBytes(b, second) != ReadFileResult::Ok) return false;
  return first.view() == second.view();
}

}  // namespace

ChosenFile PlaceChosenFile(std::string_view project_folder, std::string_view chosen_path) {
  const fs::path chosen{std::string(chosen_path)};
  ChosenFile file{chosen.filename().string(), ChosenFilePlace::kNoProjectFolder};
  if (project_folder.empty()) return file;
  // Plain concatenation: "/proj/" and "logo.png" give "/proj/logo.png".
  const std::string target = std::string(project_folder) + file.name;
  std::error_code error;
  // If the existence check itself fails, it reads as false and the file is to be copied.
  if (!fs::exists(target, error)) {
    file.place = ChosenFilePlace::kCopy;
    return file;
  }
  // If equivalence cannot be decided, the answer is false and the byte comparison decides instead.
  const bool same_file = fs::equivalent(chosen, target, error) && !error;
  file.place = same_file || SameBytes(chosen.string(), target) ? ChosenFilePlace::kInFolder : ChosenFilePlace::kAskReplace;
  return file;
}

bool CopyChosenFile(std::string_view project_folder, std::string_view chosen_path, std::string& reason) {
  const fs::path chosen{std::string(chosen_path)};
  FileBytes bytes;
  switch (ReadFileBytes(chosen.string(), bytes)) {
    case ReadFileResult::Ok:
      break;
    case ReadFileResult::NoFile:
      reason = chosen.string() + ": no such file";
      return false;
    case ReadFileResult::NoMemory:
      reason = chosen.string() + ": not enough memory to copy it";
      return false;
  }
  // The copy takes the chosen file's own name, as PlaceChosenFile assumed; reason is filled if the
  // write fails.
  return WriteFileAtomically(std::string(project_folder) + chosen.filename().string(), bytes.view(), reason);
}

}  // namespace velk
