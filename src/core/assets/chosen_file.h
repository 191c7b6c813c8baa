#pragma once

#include <string>
#include <string_view>

// A picture or font file that the user chose in a file dialog, anywhere. The
// project reads its files from the project folder alone (so does the
// device), so a file chosen elsewhere is copied in first; a different file
// of that name already there is replaced only when the user says so.

namespace velk {

enum class ChosenFilePlace {
  kInFolder,         // the file, or one with the same bytes, lies in the project folder: load it as it is
  kCopy,             // no file of that name in the project folder: copy it in, then load
  kAskReplace,       // a different file of that name is there: ask before CopyChosenFile replaces it
  kNoProjectFolder,  // no project is open: there is no folder to load from
};

struct ChosenFile {
  std::string name;  // the name without folder, as the script will declare it
  ChosenFilePlace place = ChosenFilePlace::kNoProjectFolder;
};

// Where the chosen file stands against the project folder (which ends in a
// separator, or is empty when no project is open).
ChosenFile PlaceChosenFile(std::string_view project_folder, std::string_view chosen_path);

// Copies the chosen file into the project folder under its name, replacing a
// file there only when every byte was written. False, with the reason, when
// the file cannot be read (it may have vanished since the dialog) or written.
bool CopyChosenFile(std::string_view project_folder, std::string_view chosen_path, std::string& reason);

}  // namespace velk
