#pragma once
// Integer handles for kit resources. A handle carries its kind in bits 24..27, the slot's
// generation in bits 17..23 and the slot index (plus one) below, so it is never 0 or -1, one
// generic release can tell the kinds apart, and a stale handle whose slot has been reused for
// another resource finds nothing.
#include <memory>
#include <mutex>
#include <vector>

enum class HandleKind : int { Image = 1, Sound = 2, Font = 3, File = 4, Model = 5, Mask = 6 };

constexpr int kHandleKindShift = 24;
constexpr int kHandleGenerationShift = 17;
constexpr int kHandleGenerationMask = (1 << (kHandleKindShift - kHandleGenerationShift)) - 1;
constexpr int kHandleIndexMask = (1 << kHandleGenerationShift) - 1;

inline HandleKind KindOfHandle(int handle) {
  return static_cast<HandleKind>((static_cast<unsigned>(handle) >> kHandleKindShift) & 0xF);
}
inline bool HandleIsKind(int handle, HandleKind kind) {
  return handle > 0 && KindOfHandle(handle) == kind;
}

// A table of resources of one kind. The lowest free slot is reused. Thread-safe, since the
// loader threads complete resources while the game thread draws.
template <typename T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(kind) {}

  // -1 when every slot is taken.
  int Add(std::shared_ptr<T> item) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t slot = 0;
    while (slot < items_.size() && items_[slot]) ++slot;
    if (slot + 1 > static_cast<size_t>(kHandleIndexMask)) return -1;
    if (slot == items_.size()) {
      items_.emplace_back();
      generations_.push_back(0);
    }
    items_[slot] = std::move(item);
    return (static_cast<int>(kind_) << kHandleKindShift) | (generations_[slot] << kHandleGenerationShift) |
           static_cast<int>(slot + 1);
  }
  // Null for 0, -1, a handle of another kind, or a released one.
  std::shared_ptr<T> Get(int handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t slot = SlotOf(handle);
    return slot < items_.size() ? items_[slot] : nullptr;
  }
  // The same look-up without the lock or a reference-count copy, for the hot drawing path: only on
  // the one thread that adds and releases this kind (images: the game thread), and the pointer only
  // until that thread next changes the table.
  T* Peek(int handle) const {
    const size_t slot = SlotOf(handle);
    return slot < items_.size() ? items_[slot].get() : nullptr;
  }
  // True when something was released; a second release of one handle counts as a double release.
  bool Release(int handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t slot = SlotOf(handle);
    if (slot >= items_.size() || !items_[slot]) {
      if (HandleIsKind(handle, kind_)) ++double_releases_;
      return false;
    }
    items_[slot].reset();
    generations_[slot] = (generations_[slot] + 1) & kHandleGenerationMask;
    return true;
  }
  int Live() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& item : items_) n += item ? 1 : 0;
    return n;
  }
  int DoubleReleases() const { return double_releases_; }
  // Drops every resource (shut-down).
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t slot = 0; slot < items_.size(); ++slot)
      if (items_[slot]) generations_[slot] = (generations_[slot] + 1) & kHandleGenerationMask;
    items_.assign(items_.size(), nullptr);
  }

 private:
  // The slot a live handle names; out of range for any other handle.
  size_t SlotOf(int handle) const {
    constexpr size_t kNone = static_cast<size_t>(-1);
    if (!HandleIsKind(handle, kind_) || (handle & kHandleIndexMask) == 0) return kNone;
    const size_t slot = static_cast<size_t>((handle & kHandleIndexMask) - 1);
    if (slot >= items_.size()) return kNone;
    return ((handle >> kHandleGenerationShift) & kHandleGenerationMask) == generations_[slot] ? slot : kNone;
  }
  HandleKind kind_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<T>> items_;
  std::vector<int> generations_;
  int double_releases_ = 0;
};
