#include "editing/image_library_edits.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "assets/image_assets.h"
#include "model/project.h"
#include "script/lexical.h"

namespace velk {
namespace {

// One image reference of an element: the name the usage lines give it and
// the field (0-based image number).
template <typename Number>
struct ImageReference {
  std::string_view label;
  Number* image;
};

// The image references of an element, for every kind that shows a library
// image; const or not as the element is.
template <typename Element, typename Number = std::conditional_t<std::is_const_v<Element>, const int32_t, int32_t>>
std::vector<ImageReference<Number>> ImageReferences(Element& element) {
  auto& params = element.params;
  if (auto* p = std::get_if<ImageParams>(&params)) return {{"IMAGE", &p->image}};
  if (auto* p = std::get_if<PictogramParams>(&params)) return {{"PICTOGRAM", &p->image}};
  if (auto* p = std::get_if<BarLParams>(&params)) return {{"BARL_1", &p->image1}, {"BARL_2", &p->image2}};
  if (auto* p = std::get_if<ArrowParams>(&params)) return {{"ARROW", &p->image}};
  if (auto* p = std::get_if<BarTParams>(&params)) return {{"BART", &p->image}};
  if (auto* p = std::get_if<TicksParams>(&params)) return {{"TICKS", &p->image}};
  return {};
}

// Adds `step` to every reference at or above `from`.
void ShiftReferences(Project& project, int32_t from, int32_t step) {
  for (Page_Def& page : project.pages)
    for (Struct_gr_element& element : page.elements)
      for (const ImageReference<int32_t>& reference : ImageReferences(element))
        if (*reference.image >= from) *reference.image += step;
}

// The first listed file of that name after the logo and the script, or none.
std::optional<size_t> PackageIndexOf(const PackageList& list, std::string_view name) {
  for (size_t i = 2; i < list.names.size(); ++i)
    if (list.names[i] == name) return i;
  return std::nullopt;
}

// The package list names `name` where it named `old_name`; a file that now
// loaded is no longer marked as one that did not. A name too long for the
// list is refused as AddPackageFile refuses it: the list is then incomplete.
void RenamePackageFile(Project& project, std::string_view old_name, std::string_view name) {
  PackageList& list = project.package;
  const std::optional<size_t> index = PackageIndexOf(list, old_name);
  if (!index) return;
  std::erase_if(list.unloaded, [&](const UnloadedPackageFile& file) { return file.index == *index; });
  if (name.size() > kMaxPackageNameBytes) {
    list.refused = true;
    project.log.AppendLog("File name longer than " + std::to_string(kMaxPackageNameBytes) +
                          " characters, not listed in the package: " + std::string(name));
    return;
  }
  list.names[*index] = name;
}

// Takes the file out of the package list; the marks of the files after it follow.
void UnlistPackageFile(PackageList& list, std::string_view name) {
  const std::optional<size_t> index = PackageIndexOf(list, name);
  if (!index) return;
  list.names.erase(list.names.begin() + static_cast<std::ptrdiff_t>(*index));
  std::erase_if(list.unloaded, [&](const UnloadedPackageFile& file) { return file.index == *index; });
  for (UnloadedPackageFile& file : list.unloaded)
    if (file.index > *index) --file.index;
}

// The log lines appended since `first`, one per line: what the user is shown.
std::string LinesSince(const Project& project, size_t first) {
  std::string text;
  for (const std::string& line : project.log.Lines(first)) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

bool HasImageNamed(const Project& project, std::string_view file_name, size_t except) {
  const std::string_view name = UnquotedName(file_name);
  const std::vector<ImageEntry>& entries = project.images.entries;
  for (size_t i = 0; i < entries.size(); ++i)
    if (i != except && entries[i].file_name == name) return true;
  return false;
}

ImageEditOutcome CheckImageImport(const Project& project, std::string_view file_name) {
  if (HasImageNamed(project, file_name)) return {ImageEditResult::kDuplicateName, ""};
  if (project.images.entries.size() >= kImageSlots)
    return {ImageEditResult::kLibraryFull,
            "The image library is full: it holds at most " + std::to_string(kImageSlots) + " images."};
  return {ImageEditResult::kDone, ""};
}

ImageEditOutcome ImportImage(Project& project, std::string_view file_name) {
  ImageEditOutcome check = CheckImageImport(project, file_name);
  if (check.result != ImageEditResult::kDone) return check;
  const size_t index = project.images.entries.size();
  const PackageList package = project.package;
  const size_t first_line = project.log.Size();
  std::shared_ptr<const DeviceImage> device = LoadImageAsset(project, file_name);
  if (!device) {
    // A script keeps an entry that did not load, for its numbering; the
    // window adds nothing that cannot be shown.
    project.images.entries.resize(std::min(project.images.entries.size(), index));
    project.package = package;
    return {ImageEditResult::kNotLoaded, LinesSince(project, first_line)};
  }
  project.images.slots[index] = std::move(device);
  return {ImageEditResult::kDone, ""};
}

ImageEditOutcome ReplaceImage(Project& project, size_t index, std::string_view file_name) {
  if (index >= project.images.entries.size()) return {};
  if (HasImageNamed(project, file_name, index)) return {ImageEditResult::kDuplicateName, ""};
  ImageEntry before = project.images.entries[index];
  const size_t first_line = project.log.Size();
  std::shared_ptr<const DeviceImage> device = ReplaceImageAsset(project, file_name, index);
  if (!device) {
    project.images.entries[index] = std::move(before);
    return {ImageEditResult::kNotLoaded, LinesSince(project, first_line)};
  }
  auto& slots = project.images.slots;
  if (before.device) {
    std::replace(slots.begin(), slots.end(), before.device, device);
  } else if (!slots[index]) {
    // An image that never loaded drew nowhere: its number is its slot.
    slots[index] = device;
  }
  RenamePackageFile(project, before.file_name, project.images.entries[index].file_name);
  return {ImageEditResult::kDone, ""};
}

std::vector<std::string> ImageUsageLines(const Project& project, size_t index) {
  std::vector<std::string> lines;
  for (int page = 1; page <= static_cast<int>(kPageCount); ++page)
    for (const Struct_gr_element& element : project.Page(page).elements)
      for (const ImageReference<const int32_t>& reference : ImageReferences(element))
        if (*reference.image >= 0 && static_cast<size_t>(*reference.image) == index)
          lines.push_back("PAGE." + std::to_string(page) + " " + std::string(reference.label) + ": //" + element.comment);
  return lines;
}

ImageEditOutcome DeleteImage(Project& project, size_t index) {
  if (index >= project.images.entries.size()) return {};
  project.log.AppendLog(kImageStatisticsTitle);
  const std::vector<std::string> lines = ImageUsageLines(project, index);
  for (const std::string& line : lines) project.log.AppendLog(line);
  if (!lines.empty()) return {ImageEditResult::kInUse, std::string(kImageInUse)};
  RemoveImageEntry(project, index);
  return {ImageEditResult::kDone, ""};
}

void RemoveImageEntry(Project& project, size_t index) {
  std::vector<ImageEntry>& entries = project.images.entries;
  if (index >= entries.size()) return;
  UnlistPackageFile(project.package, entries[index].file_name);
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
  auto& slots = project.images.slots;
  if (index < slots.size()) {
    std::move(slots.begin() + static_cast<std::ptrdiff_t>(index) + 1, slots.end(),
              slots.begin() + static_cast<std::ptrdiff_t>(index));
    slots.back().reset();
  }
  ShiftReferences(project, static_cast<int32_t>(index) + 1, -1);
}

void InsertImageEntry(Project& project, size_t index, ImageEntry entry) {
  std::vector<ImageEntry>& entries = project.images.entries;
  if (index > entries.size() || entries.size() >= kImageSlots) return;
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  ShiftReferences(project, static_cast<int32_t>(index), 1);
}

}  // namespace velk
