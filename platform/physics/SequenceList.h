#pragma once
// The physics world's colliders, bodies or joints in creation order. A removal leaves a
// hole, found by a search on the sequence without shifting what follows; holes are closed
// up by Tidy, which the world calls before it walks the list. Tearing down thousands of
// components so stays linear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::physics_detail {

template <class T>
class SequenceList {
 public:
  // Walks and indexes see no holes only after Tidy.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  T* operator[](size_t i) const { return items_[i]; }

  bool Contains(const T* item) const {
    const size_t i = Find(item->Sequence());
    return i < items_.size() && items_[i] == item;
  }
  void Insert(T* item) {
    Tidy();
    const auto at = std::upper_bound(sequences_.begin(), sequences_.end(), item->Sequence());
    items_.insert(items_.begin() + (at - sequences_.begin()), item);
    sequences_.insert(at, item->Sequence());
  }
  void Erase(const T* item) {
    const size_t i = Find(item->Sequence());
    if (i < items_.size() && items_[i] == item) {
      items_[i] = nullptr;
      ++holes_;
      return;
    }
    // Not where its sequence says (never expected): a plain scan.
    for (size_t k = 0; k < items_.size(); ++k)
      if (items_[k] == item) {
        items_[k] = nullptr;
        ++holes_;
      }
  }
  void Tidy() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i]) {
        items_[out] = items_[i];
        sequences_[out] = sequences_[i];
        ++out;
      }
    items_.resize(out);
    sequences_.resize(out);
    holes_ = 0;
  }

 private:
  size_t Find(uint64_t sequence) const {
    // Several entries can share a sequence only if components did; take the first.
    return static_cast<size_t>(std::lower_bound(sequences_.begin(), sequences_.end(), sequence) -
                               sequences_.begin());
  }

  std::vector<T*> items_;
  std::vector<uint64_t> sequences_;
  size_t holes_ = 0;
};

}  // namespace platform::physics_detail
