#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "search/byte_masks.h"
#include "search/font_item.h"
#include "search/key_signature.h"

namespace serifane {

// Search keys laid out for scanning on every keystroke: runs of keys, one run per item, stored
// one after the other in a single buffer, each key followed by kKeyEnd, a byte no UTF-8 holds:
//
//   思源宋体 FF siyuansongti FF syst FF | pingfangsc FF ps FF pfsc FF | ...
//
// so one pass of memchr over the buffer tests every key of every run, and no match can reach
// across two keys. Beside the buffer, each run has a signature (see key_signature.h): a needle of
// bytes most runs hold is looked for only in the runs whose signature may hold it, and a needle of
// one letter or digit is answered by the signatures alone.
class KeyRuns final {
 public:
  // Room for that many runs of that many bytes in all, so that laying them out copies nothing.
  void reserve(std::size_t runs, std::size_t bytes) {
    starts_.reserve(runs + 1);
    keys_.reserve(bytes + kMaskedBytes);
  }
  // Starts the next run; keys are added to the last run started.
  void startRun() { starts_.push_back(static_cast<std::uint32_t>(keys_.size())); }
  void addKey(std::string_view key);
  // Adds keys each already followed by kKeyEnd.
  void addEndedKeys(std::string_view keys);
  // Ends the last run and counts the bytes; no run can be started afterwards.
  void finish();

  std::size_t runs() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  // The keys of one run, each followed by kKeyEnd.
  std::string_view run(std::size_t r) const { return {keys_.data() + starts_[r], starts_[r + 1] - starts_[r]}; }

  // Wants every run: a scan that leaves none out.
  struct EveryRun {
    bool operator()(std::size_t) const { return true; }
  };
  // Calls visit(run) once for every run that has `needle` in one of its keys, in order, leaving
  // out the runs for which wanted(run) is false: those are not searched. The needle is compact
  // and non-empty.
  template <typename Visit, typename Wanted = EveryRun>
  void forEachRunContaining(std::string_view needle, Visit visit, Wanted wanted = {}) const;
  bool runContains(std::size_t r, std::string_view needle) const;
  // About how many runs hold `needle`, told from how many runs have each bit of its signature:
  // small for a needle that few runs can contain. Exact for one letter or digit.
  double rarity(std::string_view needle) const;

 private:
  // Below one occurrence in this many bytes, the rarest byte alone finds the needle fastest.
  static constexpr std::size_t kSparseByteSpacing = 64;

  std::size_t rarestByte(std::string_view needle) const;
  // Whether the needle stands at `at`. A plain loop: most needles are a few bytes, too short to
  // be worth a call of memcmp.
  static bool standsAt(std::string_view needle, const char* at) {
    std::size_t same = 0;
    while (same < needle.size() && at[same] == needle[same]) ++same;
    return same == needle.size();
  }
  // The run holding byte `offset`, from run `from` on.
  std::size_t runAt(std::size_t offset, std::size_t from) const {
    while (starts_[from + 1] <= offset) ++from;
    return from;
  }
  template <typename Visit, typename Wanted>
  void forEachRunWithByte(std::string_view needle, std::size_t rare, Visit& visit, Wanted& wanted) const;
  template <typename Visit, typename Wanted>
  void forEachRunWithSignature(std::string_view needle, Visit& visit, Wanted& wanted) const;

  // The runs, then kMaskedBytes bytes of padding.
  std::string keys_;
  // Where each run starts in keys_, with the buffer's end last.
  std::vector<std::uint32_t> starts_;
  // How often each byte occurs in keys_, to scan for the rarest byte of a needle.
  std::array<std::uint32_t, 256> byteCounts_{};
  // The signature of each run, and how many runs have each bit of it.
  std::vector<KeySignature> signatures_;
  std::array<std::uint32_t, KeySignature::kBits> runsWithBit_{};
};

template <typename Visit, typename Wanted>
void KeyRuns::forEachRunContaining(std::string_view needle, Visit visit, Wanted wanted) const {
  const std::size_t rare = rarestByte(needle);
  const std::size_t count = byteCounts_[static_cast<unsigned char>(needle[rare])];
  if (count == 0) return;
  const std::size_t size = starts_.back();
  if (count * kSparseByteSpacing < size) {
    forEachRunWithByte(needle, rare, visit, wanted);
  } else {
    forEachRunWithSignature(needle, visit, wanted);
  }
}

inline bool KeyRuns::runContains(std::size_t r, std::string_view needle) const {
  // 32 places at a time for the needle's first byte; the buffer's padding lets the loads reach
  // past the run's end.
  const auto keys = run(r);
  if (keys.size() < needle.size()) return false;
  const std::size_t lastStart = keys.size() - needle.size();
  for (std::size_t block = 0; block <= lastStart; block += kMaskedBytes) {
    for (auto places = byteMask(keys.data() + block, static_cast<unsigned char>(needle[0])); places != 0;
         places &= places - 1) {
      const std::size_t start = block + static_cast<std::size_t>(std::countr_zero(places));
      if (start > lastStart) return false;
      if (standsAt(needle, keys.data() + start)) return true;
    }
  }
  return false;
}

template <typename Visit, typename Wanted>
void KeyRuns::forEachRunWithByte(std::string_view needle, std::size_t rare, Visit& visit, Wanted& wanted) const {
  // Scan for the needle's rarest byte, then check the needle around each occurrence.
  const char* const begin = keys_.data();
  const char* const end = begin + starts_.back();
  const char* cursor = begin + rare;
  std::size_t r = 0;
  while (cursor < end) {
    const auto* found = static_cast<const char*>(std::memchr(cursor, needle[rare], static_cast<std::size_t>(end - cursor)));
    if (found == nullptr) return;
    const char* start = found - rare;
    cursor = found + 1;
    if (static_cast<std::size_t>(end - start) < needle.size()) return;
    r = runAt(static_cast<std::size_t>(start - begin), r);
    if (wanted(r)) {
      if (!standsAt(needle, start)) continue;
      visit(r);
    }
    // One match is enough: go on with the next run.
    cursor = std::max(cursor, begin + starts_[r + 1] + rare);
  }
}

template <typename Visit, typename Wanted>
void KeyRuns::forEachRunWithSignature(std::string_view needle, Visit& visit, Wanted& wanted) const {
  // 24 bytes a run instead of all its keys. The runs whose signature may hold the needle are
  // gathered a batch at a time without a branch, since which pass is as good as random; only
  // those are searched, and none for one letter or digit.
  const auto needleSignature = KeySignature::of(needle);
  const bool signatureDecides = KeySignature::decides(needle);
  constexpr std::size_t kBatch = 256;
  std::uint32_t passed[kBatch];
  for (std::size_t first = 0; first < signatures_.size(); first += kBatch) {
    const std::size_t last = std::min(first + kBatch, signatures_.size());
    std::size_t count = 0;
    for (std::size_t r = first; r < last; ++r) {
      passed[count] = static_cast<std::uint32_t>(r);
      count += signatures_[r].mayHold(needleSignature) ? 1 : 0;
    }
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t r = passed[k];
      if (wanted(r) && (signatureDecides || runContains(r, needle))) visit(r);
    }
  }
}

}  // namespace serifane
