// The background script of the extra stage draws nothing yet.
#include "backgrounds/back_3d.h"

void Back_3d::Draw_stage7() {}
