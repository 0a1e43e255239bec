// The enemy manager: loading through the file layer, one enemy's frame (script, motion, leaving,
// pattern, clocks), activation, death, hit circles and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "enemy_fixture.h"
#include "platform/drawing.h"
#include "platform/drawing_test_files.h"

namespace {

// A row: appear, move, sprite, x, y, hp, speed, wait, invulnerable, shot, shot_start, bullet kind,
// colour, parameter, six items.
std::wstring Row(int appear, int move, float x, float y, int shot, int shot_start) {
  // Each row has 20 cells; the fixed ones are sprite 0, hp 10, speed 0, wait 20, not invulnerable,
  // bullet kind 3, colour 2, parameter 0, and the items 0 followed by five -1s.
  wchar_t text[200];
  // %g writes whole coordinates such as 96 or -20 with no fraction, and the CRLF ending stays
  // inside the last cell as "-1\r", which the loader still reads.
  swprintf(text, 200, L"%d,%d,0,%g,%g,10,0,20,0,%d,%d,3,2,0,0,-1,-1,-1,-1,-1\r\n", appear, move,
           static_cast<double>(x), static_cast<double>(y), shot, shot_start);
  return text;
}

// move_func[99] is No_op and the row speed is 0, so such an enemy stays where the test puts it.
constexpr int kStill = 99;  // a move slot that does not steer
constexpr int kProbe = Probe_enemy_main::kProbe_slot;

// Counts emitters that exist and are live; each bool adds 0 or 1, so a death that spawns one
// explosion raises the count by exactly one.
int Live_emitters() {
  int n = 0;
  for (const auto& e : Effect_main::Get_instance().emitters) n += e && e->live;
  return n;
}

TEST_F(EnemyTest, LoadsTheStageFileThroughTheFileLayer) {
  // Two rows and the end mark; the second enemy's owner is its row index, 1.
  auto m = Manager(Row(100, 3, 96, -20, -1, 0) + Row(100, 4, 288, -20, 1, 30) + L"@\r\n");
  ASSERT_EQ(m->enemy.size(), 2u);
  EXPECT_EQ(m->enemy[1]->pos.x, 288.0f);
  EXPECT_EQ(m->enemy[1]->owner, 1);
  EXPECT_EQ(m->frame, 0);
  // An empty debug log shows that the loader had nothing to report about a well-formed file.
  EXPECT_TRUE(headless::DebugLines().empty());
}

TEST_F(EnemyTest, MissingFileLeavesTheStageEmpty) {
  // No file was written for stage 3, difficulty 1, so the constructor logs a read error and keeps
  // no rows, and a second load fails the same way.
  Enemy_main m(&area_, 3, 1, 0);
  EXPECT_TRUE(m.enemy.empty());
  EXPECT_TRUE(Debug_line_has(L"read error"));
  EXPECT_FALSE(m.Load_move_file(3, 1, 0));
}

TEST_F(EnemyTest, FileWithoutEndMarkAndAnOddByteKeepsItsRows) {
  std::vector<uint8_t> bytes = Move_file_bytes(Row(10, 3, 1, 2, -1, 0) + Row(20, 3, 1, 2, -1, 0));
  // 0x41 makes the byte count odd, so half a UTF-16 unit trails the two complete rows; both rows
  // still load, but the load returns false and logs the missing end mark.
  bytes.push_back(0x41);
  dir_.Write(Move_file_path(2, 0, 0), bytes);
  Enemy_main m(&area_, 2, 0, 0);
  EXPECT_EQ(m.enemy.size(), 2u);
  EXPECT_FALSE(m.Load_move_file(2, 0, 0));
  EXPECT_TRUE(Debug_line_has(L"without \"@\""));
}

// A file at the bound loads; two bytes more (one more unit after the "@") and nothing of it is read.
TEST_F(EnemyTest, MoveFilePastItsBoundIsRefusedWithALineNamingIt) {
  // The padding spaces come after "@", so they never reach a row and only the size matters; the
  // logged 1048578 is the bound plus 2, so the bound is 1048576 bytes.
  for (const int64_t extra : {int64_t{0}, int64_t{2}}) {
    SCOPED_TRACE(extra);
    std::vector<uint8_t> bytes = Move_file_bytes(Row(10, 3, 1, 2, -1, 0) + L"@\r\n");
    bytes.resize(static_cast<size_t>(kMove_file_max_bytes + extra), ' ');
    dir_.Write(Move_file_path(2, 0, 0), bytes);
    // Cleared on each pass so each check sees only the lines of its own load.
    headless::ClearDebugLines();
    Enemy_main m(&area_, 2, 0, 0);
    EXPECT_EQ(m.enemy.size(), extra == 0 ? 1u : 0u);
    EXPECT_EQ(Debug_line_has(L"Enemy_main : dat/move_dat/e_move_2_0.csv is 1048578 bytes"), extra != 0);
  }
}

TEST_F(EnemyTest, DifficultyOutsideTheTablesIsTakenAsTheNearest) {
  // Difficulty 9 becomes 6 and -5 becomes 0, so any int picks an existing table.
  Enemy_main high(&area_, 1, 9, 0);
  Enemy_main low(&area_, 1, -5, 0);
  EXPECT_EQ(high.difficulty, 6);
  EXPECT_EQ(low.difficulty, 0);
}

TEST_F(EnemyTest, PatternRunsFromShotStartAndCountsItsOwnClock) {
  // Enemy 0 fires the probe from shot frame 30, enemy 1 has no pattern (-1), and enemy 2 uses slot
  // 60 from frame 0; all are made Active by hand, so Activate_due is skipped.
  auto m = Manager(Row(0, kStill, 100, 100, kProbe, 30) + Row(0, kStill, 100, 100, -1, 0) +
                   Row(0, kStill, 100, 100, 60, 0) + L"@");
  for (auto& e : m->enemy) e->state = Enemy_state::Active;
  for (int n = 0; n < 30; ++n) m->Update();
  EXPECT_TRUE(m->calls.empty());
  EXPECT_EQ(m->enemy[0]->shot_frame, 0);
  // The 31st Update is frame 30: the probe sees frame 30 and shot_frame 0, so both clocks are read
  // before they advance, and then each goes up by one.
  m->Update();
  ASSERT_EQ(m->calls.size(), 1u);
  EXPECT_EQ(m->calls[0].frame, 30);
  EXPECT_EQ(m->calls[0].shot_frame, 0);
  EXPECT_EQ(m->enemy[0]->shot_frame, 1);
  EXPECT_EQ(m->enemy[0]->frame, 31);
  EXPECT_EQ(m->enemy[1]->shot_frame, 0);   // never shoots
  EXPECT_EQ(m->enemy[2]->shot_frame, 31);  // an empty pattern slot still counts
}

TEST_F(EnemyTest, ScriptMovesTheEnemyInTheFrameItWrites) {
  // E_move_11 sets vy 6 on its first call; the file speed runs along heading 0.
  auto m = Manager(L"0,11,0,100,100,10,0.5,0,0,-1,0,3,2,0,0,-1,-1,-1,-1,-1\r\n@");
  m->enemy[0]->state = Enemy_state::Active;
  // Both writes land in one Update, so the script runs before the motion step: x becomes 100 + 0.5
  // and y becomes 100 + 6.
  m->Update();
  EXPECT_EQ(m->enemy[0]->pos.x, 100.5f);
  EXPECT_EQ(m->enemy[0]->pos.y, 106.0f);
}

TEST_F(EnemyTest, LeavesBeyondOneHundredAndFiftyPixelsAndStillFiresThatFrame) {
  const struct {
    float x, y;
    bool stays;
  } cases[] = {{-150.0f, 100.0f, true},  {-151.0f, 100.0f, false}, {534.0f, 100.0f, true},
               {534.01f, 100.0f, false}, {100.0f, -150.0f, true},  {100.0f, -150.5f, false},
               {100.0f, 598.0f, true},   {100.0f, 598.5f, false}};
  // The limits are strict: -150 on the left or top stays, and 534 on the right and 598 at the
  // bottom stay, while any amount past them leaves; that is 150 beyond a 384 by 448 field.
  for (const auto& c : cases) {
    auto m = Manager(Row(0, kStill, 0, 0, kProbe, 0) + L"@");
    Enemy_record& e = *m->enemy[0];
    e.state = Enemy_state::Active;
    e.pos = {c.x, c.y};
    m->Update();
    EXPECT_EQ(e.state, c.stays ? Enemy_state::Active : Enemy_state::Gone) << c.x << "," << c.y;
    // The probe still runs once in the frame the enemy leaves and records the state after the
    // leave check, so a leaving enemy fires while already Gone; its frame still advances to 1.
    ASSERT_EQ(m->calls.size(), 1u);
    EXPECT_EQ(m->calls[0].state, e.state);
    EXPECT_EQ(e.frame, 1);
  }
  // NaN is outside.
  auto m = Manager(Row(0, kStill, 0, 0, -1, 0) + L"@");
  m->enemy[0]->state = Enemy_state::Active;
  // NaN fails every comparison; this case pins that such a position counts as outside, so the
  // enemy leaves at once.
  m->enemy[0]->pos.x = std::numeric_limits<float>::quiet_NaN();
  m->Update();
  EXPECT_EQ(m->enemy[0]->state, Enemy_state::Gone);
}

TEST_F(EnemyTest, LeavingIsTestedAgainstTheShakenField) {
  // x -150 stays on the unshaken field in the test above; the only change here is that both edges
  // move 2 to the left, and the enemy leaves.
  auto m = Manager(Row(0, kStill, -150, 100, -1, 0) + L"@");
  m->enemy[0]->state = Enemy_state::Active;
  area_.x1 -= 2.0f;  // the screen shake moves the field, the leave area stays
  area_.x2 -= 2.0f;
  m->Update();
  EXPECT_EQ(m->enemy[0]->state, Enemy_state::Gone);
}

TEST_F(EnemyTest, ActivationOnTheAppearFrameWhateverTheState) {
  auto m = Manager(Row(5, kStill, 100, 100, -1, 0) + Row(5, kStill, 150, 100, -1, 0) + Row(6, kStill, 1, 1, -1, 0) +
                   L"@");
  // m->frame stands in for the stage clock, and the three calls follow the order of one stage
  // frame, with activation last.
  for (int f = 0; f <= 5; ++f) {
    m->frame = f;
    m->Update();
    m->Update_bullets();
    m->Activate_due();
  }
  // At f 5 both rows with appear frame 5 become Active, while the row for frame 6 still waits.
  EXPECT_EQ(m->enemy[0]->state, Enemy_state::Active);
  EXPECT_EQ(m->enemy[1]->state, Enemy_state::Active);
  EXPECT_EQ(m->enemy[2]->state, Enemy_state::Wait);
  EXPECT_EQ(m->enemy[0]->frame, 0);  // its first Update comes in the next frame
  // A held stage frame brings a destroyed enemy back every frame.
  m->enemy[0]->hp = 0;
  m->Check_death(0);
  EXPECT_EQ(m->enemy[0]->state, Enemy_state::Gone);
  // m->frame is still 5, so Activate_due matches the appear frame again and revives the Gone
  // enemy.
  m->Update();
  m->Activate_due();
  EXPECT_EQ(m->enemy[0]->state, Enemy_state::Active);
}

TEST_F(EnemyTest, DeathComesOnceWithItsSoundAndExplosion) {
  auto m = Manager(Row(0, kStill, 100, 120, -1, 0) + L"@");
  Enemy_record& e = *m->enemy[0];
  e.state = Enemy_state::Active;
  m->Check_death(0);  // hp left: nothing
  EXPECT_EQ(e.state, Enemy_state::Active);
  EXPECT_FALSE(Sound_requested(Se_id::Enemy_death));
  e.hp = 0;
  // With hp 0 the enemy goes to Gone, with one death sound request and one explosion emitter.
  m->Check_death(0);
  EXPECT_EQ(e.state, Enemy_state::Gone);
  EXPECT_TRUE(Sound_requested(Se_id::Enemy_death));
  EXPECT_EQ(Live_emitters(), 1);
  // The request flag is cleared by hand so that any second request would show.
  Sound_control::Get_instance().se[static_cast<int>(Se_id::Enemy_death)].request = 0;
  m->Check_death(0);  // already gone
  EXPECT_FALSE(Sound_requested(Se_id::Enemy_death));
  // Still one emitter, so the repeated call spawns nothing.
  EXPECT_EQ(Live_emitters(), 1);
}

TEST_F(EnemyTest, HitCircleIsACopyOfThePositionWithTheRadius) {
  auto m = Manager(Row(0, kStill, 30, 40, -1, 0) + L"@");
  // The circle is returned by value, so moving the enemy afterwards leaves it at the loaded 30,
  // 40.
  const Hit_circle c = m->Out_enemy_Hit(0);
  m->enemy[0]->pos.x = 99.0f;
  EXPECT_EQ(c.centre.x, 30.0f);
  EXPECT_EQ(c.centre.y, 40.0f);
  EXPECT_EQ(c.radius, 5.0f);
}

TEST_F(EnemyTest, DrawCellsBySprite) {
  // The scales are 1.15f and 0.9f widened to double, so they compare exactly, where a double
  // literal 1.15 would not; of these cases only sprite 5 turns with the angle.
  const struct {
    int sprite, f, facing, cell;
    double scale;
    bool turns;
  } cases[] = {{0, 35, 2, 11, 1.1499999761581421, false}, {3, 44, 1, 8, 1.0, false},
               {4, 39, 2, 3, 1.0, false},                  {5, 70, 1, 1, 1.0, true},
               {6, 59, 1, 7, 0.89999997615814209, false},  {9, 0, 0, 0, 1.1499999761581421, false}};
  for (const auto& c : cases) {
    const Enemy_cell got = Enemy_draw_cell(c.sprite, c.f, c.facing);
    EXPECT_EQ(got.cell, c.cell) << c.sprite;
    EXPECT_EQ(got.scale, c.scale) << c.sprite;
    EXPECT_EQ(got.turns, c.turns) << c.sprite;
  }
}

TEST_F(EnemyTest, DrawsActiveEnemiesInFileOrderClippedToTheField) {
  auto m = Manager(L"0,99,5,10,20,10,0,0,0,-1,0,3,2,0,0,-1,-1,-1,-1,-1\r\n"
                   L"0,99,0,30,40,10,0,0,0,-1,0,3,2,0,0,-1,-1,-1,-1,-1\r\n"
                   L"0,99,12,30,40,10,0,0,0,-1,0,3,2,0,0,-1,-1,-1,-1,-1\r\n"
                   L"0,99,0,50,60,10,0,0,0,-1,0,3,2,0,0,-1,-1,-1,-1,-1\r\n@");
  // Handles of 100 × sprite + cell + 1 tell sprite and cell apart: 502 is sprite 5, cell 1, and 5
  // is sprite 0, cell 4.
  for (int s = 0; s < 10; ++s)
    for (int c = 0; c < 12; ++c) m->sprite[s][c] = 100 * s + c + 1;
  for (int k = 0; k < 3; ++k) m->enemy[k]->state = Enemy_state::Active;
  m->enemy[0]->angle = 0.5;
  m->enemy[0]->frame = 70;
  headless::ClearDrawCalls();
  m->Draw();
  const auto draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 2u);  // sprite 12 does not exist; the fourth enemy is waiting
  EXPECT_EQ(draws[0].handle, 502);
  // Position 10, 20 draws at 42, 36, so the field sits 32, 16 into the screen, and the clip bottom
  // of 464 is 16 + 448.
  EXPECT_EQ(draws[0].args[0], 42.0);
  EXPECT_EQ(draws[0].args[1], 36.0);
  EXPECT_EQ(draws[0].args[3], 0.5);
  EXPECT_EQ(draws[1].handle, 5);  // sprite 0, facing 1, frame 0
  // Sprite 0 draws at scale 1.15f, as in the cell table.
  EXPECT_EQ(draws[1].args[2], static_cast<double>(1.15f));
  EXPECT_EQ(draws[0].clip[0], 32);
  EXPECT_EQ(draws[0].clip[3], 464);
  // After Draw the current clip reaches 640 again, so the field clip does not outlive the call.
  EXPECT_EQ(CurrentDrawState().clip[2], 640);
}

