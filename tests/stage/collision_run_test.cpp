// The collision pass of a run built by the run harness: shots, lasers and bombs against enemies and
// the boss, enemy and boss bullets and lasers against the ship, grazes, the gauge attack, the erase
// circle and the items. Most cases set up one frame's contacts on a ready run and call the pass
// itself (so this frame's sound requests can be read); the timelines play whole frames.
#include <cmath>
#include <string>

#include "live_items.h"
#include "shell/circle.h"
#include "stage/effect_main.h"
#include "support/run_fixture.h"

namespace {

class CollisionRunTest : public RunTest {
 protected:
  // A ready run with no enemy waves, the ship in play (Normal) at (192, 400).
  STG_main& Start(int character = 0, Run_params params = Run_params{}) {
    params.character = character;
    STG_main& run = Ready_run(params);
    run.enemies->enemy.clear();
    Player_control& pc = *run.player;
    pc.player.state = Player_state::Normal;
    pc.player.pos = {192.0f, 400.0f};
    pc.state_timer = 0;
    Clear();
    return run;
  }
  // Nothing requested, no item and no effect left from the run's start.
  static void Clear() {
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
    Item_main& items = Item_main::Get_instance();
    Play_rect* area = items.area;
    items.Reset();
    items.area = area;
    Effect_main::Get_instance().Reset();
  }
  // Draws made since the generator was seeded with `seed`.
  static uint64_t Draws_after(int32_t seed) {
    const uint32_t next = RandomNext32();
    SeedRandom(seed);
    for (uint64_t n = 0; n < 100000; ++n)
      if (RandomNext32() == next) return n;
    return ~0ull;
  }
  static bool Requested(Se_id id) { return Sound_control::Get_instance().se[static_cast<int>(id)].request != 0; }

  // An enemy that stands still and never shoots.
  static Enemy_record& Add_enemy(STG_main& run, Vec2 at, int hp, int sprite = 2) {
    auto e = std::make_unique<Enemy_record>();
    e->state = Enemy_state::Active;
    e->pos = at;
    e->hp = e->hp_max = hp;
    e->hit_r = 10.0f;
    e->kind = sprite;
    e->move_id = -1;
    e->shot_id = -1;
    e->appear_frame = -100;
    for (int& item : e->item) item = -1;
    run.enemies->enemy.push_back(std::move(e));
    return *run.enemies->enemy.back();
  }
  // A still shot of the ship's pool (kind 0: radius 8).
  static int Add_shot(STG_main& run, Vec2 at, int power) {
    P_Bullet& shots = run.player->shots;
    const int i = shots.Set(at.x, at.y, Bullet_kind(0));
    shots.Bullet(i).speed = 0.0f;
    shots.Bullet(i).power = power;
    return i;
  }
  // A still bullet (kind 3: radius 2.5).
  static int Add_bullet(P_Bullet& pool, Vec2 at, int kind = 3) {
    const int i = pool.Set(at.x, at.y, Bullet_kind(kind));
    pool.Bullet(i).speed = 0.0f;
    return i;
  }
  // A still rectangle with its hit box the full size.
  static Rect_bullet& Add_rect(Rect_bullet_pool& pool, Vec2 at, double angle, float length, float width) {
    Rect_bullet& r = pool.Get(pool.Add());
    r.pos = at;
    r.angle = angle;
    r.length = length;
    r.width = width;
    r.hit_scale = 1.0f;
    r.speed = 0.0f;
    Build_corners(r);
    return r;
  }
  void Play_frames(int n, const std::vector<int>& keys = {}) {
    const Player_obj& p = harness_->run()->player->player;
    const int until = p.frame + n;
    for (int i = 0; i < 4 * n + 10 && p.frame < until; ++i) harness_->Pass(keys);
    ASSERT_EQ(p.frame, until);
  }
};

// The road of one shot, played: the kill scores 10 + 100, drops the six listed items, and leaves
// the death effect and its sound.
TEST_F(CollisionRunTest, AShotKillsAnEnemyAndItDropsItsSixItems) {
  STG_main& run = Start();
  Enemy_record& e = Add_enemy(run, {100.0f, 100.0f}, 30);
  for (int k = 0; k < 6; ++k) e.item[k] = k;
  Add_shot(run, {100.0f, 100.0f}, 30);
  const int score = run.player->player.score;
  Play_frames(1);
  EXPECT_EQ(e.state, Enemy_state::Gone);
  EXPECT_EQ(run.player->player.score - score, 110);
  EXPECT_EQ(run.player->shots.high_water, -1);
  const auto drops = Live_items();
  ASSERT_EQ(drops.size(), 6u);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(drops[k].kind, k);
  // The death effect is an emitter at the enemy.
  const Effect_main& fx = Effect_main::Get_instance();
  ASSERT_FALSE(fx.emitters.empty());
  EXPECT_EQ(fx.emitters[0]->x, 100.0f);
  EXPECT_EQ(fx.emitters[0]->y, 100.0f);
}

TEST_F(CollisionRunTest, ShotsAgainstEnemiesInListOrder) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  // Touching at exactly the sum of the radii (8 + 10) hits.
  Enemy_record& a = Add_enemy(run, {100.0f, 118.0f}, 50);
  Enemy_record& b = Add_enemy(run, {100.0f, 95.0f}, 50);
  Add_shot(run, {100.0f, 100.0f}, 7);
  run.Check_collision();
  EXPECT_EQ(a.hp, 43);
  EXPECT_EQ(b.hp, 50);  // the shot went on the first
  EXPECT_EQ(pc.player.score, 10);
  EXPECT_EQ(pc.shots.high_water, -1);

