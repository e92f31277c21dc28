#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace serifane {

// Bytes appended one after the other, kept with malloc and realloc: a large buffer grows and
// shrinks by remapping its pages rather than by copying them into a second one, so that building
// thousands of items never holds their texts twice.
class TextStorage final {
 public:
  TextStorage() = default;
  TextStorage(const TextStorage&) = delete;
  TextStorage& operator=(const TextStorage&) = delete;
  ~TextStorage() { std::free(data_); }

  void reserve(std::size_t capacity);
  void append(std::string_view text);
  void push_back(char c) {
    if (size_ == capacity_) reserve(capacity_ * 2 + 64);
    data_[size_++] = c;
  }
  // Drops the bytes from `size` on.
  void truncate(std::size_t size) { size_ = size < size_ ? size : size_; }
  // Gives back the room beyond the size. Afterwards the bytes stay where they are.
  void shrinkToFit();

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace serifane
