// The eight background scripts draw nothing yet.
#include "backgrounds/back_3d.h"

void Back_3d::Draw_stage0() {}
void Back_3d::Draw_stage1() {}
void Back_3d::Draw_stage2() {}
void Back_3d::Draw_stage3() {}
void Back_3d::Draw_stage4() {}
void Back_3d::Draw_stage5() {}
void Back_3d::Draw_stage6() {}
void Back_3d::Draw_stage7() {}
