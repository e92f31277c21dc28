#pragma once

namespace serifane::platform {

// The platform's activation policies, with their values.
enum class ActivationPolicy : int { regular = 0, accessory = 1, prohibited = 2 };

// What the application object tells its delegate. Called on the main queue.
class ApplicationDelegate {
 public:
  virtual void applicationDidFinishLaunching() = 0;
  virtual void applicationWillTerminate() = 0;
  // The user launched the application again while it runs.
  virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) = 0;
  virtual void applicationDidResignActive() = 0;

 protected:
  ~ApplicationDelegate() = default;
};

// The process's application object. Main thread only.
class Application {
 public:
  virtual ~Application() = default;

  // Not owned; set before launching finishes.
  virtual void setDelegate(ApplicationDelegate* delegate) = 0;
  virtual void setActivationPolicy(ActivationPolicy policy) = 0;
  // Makes this application the active one, whatever application is in front.
  virtual void activateIgnoringOtherApps() = 0;
  // Ends the application once the delegate has heard applicationWillTerminate. Returns to the
  // caller, who does nothing more.
  virtual void terminate() = 0;
};

}  // namespace serifane::platform
