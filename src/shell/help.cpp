#include "shell/help.h"

#include "platform/regular_file.h"
#include "shell/artwork.h"
#include "shell/strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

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

// A help page, and each picture it shows, is at most this large: a page larger than any help
// needs would only keep the viewer busy, and a "picture" such as a device would never end.
constexpr qint64 kLargestHelpFile = qint64{4} << 20;
// Tables, lists and blocks nest at most this deep; far deeper nesting keeps the viewer's
// layout busy for minutes and is no help page. Tables alone cost the layout twice as much for
// each level (a second at 16 levels), so they nest far less.
constexpr int kDeepestHelpNesting = 64;
constexpr int kDeepestHelpTables = 8;

// The bytes of a regular file of at most kLargestHelpFile; nothing otherwise.
QByteArray ReadBoundedFile(const QString& path)
{
    QFile file;
    if (path.isEmpty() || !OpenRegularFile(file, path) || file.size() > kLargestHelpFile) return {};
    return file.read(kLargestHelpFile + 1);
}

// How deep the page nests the elements whose nesting costs the viewer its layout.
struct Nesting {
    int blocks = 0;  // tables, lists and blocks together
    int tables = 0;
};

Nesting NestingDepth(const QByteArray& page)
{
    static constexpr std::array<std::string_view, 6> kNesting{"table", "div", "blockquote", "ul", "ol", "dl"};
    Nesting depth;
    Nesting deepest;
    for (qsizetype at = page.indexOf('<'); at >= 0; at = page.indexOf('<', at + 1)) {
        const bool closing = at + 1 < page.size() && page[at + 1] == '/';
        qsizetype start = at + (closing ? 2 : 1);
        qsizetype end = start;
        while (end < page.size() && std::isalpha(static_cast<unsigned char>(page[end]))) ++end;
        const std::string name = page.sliced(start, end - start).toLower().toStdString();
        if (std::find(kNesting.begin(), kNesting.end(), name) == kNesting.end()) continue;
        const int step = closing ? -1 : 1;
        depth.blocks = std::max(0, depth.blocks + step);
        if (name == "table") depth.tables = std::max(0, depth.tables + step);
        deepest = {std::max(deepest.blocks, depth.blocks), std::max(deepest.tables, depth.tables)};
    }
    return deepest;
}

// The text of a help file, or nothing when it is missing, unreadable, empty, not text, larger
// than kLargestHelpFile or nested deeper than kDeepestHelpNesting or kDeepestHelpTables; the
// last two are told.
HelpPage ReadHelpFile(const QString& path)
{
    QFile file;
    if (path.isEmpty() || !OpenRegularFile(file, path)) return {};
    if (file.size() > kLargestHelpFile) return {{}, HelpFileFault::TooLarge};
    const QByteArray data = file.read(kLargestHelpFile + 1);
    if (data.size() > kLargestHelpFile) return {{}, HelpFileFault::TooLarge};
    // A file of the same name in some binary format would show as garbage.
    if (data.isEmpty() || data.contains('\0')) return {};
    const Nesting nesting = NestingDepth(data);
    if (nesting.blocks > kDeepestHelpNesting || nesting.tables > kDeepestHelpTables) return {{}, HelpFileFault::TooDeep};
    // The page may name its encoding; UTF-8 otherwise. An 8-bit encoding Qt cannot decode is
    // closest to Latin-1.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid()) return {QString::fromLatin1(data)};
    return {decoder.decode(data)};
}

// The viewer of the help: it shows pictures only from the program's own resources and, for a
// help file, regular files of a bounded size inside the folder that file lies in. Nothing
// else a page names is ever read.
class HelpBrowser final : public QTextBrowser {
public:
    HelpBrowser(QString folder, QWidget* parent) : QTextBrowser(parent), folder_(std::move(folder)) {}

    // A refusal is an empty resource, never a null one: for a null one the document would read
    // the file itself, whole, whatever it is.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() == QLatin1String("qrc")) return QTextBrowser::loadResource(type, name);
        if (folder_.isEmpty() || !(name.scheme().isEmpty() || name.isLocalFile())) return QByteArray();
        const QString wanted = name.isLocalFile() ? name.toLocalFile() : name.path();
        // Inside the folder, links resolved: no "..", no link leading out of it.
        const QString real = QFileInfo(QDir(folder_).absoluteFilePath(wanted)).canonicalFilePath();
        if (real.isEmpty() || !real.startsWith(folder_ + QLatin1Char('/'))) return QByteArray();
        return ReadBoundedFile(real);
    }

private:
    QString folder_;  // canonical; empty for the built-in page, which names nothing outside
};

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

HelpPage ReadHelpPage(int languageIndex, const QString& helpFilePath)
{
    HelpPage own = ReadHelpFile(helpFilePath);
    if (own.html.isEmpty()) own.html = BuiltInHelpPage(languageIndex);
    return own;
}

QString HelpDocument(int languageIndex, const QString& helpFilePath) { return ReadHelpPage(languageIndex, helpFilePath).html; }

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

    // Pictures that a help file names are looked up beside it.
    const QFileInfo helpFile(helpFilePath);
    const QString folder = helpFile.isFile() ? QFileInfo(helpFile.absolutePath()).canonicalFilePath() : QString();
    browser_ = new HelpBrowser(folder, this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed here, so that only anchors of the page are ever reached.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    HelpPage page = ReadHelpPage(languageIndex, helpFilePath);
    fault_ = page.fault;
    browser_->setHtml(page.html);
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
