#pragma once
// The bullet graphics: one handle per bullet kind and colour, cut from the sheets under
// dat/img/bullet/ by the boot scene. 0 where a kind has no picture in that colour.
#include <string>

#include "shell/singleton.h"

constexpr int kBullet_kinds = 48;
constexpr int kBullet_colours = 12;

// One sheet of the table: its cells fill colours first_colour.. of the kind, left to right, then down.
struct Bullet_sheet {
  int kind;
  const char* name;  // under dat/img/bullet/, without ".png"
  int cells, across, down, w, h;
  int first_colour;
};
// The sheets in the order they load: kinds 45, 46, 47, then 0..43 (kind 44 has none).
inline constexpr Bullet_sheet kBullet_sheets[] = {
    {45, "a_00", 4, 4, 1, 27, 46, 0},      {45, "a_01", 4, 4, 1, 27, 46, 4},     {45, "a_02", 4, 4, 1, 27, 46, 8},
    {46, "c_00", 4, 1, 4, 100, 29, 0},     {47, "mima_b", 4, 4, 1, 44, 48, 8},
    {0, "b000", 1, 1, 1, 20, 15, 0},       {1, "b001", 1, 1, 1, 20, 21, 0},      {2, "b002", 1, 1, 1, 20, 22, 0},
    {3, "b003", 8, 8, 1, 22, 22, 0},       {4, "b004", 1, 1, 1, 10, 26, 0},      {5, "b005", 1, 1, 1, 14, 24, 0},
    {6, "b006", 1, 1, 1, 43, 43, 0},       {7, "b007", 3, 3, 1, 23, 23, 0},      {8, "b008", 8, 8, 1, 20, 24, 0},
    {9, "b009", 1, 1, 1, 30, 30, 0},       {10, "b010", 8, 8, 1, 50, 50, 0},     {11, "b011", 1, 1, 1, 54, 54, 0},
    {12, "b012", 8, 8, 1, 30, 40, 0},      {13, "b013", 8, 8, 1, 37, 26, 0},     {14, "b014", 1, 1, 1, 35, 35, 0},
    {15, "b015", 8, 8, 1, 12, 28, 0},      {16, "b016", 8, 8, 1, 15, 380, 0},    {17, "b017", 8, 8, 1, 17, 18, 0},
    {18, "b018", 8, 8, 1, 15, 100, 0},     {19, "b019", 8, 8, 1, 80, 80, 0},     {20, "b020", 8, 8, 1, 16, 28, 0},
    {21, "b021", 8, 8, 1, 20, 20, 0},      {22, "b022", 1, 1, 1, 30, 80, 0},     {23, "b023", 8, 8, 1, 12, 340, 0},
    {24, "b024", 1, 1, 1, 23, 70, 0},      {25, "b025", 1, 1, 1, 8, 50, 0},      {26, "b026", 1, 1, 1, 128, 128, 0},
    {27, "b027", 2, 2, 1, 12, 90, 0},      {28, "b028", 12, 4, 3, 70, 74, 0},    {29, "b029", 8, 8, 1, 163, 160, 0},
    {30, "b030", 1, 1, 1, 151, 522, 0},    {31, "b031", 1, 1, 1, 182, 110, 0},   {32, "b032", 1, 1, 1, 410, 76, 0},
    {33, "b033", 8, 8, 1, 20, 20, 0},      {34, "b034", 1, 1, 1, 12, 340, 0},    {35, "b035", 1, 1, 1, 50, 50, 0},
    {36, "b036", 1, 1, 1, 12, 340, 0},     {37, "b037", 1, 1, 1, 50, 50, 0},     {38, "b038", 1, 1, 1, 236, 640, 0},
    {39, "b039", 1, 1, 1, 20, 100, 0},     {40, "b040", 1, 1, 1, 12, 200, 0},    {41, "b041", 1, 1, 1, 10, 200, 0},
    {42, "b042", 1, 1, 1, 256, 256, 0},    {43, "b043", 1, 1, 1, 29, 39, 0},
};

constexpr bool Bullet_sheets_fit() {
  for (const Bullet_sheet& s : kBullet_sheets)
    if (s.kind < 0 || s.kind >= 48 || s.cells != s.across * s.down || s.first_colour + s.cells > 12) return false;
  return true;
}
static_assert(Bullet_sheets_fit(), "every sheet's cells fit the colours of its kind");

class Load_Main : public Singleton<Load_Main> {
  friend class Singleton<Load_Main>;
  friend class Load_Main_test;

 public:
  using Strip_loader = int (*)(const std::string& path, int count, int across, int down, int w, int h,
                               int* handles, int unused);

  int graph[kBullet_kinds][kBullet_colours] = {};

  void Load_bullet_graph();
  // The handle cell of a bullet kind and colour for the effects; null for kinds 45 and up.
  int* Get_graph(int kind, int colour);

  // How sheets are cut into handles (the kit's LoadImageStrip).
  Strip_loader loader;

 private:
  Load_Main();
};
