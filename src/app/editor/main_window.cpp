/*
 * Runs the editor's main window. It owns the project, the edit document over it, and, when an
 * opened project's logic is valid, a Render thread that previews it. Menus, tool buttons, the page
 * box and the zoom slider call into the document or into editor_, and view changes are passed on
 * to the render through SetView and SetZoomDivisor. Opening, saving and the unsaved-changes check
 * hold the model_ lock, because the render thread reads the same project. Each finished cycle
 * comes back through a queued connection to ShowCycle, while the debug windows wake the render
 * through ModelChanged.
 */
#include "editor/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "assets/image_library_window.h"
#include "assets/tf_colour_style.h"
#include "assets/tf_font.h"
#include "editing/canvas_mapping.h"
#include "editing/kind_table.h"
#include "editor/edit_document.h"
#include "editor/element_list_model.h"
#include "editor/element_list_view.h"
#include "editor/kind_icons.h"
#include "editor/property_panel.h"
#include "editor/script_dialog.h"
#include "editor/window_placement.h"
#include "can/tf_can_list.h"
#include "can/tf_debug_can.h"
#include "emulation/debug_adc_window.h"
#include "emulation/led_strip.h"
#include "emulation/page_view.h"
#include "emulation/plot_window.h"
#include "emulation/render.h"
#include "logic/help_window.h"
#include "logic/log_window.h"
#include "logic/logic_edit_window.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/save_project.h"

namespace velk {
namespace {

// The Add menu and the tool buttons, left to right.
struct AddCommandEntry {
  // The label shared by the Add menu entry and the tool button.
  const char* text;
  // The kind that is passed to AddCommand and mapped to its icon through KindIconIndex.
  uint32_t kind;
};
// BuildMenus and BuildLayout both walk this array, so the menu and the tool bar always list the
// kinds in the same order.
constexpr std::array<AddCommandEntry, 10> kAddCommands = {{{"Text", kKindText},
                                                           {"Digt", kKindDigt},
                                                           {"Image", kKindImage},
                                                           {"Rectangle", kKindRectangle},
                                                           {"Pictogram", kKindPictogram},
                                                           {"Arrow", kKindArrow},
                                                           {"Ticks", kKindTicks},
                                                           {"Bar T", kKindBarT},
                                                           {"Bar L", kKindBarL},
                                                           {"Bar S", kKindBarS}}};

// The script of a drag, when it carries exactly one local .txt file.
QString DroppedScript(const QMimeData* data) {
  // An empty result means "not a script". dragEnterEvent and dropEvent both use this check, so a
  // drag is accepted exactly when the drop would open it.
  if (!data || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  if (!url.isLocalFile() || !url.toLocalFile().endsWith(".txt", Qt::CaseInsensitive)) return {};
  return url.toLocalFile();
}

}  // namespace

// document_ is built from *project_, so project_ must come before document_ in the class's member
// order, which is the order members are initialised in.
TForm1::TForm1(QString options_path, QWidget* parent)
    : QMainWindow(parent),
      options_path_(std::move(options_path)),
      options_(ReadOptions(options_path_)),
      project_(std::make_unique<Project>()),
      notifier_(this),
      document_(std::make_unique<EditDocument>(*project_, model_, editor_)) {
  setObjectName("TForm1");
  setWindowTitle(base_caption_);
  setMinimumSize(955, 460);
  setAcceptDrops(true);
  project_->notifier = &notifier_;
  // The window sees every key before the focused control does.
  setFocusPolicy(Qt::ClickFocus);
  // The filter is installed on the whole application, so it has to be removed in the destructor
  // before the window goes.
  qApp->installEventFilter(this);
  BuildMenus();
  // BuildLayout ends by calling SetEditingLock, which touches the menus, save actions and logic
  // action that BuildMenus creates. BuildMenus must therefore run first.
  BuildLayout();
  BuildPopupMenu();
  connect(document_.get(), &EditDocument::Changed, this, &TForm1::MirrorEditor);
  // ApplyOptions sets zoom_ and move_with_shift_, so it can only run after both builders.
  ApplyOptions();
  LoadDigitalInputs();
  // Then the other windows, in the program's order.
  debug_adc_ = new TfDebugADC(*project_, model_, this);
  colour_style_ = new TfColourStyle(*document_, this);
  image_library_ = new TfImage(*document_, options_.image_lib, this);
  font_library_ = new TfFont(*document_, this);
  BuildElementDialogs();
  BuildGroupWindows();
  BuildLogicEditor();
  // Writes from the ADC window wake the preview so that it draws the new input.
  connect(debug_adc_, &TfDebugADC::InputWritten, this, &TForm1::ModelChanged);
  debug_can_ = new TfDebugCAN(*project_, model_, this);
  connect(debug_can_, &TfDebugCAN::FrameInjected, this, &TForm1::ModelChanged);
  log_window_ = new TfLog(project_->log, this);
  help_ = new TfHelp(this);
  plot_ = new TfPlot(*project_, model_, this);
  // Each logic build that the document reports is passed on to the plot's FollowNames.
  connect(document_.get(), &EditDocument::LogicBuilt, plot_, &TfPlot::FollowNames);
}

void TForm1::LoadDigitalInputs() {
  for (size_t i = 0; i < options_.debug_di.size(); ++i)
    *project_->Digital({RowOf("DI"), static_cast<uint16_t>(i + 1)}) = options_.debug_di[i] ? 1 : 0;
}

TForm1::~TForm1() {
  qApp->removeEventFilter(this);
  // Hidden while the document lives: hiding moves the focus, and a spin edit
  // losing it ends its typing run in the document.
  hide();
  panel_->SetHooks({});
  // The render thread is joined here, before members such as the project it reads are destroyed
  // after this body.
  StopRender();
  // The windows that observe the project go before it; as children they would outlive it.
  delete log_window_;
  delete debug_adc_;
  delete debug_can_;
  delete help_;
  delete logic_edit_;
  delete plot_;
}

void TForm1::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("Open Project", QKeySequence("Ctrl+O"), this, &TForm1::OpenProjectCommand);
  // These two actions and the menus in locked_menus_ are what SetEditingLock turns on and off.
  save_actions_ = {file->addAction("Save Project", QKeySequence("Ctrl+S"), this, &TForm1::SaveProjectCommand),
                   file->addAction("Save Project As...", QKeySequence("Ctrl+Shift+S"), this,
                                   &TForm1::SaveProjectAsCommand)};
  BuildProjectCommands(file);
  file->addSeparator();
  file->addAction("Quit", QKeySequence("Ctrl+Q"), this, &QWidget::close);
  BuildEditMenu();

