// Companies without windows: the company list file, creating a company's folder and database,
// the code check, saving, deleting and opening a company, the first parameter row.
#include "companyfixture.h"

#include "company/companies.h"
#include "company/fatpardefault.h"
#include "data/company.h"
#include "data/tables.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace melvork;

namespace {

QStringList treeOf(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

QStringList card(const QString &kod, const QString &adi = QStringLiteral("Deneme Ltd"),
                 const QString &yil = QStringLiteral("2015"))
{
    QStringList b(18);
    b[0] = kod;
    b[1] = adi;
    b[2] = QStringLiteral("Deneme Limited Şirketi");
    b[3] = yil;
    b[10] = QStringLiteral("Kadıköy");
    return b;
}

class Companies : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_EQ(firmadosyaolustur(root()), QString());
        db = openFirmaDb(root());
    }
    void TearDown() override
    {
        db.reset();
        CompanyFixture::TearDown();
    }
    // A company made and saved as the card does.
    qint64 make(const QString &kod, const QString &adi = QStringLiteral("Deneme Ltd"))
    {
        const SaveResult r = saveNewCompany(*db, root(), card(kod, adi));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.bookmark;
    }
    bool hasRow(const QString &kod)
    {
        auto rs = db->openTable(QStringLiteral("kart"));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), kod);
        return !rs->noMatch();
    }
    std::shared_ptr<Database> db;
};

} // namespace

