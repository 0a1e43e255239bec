/*
 * Cuts every bullet sheet in the table into handles through the replaceable loader, and hands out
 * single handle cells.
 */
#include "shell/load_main.h"

#include "platform/drawing.h"

Load_Main::Load_Main() : loader(&LoadImageStrip) {}

void Load_Main::Load_bullet_graph() {
  for (const Bullet_sheet& sheet : kBullet_sheets) {
    // A sheet's cells fill consecutive colours of its kind's row, starting at first_colour.
    loader(std::string("dat/img/bullet/") + sheet.name + ".png", sheet.cells, sheet.across, sheet.down, sheet.w,
           sheet.h, &graph[sheet.kind][sheet.first_colour], 0);
  }
}

int* Load_Main::Get_graph(int kind, int colour) {
  if (kind < 0 || kind >= 45 || colour < 0 || colour >= kBullet_colours) return nullptr;
  return &graph[kind][colour];
}
