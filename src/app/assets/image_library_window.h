#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velk {

class EditDocument;
class ImageRowDelegate;
struct ImageEditOutcome;

// The image library window: "Image Lib" from Library ▸ Images, and "Image
// select", the picker of the element dialogs. Import, Replac... and Delete go
// through the document (each one undo step, one lock); the rows are copies
// of the library made under the lock after every change. Escape or closing
// reports no choice; in the picker a double-click on a row chooses it.
class TfImage : public QDialog {
  Q_OBJECT

 public:
  // `placement` is FormImageLib's (Top, Left, Width, Height); Placement()
  // gives the current one for the main window to write at exit.
  TfImage(EditDocument& document, QRect placement, QWidget* parent = nullptr);

  // Library mode ("Image Lib"): no Name field, double-click does nothing.
  // `preselected` (-1 none) is selected on show and kept after a delete.
  void SetLibrary(int preselected = -1);
  // Picker mode ("Image select"): the Name field shows `*name` and writes
  // every edit straight back to it.
  void SetPicker(int preselected, std::string* name);

  // Shows the window modally: 1 when an image was chosen (chosen_index()), else 0.
  int Run();
  bool chosen() const { return chosen_index_ >= 0; }
  int chosen_index() const { return chosen_index_; }
  QRect Placement() const { return geometry(); }

  // Where Import and Replac... get their file: a file dialog ("*.png") unless replaced.
  using FileChooser = std::function<QString(QWidget* parent)>;
  void SetFileChooser(FileChooser chooser) { choose_file_ = std::move(chooser); }

  // The buttons' commands.
  void Import();
  void Replace();
  void Delete();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refill();
  void Choose(int row);
  // The chosen file in the project folder (copied in, asking before a
  // different file of its name is replaced); empty when the user stopped or
  // it could not be had (the reason shown).
  std::string BringIntoFolder(const QString& path);
  void ShowRefusal(const ImageEditOutcome& outcome);
  void WarnDuplicate();

  EditDocument& document_;
  ImageRowDelegate* delegate_;
  QListWidget* list_;
  QComboBox* background_;
  QLabel* name_label_;
  QLineEdit* name_edit_;
  FileChooser choose_file_;
  std::string* name_ = nullptr;
  bool picker_ = false;
  int preselected_ = -1;
  int chosen_index_ = -1;
  QPushButton* remove_ = nullptr;
};

}  // namespace velk
