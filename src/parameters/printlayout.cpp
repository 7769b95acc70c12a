#include "parameters/printlayout.h"

#include "data/codes.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"
#include "platform/printsurface.h"
#include "platform/textpage.h"

#include <cmath>
#include <tuple>

namespace melvork {

namespace {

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
    return QString::fromLatin1(name);
}

std::array<LayoutBox, kLayoutBoxes> buildBoxes()
{
    std::array<LayoutBox, kLayoutBoxes> boxes{};
    for (const LayoutItem &item : kItems)
        for (const LayoutBoxRef &ref : {item.sat, item.sut, item.third}) {
            if (ref.index < 0)
                continue;
            LayoutBox &b = boxes[size_t(ref.index)];
            b.field = ref.field;
            const QString name = fieldName(ref.field);
            if (name == u"FBuy") {
                b.kind = LayoutBoxKind::Byte;
            } else if (name == u"FName") {
                b.kind = LayoutBoxKind::Text;
                b.maxLength = 20; // the field's size
            } else if (name.startsWith(u"Ack") && !name.endsWith(u"Sut") && !name.endsWith(u"Sat")) {
                b.kind = LayoutBoxKind::Text;
                b.maxLength = (name == u"Ack9" || name == u"Ack10") ? 60 : 20;
                b.readOnly = name == u"Ack6";
            } else if (name == u"HSat") {
                b.maxLength = 3;
            }
        }
    return boxes;
}

bool textPageCode(const QString &code)
{
    const PrintLayoutInfo *info = printLayoutByCode(code);
    return info && info->textPage;
}

// Positions the cursor on the row of a code; false when the table has none.
bool seekRow(Recordset &rs, const QString &code)
{
    rs.setIndex(kLayoutKey);
    return seekKey(rs, code);
}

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
    const auto number = [&](const char *field) { return layoutNumber(texts[size_t(layoutBoxOf(fieldName(field)))]); };
    double rows = 0, columns = 0;
    if (textPageCode(code)) {
        rows = std::nearbyint(number("FBuy"));
        columns = TextPage::kColumns;
    } else {
        // A row's text line taken as one row high: its last row ends on the printable area.
        const QSizeF page = commonPrintableSize(PageSetup());
        rows = std::floor(page.height() / kLayoutRowTwips) - 1;
        columns = std::floor(page.width() / kLayoutColumnTwips);
    }
    for (const LayoutItem &item : kItems)
        for (const auto &[ref, limit, what] :
             {std::tuple{item.sat, rows, "satır"}, std::tuple{item.sut, columns, "sütun"}}) {
            if (ref.index < 0)
                continue;
            const double v = layoutNumber(texts[size_t(ref.index)]);
            const double placed = textPageCode(code) ? std::nearbyint(v) : v;
            if (placed >= 0 && placed <= limit)
                continue;
            QString name = QString::fromUtf8(item.label).trimmed();
            if (name.isEmpty())
                name = QStringLiteral("Miktar");
            out.message = QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n"
                                         "\"%1\" için %2 %3 sayfanın dışında kalıyor: sayfa %4 satır ve %5 sütundur.")
                              .arg(name, QString::fromUtf8(what), texts[size_t(ref.index)].trimmed())
                              .arg(std::max(0.0, rows))
                              .arg(columns);
            out.box = ref.index;
            return out;
        }
    return out;
}

} // namespace

std::span<const LayoutItem> layoutItems()
{
    return kItems;
}

const std::array<LayoutBox, kLayoutBoxes> &layoutBoxes()
{
    static const std::array<LayoutBox, kLayoutBoxes> boxes = buildBoxes();
    return boxes;
}

