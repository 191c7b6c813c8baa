/*
 * Helpers that take element records before and after an edit and write either set back.
 * SwapInRecords combines writing, selecting and Announce for the commands.
 */
#include "editor/commands/element_records.h"

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {
namespace {

std::vector<Struct_gr_element> Records(const Project& project, int page, const std::vector<size_t>& indexes) {
  std::vector<Struct_gr_element> records;
  const std::vector<Struct_gr_element>& elements = project.Page(page).elements;
  for (size_t index : indexes)
    if (index < elements.size()) records.push_back(elements[index]);
  return records;
}

}  // namespace

ElementRecords TakeRecords(const Project& project, int page, size_t selected, std::vector<size_t> indexes) {
  // `before` and `after` start equal; TakeAfter later records the edit's result.
  ElementRecords records{page, selected, std::move(indexes), {}, {}};
  records.before = Records(project, page, records.indexes);
  records.after = records.before;
  return records;
}

void TakeAfter(const Project& project, ElementRecords& records) {
  records.after = Records(project, records.page, records.indexes);
}

void PutRecords(Project& project, const ElementRecords& records, bool after) {
  const std::vector<Struct_gr_element>& put = after ? records.after : records.before;
  std::vector<Struct_gr_element>& elements = project.Page(records.page).elements;
  // Bounded by both lengths, and any index no longer on the page is skipped, so a short list never
  // reads or writes past an end.
  for (size_t i = 0; i < records.indexes.size() && i < put.size(); ++i)
    if (records.indexes[i] < elements.size()) elements[records.indexes[i]] = put[i];
}

// Reveal runs under the lock so that the selection matches the written records. Announce follows
// once the lock is released.
void SwapInRecords(EditDocument& document, const ElementRecords& records, bool after) {
  {
    std::lock_guard lock(document.model());
    PutRecords(document.project(), records, after);
    document.Reveal(records.page, records.selected);
  }
  document.Announce();
}

}  // namespace velk
