/*
 * Sets up a two-column list of account codes and names that serves only as a picker. A box is
 * first registered under its caller number; opening the list then puts that number and the trimmed
 * text into the shared state before the window is shown.
 */
#include "accounts/caribak.h"

#include "data/tables.h"
#include "accounts/accountcard.h"
#include "core/state.h"
#include "ui/picker.h"
#include "ui/windows.h"

namespace melvork {

namespace {

ListConfig makeCaribakConfig()
{
    ListConfig s;
    s.name = QStringLiteral("caribak");
    s.caption = QStringLiteral("Müşteri Bilgileri");
    s.picture = QStringLiteral("cari");
    s.table = tables::cari;
    s.columns = {listColumn(QStringLiteral("kod"), QStringLiteral("Kodu")),
                 listColumn(QStringLiteral("adi"), QStringLiteral("Müşteri Adı"))};
    s.columnTwips = {1110, 3825};
    s.headers = false;
    s.titles = {QStringLiteral(" Kodu"), QStringLiteral(" Müşteri Adı")};
    s.gridTwipsWidth = 5355;
    s.gridTwipsHeight = 4965;
    s.maintenance = false;
    return s;
}

} // namespace

const ListConfig &caribakConfig()
{
    static const ListConfig s = makeCaribakConfig();
    return s;
}

bool registerCaribakTarget(int caller, QLineEdit *box)
{
    if (caller != caribakcaller::Cgenrap && caller != caribakcaller::Sharkay)
        return false;
    // The list name goes with the number because 6 and 21 are caller numbers of the account list
    // too.
    picker::registerTarget(caribakConfig().name, caller, box);
    return true;
}

Caribak *openCaribakPicker(QWidget *opener, int caller, const QString &typed)
{
    g().pickerMode = true;
    g().pickerCaller = quint8(caller);
    g().pickerCode = typed.trimmed();
    return opener ? showDependent<Caribak>(opener) : showWindow<Caribak>();
}

Caribak::Caribak(QWidget *parent) : ListWindow(caribakConfig(), parent)
{
}

QString Caribak::handedCode(const QString &code) const
{
    // For "12  " n drops from 4 to 2 and the result is "12"; leading blanks stay, and a code of
    // blanks alone becomes empty.
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' '))
        --n;
    return code.left(n);
}

} // namespace melvork
