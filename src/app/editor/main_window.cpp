#include "editor/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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

#include "emulation/debug_adc_window.h"
#include "emulation/led_strip.h"
#include "emulation/page_view.h"
#include "emulation/render.h"
#include "logic/help_window.h"
#include "logic/log_window.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/save_project.h"

namespace velk {
namespace {

constexpr std::array<const char*, 10> kAddCommands = {"Text",  "Digt",  "Image", "Rectangle", "Pictogram",
                                                      "Arrow", "Ticks", "Bar T", "Bar L",     "Bar S"};

QString ZoomText(double zoom) { return QString::number(static_cast<int>(100 / zoom)) + "%"; }

// The save dialog: "txt|*.txt", default extension "scr.txt", asking before overwriting.
QString SaveDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter("txt (*.txt)");
  dialog.setDefaultSuffix("scr.txt");
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

TForm1::TForm1(QString options_path, QWidget* parent)
    : QMainWindow(parent),
      options_path_(std::move(options_path)),
      options_(ReadOptions(options_path_)),
      project_(std::make_unique<Project>()),
      notifier_(this) {
  setObjectName("TForm1");
  setWindowTitle(base_caption_);
  setMinimumSize(955, 460);
  project_->notifier = &notifier_;
  BuildMenus();
  BuildLayout();
  ApplyOptions();
  LoadDigitalInputs();
  // Then the other windows, in the program's order.
  debug_adc_ = new TfDebugADC(*project_, model_, this);
  connect(debug_adc_, &TfDebugADC::InputWritten, this, &TForm1::ModelChanged);
  log_window_ = new TfLog(project_->log, this);
  help_ = new TfHelp(this);
}

void TForm1::LoadDigitalInputs() {
  for (size_t i = 0; i < options_.debug_di.size(); ++i)
    *project_->Digital({RowOf("DI"), static_cast<uint16_t>(i + 1)}) = options_.debug_di[i] ? 1 : 0;
}

TForm1::~TForm1() {
  StopRender();
  // The windows that observe the project go before it; as children they would outlive it.
  delete log_window_;
  delete debug_adc_;
  delete help_;
}

void TForm1::BuildMenus() {
  QMenu* file = menuBar()->addMenu("File");
  file->addAction("Open Project", QKeySequence("Ctrl+O"), this, &TForm1::OpenProjectCommand);
  file->addAction("Save Project", QKeySequence("Ctrl+S"), this, &TForm1::SaveProjectCommand);
  file->addAction("Save Project As...", this, &TForm1::SaveProjectAsCommand);
  file->addAction("New Project...", QKeySequence("Ctrl+N"));  // has no action

  QMenu* add = menuBar()->addMenu("Add");
  for (const char* kind : kAddCommands) add->addAction(kind)->setEnabled(false);  // the element dialogs come later
  QMenu* library = menuBar()->addMenu("Library");
  for (const char* entry : {"Images", "Colour", "Font"}) library->addAction(entry)->setEnabled(false);
  QMenu* logic = menuBar()->addMenu("Logic");
  QMenu* debug = menuBar()->addMenu("debug");
  debug->addAction("ADC", this, [this] {
    debug_adc_->show();
    debug_adc_->raise();
  });
  debug->addAction("CAN")->setEnabled(false);
  debug->addAction("Log", this, [this] {
    log_window_->show();
    log_window_->raise();
  });
  debug->addAction("Help", this, [this] { help_->exec(); });
  debug->addAction("DebSave")->setEnabled(false);
  locked_menus_ = {add, library, logic, debug};

  QMenu* options = menuBar()->addMenu("Options");
  QMenu* move = options->addMenu("Move");
  auto* move_group = new QActionGroup(this);
  move_with_shift_ = move->addAction("with Shift");
  QAction* without = move->addAction("without Shift");
  for (QAction* action : {move_with_shift_, without}) {
    action->setCheckable(true);
    move_group->addAction(action);
  }
  without->setChecked(true);
  QMenu* grid = options->addMenu("Grid");
  auto* grid_group = new QActionGroup(this);
  for (const int spacing : {0, 20, 40, 60}) {
    QAction* action = grid->addAction(spacing == 0 ? QString("Off") : QString::number(spacing));
    action->setCheckable(true);
    action->setChecked(spacing == 0);
    grid_group->addAction(action);
    connect(action, &QAction::triggered, this, [this, spacing] { ChooseGrid(spacing); });
  }
}

void TForm1::BuildLayout() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Page", central));
  page_box_ = new QComboBox(central);
  for (int page = 1; page <= 10; ++page) page_box_->addItem(QString::number(page));
  connect(page_box_, &QComboBox::currentIndexChanged, this, [this](int index) { ChoosePage(index + 1); });
  top->addWidget(page_box_);
  top->addStretch();
  column->addLayout(top);

