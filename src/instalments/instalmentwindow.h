#pragma once
// What the instalment windows do first when they open.
#include <QString>

#include <memory>

class QWidget;

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

// Names and titles `window`, gives it the program's font and its background picture, and opens
// the company database of DataFolder: nullptr when that cannot be opened (the window then reads
// and stores nothing).
std::shared_ptr<Database> setUpInstalmentWindow(QWidget *window, const QString &name, const QString &caption,
                                                const QString &background);

} // namespace melvork::instalments
