// Independent check of the table declarations (src/data/tables.cpp) against the layouts of
// the stored files, transcribed separately: param, firma and the 43 company files in their
// creation order; then the structural rules every declaration keeps (unique names, indexes on
// existing fields, Text sizes in range), the totals over the 43 files and the look-up by name.
//
// Layout notation, transcribed from the file layouts: "field TYPE; ... | index, index, ..."
//   T<n>  Text of n characters, empty text allowed ("yes")
//   T<n>! Text of n characters, empty text NOT allowed ("no")
//   D Date, F Double, L Long, I Integer, B Byte
// The indexes follow the "|" in creation order; the first is the primary key. Nothing after
// the "|" means "Indexes: none".
#include "data/schema.h"
#include "data/tables.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace melvork;

namespace {

struct ExpectedField
{
    QString name;
    FieldType type;
    int size;        // Text only, else 0
    bool allowEmpty; // Text only
};

struct ExpectedTable
{
    std::vector<ExpectedField> fields;
    QStringList indexes;
};

ExpectedTable parseLayout(const char *layout)
{
    ExpectedTable t;
    const QString text = QString::fromLatin1(layout);
    const int bar = text.indexOf(QLatin1Char('|'));
    const QString fieldPart = text.left(bar).trimmed();
    const QString indexPart = text.mid(bar + 1).trimmed();
    for (const QString &item : fieldPart.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2) {
            ADD_FAILURE() << "bad layout item '" << item.toStdString() << "'";
            continue;
        }
        ExpectedField f{parts[0], FieldType::Text, 0, true};
        QString code = parts[1];
        switch (code.at(0).toLatin1()) {
        case 'T': {
            if (code.endsWith(QLatin1Char('!'))) {
                f.allowEmpty = false;
                code.chop(1);
            }
            bool ok = false;
            f.size = code.mid(1).toInt(&ok);
            if (!ok)
                ADD_FAILURE() << "bad size in '" << item.toStdString() << "'";
            break;
        }
        case 'D': f.type = FieldType::Date; break;
        case 'F': f.type = FieldType::Double; break;
        case 'L': f.type = FieldType::Long; break;
        case 'I': f.type = FieldType::Integer; break;
        case 'B': f.type = FieldType::Byte; break;
        default: ADD_FAILURE() << "bad type in '" << item.toStdString() << "'";
        }
        t.fields.push_back(f);
    }
    for (const QString &ix : indexPart.split(QLatin1Char(','), Qt::SkipEmptyParts))
        t.indexes << ix.trimmed();
    return t;
}

const char *typeName(FieldType t)
{
    switch (t) {
    case FieldType::Byte: return "Byte";
    case FieldType::Integer: return "Integer";
    case FieldType::Long: return "Long";
    case FieldType::Double: return "Double";
    case FieldType::Date: return "Date";
    case FieldType::Text: return "Text";
    }
    return "?";
}

//: the fixed size the engine gives each type.
int expectedEngineSize(const ExpectedField &f)
{
    switch (f.type) {
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Double:
    case FieldType::Date: return 8;
    case FieldType::Text: return f.size;
    }
    return -1;
}

