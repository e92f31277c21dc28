#pragma once

namespace serifane {

// Checks the search core on a few fixed names: Chinese fragments, pinyin, syllable initials,
// hyphens and camel case, and the ranking with a recent family. True when every check passes.
bool selfTestPasses();

// The line printed when every check passes.
inline constexpr const char* kSelfTestPassLine = "PASS: 中文、拼音、首字母、连字符/驼峰、分词及排序检索";

}  // namespace serifane
