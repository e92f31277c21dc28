#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simhost/host_node.h"
#include "simhost/sim_host.h"

namespace serifane::sim {

// The editing window of Final Cut Pro as a user works in it with a title selected, on a
// 1920x1080 primary screen: toolbar, browser, viewer, timeline and the inspector, whose text tab
// is chosen and whose scroll area holds the font-family popup among the other text controls. The
// popup's menu lists `families` in the order given and shows "Helvetica" when listed, else the
// first family. Keys of build:: reach the font popup; the other keys are below.
HostNode defaultEditingWindow(const std::vector<std::string>& families);

// A Final Cut Pro with the default editing window, not yet started.
std::unique_ptr<SimHost> makeDefaultHost(SimWorkspace& workspace, VirtualClock& clock,
                                         const std::vector<std::string>& families);

// Family names, one a line (as in font-families.txt); empty lines and a trailing carriage return
// are dropped. None when the file cannot be read.
std::optional<std::vector<std::string>> readFamilyList(const std::string& path);

// Keys of the default window's parts, for setShown, setFrame and setScrolledOutOfView.
inline constexpr const char* kEditingWindowKey = "editing-window";
inline constexpr const char* kInspectorKey = "inspector";
inline constexpr const char* kTextInspectorTabKey = "text-inspector-tab";
inline constexpr const char* kInspectorScrollKey = "inspector-scroll";
// The text controls of the inspector; hidden, they stand for no title being selected.
inline constexpr const char* kTextControlsKey = "text-controls";

}  // namespace serifane::sim
