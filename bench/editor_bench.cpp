// The editor's work on the user-interface thread with a page of 1000
// elements listed: the list's refresh after a preview cycle and a canvas click
// that selects. The project is opened with its logic rejected, so no preview
// thread competes for the model lock and only the window's own work counts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editing/canvas_mapping.h"
#include "editing/canvas_mouse.h"
#include "editor/edit_document.h"
#include "editor/element_list_view.h"
#include "editor/main_window.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

constexpr int kElements = 1000;

// 1000 rectangles in a 40 x 25 grid of 25 x 24 cells, every one switched by
// DI.1, then a logic line Build rejects.
QByteArray StressScript() {
  QByteArray text = "COLOR_PALETTE.1=0xFF2060A0;\n";
  for (int i = 0; i < kElements; ++i)
    text += QString("RECTANGLE=PAGE:1|ENABLE:DI.1|X:%1|Y:%2|W:20|H:20|COLOUR1:1|STYLE:SOLID;//cell %3\n")
                .arg(i % 40 * 25)
                .arg(i / 40 * 24)
                .arg(i)
                .toUtf8();
  return text + "GREND;\nNOT_A_STATEMENT;\nEND;\n";
}

struct EditorRig {
  QTemporaryDir folder;
  TForm1 window{folder.filePath("Options.ini")};

  EditorRig() {
    QFile script(folder.filePath("scr.txt"));
    if (script.open(QIODevice::WriteOnly)) script.write(StressScript());
    script.close();
    window.resize(1311, 752);
    window.show();
    window.OpenScript(script.fileName());
  }
};

void ListAfterCycle(benchmark::State& state) {
  EditorRig rig;
  uint8_t* di1 = rig.window.project().Digital(ResolveDigital(rig.window.project(), "DI.1"));
  for (auto _ : state) {
    *di1 = *di1 ? 0 : 1;  // every row's HI/LO text changes
    rig.window.RefreshListLevels();
    rig.window.element_list().viewport()->repaint();
  }
  state.counters["rows"] = static_cast<double>(rig.window.editor().rows.size());
}
BENCHMARK(ListAfterCycle)->Name("Editor/ListAfterCycle1000")->Unit(benchmark::kMicrosecond);

void ClickSelect(benchmark::State& state) {
  EditorRig rig;
  // Alternately the last and the first cell: the click cycle scans the page from the last found.
  const std::array<CanvasPointer, 2> clicks = {CanvasPointer{{10 + 975 + 10, 10 + 24 * 24 + 10, 0, 0}},
                                               CanvasPointer{{10 + 10, 10 + 10, 0, 0}}};
  size_t next = 0;
  for (auto _ : state) {
    const CanvasPointer& click = clicks[next++ % clicks.size()];
    rig.window.document().PressCanvas(click);
    rig.window.document().ReleaseCanvas(click);
  }
  state.counters["elements"] = kElements;
}
BENCHMARK(ClickSelect)->Name("Editor/ClickSelect1000")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velk
