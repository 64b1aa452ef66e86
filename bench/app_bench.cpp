// Figures for the program as a player meets it: opening a large JPEG and making a
// 1,000-piece puzzle from it, and starting the program up to its window on screen.
// Runs on Qt's offscreen platform with a 1920 x 1200 screen: build/bench/bench_app --benchmark_repetitions=5

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "app/make.h"
#include "model/grouping.h"
#include "model/puzzle_file.h"
#include "model/source_image.h"
#include "play/render.h"
#include "shell/command_table.h"
#include "shell/dialogs.h"
#include "shell/settings_store.h"
#include "support/silent_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// A temporary current folder with a settings file of its own, where the language was chosen
// before: what a run of the program needs, without asking anything.
struct QuietRun {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    SettingsStore store{settings};
    SilentDialogs dialogs;

    QuietRun()
    {
        QDir::setCurrent(dir.path());
        settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
    }
};

// A camera-like photo: a gradient with 200 coloured patches, as a JPEG of quality 90. With
// QUILLOMAR_BENCH_PHOTOS naming a folder the photo is kept there and made only once, so a run
// that measures peak memory does not count the painting of the photo.
QString LargeJpeg(const QTemporaryDir& dir, int width = 4000, int height = 3000)
{
    const QString kept = qEnvironmentVariable("QUILLOMAR_BENCH_PHOTOS");
    const QString name = QStringLiteral("large_%1x%2.jpg").arg(width).arg(height);
    const QString path = kept.isEmpty() ? dir.filePath(name) : QDir(kept).filePath(name);
    if (!kept.isEmpty() && QFileInfo::exists(path)) return path;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(250, 120, 30));
    gradient.setColorAt(1, QColor(20, 60, 200));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i)
        painter.fillRect((i * 193) % (width - 100), (i * 151) % (height - 100), width / 50, height / 50,
                         QColor::fromHsv(i, 200, 220));
    painter.end();
    image.save(path, "JPEG", 90);
    return path;
}

// The most memory the process has held so far, in megabytes.
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Opening alone: the picture measured and its thumbnail decoded and rendered.
void BM_DecodeLargeJpeg(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString jpeg = LargeJpeg(dir);
    for (auto _ : state) {
        SourceImage picture;
        benchmark::DoNotOptimize(picture.LoadPicture(jpeg, 25, 100, 100));
    }
}
BENCHMARK(BM_DecodeLargeJpeg)->Unit(benchmark::kMillisecond);

// Opening a photo of the given size and making a puzzle of it: 1,000 pieces at 1600 x 1200, or
// 10,000 at the photo's own size. The peak is the whole process's, so it means something only
// when this runs alone (bench/run.sh does so).
void BM_DecodeAndMake(benchmark::State& state)
{
    QuietRun run;
    QTemporaryDir& dir = run.dir;
    SettingsStore& store = run.store;
    SilentDialogs& dialogs = run.dialogs;
    const int photoWidth = static_cast<int>(state.range(0));
    const int photoHeight = static_cast<int>(state.range(1));
    const int pieces = static_cast<int>(state.range(2));
    const QString jpeg = LargeJpeg(dir, photoWidth, photoHeight);
    auto game = std::make_unique<Game>();
    MainWindow window(*game, dialogs, store);
    FrameScrollBars bars{&window.horizontalFrameBar(), &window.verticalFrameBar()};
    for (auto _ : state) {
        if (game->picture.LoadPicture(jpeg, game->shell.boardTop, 100, 100) != LoadResult::Loaded) {
            state.SkipWithError("the photo does not open");
            break;
        }
        game->settings.currentPicturePath = jpeg.toStdString();
        const bool many = pieces > 1000;
        game->settings.width = many ? photoWidth : 1600;
        game->settings.height = many ? photoHeight : 1200;
        game->settings.columns = many ? 125 : 40;
        game->settings.rows = many ? 80 : 25;
        game->settings.style = PieceStyle::Jigsaw;
        Make(*game, window.board(), bars, dialogs, &window);
        benchmark::DoNotOptimize(game->puzzle.pieceCount);
    }
    if (game->puzzle.pieceCount != pieces) state.SkipWithError("the photo did not make the pieces asked for");
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["decodes"] = game->picture.decodeCount();
}
BENCHMARK(BM_DecodeAndMake)
    ->ArgNames({"w", "h", "pieces"})
    ->Args({4000, 3000, 1000})
    ->Args({8000, 6000, 1000})
    ->Args({4000, 3000, 10000})
    ->Unit(benchmark::kMillisecond);

