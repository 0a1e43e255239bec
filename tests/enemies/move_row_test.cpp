// Move-file rows made into enemies: the conversions of each column and the values that name no
// table entry.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "enemies/move_file.h"
#include "enemies/move_row.h"

namespace {

// Puts a byte-order mark and two CRLF-ended lines before the body, so the tests read the body's
// first line back as rows[0].
std::u16string Header_and(const std::u16string& body) { return u"\uFEFFappear,move,...\r\nsample\r\n" + body; }
// Twenty columns. The sixth holds 20 hit points, which Convert_row turns into the 28 checked
// below.
const std::u16string kRow2 = u"20,2,1,50.5,-20,20,1.5,60,1,-1,0,8,4,2,1,2,3,-1,-1,-1";

TEST(MoveFileRows, HitPointsAreTakenInSinglePrecision) {
  // Double arithmetic would give 62, 118 and 125 for 45, 85 and 90.
  const int32_t in[] = {1, 3, 5, 7, 10, 45, 85, 90, 0, -10, INT_MAX, INT_MIN};
  // Each expected value is the input times about 1.4, truncated. For 45, 85 and 90 that
  // single-precision product lands one above the double result. INT_MAX and INT_MIN come back
  // unchanged.
  const int32_t out[] = {1, 4, 7, 9, 14, 63, 119, 126, 0, -14, INT_MAX, INT_MIN};
  // Streaming in[i] names the input that failed.
  for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(Enemy_hp(in[i]), out[i]) << in[i];
}

TEST(MoveFileRows, ColumnsBecomeAnEnemyReadyToComeOn) {
  std::vector<std::string> findings;
  const Move_file_tokens t = Tokenize_move_file(Header_and(kRow2 + u"\r\n@"));
  // The 4 passed here is the row index, and it comes back as owner.
  const Enemy_record e = Convert_row(t.rows[0], 4, findings);
  EXPECT_TRUE(findings.empty());
  EXPECT_EQ(e.appear_frame, 20);
  EXPECT_EQ(e.move_id, 2);
  EXPECT_EQ(e.sprite(), 1);
  EXPECT_EQ(e.pos.x, 50.5f);
  EXPECT_EQ(e.pos.y, -20.0f);
  EXPECT_EQ(e.hp, 28);
  EXPECT_EQ(e.hp_max, 28);
  EXPECT_EQ(e.speed, 1.5f);
  EXPECT_EQ(e.wait, 60);
  EXPECT_TRUE(e.invulnerable());
  EXPECT_EQ(e.shot_id, -1);  // never shoots, kept as read
  EXPECT_EQ(e.bullet_kind, 8);
  EXPECT_EQ(e.bullet_color, 4);
  EXPECT_EQ(e.shot_param, 2.0f);
  EXPECT_EQ(e.item[0], 1);
  EXPECT_EQ(e.item[2], 3);
  EXPECT_EQ(e.item[3], -1);
  EXPECT_EQ(e.state, Enemy_state::Wait);
  EXPECT_EQ(e.facing, 1);
  EXPECT_EQ(e.owner, 4);
  // The hit radius is 5 whatever the row holds.
  EXPECT_EQ(e.hit_r, 5.0f);
  EXPECT_EQ(e.frame, 0);
  EXPECT_EQ(e.shot_frame, 0);
}

TEST(MoveFileRows, ValuesThatNameNoTableEntryAreNeutralisedOrReported) {
  // Each case gives the fields expected after conversion and whether a finding is logged. An
  // out-of-table value becomes kNo_op_slot in some columns and is kept as read in others.
  const struct {
    std::u16string row;
    int32_t move_id, shot_id, sprite, item0;
    bool reported;
  } cases[] = {
      {u"0,100,0,0,0,1,0,0,5,58,0,3,2,2.9,0,-1,-1,-1,-1,-1", kNo_op_slot, 58, 0, 0, true},
      {u"0,-1,0,0,0,1,0,0,0,100,0,3,2,0,-1,-1,-1,-1,-1,-1", kNo_op_slot, kNo_op_slot, 0, -1, true},
      {u"0,83,10,0,0,1,0,0,0,-5,0,3,2,0,-1,-1,-1,-1,-1,-1", 83, -5, 10, -1, true},
      {u"0,83,9,0,0,1,0,0,0,99,0,48,2,0,-1,-1,-1,-1,-1,-1", 83, 99, 9, -1, true},
      {u"0,83,9,0,0,1,0,0,0,99,0,47,12,0,-1,-1,-1,-1,-1,-1", 83, 99, 9, -1, true},
      {u"0,0,0,0,0,1,0,0,0,0,0,3,2,0,8,-1,-1,-1,-1,-1", 0, 0, 0, 8, true},
      {u"0,0,0,0,0,1,0,0,0,0,0,47,11,0,7,-1,-1,-1,-1,-1", 0, 0, 0, 7, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> findings;
    const Move_file_tokens t = Tokenize_move_file(Header_and(c.row + u"\n@"));
    const Enemy_record e = Convert_row(t.rows[0], 0, findings);
    // Narrows each char16_t to char for the failure message.
    const std::string name(c.row.begin(), c.row.end());
    EXPECT_EQ(e.move_id, c.move_id) << name;
    EXPECT_EQ(e.shot_id, c.shot_id) << name;
    EXPECT_EQ(e.sprite(), c.sprite) << name;
    EXPECT_EQ(e.item[0], c.item0) << name;
    EXPECT_EQ(e.hit_r, 5.0f) << name;
    // Only the last case, item 7 with kind 47 and colour 11, logs no finding.
    EXPECT_EQ(!findings.empty(), c.reported) << name;
  }
}

}  // namespace
