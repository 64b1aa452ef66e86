/*
 * Checks how a file is chosen: the folder a dialog starts in, its filters and suffix, the question
 * before replacing a file, and which folder is remembered. ChooseFile gets a host to talk to, and
 * two kinds are used here. ScriptedHost returns a prepared path and answer and records the
 * requests, so most tests open no window. DesktopHost opens the actual Qt dialog and works on it
 * from a timer, for what only that dialog can show: the visible filter texts, the patterns in
 * force and the added suffix.
 */
#include "shell/file_dialogs.h"

#include "shell/dialogs.h"
#include "shell/strings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct MessageRecord {
    QWidget* owner;
    QString text;
    QString caption;
    MessageButtons buttons;
    MessageIcon icon;
};

// Answers file dialogs with a prepared path and message boxes with a prepared answer, and
// remembers what it was asked.
class ScriptedHost final : public DialogHost {
public:
    // An empty path stands for a cancelled dialog; the request is recorded either way.
    QString RunFileDialog(const FileDialogRequest& request) override
    {
        requests.push_back(request);
        return path;
    }
    MessageAnswer RunMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons,
                                MessageIcon icon) override
    {
        messages.push_back({owner, text, caption, buttons, icon});
        return answer;
    }
    // Choosing a file should need only a file dialog and a message box, so a call to this one is a
    // failure of the test.
    int RunDialog(QDialog&) override
    {
        ADD_FAILURE() << "no dialog of the program's own is expected";
        return QDialog::Rejected;
    }

    QString path;
    MessageAnswer answer = MessageAnswer::Yes;
    std::vector<FileDialogRequest> requests;
    std::vector<MessageRecord> messages;
};

