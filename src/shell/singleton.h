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

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  ~Singleton() = default;
};
