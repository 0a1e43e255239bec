// The background scripts of stages 6 and 7 draw nothing yet.
#include "backgrounds/back_3d.h"

void Back_3d::Draw_stage6() {}
void Back_3d::Draw_stage7() {}