TEST_F(Companies, CompanyListFileIsMadeOnceWithItsTable)
{
    // Made by SetUp; a second call keeps the file and its rows.
    addRow(*db, QStringLiteral("A1"), QStringLiteral("Bir"), QStringLiteral("2015"));
    EXPECT_EQ(firmadosyaolustur(root()), QString());
    EXPECT_EQ(db->openTable(QStringLiteral("kart"))->recordCount(), 1);
    EXPECT_EQ(db->table(QStringLiteral("kart")).decl.fields.size(), 19u);
    EXPECT_EQ(db->table(QStringLiteral("kart")).decl.indexes,
              QStringList({QStringLiteral("kod"), QStringLiteral("adi")}));

    // A data root that does not exist: the reason comes back, nothing is made.
    const QString missing = joinPath(home.path(), QStringLiteral("yok"));
    EXPECT_FALSE(firmadosyaolustur(missing).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(Companies, CreationMakesTheFolderWithTheWholeDatabase)
{
    ASSERT_EQ(firmaolustur(root(), QStringLiteral("AB")), QString());
    const QString folder = folderOf(QStringLiteral("AB"));
    EXPECT_EQ(treeOf(folder).filter(QStringLiteral("sirket.db")).size(), 1);
    auto c = openCompanyDatabase(folder);
    EXPECT_EQ(c->tableNames().size(), 43);
    EXPECT_EQ(c->userVersion(), kCompanySchemaVersion);
    EXPECT_EQ(c->integrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(c->openTable(QStringLiteral("fatpar"))->recordCount(), 0);
}

TEST_F(Companies, CreationFailingLeavesNothingAndNeverTouchesAFolderThatWasThere)
{
    // A failure in the middle of the tables (a table declared twice): no folder is left.
    std::vector<TableDecl> tables = companyTables();
    tables.insert(tables.begin() + 20, tables[9]);
    EXPECT_FALSE(firmaolustur(root(), QStringLiteral("AB"), tables).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("AB"))));

    // A folder of that name already there: refused, its contents unchanged.
    const QString there = folderOf(QStringLiteral("CD"));
    QDir().mkpath(joinPath(there, QStringLiteral("alt")));
    QFile f(joinPath(there, QStringLiteral("sirket.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eski");
    f.close();
    const QStringList before = treeOf(there);
    EXPECT_FALSE(firmaolustur(root(), QStringLiteral("CD")).isEmpty());
    EXPECT_EQ(treeOf(there), before);
    QFile g2(joinPath(there, QStringLiteral("sirket.db")));
    ASSERT_TRUE(g2.open(QIODevice::ReadOnly));
    EXPECT_EQ(g2.readAll(), QByteArray("eski"));

    // A data root that does not exist: nothing is made.
    const QString missing = joinPath(home.path(), QStringLiteral("yok"));
    EXPECT_FALSE(firmaolustur(missing, QStringLiteral("EF")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(Companies, CodesThatCouldLeaveTheDataRootAreRefused)
{
    addRow(*db, QStringLiteral("AB"), QStringLiteral("Bir"), QStringLiteral("2015"));
    addRow(*db, QStringLiteral("GZ"), QStringLiteral("Gizli"), QStringLiteral("2015"), QStringLiteral("Y"));
    const QString used = QStringLiteral("G i r i l e n   F i r m a   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
                                        "Y e n i   B i r   F i r m a   K o d u   G i r i n.");
    const QString empty = QStringLiteral("F i r m a   K o d u   B o ş   G e ç i l e m e z.");
    const struct
    {
        QString code;
        QString refusal; // "" = accepted; "*" = some refusal of a bad folder name
    } cases[] = {
        {QStringLiteral("CD"), QString()},
        {QStringLiteral("AB"), used},
        {QStringLiteral("ab"), used},        // the list's order ignores case
        {QStringLiteral(" AB"), used},       // the folder is named without the blanks
        {QStringLiteral("GZ"), used},        // hidden companies keep their codes
        {QStringLiteral("   "), empty},
        {QString(), empty},
        {QStringLiteral("../x"), QStringLiteral("*")},
        {QStringLiteral(".."), QStringLiteral("*")},
        {QStringLiteral("a/b"), QStringLiteral("*")},
        {QStringLiteral("a\\b"), QStringLiteral("*")},
        {QStringLiteral(".gz"), QStringLiteral("*")},
        {QStringLiteral("a\tb"), QStringLiteral("*")},
    };
    for (const auto &c : cases) {
        const QString got = companyCodeRefusal(*db, c.code);
        if (c.refusal == u"*")
            EXPECT_FALSE(got.isEmpty()) << c.code.toStdString();
        else
            EXPECT_EQ(got, c.refusal) << c.code.toStdString();
        if (c.refusal == u"*") {
            // Creation refuses it as well, whoever calls it, and makes nothing anywhere.
            const QStringList before = treeOf(home.path());
            EXPECT_FALSE(firmaolustur(root(), c.code).isEmpty()) << c.code.toStdString();
            EXPECT_EQ(treeOf(home.path()), before) << c.code.toStdString();
        }
    }
}

TEST_F(Companies, SavingANewCompanyWritesItsRowAfterItsFolderOrNeither)
{
    const qint64 bm = make(QStringLiteral("AB"));
    EXPECT_GT(bm, 0);
    EXPECT_TRUE(QFileInfo::exists(companyDbPath(folderOf(QStringLiteral("AB")))));
    auto rs = db->openTable(QStringLiteral("kart"));
    rs->setBookmark(bm);
    EXPECT_EQ(rs->text(QStringLiteral("kod")), QStringLiteral("AB"));
    EXPECT_EQ(rs->text(QStringLiteral("vda")), QStringLiteral("Kadıköy"));
    EXPECT_EQ(rs->text(QStringLiteral("kont")), QStringLiteral("V"));
    EXPECT_FALSE(rs->value(QStringLiteral("site")).isNull()); // empty boxes give empty texts

    // The row cannot be written (a name longer than its field): the folder goes again.
    const SaveResult bad = saveNewCompany(*db, root(), card(QStringLiteral("CD"), QString(41, u'x')));
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("CD"))));
    EXPECT_FALSE(hasRow(QStringLiteral("CD")));

    // The folder cannot be made (it is there): no row.
    QDir().mkpath(folderOf(QStringLiteral("EF")));
    EXPECT_FALSE(saveNewCompany(*db, root(), card(QStringLiteral("EF"))).ok);
    EXPECT_FALSE(hasRow(QStringLiteral("EF")));
    EXPECT_TRUE(QFileInfo(folderOf(QStringLiteral("EF"))).isDir());
}

TEST_F(Companies, SavingAnEditRewritesOnlyThatRow)
{
    const qint64 ab = make(QStringLiteral("AB"));
    make(QStringLiteral("CD"), QStringLiteral("İkinci"));
    {
        auto rs = db->openTable(QStringLiteral("kart"));
        rs->setBookmark(ab);
        rs->edit();
        rs->setValue(QStringLiteral("kont"), QStringLiteral("Y"));
        rs->update();
    }
    QStringList b(18);
    b[0] = QStringLiteral("AB");
    const SaveResult r = saveCompanyEdit(*db, ab, b);
    ASSERT_TRUE(r.ok);
    auto rs = db->openTable(QStringLiteral("kart"));
    rs->setBookmark(ab);
    EXPECT_EQ(rs->text(QStringLiteral("adi")), QString());
    EXPECT_FALSE(rs->value(QStringLiteral("adi")).isNull());
    EXPECT_EQ(rs->text(QStringLiteral("kont")), QStringLiteral("V"));
    rs->setIndex(QStringLiteral("kod"));
    rs->seek(QStringLiteral("="), QStringLiteral("CD"));
    EXPECT_EQ(rs->text(QStringLiteral("adi")), QStringLiteral("İkinci"));

    // A row that is gone: nothing is written anywhere.
    EXPECT_FALSE(saveCompanyEdit(*db, 9999, b).ok);
    EXPECT_EQ(db->openTable(QStringLiteral("kart"))->recordCount(), 2);
}

TEST_F(Companies, DeletingRemovesRowAndWholeFolderTogether)
{
    make(QStringLiteral("AB"));
    make(QStringLiteral("CD"));
    const QString ab = folderOf(QStringLiteral("AB"));
    QDir().mkpath(joinPath(ab, QStringLiteral("alt/ic")));
    QFile extra(joinPath(ab, QStringLiteral("alt/ic/not.txt")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();
    const QStringList otherBefore = treeOf(folderOf(QStringLiteral("CD")));

    // CD is open; deleting AB closes it too, and the caption line says so.
    g().dataFolder = withTrailingSeparator(folderOf(QStringLiteral("CD")));
    caption = QStringLiteral("Firma -> CD");
    const DeleteResult r = firmasil(*db, root(), QStringLiteral("AB"));
    EXPECT_EQ(r.outcome, DeleteResult::Outcome::Deleted);
    EXPECT_TRUE(r.leftover.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ab));
    EXPECT_FALSE(hasRow(QStringLiteral("AB")));
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(caption, noCompanyCaptionText());
    EXPECT_EQ(QDir::current(), QDir(root()));
    // Nothing else changed: the other company, and no set-aside folder is left.
    EXPECT_TRUE(hasRow(QStringLiteral("CD")));
    EXPECT_EQ(treeOf(folderOf(QStringLiteral("CD"))), otherBefore);
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("CD")}));
}

TEST_F(Companies, DeletingEdgeCases)
{
    // Not in the list: nothing deleted, the open company stays open.
    g().dataFolder = QStringLiteral("/x/");
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("ZZ")).outcome, DeleteResult::Outcome::NotFound);
    EXPECT_EQ(g().dataFolder, QStringLiteral("/x/"));

    // A company whose folder has gone loses its row.
    make(QStringLiteral("AB"));
    QDir(folderOf(QStringLiteral("AB"))).removeRecursively();
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("AB")).outcome, DeleteResult::Outcome::Deleted);
    EXPECT_FALSE(hasRow(QStringLiteral("AB")));

    // A company folder that is a link: the link goes, what it points to stays.
    const QString target = joinPath(home.path(), QStringLiteral("baska"));
    QDir().mkpath(target);
    QFile keep(joinPath(target, QStringLiteral("kalsin.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    addRow(*db, QStringLiteral("LN"), QStringLiteral("Bağ"), QStringLiteral("2015"));
    ASSERT_TRUE(QFile::link(target, folderOf(QStringLiteral("LN"))));
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("LN")).outcome, DeleteResult::Outcome::Deleted);
    EXPECT_FALSE(QFileInfo(folderOf(QStringLiteral("LN"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(joinPath(target, QStringLiteral("kalsin.txt"))));

    // A stored code that could name a folder outside the data root: only the row goes.
    addRow(*db, QStringLiteral(".."), QStringLiteral("Kötü"), QStringLiteral("2015"));
    const QStringList before = treeOf(home.path());
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("..")).outcome, DeleteResult::Outcome::Deleted);
    EXPECT_FALSE(hasRow(QStringLiteral("..")));
    EXPECT_EQ(treeOf(home.path()).size(), before.size());
}

TEST_F(Companies, OpeningSetsTheStateAndWritesTheFirstParameterRowOnce)
{
    make(QStringLiteral("AB"));
    const OpenResult r = firmaac(root(), QStringLiteral("AB"), QStringLiteral("Deneme Ltd"), QStringLiteral("2015"));
    ASSERT_EQ(r.outcome, OpenResult::Outcome::Opened) << r.error.toStdString();
    EXPECT_EQ(caption, QStringLiteral("Firma -> AB-Deneme Ltd          Dönem -> 2015"));
    EXPECT_EQ(g().companyCode.value(), QStringLiteral("AB   "));
    EXPECT_EQ(g().workingYear.value(), QStringLiteral("2015"));
    EXPECT_EQ(g().dataFolder, folderOf(QStringLiteral("AB")) + u'/');
    EXPECT_EQ(QDir::current(), QDir(folderOf(QStringLiteral("AB"))));

    auto c = openCompanyDatabase(folderOf(QStringLiteral("AB")));
    auto fp = c->openTable(QStringLiteral("fatpar"));
    ASSERT_EQ(fp->recordCount(), 1);
    fp->moveFirst();
    EXPECT_EQ(fp->text(QStringLiteral("FatNo")), QStringLiteral("100500"));
    EXPECT_EQ(fp->value(QStringLiteral("kdv1")), Value(18));
    EXPECT_EQ(fp->value(QStringLiteral("KKasa")), Value(QString()));
    EXPECT_TRUE(fp->value(QStringLiteral("TahSGon")).isNull());

    // A changed parameter survives the next opening, and no second row comes.
    fp->edit();
    fp->setValue(QStringLiteral("FatNo"), QStringLiteral("777"));
    fp->update();
    ASSERT_EQ(firmaac(root(), QStringLiteral("AB"), QStringLiteral("Deneme Ltd"), QStringLiteral("")).outcome,
              OpenResult::Outcome::Opened);
    EXPECT_EQ(g().workingYear.value(), QStringLiteral("    "));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("Dönem -> ")));
    fp->requery();
    EXPECT_EQ(fp->recordCount(), 1);
    fp->moveFirst();
    EXPECT_EQ(fp->text(QStringLiteral("FatNo")), QStringLiteral("777"));
}

