#include <QDir>
#include <QSaveFile>

#include "app/app.h"

namespace serifane {

void AppDelegate::diagnose(const std::string& text) {
  if (!hasArgument("--diagnostics")) return;
  if (text == lastDiagnostic) return;
  // Taken before writing: a line that failed to be written is not tried again.
  lastDiagnostic = text;
  // Written next to the old file and moved over it. The folder is never created: without it the
  // write fails, and a failed write is ignored.
  QSaveFile file(QDir(QString::fromStdString(context_.homeFolder)).filePath(QStringLiteral("Library/Logs/Typeloom-debug.txt")));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.commit();
}

}  // namespace serifane
