#pragma once
// Which posted document a row of a movement list opens read-only, and the hand-over the
// movement lists make before they ask for the document window. The account movement list
// (`hargir`, OpenedFrom 1) and the stock movement list (`shargir`, OpenedFrom 2) both go
// through here.
#include "data/codes.h"

#include <QString>

#include <optional>

namespace melvork {

// The document a movement row opens read-only: from the account movement list (openedFrom 1)
// the "SF" and "AF" rows, from the stock movement list (2) also "IS" and "IA"; the number is
// the row's `eno` without its kind letters. Nothing for other rows.
struct DocumentView
{
    DocumentKind kind;
    QString number;
};
std::optional<DocumentView> documentViewOf(int openedFrom, const QString &tip, const QString &eno);

// The hand-over the document window's viewer reads: FormMode, OpenedFrom, PickerCode (the
// number) and, from the stock movement list, PickedStockCode.
void handOverDocumentView(const DocumentView &view, int openedFrom, const QString &stockCode = {});

} // namespace melvork
