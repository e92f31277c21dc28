#include "run/linux/quiet_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace serifane {

namespace {

QtMessageHandler passOn = nullptr;

bool isPlatformLimitNote(const QString& message) {
  // The offscreen platform has no system tray to follow.
  return message.startsWith(QLatin1String("This plugin does not support")) ||
         message.contains(QLatin1String("No such signal QPlatformNativeInterface::systemTrayWindowChanged"));
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && isPlatformLimitNote(message)) return;
  if (passOn != nullptr) passOn(type, context, message);
}

}  // namespace

void provideRuntimeFolder() {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && *given != '\0') return;
  const char* temporary = std::getenv("TMPDIR");
  const std::string folder = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                             "/runtime-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  // Only a folder of this user's that nobody else may enter: the runtime folder holds sockets.
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() ||
      (status.st_mode & 0777) != 0700) {
    return;
  }
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

void leaveOutPlatformLimitNotes() { passOn = qInstallMessageHandler(handle); }

}  // namespace serifane
