#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/workspace.h"

namespace serifane::watcher {

// Passes everything on to another workspace and tells what was asked of it: each launch request
// and each quit request, in the words of `log`.
class RecordingWorkspace final : public platform::Workspace {
 public:
  struct Log {
    std::function<void(const std::string& bundlePath, const platform::OpenConfiguration&)> launch;
    std::function<void(const platform::RunningApplication&)> quit;
  };

  RecordingWorkspace(platform::Workspace& inner, Log log) : inner_(inner), log_(std::move(log)) {}

  std::vector<platform::RunningApplicationRef> runningApplications(std::string_view bundleIdentifier) const override {
    auto applications = inner_.runningApplications(bundleIdentifier);
    for (auto& application : applications) application = std::make_shared<Recorded>(application, log_);
    return applications;
  }
  platform::RunningApplicationRef frontmostApplication() const override { return inner_.frontmostApplication(); }
  std::optional<std::string> bundleIdentifierOfBundle(const std::string& bundlePath) const override {
    return inner_.bundleIdentifierOfBundle(bundlePath);
  }
  bool fileExists(const std::string& path) const override { return inner_.fileExists(path); }
  void openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                       platform::OpenCompletion completion) override {
    log_.launch(bundlePath, configuration);
    inner_.openApplication(bundlePath, configuration, std::move(completion));
  }
  bool openURL(const std::string& url) override { return inner_.openURL(url); }
  platform::ObserverId addObserver(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) override {
    return inner_.addObserver(event, std::move(observer));
  }
  void removeObserver(platform::ObserverId id) override { inner_.removeObserver(id); }

 private:
  class Recorded final : public platform::RunningApplication {
   public:
    Recorded(platform::RunningApplicationRef inner, const Log& log) : inner_(std::move(inner)), log_(log) {}
    platform::ProcessId processIdentifier() const override { return inner_->processIdentifier(); }
    std::optional<std::string> bundleIdentifier() const override { return inner_->bundleIdentifier(); }
    bool isTerminated() const override { return inner_->isTerminated(); }
    bool activate() override { return inner_->activate(); }
    bool terminate() override {
      log_.quit(*inner_);
      return inner_->terminate();
    }

   private:
    platform::RunningApplicationRef inner_;
    const Log& log_;
  };

  platform::Workspace& inner_;
  const Log log_;
};

}  // namespace serifane::watcher
