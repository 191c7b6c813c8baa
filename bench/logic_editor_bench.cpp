// The logic editor: Build of a 5000-line logic text in the core and through
// the window's F5, and a key typed into that text in the real window, where
// the editor styles again only the lines of the view the key and the word at
// the caret changed. The window works on a document of its own with no
// preview thread, so only the user-interface thread's work counts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "bench_rig.h"
#include "editing/editor_state.h"
#include "editor/edit_document.h"
#include "emulation/build.h"
#include "logic/logic_code_editor.h"
#include "logic/logic_edit_window.h"
#include "model/project.h"

namespace velk {
namespace {

constexpr int kLines = 5000;

// A logic program at the tables' limits (about 1000 statements, 300 @names)
// with comments and blank lines between them, 5000 lines with its END.
std::vector<std::string> LogicOf5000Lines() {
  std::vector<std::string> statements;
  for (int n = 1; n <= 200; ++n) {
    const std::string i = std::to_string(n);
    statements.push_back((n <= 150 ? "@can" + i + "=" : std::string()) + "CAN1_CHANNEL." + i +
                         "=STD_ID:0x" + std::to_string(100 + n) + "|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16|"
                         "MULTIPLIER:1|DIVIDER:8|OFFSET:0|DATA_MASK:0xFFFFFFFF;");
    statements.push_back((n <= 100 ? "@hot" + i + "=" : std::string()) + "COMPARE." + i + "=CAN1_CHANNEL." + i +
                         ">100|0;   // over 100");
  }
  for (int n = 1; n <= 100; ++n) {
    const std::string i = std::to_string(n);
    statements.push_back("AND." + i + "=COMPARE." + i + "|COMPARE." + std::to_string(n + 100) + "|DI.1;");
    statements.push_back("OR." + i + "=AND." + i + "|DI.2;");
    statements.push_back("NOT." + i + "=OR." + i + ";");
  }
  for (int n = 1; n <= 50; ++n)
    statements.push_back("@blink" + std::to_string(n) + "=TIM." + std::to_string(n) + "=HI:300|LO:200|ENABLE:NOT." +
                         std::to_string(n) + ";");
  for (int n = 1; n <= 20; ++n)
    statements.push_back("MATH." + std::to_string(n) + "=CAN1_CHANNEL." + std::to_string(n) + "*2+ADC.1/4;");
  std::vector<std::string> lines;
  const size_t gap = (kLines - 1) / statements.size();
  for (const std::string& statement : statements) {
    lines.push_back(statement);
    for (size_t k = 1; k < gap; ++k) lines.push_back(k % 2 ? "// what the line above does, told at length" : "");
  }
  while (lines.size() < kLines - 1) lines.push_back("");
  lines.push_back("END;");
  return lines;
}

void CoreBuild(benchmark::State& state) {
  std::unique_ptr<Project> project = bench::OpenDemo();
  project->logic_text = LogicOf5000Lines();
  for (auto _ : state) {
    const BuildResult result = Build(*project);
    if (!result.ok) state.SkipWithError(result.status.c_str());
  }
  state.counters["lines"] = static_cast<double>(project->logic_text.size());
}
BENCHMARK(CoreBuild)->Name("Logic/Build5000")->Unit(benchmark::kMillisecond);

// The demo with its logic replaced by the 5000 lines, in the logic editor
// window shown offscreen, the whole text styled once.
struct LogicEditorRig {
  std::unique_ptr<Project> project = bench::OpenDemo();
  std::mutex model;
  EditorState state;
  EditDocument document{*project, model, state};
  TfLogicEdit window{document, Placement{}, Placement{}};

  LogicEditorRig() {
    project->logic_text = LogicOf5000Lines();
    window.LoadText();
    window.show();
    LogicCodeEditor& editor = window.editor();
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    editor.setFocus();
    QApplication::processEvents();
  }
  // A key pressed and released in the editor, and the editor painted.
  void Key(int key, const QString& text) {
    LogicCodeEditor& editor = window.editor();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QApplication::sendEvent(&editor, &release);
    QApplication::processEvents();  // the editor paints what the key changed
  }
};

// Types "X" and erases it again, at `column` of the first line from the
// middle of the text that begins with `head`.
void TypeAndErase(benchmark::State& state, const char* head, const char* after) {
  LogicEditorRig rig;
  LogicCodeEditor& editor = rig.window.editor();
  int line = kLines / 2;
  while (line < editor.lines() - 1 && !editor.text(line).startsWith(head)) ++line;
  editor.setCursorPosition(line, editor.text(line).indexOf(after) + static_cast<int>(std::strlen(after)));
  bool typed = false;
  for (auto _ : state) {
    if (typed) rig.Key(Qt::Key_Backspace, QString());
    else rig.Key(Qt::Key_X, "X");
    typed = !typed;
  }
  state.counters["lines"] = editor.lines();
}

// After "COMPARE" in an AND line: every key changes the word at the caret
// between "COMPARE", which stands in 400 lines and on most of the screen,
// and "COMPAREX"; those lines are styled again and painted, besides the line
// typed in.
void KeyTyped(benchmark::State& state) { TypeAndErase(state, "AND.", "COMPARE"); }
BENCHMARK(KeyTyped)->Name("LogicEdit/KeyTyped5000")->Unit(benchmark::kMicrosecond);

// In a comment, after "line": "lineX" stands nowhere else, and comments take
// no word's style.
void KeyTypedInComment(benchmark::State& state) { TypeAndErase(state, "//", "line"); }
BENCHMARK(KeyTypedInComment)->Name("LogicEdit/KeyTypedInComment5000")->Unit(benchmark::kMicrosecond);

// F5 after a key: the text handed over, Build, the verdict, the user names'
// list and the editor painted again.
void BuildOnF5(benchmark::State& state) {
  LogicEditorRig rig;
  LogicCodeEditor& editor = rig.window.editor();
  editor.setCursorPosition(kLines / 2, 0);
  bool typed = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (typed) rig.Key(Qt::Key_Backspace, QString());
    else rig.Key(Qt::Key_Space, " ");
    typed = !typed;
    state.ResumeTiming();
    rig.Key(Qt::Key_F5, QString());
    if (rig.window.Status() != "Logic:Ok") state.SkipWithError(rig.window.Status().toUtf8().constData());
  }
  state.counters["lines"] = editor.lines();
}
BENCHMARK(BuildOnF5)->Name("LogicEdit/BuildOnF5_5000")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velk
