/*
 * Describes two small code tables as data and gives them one shared path for finding, loading and
 * saving a row. The definition drives everything: its field list decides what is compared and
 * written, and its first field is the code. Before an edit, codeRowShown captures the row as the
 * list displayed it; saveCodeRow later checks that capture against the database and only then
 * writes. saveCodeRow turns refusals and database errors into a message, while storedCodeRow lets
 * DbError out to its caller.
 */
#include "parameters/codetable.h"

#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork {

namespace {

const QString kCode = QStringLiteral("kod");
const QString kRetry = QStringLiteral("\n\nLütfen Yeni Bir Kod Giriniz.");

} // namespace

// The definition is built on the first call and lives until the program ends, so a window may keep
// the reference. It uses kCode and kRetry, so it must not be called while another source's static
// objects are being initialised.
const CodeTableDef &projectTable()
{
    static const CodeTableDef def{
        tables::proje,
        QStringLiteral("proje"),
        QStringLiteral("Proje Uygulamaları"),
        {
            {kCode, QStringLiteral(" Proje Kodu"), 1995, QStringLiteral("Proje Kodu"), 15,
             QStringLiteral("Proje Kodu")},
            {QStringLiteral("ack"), QStringLiteral(" Proje Açıklama"), 4005,
             QStringLiteral("Proje Açıklama "), 40, QStringLiteral("Proje Açıklaması")},
        },
        QStringLiteral("Proje Kodu Daha Önce Kullanılmış.") + kRetry,
        2,
        QStringLiteral("proje"),
    };
    return def;
}

const CodeTableDef &withholdingTable()
{
    static const CodeTableDef def{
        tables::tevkifat,
        QStringLiteral("tevkifat"),
        QStringLiteral("Tevkifat Oranları"),
        {
            {kCode, QStringLiteral(" Kodu"), 1005, QStringLiteral(" Kodu"), 15,
             QStringLiteral("Tevkifat Kodu")},
            {QStringLiteral("ack"), QStringLiteral(" Tevkifat Açıklama"), 2505,
             QStringLiteral("Tevkifat Açıklama"), 40, QStringLiteral("Tevkifat Açıklaması")},
            {QStringLiteral("pay"), QStringLiteral(" Pay"), 1020, QStringLiteral("Pay"), 40,
             QStringLiteral("Pay")},
            {QStringLiteral("payda"), QStringLiteral(" Payda"), 1005, QStringLiteral("Payda"), 40,
             QStringLiteral("Payda")},
        },
        QStringLiteral("Tevkifat Kodu Daha Önce Kullanılmış.") + kRetry,
        2,
        QString(),
    };
    return def;
}

std::optional<qint64> storedCodeRow(Database &company, const CodeTableDef &def, const QString &code)
{
    auto rs = findByKey(company, def.table, kCode, code);
    if (!rs)
        return std::nullopt;
    return rs->bookmark();
}

LoadedRow codeRowShown(const CodeTableDef &def, qint64 row, const std::vector<Value> &shown)
{
    // The part is narrowed to the code that was shown. With no values shown it asks for a null
    // code instead of reading the front of an empty vector.
    LoadedPart part{Query(def.table).where(F(kCode) == (shown.empty() ? Value() : shown.front()))};
    for (const CodeTableField &f : def.fields)
        part.fields << f.field;
    // The values carry no field names here, so `shown` must follow the order of def.fields.
    return LoadedRow{row, LoadedRows::shown(part, {shown})};
}

QString codeRowGoneMessage()
{
    return QStringLiteral("Düzeltilen Kayıt Artık Yok.\nKayıt Yapılamadı.");
}

QString codeRowChangedMessage()
{
    return QStringLiteral("Düzeltilen Kayıt Başka Bir İş İstasyonunda Değiştirilmiş.\nKayıt Yapılamadı.");
}

CodeSaveResult saveCodeRow(Database &company, const CodeTableDef &def, const std::optional<LoadedRow> &edited,
                           const QStringList &texts)
{
    CodeSaveResult result;
    const bool adding = !edited;
    const TableDecl &decl = company.table(def.table).decl;

    if (adding) {
        // Only a new row needs this test, because an edit never writes the code. A list without
        // texts counts as an empty code.
        if (texts.value(0).trimmed().isEmpty()) {
            result.message = def.fields[0].name + QStringLiteral(" Boş Geçilemez.");
            result.box = 0;
            return result;
        }
    }
    // An edit starts at the second field, since its code is not written. With a field size of 15,
    // a text of 16 characters is refused and the box number equals the field's index.
    for (int i = adding ? 0 : 1; i < def.fields.size(); ++i) {
        const FieldDecl *field = decl.field(def.fields[i].field);
        if (field && texts.value(i).size() > field->size) {
            result.message = QStringLiteral("%1 En Fazla %2 Karakter Olabilir.")
                                 .arg(def.fields[i].name)
                                 .arg(field->size);
            result.box = i;
            return result;
        }
    }

    try {
        // The duplicate test, the comparison and the write share one transaction. Each refusal
        // below returns before any value is set and without a commit.
        Transaction tx(company);
        if (adding && storedCodeRow(company, def, texts.value(0))) {
            result.message = def.duplicateMessage;
            result.box = 0;
            return result;
        }
        auto rs = company.openTable(def.table);
        if (adding) {
            rs->addNew();
            for (int i = 0; i < def.fields.size(); ++i)
                rs->setValue(def.fields[i].field, Value(texts.value(i)));
        } else {
            // This inner catch tells a row that is gone from other database errors, which get the
            // general message below.
            try {
                rs->setBookmark(edited->row);
            } catch (const DbError &) {
                result.message = codeRowGoneMessage();
                return result;
            }
            if (!edited->loaded.unchanged(company)) {
                result.message = codeRowChangedMessage();
                return result;
            }
            rs->edit();
            for (int i = 1; i < def.fields.size(); ++i)
                rs->setValue(def.fields[i].field, Value(texts.value(i)));
        }
        rs->update();
        // The id is set before the commit, so it counts only when `saved` is true.
        result.row = rs->lastModified();
        tx.commit();
    } catch (const DbError &e) {
        result.message = QStringLiteral("Kayıt Yapılamadı.\n") + e.message();
        return result;
    }
    result.saved = true;
    return result;
}

} // namespace melvork