  QMenu* add = menuBar()->addMenu("&Add");
  for (const AddCommandEntry& entry : kAddCommands)
    add->addAction(entry.text, this, [this, kind = entry.kind] { AddCommand(kind); });
  QMenu* library = menuBar()->addMenu("&Library");
  library->addAction("Images", this, [this] {
    // The library is set before the window runs.
    image_library_->SetLibrary();
    image_library_->Run();
  });
  library->addAction("Colour", this, [this] { colour_style_->Run(); });
  library->addAction("Font", this, [this] { font_library_->exec(); });
  // Logic is a command of the menu bar itself: a click shows the logic editor.
  logic_action_ = menuBar()->addAction("Lo&gic");  // Alt+L is Library's
  QMenu* debug = menuBar()->addMenu("&debug");
  debug->addAction("ADC", this, [this] {
    debug_adc_->show();
    debug_adc_->raise();
  });
  debug->addAction("CAN", this, [this] {
    debug_can_->show();
    debug_can_->raise();
  });
  debug->addAction("Log", this, [this] {
    log_window_->show();
    log_window_->raise();
  });
  debug->addAction("Plot", this, [this] { plot_->show(); plot_->raise(); });
  debug->addAction("Help", this, [this] { help_->exec(); });
  debug->addAction("DebSave", this, &TForm1::DebSaveCommand);
  locked_menus_ = {add, library, debug};

  QMenu* options = menuBar()->addMenu("&Options");
  QMenu* move = options->addMenu("Move");
  // The exclusive group keeps exactly one of "with Shift" and "without Shift" checked.
  auto* move_group = new QActionGroup(this);
  move_with_shift_ = move->addAction("with Shift");
  QAction* without = move->addAction("without Shift");
  for (QAction* action : {move_with_shift_, without}) {
    action->setCheckable(true);
    move_group->addAction(action);
  }
  without->setChecked(true);
  // The editor's flag follows the checked state on every toggle.
  connect(move_with_shift_, &QAction::toggled, this, [this](bool on) { editor_.move_with_shift = on; });
  QMenu* grid = options->addMenu("Grid");
  auto* grid_group = new QActionGroup(this);
  // Spacing 0 stands for Off, which starts checked; each entry passes its spacing to ChooseGrid.
  for (const int spacing : {0, 20, 40, 60}) {
    QAction* action = grid->addAction(spacing == 0 ? QString("Off") : QString::number(spacing));
    action->setCheckable(true);
    action->setChecked(spacing == 0);
    grid_group->addAction(action);
    connect(action, &QAction::triggered, this, [this, spacing] { ChooseGrid(spacing); });
  }
  // F10 opens the menu bar, as desktop programs do.
  connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
    menuBar()->setFocus(Qt::MenuBarFocusReason);
    // The first menu bar entry, File, is opened for keyboard use.
    menuBar()->setActiveAction(menuBar()->actions().value(0));
  });
}

