// Sample data of the score board (its picture and labels, the two digit strips, the difficulty and
// assist badges, the gauge label) and of the pause and game-over menus (their texts).
#include <string>
#include <vector>

#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

// Eleven cells of w x h: the digits 0..9 and an empty last cell.
Picture Digit_strip(int w, int h) {
  Picture strip(11 * w, h);
  for (int d = 0; d < 10; ++d) sample_data::Draw_segment_digit(strip, d * w + 2, 1, w - 4, h - 2, d, Rgba(255, 255, 255));
  return strip;
}

// The board: a dark panel right of the field and a frame around it; the field itself is clear.
Picture Board_picture(int r, int g, int b) {
  Picture board(640, 480);
  board.Fill(Rgba(r, g, b));
  for (int y = 0; y < 480; y += 4) board.FillRect(0, y, 640, 1, Rgba(r + 12, g + 12, b + 12));
  board.FillRect(32, 16, 384, 448, Rgba(0, 0, 0, 0));
  board.FillRect(30, 14, 388, 2, Rgba(220, 220, 220));
  board.FillRect(30, 464, 388, 2, Rgba(220, 220, 220));
  board.FillRect(30, 14, 2, 452, Rgba(220, 220, 220));
  board.FillRect(416, 14, 2, 452, Rgba(220, 220, 220));
  return board;
}

// The labels beside the values, as coloured tabs: high score, score, lives, bombs, point items,
// point count, graze, power.
Picture Board_text() {
  Picture text(640, 480);
  const int rows[8] = {38, 73, 96, 125, 168, 197, 224, 258};
  const uint32_t colours[8] = {Rgba(255, 220, 120), Rgba(255, 255, 255), Rgba(240, 110, 90), Rgba(120, 190, 240),
                               Rgba(120, 160, 255), Rgba(160, 200, 255), Rgba(200, 200, 200), Rgba(255, 160, 80)};
  for (int i = 0; i < 8; ++i) {
    text.FillRect(428, rows[i], 52, 16, colours[i]);
    text.FillRect(430, rows[i] + 2, 48, 12, Rgba(0, 0, 0, 160));
    text.FillRect(432, rows[i] + 6, 8 + 4 * i, 4, colours[i]);
  }
  return text;
}

bool Write_board(const std::string& root) {
  bool ok = true;
  ok &= sample_data::WritePng(root + "/dat/img/etc/num_01.png", Digit_strip(15, 19));
  ok &= sample_data::WritePng(root + "/dat/img/etc/num_02.png", Digit_strip(18, 23));
  ok &= sample_data::WritePng(root + "/dat/img/board/game_board_1.png", Board_picture(40, 30, 70));
  ok &= sample_data::WritePng(root + "/dat/img/board/game_board_2.png", Board_picture(70, 30, 40));
  ok &= sample_data::WritePng(root + "/dat/img/board/game_board_3.png", Board_picture(30, 60, 45));
  ok &= sample_data::WritePng(root + "/text_img/game/board_text.png", Board_text());
  // Difficulty badges: one more pip per level, the extra levels in gold.
  for (int d = 0; d < 7; ++d) {
    Picture badge(160, 40);
    badge.Fill(d < 4 ? Rgba(40 + 50 * d, 160 - 30 * d, 200 - 40 * d) : Rgba(210, 170, 60));
    badge.FillRect(3, 3, 154, 34, Rgba(0, 0, 0, 120));
    for (int k = 0; k <= d % 4; ++k) badge.FillCircle(24.0f + 28 * k, 20.0f, 9.0f, Rgba(255, 255, 255));
    ok &= sample_data::WritePng(sample_data::Path(root, "dat/img/etc/img_diff_%02d.png", d), badge);
  }
  // The gauge label (drawn turned a quarter) and the assist badge.
  Picture label(120, 16);
  label.Fill(Rgba(0, 0, 120, 200));
  for (int k = 0; k < 6; ++k) label.FillRect(8 + 18 * k, 4, 12, 8, Rgba(140, 180, 255));
  ok &= sample_data::WritePng(root + "/dat/img/etc/gauge_00.png", label);
  Picture assist(120, 40);
  assist.Fill(Rgba(90, 200, 120));
  assist.RingCircle(20, 20, 14, 3, Rgba(255, 255, 255));
  ok &= sample_data::WritePng(root + "/dat/img/op/level_02.png", assist);
  return ok;
}

bool Write_texts(const std::string& root, const char* name, const std::vector<std::vector<std::wstring>>& files) {
  bool ok = true;
  for (size_t f = 0; f < files.size(); ++f) {
    ok &= sample_data::WriteUtf16Lines(sample_data::Path(root, "text_dat/game/%s_%02zu.txt", name, f), files[f]);
  }
  return ok;
}

bool Write_board_and_menus(const std::string& root) {
  bool ok = Write_board(root);
  // The pause menu (items 0..3) and the confirmations of restart, title and quit, the yes and no
  // choices last; lines after those are read but not shown.
  ok &= Write_texts(root, "stop_text",
                    {{L"ゲームを再開する", L"最初からやり直す", L"タイトルに戻る", L"ゲームを終了する", L"", L""},
                     {L"最初からやり直します", L"よろしいですか？", L"はい", L"いいえ", L"", L""},
                     {L"タイトルに戻ります", L"よろしいですか？", L"（リプレイは保存されます）", L"はい", L"いいえ", L""},
                     {L"ゲームを終了します", L"よろしいですか？", L"はい", L"いいえ", L"", L""}});
  // Game over: the continue question (its lines carry the continues left), the extra, practice and
  // no-credit messages, the give-up confirmation, and an unused block.
  ok &= Write_texts(root, "gameover_text",
                    {{L"満身創痍", L"", L"コンティニューしますか？", L"残りクレジット %d", L"", L"コンティニューする",
                      L"あきらめる"},
                     {L"満身創痍", L"", L"エクストラステージでは", L"コンティニューできません", L"",
                      L"ショットキーで終了", L""},
                     {L"練習終了", L"", L"プラクティスでは", L"コンティニューできません", L"",
                      L"ショットキーで終了", L""},
                     {L"満身創痍", L"", L"クレジットがもうありません", L"", L"", L"ショットキーで終了", L""},
                     {L"本当にあきらめますか？", L"コンティニューした場合", L"リプレイは保存できません", L"はい",
                      L"いいえ", L"", L""},
                     {L"", L"", L"", L"", L"", L"", L""}});
  return ok;
}

[[maybe_unused]] const bool registered = sample_data::RegisterStep("board_and_menus", Write_board_and_menus);
}  // namespace
