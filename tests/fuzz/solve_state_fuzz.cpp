// The command line's `solve STATE`: the input's lines are the arguments. Bad arguments and
// malformed states end with status 2 and a message, and only states that pass the check reach the
// solver. A solve prints as many codes as it counts moves, and its moves, played from the start
// one after the other, slide blocks over empty cells only and end with the red block out.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "puzzle/solver/BasicSolver.h"
#include "puzzle/solver/StateValidation.h"
#include "tools/solve/SolveCommand.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz_support::check;

std::vector<std::string> linesOf(std::string_view input)
{
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = input.find('\n', start);
        lines.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

// Plays one move code on the state: the block whose top-left cell the code names slides the
// code's distance, one cell at a time, each into an empty cell of the board.
void play(std::string& state, int32_t code)
{
    int distance = code & 0xF;
    int direction = code >> 4 & 0xF;
    int row = code >> 8 & 0xF;
    int column = code >> 12 & 0xF;
    char entity = BasicSolver::entityFromState(state, row, column);
    check(entity != '.' && entity != BasicSolver::kOutside && distance > 0);
    bool horizontal = BasicSolver::isEntity(entity, BasicSolver::kHorizontal);
    int length = BasicSolver::lengthOfBlock(entity);
    int dx = direction == BasicSolver::kLeft ? -1 : direction == BasicSolver::kRight ? 1 : 0;
    int dy = direction == BasicSolver::kUp ? -1 : direction == BasicSolver::kDown ? 1 : 0;
    check((horizontal ? dx : dy) != 0 && (horizontal ? dy : dx) == 0);
    bool forward = dx > 0 || dy > 0;
    for (int step = 0; step < distance; ++step) {
        // The cell the block moves into and the one it leaves.
        int headRow = forward ? row + dy * length : row + dy;
        int headColumn = forward ? column + dx * length : column + dx;
        int tailRow = forward || horizontal ? row : row + length - 1;
        int tailColumn = forward || !horizontal ? column : column + length - 1;
        check(BasicSolver::entityFromState(state, headRow, headColumn) == '.');
        state[static_cast<size_t>(BasicSolver::indexFromRow(headRow, headColumn))] = entity;
        state[static_cast<size_t>(BasicSolver::indexFromRow(tailRow, tailColumn))] = '.';
        row += dy;
        column += dx;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args = linesOf({reinterpret_cast<const char*>(data), size});
    std::ostringstream out, err;
    int status = tools::runSolveCommand(args, out, err);
    // The solver is autoreleased; the command line drains the pool after each command.
    engine::AutoreleasePool::shared().drain();

    std::string reason;
    bool decodable = args.size() == 1 && isDecodableState(args[0], reason);
    check((status == 2) == !err.str().empty());
    if (!decodable) {
        check(status == 2 && out.str().empty());
        return 0;
    }
    check(status == 0 || status == 1);

    std::istringstream printed(out.str());
    std::string word;
    size_t moves = 0;
    check(printed >> word >> moves && word == "moves");
    check(printed >> word && word == "codes");
    std::vector<int32_t> codes;
    for (int32_t code = 0; codes.size() < moves && printed >> code;)
        codes.push_back(code);
    check(codes.size() == moves);
    check(printed >> word && word == "states");
    check(status == 0 || moves == 0);

    std::string state = args[0];
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        play(state, *code);
    check(BasicSolver::isGoalWithState(state) == (status == 0));
    return 0;
}