  // An invulnerable enemy eats the shot, takes nothing, and still hurts the ship.
  Enemy_record& wall = Add_enemy(run, pc.player.pos, 50);
  wall.no_erase = 1;
  Add_shot(run, pc.player.pos, 7);
  run.Check_collision();
  EXPECT_EQ(wall.hp, 50);
  EXPECT_EQ(pc.player.score, 10);
  EXPECT_EQ(pc.shots.high_water, -1);
  EXPECT_EQ(pc.player.state, Player_state::Hit);
  EXPECT_TRUE(Requested(Se_id::J_hit));
}

// Damage sound by sprite and weapon; the bomb's kill gives only the 100.
TEST_F(CollisionRunTest, DamageSoundsByWeaponAndSprite) {
  enum Weapon { Shot, Laser, Bomb };
  STG_main& run = Start();
  Player_control& pc = *run.player;
  for (Weapon w : {Shot, Laser, Bomb}) {
    for (int sprite : {0, 1, 2, 4}) {
      run.enemies->enemy.clear();
      Clear();
      Add_enemy(run, {100.0f, 100.0f}, 1000, sprite);
      if (w == Shot) Add_shot(run, {100.0f, 100.0f}, 5);
      if (w == Laser) Add_rect(pc.rect_pool, {100.0f, 100.0f}, -kHalf_pi, 50.0f, 10.0f).power = 5;
      pc.bomb_damage = w == Bomb;
      run.Check_collision();
      const bool expected = sprite == 4 || (w == Laser ? sprite == 1 : sprite == 0);
      EXPECT_EQ(Requested(Se_id::Damage_00), expected) << w << " sprite " << sprite;
      pc.rect_pool.Free_all();
    }
  }
  run.enemies->enemy.clear();
  Enemy_record& e = Add_enemy(run, {100.0f, 100.0f}, 1);
  pc.player.score = 0;
  pc.bomb_damage = 1;
  run.Check_collision();
  pc.bomb_damage = 0;
  EXPECT_EQ(e.state, Enemy_state::Gone);
  EXPECT_EQ(pc.player.score, 100);
}

