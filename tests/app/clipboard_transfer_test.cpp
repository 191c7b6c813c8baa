// A copy in one process of the program and its paste in another, through the
// real system clipboard of an X server (the test runs under xvfb-run): the
// block under "KVX_GR_FORMAT" carries the elements whole into a different
// project. Each side is a velk_clipboard_peer process running the main
// window's own Copy and Paste.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "script/open_project.h"
#include "script/writer.h"

namespace velk {
namespace {

// The project copied from. Page 1: "First", the group "Pair" ("Member A",
// "Member B"), "Loose".
constexpr char kSource[] =
    "COLOR_PALETTE.1=0xFFFFFFFF;\n"
    "COLOR_PALETTE.2=0xFF808080;\n"
    "RECTANGLE=X:100|Y:100|W:100|H:80|COLOUR1:1|ENABLE:DI.3;//First\n"
    "RECTANGLE=X:400|Y:100|W:60|H:40|COLOUR1:2|STYLE:V_SHADE|COLOUR2:1|GROUP:\"Pair\"|ENABLE:DI.5;//Member A\n"
    "RECTANGLE=X:500|Y:120|W:60|H:40|COLOUR1:1|GROUP:\"Pair\";//Member B\n"
    "RECTANGLE=X:700|Y:300|W:50|H:50|COLOUR1:1;//Loose\n"
    "GREND;\nEND;\n";

// The project pasted into. Page 2: "Panel", "Frame".
constexpr char kTarget[] =
    "COLOR_PALETTE.1=0xFF00FF00;\n"
    "RECTANGLE=PAGE:2|X:0|Y:0|W:300|H:200|COLOUR1:1;//Panel\n"
    "RECTANGLE=PAGE:2|X:10|Y:10|W:30|H:20|COLOUR1:1;//Frame\n"
    "GREND;\nEND;\n";

// The element lines a script writes for a page, in page order.
QStringList PageLines(const QStringList& script, int page) {
  QStringList lines;
  const QString prefix = QString("=PAGE:%1|").arg(page);
  for (const QString& line : script)
    if (line.contains(prefix)) lines << line;
  return lines;
}

QStringList ScriptOf(const QString& path) {
  auto project = std::make_unique<Project>();
  if (OpenProject(*project, path.toStdString()).code != 0) return {};
  std::vector<std::string> lines;
  WriteScript(*project, lines);
  QStringList script;
  for (const std::string& line : lines) script << QString::fromStdString(line);
  return script;
}

}  // namespace

class ClipboardTransferTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  QString Write(const QString& name, const char* text) {
    QDir().mkpath(folder_.filePath(name));
    const QString path = folder_.filePath(name + "/scr.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
  }

  // Copies row `copy_row` of page 1 of the source in one process and pastes it
  // at row `paste_row` of page 2 of the target in another; the script the
  // second one would save.
  QStringList Transfer(int copy_row, int paste_row) {
    const QString source = Write("source", kSource);
    const QString target = Write("target", kTarget);
    QProcess copier;
    copier.start(VELK_CLIPBOARD_PEER, {"copy", source, "1", QString::number(copy_row)});
    if (!copier.waitForStarted(10000)) return {"copy peer did not start"};
    // It says so once the clipboard is its own.
    while (!copier.canReadLine() && copier.waitForReadyRead(20000)) {
    }
    const QString said = QString::fromUtf8(copier.readLine()).trimmed();
    QProcess paster;
    if (said == "copied") {
      paster.start(VELK_CLIPBOARD_PEER, {"paste", target, "2", QString::number(paste_row)});
      paster.waitForFinished(30000);
    }
    copier.closeWriteChannel();  // the copy peer ends with its input
    if (!copier.waitForFinished(10000)) copier.kill();
    if (said != "copied") return {"copy peer: " + said + QString::fromUtf8(copier.readAllStandardError())};
    if (paster.exitStatus() != QProcess::NormalExit || paster.exitCode() != 0)
      return {"paste peer: " + QString::fromUtf8(paster.readAllStandardError())};
    return QString::fromUtf8(paster.readAllStandardOutput()).split('\n');
  }

 private Q_SLOTS:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
      QSKIP("no X server: the clipboard between two processes needs one (ctest runs this under xvfb-run)");
  }

  void aGroupCopiedInOneProcessIsPastedInAnother() {
    const QStringList pasted = PageLines(Transfer(1, 1), 2);
    // The members as the source wrote them, on page 2 in the new group.
    QStringList members;
    for (const QString& line : ScriptOf(Write("source", kSource)))
      if (line.contains("GROUP:\"Pair\""))
        members << QString(line).replace("PAGE:1|", "PAGE:2|").replace("GROUP:\"Pair\"", "GROUP:\"Pair_add_1\"");
    QCOMPARE(members.size(), 2);
    QVERIFY2(members[0].contains("ENABLE:DI.5|"), qPrintable(members[0]));  // its link travels with it
    const QStringList target = PageLines(ScriptOf(Write("target", kTarget)), 2);
    QCOMPARE(pasted, (QStringList{target[0], members[0], members[1], target[1]}));
  }

  void oneElementCopiedInOneProcessIsPastedInAnother() {
    const QStringList pasted = PageLines(Transfer(0, 0), 2);
    QString first;
    for (const QString& line : ScriptOf(Write("source", kSource)))
      if (line.endsWith("//First")) first = QString(line).replace("PAGE:1|", "PAGE:2|");
    const QStringList target = PageLines(ScriptOf(Write("target", kTarget)), 2);
    QCOMPARE(pasted, (QStringList{first, target[0], target[1]}));
  }
};

}  // namespace velk

QTEST_GUILESS_MAIN(velk::ClipboardTransferTest)
#include "clipboard_transfer_test.moc"
