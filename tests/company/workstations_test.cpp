// The company list's rows edited and deleted in one program while another program with the
// list open changes, hides or deletes the same company: the older card's save and the older
// list's Delete write nothing over the change, and a row loaded again is saved.
#include "common/child.h"
#include "common/workstations.h"
#include "companyfixture.h"

#include "company/companies.h"
#include "company/firma.h"
#include "company/firmalar.h"
#include "data/lookup.h"
#include "data/tables.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace melvork;

namespace {

const char *const kCompanyCardProgram = "company-card-workstation";

// The company list's row of a code, as a list loaded it before the user acted on it.
LoadedRows listedCompanyRow(Database &firmaDb, const QString &code)
{
    return LoadedRows::read(firmaDb, {listedCompanyPart(code)});
}

// Another program with the company list of the data root args[0]:
//   edit CODE BOX TEXT - opens the card of CODE, types TEXT into box BOX and saves;
//   hide               - hides the companies whose tax office is "yok";
//   delete CODE        - deletes the company CODE from its list row.
// Says "saved", "deleted" or why not.
int companyCardWorkstation(const QStringList &args)
{
    const QString root = args.value(0);
    auto db = openFirmaDb(root);
    const QString command = args.value(1);
    const QString code = args.value(2);
    QString said;
    if (command == u"edit") {
        ListedCompany listed = readListedCompany(*db, findByKey(*db, tables::kart, QStringLiteral("kod"), code)->bookmark());
        listed.texts[args.value(3).toInt()] = args.value(4);
        const SaveResult r = saveCompanyEdit(*db, listed.row, listed.texts);
        said = r.ok ? QStringLiteral("saved") : r.error;
    } else if (command == u"hide") {
        said = changeCompanyListing(root, QStringLiteral("V"), QStringLiteral("Y")) ? QStringLiteral("saved")
                                                                                   : QStringLiteral("not hidden");
    } else {
        const DeleteResult r = firmasil(*db, root, code, listedCompanyRow(*db, code));
        said = r.outcome == DeleteResult::Outcome::Deleted ? QStringLiteral("deleted") : r.error;
    }
    std::printf("%s\n", qPrintable(said));
    return 0;
}

const bool companyCardProgramRegistered = test::registerChild(kCompanyCardProgram, companyCardWorkstation, false);

const QString kCardSaveError = QStringLiteral("Firma Dosyaları Oluşturulamıyor -> ");

class CompanyCardWorkstations : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(companyCardProgramRegistered);
        ASSERT_EQ(firmadosyaolustur(root()), QString());
        db = openFirmaDb(root());
        for (const char *code : {"AB", "CD", "EF"})
            addRow(*db, QString::fromLatin1(code), QStringLiteral("Eski"), QStringLiteral("2015"));
    }
    void TearDown() override
    {
        if (Firma *c = openWindow<Firma>())
            c->close();
        if (Firmalar *l = openWindow<Firmalar>())
            l->firmalarkapat();
        flushDeletes();
        db.reset();
        CompanyFixture::TearDown();
    }
    QString other(const QStringList &args) { return test::runOtherProgram(kCompanyCardProgram, QStringList{root()} + args); }
    qint64 rowOf(const QString &code) { return findByKey(*db, tables::kart, QStringLiteral("kod"), code)->bookmark(); }
    // A field of the company's row as stored; "gone" when the row is not there.
    QString stored(const QString &code, const char *field)
    {
        auto rs = findByKey(*db, tables::kart, QStringLiteral("kod"), code);
        return rs ? rs->text(QString::fromLatin1(field)) : QStringLiteral("gone");
    }
    // The card of a code with box 2 (the title) typed.
    SaveResult saveTitle(const ListedCompany &listed, const QString &title)
    {
        QStringList texts = listed.texts;
        texts[2] = title;
        return saveCompanyEdit(*db, listed.row, texts);
    }

    std::shared_ptr<Database> db;
};

} // namespace

TEST_F(CompanyCardWorkstations, ACardChangedHiddenOrDeletedElsewhereSinceItsLoadIsNotWrittenOver)
{
    {
        auto rs = db->openTable(tables::kart);
        rs->setBookmark(rowOf(QStringLiteral("CD")));
        rs->edit();
        rs->setValue("vda", QStringLiteral("yok"));
        rs->update();
    }
    struct Case
    {
        const char *code;
        QStringList otherArgs;
        QString otherSaid;
        QString refusal;
        const char *field; // what the other program wrote
        QString stored;
    };
    const Case cases[] = {
        {"AB", {"edit", "AB", "1", "Bayi"}, "saved", companyChangedMessage(), "adi", "Bayi"},
        {"CD", {"hide"}, "saved", companyChangedMessage(), "kont", "Y"},
        {"EF", {"delete", "EF"}, "deleted", QStringLiteral("Kayıt artık yok."), "kod", "gone"},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const ListedCompany mine = readListedCompany(*db, rowOf(code));
        ASSERT_EQ(other(c.otherArgs), c.otherSaid);
        const SaveResult r = saveTitle(mine, QStringLiteral("Ben"));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.error, c.refusal);
        EXPECT_EQ(stored(code, c.field), c.stored) << "the other program's change stays";
        EXPECT_NE(stored(code, "unv"), QStringLiteral("Ben"));
    }
    EXPECT_EQ(companyChangedMessage(),
              QStringLiteral("Firma Kaydı Başka Bir İş İstasyonunda Değiştirilmiş; Kartı Yeniden Açınız."));
    EXPECT_EQ(db->openTable(tables::kart)->recordCount(), 2) << "a card deleted elsewhere is not written back";
}

