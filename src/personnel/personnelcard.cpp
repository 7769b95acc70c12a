/*
 * Carries a personnel card between its `personel` row and the box texts, matching them by position
 * through one field list that both reading and saving use.
 */
#include "personnel/personnelcard.h"

#include "core/genel.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork {

const QStringList &personnelBoxFields()
{
    // The order must follow the personnelbox indexes: 15 is `epos`, 16 `brc`; an entry moved here
    // would store a box in another field.
    static const QStringList f = {
        QStringLiteral("kod"), QStringLiteral("adi"), QStringLiteral("not1"), QStringLiteral("adr1"),
        QStringLiteral("adr2"), QStringLiteral("ilc"), QStringLiteral("il"), QStringLiteral("ikod"),
        QStringLiteral("pkod"), QStringLiteral("vda"), QStringLiteral("vno"), QStringLiteral("not2"),
        QStringLiteral("not3"), QStringLiteral("tel"), QStringLiteral("cep"), QStringLiteral("epos"),
        QStringLiteral("brc"), QStringLiteral("alc"), QStringLiteral("bak"),
    };
    return f;
}

const CardMessages &personnelMessages()
{
    static const CardMessages m = spacedCardMessages(QStringLiteral("P e r s o n e l"));
    return m;
}

std::optional<QStringList> readPersonnelCard(Database &company, qint64 row)
{
    return readCardBoxes(company, tables::personel, row, personnelBoxFields(), personnelbox::Salary);
}

CardSaveResult savePersonnelCard(Database &company, const std::optional<LoadedRow> &edited, const QStringList &boxes)
{
    const QStringList &fields = personnelBoxFields();
    const QString code = storedCardCode(boxes.value(personnelbox::Code));
    // The code is already trimmed, so blanks alone also end here, before the table is touched.
    if (code.isEmpty())
        return {};
    try {
        return writeCardRow(company, tables::personel, edited, personnelMessages().notSaved, code, [&](Recordset &rs) {
            rs.setValue(fields[personnelbox::Code], code);
            // Stops at box 15, so totals passed in `boxes` are never written; a box missing from
            // the list is stored as empty text.
            for (int i = personnelbox::Name; i <= personnelbox::LastEntry; ++i)
                rs.setValue(fields[i], boxes.value(i));
        });
    } catch (const DbError &e) {
        // A DbError becomes a message here, whereas readPersonnelCard lets it through to its
        // caller.
        CardSaveResult result;
        result.message = cardWriteRefusal(personnelMessages(), e);
        return result;
    }
}

} // namespace melvork
