#pragma once
// The program's titled message: a box of the message service under the message title
// (g().messageTitle), the one every window and posting shows. A posting that is handed its
// service passes it first; without one the program-wide service shows the box.
#include "platform/messages.h"

namespace melvork {

// Any style; the pressed button (mbr::*).
int say(MessageService &service, const QString &text, int style = mb::OkOnly);
int say(const QString &text, int style = mb::OkOnly);

// A question: true when "Evet" was pressed.
bool ask(MessageService &service, const QString &text, int style = mb::YesNo);
bool ask(const QString &text, int style = mb::YesNo);

// A refusal: "Tamam" alone with the critical icon.
void refuse(MessageService &service, const QString &text);
void refuse(const QString &text);

} // namespace melvork
