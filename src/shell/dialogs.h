#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

enum class MessageButtons { Ok, YesNo, YesNoCancel, SaveDiscardCancel };
enum class MessageIcon { None, Question };
enum class MessageAnswer { Ok, Yes, No, Cancel, Save, Discard };

struct FileDialogRequest {
    QWidget* owner = nullptr;
    bool save = false;
    // Qt's form, "Description (*.a *.b)", one entry a filter, the first one selected.
    QStringList nameFilters;
    // Show only the text before each filter's last parenthesis, so a description that itself
    // names the patterns is shown once and exactly as written.
    bool hideFilterDetails = false;
    QString folder;         // where the dialog starts
    QString defaultSuffix;  // added to a name typed without one
};

// The one seam through which the program runs modal dialogs: file dialogs, message boxes and
// its own dialogs. The program uses QtDialogHost; tests put in a host that answers by script
// (and may drive the program's own dialogs through their real widgets before closing them).
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // The chosen path, or an empty text when the dialog was cancelled.
    virtual QString RunFileDialog(const FileDialogRequest& request) = 0;
    virtual MessageAnswer RunMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                        MessageButtons buttons, MessageIcon icon) = 0;
    // Runs one of the program's own dialogs modally; returns its result code.
    virtual int RunDialog(QDialog& dialog) = 0;
};

// The desktop's own dialogs. While one is open the pointer is the arrow, even in the middle of
// a command that shows the wait cursor.
class QtDialogHost final : public DialogHost {
public:
    QString RunFileDialog(const FileDialogRequest& request) override;
    MessageAnswer RunMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons,
                                MessageIcon icon) override;
    int RunDialog(QDialog& dialog) override;
};

// The only way a message box appears: text (string textId, then `extra` when given) and
// caption (string captionId) in the current language.
MessageAnswer ShowMessage(DialogHost& host, QWidget* owner, int languageOffset, int textId, int captionId,
                          MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None,
                          const QString& extra = {});