// Lasers hit by their rotated rectangle: a point inside its bounding box but off the diagonal band
// is not hit.
TEST_F(CollisionRunTest, LasersHitOnTheirRotatedRectangle) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  Add_rect(pc.rect_pool, {200.0f, 200.0f}, kPi / 4, 200.0f, 10.0f).power = 9;
  Enemy_record& on = Add_enemy(run, {250.0f, 250.0f}, 100);
  Enemy_record& off = Add_enemy(run, {250.0f, 150.0f}, 100);
  on.hit_r = off.hit_r = 2.0f;
  run.Check_collision();
  EXPECT_EQ(on.hp, 91);
  EXPECT_EQ(off.hp, 100);
  EXPECT_EQ(pc.rect_pool.Get(0).state, 1);  // the laser stays
  run.Check_collision();
  EXPECT_EQ(on.hp, 82);

  // Character 2's shots are uncancellable: one shot hurts on every frame it overlaps.
  P_Bullet& shots = pc.shots;
  Enemy_record& e = Add_enemy(run, {300.0f, 300.0f}, 100);
  shots.Bullet(Add_shot(run, {300.0f, 300.0f}, 4)).no_erase = 1;
  for (int f = 0; f < 3; ++f) run.Check_collision();
  EXPECT_EQ(e.hp, 88);
  EXPECT_EQ(shots.high_water, 0);
}

TEST_F(CollisionRunTest, ABulletOnTheShipByTheShipsState) {
  struct Case {
    int state;
    int after;
    bool gone, star;  // cancelled into a star
  } cases[] = {{Player_state::Normal, Player_state::Hit, true, false},
               {Player_state::Invincible, Player_state::Invincible, true, false},
               {Player_state::Hit, Player_state::Hit, true, false},
               {Player_state::Bombing, Player_state::Bombing, true, true}};
  STG_main& run = Start();
  Player_control& pc = *run.player;
  P_Bullet& pool = run.enemies->bullet;
  for (const Case& c : cases) {
    Clear();
    pc.player.state = c.state;
    const int i = Add_bullet(pool, pc.player.pos);
    run.Check_collision();
    EXPECT_EQ(pc.player.state, c.after) << c.state;
    EXPECT_EQ(Requested(Se_id::J_hit), c.state == Player_state::Normal) << c.state;
    EXPECT_EQ(pool.Bullet(i).state == 0, c.gone) << c.state;
    EXPECT_EQ(Requested(Se_id::Bullet_del), c.star) << c.state;  // its star is taken at once
    EXPECT_EQ(pc.player.graze, 0) << c.state;
  }
}

// A bullet is grazed once in its life and only by a Normal ship, and a grazed one still hits. An
// enemy laser grazes on every frame; a boss laser once.
TEST_F(CollisionRunTest, GrazesCountOncePerBulletAndEveryFrameForEnemyLasers) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  const Vec2 ship = pc.player.pos;
  const float near = pc.Out_graze_Hit().radius;  // touching the graze circle, not the ship's
  P_Bullet& pool = run.enemies->bullet;
  const int i = Add_bullet(pool, {ship.x + near, ship.y});
  for (int f = 0; f < 3; ++f) run.Check_collision();
  EXPECT_EQ(pc.player.graze, 1);
  EXPECT_EQ(pc.player.flash_gauge, 150);
  pool.Bullet(i).pos = ship;
  run.Check_collision();
  EXPECT_EQ(pc.player.state, Player_state::Hit);
  EXPECT_EQ(pool.Bullet(i).state, 0);

  pc.player.state = Player_state::Invincible;
  Add_bullet(run.boss->bullet, {ship.x, ship.y + near});
  run.Check_collision();
  EXPECT_EQ(pc.player.graze, 1);  // not while invincible

  pc.player.state = Player_state::Normal;
  run.boss->bullet.Delete_force(0);
  Add_rect(run.enemies->rect_pool, {ship.x + near + 3.0f, ship.y}, kHalf_pi, 100.0f, 10.0f);
  Add_rect(run.boss->rect_pool, {ship.x - near - 3.0f, ship.y}, kHalf_pi, 100.0f, 10.0f);
  for (int f = 0; f < 3; ++f) run.Check_collision();
  EXPECT_EQ(pc.player.graze, 1 + 3 + 1);
  EXPECT_EQ(pc.player.state, Player_state::Normal);
}

