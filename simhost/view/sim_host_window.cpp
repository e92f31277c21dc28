#include "simhost/view/sim_host_window.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include "simhost/default_host.h"
#include "simhost/view/browser_view.h"
#include "simhost/view/editor_palette.h"
#include "simhost/view/editor_toolbar.h"
#include "simhost/view/host_change_relay.h"
#include "simhost/view/mac_keyboard.h"
#include "simhost/view/snapshot_query.h"
#include "simhost/view/text_controls_canvas.h"
#include "simhost/view/text_controls_view.h"
#include "simhost/view/timeline_view.h"
#include "simhost/view/viewer_view.h"

namespace serifane::sim {

namespace {

using platform::WorkspaceEvent;

// The origin of accessibility coordinates in Qt's global coordinates.
QPoint primaryScreenOrigin() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->geometry().topLeft() : QPoint();
}

HostFrame accessibilityFrame(const QRect& global) {
  const QPoint origin = primaryScreenOrigin();
  return {static_cast<double>(global.x() - origin.x()), static_cast<double>(global.y() - origin.y()),
          static_cast<double>(global.width()), static_cast<double>(global.height())};
}

QRect globalRect(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

}  // namespace

SimHostWindow::SimHostWindow(SimHost& host, SimWorkspace& workspace, SimHotKeys* hotKeys)
    : host_(host), workspace_(workspace), hotKeys_(hotKeys) {
  setWindowTitle(QStringLiteral("Final Cut Pro"));
  buildLayout();
  relay_ = std::make_unique<HostChangeRelay>(host_, *this, [this] { refresh(); });
  observers_.push_back(workspace_.addObserver(WorkspaceEvent::didActivateApplication, [this](const auto& notice) {
    if (isHost(notice.application)) comeForward();
  }));
  observers_.push_back(workspace_.addObserver(WorkspaceEvent::didTerminateApplication, [this](const auto& notice) {
    if (isHost(notice.application)) hide();
  }));
  refresh();
}

SimHostWindow::~SimHostWindow() {
  for (const auto id : observers_) workspace_.removeObserver(id);
}

void SimHostWindow::buildLayout() {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, palette::kSeparator);
  colours.setColor(QPalette::WindowText, palette::kText);
  setPalette(colours);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }").arg(palette::kSeparator.name()));

  viewer_ = new ViewerView;
  inspector_ = new TextControlsView(host_);
  auto* top = new QSplitter(Qt::Horizontal);
  top->setHandleWidth(3);
  top->setChildrenCollapsible(false);
  top->addWidget(new BrowserView);
  top->addWidget(viewer_);
  top->addWidget(inspector_);
  top->setStretchFactor(0, 2);
  top->setStretchFactor(1, 3);
  top->setStretchFactor(2, 0);
  // The host's own proportions: browser, viewer and inspector over the timeline.
  top->setSizes({760, 660, TextControlsView::kWidth});

  auto* editor = new QSplitter(Qt::Vertical);
  editor->setHandleWidth(3);
  editor->setChildrenCollapsible(false);
  editor->addWidget(top);
  editor->addWidget(new TimelineView);
  editor->setStretchFactor(0, 11);
  editor->setStretchFactor(1, 8);
  editor->setSizes({537, 476});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new EditorToolbar);
  layout->addWidget(editor, 1);

  // The inspector moves inside the window when a splitter is dragged; its scroll area changes
  // height with the window.
  inspector_->installEventFilter(this);
  inspector_->canvas().installEventFilter(this);
  // Presses anywhere in this process: a click on another of its windows keeps the host in front;
  // and the keys, which reach this window's QWindow once each before any of its widgets.
  qApp->installEventFilter(this);
}

void SimHostWindow::present() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const HostNode tree = host_.snapshot();
  const HostNode* editing = findByKey(tree, kEditingWindowKey);
  if (primary != nullptr && editing != nullptr && editing->frame) {
    const HostFrame& frame = *editing->frame;
    const QRect wanted(primaryScreenOrigin() + QPoint(qRound(frame.x), qRound(frame.y)),
                       QSize(qRound(frame.width), qRound(frame.height)));
    const QRect placed = wanted.intersected(primary->availableGeometry());
    if (!placed.isEmpty()) {
      move(placed.topLeft());
      resize(placed.size());
    }
  }
  comeForward();
}

void SimHostWindow::refresh() {
  inspector_->present(host_.snapshot());
  viewer_->setTitleFamily(QString::fromStdString(host_.shownValue()));
}

bool SimHostWindow::saveScreenshot(const QString& path) {
  refresh();
  return grab().save(path, "PNG");
}

void SimHostWindow::comeForward() {
  show();
  raise();
  activateWindow();
}

bool SimHostWindow::isHost(const platform::RunningApplicationRef& application) const {
  const auto running = host_.application();
  return application != nullptr && running != nullptr && application.get() == running.get();
}

void SimHostWindow::syncFrames() {
  if (!isVisible()) return;
  host_.setFrameMovingContent(kEditingWindowKey, accessibilityFrame(frameGeometry()));
  host_.setFrameMovingContent(kInspectorKey, accessibilityFrame(globalRect(*inspector_)));
  host_.setFrameMovingContent(kInspectorScrollKey, accessibilityFrame(globalRect(inspector_->canvas())));
}

void SimHostWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    clickedElsewhere_ = false;
    host_.bringToFront();
    return;
  }
  // Another window of this process took the activation: its application brings itself forward.
  if (QApplication::activeWindow() != nullptr) return;
  // A click on a window of this process that takes no keyboard (a floating button) leaves the
  // keyboard with nobody under a window manager; nothing else came forward.
  if (clickedElsewhere_) return;
  const auto front = workspace_.frontmostApplication();
  if (isHost(front)) workspace_.clearFrontmost();
}

void SimHostWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  syncFrames();
}

void SimHostWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  syncFrames();
}

void SimHostWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  syncFrames();
}

bool SimHostWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && hotKeys_ != nullptr && watched == static_cast<QObject*>(windowHandle())) {
    const auto& press = static_cast<const QKeyEvent&>(*event);
    const auto combination = press.isAutoRepeat() ? std::nullopt : macCombinationOf(press);
    return combination && hotKeys_->press(*combination);
  }
  if (event->type() == QEvent::MouseButtonPress) {
    if (const auto* view = qobject_cast<const QWidget*>(watched); view != nullptr && view->window() != this) {
      clickedElsewhere_ = true;
    }
    return false;
  }
  const bool inspector = watched == inspector_ || watched == &inspector_->canvas();
  if (inspector && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) syncFrames();
  return QWidget::eventFilter(watched, event);
}

}  // namespace serifane::sim
