#pragma once
// The bad figures and texts every save is tried with, as a caller other than its window would
// hand them over, and the tally of a table of them: how many were tried, how many were refused
// with a word and left every table as it was (the company's dump before and after, by its
// SHA-256), printed as one line a reader can quote. With MELVORK_BAD_FIGURES_DUMPS naming a
// folder, the two dumps are written there too.
#include "common/postingrows.h"
#include "data/database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <iostream>

namespace melvork::test {

// Texts no box reads as one number, or reads past the largest amount: each is refused, never
// read as 0 or as another figure.
inline const char *const kNoOneFigure[] = {"NaN", "inf", "1e20", "99,999,999,999,999,999", "12.5.0"};
// A description one character past the 30 a movement keeps.
inline const QString kLongDescription = QStringLiteral("Otuz Bir Karakterlik Açıklama.."); // 31

class BadFigureTally
{
public:
    BadFigureTally(const char *save, Database &db) : save_(save), db_(db), before_(dumpCompany(db)) {}
    ~BadFigureTally()
    {
        const QString after = dumpCompany(db_);
        std::cout << "Bad figures through " << save_ << ": " << tried_ << " tried, " << refused_
                  << " refused with a word and every table byte-identical; company dump sha256 before "
                  << sha(before_) << " after " << sha(after) << std::endl;
        if (const QString folder = qEnvironmentVariable("MELVORK_BAD_FIGURES_DUMPS"); !folder.isEmpty()) {
            const QString base = QDir(folder).filePath(QString::fromLatin1(save_).replace(u' ', u'-'));
            for (const auto &[suffix, dump] : {std::pair{".before.txt", before_}, std::pair{".after.txt", after}}) {
                QFile f(base + QString::fromLatin1(suffix));
                if (f.open(QIODevice::WriteOnly))
                    f.write(dump.toUtf8());
            }
        }
    }
    const QString &before() const { return before_; }
    // One case tried: it counts as refused when the save refused it with a word (not empty) and
    // left the company as it was. Gives whether the dump is unchanged.
    bool count(bool refusedWithAWord)
    {
        ++tried_;
        const bool same = dumpCompany(db_) == before_;
        if (refusedWithAWord && same)
            ++refused_;
        return same;
    }

private:
    static std::string sha(const QString &dump)
    {
        return QCryptographicHash::hash(dump.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString();
    }
    const char *save_;
    Database &db_;
    QString before_;
    int tried_ = 0;
    int refused_ = 0;
};

} // namespace melvork::test
