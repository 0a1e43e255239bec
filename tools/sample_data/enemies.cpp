// Sample enemy waves: a move file for every stage and difficulty (and the extra stage's two), laid
// out from the wave table below, and the ten enemy sheets at the tile grids the manager cuts.
//
// Each stage has two stretches of waves: from frame 150 (after the stage title) to just before the
// mid-boss, and from just after it to just before the stage boss. The stage timer stands still on
// the boss frames and the dialogue frames next to them, and an enemy due on a held frame would come
// back every frame, so no row is placed near them.
#include <cstdio>
#include <string>
#include <vector>

#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

// One kind of wave. Enemies alternate between move_a and its mirror move_b: enemy 2j stands at
// (x0 + dx j, y0 + dy j), enemy 2j+1 at the mirrored x. The shot pattern of a wave is not the kind's
// own: the waves of a difficulty's six stages take the 58 patterns in turn, so that a run through
// them shows every pattern.
struct Wave {
  const wchar_t* name;
  int count, spacing;
  int move_a, move_b, sprite;
  float x0, dx, y0, dy;
  int hp;
  float speed;
  int wait, shot_start, bullet_kind, bullet_colour;
  int items[6];
};

const Wave kWaves[] = {
    {L"pairs drop in and leave sideways", 6, 20, 3, 4, 0, 60, 40, -20, 0, 10, 0, 90, 30, 3, 2,
     {0, -1, -1, -1, -1, -1}},
    {L"slide-ins from both sides", 6, 25, 12, 13, 1, -30, 0, 40, 30, 20, 0, 60, 20, 10, 4,
     {2, -1, -1, -1, -1, -1}},
    {L"columns that dash down in three steps", 6, 15, 39, 39, 3, 80, 56, -20, 0, 15, 0, 30, 10, 8, 5,
     {0, 2, -1, -1, -1, -1}},
    {L"one big enemy that stays a while", 1, 0, 22, 23, 6, 192, 0, -30, 0, 200, 0, 300, 60, 15, 1,
     {1, 2, 2, 2, 3, -1}},
    {L"swing-ins from the top corners", 8, 12, 1, 2, 2, 300, 0, -20, 0, 12, 0, 0, 40, 12, 6,
     {0, -1, -1, -1, -1, -1}},
    {L"spirals into the centre", 2, 40, 59, 60, 5, 0, 0, 0, 0, 30, 0, 120, 60, 10, 3,
     {2, 2, -1, -1, -1, -1}},
    {L"dives that turn back", 4, 18, 67, 69, 7, 100, 60, -20, 0, 14, 0, 40, 20, 3, 0,
     {0, -1, -1, -1, -1, -1}},
    {L"a slow sway down the field", 2, 30, 53, 54, 4, 192, 0, -20, 0, 25, 0, 0, 40, 12, 7,
     {2, 0, -1, -1, -1, -1}},
};
constexpr int kWave_kinds = sizeof kWaves / sizeof kWaves[0];
constexpr int kWave_gap = 240;  // frames from one wave to the next

struct Stage_frames {
  int stage;
  int mid_boss, boss;
};

std::wstring Row(const Wave& w, int i, int appear, int difficulty, int shot) {
  const int j = i / 2;
  float x = w.x0 + w.dx * static_cast<float>(j);
  if (i % 2 == 1) x = 384.0f - x;
  const float y = w.y0 + w.dy * static_cast<float>(j);
  const int hp = w.hp * (4 + difficulty) / 4;
  wchar_t text[256];
  std::swprintf(text, 256, L"%d,%d,%d,%g,%g,%d,%g,%d,0,%d,%d,%d,%d,0,%d,%d,%d,%d,%d,%d", appear,
                i % 2 == 0 ? w.move_a : w.move_b, w.sprite, static_cast<double>(x), static_cast<double>(y), hp,
                static_cast<double>(w.speed), w.wait, shot, w.shot_start, w.bullet_kind, w.bullet_colour,
                w.items[0], w.items[1], w.items[2], w.items[3], w.items[4], w.items[5]);
  return text;
}

constexpr int kShot_patterns = 58;

// The lines of one move file: two header lines, a comment before each wave, "@" at the end. The
// waves take the shot patterns from `next_pattern` on, which is left at the next one.
std::vector<std::wstring> Move_file(const Stage_frames& s, int difficulty, const std::wstring& title,
                                    int& next_pattern) {
  std::vector<std::wstring> lines = {
      L"appear,move,sprite,x,y,hp,speed,wait,invuln,shot,shot_start,b_kind,b_color,param,item0,item1,item2,"
      L"item3,item4,item5",
      title};
  const int stretches[2][2] = {{150, s.mid_boss - 50}, {s.mid_boss + 10, s.boss - 50}};
  int n = 0;
  for (const auto& stretch : stretches) {
    for (int start = stretch[0];; start += kWave_gap, ++n) {
      const Wave& w = kWaves[(s.stage * 3 + n) % kWave_kinds];
      const int count = w.count + (w.count > 1 ? difficulty : 0);
      if (start + (count - 1) * w.spacing > stretch[1]) break;
      const int shot = next_pattern;
      next_pattern = (next_pattern + 1) % kShot_patterns;
      lines.push_back(L"/ wave " + std::to_wstring(n + 1) + L": " + w.name + L", shot pattern " +
                      std::to_wstring(shot));
      for (int i = 0; i < count; ++i) lines.push_back(Row(w, i, start + i * w.spacing, difficulty, shot));
    }
  }
  lines.push_back(L"@");
  return lines;
}