// Compares one declaration with its expected layout, field by field and index by index.
void checkTable(const TableDecl &decl, const QString &expectedName, const char *layout)
{
    const std::string table = expectedName.toStdString();
    SCOPED_TRACE("table " + table);
    const ExpectedTable exp = parseLayout(layout);

    EXPECT_EQ(decl.name.toStdString(), table) << "table name";
    EXPECT_EQ(decl.fields.size(), exp.fields.size()) << table << ": number of fields";

    // With equal counts the fields are compared position by position; otherwise (a field
    // missing or extra) each expected field is compared with the declared one of its name, so
    // one omission does not cascade into a failure for every later field.
    const bool sameCount = decl.fields.size() == exp.fields.size();
    for (size_t i = 0; i < exp.fields.size(); ++i) {
        const ExpectedField &want = exp.fields[i];
        const FieldDecl *found = sameCount ? &decl.fields[i] : decl.field(want.name);
        if (!found)
            continue; // reported below
        const FieldDecl &got = *found;
        const std::string where = table + " field #" + std::to_string(i + 1) + " ("
                                  + want.name.toStdString() + ")";
        EXPECT_EQ(got.name.toStdString(), want.name.toStdString()) << where << ": name (exact, with case)";
        EXPECT_STREQ(typeName(got.type), typeName(want.type)) << where << ": type";
        if (want.type == FieldType::Text) {
            EXPECT_EQ(got.size, want.size) << where << ": Text size";
            EXPECT_EQ(got.allowEmpty, want.allowEmpty)
                << where << ": empty text allowed (" << (want.allowEmpty ? "yes" : "no")
                << " in the layout)";
        } else {
            EXPECT_EQ(got.size, 0) << where << ": size of a non-Text field (schema.h: 0)";
        }
        EXPECT_EQ(engineSize(got), expectedEngineSize(want)) << where << ": engine size";
    }
    // Name the fields that one side has and the other lacks, to make an omission obvious.
    for (const ExpectedField &want : exp.fields)
        if (decl.fieldIndex(want.name) < 0)
            ADD_FAILURE() << table << ": field " << want.name.toStdString() << " is missing";
    for (const FieldDecl &got : decl.fields) {
        bool known = false;
        for (const ExpectedField &want : exp.fields)
            known = known || want.name.compare(got.name, Qt::CaseInsensitive) == 0;
        if (!known)
            ADD_FAILURE() << table << ": field " << got.name.toStdString() << " is not in the layout";
    }

    EXPECT_EQ(decl.indexes.size(), exp.indexes.size())
        << table << ": number of indexes; declared [" << decl.indexes.join(", ").toStdString()
        << "], expected [" << exp.indexes.join(", ").toStdString() << "]";
    const qsizetype m = std::min(decl.indexes.size(), exp.indexes.size());
    for (qsizetype i = 0; i < m; ++i)
        EXPECT_EQ(decl.indexes[i].toStdString(), exp.indexes[i].toStdString())
            << table << " index #" << i + 1 << (i == 0 ? " (primary)" : "") << ": name";
    // Every index covers a field of the table (names matched without regard to case).
    for (const QString &ix : decl.indexes)
        EXPECT_GE(decl.fieldIndex(ix), 0)
            << table << ": index " << ix.toStdString() << " names no field";
}

// ---- Shared layouts (a file "has the layout of" another) -------------------------------------

// carihar.mdb; perhar.mdb has it.
constexpr const char *kAccountMovement =
    "ref L; eno T10; tar D; ckod T10; href L; tip T2; ack T30; brc F; alc F; bak F; PrjK T15"
    " | ref, eno, tar, ckod, href";
// cgrp1.mdb; cgrp2, sgrp1, sgrp2 have it.
constexpr const char *kGroup = "kod T5; ack T30 | kod";
// InvoiceHeader: satis; alis, satipt, alipt.
constexpr const char *kInvoiceHeader =
    "ckod T10; tar D; eno T9; top F; isk1 B; isk2 B; isk3 B; AIsk F; SIsk F; kdv F; gtop F;"
    " vade T3!; FIrs T1; FKdv T1; FKes T1; SipNo T100; IrsNo T100; IrsTar T100; Dtop F;"
    " Ack T100; PrjK T15; TevTip T1; TevAck T3; TevPay T3; TevPayda T3; TevTut F; IlkKdv F"
    " | eno, ckod, tar";
// WaybillHeader: satirs; alirs. `fno` is widened from 9 to 100 to hold the merged numbers
// of the orders a sales waybill takes over, like the invoices' `IrsNo`.
constexpr const char *kWaybillHeader =
    "ckod T10; tar D; eno T9; fno T100; top F; isk1 B; isk2 B; isk3 B; AIsk F; SIsk F; kdv F;"
    " gtop F; vade T3!; FIrs T1; FKdv T1; FKes T1; Dtop F; Ack T100; PrjK T15; TevTip T1;"
    " TevAck T3; TevPay T3; TevPayda T3; TevTut F; IlkKdv F"
    " | eno, fno, ckod, tar";
