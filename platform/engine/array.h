#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/missing_reference.h"

namespace ds {

// A scene-set array. Indexing past its end is a missing reference: it stops the
// current callback instead of reading out of bounds.
template <class T>
class Array {
 public:
  Array() = default;
  Array(std::initializer_list<T> items) : items_(items) {}

  T& operator[](std::size_t i) { return items_[Checked(i)]; }
  const T& operator[](std::size_t i) const { return items_[Checked(i)]; }
  // Signed indexes come straight from store values; a negative one is missing too.
  T& operator[](int i) { return (*this)[ToIndex(i)]; }
  const T& operator[](int i) const { return (*this)[ToIndex(i)]; }

  std::size_t size() const { return items_.size(); }
  int Length() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  void push_back(T item) { items_.push_back(std::move(item)); }
  void clear() { items_.clear(); }
  void resize(std::size_t n) { items_.resize(n); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

  void SetLabel(std::string_view label) { label_ = label; }
  std::string_view Label() const { return label_; }

 private:
  std::size_t ToIndex(int i) const {
    if (i < 0) Throw(std::to_string(i));
    return static_cast<std::size_t>(i);
  }
  std::size_t Checked(std::size_t i) const {
    if (i >= items_.size()) Throw(std::to_string(i));
    return i;
  }
  [[noreturn]] void Throw(const std::string& index) const {
    ThrowMissing("'" + std::string(label_) + "[" + index + "]' is out of range (" +
                 std::to_string(items_.size()) + " entries)");
  }

  std::vector<T> items_;
  std::string_view label_ = "array";
};

}  // namespace ds