void TForm1::BuildLayout() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Page", central));
  page_box_ = new QComboBox(central);
  // The combo's index is the page minus one: index 0 is page 1 and index 9 is page 10.
  for (int page = 1; page <= 10; ++page) page_box_->addItem(QString::number(page));
  connect(page_box_, &QComboBox::currentIndexChanged, this, [this](int index) { ChoosePage(index + 1); });
  page_box_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Right-clicking the page box offers SWAP as its only context action.
  page_box_->addAction("SWAP", this, &TForm1::SwapPageCommand);
  top->addWidget(page_box_);
  top->addStretch();
  column->addLayout(top);

  auto* tools = new QToolBar(central);
  for (size_t i = 0; i < kAddCommands.size(); ++i) {
    QAction* action = tools->addAction(KindIcon(KindIconIndex(kAddCommands[i].kind)), kAddCommands[i].text, this,
                                       [this, kind = kAddCommands[i].kind] { AddCommand(kind); });
    action->setEnabled(!editing_lock_);
    add_actions_.push_back(action);
  }
  column->addWidget(tools);

  led_strip_ = new QLabel(central);
  led_strip_->setObjectName("LedStrip");
  led_strip_->setFixedSize(300, 25);
  // The placeholder has the strip's fixed size.
  QPixmap black(300, 25);  // opaque black until the first cycle
  black.fill(Qt::black);
  led_strip_->setPixmap(black);
  column->addWidget(led_strip_);

  auto* body = new QHBoxLayout;
  body->addWidget(BuildElementPanel(central));
  view_ = new PageView(central);
  connect(view_, &PageView::CanvasMouse, this, &TForm1::CanvasMouse);
  body->addWidget(view_, 1);
  column->addLayout(body, 1);

  auto* zoom_row = new QHBoxLayout;
  zoom_ = new QSlider(Qt::Horizontal, central);
  zoom_->setRange(0, kZoomPositions - 1);
  zoom_label_ = new QLabel(central);
  // Wide enough for "200%", so the track bar never moves when the label changes.
  zoom_label_->setFixedWidth(zoom_label_->fontMetrics().horizontalAdvance("2000%"));
  connect(zoom_, &QSlider::valueChanged, this, &TForm1::ChooseZoom);
  // QSlider clamps the new value to its range. The change then reaches ChooseZoom through
  // valueChanged.
  connect(view_, &PageView::ZoomStep, zoom_, [this](int positions) { zoom_->setValue(zoom_->value() + positions); });
  zoom_row->addWidget(zoom_);
  zoom_row->addWidget(zoom_label_);
  column->addLayout(zoom_row);
  setCentralWidget(central);

  // Panel 0 shows the cycle time, panel 1 the element counts and panel 2 the device RAM size.
  const std::array<int, 3> widths = {180, 180, 200};
  for (size_t i = 0; i < status_.size(); ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setFixedWidth(widths[i]);
    statusBar()->addWidget(status_[i]);
  }
  // The window starts locked; only an open whose result has has_grend unlocks it.
  SetEditingLock(true);
}

void TForm1::ApplyOptions() {
  // The saved placement is the normal one even for a maximised window, so
  // that un-maximising returns to it.
  const QRect placement = PlaceOnScreens(options_.main);
  move(placement.topLeft());
  resize(placement.size());
  if (options_.maximized) setWindowState(Qt::WindowMaximized);
  // setValue signals only when the value actually changes. If the saved scale equals the slider's
  // current value, no signal fires, so ChooseZoom is called directly to set the label and the
  // editor.
  zoom_->setValue(options_.scale);
  ChooseZoom(zoom_->value());
  move_with_shift_->setChecked(options_.dragging_with_shift);
  // The same holds for toggled, so the editor's flag is set directly as well.
  editor_.move_with_shift = options_.dragging_with_shift;
}

void TForm1::SetEditingLock(bool locked) {
  editing_lock_ = locked;
  for (QMenu* menu : locked_menus_) menu->setEnabled(!locked);
  for (QAction* action : save_actions_) action->setEnabled(!locked);
  for (QAction* action : add_actions_) action->setEnabled(!locked);
  logic_action_->setEnabled(!locked);
}

