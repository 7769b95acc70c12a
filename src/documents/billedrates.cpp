#include "documents/billedrates.h"

#include "core/genel.h"
#include "data/decimalform.h"
#include "documents/documentchecks.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace melvork {

namespace {

using Rates = std::vector<std::optional<int>>;

// A run of the totals over the lines at `rates` costs a walk of the lines; a document of many
// stocks is not read past this many runs.
constexpr int kMostRuns = 1000;

// The readings of one round that give the stored totals, each once.
struct Round
{
    std::set<Rates> found;
    int runs = 0;
};

} // namespace

bool hasLinesWithoutBilledRate(const Document &doc, const std::vector<LineCard> &cards)
{
    for (size_t i = 0; i < cards.size() && i < doc.flex.size(); ++i)
        if (cards[i].found && !billedRate(doc.flex[i]))
            return true;
    return false;
}

BilledRatesReading readBilledRates(Document &doc, const std::vector<LineCard> &cards,
                                   const std::array<qint64, 7> &stored)
{
    if (!hasLinesWithoutBilledRate(doc, cards))
        return BilledRatesReading::Kept;
    // The lines without their rate, and each line's rate as the totals take it today.
    std::vector<size_t> unrated;
    Rates today;
    today.reserve(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        today.push_back(cards[i].rate);
        if (cards[i].found && !billedRate(doc.flex[i]))
            unrated.push_back(i);
    }
    // The rates a line could have been billed at: the document's VAT rates.
    std::vector<int> candidates;
    for (int rate : doc.VatRates)
        if (std::find(candidates.begin(), candidates.end(), rate) == candidates.end())
            candidates.push_back(rate);

    Document scratch = doc;
    int runs = 0;
    const auto gives = [&](const Rates &rates) {
        ++runs;
        scratch.alt = doc.alt;
        totalsAtRates(scratch, rates);
        return totalsShown(scratch) == stored;
    };
    if (gives(today))
        return BilledRatesReading::Kept;
    // Lines whose amounts and discounts are not the stored ones (an earlier version's header
    // off its lines) differ by more than their rates: no reading of rates gives their totals.
    const std::array<qint64, 7> shown = totalsShown(scratch);
    if (!std::equal(shown.begin(), shown.begin() + 3, stored.begin()) && !doc.KdvSor.startsWith(QLatin1Char('D')))
        return BilledRatesReading::Kept;

    // The stored VAT a ± nudge of the save away from today's (a cent a row at most), the rest
    // as stored: where no reading gives the totals, the lines' rates are today's.
    const bool nudged = std::equal(shown.begin(), shown.begin() + 3, stored.begin()) && shown[4] == stored[4] &&
                        std::abs(shown[3] - stored[3]) <= qint64(doc.VatRates.size());
    // The first round in which readings give the stored totals decides.
    const auto decide = [&](const std::set<Rates> &found) {
        if (found.empty())
            return nudged ? BilledRatesReading::Kept : BilledRatesReading::Unread;
        if (found.size() > 1)
            return BilledRatesReading::Ambiguous;
        const Rates &reading = *found.begin();
        for (size_t i : unrated)
            setBilledRate(doc.flex[i], reading[i]);
        return BilledRatesReading::Read;
    };

    // Every line without its rate at one rate.
    std::set<Rates> found;
    for (int rate : candidates) {
        Rates rates = today;
        for (size_t i : unrated)
            rates[i] = rate;
        if (rates != today && gives(rates))
            found.insert(rates);
    }
    if (!found.empty())
        return decide(found);

    // The lines of one stock at another rate, the others at their cards'.
    std::vector<std::pair<QString, std::vector<size_t>>> stocks;
    for (size_t i : unrated) {
        const QString code = trUpper(doc.flex[i][doccol::Code].trimmed());
        auto at = std::find_if(stocks.begin(), stocks.end(), [&code](const auto &s) { return s.first == code; });
        if (at == stocks.end())
            stocks.push_back({code, {i}});
        else
            at->second.push_back(i);
    }
    // A ± nudge off today's rates is read as one without trying every stock.
    if (stocks.size() > 1 && !nudged)
        for (const auto &[code, lines] : stocks)
            for (int rate : candidates) {
                if (today[lines.front()] == rate)
                    continue;
                if (runs >= kMostRuns)
                    return nudged ? BilledRatesReading::Kept : BilledRatesReading::Unread;
                Rates rates = today;
                for (size_t i : lines)
                    rates[i] = rate;
                if (gives(rates))
                    found.insert(rates);
            }
    return decide(found);
}

namespace {

QString grandTotalsText(const Document &doc)
{
    const std::array<qint64, 7> shown = totalsShown(doc);
    const std::array<qint64, 7> stored = doc.StoredTotals.value_or(shown);
    return QStringLiteral("Kayıtlı Genel Toplam: %1\nBugünkü Oranlarla Genel Toplam: %2")
        .arg(sayibicim(fromUnits(stored[6], 2)), sayibicim(fromUnits(shown[6], 2)));
}

} // namespace

QString billedRatesUnreadText(const Document &doc)
{
    return QStringLiteral("S a t ı r l a r ı n   F a t u r a l a n d ı ğ ı   K D V   O r a n l a r ı   O k u n a m ı y o r.") +
           QStringLiteral("\n\nBelge Satırların KDV Oranları Tutulmadan Kaydedilmiş; Kayıtlı Toplamlar Bu Oranları "
                          "Tek Bir Şekilde Vermiyor. Satırlar Stok Kartlarının Bugünkü Oranlarıyla Gösteriliyor.\n\n") +
           grandTotalsText(doc) +
           QStringLiteral("\n\nBelge Kayıtlı Haliyle Yazdırılamaz. Kaydedilirse (F3) Bugünkü Oranlarla Yeniden "
                          "Faturalanır; Kayıttan Önce Sorulur.");
}

QString billedRatesUnreadQuestion(const Document &doc)
{
    return QStringLiteral("B e l g e   Y e n i d e n   F a t u r a l a n a c a k.") +
           QStringLiteral("\n\nSatırların Faturalandığı KDV Oranları Okunamıyor; Kayıt Satırları Stok Kartlarının "
                          "Bugünkü Oranlarıyla Faturalar.\n\n") +
           grandTotalsText(doc) + QStringLiteral("\n\nO n a y l ı y o r   m u s u n u z?");
}

} // namespace melvork
