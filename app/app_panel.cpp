#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>

#include "app/app.h"
#include "app/appearance.h"
#include "app/icons.h"
#include "app/native_window_role.h"
#include "app/screen_frames.h"
#include "geometry/overlay_geometry.h"
#include "search/serifane_engine.h"
#include "search/text_folding.h"

namespace serifane {

namespace {

constexpr int kPanelWidth = 430;
constexpr int kPanelHeight = 470;
constexpr int kRowHeight = 41;
constexpr int kRowSpacing = 2;
constexpr int kColumnWidth = 385;
const QString kCellIdentifier = QStringLiteral("FontCell");

void setTextColor(QWidget& view, const QColor& color) {
  QPalette palette = view.palette();
  palette.setColor(QPalette::WindowText, color);
  view.setPalette(palette);
}

QString cssColor(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// Places a view in the panel's content view at a frame measured from its bottom-left corner.
void place(QWidget& view, QWidget& content, int x, int y, int width, int height) {
  view.setParent(&content);
  view.setGeometry(Appearance::frame(x, y, width, height, content.height()));
}

}  // namespace

void AppDelegate::makePanel() {
  panel = std::make_unique<KeyPanel>();
  panel->setFixedSize(kPanelWidth, kPanelHeight);
  // The dark appearance whatever the system's setting, drawn by a style that follows the palette.
  QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
  style->setParent(panel.get());
  panel->setStyle(style);
  panel->setPalette(Appearance::darkPalette());
  panel->setAutoFillBackground(true);
  NativeWindowRole::give(context_.application, *panel, platform::WindowRole::searchPanel);
  panel->onCancel = weakly(&AppDelegate::closeSearch);
  panel->onConfirm = weakly(&AppDelegate::applySelected);
  panel->shouldClose = [weak = std::weak_ptr<AppDelegate*>(self_)] {
    auto self = weak.lock();
    return self ? (*self)->windowShouldClose() : true;
  };
  // The window manager decorates the panel once it is on screen: placed again with that
  // decoration, its title bar stays off the popup.
  panel->onDecorationChanged = weakly([](AppDelegate& self) { self.positionPanel(self.panelTarget_); });
  // Without a menu bar on screen, the main menu's shortcuts reach the user through the panel.
  if (mainMenu_) {
    for (QAction* menu : mainMenu_->actions()) panel->addActions(menu->menu()->actions());
  }

  auto* content = new QWidget(panel.get());
  content->setGeometry(0, 0, kPanelWidth, kPanelHeight);

  auto* subtitle = new QLabel(QStringLiteral("找到字体，直接应用到当前字幕"));
  place(*subtitle, *content, 18, 429, 390, 24);
  subtitle->setFont(Appearance::systemFont(15, QFont::DemiBold));

  place(*search, *content, 16, 389, 398, 30);
  search->setFont(Appearance::systemFont(15));
  search->setPlaceholderText(QStringLiteral("输入字体名、拼音、首字母或空格分词"));
  search->addAction(Icons::magnifier(Appearance::secondaryLabelColor()), QLineEdit::LeadingPosition);
  search->setClearButtonEnabled(true);
  // A style sheet draws with the application's palette where it names no colour, so it names
  // every colour of the text; the placeholder takes the text's colour at half its opacity.
  search->setStyleSheet(QStringLiteral("QLineEdit { color: %1; selection-color: %2; selection-background-color: %3;"
                                       " background: rgba(255, 255, 255, 18); border: 1px solid"
                                       " rgba(255, 255, 255, 36); border-radius: 6px; padding: 0 4px; }"
                                       "QLineEdit:focus { border: 2px solid rgba(64, 140, 255, 200); }")
                            .arg(cssColor(Appearance::labelColor()), cssColor(Qt::white),
                                 cssColor(Appearance::selectedRowColor())));
  connect(search.get(), &QLineEdit::textEdited, this, weakly(&AppDelegate::controlTextDidChange));
  const std::weak_ptr<AppDelegate*> weak = self_;
  search->moveSelection = [weak](int delta) {
    if (auto self = weak.lock()) (*self)->move(delta);
  };
  search->confirm = weakly(&AppDelegate::applySelected);
  search->cancel = weakly(&AppDelegate::closeSearch);
  search->doCommandBy = [weak](EditingCommand command) {
    auto self = weak.lock();
    return self && (*self)->control(*(*self)->search, command);
  };
  panel->watchKeys(search.get());

  place(*count, *content, 20, 365, 390, 18);
  count->setFont(Appearance::systemFont(11));
  setTextColor(*count, Appearance::secondaryLabelColor());

  place(*table, *content, 12, 69, 406, 291);
  table->setRowHeight(kRowHeight);
  table->setIntercellSpacing(kRowSpacing);
  table->setColumnWidth(kColumnWidth);
  table->setDataSource(this);
  table->setAction(weakly(&AppDelegate::applyClicked));
  // A slim scroller over the dark rows, as the dark appearance draws it.
  table->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 1px; }"
      "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 90); border-radius: 4px; min-height: 32px; }"
      "QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 140); }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));

  place(*emptyLabel, *content, 40, 185, 350, 48);
  emptyLabel->setFont(Appearance::systemFont(13));
  setTextColor(*emptyLabel, Appearance::secondaryLabelColor());
  emptyLabel->setAlignment(Qt::AlignCenter);
  emptyLabel->hide();

