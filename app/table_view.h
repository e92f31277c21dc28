#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <map>

namespace serifane {

class TableView;

// Where a table takes its rows from.
class TableDataSource {
 public:
  virtual int numberOfRows(const TableView& table) = 0;
  // The view that shows row, ideally one the table offers for reuse (makeViewWithIdentifier).
  virtual QWidget* tableView(TableView& table, int row) = 0;

 protected:
  ~TableDataSource() = default;
};

// A one-column table in a scroll view whose rows are views. Only the rows on screen have a view;
// a view scrolled away is offered again by makeViewWithIdentifier, under the identifier it
// carries as its object name. A single click selects the row and sends the action.
class TableView final : public QAbstractScrollArea {
 public:
  TableView();

  void setDataSource(TableDataSource* dataSource) { dataSource_ = dataSource; }
  void setRowHeight(int height);
  // The space between two rows.
  void setIntercellSpacing(int height);
  void setColumnWidth(int width);
  void setAction(std::function<void()> action) { action_ = std::move(action); }

  // Asks the data source again for the number of rows and the views on screen.
  void reloadData();
  int numberOfRows() const { return rows_; }
  // -1 when no row is selected.
  int selectedRow() const { return selected_; }
  // The row under the click that sent the action; -1 outside a click or below the last row.
  int clickedRow() const { return clicked_; }
  // Selects row alone; -1 clears the selection.
  void selectRow(int row);
  void scrollRowToVisible(int row);

  // A view with this identifier that no row uses any more, or nullptr.
  QWidget* makeViewWithIdentifier(const QString& identifier);
  // The view showing row, or nullptr when the row is not on screen.
  QWidget* viewAtRow(int row) const;
  // The row under a point of the viewport, or -1.
  int rowAt(const QPoint& point) const;
  QRect rectOfRow(int row) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int rowPitch() const { return rowHeight_ + spacing_; }
  void updateScrollRange();
  void layoutRows();

  TableDataSource* dataSource_ = nullptr;
  std::function<void()> action_;
  int rowHeight_ = 17;
  int spacing_ = 2;
  int columnWidth_ = 100;
  int rows_ = 0;
  int selected_ = -1;
  int clicked_ = -1;
  std::map<int, QWidget*> shown_;
  std::multimap<QString, QWidget*> reusable_;
};

}  // namespace serifane
