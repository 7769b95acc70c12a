/*
 * Enters, shows, saves and cancels bordros of outgoing cheques, on top of the header, lookup and
 * grid handling of BordroWindow. Mode "2" sends cheques to clearing, mode "1" to an account. Rows
 * come from the cheque picker or the own-cheque window, which both receive this window as their
 * target. Picked cheques are already taken from the portfolio before the bordro is saved, so
 * abandoning a new bordro has to go through dropBordro. gridKey starts these actions, and lookup_,
 * filled by the base class, decides which of them are allowed.
 */
#include "cheques/cekcik.h"

#include "accounts/carikart.h"
#include "cheques/cekbak.h"
#include "cheques/cekkayit.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "ui/windows.h"

#include <QLineEdit>

namespace melvork::cheques {

namespace {

QString captionOf(const QString &mode)
{
    return mode == QLatin1String("2") ? QStringLiteral("Takasa Çek Çıkışı") : QStringLiteral("Cari Hesaba Çek Çıkışı");
}

} // namespace

// Any mode other than "2" becomes "1". The empty function tells the base class that this is an
// entry window.
Cekcik::Cekcik(const QString &mode, QWidget *parent)
    : BordroWindow({}, parent), mode_(mode == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"))
{
    setup(captionOf(mode_));
    startEntry();
}

// The base class takes a set function as the sign of a read-only window, so an empty one is
// replaced by a function that does nothing. Views use mode "1".
Cekcik::Cekcik(const QString &viewNumber, std::function<void()> onViewClosed, QWidget *parent)
    : BordroWindow(onViewClosed ? std::move(onViewClosed) : std::function<void()>([] {}), parent), mode_(QStringLiteral("1"))
{
    setup(captionOf(mode_));
    startView(viewNumber, QStringLiteral("Çek Çıkış Bordrosu İnceleme"));
}

Cekcik::~Cekcik() = default;

// Reads mode_, which is initialised after the base class, so it has to run from the constructor
// bodies.
void Cekcik::setup(const QString &caption)
{
    build({QStringLiteral("cekcik"), caption, chequeOutBordro(mode_), kColumns, accountcaller::Cekcik,
           projectcaller::ChequesOut, caption});
    flex()->setColumnWidth(ColRef, 1); // the hidden `ref`
}

bool Cekcik::projectActive() const
{
    return mode_ == QLatin1String("1") && g().projectsEnabled;
}

QString Cekcik::accountNotFoundText() const
{
    return accountNotFoundMessage();
}

bool Cekcik::acceptAccount(const QString &drm)
{
    if (accountKindFits(mode_, drm))
        return true;
    refuse(accountKindRefusal(mode_));
    return false;
}

// Rows outside the grid are ignored; otherwise the line replaces what the row held and the grid is
// redrawn.
void Cekcik::setRow(int row, const ChequeLine &line)
{
    if (row < 0 || row >= kGridRows)
        return;
    grid_[row] = line;
    flex()->display(grid_);
}

QString Cekcik::bordroDate() const
{
    return text1(Date)->text();
}

void Cekcik::dropBordro()
{
    // Only a new bordro holds picked cheques that belong to no bordro yet.
    if (!lookup_.isNew || lookup_.locked || !db_)
        return;
    std::vector<qint64> refs;
    // Lines without a `ref` name no stored cheque to return, so they are left out.
    for (const ChequeLine &line : grid_)
        if (line.filled() && !line[ColRef].trimmed().isEmpty())
            refs.push_back(numberValue(line[ColRef]));
    try {
        returnToPortfolio(*db_, mode_, refs);
    } catch (const DbError &e) {
        refuse(e.message());
    }
}

// Returns true so that gridKey can refuse and report the key as handled in one statement.
bool Cekcik::refuseInGrid(const QString &text)
{
    refuse(text);
    focusGrid();
    return true;
}

// Picking, adding and saving need a new, unlocked bordro, and the first two also an empty current
// row. F6 tests only the lock here, because cancelling is meant for a bordro already saved.
bool Cekcik::gridKey(int key)
{
    const bool filled = grid_[currentRow()].filled();
    switch (key) {
    case vbkey::F9:
        if (locked() || !lookup_.isNew)
            return refuseInGrid(chequeouttext::changeRefusal());
        if (filled)
            return refuseInGrid(chequeouttext::pickerRefusal());
        openPicker();
        return true;
    case vbkey::Insert:
        if (!lookup_.isNew)
            return refuseInGrid(chequeouttext::changeRefusal());
        if (locked())
            return refuseInGrid(chequeouttext::lockRefusal());
        if (filled)
            return refuseInGrid(chequeouttext::insertRefusal());
        if (ask(chequeouttext::ownChequeQuestion(), kYesNoCritical))
            openOwnCheque();
        else
            focusGrid();
        return true;
    case vbkey::Delete:
        deleteRow();
        return true;
    case vbkey::Escape:
        dropBordro();
        emptyForNext();
        return true;
    case vbkey::F3:
        if (!lookup_.isNew)
            return refuseInGrid(chequeouttext::changeRefusal());
        if (locked())
            return refuseInGrid(chequeouttext::lockRefusal());
        save();
        return true;
    case vbkey::F5:
        if (ask(chequeouttext::printQuestion(), kYesNoCritical))
            print();
        focusGrid();
        return true;
    case vbkey::F6:
        if (locked())
            return refuseInGrid(chequeouttext::lockRefusal());
        cancelBordro();
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    case vbkey::Return:
        return true; // a row is never edited in place
    default:
        return false;
    }
}

void Cekcik::openPicker()
{
    Cekbak *picker = openChequePicker(this, mode_, this);
    // Waits for the picker to be destroyed before taking the focus back. With this window as
    // context, the connection ends if this window goes first.
    connect(picker, &QObject::destroyed, this, [this] {
        activateWindow();
        focusGrid();
    });
}

void Cekcik::openOwnCheque()
{
    g().addingNew = true;
    showDependent<Cekborc>(this, this);
}

// The question comes first, with No as its default; after a Yes the row is still removed only from
// a new, unlocked bordro and only if it is filled. In each case the cursor returns to the same row
// and the totals are recomputed.
void Cekcik::deleteRow()
{
    const int answer = say(chequeouttext::deleteQuestion(), kYesNoCriticalNo);
    const int row = currentRow();
    if (answer == mbr::Yes && lookup_.isNew && !locked() && grid_[row].filled()) {
        const QString ref = grid_[row][ColRef].trimmed();
        try {
            if (!ref.isEmpty() && db_)
                returnToPortfolio(*db_, mode_, {numberValue(ref)});
        } catch (const DbError &e) {
            refuse(e.message());
        }
        removeRow(grid_, row);
        flex()->display(grid_);
    }
    flex()->setGridRow(row);
    focusGrid();
    altToplam();
}

// Checks the number, then the account, and only then writes. Printing takes the bordro from the
// screen, so it must come before emptyForNext.
void Cekcik::save()
{
    if (!db_ || !numberIsLookedUp())
        return;
    // The account box may have been typed over since its lookup: look it up again.
    if (!lookUpAccount())
        return;
    const PostingOutcome outcome = saveChequeOutBordro(*db_, mode_, form(), lookup_);
    if (outcome != PostingOutcome::Done) {
        // Nothing was written: what was typed stays on screen, a number to mend in its box.
        afterRefusedSave();
        return;
    }
    // Only a bordro to an account asks to print.
    if (!chequeOutBordro(mode_)->accountMovementType.isNull()
        && ask(chequeouttext::saveDoneQuestion(), kYesNoCriticalNo))
        print();
    // dropBordro is not called here: the cheques now belong to the saved bordro and must not
    // return to the portfolio.
    emptyForNext();
}

void Cekcik::cancelBordro()
{
    if (!cancelConfirmed())
        return;
    // The screen is emptied only when the cancel went through; otherwise the bordro stays visible
    // and the grid gets the focus.
    if (cancelChequeOutBordro(*db_, mode_, lookup_) == PostingOutcome::Done)
        emptyForNext();
    else
        focusGrid();
}

// ---- opening ----------------------------------------------------------------------------

void openChequeOut(const QString &mode)
{
    g().openedFrom = 0;
    showWindow<Cekcik>(mode);
}

// The global state is set before the window is created: openedFrom is 1 for a view and 0 for
// entry.
QWidget *openChequeOutView(const QString &number, std::function<void()> onClose)
{
    g().openedFrom = 1;
    g().pickerCode = number.trimmed();
    g().chequeOutMode = QStringLiteral("1");
    return showWindow<Cekcik>(number, std::move(onClose));
}

} // namespace melvork::cheques
