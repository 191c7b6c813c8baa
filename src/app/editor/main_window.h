#pragma once

#include <QEvent>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app_notifier.h"
#include "editing/editor_state.h"
#include "editor/edit_document.h"
#include "editor/options_file.h"
#include "emulation/emulator.h"

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QSlider;

namespace velk {

class ElementDialog;
class TfColourStyle;
class TfImage;
class TfFont;
class ElementListModel;
class ElementListView;
class ElementPropertyPanel;
class PageView;
class Render;
class TfDebugADC;
class TfHelp;
class TfLog;
class TfPlot;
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

  // Open Project for a chosen file: the steps after the dialog. A relative
  // name is taken from the working folder.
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
  EditDocument& document() { return *document_; }
  const EditorState& editor() const { return editor_; }
  ElementListView& element_list() { return *list_; }
  ElementPropertyPanel& property_panel() { return *panel_; }
  bool editing_locked() const { return editing_lock_; }
  bool rendering() const { return render_ != nullptr; }
  const QString& project_file() const { return project_file_; }
  int cycles_shown() const { return cycles_shown_; }
  QString StatusText(int panel) const;
  // After a preview cycle: the HI/LO texts of the list's rows on screen read again.
  void RefreshListLevels();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void BuildEditMenu();
  void BuildLayout();
  QWidget* BuildElementPanel(QWidget* parent);
  void BuildPopupMenu();
  void BuildElementDialogs();
  // Add (the Add menu, the tool buttons) and Edit (the popup, Ctrl+E, a
  // double-click on a row that is not a GROUP entry).
  void AddCommand(uint32_t kind);
  void EditCommand();
  // The image choice: the chosen image's index, or -1; `name` is what its Name field shows and edits.
  int ChooseImage(int preselected, std::string& name);
  // The editor's state shown: the list's rows and selection, the property
  // panel, the page selector and what the preview marks.
  void MirrorEditor();
  bool EditorKey(QKeyEvent& key);
  void CanvasMouse(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void ApplyOptions();
  void LoadDigitalInputs();
  void StopRender();
  void SetEditingLock(bool locked);
  void ShowCycle(const RenderedCycle& cycle);
  void ChoosePage(int page);
  void ChooseZoom(int position);
  void ChooseGrid(int grid);
  enum class SaveOutcome { kSaved, kCancelled, kFailed, kRefused };
  void OpenProjectCommand();
  SaveOutcome SaveProjectCommand();
  void SaveProjectAsCommand();
  // Asks about unsaved changes before the project is left (exit, another
  // open); false when the user cancelled or the save failed.
  bool MayLeaveProject();
  void ClearPreview();
  QString DialogFolder() const;
  bool WriteScript(const QString& path);
  Options CurrentOptions() const;

  const QString base_caption_ = "KVX Velk Editor v0.58b";
  QString options_path_;
  Options options_;
  std::unique_ptr<Project> project_;
  std::mutex model_;
  AppNotifier notifier_;
  std::unique_ptr<Render> render_;
  EditorState editor_;
  std::unique_ptr<EditDocument> document_;
  ElementListModel* list_model_ = nullptr;
  ElementListView* list_ = nullptr;
  ElementPropertyPanel* panel_ = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* add_to_group2_ = nullptr;  // the popup's dynamic entry, made as it opens
  int listed_rebuilds_ = -1;  // the editor's rebuild count the list shows
  bool rows_filled_ = false;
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
  TfPlot* plot_ = nullptr;
  TfColourStyle* colour_style_ = nullptr;
  TfImage* image_library_ = nullptr;
  TfFont* font_library_ = nullptr;
  int render_generation_ = 0;
  QAction* move_with_shift_ = nullptr;
  std::vector<QMenu*> locked_menus_;
  std::vector<QAction*> save_actions_;
  QAction* logic_action_ = nullptr;
  std::vector<QAction*> add_actions_;
  std::map<uint32_t, ElementDialog*> dialogs_;  // made once, one per kind
  std::optional<EditDocument::ElementEdit> live_edit_;  // the element a dialog edits now
};

}  // namespace velk
