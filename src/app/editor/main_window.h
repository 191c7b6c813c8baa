#pragma once

#include <QEvent>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <array>
#include <chrono>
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
class QTimer;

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
class TfAddToGroup;
class TfDebugADC;
class TfDebugCAN;
class TfEnableList;
class TfGroup;
class TfHelp;
class TfLog;
class TfLogicEdit;
class TfPlot;
class TfSwapPage;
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
  TfLogicEdit& logic_editor() { return *logic_edit_; }
  TfDebugADC& debug_inputs() { return *debug_adc_; }
  TfDebugCAN& debug_can() { return *debug_can_; }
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

  // Groups, the clipboard and the page tools (main_window_groups.cpp): the
  // popup's Copy, Paste, Create to group, Add to group1 and its "Add to
  // group2" submenu, their keys, Delete with a GROUP entry's question, the
  // page selector's SWAP and the enable list (Shift+E).
  void CopyCommand();
  void PasteCommand();
  void CreateGroupCommand();
  void AddToGroupCommand();
  // Edit on a GROUP entry: its name in the "Edit group" window.
  void EditGroupEntry();
  void DeleteCommand();
  void SwapPageCommand();
  void EnableListCommand();
  TfGroup& group_window() { return *group_window_; }
  TfAddToGroup& add_to_group_window() { return *add_to_group_window_; }
  TfSwapPage& swap_page_window() { return *swap_page_window_; }
  TfEnableList& enable_list_window() { return *enable_list_window_; }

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
  // The logic editor (editor/main_window_logic.cpp): made once, shown by
  // Logic; its text handed to the project before the script is written or
  // compared.
  void BuildLogicEditor();
  void ShowLogicEditor();
  void StoreLogicText();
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
  TfDebugCAN* debug_can_ = nullptr;
  TfHelp* help_ = nullptr;
  TfPlot* plot_ = nullptr;
  TfColourStyle* colour_style_ = nullptr;
  TfImage* image_library_ = nullptr;
  TfFont* font_library_ = nullptr;
  TfLogicEdit* logic_edit_ = nullptr;
  int render_generation_ = 0;
  QAction* move_with_shift_ = nullptr;
  std::vector<QMenu*> locked_menus_;
  std::vector<QAction*> save_actions_;
  QAction* logic_action_ = nullptr;
  std::vector<QAction*> add_actions_;
  std::map<uint32_t, ElementDialog*> dialogs_;  // made once, one per kind
  std::optional<EditDocument::ElementEdit> live_edit_;  // the element a dialog edits now

  // Groups, the clipboard and the page tools: their windows, made once.
  void BuildGroupWindows();
  // The popup's "Add to group2", made anew each time the popup opens.
  void FillAddToGroup2();
  // Ctrl+C, Ctrl+V, Shift+E, Shift+G and Ctrl+G; true when the key was taken.
  bool GroupKey(int key, Qt::KeyboardModifiers modifiers);
  void Inform(const std::string& text);
  TfGroup* group_window_ = nullptr;
  TfAddToGroup* add_to_group_window_ = nullptr;
  TfSwapPage* swap_page_window_ = nullptr;
  TfEnableList* enable_list_window_ = nullptr;

  // The project's files beyond open and save (editor/main_window_project.cpp):
  // New Project..., DebSave, Recent Projects, Export Page... and the recovery
  // file that keeps unsaved changes through a crash.
 public:
  // New Project for a chosen folder and script name: the steps after its dialog.
  bool NewProject(const QString& folder, const QString& name);
  // DebSave once unsaved changes were dealt with: the package of the script as saved.
  bool WriteDevicePackage();
  // Export Page for a chosen file: the current page's frame as a PNG.
  bool ExportPage(const QString& path);
  // A Recent Projects entry chosen.
  void OpenRecentProject(const QString& path);
  const QStringList& recent_projects() const { return options_.recent; }
  // How often unsaved changes are written to the recovery file (60 s; tests
  // make it short), and one such write.
  void SetRecoveryInterval(std::chrono::milliseconds interval);
  void WriteRecovery();

 private:
  // New Project..., Recent Projects and Export Page... in the File menu; the recovery timer.
  void BuildProjectCommands(QMenu* file);
  void NewProjectCommand();
  void DebSaveCommand();
  void ExportPageCommand();
  void FillRecentMenu();
  // Before an Open: the recovered text to open instead of the script, when
  // its recovery file is newer and the user restores it.
  std::optional<std::string> OfferRecovery(const QString& script);
  // After an Open of an existing script: Recent Projects, and whose recovery
  // file this run now keeps (the restored one's).
  void ProjectOpened(const QString& script, bool restored);
  // The recovery file this run wrote or restored removed: its changes were
  // saved, or the user left them.
  void ForgetRecovery();

  QMenu* recent_menu_ = nullptr;
  QTimer* recovery_timer_ = nullptr;
  QString recovery_script_;                  // the script whose recovery file this run keeps
  std::vector<std::string> recovery_lines_;  // what it holds
  std::string recovery_error_;               // the last write's failure, told once
};

}  // namespace velk
