#include "shell/artwork.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static bool RegisterArtwork()
{
    Q_INIT_RESOURCE(quillomar);
    return true;
}

void LoadArtwork()
{
    // The resources live in a static library, so nothing registers them unless asked.
    [[maybe_unused]] static const bool loaded = RegisterArtwork();
}

QCursor HandCursor()
{
    LoadArtwork();
    return QCursor(QIcon(QStringLiteral(":/cursors/hand.svg")).pixmap(32, 32), 7, 7);
}
