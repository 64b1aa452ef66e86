#pragma once

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "shell/command_table.h"
#include "shell/settings_store.h"
#include "shell/toolbar.h"
#include "support/hand_clock.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

// A whole program in a temporary current directory with a settings file and an autosave of
// its own, its modal dialogs answered by script.
struct AppFixture {
    QTemporaryDir dir;
    QString previousDirectory = QDir::currentPath();
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    SettingsStore store{settings};
    ScriptedDialogs dialogs;
    // The time played moves only when the test says so.
    HandClock clock;
    std::unique_ptr<Game> game = std::make_unique<Game>();
    std::unique_ptr<MainWindow> window;

    AppFixture()
    {
        QDir::setCurrent(dir.path());
        game->shell.autosavePath = AutosavePath();
    }

    QString AutosavePath() const { return dir.filePath(QStringLiteral("Data/autosave.fpp")); }
    ~AppFixture()
    {
        window.reset();
        QDir::setCurrent(previousDirectory);
    }

    void Start()
    {
        window = std::make_unique<MainWindow>(*game, dialogs, store, clock);
        window->show();
        // The window takes its final size as it is shown; the board's layout follows it.
        QCoreApplication::processEvents();
    }

    // Answers the language dialog of a first start with Spanish.
    void ChooseSpanish()
    {
        dialogs.onDialog = [](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        };
    }

    // A picture of w x h in four coloured quarters, saved in the given format.
    QString MakePicture(int w, int h, const char* format = "BMP", const QString& name = QStringLiteral("picture"))
    {
        QImage image(w, h, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, w / 2, h / 2, QColor(200, 40, 40));
        painter.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(40, 160, 60));
        painter.fillRect(0, h / 2, w / 2, h - h / 2, QColor(40, 60, 200));
        painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 200, 40));
        painter.end();
        const QString path = dir.filePath(name + QLatin1Char('.') + QString::fromLatin1(format).toLower());
        image.save(path, format);
        return path;
    }

    // Answers the size and pieces dialogs with the given values (and accepts every other
    // dialog with OK).
    void AnswerDimensions(int width, int height, int columns, int rows)
    {
        dialogs.onDialog = [=](QDialog& dialog) {
            auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("firstEdit"));
            auto* second = dialog.findChild<QLineEdit*>(QStringLiteral("secondEdit"));
            if (first != nullptr && second != nullptr) {
                const bool sizeMode = dialog.findChild<QCheckBox*>(QStringLiteral("keepRatio"))->isVisible();
                first->setText(QString::number(sizeMode ? width : columns));
                second->setText(QString::number(sizeMode ? height : rows));
                if (sizeMode) {
                    for (const char* box : {"keepRatio", "adjustToImage", "adjustToScreen"})
                        dialog.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(false);
                }
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        };
    }

    // Starts the program and makes a puzzle of columns x rows pieces, at the picture's own size,
    // from a w x h picture: Open Image, its size and pieces dialogs, then Make.
    void StartWithPuzzle(int w, int h, int columns, int rows)
    {
        Start();
        AnswerDimensions(w, h, columns, rows);
        OpenPicture(MakePicture(w, h));
        QTest::mouseClick(button(1003), Qt::LeftButton);
    }

    // Opens the picture as a player does: the Open Image button, the file dialog, then the
    // size and pieces dialogs answered by AnswerDimensions.
    void OpenPicture(const QString& path)
    {
        dialogs.paths.push_back(path);
        QTest::mouseClick(button(1000), Qt::LeftButton);
    }

    // Opens a tray with the Add Tray button and lays piece `index` in it, its box at `at`.
    Tray& PutInNewTray(int index, Point at)
    {
        QTest::mouseClick(button(1008), Qt::LeftButton);
        QCoreApplication::processEvents();
        Puzzle& p = game->puzzle;
        Tray& tray = p.trays.back();
        Piece& kept = p.piece(index);
        kept.holder = &tray;
        kept.MoveTo(at.x, at.y, Redraw::No);
        p.AddPieceToTray(tray.id, index);
        return tray;
    }

    QAction* action(int id) const { return window->menus().action(id); }
    QToolButton* button(int id) const { return window->toolbar().button(id); }
};
