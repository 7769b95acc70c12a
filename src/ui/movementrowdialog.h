#pragma once
// The row dialog of a movement list (MovementListWindow): one array of boxes for one movement
// of the listed card, new (AddingNew) or a correction of the list's current row.
//
// What the row dialogs share lives here:
//   - the boxes wrap at both ends and pass over disabled ones; Enter and Down go to the next
//     box, Up to the previous;
//   - an optional project box: enabled only while projects are on; Enter in it runs the
//     project check (an empty code is asked about, an unknown one refused and emptied), F9
//     asks the project picker;
//   - the type list: a drop-down combo over the type box (OverlayCombo), shown while the type
//     is chosen, when the dialog lets it open (typeListOpens);
//   - F3 in any box or in the type list saves: a save that refuses keeps the dialog open with
//     what was typed; a save that writes closes it;
//   - Esc closes without saving; closing gives the list back its focus (the list refreshes
//     only after a save);
//   - a correction reads the list's current row by its `ref` (readCorrectedRow), first taking
//     what it loads (correctedRow) for the save to compare with what is stored, and a save
//     runs its posting with a database error or the posting's refusal shown (postMovement).
#include "core/loadedrows.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;

namespace melvork {

class BoxArray;
class MovementListWindow;
class Recordset;
enum class BoxKind;

struct RowBox
{
    QString label;
    int maxLength = 0; // 0: no limit
    BoxKind kind;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool price = false; // an amount box holding a price, or a quantity box, kept to the thousandth (BoxArray::setThousandths)
};

struct RowDialogConfig
{
    QString name;
    QString caption;
    QString picture;
    QList<RowBox> boxes;
    int projectBox = -1;   // -1: no project box
    int typeBox = -1;      // the box the type list lies over; -1: none
    QStringList typeEntries;
    std::optional<quint32> labelBack; // background of the labels (&HBBGGRR); none: the window's
};

class MovementRowDialog : public QWidget
{
    Q_OBJECT
public:
    MovementRowDialog(MovementListWindow *list, RowDialogConfig config, QWidget *parent = nullptr);
    ~MovementRowDialog() override;

    MovementListWindow *list() const;
    BoxArray *boxes() const { return boxes_; }
    QLineEdit *box(int i) const;
    QComboBox *typeList() const { return typeList_; }
    const RowDialogConfig &config() const { return config_; }

    // F3: save(); closes after a save that wrote.
    void saveKey();

    // The `ref` of the row being corrected; nothing for a new movement.
    std::optional<qint64> correctedRef() const { return ref_; }
    // The row being corrected as the dialog read it (core/movementrow.h); nothing loaded for a
    // new movement. The save of the correction refuses, writing nothing, when the stored row
    // is no longer this one: changed or deleted by another workstation since the dialog opened.
    const LoadedRows &correctedRow() const { return loaded_; }

protected:
    // Writes the movement; false keeps the dialog open (the dialog has shown why).
    virtual bool save() = 0;
    // A key in box `index` before the dialog's own handling (Enter, F9 ... of a box the dialog
    // gives a step of its own); true when handled.
    virtual bool boxKey(int index, int key)
    {
        Q_UNUSED(index);
        Q_UNUSED(key);
        return false;
    }
    // The project picker (F9 in the project box).
    virtual void openProjectPicker() {}
    // Whether the type list opens when the type box receives the focus (else the box keeps it).
    virtual bool typeListOpens() const { return true; }
    // Puts the focus into the first box (after the load filled the boxes).
    void focusFirst();

    // A correction: keeps the list's current `ref`, takes the row as stored (correctedRow),
    // then hands that row of the movement file `table` (sought on its `ref` index) to `fill`.
    // A read error is shown and forgets the row, so its save is refused. False only when the
    // row is not there any more.
    bool readCorrectedRow(const QString &table, const std::function<void(Database &, Recordset &)> &fill);
    void forgetCorrectedRow()
    {
        ref_.reset();
        loaded_.clear();
    }

    // Runs a posting on the list's database: `write(Database &)` gives a result with `saved`
    // and `refusal`. A database error or a refusal is shown and gives nothing.
    template <class Write>
    auto postMovement(Write write) -> std::optional<decltype(write(std::declval<Database &>()))>
    {
        using Result = decltype(write(std::declval<Database &>()));
        std::shared_ptr<Database> db = listDatabase();
        if (!db)
            return std::nullopt;
        Result r;
        try {
            r = write(*db);
        } catch (const DbError &err) {
            refuse(err.message());
            return std::nullopt;
        }
        if (!r.saved) {
            refuse(r.refusal);
            return std::nullopt;
        }
        return r;
    }

private:
    bool projectCheck();
    std::shared_ptr<Database> listDatabase() const;

    RowDialogConfig config_;
    QPointer<MovementListWindow> list_;
    BoxArray *boxes_ = nullptr;
    QComboBox *typeList_ = nullptr;
    std::optional<qint64> ref_;
    LoadedRows loaded_;
};

} // namespace melvork
