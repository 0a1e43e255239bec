// The phase machine: a boss comes in on its appear frame, counts down, attacks until its hit points
// or its time run out, and goes on to the next phase, leaves, or ends in the finale. Spell cards
// start with a cut-in, a black flash, the aura and their banner, and pay a bonus at their end.
#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "shell/sound_control.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/game_state.h"
#include "stage/item_main.h"

namespace {

constexpr int kCountdown_plain = 150;
constexpr int kCountdown_card = 220;        // an entry in a dialogue or on a card, a card after a plain phase
constexpr int kCountdown_card_card = 320;   // a card after a card: its start comes at 220
// The leave move starts at frame 100 and takes 100 steps, so the body turns absent at frame 200,
// just as the move ends.
constexpr int kLeave_move_frame = 100;
constexpr int kLeave_gone_frame = 200;
constexpr int kFinale_frames = 150;

void Request_se(Se_id id) { Sound_control::Get_instance().Play_se(id, 255); }

// A card's start flashes the screen black.
void Flash_black() { FLASH_SCREEN::Get_instance().Set_color(MakeColorValue(0, 0, 0)); }

}  // namespace

void Boss_main::Appear_check() {
  bool due = false;
  // Any of the stage row's three appear frames matching the stage clock brings the body in.
  for (int k = 0; k < 3; ++k) due = due || appear_frame[stage][k] == stage_frame;
  if (!due) return;
  const int card = phase_card[stage][boss.phase];
  const bool talking = game_state == GAME_state::Talk;
  // cards_met is raised before the banner opens, so the banner index counts this card.
  if (card > 0 && !talking) {
    Request_se(Se_id::Spell_0);
    Effect_main::Get_instance().Enter(Effect_kind::Spell_cutin, 0.0f, 0.0f, stage, card, 0);
    Flash_black();
    Phase_begin(kCountdown_card);
    Pos_reset();
    Move_home();
    Aura_start();
    cards_met += 1;
    Spell_name_start(cards_met);
  } else {
    // A card that comes in during a dialogue starts when the dialogue ends.
    Phase_begin(talking ? kCountdown_card : kCountdown_plain);
    Pos_reset();
    Move_home();
  }
  // When more than one column matches, the last one wins.
  for (int k = 0; k < 3; ++k)
    if (appear_frame[stage][k] == stage_frame) boss.appearance = k;
}

// Hit points and time come from the phase tables at boss.phase, so the caller must set the new
// phase first.
void Boss_main::Phase_begin(int countdown) {
  boss.presence = Boss_presence::Present;
  boss.frame = 0;
  boss.attack_frame = 0;
  boss.countdown = countdown;
  boss.time_left = phase_time[stage][boss.phase];
  boss.hp_max = phase_hp[stage][boss.phase];
  boss.hp = boss.hp_max;
  boss.phase_state = Phase_state::Countdown;
  boss.hit_r = 25.0f;
  for (double& v : boss.attack_work.value) v = 0.0;
  // This overrides the Present set above, so the phase is ended by time only.
  if (stage == Stage_no::Extra && (boss.phase == 18 || boss.phase == 19)) boss.presence = Boss_presence::Survival;
}

void Boss_main::Phase_next(int countdown) {
  boss.phase += 1;
  // This runs after the increment, so the home point is that of the new phase.
  Move_home();
  Phase_begin(countdown);
  boss2.presence = Boss_presence::Absent;
}

void Boss_main::Card_end() {
  // Spell_name_end closes banner cards_met, which is the one the latest card start opened.
  // Bonus_calc reads time_left and failed, so this must run before Phase_next reloads the time.
  Spell_name_end(cards_met);
  Bonus_calc();
  Aura_end();
}

