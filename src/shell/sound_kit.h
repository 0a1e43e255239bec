#pragma once
// The kit's sound operations as Sound_control calls them, behind one small interface so that the
// music and effect logic can be checked against a recording double.
#include <string>

class Sound_kit {
 public:
  virtual ~Sound_kit() = default;
  virtual int Load(const std::string& path, int buffers, int unused);
  virtual int Play(int handle, int play_type, int from_start);
  virtual int Stop(int handle);
  virtual int Is_playing(int handle);
  virtual int Set_volume(int volume, int handle);
  virtual int Set_loop_start(int loop_ms, int handle);
  virtual int Release(int handle);

  // The one that forwards to the kit.
  static Sound_kit& Real();
};