// Gives each test its own temporary directory, removed at the end, with a separate start folder
// for each kind of file so that a mix-up between kinds shows.
class ChooseFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only this folder is created. It holds the existing files and serves as start folder for
        // the desktop dialogs; the three others are just paths.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("chosen"));
        folders_ = {dir_.filePath("pictures"), dir_.filePath("collections"), dir_.filePath("puzzles")};
    }
    // Creates an empty file in the chosen folder and returns its path, so that a save to it counts
    // as replacing a file.
    QString Existing(const QString& name) const
    {
        const QString path = dir_.filePath("chosen/" + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    QString ChosenFolder() const { return dir_.filePath("chosen"); }

    QTemporaryDir dir_;
    FileFolders folders_;
    ScriptedHost host_;
    QWidget owner_;
};

TEST_F(ChooseFileTest, EachKindStartsInItsFolderWithItsSuffix)
{
    struct Case {
        FileKind kind;
        FileAction action;
        QString folder;
        QString suffix;
    };
    const Case cases[] = {
        {FileKind::Pictures, FileAction::Open, dir_.filePath("pictures"), "bmp"},
        {FileKind::Collections, FileAction::Save, dir_.filePath("collections"), "fpc"},
        {FileKind::Puzzles, FileAction::Open, dir_.filePath("puzzles"), "fpp"},
        {FileKind::Puzzles, FileAction::Save, dir_.filePath("puzzles"), "fpp"},
    };
    for (const Case& c : cases) {
        host_.requests.clear();
        // The host's path is empty, so the dialog counts as cancelled. The request is what this
        // test is about.
        EXPECT_EQ(ChooseFile(host_, &owner_, c.kind, c.action, folders_, 0), "");
        ASSERT_EQ(host_.requests.size(), 1u);
        const FileDialogRequest& request = host_.requests.front();
        EXPECT_EQ(request.owner, &owner_);
        EXPECT_EQ(request.save, c.action == FileAction::Save);
        EXPECT_EQ(request.folder, c.folder);
        EXPECT_EQ(request.defaultSuffix, c.suffix);
    }
}

TEST_F(ChooseFileTest, AcceptedFileMovesOnlyItsKindsFolder)
{
    struct Case {
        FileKind kind;
        FileAction action;
        // Points to the one field that the case expects to change, so a single check serves all
        // kinds.
        QString FileFolders::*folder;
    };
    const Case cases[] = {
        {FileKind::Pictures, FileAction::Open, &FileFolders::pictures},
        {FileKind::Collections, FileAction::Open, &FileFolders::collections},
        {FileKind::Puzzles, FileAction::Save, &FileFolders::puzzles},
    };
    for (const Case& c : cases) {
        // Works on a copy, so a folder moved in one case does not carry over into the next.
        FileFolders folders = folders_;
        // No such file exists, so even the save case must raise no question, as the check after
        // the loop confirms.
        host_.path = ChosenFolder() + "/new.file";
        EXPECT_EQ(ChooseFile(host_, &owner_, c.kind, c.action, folders, 0), host_.path);
        FileFolders expected = folders_;
        expected.*c.folder = ChosenFolder();
        EXPECT_EQ(folders.pictures, expected.pictures);
        EXPECT_EQ(folders.collections, expected.collections);
        EXPECT_EQ(folders.puzzles, expected.puzzles);
        // The next dialog of that kind starts where the last one ended.
        host_.path.clear();
        host_.requests.clear();
        (void)ChooseFile(host_, &owner_, c.kind, FileAction::Open, folders, 0);
        // The second dialog is for opening even where the first one saved: both actions share the
        // folder of their kind.
        EXPECT_EQ(host_.requests.at(0).folder, ChosenFolder());
    }
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(ChooseFileTest, CancelledDialogKeepsTheFolder)
{
    for (FileAction action : {FileAction::Open, FileAction::Save}) {
        host_.path.clear();
        EXPECT_EQ(ChooseFile(host_, &owner_, FileKind::Collections, action, folders_, 0), "");
        // The shared folders are passed in directly here, so a change made by the first action
        // would also show in the second.
        EXPECT_EQ(folders_.collections, dir_.filePath("collections"));
    }
    EXPECT_TRUE(host_.messages.empty());
}

// The same existing file would raise the question when saving; opening must not.
TEST_F(ChooseFileTest, OpeningAnExistingFileAsksNothing)
{
    host_.path = Existing("old.fpp");
    EXPECT_EQ(ChooseFile(host_, &owner_, FileKind::Puzzles, FileAction::Open, folders_, 0), host_.path);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(ChooseFileTest, SavingOverAnExistingFileGoesOnOnlyOnYes)
{
    struct Case {
        MessageAnswer answer;
        bool accepted;
    };
    const Case cases[] = {
        {MessageAnswer::Yes, true},
        {MessageAnswer::No, false},
        {MessageAnswer::Cancel, false},
    };
    host_.path = Existing("old.fpp");
    for (const Case& c : cases) {
        FileFolders folders = folders_;
        host_.messages.clear();
        host_.answer = c.answer;
        EXPECT_EQ(ChooseFile(host_, &owner_, FileKind::Puzzles, FileAction::Save, folders, 0),
                  c.accepted ? host_.path : QString());
        // A refused replacement counts as a cancel: the path comes back empty and the folder stays
        // where it was, although the dialog itself was accepted.
        EXPECT_EQ(folders.puzzles, c.accepted ? ChosenFolder() : folders_.puzzles);
        // One question and no more, also after No: the file dialog is not followed by a second
        // round.
        ASSERT_EQ(host_.messages.size(), 1u);
        const MessageRecord& message = host_.messages.front();
        EXPECT_EQ(message.owner, &owner_);
        EXPECT_EQ(message.text, "File already exists. Do you want to override it?");
        EXPECT_EQ(message.caption, "File error");
        EXPECT_EQ(message.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(message.icon, MessageIcon::Question);
    }
}

TEST_F(ChooseFileTest, ReplaceQuestionSpeaksTheCurrentLanguage)
{
    host_.path = Existing("old.fpc");
    (void)ChooseFile(host_, &owner_, FileKind::Collections, FileAction::Save, folders_, kSpanishOffset);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages.front().text, LoadText(57, kSpanishOffset));
    EXPECT_EQ(host_.messages.front().caption, LoadText(5, kSpanishOffset));
}

// Passes the requests on to the desktop's own dialogs, and runs a script on the file dialog
// once it is up.
class DesktopHost final : public DialogHost {
public:
    explicit DesktopHost(std::function<void(QFileDialog&)> script) : script_(std::move(script)) {}
    QString RunFileDialog(const FileDialogRequest& request) override
    {
        // The timer is set before the call below, which blocks until the dialog closes. It fires
        // from the dialog's own event loop, and so finds the dialog already up.
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no file dialog is up";
                // Closes whatever other window is up, so that the blocked call can return and the
                // test fails instead of hanging.
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            script_(*dialog);
            // A script that only looks at the dialog leaves it open; rejecting it lets the blocked
            // call return, as a cancel.
            if (dialog->isVisible()) dialog->reject();
        });
        return desktop_.RunFileDialog(request);
    }
    MessageAnswer RunMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons,
                                MessageIcon icon) override
    {
        return desktop_.RunMessageBox(owner, text, caption, buttons, icon);
    }
    int RunDialog(QDialog& dialog) override { return desktop_.RunDialog(dialog); }

private:
    std::function<void(QFileDialog&)> script_;
    QtDialogHost desktop_;
};

