#include "tests/app/random_session.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "app/family_title.h"
#include "platform/sim/sim_application_object.h"
#include "platform/sim/sim_defaults.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_input_method.h"
#include "platform/sim/sim_process_activity.h"
#include "platform/sim/sim_screens.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/watched_defaults.h"
#include "simhost/default_host.h"
#include "simhost/sim_accessibility.h"
#include "tests/app/app_harness.h"
#include "tests/app/shown_texts.h"

namespace serifane::testing {

namespace {

using sim::FaultEffect;
using sim::HostFault;

const std::set<std::string> kMessages{
    "暂时无法读取字幕字体。如果 FCP 正忙，请稍后重试；并确认已经选中一个字幕，打开文字检查器，让“基本 → 字体”显示出来。",
    "无法打开 FCP 的字体菜单，请关闭其他对话框后重试。",
    "未读到字体列表，请重新打开文字检查器后重试。",
    "FCP 的选择已变化，未应用字体。",
    "无法打开字体菜单，未应用字体。",
    "FCP 菜单中未找到唯一匹配字体，未应用。",
    "未能确认字体已应用，请查看 FCP 检查器。",
    "未能读完 FCP 的字体列表：FCP 正忙或菜单已关闭，请稍后重试。",
    "未能读完 FCP 的字体菜单：FCP 正忙或菜单已关闭，未应用字体。",
};
constexpr const char* kShownHintPrefix = "当前：";
constexpr float kMessagingTimeout = 0.15f;
// An opening makes two searches for the popup and an application three, each bounded by 1.5 s
// and the requests of the node it was at; add the waits and second looks, and then some. Each
// read of the whole menu adds its requests, and a stall within a read up to a second.
constexpr double kOpeningBound = 5.0;
constexpr double kApplyingBound = 7.0;
// How soon after Final Cut Pro answers again the menu it was left with is closed: the next
// tracking pass, after the search that may be under way.
constexpr double kMenuClosedWithin = 1.0;

// Every family name of the real list, read once; a few stand in when the list is not there.
const std::vector<std::string>& allFamilies() {
  static const std::vector<std::string> families = [] {
    auto names = sim::readFamilyList(SERIFANE_DATA_DIR "/font-families.txt");
    if (names && names->size() >= 20) return *names;
    return std::vector<std::string>{"Helvetica", "PingFang SC", "思源宋体", "宋体", "华文宋体", "Arial", "楷体",
                                    "Noto Sans CJK SC", "方正兰亭黑_GBK", "文泉驿微米黑"};
  }();
  return families;
}

class CheckingAlerts final : public platform::Alerts {
 public:
  std::function<void(const platform::Alert&)> shown;
  int runModal(const platform::Alert& alert) override {
    shown(alert);
    return platform::kAlertFirstButtonReturn;
  }
};

double uniform(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

bool chance(std::mt19937_64& random, double probability) {
  return std::bernoulli_distribution(probability)(random);
}

std::size_t below(std::mt19937_64& random, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// Final Cut Pro as hostile as the seed makes it: each fault in force for the whole session with
// a chance per request, conditions of its own, a popup's press answered only when its menu
// closes, and a slow or unwilling activation.
RandomSession::Hostility makeHostile(sim::SimHost& host, std::mt19937_64& random) {
  RandomSession::Hostility drawn;
  host.setRandomSeed(random());
  const double cost = uniform(random, 0.0002, 0.003);
  host.setRequestCost(cost);
  double spread = 0;
  if (chance(random, 0.3)) {
    spread = uniform(random, 0.0, 0.02);
    host.setRequestCostSpread(spread);
  }
  if (chance(random, 0.3)) host.setAnswersPopupPressWhenMenuCloses(true);
  if (chance(random, 0.3)) host.setMenuDelay(uniform(random, 0.0, 0.5));
  if (chance(random, 0.3)) host.setSelectionDelay(uniform(random, 0.0, 0.6));
  if (chance(random, 0.15)) host.setReusesIdentities(true);
  if (chance(random, 0.2)) host.setReplacesPopupOnSelection(true);
  if (chance(random, 0.05)) host.setIgnoresSelections(true);

  const double pressOdds = uniform(random, 0.1, 0.6);
  const double readOdds = uniform(random, 0.001, 0.03);
  const std::vector<HostFault> faults{
      {.request = "AXPress", .times = -1, .effect = FaultEffect::failsButHappens, .probability = pressOdds},
      {.request = "AXPress", .times = -1, .effect = FaultEffect::emptySuccess, .probability = pressOdds},
      {.request = "AXPress", .times = -1, .effect = FaultEffect::slow, .delay = uniform(random, 0.05, 0.5),
       .probability = pressOdds},
      {.request = "AXPress", .times = -1, .probability = pressOdds},
      {.times = -1, .probability = readOdds},
      {.error = platform::AXError::failure, .times = -1, .deliversValueAnyway = true, .probability = readOdds},
      {.request = "AXValue", .times = -1, .effect = FaultEffect::emptySuccess, .probability = 10 * readOdds},
      {.request = "AXTitle", .times = -1, .effect = FaultEffect::emptySuccess, .probability = readOdds},
      {.request = "AXChildren", .times = -1, .effect = FaultEffect::emptySuccess, .probability = readOdds},
      {.times = -1, .effect = FaultEffect::slow, .delay = uniform(random, 0.01, 0.3), .probability = readOdds},
      {.times = -1, .effect = FaultEffect::slow, .delay = uniform(random, 0.0, 0.2), .key = sim::build::kFontPopupKey},
      {.requestNumber = 1 + below(random, 600)},
  };
  for (const auto& fault : faults) {
    if (!chance(random, 0.25)) continue;
    host.injectFault(fault);
    if (fault.effect != FaultEffect::emptySuccess) continue;
    drawn.titlesWithoutValue = drawn.titlesWithoutValue || fault.request == "AXTitle";
    drawn.childrenWithoutValue = drawn.childrenWithoutValue || fault.request == "AXChildren";
  }
  if (chance(random, 0.2)) host.application()->setActivationDelay(uniform(random, 0.0, 0.3));
  if (chance(random, 0.05)) host.application()->setRefusesActivation(true);
  // A read that fails is asked again, and one that is slow waits up to its timeout.
  drawn.requestTime = cost + spread + readOdds * 0.5;
  return drawn;
}

// A prefix of the name, one to three characters long, or the whole name.
std::string typedFor(const std::string& name, std::mt19937_64& random) {
  const QString text = QString::fromStdString(name);
  if (text.isEmpty()) return name;
  const auto length = std::min<qsizetype>(text.size(), 1 + static_cast<qsizetype>(below(random, 3)));
  return chance(random, 0.2) ? name : text.left(length).toStdString();
}

}  // namespace

// Control-Option-Command-F, the search's shortcut unless the user chose another.
constexpr platform::HotKeyCombination kSearchShortcut{
    0x03, platform::kControlKeyMask | platform::kOptionKeyMask | platform::kCommandKeyMask};

struct RandomSession::Ports {
  Ports(sim::VirtualClock& clock, platform::Scheduler& scheduler)
      : workspace(scheduler),
        host(workspace, clock, finalCutWindows()),
        accessibility(host),
        screens(scheduler, {sim::SimScreens::laptopScreen()}),
        application(workspace, std::string(kBundleIdentifier)) {}

  sim::SimWorkspace workspace;
  sim::SimHost host;
  sim::SimAccessibility accessibility;
  sim::SimScreens screens;
  CheckingAlerts alerts;
  sim::SimInputMethod inputMethod;
  sim::SimDefaults storedDefaults{std::string(kBundleIdentifier)};
  sim::WatchedDefaults defaults{storedDefaults};
  sim::SimApplicationObject application;
  // Names read on the application's own queue, as the fonts' names are.
  sim::SimFontNames fontNames{{{{"PingFang SC", "en"}, {"苹方-简", "zh-cn"}}, {{"Arial", "en"}, {"阿里亚", "zh-cn"}}}};
  sim::SimHotKeys hotKeys;
  sim::SimProcessActivity processActivity;
};

RandomSession::RandomSession(std::uint64_t seed, sim::VirtualClock& clock, platform::Scheduler& scheduler,
                             std::function<void(double)> letTimePass, std::function<std::string()> currentQueue,
                             RealThreads realThreads)
    : random_(seed),
      clock_(clock),
      scheduler_(scheduler),
      letTimePass_(std::move(letTimePass)),
      boundsStretch_(realThreads.boundsStretch),
      ports_(std::make_unique<Ports>(clock, scheduler)) {
  ports_->host.setRecordsRequests(true);
  ports_->host.setRequestContext(std::move(currentQueue));
  ports_->host.setRealLatency(realThreads.latency);
  ports_->alerts.shown = [this](const platform::Alert& alert) { alertShown(alert); };
  ports_->defaults.stringArrayWritten = [this](std::string_view key, const std::vector<std::string>& value) {
    if (key == "recent") recentWritten(value);
  };
}

RandomSession::~RandomSession() {
  delegate_.reset();
  // Work the application left queued for now runs before the ports go.
  letTimePass_(0);
}

std::vector<std::string> RandomSession::play() {
  launch();
  for (int round = 0; round < 2; ++round) playRound(round);
  letTimePass_(1.0);
  checkAtTheEnd();
  return broken_;
}

void RandomSession::launch() {
  const auto& all = allFamilies();
  if (chance(random_, 0.05)) {
    // The real list, thousands of families long.
    families_ = all;
  } else {
    const std::size_t count = 4 + below(random_, 8);
    for (std::size_t i = 0; i < count; ++i) families_.push_back(all[below(random_, all.size())]);
  }
  // Sometimes the menu lists a family twice.
  if (chance(random_, 0.1)) families_.push_back(families_.front());
  sim::SimHost& host = ports_->host;
  host.setMenu({sim::build::menuOf(families_)});
  host.setShownValue(families_.front());
  host.start();
  host.bringToFront();
  hostility_ = makeHostile(host, random_);
  // A read of the menu: a request for each item and a few more, each maybe asked twice.
  menuReadBound_ = 2.0 * static_cast<double>(families_.size() + 10) * hostility_.requestTime + 1.5;
  letTimePass_(0);

  delegate_ = std::make_unique<AppDelegate>(AppContext{ports_->application, scheduler_, clock_, ports_->workspace,
                                                       ports_->accessibility, ports_->screens, ports_->alerts,
                                                       ports_->inputMethod, ports_->defaults, ports_->fontNames,
                                                       ports_->hotKeys, ports_->processActivity, {"Serifane"},
                                                       "/nonexistent-home"});
  ports_->application.setDelegate(delegate_.get());
  ports_->application.finishLaunching();
  letTimePass_(0.5);
}

void RandomSession::playRound(int round) {
  ports_->host.bringToFront();
  // Any moment of the tracking timer's period, so that an action may meet a search in flight.
  letTimePass_(uniform(random_, 0.05, 0.8));
  scheduleMeddling(round);

  checkShortcutFollowsFinalCut();
  auto* button = delegate_->overlay ? delegate_->overlay->findChild<QPushButton*>() : nullptr;
  const double way = uniform(random_, 0.0, 1.0);
  if (button && delegate_->overlay->isVisible() && way < 0.6) {
    button->click();
  } else if (way < 0.8 && ports_->hotKeys.press(kSearchShortcut)) {
    // The press opens the search at the next turn of the main queue.
    letTimePass_(0);
  } else {
    delegate_->openSearch();
  }
  waitWhileBusy("an opening", kOpeningBound + 2 * menuReadBound_);
  if (delegate_->panel->isVisible()) {
    checkListOffered();
    chooseAndApply();
  }
  if (delegate_->panel->isVisible()) QTest::keyClick(delegate_->search.get(), Qt::Key_Escape);
  letTimePass_(0.5);
}

void RandomSession::checkShortcutFollowsFinalCut() {
  const auto front = ports_->workspace.frontmostApplication();
  const bool finalCutInFront = front && front->bundleIdentifier() == sim::SimHost::kBundleIdentifier;
  const bool held = !ports_->hotKeys.registered().empty();
  if (held != finalCutInFront) {
    broke(std::string("the search's shortcut is ") + (held ? "held" : "released") + " while Final Cut Pro is " +
          (finalCutInFront ? "in front" : "not in front"));
  }
}

void RandomSession::scheduleMeddling(int round) {
  sim::SimHost& host = ports_->host;
  const double at = uniform(random_, 0.0, 1.2);
  if (chance(random_, 0.15)) {
    // Another title selected: its popup is a new element, which may answer stale data meanwhile.
    const double staleFor = chance(random_, 0.5) ? uniform(random_, 0.0, 1.0) : 0.0;
    scheduler_.asyncAfter(at, [&host, staleFor] { host.replaceElement(sim::build::kFontPopupKey, staleFor); });
  }
  if (chance(random_, 0.1)) {
    const std::string family = families_[below(random_, families_.size())];
    scheduler_.asyncAfter(at, [&host, family] { host.setShownValue(family); });
  }
  if (chance(random_, 0.1)) {
    const double busyFor = uniform(random_, 0.1, 2.0);
    scheduler_.asyncAfter(at, [&host] { host.setBusy(true); });
    scheduler_.asyncAfter(at + busyFor, [&host] { host.setBusy(false); });
    busyUntil_ = std::max(busyUntil_, clock_.uptime() + at + busyFor);
  }
  if (chance(random_, 0.3)) {
    // A stall from any request of the round on: a tracking search, a search for the control, a
    // press, a read of the menu in its middle, a cancel.
    const std::size_t within = 2 * families_.size() + 400;
    host.stallAt(host.requestCount() + 1 + below(random_, within), uniform(random_, 0.2, 10.0));
  }
  if (round == 1 && chance(random_, 0.05)) {
    // The user goes to another application.
    scheduler_.asyncAfter(at, [&workspace = ports_->workspace] {
      workspace.bringToFront(workspace.startApplication("com.example.Other"));
    });
  }
  if (round == 1 && chance(random_, 0.1)) {
    // The user quits, or the watcher asks the application to, whatever is under way.
    scheduler_.asyncAfter(uniform(random_, 0.0, 1.2), [this] { quit(); });
  }
}

void RandomSession::waitWhileBusy(const std::string& what, double bound) {
  bound *= boundsStretch_;
  const double start = clock_.uptime();
  // What was under way when the application quit stays so.
  const auto underWay = [this] { return delegate_->busy && !quitUntil_; };
  while (underWay() && clock_.uptime() - start < bound) letTimePass_(0.05);
  if (underWay()) broke(what + " still under way after " + std::to_string(bound) + " s");
}

void RandomSession::quit() {
  if (!delegate_) return;
  quitFrom_ = ports_->host.recordedRequests().size();
  delegate_->quit();
  quitUntil_ = ports_->host.recordedRequests().size();
}

void RandomSession::chooseAndApply() {
  const auto& listed = delegate_->filtered;
  if (listed.size() == 0) return;
  const std::string target = namesOf(listed)[below(random_, listed.size())];
  typeInto(*delegate_->search, QString::fromStdString(typedFor(target, random_)));
  const auto shown = namesOf(delegate_->filtered);
  if (shown.empty()) return;
  const std::size_t row = below(random_, std::min<std::size_t>(shown.size(), 5));
  applying_ = shown[row];
  letTimePass_(uniform(random_, 0.0, 0.8));
  const auto captured = delegate_->capturedTarget;
  const std::size_t firstRequest = ports_->host.recordedRequests().size();
  if (chance(random_, 0.5)) {
    TableView& table = *delegate_->table;
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.rectOfRow(static_cast<int>(row)).center());
  } else {
    for (std::size_t i = 0; i < row; ++i) QTest::keyClick(delegate_->search.get(), Qt::Key_Down);
    QTest::keyClick(delegate_->search.get(), Qt::Key_Return);
  }
  waitWhileBusy("an application of \"" + applying_ + "\"", kApplyingBound + 2 * menuReadBound_);
  checkItemPresses(firstRequest, captured);
  const std::string hint = delegate_->hint->text().toStdString();
  if (!hint.starts_with(kShownHintPrefix) && hint != kSelectionChangedHint) broke("the hint reads \"" + hint + "\"");
  applying_.clear();
}

void RandomSession::checkItemPresses(std::size_t firstRequest, const platform::AXElementRef& captured) {
  const auto requests = ports_->host.recordedRequests();
  const auto* capturedElement = dynamic_cast<const sim::SimElement*>(captured.get());
  for (std::size_t i = firstRequest; i < requests.size(); ++i) {
    const auto& request = requests[i];
    if (!request.isAction || request.name != "AXPress" || request.role != "AXMenuItem") continue;
    if (!capturedElement || request.popup != capturedElement->node()) {
      broke("a menu item was pressed under another popup than the one captured");
    }
  }
}

void RandomSession::recentWritten(const std::vector<std::string>& recent) {
  if (applying_.empty() || recent.empty() || recent.front() != applying_) {
    broke("the recent list changed outside the confirmation of an application");
    return;
  }
  // The last reading of a popup's value before this write: no tracking search runs while a family
  // is applied.
  const auto requests = ports_->host.recordedRequests();
  const auto read = std::find_if(requests.rbegin(), requests.rend(), [](const sim::SimHost::Request& request) {
    return !request.isAction && request.name == "AXValue" && request.role == "AXPopUpButton";
  });
  if (read == requests.rend() || read->result != platform::AXError::success ||
      !isSameFamilyTitle(read->text, applying_)) {
    broke("\"" + applying_ + "\" was recorded without the popup reading it back");
  }
}

void RandomSession::alertShown(const platform::Alert& alert) {
  if (quitUntil_) broke("the message \"" + alert.informativeText + "\" once the application had quit");
  if (delegate_ && delegate_->busy) broke("busy while the message \"" + alert.informativeText + "\" is up");
  if (alert.messageText != kDisplayName || alert.buttons != std::vector<std::string>{"知道了"}) {
    broke("a message alert that is not the application's: \"" + alert.messageText + "\"");
  }
  if (!kMessages.contains(alert.informativeText)) broke("an unknown message \"" + alert.informativeText + "\"");
}

void RandomSession::checkListOffered() {
  const auto shown = namesOf(delegate_->filtered);
  const std::set<std::string> offered(shown.begin(), shown.end());
  const std::set<std::string> listed(families_.begin(), families_.end());
  const bool within = std::includes(listed.begin(), listed.end(), offered.begin(), offered.end());
  // Only items Final Cut Pro answered without a title, or below a container answered without
  // children, may be missing.
  const bool mayLeaveOut = hostility_.titlesWithoutValue || hostility_.childrenWithoutValue;
  if (!within || (!mayLeaveOut && offered != listed)) {
    broke("the search offered " + std::to_string(offered.size()) + " families of a menu of " +
          std::to_string(listed.size()));
  }
}

void RandomSession::checkAtTheEnd() {
  if (delegate_->busy && !quitUntil_) broke("busy once everything settled");
  sim::SimHost& host = ports_->host;
  const auto requests = host.recordedRequests();
  if (quitUntil_ && requests.size() > *quitUntil_) {
    broke("Final Cut Pro was asked " + std::to_string(requests.size() - *quitUntil_) +
          " requests once the application had quit");
  }
  for (const auto& request : requests) {
    if (request.timeout <= 0 || request.timeout > kMessagingTimeout) {
      broke("a request for " + request.name + " without the messaging timeout");
      break;
    }
  }
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const auto& request = requests[i];
    // As it terminates, the application cancels the menu it opened from the main queue.
    const bool cancelAtTheQuit = quitUntil_ && i >= *quitFrom_ && i < *quitUntil_ && request.context == "main";
    if (!request.context.ends_with(".tracking") && !cancelAtTheQuit) {
      broke("a request for " + request.name + " on the queue \"" + request.context + "\"");
      break;
    }
  }
  // Once the application quit, the menu is Final Cut Pro's: the quit waits for no stall to end.
  if (quitUntil_) return;
  // Final Cut Pro's menu is closed soon after it answers again, once a stall that began meanwhile
  // is over too.
  for (auto stallEnd = host.stallEnd();;) {
    const double answersAgain = std::max(stallEnd.value_or(0.0), busyUntil_);
    if (answersAgain > clock_.uptime()) letTimePass_(answersAgain - clock_.uptime());
    const double start = clock_.uptime();
    while (host.isMenuOpen() && clock_.uptime() - start < kMenuClosedWithin * boundsStretch_) letTimePass_(0.05);
    const auto later = host.stallEnd();
    if (later == stallEnd) break;
    stallEnd = later;
  }
  if (host.isMenuOpen() && !hostility_.childrenWithoutValue) broke("Final Cut Pro's menu is left open");
}

void RandomSession::broke(std::string what) { broken_.push_back(std::move(what)); }

std::uint64_t numberFromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

void playSeeds(std::uint64_t first, std::uint64_t count,
               const std::function<std::vector<std::string>(std::uint64_t seed)>& play) {
  int failing = 0;
  for (std::uint64_t seed = first; seed < first + count && failing < 5; ++seed) {
    const auto broken = play(seed);
    if (broken.empty()) continue;
    std::string lines;
    for (const auto& line : broken) lines += "\n  " + line;
    ADD_FAILURE() << "seed " << seed << " (play it alone with SERIFANE_FIRST_SEED=" << seed
                  << " SERIFANE_SESSIONS=1):" << lines;
    ++failing;
  }
}

}  // namespace serifane::testing
