/*
 * Turns a typed figure or text into either a refusal message or an empty optional, which means it
 * is accepted. A figure is tested for blank, readability, decimals and sign, in that order, with
 * the parsing left to genel.h. No state is kept, so the checks can run in any order.
 */
#include "core/figurerules.h"

#include "core/genel.h"
#include "data/schema.h"
#include "data/tables.h"

namespace melvork {

namespace {

// The box's own refusal of a text it does not read as one figure, or reads past the largest
// amount or past its decimals.
QString unreadMessage(const QString &text, FigureBox box)
{
    switch (box) {
    case FigureBox::Money: return amountUnreadableMessage(text);
    case FigureBox::Price: return priceUnreadableMessage(text);
    case FigureBox::Quantity: break;
    }
    return quantityUnreadableMessage(text);
}

// Counts typed characters, not value: "1.500" is past the cents for Money though its third decimal
// is zero.
bool pastItsDecimals(const QString &text, FigureBox box)
{
    // A price and a quantity are kept to the thousandth alike.
    return box == FigureBox::Money ? amountPastCents(text) : pricePastThousandths(text);
}

} // namespace

std::optional<QString> figureRefusal(const QString &text, FigureBox box, FigureSign sign)
{
    // Has to come before the reading, which gives no value for a blank text and would have it
    // refused.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = readAmountBox(text);
    if (!value)
        return unreadMessage(text, box);
    // The money and price messages detect extra decimals themselves; the quantity one does not,
    // hence its own text here.
    if (pastItsDecimals(text, box))
        return box == FigureBox::Quantity ? quantityPastThousandthsMessage(text) : unreadMessage(text, box);
    // "-0.00" reads as minus zero, which equals 0, so it passes; "-5" is refused.
    if (sign == FigureSign::NotNegative && text.trimmed().startsWith(u'-') && *value != 0)
        return negativeFigureMessage(text, box);
    return std::nullopt;
}

QString quantityPastThousandthsMessage(const QString &text)
{
    return QStringLiteral("U Y A R I -> Girilen Miktarın Noktadan Sonra Üçten Fazla Basamağı Var: %1\n\n"
                          "Miktar Binde Birine Kadar Tutulur; Noktadan Sonra En Çok Üç Basamak Yazınız.\n"
                          "Örnek: 1500.25 (Kutuda 1,500.25 Olarak Görünür)")
        .arg(text.trimmed());
}

QString negativeFigureMessage(const QString &text, FigureBox box)
{
    const auto [word, object] = box == FigureBox::Money   ? std::pair{QStringLiteral("Tutar"), QStringLiteral("Tutarı")}
                                : box == FigureBox::Price ? std::pair{QStringLiteral("Fiyat"), QStringLiteral("Fiyatı")}
                                                          : std::pair{QStringLiteral("Miktar"), QStringLiteral("Miktarı")};
    // One arg call fills all three places together, so a "%3" inside the quoted text stays as
    // typed.
    return QStringLiteral("U Y A R I -> Girilen %1 Eksi Olamaz: %2\n\n"
                          "%3 Eksi İşareti Olmadan Yazınız.")
        .arg(word, text.trimmed(), object);
}

std::optional<QString> textPastFieldRefusal(const QString &text, int width, const QString &spacedName)
{
    if (text.trimmed().size() <= width)
        return std::nullopt;
    return textPastFieldMessage(spacedName, width);
}

QString textPastFieldMessage(const QString &spacedName, int width)
{
    // arg works on the literal alone, before the joining, so a "%1" in the name is left untouched.
    return spacedName + QStringLiteral("   E n   F a z l a   %1   K a r a k t e r   O l a b i l i r.").arg(width);
}

int textFieldWidth(const QString &table, const QString &field)
{
    // Both names must be declared in the layout: the lookups are followed directly, with no
    // fallback width.
    return companyTable(table)->field(field)->size;
}

QString descriptionBoxName()
{
    return QStringLiteral("A ç ı k l a m a");
}

} // namespace melvork
