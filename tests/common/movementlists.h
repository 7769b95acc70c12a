#pragma once
// What the window tests of the account and the stock movement lists share: the row dialog a
// list opened, made active, and the projects switch of the movement lists' parameters.
#include "common/keyboard.h"
#include "data/database.h"
#include "data/recordset.h"
#include "parameters/companyparams.h"
#include "ui/windows.h"

#include <QString>

#include <gtest/gtest.h>

namespace melvork::test {

// The open row dialog `D`, made active.
template <class D>
D *activeDialog()
{
    D *d = openWindow<D>();
    EXPECT_TRUE(d);
    if (d)
        WindowFocus::activate(d);
    return d;
}

// The movement lists' projects switch: "E" shows the project box, "H" hides it.
inline void setMovementProjects(Database &db, const QString &sw)
{
    ensureParameterRow(db, ParameterWriter::MovementLists);
    auto rs = db.openTable(QStringLiteral("fatpar"));
    rs->moveFirst();
    rs->edit();
    rs->setValue("ProjeVar", sw);
    rs->update();
}

} // namespace melvork::test