bool Write_move_files(const std::string& root) {
  // Stages 1-6: the mid-boss and stage-boss frames.
  const Stage_frames kStages[] = {{1, 2000, 4400}, {2, 3000, 5400}, {3, 3100, 6000},
                                  {4, 5000, 8000}, {5, 4250, 6800}, {6, 2400, 3300}};
  bool ok = true;
  for (int d = 0; d < 4; ++d) {
    int next_pattern = 0;
    for (const Stage_frames& s : kStages) {
      const std::wstring title = L"sample stage " + std::to_wstring(s.stage) + L", difficulty " + std::to_wstring(d);
      const std::string path =
          root + "/dat/move_dat/e_move_" + std::to_string(s.stage) + "_" + std::to_string(d) + ".csv";
      ok &= sample_data::WriteUtf16Lines(path, Move_file(s, d, title, next_pattern));
    }
  }
  // The extra stage: its bosses come earlier for characters 1 and 2.
  int next_pattern = 0;
  ok &= sample_data::WriteUtf16Lines(root + "/dat/move_dat/e_move_7_4_0.csv",
                                     Move_file({7, 5100, 8100}, 4, L"sample extra stage, character 0", next_pattern));
  ok &= sample_data::WriteUtf16Lines(
      root + "/dat/move_dat/e_move_7_4_1.csv",
      Move_file({7, 4400, 6200}, 4, L"sample extra stage, characters 1 and 2", next_pattern));
  return ok;
}

// The tile grid of each sheet.
struct Sheet {
  int across, down, w, h;
};
const Sheet kSheets[10] = {{4, 3, 50, 44}, {4, 3, 47, 40}, {4, 3, 47, 40}, {9, 1, 41, 40}, {4, 1, 46, 48},
                           {8, 1, 46, 53}, {4, 3, 65, 50}, {4, 3, 50, 44}, {4, 3, 47, 40}, {4, 3, 47, 40}};
const int kBody[10][3] = {{220, 80, 80},  {80, 160, 230}, {90, 200, 110}, {230, 180, 60}, {180, 90, 220},
                          {240, 120, 40}, {200, 60, 160}, {60, 200, 200}, {160, 160, 240}, {230, 230, 230}};

// One enemy per tile: wings that beat with the animation column, a body and an eye that looks the
// way the row faces (rows 0, 1 and 2: left, front, right).
void Draw_enemy(Picture& p, int x0, int y0, const Sheet& s, int column, int row, const int rgb[3]) {
  const float cx = x0 + s.w / 2.0f, cy = y0 + s.h / 2.0f;
  const float wing = s.w * (0.30f + 0.05f * static_cast<float>(column % 4));
  p.FillCircle(cx - wing * 0.6f, cy, s.h * 0.22f, Rgba(rgb[0] / 2, rgb[1] / 2, rgb[2] / 2, 200));
  p.FillCircle(cx + wing * 0.6f, cy, s.h * 0.22f, Rgba(rgb[0] / 2, rgb[1] / 2, rgb[2] / 2, 200));
  p.FillCircle(cx, cy, s.h * 0.30f, Rgba(rgb[0], rgb[1], rgb[2]));
  p.FillCircle(cx + (row - 1) * s.w * 0.12f, cy - s.h * 0.05f, s.h * 0.09f, Rgba(255, 255, 255));
}

bool Write_enemy_sheets(const std::string& root) {
  bool ok = true;
  for (int n = 0; n < 10; ++n) {
    const Sheet& s = kSheets[n];
    Picture picture(s.across * s.w, s.down * s.h);
    for (int row = 0; row < s.down; ++row)
      for (int column = 0; column < s.across; ++column)
        Draw_enemy(picture, column * s.w, row * s.h, s, column, s.down == 3 ? row : 1, kBody[n]);
    char name[32];
    std::snprintf(name, sizeof name, "/dat/img/enemy/e_%02d.png", n);
    ok &= sample_data::WritePng(root + name, picture);
  }
  return ok;
}

bool Write_enemies(const std::string& root) { return Write_move_files(root) && Write_enemy_sheets(root); }

const bool registered = sample_data::RegisterStep("enemies", Write_enemies);

}  // namespace
