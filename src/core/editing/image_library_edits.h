#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/libraries.h"

// The image library window's edits (Import, Replac..., Delete) on the
// project's image library, the image slots the renderer draws from, the
// elements' image references and the package file list. The caller holds the
// model lock; the window only asks the user and shows the outcome.

namespace velk {

struct Project;

enum class ImageEditResult {
  kDone,
  kNothing,        // no such image
  kDuplicateName,  // another image of the library has that file name
  kLibraryFull,    // the library holds kImageSlots images
  kNotLoaded,      // the file could not be loaded; the library is as it was
  kInUse,          // an element shows the image: not deleted
};

struct ImageEditOutcome {
  ImageEditResult result = ImageEditResult::kNothing;
  std::string message;  // for the user when the edit was refused (the log lines of a failed load)
};

inline constexpr std::string_view kImageInUse = "The image is in use so it cannot be deleted!";
inline constexpr std::string_view kImageStatisticsTitle = "Статистика по картинке:";

// Whether an image other than `except` (an index; none by default) has the
// file name. Only the name counts, never the folder it was chosen in.
bool HasImageNamed(const Project& project, std::string_view file_name, size_t except = kImageSlots);

// Whether Import may add a file of that name: kDone, kDuplicateName or
// kLibraryFull with the message naming the limit. Nothing changes.
ImageEditOutcome CheckImageImport(const Project& project, std::string_view file_name);

// Import: the file of that name in the project folder becomes the next image
// (LoadImageAsset: entry, device memory, package list) and its device image
// goes into the slot of its number. A file that cannot be loaded adds no
// entry and leaves the package list as it was; the outcome carries the log
// lines that say why.
ImageEditOutcome ImportImage(Project& project, std::string_view file_name);

// Replac...: the file goes into entry `index` (ReplaceImageAsset); every slot
// that drew the old device image draws the new one, and the package file
// list names the new file where it named the old one, so that a package
// carries the file the script declares. A file that cannot be loaded (or
// whose device image cannot be had) leaves the entry, the slots and the list
// as they were. The image may be replaced by a file of its own name.
ImageEditOutcome ReplaceImage(Project& project, size_t index, std::string_view file_name);

// The usage lines of image `index`: for every element of every page, in page
// and list order, one line per reference to it ("PAGE.1 BARL_2: //comment").
std::vector<std::string> ImageUsageLines(const Project& project, size_t index);

// Delete: logs kImageStatisticsTitle and the usage lines; refuses with
// kImageInUse when there is any. Otherwise RemoveImageEntry.
ImageEditOutcome DeleteImage(Project& project, size_t index);

// The entry removed, the following entries and slots one place down (the
// last slot emptied), every element reference above `index` lowered by one
// so that each element keeps its picture, and the file's name taken out of
// the package file list.
void RemoveImageEntry(Project& project, size_t index);

// The inverse of RemoveImageEntry for references and entries: the entry put
// back at `index` and every reference at or above it raised by one. The
// slots and the package list are the caller's (it kept them).
void InsertImageEntry(Project& project, size_t index, ImageEntry entry);

}  // namespace velk