// Kind 29 swallows the shots that touch it and stays.
TEST_F(CollisionRunTest, AKind29BulletAbsorbsShots) {
  STG_main& run = Start();
  const int i = Add_bullet(run.enemies->bullet, {100.0f, 100.0f}, 29);
  Add_shot(run, {100.0f, 120.0f}, 5);
  Add_shot(run, {100.0f, 300.0f}, 5);
  run.Check_collision();
  EXPECT_EQ(run.enemies->bullet.Bullet(i).state, 1);
  EXPECT_EQ(run.player->shots.Bullet(0).state, 0);
  EXPECT_EQ(run.player->shots.Bullet(1).state, 1);
}

// Inside the erase circle a bullet is cancelled into a star; an uncancellable one stays but is
// spared the ship for that frame. Lasers are not touched.
TEST_F(CollisionRunTest, TheEraseCircleCancelsAndShieldsTheShip) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  const Vec2 ship = pc.player.pos;
  run.erase->Start(ship.x, ship.y);
  for (int f = 0; f < 10; ++f) run.erase->Update();  // radius 65
  P_Bullet& pool = run.enemies->bullet;
  const int inside = Add_bullet(pool, {ship.x + 60.0f, ship.y});
  const int outside = Add_bullet(pool, {ship.x + 80.0f, ship.y});
  const int stays = Add_bullet(pool, ship);
  pool.Bullet(stays).no_erase = 1;
  const int boss_bullet = Add_bullet(run.boss->bullet, {ship.x, ship.y - 50.0f});
  Add_rect(run.enemies->rect_pool, {ship.x + 30.0f, ship.y}, 0.0, 10.0f, 4.0f);
  run.Check_collision();
  EXPECT_EQ(pool.Bullet(inside).state, 0);
  EXPECT_EQ(pool.Bullet(outside).state, 1);
  EXPECT_EQ(pool.Bullet(stays).state, 1);
  EXPECT_EQ(run.boss->bullet.Bullet(boss_bullet).state, 0);
  EXPECT_EQ(run.enemies->rect_pool.Get(0).state, 1);
  EXPECT_EQ(pc.player.state, Player_state::Normal);
  EXPECT_EQ(Live_items().size(), 2u);
  for (const Item_obj& it : Live_items()) EXPECT_EQ(it.kind, Item_kind::Star);
  // Without the circle the same bullet hits.
  run.erase->active = 0;
  run.Check_collision();
  EXPECT_EQ(pc.player.state, Player_state::Hit);
}

// The gauge attack cancels what its circle (character 0) or bands (character 1) touch. A bullet
// where the two bands cross is cancelled once: one star, one draw. Boss bullets meet the ship
// before the attack: one that hits the ship is gone and leaves no star.
TEST_F(CollisionRunTest, TheGaugeAttackCancelsOnceAndAfterTheShipForBossBullets) {
  for (int character : {0, 1}) {
    STG_main& run = Start(character);
    Player_control& pc = *run.player;
    pc.player.flash_on = 1;
    pc.player.flash_timer = 5;
    pc.player.flash_origin = {100.0f, 100.0f};
    const int crossing = Add_bullet(run.enemies->bullet, {100.0f, 100.0f});
    const int far = Add_bullet(run.enemies->bullet, {300.0f, 300.0f});
    SeedRandom(5);
    run.Check_collision();
    const uint64_t draws = Draws_after(5);
    EXPECT_EQ(run.enemies->bullet.Bullet(crossing).state, 0) << character;
    EXPECT_EQ(run.enemies->bullet.Bullet(far).state, 1) << character;
    EXPECT_EQ(Live_items().size(), 1u) << character;
    // The draws of exactly one cancel.
    Clear();
    P_Bullet scratch(1, run.area.get());
    Add_bullet(scratch, {100.0f, 100.0f});
    SeedRandom(5);
    scratch.Cancel(0);
    EXPECT_EQ(draws, Draws_after(5)) << character;

    Clear();
    const int on_ship = Add_bullet(run.boss->bullet, pc.player.pos);
    pc.player.flash_origin = pc.player.pos;
    run.Check_collision();
    EXPECT_EQ(run.boss->bullet.Bullet(on_ship).state, 0) << character;
    EXPECT_EQ(pc.player.state, Player_state::Hit) << character;
    EXPECT_TRUE(Live_items().empty()) << character;  // no star from a bullet already gone
  }
}

