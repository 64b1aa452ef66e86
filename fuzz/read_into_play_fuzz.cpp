// Reads arbitrary bytes as a puzzle file through a real main window on Qt's offscreen platform:
// the file is checked, the puzzle cut from its header, trays opened, groups and pieces laid out
// and everything drawn. Whatever the bytes, the program must not crash, leak, hang or run out
// of memory (the fuzzer's limits), and a puzzle it lays out must keep every invariant.
//
// The seeds name the picture "six_by_four.bmp", which the harness makes in its own folder, so
// mutations reach past the picture to everything that follows.

#include "support_program.h"

#include "model/invariants.h"

namespace {

// Made once and never destroyed, as the application is.
FuzzProgram* program = nullptr;
QString* input = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    program = new FuzzProgram(StartFuzzApplication(argc, argv));
    input = new QString(program->folder.filePath(QStringLiteral("input.fpp")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput(*input, data, size);
    program->window->ReadPuzzleFile(*input);
    // The windows of trays closed by the next read are deleted as the event loop would.
    SettleEvents();
    if (program->game.puzzle.made && !CheckPuzzleInvariants(program->game.puzzle).empty()) __builtin_trap();
    return 0;
}