// InvoiceLine: sathar; alhar, satipthar, alipthar.
// The index stkod is named in lower case over the field Stkod.
constexpr const char *kInvoiceLine =
    "ref L; eno T9; ckod T10; Stkod T15; tar D; adet F; fiy F; tut F; isk1 B; isk2 B; isk3 B;"
    " PrjK T15 | ref, eno, ckod, stkod, tar";
// WaybillLine: satirshar; alirshar, siphar.
constexpr const char *kWaybillLine =
    "ref L; eno T9; fno T9; ckod T10; Stkod T15; tar D; adet F; fiy F; tut F; isk1 B; isk2 B;"
    " isk3 B; PrjK T15 | ref, eno, fno, ckod, stkod, tar";
// cekbor.mdb; cekcik, cekban have it.
constexpr const char *kBordro =
    "bno T9; tar D; ckod T10; csay B; ogun T3!; ovad D; tut F; tip T1; PrjK T15 | bno, ckod, tar";

struct Entry
{
    const char *name;
    const char *layout;
};

// The 43 company files in the order of creation.
const Entry kCompanyFiles[] = {
    {"cari", "kod T10; adi T40; unv T40; adr1 T30; adr2 T30; ilc T20; il T20; ikod T2; pkod T5;"
             " vda T20; vno T11; yet T30; tel T25; fax T15; cep T15; epos T40; site T40; isk1 B;"
             " isk2 B; isk3 B; gun T3; fiyT T1; gr1 T5; gr2 T5; risk F; drm T1; brc F; alc F;"
             " bak F | kod, adi"},
    {"carihar", kAccountMovement},
    {"personel", "kod T10; adi T50; not1 T40; adr1 T30; adr2 T30; ilc T20; il T20; ikod T2;"
                 " pkod T5; vda T20; vno T11; not2 T40; not3 T40; tel T40; cep T40; epos T40;"
                 " brc F; alc F; bak F | kod, adi"},
    {"perhar", kAccountMovement},
    {"stok", "kod T15; adi T50; brm T5; brm2 T5; brm3 T5; brm2crp F; brm3crp F; kdv B; Akdv B;"
             " fiy F; fiy2 F; fiy3 F; Afiy F; Afiy2 F; Afiy3 F; min F; max F; isk1 B; isk2 B;"
             " isk3 B; gr1 T5; gr2 T5; son F; Ason F; brc F; alc F; bak F; Barkod1 T15;"
             " Barkod2 T15; Barkod3 T15 | kod, adi, Barkod1, Barkod2, Barkod3"},
    {"stokhar", "ref L; eno T10; tar D; skod T15; ckod T10; bfiy F; tip T2; ack T30; brc F;"
                " alc F; bak F; PrjK T15 | ref, eno, tar, skod, ckod"},
    {"kasa", "kod T3; adi T15; kil D; gir F; cik F | kod"},
    {"kasahar", "ref L; kkod T3; ckod T10; tar D; eno T9; tip T2; ack T30; tut F; cekn T10;"
                " kdvO B; mat F; kdvT F; PrjK T15 | ref, kkod, ckod, tar"},
    // kasa with adi Text 50
    {"banka", "kod T3; adi T50; kil D; gir F; cik F | kod"},
    // kasahar with bkod in the place of kkod
    {"bankahar", "ref L; bkod T3; ckod T10; tar D; eno T9; tip T2; ack T30; tut F; cekn T10;"
                 " kdvO B; mat F; kdvT F; PrjK T15 | ref, bkod, ckod, tar"},
    {"proje", "kod T15; ack T40 | kod"},
    {"tevkifat", "kod T3; ack T5; pay T3; payda T3 | kod"},
    {"recete", "kod T15; ack T50 | kod"},
    {"reckal", "RKod T15; SKod T15; BCrp T10; Drm T1 |"},
    {"rechar", "UNo T9; Tar D; RKod T15; Adet F | UNo"},
    {"satis", kInvoiceHeader},
    {"sathar", kInvoiceLine},
    {"alis", kInvoiceHeader},
    {"alhar", kInvoiceLine},
    {"satipt", kInvoiceHeader},
    {"satipthar", kInvoiceLine},
    {"alipt", kInvoiceHeader},
    {"alipthar", kInvoiceLine},
    {"satirs", kWaybillHeader},
    {"satirshar", kWaybillLine},
    {"alirs", kWaybillHeader},
    {"alirshar", kWaybillLine},
    {"cekbor", kBordro},
    {"cekcik", kBordro},
    {"cekban", kBordro},
    {"cekhar", "ref L; bno T9; bno1 T9; ckod T10; ckod1 T10; tar D; tar1 D; dur T1; tip T1;"
               " drm T1; asl T40; cir T40; bnk T15; cekn T10; vad D; tut F"
               " | ref, bno, ckod, cekn, vad"},
    {"fatpar", "AIsk T1; SIsk T1; Kdv T1; KdvSor T1; risk T1; stok T1; yazne T1; irsbir T1;"
               " AIskAd B; SIskAd B; kdv1 B; kdv2 B; kdv3 B; kdv4 B; kdv5 B; FatSat B; FatBas B;"
               " ProjeVar T1; CokluTevVar T1; TevPay T2; TevPayda T2; FatNo T10; IrsNo T10;"
               " SipNo T10; NKasa T10; KKasa T10; HEkrTip T10; HOkuTip T10; HSeriNo T2;"
               " TahSGon T1; TahSTip T1; TahSYuk T10; TahSGen T10; TedSGon T1; TedSTip T1;"
               " TedSYuk T10; TedSGen T10 |"},
    {"fatdiz", "FatSec T2; MKodSut F; MKodSat F; MAdiSut F; MAdiSat F; MUnvSut F; MUnvSat F;"
               " MAdr1Sut F; MAdr1Sat F; MAdr2Sut F; MAdr2Sat F; MPKodSut F; MPKodSat F;"
               " MIlSut F; MIlSat F; MIlceSut F; MIlceSat F; VNoSut F; VNoSat F; VDaSut F;"
               " VDaSat F; TarSut F; TarSat F; IrsSut F; IrsSat F; IrsTSut F; IrsTSat F;"
               " SevkSut F; SevkSat F; SaatSut F; SaatSat F; HSat F; HKodSut F; HAdiSut F;"
               " HAdiUz F; HMikSut F; HMikSut1 F; HMikSut2 F; HFiySut F; HIskYSut F; HIskTSut F;"
               " HTutSut F; ATop1Sut F; ATop1Sat F; ASIskSut F; ASIskSat F; ATop2Sut F;"
               " ATop2Sat F; AAIskSut F; AAIskSat F; ATop3Sut F; ATop3Sat F; AKdv1Sut F;"
               " AKdv1Sat F; AKdv2Sut F; AKdv2Sat F; AKdv3Sut F; AKdv3Sat F; AKdvTSut F;"
               " AKdvTSat F; IlkKdvSut F; IlkKdvSat F; TevKdvSut F; TevKdvSat F; AGTopSut F;"
               " AGTopSat F; AKOr1Sat F; AKOr1Sut F; AKOr2Sat F; AKOr2Sut F; AKOr3Sat F;"
               " AKOr3Sut F; AIOr1Sat F; AIOr1Sut F; AIOr2Sat F; AIOr2Sut F; AIOr3Sat F;"
               " AIOr3Sut F; BakSat F; BakSut F; YaziSat F; YaziSut F; Ack1 T20; Ack1Sut F;"
               " Ack1Sat F; Ack2 T20; Ack2Sut F; Ack2Sat F; Ack3 T20; Ack3Sut F; Ack3Sat F;"
               " Ack4 T20; Ack4Sut F; Ack4Sat F; Ack5 T20; Ack5Sut F; Ack5Sat F; Ack6 T20;"
               " Ack6Sut F; Ack6Sat F; Ack7 T20; Ack7Sut F; Ack7Sat F; Ack8 T20; Ack8Sut F;"
               " Ack8Sat F; Ack9 T60; Ack9Sut F; Ack9Sat F; Ack10 T60; Ack10Sut F; Ack10Sat F;"
               " VadeSut F; VadeSat F; FBuy B; FName T20 | FatSec"},
    {"cgrp1", kGroup},
    {"cgrp2", kGroup},
    {"sgrp1", kGroup},
    {"sgrp2", kGroup},
    {"taksat", "ckod T10; tar D; eno T10; ack T30; tsay B; vbas D; pal F; isk F; top F"
               " | eno, ckod, tar"},
    {"taksathar", "ref L; eno T10; ckod T10; Stkod T25; tar D; adet I; fiy F; tut F"
                  " | ref, eno, ckod, stkod, tar"},
    {"takbor", "bno T10; tar D; ckod T10; ack T30; tut F; tsay B; vbas D; tip T1 | bno, ckod, tar"},
    {"takhar", "ref L; bno T10; ckod T10; senn T10; vad D; tut F; odenen F; drm T1!"
               " | ref, bno, ckod, senn, vad"},
    // WaybillHeader with Ack2 and Ack3 after Ack
    {"siparis", "ckod T10; tar D; eno T9; fno T9; top F; isk1 B; isk2 B; isk3 B; AIsk F; SIsk F;"
                " kdv F; gtop F; vade T3!; FIrs T1; FKdv T1; FKes T1; Dtop F; Ack T100;"
                " Ack2 T100; Ack3 T100; PrjK T15; TevTip T1; TevAck T3; TevPay T3; TevPayda T3;"
                " TevTut F; IlkKdv F | eno, fno, ckod, tar"},
    {"siphar", kWaybillLine},
};