  auto* tools = new QToolBar(central);
  for (const char* kind : kAddCommands) {
    QAction* action = tools->addAction(kind);
    action->setEnabled(false);
    add_actions_.push_back(action);
  }
  column->addWidget(tools);

  led_strip_ = new QLabel(central);
  led_strip_->setFixedSize(300, 25);
  QPixmap black(300, 25);  // opaque black until the first cycle
  black.fill(Qt::black);
  led_strip_->setPixmap(black);
  column->addWidget(led_strip_);

  // The element list with the property panel under it come with the element editing.
  auto* body = new QHBoxLayout;
  auto* element_panel = new QWidget(central);
  element_panel->setObjectName("ElementPanel");
  element_panel->setFixedWidth(260);
  body->addWidget(element_panel);
  view_ = new PageView(central);
  body->addWidget(view_, 1);
  column->addLayout(body, 1);

  auto* zoom_row = new QHBoxLayout;
  zoom_ = new QSlider(Qt::Horizontal, central);
  zoom_->setRange(0, kZoomPositions - 1);
  zoom_label_ = new QLabel(central);
  connect(zoom_, &QSlider::valueChanged, this, &TForm1::ChooseZoom);
  connect(view_, &PageView::ZoomStep, zoom_, [this](int positions) { zoom_->setValue(zoom_->value() + positions); });
  zoom_row->addWidget(zoom_);
  zoom_row->addWidget(zoom_label_);
  column->addLayout(zoom_row);
  setCentralWidget(central);

