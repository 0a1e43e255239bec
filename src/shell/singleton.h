#pragma once
// Every manager of the game is one instance, built by its first user and destroyed at process exit
// in the reverse order of first use. A manager's destructor frees only its own memory: the kit is
// already shut down when it runs.
template <class T>
class Singleton {
 public:
  static T& Get_instance() {
    // Built in place on first use; its destructor is registered with the runtime's exit handlers.
    static T instance;
    return instance;
  }

  // The instance when something has built it, else null: a reset that must not change which
  // manager is built first (constructors may draw random numbers) skips the ones not built yet,
  // which are still as their constructors left them.
  static T* If_built() { return built_ ? &Get_instance() : nullptr; }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() { built_ = true; }
  ~Singleton() { built_ = false; }

 private:
  static inline bool built_ = false;
};
