#pragma once

#include "model/piece.h"
#include "platform/rect.h"
#include "platform/surface.h"
#include "shell/file_dialogs.h"
#include "shell/interface_type.h"
#include "shell/recent_files.h"

#include <QString>

// The state of the program's shell that the other parts read: screen and board geometry,
// the board and background surfaces, folders, language, interface type and the toggles.
// One instance lives in the Game for the whole run.
struct ShellState {
    int screenWidth = 0;
    int screenHeight = 0;
    int windowWidth = 0;   // the available (maximised) size of the window's screen
    int windowHeight = 0;
    Surface backgroundSurface;  // screen-sized: white, with the frame drawn by Make
    Surface boardSurface;       // the board's composite surface, made when a picture is loaded
    int boardLeft = 0;
    int boardTop = 0;   // one pixel below the toolbar
    Rect boardRect;     // what other parts invalidate when the board changes
    int frameViewWidth = 0;
    int frameViewHeight = 0;
    int frameOriginX = 0;
    int frameOriginY = 0;
    QString currentDirectory;
    // Where the Puz and Col folders are made: the current directory, or the user's data folder
    // for a run started from the desktop's menu (set before the window starts up).
    QString dataFolder;
    FileFolders folders;
    QString defaultPuzzleFolder;
    QString helpFilePath;
    int languageIndex = 0;
    int languageOffset = 0;
    int suppressLanguageDialog = 0;
    InterfaceType interfaceType = InterfaceType::Simple;
    bool soundOn = true;    // never stored
    bool drawOutline = false;
    bool drawSetOutline = false;
    bool guideShown = false;                      // the faint picture in the frame
    PieceStyle pieceStyle = PieceStyle::Jigsaw;  // what the pieces dialog last chose
    bool collectionOpen = false;
    bool pictureLoaded = false;  // never cleared once set
    QString defaultCollectionPath;
    QString versionText;  // the project's version, set at start-up
    QString programName = QStringLiteral("Quillomar");
    int previewMaxWidth = 100;
    int previewMaxHeight = 100;
    RecentList recentPictures;
    RecentList recentPuzzles;
    RecentList recentCollections;
    // Where the game in play is kept safe, and after how much play; start-up fills in the
    // place in the user's data folder when none is given.
    QString autosavePath;
    int autosaveIntervalMs = 60000;
};