// param.mdb, no index. Project decisions: sifre is Text 128 to hold the password hash
// (design.md, Secrets) and yol Text 255 to hold a full path; their empty-text rule ("no") stays.
constexpr const char *kParam = "yol T255!; sifre T128!; sifrevar T1! |";

// firma.mdb.
constexpr const char *kFirma =
    "kod T5; adi T40; unv T40; yil T4; kont T1; adr1 T30; adr2 T30; ilc T20; il T20; ilkd T2;"
    " pkd T5; vda T20; vno T10; yet T20; tel T20; fax T20; cep T10; mail T20; site T20"
    " | kod, adi";

// The rules every declaration keeps, whatever its layout.
void expectWellFormed(const TableDecl &t)
{
    SCOPED_TRACE(qPrintable(t.name));
    EXPECT_FALSE(t.name.isEmpty());
    ASSERT_FALSE(t.fields.empty());

    std::set<QString> names;
    for (const FieldDecl &f : t.fields) {
        SCOPED_TRACE(qPrintable(f.name));
        EXPECT_FALSE(f.name.isEmpty());
        EXPECT_TRUE(names.insert(f.name.toLower()).second) << "duplicate field";
        if (f.type == FieldType::Text) {
            EXPECT_GE(f.size, 1);
            EXPECT_LE(f.size, 255);
        } else {
            EXPECT_EQ(f.size, 0);
            EXPECT_TRUE(f.allowEmpty) << "the empty-text rule is for Text fields only";
        }
    }

    std::set<QString> indexNames;
    for (const QString &ix : t.indexes) {
        SCOPED_TRACE(qPrintable(ix));
        EXPECT_NE(t.field(ix), nullptr) << "index on a missing field";
        EXPECT_TRUE(indexNames.insert(ix.toLower()).second) << "duplicate index";
    }
    if (!t.indexes.isEmpty()) {
        EXPECT_NE(t.field(t.indexes.first()), nullptr) << "primary index field missing";
    }
    // The program's own indexes: over fields of the table, several each or the number of one
    // text field, none twice, each named as the program's own.
    std::set<QString> own;
    for (const OwnIndex &o : t.ownIndexes) {
        if (o.number) {
            ASSERT_EQ(o.fields.size(), 1);
            ASSERT_NE(t.field(o.fields[0]), nullptr);
            EXPECT_EQ(t.field(o.fields[0])->type, FieldType::Text);
        } else {
            EXPECT_GE(o.fields.size(), 2);
        }
        for (const QString &f : o.fields)
            EXPECT_NE(t.field(f), nullptr) << "own index on a missing field " << qPrintable(f);
        const QString name = ownIndexName(t.name, o);
        EXPECT_TRUE(isOwnIndexName(t.name, name));
        EXPECT_TRUE(own.insert(name).second);
    }
}

} // namespace

