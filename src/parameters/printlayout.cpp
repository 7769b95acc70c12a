/*
 * Keeps the print layouts: which of the 115 boxes stands for which field of the layout table, how
 * a layout row is made, read, checked and saved, and which printed items would begin inside
 * another. Two constant tables drive it: kItems ties labels and box indexes to fields, and
 * kItemPrints tells how wide an item prints and from which side it is measured. Texts leave
 * through readLayoutBoxes and come back through saveLayoutBoxes, which needs the LoadedRows of
 * that same read to notice a change made in between. checkLayout and layoutRefusal judge a stored
 * row and word the refusal.
 */
#include "parameters/printlayout.h"

#include "data/codes.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"
#include "platform/printfonts.h"
#include "platform/printsurface.h"
#include "platform/textpage.h"

#include <cmath>
#include <cstring>
#include <vector>
#include <tuple>

namespace melvork {

namespace {

// The key field of the layout table. It has no box, so layoutBoxOf gives -1 for it, and a save
// writes it only through writeDefaults when the row has to be made.
const QString kLayoutKey = QStringLiteral("FatSec");

using B = LayoutBlock;

// clang-format off
constexpr LayoutItem kItems[] = {
    {B::Customer, "Müşteri Kodu ",      {0, "MKodSat"},   {1, "MKodSut"},   {}},
    {B::Customer, "Müşteri Adı ",       {2, "MAdiSat"},   {3, "MAdiSut"},   {}},
    {B::Customer, "Müşteri Ünvanı ",    {4, "MUnvSat"},   {5, "MUnvSut"},   {}},
    {B::Customer, "Adres Satırı 1 ",    {6, "MAdr1Sat"},  {7, "MAdr1Sut"},  {}},
    {B::Customer, "Adres Satırı 2 ",    {8, "MAdr2Sat"},  {9, "MAdr2Sut"},  {}},
    {B::Customer, "Posta Kodu ",        {10, "MPKodSat"}, {11, "MPKodSut"}, {}},
    {B::Customer, "İlçe ",              {12, "MIlceSat"}, {13, "MIlceSut"}, {}},
    {B::Customer, "İl ",                {14, "MIlSat"},   {15, "MIlSut"},   {}},

    {B::Document, "Vergi Numarası ",    {16, "VNoSat"},   {17, "VNoSut"},   {}},
    {B::Document, "Vergi Dairesi ",     {18, "VDaSat"},   {19, "VDaSut"},   {}},
    {B::Document, "Fatura Tarihi ",     {20, "TarSat"},   {21, "TarSut"},   {}},
    {B::Document, "Fiili Sevk Tarihi ", {22, "SevkSat"},  {23, "SevkSut"},  {}},
    {B::Document, "İrsaliye No ",       {24, "IrsSat"},   {25, "IrsSut"},   {}},

    {B::TopRight, "Vade Tarihi ",       {100, "VadeSat"}, {101, "VadeSut"}, {}},
    {B::TopRight, "Font Size ",         {},               {},               {102, "FBuy"}},
    {B::TopRight, "Font ",              {},               {},               {103, "FName"}},
    {B::TopRight, "Düz. Saati ",        {106, "SaatSat"}, {107, "SaatSut"}, {}},
    {B::TopRight, "İrsaliye Tarihi ",   {108, "IrsTSat"}, {109, "IrsTSut"}, {}},

    {B::Lines,    "Satır ",             {26, "HSat"},     {},               {}},
    {B::Lines,    "Stok Kodu ",         {},               {27, "HKodSut"},  {}},
    {B::Lines,    "Stok Adı ",          {},               {28, "HAdiSut"},  {}},
    {B::Lines,    "Uzunluk ",           {},               {},               {110, "HAdiUz"}},
    {B::Lines,    "Miktar ",            {},               {29, "HMikSut"},  {}},
    {B::Lines,    "",                   {},               {104, "HMikSut1"}, {}},
    {B::Lines,    "",                   {},               {105, "HMikSut2"}, {}},
    {B::Lines,    "Birim Fiyat ",       {},               {30, "HFiySut"},  {}},
    {B::Lines,    "Satır İsk.%",        {},               {31, "HIskYSut"}, {}},
    {B::Lines,    "Satır İsk.TL",       {},               {32, "HIskTSut"}, {}},
    {B::Lines,    "Tutar ",             {},               {33, "HTutSut"},  {}},

    {B::Totals,   "Toplam ",            {34, "ATop1Sat"}, {35, "ATop1Sut"}, {}},
    {B::Totals,   "Satır İskonto ",     {36, "ASIskSat"}, {37, "ASIskSut"}, {}},
    {B::Totals,   "Ara Toplam ",        {38, "ATop2Sat"}, {39, "ATop2Sut"}, {}},
    {B::Totals,   "Alt İskonto ",       {40, "AAIskSat"}, {41, "AAIskSut"}, {}},
    {B::Totals,   "Ara Toplam ",        {42, "ATop3Sat"}, {43, "ATop3Sut"}, {}},
    {B::Totals,   "Kdv Tutarı 1 ",      {44, "AKdv1Sat"}, {45, "AKdv1Sut"}, {}},
    {B::Totals,   "Kdv Tutarı 2 ",      {46, "AKdv2Sat"}, {47, "AKdv2Sut"}, {}},
    {B::Totals,   "Kdv Tutarı 3 ",      {48, "AKdv3Sat"}, {49, "AKdv3Sut"}, {}},
    {B::Totals,   "Kdv Top ",           {111, "IlkKdvSat"}, {112, "IlkKdvSut"}, {}},
    {B::Totals,   "Tevkif Kdv Top ",    {113, "TevKdvSat"}, {114, "TevKdvSut"}, {}},
    {B::Totals,   " Beyan Kdv Top ",    {50, "AKdvTSat"}, {51, "AKdvTSut"}, {}},
    {B::Totals,   "Genel Toplam ",      {52, "AGTopSat"}, {53, "AGTopSut"}, {}},

    {B::VatRates, "Kdv Oranı 1 ",       {54, "AKOr1Sat"}, {55, "AKOr1Sut"}, {}},
    {B::VatRates, "Kdv Oranı 2 ",       {56, "AKOr2Sat"}, {57, "AKOr2Sut"}, {}},
    {B::VatRates, "Kdv Oranı 3 ",       {58, "AKOr3Sat"}, {59, "AKOr3Sut"}, {}},

    {B::Footer,   "1.Alt İsk % ",       {60, "AIOr1Sat"}, {61, "AIOr1Sut"}, {}},
    {B::Footer,   "2.Alt İsk % ",       {62, "AIOr2Sat"}, {63, "AIOr2Sut"}, {}},
    {B::Footer,   "3.Alt İsk % ",       {64, "AIOr3Sat"}, {65, "AIOr3Sut"}, {}},
    {B::Footer,   "Fatura No ",         {66, "BakSat"},   {67, "BakSut"},   {}},
    {B::Footer,   "Yazı İle ",          {68, "YaziSat"},  {69, "YaziSut"},  {}},

    {B::Texts,    "Açıklama 1 ",        {70, "Ack1Sat"},  {71, "Ack1Sut"},  {72, "Ack1"}},
    {B::Texts,    "Açıklama 2 ",        {73, "Ack2Sat"},  {74, "Ack2Sut"},  {75, "Ack2"}},
    {B::Texts,    "Açıklama 3 ",        {76, "Ack3Sat"},  {77, "Ack3Sut"},  {78, "Ack3"}},
    {B::Texts,    "Açıklama 4 ",        {79, "Ack4Sat"},  {80, "Ack4Sut"},  {81, "Ack4"}},
    {B::Texts,    "Açıklama 5 ",        {82, "Ack5Sat"},  {83, "Ack5Sut"},  {84, "Ack5"}},
    {B::Texts,    "Ft. Açıklama 6 ",    {85, "Ack6Sat"},  {86, "Ack6Sut"},  {87, "Ack6"}},
    {B::Texts,    " *  Açıklama 7 ",    {88, "Ack7Sat"},  {89, "Ack7Sut"},  {90, "Ack7"}},
    {B::Texts,    "*  Açıklama 8 ",     {91, "Ack8Sat"},  {92, "Ack8Sut"},  {93, "Ack8"}},
    {B::Texts,    "Açıklama 9 ",        {94, "Ack9Sat"},  {95, "Ack9Sut"},  {96, "Ack9"}},
    {B::Texts,    "Açıklama 0 ",        {97, "Ack10Sat"}, {98, "Ack10Sut"}, {99, "Ack10"}},
};
// clang-format on

QString fieldName(const char *name)
{
    // The field names in the tables are plain ASCII, so Latin-1 is enough here; the labels beside
    // them hold Turkish letters and must go through fromUtf8 instead.
    return QString::fromLatin1(name);
}

// Turns kItems inside out, from items to a list by box index. readLayoutBoxes and saveLayoutBoxes
// take the field of each index without a test, so kItems has to name every index from 0 to 114
// once; a repeated index would silently keep the later field.
std::array<LayoutBox, kLayoutBoxes> buildBoxes()
{
    std::array<LayoutBox, kLayoutBoxes> boxes{};
    for (const LayoutItem &item : kItems)
        for (const LayoutBoxRef &ref : {item.sat, item.sut, item.third}) {
            // A negative index marks a part the item lacks, such as the row and column of "Font"
            // or the third box of a customer item.
            if (ref.index < 0)
                continue;
            LayoutBox &b = boxes[size_t(ref.index)];
            b.field = ref.field;
            // The kind is told from the field's name. A name that meets none of the tests below
            // keeps the defaults of LayoutBox, as the row and column fields do.
            const QString name = fieldName(ref.field);
            if (name == u"FBuy") {
                b.kind = LayoutBoxKind::Byte;
            } else if (name == u"FName") {
                b.kind = LayoutBoxKind::Text;
                b.maxLength = 20; // the field's size
            } else if (name.startsWith(u"Ack") && !name.endsWith(u"Sut") && !name.endsWith(u"Sat")) {
                // Reached by the ten text fields "Ack1" to "Ack10" alone: their positions, such as
                // "Ack1Sat" and "Ack1Sut", begin the same way but are numbers, so the endings are
                // tested too.
                b.kind = LayoutBoxKind::Text;
                b.maxLength = (name == u"Ack9" || name == u"Ack10") ? 60 : 20;
                b.readOnly = name == u"Ack6";
            } else if (name == u"HSat") {
                b.maxLength = 3;
            }
        }
    return boxes;
}

// An unknown code counts as a page printer layout here, so a caller that must refuse unknown codes
// has to ask printLayoutByCode first, as saveLayoutBoxes does.
bool textPageCode(const QString &code)
{
    const PrintLayoutInfo *info = printLayoutByCode(code);
    return info && info->textPage;
}

// Positions the cursor on the row of a code; false when the table has none.
bool seekRow(Recordset &rs, const QString &code)
{
    // The index is set on every call because each caller comes with a freshly opened recordset.
    rs.setIndex(kLayoutKey);
    return seekKey(rs, code);
}

// Fills every declared field of the row being added, whether or not a box shows it. Call it
// between addNew and update. The key is set apart, since defaultLayoutValue has no default for it.
void writeDefaults(Recordset &rs, const QString &code)
{
    for (const FieldDecl &field : rs.decl().fields)
        rs.setValue(field.name, field.name.compare(kLayoutKey, Qt::CaseInsensitive) == 0
                                    ? Value(code)
                                    : defaultLayoutValue(code, field.name));
}

// The first position of the boxes that lies beyond the page of the layout, refused by name: on
// the text page a line past its page length (`FBuy`) or a column past 136, on the page printer a
// row whose line (a row high) would end below the printable area of an A4 sheet or a column
// right of it; a negative position anywhere. The page print itself declines a larger font's
// line that would still end below the paper. A position of 0 places nothing (or the page's edge).
LayoutSaveResult positionOffThePage(const QString &code, const LayoutTexts &texts)
{
    LayoutSaveResult out;
    // Takes the typed text of a field as a number. The field must be one that has a box, because
    // the result of layoutBoxOf is used as an index without a test.
    const auto number = [&](const char *field) { return layoutNumber(texts[size_t(layoutBoxOf(fieldName(field)))]); };
    double rows = 0, columns = 0;
    if (textPageCode(code)) {
        // `FBuy` has two meanings: the number of lines of a page on the text page, the size of the
        // font on the page printer. Only the first one limits the rows.
        rows = std::nearbyint(number("FBuy"));
        columns = TextPage::kColumns;
    } else {
        // A row's text line taken as one row high: its last row ends on the printable area.
        const QSizeF page = commonPrintableSize(PageSetup());
        // One row is taken off because a position is where a line begins. With a printable height
        // of 50.6 rows, floor gives 50 and the last allowed row is 49, whose line ends at 50.
        rows = std::floor(page.height() / kLayoutRowTwips) - 1;
        columns = std::floor(page.width() / kLayoutColumnTwips);
    }
    // Goes in the order of kItems, row before column, and stops at the first position that does
    // not fit, so the user is led to one box at a time.
    for (const LayoutItem &item : kItems)
        for (const auto &[ref, limit, what] :
             {std::tuple{item.sat, rows, "satır"}, std::tuple{item.sut, columns, "sütun"}}) {
            if (ref.index < 0)
                continue;
            const double v = layoutNumber(texts[size_t(ref.index)]);
            // The text page prints on whole lines and columns, so the rounded position is judged:
            // 60.4 becomes 60 and fits a page of 60 lines. The page printer takes fractions, so
            // there the number counts as typed.
            const double placed = textPageCode(code) ? std::nearbyint(v) : v;
            if (placed >= 0 && placed <= limit)
                continue;
            // The second and third quantity columns have no label in kItems, so they are told by
            // the name of the quantity.
            QString name = QString::fromUtf8(item.label).trimmed();
            if (name.isEmpty())
                name = QStringLiteral("Miktar");
            // Shows the position as typed, not as rounded, so the user can find it in the box. The
            // row limit would be -1 on a sheet less than one row high, hence the floor of 0 in the
            // text.
            out.message = QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n"
                                         "\"%1\" için %2 %3 sayfanın dışında kalıyor: sayfa %4 satır ve %5 sütundur.")
                              .arg(name, QString::fromUtf8(what), texts[size_t(ref.index)].trimmed())
                              .arg(std::max(0.0, rows))
                              .arg(columns);
            // The caller can put the cursor in this box.
            out.box = ref.index;
            return out;
        }
    return out;
}

// ---- What each item prints, and items inside another's width -------------------------------

// Every item the printers place, described once: they print by it, and the designer measures
// by it which item begins inside another's width.
// clang-format off
constexpr ItemPrint kItemPrints[] = {
    {"MKodSut", "MKodSat", ItemAnchor::Left, RowItem::Whole, false, ItemChars::CardField, 0, "kod"},
    {"MAdiSut", "MAdiSat", ItemAnchor::Left, RowItem::Text, false, ItemChars::CardField, 0, "adi"},
    {"MUnvSut", "MUnvSat", ItemAnchor::Left, RowItem::Text, false, ItemChars::CardField, 0, "unv"},
    {"MAdr1Sut", "MAdr1Sat", ItemAnchor::Left, RowItem::Text, false, ItemChars::CardField, 0, "adr1"},
    {"MAdr2Sut", "MAdr2Sat", ItemAnchor::Left, RowItem::Text, false, ItemChars::CardField, 0, "adr2"},
    {"MPKodSut", "MPKodSat", ItemAnchor::Left, RowItem::Whole, false, ItemChars::CardField, 0, "pkod"},
    {"MIlceSut", "MIlceSat", ItemAnchor::Left, RowItem::Text, false, ItemChars::CardField, 0, "ilc"},
    {"MIlSut", "MIlSat", ItemAnchor::Left, RowItem::Text, false, ItemChars::CardField, 0, "il"},
    {"VNoSut", "VNoSat", ItemAnchor::Left, RowItem::Whole, true, ItemChars::CardField, 0, "vno"},
    {"VDaSut", "VDaSat", ItemAnchor::Left, RowItem::Text, true, ItemChars::CardField, 0, "vda"},
    {"TarSut", "TarSat", ItemAnchor::Left, RowItem::Whole, true, ItemChars::Fixed, 10},
    {"SevkSut", "SevkSat", ItemAnchor::Left, RowItem::Whole, true, ItemChars::Fixed, 10},
    {"IrsSut", "IrsSat", ItemAnchor::Left, RowItem::Entries, true, ItemChars::Fixed, 100},
    {"IrsTSut", "IrsTSat", ItemAnchor::Left, RowItem::Entries, true, ItemChars::Fixed, 100},
    {"SaatSut", "SaatSat", ItemAnchor::Left, RowItem::Whole, true, ItemChars::Fixed, 5},
    {"HKodSut", nullptr, ItemAnchor::Left, RowItem::Whole, false, ItemChars::Fixed, 15},
    {"HAdiSut", nullptr, ItemAnchor::Left, RowItem::Text, false, ItemChars::Name},
    {"HMikSut", nullptr, ItemAnchor::Centre, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"HMikSut1", nullptr, ItemAnchor::Centre, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"HMikSut2", nullptr, ItemAnchor::Centre, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"HFiySut", nullptr, ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"HIskYSut", nullptr, ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 3},
    {"HTutSut", nullptr, ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"ATop1Sut", "ATop1Sat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"ASIskSut", "ASIskSat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"ATop2Sut", "ATop2Sat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AAIskSut", "AAIskSat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"ATop3Sut", "ATop3Sat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AKdv1Sut", "AKdv1Sat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AKdv2Sut", "AKdv2Sat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AKdv3Sut", "AKdv3Sat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"IlkKdvSut", "IlkKdvSat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"TevKdvSut", "TevKdvSat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AKdvTSut", "AKdvTSat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AGTopSut", "AGTopSat", ItemAnchor::Right, RowItem::Figure, false, ItemChars::Fixed, 4},
    {"AKOr1Sut", "AKOr1Sat", ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 2},
    {"AKOr2Sut", "AKOr2Sat", ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 2},
    {"AKOr3Sut", "AKOr3Sat", ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 2},
    {"AIOr1Sut", "AIOr1Sat", ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 3},
    {"AIOr2Sut", "AIOr2Sat", ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 3},
    {"AIOr3Sut", "AIOr3Sat", ItemAnchor::Left, RowItem::Figure, false, ItemChars::Fixed, 3},
    {"BakSut", "BakSat", ItemAnchor::Left, RowItem::Whole, false, ItemChars::Fixed, 9},
    {"YaziSut", "YaziSat", ItemAnchor::Left, RowItem::Whole, false, ItemChars::Words},
    {"Ack1Sut", "Ack1Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    {"Ack2Sut", "Ack2Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    {"Ack3Sut", "Ack3Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    {"Ack4Sut", "Ack4Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    {"Ack5Sut", "Ack5Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    // The document's note goes on below its row where its row has no room, never cut: it counts
    // only as an item that begins inside another's width.
    {"Ack6Sut", "Ack6Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::Fixed, 0},
    {"Ack7Sut", "Ack7Sat", ItemAnchor::Left, RowItem::Figure, true, ItemChars::Balance},
    {"Ack8Sut", "Ack8Sat", ItemAnchor::Left, RowItem::Figure, true, ItemChars::Balance},
    {"Ack9Sut", "Ack9Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    {"Ack10Sut", "Ack10Sat", ItemAnchor::Left, RowItem::Text, true, ItemChars::OwnText},
    {"VadeSut", "VadeSat", ItemAnchor::Left, RowItem::Figure, true, ItemChars::Fixed, 3},
};
// clang-format on

// An item where the print puts it: its row, where it begins and where its widest text ends (a
// right-aligned figure or a quantity: where its narrowest, "0.00" or "1 AD", stands), in columns.
struct PlacedReach
{
    // Points into the constant table kItemPrints, so it stays valid however the vector of items is
    // copied or grown.
    const ItemPrint *reach;
    QString label;
    double row = 0;
    double column = 0; // as the layout gives it
    double start = 0;
    double end = 0;
    int chars = 0;
};

// The label the designer shows beside an item's column box ("Miktar" for the quantity boxes
// without one of their own).
QString reachLabel(const char *sut)
{
    // Compares the characters, not the pointers: the same name in kItems and kItemPrints need not
    // be one string in memory. Items without a column box are passed over.
    for (const LayoutItem &item : kItems)
        if (item.sut.field && std::strcmp(item.sut.field, sut) == 0) {
            const QString label = QString::fromUtf8(item.label).trimmed();
            return label.isEmpty() ? QStringLiteral("Miktar") : label;
        }
    // A column field that no item of kItems names is shown by its own name, so a message still has
    // something to point at.
    return QString::fromLatin1(sut);
}

// The width of a customer item is the declared size of its field in the `cari` table, so the
// longest value the field takes is measured, not the value of one customer. Gives 0 when the table
// or the field is not declared, and an item of no characters has no width for another to begin in.
int cardFieldChars(const char *field)
{
    const TableDecl *cari = companyTable(QStringLiteral("cari"));
    const FieldDecl *f = cari ? cari->field(QString::fromLatin1(field)) : nullptr;
    return f ? f->size : 0;
}

} // namespace

// The number of characters an item is measured by, from its own rule in kItemPrints: a fixed
// count, a declared field size, or something the texts of this layout decide. The result depends
// on what is in the boxes now, so it has to be asked again after they change.
int itemPrintChars(const ItemPrint &r, const QString &code, const LayoutTexts &texts)
{
    const auto box = [&](const char *field) { return texts[size_t(layoutBoxOf(QString::fromLatin1(field)))]; };
    const auto ownText = [&] {
        QString field = QString::fromLatin1(r.sut);
        field.chop(3); // "Ack7Sut" -> "Ack7"
        return texts[size_t(layoutBoxOf(field))].trimmed();
    };
    switch (r.from) {
    case ItemChars::Fixed: return r.chars;
    case ItemChars::CardField: return cardFieldChars(r.cardField);
    // The length typed for the stock name, rounded to whole characters; a negative one counts as
    // 0, which placedReaches takes as no name printed.
    case ItemChars::Name: return std::max(0, int(std::nearbyint(layoutNumber(box("HAdiUz")))));
    case ItemChars::OwnText: return int(ownText().size());
    // Measured on a very large amount written out in words, so the width does not depend on the
    // document.
    case ItemChars::Words: return int(yaziyla(QStringLiteral("999999999999.99")).trimmed().size());
    // The layout's own text with a figure after it, whose room differs by printer: a text of 20
    // characters counts as 31 on the text page and 36 on the page printer.
    case ItemChars::Balance: return int(ownText().size()) + (textPageCode(code) ? 11 : 16);
    }
    return 0;
}

std::span<const ItemPrint> itemPrints()
{
    return kItemPrints;
}

// Finds an item by its field name without the ending, so "MKod" gives the entry of "MKodSut". The
// comparison minds upper and lower case, unlike layoutBoxOf.
const ItemPrint &itemPrint(const QString &name)
{
    const QString sut = name + QStringLiteral("Sut");
    for (const ItemPrint &item : kItemPrints)
        if (sut == QLatin1StringView(item.sut))
            return item;
    // Every item the printers place is described above; a name outside it is a slip in the code.
    Q_ASSERT_X(false, "itemPrint", qPrintable(name));
    // Reached where assertions are compiled out: the caller then gets the first entry, the
    // customer code, so the returned reference is valid but describes another item.
    return kItemPrints[0];
}

namespace {

// The items of the layout that print, where they stand; on the page printer a character is as
// wide as a digit of the layout's font at its size, on the text page a column.
std::vector<PlacedReach> placedReaches(const QString &code, const LayoutTexts &texts)
{
    const bool textPage = textPageCode(code);
    const auto number = [&](const char *field) { return layoutNumber(texts[size_t(layoutBoxOf(QString::fromLatin1(field)))]); };
    // How many layout columns one character takes. On the page printer the width of "0" is divided
    // by the width of a column: if the digit were 1.5 columns wide, 10 characters would reach 15
    // columns.
    const double charColumns =
        textPage ? 1
                 : printTextWidth(texts[size_t(layoutBoxOf(QStringLiteral("FName")))].trimmed(), number("FBuy"),
                                  QStringLiteral("0")) /
                       kLayoutColumnTwips;
    const double hSat = number("HSat");
    std::vector<PlacedReach> out;
    for (const ItemPrint &r : kItemPrints) {
        // An entry without a row field belongs to the repeated invoice lines, whose columns all
        // share the one row `HSat`.
        const bool itemLine = !r.sat;
        // The withholding totals print on the page printer only.
        if (textPage && (std::strcmp(r.sut, "IlkKdvSut") == 0 || std::strcmp(r.sut, "TevKdvSut") == 0))
            continue;
        // On the text page the lines are placed one row below `HSat`. Items with a row of their
        // own are compared with that shifted row, so leaving out the 1 would pair the wrong items.
        double row = itemLine ? (textPage ? hSat + 1 : hSat) : number(r.sat);
        double column = number(r.sut);
        // Rounded before any comparison: rows 5 and 5.4 are the same line on the text page, while
        // on the page printer they stay two different rows.
        if (textPage) {
            row = std::nearbyint(row);
            column = std::nearbyint(column);
        }
        // Where it prints, by its rule: a line's column once the lines have their row; on the text
        // page a row and column on the page; on the page printer a total at its own place (one of
        // row 0 runs below the lines), an item of the "either" rule at the page's edge for the one
        // of its row and column that is 0, every other item with both set.
        bool prints = false;
        if (itemLine)
            prints = hSat != 0 && column != 0;
        else if (textPage)
            prints = row >= 1 && column >= 1;
        else if (r.either && r.anchor == ItemAnchor::Left)
            prints = row != 0 || column != 0;
        else
            prints = row != 0 && column != 0;
        if (!prints)
            continue;
        // The first seven letters are shared by all three quantity columns, and the first test
        // leaves out the plain one. So `HMikSut1` at 0 drops both extra columns, even when
        // `HMikSut2` has a position.
        if (itemLine && std::strcmp(r.sut, "HMikSut") != 0 && std::strncmp(r.sut, "HMikSut", 7) == 0 &&
            number("HMikSut1") == 0)
            continue; // one quantity column for every unit
        // Counted only once the item is known to print, so text measuring is not spent on items
        // that are not placed.
        const int chars = itemPrintChars(r, code, texts);
        // No name printed (a length of 0), no text of the layout's own.
        if ((r.from == ItemChars::Name || r.from == ItemChars::OwnText) && chars == 0)
            continue;
        // Two forms of the column are kept: the number as typed for the message, and the one
        // rounded on the text page for the comparison. The start and end given here are settled
        // below by the anchor.
        PlacedReach p{&r, reachLabel(r.sut), row, number(r.sut), column, column, chars};
        const double one = charColumns;
        // The end is the first place after the item. A code of 15 characters at column 10 ends at
        // 25, so an item that begins at 25 is clear of it and one at 24 is inside.
        switch (r.anchor) {
        case ItemAnchor::Left: p.end = column + chars * one; break;
        case ItemAnchor::Right: // its last character ends at the column (on the text page before it)
            // A figure of 4 characters at column 80 reaches from 76 to 80. This is its narrowest
            // form; a longer figure grows to the left.
            p.start = column - chars * one;
            p.end = column;
            break;
        case ItemAnchor::Centre: // the quantity and its unit: about the column on the page printer,
                             // ending on it on the text page
            p.start = textPage ? column - (chars - 1) : column - one / 2;
            p.end = p.start + chars * one;
            break;
        }
        out.push_back(p);
    }
    return out;
}

} // namespace

// Tells, one line for each, the items that begin inside the width of another on the same row, or
// an empty string when there are none. The box of the first one goes to `box`, which may be null
// and is left as it was when nothing is found. It only reports; saving does not depend on it.
QString itemsInsideOthers(const QString &code, const LayoutTexts &texts, int *box)
{
    // The quick sale's layout is printed by nothing.
    const PrintLayoutInfo *info = printLayoutByCode(code);
    if (!info || !info->document)
        return {};
    // All pairs are compared, which is cheap for a table of this size. The outer loop runs over
    // the item that begins inside, so the messages follow the order of kItemPrints.
    const std::vector<PlacedReach> items = placedReaches(code, texts);
    QStringList told;
    for (size_t b = 0; b < items.size(); ++b)
        for (size_t a = 0; a < items.size(); ++a) {
            const PlacedReach &outer = items[a];
            const PlacedReach &inner = items[b];
            // Only an item that prints from its column on has a width for another to begin in.
            if (a == b || outer.row != inner.row || outer.reach->anchor != ItemAnchor::Left || outer.chars == 0)
                continue;
            // Two items at the very same column would each be inside the other. The later one in
            // kItemPrints is taken as the inner one, so the pair is told once.
            const bool after = inner.start > outer.start || (inner.start == outer.start && b > a);
            if (!after || inner.start >= outer.end)
                continue;
            // The two endings say what the print will do: either the outer text is cut before the
            // inner item, or the inner item is printed moved to the right.
            const QString what =
                outer.reach->cut()
                    ? QStringLiteral("\"%1\" ondan önce kesilir.").arg(outer.label)
                    : QStringLiteral("\"%1\" sağa kaydırılarak basılır.").arg(inner.label);
            told << QStringLiteral("\"%1\" (satır %2, sütun %3), \"%4\" kaleminin (sütun %5, %6 karakter) genişliği "
                                   "içinde başlıyor; %7")
                        .arg(inner.label, decimalText(inner.row), decimalText(inner.column), outer.label,
                             decimalText(outer.column))
                        .arg(outer.chars)
                        .arg(what);
            // The list has just grown to one entry, so this is the first item told; later ones
            // must not move the cursor away from it.
            if (box && told.size() == 1)
                *box = layoutBoxOf(QString::fromLatin1(inner.reach->sut));
            break; // one word for each item that begins inside another
        }
    // A layout of many such items: the first ones, and how many more.
    constexpr qsizetype kMostNamed = 8;
    // With 11 such items, 8 are named and the last line says that 3 more exist.
    if (told.size() > kMostNamed) {
        // Counted before the list is shortened, as the number left out is lost afterwards.
        const qsizetype more = told.size() - kMostNamed;
        told.resize(kMostNamed);
        told << QStringLiteral("Başka %1 kalem de bir kalemin genişliği içinde başlıyor.").arg(more);
    }
    return told.join(u'\n');
}

std::span<const LayoutItem> layoutItems()
{
    return kItems;
}

// Built at the first call and shared from then on. buildBoxes must not call this or layoutBoxOf,
// because entering the initialisation of the static list again while it runs is undefined.
const std::array<LayoutBox, kLayoutBoxes> &layoutBoxes()
{
    static const std::array<LayoutBox, kLayoutBoxes> boxes = buildBoxes();
    return boxes;
}

// Looks through the boxes without regard to upper and lower case. Several callers use the result
// as an index at once, so they may pass only names that kItems holds.
int layoutBoxOf(const QString &field)
{
    const auto &boxes = layoutBoxes();
    for (int i = 0; i < kLayoutBoxes; ++i)
        if (boxes[size_t(i)].field && field.compare(fieldName(boxes[size_t(i)].field), Qt::CaseInsensitive) == 0)
            return i;
    // No box shows this field, as with the key.
    return -1;
}

// The value a new row gets in a field, with the font and the page length depending on the kind of
// printer. The key gives an empty Value, so writeDefaults has to supply the code itself.
Value defaultLayoutValue(const QString &code, const QString &field)
{
    const bool text = textPageCode(code);
    if (field.compare(kLayoutKey, Qt::CaseInsensitive) == 0)
        return Value();
    if (field.compare(u"HAdiUz", Qt::CaseInsensitive) == 0)
        return Value(35.0);
    // 60 lines on the text page, a font size of 9 on the page printer.
    if (field.compare(u"FBuy", Qt::CaseInsensitive) == 0)
        return Value(text ? 60 : 9);
    if (field.compare(u"FName", Qt::CaseInsensitive) == 0)
        return Value(text ? QStringLiteral("Standart Font") : QStringLiteral("Courier New Tur"));
    if (field.compare(u"Ack6", Qt::CaseInsensitive) == 0)
        return Value(QStringLiteral("Fatura Açıklaması"));
    const int box = layoutBoxOf(field);
    // Tests the box index first, since a field without a box gives -1 and must not reach the list.
    if (box >= 0 && layoutBoxes()[size_t(box)].kind == LayoutBoxKind::Text)
        return Value(QString(""));
    // Positions start at 0, which places nothing. So a row of defaults exists but is still Invalid
    // to checkLayoutRow until `TarSat` and `HSat` are filled in.
    return Value(0.0);
}

// Adds a row of defaults for each known layout that has none and gives the number added. Rows
// already there are left as they are, so it can be called again at no cost to a finished layout.
// Database errors go on to the caller.
int ensureLayoutRows(Database &company)
{
    Transaction tx(company);
    auto rs = company.openTable(tables::fatdiz);
    int added = 0;
    for (const PrintLayoutInfo &layout : printLayouts()) {
        const QString code = layout.code.toString();
        if (seekRow(*rs, code))
            continue;
        rs->addNew();
        writeDefaults(*rs, code);
        rs->update();
        ++added;
    }
    // One commit for all the rows, so a failure halfway does not leave a part of them committed.
    tx.commit();
    return added;
}

// Gives the texts of the boxes together with the state of the row they came from; hand both back
// to saveLayoutBoxes. Without a row the texts are absent, but the loaded state is still given, so
// a first save can be checked as well.
LoadedLayout readLayoutBoxes(Database &company, const QString &code)
{
    // The row by its code, in every field: the designer writes them all but the code.
    LoadedLayout out{std::nullopt, LoadedRows::read(company, {{Query(tables::fatdiz).where(F(kLayoutKey) == code)}})};
    // The row is read for the boxes after the loaded state was taken. In the other order, a save
    // from another workstation between the two reads would be taken as already seen and then
    // overwritten.
    auto rs = company.openTable(tables::fatdiz);
    if (!seekRow(*rs, code))
        return out;
    LayoutBoxTexts &texts = out.boxes.emplace();
    const auto &boxes = layoutBoxes();
    for (int i = 0; i < kLayoutBoxes; ++i) {
        // A null field leaves its text untouched, so the box shows empty instead of 0.
        const Value v = rs->value(fieldName(boxes[size_t(i)].field));
        if (v.isNull())
            continue;
        texts[size_t(i)] = v.isNumber() ? decimalText(v.toDouble()) : v.toString();
    }
    return out;
}

// The one way typed text becomes a number here. The page check, the measuring and the save all use
// it, so they agree on what a text means.
double layoutNumber(const QString &text)
{
    return readLenient(text);
}

QString layoutChangedMessage()
{
    return QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n"
                          "Dizayn başka bir iş istasyonunda değiştirilmiş; pencereyi yeniden açınız.");
}

// Checks the texts, then writes them all in one transaction, or writes nothing and gives a
// message. Where one box is to blame, its index comes back too. `loaded` must come from the read
// that filled these texts.
LayoutSaveResult saveLayoutBoxes(Database &company, const QString &code, const LayoutTexts &texts,
                                 const LoadedRows &loaded)
{
    LayoutSaveResult result;
    // Comes first because the checks below would treat an unknown code as a page printer layout.
    if (!printLayoutByCode(code)) {
        result.message = QStringLiteral("Dizayn Türü Belirsiz.\nKayıt Yapılamadı.");
        return result;
    }
    const auto &boxes = layoutBoxes();
    for (int i = 0; i < kLayoutBoxes; ++i) {
        if (boxes[size_t(i)].kind != LayoutBoxKind::Byte)
            continue;
        const double n = layoutNumber(texts[size_t(i)]);
        // Both ends are allowed: 0 and 255 pass, 256 and -1 are refused before the database is
        // touched.
        if (n < 0 || n > 255) {
            result.message = textPageCode(code)
                                 ? QStringLiteral("Satır Sayısı 0 ile 255 Arasında Olmalıdır.")
                                 : QStringLiteral("Font Size 0 ile 255 Arasında Olmalıdır.");
            result.box = i;
            return result;
        }
    }

    // Runs after the byte check, because on the text page `FBuy` is the page length the rows are
    // held against and has to be in range first.
    if (const LayoutSaveResult off = positionOffThePage(code, texts); !off.message.isEmpty())
        return off;

    try {
        Transaction tx(company);
        // Asked inside the transaction that also writes, so the test and the write belong
        // together. On a change the function leaves without a commit and the other workstation's
        // layout stays.
        if (!loaded.unchanged(company)) {
            result.message = layoutChangedMessage();
            return result;
        }
        auto rs = company.openTable(tables::fatdiz);
        if (!seekRow(*rs, code)) {
            // A table outside the five-row rule: the row is made before it is written.
            rs->addNew();
            writeDefaults(*rs, code);
            rs->update();
            // Puts the cursor back on the row just added, so that the edit below works on it.
            seekRow(*rs, code);
        }
        // From here both cases are alike: the row exists, and every box is written over it,
        // changed or not.
        rs->edit();
        for (int i = 0; i < kLayoutBoxes; ++i) {
            const LayoutBox &b = boxes[size_t(i)];
            const QString &t = texts[size_t(i)];
            // Texts lose the spaces at their ends; everything else, the byte field included, is
            // stored as a number, and the key is not among the boxes.
            if (b.kind == LayoutBoxKind::Text)
                rs->setValue(fieldName(b.field), Value(t.trimmed()));
            else
                rs->setValue(fieldName(b.field), Value(layoutNumber(t)));
        }
        rs->update();
        tx.commit();
    } catch (const DbError &e) {
        // A failure at any step, the commit included, ends here with the database's own message
        // and `saved` not set.
        result.message = QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n") + e.message();
        return result;
    }
    result.saved = true;
    return result;
}

// Words the notice shown after a save that went through: the layout is stored, but some items
// begin inside others. An empty result means there is nothing to tell. `box` is passed on to
// itemsInsideOthers and gets the column box of the first such item.
QString layoutSavedNotice(const QString &code, const LayoutTexts &texts, int *box)
{
    const QString inside = itemsInsideOthers(code, texts, box);
    if (inside.isEmpty())
        return {};
    return QStringLiteral("Dizayn Bilgileri Kaydedildi.\n%1\n"
                          "Yerlerini değiştirip F3 ile yeniden kaydedebilir ya da Esc ile çıkabilirsiniz.")
        .arg(inside);
}

// A layout counts as usable when the date and the invoice lines both have a row. Only zero is
// refused; whether the positions fit the page was settled when the layout was saved.
LayoutCheck checkLayoutRow(double tarSat, double hSat)
{
    return tarSat == 0 || hSat == 0 ? LayoutCheck::Invalid : LayoutCheck::Valid;
}

// Judges the stored row, not texts still in a window, so unsaved changes do not count. A missing
// row is kept apart from an invalid one because layoutRefusal words them differently.
LayoutCheck checkLayout(Database &company, const QString &code)
{
    auto rs = company.openTable(tables::fatdiz);
    if (!seekRow(*rs, code))
        return LayoutCheck::NotFound;
    return checkLayoutRow(rs->number(QStringLiteral("TarSat")), rs->number(QStringLiteral("HSat")));
}

// Picks the message by the result and by who asked: after a save the text speaks of the printer
// layout, otherwise the missing row is told as one of the invoice.
QString layoutRefusal(LayoutCheck check, PrintAsker asker)
{
    const bool save = asker == PrintAsker::AfterSave;
    switch (check) {
    case LayoutCheck::NotFound:
        return save ? QStringLiteral("Y a z ı c ı   D i z a y n   B i l g i l e r i   B u l u n a m a d ı.\n"
                                     "Y a z ı c ı   D i z a y n ı n ı   Y a p ı n ı z.")
                    : QStringLiteral("F a t u r a   Y a z ı c ı   D i z a y n   B i l g i l e r i   B u l u n a m a d ı.\n"
                                     "F a t u r a    D i z a y n ı n ı   Y a p ı n ı z.");
    case LayoutCheck::Invalid:
        return save ? QStringLiteral("Y a z ı c ı   D i z a y n   B i l g i l e r i   G e ç e r l i   D e ğ i l.\n"
                                     "Y a z ı c ı   D i z a y n ı n ı   Y a p ı n ı z.")
                    : QStringLiteral("D i z a y n    B i l g i l e r i   G e ç e r l i    D e ğ i l.\n"
                                     "Y a z ı c ı   D i z a y n ı   Y a p ı n ı z.");
    case LayoutCheck::Valid:
        // Nothing to refuse: it falls through to the empty string.
        break;
    }
    return QString();
}

} // namespace melvork
