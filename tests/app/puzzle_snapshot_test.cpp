/*
 * Checks the text form of a saved puzzle: encode writes a snapshot, and decode either returns an
 * equal one or returns nothing and describes the fault. Most tests start from one fully filled
 * snapshot and damage either its text or its fields. Damaged text is to be caught by the header,
 * format, checksum and end checks, impossible field values by bounds checks behind them. The last
 * test covers sameProgress, which compares two snapshots without their time.
 */
#include "app/PuzzleSnapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The hint fields have to agree for decode to accept them: the solution has two steps, the step
// index 1 points at the second, and hintStepCode repeats that step's value, 0x5181.
PuzzleSnapshot guidedSnapshot()
{
    PuzzleSnapshot snapshot;
    snapshot.mode = 1;
    snapshot.pack = 2;
    snapshot.puzzle = 149;
    snapshot.boardChecksum = 0x0123456789abcdefull;
    snapshot.elapsedMilliseconds = 61234;
    snapshot.cells = {{5, 3}, {2, 2}, {0, 0}};
    snapshot.moves = {512081, 512258, 512082};
    snapshot.redo = {512083};
    snapshot.hint = PuzzleSnapshot::Hint::Guiding;
    snapshot.hintUsed = true;
    snapshot.solution = {0x5222, 0x5181};
    snapshot.hintStepIndex = 1;
    snapshot.hintStepCode = 0x5181;
    snapshot.hintBlockTag = 2000;
    snapshot.hintHistory = {2000, -1};
    return snapshot;
}

// Replaces only the first match. A pattern that is not found fails the test and returns the text
// unchanged, so a change of the format cannot quietly turn a damaged case into an intact one.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(PuzzleSnapshotTest, ASnapshotReadsBackAsItWasWritten)
{
    for (PuzzleSnapshot::Hint hint : {PuzzleSnapshot::Hint::None, PuzzleSnapshot::Hint::Solving,
                                      PuzzleSnapshot::Hint::Guiding}) {
        // Only the hint state varies; the solution and step fields stay filled, and they must
        // survive in the None and Solving states too.
        PuzzleSnapshot written = guidedSnapshot();
        written.hint = hint;
        std::string fault;
        std::optional<PuzzleSnapshot> read = PuzzleSnapshot::decode(written.encode(), fault);
        ASSERT_TRUE(read) << fault;
        EXPECT_EQ(*read, written);
    }
    PuzzleSnapshot empty;
    std::string fault;
    EXPECT_EQ(PuzzleSnapshot::decode(empty.encode(), fault), empty) << fault;
    EXPECT_FALSE(empty.holdsProgress());
}

TEST(PuzzleSnapshotTest, EveryCutOfTheFileIsRefused)
{
    std::string text = guidedSnapshot().encode();
    // The loop stops one short of the full length, so even a file that lacks just its last byte
    // must be refused.
    for (size_t length = 0; length < text.size(); ++length) {
        std::string fault;
        EXPECT_FALSE(PuzzleSnapshot::decode(text.substr(0, length), fault)) << length << " bytes";
        EXPECT_FALSE(fault.empty());
    }
}

TEST(PuzzleSnapshotTest, AFileOfAnotherFormatChangedOrOutOfBoundsIsRefused)
{
    std::string text = guidedSnapshot().encode();
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // The edits leave the stored checksum as it was. The move changed to 512259 is caught by it,
    // while another format or header is expected to be reported as such and not as a checksum
    // fault.
    const Case cases[] = {
        {"another format", replaced(text, "format 1", "format 2"), "format 2, not 1"},
        {"no header", replaced(text, "tarnix puzzle", "tarnix puzzles"), "does not start"},
        {"a changed move", replaced(text, "512258", "512259"), "checksum does not match"},
        {"text after the end", text + "more\n", "text follows"},
        {"empty", "", "does not start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fault;
        EXPECT_FALSE(PuzzleSnapshot::decode(c.text, fault));
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }

    // Values no board holds are refused even where the checksum matches.
    struct Bound {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(PuzzleSnapshot&);
    };
    // The guide cases sit right at the edge: the solution has steps 0 and 1, so index 2 is the
    // first beyond it, and with the solution cleared even index 0 points at nothing.
    const Bound bounds[] = {
        {"a mode of 2", [](PuzzleSnapshot& s) { s.mode = 2; }},
        {"a column of 16", [](PuzzleSnapshot& s) { s.cells[0].x = 16; }},
        {"a negative move record", [](PuzzleSnapshot& s) { s.moves[0] = -3; }},
        {"a guide's step beyond its solution", [](PuzzleSnapshot& s) { s.hintStepIndex = 2; }},
        {"a guide without a solution", [](PuzzleSnapshot& s) { s.solution.clear(); s.hintStepIndex = 0; }},
    };
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.name);
        PuzzleSnapshot spoilt = guidedSnapshot();
        bound.spoil(spoilt);
        std::string fault;
        // The snapshot is encoded after it was spoilt, so its checksum fits the bad value and only
        // the bounds checks can refuse it.
        EXPECT_FALSE(PuzzleSnapshot::decode(spoilt.encode(), fault));
        EXPECT_FALSE(fault.empty());
    }
}

TEST(PuzzleSnapshotTest, TheTimeAloneIsNoChangeOfProgress)
{
    PuzzleSnapshot before = guidedSnapshot();
    PuzzleSnapshot later = before;
    // Five more seconds still count as the same progress, but one move fewer does not.
    later.elapsedMilliseconds += 5000;
    EXPECT_TRUE(before.sameProgress(later));
    later.moves.pop_back();
    EXPECT_FALSE(before.sameProgress(later));
}

}  // namespace
