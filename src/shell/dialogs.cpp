/*
 * Turns the program's requests for file dialogs, message boxes and its own dialogs into Qt's modal
 * ones, and Qt's results back into the program's types. Each of the three runs holds an
 * ArrowWhileModal for its whole length. ShowMessage sits on top: it loads the texts by id and goes
 * through whichever host it is given.
 */
#include "shell/dialogs.h"

#include "shell/strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Commands run under the wait cursor; a dialog they open shows the arrow while it is up.
class ArrowWhileModal {
public:
    // Qt keeps override cursors on a stack, so the destructor's restore brings back the wait
    // cursor that was there before.
    ArrowWhileModal() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileModal() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take away a cursor that another caller had set.
    ArrowWhileModal(const ArrowWhileModal&) = delete;
    ArrowWhileModal& operator=(const ArrowWhileModal&) = delete;
};

QMessageBox::StandardButtons StandardButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: break;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::SaveDiscardCancel: return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    // Reached for Ok, the one case that breaks out of the switch.
    return QMessageBox::Ok;
}

}  // namespace

QString QtDialogHost::RunFileDialog(const FileDialogRequest& request)
{
    // Declared before the dialog, so it is destroyed after it and the arrow lasts until the dialog
    // is gone.
    ArrowWhileModal arrow;
    QFileDialog dialog(request.owner, QString(), request.folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.hideFilterDetails);
    dialog.setNameFilters(request.nameFilters);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that does not exist yet; opening takes one file that does.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The program asks its own replace question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Cancelling and an empty selection give the same empty text, so callers have one case to
    // test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

MessageAnswer QtDialogHost::RunMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                          MessageButtons buttons, MessageIcon icon)
{
    ArrowWhileModal arrow;
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon, caption, text,
                    StandardButtonsOf(buttons), owner);
    // The name a player knows this button by, in Qt's own words (and its catalogue's Spanish).
    if (QAbstractButton* discard = box.button(QMessageBox::Discard))
        discard->setText(QCoreApplication::translate("QPlatformTheme", "Don't Save"));
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Save: return MessageAnswer::Save;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    // OK itself arrives here too. A box with only OK answers Ok however it was closed; for the
    // others an unlisted result counts as Cancel.
    default: return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

int QtDialogHost::RunDialog(QDialog& dialog)
{
    ArrowWhileModal arrow;
    return dialog.exec();
}

// The extra text is appended directly, so any space or line break before it must be part of one of
// the two.
MessageAnswer ShowMessage(DialogHost& host, QWidget* owner, int languageOffset, int textId, int captionId,
                          MessageButtons buttons, MessageIcon icon, const QString& extra)
{
    return host.RunMessageBox(owner, LoadText(textId, languageOffset) + extra, LoadText(captionId, languageOffset),
                              buttons, icon);
}
