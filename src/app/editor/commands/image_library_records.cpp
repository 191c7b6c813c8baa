/*
 * Takes and restores the image library's state around an edit: the entry at one index, the slots,
 * the package list and the device memory.
 */
#include "editor/commands/image_library_records.h"

#include "model/project.h"

namespace velk {
namespace {

std::optional<ImageEntry> EntryAt(const Project& project, size_t index) {
  // An index past the end gives no entry, so the records hold nothing to put back.
  if (index >= project.images.entries.size()) return std::nullopt;
  return project.images.entries[index];
}

}  // namespace

ImageLibraryRecords TakeImageLibrary(const Project& project, size_t index) {
  ImageLibraryRecords records;
  records.index = index;
  records.before = EntryAt(project, index);
  records.slots_before = project.images.slots;
  records.package_before = project.package;
  records.memory_before = project.device_memory;
  // The after-state is taken at once, so both states match until TakeImageLibraryAfter runs again
  // after the edit.
  TakeImageLibraryAfter(project, records);
  return records;
}

void TakeImageLibraryAfter(const Project& project, ImageLibraryRecords& records) {
  records.after = EntryAt(project, records.index);
  records.slots_after = project.images.slots;
  records.package_after = project.package;
  records.memory_after = project.device_memory;
}

// The entry itself is not written here; the caller inserts or removes it before this call.
void PutImageLibrary(Project& project, const ImageLibraryRecords& records, bool after) {
  project.images.slots = after ? records.slots_after : records.slots_before;
  project.package = after ? records.package_after : records.package_before;
  project.device_memory = after ? records.memory_after : records.memory_before;
}

}  // namespace velk
