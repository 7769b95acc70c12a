#include "shell/passwordbox.h"

#include <QLineEdit>

namespace melvork {

void makePasswordBox(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    // 42 is "*"; the styles' own default is a round bullet.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setMaxLength(kPasswordLength);
}

} // namespace melvork
