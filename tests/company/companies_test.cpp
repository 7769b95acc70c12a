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
    const CreateResult r = firmaolustur(root(), QStringLiteral("AB"));
    ASSERT_EQ(r.outcome, CreateResult::Outcome::Made) << r.error.toStdString();
    EXPECT_EQ(r.error, QString());
    const QString folder = folderOf(QStringLiteral("AB"));
    // The database and the lock file of the presence marks; no temporary file is left.
    EXPECT_EQ(treeOf(folder), QStringList({QStringLiteral("kullanim.kilit"), QStringLiteral("sirket.db")}));
    auto c = openCompanyDatabase(folder);
    EXPECT_EQ(c->tableNames().size(), 43);
    EXPECT_EQ(c->userVersion(), kCompanySchemaVersion);
    EXPECT_EQ(c->integrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(c->openTable(QStringLiteral("fatpar"))->recordCount(), 0);
}

TEST_F(Companies, CreationFailingLeavesNothingItMade)
{
    // A failure in the middle of the tables (a table declared twice): no folder is left.
    std::vector<TableDecl> tables = companyTables();
    tables.insert(tables.begin() + 20, tables[9]);
    EXPECT_EQ(firmaolustur(root(), QStringLiteral("AB"), tables).outcome, CreateResult::Outcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(folderOf(QStringLiteral("AB"))));

    // The same in a folder that was there: the folder stays as it was found.
    const QString there = folderOf(QStringLiteral("CD"));
    QDir().mkpath(joinPath(there, QStringLiteral("alt")));
    const QStringList before = treeOf(there);
    const CreateResult r = firmaolustur(root(), QStringLiteral("CD"), tables);
    EXPECT_EQ(r.outcome, CreateResult::Outcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(treeOf(there), before);

    // A file where the folder would be: refused, the file untouched.
    QFile file(folderOf(QStringLiteral("DS")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(firmaolustur(root(), QStringLiteral("DS")).outcome, CreateResult::Outcome::Failed);
    EXPECT_TRUE(QFileInfo(folderOf(QStringLiteral("DS"))).isFile());

    // A data root that does not exist: nothing is made.
    const QString missing = joinPath(home.path(), QStringLiteral("yok"));
    EXPECT_FALSE(firmaolustur(missing, QStringLiteral("EF")).ok());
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
        {QStringLiteral("\u00A0AB\u3000"), used}, // ... and without any other white space
        {QStringLiteral("GZ"), used},        // hidden companies keep their codes
        {QStringLiteral("   "), empty},
        {QString(), empty},
        {QStringLiteral("../x"), QStringLiteral("*")},
        {QStringLiteral(".."), QStringLiteral("*")},
        {QStringLiteral("a/b"), QStringLiteral("*")},
        {QStringLiteral("a\\b"), QStringLiteral("*")},
        {QStringLiteral(".gz"), QStringLiteral("*")},
        {QStringLiteral("a\tb"), QStringLiteral("*")},
        {QStringLiteral("\u00A0.x"), QStringLiteral("*")}, // would be the hidden folder ".x"
        {QStringLiteral("A\u200BB"), QStringLiteral("*")}, // invisible characters
        {QStringLiteral("AB\u202E"), QStringLiteral("*")},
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
            EXPECT_EQ(firmaolustur(root(), c.code).outcome, CreateResult::Outcome::Failed) << c.code.toStdString();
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

    // The same in a folder that was there: only the database and lock file made for it go.
    const QString ef = folderOf(QStringLiteral("EF"));
    QDir().mkpath(joinPath(ef, QStringLiteral("alt")));
    const QStringList before = treeOf(ef);
    EXPECT_FALSE(saveNewCompany(*db, root(), card(QStringLiteral("EF"), QString(41, u'x'))).ok);
    EXPECT_FALSE(hasRow(QStringLiteral("EF")));
    EXPECT_EQ(treeOf(ef), before);

    // The folder cannot be made (a file is in its place): no row.
    QFile file(folderOf(QStringLiteral("GH")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(saveNewCompany(*db, root(), card(QStringLiteral("GH"))).ok);
    EXPECT_FALSE(hasRow(QStringLiteral("GH")));
}

// A company folder put back by hand (a restored backup, a row lost from firma.db): saving the
// card lists it and keeps its database as it is; a folder without a database gets one.
TEST_F(Companies, AFolderThatIsThereBecomesAListedCompany)
{
    const auto fileState = [](const QString &path) {
        QFile f(path);
        const QFileInfo fi(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() + fi.lastModified().toString(Qt::ISODateWithMs).toUtf8()
                                           : QByteArray();
    };

    // With a company database holding data: the row goes, the folder stays.
    make(QStringLiteral("AB"));
    const QString ab = folderOf(QStringLiteral("AB"));
    {
        auto c = openCompanyDatabase(ab);
        auto cari = c->openTable(QStringLiteral("cari"));
        cari->addNew();
        cari->setValue(QStringLiteral("kod"), QStringLiteral("120.01"));
        cari->setValue(QStringLiteral("adi"), QStringLiteral("Müşteri"));
        cari->update();
    }
    auto rs = db->openTable(QStringLiteral("kart"));
    rs->setIndex(QStringLiteral("kod"));
    rs->seek(QStringLiteral("="), QStringLiteral("AB"));
    rs->deleteRow();
    rs.reset();
    ASSERT_FALSE(hasRow(QStringLiteral("AB")));
    const QStringList tree = treeOf(ab);
    const QByteArray dbBefore = fileState(companyDbPath(ab));

    const SaveResult r = saveNewCompany(*db, root(), card(QStringLiteral("AB"), QStringLiteral("Geri Gelen")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.notice.contains(ab)) << r.notice.toStdString();
    EXPECT_TRUE(hasRow(QStringLiteral("AB")));
    EXPECT_EQ(treeOf(ab), tree);
    EXPECT_EQ(fileState(companyDbPath(ab)), dbBefore);
    ASSERT_EQ(firmaac(root(), QStringLiteral("AB"), QStringLiteral("Geri Gelen"), QStringLiteral("2015")).outcome,
              OpenResult::Outcome::Opened);
    auto cari = openCompanyDatabase(ab)->openTable(QStringLiteral("cari"));
    cari->setIndex(QStringLiteral("kod"));
    cari->seek(QStringLiteral("="), QStringLiteral("120.01"));
    ASSERT_FALSE(cari->noMatch());
    EXPECT_EQ(cari->text(QStringLiteral("adi")), QStringLiteral("Müşteri"));
    cari.reset();
    closeCompany();

    // An empty folder, and one left with a temporary file by an interrupted creation: each gets
    // a new database, with no report; what else was in the folder stays.
    const QString cd = folderOf(QStringLiteral("CD"));
    QDir().mkpath(joinPath(cd, QStringLiteral("alt")));
    const QString ef = folderOf(QStringLiteral("EF"));
    QDir().mkpath(ef);
    for (const QString &stale : {companyDbBuildPath(ef), companyDbBuildPath(ef) + QStringLiteral("-journal")}) {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("yarım");
    }
    for (const QString &code : {QStringLiteral("CD"), QStringLiteral("EF")}) {
        const SaveResult s = saveNewCompany(*db, root(), card(code));
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        EXPECT_EQ(s.notice, QString());
        EXPECT_EQ(openCompanyDatabase(folderOf(code))->integrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(firmaac(root(), code, QStringLiteral("x"), QStringLiteral("2015")).outcome, OpenResult::Outcome::Opened);
    }
    closeCompany();
    EXPECT_EQ(treeOf(cd), QStringList({QStringLiteral("alt"), QStringLiteral("kullanim.kilit"), QStringLiteral("sirket.db")}));
    EXPECT_EQ(treeOf(ef), QStringList({QStringLiteral("kullanim.kilit"), QStringLiteral("sirket.db")}));

    // A damaged database: listed as it is; opening it fails and leaves no company open.
    const QString gh = folderOf(QStringLiteral("GH"));
    QDir().mkpath(gh);
    QFile damaged(companyDbPath(gh));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    const SaveResult d = saveNewCompany(*db, root(), card(QStringLiteral("GH")));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_FALSE(d.notice.isEmpty());
    auto listed = db->openQuery(listedCompaniesQuery());
    listed->moveLast();
    EXPECT_EQ(listed->text(QStringLiteral("kod")), QStringLiteral("GH"));
    EXPECT_EQ(treeOf(gh), QStringList({QStringLiteral("sirket.db")}));
    const OpenResult o = firmaac(root(), QStringLiteral("GH"), QStringLiteral("x"), QStringLiteral("2015"));
    EXPECT_EQ(o.outcome, OpenResult::Outcome::Failed);
    EXPECT_FALSE(o.error.isEmpty());
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(markedCompanyFolder(), QString());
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
    const SaveResult r = saveCompanyEdit(*db, readListedCompany(*db, ab).row, b);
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
    const SaveResult gone = saveCompanyEdit(*db, LoadedRow{9999, {}}, b);
    EXPECT_FALSE(gone.ok);
    EXPECT_TRUE(gone.refused);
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
    const DeleteResult r = firmasil(*db, root(), QStringLiteral("AB"), {});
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
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("ZZ"), {}).outcome, DeleteResult::Outcome::NotFound);
    EXPECT_EQ(g().dataFolder, QStringLiteral("/x/"));

    // A company whose folder has gone loses its row.
    make(QStringLiteral("AB"));
    QDir(folderOf(QStringLiteral("AB"))).removeRecursively();
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("AB"), {}).outcome, DeleteResult::Outcome::Deleted);
    EXPECT_FALSE(hasRow(QStringLiteral("AB")));

    // A company folder that is a link: the link goes, what it points to stays.
    const QString target = joinPath(home.path(), QStringLiteral("baska"));
    QDir().mkpath(target);
    QFile keep(joinPath(target, QStringLiteral("kalsin.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    addRow(*db, QStringLiteral("LN"), QStringLiteral("Bağ"), QStringLiteral("2015"));
    ASSERT_TRUE(QFile::link(target, folderOf(QStringLiteral("LN"))));
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral("LN"), {}).outcome, DeleteResult::Outcome::Deleted);
    EXPECT_FALSE(QFileInfo(folderOf(QStringLiteral("LN"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(joinPath(target, QStringLiteral("kalsin.txt"))));

    // A stored code that could name a folder outside the data root: only the row goes.
    addRow(*db, QStringLiteral(".."), QStringLiteral("Kötü"), QStringLiteral("2015"));
    const QStringList before = treeOf(home.path());
    EXPECT_EQ(firmasil(*db, root(), QStringLiteral(".."), {}).outcome, DeleteResult::Outcome::Deleted);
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
    EXPECT_EQ(markedCompanyFolder(), folderOf(QStringLiteral("AB")));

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