void Boss_main::Phase_update() {
  const int p = boss.phase;
  const int* cards = phase_card[stage];
  switch (boss.phase_state) {
    case Phase_state::Countdown:
      if (game_state != GAME_state::Talk) {
        // The countdown holds still during a dialogue. On the frame the dialogue ends, a card
        // phase gets its start.
        boss.countdown -= 1;
        if (cards[p] > 0 && game_state_prev == GAME_state::Talk) Spell_start();
      }
      // The row's first phase has no card before it.
      if (p > 0 && cards[p - 1] > 0 && cards[p] > 0 && boss.countdown == kCountdown_card) Spell_start();
      if (boss.countdown == 0) {
        failed = 0;
        boss.phase_state = Phase_state::Attack;
      }
      break;

    case Phase_state::Attack: {
      // The pattern runs before the checks, so it also runs on the frame the phase ends.
      Attack_run();
      // With time_left at 1, the attack goes on this frame and lowers it to 0; the phase then ends
      // as a time-out on the next frame.
      if (boss.hp > 0 && boss.time_left > 0) {
        boss.time_left -= 1;
        break;
      }
      // A kill on the frame the time runs out is a time-out.
      if (boss.time_left <= 0 && boss.presence != Boss_presence::Survival) failed = 1;
      Request_se(Se_id::Bullet_del);
      const int* last = leave_phase[stage];
      // leave_phase lists three phases of the stage row that end the body's fight. After one of
      // them, the stage boss goes to its finale and the mid-boss is dismissed.
      if (p != last[0] && p != last[1] && p != last[2]) {
        bullet.Cancel_all();
        rect_pool.Free_all();
        if (cards[p] > 0) Card_end();
        // The bound check keeps the lookahead inside the row.
        const bool card_next = p + 1 < kPhases && cards[p + 1] > 0;
        if (card_next) {
          Request_se(Se_id::Enemy_death);
          Item_drop();
          if (cards[p] > 0) {
            // The next card's start waits for its countdown to reach 220.
            Phase_next(kCountdown_card_card);
          } else {
            Phase_next(kCountdown_card);
            // After a plain phase, the card starts now, on the 220-frame countdown.
            Spell_start();
          }
        } else {
          Item_drop();
          Phase_next(kCountdown_plain);
        }
      } else if (boss.appearance != 0) {
        // The stage boss is beaten: its pattern runs on through the finale.
        Effect_main::Get_instance().Enter(Effect_kind::Boss_defeat, 0.0f, 0.0f, 0.0, 0.0, 0.0);
        // Bullets and the card stay up here; the Finale case clears them and closes the card after
        // its frames.
        boss.phase_state = Phase_state::Finale;
        boss.frame = 0;
      } else {
        bullet.Cancel_all();
        rect_pool.Free_all();
        if (cards[p] > 0) Card_end();
        Effect_main::Get_instance().Enter(Effect_kind::Boss_defeat, 0.0f, 0.0f, 2.0, 0.0, 0.0);
        Item_drop();
        boss.frame = 0;
        // Moving past the mid-boss's last phase lets the stage boss start at the next column.
        boss.phase += 1;
        // On these stages the body goes at once; on the others it leaves through the Leave state's
        // move.
        if (stage == Stage_no::Stage_6 || stage == Stage_no::Extra) {
          boss.presence = Boss_presence::Absent;
          boss.phase_state = Phase_state::Countdown;
          boss2.presence = Boss_presence::Absent;
        } else {
          boss.phase_state = Phase_state::Leave;
        }
      }
      break;
    }

    case Phase_state::Leave:
      // The target (width + 50, -50) lies outside the field.
      if (boss.frame == kLeave_move_frame) Move_set(&boss, width + 50.0f, -50.0f, 100);
      if (boss.frame == kLeave_gone_frame) {
        boss.presence = Boss_presence::Absent;
        boss.phase_state = Phase_state::Countdown;
        boss2.presence = Boss_presence::Absent;
      }
      break;

    case Phase_state::Finale:
      Attack_run();
      // The pattern keeps running for 150 frames before the clean-up.
      if (boss.frame < kFinale_frames) break;
      Item_drop();
      bullet.Cancel_all();
      rect_pool.Free_all();
      if (cards[p] > 0) Card_end();
      boss.phase += 1;
      // On this stage the body then leaves through the Leave state, with its clock restarted.
      if (stage == Stage_no::Stage_3) {
        boss.phase_state = Phase_state::Leave;
        boss.frame = 0;
      } else {
        boss.presence = Boss_presence::Absent;
        boss.phase_state = Phase_state::Countdown;
        boss2.presence = Boss_presence::Absent;
      }
      break;

    default:
      break;
  }
}

