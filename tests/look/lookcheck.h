#pragma once
// What a user sees of a window, measured with the fonts the window draws with: texts that do
// not fit their widget, widgets over one another or outside their window, grid columns too
// narrow for their cells or headings, numbers not right-aligned, columns without a heading,
// heading labels that do not stand over their columns, grids that scroll sideways.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

namespace melvork::test {

struct LookFault
{
    QString widget; // the widget at fault, by its name, class and text
    QString what;
};

// The texts the program put into a text box that the box's typing limit cut, since the last
// call: QLineEdit::setText of a text longer than the box takes, or setMaxLength under the text a
// box holds (the box, what the program put and what the box kept). The look test is linked so
// that every such call of the program passes through the check first (tests/CMakeLists.txt).
QList<LookFault> takeCutTexts();

// Every fault of the window `top` as it stands on screen now. The grids are scrolled sideways
// to their end and back to see whether their headings follow them. Besides what is cut or out
// of place: a text box narrower than the field it takes, a total that does not end where the
// column it adds up ends (a box marked as one of a block of totals, markTotalsBlock, stands
// apart), a figure column (amounts, dates) out of view while names are in it, coloured
// captions of one column out of line, a caption touching the box before it, an unticked check
// box lost on its caption's colour, a list showing an empty row selected or standing on one
// while it has rows of text.
QList<LookFault> lookFaults(QWidget *top);

// The widgets of `top` that draw their texts in another font family than the windows' own
// (windowFont): the family they draw in.
QList<LookFault> fontFaults(QWidget *top);

// Waits, events processed, up to `milliseconds` until `top` is in the active window and the
// control it gives the focus to has the application's focus (a window without such a control:
// until it is active). False when the focus did not come.
bool awaitFocus(QWidget *top, int milliseconds);

// The list box (a combo that takes no typing), button, check box, option button or grid of
// `top` that has the focus, when it draws just as it does without it: no mark shows where the
// focus is; or when the mark (what the focus changes in its picture) covers or touches a pixel
// of its caption (what its text or shown item adds to its picture). The focus is taken from it
// and given back to see. Measured once the window has the focus; a window that does not get it
// within two seconds is a fault.
QList<LookFault> focusFaults(QWidget *top);

// What a window looked like when it first showed: its width and where its boxes stood.
struct WindowShape
{
    int width = 0;
    std::vector<std::pair<QPointer<QWidget>, QRect>> boxes; // in the window's coordinates
};
WindowShape shapeOf(QWidget *top);
// A window that grew wider, or whose boxes moved or changed width, since `first`.
QList<LookFault> shapeFaults(QWidget *top, const WindowShape &first);

// Saves the picture of `top` as <folder>/<name>.png; false when it could not be written.
bool saveWindowPicture(QWidget *top, const QString &folder, const QString &name);

// The fault list as lines "<window>: <widget>: <what>".
QString faultText(const QString &window, const QList<LookFault> &faults);

} // namespace melvork::test
