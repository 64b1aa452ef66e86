#include "shell/help.h"

#include "shell/artwork.h"
#include "shell/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

bool IsPopupTopic(int topic)
{
    return topic == kHelpEnglishButton || topic == kHelpSpanishButton || topic == kHelpSuppressBoxEnglish ||
           topic == kHelpSuppressBoxSpanish;
}

// The block that holds the anchor of that name; an invalid block when there is none.
QTextBlock FindAnchorBlock(const QTextDocument& document, const QString& name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name)) return block;
        }
    }
    return {};
}

// The text of a help file, or nothing when it is missing, unreadable, empty or not text.
QString ReadHelpFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    // A file of the same name in some binary format would show as garbage.
    if (data.isEmpty() || data.contains('\0')) return {};
    // The page may name its encoding; UTF-8 otherwise. An 8-bit encoding Qt cannot decode is
    // closest to Latin-1.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid()) return QString::fromLatin1(data);
    return decoder.decode(data);
}

QString HelpWord(int languageIndex)
{
    return RemoveChar(LoadText(599, languageIndex == 1 ? kSpanishOffset : kEnglishOffset), QLatin1Char('&'));
}

}  // namespace

QString BuiltInHelpPage(int languageIndex)
{
    LoadArtwork();
    QFile file(languageIndex == 1 ? QStringLiteral(":/help/help_es.html") : QStringLiteral(":/help/help_en.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString HelpDocument(int languageIndex, const QString& helpFilePath)
{
    const QString own = ReadHelpFile(helpFilePath);
    return own.isEmpty() ? BuiltInHelpPage(languageIndex) : own;
}

QString HelpPopupText(int topic, int languageIndex)
{
    if (!IsPopupTopic(topic)) return {};
    QTextDocument document;
    document.setHtml(BuiltInHelpPage(languageIndex));
    QTextBlock block = FindAnchorBlock(document, QString::number(topic));
    if (!block.isValid()) return {};
    // The topic's heading holds the anchor; its text runs up to the next heading.
    QStringList paragraphs;
    for (block = block.next(); block.isValid() && block.blockFormat().headingLevel() == 0; block = block.next()) {
        const QString text = block.text().simplified();
        if (!text.isEmpty()) paragraphs.append(text);
    }
    return paragraphs.join(QLatin1Char('\n'));
}

HelpWindow::HelpWindow(int languageIndex, const QString& helpFilePath, QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Quillomar - ") + HelpWord(languageIndex));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed here, so that only anchors of the page are ever reached.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    // Pictures that a help file names are looked up beside it.
    if (QFileInfo(helpFilePath).isFile()) browser_->setSearchPaths({QFileInfo(helpFilePath).absolutePath()});
    browser_->setHtml(HelpDocument(languageIndex, helpFilePath));
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 600);
}

void HelpWindow::ShowContents()
{
    Present();
    browser_->verticalScrollBar()->setValue(0);
}

void HelpWindow::ShowTopic(int topic)
{
    const QString name = QString::number(topic);
    if (topic == kHelpContents || !FindAnchorBlock(*browser_->document(), name).isValid()) {
        ShowContents();
        return;
    }
    // Shown first: the browser places an anchor only once it is laid out at its real size.
    Present();
    browser_->scrollToAnchor(name);
}

void HelpWindow::Present()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HelpWindow::FollowLink(const QUrl& url)
{
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) browser_->scrollToAnchor(url.fragment());
}
