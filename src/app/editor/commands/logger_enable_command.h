#pragma once

#include <QUndoCommand>

#include "model/link.h"

namespace velk {

class EditDocument;

// The logger's enable input as the logger window sets it, at once on every
// change of its enable list or instance list. The changes of one showing of
// the window merge into one step; a showing that ends where it started is
// no step at all.
class LoggerEnableCommand : public QUndoCommand {
 public:
  LoggerEnableCommand(EditDocument& document, Link before, Link after, int showing);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  void Put(Link link);

  EditDocument& document_;
  Link before_;
  Link after_;
  int showing_;
};

}  // namespace velk
