#pragma once

#include "app/app_fixture.h"
#include "desktop/server_pointer.h"
#include "play/carry.h"
#include "play/render.h"
#include "support/qt_wait.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

// Failures name points and sizes as numbers.
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << " x " << s.height(); }

// Waits long enough for anything a loaded machine's window manager and server do.
inline constexpr int kDesktopTimeoutMs = 15000;

// The whole program in its main window on the session's X server, placed and decorated by the
// window manager, played with the server's pointer. Its picture's colours name their own
// coordinates, so a grab of the screen tells exactly which picture pixel is shown where.
struct DesktopApp : AppFixture {
    ServerPointer pointer;

    // As main() starts it: maximised by the window manager.
    void StartMaximised()
    {
        window = std::make_unique<MainWindow>(*game, dialogs, store, clock);
        window->showMaximized();
        AwaitWindowManager();
        EXPECT_TRUE(WaitFor([&] { return window->isMaximized(); }, kDesktopTimeoutMs)) << "never maximised";
        AwaitSettled();
    }

    // A normal (not maximised) window of `size` inside the window manager's frame.
    void StartNormal(QSize size)
    {
        window = std::make_unique<MainWindow>(*game, dialogs, store, clock);
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(QRect(QPoint(40, 60), size));
        window->show();
        AwaitWindowManager();
        EXPECT_TRUE(WaitFor([&] { return window->size() == size; }, kDesktopTimeoutMs))
            << "the window is " << window->width() << " x " << window->height();
        AwaitSettled();
    }

    // The window is mapped, framed by the manager and active.
    void AwaitWindowManager()
    {
        QWindow* handle = window->windowHandle();
        EXPECT_TRUE(WaitFor([&] { return handle->isExposed() && window->isActiveWindow(); }, kDesktopTimeoutMs))
            << "the window was never shown and activated";
        // The manager's frame extents arrive after the map.
        EXPECT_TRUE(WaitFor([&] { return window->frameGeometry() != window->geometry(); }, kDesktopTimeoutMs))
            << "the window has no frame of the window manager's";
    }

    // The board keeps its place and size on the screen across 50 ms of events: the window
    // manager has done with the window.
    void AwaitSettled()
    {
        const auto place = [&] { return QRect(boardClient()->mapToGlobal(QPoint(0, 0)), boardClient()->size()); };
        QRect last;
        EXPECT_TRUE(WaitFor(
            [&] {
                const QRect now = place();
                QTest::qWait(50);
                const bool same = now == last && now == place();
                last = now;
                return same;
            },
            kDesktopTimeoutMs));
    }

    BoardView& board() const { return window->board(); }
    QWidget* boardClient() const { return board().viewport(); }
    Puzzle& puzzle() const { return game->puzzle; }
    Piece& piece(int i) const { return puzzle().piece(i); }

    // A picture of w x h (PNG unless its name says otherwise) whose pixel (x, y) has red x mod 256, green y mod 256 and blue the
    // high bits of both, so every pixel up to 4096 x 4096 has its own colour.
    QString MakeCodedPicture(int w, int h, const QString& name = QStringLiteral("coded.png"))
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) line[x] = qRgb(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8));
        }
        const QString path = dir.filePath(name);
        image.save(path);  // in the format its name says
        return path;
    }
    // The picture pixel a colour of the coded picture stands for.
    static QPoint PicturePoint(QRgb colour)
    {
        return {((qBlue(colour) >> 4) << 8) | qRed(colour), ((qBlue(colour) & 15) << 8) | qGreen(colour)};
    }

    // Opens the coded picture and makes a puzzle of it with the real toolbar's buttons.
    void MakePuzzle(int w, int h, int columns, int rows)
    {
        AnswerDimensions(w, h, columns, rows);
        dialogs.paths.push_back(MakeCodedPicture(w, h));
        pointer.Click(Centre(button(1000)));
        ASSERT_TRUE(game->shell.pictureLoaded);
        pointer.Click(Centre(button(1003)));
        ASSERT_TRUE(puzzle().made);
        ASSERT_EQ(puzzle().pieceCount, columns * rows);
    }

    static QPoint Centre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }
    // A point of the board (its client coordinates) on the screen.
    QPoint OnScreen(QPoint boardPoint) const { return boardClient()->mapToGlobal(boardPoint); }
    QPoint OnScreen(Point boardPoint) const { return OnScreen(QPoint(boardPoint.x, boardPoint.y)); }

    // What the screen shows at a global point: the X server's own pixels.
    static QRgb ScreenPixel(QPoint global)
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixel(0, 0);
    }
    // Whether the screen shows picture pixel `picture` at global `at`; waits for the repaint
    // to reach the server.
    static bool ShowsPicturePixel(QPoint at, QPoint picture)
    {
        return WaitFor([&] { return (ScreenPixel(at) & 0xFFFFFF) == (CodedColour(picture) & 0xFFFFFF); }, 10000);
    }
    static QRgb CodedColour(QPoint p)
    {
        return qRgb(p.x() & 255, p.y() & 255, ((p.x() >> 8) << 4) | (p.y() >> 8));
    }

    // The middle of a piece's solid core, in the coordinates of its holder's window.
    QPoint CoreCentre(int i) const
    {
        const Rect core = piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(core.left + core.right) / 2, (core.top + core.bottom) / 2};
    }

    // Lays loose piece i alone on top of the board with its box's top-left at `at`, as chance
    // might have scattered it.
    void LayOnTop(int i, QPoint at)
    {
        piece(i).MoveTo(at.x(), at.y(), Redraw::No);
        BringToTop(puzzle(), i);
        RedrawArea(puzzle(), {0, 0, puzzle().board.visibleWidth, puzzle().board.visibleHeight}, puzzle().board,
                   Refresh::Now);
    }

    // Carries loose piece i on the board by the pointer so that its box's top-left comes to
    // `to`: a click on it, two moves, a click there.
    void Carry(int i, QPoint to)
    {
        const QPoint grab = CoreCentre(i);
        const QPoint offset = grab - QPoint(piece(i).x, piece(i).y);
        pointer.Click(OnScreen(grab));
        ASSERT_TRUE(game->play.carrying) << "piece " << i << " was not picked up";
        pointer.MoveTo(OnScreen((grab + to + offset) / 2));
        pointer.MoveTo(OnScreen(to + offset));
        pointer.Click(OnScreen(to + offset));
        ASSERT_FALSE(game->play.carrying) << "piece " << i << " was not put down";
    }

    // Sets piece i at home by the pointer: laid beside its home, carried to 2 pixels off it,
    // from below, since a frame may lie right under the toolbar where no piece is carried.
    void SetAtHomeByHand(int i)
    {
        const Piece& p = piece(i);
        LayOnTop(i, QPoint(p.homeX + 41, p.homeY + 33));
        Carry(i, QPoint(p.homeX + 2, p.homeY + 2));
        ASSERT_TRUE(p.set) << "piece " << i << " was not set";
    }
};
