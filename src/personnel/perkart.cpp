/*
 * Binds the shared list window to the `personel` table: one configuration names the list and its
 * columns, and the overrides hand the card window, question text and movement table to shared
 * helpers.
 */
#include "personnel/perkart.h"

#include "data/tables.h"
#include "accounts/cardcodewindow.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "personnel/perkayit.h"
#include "personnel/personnelcard.h"
#include "platform/messages.h"
#include "ui/picker.h"
#include "ui/windows.h"

namespace melvork {

const ListConfig &perkartConfig()
{
    static const ListConfig s =
        cardTotalsList(QStringLiteral("perkart"), QStringLiteral("Personel Kartı Giriş ve Düzeltme"), tables::personel,
                       QStringLiteral("Personel Adı ve Soyadı"), QStringLiteral("Toplam Maaş"),
                       QStringLiteral("Toplam Ödenen"));
    return s;
}

void registerPersonnelTarget(QLineEdit *box)
{
    // Registered under the same caller number that openPersonnelPicker passes; if the two
    // differed, the chosen code would not reach this box.
    picker::registerTarget(perkartConfig().name, personnelcaller::Pergir, box, true);
}

Perkart *openPersonnelPicker(QWidget *opener, const QString &typed)
{
    return openListAsPicker<Perkart>(opener, personnelcaller::Pergir, trUpper(typed.trimmed()));
}

Perkart::Perkart(QWidget *parent) : ListWindow(perkartConfig(), parent)
{
}

QWidget *Perkart::showCard()
{
    return showWindow<Perkayit>(this);
}

QString Perkart::deleteQuestion() const
{
    return personnelMessages().deleteQuestion;
}

bool Perkart::deleteCurrent()
{
    // `perhar.ckod` holds the person's code in each movement, so rows found there keep the card
    // from being deleted.
    return deleteListedCard(*this, tables::personel, tables::perhar, QStringLiteral("ckod"), personnelMessages());
}

} // namespace melvork
