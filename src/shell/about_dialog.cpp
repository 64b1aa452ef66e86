/*
 * Builds the about box from the caller's program name and version plus texts loaded for the chosen
 * language, and runs it through the dialog host. The constructor creates the widgets first and
 * then nests them in layouts: picture, texts, button.
 */
#include "shell/about_dialog.h"

#include "shell/artwork.h"
#include "shell/dialogs.h"
#include "shell/strings.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent, const QString& programName, const QString& versionText, int languageOffset)
    : QDialog(parent)
{
    LoadArtwork();
    setObjectName(QStringLiteral("aboutDialog"));
    // The parts are joined without a separator, so any space between them has to come from the
    // loaded text.
    setWindowTitle(LoadText(1026, languageOffset) + programName);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(QIcon(QStringLiteral(":/pictures/about.svg")).pixmap(100, 157));
    // QIcon may return a pixmap smaller than asked for; the fixed size keeps the picture's place
    // in the row the same.
    picture->setFixedSize(100, 157);

    auto* name = new QLabel(programName, this);
    name->setObjectName(QStringLiteral("programName"));
    QFont bigger = name->font();
    bigger.setBold(true);
    name->setFont(bigger);
    auto* version = new QLabel(LoadText(1025, languageOffset) + versionText, this);
    version->setObjectName(QStringLiteral("versionText"));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(ok);
    side->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addSpacing(12);
    // The stretch factor of 1 gives spare width to the texts, which keeps the button at the right
    // edge.
    row->addLayout(texts, 1);
    row->addLayout(side);
}

void RunAboutDialog(DialogHost& host, QWidget* parent, const QString& programName, const QString& versionText,
                    int languageOffset)
{
    // The dialog lives on the stack and is destroyed on return, so the host must be finished with
    // it when RunDialog comes back.
    AboutDialog dialog(parent, programName, versionText, languageOffset);
    host.RunDialog(dialog);
}
