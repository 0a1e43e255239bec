/*
 * Keeps handle names for the whole process in a mutex-guarded set and builds a part's name from
 * its source and rectangle.
 */
#include "platform/handle_names.h"

#include <mutex>
#include <unordered_set>

std::string_view KeepHandleName(const std::string& name) {
  // A node-based set: a kept name never moves.
  static std::mutex mutex;
  static std::unordered_set<std::string> names;
  std::lock_guard<std::mutex> lock(mutex);
  // A name already kept returns its stored copy.
  return *names.insert(name).first;
}

std::string PartName(std::string_view source, int x, int y, int w, int h) {
  return std::string(source) + " [" + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
         std::to_string(h) + "]";
}
