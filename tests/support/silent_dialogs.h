#pragma once

// A DialogHost for programs that run the real window with nobody at it (benchmarks, fuzzers):
// no file is chosen, every message is acknowledged, every dialog accepted as it stands, and a
// puzzle about to be thrown away goes unsaved.

#include "shell/dialogs.h"

#include <QDialog>
#include <QString>

class SilentDialogs final : public DialogHost {
public:
    QString RunFileDialog(const FileDialogRequest&) override { return {}; }
    MessageAnswer RunMessageBox(QWidget*, const QString&, const QString&, MessageButtons buttons,
                                MessageIcon) override
    {
        return buttons == MessageButtons::SaveDiscardCancel ? MessageAnswer::Discard : MessageAnswer::Ok;
    }
    int RunDialog(QDialog& dialog) override
    {
        dialog.accept();
        return dialog.result();
    }
};
