/*
 * Shows the core's notifier text in a modal information box titled Velk7 over the given parent
 * widget.
 */
#include "app_notifier.h"

#include <QMessageBox>

namespace velk {

void AppNotifier::Inform(std::string_view text) {
  QMessageBox::information(parent_, QStringLiteral("Velk7"),
                           QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace velk
