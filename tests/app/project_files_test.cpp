// The project's files beyond open and save, in the real main window
// offscreen: New Project..., DebSave, Recent Projects, Export Page... and the
// recovery file, with a program killed by SIGKILL.
#include <sys/ioctl.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <functional>

#include "editing/property_edits.h"
#include "editor/main_window.h"
#include "editor/new_project_dialog.h"
#include "editor/options_file.h"
#include "logic/logic_code_editor.h"
#include "logic/logic_edit_window.h"
#include "model/project.h"
#include "script/new_project.h"
#include "script/recovery_file.h"
#include "script/save_project.h"
#include "script/writer.h"
#include "support/message_boxes.h"

namespace velk {

using test::Answering;

class ProjectFilesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  QString Options() const { return folder_.filePath("Options.ini"); }

  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static QString Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
  }
  // A copy of the demo project, its script dated an hour back so that any
  // recovery file written now is newer.
  static QString CopyDemo(const QString& folder) {
    QDir().mkpath(folder);
    for (const QString& name : QDir(VELK_DEMO).entryList(QDir::Files))
      QFile::copy(QString(VELK_DEMO) + "/" + name, QDir(folder).filePath(name));
    const QString script = QDir(folder).filePath("scr.txt");
    DateBack(script);
    return script;
  }
  static void DateBack(const QString& path) {
    const std::filesystem::path file = path.toStdString();
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
  }
  // A project of one green box at (5, 6), dated an hour back.
  static QString BoxProject(const QString& folder) {
    const QString script = Write(QDir(folder).filePath("scr.txt"),
                                 "     //Ver.1.01;\nCOLOR_PALETTE.1=0xFF30D050;\n"
                                 "RECTANGLE=PAGE:1|ENABLE:HI|X:5|Y:6|W:9|H:9|COLOUR1:1|STYLE:SOLID;//Box\nGREND;\nEND;\n");
    DateBack(script);
    return script;
  }
  static QAction* Action(const QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  static void MoveFirstElement(TForm1& window, int x) {
    window.document().SelectRow(0);
    window.document().TypePosition(Axis::kX, x);
  }
  static bool Unsaved(TForm1& window) {
    std::lock_guard lock(window.model());
    return HasUnsavedChanges(window.project());
  }
  static QByteArray WriterText(TForm1& window) {
    std::vector<std::string> lines;
    std::lock_guard lock(window.model());
    WriteScript(window.project(), lines);
    return QByteArray::fromStdString(ScriptFileText(lines));
  }
  static QString Recovery(const QString& script) { return script + ".recovery"; }
  // A window that moves the first element to X = 333, writes its recovery
  // file and goes without closing, as a crash ends it; what it had unsaved.
  QByteArray CrashAfterAnEdit(const QString& script) const {
    TForm1 crashed(Options());
    crashed.OpenScript(script);
    MoveFirstElement(crashed, 333);
    crashed.WriteRecovery();
    return WriterText(crashed);
  }
  // What `velk package SCRIPT -o NAME` writes beside the script.
  static QByteArray VelkPackage(const QString& script, const QString& name) {
    if (QProcess::execute(VELK_BINARY, {"package", script, "-o", name}) != 0) return {};
    return ReadAll(QFileInfo(script).dir().filePath(name));
  }

 private Q_SLOTS:
  // Ctrl+N, the dialog as a user fills it, and the new project open and
  // editable in a folder that did not exist.
  void NewProjectMakesAndOpensAnEditableScript() {
    TForm1 window(Options());
    window.OpenScript(QString(VELK_DEMO) + "/scr.txt");  // its logic in the logic editor
    QAction* action = Action(window, "New Project...");
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+N"));
    const QString folder = folder_.filePath("new/dash");
    bool filled = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<NewProjectDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      QCOMPARE(dialog->windowTitle(), QString("New Project"));
      QCOMPARE(dialog->name(), QString("scr.txt"));
      dialog->folder_edit().clear();
      QVERIFY(!dialog->ok_button().isEnabled());
      dialog->folder_edit().setText(folder);
      dialog->name_edit().setText("dash board");
      QVERIFY(dialog->ok_button().isEnabled());
      filled = true;
      dialog->ok_button().click();
    });
    action->trigger();
    QVERIFY(filled);
    const QString script = folder + "/dash board.txt";
    QCOMPARE(ReadAll(script), QByteArray::fromStdString(ScriptFileText(NewProjectLines())));
    QCOMPARE(window.project_file(), script);
    QCOMPARE(window.windowTitle(), "KVX Velk Editor v0.58b   " + script);
    QVERIFY(!window.editing_locked());
    QVERIFY(window.rendering());
    QVERIFY(!Unsaved(window));
    QCOMPARE(window.logic_editor().editor().Bytes(), std::string_view("END;"));  // as Open fills it
    QCOMPARE(window.recent_projects().value(0), script);
  }

  void NewProjectAsksBeforeReplacingAScript_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("No keeps the script and the open project") << int(QMessageBox::No);
    QTest::newRow("Yes replaces it") << int(QMessageBox::Yes);
  }
  void NewProjectAsksBeforeReplacingAScript() {
    QFETCH(int, answer);
    const QTemporaryDir copy;
    const QString demo = CopyDemo(copy.filePath("demo"));
    const QString existing = BoxProject(copy.filePath("box"));
    TForm1 window(Options());
    window.OpenScript(demo);
    QStringList asked;
    bool made = true;
    Answering({QMessageBox::StandardButton(answer)}, asked,
              [&] { made = window.NewProject(copy.filePath("box"), "scr.txt"); });
    QCOMPARE(asked, QStringList{existing + " already exists.\nReplace it with the script of a new project?"});
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(made, yes);
    QCOMPARE(window.project_file(), yes ? existing : demo);
    QCOMPARE(ReadAll(existing).contains("RECTANGLE"), !yes);
    QVERIFY(window.rendering());
  }

  // Where no script can be made the user is told why, and the open project
  // stays as it was.
  void NewProjectWhereNoScriptCanBeMade_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("read_only");
    QTest::newRow("a file where the folder should be") << "notes.txt" << false;
    QTest::newRow("a read-only folder") << "locked" << true;
  }
  void NewProjectWhereNoScriptCanBeMade() {
    QFETCH(QString, folder);
    QFETCH(bool, read_only);
    const QTemporaryDir copy;
    const QString demo = CopyDemo(copy.filePath("demo"));
    const QString target = copy.filePath(folder);
    if (read_only) QVERIFY(QDir().mkpath(target));
    else Write(target, "notes");
    ReadOnlyFolder locked(read_only ? target : QString());
    if (read_only && !locked.holds()) QSKIP("this machine lets the tests write to a read-only folder");
    TForm1 window(Options());
    window.OpenScript(demo);
    MoveFirstElement(window, 17);
    QStringList asked;
    bool made = true;
    Answering({QMessageBox::Ok}, asked, [&] { made = window.NewProject(target, "scr.txt"); });
    QVERIFY(!made);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith("The new project was not made: "), qPrintable(asked[0]));
    QVERIFY2(asked[0].contains(read_only ? "cannot write " + target + "/scr.txt: " : "cannot make the folder " + target),
             qPrintable(asked[0]));
    QCOMPARE(window.project_file(), demo);
    QVERIFY(Unsaved(window));  // the edit is still there to save
    QVERIFY(!QFileInfo::exists(target + "/scr.txt"));
  }

  // DebSave writes what `velk package` writes for the saved script, and says so.
  void DebSaveWritesThePackageThatVelkPackageWrites() {
    const QTemporaryDir copy;
    const QString script = CopyDemo(copy.path());
    TForm1 window(Options());
    window.OpenScript(script);
    QAction* debsave = Action(window, "DebSave");
    QVERIFY(debsave && debsave->isEnabled());
    QStringList asked;
    Answering({QMessageBox::Ok}, asked, [&] { debsave->trigger(); });
    const QString package = copy.filePath("scr.velk");
    const QByteArray written = ReadAll(package);
    QVERIFY(written.startsWith(QByteArray("KVXFS1\0\0", 8)));
    QCOMPARE(asked, QStringList{QString("Package written: %1 (%2 bytes)").arg(package).arg(written.size())});
    QCOMPARE(written, VelkPackage(script, "cli.velk"));
    QVERIFY(window.project().log.Lines().back() == asked[0].toStdString());
  }

  // Unsaved changes: asked first; Cancel writes nothing, No packs the script
  // as saved, Yes saves and packs the saved script. After Save As the
  // package is named after the new script and carries it as scr.txt.
  void DebSaveAsksAboutUnsavedChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel);
    QTest::newRow("No") << int(QMessageBox::No);
    QTest::newRow("Yes") << int(QMessageBox::Yes);
  }
  void DebSaveAsksAboutUnsavedChanges() {
    QFETCH(int, answer);
    const QTemporaryDir copy;
    CopyDemo(copy.path());
    TForm1 window(Options());
    window.OpenScript(copy.filePath("scr.txt"));
    const QString dash = copy.filePath("dash.txt");
    QVERIFY(window.SaveScript(dash, true));
    Write(copy.filePath("scr.txt"), "a stale scr.txt");
    MoveFirstElement(window, 421);
    const QByteArray edited = WriterText(window);
    QStringList asked;
    Answering({QMessageBox::StandardButton(answer), QMessageBox::Ok}, asked,
              [&] { Action(window, "DebSave")->trigger(); });
    QVERIFY(asked.value(0).startsWith("Save the changes to the project before writing the device package?"));
    const QString package = copy.filePath("dash.velk");
    if (answer == QMessageBox::Cancel) {
      QCOMPARE(asked.size(), 1);
      QVERIFY(!QFileInfo::exists(package));
      return;
    }
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked[1].startsWith("Package written: " + package));
    QCOMPARE(ReadAll(dash) == edited, answer == QMessageBox::Yes);
    const QByteArray written = ReadAll(package);
    QCOMPARE(written, VelkPackage(dash, "cli.velk"));
    QVERIFY(written.contains(ReadAll(dash)));
    QVERIFY(!written.contains("a stale scr.txt"));
  }

  // A package that cannot be written is told with its reason, and nothing
  // is left behind.
  void DebSaveSaysWhyNoPackageIsWritten_data() {
    QTest::addColumn<bool>("logo");
    QTest::addColumn<QString>("message");
    QTest::newRow("no logo.png") << false
                                 << "Package not written: cannot open logo.png in the project folder: "
                                    "No such file or directory";
    QTest::newRow("a font gone since the open") << true
                                                << "Package not written: the script does not load (line 4: Logic Error synt 4! STR = "
                                                   "FONT_LOAD.1=\"sans20.fon\")";
  }
  void DebSaveSaysWhyNoPackageIsWritten() {
    QFETCH(bool, logo);
    QFETCH(QString, message);
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    if (logo) {
      QFile::copy(QString(VELK_DEMO) + "/logo.png", copy.filePath("logo.png"));
      QFile::copy(QString(VELK_DEMO) + "/sans20.fon", copy.filePath("sans20.fon"));
      Write(script, ReadAll(script).replace("GREND;", "FONT_LOAD.1=\"sans20.fon\";\nGREND;"));
    }
    TForm1 window(Options());
    window.OpenScript(script);
    QVERIFY(window.rendering());
    QFile::remove(copy.filePath("sans20.fon"));
    QStringList asked;
    Answering({QMessageBox::Ok}, asked, [&] { QVERIFY(!window.WriteDevicePackage()); });
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith(message), qPrintable(asked[0]));
    QVERIFY(window.project().log.Lines().back() == asked[0].toStdString());
    QCOMPARE(QDir(copy.path()).entryList({"*.velk*", ".*velk*"}, QDir::Files | QDir::Hidden), QStringList());
  }

  // The last eight scripts opened, the latest first, each once; kept in
  // Options.ini as its last section.
  void RecentProjectsKeepTheLastEightOpened() {
    const QTemporaryDir copy;
    QStringList scripts;
    for (int i = 1; i <= 9; ++i) scripts << BoxProject(copy.filePath(QString("p%1").arg(i)));
    // A path QSettings would read as a list, a quoted string or an escape.
    const QString odd = BoxProject(copy.filePath("a, \"b\" \\ c; #d=é & e"));
    const QString options = folder_.filePath("recent.ini");
    {
      TForm1 window(options);
      QMenu* recent = nullptr;
      for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->title() == "Recent Projects") recent = menu;
      QVERIFY(recent && !recent->menuAction()->isEnabled());
      for (const QString& script : scripts) window.OpenScript(script);
      window.OpenScript(scripts[3]);
      window.OpenScript(odd);
      const QStringList expected = {odd,        scripts[3], scripts[8], scripts[7],
                                    scripts[6], scripts[5], scripts[4], scripts[2]};
      QCOMPARE(window.recent_projects(), expected);
      QVERIFY(recent->menuAction()->isEnabled());
      QCOMPARE(recent->actions().size(), 8);
      QCOMPARE(recent->actions()[1]->text(), "&2  " + scripts[3]);
      QCOMPARE(recent->actions()[0]->text(), "&1  " + QString(odd).replace("&", "&&"));
      recent->actions()[1]->trigger();
      QCOMPARE(window.project_file(), scripts[3]);
      QCOMPARE(window.recent_projects().value(0), scripts[3]);
      window.OpenScript(copy.filePath("none.txt"));  // a script that is not there is not kept
      QCOMPARE(window.recent_projects().size(), 8);
      QVERIFY(window.close());
    }
    const QString text = QString::fromUtf8(ReadAll(options));
    QVERIFY2(text.endsWith(QString("\n[RecentProjects]\nFile1=\"%1\"\n").arg(scripts[3]) + "File2=\"" +
                           QString(odd).replace("\\", "\\\\").replace("\"", "\\\"") + "\"\nFile3=\"" + scripts[8] +
                           "\"\nFile4=\"" + scripts[7] + "\"\nFile5=\"" + scripts[6] + "\"\nFile6=\"" + scripts[5] +
                           "\"\nFile7=\"" + scripts[4] + "\"\nFile8=\"" + scripts[2] + "\"\n"),
             qPrintable(text));
    TForm1 next(options);
    QCOMPARE(next.recent_projects().value(1), odd);
    QCOMPARE(next.recent_projects().size(), 8);
  }

  // An entry whose script vanished is taken off when chosen, with a message;
  // the project open stays open.
  void AVanishedRecentScriptIsTakenOff() {
    const QTemporaryDir copy;
    const QString gone = BoxProject(copy.filePath("gone"));
    const QString kept = BoxProject(copy.filePath("kept"));
    TForm1 window(Options());
    window.OpenScript(gone);
    window.OpenScript(kept);
    QVERIFY(QFile::remove(gone));
    QStringList asked;
    Answering({QMessageBox::Ok}, asked, [&] { window.OpenRecentProject(gone); });
    QCOMPARE(asked, QStringList{gone + " is no longer there; it was taken off Recent Projects."});
    QCOMPARE(window.recent_projects(), QStringList{kept});
    QCOMPARE(window.project_file(), kept);
    QVERIFY(window.rendering());
  }

  // Export Page writes the frame `velk render` writes for the page: the same bytes.
  void ExportPageWritesWhatVelkRenderWrites() {
    TForm1 window(Options());
    window.OpenScript(QString(VELK_DEMO) + "/scr.txt");
    QVERIFY(Action(window, "Export Page...")->isEnabled());
    window.SelectPage(3);  // no clock on it: the same frame at any time
    const int until = window.cycles_shown() + 2;
    QTRY_VERIFY_WITH_TIMEOUT(window.cycles_shown() >= until, 5000);
    const QString exported = folder_.filePath("exported.png");
    QVERIFY(window.ExportPage(exported));
    const QString rendered = folder_.filePath("rendered.png");
    QStringList render = {"render", QString(VELK_DEMO) + "/scr.txt", "--page", "3", "-o", rendered};
    // The inputs as the debug inputs window and a missing Options.ini leave them.
    for (const char* set : {"ADC.8=5", "VELK_RPM=900", "VELK_OILP=2.5", "VELK_ENGT=90", "VELK_OILT=50", "VELK_FUELP=3.2",
                            "VELK_AFR=14.7", "VELK_FUELL=20", "VELK_MAP=20", "DI.1=1", "DI.2=1", "DI.3=1", "DI.4=1", "DI.5=1"})
      render << "--set" << set;
    QCOMPARE(QProcess::execute(VELK_BINARY, render), 0);
    const QByteArray bytes = ReadAll(exported);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes, ReadAll(rendered));
    QCOMPARE(QImage(exported).size(), QSize(1024, 600));
    QVERIFY(window.project().log.Lines().back() == "Page 3 exported: " + exported.toStdString());
  }

  void ExportPageToAPathThatCannotBeWritten() {
    TForm1 window(Options());
    window.OpenScript(QString(VELK_DEMO) + "/scr.txt");
    const QString path = folder_.filePath("no folder/page1.png");
    QStringList asked;
    Answering({QMessageBox::Ok}, asked, [&] { QVERIFY(!window.ExportPage(path)); });
    QCOMPARE(asked, QStringList{"Page 1 was not exported: cannot write " + path + ": No such file or directory"});
    QVERIFY(!QFileInfo::exists(folder_.filePath("no folder")));
  }

  // The recovery file holds the writer's text while changes are unsaved, and
  // goes when they are taken back, saved or left at a clean exit.
  void TheRecoveryFileFollowsTheUnsavedChanges() {
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    const QString recovery = Recovery(script);
    TForm1 window(Options());
    window.OpenScript(script);
    window.WriteRecovery();
    QVERIFY(!QFileInfo::exists(recovery));  // nothing unsaved
    MoveFirstElement(window, 40);
    window.WriteRecovery();
    std::string text;
    std::string error;
    QVERIFY2(ReadRecoveryFile(script.toStdString(), text, error), error.c_str());
    QCOMPARE(QByteArray::fromStdString(text), WriterText(window));
    window.document().undo_stack().undo();
    window.WriteRecovery();
    QVERIFY(!QFileInfo::exists(recovery));  // taken back

    MoveFirstElement(window, 41);
    window.WriteRecovery();
    QVERIFY(QFileInfo::exists(recovery));
    QVERIFY(window.SaveScript(script, false));
    QVERIFY(!QFileInfo::exists(recovery));  // saved

    MoveFirstElement(window, 42);
    window.SetRecoveryInterval(std::chrono::milliseconds(50));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(recovery), 5000);  // on the timer
    QStringList asked;
    Answering({QMessageBox::No}, asked, [&] { QVERIFY(window.close()); });
    QCOMPARE(asked, QStringList{"Do you want to save the changes to the project?"});
    QVERIFY(!QFileInfo::exists(recovery));  // a clean exit
    QVERIFY(ReadAll(script).contains("X:41"));
  }

  // While the offer of another script's recovery waits for an answer, the
  // project being left keeps no recovery file of its own.
  void TheProjectLeftKeepsNoRecoveryWhileAnOfferWaits() {
    const QTemporaryDir left_copy;
    const QTemporaryDir offered_copy;
    const QString left = BoxProject(left_copy.path());
    const QString offered = BoxProject(offered_copy.path());
    CrashAfterAnEdit(offered);
    TForm1 window(Options());
    window.OpenScript(left);
    MoveFirstElement(window, 40);
    window.SetRecoveryInterval(std::chrono::milliseconds(5));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Recovery(left)), 5000);
    QStringList asked;
    Answering({QMessageBox::Discard}, asked, [&] { window.OpenScript(offered); });
    QCOMPARE(asked.size(), 1);
    QCOMPARE(window.project_file(), offered);
    QVERIFY(!QFileInfo::exists(Recovery(left)));
  }

  // A recovery file newer than its script is offered when the script opens:
  // Restore opens its text as unsaved changes, Discard deletes it.
  void ANewerRecoveryFileIsOffered_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("Restore") << true;
    QTest::newRow("Discard") << false;
  }
  void ANewerRecoveryFileIsOffered() {
    QFETCH(bool, restore);
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    const QByteArray saved = ReadAll(script);
    const QByteArray edited = CrashAfterAnEdit(script);
    QVERIFY(QFileInfo::exists(Recovery(script)));
    TForm1 window(Options());
    QStringList asked;
    Answering({restore ? QMessageBox::Yes : QMessageBox::Discard}, asked, [&] { window.OpenScript(script); });
    QCOMPARE(asked, QStringList{"Velk7 ended without saving the changes to " + script + "; they were kept in " +
                                Recovery(script) +
                                ".\nRestore them, or discard them and open the script as it was saved?"});
    QCOMPARE(window.project_file(), script);
    QVERIFY(window.rendering());
    QCOMPARE(ReadAll(script), saved);
    QCOMPARE(WriterText(window) == edited, restore);
    QCOMPARE(Unsaved(window), restore);
    QCOMPARE(window.project().Page(1).elements[0].x, restore ? 333 : 5);
    QCOMPARE(QFileInfo::exists(Recovery(script)), restore);
    if (!restore) return;
    QVERIFY(window.SaveScript(script, false));
    QCOMPARE(ReadAll(script), edited);
    QVERIFY(!QFileInfo::exists(Recovery(script)));
  }

  // A recovery file that is cut short, damaged or of another script is
  // refused with a message; the script opens as saved and the file stays.
  void ABadRecoveryFileIsRefused_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut short") << "cut" << "it is cut short";
    QTest::newRow("damaged") << "damaged" << "it is damaged (its check does not match)";
    QTest::newRow("of another script") << "other" << "it belongs to another script: ";
  }
  void ABadRecoveryFileIsRefused() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    CrashAfterAnEdit(script);
    QByteArray bytes = ReadAll(Recovery(script));
    if (fault == "cut") bytes.chop(30);
    if (fault == "damaged") bytes.replace("X:333", "X:334");
    if (fault == "other") {
      const QString other = BoxProject(copy.filePath("other"));
      CrashAfterAnEdit(other);
      bytes = ReadAll(Recovery(other));
      reason += other;
    }
    Write(Recovery(script), bytes);
    TForm1 window(Options());
    QStringList asked;
    Answering({QMessageBox::Ok}, asked, [&] { window.OpenScript(script); });
    QCOMPARE(asked, QStringList{"The recovery file " + Recovery(script) + " is not restored: " + reason +
                                ".\nThe script opens as it was saved."});
    QVERIFY(!Unsaved(window));
    QCOMPARE(window.project().Page(1).elements[0].x, 5);
    QCOMPARE(ReadAll(Recovery(script)), bytes);
  }

  // The logic editor's text is the project's before it is built: DebSave
  // asks about it, the recovery file keeps it, and a restore gives it back
  // to the logic editor.
  void TheLogicEditorsTextIsKeptAndRestored() {
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    {
      TForm1 crashed(Options());
      crashed.OpenScript(script);
      LogicCodeEditor& editor = crashed.logic_editor().editor();
      editor.setCursorPosition(0, 0);
      QTest::keyClicks(&editor, "// typed, not built");
      QTest::keyClick(&editor, Qt::Key_Return);
      QStringList asked;
      Answering({QMessageBox::Cancel}, asked, [&] { Action(crashed, "DebSave")->trigger(); });
      QCOMPARE(asked.size(), 1);
      QVERIFY(asked[0].startsWith("Save the changes to the project before writing the device package?"));
      QTest::keyClicks(&editor, "// and more");
      QTest::keyClick(&editor, Qt::Key_Return);
      crashed.WriteRecovery();
    }
    std::string text;
    std::string error;
    QVERIFY2(ReadRecoveryFile(script.toStdString(), text, error), error.c_str());
    QVERIFY(text.ends_with("GREND;\r\n// typed, not built\r\n// and more\r\nEND;\r\n"));
    TForm1 window(Options());
    QStringList asked;
    Answering({QMessageBox::Yes}, asked, [&] { window.OpenScript(script); });
    QCOMPARE(asked.size(), 1);
    QCOMPARE(window.logic_editor().editor().Bytes(), std::string_view("// typed, not built\n// and more\nEND;"));
    QVERIFY(Unsaved(window));
  }

  // A recovery file older than its script holds nothing the script lacks.
  void AnOlderRecoveryFileIsNotOffered() {
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    CrashAfterAnEdit(script);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(Recovery(script).toStdString(), now - std::chrono::hours(2));
    TForm1 window(Options());
    QStringList asked;
    Answering({QMessageBox::Yes}, asked, [&] { window.OpenScript(script); });
    QVERIFY(asked.isEmpty());
    QVERIFY(!Unsaved(window));
  }

  // The program killed with SIGKILL after an edit: its recovery file brings
  // the edit back at the next start.
  void AKilledProgramsEditIsRestored() {
    const QTemporaryDir copy;
    const QString script = BoxProject(copy.path());
    const QByteArray saved = ReadAll(script);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(VELK_CRASH_HELPER, {copy.filePath("Options.ini"), script});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Recovery(script)), 10000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();  // SIGKILL: no close, no cleanup
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(ReadAll(script), saved);
    QVERIFY(!QFileInfo::exists(copy.filePath("Options.ini")));  // it never ended

    TForm1 window(Options());
    QStringList asked;
    Answering({QMessageBox::Yes}, asked, [&] { window.OpenScript(script); });
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith("Velk7 ended without saving the changes to " + script));
    QCOMPARE(window.project().Page(1).elements[0].x, 321);
    QVERIFY(Unsaved(window));
    QCOMPARE(ReadAll(script), saved);
  }

 private:
  // A folder that even this process may not write into for as long as the
  // object lives: its mode, and for root the file system's immutable flag.
  class ReadOnlyFolder {
   public:
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
      if (path_.isEmpty()) return;
      QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
      if (access(path_.toLocal8Bit().constData(), W_OK) == 0) immutable_ = SetImmutable(true);
    }
    ~ReadOnlyFolder() {
      if (path_.isEmpty()) return;
      if (immutable_) SetImmutable(false);
      QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool holds() const { return immutable_ || access(path_.toLocal8Bit().constData(), W_OK) != 0; }

   private:
    bool SetImmutable(bool on) const {
      const int fd = open(path_.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
      if (fd < 0) return false;
      int flags = 0;
      bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      close(fd);
      return done;
    }

    QString path_;
    bool immutable_ = false;
  };
};

}  // namespace velk

QTEST_MAIN(velk::ProjectFilesTest)
#include "project_files_test.moc"