TEST(Layouts, FortyThreeCompanyTablesInCreationOrderEachNamedOnce)
{
    const std::vector<TableDecl> &tables = companyTables();
    constexpr size_t kCount = sizeof(kCompanyFiles) / sizeof(kCompanyFiles[0]);
    static_assert(kCount == 43);
    ASSERT_EQ(tables.size(), kCount) << "43 company files";
    for (size_t i = 0; i < kCount; ++i)
        EXPECT_EQ(tables[i].name.toStdString(), std::string(kCompanyFiles[i].name))
            << "creation order position " << i + 1;
    // The names are the files' names: lower case, without the extension, none twice.
    std::set<QString> names;
    for (const TableDecl &t : tables) {
        EXPECT_TRUE(names.insert(t.name.toLower()).second) << qPrintable(t.name);
        EXPECT_EQ(t.name, t.name.toLower()) << "table names are lower case file names";
        EXPECT_FALSE(t.name.endsWith(QLatin1String(".mdb")));
    }
}

TEST(Layouts, CompanyTablesMatchTheLayouts)
{
    const std::vector<TableDecl> &tables = companyTables();
    for (const Entry &e : kCompanyFiles) {
        const QString name = QString::fromLatin1(e.name);
        const TableDecl *decl = companyTable(name);
        if (!decl) {
            ADD_FAILURE() << "companyTable(\"" << e.name << "\") finds no table";
            continue;
        }
        checkTable(*decl, name, e.layout);
        // The lookup returns the table of the list, not a copy.
        bool inList = false;
        for (const TableDecl &t : tables)
            inList = inList || (&t == decl);
        EXPECT_TRUE(inList) << e.name << ": companyTable() points outside companyTables()";
    }
}

