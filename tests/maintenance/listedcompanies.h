/*
 * Lets a test fill the company list in one call: one kart row is written per entry and the open
 * list is handed back for lookups.
 */
#pragma once
// The company list of the test's data root (firma.db, made when missing) with these companies.
#include "company/companies.h"
#include "core/state.h"
#include "data/database.h"
#include "data/recordset.h"
#include "maintenance/othercompany.h"

#include <gtest/gtest.h>

#include <vector>

namespace melvork::test {

inline std::shared_ptr<Database> listCompanies(const std::vector<maintenance::ListedCompany> &companies)
{
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one; a failure is recorded and the opening still goes ahead.
    EXPECT_TRUE(firmadosyaolustur(g().dataRoot).isEmpty());
    auto firmaDb = openFirmaDb(g().dataRoot);
    auto rs = firmaDb->openTable(QStringLiteral("kart"));
    for (const maintenance::ListedCompany &c : companies) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), c.code);
        rs->setValue(QStringLiteral("adi"), c.name);
        rs->setValue(QStringLiteral("yil"), c.year);
        rs->setValue(QStringLiteral("kont"), "V");
        rs->update();
    }
    return firmaDb;
}

} // namespace melvork::test
