#pragma once

#include <string>
#include <string_view>

namespace velk {

// The path of a file that a script names, in the project folder (which ends
// in "/", or is empty for the working folder). Projects made on Windows
// separate folders with "\" and do not care about letter case, so "\" is
// read as "/", and when the exact path does not exist each folder and the
// file name are matched ASCII-case-insensitively in their folder (the first
// match in byte order when several differ only in case). When nothing
// matches, the exact path is returned, so that opening it fails.
std::string ProjectFilePath(std::string_view folder, std::string_view name);

// The reason given for a script's file name that InProjectFolder refuses.
inline constexpr std::string_view kOutsideProjectFolder = "outside the project folder";

// Whether a file name from a script stays in the project folder, decided on
// the name alone (with "\" read as "/"), before anything is opened: a project
// from someone else must not reach the user's other files. Absolute names
// ("/x", "\\server\x", "C:\x", "C:x") are outside, and so is any name whose
// ".." parts climb above the folder at any point ("a/../../b"); subfolders and
// a ".." that stays below the folder ("a/../b.png") are inside. The name
// counts up to a zero byte, where the file system stops reading it. Links in
// the folder are followed as the user laid them out.
bool InProjectFolder(std::string_view name);

}  // namespace velk