TEST(Layouts, ATableIsFoundByItsFileNameInAnyCase)
{
    ASSERT_NE(companyTable(QStringLiteral("STOK")), nullptr);
    EXPECT_EQ(companyTable(QStringLiteral("STOK"))->name.toStdString(), "stok");
    ASSERT_NE(companyTable(QStringLiteral("SatHar")), nullptr);
    EXPECT_EQ(companyTable(QStringLiteral("SatHar"))->name.toStdString(), "sathar");
    ASSERT_NE(companyTable(QStringLiteral("Kasa")), nullptr);
    EXPECT_EQ(companyTable(QStringLiteral("Kasa"))->name.toStdString(), "kasa");
    EXPECT_EQ(companyTable(QStringLiteral("kart")), nullptr);
    EXPECT_EQ(companyTable(QStringLiteral("param")), nullptr);
    EXPECT_EQ(companyTable(QStringLiteral("firma")), nullptr);
    EXPECT_EQ(companyTable(QStringLiteral("cari.mdb")), nullptr);
    EXPECT_EQ(companyTable(QString()), nullptr);
    EXPECT_EQ(companyTable(""), nullptr);
    EXPECT_EQ(companyTable("kart"), nullptr);
    ASSERT_NE(companyTable("cari"), nullptr);
    EXPECT_EQ(companyTable("CARI"), companyTable("cari"));
    ASSERT_NE(companyTable("SatIrsHar"), nullptr);
    EXPECT_EQ(companyTable("SatIrsHar")->name, QStringLiteral("satirshar"));
    for (const TableDecl &t : companyTables())
        EXPECT_EQ(companyTable(t.name), &t);
}

TEST(Layouts, EveryDeclarationIsWellFormed)
{
    for (const TableDecl &t : companyTables())
        expectWellFormed(t);
    expectWellFormed(paramTable());
    expectWellFormed(firmaTable());
}

