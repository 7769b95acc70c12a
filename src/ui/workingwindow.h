#pragma once
// The base of the working windows that are neither a card list nor a card (the report kit's
// windows included): what they all do when they open and when they close.
//   - set-up: the window's name, caption, font and background picture (setUp), and the open
//     company's database (openCompany: nullptr when it cannot be opened; the window then opens
//     all the same, after the engine's message for the windows that show it, and reads and
//     stores nothing);
//   - the close path: on the first close only, the window's own close work (closing()), then
//     the company is let go and closeWorkingWindow leaves picker mode and unlocks the menu, or,
//     for a window opened from another working window (a movement list's read-only source
//     view), runs the hand-back given to handBackOnClose instead; a window that must not close
//     yet (mayClose() false) stays open;
//   - its messages are the program's titled message (say, ask, refuse in core/titledmessage.h).
#include "core/titledmessage.h"
#include "ui/look.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace melvork {

class Database;

class WorkingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WorkingWindow(QWidget *parent = nullptr);
    ~WorkingWindow() override;

    // The company database the window opened; nullptr before openCompany, when it could not be
    // opened, and after the close.
    std::shared_ptr<Database> database() const { return db_; }
    // True once the close path has run.
    bool isClosed() const { return closed_; }

protected:
    // Names and titles the window, gives it `font` (std::nullopt: the desktop's) and the
    // background picture of `picture` (image/<picture>/image1.jpg; none when empty or missing).
    void setUp(const QString &name, const QString &caption, const QString &picture = QString(),
               const std::optional<QFont> &font = windowFont());
    // How a window tells that its company could not be opened: it opens quietly, or shows the
    // engine's message as a refusal first.
    enum class CompanyFailure { Quiet, Refused };
    // Opens the company of DataFolder (openCurrentCompany) and keeps it in db_.
    std::shared_ptr<Database> openCompany(CompanyFailure failure = CompanyFailure::Quiet);
    // The company for a run that cannot go on without it: the one the window opened, or opened
    // now into db_; throws DbError, with the engine's message, when it still cannot be opened.
    Database &requireCompany();
    // The close path runs `handBack` in place of the menu unlock.
    void handBackOnClose(std::function<void()> handBack) { handBack_ = std::move(handBack); }

    // False keeps the window open when a close is asked for (a run still using the company).
    virtual bool mayClose() const { return true; }
    // The window's own close work, run once, before the company is let go and the menu unlocked.
    virtual void closing() {}

    void closeEvent(QCloseEvent *event) override;

    std::shared_ptr<Database> db_;

private:
    std::function<void()> handBack_;
    bool closed_ = false;
};

} // namespace melvork
