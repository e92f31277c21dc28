#include "platform/linux/info_plist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace serifane::linuxos {

namespace {

std::string decodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string decoded;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.substr(i).starts_with(entity)) {
        decoded += character;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) decoded += text[i++];
  }
  return decoded;
}

}  // namespace

InfoPlist InfoPlist::parse(std::string_view xml) {
  InfoPlist plist;
  // Open elements, outermost first. Top-level entries are the children of <plist><dict>.
  std::vector<std::string_view> open;
  const auto inTopDictionary = [&open] { return open.size() == 2 && open[0] == "plist" && open[1] == "dict"; };
  std::optional<std::string> pendingKey;
  std::size_t position = 0;
  while (position < xml.size()) {
    const auto start = xml.find('<', position);
    if (start == std::string_view::npos) break;
    const auto text = xml.substr(position, start - position);
    if (xml.substr(start).starts_with("<!--")) {
      const auto end = xml.find("-->", start);
      position = end == std::string_view::npos ? xml.size() : end + 3;
      continue;
    }
    const auto end = xml.find('>', start);
    if (end == std::string_view::npos) break;
    position = end + 1;
    auto tag = xml.substr(start + 1, end - start - 1);
    // The XML declaration and the doctype carry nothing.
    if (tag.starts_with('?') || tag.starts_with('!')) continue;

    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    const bool empty = !closing && tag.ends_with('/');
    if (empty) tag.remove_suffix(1);
    const auto name = tag.substr(0, tag.find_first_of(" \t\r\n"));

    if (!closing && !empty) {
      open.push_back(name);
      continue;
    }
    if (closing) {
      if (open.empty() || open.back() != name) break;  // damaged: keep what was read so far
      open.pop_back();
    }
    if (!inTopDictionary()) continue;
    // A child of the top dictionary has just ended: a key, or the value of the pending key.
    if (name == "key" && closing) {
      pendingKey = decodeEntities(text);
      continue;
    }
    if (name == "string" && pendingKey) plist.strings_[*pendingKey] = closing ? decodeEntities(text) : "";
    pendingKey.reset();
  }
  return plist;
}

std::optional<InfoPlist> InfoPlist::read(const std::string& path) {
  // Any local user can put anything where a bundle's Info.plist belongs: a named pipe, whose
  // ordinary open waits for a writer forever; a link to a device; a file of gigabytes. Only a
  // regular file of a plausible size is read, and the open never waits. The file is checked
  // again once open, in case another was swapped in between.
  struct stat named {};
  if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
      static_cast<std::size_t>(named.st_size) > kMaxFileSize) {
    return std::nullopt;
  }
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  struct stat opened {};
  bool readable = fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev &&
                  opened.st_ino == named.st_ino;
  std::string contents;
  char chunk[16384];
  while (readable) {
    const auto got = ::read(file, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    // A file that grew past the bound since it was looked at is refused all the same.
    readable = got > 0 && contents.size() + static_cast<std::size_t>(got) <= kMaxFileSize;
    if (readable) contents.append(chunk, static_cast<std::size_t>(got));
  }
  close(file);
  if (!readable) return std::nullopt;
  return parse(contents);
}

std::optional<std::string> InfoPlist::string(std::string_view key) const {
  auto found = strings_.find(key);
  if (found == strings_.end()) return std::nullopt;
  return found->second;
}

}  // namespace serifane::linuxos
