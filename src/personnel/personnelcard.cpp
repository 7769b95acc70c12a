#include "personnel/personnelcard.h"

#include "core/genel.h"
#include "data/database.h"
#include "data/recordset.h"

namespace melvork {

const QStringList &personnelBoxFields()
{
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
    static const CardMessages m{
        .codeUsed = QStringLiteral("G i r i l e n   P e r s o n e l   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
                                   "Y e n i   B i r   P e r s o n e l   K o d u   G i r i n."),
        .codeEmpty = QStringLiteral("P e r s o n e l   K o d u   B o ş   G e ç i l e m e z."),
        .notSaved = QStringLiteral("K a r t   K a y d e d i l e m e d i."),
        .deleteQuestion = QStringLiteral("P e r s o n e l   K a r t ı   S i l i n e c  e k.\n"
                                         "O n a y l ı y o r   m u s u n u z?"),
        .deleteRefusal = QStringLiteral("P e r s o n e l   K a r t ı    İ p t a l   E d i l e m e z.\n"
                                        "K a r t   İ ş l e m   G ö r m ü ş."),
    };
    return m;
}

std::optional<QStringList> readPersonnelCard(Database &company, qint64 row)
{
    return readCardBoxes(company, kPersonnelTable, row, personnelBoxFields(), personnelbox::Salary);
}

CardSaveResult savePersonnelCard(Database &company, std::optional<qint64> editRow, const QStringList &boxes)
{
    CardSaveResult result;
    const QStringList &fields = personnelBoxFields();
    const QString code = storedCardCode(boxes.value(personnelbox::Code));
    if (code.isEmpty())
        return result;
    try {
        auto rs = beginCardWrite(company, kPersonnelTable, editRow, personnelMessages().notSaved, result);
        if (!rs)
            return result;
        rs->setValue(fields[personnelbox::Code], code);
        for (int i = personnelbox::Name; i <= personnelbox::LastEntry; ++i)
            rs->setValue(fields[i], boxes.value(i));
        finishCardWrite(*rs, !editRow, code, result);
    } catch (const DbError &e) {
        result.message = e.code() == DbError::Code::Duplicate ? personnelMessages().codeUsed
                                                              : personnelMessages().notSaved + QStringLiteral("\n\n") + e.message();
    }
    return result;
}

} // namespace melvork
