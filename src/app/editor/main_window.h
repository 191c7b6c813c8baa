#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "app_notifier.h"
#include "editor/options_file.h"
#include "emulation/emulator.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QSlider;

namespace velk {

class PageView;
class Render;
class TfDebugADC;
class TfHelp;
class TfLog;
struct Project;
struct RenderedCycle;

// TForm1, the main window: the project's life (open, save, exit), the
// preview, the menus and Options.ini.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // `options_path` is the Options.ini the window reads now and writes at exit.
  explicit TForm1(QString options_path, QWidget* parent = nullptr);
  ~TForm1() override;

  // Open Project for a chosen file: the steps after the dialog.
  void OpenScript(const QString& path);
  // Save Project and Save Project As for a chosen file; false when refused or failed.
  bool SaveScript(const QString& path, bool as);
  // Chooses page 1..10 in the page selector, a zoom position 0..15 on the track bar.
  void SelectPage(int page);
  void SelectZoom(int position);
  // After every change of the model, once the lock is released: the preview
  // draws it in the next cycle instead of after the rest of the pause.
  void ModelChanged();
  QString ZoomLabel() const;

  Project& project() { return *project_; }
  std::mutex& model() { return model_; }
  PageView& page_view() { return *view_; }
  TfLog& log_window() { return *log_window_; }
  TfDebugADC& debug_inputs() { return *debug_adc_; }
  bool editing_locked() const { return editing_lock_; }
  bool rendering() const { return render_ != nullptr; }
  const QString& project_file() const { return project_file_; }
  int cycles_shown() const { return cycles_shown_; }
  QString StatusText(int panel) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildLayout();
  void ApplyOptions();
  void LoadDigitalInputs();
  void StopRender();
  void SetEditingLock(bool locked);
  void ShowCycle(const RenderedCycle& cycle);
  void ChoosePage(int page);
  void ChooseZoom(int position);
  void ChooseGrid(int grid);
  void OpenProjectCommand();
  void SaveProjectCommand();
  void SaveProjectAsCommand();
  bool WriteScript(const QString& path);
  Options CurrentOptions() const;

  const QString base_caption_ = "KVX Velk Editor v0.58b";
  QString options_path_;
  Options options_;
  std::unique_ptr<Project> project_;
  std::mutex model_;
  AppNotifier notifier_;
  std::unique_ptr<Render> render_;
  EditorView view_state_;
  QString project_file_;
  bool editing_lock_ = true;
  int cycles_shown_ = 0;

  PageView* view_ = nullptr;
  QLabel* led_strip_ = nullptr;
  QComboBox* page_box_ = nullptr;
  QSlider* zoom_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  std::array<QLabel*, 3> status_{};
  TfLog* log_window_ = nullptr;
  TfDebugADC* debug_adc_ = nullptr;
  TfHelp* help_ = nullptr;
  int render_generation_ = 0;
  QAction* move_with_shift_ = nullptr;
  std::vector<QMenu*> locked_menus_;
  std::vector<QAction*> add_actions_;
};

}  // namespace velk
