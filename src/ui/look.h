#pragma once
// The look the windows share: the dialog font of their labels and boxes, the program's icon,
// the grids' background, and the pictures that come from the program's image folder
// (<root>/image/<window>/image1.jpg). A missing or unreadable picture is ignored: the window
// shows without it.
#include "platform/windowfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QString>

#include <functional>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace melvork {

struct FieldDecl;

// The widest a window grows to show its grids whole: a screen of 1280 x 1024, less the window
// manager's borders beside the window; beyond it a grid scrolls sideways.
inline constexpr int kWidestWindow = 1280 - 8;

// The program's own window icon (compiled in).
QIcon programIcon();

// The control with the focus always shows it: boxes by their focus colours (BoxArray), and a
// list box that takes no typing, a button, a check box, an option button or a grid (empty or
// not) by a frame in the
// focus colour (&HFF) with a white line inside it, kFocusMarkWidth pixels wide, whether a key
// moved the focus there or the program gave it. Installs the program's style for it once (the
// desktop's own style, marking them); every working window gets it when it is shown
// (windows.h), and the program before its first window.
// The mark runs along the control's edge: a check box or option button keeps kFocusMarkRoom
// free inside its edge (the mark, its white line and a pixel clear) and draws its box and
// caption within, a grid's frame is as wide as the mark; so no caption's letter meets it.
inline constexpr int kFocusMarkWidth = 2;
inline constexpr int kFocusMarkRoom = kFocusMarkWidth + 2;
void installFocusMarks();

// A section heading of a card window: bold white text on dark red across its column.
QLabel *sectionHeading(const QString &text, QWidget *parent);

// The background of a grid (`bbggrr`, e.g. the grey &HC0C0C0 of the card lists). Its rows stay
// readable while the grid is disabled (a list whose card is open): the style's disabled text
// colour may be as light as that background.
void setGridBackground(QAbstractItemView *grid, quint32 bbggrr);

// A display box: read-only, never taking the focus, its text aligned as given.
QLineEdit *readOnlyBox(QWidget *parent, Qt::Alignment align = Qt::AlignLeft);

// Marks a widget laid over others on purpose (a cell editor over its cell, a list dropped over
// its box): it stands there only while in use.
inline constexpr const char *kOverlayProperty = "melvorkOverlay";
void markOverlay(QWidget *w);
// Marks a total of a block of totals drawn apart from the grid's columns (a document's
// footer), not a total standing under the column it adds up.
inline constexpr const char *kTotalsBlockProperty = "melvorkTotalsBlock";
void markTotalsBlock(QWidget *w);

// The text boxes of `window` widen to show their whole field (fitBoxToField, before the window
// first shows, so that it keeps its width once shown) and the whole of a text the program puts
// into them (a name looked up, an amount, a loaded record): the box grows, and its window with
// it within the screen, never shrinking again. What the user types into the box with the focus
// scrolls as usual. Every working window gets this when it is shown (windows.h).
void fitBoxesToText(QWidget *window);
// Whether a layout of its parent (at any depth) places the widget.
bool isLaidOut(const QWidget *w);

// Widens one box now to show its whole text.
void fitBoxToText(QLineEdit *box);
// The widest field a box is sized for (its typing limit); a longer text (a long description)
// scrolls in its box.
inline constexpr int kWidestField = 40;
// A box is as wide as the widest text it takes, measured with its font's widest characters: a
// field of N characters as N of the font's widest letter (widestLetter, of the Turkish and
// Latin letters, capital or small: "W" in the windows' fonts), a box of digits as N of its
// widest digit (widestDigit), an amount as kWidestAmount with every digit the widest
// (widestForm).
QChar widestDigit(const QFont &font);
QChar widestLetter(const QFont &font);
// `text` with every digit the font's widest.
QString widestForm(const QFont &font, const QString &text);
// The widest text of a field of `chars` characters: as many of the widest letter, or of the
// widest digit.
QString widestField(const QFont &font, int chars, bool digits);
// The room `text` takes inside a box, beside which the box keeps its margins: its width, the
// caret, and the font's largest overhangs on either side (the box shows a text from its first
// to its last character whatever its caret only with this room; with less it scrolls the text
// to its caret, the first character going out of view when the caret is at the end).
int boxRoomFor(const QLineEdit *box, const QString &text);
// The width a box needs to show `chars` characters of its field: the font's widest letter, or
// its widest digit in a box that takes digits alone.
int boxWidthForField(const QLineEdit *box, int chars, bool digits);
// The width a box needs to show `widest` (kWidestAmount, a date's digits) with every digit the
// font's widest.
int boxWidthForWidest(const QLineEdit *box, const QString &widest);
// Widens one box now to show its whole field: its typing limit, up to kWidestField.
void fitBoxToField(QLineEdit *box, bool digits = false);
// A box whose field is longer than kWidestField (a description of 50 characters) is as wide
// as the widest field when its window first shows (fitBoxesToText), whether it holds a text
// or not; a longer text scrolls in it.
void sizeForLongField(QLineEdit *box);
// A box as wide as its field and no wider, whatever room its layout has (a report's code and
// date criteria; a long field marked sizeForLongField as the widest field): fitBoxesToText
// sets it when its window shows.
void keepAtField(QLineEdit *box);
// The width `box` needs to show its whole text (as it shows it, a password as dots).
int boxWidthForText(const QLineEdit *box);
// The width `box` needs to show `text` whole in its font, from its first to its last
// character whatever its caret.
int boxWidthFor(const QLineEdit *box, const QString &text);
// Puts a text of the program into a box whole, also one longer than the box takes from typing
// (a stored value wider than its box's limit, a loaded path, a proposed number past the digits
// the box takes): the limit grows to the text, and is the box's own again for a shorter text.
// A box's typing limit never cuts what the program shows in it: a box that takes typing gets
// the program's texts this way wherever they may be longer than its limit; a box that takes no
// typing gets no limit under what it shows.
void showStoredText(QLineEdit *box, const QString &text);
// A text the program puts into `box` while it has no focus shows from its start (its caret at
// 0), as a box that is left does (BoxArray): a long text scrolled in its box shows its
// beginning, never its tail. Typing leaves the box modified and its caret where it is.
void showFromStart(QLineEdit *box);
// The box's own typing limit (the field it is sized for), whatever showStoredText grew it to.
int typingLimit(const QLineEdit *box);
// Room for `chars` more characters than the box holds, past its typing limit if need be (a
// point typed into a full whole-number box, to be refused rather than cut off); the limit is
// the box's own again by restoreTypingLimit once its text fits.
void roomPastTypingLimit(QLineEdit *box, int chars);
void restoreTypingLimit(QLineEdit *box);
// A box that draws grouping commas as its number is typed (BoxArray's amount and quantity
// boxes): its typing limit is that of `fieldChars` digits with their commas, so that it counts
// the digits its field keeps, not the separators it draws ("9,999,999,999" for 10).
void groupedTypingLimit(QLineEdit *box, int fieldChars);