// Boss 1 only while it attacks; on the extra stage's harder levels negative-mode weapons and the
// bomb leave it untouched.
TEST_F(CollisionRunTest, TheBossTakesDamageOnlyWhileItAttacks) {
  struct Case {
    const char* what;
    int phase_state;
    bool extra;
    int difficulty;
    bool shot_hurts, laser_hurts, bomb_hurts;
  } cases[] = {
      {"attack", Phase_state::Attack, false, 1, true, true, true},
      {"countdown", Phase_state::Countdown, false, 1, false, false, false},
      {"leave", Phase_state::Leave, false, 1, false, false, false},
      {"extra d5", Phase_state::Attack, true, 5, false, false, false},
      {"extra d4", Phase_state::Attack, true, 4, true, true, true},
  };
  for (const Case& c : cases) {
    Run_params params;
    params.stage = c.extra ? 7 : 1;
    params.extra = c.extra;
    params.difficulty = c.difficulty;
    STG_main& run = Start(0, params);
    Player_control& pc = *run.player;
    Boss_obj& b = run.boss->boss;
    b.presence = Boss_presence::Present;
    b.phase_state = c.phase_state;
    b.pos = pc.player.pos;  // on the ship
    b.hit_r = 20.0f;
    b.hp = b.hp_max = 10000;
    const int s = Add_shot(run, b.pos, 7);
    pc.shots.Bullet(s).mode = -1;
    run.Check_collision();
    EXPECT_EQ(b.hp, c.shot_hurts ? 9993 : 10000) << c.what;
    EXPECT_EQ(pc.player.state, c.phase_state == Phase_state::Attack ? Player_state::Hit : Player_state::Normal) << c.what;
    EXPECT_EQ(pc.shots.Bullet(s).state, c.phase_state == Phase_state::Attack ? 0 : 1) << c.what;
    pc.shots.Delete_force(s);
    b.hp = 10000;
    Add_rect(pc.rect_pool, b.pos, -kHalf_pi, 40.0f, 10.0f).mode = -1;
    pc.rect_pool.Get(0).power = 11;
    run.Check_collision();
    EXPECT_EQ(b.hp, c.laser_hurts ? 9989 : 10000) << c.what;
    pc.rect_pool.Free_all();
    b.hp = 10000;
    pc.bomb_damage = 1;
    run.Check_collision();
    pc.bomb_damage = 0;
    EXPECT_EQ(b.hp, c.bomb_hurts ? 10000 - pc.Out_bomb_damage() : 10000) << c.what;
  }
}

// Items: a focused ship draws in what lies within 90 of its centre; a Star keeps its own homing and
// is taken at age 150 wherever it is; contact takes an item with its effect.
TEST_F(CollisionRunTest, ItemsAreAttractedAndTaken) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  Item_main& items = Item_main::Get_instance();
  const int point[1] = {Item_kind::Point}, star[1] = {Item_kind::Star};
  const Vec2 ship = pc.player.pos;
  items.Spawn(ship.x + 79.0f, ship.y, point, 1);
  items.Spawn(ship.x + 91.0f, ship.y, point, 1);
  items.Spawn(ship.x + 50.0f, ship.y, star, 1);
  items.Spawn(ship.x, ship.y - 300.0f, star, 1);
  items.items[3].age = 150;
  pc.focused = 1;
  run.Check_collision();
  EXPECT_EQ(items.items[0].homing, 1);
  EXPECT_EQ(items.items[1].homing, 0);
  EXPECT_EQ(items.items[2].homing, 0);
  EXPECT_FALSE(items.items[3].live);  // the old star, far away
  EXPECT_EQ(pc.star_value, 5);
  pc.focused = 0;
  items.items[0].homing = 1;
  items.items[0].x = ship.x + 20.0f;  // out of reach but still homing: unfocused keeps it
  run.Check_collision();
  EXPECT_EQ(items.items[0].homing, 1);
  items.items[0].x = ship.x;
  run.Check_collision();
  EXPECT_FALSE(items.items[0].live);
  EXPECT_EQ(pc.player.point_count, 1);
  EXPECT_EQ(items.top, 2);
}

