/*
 * Checks the help from its text up to its window. The built-in pages are parsed with Qt's own HTML
 * reader, so that anchors, links and wording are compared as the viewer holds them. A second group
 * writes help files into a temporary folder and checks when such a file replaces the built-in page
 * and when the built-in page comes back. The last group shows real windows and measures the scroll
 * position against the laid-out page, which needs a running application and a window that has been
 * exposed first.
 */
#include "shell/help.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Each of these must exist as an anchor in both pages. kHelpContents is not listed, as it opens
// the page at its top and is tested apart.
constexpr int kTopics[] = {kContactInformation, kTechnicalSupport, kHelpEnglishButton,
                           kHelpSpanishButton, kHelpSuppressBoxEnglish, kHelpSuppressBoxSpanish};
constexpr int kPopupTopics[] = {kHelpEnglishButton, kHelpSpanishButton, kHelpSuppressBoxEnglish,
                                kHelpSuppressBoxSpanish};

// The index is what the help functions take as their language; the name only labels failures.
struct Language {
    int index;
    const char* name;
};
constexpr Language kLanguages[] = {{0, "English"}, {1, "Spanish"}};

// A QTextDocument can't be copied, so it is handed over by pointer. Callers that write *Parse(...)
// use it within one expression, after which it is destroyed; they must take copies out of it, as
// CollectAnchors does.
std::unique_ptr<QTextDocument> Parse(const QString& html)
{
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

// Everything the page links to and every anchor it names, as the viewer sees them.
struct Anchors {
    // A set, so an anchor named twice in a page counts once and the order is lost. Order is
    // compared through sectionNames.
    QSet<QString> names;
    QStringList hrefs;
    QStringList sectionNames;  // anchors of the level-2 headings, in page order
};

// Goes through the blocks and, in each, through the runs of equally formatted text, since Qt keeps
// anchor names and link targets in the character format. The heading level belongs to the block,
// so a name counts as a section when its block is a level-2 heading. A link whose text changes
// format midway is listed once per run, which does no harm to the checks here.
Anchors CollectAnchors(const QTextDocument& document)
{
    Anchors anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) {
                anchors.names.insert(name);
                if (block.blockFormat().headingLevel() == 2) anchors.sectionNames.append(name);
            }
            if (!format.anchorHref().isEmpty()) anchors.hrefs.append(format.anchorHref());
        }
    }
    return anchors;
}

// Gives the first block holding the name, or an invalid block when there is none; test isValid()
// before asking the layout for its position.
QTextBlock AnchorBlock(const QTextDocument& document, const QString& name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name)) return block;
        }
    }
    return {};
}

// Anchors in the pages are the topic's number in decimal, such as "8004".
QString Topic(int topic) { return QString::number(topic); }

TEST(HelpPages, EveryTopicHasItsAnchorInBothLanguages)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const QString page = BuiltInHelpPage(language.index);
        ASSERT_FALSE(page.isEmpty());
        const Anchors anchors = CollectAnchors(*Parse(page));
        for (int topic : kTopics) EXPECT_TRUE(anchors.names.contains(Topic(topic))) << topic;
    }
}

TEST(HelpPages, ContentsLinkEverySectionAndEveryLinkLeadsSomewhere)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const Anchors anchors = CollectAnchors(*Parse(BuiltInHelpPage(language.index)));
        ASSERT_FALSE(anchors.sectionNames.isEmpty());
        // The contents must come first, because the loop below skips the first section by mid(1):
        // the list of contents need not link to itself.
        ASSERT_EQ(anchors.sectionNames.first(), "contents");
        for (const QString& href : anchors.hrefs) {
            // Only anchors of the page itself: the help opens nothing outside the program.
            ASSERT_TRUE(href.startsWith('#')) << href.toStdString();
            // mid(1) drops the '#', so "#8004" is looked up as "8004".
            EXPECT_TRUE(anchors.names.contains(href.mid(1))) << "no section " << href.toStdString();
        }
        for (const QString& section : anchors.sectionNames.mid(1))
            EXPECT_TRUE(anchors.hrefs.contains('#' + section)) << "not in the contents: " << section.toStdString();
    }
}

TEST(HelpPages, BothLanguagesHaveTheSameSectionsAndNeedNoOtherFile)
{
    const Anchors english = CollectAnchors(*Parse(BuiltInHelpPage(0)));
    const Anchors spanish = CollectAnchors(*Parse(BuiltInHelpPage(1)));
    // Names are compared as sets, section names as lists: a section moved in one language alone
    // passes the first check and fails the second.
    EXPECT_EQ(english.names, spanish.names);
    EXPECT_EQ(english.sectionNames, spanish.sectionNames);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const QString page = BuiltInHelpPage(language.index);
        EXPECT_FALSE(page.contains("<script", Qt::CaseInsensitive));
        EXPECT_FALSE(page.contains("src=", Qt::CaseInsensitive));
        EXPECT_FALSE(page.contains("<link", Qt::CaseInsensitive));
    }
}

