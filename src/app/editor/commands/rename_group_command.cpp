/*
 * Redo writes the one new name into both the GROUP entry's comment and the group's record. Undo
 * puts back each one's own old text, since the two could differ before the rename. The entry index
 * is checked against the page before its comment is written.
 */
#include "editor/commands/rename_group_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

RenameGroupCommand::RenameGroupCommand(EditDocument& document, int page, size_t index, int group,
                                       std::string comment_before, std::string name_before, std::string after)
    : QUndoCommand("Rename group"),
      document_(document),
      page_(page),
      index_(index),
      group_(group),
      comment_before_(std::move(comment_before)),
      name_before_(std::move(name_before)),
      after_(std::move(after)) {}

void RenameGroupCommand::undo() { Put(comment_before_, name_before_); }

void RenameGroupCommand::redo() {
  if (std::exchange(done_, false)) return;
  // Both sides take after_, because the rename left the entry and the record holding the same
  // name.
  Put(after_, after_);
}

void RenameGroupCommand::Put(const std::string& comment, const std::string& name) {
  {
    std::lock_guard lock(document_.model());
    Project& project = document_.project();
    std::vector<Struct_gr_element>& elements = project.Page(page_).elements;
    if (index_ < elements.size()) elements[index_].comment = comment;
    project.groups[static_cast<size_t>(group_)].name = name;
    document_.Reveal(page_, index_);
  }
  document_.Announce();
}

}  // namespace velk
