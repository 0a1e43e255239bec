#include "stage/item_main.h"

#include "platform/time_random.h"
#include "shell/stg_set.h"

void Item_main::Spawn(float x, float y, const int* kinds, int count) {
  const int passes = STG_set::Get_instance().assist_mode ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < count; ++i) {
      if (kinds[i] == -1) continue;
      drops.push_back({x, y, kinds[i]});
      RandomUpTo(10000);                   // burst speed
      if (count != 1) RandomUpTo(10000);  // burst direction
    }
  }
}
