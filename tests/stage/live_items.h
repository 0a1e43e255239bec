#pragma once
// The live item records of the item manager, in index order.
#include <vector>

#include "stage/item_main.h"

inline std::vector<Item_obj> Live_items() {
  std::vector<Item_obj> live;
  const Item_main& items = Item_main::Get_instance();
  for (int i = 0; i <= items.top; ++i)
    if (items.items[i].live) live.push_back(items.items[i]);
  return live;
}