TEST(Layouts, FilesOfOneLayoutAreDeclaredAlike)
{
    auto same = [](const char *a, const char *b) {
        const TableDecl *x = companyTable(a);
        const TableDecl *y = companyTable(b);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        ASSERT_EQ(x->fields.size(), y->fields.size()) << a << " " << b;
        for (size_t i = 0; i < x->fields.size(); ++i) {
            EXPECT_EQ(x->fields[i].name, y->fields[i].name) << a << " " << b;
            EXPECT_EQ(x->fields[i].type, y->fields[i].type);
            EXPECT_EQ(x->fields[i].size, y->fields[i].size);
            EXPECT_EQ(x->fields[i].allowEmpty, y->fields[i].allowEmpty);
        }
        EXPECT_EQ(x->indexes, y->indexes);
    };
    same("carihar", "perhar");
    for (const char *g : {"cgrp2", "sgrp1", "sgrp2"})
        same("cgrp1", g);
    for (const char *h : {"alis", "satipt", "alipt"})
        same("satis", h);
    for (const char *l : {"alhar", "satipthar", "alipthar"})
        same("sathar", l);
    same("satirs", "alirs");
    for (const char *l : {"alirshar", "siphar"})
        same("satirshar", l);
    for (const char *b : {"cekcik", "cekban"})
        same("cekbor", b);
}

// The totals over all 43 files: 673 fields (Text 316, Double 235, Byte 67, Date 37, Long 17,
// Integer 1) and 135 indexes.
TEST(Layouts, CompanyFilesHold673FieldsAnd135Indexes)
{
    std::map<FieldType, int> byType;
    int fields = 0, indexes = 0;
    QStringList noEmpty;
    std::set<QString> withoutIndex;
    for (const TableDecl &t : companyTables()) {
        fields += int(t.fields.size());
        indexes += int(t.indexes.size());
        if (t.indexes.isEmpty())
            withoutIndex.insert(t.name);
        for (const FieldDecl &f : t.fields) {
            ++byType[f.type];
            if (f.type == FieldType::Text && !f.allowEmpty)
                noEmpty << t.name + QLatin1Char('.') + f.name;
        }
    }
    EXPECT_EQ(fields, 673);
    EXPECT_EQ(indexes, 135);
    EXPECT_EQ(byType[FieldType::Text], 316);
    EXPECT_EQ(byType[FieldType::Double], 235);
    EXPECT_EQ(byType[FieldType::Byte], 67);
    EXPECT_EQ(byType[FieldType::Date], 37);
    EXPECT_EQ(byType[FieldType::Long], 17);
    EXPECT_EQ(byType[FieldType::Integer], 1);
    // Only reckal and fatpar have no index.
    EXPECT_EQ(withoutIndex, (std::set<QString>{QStringLiteral("reckal"), QStringLiteral("fatpar")}));
    // Eleven Text fields refuse the empty text: vade of the seven header files, ogun of the three bordro files, drm of takhar.
    const QStringList expectedNoEmpty = {
        QStringLiteral("satis.vade"),   QStringLiteral("alis.vade"),    QStringLiteral("satipt.vade"),
        QStringLiteral("alipt.vade"),   QStringLiteral("satirs.vade"),  QStringLiteral("alirs.vade"),
        QStringLiteral("cekbor.ogun"),  QStringLiteral("cekcik.ogun"),  QStringLiteral("cekban.ogun"),
        QStringLiteral("takhar.drm"),   QStringLiteral("siparis.vade"),
    };
    EXPECT_EQ(noEmpty.join(QStringLiteral(", ")).toStdString(),
              expectedNoEmpty.join(QStringLiteral(", ")).toStdString());
    EXPECT_EQ(noEmpty.size(), 11);
}

TEST(Layouts, ParamFileMatchesItsLayoutAndHoldsThePasswordHash)
{
    checkTable(paramTable(), QStringLiteral("kart"), kParam);
    const FieldDecl *sifre = paramTable().field("sifre");
    ASSERT_NE(sifre, nullptr);
    EXPECT_GE(sifre->size, 127) << "the password hash fits (crypto_pwhash_STRBYTES - 1)";
}

TEST(Layouts, CompanyListFileMatchesItsLayout)
{
    checkTable(firmaTable(), QStringLiteral("kart"), kFirma);
}
