#pragma once

#include "shell/dialogs.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <functional>
#include <vector>

// A DialogHost that answers by script: file dialogs with prepared paths (an empty one is a
// cancel), message boxes recorded and answered in turn, and the program's own dialogs driven
// through their real widgets by `onDialog` (by default: click the button named "okButton").
class ScriptedDialogs : public DialogHost {
public:
    struct Message {
        QString text;
        QString caption;
    };

    std::deque<QString> paths;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<MessageAnswer> answers;
    std::vector<Message> messages;
    std::vector<QString> dialogTitles;
    std::function<void(QDialog&)> onDialog;

    QString RunFileDialog(const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        if (paths.empty()) return {};
        QString path = paths.front();
        paths.pop_front();
        return path;
    }

    MessageAnswer RunMessageBox(QWidget*, const QString& text, const QString& caption, MessageButtons buttons,
                                MessageIcon) override
    {
        messages.push_back({text, caption});
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }

    int RunDialog(QDialog& dialog) override
    {
        dialogTitles.push_back(dialog.windowTitle());
        dialog.show();
        if (onDialog) {
            onDialog(dialog);
        } else if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        const int result = dialog.result();
        dialog.hide();
        return result;
    }
};
