#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/libraries.h"
#include "model/package_list.h"

namespace velk {

class EditDocument;
struct Project;

// What an image library edit changed besides its entries and the elements'
// references: the slots the renderer draws from, the package file list and
// the device memory total, as the edit found and left them, and the entry at
// `index` before and after (none where there was or is no entry). A command
// keeps a replaced or deleted picture here, so that undo gives it back.
struct ImageLibraryRecords {
  size_t index = 0;
  std::optional<ImageEntry> before;
  std::optional<ImageEntry> after;
  std::array<std::shared_ptr<const DeviceImage>, kImageSlots> slots_before{};
  std::array<std::shared_ptr<const DeviceImage>, kImageSlots> slots_after{};
  PackageList package_before;
  PackageList package_after;
  uint32_t memory_before = 0;
  uint32_t memory_after = 0;
};

// The library now, as `before` and `after` alike.
ImageLibraryRecords TakeImageLibrary(const Project& project, size_t index);

// The library now, as the edit's result.
void TakeImageLibraryAfter(const Project& project, ImageLibraryRecords& records);

// Puts the slots, the package list and the memory total of one side back.
void PutImageLibrary(Project& project, const ImageLibraryRecords& records, bool after);

}  // namespace velk
