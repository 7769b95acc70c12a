// Rows of the project and withholding-rate tables opened in one program's edit panel while
// another program changes them: the save writes nothing over the change, and the row loaded
// again from the list is saved. The same for the company parameters and the print layouts
// loaded in their windows, where a document number posted meanwhile into the parameter row
// neither refuses the parameters' save nor is undone by it.
#include "parameters/codetable.h"
#include "parameters/companyparams.h"
#include "parameters/dizayn.h"
#include "parameters/fatpar.h"
#include "parameters/printlayout.h"
#include "parameters/proje.h"

#include "common/child.h"
#include "common/workstations.h"
#include "core/state.h"
#include "data/company.h"
#include "data/database.h"
#include "data/recordset.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QComboBox>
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

// ---- Company parameters and print layouts ---------------------------------------------------

namespace melvork::test {
namespace {

const char *const kParametersProgram = "parameters-workstation";

// The layout as the designer loads it, its boxes as texts.
std::pair<LayoutTexts, LoadedRows> loadLayout(Database &db, const QString &code)
{
    const LoadedLayout read = readLayoutBoxes(db, code);
    LayoutTexts texts;
    for (int i = 0; i < kLayoutBoxes; ++i)
        texts[size_t(i)] = (*read.boxes)[size_t(i)].value_or(QString());
    return {texts, read.loaded};
}

// Another program on the company folder args[0]:
//   switch I TEXT  - loads the parameters window's form, sets switch I and saves it;
//   box I TEXT     - the same with text box I;
//   number N       - posts a new sales invoice's number N into the parameter row;
//   layout CODE I TEXT - loads the layout CODE in the designer, sets box I and saves it.
// Says "saved" or the refusal.
int parametersWorkstation(const QStringList &args)
{
    auto db = openCompanyDatabase(args.value(0));
    const QString command = args.value(1);
    const int index = args.value(2).toInt();
    if (command == u"number") {
        Transaction tx(*db);
        storeDocumentNumber(*db, DocumentKind::SalesInvoice, args.value(2));
        tx.commit();
        std::printf("saved\n");
        return 0;
    }
    if (command == u"layout") {
        auto [texts, loaded] = loadLayout(*db, args.value(2));
        texts[size_t(args.value(3).toInt())] = args.value(4);
        const LayoutSaveResult r = saveLayoutBoxes(*db, args.value(2), texts, loaded);
        std::printf("%s\n", r.saved ? "saved" : qPrintable(r.message));
        return 0;
    }
    LoadedParameterForm read = readParameterForm(*db);
    (command == u"switch" ? read.form.switches[size_t(index)] : read.form.boxes[size_t(index)]) = args.value(3);
    const ParameterSaveResult r = saveParameterForm(*db, read.form, read.loaded);
    std::printf("%s\n", r.saved ? "saved" : qPrintable(r.message));
    return 0;
}

const bool parametersProgramRegistered = registerChild(kParametersProgram, parametersWorkstation, false);

class ParameterWorkstations : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(parametersProgramRegistered);
        ensureParameterRow(*company.db, ParameterWriter::CompanyOpening);
        ensureLayoutRows(*company.db);
    }
    QString other(const QStringList &args)
    {
        return runOtherProgram(kParametersProgram, QStringList{g().dataFolder.trimmed()} + args);
    }
    Value parameter(const QString &field)
    {
        auto rs = company.table("fatpar");
        rs->moveFirst();
        return rs->value(field);
    }
    Value layout(const QString &code, const QString &field)
    {
        auto rs = company.table("fatdiz");
        rs->setIndex("FatSec");
        rs->seek("=", Value(code));
        return rs->value(field);
    }
};

} // namespace

TEST_F(ParameterWorkstations, ParametersChangedElsewhereSinceTheLoadAreNotWrittenOverButAPostedNumberIsNoChange)
{
    struct Case
    {
        const char *what;
        QStringList otherArgs;
        bool refused;
        const char *field; // what the other program wrote
        Value stored;
    };
    const Case cases[] = {
        {"a box changed", {"box", "2", "20"}, true, "kdv1", Value(20)},
        {"a switch changed", {"switch", "0", "Evet"}, true, "AIsk", Value("E")},
        {"an invoice number posted", {"number", "100777"}, false, "FatNo", Value("100777")},
        {"saved with nothing changed", {"box", "2", "20"}, false, "kdv1", Value(20)},
    };
    int typed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LoadedParameterForm mine = readParameterForm(*company.db);
        const Value before = parameter("kdv2");
        ASSERT_EQ(other(c.otherArgs), "saved");

        mine.form.boxes[3] = QString::number(++typed);
        const ParameterSaveResult r = saveParameterForm(*company.db, mine.form, mine.loaded);
        EXPECT_EQ(r.saved, !c.refused) << r.message.toStdString();
        EXPECT_EQ(r.message, c.refused ? parametersChangedMessage() : QString());
        EXPECT_EQ(parameter("kdv2"), c.refused ? before : Value(typed));
        EXPECT_EQ(parameter(QString::fromLatin1(c.field)), c.stored) << "the other program's change stays";
    }
    EXPECT_EQ(parametersChangedMessage(),
              QStringLiteral("Firma Parametreleri Kaydedilemedi.\n"
                             "Parametreler başka bir iş istasyonunda değiştirilmiş; pencereyi yeniden açınız."));
    EXPECT_EQ(parameter("FatNo"), Value("100777")) << "no save of the window writes the document numbers";
}

