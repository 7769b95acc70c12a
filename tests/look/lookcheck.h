#pragma once
// What a user sees of a window, measured with the fonts the window draws with: texts that do
// not fit their widget, widgets over one another or outside their window, grid columns too
// narrow for their cells or headings, numbers not right-aligned, columns without a heading,
// heading labels that do not stand over their columns, grids that scroll sideways.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

namespace melvork::test {

// The screen the windows are drawn for: each, as drawn and framed, stands within it, whatever
// screen the check runs on.
inline constexpr QSize kDrawnForScreen(1280, 1024);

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

// What a window looked like when it first showed: its width and where its boxes stood.
struct WindowShape
{
    int width = 0;
    std::vector<std::pair<QPointer<QWidget>, QRect>> boxes; // where its widgets stand in it (contentOf: scrolling moves none)
};
WindowShape shapeOf(QWidget *top);
// A window that grew wider, or whose boxes moved or changed width, since `first`.
QList<LookFault> shapeFaults(QWidget *top, const WindowShape &first);

// How long a window may take to be shown, active and painted, in milliseconds: a window
// manager gives a new window the focus some time after it maps, later still on a loaded machine.
inline constexpr int kShowingBound = 20000;

// Waits, events processed, up to `milliseconds` until `top` is ready to be seen: shown on an
// exposed window, in the active window, the control it gives the focus to holding the
// application's focus (a window without such a control: active), and painted since. False when
// it did not get there.
bool awaitShown(QWidget *top, int milliseconds = kShowingBound);

// The picture of a window and what it shows of the focus.
struct WindowPicture
{
    QImage image; // the window with its frame, as saved
    // The list box (a combo that takes no typing), button, check box, option button or grid with
    // the focus when it draws in the picture just as it does without the focus (no mark shows
    // where the focus is), or when its mark (what the focus changes in its picture) covers or
    // touches a pixel of its caption (what its text or shown item adds to its picture); a window
    // not ready within kShowingBound.
    QList<LookFault> faults;
    bool checked = false; // the mark of the control with the focus was looked for
    QString focus;        // "checked: <control>", or "not checked: <why>"
};

// Waits for `top` to be ready to be seen (awaitShown), then, letting no event in, takes its
// picture and measures the focus on it: the focus is taken from the control and given back to
// see the mark, so the picture and the verdict are of one moment and one drawing.
WindowPicture pictureOf(QWidget *top);

// Every picture of the look test: pictureOf, saved as <folder>/<name>.png, and a line
// "<name>: focus checked: <control>" or "<name>: focus not checked: <why>" printed; a picture
// that could not be written is a fault too.
WindowPicture takePicture(QWidget *top, const QString &folder, const QString &name);

// The fault list as lines "<window>: <widget>: <what>".
QString faultText(const QString &window, const QList<LookFault> &faults);

} // namespace melvork::test
