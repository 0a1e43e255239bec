#pragma once
// The three values that describe a run, shared by every part that receives them: the difficulty,
// the player's character and the stage.

// 0 to 3 for the six stages, 4 to 6 for the extra stage.
namespace Difficulty {
enum : int { Easy = 0, Normal = 1, Hard = 2, Unreal = 3, E_ex = 4, Extra = 5, Ab_ex = 6 };
}

namespace Player_char {
enum : int { Char_0 = 0, Char_1 = 1, Char_2 = 2 };
}

// 1 to 6 the normal stages, 7 the extra stage; 0 is the boss tables' test row, which no menu sets.
namespace Stage_no {
enum : int { Test = 0, Stage_1 = 1, Stage_2, Stage_3, Stage_4, Stage_5, Stage_6, Extra = 7 };
}
