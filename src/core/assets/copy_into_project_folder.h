#pragma once

#include <string>
#include <string_view>

namespace velk {

enum class CopyOutcome {
  kAlreadyThere,        // the chosen file is the project folder's, or an equal file of its name lies there
  kCopied,              // copied into the project folder under its own name
  kDifferentFileThere,  // a different file of that name lies there: nothing copied without `replace`
  kFailed,              // `reason` says why; nothing changed in the folder
};

// Brings a file the user chose into the project folder, where the device and
// the loaders read every image and font: a file chosen elsewhere is copied
// under its own name. A different file already of that name is replaced only
// with `replace`, which the caller sets once the user agreed; an equal one is
// left as it is.
CopyOutcome CopyIntoProjectFolder(std::string_view folder, std::string_view chosen, bool replace, std::string& reason);

}  // namespace velk
