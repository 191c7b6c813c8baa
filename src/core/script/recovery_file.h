#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The recovery file of a script: the unsaved state of the project, kept by
// the program while it runs so that a crash loses little work. It lies beside
// the script, named after it with ".recovery" added ("scr.txt" gives
// "scr.txt.recovery"), so it is never the script itself. Its bytes:
//
//   VELK7 RECOVERY 1\n
//   SCRIPT <the script's absolute path>\n
//   BYTES <n>\n
//   <n bytes: the script as a save would write it, CR LF after each line>
//   END <FNV-1a 64 of every byte before this line, 16 lower-case hex digits>\n
//
// The SCRIPT line ties the file to one script, the byte count finds a file
// cut short and the hash a damaged one.
std::string RecoveryPathFor(const std::string& script);

// The bytes of the recovery file of `script` holding `text`.
std::string RecoveryFileText(const std::string& script, std::string_view text);

// Writes the recovery file of `script` with the script writer's `lines`,
// replacing an earlier one only when the whole file was written. False with
// `error` when it cannot be written, or when the script's path holds a line
// break (the SCRIPT line could not name it).
bool WriteRecoveryFile(const std::string& script, const std::vector<std::string>& lines, std::string& error);

// The script text kept in the recovery file of `script`. False, with `error`
// saying why, when the file cannot be read, is not a recovery file, is cut
// short or damaged, or belongs to another script (which `error` names).
bool ReadRecoveryFile(const std::string& script, std::string& text, std::string& error);

// Whether the recovery file of `script` exists and was written after the
// script was: only then can it hold changes the script lacks.
bool RecoveryIsNewer(const std::string& script);

// Removes the recovery file of `script`; false when one stays.
bool RemoveRecoveryFile(const std::string& script);

}  // namespace velk
