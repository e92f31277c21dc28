#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/app.h"
#include "app/application_menu_texts.h"
#include "app/appearance.h"
#include "app/icons.h"
#include "app/key_modifiers.h"
#include "app/native_window_role.h"

namespace serifane {

namespace {

// An edit entry acts on whichever text field has the keyboard, as a menu entry without a target
// acts on the focused text.
void addEditEntry(QMenu& menu, const QString& title, const QKeySequence& key, void (*edit)(QLineEdit&)) {
  QAction* entry = menu.addAction(title);
  entry->setShortcut(key);
  QObject::connect(entry, &QAction::triggered, &menu, [edit] {
    if (auto* field = dynamic_cast<QLineEdit*>(QApplication::focusWidget())) edit(*field);
  });
}

}  // namespace

void AppDelegate::makeMainMenu() {
  mainMenu_ = std::make_unique<QMenuBar>();
  // Before the menus: Qt names its application menu's items as it builds the menu bar.
  new ApplicationMenuTexts(mainMenu_.get());
  QMenu* applicationMenu = mainMenu_->addMenu(QString());
  QAction* quitEntry = applicationMenu->addAction(QStringLiteral("退出Typeloom"));
  quitEntry->setShortcut(QKeySequence(kCommandKey | Qt::Key_Q));
  // On the Mac, Qt's application menu always has a Quit item with Command-Q, ahead of ours; with
  // the role, that item is this entry, and every way of quitting ends through quit().
  quitEntry->setMenuRole(QAction::QuitRole);
  connect(quitEntry, &QAction::triggered, this, weakly(&AppDelegate::quit));

  QMenu* edit = mainMenu_->addMenu(QStringLiteral("编辑"));
  addEditEntry(*edit, QStringLiteral("撤销"), kCommandKey | Qt::Key_Z, [](QLineEdit& field) { field.undo(); });
  addEditEntry(*edit, QStringLiteral("重做"), kCommandKey | kShiftKey | Qt::Key_Z, [](QLineEdit& field) { field.redo(); });
  edit->addSeparator();
  addEditEntry(*edit, QStringLiteral("剪切"), kCommandKey | Qt::Key_X, [](QLineEdit& field) { field.cut(); });
  addEditEntry(*edit, QStringLiteral("拷贝"), kCommandKey | Qt::Key_C, [](QLineEdit& field) { field.copy(); });
  addEditEntry(*edit, QStringLiteral("粘贴"), kCommandKey | Qt::Key_V, [](QLineEdit& field) { field.paste(); });
  addEditEntry(*edit, QStringLiteral("全选"), kCommandKey | Qt::Key_A, [](QLineEdit& field) { field.selectAll(); });
}

void AppDelegate::makeStatus() {
  status = std::make_unique<StatusItem>(context_.application.makeStatusBarItem());
  statusMenu = std::make_unique<QMenu>();
  connect(statusMenu.get(), &QMenu::aboutToShow, this, weakly(&AppDelegate::menuWillOpen));

  permissionStatusItem = statusMenu->addAction(QString());
  permissionStatusItem->setEnabled(false);
  openAccessibilityItem = statusMenu->addAction(QStringLiteral("打开辅助功能设置…"));
  connect(openAccessibilityItem, &QAction::triggered, this, weakly(&AppDelegate::openAccessibilitySettings));
  statusMenu->addSeparator();
  searchEntry_ = statusMenu->addAction(QStringLiteral("搜索 FCP 字体…"));
  connect(searchEntry_, &QAction::triggered, this, weakly(&AppDelegate::openSearch));
  makeShortcutMenu();
  connect(statusMenu->addAction(QStringLiteral("使用说明与权限引导…")), &QAction::triggered, this,
          weakly(&AppDelegate::showSetup));
  statusMenu->addSeparator();
  QAction* quitEntry = statusMenu->addAction(QStringLiteral("退出Typeloom"));
  quitEntry->setShortcut(QKeySequence(kCommandKey | Qt::Key_Q));
  // No role: Qt would move an entry with the quit role into its application menu, out of this one.
  quitEntry->setMenuRole(QAction::NoRole);
  connect(quitEntry, &QAction::triggered, this, weakly(&AppDelegate::quit));

  status->setMenu(statusMenu.get());
  refreshPermissionStatus(false);
}

void AppDelegate::makeOverlay() {
  // A floating, borderless window that never takes the keyboard, so clicking it leaves Final
  // Cut Pro in front. Its level, behaviour and staying on deactivation are the window role's
  // alone: no Qt::WA_MacAlwaysShowToolWindow, which makes Qt's QNSWindow re-level windows on
  // every change of activation.
  overlay = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                   Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
  overlay->setAttribute(Qt::WA_TranslucentBackground);
  overlay->setAttribute(Qt::WA_ShowWithoutActivating);
  overlay->setFixedSize(53, 21);
  NativeWindowRole::give(context_.application, *overlay, platform::WindowRole::overlayButton);

  const QColor tint = Appearance::calibratedColor(0.62, 0.69, 1.0, 1.0);
  auto* button = new QPushButton(Icons::magnifier(tint), QStringLiteral("搜索"), overlay.get());
  button->setAccessibleDescription(QStringLiteral("搜索字体"));
  button->setGeometry(0, 0, 53, 21);
  button->setIconSize(QSize(11, 11));
  button->setFont(Appearance::systemFont(11));
  button->setFocusPolicy(Qt::NoFocus);
  // No tooltip: the application is never active while the button stands beside Final Cut Pro's
  // popup, and on the Mac Qt delivers no hover to a window of an inactive application (nor any
  // enter or leave to a view hosted in another window), so it could never show.
  // The inline style: a small rounded capsule.
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: rgba(40, 40, 40, 220);"
                                       " border: none; border-radius: 10px; padding: 0 4px; }"
                                       "QPushButton:pressed { background: rgba(70, 70, 70, 230); }")
                            .arg(tint.name()));
  connect(button, &QPushButton::clicked, this, weakly(&AppDelegate::openSearch));
}

}  // namespace serifane