// One carry step of a 400-piece group of about 1000 x 800 pixels on the real board widget,
// the repaint of the area included.
void BM_CarryStepOnTheBoardWidget(benchmark::State& state)
{
    QuietRun run;
    QTemporaryDir& dir = run.dir;
    SettingsStore& store = run.store;
    SilentDialogs& dialogs = run.dialogs;
    auto game = std::make_unique<Game>();
    MainWindow window(*game, dialogs, store);
    window.resize(1920, 1080);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("the window was never shown");
    game->picture.LoadPicture(LargeJpeg(dir), game->shell.boardTop, 100, 100);
    PuzzleSettings& s = game->settings;
    s.width = 1000;
    s.height = 800;
    s.columns = s.rows = 20;
    s.style = PieceStyle::Jigsaw;
    Make(*game, window.board(), {&window.horizontalFrameBar(), &window.verticalFrameBar()}, dialogs, &window);
    Puzzle& puzzle = game->puzzle;
    for (Piece& piece : puzzle.pieces) piece.MoveTo(piece.homeX - puzzle.originX + 10, piece.homeY - puzzle.originY + 60, Redraw::No);
    std::vector<int> all(static_cast<std::size_t>(puzzle.pieceCount));
    for (int i = 0; i < puzzle.pieceCount; ++i) all[static_cast<std::size_t>(i)] = i;
    AddToGroup(puzzle, puzzle.CreateGroup(0, nullptr), all);
    RedrawArea(puzzle, {0, 0, puzzle.board.visibleWidth, puzzle.board.visibleHeight}, puzzle.board, Refresh::Now);
    const Rect core = puzzle.pieces[210].GetBounds({.atPosition = true, .withoutKnobs = true});
    const QPoint grab((core.left + core.right) / 2, (core.top + core.bottom) / 2);
    emit window.board().clicked(grab);
    state.counters["board_w"] = puzzle.board.visibleWidth;
    state.counters["board_h"] = puzzle.board.visibleHeight;
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ % 2 == 0) ? 3 : 0;
        emit window.board().pointerMoved(grab + QPoint(d, d));
    }
}
BENCHMARK(BM_CarryStepOnTheBoardWidget)->Unit(benchmark::kMicrosecond);

// A puzzle of `side` x `side` pieces (10,000 unless told) with `trays` trays and 500 groups of
// two, saved to a file.
struct SavedPuzzle {
    QuietRun run;
    QTemporaryDir& dir = run.dir;
    SilentDialogs& dialogs = run.dialogs;
    std::unique_ptr<Game> game = std::make_unique<Game>();
    std::unique_ptr<MainWindow> window;
    QString path = dir.filePath(QStringLiteral("big.fpp"));

    explicit SavedPuzzle(int trays = 20, int side = 100)
    {
        window = std::make_unique<MainWindow>(*game, dialogs, run.store);
        window->resize(1920, 1080);
        window->show();
        const QString jpeg = LargeJpeg(dir);
        game->picture.LoadPicture(jpeg, game->shell.boardTop, 100, 100);
        game->settings.currentPicturePath = jpeg.toStdString();
        PuzzleSettings& s = game->settings;
        s.width = 4000;
        s.height = 3000;
        s.columns = side;
        s.rows = side;
        s.style = PieceStyle::Jigsaw;
        Make(*game, window->board(), {&window->horizontalFrameBar(), &window->verticalFrameBar()}, dialogs, window.get());
        Puzzle& puzzle = game->puzzle;
        for (int t = 0; t < trays; ++t) window->ToolbarCommand(CommandOfMenuItem(cmd::kAddTray)->button);
        // Up to 500 groups: pieces 2k and 2k+1 of the first rows, lying side by side as at home.
        for (int g = 0; g < std::min(500, side * side / 2); ++g) {
            Piece& a = puzzle.piece(2 * g);
            Piece& b = puzzle.piece(2 * g + 1);
            b.MoveTo(a.x + b.homeX - a.homeX, a.y + b.homeY - a.homeY, Redraw::No);
            puzzle.Refile(b);
            AddToGroup(puzzle, puzzle.CreateGroup(0, nullptr), std::array{2 * g, 2 * g + 1});
        }
        puzzle.fileName = path.toStdString();
    }
};