  place(*hint, *content, 18, 38, 390, 23);
  hint->setFont(Appearance::systemFont(11));
  setTextColor(*hint, Appearance::secondaryLabelColor());

  auto* keyHelp = new QLabel(QStringLiteral("单击字体即应用    ↑ ↓ 浏览 / 回车应用    Esc 关闭"));
  place(*keyHelp, *content, 18, 12, 390, 18);
  keyHelp->setFont(Appearance::systemFont(11));
  setTextColor(*keyHelp, Appearance::tertiaryLabelColor());
}

int AppDelegate::numberOfRows(const TableView&) { return static_cast<int>(filtered.size()); }

QWidget* AppDelegate::tableView(TableView& view, int row) {
  auto* cell = dynamic_cast<FontCellView*>(view.makeViewWithIdentifier(kCellIdentifier));
  if (cell == nullptr) {
    cell = new FontCellView();
    cell->setObjectName(kCellIdentifier);
  }
  const std::string& name = filtered[static_cast<std::size_t>(row)].name();
  cell->nameLabel->setText(QString::fromStdString(name));
  cell->nameLabel->setFont(previewFont(name));
  const std::string_view foundBy = filtered.foundByName(static_cast<std::size_t>(row));
  cell->setFoundByName(QString::fromUtf8(foundBy.data(), static_cast<qsizetype>(foundBy.size())));
  cell->badgeLabel->setVisible(recentSet.contains(name));
  return cell;
}

QFont AppDelegate::previewFont(const std::string& family) {
  if (auto cached = previewFontCache.find(family); cached != previewFontCache.end()) return cached->second;
  const QString name = QString::fromStdString(family);
  std::optional<QFont> font = Appearance::familyFont(name, 19);
  // A face that cannot draw its own name would show the row as symbols; the name in the system
  // font tells the user which family it is.
  if (font && !Appearance::drawsCharactersOf(*font, name)) font.reset();
  return previewFontCache.emplace(family, font.value_or(Appearance::systemFont(17))).first->second;
}

void AppDelegate::filter() {
  const std::vector<std::string> recentFamilies = recent();
  const std::string query = search->text().toStdString();
  filtered = SerifaneEngine::filter(items, query, recentFamilies);

  if (filtered.empty()) {
    count->setText(QStringLiteral("没有匹配字体，试试较短的关键词"));
  } else {
    QString line = QString::number(filtered.size()) + QStringLiteral(" 款字体");
    if (compactQueryString(query).empty() && !recentFamilies.empty()) line += QStringLiteral(" · 最近使用优先");
    count->setText(line);
  }
  emptyLabel->setVisible(filtered.empty());
  table->reloadData();
  if (!filtered.empty()) {
    table->selectRow(0);
    table->scrollRowToVisible(0);
  }
}

void AppDelegate::move(int delta) {
  if (filtered.empty()) return;
  const int base = std::max(table->selectedRow(), 0);
  const int last = static_cast<int>(filtered.size()) - 1;
  const int target = std::max(std::min(base + delta, last), 0);
  table->selectRow(target);
  table->scrollRowToVisible(target);
}

void AppDelegate::positionPanel(std::optional<geometry::Rect> near) {
  panelTarget_ = near;
  if (!near) {
    centerPanel();
    return;
  }
  const ScreenFrames screens = ScreenFrames::of(context_.screens.screens());
  // The whole frame, title bar included.
  const QSize size = panel->decoratedSize();
  const auto origin = geometry::OverlayGeometry::panelOrigin(
      *near, {static_cast<double>(size.width()), static_cast<double>(size.height())}, screens.primaryHeight,
      screens.frames, screens.visibleFrames);
  if (origin) {
    placePanelFrame(*origin);
  } else {
    centerPanel();
  }
}

void AppDelegate::centerPanel() {
  const std::vector<platform::Screen> screens = context_.screens.screens();
  if (screens.empty()) return;
  const platform::ScreenRect& visible = screens.front().visibleFrame;
  const QSize size = panel->decoratedSize();
  placePanelFrame({visible.x + (visible.width - size.width()) / 2, visible.y + (visible.height - size.height()) / 2});
}

void AppDelegate::placePanelFrame(geometry::Point origin) {
  const platform::ScreenPoint topLeft = context_.screens.windowTopLeft({origin.x, origin.y}, panel->decoratedSize().height());
  panel->moveFrameTo(QPoint(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y))));
}

platform::ScreenPoint AppDelegate::setFrameOrigin(QWidget& window, geometry::Point origin) {
  const platform::ScreenPoint topLeft =
      context_.screens.windowTopLeft({origin.x, origin.y}, window.frameGeometry().height());
  const QPoint moved(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)));
  window.move(moved);
  return {static_cast<double>(moved.x()), static_cast<double>(moved.y())};
}

void AppDelegate::controlTextDidChange() { filter(); }

bool AppDelegate::control(SearchField& field, EditingCommand command) {
  if (field.hasMarkedText()) return false;
  switch (command) {
    case EditingCommand::moveDown:
      move(1);
      return true;
    case EditingCommand::moveUp:
      move(-1);
      return true;
    case EditingCommand::insertNewline:
      applySelected();
      return true;
    case EditingCommand::cancelOperation:
      closeSearch();
      return true;
  }
  return false;
}

bool AppDelegate::windowShouldClose() {
  closeSearch();
  return false;
}

}  // namespace serifane