// Makes one string of the list, so that a failed comparison prints readable text.
std::string Joined(const QStringList& list)
{
    return list.join(" | ").toStdString();
}

// Whether the dialog's filter patterns take in the name, letter case as typed, as the file
// dialog matches them on this platform.
bool Matches(const QStringList& patterns, const QString& name)
{
    // The converted pattern is anchored at both ends, so *.jpe does not take in a.jpeg.
    for (const QString& pattern : patterns)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
            return true;
    return false;
}

TEST_F(ChooseFileTest, DesktopDialogShowsTheFilterTextsAndMatchesTheirPatterns)
{
    // The names each filter shows and the names it hides, in the order of the filters.
    struct Filter {
        QStringList shown;
        QStringList hidden;
    };
    struct Case {
        FileKind kind;
        QStringList texts;
        std::vector<Filter> filters;
    };
    // Picture types without a filter of their own. The first filter must show them as well, and
    // the last one must show them alone.
    const QStringList others = {"a.png", "a.webp", "a.tif", "a.tiff", "a.jpeg", "a.jpe"};
    const std::vector<Case> cases = {
        {FileKind::Pictures,
         {"All supported files (*.bmp, *.jpg, *.gif)", "Bitmap (*.bmp)", "JPEG (*.jpg)", "GIF (*.gif)",
          "Other pictures"},
         {{QStringList{"a.bmp", "a.jpg", "a.gif"} + others, {"a.fpp", "a.fpc", "notes.txt"}},
          {{"a.bmp"}, {"a.jpg", "a.png"}},
          {{"a.jpg"}, {"a.jpeg", "a.bmp"}},
          {{"a.gif"}, {"a.png"}},
          {others, {"a.bmp", "a.jpg", "a.gif", "a.fpp"}}}},
        {FileKind::Collections, {"Puzzle collection (*.fpc)"}, {{{"a.fpc"}, {"a.fpp", "a.jpg"}}}},
        {FileKind::Puzzles, {"Puzzle files (*.fpp)"}, {{{"a.fpp"}, {"a.fpc", "a.jpg"}}}},
    };
    for (const Case& c : cases) {
        bool ran = false;
        DesktopHost host([&](QFileDialog& dialog) {
            // Noted because the checks sit inside the script: if it did not run, they would all be
            // skipped without a failure.
            ran = true;
            EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(ChosenFolder()).absolutePath());
            // This is the name Qt gives the filter box in its own file dialog. A native dialog
            // would have no such widget, and the assertion below would fail.
            auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
            auto* model = dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(combo, nullptr);
            ASSERT_NE(model, nullptr);
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i) texts.append(combo->itemText(i));
            // The box shows less than the filter string: the request's Bitmap (*.bmp) (*.bmp)
            // appears as Bitmap (*.bmp).
            EXPECT_EQ(Joined(texts), Joined(c.texts));
            EXPECT_EQ(combo->currentIndex(), 0);
            // An assertion, as the loop below uses the index on both lists.
            ASSERT_EQ(dialog.nameFilters().size(), qsizetype(c.filters.size()));
            for (int i = 0; i < int(c.filters.size()); ++i) {
                // The first filter is not selected by hand, so its patterns are checked as the
                // dialog starts with them.
                if (i > 0) dialog.selectNameFilter(dialog.nameFilters().at(i));
                SCOPED_TRACE(c.texts.at(i).toStdString());
                for (const QString& name : c.filters.at(i).shown)
                    EXPECT_TRUE(Matches(model->nameFilters(), name)) << name.toStdString();
                for (const QString& name : c.filters.at(i).hidden)
                    EXPECT_FALSE(Matches(model->nameFilters(), name)) << name.toStdString();
            }
        });
        // The dialog needs a folder that exists, so all three kinds start in the chosen one.
        FileFolders folders{ChosenFolder(), ChosenFolder(), ChosenFolder()};
        EXPECT_EQ(ChooseFile(host, &owner_, c.kind, FileAction::Open, folders, 0), "");
        EXPECT_TRUE(ran);
    }
}

