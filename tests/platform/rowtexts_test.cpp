// The texts of a row set apart, in the text page's character columns: codes and figures whole,
// texts cut a blank before the next item, figures moved left, whole values pushing what follows.
#include "platform/rowtexts.h"
#include "platform/textpage.h"

#include <gtest/gtest.h>

using namespace melvork;

namespace {

// Items are laid out through RowTexts, put on a text page and read back as one string. The
// expected string is padded together by separate code, so it does not depend on the layout it
// checks. Both sides count columns from 1 in characters, so a shifted item or a missing blank
// makes the strings differ.
struct RowItemAt
{
    RowItem kind;
    int column;
    const char *text;
    // The expected lines order items by this, not by column: the rate at column 9 stands left of
    // the amount at column 5 whose place is 17.
    int place = 0; // 0: the column
};

// The line the items make on the text page, its trailing blanks dropped.
QString composedLine(std::initializer_list<RowItemAt> items)
{
    RowTexts rows(TextPage::rows());
    for (const RowItemAt &i : items)
        rows.add(i.kind, i.column, 1, QString::fromUtf8(i.text), i.place ? i.place : i.column);
    TextPage page;
    // The row is placed only once all its items are added, since an item's room depends on its
    // neighbours: "ABCDEFGHIJ" becomes "ABCD" because "123" stands at 6.
    page.place(rows);
    QString line = page.line(1);
    // lineOf adds no blanks after its last text, so the page's padding must go; leading blanks
    // stay, as they prove the first item's column.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// A line with texts from the given columns.
QString lineOf(std::initializer_list<std::pair<int, const char *>> texts)
{
    QString line;
    // Padding to column - 1 puts the text at its column: "ABCD" grows to 5 characters, then "123"
    // starts at 6. leftJustified never shortens, so columns must ascend and texts must not
    // overlap.
    for (const auto &[column, text] : texts)
        line = line.leftJustified(column - 1, u' ') + QString::fromUtf8(text);
    return line;
}

} // namespace

TEST(RowTexts, ItemsStandWholeAndApart)
{
    const struct
    {
        const char *what;
        std::initializer_list<RowItemAt> items;
        // With X at 22 a list has columns 1 to 20 and a blank. Two entries of 10 fit exactly, but
        // if a third follows, "..." needs 3 more, so only one entry stays. At the row's end,
        // column 136, a 10-character code starts at 127.
        QString line;
    } cases[] = {
        {"a text is cut a blank before the next item",
         {{RowItem::Text, 1, "ABCDEFGHIJ"}, {RowItem::Whole, 6, "123"}},
         lineOf({{1, "ABCD"}, {6, "123"}})},
        {"a code pushes the name after it right",
         {{RowItem::Whole, 1, "ÜRÜN-KODU-00001"}, {RowItem::Text, 10, "VİDA VE SOMUN"}, {RowItem::Figure, 32, "250"}},
         lineOf({{1, "ÜRÜN-KODU-00001"}, {17, "VİDA VE SOMUN"}, {32, "250"}})},
        {"a discount before an amount moves left",
         {{RowItem::Figure, 10, "5"}, {RowItem::Figure, 11, "31,141,972.50", 24}},
         lineOf({{9, "5"}, {11, "31,141,972.50"}})},
        {"a rate inside an amount moves left",
         {{RowItem::Figure, 5, "2,366,789.91", 17}, {RowItem::Figure, 9, "8"}},
         lineOf({{3, "8"}, {5, "2,366,789.91"}})},
        {"figures moving left push the figures before them, and on the row's left edge what follows",
         {{RowItem::Figure, 1, "10"}, {RowItem::Figure, 4, "5"}, {RowItem::Figure, 6, "2"},
          {RowItem::Figure, 5, "-652,222,220.76", 20}},
         lineOf({{1, "10"}, {4, "5"}, {6, "2"}, {8, "-652,222,220.76"}})},
        {"a figure with no room on its left pushes the next item",
         {{RowItem::Whole, 1, "AB123"}, {RowItem::Figure, 3, "99"}, {RowItem::Text, 6, "NAME"}},
         lineOf({{1, "AB123"}, {7, "99"}, {10, "NAME"}})},
        {"numbers are cut after a whole entry, with a sign that more follow",
         {{RowItem::Entries, 1, "100000001-100000002-100000003-"}, {RowItem::Whole, 25, "X"}},
         lineOf({{1, "100000001-100000002-..."}, {25, "X"}})},
        {"the sign that more follow takes the room of an entry that would fit alone",
         {{RowItem::Entries, 1, "100000001-100000002-100000003-"}, {RowItem::Whole, 22, "X"}},
         lineOf({{1, "100000001-..."}, {22, "X"}})},
        {"a list that fits ends without the sign",
         {{RowItem::Entries, 1, "100000001-100000002-"}, {RowItem::Whole, 22, "X"}},
         lineOf({{1, "100000001-100000002-"}, {22, "X"}})},
        {"the first entry prints whole whatever the room, with the sign that more follow",
         {{RowItem::Entries, 1, "100000001-100000002-"}, {RowItem::Whole, 5, "X"}},
         lineOf({{1, "100000001-..."}, {15, "X"}})},
        {"a text pushed past the next item is left out",
         {{RowItem::Whole, 1, "ABCDEFGHIJ"}, {RowItem::Text, 5, "NAME"}, {RowItem::Figure, 8, "9"}},
         lineOf({{1, "ABCDEFGHIJ"}, {12, "9"}})},
        {"a text is cut at the row's end", {{RowItem::Text, 130, "ABCDEFGHIJ"}}, lineOf({{130, "ABCDEFG"}})},
        {"a text is cut before a word holding a digit, never inside it",
         {{RowItem::Text, 1, "Fatura 100000005"}, {RowItem::Whole, 12, "X"}}, lineOf({{1, "Fatura"}, {12, "X"}})},
        {"a code at the row's end moves left", {{RowItem::Whole, 130, "ABCDEFGHIJ"}}, lineOf({{127, "ABCDEFGHIJ"}})},
        {"items with room stay where they are",
         {{RowItem::Whole, 3, "A1"}, {RowItem::Text, 12, "Vida"}, {RowItem::Figure, 40, "12 AD", 44}},
         lineOf({{3, "A1"}, {12, "Vida"}, {40, "12 AD"}})},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and c.what tells which one failed.
    for (const auto &c : cases)
        EXPECT_EQ(composedLine(c.items), c.line) << c.what;
}