// Played frames: an item dropped near a focused ship homes in from age 30 and is taken; a ship
// above y 100 collects every item; a bullet cancelled by the bomb leaves a star that is taken.
TEST_F(CollisionRunTest, ItemsFallHomeAndAreCollectedOverPlayedFrames) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  Item_main& items = Item_main::Get_instance();
  const int power[1] = {Item_kind::Power};
  items.Spawn(pc.player.pos.x + 40.0f, pc.player.pos.y - 100.0f, power, 1);
  const int before = pc.player.power;
  int taken_at = -1;
  for (int f = 1; f <= 120 && taken_at < 0; ++f) {
    Play_frames(1, {kKeyLShift});
    if (!items.items[0].live) taken_at = f;
  }
  EXPECT_GT(taken_at, 30);
  EXPECT_EQ(pc.player.power, before + 2);

  // The ship high up: everything comes at 8 px a frame, however far.
  pc.player.state = Player_state::Invincible;
  pc.state_timer = 1000;
  pc.player.pos = {192.0f, 90.0f};
  items.Spawn(20.0f, 400.0f, power, 1);
  Play_frames(1);
  EXPECT_EQ(items.items[0].homing, 2);
  for (int f = 0; f < 120 && items.items[0].live; ++f) Play_frames(1);
  EXPECT_FALSE(items.items[0].live);
  EXPECT_EQ(pc.player.power, before + 4);

  // The bomb cancels a bullet into a star, which flies to the ship.
  const int score = pc.player.score;
  pc.player.state = Player_state::Normal;
  pc.player.pos = {192.0f, 400.0f};
  Add_bullet(run.enemies->bullet, {100.0f, 200.0f});
  Play_frames(1, {kKeyLShift, kKeyX});
  ASSERT_EQ(pc.player.state, Player_state::Bombing);
  EXPECT_EQ(run.enemies->bullet.high_water, -1);
  ASSERT_EQ(Live_items().size(), 1u);
  EXPECT_EQ(Live_items()[0].kind, Item_kind::Star);
  for (int f = 0; f < 160 && items.top >= 0; ++f) Play_frames(1);
  EXPECT_EQ(items.top, -1);
  EXPECT_EQ(pc.player.score - score, 100);  // 50 frames without a star made it 100...
  EXPECT_EQ(pc.star_value, 105);            // ...and the next is worth 5 more
}

// The collection line at y 100: a ship strictly above it collects every live item on each played
// frame, one on it or below collects none; a collected item keeps flying at 8 px a frame to the
// ship after the ship drops back below the line.
TEST_F(CollisionRunTest, ItemsAreCollectedOnlyWhileTheShipIsAboveY100AndStayCollected) {
  struct Case {
    float ship_y;
    bool collected;
  };
  const Case cases[] = {{99.0f, true}, {100.0f, false}, {101.0f, false}};
  const int kinds[3] = {Item_kind::Power, Item_kind::Point, Item_kind::Bomb};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ship_y);
    STG_main& run = Start();
    Player_control& pc = *run.player;
    pc.player.state = Player_state::Invincible;
    pc.state_timer = 1000;
    pc.player.pos = {192.0f, c.ship_y};
    Item_main& items = Item_main::Get_instance();
    items.Spawn(40.0f, 300.0f, kinds, 3);
    items.Spawn(340.0f, 200.0f, kinds, 1);
    for (int f = 0; f < 3; ++f) {
      Play_frames(1);
      ASSERT_EQ(pc.player.pos.y, c.ship_y) << "the ship stands still";
      ASSERT_EQ(Live_items().size(), 4u);
      for (const Item_obj& item : Live_items()) EXPECT_EQ(item.homing, c.collected ? 2 : 0) << "frame " << f;
    }
  }

  // Collected at 99; the ship then drops to 101 and the item still comes, 8 px straight along x.
  STG_main& run = Start();
  Player_control& pc = *run.player;
  pc.player.state = Player_state::Invincible;
  pc.state_timer = 1000;
  pc.player.pos = {192.0f, 99.0f};
  Item_main& items = Item_main::Get_instance();
  items.Spawn(20.0f, 101.0f, kinds, 1);
  Play_frames(1);
  ASSERT_EQ(items.items[0].homing, 2);
  pc.player.pos = {192.0f, 101.0f};
  items.items[0].age = 30;  // past the burst: only the homing moves it
  items.items[0].x = 20.0f;
  items.items[0].y = 101.0f;
  for (int f = 1; f <= 5; ++f) {
    Play_frames(1);
    EXPECT_EQ(items.items[0].homing, 2) << f;
    EXPECT_EQ(items.items[0].x, 20.0f + 8.0f * f) << f;
    EXPECT_EQ(items.items[0].y, 101.0f) << f;
  }
}

