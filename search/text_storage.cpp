#include "search/text_storage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace serifane {

void TextStorage::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  auto* grown = static_cast<char*>(std::realloc(data_, capacity));
  if (grown == nullptr) throw std::bad_alloc();
  data_ = grown;
  capacity_ = capacity;
}

void TextStorage::append(std::string_view text) {
  if (size_ + text.size() > capacity_) reserve(std::max({size_ + text.size(), capacity_ * 2, std::size_t{64}}));
  if (!text.empty()) std::memcpy(data_ + size_, text.data(), text.size());
  size_ += text.size();
}

void TextStorage::shrinkToFit() {
  if (size_ == capacity_ || size_ == 0) return;
  if (auto* shrunk = static_cast<char*>(std::realloc(data_, size_)); shrunk != nullptr) {
    data_ = shrunk;
    capacity_ = size_;
  }
}

}  // namespace serifane
