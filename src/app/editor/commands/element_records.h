#pragma once

#include <cstddef>
#include <vector>

#include "model/elements.h"

namespace velk {

class EditDocument;
struct Project;

// Some elements of one page as an edit found them and as it left them: what
// a command swaps in to undo or redo the edit.
struct ElementRecords {
  int page = 1;
  size_t selected = 0;          // the element the edit was made on, selected again on undo and redo
  std::vector<size_t> indexes;  // ascending positions on the page
  std::vector<Struct_gr_element> before;
  std::vector<Struct_gr_element> after;
};

// The records at `indexes` of `page`, as `before` and `after` alike.
ElementRecords TakeRecords(const Project& project, int page, size_t selected, std::vector<size_t> indexes);

// The page's elements at the indexes now, as the edit's result.
void TakeAfter(const Project& project, ElementRecords& records);

// Writes `before` or `after` back into the page.
void PutRecords(Project& project, const ElementRecords& records, bool after);

// What undo and redo of such an edit do: under the model lock, the records
// written back and the edited element shown selected; then the window told.
void SwapInRecords(EditDocument& document, const ElementRecords& records, bool after);

}  // namespace velk
