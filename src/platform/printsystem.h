#pragma once
// The print system as the program asks it: the printer a print goes to and whether it takes
// jobs, and a print handed over to it as one named job. The system's own print service (CUPS)
// answers; tests install a stand-in that answers as they tell it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace melvork {

// Why a print has nowhere to go.
enum class PrinterRefusal {
    None,             // the printer takes the job
    NoService,        // the print service cannot be reached
    NoDefaultPrinter, // the system has no default printer
    NotAccepting,     // the printer does not accept jobs
    Refused,          // the print service refused the job for another reason (its words say which)
};

// What the print system answered: the printer (its name in the print system, empty where the
// system could not tell it), why it takes nothing (None where it does), the system's own words,
// and the number of the job it took.
struct PrinterAnswer
{
    PrinterRefusal refusal = PrinterRefusal::None;
    QString printer;
    QString detail;
    int job = 0;

    bool ok() const { return refusal == PrinterRefusal::None; }
};

// An option of a job in the print system's own terms ("media" "A4", "landscape" "").
using PrintOption = QPair<QByteArray, QByteArray>;

class PrintSystem
{
public:
    virtual ~PrintSystem();
    // The printer a print goes to, the system's default, and whether it takes jobs now.
    virtual PrinterAnswer defaultPrinter() = 0;
    // Hands a file to the printer as one job named `name`: the answer carries the job's number,
    // or why the system did not take it.
    virtual PrinterAnswer queueFile(const QString &printer, const QString &path, const QString &name,
                                    const QList<PrintOption> &options) = 0;
};

// The print system the program asks: the system's own unless a stand-in was installed.
PrintSystem &printSystem();

// Installs a print system for the lifetime of the guard and puts the earlier one back.
class PrintSystemGuard
{
public:
    explicit PrintSystemGuard(PrintSystem *system);
    ~PrintSystemGuard();
    PrintSystemGuard(const PrintSystemGuard &) = delete;
    PrintSystemGuard &operator=(const PrintSystemGuard &) = delete;

private:
    PrintSystem *previous_;
};

// The message of an answer that takes no job: what went wrong, naming the printer (a print
// service out of reach: its address), that nothing was printed, and the system's own words below.
QString printerRefusalMessage(const PrinterAnswer &answer);

// The print system through the CUPS API, on the server the user's settings name.
class CupsPrintSystem : public PrintSystem
{
public:
    PrinterAnswer defaultPrinter() override;
    PrinterAnswer queueFile(const QString &printer, const QString &path, const QString &name,
                            const QList<PrintOption> &options) override;
};

// A stand-in for tests: it answers as told and keeps every job handed to it, bytes and all.
class ScriptedPrintSystem : public PrintSystem
{
public:
    struct Job
    {
        QString printer;
        QString name;
        QList<PrintOption> options;
        QByteArray bytes;
    };

    // A printer of that name that takes jobs.
    explicit ScriptedPrintSystem(const QString &printer = QStringLiteral("Ofis"));

    // What defaultPrinter answers from now on.
    void answer(const PrinterAnswer &a) { answer_ = a; }
    // What the next job handed over is answered (once); without it the job is taken when the
    // printer's answer takes jobs, refused as that answer says otherwise.
    void answerNextJob(const PrinterAnswer &a) { nextJob_ = a; }

    const QList<Job> &jobs() const { return jobs_; }

    PrinterAnswer defaultPrinter() override;
    PrinterAnswer queueFile(const QString &printer, const QString &path, const QString &name,
                            const QList<PrintOption> &options) override;

private:
    PrinterAnswer answer_;
    std::optional<PrinterAnswer> nextJob_;
    QList<Job> jobs_;
};

} // namespace melvork
