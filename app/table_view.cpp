#include "app/table_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace serifane {

TableView::TableView() {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The search field keeps the keyboard while the table is clicked.
  setFocusPolicy(Qt::NoFocus);
  viewport()->setBackgroundRole(QPalette::Base);
}

void TableView::setRowHeight(int height) {
  rowHeight_ = height;
  reloadData();
}

void TableView::setIntercellSpacing(int height) {
  spacing_ = height;
  reloadData();
}

void TableView::setColumnWidth(int width) {
  columnWidth_ = width;
  layoutRows();
}

void TableView::reloadData() {
  rows_ = dataSource_ != nullptr ? std::max(0, dataSource_->numberOfRows(*this)) : 0;
  if (selected_ >= rows_) selected_ = -1;
  updateScrollRange();
  layoutRows();
  viewport()->update();
}

void TableView::selectRow(int row) {
  selected_ = row >= 0 && row < rows_ ? row : -1;
  viewport()->update();
}

void TableView::scrollRowToVisible(int row) {
  if (row < 0 || row >= rows_) return;
  QScrollBar* bar = verticalScrollBar();
  const int top = row * rowPitch();
  const int bottom = top + rowPitch();
  if (top < bar->value()) {
    bar->setValue(top);
  } else if (bottom > bar->value() + viewport()->height()) {
    bar->setValue(bottom - viewport()->height());
  }
}

QWidget* TableView::makeViewWithIdentifier(const QString& identifier) {
  auto found = reusable_.find(identifier);
  if (found == reusable_.end()) return nullptr;
  QWidget* view = found->second;
  reusable_.erase(found);
  return view;
}

QWidget* TableView::viewAtRow(int row) const {
  auto found = shown_.find(row);
  return found == shown_.end() ? nullptr : found->second;
}

int TableView::rowAt(const QPoint& point) const {
  if (point.y() < 0) return -1;
  const int row = (point.y() + verticalScrollBar()->value()) / rowPitch();
  return row < rows_ ? row : -1;
}

QRect TableView::rectOfRow(int row) const {
  return QRect(0, row * rowPitch() - verticalScrollBar()->value(), viewport()->width(), rowPitch());
}

void TableView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  layoutRows();
}

void TableView::scrollContentsBy(int, int) {
  layoutRows();
  viewport()->update();
}

void TableView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  if (selected_ >= 0) painter.fillRect(rectOfRow(selected_), palette().color(QPalette::Highlight));
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  clicked_ = rowAt(event->position().toPoint());
  if (clicked_ >= 0) selectRow(clicked_);
  if (action_) action_();
  clicked_ = -1;
}

void TableView::updateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, rows_ * rowPitch() - viewport()->height()));
  bar->setPageStep(viewport()->height());
  bar->setSingleStep(rowPitch() / 3);
}

void TableView::layoutRows() {
  // Every view is offered for reuse; the rows on screen take theirs back first.
  for (const auto& [row, view] : shown_) reusable_.emplace(view->objectName(), view);
  shown_.clear();
  if (dataSource_ != nullptr && rows_ > 0) {
    const int offset = verticalScrollBar()->value();
    const int first = offset / rowPitch();
    const int last = std::min(rows_ - 1, (offset + viewport()->height()) / rowPitch());
    for (int row = first; row <= last; ++row) {
      QWidget* view = dataSource_->tableView(*this, row);
      if (view == nullptr) continue;
      // A view handed out again leaves the reuse pool.
      for (auto it = reusable_.begin(); it != reusable_.end(); ++it) {
        if (it->second == view) {
          reusable_.erase(it);
          break;
        }
      }
      if (view->parentWidget() != viewport()) view->setParent(viewport());
      view->setAttribute(Qt::WA_TransparentForMouseEvents);
      view->setGeometry(0, row * rowPitch() - offset + spacing_ / 2, columnWidth_, rowHeight_);
      view->show();
      shown_.emplace(row, view);
    }
  }
  for (const auto& [identifier, view] : reusable_) view->hide();
}

}  // namespace serifane