TEST_F(EnemyTest, SpriteSheetsAreCutByTheirGridsAndReleasedWithTheManager) {
  // A sheet 369 pixels wide gives cells 41 wide, nine across, so cell 8 of sprite 3 is the last
  // column.
  dir_.Write("dat/img/enemy/e_03.png", EncodePng(369, 40, std::vector<uint8_t>(369 * 40 * 4, 255)));
  int handle = -1;
  {
    Enemy_main m(&area_, 1, 0, 0);
    handle = m.sprite[3][8];
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 41);
    EXPECT_EQ(h, 40);
    EXPECT_LE(m.sprite[0][0], 0);  // a missing sheet
  }
  int w = 0, h = 0;
  // Once the manager is destroyed, the handle no longer names an image, because its destructor
  // released the cut sprites.
  EXPECT_EQ(GetImageSize(handle, &w, &h), -1);
}

TEST_F(EnemyTest, BulletsRunAndMoveEveryFrame) {
  auto m = Manager(Row(0, kStill, 100, 100, -1, 0) + L"@");
  // The bullet starts at the enemy with kind 3 and colour 2 from its row, owner 0 and full blend.
  const int i = m->Set_at_enemy(0);
  Bullet_obj& b = m->bullet.Bullet(i);
  EXPECT_EQ(b.pos.x, 100.0f);
  EXPECT_EQ(b.kind, 3);
  EXPECT_EQ(b.color, 2);
  EXPECT_EQ(b.owner, 0);
  EXPECT_EQ(b.blend, 1.0f);
  b.behaviour = 250;  // no such behaviour: nothing runs, the bullet still moves
  b.speed = 2.0f;
  // The step goes along +x: speed 2 takes x from 100 to 102 in one frame.
  m->Update_bullets();
  EXPECT_EQ(m->bullet.Bullet(i).pos.x, 102.0f);
}

TEST_F(EnemyTest, AimsWithSinglePrecisionArcTangent) {
  auto m = Manager(Row(0, kStill, 100, 100, -1, 0) + L"@");
  Vec2 player{250.0f, 400.0f};
  m->player_pos = &player;
  // The enemy does not move, so the offsets to the player are 150 across and 300 down.
  m->Update();
  const double aim = m->Aim_enemy(0);
  // The widened atan2f result differs from the double one, which pins the aim to single precision.
  EXPECT_EQ(aim, static_cast<double>(atan2f(300.0f, 150.0f)));
  EXPECT_NE(aim, std::atan2(300.0, 150.0));
  const int i = m->Set_at_enemy(0);
  // A bullet set at the enemy aims the same way, and Flash_at pushes an effect, so the top index
  // becomes 0 or more.
  EXPECT_EQ(m->Aim_bullet(i), aim);
  m->Flash_at(i);
  EXPECT_GE(Effect_main::Get_instance().effect_top, 0);
}

}  // namespace
