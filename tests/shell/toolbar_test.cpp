#include "shell/strings.h"
#include "shell/toolbar.h"
#include "shell/tooltip.h"
#include "support/qt_wait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(ToolbarLayout, SimpleAndAdvancedPacking)
{
    const int w = Toolbar::kButtonSize;
    const std::vector<std::pair<int, int>> simple = {
        {1001, 0},           {1002, w},           {1003, 2 * w + 32},  {1006, 3 * w + 32},
        {1007, 4 * w + 32},  {1015, 5 * w + 32},  {1016, 6 * w + 32},  {1017, 7 * w + 64},
        {1018, 8 * w + 64},  {1019, 9 * w + 64},  {1020, 10 * w + 96},
    };
    EXPECT_EQ(ToolbarPositions(InterfaceType::Simple, w), simple);

    const auto advanced = ToolbarPositions(InterfaceType::Advanced, w);
    ASSERT_EQ(advanced.size(), 21u);
    int gaps = 0;
    for (std::size_t i = 0; i < advanced.size(); ++i) {
        EXPECT_EQ(advanced[i].first, 1000 + static_cast<int>(i));
        if (i > 0) {
            const int step = advanced[i].second - advanced[i - 1].second;
            const int before = advanced[i - 1].first;
            EXPECT_EQ(step, w + ((before == 1002 || before == 1008 || before == 1016 || before == 1019) ? 32 : 0));
            gaps += step > w ? 1 : 0;
        }
    }
    EXPECT_EQ(gaps, 4);
}

struct TooltipFixture {
    QWidget client;
    Toolbar* toolbar;
    TooltipController tooltip;

    TooltipFixture()
        : toolbar(new Toolbar(&client)),
          tooltip(client, [](int id) { return LoadText(TooltipStringId(id, true, false), kEnglishOffset); })
    {
        client.resize(900, 400);
        toolbar->setGeometry(0, 0, 900, Toolbar::kButtonSize);
        toolbar->SetTooltip(&tooltip);
        toolbar->LayoutToolbar(InterfaceType::Advanced);
        client.show();
    }
};

TEST(Tooltip, ComesUpAfterTheDelayBelowThePointerAndGoesAfterFiveSeconds)
{
    TooltipFixture f;
    QToolButton* save = f.toolbar->button(1002);
    QElapsedTimer clock;
    clock.start();
    MovePointer(save, {5, 6});
    ASSERT_TRUE(f.tooltip.state().pending);
    EXPECT_FALSE(f.tooltip.label()->isVisible());
    ASSERT_TRUE(WaitFor([&] { return f.tooltip.label()->isVisible(); }, 3000));
    EXPECT_GE(clock.elapsed(), TooltipController::kDelay);
    EXPECT_EQ(f.tooltip.label()->text(), QStringLiteral("Save Puzzle"));
    const QPoint expected = save->mapTo(&f.client, QPoint(5, 6 + 18));
    EXPECT_EQ(f.tooltip.label()->pos(), expected);

    ASSERT_TRUE(WaitFor([&] { return !f.tooltip.label()->isVisible(); }, 7000));
    EXPECT_GE(clock.elapsed(), TooltipController::kDelay + TooltipController::kShowFor);
    // Resting on the same button does not bring it back.
    MovePointer(save, {6, 6});
    QTest::qWait(TooltipController::kDelay + 200);
    EXPECT_FALSE(f.tooltip.label()->isVisible());
}

TEST(Tooltip, NeighbourComesQuicklyAndDisabledButtonsShowToo)
{
    TooltipFixture f;
    MovePointer(f.toolbar->button(1003), {4, 4});
    ASSERT_TRUE(WaitFor([&] { return f.tooltip.label()->isVisible(); }, 3000));
    EXPECT_EQ(f.tooltip.label()->text(), QStringLiteral("Make"));

    // The next button is disabled: its moves reach the toolbar, which finds the button.
    QToolButton* pieces = f.toolbar->button(1004);
    f.toolbar->SetCommandEnabled(1004, false);
    QElapsedTimer clock;
    clock.start();
    MovePointer(pieces, {4, 4});
    EXPECT_FALSE(f.tooltip.label()->isVisible());  // the old one went at once
    ASSERT_TRUE(WaitFor([&] { return f.tooltip.label()->isVisible(); }, 900));
    EXPECT_LT(clock.elapsed(), TooltipController::kDelay);
    EXPECT_EQ(f.tooltip.label()->text(), QStringLiteral("Set Number of Pieces"));

    // A command (a reset) hides it and brings back the long delay.
    f.tooltip.Reset();
    EXPECT_FALSE(f.tooltip.label()->isVisible());
    EXPECT_FALSE(f.tooltip.state().quick);
}

// The columns of `image` holding a dark pixel strictly between its top and bottom rows.
std::vector<int> DarkColumns(const QImage& image)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 1; y + 1 < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST(Tooltip, EveryTextFitsInsideItsBorder)
{
    TooltipFixture f;
    // The longest texts, and one ending in a wide letter.
    for (int id : {1001, 1013, 1019, 1007}) {
        SCOPED_TRACE(id);
        MovePointer(f.toolbar->button(id), {5, 6});
        ASSERT_TRUE(WaitFor([&] { return f.tooltip.label()->isVisible(); }, 3000));
        QLabel& label = *f.tooltip.label();
        // The same text in a far wider label: where its letters end is where they would end
        // in the tooltip, had nothing been cut.
        QLabel wide;
        wide.setFont(label.font());
        wide.setFrameStyle(label.frameStyle());
        wide.setIndent(label.indent());
        wide.setMargin(label.margin());
        wide.setText(label.text());
        wide.resize(label.width() + 60, label.height());
        const std::vector<int> columns = DarkColumns(wide.grab().toImage());
        ASSERT_GE(columns.size(), 3u);
        // Past the left border, the last letter column lies left of the tooltip's right border.
        EXPECT_LT(columns[columns.size() - 2], label.width() - 1) << label.text().toStdString();
    }
}

}  // namespace
