#include "platform/textpage.h"

#include "platform/busywait.h"
#include "platform/printsystem.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <unicode/ucnv.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace melvork {

namespace {

const QString kBlankLine(TextPage::kColumns, QLatin1Char(' '));

// A line of the page: a text cut (printCut) to the page's width and padded with blanks.
QString fullLine(const QString &text)
{
    const QString kept = printCut(text, TextPage::kColumns);
    return kept + QString(TextPage::kColumns - kept.size(), QLatin1Char(' '));
}

struct ConverterCloser
{
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openCodePage1254()
{
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-1254", &err));
    if (U_FAILURE(err) || !c)
        qFatal("ICU has no converter for code page 1254");
    err = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &err);
    return c;
}

} // namespace

TextPage::TextPage() : TextPage(kLines) {}

TextPage::TextPage(int lines)
{
    for (int i = 0; i < std::clamp(lines, 1, kMostLines); ++i)
        lines_.append(kBlankLine);
}

QString TextPage::line(int n) const
{
    return n >= 1 && n <= lineCount() ? lines_.at(n - 1) : QString();
}

void TextPage::setLine(int n, const QString &text)
{
    if (n >= 1 && n <= lineCount())
        lines_[n - 1] = fullLine(text);
}

void TextPage::clear(int count)
{
    for (int i = 0; i < qMin(count, lineCount()); ++i)
        lines_[i] = kBlankLine;
}

void TextPage::place(int line, int column, const QString &text, int count)
{
    if (line < 1 || line > lineCount() || column < 1 || column > kColumns)
        return;
    const QString kept = printCut(text, qMin(count, kColumns + 1 - column));
    if (kept.isEmpty())
        return;
    lines_[line - 1].replace(column - 1, kept.size(), kept);
}

RowMeasure TextPage::rows()
{
    return RowMeasure{[](const QString &t) { return double(t.size()); }, 1, 1, kColumns + 1};
}

void TextPage::place(const RowTexts &rows)
{
    place(rows.composed());
}

void TextPage::place(const std::vector<PlacedText> &texts)
{
    for (const PlacedText &t : texts)
        place(int(t.y), int(t.x), t.text);
}

QByteArray TextPage::toPrn(int pageLength, bool condensed) const
{
    const int n = qMin(pageLength, lineCount());
    QString out;
    for (int i = 1; i <= n; ++i) {
        QString l = lines_.at(i - 1);
        if (condensed && i == 1)
            l = (QChar(kCondensedOn) + l).left(kColumns);
        out += l;
        if (condensed && i == pageLength)
            out += QChar(kCondensedOff);
        out += QStringLiteral("\r\n");
    }
    return toCodePage1254(out);
}

QByteArray toCodePage1254(const QString &text)
{
    if (text.isEmpty())
        return {};
    static Converter conv = openCodePage1254();
    ucnv_reset(conv.get());
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    UErrorCode err = U_ZERO_ERROR;
    const int32_t need = ucnv_fromUChars(conv.get(), nullptr, 0, src, int32_t(text.size()), &err);
    QByteArray out(need, '\0');
    err = U_ZERO_ERROR;
    ucnv_fromUChars(conv.get(), out.data(), need, src, int32_t(text.size()), &err);
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return out;
}

QString fromCodePage1254(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    static Converter conv = openCodePage1254();
    ucnv_reset(conv.get());
    QString out(bytes.size(), QChar());
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar *>(out.data()),
                                    int32_t(out.size()), bytes.constData(), int32_t(bytes.size()),
                                    &err);
    out.truncate(n);
    return out;
}

PrintResult writeTextPageFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return PrintResult::failure(
            QStringLiteral("Yazdırma dosyası yazılamadı: %1\n%2").arg(path, file.errorString()));
    return PrintResult::success();
}

TextPrintCommand textPrintCommand(const QString &paramFolder, const QString &pagePath, const QString &printer)
{
    const QString page = QFileInfo(pagePath).absoluteFilePath();
    const QString xprn = QDir(paramFolder).filePath(QStringLiteral("xprn"));
    if (QFileInfo(xprn).isFile())
        return {QFileInfo(xprn).absoluteFilePath(), {page}, true};
    QStringList arguments;
    if (!printer.isEmpty())
        arguments << QStringLiteral("-d") << printer;
    arguments << QStringLiteral("-t") << PrintJobName::current() << QStringLiteral("-o") << QStringLiteral("raw")
              << page;
    return {QStringLiteral("lp"), arguments, false};
}