void TForm1::StopRender() {
  if (!render_) return;
  // Terminate asks the thread to stop and wait joins it. Destroying a QThread that is still
  // running is fatal in Qt.
  render_->Terminate();
  render_->wait();
  render_.reset();
}

void TForm1::OpenScript(const QString& chosen) {
  const QString path = QFileInfo(chosen).absoluteFilePath();
  ForgetRecovery();  // the project is left: what it kept is no longer wanted
  // No recovery of the project left while the offer's box waits for an answer.
  project_file_.clear();
  // project_file_ is already empty while the recovery box waits for an answer.
  const std::optional<std::string> recovered = OfferRecovery(path);
  // The old render stops before the project is replaced under it.
  StopRender();
  ClearPreview();
  page_box_->setCurrentIndex(0);
  OpenResult result;
  {
    // The project is loaded under the model lock.
    std::lock_guard lock(model_);
    result = recovered ? OpenRecoveredProject(*project_, path.toStdString(), *recovered)
                       : OpenProject(*project_, path.toStdString());
  }
  // The project counts as recovered only when recovered text was offered and the open succeeded
  // (code 0).
  ProjectOpened(path, recovered && result.code == 0);
  // A failed open leaves no caption naming the previous script: that project is gone.
  setWindowTitle(result.code == 0 ? base_caption_ + "   " + path : base_caption_);
  if (result.code == 0) project_file_ = path;
  else log_window_->show();
  // Without has_grend the lock keeps whatever state it had.
  if (result.has_grend) SetEditingLock(false);
  // A new project is shown from page 1 with nothing selected and nothing to
  // undo; the zoom, Move and Grid stay as chosen.
  document_->Clear();
  logic_edit_->LoadText();
  // A preview starts only for valid logic; otherwise render_ stays empty after StopRender.
  if (project_->logic_valid) {
    render_ = std::make_unique<Render>(*project_, model_);
    render_->SetView(ViewOf(editor_));
    render_->SetZoomDivisor(ZoomDivisor(zoom_->value()));
    render_->SetDevicePixelRatio(view_->devicePixelRatioF());
    // Frames of a stopped preview may still wait in the queue: only the current one's are shown.
    const int generation = ++render_generation_;
    connect(render_.get(), &Render::CycleDone, this,
            [this, generation](const RenderedCycle& cycle) {
              if (generation == render_generation_ && render_) ShowCycle(cycle);
            },
            Qt::QueuedConnection);
    connect(render_.get(), &Render::FrameSent, debug_can_, &TfDebugCAN::ReportTransmitted, Qt::QueuedConnection);
    render_->start();
  }
  // The plot receives a null pointer when no preview is running.
  plot_->Attach(render_.get());
  // The device memory in bytes divided by 1048576 (2^20) gives megabytes: 3145728 bytes shows as
  // 3.00.
  status_[2]->setText(QString::asprintf("RAM Size = %.2f mb", project_->device_memory / 1048576.0));
}

void TForm1::ClearPreview() {
  // Nothing of a previous project may stay on screen while no preview runs.
  view_->Clear();
  led_strip_->setPixmap(QPixmap::fromImage(DrawLedStrip({}, Qt::black)));
  status_[0]->clear();
  status_[1]->clear();
}

bool TForm1::WriteScript(const QString& path) {
  // The logic editor's text is stored into the project first, so that the save includes it.
  StoreLogicText();
  std::string error;
  bool saved = false;
  {
    std::lock_guard lock(model_);
    saved = SaveProject(*project_, path.toStdString(), error);
  }
  if (!saved) QMessageBox::warning(this, "Velk7", QString::fromStdString(error));
  return saved;
}

// Refused while editing is locked, when the path is empty (a cancelled dialog) or when the write
// fails. Only "Save As" moves the project's folder and caption, and the folder is kept with a
// trailing slash.
bool TForm1::SaveScript(const QString& path, bool as) {
  if (editing_lock_ || path.isEmpty() || !WriteScript(path)) return false;
  ForgetRecovery();  // the changes it kept are saved
  project_file_ = path;
  if (as) {
    std::lock_guard lock(model_);
    project_->folder = QFileInfo(path).absolutePath().toStdString() + "/";
    setWindowTitle(base_caption_ + "   " + path);
  }
  return true;
}

QString TForm1::DialogFolder() const {
  // An empty folder becomes an empty QString for the file dialog.
  return project_->folder.empty() ? QString() : QString::fromStdString(project_->folder);
}

void TForm1::OpenProjectCommand() {
  if (!MayLeaveProject()) return;
  const QString path = ChooseScript(this, QFileDialog::AcceptOpen, DialogFolder());
  if (!path.isEmpty()) OpenScript(path);
}

