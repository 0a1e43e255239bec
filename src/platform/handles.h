#pragma once
// Integer handles for kit resources. A handle carries its kind in bits 24..27 and a slot index
// (plus one) below, so it is never 0 or -1 and one generic release can tell the kinds apart.
#include <memory>
#include <mutex>
#include <vector>

enum class HandleKind : int { Image = 1, Sound = 2, Font = 3, File = 4, Model = 5, Mask = 6 };

constexpr int kHandleKindShift = 24;
constexpr int kHandleIndexMask = (1 << kHandleKindShift) - 1;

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

  int Add(std::shared_ptr<T> item) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t slot = 0;
    while (slot < items_.size() && items_[slot]) ++slot;
    if (slot == items_.size()) items_.emplace_back();
    items_[slot] = std::move(item);
    return (static_cast<int>(kind_) << kHandleKindShift) | static_cast<int>(slot + 1);
  }
  // Null for 0, -1, a handle of another kind, or a released one.
  std::shared_ptr<T> Get(int handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t slot = SlotOf(handle);
    return slot < items_.size() ? items_[slot] : nullptr;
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
    items_.clear();
  }
  template <typename F>
  void ForEach(F&& f) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& item : items_)
      if (item) f(*item);
  }

 private:
  size_t SlotOf(int handle) const {
    if (!HandleIsKind(handle, kind_)) return static_cast<size_t>(-1);
    return static_cast<size_t>((handle & kHandleIndexMask) - 1);
  }
  HandleKind kind_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<T>> items_;
  int double_releases_ = 0;
};
