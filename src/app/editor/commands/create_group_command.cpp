/*
 * Undo step for Create to group: a GROUP entry inserted at `index`, the original element after it
 * changed into a member, and the group record and next number.
 */
#include "editor/commands/create_group_command.h"

#include <utility>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

CreateGroupCommand::CreateGroupCommand(EditDocument& document, int page, size_t index, Struct_gr_element entry,
                                       Struct_gr_element member_before, Struct_gr_element member_after,
                                       GroupRecordChange group)
    : QUndoCommand("Create group"),
      document_(document),
      page_(page),
      index_(index),
      entry_(std::move(entry)),
      member_before_(std::move(member_before)),
      member_after_(std::move(member_after)),
      group_(std::move(group)) {}

void CreateGroupCommand::undo() {
  {
    std::lock_guard lock(document_.model());
    Project& project = document_.project();
    // Deleting the entry moves the member back to `index_`, where its old record is restored.
    DeleteElement(project, page_, index_);
    std::vector<Struct_gr_element>& elements = project.Page(page_).elements;
    if (index_ < elements.size()) elements[index_] = member_before_;
    PutGroupRecord(project, group_, false);
    document_.Reveal(page_, index_);
  }
  document_.Announce();
}

void CreateGroupCommand::redo() {
  if (std::exchange(done_, false)) return;
  {
    std::lock_guard lock(document_.model());
    Project& project = document_.project();
    // After the insert, the member sits at index_ + 1 and gets its member record. If the insert
    // fails, nothing is overwritten.
    if (InsertElement(project, page_, index_, entry_) && index_ + 1 < project.Page(page_).count())
      project.Page(page_).elements[index_ + 1] = member_after_;
    // The group record is written even if the insert failed.
    PutGroupRecord(project, group_, true);
    document_.Reveal(page_, index_);
  }
  document_.Announce();
}

}  // namespace velk
