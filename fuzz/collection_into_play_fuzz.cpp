// Opens arbitrary bytes as a collection through a real main window on Qt's offscreen platform
// and makes a puzzle of each entry in turn (Make, then Next Puzzle), as a player going through
// the collection would. Whatever the bytes, nothing may crash, leak, hang or run out of memory,
// and every puzzle made must keep its invariants.
//
// The seeds name the picture "six_by_four.bmp" in a folder that does not exist; it is found
// beside the collection, in the harness's folder, so mutations reach Make.

#include "support_program.h"

#include "model/invariants.h"
#include "shell/command_table.h"

#include <QAction>

namespace {

// Entries the dialogs allow go up to 9999 x 9999 pixels, a second and 400 MB of surfaces to
// make; the benchmarks measure that. Here the logic is what is sought, so larger ones are
// opened but not made.
constexpr long long kLargestMadeArea = 1000LL * 1000;

// Made once and never destroyed, as the application is.
FuzzProgram* program = nullptr;
QString* input = nullptr;

void MakeCurrentEntry()
{
    const PuzzleSettings& s = program->game.settings;
    if (static_cast<long long>(s.width) * s.height > kLargestMadeArea) return;
    program->window->menus().action(cmd::kMake)->trigger();
    if (program->game.puzzle.made && !CheckPuzzleInvariants(program->game.puzzle).empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    program = new FuzzProgram(StartFuzzApplication(argc, argv));
    input = new QString(program->folder.filePath(QStringLiteral("input.fpc")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput(*input, data, size);
    program->window->OpenCollection(*input);
    SettleEvents();
    const int entries = program->game.shell.collectionOpen ? program->game.collection.count() : 0;
    for (int i = 0; i < entries && i < 8; ++i) {
        MakeCurrentEntry();
        program->window->menus().action(cmd::kNextPuzzle)->trigger();
        SettleEvents();
    }
    return 0;
}
