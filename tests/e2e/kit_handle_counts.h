#pragma once
// The kit's handle accounting at one moment: live images, masks, fonts, sounds, open files and
// models, and every double release so far. Two moments with nothing loaded or released between
// them in the game's own terms (the title menu before and after a run) must be equal.
#include <ostream>
#include <tuple>

#include "platform/drawing_3d.h"
#include "platform/drawing_images.h"
#include "platform/file_handles.h"
#include "platform/sound_internal.h"
#include "platform/text_internal.h"

struct Kit_handle_counts {
  int images = 0, masks = 0, fonts = 0, sounds = 0, files = 0, models = 0;
  int double_releases = 0;

  static Kit_handle_counts Now() {
    Kit_handle_counts c;
    c.images = ImageTable().Live();
    c.masks = MaskTable().Live();
    c.fonts = LiveFontHandles();
    c.sounds = LiveSoundHandles();
    c.files = OpenFileHandles();
    c.models = LiveModelCount();
    c.double_releases = ImageTable().DoubleReleases() + MaskTable().DoubleReleases() + FontDoubleReleases() +
                        SoundDoubleReleases() + ModelDoubleReleases();
    return c;
  }
  auto Tied() const { return std::tie(images, masks, fonts, sounds, files, models, double_releases); }
  bool operator==(const Kit_handle_counts& o) const { return Tied() == o.Tied(); }
};

inline std::ostream& operator<<(std::ostream& out, const Kit_handle_counts& c) {
  return out << "images " << c.images << ", masks " << c.masks << ", fonts " << c.fonts << ", sounds " << c.sounds
             << ", files " << c.files << ", models " << c.models << ", double releases " << c.double_releases;
}
