// A run without the aids is the 1995 game to the byte: random key scripts, the aids' keys among them,
// show the same frames, closing screen and board records as the game did before the aids existed. The
// digests below were taken from that game (PlainRunDigest.h tells what they cover), as it stands since a
// press anywhere in a hidden cell's square, its grid lines included, selects the cell.
#include <gtest/gtest.h>

#include "app/PlainRunDigest.h"

using namespace crossnumber;

namespace {

struct RecordedRun {
  uint64_t seed;
  uint64_t digest;
};

constexpr int scriptLength = 80;
constexpr RecordedRun recordedRuns[] = {
    {1, 0xFC5444CF383B31EEULL},  {2, 0x7E16093EC36BC77CULL},  {3, 0xEA61A85CDEECA16BULL},  {4, 0x9F1AD5B558D02B99ULL},
    {5, 0x999AC2FCD9AE9D8AULL},  {6, 0x2C81C99414FA37ABULL},  {7, 0x77679D4498742CF0ULL},  {8, 0xDC6B3987C029B31DULL},
    {9, 0x701900481E55218AULL},  {10, 0xF85F56E00762C0B5ULL}, {11, 0x771A7A7B7F562A1EULL}, {12, 0xF8A988CCB63ABFC0ULL},
    {13, 0xA443239A03C7F803ULL}, {14, 0xADFF4080E50CD4FDULL}, {15, 0x18C8345937742746ULL}, {16, 0x69F3EA7E696728E1ULL},
    {17, 0xFE05DC632398D617ULL}, {18, 0x16E506F7520318DEULL}, {19, 0xF45E178DFA9C17EBULL}, {20, 0xE866CB89A670EC3EULL},
    {21, 0xA7131EE763FBDC8CULL}, {22, 0x0BAA929B54DB6195ULL}, {23, 0xC51277D2D6674A3FULL}, {24, 0x0441FFC32832F742ULL},
};

TEST(PlainRunTest, RandomScriptsShowWhatTheGameShowedBeforeTheAids) {
  for (const RecordedRun& run : recordedRuns)
    EXPECT_EQ(plainrun::plainRunDigest(run.seed, scriptLength), run.digest)
        << "seed " << run.seed << ", puzzle #" << plainrun::randomPuzzle(run.seed) << ": "
        << plainrun::randomScript(run.seed, scriptLength);
}

// The digests see what the aids change: the same scripts with them on show other frames, every one.
TEST(PlainRunTest, TheSameScriptsWithTheAidsOnShowOtherFrames) {
  const AidsSetup aids{nullptr, {2027, 1, 4}};
  for (const RecordedRun& run : recordedRuns)
    EXPECT_NE(plainrun::plainRunDigest(run.seed, scriptLength, &aids), run.digest) << "seed " << run.seed;
}

}  // namespace