TForm1::SaveOutcome TForm1::SaveProjectCommand() {
  if (editing_lock_) return SaveOutcome::kRefused;
  // A project that has never been saved asks for a path.
  const QString path = project_file_.isEmpty() ? ChooseScript(this, QFileDialog::AcceptSave, DialogFolder()) : project_file_;
  if (path.isEmpty()) return SaveOutcome::kCancelled;
  return SaveScript(path, false) ? SaveOutcome::kSaved : SaveOutcome::kFailed;
}

void TForm1::SaveProjectAsCommand() {
  if (editing_lock_) return;
  SaveScript(ChooseScript(this, QFileDialog::AcceptSave, DialogFolder()), true);
}

bool TForm1::MayLeaveProject() {
  // Without a running preview, the project is left without asking.
  if (!render_) return true;
  StoreLogicText();
  bool changed = false;
  {
    std::lock_guard lock(model_);
    changed = HasUnsavedChanges(*project_);
  }
  if (!changed) return true;
  const auto answer = QMessageBox::question(this, "Velk7", "Do you want to save the changes to the project?",
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::No) return true;
  // A save that failed keeps the project (its reason was shown); a save
  // dialog that was cancelled lets the user go on without saving.
  return SaveProjectCommand() != SaveOutcome::kFailed;
}

void TForm1::ShowCycle(const RenderedCycle& cycle) {
  view_->ShowPreview(cycle.preview);
  // The LED strip is repainted only when the cycle carries LED states, drawn on the window's
  // background colour.
  if (cycle.leds)
    led_strip_->setPixmap(QPixmap::fromImage(DrawLedStrip(*cycle.leds, palette().color(QPalette::Window))));
  status_[0]->setText(QString("updat T: %1ms").arg(cycle.elapsed_ms));
  status_[1]->setText(QString("GR Element = %1/%2").arg(cycle.page_elements).arg(cycle.all_elements));
  // The HI/LO texts of the visible list rows can change with each cycle.
  RefreshListLevels();
  ++cycles_shown_;
}

void TForm1::ModelChanged() {
  // Without a preview there is nothing to wake.
  if (render_) render_->Wake();
}

// The page box's index signal carries the change on to ChoosePage.
void TForm1::SelectPage(int page) { page_box_->setCurrentIndex(page - 1); }

void TForm1::SelectZoom(int position) { zoom_->setValue(position); }

QString TForm1::ZoomLabel() const { return zoom_label_->text(); }

void TForm1::ChoosePage(int page) { document_->ChoosePage(page); }

void TForm1::ChooseZoom(int position) {
  // The editor, the label and the running render all follow the same slider position.
  SetZoom(editor_, position);
  zoom_label_->setText(QString::fromStdString(velk::ZoomLabel(position)));
  if (render_) render_->SetZoomDivisor(ZoomDivisor(position));
}

void TForm1::ChooseGrid(int grid) {
  editor_.grid = grid;
  // The running render gets the new view that includes the grid.
  if (render_) render_->SetView(ViewOf(editor_));
}

// The panel must be 0, 1 or 2; it is not checked.
QString TForm1::StatusText(int panel) const { return status_[static_cast<size_t>(panel)]->text(); }

Options TForm1::CurrentOptions() const {
  // A copy of the loaded options is the base, so fields this window does not own keep their read
  // values.
  Options options = options_;
  options.maximized = isMaximized();
  // A maximised window keeps the saved normal placement, which matches what ApplyOptions restores.
  if (!options.maximized) options.main = QRect(pos(), size());
  options.image_lib = image_library_->Placement();
  options.logic_edit = logic_edit_->CurrentPlacement();
  options.can_list = logic_edit_->can_list().CurrentPlacement();
  options.scale = zoom_->value();
  options.dragging_with_shift = move_with_shift_->isChecked();
  for (size_t i = 0; i < options.debug_di.size(); ++i)
    options.debug_di[i] = *project_->Digital({RowOf("DI"), static_cast<uint16_t>(i + 1)}) == 1;
  return options;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!MayLeaveProject()) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  StopRender();
  ForgetRecovery();
  // The options are written only after the render thread has stopped, because CurrentOptions reads
  // the project.
  WriteOptions(options_path_, CurrentOptions());
  event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedScript(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString script = DroppedScript(event->mimeData());
  if (script.isEmpty()) return;
  // The drop is accepted before the save question, so a cancelled question still ends the drag as
  // accepted.
  event->acceptProposedAction();
  if (MayLeaveProject()) OpenScript(script);
}

}  // namespace velk