TEST_F(ChooseFileTest, OtherPicturesSpeaksTheCurrentLanguageAndTheRestStays)
{
    for (int language : {kEnglishOffset, kSpanishOffset}) {
        host_.requests.clear();
        (void)ChooseFile(host_, &owner_, FileKind::Pictures, FileAction::Open, folders_, language);
        ASSERT_EQ(host_.requests.size(), 1u);
        const QStringList& filters = host_.requests.front().nameFilters;
        ASSERT_EQ(filters.size(), 5);
        // Only the start is compared, since patterns for further picture types follow the three
        // named ones.
        EXPECT_TRUE(filters.at(0).startsWith("All supported files (*.bmp, *.jpg, *.gif) (*.bmp *.jpg *.gif *."))
            << filters.at(0).toStdString();
        EXPECT_EQ(filters.at(1), "Bitmap (*.bmp) (*.bmp)");
        EXPECT_EQ(filters.at(2), "JPEG (*.jpg) (*.jpg)");
        EXPECT_EQ(filters.at(3), "GIF (*.gif) (*.gif)");
        EXPECT_TRUE(filters.at(4).startsWith(LoadText(60, language) + " (*.")) << filters.at(4).toStdString();
    }
    // Pins the Spanish words themselves; the loop compares the filter only with what LoadText
    // returns.
    EXPECT_EQ(LoadText(160, kEnglishOffset), QString::fromUtf8("Otras imágenes"));
}

TEST_F(ChooseFileTest, DesktopSaveDialogAddsTheDefaultSuffix)
{
    DesktopHost host([](QFileDialog& dialog) {
        // Given without a suffix, so the .fpp in the result must come from the request's default
        // suffix.
        dialog.selectFile("mine");
        // The cast is needed because accept is protected in QFileDialog and public in QDialog. The
        // call is virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();  // as the Save button does
    });
    folders_.puzzles = ChosenFolder();
    const QString path = ChooseFile(host, &owner_, FileKind::Puzzles, FileAction::Save, folders_, 0);
    EXPECT_EQ(QFileInfo(path).fileName(), "mine.fpp");
    // The folder is remembered from the path the dialog returned, as with the scripted host.
    EXPECT_EQ(QDir(folders_.puzzles).absolutePath(), QDir(ChosenFolder()).absolutePath());
}

}  // namespace
