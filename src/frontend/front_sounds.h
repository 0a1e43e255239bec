#pragma once
// The front-end scenes' three effects, always at full volume.
#include "shell/sound_control.h"

inline void Play_move_sound() { Sound_control::Get_instance().Play_se(Se_id::Cursor_00, 255); }
inline void Play_decide_sound() { Sound_control::Get_instance().Play_se(Se_id::Cursor_01, 255); }
inline void Play_cancel_sound() { Sound_control::Get_instance().Play_se(Se_id::Cursor_03, 255); }
