#pragma once
// Tests of the personnel: personnel cards and salary movements written straight into the
// company database, on top of the window test support of the customer accounts (temporary
// company, scripted message boxes, keys to the widget with the focus).
#include "accounts/accountsfixture.h"
#include "common/suitecompany.h"
#include "data/dates.h"
#include "data/tables.h"
#include "personnel/personnelcard.h"

#include <QDate>

#include <memory>

namespace melvork::test {

struct Person
{
    QString kod;
    QString adi;
    double brc = 0;
    double alc = 0;
};

struct Movement
{
    qint64 ref;
    QString ckod;
    QDate tar;
    QString tip;
    double brc = 0;
    double alc = 0;
    QString eno = QStringLiteral("E1");
};

// The personnel rows of a company database.
struct PersonnelRows
{
    Database &db;

    void addPerson(const Person &p)
    {
        auto rs = db.openTable(tables::personel);
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), p.kod);
        rs->setValue(QStringLiteral("adi"), p.adi);
        rs->setValue(QStringLiteral("tel"), QStringLiteral("0216 000 00 00"));
        rs->setValue(QStringLiteral("brc"), p.brc);
        rs->setValue(QStringLiteral("alc"), p.alc);
        rs->setValue(QStringLiteral("bak"), p.brc - p.alc);
        rs->update();
    }
    void addMovement(const Movement &m)
    {
        auto rs = db.openTable(tables::perhar);
        rs->addNew();
        rs->setValue(QStringLiteral("ref"), m.ref);
        rs->setValue(QStringLiteral("eno"), m.eno);
        rs->setValue(QStringLiteral("tar"), dateSerial(m.tar));
        rs->setValue(QStringLiteral("ckod"), m.ckod);
        rs->setValue(QStringLiteral("tip"), m.tip);
        rs->setValue(QStringLiteral("brc"), m.brc);
        rs->setValue(QStringLiteral("alc"), m.alc);
        rs->update();
    }
    // The stored card of a code, or nullptr.
    std::shared_ptr<Recordset> person(const QString &kod)
    {
        auto rs = db.openTable(tables::personel);
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), kod);
        return rs->noMatch() ? nullptr : rs;
    }
    // The stored movement of a `ref`, or nullptr.
    std::shared_ptr<Recordset> movement(qint64 ref)
    {
        auto rs = db.openTable(tables::perhar);
        rs->setIndex(QStringLiteral("ref"));
        rs->seek(QStringLiteral("="), ref);
        return rs->noMatch() ? nullptr : rs;
    }
    qint64 count(const QString &table) { return db.openTable(table)->recordCount(); }
    void clear(const QString &table)
    {
        for (auto rs = db.openTable(table); rs->moveFirst(), !rs->eof();)
            rs->deleteRow();
    }
};

// Plain tests on the suite's company: every test starts with empty personnel files.
class PersonnelFileTest : public SuiteCompanyTest
{
protected:
    void SetUp() override
    {
        SuiteCompanyTest::SetUp();
        rows.clear(tables::perhar);
        rows.clear(tables::personel);
    }
    PersonnelRows rows{*company->db};
};

} // namespace melvork::test
