#include "data/tables.h"

// The layouts below give each stored file field by field: name (spelling and
// case as given), type, size of Text fields and the empty-text rule (txtNe = "Empty text
// allowed: no"); then the indexes in creation order, the first being the primary key; then,
// apart from the layout, the indexes the program adds for speed (TableDecl::ownIndexes) and the
// fields it adds (TableDecl::ownFields).
// Files that share one layout are built by the same function.

namespace melvork {

namespace {

TableDecl table(TableName name, std::vector<FieldDecl> fields, QStringList indexes,
                std::vector<OwnIndex> ownIndexes = {}, std::vector<FieldDecl> ownFields = {})
{
    TableDecl t;
    t.name = name.view().toString();
    t.fields = std::move(fields);
    t.indexes = std::move(indexes);
    t.ownIndexes = std::move(ownIndexes);
    t.ownFields = std::move(ownFields);
    return t;
}

// ---- account, personnel and group files ------------------------------------

TableDecl cari()
{
    return table(tables::cari,
                 {txt("kod", 10), txt("adi", 40), txt("unv", 40), txt("adr1", 30), txt("adr2", 30),
                  txt("ilc", 20), txt("il", 20), txt("ikod", 2), txt("pkod", 5), txt("vda", 20),
                  txt("vno", 11), txt("yet", 30), txt("tel", 25), txt("fax", 15), txt("cep", 15),
                  txt("epos", 40), txt("site", 40), byt("isk1"), byt("isk2"), byt("isk3"),
                  txt("gun", 3), txt("fiyT", 1), txt("gr1", 5), txt("gr2", 5), dbl("risk"),
                  txt("drm", 1), dbl("brc"), dbl("alc"), dbl("bak")},
                 {"kod", "adi"});
}

// `carihar`; `perhar` has the same layout, field for field and index for index.
// The program's own index lists one card's movements by date and `ref` and carries the amounts
// and the running balance, so a listing rewrites the balances from the index alone.
TableDecl accountMovementLayout(TableName name)
{
    return table(name,
                 {lng("ref"), txt("eno", 10), date("tar"), txt("ckod", 10), lng("href"),
                  txt("tip", 2), txt("ack", 30), dbl("brc"), dbl("alc"), dbl("bak"),
                  txt("PrjK", 15)},
                 {"ref", "eno", "tar", "ckod", "href"},
                 {{"ckod", "tar", "ref", "brc", "alc", "bak"}});
}

TableDecl personel()
{
    return table(tables::personel,
                 {txt("kod", 10), txt("adi", 50), txt("not1", 40), txt("adr1", 30), txt("adr2", 30),
                  txt("ilc", 20), txt("il", 20), txt("ikod", 2), txt("pkod", 5), txt("vda", 20),
                  txt("vno", 11), txt("not2", 40), txt("not3", 40), txt("tel", 40), txt("cep", 40),
                  txt("epos", 40), dbl("brc"), dbl("alc"), dbl("bak")},
                 {"kod", "adi"});
}

// `cgrp1`; `cgrp2`, `sgrp1` and `sgrp2` have the same layout.
TableDecl groupLayout(TableName name)
{
    return table(name, {txt("kod", 5), txt("ack", 30)}, {"kod"});
}

// ---- stock and production files ---------------------------------------------

TableDecl stok()
{
    return table(tables::stok,
                 {txt("kod", 15), txt("adi", 50), txt("brm", 5), txt("brm2", 5), txt("brm3", 5),
                  dbl("brm2crp"), dbl("brm3crp"), byt("kdv"), byt("Akdv"), dbl("fiy"), dbl("fiy2"),
                  dbl("fiy3"), dbl("Afiy"), dbl("Afiy2"), dbl("Afiy3"), dbl("min"), dbl("max"),
                  byt("isk1"), byt("isk2"), byt("isk3"), txt("gr1", 5), txt("gr2", 5), dbl("son"),
                  dbl("Ason"), dbl("brc"), dbl("alc"), dbl("bak"), txt("Barkod1", 15),
                  txt("Barkod2", 15), txt("Barkod3", 15)},
                 {"kod", "adi", "Barkod1", "Barkod2", "Barkod3"});
}

TableDecl stokhar()
{
    return table(tables::stokhar,
                 {lng("ref"), txt("eno", 10), date("tar"), txt("skod", 15), txt("ckod", 10),
                  dbl("bfiy"), txt("tip", 2), txt("ack", 30), dbl("brc"), dbl("alc"), dbl("bak"),
                  txt("PrjK", 15)},
                 {"ref", "eno", "tar", "skod", "ckod"},
                 // The program's own: one stock's movements in list order, with what the list's
                 // totals sum, so they are summed from the index alone.
                 {{"skod", "tar", "ref", "brc", "alc", "bfiy"}});
}

TableDecl recete()
{
    return table(tables::recete, {txt("kod", 15), txt("ack", 50)}, {"kod"});
}

TableDecl reckal()
{
    return table(tables::reckal, {txt("RKod", 15), txt("SKod", 15), txt("BCrp", 10), txt("Drm", 1)}, {});
}

TableDecl rechar()
{
    return table(tables::rechar, {txt("UNo", 9), date("Tar"), txt("RKod", 15), dbl("Adet")}, {"UNo"});
}

// ---- cash, bank, project and withholding files -------------------------------

// `kasa` (name of 15); `banka` has the layout of `kasa` except that `adi` is Text 50.
TableDecl cashBoxLayout(TableName name, int nameSize)
{
    return table(name, {txt("kod", 3), txt("adi", nameSize), date("kil"), dbl("gir"), dbl("cik")},
                 {"kod"});
}

// `kasahar` (box code `kkod`); `bankahar` has the same layout with `bkod` in the place of
// `kkod`, field and index alike. The program's own indexes: one box's movements in list order,
// with the type and amount its totals sum, so they are summed from the index alone; and the
// number of `eno`, for the receipt number proposal, which takes the highest number of the
// book's movements.
TableDecl cashMovementLayout(TableName name, const char *boxCodeField)
{
    const QString box = QString::fromLatin1(boxCodeField);
    return table(name,
                 {lng("ref"), txt(boxCodeField, 3), txt("ckod", 10), date("tar"), txt("eno", 9),
                  txt("tip", 2), txt("ack", 30), dbl("tut"), txt("cekn", 10), byt("kdvO"),
                  dbl("mat"), dbl("kdvT"), txt("PrjK", 15)},
                 {"ref", box, "ckod", "tar"}, {{box, "tar", "ref", "tip", "tut"}, OwnIndex::numberOf("eno")});
}

TableDecl proje()
{
    return table(tables::proje, {txt("kod", 15), txt("ack", 40)}, {"kod"});
}

TableDecl tevkifat()
{
    return table(tables::tevkifat, {txt("kod", 3), txt("ack", 5), txt("pay", 3), txt("payda", 3)},
                 {"kod"});
}

// ---- trade document header files ---------------------------------------------

// InvoiceHeader: `satis`, `alis`, `satipt`, `alipt`.
TableDecl invoiceHeaderLayout(TableName name)
{
    return table(name,
                 {txt("ckod", 10), date("tar"), txt("eno", 9), dbl("top"), byt("isk1"),
                  byt("isk2"), byt("isk3"), dbl("AIsk"), dbl("SIsk"), dbl("kdv"), dbl("gtop"),
                  txtNe("vade", 3), txt("FIrs", 1), txt("FKdv", 1), txt("FKes", 1),
                  txt("SipNo", 100), txt("IrsNo", 100), txt("IrsTar", 100), dbl("Dtop"),
                  txt("Ack", 100), txt("PrjK", 15), txt("TevTip", 1), txt("TevAck", 3),
                  txt("TevPay", 3), txt("TevPayda", 3), dbl("TevTut"), dbl("IlkKdv")},
                 {"eno", "ckod", "tar"});
}

// WaybillHeader: `satirs`, `alirs`. `fno` holds the merged numbers of the orders taken over
// (each followed by "-"), so it is as wide as the invoices' `IrsNo`.
TableDecl waybillHeaderLayout(TableName name)
{
    return table(name,
                 {txt("ckod", 10), date("tar"), txt("eno", 9), txt("fno", 100), dbl("top"),
                  byt("isk1"), byt("isk2"), byt("isk3"), dbl("AIsk"), dbl("SIsk"), dbl("kdv"),
                  dbl("gtop"), txtNe("vade", 3), txt("FIrs", 1), txt("FKdv", 1), txt("FKes", 1),
                  dbl("Dtop"), txt("Ack", 100), txt("PrjK", 15), txt("TevTip", 1),
                  txt("TevAck", 3), txt("TevPay", 3), txt("TevPayda", 3), dbl("TevTut"),
                  dbl("IlkKdv")},
                 {"eno", "fno", "ckod", "tar"});
}

// OrderHeader: `siparis`.
TableDecl orderHeaderLayout(TableName name)
{
    return table(name,
                 {txt("ckod", 10), date("tar"), txt("eno", 9), txt("fno", 9), dbl("top"),
                  byt("isk1"), byt("isk2"), byt("isk3"), dbl("AIsk"), dbl("SIsk"), dbl("kdv"),
                  dbl("gtop"), txtNe("vade", 3), txt("FIrs", 1), txt("FKdv", 1), txt("FKes", 1),
                  dbl("Dtop"), txt("Ack", 100), txt("Ack2", 100), txt("Ack3", 100),
                  txt("PrjK", 15), txt("TevTip", 1), txt("TevAck", 3), txt("TevPay", 3),
                  txt("TevPayda", 3), dbl("TevTut"), dbl("IlkKdv")},
                 {"eno", "fno", "ckod", "tar"});
}

// ---- trade document line files -----------------------------------------------
// The index `stkod` is named in lower case and covers the field `Stkod`. The program's own
// field `kdv` keeps the VAT rate the line was billed at, so a document saved again keeps it
// whatever its stock card's rate is by then; Null on a line saved before the field was added
// (its card's rate applies). `Kaynak` names the waybill and order lines the line took over
// (documents/takeover.h), so that a stored document knows which of its lines came from which
// source; Null on a line that took none and on a line saved before the field was added.

// The program's own fields of every line file.
std::vector<FieldDecl> lineOwnFields()
{
    return {byt("kdv"), txt("Kaynak", 255)};
}

// InvoiceLine: `sathar`, `alhar`, `satipthar`, `alipthar`.
TableDecl invoiceLineLayout(TableName name)
{
    return table(name,
                 {lng("ref"), txt("eno", 9), txt("ckod", 10), txt("Stkod", 15), date("tar"),
                  dbl("adet"), dbl("fiy"), dbl("tut"), byt("isk1"), byt("isk2"), byt("isk3"),
                  txt("PrjK", 15)},
                 {"ref", "eno", "ckod", "stkod", "tar"}, {}, lineOwnFields());
}

// WaybillLine: `satirshar`, `alirshar`, `siphar`.
TableDecl waybillLineLayout(TableName name)
{
    return table(name,
                 {lng("ref"), txt("eno", 9), txt("fno", 9), txt("ckod", 10), txt("Stkod", 15),
                  date("tar"), dbl("adet"), dbl("fiy"), dbl("tut"), byt("isk1"), byt("isk2"),
                  byt("isk3"), txt("PrjK", 15)},
                 {"ref", "eno", "fno", "ckod", "stkod", "tar"}, {}, lineOwnFields());
}

// ---- cheque files ------------------------------------------------------------

// `cekbor`; `cekcik` and `cekban` have the same layout.
TableDecl bordroLayout(TableName name)
{
    return table(name,
                 {txt("bno", 9), date("tar"), txt("ckod", 10), byt("csay"), txtNe("ogun", 3),
                  date("ovad"), dbl("tut"), txt("tip", 1), txt("PrjK", 15)},
                 {"bno", "ckod", "tar"});
}

TableDecl cekhar()
{
    return table(tables::cekhar,
                 {lng("ref"), txt("bno", 9), txt("bno1", 9), txt("ckod", 10), txt("ckod1", 10),
                  date("tar"), date("tar1"), txt("dur", 1), txt("tip", 1), txt("drm", 1),
                  txt("asl", 40), txt("cir", 40), txt("bnk", 15), txt("cekn", 10), date("vad"),
                  dbl("tut")},
                 {"ref", "bno", "ckod", "cekn", "vad"},
                 // A cheque-out bordro's cheques are found by its number and account.
                 {{"bno1", "ckod1"}});
}

// ---- company parameter file --------------------------------------------------

TableDecl fatpar()
{
    return table(tables::fatpar,
                 {txt("AIsk", 1), txt("SIsk", 1), txt("Kdv", 1), txt("KdvSor", 1), txt("risk", 1),
                  txt("stok", 1), txt("yazne", 1), txt("irsbir", 1), byt("AIskAd"), byt("SIskAd"),
                  byt("kdv1"), byt("kdv2"), byt("kdv3"), byt("kdv4"), byt("kdv5"), byt("FatSat"),
                  byt("FatBas"), txt("ProjeVar", 1), txt("CokluTevVar", 1), txt("TevPay", 2),
                  txt("TevPayda", 2), txt("FatNo", 10), txt("IrsNo", 10), txt("SipNo", 10),
                  txt("NKasa", 10), txt("KKasa", 10), txt("HEkrTip", 10), txt("HOkuTip", 10),
                  txt("HSeriNo", 2), txt("TahSGon", 1), txt("TahSTip", 1), txt("TahSYuk", 10),
                  txt("TahSGen", 10), txt("TedSGon", 1), txt("TedSTip", 1), txt("TedSYuk", 10),
                  txt("TedSGen", 10)},
                 {});
}

// ---- print layout file -------------------------------------------------------

TableDecl fatdiz()
{
    return table(
        tables::fatdiz,
        {txt("FatSec", 2),
         dbl("MKodSut"), dbl("MKodSat"), dbl("MAdiSut"), dbl("MAdiSat"), dbl("MUnvSut"),
         dbl("MUnvSat"), dbl("MAdr1Sut"), dbl("MAdr1Sat"), dbl("MAdr2Sut"), dbl("MAdr2Sat"),
         dbl("MPKodSut"), dbl("MPKodSat"), dbl("MIlSut"), dbl("MIlSat"), dbl("MIlceSut"),
         dbl("MIlceSat"), dbl("VNoSut"), dbl("VNoSat"), dbl("VDaSut"), dbl("VDaSat"),
         dbl("TarSut"), dbl("TarSat"), dbl("IrsSut"), dbl("IrsSat"), dbl("IrsTSut"),
         dbl("IrsTSat"), dbl("SevkSut"), dbl("SevkSat"), dbl("SaatSut"), dbl("SaatSat"),
         dbl("HSat"), dbl("HKodSut"), dbl("HAdiSut"), dbl("HAdiUz"), dbl("HMikSut"),
         dbl("HMikSut1"), dbl("HMikSut2"), dbl("HFiySut"), dbl("HIskYSut"), dbl("HIskTSut"),
         dbl("HTutSut"),
         dbl("ATop1Sut"), dbl("ATop1Sat"), dbl("ASIskSut"), dbl("ASIskSat"), dbl("ATop2Sut"),
         dbl("ATop2Sat"), dbl("AAIskSut"), dbl("AAIskSat"), dbl("ATop3Sut"), dbl("ATop3Sat"),
         dbl("AKdv1Sut"), dbl("AKdv1Sat"), dbl("AKdv2Sut"), dbl("AKdv2Sat"), dbl("AKdv3Sut"),
         dbl("AKdv3Sat"), dbl("AKdvTSut"), dbl("AKdvTSat"), dbl("IlkKdvSut"), dbl("IlkKdvSat"),
         dbl("TevKdvSut"), dbl("TevKdvSat"), dbl("AGTopSut"), dbl("AGTopSat"),
         // The rate and footer-discount positions and the following pairs come line first.
         dbl("AKOr1Sat"), dbl("AKOr1Sut"), dbl("AKOr2Sat"), dbl("AKOr2Sut"), dbl("AKOr3Sat"),
         dbl("AKOr3Sut"), dbl("AIOr1Sat"), dbl("AIOr1Sut"), dbl("AIOr2Sat"), dbl("AIOr2Sut"),
         dbl("AIOr3Sat"), dbl("AIOr3Sut"), dbl("BakSat"), dbl("BakSut"), dbl("YaziSat"),
         dbl("YaziSut"),
         txt("Ack1", 20), dbl("Ack1Sut"), dbl("Ack1Sat"),
         txt("Ack2", 20), dbl("Ack2Sut"), dbl("Ack2Sat"),
         txt("Ack3", 20), dbl("Ack3Sut"), dbl("Ack3Sat"),
         txt("Ack4", 20), dbl("Ack4Sut"), dbl("Ack4Sat"),
         txt("Ack5", 20), dbl("Ack5Sut"), dbl("Ack5Sat"),
         txt("Ack6", 20), dbl("Ack6Sut"), dbl("Ack6Sat"),
         txt("Ack7", 20), dbl("Ack7Sut"), dbl("Ack7Sat"),
         txt("Ack8", 20), dbl("Ack8Sut"), dbl("Ack8Sat"),
         txt("Ack9", 60), dbl("Ack9Sut"), dbl("Ack9Sat"),
         txt("Ack10", 60), dbl("Ack10Sut"), dbl("Ack10Sat"),
         dbl("VadeSut"), dbl("VadeSat"), byt("FBuy"), txt("FName", 20)},
        {"FatSec"});
}

// ---- instalment sale and note files ------------------------------------------

TableDecl taksat()
{
    return table(tables::taksat,
                 {txt("ckod", 10), date("tar"), txt("eno", 10), txt("ack", 30), byt("tsay"),
                  date("vbas"), dbl("pal"), dbl("isk"), dbl("top")},
                 {"eno", "ckod", "tar"});
}

// `Stkod` is Text 25 here (15 in the document line files); the index `stkod` is lower case.
TableDecl taksathar()
{
    return table(tables::taksathar,
                 {lng("ref"), txt("eno", 10), txt("ckod", 10), txt("Stkod", 25), date("tar"),
                  intg("adet"), dbl("fiy"), dbl("tut")},
                 {"ref", "eno", "ckod", "stkod", "tar"});
}

TableDecl takbor()
{
    return table(tables::takbor,
                 {txt("bno", 10), date("tar"), txt("ckod", 10), txt("ack", 30), dbl("tut"),
                  byt("tsay"), date("vbas"), txt("tip", 1)},
                 {"bno", "ckod", "tar"});
}

TableDecl takhar()
{
    return table(tables::takhar,
                 {lng("ref"), txt("bno", 10), txt("ckod", 10), txt("senn", 10), date("vad"),
                  dbl("tut"), dbl("odenen"), txtNe("drm", 1)},
                 {"ref", "bno", "ckod", "senn", "vad"});
}

// ---- the 43 files in their order of creation --------------------------------

std::vector<TableDecl> buildCompanyTables()
{
    return {
        cari(),                                  //  1
        accountMovementLayout(tables::carihar),        //  2
        personel(),                              //  3
        accountMovementLayout(tables::perhar),         //  4
        stok(),                                  //  5
        stokhar(),                               //  6
        cashBoxLayout(tables::kasa, 15),               //  7
        cashMovementLayout(tables::kasahar, "kkod"),   //  8
        cashBoxLayout(tables::banka, 50),              //  9
        cashMovementLayout(tables::bankahar, "bkod"),  // 10
        proje(),                                 // 11
        tevkifat(),                              // 12
        recete(),                                // 13
        reckal(),                                // 14
        rechar(),                                // 15
        invoiceHeaderLayout(tables::satis),            // 16
        invoiceLineLayout(tables::sathar),             // 17
        invoiceHeaderLayout(tables::alis),             // 18
        invoiceLineLayout(tables::alhar),              // 19
        invoiceHeaderLayout(tables::satipt),           // 20
        invoiceLineLayout(tables::satipthar),          // 21
        invoiceHeaderLayout(tables::alipt),            // 22
        invoiceLineLayout(tables::alipthar),           // 23
        waybillHeaderLayout(tables::satirs),           // 24
        waybillLineLayout(tables::satirshar),          // 25
        waybillHeaderLayout(tables::alirs),            // 26
        waybillLineLayout(tables::alirshar),           // 27
        bordroLayout(tables::cekbor),                  // 28
        bordroLayout(tables::cekcik),                  // 29
        bordroLayout(tables::cekban),                  // 30
        cekhar(),                                // 31
        fatpar(),                                // 32
        fatdiz(),                                // 33
        groupLayout(tables::cgrp1),                    // 34
        groupLayout(tables::cgrp2),                    // 35
        groupLayout(tables::sgrp1),                    // 36
        groupLayout(tables::sgrp2),                    // 37
        taksat(),                                // 38
        taksathar(),                             // 39
        takbor(),                                // 40
        takhar(),                                // 41
        orderHeaderLayout(tables::siparis),            // 42
        waybillLineLayout(tables::siphar),             // 43
    };
}

} // namespace

const std::vector<TableDecl> &companyTables()
{
    static const std::vector<TableDecl> tables = buildCompanyTables();
    return tables;
}

const TableDecl *companyTable(const QString &name)
{
    for (const TableDecl &t : companyTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TableDecl &paramTable()
{
    // The program parameters, with two deliberate widenings: `sifre` holds the salted password
    // hash of libsodium's crypto_pwhash_str (up to 127 characters), not the clear password of
    // 10 characters, so it is Text 128; `yol`, the data root, is a full path of this system,
    // which can be longer than 50 characters, so it is Text 255. No index.
    static const TableDecl t =
        table(tables::kart, {txtNe("yol", 255), txtNe("sifre", 128), txtNe("sifrevar", 1)}, {});
    return t;
}

const TableDecl &firmaTable()
{
    static const TableDecl t =
        table(tables::kart,
              {txt("kod", 5), txt("adi", 40), txt("unv", 40), txt("yil", 4), txt("kont", 1),
               txt("adr1", 30), txt("adr2", 30), txt("ilc", 20), txt("il", 20), txt("ilkd", 2),
               txt("pkd", 5), txt("vda", 20), txt("vno", 10), txt("yet", 20), txt("tel", 20),
               txt("fax", 20), txt("cep", 10), txt("mail", 20), txt("site", 20)},
              {"kod", "adi"});
    return t;
}

const std::vector<CodeColumn> &accountCodeColumns()
{
    static const std::vector<CodeColumn> c = {
        {tables::carihar, "ckod", "Cari Hareket Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::stokhar, "ckod", "Stok Hareket Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::kasahar, "ckod", "Kasa Hareket Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satis, "ckod", "Satış Fatura Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::sathar, "ckod", "Satış Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alis, "ckod", "Alış Fatura Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alhar, "ckod", "Alış Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satipt, "ckod", "Satış İptal Fatura Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satipthar, "ckod", "Satış İptal Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alipt, "ckod", "Alış İptal Fatura Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alipthar, "ckod", "Alış İptal Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satirs, "ckod", "Satış Irsaliye Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satirshar, "ckod", "Satış Irsaliye Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alirs, "ckod", "Alış Irsaliye Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alirshar, "ckod", "Alış Irsaliye Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::cekbor, "ckod", "Borç Çek Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::cekcik, "ckod", "Çek Çıkış Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::cekban, "ckod", "Takas Çek Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::taksat, "ckod", "Taksitli Satış Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::taksathar, "ckod", "Taksitli Satış Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::takbor, "ckod", "Taksit Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::takhar, "ckod", "Taksit Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::cekhar, "ckod", "Çek Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::cekhar, "ckod1", "Çek Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::bankahar, "ckod", "Banka Hareket Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::siparis, "ckod", "Sipariş Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::siphar, "ckod", "Sipariş Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
    };
    return c;
}

const std::vector<CodeColumn> &stockCodeColumns()
{
    static const std::vector<CodeColumn> c = {
        {tables::stokhar, "skod", "Stok Hareket Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::sathar, "Stkod", "Satış Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alhar, "Stkod", "Alış Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satipthar, "Stkod", "Satış İptal Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alipthar, "Stkod", "Alış İptal Fatura Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::satirshar, "Stkod", "Satış Irsaliye Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::alirshar, "Stkod", "Alış Irsaliye Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::taksathar, "Stkod", "Taksitli Satış Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::siphar, "Stkod", "Sipariş Hareketleri Güncelleniyor.  Lütfen Bekleyiniz......"},
        {tables::reckal, "SKod", "Reçete Dosyası Güncelleniyor.  Lütfen Bekleyiniz......"},
    };
    return c;
}

} // namespace melvork
