#pragma once
// What a save asks of every figure and text it writes, whoever called it: a figure is one its
// box would take, a text fits its field. The boxes refuse the same texts as they are left
// (readAmountBox, amountPastCents, pricePastThousandths), so a figure that came past a box (a
// click away from it, a caller other than the window) is refused at the save with the box's
// own word, never cut, rounded or read as 0.
#include <QString>

#include <optional>

namespace melvork {

// The box a figure is typed into, and so what it keeps: money to the cent, a price or a
// quantity to the thousandth.
enum class FigureBox { Money, Price, Quantity };

// Whether the box takes a "-" in front. The kit's number boxes take none (their keys and masks
// leave it out), so a negative figure reaching a save came past its box.
enum class FigureSign { NotNegative, MayBeNegative };

// The refusal of a figure's text that its box would not take, in the box's own word: a text
// that reads as no one number ("NaN", "inf", "1e20", a second point "12.5.0", letters), one
// past the largest amount (kLargestAmount), one with a decimal past what the box keeps (money a
// third, a price or a quantity a fourth), a "-" where the box takes none. Nothing for an empty
// text (whether it may be empty is the save's own rule) and for a figure the box takes.
std::optional<QString> figureRefusal(const QString &text, FigureBox box, FigureSign sign = FigureSign::NotNegative);

// The refusal of a quantity with more than three decimals ("1.2345"): kept to the thousandth.
QString quantityPastThousandthsMessage(const QString &text);
// The refusal of a figure with a "-" in front where its box takes none, in the box's word.
QString negativeFigureMessage(const QString &text, FigureBox box);

// The refusal of a text longer than its field, naming the box letter-spaced ("A ç ı k l a m a")
// and the field's width: "<name>   E n   F a z l a   <n>   K a r a k t e r   O l a b i l i r."
// Nothing when the text, blanks around it aside, fits (UTF-16 units, as a box's length limit
// counts them). A save refuses such a text rather than cut it.
std::optional<QString> textPastFieldRefusal(const QString &text, int width, const QString &spacedName);
// That refusal's text, for a save that measures the field itself.
QString textPastFieldMessage(const QString &spacedName, int width);
// The width of a text field of a company table, as the layout declares it.
int textFieldWidth(const QString &table, const QString &field);
// The letter-spaced name of a description box: "A ç ı k l a m a".
QString descriptionBoxName();

} // namespace melvork