// A display box (no typing limit) as wide as the widest text the program shows in it (an
// amount "-999,999,999,999.99", "Risk: ... TL"): fitBoxesToText sizes it when its window first
// shows, so that the window keeps its width when the text comes.
void showsText(QLineEdit *box, const QString &widest);
// The widest text a box was sized for by showsText (empty when none).
QString widestTextOf(const QLineEdit *box);
// The widest amount a box shows: the largest amount (kLargestAmount of genel) with its sign
// and grouping, and a display box as wide as it (its digits the font's widest, widestForm).
inline const QString kWidestAmount = QStringLiteral("-999,999,999,999.99");
inline void showsAmount(QLineEdit *box)
{
    showsText(box, kWidestAmount);
}
// The widest balance or total a box shows: as large as a card holds (kLargestCardTotal of
// decimalform, 70,368,744,177,663.99) with its sign and grouping, past the largest amount one
// movement takes.
inline const QString kWidestTotal = QStringLiteral("-70,368,744,177,663.99");
// The widest quantity total: as large as a stock card holds (kLargestStockTotal of decimalform,
// 8,796,093,022,207.999) with its sign and grouping.
inline const QString kWidestQuantityTotal = QStringLiteral("-8,796,093,022,207.999");
// The widest date a box takes or shows, every digit the font's widest (widestForm).
inline const QString kWidestDate = QStringLiteral("00.00.0000");
// A box that takes or shows a date is as wide as the widest date and no wider, whatever its
// typing limit or the room its layout has: a BoxArray marks its date boxes so as it takes them,
// a display of a date is marked by showsDate (showsField marks one of a date field).
void showsDate(QLineEdit *box);
bool isDateBox(const QLineEdit *box);
// The same for a display box of digits (an amount, a count): as wide as `digits` digits of its
// font, as fitBoxToField does for a box of a digit kind.
void showsDigits(QLineEdit *box, int digits);
// A display box sized for the stored field it shows: a text field's size as its limit, the
// digits of a date or a number (showsDigits).
void showsField(QLineEdit *box, const FieldDecl &field);

// A box whose width its owner gives (a total under a grid's column): fitBoxesToText leaves it.
void sizedByOwner(QLineEdit *box);
// A box or grid that the program disables keeps its text readable: dark grey
// (focuscolor::InactiveText), never the pale grey of the style's disabled text.
void keepReadable(QWidget *w);
// The same for every text box and grid of `window`: a box or a grid the program disables (a
// display, a loaded record, the rows of a list whose card is open) stays readable. Every working
// window gets this when it is shown (windows.h).
void keepBoxesReadable(QWidget *window);

// When `window` shows, it widens to show its title whole (within the screen). Every working
// window gets this when it is shown (windows.h).
void fitWindowToTitle(QWidget *window);

// Gives a box the idle box background (&HC0E0FF), for boxes that no BoxArray paints.
void setIdleBackground(QWidget *box);


// A caption on a colour of its own (`bbggrr`), in `text` colour. A check box (or option
// button) so captioned keeps a white box with a black tick, as on the classic desktop, so that
// it shows unticked on any colour.
void setCaptionBackground(QWidget *caption, quint32 bbggrr, quint32 text = 0x000000);

// The small picture beside a code box, named `name` (Image1 ...): a click asks the box's
// picker, as F9 in the box does. It takes no focus.
QToolButton *pickerImage(QWidget *parent, const QString &name, std::function<void()> pick);

// Shows the picture of `window` as the background of `w`, drawn once from its top-left
// corner beneath every child (the part it does not cover keeps the background colour).
// Loading again replaces the earlier picture. Returns false, changing nothing, when the
// picture cannot be loaded.
bool loadBackgroundPicture(QWidget *w, const QString &window);
// Whether `w` is the picture loadBackgroundPicture put beneath its window's children.
bool isBackgroundPicture(const QWidget *w);

// Shows the picture of `window` in an image box, which takes the picture's size. Returns
// false, changing nothing, when the picture cannot be loaded.
bool loadPicture(QLabel *box, const QString &window);

} // namespace melvork
