/*
 * Makes the script of an empty project by running the script writer on a fresh Project whose logic
 * text is only END;, and writes those lines to a path, making its folder first.
 */
#include "script/new_project.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "model/project.h"
#include "script/save_project.h"
#include "script/writer.h"

namespace velk {

std::vector<std::string> NewProjectLines() {
  auto project = std::make_unique<Project>();
  project->logic_text = {"END;"};
  std::vector<std::string> lines;
  WriteScript(*project, lines);
  return lines;
}

bool WriteNewProject(const std::string& path, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code failed;
  // An empty parent means the path names a file in the current folder, so no folder is made.
  if (!folder.empty() && !std::filesystem::is_directory(folder, failed)) {
    std::filesystem::create_directories(folder, failed);
    if (failed) {
      error = "cannot make the folder " + folder.string() + ": " + failed.message();
      return false;
    }
  }
  return WriteLinesAtomically(path, NewProjectLines(), error);
}

}  // namespace velk
