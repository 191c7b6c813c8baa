#pragma once

#include <QDialog>
#include <QStringList>

namespace velk {

// The help page's fixed lines, in order.
QStringList HelpLines();

// TfHelp, "fHelp": the help page, read-only, in a monospace font of 16 pixels.
class TfHelp : public QDialog {
  Q_OBJECT

 public:
  explicit TfHelp(QWidget* parent = nullptr);
};

}  // namespace velk
