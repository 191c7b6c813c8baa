#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <string>

namespace velk {

class EditDocument;

// A group renamed in the "Edit group" window: the name its GROUP entry at
// `index` shows and the name its record holds, as they were, and the one
// name both took.
class RenameGroupCommand : public QUndoCommand {
 public:
  RenameGroupCommand(EditDocument& document, int page, size_t index, int group, std::string comment_before,
                     std::string name_before, std::string after);

  void undo() override;
  void redo() override;

 private:
  void Put(const std::string& comment, const std::string& name);

  EditDocument& document_;
  int page_;
  size_t index_;
  int group_;
  std::string comment_before_;
  std::string name_before_;
  std::string after_;
  bool done_ = true;  // made by the editing operation before the command was pushed
};

}  // namespace velk
