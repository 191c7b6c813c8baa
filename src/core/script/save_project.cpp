/*
 * Turns the script writer's lines into file bytes and saves them atomically, and judges unsaved
 * changes by writing the script again and comparing the lines with the snapshot stored at the last
 * successful save.
 */
#include "script/save_project.h"

#include "model/project.h"
#include "script/write_file.h"
#include "script/writer.h"

namespace velk {

std::string ScriptFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
  return WriteFileAtomically(path, ScriptFileText(lines), error);
}

bool SaveProject(Project& project, const std::string& path, std::string& error) {
  std::vector<std::string> lines;
  WriteScript(project, lines);
  if (!WriteLinesAtomically(path, lines, error)) return false;
  // The snapshot changes only after the write succeeded, so a failed save still shows the project
  // as unsaved.
  project.snapshot = std::move(lines);
  return true;
}

bool HasUnsavedChanges(const Project& project) {
  std::vector<std::string> lines;
  WriteScript(project, lines);
  return lines != project.snapshot;
}

}  // namespace velk
