#pragma once
// The picker-only account list `caribak` ("Müşteri Bilgileri"): codes and names of the account
// cards, opened only as a picker by its own two callers. It opens, adds and deletes no card.
#include "ui/listwindow.h"

class QLineEdit;

namespace melvork {

namespace caribakcaller {
inline constexpr int Cgenrap = 6;  // `cgenrap` Text2(0); the asker stays enabled
inline constexpr int Sharkay = 21; // `sharkay` Text1(4); the asker is disabled meanwhile
} // namespace caribakcaller

// Registers the box a caller number (6 or 21) stands for; false for any other number.
bool registerCaribakTarget(int caller, QLineEdit *box);

class Caribak;
// F9 in the asking box: PickerMode on, PickerCaller, PickerCode = the typed text trimmed;
// shows the list. `opener`, when given, is disabled until the list closes.
Caribak *openCaribakPicker(QWidget *opener, int caller, const QString &typed);

class Caribak : public ListWindow
{
    Q_OBJECT
public:
    explicit Caribak(QWidget *parent = nullptr);

protected:
    // Only the trailing blanks are removed.
    QString handedCode(const QString &code) const override;
};

const ListConfig &caribakConfig();

} // namespace melvork
