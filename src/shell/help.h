#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QUrl;

// Help topics by number. Each is an anchor of that name in the help page; 0 is the contents.
inline constexpr int kHelpContents = 0;
inline constexpr int kContactInformation = 8001;
inline constexpr int kTechnicalSupport = 8004;
// The short pop-up topics of the language dialog's controls.
inline constexpr int kHelpEnglishButton = 8500;
inline constexpr int kHelpSpanishButton = 8501;
inline constexpr int kHelpSuppressBoxEnglish = 8502;
inline constexpr int kHelpSuppressBoxSpanish = 8503;

// The built-in help page (HTML) of a language: 1 Spanish, anything else English.
[[nodiscard]] QString BuiltInHelpPage(int languageIndex);

// Why a help file that could be read is not shown.
enum class HelpFileFault {
    None,
    TooLarge,  // larger than any help page needs
    TooDeep,   // tables, lists or blocks nested deeper than any help page needs
};

// A page of help to show, and why the help file was passed over for the built-in page.
struct HelpPage {
    QString html;
    HelpFileFault fault = HelpFileFault::None;
};

// The help to show as HelpDocument gives it, with the fault of a help file refused.
[[nodiscard]] HelpPage ReadHelpPage(int languageIndex, const QString& helpFilePath);

// The help to show: the text of the file at `helpFilePath` when it is a readable file that is
// not empty, otherwise the built-in page of the language.
[[nodiscard]] QString HelpDocument(int languageIndex, const QString& helpFilePath);

// The plain text of a short pop-up topic (8500 to 8503) from the built-in page of the language;
// empty for a topic that is not a pop-up topic.
[[nodiscard]] QString HelpPopupText(int topic, int languageIndex);

// The program's help viewer: a tool window of the main window showing one help document, from
// its contents or from a topic. It is made once and hidden when closed, so the owner can show it
// again; links inside the page move within it, and links elsewhere are not followed.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow(int languageIndex, const QString& helpFilePath, QWidget* parent = nullptr);

    // Shows the window at the top of the page, where the table of contents is.
    void ShowContents();
    // Shows the window at the heading of the topic; the contents for 0 or a topic it lacks.
    void ShowTopic(int topic);
    // Why the help file was passed over for the built-in page, if it was.
    [[nodiscard]] HelpFileFault pageFault() const { return fault_; }

private:
    void Present();
    void FollowLink(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
    HelpFileFault fault_ = HelpFileFault::None;
};
