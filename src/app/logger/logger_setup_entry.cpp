/*
 * Makes one logger setup window, parented to `window` so Qt deletes it with that widget, and runs
 * it on every trigger of the entry.
 */
#include "logger/logger_setup_entry.h"

#include <QAction>

#include "logger/tf_logger_setup.h"
#include "logic/logic_text_access.h"

namespace velk {

void ConnectLoggerSetup(QAction& entry, EditDocument& document, LogicCodeEditor& editor, QWidget& window) {
  auto* setup = new TfLoggerSetup(document, LogicEditorText(editor), &window);
  QObject::connect(&entry, &QAction::triggered, setup, &TfLoggerSetup::Run);
  entry.setEnabled(true);
}

}  // namespace velk
