/*
 * Sets the device's logger enable link to the before or after value under the model lock.
 * QUndoStack folds each change of one window showing into the step at the top of the stack.
 */
#include "editor/commands/logger_enable_command.h"

#include <mutex>

#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {
namespace {

constexpr int kLoggerEnableId = 0x4C4F47;  // "LOG"

}  // namespace

LoggerEnableCommand::LoggerEnableCommand(EditDocument& document, Link before, Link after, int showing)
    : QUndoCommand("Logger enable"), document_(document), before_(before), after_(after), showing_(showing) {}

void LoggerEnableCommand::undo() { Put(before_); }

void LoggerEnableCommand::redo() { Put(after_); }

int LoggerEnableCommand::id() const { return kLoggerEnableId; }

bool LoggerEnableCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const LoggerEnableCommand*>(other);
  if (!next || next->showing_ != showing_) return false;
  after_ = next->after_;
  // The stack drops an obsolete step. For example, enable A then B then A again leaves no undo
  // entry for that showing.
  setObsolete(after_ == before_);
  return true;
}

void LoggerEnableCommand::Put(Link link) {
  std::lock_guard lock(document_.model());
  document_.project().device.logger_enable = link;
}

}  // namespace velk
