/*
 * Builds the company and the documents that printing tests work on. The suite setup writes the
 * cards and layout rows once through the shared company, so whatever a test changes there stays
 * for the later tests of its suite. Documents and in-memory layout rows are built by value
 * instead, and belong to the test that asked for them. A test typically starts from an empty
 * document, fills its header boxes and lines, and adjusts a stored layout before printing.
 */
#pragma once
// One company for the printing tests of a suite: stock cards of several units and rates, one
// customer card, the five layout rows; and the documents the tests print.
#include "common/suitecompany.h"
#include "common/widedocuments.h"
#include "core/genel.h"
#include "documents/document.h"
#include "documents/printrules.h"
#include "parameters/printlayout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace melvork::test {

class PrintCompany : public SuiteCompanyTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base goes first because the lines below already use company; a derived suite that
        // adds its own cards has to call this setup first for the same reason.
        SuiteCompanyTest::SetUpTestSuite();
        auto stock = company->table(QStringLiteral("stok"));
        // Tests count on these rates: 1,000.00 of A1 at 18 bears 180.00 VAT, and 500.00 of K1 at 8
        // bears 40.00. K1 and KK differ in the case of their unit, KG and kg, and Z0 is the card
        // at rate 0.
        const struct
        {
            const char *code, *name, *unit;
            int vat;
        } cards[] = {
            {"A1", "Vida 4x40", "ADET", 18}, {"K1", "Çivi", "KG", 8},   {"M1", "Şerit", "MT", 18},
            {"M2", "Halı", "M2", 18},        {"Z0", "Kitap", "AD", 0},  {"KK", "Un", "kg", 8},
        };
        for (const auto &c : cards) {
            stock->addNew();
            stock->setValue(QStringLiteral("kod"), c.code);
            stock->setValue(QStringLiteral("adi"), c.name);
            stock->setValue(QStringLiteral("brm"), c.unit);
            stock->setValue(QStringLiteral("kdv"), c.vat);
            stock->update();
        }
        auto accounts = company->table(QStringLiteral("cari"));
        accounts->addNew();
        const std::pair<const char *, const char *> fields[] = {
            {"kod", "C001"},         {"adi", "Ayşe Çiçek"},  {"unv", "Çiçek Ticaret Ltd."},
            {"adr1", "Şişli Cad. 5"}, {"ilc", "Şişli"},       {"il", "İstanbul"},
            {"pkod", "34000"},       {"vda", "Şişli"},       {"vno", "1234567890"},
        };
        for (const auto &[field, value] : fields)
            accounts->setValue(QString::fromLatin1(field), value);
        accounts->update(); // adr2 never written
        ensureLayoutRows(*company->db);
    }

    // Writes to the stored row of the code, unlike layout(), which leaves the database alone.
    static void setLayout(const QString &code, std::initializer_list<std::pair<const char *, Value>> values)
    {
        std::vector<std::pair<QString, Value>> named;
        for (const auto &[field, value] : values)
            named.emplace_back(QString::fromLatin1(field), value);
        writeLayoutRow(*company->db, code, named);
    }

    // A layout row in memory.
    static LayoutRow layout(std::initializer_list<std::pair<const char *, Value>> values)
    {
        LayoutRow row;
        for (const auto &[field, value] : values)
            row.set(QString::fromLatin1(field), value);
        return row;
    }

    // A document of the kind with `rows` empty grid rows.
    static Document document(DocumentKind kind = DocumentKind::SalesInvoice, int rows = 10)
    {
        Document doc;
        doc.kind = kind;
        doc.RowCount = rows;
        doc.clearGrid();
        return doc;
    }

    // An invoice dated 31.12.2026 that took over ten waybills: "100000000-" ... "100000009-",
    // dated "10.12.2026-" ... "19.12.2026-".
    static Document tenWaybillsTakenOver()
    {
        Document doc = document();
        doc.Text1[docbox::Date] = QStringLiteral("31.12.2026");
        for (int i = 0; i < 10; ++i) {
            // Both strings grow in the same pass, so number and date pair by position, and each
            // entry, the last included, ends in a dash: i = 3 adds "100000003-" and "13.12.2026-".
            doc.Irsaliye += QStringLiteral("10000000%1-").arg(i);
            doc.IrsaliyeTarih += QStringLiteral("%1.12.2026-").arg(i + 10);
        }
        return doc;
    }

    // Stores the texts as given and works nothing out, so the caller must pass figures that agree;
    // row must lie within the grid.
    static void setLine(Document &doc, int row, const QString &code, const QString &name, const QString &quantity,
                        const QString &price, const QString &amount, const QString &discount = QStringLiteral("0"))
    {
        DocumentRow &r = doc.flex[size_t(row)];
        r[doccol::Code] = code;
        r[doccol::Name] = name;
        r[doccol::Quantity] = quantity;
        r[doccol::Price] = price;
        r[doccol::Amount] = amount;
        r[doccol::Disc1] = discount;
        // Net takes the amount even when a discount is passed: 100.00 with discount 10 still
        // leaves 100.00 here.
        r[doccol::Net] = amount;
    }
};

} // namespace melvork::test