  const std::array<int, 3> widths = {180, 180, 200};
  for (size_t i = 0; i < status_.size(); ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setFixedWidth(widths[i]);
    statusBar()->addWidget(status_[i]);
  }
  SetEditingLock(true);
}

void TForm1::ApplyOptions() {
  if (options_.maximized) {
    setWindowState(Qt::WindowMaximized);
  } else {
    move(options_.main.topLeft());
    resize(options_.main.size());
  }
  zoom_->setValue(options_.scale);
  ChooseZoom(zoom_->value());
  move_with_shift_->setChecked(options_.dragging_with_shift);
}

void TForm1::SetEditingLock(bool locked) {
  editing_lock_ = locked;
  for (QMenu* menu : locked_menus_) menu->setEnabled(!locked);
}

void TForm1::StopRender() {
  if (!render_) return;
  render_->Terminate();
  render_->wait();
  render_.reset();
}

void TForm1::OpenScript(const QString& path) {
  StopRender();
  project_file_.clear();
  page_box_->setCurrentIndex(0);
  OpenResult result;
  {
    std::lock_guard lock(model_);
    result = OpenProject(*project_, path.toStdString());
  }
  // A new project is shown from page 1 with nothing selected; the grid stays as chosen.
  view_state_.page = 1;
  view_state_.selection = kSelectNone;
  if (result.code == 0) {
    project_file_ = path;
    setWindowTitle(base_caption_ + "   " + path);
  } else {
    log_window_->show();
  }
  if (result.has_grend) SetEditingLock(false);
  if (project_->logic_valid) {
    render_ = std::make_unique<Render>(*project_, model_);
    render_->SetView(view_state_);
    render_->SetZoomDivisor(ZoomDivisor(zoom_->value()));
    render_->SetDevicePixelRatio(view_->devicePixelRatioF());
    // Frames of a stopped preview may still wait in the queue: only the current one's are shown.
    const int generation = ++render_generation_;
    connect(render_.get(), &Render::CycleDone, this,
            [this, generation](const RenderedCycle& cycle) {
              if (generation == render_generation_ && render_) ShowCycle(cycle);
            },
            Qt::QueuedConnection);
    render_->start();
  }
  status_[2]->setText(QString::asprintf("RAM Size = %.2f mb", project_->device_memory / 1048576.0));
}

bool TForm1::WriteScript(const QString& path) {
  std::string error;
  bool saved = false;
  {
    std::lock_guard lock(model_);
    saved = SaveProject(*project_, path.toStdString(), error);
  }
  if (!saved) QMessageBox::warning(this, "Velk7", QString::fromStdString(error));
  return saved;
}

bool TForm1::SaveScript(const QString& path, bool as) {
  if (editing_lock_ || path.isEmpty() || !WriteScript(path)) return false;
  project_file_ = path;
  if (as) {
    std::lock_guard lock(model_);
    project_->folder = QFileInfo(path).absolutePath().toStdString() + "/";
    setWindowTitle(base_caption_ + "   " + path);
  }
  return true;
}

void TForm1::OpenProjectCommand() {
  const QString path = QFileDialog::getOpenFileName(this, "Open Project", QString(), "txt (*.txt)");
  if (!path.isEmpty()) OpenScript(path);
}

void TForm1::SaveProjectCommand() {
  if (editing_lock_) return;
  SaveScript(project_file_.isEmpty() ? SaveDialog(this) : project_file_, false);
}

void TForm1::SaveProjectAsCommand() {
  if (editing_lock_) return;
  SaveScript(SaveDialog(this), true);
}

void TForm1::ShowCycle(const RenderedCycle& cycle) {
  view_->ShowPreview(cycle.preview);
  if (cycle.leds)
    led_strip_->setPixmap(QPixmap::fromImage(DrawLedStrip(*cycle.leds, palette().color(QPalette::Window))));
  status_[0]->setText(QString("updat T: %1ms").arg(cycle.elapsed_ms));
  status_[1]->setText(QString("GR Element = %1/%2").arg(cycle.page_elements).arg(cycle.all_elements));
  ++cycles_shown_;
}

void TForm1::ModelChanged() {
  if (render_) render_->Wake();
}

void TForm1::SelectPage(int page) { page_box_->setCurrentIndex(page - 1); }

void TForm1::SelectZoom(int position) { zoom_->setValue(position); }

QString TForm1::ZoomLabel() const { return zoom_label_->text(); }

void TForm1::ChoosePage(int page) {
  view_state_.page = page;
  view_state_.selection = kSelectNone;
  if (render_) render_->SetView(view_state_);
}

void TForm1::ChooseZoom(int position) {
  const double zoom = ZoomDivisor(position);
  zoom_label_->setText(ZoomText(zoom));
  if (render_) render_->SetZoomDivisor(zoom);
}

void TForm1::ChooseGrid(int grid) {
  view_state_.grid = grid;
  if (render_) render_->SetView(view_state_);
}

QString TForm1::StatusText(int panel) const { return status_[static_cast<size_t>(panel)]->text(); }

Options TForm1::CurrentOptions() const {
  Options options = options_;
  options.maximized = isMaximized();
  if (!options.maximized) options.main = QRect(pos(), size());
  options.scale = zoom_->value();
  options.dragging_with_shift = move_with_shift_->isChecked();
  for (size_t i = 0; i < options.debug_di.size(); ++i)
    options.debug_di[i] = *project_->Digital({RowOf("DI"), static_cast<uint16_t>(i + 1)}) == 1;
  return options;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (render_) {
    bool changed = false;
    {
      std::lock_guard lock(model_);
      changed = HasUnsavedChanges(*project_);
    }
    if (changed) {
      const auto answer = QMessageBox::question(this, "Velk7", "Do you want to save the changes to the project?",
                                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      if (answer == QMessageBox::Cancel) {
        event->ignore();
        return;
      }
      if (answer == QMessageBox::Yes) SaveProjectCommand();
    }
  }
  StopRender();
  WriteOptions(options_path_, CurrentOptions());
  event->accept();
}

}  // namespace velk