// Each bomb over its played timeline: damage per frame to an enemy that survives it, bullets
// cancelled while bombing, and the ship protected throughout.
TEST_F(CollisionRunTest, EachBombOverItsPlayedTimeline) {
  struct Case {
    int character;
    int frames;     // bombing updates
    int hurt;       // frames on which the enemy lost hit points
  } cases[] = {{0, 351, 150}, {1, 221, -1}, {2, 51, 50}};
  for (const Case& c : cases) {
    STG_main& run = Start(c.character);
    Player_control& pc = *run.player;
    pc.player.power = 500;
    Enemy_record& e = Add_enemy(run, {192.0f, 300.0f}, 1000000);
    const int lives = pc.player.lives;
    Play_frames(1, {kKeyLShift, kKeyX});
    ASSERT_EQ(pc.player.state, Player_state::Bombing) << c.character;
    int hurt = 0, frames = 1, last = e.hp;
    std::vector<int> losses;
    while (pc.player.state == Player_state::Bombing && frames < 400) {
      if (frames % 40 == 0) Add_bullet(run.enemies->bullet, pc.player.pos);
      Play_frames(1);
      ++frames;
      if (e.hp < last) ++hurt, losses.push_back(last - e.hp);
      last = e.hp;
      ASSERT_EQ(pc.player.protect, 1);
      ASSERT_EQ(pc.player.lives, lives) << c.character;
    }
    EXPECT_EQ(frames, c.frames + 1) << c.character;  // the start frame, then the timeline
    EXPECT_EQ(run.enemies->bullet.high_water, -1) << c.character;
    if (c.hurt >= 0) {
      EXPECT_EQ(hurt, c.hurt) << c.character;
      for (int loss : losses) EXPECT_EQ(loss, pc.Out_bomb_damage()) << c.character;
    } else {
      EXPECT_GT(hurt, 0) << "the volley reaches the enemy";
    }
  }
}

// The circle grows on play frames from where the life went: radius by play frame (the loss frame
// is 1), active for 61 frames, then still.
TEST_F(CollisionRunTest, TheEraseCircleGrowsOverPlayedFrames) {
  STG_main& run = Start();
  Player_control& pc = *run.player;
  pc.player.bombs = 0;
  Add_bullet(run.enemies->bullet, pc.player.pos);
  Play_frames(1);
  ASSERT_EQ(pc.player.state, Player_state::Hit);
  Play_frames(20);
  ASSERT_FALSE(run.erase->active);
  Play_frames(1);
  const Vec2 lost = pc.player.pos;
  const std::vector<std::pair<int, float>> radii = {{1, 6.5f}, {10, 65.0f}, {40, 110.0f}, {60, 130.0f}, {61, 130.0f}};
  int frame = 1;
  for (const auto& [at, radius] : radii) {
    Play_frames(at - frame, {kKeyLeft});
    frame = at;
    ASSERT_TRUE(run.erase->active) << at;
    EXPECT_FLOAT_EQ(run.erase->circle.radius, radius) << at;
    EXPECT_EQ(run.erase->circle.centre.x, lost.x);  // it does not follow the ship
  }
  EXPECT_EQ(run.erase->frame, 61);
  Play_frames(1);
  EXPECT_FALSE(run.erase->active);
  EXPECT_EQ(run.erase->frame, 1);
}

}  // namespace
