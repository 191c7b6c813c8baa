#pragma once

#include <QDialog>
#include <QString>

class QListWidget;

namespace velk {

class EditDocument;

// The font library window ("Font"): the fonts' file names in library order,
// "Add...", "Remove", "Replac..." and "Font Gen". Every change goes through
// the document, one undo step each; the window only chooses files, asks and
// tells. Shown modally with exec(); Escape closes it.
class TfFont : public QDialog {
  Q_OBJECT

 public:
  explicit TfFont(EditDocument& document, QWidget* parent = nullptr);

  // What the buttons do once a file is chosen (the tests start here): the
  // file is brought into the project folder first, then added or put in
  // place of the selected font.
  void AddFile(const QString& path);
  void ReplaceWithFile(const QString& path);
  void RemoveSelected();

  QListWidget* list() const { return list_; }

 protected:
  // The window lives as long as the program: each showing lists the fonts
  // of the project open now.
  void showEvent(QShowEvent* event) override;

 private:
  void ChooseAndAdd();
  void ChooseAndReplace();
  void OpenFontGen();
  // Whether the file may be used: refused names are told, and a different
  // file of the same name in the project folder is replaced only when the
  // user agrees.
  bool Accept(const QString& path, bool adding);
  void Tell(const std::string& message);
  void Refill(int select);

  EditDocument& document_;
  QListWidget* list_;
};

}  // namespace velk
