#pragma once

// The texts the application shows when an opening or an application cannot go on, as the user
// reads them: what the flows expect in the alerts and in the panel's hint.

namespace serifane::testing {

// Alerts of the opening.
inline constexpr const char* kNoControl =
    "暂时无法读取字幕字体。如果 FCP 正忙，请稍后重试；并确认已经选中一个字幕，打开文字检查器，让“基本 → 字体”显示出来。";
inline constexpr const char* kPressFailed = "无法打开 FCP 的字体菜单，请关闭其他对话框后重试。";
inline constexpr const char* kEmptyMenu = "未读到字体列表，请重新打开文字检查器后重试。";
inline constexpr const char* kUnfinishedMenu = "未能读完 FCP 的字体列表：FCP 正忙或菜单已关闭，请稍后重试。";

// Alerts of the application.
inline constexpr const char* kSelectionChanged = "FCP 的选择已变化，未应用字体。";
inline constexpr const char* kPopupPressFailed = "无法打开字体菜单，未应用字体。";
inline constexpr const char* kNoUniqueItem = "FCP 菜单中未找到唯一匹配字体，未应用。";
inline constexpr const char* kUnconfirmed = "未能确认字体已应用，请查看 FCP 检查器。";
inline constexpr const char* kUnfinishedItems = "未能读完 FCP 的字体菜单：FCP 正忙或菜单已关闭，未应用字体。";

// The panel's hint once the selection has changed under it.
inline constexpr const char* kSelectionChangedHint = "字幕选择已变化，请关闭后重新搜索";

}  // namespace serifane::testing