namespace {

// lp's own words: what it wrote, each line without the name it puts before its words: the
// program as it was run (its path, "/usr/bin/lp: ") or its plain name ("lp: "), which the
// message puts once.
QString lpWords(const QString &lpText, const QString &program)
{
    QStringList names = {QStandardPaths::findExecutable(program), program};
    names.removeAll(QString());
    QStringList lines = lpText.split(u'\n');
    for (QString &line : lines)
        for (const QString &name : names)
            if (line.startsWith(name + u':')) {
                line = line.mid(name.size() + 1).trimmed();
                break;
            }
    return lines.join(u'\n').trimmed();
}

// At most this many of a command's last lines reach its message, each cut to this many
// characters: a command that writes pages of words as it fails still gives a box that fits the
// screen, its last words, the ones nearest the failure, in it.
constexpr int kShownWordLines = 20;
constexpr int kShownWordWidth = 160;

// A command's words as its message shows them: its last lines, `lead` before the first one
// shown, and above them a line saying how many earlier lines were left out.
QString shownWords(const QString &words, const QString &lead)
{
    QStringList lines = words.split(u'\n');
    const qsizetype leftOut = std::max<qsizetype>(0, lines.size() - kShownWordLines);
    lines = lines.mid(leftOut);
    for (QString &line : lines)
        if (line.size() > kShownWordWidth)
            line = line.left(kShownWordWidth - 3) + QStringLiteral("...");
    const QString above =
        leftOut > 0 ? QStringLiteral("(Önceki %1 satır gösterilmedi.)\n").arg(leftOut) : QString();
    return above + lead + lines.join(u'\n');
}

// lp's failure in Turkish: the cause the print system tells now, else that the page was not
// taken; lp's own words below it.
PrintResult lpFailure(const QString &printer, const QString &program, const QString &lpText)
{
    const PrinterAnswer now = printSystem().defaultPrinter();
    QString text = !now.ok() ? printerRefusalMessage(now)
                             : QStringLiteral("%1 yazıcısı metin sayfasını kabul etmedi; sayfa yazdırılmadı.")
                                   .arg(QStringLiteral("\"%1\"").arg(printer));
    if (const QString words = lpWords(lpText, program); !words.isEmpty())
        text += QStringLiteral("\n\n") + shownWords(words, QStringLiteral("lp: "));
    return PrintResult::failure(text);
}

// What a command run for a page did: whether it started, ended in time and ended well, and
// its own words (what it wrote on its error output, else on its output).
struct CommandRun
{
    enum class End { NotStarted, TimedOut, Crashed, Exited } end = End::NotStarted;
    int exitCode = 0;
    QString startError;
    QString words;

    bool ok() const { return end == End::Exited && exitCode == 0; }
};

// Runs the command (an argument list, no shell) with nothing on its input and waits for it to
// end, at most `timeoutMs`, the windows drawn meanwhile and saying that the page is being sent.
// It runs in a process group of its own, so that one that does not end in time is stopped
// together with what it started (an lp it waits for).
CommandRun runCommand(const TextPrintCommand &cmd, const QString &workingDirectory, int timeoutMs)
{
    CommandRun out;
    QProcess process;
    process.setProgram(cmd.program);
    process.setArguments(cmd.arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted()) {
        out.startError = process.errorString();
        return out;
    }
    if (!waitWhileDrawn(process, timeoutMs, kSendingToPrinter)) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.kill();
        process.waitForFinished();
        out.end = CommandRun::End::TimedOut;
    } else if (process.exitStatus() != QProcess::NormalExit) {
        out.end = CommandRun::End::Crashed;
    } else {
        out.end = CommandRun::End::Exited;
        out.exitCode = process.exitCode();
    }
    out.words = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (out.words.isEmpty())
        out.words = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return out;
}

// Why a command did not print the page, in Turkish, naming it (lp, or the parameter folder's
// program by its path); a start that failed with the system's words below.
QString commandFailure(const TextPrintCommand &cmd, const CommandRun &run, int timeoutMs)
{
    const QString name = cmd.external ? QStringLiteral("\"%1\"").arg(cmd.program) : cmd.program;
    switch (run.end) {
    case CommandRun::End::NotStarted:
        return QStringLiteral("Yazıcıya gönderilemedi: %1 başlatılamadı; sayfa yazdırılmadı.\n%2").arg(name, run.startError);
    case CommandRun::End::TimedOut:
        return QStringLiteral("Yazıcıya gönderilemedi: %1 %2 saniye içinde bitmedi ve durduruldu; sayfa yazdırılmadı.")
            .arg(name, QString::number(timeoutMs / 1000.0, 'g', 3));
    case CommandRun::End::Crashed:
        return QStringLiteral("Yazıcıya gönderilemedi: %1 beklenmedik biçimde sonlandı; sayfa yazdırılmadı.").arg(name);
    case CommandRun::End::Exited:
        break;
    }
    return QStringLiteral("Yazıcıya gönderilemedi: %1 hata ile bitti (çıkış kodu %2); sayfa yazdırılmadı.")
        .arg(name, QString::number(run.exitCode));
}

// A page asked for while the program waits for another: neither written nor sent.
PrintResult stillSending()
{
    return PrintResult::failure(QStringLiteral("Yazıcıya gönderilemedi: önceki sayfa daha gönderiliyor; sayfa yazdırılmadı."));
}

} // namespace

PrintResult runTextPrinter(const QString &paramFolder, const QString &pagePath, int timeoutMs)
{
    if (waitRunning())
        return stillSending();
    if (const TextPrintCommand own = textPrintCommand(paramFolder, pagePath); own.external) {
        const CommandRun run = runCommand(own, paramFolder, timeoutMs);
        if (run.ok())
            return PrintResult::success();
        QString text = commandFailure(own, run, timeoutMs);
        if (!run.words.isEmpty())
            text += QStringLiteral("\n\n") + shownWords(run.words, QString());
        return PrintResult::failure(text);
    }
    // The print system is asked first: a printer that takes no job is not handed the page.
    const PrinterAnswer printer = printSystem().defaultPrinter();
    if (!printer.ok())
        return PrintResult::failure(printerRefusalMessage(printer));
    const TextPrintCommand cmd = textPrintCommand(paramFolder, pagePath, printer.printer);
    const CommandRun run = runCommand(cmd, QString(), timeoutMs);
    if (run.ok())
        return PrintResult::success();
    if (run.end == CommandRun::End::Exited)
        return lpFailure(printer.printer, cmd.program, run.words);
    return PrintResult::failure(commandFailure(cmd, run, timeoutMs));
}

PrintResult printTextPage(const QString &paramFolder, const QByteArray &bytes)
{
    if (waitRunning())
        return stillSending();
    const QString path = QDir(paramFolder).filePath(QStringLiteral("rapor.prn"));
    const PrintResult written = writeTextPageFile(path, bytes);
    if (!written)
        return written;
    return runTextPrinter(paramFolder, path);
}

} // namespace melvork
