// Rows of the project and withholding-rate tables opened in one program's edit panel while
// another program changes them: the save writes nothing over the change, and the row loaded
// again from the list is saved.
#include "parameters/codetable.h"
#include "parameters/proje.h"

#include "common/child.h"
#include "common/workstations.h"
#include "data/company.h"
#include "data/recordset.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QFrame>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>

namespace melvork::test {
namespace {

const char *const kCodeTableProgram = "code-table-workstation";

const CodeTableDef &codeTableNamed(const QString &table)
{
    return table == withholdingTable().table ? withholdingTable() : projectTable();
}

// The row of `code` as the list shows it, and its texts as the panel shows them.
struct ListedCodeRow
{
    LoadedRow row;
    QStringList texts;
};
ListedCodeRow listedCodeRow(Database &db, const CodeTableDef &def, const QString &code)
{
    const qint64 row = *storedCodeRow(db, def, code);
    auto rs = db.openTable(def.table);
    rs->setBookmark(row);
    std::vector<Value> shown;
    QStringList texts;
    for (const CodeTableField &f : def.fields) {
        shown.push_back(rs->value(f.field));
        texts << shown.back().toString();
    }
    return {codeRowShown(def, row, shown), texts};
}

// Another program on the company folder args[0]: opens the row args[2] of the table args[1]
// from its list and saves the description args[3]. Says "saved" or the message.
int codeTableWorkstation(const QStringList &args)
{
    auto db = openCompanyDatabase(args.value(0));
    const CodeTableDef &def = codeTableNamed(args.value(1));
    ListedCodeRow listed = listedCodeRow(*db, def, args.value(2));
    listed.texts[1] = args.value(3);
    const CodeSaveResult r = saveCodeRow(*db, def, listed.row, listed.texts);
    std::printf("%s\n", r.saved ? "saved" : qPrintable(r.message));
    return 0;
}

const bool codeTableProgramRegistered = registerChild(kCodeTableProgram, codeTableWorkstation, false);

class CodeTableWorkstations : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(codeTableProgramRegistered);
    }
    void addRow(const CodeTableDef &def, const QStringList &values)
    {
        auto rs = company.table(def.table);
        rs->addNew();
        for (int i = 0; i < values.size(); ++i)
            rs->setValue(def.fields[i].field, Value(values[i]));
        rs->update();
    }
    QString description(const CodeTableDef &def, const QString &code)
    {
        auto rs = company.table(def.table);
        rs->setBookmark(*storedCodeRow(*company.db, def, code));
        return rs->text("ack");
    }
    QString other(const CodeTableDef &def, const QString &code, const QString &ack)
    {
        return runOtherProgram(kCodeTableProgram, {g().dataFolder.trimmed(), def.table, code, ack});
    }
};

} // namespace

TEST_F(CodeTableWorkstations, ARowChangedElsewhereIsNotWrittenOverInEitherTable)
{
    struct Case
    {
        const CodeTableDef &def;
        QStringList row;
    };
    const Case cases[] = {
        {projectTable(), {QStringLiteral("P1"), QStringLiteral("Eski")}},
        {withholdingTable(), {QStringLiteral("T1"), QStringLiteral("Eski"), QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.def.table.toStdString());
        const QString code = c.row.front();
        addRow(c.def, c.row);
        ListedCodeRow mine = listedCodeRow(*company.db, c.def, code);
        ASSERT_EQ(other(c.def, code, QStringLiteral("Bayi")), "saved");

        mine.texts[1] = QStringLiteral("Ben");
        CodeSaveResult r = saveCodeRow(*company.db, c.def, mine.row, mine.texts);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.message, QStringLiteral("Düzeltilen Kayıt Başka Bir İş İstasyonunda Değiştirilmiş.\nKayıt Yapılamadı."));
        EXPECT_EQ(description(c.def, code), QStringLiteral("Bayi"));

        // Loaded again from the list: saved; loaded and saved once more.
        for (const char *ack : {"Ben", "Ben 2"}) {
            ListedCodeRow again = listedCodeRow(*company.db, c.def, code);
            again.texts[1] = QString::fromUtf8(ack);
            r = saveCodeRow(*company.db, c.def, again.row, again.texts);
            EXPECT_TRUE(r.saved) << r.message.toStdString();
        }
        EXPECT_EQ(description(c.def, code), QStringLiteral("Ben 2"));
    }
}

TEST_F(CodeTableWorkstations, ThePanelOfARowChangedElsewhereKeepsWhatWasTypedAndTheListShowsTheChange)
{
    addRow(projectTable(), {QStringLiteral("P1"), QStringLiteral("Eski")});
    g().pickerMode = false;
    Proje *w = showWindow<Proje>();
    activate(w);
    key(Qt::Key_Return);
    ASSERT_TRUE(w->panel()->isVisible());
    ASSERT_EQ(w->text1(1)->text(), QStringLiteral("Eski"));
    ASSERT_EQ(other(projectTable(), QStringLiteral("P1"), QStringLiteral("Bayi")), "saved");

    w->text1(1)->setText(QStringLiteral("Ben"));
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, codeRowChangedMessage());
    EXPECT_TRUE(w->panel()->isVisible()) << "the panel stays";
    EXPECT_EQ(w->text1(1)->text(), QStringLiteral("Ben"));
    EXPECT_EQ(w->model()->value(0, QStringLiteral("ack")).toString(), QStringLiteral("Bayi")) << "the list is read again";

    // Esc, Enter on the row: the panel loads it as stored, and F3 saves.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    EXPECT_EQ(w->text1(1)->text(), QStringLiteral("Bayi"));
    w->text1(1)->setText(QStringLiteral("Ben"));
    key(Qt::Key_F3);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(w->panel()->isVisible());
    EXPECT_EQ(description(projectTable(), QStringLiteral("P1")), QStringLiteral("Ben"));
}

} // namespace melvork::test
