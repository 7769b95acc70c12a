#pragma once
// The one message service of the program. Every message box goes through messages().show():
// a text, a style number built from the classic message-box bits, a title; the pressed button
// comes back as its classic result number. The Qt implementation shows a real box; tests
// install ScriptedMessages, which answers from a script and records every box. Whichever
// answers, once a box has closed the box or cell that keeps or takes the focus has its whole
// text selected, so that what the user types next replaces it.
#include <QList>
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace melvork {

// Style bits.
namespace mb {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
} // namespace mb

// Results: the button that was pressed.
namespace mbr {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace mbr

// The title of a box shown without a title of its own.
inline const QString kProgramName = QStringLiteral("Melvork");

// What a style number asks for: the buttons in their order, the default one and the icon.
struct BoxLayout
{
    enum class Icon { None, Critical, Question, Exclamation, Information };
    QList<int> buttons;   // results (mbr::*), left to right
    int defaultButton;    // one of buttons
    int escapeButton;     // what Esc or the close box gives
    Icon icon = Icon::None;
};
BoxLayout decodeStyle(int style);

// The caption of a button: "Tamam", "İptal", "Evet", "Hayır" ...
QString buttonText(int result);

// The text as a box shows it: the blanks inside letter-spaced words ("T a m a m l a n d ı .")
// become no-break spaces, so a wrapped line breaks only at the wider gaps between the words.
QString keepLetterSpacedWords(const QString &text);

class MessageService
{
public:
    virtual ~MessageService();

    // Shows the box and returns the pressed button (mbr::*). The text and title are cut at a
    // zero character, as the window system reads them (a never-assigned fixed title is
    // empty); "\r\n" and a lone "\r" in the text become "\n".
    int show(const QString &text, int style, const QString &title);

protected:
    virtual int present(const QString &text, int style, const QString &title) = 0;
};

// The program-wide service. Without one set, a QtMessageService.
MessageService &messages();
// Installs a service (not owned); nullptr goes back to the Qt one.
void setMessageService(MessageService *service);

// The window the user works in: the active one, unless a window was shown after it became active
// (the window manager has not made that one active yet, as when a window asks as soon as it
// shows); without an active window the one shown or active last, or given the keys back by a
// box, that is still on the screen.
QWidget *windowInUse();

// Short forms: messages().show(text, style, title); without a title the program name.
int msgbox(const QString &text, int style, const QString &title);
int msgbox(const QString &text, int style = mb::OkOnly);

class QtMessageService : public MessageService
{
public:
    // Builds the box without showing it: Turkish button captions, icon, default and escape
    // button. The parent, which the box is centred over, is windowInUse() when none is given.
    static std::unique_ptr<QMessageBox> build(const QString &text, int style, const QString &title,
                                              QWidget *parent = nullptr);
    // The result of a built box after exec(): the clicked button, else its escape button.
    static int resultOf(const QMessageBox &box);

protected:
    int present(const QString &text, int style, const QString &title) override;
};

class ScriptedMessages : public MessageService
{
public:
    struct Box
    {
        QString text;
        int style = 0;
        QString title;
        int answer = 0; // what the script answered
    };

    // Queues answers, used in order, one per box.
    void answer(int result) { queue_.append(result); }
    void answer(std::initializer_list<int> results)
    {
        for (int r : results)
            queue_.append(r);
    }
    // The answer once the queue is empty; 0 (the start value) presses the box's default button.
    void setDefaultAnswer(int result) { defaultAnswer_ = result; }

    const QList<Box> &boxes() const { return boxes_; }
    int count() const { return int(boxes_.size()); }
    const Box &last() const { return boxes_.last(); }
    int pending() const { return int(queue_.size()); }
    void clear()
    {
        boxes_.clear();
        queue_.clear();
    }

protected:
    int present(const QString &text, int style, const QString &title) override;

private:
    QList<int> queue_;
    QList<Box> boxes_;
    int defaultAnswer_ = 0;
};

// Installs a service for the lifetime of the guard and puts the earlier one back.
class MessageServiceGuard
{
public:
    explicit MessageServiceGuard(MessageService *service);
    ~MessageServiceGuard();
    MessageServiceGuard(const MessageServiceGuard &) = delete;
    MessageServiceGuard &operator=(const MessageServiceGuard &) = delete;

private:
    MessageService *previous_;
};

} // namespace melvork
