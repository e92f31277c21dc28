#include "app/self_test.h"

#include <string>
#include <vector>

#include "search/font_item.h"
#include "search/serifane_engine.h"
#include "search/text_folding.h"

namespace serifane {

bool selfTestPasses() {
  // The first failed check ends the test.
  const FontItem alimama("阿里妈妈东方大楷");
  if (!alimama.matchesToken(compactQueryString("东方"))) return false;
  if (!alimama.matchesToken("dongfang")) return false;
  if (!alimama.matchesToken("almmdfdk")) return false;

  const FontItem pingFang("PingFang SC");
  if (!pingFang.matchesToken("pingfangsc")) return false;
  if (!pingFang.matchesToken("pfsc")) return false;

  const FontItem sfPro("SF-Pro-Display");
  if (!sfPro.matchesToken("sfpro")) return false;
  if (!sfPro.matchesToken("spd")) return false;

  const std::vector<FontItem> songti{FontItem("思源宋体"), FontItem("宋体"), FontItem("华文宋体")};
  const auto ranked = SerifaneEngine::filter(songti, "宋体", {"思源宋体"});
  const std::vector<std::string> expected{"宋体", "思源宋体", "华文宋体"};
  if (ranked.size() != expected.size()) return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (ranked[i].name() != expected[i]) return false;
  }
  return true;
}

}  // namespace serifane