void Boss_main::Spell_start() {
  Request_se(Se_id::Spell_0);
  int portrait = stage;
  // The portrait defaults to the stage number, and later rules override earlier ones.
  if (stage == Stage_no::Stage_6 && boss.phase < 2) portrait = 5;
  if (stage == Stage_no::Extra && boss.phase < 3) portrait = 6;
  if (stage == Stage_no::Stage_3 && character == Player_char::Char_1) portrait = 8;
  Effect_main::Get_instance().Enter(Effect_kind::Spell_cutin, 0.0f, 0.0f, portrait, phase_card[stage][boss.phase], 0);
  Flash_black();
  Aura_start();
  cards_met += 1;
  Spell_name_start(cards_met);
}

void Boss_main::Bonus_calc() {
  bonus_show = 1;
  bonus_frame = 0;
  // Example: a bonus of 1000000 over a 3600-frame phase that ended with 1800 frames left. A tenth
  // is paid outright and nine tenths scale with the time left: 900000·0.5 + 100000 = 550000. A
  // time-out pays 100000, and a survival phase pays the full 1000000.
  const int bonus = phase_bonus[stage][boss.phase];
  int value;
  if (failed) {
    bonus_kind = 2;
    value = bonus / 10;
  } else {
    bonus_kind = 1;
    const float b = static_cast<float>(bonus);
    const float t = static_cast<float>(boss.time_left) / static_cast<float>(phase_time[stage][boss.phase]);
    value = boss.presence == Boss_presence::Survival ? static_cast<int>(b)
                                                      : static_cast<int>(b * 9.0f / 10.0f * t + b / 10.0f);
  }
  bonus_value = value;
  bonus_add = value;
}

void Boss_main::Item_drop() {
  static const int kStandard[15] = {Item_kind::Power_big, Item_kind::Power_big, Item_kind::Power,     Item_kind::Power,
                                    Item_kind::Power,     Item_kind::Power,     Item_kind::Power,     Item_kind::Point_big,
                                    Item_kind::Point_big, Item_kind::Point_big, Item_kind::Point,     Item_kind::Point,
                                    Item_kind::Point,     Item_kind::Point,     Item_kind::Point};
  static const int kBomb[1] = {Item_kind::Bomb};
  static const int kLife[1] = {Item_kind::Life};
  // A few stage and phase pairs drop a single bomb or a single life instead of the standard
  // fifteen items, 20 above the body.
  const int s = stage, p = boss.phase;
  Item_main& items = Item_main::Get_instance();
  const float x = boss.pos.x, y = boss.pos.y - 20.0f;
  if ((s == 2 && p == 0) || (s == 4 && p == 1) || (s == 5 && p == 0)) {
    items.Spawn(x, y, kBomb, 1);
  } else if ((s == 3 && p == 1) || (s == 6 && p == 1) || (s == 7 && (p == 2 || p == 12))) {
    items.Spawn(x, y, kLife, 1);
  } else {
    items.Spawn(x, y, kStandard, 15);
  }
}

void Boss_main::Move_home() {
  const int s = stage, p = boss.phase;
  const bool centre = (s == 2 && p == 2) || (s == 3 && p == 5 && character != Player_char::Char_1) ||
                      (s == 4 && p == 7) || (s == 5 && p == 4) ||
                      (s == 7 && (p == 1 || p == 14 || p == 16 || p == 18));
  // x is always the middle of the field. The listed stage and phase pairs put the body at
  // mid-height; all others put it 100 from the top.
  Move_set(&boss, width / 2.0f, centre ? height / 2.0f : 100.0f, 100);
}

// The position record lives for the whole stage (the effects point at it).
void Boss_main::Pos_reset() { boss.pos = {20.0f, -20.0f}; }
