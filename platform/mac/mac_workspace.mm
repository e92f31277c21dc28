#include "platform/mac/mac_workspace.h"

#import <AppKit/AppKit.h>

#include <utility>

#include "platform/mac/ns_text.h"

namespace serifane::mac {

namespace {

// One running application, held for as long as the port holds it. Its identity is its process
// identifier: each query hands out new objects.
class MacRunningApplication final : public platform::RunningApplication {
 public:
  explicit MacRunningApplication(NSRunningApplication* application) : application_(application) {}

  platform::ProcessId processIdentifier() const override { return application_.processIdentifier; }
  std::optional<std::string> bundleIdentifier() const override {
    @autoreleasepool {
      return textOf(application_.bundleIdentifier);
    }
  }
  bool isTerminated() const override { return application_.terminated; }
  bool activate() override { return [application_ activateWithOptions:0]; }
  bool terminate() override { return [application_ terminate]; }

 private:
  NSRunningApplication* const application_;
};

platform::RunningApplicationRef wrap(NSRunningApplication* application) {
  if (application == nil) return nullptr;
  return std::make_shared<MacRunningApplication>(application);
}

struct Observed {
  NSNotificationName name;
  platform::WorkspaceEvent event;
};

}  // namespace

// The workspace center's observer tokens, one per notification followed.
struct MacWorkspace::Notifications {
  NSMutableArray<id<NSObject>>* tokens = [NSMutableArray array];
};

MacWorkspace::MacWorkspace(platform::Scheduler& scheduler)
    : observers_(std::make_shared<platform::WorkspaceObservers>(scheduler)),
      notifications_(std::make_unique<Notifications>()) {
  const Observed observed[] = {
      {NSWorkspaceDidLaunchApplicationNotification, platform::WorkspaceEvent::didLaunchApplication},
      {NSWorkspaceDidTerminateApplicationNotification, platform::WorkspaceEvent::didTerminateApplication},
      {NSWorkspaceDidActivateApplicationNotification, platform::WorkspaceEvent::didActivateApplication},
      {NSWorkspaceDidDeactivateApplicationNotification, platform::WorkspaceEvent::didDeactivateApplication},
      {NSWorkspaceActiveSpaceDidChangeNotification, platform::WorkspaceEvent::activeSpaceDidChange},
      {NSWorkspaceDidWakeNotification, platform::WorkspaceEvent::didWake},
  };
  NSNotificationCenter* center = NSWorkspace.sharedWorkspace.notificationCenter;
  for (const Observed& each : observed) {
    const platform::WorkspaceEvent event = each.event;
    const std::shared_ptr<platform::WorkspaceObservers> registry = observers_;
    id<NSObject> token = [center addObserverForName:each.name
                                             object:nil
                                              queue:NSOperationQueue.mainQueue
                                         usingBlock:^(NSNotification* notification) {
                                           id application = notification.userInfo[NSWorkspaceApplicationKey];
                                           const bool isApplication =
                                               [application isKindOfClass:NSRunningApplication.class];
                                           registry->post(event, isApplication ? wrap(application) : nullptr);
                                         }];
    [notifications_->tokens addObject:token];
  }
}

MacWorkspace::~MacWorkspace() {
  NSNotificationCenter* center = NSWorkspace.sharedWorkspace.notificationCenter;
  for (id<NSObject> token in notifications_->tokens) [center removeObserver:token];
}

std::vector<platform::RunningApplicationRef> MacWorkspace::runningApplications(std::string_view bundleIdentifier) const {
  @autoreleasepool {
    NSString* identifier = nsStringOf(bundleIdentifier);
    if (identifier == nil) return {};
    std::vector<platform::RunningApplicationRef> applications;
    for (NSRunningApplication* application in [NSRunningApplication runningApplicationsWithBundleIdentifier:identifier]) {
      applications.push_back(wrap(application));
    }
    return applications;
  }
}

platform::RunningApplicationRef MacWorkspace::frontmostApplication() const {
  @autoreleasepool {
    return wrap(NSWorkspace.sharedWorkspace.frontmostApplication);
  }
}

std::optional<std::string> MacWorkspace::bundleIdentifierOfBundle(const std::string& bundlePath) const {
  @autoreleasepool {
    NSString* path = nsStringOf(bundlePath);
    if (path == nil) return std::nullopt;
    return textOf([NSBundle bundleWithPath:path].bundleIdentifier);
  }
}

bool MacWorkspace::fileExists(const std::string& path) const {
  @autoreleasepool {
    NSString* native = nsStringOf(path);
    return native != nil && [NSFileManager.defaultManager fileExistsAtPath:native];
  }
}

void MacWorkspace::openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                                   platform::OpenCompletion completion) {
  @autoreleasepool {
    NSString* path = nsStringOf(bundlePath);
    NSMutableArray<NSString*>* arguments = [NSMutableArray array];
    for (const auto& argument : configuration.arguments) {
      NSString* native = nsStringOf(argument);
      if (native == nil) {
        path = nil;
      } else {
        [arguments addObject:native];
      }
    }
    if (path == nil) {
      completion(nullptr, platform::LaunchError{"the path or an argument is not UTF-8 text"});
      return;
    }
    NSWorkspaceOpenConfiguration* open = [NSWorkspaceOpenConfiguration configuration];
    open.activates = configuration.activates;
    open.arguments = arguments;
    const platform::OpenCompletion done = std::move(completion);
    [NSWorkspace.sharedWorkspace openApplicationAtURL:[NSURL fileURLWithPath:path]
                                        configuration:open
                                    completionHandler:^(NSRunningApplication* application, NSError* error) {
                                      if (error != nil) {
                                        done(nullptr, platform::LaunchError{
                                                          textOf(error.localizedDescription).value_or("unknown error")});
                                      } else {
                                        done(wrap(application), std::nullopt);
                                      }
                                    }];
  }
}

bool MacWorkspace::openURL(const std::string& url) {
  @autoreleasepool {
    NSString* text = nsStringOf(url);
    NSURL* location = text != nil ? [NSURL URLWithString:text] : nil;
    return location != nil && [NSWorkspace.sharedWorkspace openURL:location];
  }
}

platform::ObserverId MacWorkspace::addObserver(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) {
  return observers_->add(event, std::move(observer));
}

void MacWorkspace::removeObserver(platform::ObserverId number) { observers_->remove(number); }

}  // namespace serifane::mac