int layoutBoxOf(const QString &field)
{
    const auto &boxes = layoutBoxes();
    for (int i = 0; i < kLayoutBoxes; ++i)
        if (boxes[size_t(i)].field && field.compare(fieldName(boxes[size_t(i)].field), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Value defaultLayoutValue(const QString &code, const QString &field)
{
    const bool text = textPageCode(code);
    if (field.compare(kLayoutKey, Qt::CaseInsensitive) == 0)
        return Value();
    if (field.compare(u"HAdiUz", Qt::CaseInsensitive) == 0)
        return Value(35.0);
    if (field.compare(u"FBuy", Qt::CaseInsensitive) == 0)
        return Value(text ? 60 : 9);
    if (field.compare(u"FName", Qt::CaseInsensitive) == 0)
        return Value(text ? QStringLiteral("Standart Font") : QStringLiteral("Courier New Tur"));
    if (field.compare(u"Ack6", Qt::CaseInsensitive) == 0)
        return Value(QStringLiteral("Fatura Açıklaması"));
    const int box = layoutBoxOf(field);
    if (box >= 0 && layoutBoxes()[size_t(box)].kind == LayoutBoxKind::Text)
        return Value(QString(""));
    return Value(0.0);
}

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
    tx.commit();
    return added;
}

LoadedLayout readLayoutBoxes(Database &company, const QString &code)
{
    // The row by its code, in every field: the designer writes them all but the code.
    LoadedLayout out{std::nullopt, LoadedRows::read(company, {{Query(tables::fatdiz).where(F(kLayoutKey) == code)}})};
    auto rs = company.openTable(tables::fatdiz);
    if (!seekRow(*rs, code))
        return out;
    LayoutBoxTexts &texts = out.boxes.emplace();
    const auto &boxes = layoutBoxes();
    for (int i = 0; i < kLayoutBoxes; ++i) {
        const Value v = rs->value(fieldName(boxes[size_t(i)].field));
        if (v.isNull())
            continue;
        texts[size_t(i)] = v.isNumber() ? decimalText(v.toDouble()) : v.toString();
    }
    return out;
}

double layoutNumber(const QString &text)
{
    return readLenient(text);
}

QString layoutChangedMessage()
{
    return QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n"
                          "Dizayn başka bir iş istasyonunda değiştirilmiş; pencereyi yeniden açınız.");
}

LayoutSaveResult saveLayoutBoxes(Database &company, const QString &code, const LayoutTexts &texts,
                                 const LoadedRows &loaded)
{
    LayoutSaveResult result;
    if (!printLayoutByCode(code)) {
        result.message = QStringLiteral("Dizayn Türü Belirsiz.\nKayıt Yapılamadı.");
        return result;
    }
    const auto &boxes = layoutBoxes();
    for (int i = 0; i < kLayoutBoxes; ++i) {
        if (boxes[size_t(i)].kind != LayoutBoxKind::Byte)
            continue;
        const double n = layoutNumber(texts[size_t(i)]);
        if (n < 0 || n > 255) {
            result.message = textPageCode(code)
                                 ? QStringLiteral("Satır Sayısı 0 ile 255 Arasında Olmalıdır.")
                                 : QStringLiteral("Font Size 0 ile 255 Arasında Olmalıdır.");
            result.box = i;
            return result;
        }
    }

    if (const LayoutSaveResult off = positionOffThePage(code, texts); !off.message.isEmpty())
        return off;

    try {
        Transaction tx(company);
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
            seekRow(*rs, code);
        }
        rs->edit();
        for (int i = 0; i < kLayoutBoxes; ++i) {
            const LayoutBox &b = boxes[size_t(i)];
            const QString &t = texts[size_t(i)];
            if (b.kind == LayoutBoxKind::Text)
                rs->setValue(fieldName(b.field), Value(t.trimmed()));
            else
                rs->setValue(fieldName(b.field), Value(layoutNumber(t)));
        }
        rs->update();
        tx.commit();
    } catch (const DbError &e) {
        result.message = QStringLiteral("Dizayn Bilgileri Kaydedilemedi.\n") + e.message();
        return result;
    }
    result.saved = true;
    return result;
}

LayoutCheck checkLayoutRow(double tarSat, double hSat)
{
    return tarSat == 0 || hSat == 0 ? LayoutCheck::Invalid : LayoutCheck::Valid;
}

LayoutCheck checkLayout(Database &company, const QString &code)
{
    auto rs = company.openTable(tables::fatdiz);
    if (!seekRow(*rs, code))
        return LayoutCheck::NotFound;
    return checkLayoutRow(rs->number(QStringLiteral("TarSat")), rs->number(QStringLiteral("HSat")));
}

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
        break;
    }
    return QString();
}

} // namespace melvork
