#include "qtfont/workstation_fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

namespace velk {

std::optional<QFont> InstalledFont(const QString& family) {
  if (family.isEmpty() || !QFontDatabase::hasFamily(family)) return std::nullopt;
  return QFont(family);
}

std::optional<QFont> FontFromFile(const QString& path) {
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return std::nullopt;
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return std::nullopt;
  // The family alone would match the installed regular face; the file's own
  // style name picks the face the file holds (Bold, Oblique, Condensed ...).
  QFont font(families.front());
  const QRawFont raw(path, 16);
  if (raw.isValid()) font.setStyleName(raw.styleName());
  return font;
}

}  // namespace velk
