#include "look/lookcompany.h"

#include "company/fatpardefault.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <functional>
#include <map>

namespace melvork::test::look {

namespace {

using Row = std::map<QString, Value>;

// A text of exactly `size` characters: the words of `base` over and over, ending in the row
// number so that no two rows read the same.
QString fullText(const QString &base, int size, int i)
{
    const QString tail = QString::number(i + 1);
    QString t;
    while (t.size() < size)
        t += base;
    t = t.left(std::max(0, size - int(tail.size()))).trimmed();
    while (t.size() + tail.size() < size)
        t += u'X';
    return t + tail;
}

QString numbered(const char *prefix, int digits, int n)
{
    return QString::fromUtf8(prefix) + QString::number(n).rightJustified(digits, u'0');
}

const QString kNames = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞİRKETİ ");
const QString kWords = QStringLiteral("Şubat Ödemesi Güncel Hesap Çıkışı İçin Açıklama ");

// Adds `rows` rows to `table`: every field of the table's declaration gets a value of its type
// (texts at full width, six-figure amounts, this year's dates), then `set` puts the row's own.
void fill(Database &db, const QString &table, int rows, const std::function<void(int, Row &)> &set)
{
    const TableDecl *decl = companyTable(table);
    auto rs = db.openTable(table);
    for (int i = 0; i < rows; ++i) {
        Row row;
        for (const FieldDecl &f : decl->fields) {
            switch (f.type) {
            case FieldType::Text: row[f.name] = fullText(kWords, f.size, i); break;
            case FieldType::Double: row[f.name] = 123456.78 + 1111.11 * i; break;
            case FieldType::Date: row[f.name] = dateSerial(day(i)); break;
            case FieldType::Byte: row[f.name] = 18; break;
            case FieldType::Integer: row[f.name] = 12 + i; break;
            case FieldType::Long: row[f.name] = i + 1; break;
            }
        }
        set(i, row);
        rs->addNew();
        for (const auto &[field, value] : row)
            rs->setValue(field, value);
        rs->update();
    }
}

// The name of row i of a card file, at the width of its field.
QString cardName(int size, int i)
{
    return fullText(kNames, size, i);
}

double amount(int i)
{
    return 123456.78 + 1111.11 * i;
}

} // namespace

QString accountCode(int i) { return numbered("MÜŞTERİ", 3, i + 1); }
QString stockCode(int i) { return numbered("ÜRÜN-KODU-", 5, i + 1); }
QString personnelCode(int i) { return numbered("PERSONEL", 2, i + 1); }
QString cashBoxCode(int i) { return numbered("K", 2, i + 1); }
QString bankCode(int i) { return numbered("B", 2, i + 1); }
QString projectCode(int i) { return numbered("PROJE-KODU-", 4, i + 1); }
QString recipeCode(int i) { return numbered("REÇETE-KODU-", 3, i + 1); }
QString documentNumber(int i) { return QString::number(100000001 + i); }
QString saleNumber(int i) { return QString::number(200000001 + i); }
QString chequeNumber(int i) { return QString::number(1234500001LL + i); }

QString chequeBordroNumber(const QString &table, int i)
{
    const int first = table == QLatin1String("cekbor") ? 500000001 : table == QLatin1String("cekcik") ? 600000001 : 800000001;
    return QString::number(first + i);
}

QDate day(int i)
{
    return QDate(QDate::currentDate().year(), 1 + i % 12, 10 + i % 18);
}

QStringList companyCard(const QString &code)
{
    // kod, adi, unv, yil, adr1, adr2, ilc, il, ilkd, pkd, vda, vno, yet, tel, fax, cep, mail, site
    return {code,
            cardName(40, 0),
            cardName(40, 1),
            QString::number(QDate::currentDate().year()),
            fullText(kWords, 30, 0),
            fullText(kWords, 30, 1),
            fullText(kWords, 20, 0),
            fullText(kWords, 20, 1),
            QStringLiteral("34"),
            QStringLiteral("34000"),
            fullText(kWords, 20, 2),
            QStringLiteral("1234567890"),
            fullText(kNames, 20, 3),
            QStringLiteral("0212 555 12 34 56789"),
            QStringLiteral("0212 555 12 34 98765"),
            QStringLiteral("5325551234"),
            QStringLiteral("muhasebe@firmaadi.tr"),
            QStringLiteral("www.firmaadresi.com."),
            };
}

void fillCompany(Database &db)
{
    Transaction t(db);
    constexpr int kCards = 8;
    const char *accountKinds[] = {"2", "1", "3", "4"};

    fill(db, QStringLiteral("cari"), kCards, [&](int i, Row &r) {
        r["kod"] = accountCode(i);
        r["adi"] = cardName(40, i);
        r["drm"] = accountKinds[i % 4];
        r["gr1"] = numbered("GRP", 2, i % 4 + 1);
        r["gr2"] = numbered("GRP", 2, i % 4 + 1);
        r["fiyT"] = "1";
        r["gun"] = "30";
        r["ikod"] = "34";
        r["pkod"] = "34000";
        r["vno"] = "12345678901";
        r["tel"] = "0212 555 12 34 / 5678 901";
        r["isk1"] = 10;
        r["isk2"] = 5;
        r["isk3"] = 2;
        r["brc"] = 987654.32 + i;
        r["alc"] = 123456.78;
        r["bak"] = 987654.32 + i - 123456.78;
    });
    for (const char *group : {"cgrp1", "cgrp2", "sgrp1", "sgrp2"})
        fill(db, QString::fromLatin1(group), 4, [&](int i, Row &r) { r["kod"] = numbered("GRP", 2, i + 1); });
    fill(db, QStringLiteral("personel"), kCards, [&](int i, Row &r) {
        r["kod"] = personnelCode(i);
        r["adi"] = cardName(50, i);
        r["ikod"] = "34";
        r["pkod"] = "34000";
        r["vno"] = "12345678901";
        r["brc"] = 654321.09;
        r["alc"] = 123456.78 + i;
        r["bak"] = 654321.09 - 123456.78 - i;
    });
    fill(db, QStringLiteral("stok"), kCards, [&](int i, Row &r) {
        r["kod"] = stockCode(i);
        r["adi"] = cardName(50, i);
        r["brm"] = "ADET";
        r["brm2"] = "KOLİ";
        r["brm3"] = "PALET";
        r["brm2crp"] = 12.0;
        r["brm3crp"] = 480.0;
        r["kdv"] = 18;
        r["Akdv"] = 18;
        r["isk1"] = 10;
        r["isk2"] = 5;
        r["isk3"] = 2;
        r["gr1"] = numbered("GRP", 2, i % 4 + 1);
        r["gr2"] = numbered("GRP", 2, i % 4 + 1);
        r["Barkod1"] = QString::number(8690000000001LL + i);
        r["Barkod2"] = QString::number(8690000001001LL + i);
        r["Barkod3"] = QString::number(8690000002001LL + i);
        r["brc"] = 234567.0;
        r["alc"] = 123456.0 + i;
        r["bak"] = 234567.0 - 123456.0 - i;
    });
    fill(db, QStringLiteral("proje"), 6, [&](int i, Row &r) { r["kod"] = projectCode(i); });
    fill(db, QStringLiteral("tevkifat"), 4, [&](int i, Row &r) {
        r["kod"] = numbered("T", 2, i + 1);
        r["ack"] = QStringLiteral("%1/10").arg(i + 5);
        r["pay"] = QString::number(i + 5);
        r["payda"] = "10";
    });
    fill(db, QStringLiteral("kasa"), 4, [&](int i, Row &r) {
        r["kod"] = cashBoxCode(i);
        r["adi"] = cardName(15, i);
        r["kil"] = dateSerial(QDate(QDate::currentDate().year() - 1, 12, 31));
    });
    fill(db, QStringLiteral("banka"), 4, [&](int i, Row &r) {
        r["kod"] = bankCode(i);
        r["adi"] = cardName(50, i);
        r["kil"] = dateSerial(QDate(QDate::currentDate().year() - 1, 12, 31));
    });

    // Account, personnel and stock movements: eight a card for the first cards.
    const char *accountTypes[] = {"SF", "AF", "TH", "TD", "CG", "CC", "DB", "DA"};
    const char *enoPrefix[] = {"S", "A", "K", "K", "M", "C", "E", "E"};
    fill(db, QStringLiteral("carihar"), 24, [&](int i, Row &r) {
        const int k = i % 8;
        const bool debit = k == 0 || k == 3 || k == 5 || k == 6;
        r["ref"] = i + 1;
        r["eno"] = QString::fromLatin1(enoPrefix[k]) + documentNumber(i);
        r["tar"] = dateSerial(day(i));
        r["ckod"] = accountCode(i / 8);
        r["href"] = 0;
        r["tip"] = accountTypes[k];
        r["brc"] = debit ? amount(i) : 0.0;
        r["alc"] = debit ? 0.0 : amount(i);
        r["bak"] = -987654.32 + i;
        r["PrjK"] = projectCode(i % 6);
    });
    const char *salaryTypes[] = {"M1", "M2", "M3", "M4", "MO", "AO"};
    fill(db, QStringLiteral("perhar"), 18, [&](int i, Row &r) {
        const int k = i % 6;
        r["ref"] = i + 1;
        r["eno"] = QStringLiteral("E") + documentNumber(i);
        r["ckod"] = personnelCode(i / 6);
        r["href"] = 0;
        r["tip"] = salaryTypes[k];
        r["brc"] = k < 4 ? amount(i) : 0.0;
        r["alc"] = k < 4 ? 0.0 : amount(i);
        r["bak"] = 123456.78 + i;
        r["PrjK"] = projectCode(i % 6);
    });
    const char *stockTypes[] = {"GS", "CS", "DG", "DC", "SF", "AF", "U1", "U2"};
    fill(db, QStringLiteral("stokhar"), 24, [&](int i, Row &r) {
        const int k = i % 8;
        const bool in = k == 0 || k == 2 || k == 5 || k == 6;
        r["ref"] = i + 1;
        r["eno"] = (k < 4 ? QStringLiteral("E") : k == 4 ? QStringLiteral("S") : k == 5 ? QStringLiteral("A") : QStringLiteral("U")) +
                   documentNumber(i);
        r["skod"] = stockCode(i / 8);
        r["ckod"] = accountCode(i % 8);
        r["bfiy"] = amount(i);
        r["tip"] = stockTypes[k];
        r["brc"] = in ? 123456.5 : 0.0;
        r["alc"] = in ? 0.0 : 123456.5;
        r["bak"] = 234567.5;
        r["PrjK"] = projectCode(i % 6);
    });

    // Cash and bank movements of every kind.
    const char *cashTypes[] = {"TH", "TD", "CT", "FT", "FO", "DT", "DO", "TH"};
    for (const auto &[table, field, code] :
         {std::tuple{"kasahar", "kkod", &cashBoxCode}, std::tuple{"bankahar", "bkod", &bankCode}}) {
        auto boxCode = code;
        const QString boxField = QString::fromLatin1(field);
        fill(db, QString::fromLatin1(table), 16, [&](int i, Row &r) {
            r["ref"] = i + 1;
            r[boxField] = boxCode(i / 8);
            r["ckod"] = accountCode(i % 8);
            r["eno"] = documentNumber(i);
            r["tip"] = cashTypes[i % 8];
            r["tut"] = amount(i);
            r["cekn"] = chequeNumber(i);
            r["kdvO"] = 18;
            r["mat"] = amount(i) / 1.18;
            r["kdvT"] = amount(i) - amount(i) / 1.18;
            r["PrjK"] = projectCode(i % 6);
        });
    }

    // Recipes and production runs.
    fill(db, QStringLiteral("recete"), 4, [&](int i, Row &r) {
        r["kod"] = recipeCode(i);
        r["ack"] = cardName(50, i);
    });
    fill(db, QStringLiteral("reckal"), 12, [&](int i, Row &r) {
        r["RKod"] = recipeCode(i / 3);
        r["SKod"] = stockCode(i % 8);
        r["BCrp"] = QStringLiteral("123456.789");
        r["Drm"] = i % 3 == 0 ? "A" : "E";
    });
    fill(db, QStringLiteral("rechar"), 4, [&](int i, Row &r) {
        r["UNo"] = documentNumber(i);
        r["RKod"] = recipeCode(i);
        r["Adet"] = 123456.0;
    });

    // Trade documents: four of each kind, three lines each.
    const auto document = [&](const char *header, const char *lines, bool waybill, bool order) {
        fill(db, QString::fromLatin1(header), 4, [&](int i, Row &r) {
            r["ckod"] = accountCode(i);
            r["eno"] = documentNumber(i);
            r["isk1"] = 10;
            r["isk2"] = 5;
            r["isk3"] = 2;
            r["vade"] = "30";
            r["FIrs"] = "H";
            r["FKdv"] = "H";
            r["FKes"] = i % 2 ? "E" : "H";
            r["PrjK"] = projectCode(i);
            r["TevTip"] = "";
            r["TevAck"] = "";
            r["TevPay"] = "";
            r["TevPayda"] = "";
            r["TevTut"] = 0.0;
            if (!waybill && !order) {
                r["SipNo"] = "";
                r["IrsNo"] = "";
                r["IrsTar"] = "";
            }
            if (waybill || order)
                r["fno"] = order ? documentNumber(i) : QString();
        });
        fill(db, QString::fromLatin1(lines), 12, [&](int i, Row &r) {
            r["ref"] = i + 1;
            r["eno"] = documentNumber(i / 3);
            r["ckod"] = accountCode(i / 3);
            r["Stkod"] = stockCode(i % 8);
            r["adet"] = 1234.5;
            r["isk1"] = 10;
            r["isk2"] = 5;
            r["isk3"] = 2;
            r["PrjK"] = projectCode(i % 6);
            if (waybill || order)
                r["fno"] = documentNumber(i / 3);
        });
    };
    document("satis", "sathar", false, false);
    document("alis", "alhar", false, false);
    document("satipt", "satipthar", false, false);
    document("alipt", "alipthar", false, false);
    document("satirs", "satirshar", true, false);
    document("alirs", "alirshar", true, false);
    document("siparis", "siphar", false, true);

    // Cheque bordros and their cheques: in the portfolio, endorsed, at the bank, collected,
    // bounced; customer cheques and the company's own.
    for (const char *table : {"cekbor", "cekcik", "cekban"}) {
        const QString name = QString::fromLatin1(table);
        fill(db, name, 4, [&](int i, Row &r) {
            r["bno"] = chequeBordroNumber(name, i);
            r["ckod"] = accountCode(i);
            r["csay"] = 3;
            r["ogun"] = "30";
            r["tip"] = name == QLatin1String("cekbor") ? "M" : "C";
            r["PrjK"] = projectCode(i);
        });
    }
    const char *states[] = {"P", "C", "B", "T", "K", "P"};
    fill(db, QStringLiteral("cekhar"), 12, [&](int i, Row &r) {
        // The last bordro's cheques all wait in the portfolio: it can still be changed.
        const QString state = i < 9 ? QString::fromLatin1(states[i % 6]) : QStringLiteral("P");
        r["ref"] = i + 1;
        r["bno"] = chequeBordroNumber(QStringLiteral("cekbor"), i / 3);
        r["bno1"] = state == QLatin1String("C")   ? chequeBordroNumber(QStringLiteral("cekcik"), i / 3)
                    : state == QLatin1String("B") ? chequeBordroNumber(QStringLiteral("cekban"), i / 3)
                                                  : QString();
        r["ckod"] = accountCode(i / 3);
        r["ckod1"] = state == QLatin1String("C") || state == QLatin1String("B") ? accountCode(i / 3) : QString();
        r["dur"] = state;
        r["tip"] = "M";
        r["drm"] = i % 2 ? "C" : "A";
        r["asl"] = cardName(40, i);
        r["cir"] = cardName(40, i + 1);
        r["bnk"] = fullText(kNames, 15, i);
        r["cekn"] = chequeNumber(i);
    });

    // Instalment sales and their notes, some paid in full, some in part.
    fill(db, QStringLiteral("taksat"), 4, [&](int i, Row &r) {
        r["ckod"] = accountCode(i);
        r["eno"] = saleNumber(i);
        r["tsay"] = 3;
    });
    fill(db, QStringLiteral("taksathar"), 12, [&](int i, Row &r) {
        r["ref"] = i + 1;
        r["eno"] = saleNumber(i / 3);
        r["ckod"] = accountCode(i / 3);
        r["Stkod"] = stockCode(i % 8);
        r["adet"] = 1234;
    });
    fill(db, QStringLiteral("takbor"), 4, [&](int i, Row &r) {
        r["bno"] = saleNumber(i);
        r["ckod"] = accountCode(i);
        r["tsay"] = 3;
        r["tip"] = "T";
    });
    fill(db, QStringLiteral("takhar"), 12, [&](int i, Row &r) {
        r["ref"] = i + 1;
        r["bno"] = saleNumber(i / 3);
        r["ckod"] = accountCode(i / 3);
        r["senn"] = chequeNumber(i);
        r["odenen"] = i % 3 == 0 ? amount(i) : i % 3 == 1 ? 23456.78 : 0.0;
        r["drm"] = i % 3 == 0 ? "2" : "1";
    });

    // The parameters: projects and several withholding rates in use.
    writeFatparRowIfEmpty(db);
    auto par = db.openTable(QStringLiteral("fatpar"));
    par->moveFirst();
    if (!par->eof()) {
        par->edit();
        par->setValue(QStringLiteral("ProjeVar"), QStringLiteral("E"));
        par->setValue(QStringLiteral("CokluTevVar"), QStringLiteral("E"));
        par->update();
    }
}

} // namespace melvork::test::look