TEST_F(ParameterWorkstations, ParametersLoadedAgainAreSavedAndSavedAgain)
{
    for (const char *rate : {"8", "10"}) {
        LoadedParameterForm mine = readParameterForm(*company.db);
        mine.form.boxes[3] = QString::fromLatin1(rate);
        EXPECT_TRUE(saveParameterForm(*company.db, mine.form, mine.loaded).saved);
    }
    EXPECT_EQ(parameter("kdv2"), Value(10));
}

TEST_F(ParameterWorkstations, ALayoutChangedElsewhereSinceTheLoadIsNotWrittenOverAndAnotherLayoutIsNoChange)
{
    // TarSat (box 20) of the laser invoice.
    auto [texts, loaded] = loadLayout(*company.db, "FL");
    ASSERT_EQ(other({"layout", "FL", "20", "7"}), "saved");
    texts[44 /* AKdv1Sat */] = "30";
    LayoutSaveResult r = saveLayoutBoxes(*company.db, "FL", texts, loaded);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n"
                                        "Dizayn başka bir iş istasyonunda değiştirilmiş; pencereyi yeniden açınız."));
    EXPECT_EQ(r.message, layoutChangedMessage());
    EXPECT_EQ(layout("FL", "TarSat"), Value(7.0));
    EXPECT_EQ(layout("FL", "AKdv1Sat"), Value(0.0));

    // Loaded again, while the other program saves the waybill's layout: saved, and saved again.
    std::tie(texts, loaded) = loadLayout(*company.db, "FL");
    ASSERT_EQ(other({"layout", "IL", "20", "9"}), "saved");
    for (const char *row : {"30", "31"}) {
        texts[44] = QString::fromLatin1(row);
        r = saveLayoutBoxes(*company.db, "FL", texts, loaded);
        EXPECT_TRUE(r.saved) << r.message.toStdString();
        std::tie(texts, loaded) = loadLayout(*company.db, "FL");
    }
    EXPECT_EQ(layout("FL", "AKdv1Sat"), Value(31.0));
    EXPECT_EQ(layout("FL", "TarSat"), Value(7.0));
    EXPECT_EQ(layout("IL", "TarSat"), Value(9.0));
}

TEST_F(ParameterWorkstations, TheParametersAndLayoutWindowsRefusedKeepWhatWasTyped)
{
    // The parameters window: another program changes the VAT rate 1 after the window opened.
    QPointer<QWidget> handle = showWindow<Fatpar>();
    auto *params = static_cast<Fatpar *>(handle.data());
    activate(params);
    ASSERT_EQ(params->text1(2)->text(), "18");
    ASSERT_EQ(other({"box", "2", "20"}), "saved");
    params->text1(3)->setFocus();
    params->text1(3)->selectAll();
    type("8");
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, parametersChangedMessage());
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(gone(handle)) << "the window stays";
    EXPECT_EQ(params->text1(3)->text(), "8") << "with what was typed";
    EXPECT_EQ(params->text1(2)->text(), "18");
    EXPECT_EQ(parameter("kdv1"), Value(20));
    EXPECT_EQ(parameter("kdv2"), Value(0));
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(handle));

    // Opened again: the stored row, and F3 saves.
    handle = showWindow<Fatpar>();
    params = static_cast<Fatpar *>(handle.data());
    activate(params);
    EXPECT_EQ(params->text1(2)->text(), "20");
    params->text1(3)->setFocus();
    params->text1(3)->selectAll();
    type("8");
    key(Qt::Key_F3);
    EXPECT_TRUE(gone(handle));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(parameter("kdv2"), Value(8));

    // The designer of the laser invoice: the other program saves the same layout meanwhile.
    g().formMode = 1;
    handle = showWindow<Dizayn>();
    auto *designer = static_cast<Dizayn *>(handle.data());
    activate(designer);
    ASSERT_EQ(other({"layout", "FL", "20", "7"}), "saved");
    designer->text1(44)->setFocus();
    designer->text1(44)->selectAll();
    type("30");
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, layoutChangedMessage());
    EXPECT_FALSE(gone(handle)) << "the designer stays";
    EXPECT_EQ(designer->text1(44)->text(), "30") << "with what was typed";
    EXPECT_EQ(layout("FL", "TarSat"), Value(7.0));
    EXPECT_EQ(layout("FL", "AKdv1Sat"), Value(0.0));
}

} // namespace melvork::test
