#pragma once
// Table declarations: every stored table is declared once in code, fields in their creation
// order with type, size and empty-text rule, then its indexes in creation order. The first
// index is the primary key (unique, refuses Null); the others accept repeats and Null.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace melvork {

// The type numbers are the ones the table-building procedures take (createfield).
enum class FieldType : int { Byte = 2, Integer = 3, Long = 4, Double = 7, Date = 8, Text = 10 };

struct FieldDecl
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;           // characters of a Text field; 0 for the other types
    bool allowEmpty = true; // Text only: the empty text "" may be stored
};

// An index the program adds for speed, beside the layout's own. Either over several fields in
// order, the first ones a list's code and order, the others read from the index itself instead
// of from each row; or (`number`) over the number one text field holds: only the rows whose
// field is digits alone (no leading zero, at most 18), in numeric order, so the highest number
// is one step however many rows the table holds (numberkeys.h).
struct OwnIndex
{
    QStringList fields;
    bool number = false;

    OwnIndex(std::initializer_list<QString> f) : fields(f) {}
    OwnIndex(QStringList f, bool isNumber) : fields(std::move(f)), number(isNumber) {}
    static OwnIndex numberOf(const QString &field) { return OwnIndex(QStringList{field}, true); }
};

struct TableDecl
{
    QString name;
    std::vector<FieldDecl> fields;
    QStringList indexes; // field names, creation order; the first is the primary key
    // The program's own indexes, never among `indexes`, which keeps the layout's exactly. A
    // new file has them from its creation, a file made without them gets them when it is
    // opened (Database::addOwnIndexes).
    std::vector<OwnIndex> ownIndexes;
    // The program's own fields, never among `fields`, which keeps the layout's exactly: written
    // after the layout's fields. A new file has them from its creation, a file made without
    // them gets them when it is opened (Database::addOwnFields); its rows read Null there.
    std::vector<FieldDecl> ownFields;

    const FieldDecl *field(const QString &name) const; // case-insensitive; nullptr if none
    int fieldIndex(const QString &name) const;          // case-insensitive; -1 if none
    int fieldIndex(QLatin1StringView name) const;       // the same without making a QString
};

// Short builders so a layout reads like its table: txt("kod", 10), txtNe("drm", 1) (no empty
// text), dbl("brc"), lng("ref"), intg("adet"), byt("kdv"), date("tar").
inline FieldDecl txt(const char *n, int size) { return {QString::fromLatin1(n), FieldType::Text, size, true}; }
inline FieldDecl txtNe(const char *n, int size) { return {QString::fromLatin1(n), FieldType::Text, size, false}; }
inline FieldDecl dbl(const char *n) { return {QString::fromLatin1(n), FieldType::Double, 0, true}; }
inline FieldDecl lng(const char *n) { return {QString::fromLatin1(n), FieldType::Long, 0, true}; }
inline FieldDecl intg(const char *n) { return {QString::fromLatin1(n), FieldType::Integer, 0, true}; }
inline FieldDecl byt(const char *n) { return {QString::fromLatin1(n), FieldType::Byte, 0, true}; }
inline FieldDecl date(const char *n) { return {QString::fromLatin1(n), FieldType::Date, 0, true}; }

// The fixed size the engine gives each type (Text: its characters).
int engineSize(const FieldDecl &f);

// Index names. The layout's indexes are "<table>.<n>.<field>", n their creation order; every
// other index named after its table is the program's own (an earlier version named its number
// indexes "<table>.own.<field>.number"), which a table's description read back leaves out.
// The program's own are named "<table>.program.<field>,<field>..." and
// "<table>.program.number(<field>)".
QString ownIndexName(const QString &table, const OwnIndex &index);
// n of a layout's index name of `table`; 0 for any other name.
int layoutIndexOrder(const QString &table, const QString &index);
bool isOwnIndexName(const QString &table, const QString &index);

} // namespace melvork
