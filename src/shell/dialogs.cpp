#include "shell/dialogs.h"

#include "shell/strings.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Commands run under the wait cursor; a dialog they open shows the arrow while it is up.
class ArrowWhileModal {
public:
    ArrowWhileModal() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileModal() { QApplication::restoreOverrideCursor(); }
    ArrowWhileModal(const ArrowWhileModal&) = delete;
    ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;
};

}  // namespace

QString QtDialogHost::RunFileDialog(const FileDialogRequest& request)
{
    ArrowWhileModal arrow;
    QFileDialog dialog(request.owner, QString(), request.folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.hideFilterDetails);
    dialog.setNameFilters(request.nameFilters);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The program asks its own replace question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

MessageAnswer QtDialogHost::RunMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                          MessageButtons buttons, MessageIcon icon)
{
    ArrowWhileModal arrow;
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon, caption, text,
                    buttons == MessageButtons::YesNoCancel
                        ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                        : QMessageBox::Ok,
                    owner);
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
}

int QtDialogHost::RunDialog(QDialog& dialog)
{
    ArrowWhileModal arrow;
    return dialog.exec();
}

MessageAnswer ShowMessage(DialogHost& host, QWidget* owner, int languageOffset, int textId, int captionId,
                          MessageButtons buttons, MessageIcon icon, const QString& extra)
{
    return host.RunMessageBox(owner, LoadText(textId, languageOffset) + extra, LoadText(captionId, languageOffset),
                              buttons, icon);
}
