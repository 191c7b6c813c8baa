#pragma once

#include <string>
#include <vector>

namespace velk {

// The script of a new project: what the script writer writes for a project
// without libraries or elements (its version line and the ten page markers),
// then "GREND;" and "END;". Its "GREND;" line clears the editing lock when it
// is opened.
std::vector<std::string> NewProjectLines();

// Writes the script of a new project to `path`, making its folder first when
// it is missing; a file there is replaced only by the whole script. False,
// with `error` saying why, when the folder or the script cannot be made.
bool WriteNewProject(const std::string& path, std::string& error);

}  // namespace velk
