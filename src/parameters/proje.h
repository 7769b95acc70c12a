#pragma once
// The project window `proje` ("Proje Uygulamaları"): keeps the company's project codes and is
// the project picker of the whole program. An asking window registers its project box under
// its caller number when it is built (registerProjectTarget) and opens the picker with F9
// (openProjectPicker); a pick writes the trimmed code into that box and gives it the focus,
// Esc only gives it the focus back.
#include "parameters/codetablewindow.h"

class QLineEdit;

namespace melvork {

// The caller numbers of the project picker.
namespace projectcaller {
inline constexpr int DocumentHeader = 1;  // `satis`, the header's project box
inline constexpr int AccountMovement = 2; // `hargirkay`, Text1(0)
inline constexpr int CashEntry = 3;       // `kasagir`, Text1(1)
inline constexpr int ChequesIn = 4;       // `cekgir`, Text1(2)
inline constexpr int ChequesOut = 5;      // `cekcik`, Text1(2)
inline constexpr int StockMovement = 6;   // `sharkay`, Text1(0)
inline constexpr int DocumentLine = 7;    // `satis`, the line editor on the project column
} // namespace projectcaller

class Proje : public CodeTableWindow
{
    Q_OBJECT
public:
    explicit Proje(QWidget *parent = nullptr);
};

// Registers the box a caller number stands for; the registration lives as long as the box.
void registerProjectTarget(int caller, QLineEdit *box);

// F9 in a project box: PickerMode on, PickerCaller = caller, PickerCode = the typed text,
// trimmed; shows the list, with `opener` disabled until it closes. PickerMode stays on for the
// asking window to clear when it closes.
Proje *openProjectPicker(QWidget *opener, int caller, const QString &typed);

} // namespace melvork
