// The document's side of the logic editor: the logic text handed over and
// Build, with what it means for the Visible and Input rows and for undo.
#include <string>
#include <utility>
#include <vector>

#include "editing/logic_links.h"
#include "editing/logic_snippets.h"
#include "editing/name_rows.h"
#include "editing/selection.h"
#include "editor/edit_document.h"
#include "model/notifier.h"
#include "model/project.h"

namespace velk {
namespace {

// Keeps the core's message boxes while the lock is held: a box's own event
// loop would let the window reach for the lock it waits on.
class HeldMessages : public Notifier {
 public:
  void Inform(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

}  // namespace

std::vector<std::string> EditDocument::LogicText() {
  std::lock_guard lock(model_);
  return project_.logic_text;
}

void EditDocument::StoreLogicText(std::vector<std::string> lines) {
  std::lock_guard lock(model_);
  project_.logic_text = std::move(lines);
}

std::vector<std::string> EditDocument::UserNames() {
  std::lock_guard lock(model_);
  std::vector<std::string> names;
  for (const NameEntry& entry : project_.names) names.push_back(entry.name);
  return names;
}

bool EditDocument::LogicValid() {
  std::lock_guard lock(model_);
  return project_.logic_valid;
}

std::string EditDocument::NumberedHead(std::string_view snippet) {
  std::lock_guard lock(model_);
  return velk::NumberedHead(project_, snippet);
}

BuildResult EditDocument::BuildLogic(std::vector<std::string>& user_names) {
  HeldMessages held;
  BuildResult result;
  bool links_changed = false;
  {
    std::lock_guard lock(model_);
    const LogicLinks before = TakeLogicLinks(project_);
    Notifier* notifier = std::exchange(project_.notifier, &held);
    result = Build(project_);
    project_.notifier = notifier;
    links_changed = !SameElementLinks(TakeLogicLinks(project_), before);
    if (result.relinked) {
      velk::FillNameRows(project_, state_);
      if (state_.selected_row >= 0) velk::SelectRow(project_, state_, state_.selected_row);
      for (const NameEntry& entry : project_.names) user_names.push_back(entry.name);
    }
  }
  if (links_changed) {
    stack_.clear();
    nudge_key_ = 0;
  }
  Announce();
  Q_EMIT LogicBuilt();
  for (const std::string& text : held.texts)
    if (project_.notifier) project_.notifier->Inform(text);
  return result;
}

}  // namespace velk
