#include "stage/item_main.h"

#include <algorithm>

#include "platform/drawing.h"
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

void Item_main::Update() {
  for (Drop& d : drops) d.y += 1.5f;
  drops.erase(std::remove_if(drops.begin(), drops.end(), [](const Drop& d) { return d.y > 470.0f; }), drops.end());
}

void Item_main::Draw() {
  if (!play_rect) return;
  for (const Drop& d : drops) {
    const int x = static_cast<int>(play_rect->x1 + d.x), y = static_cast<int>(play_rect->y1 + d.y);
    const int colour = d.kind == Item_kind::Point ? MakeColorValue(90, 140, 255) : MakeColorValue(255, 90, 90);
    DrawRectangle(x - 5, y - 5, x + 5, y + 5, colour, 1);
  }
}
