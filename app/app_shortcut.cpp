#include <QActionGroup>

#include "app/app.h"

namespace serifane {

namespace {

// What the menu says of the chosen shortcut while the system refuses it.
QString refusalNote(platform::HotKeyStatus status) {
  return status == platform::kHotKeyExistsError ? QStringLiteral("（已被其他应用占用）")
                                                : QStringLiteral("（系统未接受）");
}

QString nameOf(const ShortcutChoice* choice) {
  return choice != nullptr ? choice->text() : QStringLiteral("不使用快捷键");
}

// The refusal of `refused` as the user reads it, the previous choice kept (or the same one, tried
// again).
std::string refusalMessage(const ShortcutChoice& refused, platform::HotKeyStatus status, const ShortcutChoice* kept) {
  QString keptText;
  if (kept == nullptr) {
    keptText = QStringLiteral("仍不使用快捷键。");
  } else if (kept != &refused) {
    keptText = QStringLiteral("仍使用 %1。").arg(kept->text());
  }
  if (status == platform::kHotKeyExistsError) {
    return QStringLiteral("快捷键 %1 已被其他应用占用，%2请换一个，或在占用它的应用中取消这个快捷键。")
        .arg(refused.text(), keptText)
        .toStdString();
  }
  return QStringLiteral("系统未接受快捷键 %1（错误 %2）。%3").arg(refused.text()).arg(status).arg(keptText).toStdString();
}

}  // namespace

void AppDelegate::makeSearchShortcut() {
  searchShortcut_ = std::make_unique<SearchShortcut>(context_.hotKeys, context_.defaults.standard(),
                                                     weakly(&AppDelegate::shortcutPressed));
}

void AppDelegate::makeShortcutMenu() {
  QMenu* shortcuts = statusMenu->addMenu(QStringLiteral("搜索快捷键"));
  auto* group = new QActionGroup(shortcuts);
  const auto addChoice = [&](const ShortcutChoice* choice) {
    QAction* entry = shortcuts->addAction(nameOf(choice));
    entry->setCheckable(true);
    group->addAction(entry);
    connect(entry, &QAction::triggered, this, weakly([choice](AppDelegate& self) { self.chooseShortcut(choice); }));
    shortcutEntries_.emplace_back(entry, choice);
  };
  for (const ShortcutChoice& choice : shortcutChoices()) addChoice(&choice);
  shortcuts->addSeparator();
  addChoice(nullptr);
  showShortcut();
}

void AppDelegate::followFrontmostWithShortcut() {
  if (!searchShortcut_) return;
  searchShortcut_->follow(isFinalCutFrontmost());
  showShortcut();
}

void AppDelegate::chooseShortcut(const ShortcutChoice* choice) {
  if (!searchShortcut_) return;
  const ShortcutChoice* kept = searchShortcut_->chosen();
  const platform::HotKeyStatus answer = searchShortcut_->choose(choice, isFinalCutFrontmost());
  showShortcut();
  if (answer != platform::kHotKeyNoError && choice != nullptr) showMessage(refusalMessage(*choice, answer, kept));
}

void AppDelegate::showShortcut() {
  if (!searchShortcut_) return;
  const ShortcutChoice* chosen = searchShortcut_->chosen();
  const auto refusal = searchShortcut_->refusal();
  for (const auto& [entry, choice] : shortcutEntries_) {
    entry->setChecked(choice == chosen);
    entry->setText(choice == chosen && refusal ? nameOf(choice) + refusalNote(*refusal) : nameOf(choice));
  }
  if (searchEntry_ != nullptr) {
    searchEntry_->setShortcut(chosen != nullptr && !refusal ? chosen->keys() : QKeySequence());
  }
}

std::string AppDelegate::shortcutGuideText() const {
  const ShortcutChoice* chosen = searchShortcut_ ? searchShortcut_->chosen() : nullptr;
  if (chosen == nullptr) return "\n\n在菜单栏“字⌕”的“搜索快捷键”中可以设置打开搜索的快捷键。";
  return "\n\nFCP 在前时按 " + chosen->text().toStdString() + " 也能打开搜索，可在菜单栏“字⌕”的“搜索快捷键”中更换或关闭。";
}

void AppDelegate::shortcutPressed() {
  // Held only while Final Cut Pro is in front; a press that comes as it leaves opens nothing.
  if (!isFinalCutFrontmost()) return followFrontmostWithShortcut();
  // The system tells of the press from within its fetch of events, which may be a nested loop (a
  // menu being tracked): the search opens at the next turn of the main queue, as after a click.
  context_.scheduler.async(weakly(&AppDelegate::openSearch));
}

}  // namespace serifane
