#pragma once
// The error every database operation throws. Its text is Turkish and names the field and the
// reason, so a window can show it to the user as it stands.
#include <QString>
#include <stdexcept>

namespace melvork {

class DbError : public std::runtime_error
{
public:
    enum class Code {
        Open,         // the file is missing, is no database or cannot be opened
        Exists,       // a database to be created is already there
        Sql,          // the engine refused a statement (disk full, damaged ...)
        Busy,         // another program held the write lock past the busy timeout
        NoTable,      // no table of that name
        NoField,      // no field of that name
        NoIndex,      // no index of that name, or no index set where one is needed
        TooLong,      // a text longer than its field
        EmptyText,    // "" in a field that refuses the empty text
        OutOfRange,   // a number outside its field's range
        TypeMismatch, // a value that cannot be stored in its field's type
        NullKey,      // no value in the field of the primary index
        Duplicate,    // a second row with the same primary key
        NoCurrentRow, // an operation that needs a current row found none
        State,        // an operation out of order (Update without AddNew/Edit ...)
        Refused,      // a rule of the program refused what a statement would store (a card total
                      // past its largest); the message is the program's own refusal
    };

    DbError(Code code, const QString &message, const QString &field = QString())
        : std::runtime_error(message.toStdString()), code_(code), message_(message), field_(field) {}

    Code code() const { return code_; }
    QString message() const { return message_; }
    QString field() const { return field_; }

private:
    Code code_;
    QString message_;
    QString field_;
};

} // namespace melvork
