// Figures for the program as a player meets it: opening a large JPEG and making a
// 1,000-piece puzzle from it, and starting the program up to its window on screen.
// Runs on Qt's offscreen platform: build/bench/bench_app --benchmark_repetitions=5

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "app/make.h"
#include "model/source_image.h"
#include "shell/dialogs.h"
#include "shell/settings_store.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Answers every dialog at once: the language dialog with OK, nothing else is asked.
class SilentDialogs final : public DialogHost {
public:
    QString RunFileDialog(const FileDialogRequest&) override { return {}; }
    MessageAnswer RunMessageBox(QWidget*, const QString&, const QString&, MessageButtons, MessageIcon) override
    {
        return MessageAnswer::Ok;
    }
    int RunDialog(QDialog& dialog) override
    {
        dialog.accept();
        return dialog.result();
    }
};

QString LargeJpeg(const QTemporaryDir& dir)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(250, 120, 30));
    gradient.setColorAt(1, QColor(20, 60, 200));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i) painter.fillRect((i * 193) % 3900, (i * 151) % 2900, 80, 60, QColor::fromHsv(i, 200, 220));
    painter.end();
    const QString path = dir.filePath(QStringLiteral("large.jpg"));
    image.save(path, "JPEG", 90);
    return path;
}

// The decoding alone: the picture measured and rendered at its own size and as the preview.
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

void BM_DecodeAndMakeThousandPieces(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString jpeg = LargeJpeg(dir);
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
    SettingsStore store(settings);
    SilentDialogs dialogs;
    auto game = std::make_unique<Game>();
    MainWindow window(*game, dialogs, store);
    FrameScrollBars bars{&window.horizontalFrameBar(), &window.verticalFrameBar()};
    for (auto _ : state) {
        game->picture.LoadPicture(jpeg, game->shell.boardTop, 100, 100);
        game->settings.currentPicturePath = jpeg.toStdString();
        game->settings.width = 1600;
        game->settings.height = 1200;
        game->settings.columns = 40;
        game->settings.rows = 25;
        game->settings.style = PieceStyle::Jigsaw;
        Make(*game, window.board(), bars, dialogs, &window);
        benchmark::DoNotOptimize(game->puzzle.pieceCount);
    }
}
BENCHMARK(BM_DecodeAndMakeThousandPieces)->Unit(benchmark::kMillisecond);

void BM_StartUpToWindowShown(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
    SettingsStore store(settings);
    SilentDialogs dialogs;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