TEST_F(Companies, FirstParameterRowHasEveryValueOfTheOpening)
{
    make(QStringLiteral("AB"));
    auto c = openCompanyDatabase(folderOf(QStringLiteral("AB")));
    EXPECT_TRUE(writeFatparRowIfEmpty(*c));
    EXPECT_FALSE(writeFatparRowIfEmpty(*c));
    auto fp = c->openTable(QStringLiteral("fatpar"));
    fp->moveFirst();
    const QString expected =
        "AIsk=H SIsk=H Kdv=H KdvSor=H risk=H stok=H yazne=H irsbir=H AIskAd=3 SIskAd=3 kdv1=18 kdv2=0 "
        "kdv3=0 kdv4=0 kdv5=0 FatSat=30 FatBas=1 ProjeVar=H CokluTevVar=H TevPay=0 TevPayda=0 "
        "FatNo=100500 IrsNo=200500 SipNo=300500 NKasa= KKasa= HEkrTip=2 HOkuTip=B HSeriNo=A "
        "TahSGon=<null> TahSTip=<null> TahSYuk=<null> TahSGen=<null> TedSGon=<null> TedSTip=<null> "
        "TedSYuk=<null> TedSGen=<null>";
    QStringList got;
    for (const FieldDecl &f : fp->decl().fields) {
        const Value v = fp->value(f.name);
        got << f.name + u'=' + (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    EXPECT_EQ(got.join(u' '), expected);
}

TEST_F(Companies, OpeningWhatCannotBeOpenedLeavesNoCompanyOpen)
{
    make(QStringLiteral("AB"));
    make(QStringLiteral("CD"));
    // Folder gone, database gone, database damaged, no code.
    QDir(folderOf(QStringLiteral("AB"))).removeRecursively();
    QFile::remove(companyDbPath(folderOf(QStringLiteral("CD"))));
    make(QStringLiteral("EF"));
    {
        QFile f(companyDbPath(folderOf(QStringLiteral("EF"))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    for (const QString &code : {QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF"), QStringLiteral("  ")}) {
        g().dataFolder = QStringLiteral("/onceki/");
        g().companyCode = QStringLiteral("ESK");
        caption = QStringLiteral("Firma -> ESK");
        const OpenResult r = firmaac(root(), code, QStringLiteral("x"), QStringLiteral("2016"));
        EXPECT_NE(r.outcome, OpenResult::Outcome::Opened) << code.toStdString();
        EXPECT_EQ(r.outcome == OpenResult::Outcome::Failed, !r.error.isEmpty());
        EXPECT_TRUE(g().dataFolder.isEmpty()) << code.toStdString();
        EXPECT_EQ(caption, noCompanyCaptionText());
        EXPECT_EQ(g().companyCode.value(), QStringLiteral("ESK  "));
    }
    // Nothing was created for the missing ones.
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("AB"))));
    EXPECT_FALSE(QFileInfo::exists(companyDbPath(folderOf(QStringLiteral("CD")))));
}