TEST(HelpPages, PagesUseTheProgramsOwnMenuTexts)
{
    // A few labels as the menus show them, to catch a page written with other names.
    struct Case {
        int languageIndex;
        const char* text;
    };
    const Case cases[] = {
        {0, "Open Saved Puzzle"}, {0, "Draw Set Piece Outline"}, {0, "Reactivate Language Screen"},
        {0, "Set As Default"},    {1, "Abrir Puzzle"},           {1, "Dibujar Contorno Piezas Situadas"},
        {1, "Reactivar Pantalla Idioma"}, {1, "Anular colección por defecto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The label is sought in the parsed text, where entities are decoded and tags are gone, so
        // the page may write an accented letter either way.
        EXPECT_TRUE(Parse(BuiltInHelpPage(c.languageIndex))->toPlainText().contains(QString::fromUtf8(c.text)));
    }
}

TEST(HelpDocument, BuiltInPageFollowsTheLanguage)
{
    struct Case {
        int languageIndex;
        const char* lang;
    };
    // 7 and -1 stand for indexes outside the known languages and must read English. The empty path
    // means there is no help file to try.
    const Case cases[] = {{0, "lang=\"en\""}, {1, "lang=\"es\""}, {7, "lang=\"en\""}, {-1, "lang=\"en\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageIndex);
        const QString document = HelpDocument(c.languageIndex, QString());
        EXPECT_TRUE(document.contains(c.lang));
        EXPECT_EQ(document, BuiltInHelpPage(c.languageIndex));
    }
}

// Each test gets its own temporary folder, removed with the fixture, so files written by one test
// can't reach another.
class HelpFileTest : public testing::Test {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. The file is
    // closed when it goes out of scope, so its bytes are on disk before the caller reads the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(HelpFileTest, AReadableFileWinsOverTheBuiltInPage)
{
    const QByteArray own = "<html><body><h1><a name=\"8004\">Soporte propio</a></h1><p>Año 2024, señal</p></body></html>";
    struct Case {
        const char* what;
        int languageIndex;
        std::optional<QByteArray> bytes;  // none: no file at the path
        bool ownText;
    };
    // The binary row passes its length of 6 because the bytes contain a zero; without the length
    // the array would end there, after three bytes.
    const Case cases[] = {
        {"English file", 0, own, true},
        {"Spanish file, UTF-8 kept", 1, own, true},
        {"missing file", 1, std::nullopt, false},
        {"empty file", 0, QByteArray(), false},
        {"binary file of the same name", 0, QByteArray("\x3f\x5f\x03\x00\x01\x02", 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = c.languageIndex == 1 ? "QuillomarEs.hlp" : "Quillomar.hlp";
        // Rows share two file names in one folder. Without this, the "missing file" row would find
        // the Spanish file left by the row before it.
        QFile::remove(dir_.filePath(name));
        const QString path = c.bytes ? Write(name, *c.bytes) : dir_.filePath(name);
        const QString document = HelpDocument(c.languageIndex, path);
        if (c.ownText)
            EXPECT_EQ(document, QString::fromUtf8(own));
        else
            EXPECT_EQ(document, BuiltInHelpPage(c.languageIndex));
    }
}

// A folder exists at the path but can't be read as a file, so existence alone must not choose it
// over the built-in page.
TEST_F(HelpFileTest, AFolderInPlaceOfTheFileFallsBack)
{
    // An unknown language leaves the help path at the starting folder itself.
    EXPECT_EQ(HelpDocument(7, dir_.path()), BuiltInHelpPage(0));
}

TEST_F(HelpFileTest, AFileNamingItsEncodingIsDecodedWithIt)
{
    // The byte f1 is "ñ" in ISO-8859-1 but is not valid UTF-8 before "ol". The expected word
    // therefore appears only if the charset named in the page is followed.
    const QByteArray latin1 = "<html><head><meta charset=\"iso-8859-1\"></head><body><p>Espa\xf1ol</p></body></html>";
    const QString document = HelpDocument(0, Write("Quillomar.hlp", latin1));
    EXPECT_TRUE(document.contains(QString::fromUtf8("Español")));
}

// Each of `open` `times` over, then "own".
QByteArray Nested(const char* open, int times)
{
    // The tags are left open on purpose: every repeat goes one level deeper, so `times` sets the
    // depth directly.
    QByteArray page = "<html><body>";
    for (int i = 0; i < times; ++i) page += open;
    return page + "own";
}

TEST_F(HelpFileTest, AFileTooLargeOrNestedTooDeepFallsBackAndSaysWhy)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        HelpFileFault fault;  // None: the file itself shows
    };
    // The rows sit on both sides of each limit. Tables pass at 8 deep and fail at 9, and plain
    // blocks fail at 65. The row of three closed groups holds 24 tables but is never more than 8
    // deep, so depth must fall again at closing tags. For size, "<p>" is 3 bytes, and 3 + (4 <<
    // 20) - 3 makes exactly 4,194,304 bytes, which is still accepted.
    const Case cases[] = {
        {"20,000 nested tables", Nested("<table><tr><td>", 20000), HelpFileFault::TooDeep},
        {"tables 9 deep", Nested("<table><tr><td>", 9), HelpFileFault::TooDeep},
        {"tables 8 deep", Nested("<table><tr><td>", 8), HelpFileFault::None},
        {"tables 8 deep three times over, each closed before the next",
         QByteArray(QByteArray("<table><tr><td>").repeated(8) + "own" + QByteArray("</td></tr></table>").repeated(8)).repeated(3),
         HelpFileFault::None},
        {"blocks 65 deep", Nested("<div>", 65), HelpFileFault::TooDeep},
        {"lists and blocks 64 deep", Nested("<ul><li><div>", 32), HelpFileFault::None},
        {"five megabytes", "<html><body><p>" + QByteArray(5 << 20, 'x') + "</p></body></html>", HelpFileFault::TooLarge},
        {"four megabytes exactly", "<p>" + QByteArray((4 << 20) - 3, 'x'), HelpFileFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HelpPage page = ReadHelpPage(0, Write(QStringLiteral("Quillomar.hlp"), c.bytes));
        EXPECT_EQ(page.fault, c.fault);
        // The accepted rows are pure ASCII, so reading them as Latin-1 gives the same text as
        // UTF-8 would.
        if (c.fault == HelpFileFault::None)
            EXPECT_EQ(page.html, QString::fromLatin1(c.bytes));
        else
            EXPECT_EQ(page.html, BuiltInHelpPage(0));
    }
}

TEST_F(HelpFileTest, AnUnreadableFileFallsBack)
{
    const QString path = Write("Quillomar.hlp", "<html><body>own</body></html>");
    // Takes away every permission. A user such as root can still open the file, and then the
    // fallback can't be provoked, so the probe below skips the test instead of failing it.
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "this user reads every file";
    EXPECT_EQ(HelpDocument(0, path), BuiltInHelpPage(0));
}

TEST(HelpPopupText, EachPopupTopicHasItsOwnTextInEachLanguage)
{
    for (int topic : kPopupTopics) {
        SCOPED_TRACE(topic);
        const QString english = HelpPopupText(topic, 0);
        const QString spanish = HelpPopupText(topic, 1);
        EXPECT_FALSE(english.isEmpty());
        EXPECT_FALSE(spanish.isEmpty());
        EXPECT_NE(english, spanish);
        // Plain text taken from the page of its language, not markup.
        EXPECT_FALSE(english.contains('<'));
        // simplified() turns line breaks and runs of spaces into single spaces, so a text that
        // spans lines in the page still matches. The pop-up text must itself come in that form.
        EXPECT_TRUE(Parse(BuiltInHelpPage(0))->toPlainText().simplified().contains(english));
        EXPECT_TRUE(Parse(BuiltInHelpPage(1))->toPlainText().simplified().contains(spanish));
        EXPECT_EQ(HelpPopupText(topic, 7), english);  // an unknown language reads English
    }
    for (const Language& language : kLanguages) {
        QSet<QString> texts;
        for (int topic : kPopupTopics) texts.insert(HelpPopupText(topic, language.index));
        // A set drops equal texts, so a size equal to the number of topics proves that no two
        // topics share a text within the language.
        EXPECT_EQ(texts.size(), static_cast<qsizetype>(std::size(kPopupTopics))) << language.name;
    }
}

TEST(HelpPopupText, OtherTopicsHaveNoPopupText)
{
    // Contact information and technical support have anchors in the page, yet no pop-up text:
    // having an anchor isn't enough. Unknown and negative numbers must give an empty text too.
    for (int topic : {kHelpContents, kContactInformation, kTechnicalSupport, 8504, 8499, -1}) {
        SCOPED_TRACE(topic);
        EXPECT_TRUE(HelpPopupText(topic, 0).isEmpty());
        EXPECT_TRUE(HelpPopupText(topic, 1).isEmpty());
    }
}

// Builds help windows under a plain owner widget and reads their browser and scroll position from
// outside, by the child's object name.
class HelpWindowTest : public testing::Test {
protected:
    // The window has both a parent and a unique_ptr. That works because the test's local pointer
    // is destroyed before the fixture's owner_, and a deleted child takes itself off its parent's
    // list. A window outliving owner_ would be deleted twice.
    std::unique_ptr<HelpWindow> Make(int languageIndex, const QString& path = QString())
    {
        return std::make_unique<HelpWindow>(languageIndex, path, &owner_);
    }
    static QTextBrowser& Browser(HelpWindow& window)
    {
        // "helpBrowser" is the object name the window must give its browser. The function returns
        // a reference, so a missing browser is reported by an exception, which GoogleTest turns
        // into a failure.
        auto* browser = window.findChild<QTextBrowser*>("helpBrowser");
        if (browser == nullptr) throw std::runtime_error("no help browser");
        return *browser;
    }
    static int Scroll(HelpWindow& window) { return Browser(window).verticalScrollBar()->value(); }
    // Whether the top of the anchor's block lies inside the browser's view.
    static bool AnchorInView(HelpWindow& window, int topic)
    {
        QTextBrowser& browser = Browser(window);
        const QTextBlock block = AnchorBlock(*browser.document(), Topic(topic));
        if (!block.isValid()) return false;
        // The block's position is measured from the top of the page, and the scroll value is the
        // page position shown at the top of the view. With a scroll of 500 and a view 300 high,
        // tops from 500 up to but not including 800 count as visible.
        const qreal top = browser.document()->documentLayout()->blockBoundingRect(block).top();
        const int scroll = browser.verticalScrollBar()->value();
        return top >= scroll && top < scroll + browser.viewport()->height();
    }

    QWidget owner_;
};

TEST_F(HelpWindowTest, IsAToolWindowOfItsOwnerTitledInItsLanguage)
{
    struct Case {
        int languageIndex;
        const char* title;
    };
    const Case cases[] = {{0, "Quillomar - Help"}, {1, "Quillomar - Ayuda"}, {7, "Quillomar - Help"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageIndex);
        auto window = Make(c.languageIndex);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(window->windowType(), Qt::Tool);
        EXPECT_EQ(window->parentWidget(), &owner_);
        EXPECT_GE(window->width(), 400);
        EXPECT_GE(window->height(), 400);
        // Both sides go through toHtml(), because Qt writes its own HTML from the parsed page and
        // that differs from the source text.
        EXPECT_EQ(Browser(*window).toHtml(), Parse(BuiltInHelpPage(c.languageIndex))->toHtml());
    }
}

TEST_F(HelpWindowTest, ShowTopicBringsTheTopicsHeadingIntoViewAndShowContentsGoesBack)
{
    for (const Language& language : kLanguages) {
        for (int topic : kTopics) {
            SCOPED_TRACE(std::string(language.name) + " " + std::to_string(topic));
            auto window = Make(language.index);
            window->ShowTopic(topic);
            // Runs the event loop until the window is on screen, so that positions are read from a
            // page laid out at its real width.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            EXPECT_TRUE(window->isVisible());
            // Holds only while every topic lies below the first screenful, so a much shorter page
            // or a much taller window would fail here and at the last check of the loop.
            EXPECT_GT(Scroll(*window), 0);
            EXPECT_TRUE(AnchorInView(*window, topic));

            window->ShowContents();
            EXPECT_EQ(Scroll(*window), 0);
            EXPECT_FALSE(AnchorInView(*window, topic));
        }
    }
}

TEST_F(HelpWindowTest, ContentsAndUnknownTopicsOpenAtTheTop)
{
    for (int topic : {kHelpContents, 9999}) {
        SCOPED_TRACE(topic);
        auto window = Make(0);
        // Scrolls away from the top first. A new window is at 0 anyway, so the later check would
        // otherwise pass even if ShowTopic did nothing.
        window->ShowTopic(kTechnicalSupport);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_GT(Scroll(*window), 0);
        window->ShowTopic(topic);
        EXPECT_EQ(Scroll(*window), 0);
    }
}

TEST_F(HelpWindowTest, AClosedWindowComesBackAtTheTopic)
{
    auto window = Make(1);
    window->ShowContents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Closing must hide the window and not delete it: the test goes on using the same object, and
    // the unique_ptr still owns it.
    window->close();
    EXPECT_FALSE(window->isVisible());
    window->ShowTopic(kContactInformation);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(AnchorInView(*window, kContactInformation));
}

TEST_F(HelpWindowTest, LinksMoveWithinThePageAndNothingElseIsOpened)
{
    auto window = Make(0);
    window->ShowContents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTextBrowser& browser = Browser(*window);
    const QString page = browser.toPlainText();

    // Emitting the signal stands in for a mouse click, which would need the link's place on
    // screen. Connected code runs before emit returns, so the view can be checked at once.
    emit browser.anchorClicked(QUrl("#8004"));
    EXPECT_TRUE(AnchorInView(*window, kTechnicalSupport));
    const int scroll = Scroll(*window);
    EXPECT_GT(scroll, 0);

    // The last address ends in a fragment that looks like a topic, so a handler that looked at the
    // fragment alone would wrongly move the page.
    for (const char* elsewhere : {"https://example.org/help", "other.html", "file:///etc/hostname#8001"}) {
        SCOPED_TRACE(elsewhere);
        emit browser.anchorClicked(QUrl(elsewhere));
        EXPECT_EQ(browser.toPlainText(), page);
        EXPECT_EQ(Scroll(*window), scroll);
        // source() stays empty as long as the browser has not been sent to an address of its own.
        EXPECT_TRUE(browser.source().isEmpty());
    }
}

// The page names five pictures: one good file beside it, and four that must be refused for being
// outside the folder, a pipe, or a link leading out. The fixture's window is built after all files
// exist.
TEST_F(HelpWindowTest, APageShowsPicturesFromItsOwnFolderOnlyAndNeverWaits)
{
    QTemporaryDir base;
    ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("help")));
    const QString folder = base.filePath(QStringLiteral("help"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/good.png")));
    ASSERT_TRUE(picture.save(base.filePath(QStringLiteral("outside.png"))));
    // What a page must never read: far more than a picture, outside the folder.
    {
        QFile large(base.filePath(QStringLiteral("large.bin")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // Sets the length to 64 << 20 = 67,108,864 bytes without writing any data, so the test
        // stays quick.
        ASSERT_TRUE(large.resize(qint64{64} << 20));
    }
    const QString large = QUrl::fromLocalFile(base.filePath(QStringLiteral("large.bin"))).toString();
    // Nothing ever writes to this pipe. A plain open for reading would wait for a writer, so a
    // mistake here shows as a test that hangs, not as a failed check.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.png")).constData(), 0600), 0);
    // The link's own path is inside the folder while its target is not, so comparing the name
    // alone would let it through.
    ASSERT_TRUE(QFile::link(base.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));
    const QString path = folder + QStringLiteral("/Quillomar.hlp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The large file is named by a full file: address and the others relative to the page, so both
    // forms are covered.
    file.write(("<html><body><img src=\"good.png\"><img src=\"" + large + "\"><img src=\"../outside.png\">"
                "<img src=\"pipe.png\"><img src=\"link.png\"></body></html>")
                   .toUtf8());
    // Must come before the window is made; until then the text may still be in QFile's buffer and
    // the window would read an incomplete page.
    file.close();
    auto window = Make(0, path);
    window->ShowContents();
    QTextDocument& document = *Browser(*window).document();
    // Loaded: the picture's bytes, or the picture the page made of them once it drew it.
    auto loaded = [&](const QString& name) {
        // The type of the result depends on how far the picture has been processed, hence three
        // tests. A refused picture gives no image, or a variant that converts to empty bytes, and
        // counts as not loaded.
        const QVariant v = document.resource(QTextDocument::ImageResource, QUrl(name));
        if (v.typeId() == QMetaType::QImage) return !qvariant_cast<QImage>(v).isNull();
        if (v.typeId() == QMetaType::QPixmap) return !qvariant_cast<QPixmap>(v).isNull();
        return !v.toByteArray().isEmpty();
    };
    EXPECT_TRUE(loaded(QStringLiteral("good.png")));
    for (const QString& refused : {large, QStringLiteral("../outside.png"), QStringLiteral("pipe.png"), QStringLiteral("link.png")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_FALSE(loaded(refused));
    }
}

TEST_F(HelpWindowTest, ShowsTheHelpFileWhenThereIsOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QuillomarEs.hlp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Ayuda propia</h1></body></html>");
    // Closed first, so that the window finds the whole file on disk.
    file.close();
    auto window = Make(1, path);
    EXPECT_EQ(Browser(*window).toPlainText(), "Ayuda propia");
}

}  // namespace
