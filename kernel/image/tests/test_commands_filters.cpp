// Undo commands on the filter chain.
#include "kernelfixtures.h"
#include "rkfiltercommands.h"

#include <QUndoStack>

namespace {

using namespace kerneltest;

class FilterCommands : public KernelTest
{
protected:
    // Filters A, B, C, D (indexes 0..3) in the pipe.
    void fillChain()
    {
        for (int i = 0; i < 4; ++i)
            pipe()->appendFilter(new TagFilter(i));
    }

    // The chain as letters.
    static QString chain()
    {
        QString letters;
        for (int i = 0; i < pipe()->getFilterCount(); ++i)
            letters.append(QChar('A' + pipe()->getFilter(i)->getFilterIndex()));
        return letters;
    }

    QUndoStack m_stack;
    CenterLog m_log;
};

TEST_F(FilterCommands, MoveAndUndo)
{
    fillChain();
    const struct
    {
        int from;
        int to;
        const char* moved;
    } cases[] = {{0, 2, "BACD"}, {3, 1, "ADBC"}, {1, 3, "ACBD"}, {2, 0, "CABD"}, {2, 2, "ABCD"},
                 // Behind the filter before it: it stays.
                 {0, 1, "ABCD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        m_stack.push(new CmdMoveFilter(c.from, c.to));
        EXPECT_EQ(chain(), QString::fromLatin1(c.moved));
        m_stack.undo();
        EXPECT_EQ(chain(), "ABCD");
    }
    EXPECT_EQ(m_log.take().first(), "filter moved 0 0 2");
    EXPECT_FALSE(CmdMoveFilter(-1, 2).isCommandOk());
    EXPECT_FALSE(CmdMoveFilter(1, -2).isCommandOk());
    EXPECT_FALSE(CmdMoveFilter(4, 0).isCommandOk());
}

TEST_F(FilterCommands, InsertOwnsItsFilterWhileOutsideThePipe)
{
    fillChain();
    const int alive = TagFilter::alive();
    m_stack.push(new CmdInsertFilter(new TagFilter(4), 2));
    EXPECT_EQ(chain(), "ABECD");
    EXPECT_EQ(m_log.take(), QStringList({"filter inserted 4 2"}));
    m_stack.undo();
    EXPECT_EQ(chain(), "ABCD");
    EXPECT_EQ(m_log.take(), QStringList({"filter removed 4 2"}));
    m_stack.clear();
    EXPECT_EQ(TagFilter::alive(), alive);

    m_stack.push(new CmdInsertFilter(new TagFilter(4), 0));
    EXPECT_EQ(chain(), "EABCD");
    m_stack.clear();
    EXPECT_EQ(chain(), "EABCD");
    EXPECT_EQ(TagFilter::alive(), alive + 1);

    // A negative position: the filter is gone at once and nothing happens.
    auto* invalid = new CmdInsertFilter(new TagFilter(9), -1);
    EXPECT_FALSE(invalid->isCommandOk());
    EXPECT_EQ(TagFilter::alive(), alive + 1);
    m_stack.push(invalid);
    m_stack.clear();
    EXPECT_EQ(TagFilter::alive(), alive + 1);
}

TEST_F(FilterCommands, RemoveOwnsItsFilterWhileApplied)
{
    fillChain();
    const int alive = TagFilter::alive();
    m_stack.push(new CmdRemoveFilter(2));
    EXPECT_EQ(chain(), "ABD");
    m_stack.undo();
    EXPECT_EQ(chain(), "ABCD");
    m_stack.redo();
    EXPECT_EQ(m_log.take(), QStringList({"filter removed 2 2", "filter inserted 2 2", "filter removed 2 2"}));
    m_stack.clear();
    EXPECT_EQ(chain(), "ABD");
    EXPECT_EQ(TagFilter::alive(), alive - 1);

    // Undone: the pipe holds it again and the dropped command deletes nothing.
    RkImageFilter* b = pipe()->getFilter(1);
    m_stack.push(new CmdRemoveFilter(1));
    m_stack.undo();
    m_stack.clear();
    EXPECT_EQ(chain(), "ABD");
    EXPECT_EQ(pipe()->getFilter(1), b);
    EXPECT_EQ(TagFilter::alive(), alive - 1);
    EXPECT_EQ(m_log.take(), QStringList({"filter removed 1 1", "filter inserted 1 1"}));

    // No filter at the position: nothing to remove, nothing to put back, nothing deleted.
    EXPECT_FALSE(CmdRemoveFilter(-1).isCommandOk());
    auto* beyond = new CmdRemoveFilter(7);
    EXPECT_FALSE(beyond->isCommandOk());
    m_stack.push(beyond);
    m_stack.undo();
    m_stack.clear();
    EXPECT_EQ(chain(), "ABD");
    EXPECT_EQ(TagFilter::alive(), alive - 1);
    EXPECT_TRUE(m_log.take().isEmpty());
}

TEST_F(FilterCommands, RemovedFilterKeptOverACleanStateGoesWithTheStack)
{
    fillChain();
    const int alive = TagFilter::alive();
    m_stack.push(new CmdRemoveFilter(1));
    m_stack.setClean();
    // A file with filters of its own comes in; then the stack is cleared.
    pipe()->appendFilter(new TagFilter(5));
    pipe()->appendFilter(new TagFilter(6));
    m_stack.clear();
    EXPECT_EQ(chain(), "ACDFG");
    EXPECT_EQ(TagFilter::alive(), alive + 1);

    // Inserted, then removed, then the stack cleared: the filter goes once, with the removal.
    m_stack.push(new CmdInsertFilter(new TagFilter(7), 0));
    m_stack.push(new CmdRemoveFilter(0));
    m_stack.clear();
    EXPECT_EQ(chain(), "ACDFG");
    EXPECT_EQ(TagFilter::alive(), alive + 1);
}

} // namespace
