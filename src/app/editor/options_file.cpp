/*
 * Loads and saves the editor's window placements, view settings and recent-project list as an INI
 * file. ReadOptions reads through QSettings and gives each key a default. OptionsText builds the
 * text by hand in a fixed section order, and WriteOptions passes that text to an atomic file
 * write. OptionsPath chooses where the file lives.
 */
#include "editor/options_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <string>

#include "editor/recent_projects.h"
#include "script/write_file.h"

namespace velk {
namespace {

// A key that is missing or not a whole number keeps its default.
int Number(const QSettings& ini, const QString& key, int fallback) {
  bool ok = false;
  // The text is trimmed before parsing, so " 12 " reads as 12, while "1.5" or "abc" fail and give
  // the fallback.
  const int value = ini.value(key).toString().trimmed().toInt(&ok);
  return ok ? value : fallback;
}

void Line(std::string& text, const char* key, int value) { text += std::string(key) + "=" + std::to_string(value) + "\n"; }

// A path as an INI value that QSettings reads back as that one string: in
// double quotes, so that commas and semicolons stay text, with backslashes,
// quotes and line breaks escaped; other characters as UTF-8.
std::string QuotedValue(const QString& value) {
  std::string text = "\"";
  // Walks the UTF-8 bytes, so multi-byte characters pass through unchanged and only the four
  // listed ASCII characters are escaped; for example, C:\a"b becomes "C:\\a\"b".
  for (const char c : value.toStdString()) {
    if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else if (c == '\\' || c == '"') text += std::string("\\") + c;
    else text += c;
  }
  return text + "\"";
}

}  // namespace

Options ReadOptions(const QString& path) {
  const QSettings ini(path, QSettings::IniFormat);
  Options o;
  // Only the value 1 counts as true; 0, 2 and a missing key all give false.
  o.maximized = Number(ini, "FormMain/Maximized", 0) == 1;
  o.main = QRect(Number(ini, "FormMain/Left", 0), Number(ini, "FormMain/Top", 0), Number(ini, "FormMain/Width", 1311),
                 Number(ini, "FormMain/Height", 752));
  o.scale = Number(ini, "FormMain/Scale", 10);
  o.dragging_with_shift = Number(ini, "FormMain/DraggingWithShift", 0) == 1;
  o.can_list = {Number(ini, "FormCANList/Top", 100), Number(ini, "FormCANList/Left", 100)};
  o.logic_edit = {Number(ini, "FormLogicEdit/Top", 100), Number(ini, "FormLogicEdit/Left", 100)};
  for (size_t i = 0; i < o.debug_di.size(); ++i)
    o.debug_di[i] = Number(ini, QStringLiteral("FormDebugADC/DI.%1").arg(i + 1), 1) == 1;
  o.image_lib = QRect(Number(ini, "FormImageLib/Left", 100), Number(ini, "FormImageLib/Top", 100),
                      Number(ini, "FormImageLib/Width", 680), Number(ini, "FormImageLib/Height", 675));
  // Reads File1 to File8 in order and skips empty keys and repeats, so the first occurrence of a
  // path keeps its place.
  for (int i = 1; i <= kMaxRecentProjects; ++i) {
    const QString path = ini.value(QStringLiteral("RecentProjects/File%1").arg(i)).toString();
    if (!path.isEmpty() && !o.recent.contains(path)) o.recent << path;
  }
  return o;
}

std::string OptionsText(const Options& o) {
  // Written by hand rather than through QSettings, which sorts the keys: the
  // file keeps the program's own order of sections and keys.
  std::string text = "[FormMain]\n";
  Line(text, "Maximized", o.maximized ? 1 : 0);
  Line(text, "Top", o.main.top());
  Line(text, "Left", o.main.left());
  Line(text, "Width", o.main.width());
  Line(text, "Height", o.main.height());
  Line(text, "Scale", o.scale);
  Line(text, "DraggingWithShift", o.dragging_with_shift ? 1 : 0);
  text += "\n[FormCANList]\n";
  Line(text, "Top", o.can_list.top);
  Line(text, "Left", o.can_list.left);
  text += "\n[FormLogicEdit]\n";
  Line(text, "Top", o.logic_edit.top);
  Line(text, "Left", o.logic_edit.left);
  text += "\n[FormDebugADC]\n";
  // Keys are numbered from 1, as ReadOptions expects: the first flag is written as DI.1.
  for (size_t i = 0; i < o.debug_di.size(); ++i) Line(text, ("DI." + std::to_string(i + 1)).c_str(), o.debug_di[i] ? 1 : 0);
  text += "\n[FormImageLib]\n";
  Line(text, "Top", o.image_lib.top());
  Line(text, "Left", o.image_lib.left());
  Line(text, "Width", o.image_lib.width());
  Line(text, "Height", o.image_lib.height());
  text += "\n[RecentProjects]\n";
  // Entries beyond the eighth are not written, so a longer list comes back cut to eight on the
  // next read.
  for (qsizetype i = 0; i < o.recent.size() && i < kMaxRecentProjects; ++i)
    text += "File" + std::to_string(i + 1) + "=" + QuotedValue(o.recent[i]) + "\n";
  return text;
}

bool WriteOptions(const QString& path, const Options& options) {
  std::string error;
  return WriteFileAtomically(path.toStdString(), OptionsText(options), error);
}

QString OptionsPath() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("Options.ini");
  // The check is on the folder, not the file: a writable folder is enough to create Options.ini
  // there.
  if (QFileInfo(QCoreApplication::applicationDirPath()).isWritable()) return beside;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // Creates the configuration folder when it is missing, so a later write has somewhere to go.
  QDir().mkpath(folder);
  return QDir(folder).filePath("Options.ini");
}

}  // namespace velk
