#include "simhost/default_host.h"

#include <algorithm>
#include <fstream>

#include "simhost/host_builder.h"

namespace serifane::sim {

namespace {

using namespace build;

HostNode framed(HostNode node, HostFrame frame) {
  node.frame = frame;
  return node;
}

HostNode described(HostNode node, std::string description) {
  node.attributes["AXDescription"] = std::move(description);
  return node;
}

// One labelled row of the inspector: a caption and its control.
std::vector<HostNode> row(const std::string& caption, HostNode control, double y) {
  return {framed(staticText(caption), {1452, y, 100, 20}), framed(std::move(control), {1560, y, 220, 22})};
}

// A collapsible section of the text inspector: its title, an enable box and its rows.
HostNode section(const std::string& title, double y, std::vector<HostNode> rows, double height) {
  std::vector<HostNode> content{framed(staticText(title), {1448, y, 200, 22}),
                                framed(checkBox(title), {1890, y, 18, 18}),
                                framed(described(element("AXDisclosureTriangle"), "显示"), {1440, y, 8, 22})};
  for (auto& part : rows) content.push_back(std::move(part));
  return framed(described(group(std::move(content)), title), {1440, y, 480, height});
}

std::vector<HostNode> concat(std::vector<std::vector<HostNode>> parts) {
  std::vector<HostNode> all;
  for (auto& part : parts) {
    for (auto& node : part) all.push_back(std::move(node));
  }
  return all;
}

HostNode toolbar() {
  std::vector<HostNode> buttons;
  double x = 20;
  for (const char* name : {"导入媒体", "关键词", "后台任务", "资源库", "照片和音频", "字幕和发生器", "浏览器", "时间线",
                           "检查器", "共享"}) {
    buttons.push_back(framed(button(name), {x, 32, 28, 24}));
    x += 40;
  }
  return framed(element("AXToolbar", std::move(buttons)), {0, 25, 1920, 38});
}

HostNode browser() {
  std::vector<HostNode> clips;
  for (int i = 1; i <= 24; ++i) clips.push_back(framed(element("AXImage"), {300.0 + (i % 4) * 120, 120.0 + (i / 4) * 80, 110, 70}));
  return framed(described(group({framed(group({popUpButton("资源库", "我的资源库", {10, 70, 180, 22}, {}),
                                                framed(element("AXTextField"), {200, 70, 200, 22})}),
                                        {0, 63, 760, 30}),
                                 scrollArea({0, 93, 280, 507}, {element("AXOutline", repeated(12, element("AXRow")))}),
                                 scrollArea({280, 93, 480, 507}, {group(std::move(clips))})}),
                           "浏览器"),
                {0, 63, 760, 537});
}

HostNode viewer() {
  return framed(described(group({framed(group({popUpButton("缩放", "适合", {780, 68, 80, 20}, {}),
                                               popUpButton("显示", "显示", {1330, 68, 80, 20}, {})}),
                                        {770, 63, 660, 30}),
                                 framed(described(element("AXImage"), "检视器"), {770, 93, 660, 380}),
                                 framed(group({button("播放"), button("全屏幕"), staticText("00:00:05:12")}),
                                        {770, 560, 660, 40})}),
                           "检视器"),
                {770, 63, 660, 537});
}

HostNode inspector(const std::vector<std::string>& families) {
  const std::string shown =
      std::find(families.begin(), families.end(), "Helvetica") != families.end() ? "Helvetica"
      : families.empty()                                                         ? std::string()
                                                                                 : families.front();
  auto textTab = withKey(framed(checkBox(kTextInspectorTab), {1620, 66, 24, 20}), kTextInspectorTabKey);
  textTab.attributes["AXValue"] = 1.0;
  HostNode tabs = framed(group({framed(checkBox("标题检查器"), {1580, 66, 24, 20}), std::move(textTab),
                                framed(checkBox("视频检查器"), {1660, 66, 24, 20}),
                                framed(checkBox("信息检查器"), {1700, 66, 24, 20})}),
                         {1440, 63, 480, 30});
  HostNode header = framed(group({framed(staticText("基本字幕"), {1452, 96, 300, 20}),
                                  framed(staticText("10:00"), {1840, 96, 60, 20})}),
                           {1440, 93, 480, 27});

  HostNode basic = section(
      "基本", 130,
      concat({row("预置", popUpButton("预置", "正常", {}, {menuOf({"正常", "粗体", "描边"})}), 160),
              {framed(element("AXTextArea"), {1452, 190, 456, 60})},
              row("字体", fontPopup({}, shown, families), 262),
              row("样式", popUpButton("字体样式", "Regular", {}, {menuOf({"Regular", "Bold", "Italic"})}), 290),
              row("大小", slider("大小", 63), 318), row("对齐", group(repeated(4, element("AXRadioButton"))), 346),
              row("垂直对齐", group(repeated(3, element("AXRadioButton"))), 374), row("行间距", slider("行间距", 0), 402),
              row("字距", slider("字距", 0), 430), row("基线", slider("基线", 0), 458),
              row("全部大写", checkBox("全部大写"), 486)}),
      380);
  HostNode threeD = section("3D 文本", 512, {}, 30);
  HostNode face = section("表面", 544,
                          concat({row("填充方式", popUpButton("填充方式", "颜色", {}, {menuOf({"颜色", "渐变", "纹理"})}), 574),
                                  row("颜色", element("AXColorWell"), 602), row("不透明度", slider("不透明度", 100), 630),
                                  row("模糊", slider("模糊", 0), 658)}),
                          140);
  HostNode outline = section("轮廓", 686, {}, 30);
  HostNode glow = section("光晕", 718, {}, 30);
  HostNode shadow = section("投影", 750, {}, 30);

  HostNode controls = withKey(group({std::move(basic), std::move(threeD), std::move(face), std::move(outline),
                                     std::move(glow), std::move(shadow)}),
                              kTextControlsKey);
  HostNode scroll = withKey(scrollArea({1440, 120, 480, 440}, {std::move(controls)}), kInspectorScrollKey);
  HostNode footer = framed(group({framed(button("存储格式属性"), {1780, 566, 130, 24})}), {1440, 560, 480, 40});
  return withKey(framed(described(group({std::move(tabs), std::move(header), std::move(scroll), std::move(footer)}),
                                  "检查器"),
                        {1440, 63, 480, 537}),
                 kInspectorKey);
}

HostNode timeline() {
  std::vector<HostNode> clips;
  for (int i = 0; i < 8; ++i) clips.push_back(framed(element("AXButton"), {40.0 + i * 200, 720, 190, 60}));
  return framed(described(group({framed(group({button("索引"), staticText("我的项目"), button("片段外观")}),
                                        {0, 604, 1920, 30}),
                                 scrollArea({0, 634, 1920, 446}, {element("AXLayoutArea", std::move(clips))})}),
                           "时间线"),
                {0, 604, 1920, 476});
}

}  // namespace

HostNode defaultEditingWindow(const std::vector<std::string>& families) {
  HostNode top = framed(splitGroup({browser(), framed(element("AXSplitter"), {760, 63, 10, 537}), viewer(),
                                    framed(element("AXSplitter"), {1430, 63, 10, 537}), inspector(families)}),
                        {0, 63, 1920, 537});
  HostNode main = framed(splitGroup({std::move(top), framed(element("AXSplitter"), {0, 600, 1920, 4}), timeline()}),
                         {0, 63, 1920, 1017});
  auto editing = window({toolbar(), std::move(main)}, {0, 25, 1920, 1055});
  editing.attributes["AXTitle"] = std::string("Final Cut Pro");
  return withKey(std::move(editing), kEditingWindowKey);
}

std::unique_ptr<SimHost> makeDefaultHost(SimWorkspace& workspace, VirtualClock& clock,
                                         const std::vector<std::string>& families) {
  return std::make_unique<SimHost>(workspace, clock, std::vector<HostNode>{defaultEditingWindow(families)});
}

std::optional<std::vector<std::string>> readFamilyList(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(std::move(line));
  }
  if (file.bad()) return std::nullopt;
  return names;
}

}  // namespace serifane::sim