void BM_WritePuzzleFile10000(benchmark::State& state)
{
    SavedPuzzle saved;
    for (auto _ : state) benchmark::DoNotOptimize(saved.window->WritePuzzleFile());
    state.counters["bytes"] = static_cast<double>(QFileInfo(saved.path).size());
}
BENCHMARK(BM_WritePuzzleFile10000)->Unit(benchmark::kMillisecond);

void BM_ParsePuzzleFile10000(benchmark::State& state)
{
    SavedPuzzle saved;
    if (!saved.window->WritePuzzleFile()) state.SkipWithError("not written");
    QFile file(saved.path);
    if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("not readable");
    const QByteArray bytes = file.readAll();
    for (auto _ : state) benchmark::DoNotOptimize(ParsePuzzleFile(bytes).status);
}
BENCHMARK(BM_ParsePuzzleFile10000)->Unit(benchmark::kMillisecond);

// Reading it back into play: the picture, cutting it again, trays, groups and every piece.
void BM_ReadPuzzleFile10000(benchmark::State& state)
{
    SavedPuzzle saved;
    if (!saved.window->WritePuzzleFile()) state.SkipWithError("not written");
    for (auto _ : state) benchmark::DoNotOptimize(saved.window->ReadPuzzleFile(saved.path));
    state.counters["trays"] = saved.game->puzzle.trayCount();
    state.counters["groups"] = saved.game->puzzle.groupCount();
    state.counters["decodes"] = saved.game->picture.decodeCount();
}
BENCHMARK(BM_ReadPuzzleFile10000)->Unit(benchmark::kMillisecond);

// The same file opened as the player opens it, from the command until the window has shown
// the board and the trays and has nothing left to do.
void BM_OpenSavedPuzzleToIdle10000(benchmark::State& state)
{
    SavedPuzzle saved;
    if (!saved.window->WritePuzzleFile()) state.SkipWithError("not written");
    QCoreApplication::processEvents();
    for (auto _ : state) {
        saved.window->OpenSavedPuzzle(saved.path);
        QCoreApplication::processEvents();
    }
    if (saved.game->puzzle.pieceCount != 10000) state.SkipWithError("the file did not open");
    state.counters["decodes"] = saved.game->picture.decodeCount();
}
BENCHMARK(BM_OpenSavedPuzzleToIdle10000)->Unit(benchmark::kMillisecond);

// The most trays a file may hold, beside a small puzzle: what opening them costs.
void BM_ReadPuzzleFileWith256Trays(benchmark::State& state)
{
    SavedPuzzle saved(kMaxFileTrays, 10);
    if (!saved.window->WritePuzzleFile()) state.SkipWithError("not written");
    for (auto _ : state) benchmark::DoNotOptimize(saved.window->ReadPuzzleFile(saved.path));
    state.counters["trays"] = saved.game->puzzle.trayCount();
}
BENCHMARK(BM_ReadPuzzleFileWith256Trays)->Unit(benchmark::kMillisecond);

// The same puzzle without a tray: what the trays above add to opening it.
void BM_ReadPuzzleFileWithNoTray(benchmark::State& state)
{
    SavedPuzzle saved(0, 10);
    if (!saved.window->WritePuzzleFile()) state.SkipWithError("not written");
    for (auto _ : state) benchmark::DoNotOptimize(saved.window->ReadPuzzleFile(saved.path));
}
BENCHMARK(BM_ReadPuzzleFileWithNoTray)->Unit(benchmark::kMillisecond);

void BM_StartUpToWindowShown(benchmark::State& state)
{
    QuietRun run;
    SettingsStore& store = run.store;
    SilentDialogs& dialogs = run.dialogs;
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        MainWindow window(*game, dialogs, store);
        window.showMaximized();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartUpToWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // An offscreen screen of a common desktop size, so the board is as large as a player's.
    QTemporaryDir screens;
    const QString config = screens.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1200,
                       "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
        file.close();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    // The window keeps an autosave in the user's data folder: the run's own, never the machine's.
    qputenv("XDG_DATA_HOME", screens.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
