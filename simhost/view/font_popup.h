#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

namespace serifane::sim {

// The text inspector's font-family popup as a person sees and uses it. It shows the family the
// host's popup shows, even one its menu does not list, and looks pressed while the host's menu is
// open; clicked, it lists the families of the host's menu, and picking one calls `picked`.
class FontPopup final : public QComboBox {
  Q_OBJECT

 public:
  explicit FontPopup(std::function<void(const std::string&)> picked, QWidget* parent = nullptr);

  void present(const std::string& shown, const std::vector<std::string>& families, bool menuOpen);
  // The family the popup shows.
  const QString& shownFamily() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(const std::string&)> picked_;
  std::vector<std::string> families_;
  QString shown_;
  bool menuOpen_ = false;
};

}  // namespace serifane::sim
