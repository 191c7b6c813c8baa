#include "editor/options_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace velk {

Options ReadOptions(const QString& path) {
  QSettings ini(path, QSettings::IniFormat);
  Options o;
  const auto number = [&ini](const char* key, int fallback) { return ini.value(key, fallback).toInt(); };
  o.maximized = number("FormMain/Maximized", 0) == 1;
  o.main = QRect(number("FormMain/Left", 0), number("FormMain/Top", 0), number("FormMain/Width", 1311),
                 number("FormMain/Height", 752));
  o.scale = number("FormMain/Scale", 10);
  o.dragging_with_shift = number("FormMain/DraggingWithShift", 0) == 1;
  o.can_list = {number("FormCANList/Top", 100), number("FormCANList/Left", 100)};
  o.logic_edit = {number("FormLogicEdit/Top", 100), number("FormLogicEdit/Left", 100)};
  for (size_t i = 0; i < o.debug_di.size(); ++i)
    o.debug_di[i] = number(qPrintable(QStringLiteral("FormDebugADC/DI.%1").arg(i + 1)), 1) == 1;
  o.image_lib = QRect(number("FormImageLib/Left", 100), number("FormImageLib/Top", 100),
                      number("FormImageLib/Width", 680), number("FormImageLib/Height", 675));
  return o;
}

void WriteOptions(const QString& path, const Options& o) {
  QSettings ini(path, QSettings::IniFormat);
  ini.setValue("FormMain/Maximized", o.maximized ? 1 : 0);
  if (!o.maximized) {
    ini.setValue("FormMain/Top", o.main.top());
    ini.setValue("FormMain/Left", o.main.left());
    ini.setValue("FormMain/Width", o.main.width());
    ini.setValue("FormMain/Height", o.main.height());
  }
  ini.setValue("FormMain/Scale", o.scale);
  ini.setValue("FormCANList/Top", o.can_list.top);
  ini.setValue("FormCANList/Left", o.can_list.left);
  ini.setValue("FormLogicEdit/Top", o.logic_edit.top);
  ini.setValue("FormLogicEdit/Left", o.logic_edit.left);
  for (size_t i = 0; i < o.debug_di.size(); ++i)
    ini.setValue(QStringLiteral("FormDebugADC/DI.%1").arg(i + 1), o.debug_di[i] ? 1 : 0);
  ini.setValue("FormMain/DraggingWithShift", o.dragging_with_shift ? 1 : 0);
  ini.setValue("FormImageLib/Top", o.image_lib.top());
  ini.setValue("FormImageLib/Left", o.image_lib.left());
  ini.setValue("FormImageLib/Width", o.image_lib.width());
  ini.setValue("FormImageLib/Height", o.image_lib.height());
  ini.sync();
}

QString OptionsPath() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("Options.ini");
  if (QFileInfo(QCoreApplication::applicationDirPath()).isWritable()) return beside;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QDir().mkpath(folder);
  return QDir(folder).filePath("Options.ini");
}

}  // namespace velk
