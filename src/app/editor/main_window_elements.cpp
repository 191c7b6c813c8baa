// The main window's adding and editing of elements: the Add menu and the
// tool buttons, Edit (the popup, Ctrl+E, a double-click on a row), the nine
// element dialogs and the image choice that IMAGE elements use instead.
#include <QCursor>
#include <QMessageBox>

#include "assets/image_library_window.h"
#include "editing/add_element.h"
#include "editing/element_forms.h"
#include "editor/edit_document.h"
#include "editor/element_dialog.h"
#include "editor/main_window.h"
#include "model/project.h"

namespace velk {

// Adds and edits elements through the EditDocument. BuildElementDialogs makes one ElementDialog
// for each kind that has a form, all sharing hooks for the libraries, the image choice and live
// changes. AddCommand asks BeginAdd for a refusal first, then takes the parameters from the kind's
// dialog, or from the image library for IMAGE, and hands them to AddElement. EditCommand starts an
// edit, sends GROUP entries to the group rename and IMAGE to the image choice, and otherwise runs
// the dialog with live_edit_ set so that each change is shown; FinishEdit then learns whether it
// was accepted.
void TForm1::BuildElementDialogs() {
  const ElementDialogHooks hooks{
      .libraries =
          [this] {
            // The model lock is held only while the palette and font names are copied out; the
            // dialog works on the copies.
            std::lock_guard lock(model_);
            DialogLibraries libraries;
            const Palette& palette = project_->palette;
            // Only the first `count` palette entries are in use, so only those are offered.
            libraries.colours.assign(palette.colours.begin(), palette.colours.begin() + palette.count);
            libraries.font_names = project_->fonts.names;
            return libraries;
          },
      .choose_image = [this](int preselected, std::string& name) { return ChooseImage(preselected, name); },
      .changed =
          [this](const ElementParams& params, const std::string& name) {
            // During an Add live_edit_ is empty, so a dialog's changes are shown only while an
            // element is edited.
            if (live_edit_) document_->ShowEdit(*live_edit_, params, name);
          },
  };
  for (uint32_t kind = 0; kind < kElementKeywords.size(); ++kind)
    if (FormOf(kind)) dialogs_.emplace(kind, new ElementDialog(kind, hooks, this));
}

int TForm1::ChooseImage(int preselected, std::string& name) {
  image_library_->SetPicker(preselected, &name);
  // A result of 1 is a confirmed choice; anything else counts as cancelled and gives -1.
  return image_library_->Run() == 1 ? image_library_->chosen_index() : -1;
}

void TForm1::AddCommand(uint32_t kind) {
  if (editing_lock_) return;
  if (const std::optional<std::string> refusal = document_->BeginAdd(kind)) {
    QMessageBox::information(this, QStringLiteral("Velk7"), QString::fromStdString(*refusal));
    return;
  }
  std::string name;  // the current comment, emptied by the add
  if (kind == kKindImage) {
    const int chosen = ChooseImage(-1, name);
    // A cancelled choice adds nothing.
    if (chosen >= 0) document_->AddElement(kind, ImageParams{chosen}, name);
    return;
  }
  ElementDialog* dialog = dialogs_.at(kind);
  const QString caption = QString::fromUtf8(AddKindOf(kind)->caption);
  if (dialog->Run(document_->NewParams(kind), name, caption, QCursor::pos()) == 1)
    document_->AddElement(kind, dialog->params(), dialog->name());
}

void TForm1::EditCommand() {
  if (editing_lock_) return;
  const std::optional<EditDocument::ElementEdit> edit = document_->StartEdit();
  if (!edit) return;
  const Struct_gr_element& element = edit->before;
  if (element.kind == kKindGroup) return EditGroupEntry();
  if (element.kind == kKindImage) {
    std::string name = element.comment;
    const int chosen = ChooseImage(std::get<ImageParams>(element.params).image, name);
    if (chosen >= 0) document_->ShowEdit(*edit, ImageParams{chosen}, name);
    // Called whether or not a new image was chosen, so the document always ends the edit it
    // started.
    document_->FinishEdit(*edit, chosen >= 0);
    return;
  }
  const auto found = dialogs_.find(element.kind);
  if (found == dialogs_.end()) return;
  // Set just for the dialog's run, so the `changed` hook shows this element's edits; cleared
  // before FinishEdit.
  live_edit_ = edit;
  const std::string_view caption = FormOf(element.kind)->edit_caption;
  const int result = found->second->Run(element.params, element.comment,
                                        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                                        QCursor::pos());
  live_edit_.reset();
  document_->FinishEdit(*edit, result == 1);
}

}  // namespace velk
