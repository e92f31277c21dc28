# Typeloom's cask; this repository serves as its tap (the release notes give the brew tap line).
# The release workflow fills in the version, the SHA-256 of the notarized disk image and the
# repository (scripts/fill-cask), attaches the result to the release and commits it here.
cask "typeloom" do
  version "0.1.0"
  sha256 "0000000000000000000000000000000000000000000000000000000000000000"

  url "https://github.com/OWNER/REPOSITORY/releases/download/v#{version}/Typeloom-#{version}.dmg"
  name "Typeloom"
  desc "Searchable font menu for Final Cut Pro's title editor"
  homepage "https://github.com/OWNER/REPOSITORY"

  livecheck do
    url :url
    strategy :github_latest
  end

  depends_on macos: ">= :sonoma"

  app "Typeloom.app"

  # The watcher's launch agent (scripts/install-watcher) starts the application from its bundle:
  # it goes with it, on an upgrade too, and the watcher is stopped before the application quits.
  uninstall launchctl: "app.typeloom.SerifaneWatcher",
            quit:      "app.typeloom.Typeloom",
            delete:    "~/Library/LaunchAgents/app.typeloom.SerifaneWatcher.plist"

  zap trash: [
    "~/Library/Logs/SerifaneWatcher.log",
    "~/Library/Logs/Typeloom-debug.txt",
    "~/Library/Preferences/app.typeloom.Typeloom.plist",
  ]

  caveats <<~EOS
    To have Typeloom start whenever Final Cut Pro does, run once, and again after each upgrade:
      /Applications/Typeloom.app/Contents/Resources/install-watcher
  EOS
end
