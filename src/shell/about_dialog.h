#pragma once

#include <QDialog>

class DialogHost;

// The about box: the program's picture, its name and version, and OK.
class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, const QString& programName, const QString& versionText, int languageOffset);
};

void RunAboutDialog(DialogHost& host, QWidget* parent, const QString& programName, const QString& versionText,
                    int languageOffset);
