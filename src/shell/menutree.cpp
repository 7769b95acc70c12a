/*
 * Holds the main window's menu as one flat table and answers lookups on it. Small builder
 * functions turn each row into a MenuEntry, and buildTree lists the rows in menu order, a child
 * naming its parent instead of being nested in it. menuTree builds the table once, on first use,
 * and menuEntry keeps an index of pointers into that same table, so the table must not change
 * afterwards. lockSet is a separate list, kept by hand, that has to stay in step with the table's
 * top menus.
 */
#include "shell/menutree.h"

#include <QHash>

namespace melvork {

namespace {

// Values for the `company` argument of item(). Five rows pass kNoCompany: gunluk1, firgir and
// firsec, which open the company list itself, and dyol and sifredeg. If the first three demanded
// an open company, the menu would offer no way to open one.
constexpr bool kCompany = true;
constexpr bool kNoCompany = false;

using K = MenuEntry::Kind;

// A top menu has no parent. The `&` in a caption marks the next letter as its Alt key in Qt, `a`
// in "Firm&a İşlemleri"; the captions below use a different letter each, so a new one should avoid
// those taken.
MenuEntry top(const char *name, const char *caption)
{
    // The braces fill MenuEntry by position: kind, name, caption, parent, key, company flag,
    // window, hand-over. Several neighbours are strings, so swapping two of them still compiles
    // and puts the text in the wrong field.
    return {K::Top, QString::fromUtf8(name), QString::fromUtf8(caption), {}, {}, false, {}, {}};
}
// The name matters here because the children point to it: gunluk3 gives gunluk2 as its parent, and
// gunluk2 gives gunluk.
MenuEntry sub(const char *name, const char *caption, const char *parent)
{
    return {K::Submenu, QString::fromUtf8(name), QString::fromUtf8(caption),
            QString::fromUtf8(parent), {}, false, {}, {}};
}
// A separator is placed only by its position among the rows of the same parent. Its name stays
// empty, so menuEntry leaves it out of the index.
MenuEntry sep(const char *parent)
{
    return {K::Separator, {}, {}, QString::fromUtf8(parent), {}, false, {}, {}};
}
// `key` is the shortcut text, or "" for none. `window` lets several items share one registered
// target: satfat and alfat both give "satis". `h` then tells the shared window which job it is
// opened for; `{}` leaves the hand-over at its defaults.
MenuEntry item(const char *name, const char *caption, const char *parent, const char *key,
               bool company, const char *window, MenuHandOver h)
{
    return {K::Item, QString::fromUtf8(name), QString::fromUtf8(caption),
            QString::fromUtf8(parent), QString::fromUtf8(key), company,
            QString::fromUtf8(window), h};
}
// The company flag is false because leaving must work while no company is open. Two rows use this,
// gunluk18 and cik, and only cik has a key.
MenuEntry quit(const char *name, const char *caption, const char *parent, const char *key)
{
    return {K::Exit, QString::fromUtf8(name), QString::fromUtf8(caption),
            QString::fromUtf8(parent), QString::fromUtf8(key), false, {}, {}};
}
// A row with a name but no window: menuEntry finds it, yet there is no window name to look a
// target up by. recizle is the one row of this kind.
MenuEntry none(const char *name, const char *caption, const char *parent)
{
    return {K::NoAction, QString::fromUtf8(name), QString::fromUtf8(caption),
            QString::fromUtf8(parent), {}, false, {}, {}};
}

// The number has a meaning only together with the row's window: fm(1) goes to kasagir, listfat and
// dizayn alike, while satis is opened with 50, 51, 52, 60, 61, 62 or 70. Changing a number here
// needs the same change in the window that reads it.
MenuHandOver fm(int formMode)
{
    MenuHandOver h;
    h.formMode = formMode;
    return h;
}
// Used for cekcik, which gets the character '1' (gunluk10, cikcek1) or '2' (gunluk11, cikcek2).
// Passing 1 without quotes would compile, but hand over the character with code 1 instead of the
// digit.
MenuHandOver cheque(char mode)
{
    MenuHandOver h;
    h.chequeOutMode = mode;
    return h;
}
// Two rows use this, both for stokhar: shar hands over 4 and schar 21, which tells the two reports
// apart in one window.
MenuHandOver caller(int pickerCaller)
{
    MenuHandOver h;
    h.pickerCaller = pickerCaller;
    return h;
}
MenuHandOver select(bool companySelectMode)
{
    MenuHandOver h;
    // False is written as 0 and not skipped, so firgir, the one row with select(false), states its
    // mode outright and does not depend on the field's default.
    h.companySelectMode = companySelectMode ? 1 : 0;
    return h;
}

// A parent stands above its first child, so one pass from top to bottom already knows each parent
// it meets. Membership comes from the parent name and not from the neighbours: `char` follows
// cargen4 but names kartis, so it belongs beside the submenu cargen and not in it.
std::vector<MenuEntry> buildTree()
{
    // Names must stay unique, as lookups and target registration go by them. Work offered in two
    // places has two rows with different names but the same window and hand-over: gunluk3 and
    // satfat both open satis with 50. The row under gunluk has no key, its twin has it (F5 on
    // satfat), because Qt treats a shortcut held by two active actions as ambiguous and triggers
    // neither. A new key must differ from those already in the table.
    return {
        top("gunluk", "Günlük"),
        item("gunluk1", "Firma Seçimi", "gunluk", "", kNoCompany, "firmalar", select(true)),
        sep("gunluk"),
        sub("gunluk2", "Fatura İşlemleri", "gunluk"),
        item("gunluk3", "Satış Faturası", "gunluk2", "", kCompany, "satis", fm(50)),
        item("gunluk4", "Alış Faturası", "gunluk2", "", kCompany, "satis", fm(60)),
        sep("gunluk"),
        sub("gunluk5", "Kasa İşlemleri", "gunluk"),
        item("gunluk6", "Kasa Giriş ve Çıkış İşlemleri", "gunluk5", "", kCompany, "kasagir", fm(1)),
        item("gunluk7", "Kasa İzleme", "gunluk5", "", kCompany, "kasaiz", fm(1)),
        sep("gunluk"),
        sub("gunluk8", "Çek İşlemleri", "gunluk"),
        item("gunluk9", "Müşteri Çeki Girişi", "gunluk8", "", kCompany, "cekgir", {}),
        item("gunluk10", "Müşteriye Çek Çıkışı", "gunluk8", "", kCompany, "cekcik", cheque('1')),
        item("gunluk11", "Takasa Çek Çıkışı", "gunluk8", "", kCompany, "cekcik", cheque('2')),
        sep("gunluk"),
        sub("gunluk12", "Müşteri İşlemleri", "gunluk"),
        item("gunluk13", "Müşteri Kartları Giriş ve Düzeltme", "gunluk12", "", kCompany, "carikart", {}),
        item("gunluk14", "Müşteri Hareket Kayıtları", "gunluk12", "", kCompany, "hargir", {}),
        sep("gunluk"),
        sub("gunluk15", "Stok İşlemleri", "gunluk"),
        item("gunluk16", "Stok Kartları Giriş ve Düzeltme", "gunluk15", "", kCompany, "stokkart", {}),
        item("gunluk17", "Stok Hareket Kayıtları", "gunluk15", "", kCompany, "shargir", {}),
        sep("gunluk"),
        quit("gunluk18", "Program Sonu", "gunluk", ""),
        top("firis", "Firm&a İşlemleri"),
        item("firgir", "Firma Giriş ve Düzeltme", "firis", "Ctrl+F2", kNoCompany, "firmalar", select(false)),
        sep("firis"),
        item("firsec", "Firma Seçimi", "firis", "F2", kNoCompany, "firmalar", select(true)),
        sep("firis"),
        item("fatprm", "Firma Parametreleri", "firis", "", kCompany, "fatpar", {}),
        sep("firis"),
        item("yedek", "Firma Bilgileri Yedekleme", "firis", "Ctrl+Y", kCompany, "devir", fm(4)),
        top("kartis", "&Müşteri İşlemleri"),
        item("cargir", "Müşteri Hesap Kartı Giriş ve Düzeltme", "kartis", "F3", kCompany, "carikart", {}),
        sep("kartis"),
        item("chhargir", "Müşteri Hareket Girişi", "kartis", "Ctrl+F3", kCompany, "hargir", {}),
        sep("kartis"),
        sub("cargen", "C/H Genel Durum Raporu ", "kartis"),
        item("cargen1", "Müşteriler", "cargen", "", kCompany, "mgenrap", fm(1)),
        item("cargen2", "Satıcılar", "cargen", "", kCompany, "mgenrap", fm(2)),
        item("cargen3", "Bankalar", "cargen", "", kCompany, "mgenrap", fm(3)),
        item("cargen4", "Diğer Müşteriler", "cargen", "", kCompany, "mgenrap", fm(4)),
        item("char", "Müşteri Hareketleri Raporu", "kartis", "", kCompany, "carhar", {}),
        item("DetayR", "Müşteri Hareketleri Detay Rapor", "kartis", "", kCompany, "CariDetay", {}),
        sep("kartis"),
        sub("mgrup", "Müşteri Kartları Grup Tanımlamaları", "kartis"),
        item("mgrup1", "Grup Tanımlamaları 1", "mgrup", "", kCompany, "grup", fm(1)),
        item("mgrup2", "Grup Tanımlamaları 2", "mgrup", "", kCompany, "grup", fm(2)),
        top("stokis", "&Stok İşlemleri"),
        item("stokgir", "Stok Kartı Giriş ve Düzeltme", "stokis", "F4", kCompany, "stokkart", {}),
        sep("stokis"),
        item("sthrgir", "Stok Hareket Girişi", "stokis", "Ctrl+F4", kCompany, "shargir", {}),
        sep("stokis"),
        item("stgen", "Stok Genel Durum Raporu", "stokis", "", kCompany, "sgenrap", {}),
        item("shar", "Stok Hareketleri Raporu", "stokis", "", kCompany, "stokhar", caller(4)),
        item("schar", "Stok-Müşteri Hareket Raporu", "stokis", "", kCompany, "stokhar", caller(21)),
        sep("stokis"),
        sub("sgrup", "Stok Kartları Grup Tanımlamaları", "stokis"),
        item("sgrup1", "Grup Tanımlamaları 1", "sgrup", "", kCompany, "grup", fm(3)),
        item("sgrup2", "Grup Tanımlamaları 2", "sgrup", "", kCompany, "grup", fm(4)),
        top("fatura", "&Fatura İşlemleri"),
        item("satfat", "Satış Faturası ", "fatura", "F5", kCompany, "satis", fm(50)),
        sep("fatura"),
        item("alfat", "Alış Faturası", "fatura", "F6", kCompany, "satis", fm(60)),
        sep("fatura"),
        item("irssat", "Satış İrsaliyesi ", "fatura", "Ctrl+F5", kCompany, "satis", fm(51)),
        sep("fatura"),
        item("irsal", "Alış İrsaliyesi", "fatura", "Ctrl+F6", kCompany, "satis", fm(61)),
        sep("fatura"),
        item("siade", "Satış İade Faturası", "fatura", "", kCompany, "satis", fm(62)),
        item("aiade", "Alış İade Fatura", "fatura", "", kCompany, "satis", fm(52)),
        sep("fatura"),
        item("siptakip", "Sipariş İşlemleri", "fatura", "F9", kCompany, "satis", fm(70)),
        sep("fatura"),
        item("satlist", "Satış Faturaları Raporu", "fatura", "", kCompany, "listfat", fm(1)),
        item("allist", "Alış Faturaları Raporu", "fatura", "", kCompany, "listfat", fm(2)),
        sep("fatura"),
        item("satlist1", "Satış İade Faturaları Raporu", "fatura", "", kCompany, "listfat", fm(5)),
        item("allist1", "Alış İade Faturaları Raporu", "fatura", "", kCompany, "listfat", fm(6)),
        sep("fatura"),
        item("kdvlist", "Fatura Kdv Raporu", "fatura", "Ctrl+R", kCompany, "listkdv", {}),
        sep("fatura"),
        item("TevOr", "Fatura Tevkifat Oranları", "fatura", "", kCompany, "tevkifat", {}),
        sep("fatura"),
        item("satirslist", "Faturası Kesilmemiş Satış İrsaliyeleri ", "fatura", "", kCompany, "listfat", fm(3)),
        item("alirslist", "Faturası Gelmemiş Alış İrsaliyeleri", "fatura", "", kCompany, "listfat", fm(4)),
        sep("fatura"),
        item("siplist1", "Sipariş Listesi", "fatura", "", kCompany, "listfat", fm(7)),
        item("siplist2", "Teslim Edilen Siparişler", "fatura", "", kCompany, "listfat", fm(8)),
        item("siplist3", "Teslim Edilmeyen Siparişler", "fatura", "", kCompany, "listfat", fm(9)),
        sep("fatura"),
        item("fatdiz", "Fatura Yazıcı Dizaynı (Laser)", "fatura", "Ctrl+D", kCompany, "dizayn", fm(1)),
        item("fatdosdiz", "Fatura Yazıcı Dizaynı (Dos)", "fatura", "", kCompany, "dizayn", fm(2)),
        item("irsdiz", "İrsaliye Yazıcı Dizaynı (Laser)", "fatura", "", kCompany, "dizayn", fm(3)),
        item("irsdosdiz", "İrsaliye Yazıcı Dizaynı (Dos)", "fatura", "", kCompany, "dizayn", fm(4)),
        item("hizdiz", "Hızlı Satış Yazıcı Dizaynı", "fatura", "", kCompany, "dizayn", fm(5)),
        top("uretim", "&Üretim"),
        item("recete", "Reçete Kayıt ve Düzeltme", "uretim", "", kCompany, "recetekay", {}),
        item("recetekalem", "Reçete Kalemleri", "uretim", "", kCompany, "recetekal", fm(1)),
        item("recuyg", "Reçete Uygulama", "uretim", "", kCompany, "recetekal", fm(2)),
        none("recizle", "Reçete İzleme ve İptal", "uretim"),
        top("Prj", "Proje &Uygulamaları"),
        item("PrjKay", "Proje Kayıt ve Düzeltme", "Prj", "", kCompany, "proje", {}),
        item("PrjRap1", "Proje Raporu", "Prj", "", kCompany, "prjgenrap", fm(1)),
        item("PrjRap2", "Proje Hareketleri Raporu", "Prj", "", kCompany, "prjgenrap", fm(2)),
        top("kasa", "&Kasa İşlemleri"),
        item("kasis", "Kasa Giriş ve Çıkış İşlemleri", "kasa", "F7", kCompany, "kasagir", fm(1)),
        sep("kasa"),
        item("kasiz", "Kasa İzleme ve Değiştirme", "kasa", "Ctrl+F7", kCompany, "kasaiz", fm(1)),
        sep("kasa"),
        item("kastan", "Kasa Tanımlama ve Kilitleme", "kasa", "Ctrl+K", kCompany, "kasahepsi", fm(1)),
        sep("kasa"),
        item("naklist", "Kasa Tahsilat Raporu", "kasa", "", kCompany, "listnak", fm(1)),
        item("odelist", "Kasa Ödeme Raporu", "kasa", "", kCompany, "listnak", fm(2)),
        sep("kasa"),
        item("kasgel", "Kasa Gelir Hareketleri Raporu", "kasa", "", kCompany, "listnak", fm(3)),
        item("kasgid", "Kasa Gider Hareketleri Raporu", "kasa", "", kCompany, "listnak", fm(4)),
        top("banka00", "&Banka İşlemleri"),
        item("banka01", "Banka Giriş ve Çıkış İşlemleri", "banka00", "", kCompany, "kasagir", fm(2)),
        sep("banka00"),
        item("banka03", "Banka İzleme ve Değiştirme", "banka00", "", kCompany, "kasaiz", fm(2)),
        sep("banka00"),
        item("banka05", "Banka Tanımlama ve Kilitleme", "banka00", "", kCompany, "kasahepsi", fm(2)),
        sep("banka00"),
        item("banka07", "Banka Tahsilat Raporu", "banka00", "", kCompany, "listnak", fm(5)),
        item("banka08", "Banka Tediye Raporu", "banka00", "", kCompany, "listnak", fm(6)),
        sep("banka00"),
        item("banka10", "Banka Gelir Hareketleri Raporu", "banka00", "", kCompany, "listnak", fm(7)),
        item("banka11", "Banka Gider Hareketleri Raporu", "banka00", "", kCompany, "listnak", fm(8)),
        top("tahsilat", "&Çek İşlemleri"),
        item("cekbor", "Müşteri Çeki Girişi", "tahsilat", "F8", kCompany, "cekgir", {}),
        sep("tahsilat"),
        item("cikcek1", "Cari Hesaba Çek Çıkışı", "tahsilat", "Ctrl+C", kCompany, "cekcik", cheque('1')),
        item("cikcek2", "Takasa Çek Çıkışı", "tahsilat", "Ctrl+T", kCompany, "cekcik", cheque('2')),
        sep("tahsilat"),
        item("taktah", "Takasta Tahsil Edilen Çek Girişi", "tahsilat", "", kCompany, "cekdur", fm(1)),
        sep("tahsilat"),
        item("karcekgir", "Karşılıksız Çek Girişi", "tahsilat", "", kCompany, "cekdur", fm(2)),
        sep("tahsilat"),
        sub("gencekrap", "Genel Çek Raporları", "tahsilat"),
        item("gencek1", "Müşteri Çekleri", "gencekrap", "", kCompany, "cgenrap", fm(1)),
        item("gencek2", "Borç Çekleri", "gencekrap", "", kCompany, "cgenrap", fm(2)),
        sep("tahsilat"),
        item("almus", "Alınan Müşteriye Göre Çek Raporu", "tahsilat", "", kCompany, "cgenrap", fm(3)),
        sub("vermus", "Verilen Müşteriye Göre Çek Raporu", "tahsilat"),
        item("vermus1", "Müşteri Çekleri", "vermus", "", kCompany, "cgenrap", fm(4)),
        item("vermus2", "Borç Çekleri", "vermus", "", kCompany, "cgenrap", fm(5)),
        sep("tahsilat"),
        sub("cekdeg", "Vade Tarihine Göre Çek Değerlendirme Raporu", "tahsilat"),
        item("cekdeg1", "Müşteri Çekleri", "cekdeg", "", kCompany, "cgenrap", fm(6)),
        item("cekdeg2", "Borç Çekleri", "cekdeg", "", kCompany, "cgenrap", fm(7)),
        sep("tahsilat"),
        item("cekgirrap", "Çek Giriş Bordrosu Raporu", "tahsilat", "", kCompany, "listcek", fm(1)),
        sub("cekcikrap", "Çek Çıkış Bordosu Raporu", "tahsilat"),
        item("cekcik1", "Ciro", "cekcikrap", "", kCompany, "listcek", fm(2)),
        item("cekcik2", "Takas", "cekcikrap", "", kCompany, "listcek", fm(3)),
        top("perislem", "&Personel İşlemleri"),
        item("personkart", "Personel Kartı Giriş ve Düzeltme", "perislem", "", kCompany, "perkart", {}),
        item("personmaas", "Personel Maaş Hareketleri", "perislem", "", kCompany, "pergir", {}),
        top("taksit", "&Taksitli Satış"),
        item("taksitsat", "Taksitli Satış İşlemi", "taksit", "", kCompany, "taksat", {}),
        item("senetduz", "Taksit Düzeltme", "taksit", "", kCompany, "senduz", {}),
        item("taklist", "Taksitli ve Peşin Satış Listesi", "taksit", "", kCompany, "listtsat", {}),
        item("senettah", "Taksit Tahsilat", "taksit", "", kCompany, "senett", {}),
        item("taksitlist", "Genel Taksit Listesi", "taksit", "", kCompany, "listtak", fm(1)),
        item("taklist1", "Bekleyen Taksit Listesi", "taksit", "", kCompany, "listtak", fm(2)),
        item("taklist2", "Tahsil Edilen Taksit Listesi", "taksit", "", kCompany, "listtak", fm(3)),
        item("taklist3", "Ödenmemiş Taksit Listesi", "taksit", "", kCompany, "listtak", fm(4)),
        item("takizle", "Satış Numarasına Göre Taksit İzleme", "taksit", "", kCompany, "sentah", {}),
        item("gecfaiz", "Gecikme Faizi", "taksit", "", kCompany, "faiz", {}),
        top("ekser", "&Ek İşlemler"),
        item("dser", "Dosya Servis", "ekser", "", kCompany, "servis", {}),
        sep("ekser"),
        item("ExCari", "Excellden Cari Kart Aktar", "ekser", "", kCompany, "ExCariAl", {}),
        item("ExStok", "Excellden Stok Kart Aktar", "ekser", "", kCompany, "ExStokAl", {}),
        sep("ekser"),
        item("otbar", "Otomatik Barkod Tanımlama", "ekser", "", kCompany, "barkodot", {}),
        item("barbilgi", "Barkod Etiket Bilgileri", "ekser", "", kCompany, "barkodbi", {}),
        sep("ekser"),
        item("dyol", "Genel Parametreler", "ekser", "", kNoCompany, "param", {}),
        sep("ekser"),
        item("sifredeg", "Şifre Değişikliği", "ekser", "", kNoCompany, "password", {}),
        sep("ekser"),
        item("sablon", "Yazıcı Şablon Basımı", "ekser", "", kCompany, "devir", fm(3)),
        sep("ekser"),
        item("kodartir", "Müşteri Kodu Genişlik Artırma", "ekser", "", kCompany, "kodgenis", fm(1)),
        item("skodartir", "Stok Kodu Genişlik Artırma", "ekser", "", kCompany, "kodgenis", fm(2)),
        sep("ekser"),
        item("kodfark", "Müşteri Kodu Değişikliği", "ekser", "", kCompany, "koddegis", fm(1)),
        item("kodfark1", "Stok Kodu Değişikliği", "ekser", "", kCompany, "koddegis", fm(2)),
        sep("ekser"),
        sub("senedevir", "Devir Bakiyesi İşlemleri", "ekser"),
        item("cdevir", "Cari Kart Devir Bakiyelerini Al", "senedevir", "", kCompany, "senedevret", fm(1)),
        item("pdevir", "Personel Kart Devir Bakiyelerini Al", "senedevir", "", kCompany, "senedevret", fm(2)),
        item("sdevir", "Stok Kart Devir Bakiyelerini Al", "senedevir", "", kCompany, "senedevret", fm(3)),
        sep("ekser"),
        item("kartdev", "Müşteri Kartları Aktarma İşlemleri", "ekser", "", kCompany, "devir", fm(1)),
        item("stdev", "Stok Kartları Aktarma İşlemleri", "ekser", "", kCompany, "devir", fm(2)),
        item("takdev", "Taksit Aktarma İşlemleri", "ekser", "", kCompany, "devir", fm(10)),
        top("son", "Pr&ogram Sonu"),
        quit("cik", "Çıkış", "son", "Ctrl+S"),
    };
}

} // namespace

// The table is kept until the program ends, so the reference and the addresses of its entries stay
// valid for callers that store them.
const std::vector<MenuEntry> &menuTree()
{
    static const std::vector<MenuEntry> tree = buildTree();
    return tree;
}

// The match is exact, including case: "Prj" is found, "prj" is not. An unknown name gives nullptr,
// and so does an empty one, so the result has to be tested before use. `firmayaz` from lockSet is
// not a row and gives nullptr as well.
const MenuEntry *menuEntry(const QString &name)
{
    static const QHash<QString, const MenuEntry *> byName = [] {
        QHash<QString, const MenuEntry *> h;
        // Taken by reference because the index stores the entry's address; a copy would be gone
        // after its turn of the loop. Calling menuTree() here also makes sure the table is
        // complete before it is indexed. Of two rows with the same name only the later would be
        // found, since insert replaces.
        for (const MenuEntry &e : menuTree())
            if (!e.name.isEmpty())
                h.insert(e.name, &e);
        return h;
    }();
    return byName.value(name, nullptr);
}

// Names the fourteen top menus of the table and `firmayaz`, the main window's company picture box.
// Submenus and items are not listed, as they are reached through their top menu. A top menu added
// to buildTree does not get here by itself: its name has to be added too, or a lock that goes by
// this set would leave it open.
const std::vector<QString> &lockSet()
{
    // The order is not that of the table (tahsilat stands before kasa here), so the two must not
    // be paired by position.
    static const std::vector<QString> set = {
        QStringLiteral("gunluk"),   QStringLiteral("firis"),    QStringLiteral("kartis"),
        QStringLiteral("stokis"),   QStringLiteral("fatura"),   QStringLiteral("uretim"),
        QStringLiteral("Prj"),      QStringLiteral("tahsilat"), QStringLiteral("kasa"),
        QStringLiteral("banka00"),  QStringLiteral("perislem"), QStringLiteral("taksit"),
        QStringLiteral("son"),      QStringLiteral("firmayaz"), QStringLiteral("ekser"),
    };
    return set;
}

} // namespace melvork
