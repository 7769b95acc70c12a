#pragma once
// The stock files of the company database that the stock windows use.
#include <QString>

namespace melvork {

inline const QString kStockTable = QStringLiteral("stok");
inline const QString kStockMovementTable = QStringLiteral("stokhar");

} // namespace melvork