TEST_F(CompanyCardWorkstations, ACardLoadedAgainIsSavedAndSavedAgain)
{
    for (const char *title : {"Bir", "İki"}) {
        const SaveResult r = saveTitle(readListedCompany(*db, rowOf(QStringLiteral("AB"))), QString::fromUtf8(title));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("AB"), "unv"), QStringLiteral("İki"));
}

TEST_F(CompanyCardWorkstations, ACompanyWhoseListedRowChangedElsewhereIsNotDeleted)
{
    ASSERT_TRUE(saveNewCompany(*db, root(), {QStringLiteral("GH"), QStringLiteral("Eski"), QString(), QStringLiteral("2015")}).ok);
    struct Case
    {
        const char *what;
        QStringList otherArgs;
        bool refused;
    };
    // The list shows the code, name, title and year.
    const Case cases[] = {
        {"the name changed", {"edit", "GH", "1", "Bayi"}, true},
        {"the year changed", {"edit", "GH", "3", "2016"}, true},
        {"a field the list does not show changed", {"edit", "GH", "13", "555"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedRows shown = listedCompanyRow(*db, QStringLiteral("GH"));
        ASSERT_EQ(other(c.otherArgs), "saved");
        if (c.refused) {
            const DeleteResult r = firmasil(*db, root(), QStringLiteral("GH"), shown);
            EXPECT_EQ(r.outcome, DeleteResult::Outcome::Changed);
            EXPECT_EQ(r.error, QStringLiteral("Firma Kaydı Başka Bir İş İstasyonunda Değiştirilmiş; Listeden Yeniden Seçiniz."));
            EXPECT_EQ(r.error, companyChangedDeleteMessage());
            EXPECT_NE(stored(QStringLiteral("GH"), "kod"), QStringLiteral("gone"));
            EXPECT_TRUE(QFileInfo::exists(companyDbPath(folderOf(QStringLiteral("GH"))))) << "the folder stays";
        } else {
            EXPECT_EQ(firmasil(*db, root(), QStringLiteral("GH"), shown).outcome, DeleteResult::Outcome::Deleted);
            EXPECT_EQ(stored(QStringLiteral("GH"), "kod"), QStringLiteral("gone"));
            EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("GH"))));
        }
    }
}

TEST_F(CompanyCardWorkstations, TheCardRefusedKeepsWhatWasTypedAndTheListRefusesTheDelete)
{
    g().companySelectMode = false;
    QPointer<Firmalar> list = showCompanyList();
    list->grid()->setCurrentIndex(list->model()->index(0, 0)); // AB
    QTest::keyClick(list->grid(), Qt::Key_Return);
    flushDeletes();
    Firma *card = openWindow<Firma>();
    ASSERT_TRUE(card);
    ASSERT_EQ(card->boxes()->text(1), QStringLiteral("Eski"));
    ASSERT_EQ(other({"edit", "AB", "1", "Bayi"}), "saved");

    card->boxes()->setText(2, QStringLiteral("Ben Ltd"));
    QTest::keyClick(card->boxes()->edit(2), Qt::Key_F3);
    flushDeletes();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kCardSaveError + companyChangedMessage());
    ASSERT_EQ(openWindow<Firma>(), card) << "the card stays";
    EXPECT_EQ(card->boxes()->text(2), QStringLiteral("Ben Ltd")) << "with what was typed";
    EXPECT_EQ(card->boxes()->text(1), QStringLiteral("Eski"));
    EXPECT_EQ(stored(QStringLiteral("AB"), "adi"), QStringLiteral("Bayi"));
    EXPECT_EQ(stored(QStringLiteral("AB"), "unv"), QString());
    QTest::keyClick(card->boxes()->edit(2), Qt::Key_Escape);
    flushDeletes();
    ASSERT_FALSE(openWindow<Firma>());

    // The list still shows the row as listed; the other program changes it again, and Delete
    // on it is refused; the list then shows the row as stored.
    ASSERT_EQ(list->cell(QStringLiteral("adi")), QStringLiteral("Eski"));
    ASSERT_EQ(other({"edit", "AB", "1", "Yeni"}), "saved");
    msgs.answer(mbr::Yes);
    QTest::keyClick(list->grid(), Qt::Key_Delete);
    flushDeletes();
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().text, QStringLiteral("Firma Silinemiyor -> ") + companyChangedDeleteMessage());
    EXPECT_EQ(stored(QStringLiteral("AB"), "adi"), QStringLiteral("Yeni"));
    EXPECT_EQ(list->cell(QStringLiteral("kod")), QStringLiteral("AB"));
    EXPECT_EQ(list->cell(QStringLiteral("adi")), QStringLiteral("Yeni"));

    // Deleted from the row as listed now.
    msgs.answer(mbr::Yes);
    QTest::keyClick(list->grid(), Qt::Key_Delete);
    flushDeletes();
    EXPECT_EQ(msgs.count(), 4);
    EXPECT_EQ(stored(QStringLiteral("AB"), "kod"), QStringLiteral("gone"));
}
